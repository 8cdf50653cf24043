#include "ui/skin/tab_focusing_wnd.h"

#include <QRegion>
#include <atomic>

#include "common/settings_reader.h"
#include "platform/draw/window_dc.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"

namespace {

std::atomic<bool> g_focusFrameSwitch{false};

// Containers that are never focus targets themselves but whose children are.
bool IsSearchedContainer(const CString& cls, const CString& text) {
  static const char* const kContainers[] = {kBrowserViewClass, "Shell Embedding", "Shell DocObject View",
                                            "VornelSkinEdit", "USliderControl", "AfxFrameOrView120ud", "USkinView"};
  for (const char* name : kContainers) {
    if (cls == QLatin1String(name)) return true;
  }
  if (text == QLatin1String("VornelList") || text == QLatin1String("VornelScrollBar")) return true;
  return cls == QLatin1String("RichEdit50W") && text.isEmpty();
}

bool IsSkippedWithChildren(CWnd* child, const CString& cls, const CString& text) {
  if (cls == QLatin1String("Button") && text.isEmpty()) return true;
  CRect rect;
  child->GetWindowRect(&rect);
  return rect.Width() == 0 || rect.Height() == 0;
}

int VerticalCentre(CWnd* window) {
  CRect rect;
  window->GetWindowRect(&rect);
  return rect.top + (rect.Height() >> 1);
}

int LeftEdge(CWnd* window) {
  CRect rect;
  window->GetWindowRect(&rect);
  return rect.left;
}

void InsertInReadingOrder(CWnd* child, std::vector<CWnd*>* stops) {
  const int centre = VerticalCentre(child);
  const int left = LeftEdge(child);
  auto at = stops->begin();
  for (; at != stops->end(); ++at) {
    const int other = VerticalCentre(*at);
    if (other > centre || (other == centre && LeftEdge(*at) > left)) break;
  }
  stops->insert(at, child);
}

CString ClassOf(HWND hwnd) { return GetClassName(hwnd).left(1024); }

}  // namespace

namespace qv {
bool FocusFrameSwitch() { return g_focusFrameSwitch.load(); }
void SetFocusFrameSwitch(bool on) { g_focusFrameSwitch.store(on); }
}  // namespace qv

// ---- CFocusWnd ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFocusWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CFocusWnd::CreateOutline(CTabFocusingWnd* owner) {
  owner_ = owner;
  const CString cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
  return CreateEx(WS_EX_TOOLWINDOW, cls, QStringLiteral("UTabStopFocusWnd"), WS_POPUP, CRect(0, 0, 0, 0), owner, 0);
}

BOOL CFocusWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~static_cast<LONG>(WS_CAPTION | WS_SYSMENU);
  return CWnd::PreCreateWindow(cs);
}

int CFocusWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  pen_ = CGdiMgr::GetInstance().GetPen(PS_DOT, 1, RGB(128, 128, 128));
  return 0;
}

void CFocusWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // Only the target's border pixels belong to the outline; the control stays clickable.
  SetWindowRgn(QRegion(0, 0, cx, cy).subtracted(QRegion(1, 1, cx - 2, cy - 2)), TRUE);
}

void CFocusWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CPen* old = pen_ != nullptr ? dc.SelectObject(pen_) : nullptr;
  dc.MoveTo(client.left, client.top);
  dc.LineTo(client.right - 1, client.top);
  dc.LineTo(client.right - 1, client.bottom - 1);
  dc.LineTo(client.left, client.bottom - 1);
  dc.LineTo(client.left, client.top);
  if (old != nullptr) dc.SelectObject(old);
}

void CFocusWnd::TrackWindow(HWND target) {
  if (target != 0) target_ = target;
  CRect rect;
  if (!::GetWindowRect(target_, &rect)) return;
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

// ---- CTabFocusingWnd -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTabFocusingWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_MESSAGE(UM_VIEW_SHOWN, &CTabFocusingWnd::OnViewShownOrSized)
  ON_MESSAGE(UM_VIEW_SIZED, &CTabFocusingWnd::OnViewShownOrSized)
END_MESSAGE_MAP()

CTabFocusingWnd::~CTabFocusingWnd() { DestroyFocusFrame(); }

int CTabFocusingWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  if (ReadIniCached(QStringLiteral("CLIENT"), QStringLiteral("USE_FOCUS_WND"), QStringLiteral("Client.ini"),
                    QStringLiteral("N")) == QLatin1String("Y")) {
    qv::SetFocusFrameSwitch(true);
  }
  if (!qv::FocusFrameSwitch()) return 0;
  auto* outline = new CFocusWnd();
  if (outline->CreateOutline(this)) {
    focusFrame_ = outline;
  } else {
    delete outline;
  }
  return 0;
}

void CTabFocusingWnd::OnDestroy() {
  CWnd::OnDestroy();
  DestroyFocusFrame();
}

void CTabFocusingWnd::DestroyFocusFrame() {
  if (focusFrame_ == nullptr) return;
  CFocusWnd* outline = focusFrame_;
  focusFrame_ = nullptr;
  outline->DestroyWindow();
  delete outline;
}

LRESULT CTabFocusingWnd::OnViewShownOrSized(WPARAM, LPARAM) {
  HideFocusFrame();
  return 0;
}

void CTabFocusingWnd::CollectTabStops(CWnd* root, std::vector<CWnd*>* stops) {
  if (root == nullptr || stops == nullptr) return;
  for (CWnd* child : root->GetChildWindows()) {
    if (!child->IsWindowVisible()) continue;
    const CString cls = ClassOf(child->m_hWnd);
    const CString text = child->GetWindowText();
    if (!IsSearchedContainer(cls, text)) {
      if (IsSkippedWithChildren(child, cls, text)) continue;
      InsertInReadingOrder(child, stops);
    }
    if (cls != QLatin1String("NavigationBar")) CollectTabStops(child, stops);
  }
}

void CTabFocusingWnd::ShowFocusFrame(HWND target) {
  if (focusFrame_ == nullptr) return;
  if (target == 0) {
    focusFrame_->ShowWindow(SW_HIDE);
    return;
  }
  focusFrame_->TrackWindow(target);
  focusFrame_->ShowWindow(SW_SHOWNOACTIVATE);
}

void CTabFocusingWnd::HideFocusFrame() {
  if (focusFrame_ != nullptr) focusFrame_->ShowWindow(SW_HIDE);
}

void CTabFocusingWnd::FocusControl(HWND target) {
  if (target != 0 && target != m_hWnd) ::SetFocus(target);
  ShowFocusFrame(target);
}

CWnd* CTabFocusingWnd::SearchRootFor(HWND messageWindow) {
  HWND candidate = messageWindow;
  for (int level = 0; level < 3 && candidate != 0; ++level) {
    if (::GetClassName(candidate) == QLatin1String(kIndependentFrameClass)) return CWnd::FromHandle(candidate);
    candidate = ::GetParent(candidate);
  }
  return this;
}

BOOL CTabFocusingWnd::MoveFocusByTab(HWND messageWindow) {
  std::vector<CWnd*> stops;
  CollectTabStops(SearchRootFor(messageWindow), &stops);
  if (stops.empty()) return FALSE;
  const HWND focus = ::GetFocus();
  int index = -1;
  for (size_t i = 0; i < stops.size(); ++i) {
    if (stops[i]->m_hWnd == focus) index = static_cast<int>(i);
  }
  const int count = static_cast<int>(stops.size());
  int next = 0;
  if (focus != 0 && index >= 0) next = GetKeyState(VK_SHIFT) < 0 ? (index + count - 1) % count : (index + 1) % count;
  FocusControl(stops[static_cast<size_t>(next)]->m_hWnd);
  return TRUE;
}

BOOL CTabFocusingWnd::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && msg->message == WM_CHAR && msg->wParam == VK_TAB && MoveFocusByTab(msg->hwnd)) return TRUE;
  return CWnd::PreTranslateMessage(msg);
}
