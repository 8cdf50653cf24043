#include "alerts/notice_window.h"

#include <algorithm>
#include <memory>

#include "common/screen_geometry.h"
#include "storage/note_targets.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kMargin = 10;
constexpr int kTitleHeight = 20;
constexpr int kGap = 4;

// Posted to the pop-up itself: wParam a heap NoteToast with the new texts.
constexpr UINT UM_NOTICE_REFILL = WM_APP + 41;

// The pop-ups live on the user-interface thread only.
std::vector<CNoticeWindow*>& OpenList() {
  static std::vector<CNoticeWindow*> open;
  return open;
}

// The primary screen less the panel, where the tray is.
QRect WorkArea() {
  RECT area{};
  GetTaskbarAwareScreenRect(&area, false);
  return QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1));
}

}  // namespace

BEGIN_MESSAGE_MAP(CNoticeWindow, CWnd)
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CNoticeWindow::CNoticeWindow(const NOTICE_WINDOW_PARAM& param) : param_(param) {}

CNoticeWindow* CNoticeWindow::Open(const NOTICE_WINDOW_PARAM& param) {
  auto* notice = new CNoticeWindow(param);
  if (!notice->CreatePopup()) {
    delete notice;
    return nullptr;
  }
  OpenList().push_back(notice);
  const HWND hwnd = notice->GetSafeHwnd();
  JoinOpenNoticeList(OpenNotice{hwnd, param.kind, param.b, param.c, [hwnd](const NoteToast& refill) {
                                  PostMessageWithPayload(hwnd, UM_NOTICE_REFILL, std::make_unique<NoteToast>(refill), 0);
                                }});
  notice->PlaceInCorner();
  notice->ShowWindow(SW_SHOWNOACTIVATE);
  notice->SetTimer(kCloseTimer, kShownMs);
  return notice;
}

std::vector<CNoticeWindow*> CNoticeWindow::OpenNotices() { return OpenList(); }

CNoticeWindow* CNoticeWindow::FindOpenNotice(WORD kind, const CString& key) {
  const std::vector<CNoticeWindow*>& open = OpenList();
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if ((*it)->param_.kind == kind && (*it)->param_.b == key) return *it;
  return nullptr;
}

BOOL CNoticeWindow::CreatePopup() {
  if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, QStringLiteral("QvNoticeWindow"), param_.a, WS_POPUP | WS_BORDER,
                CRect(0, 0, kWidth, kHeight), nullptr, 0)) {
    return FALSE;
  }
  title_.Create(param_.a, WS_CHILD | WS_VISIBLE | SS_LEFT,
                CRect(kMargin, kMargin, kWidth - kMargin, kMargin + kTitleHeight), this);
  message_.Create(param_.d, WS_CHILD | WS_VISIBLE | SS_LEFT,
                  CRect(kMargin, kMargin + kTitleHeight, kWidth - kMargin, kHeight - kMargin), this);
  return TRUE;
}

// Bottom right of the work area, above the pop-ups already open.
void CNoticeWindow::PlaceInCorner() {
  const QRect area = WorkArea();
  const auto stacked = static_cast<int>(std::count_if(OpenList().begin(), OpenList().end(),
                                                      [this](const CNoticeWindow* other) { return other != this; }));
  const int left = area.right() + 1 - kWidth - kGap;
  const int top = area.bottom() + 1 - (stacked + 1) * (kHeight + kGap);
  SetWindowPos(nullptr, left, std::max(area.top(), top), kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CNoticeWindow::UpdateNotice(const CString& a, const CString& c, const CString& d, const CString& b) {
  param_.a = a;
  param_.c = c;
  param_.d = d;
  param_.b = b;
  SetWindowText(a);
  title_.SetWindowText(a);
  message_.SetWindowText(d);
  SetTimer(kCloseTimer, kShownMs);  // the refreshed notice stays its full time again
}

LRESULT CNoticeWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != UM_NOTICE_REFILL) return CWnd::WindowProc(message, wParam, lParam);
  std::unique_ptr<NoteToast> refill(reinterpret_cast<NoteToast*>(wParam));
  UpdateNotice(refill->text, refill->peerId, refill->peerName, refill->key);
  return 0;
}

void CNoticeWindow::OnLButtonUp(UINT, CPoint) { DestroyWindow(); }

void CNoticeWindow::OnTimer(UINT_PTR id) {
  if (id == kCloseTimer) DestroyWindow();
}

void CNoticeWindow::OnDestroy() {
  std::vector<CNoticeWindow*>& open = OpenList();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  LeaveOpenNoticeList(GetSafeHwnd());
  CWnd::OnDestroy();
}
