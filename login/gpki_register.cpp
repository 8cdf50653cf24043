#include "login/gpki_register.h"

#include "common/alert_box.h"
#include "common/json_helpers.h"
#include "common/screen_geometry.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "login/change_password_dialog.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "platform/draw/window_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"

namespace {

constexpr UINT_PTR kFocusTimer = 1000;
constexpr UINT kFocusDelayMs = 100;
constexpr int kTitleBandHeight = 34;
constexpr COLORREF kTitleBandColour = RGB(25, 118, 179);
constexpr BYTE kLineGrey = 219;

CGpkiRegister* g_openWindow = nullptr;

CUFont* DefaultFaceFont(int size) {
  return CGdiMgr::GetInstance().GetFont(size, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

void AppendRecord(GpkiDataList* list, GPKIData* record) {
  if (list == nullptr || record == nullptr) return;
  static_cast<std::vector<GPKIData*>*>(list->owner)->push_back(record);
}

CString RegisteredText() { return QStringLiteral(u"인증서 등록이 완료되었습니다."); }

}  // namespace

BEGIN_MESSAGE_MAP(CGpkiRegister, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_COMMAND(CGpkiRegister::kCloseButtonId, &CGpkiRegister::OnCloseCommand)
  ON_COMMAND(CGpkiRegister::kCancelButtonId, &CGpkiRegister::OnCloseCommand)
  ON_COMMAND(CGpkiRegister::kRegisterButtonId, &CGpkiRegister::OnRegister)
  ON_MESSAGE(UM_EDIT_ENTER, &CGpkiRegister::OnEditEnter)
  ON_MESSAGE(UM_EDIT_KEY, &CGpkiRegister::OnTabKey)
  ON_MESSAGE(UM_BUTTON_TAB, &CGpkiRegister::OnButtonTab)
  ON_MESSAGE(UM_HTTP_RESULT, &CGpkiRegister::OnHttpResult)
  ON_MESSAGE(UM_ALERT_CLOSED, &CGpkiRegister::OnAlertClosed)
  ON_MESSAGE(UM_GPKI_REGISTERED, &CGpkiRegister::OnRegistComplete)
  ON_MESSAGE(UM_GPKI_REGISTER_FAILED, &CGpkiRegister::OnRegistFail)
END_MESSAGE_MAP()

CGpkiRegister::~CGpkiRegister() {
  FreeCertificates();
  if (g_openWindow == this) g_openWindow = nullptr;
}

CGpkiRegister* CGpkiRegister::OpenWindow() { return g_openWindow; }

BOOL CGpkiRegister::Create() {
  if (g_openWindow != nullptr) {
    CGpkiRegister* previous = g_openWindow;
    g_openWindow = nullptr;
    previous->SendMessage(WM_CLOSE);
  }
  const CString cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                          GetStockObject(WHITE_BRUSH));
  RECT screen{};
  GetTaskbarAwareScreenRect(&screen, false);
  const int x = (screen.right - screen.left - kWidth) / 2;
  const int y = (screen.bottom - screen.top - kHeight) / 2;
  return CreateEx(0, cls, QStringLiteral("Quorvex7 Dodazo User Add Window"), WS_POPUP, x, y, kWidth, kHeight, 0, 0);
}

int CGpkiRegister::OnCreate(LPCREATESTRUCT) {
  module_ = FindGpkiModuleEntries();
  g_openWindow = this;
  CProcessor::GetInstance().SetGpkiRegisterWindow(m_hWnd);
  titleFont_ = DefaultFaceFont(17);
  labelFont_ = DefaultFaceFont(16);
  CreateControls();
  FillCertificateList();
  SetTimer(kFocusTimer, kFocusDelayMs);
  return 0;
}

void CGpkiRegister::CreateControls() {
  const CRect none(0, 0, 0, 0);
  if (close_.Create(CString(), WS_CHILD | WS_VISIBLE, none, this, kCloseButtonId)) {
    close_.SetSkin(GetSkinImagePath(QStringLiteral("btn_top_close_white.png")), kTitleBandColour, RGB(255, 255, 255), 16,
                   TRUE);
  }
  const COLORREF accent = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  if (register_.Create(QStringLiteral(u"등록"), WS_CHILD | WS_VISIBLE, none, this, kRegisterButtonId)) {
    register_.SetSkin(GetSkinImagePath(QStringLiteral("form_btn_blue.png")), RGB(255, 255, 255), accent, 16, TRUE);
  }
  if (cancel_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, none, this, kCancelButtonId)) {
    cancel_.SetSkin(GetSkinImagePath(QStringLiteral("form_btn_white.png")), RGB(255, 255, 255), RGB(51, 51, 51), 16,
                    TRUE);
  }
  if (list_.Create(CString(), WS_CHILD | WS_VISIBLE, none, this, kCertificateListId)) {
    list_.SetSkin(GetSkinImagePath(QStringLiteral("form_select_box_normal.png")),
                  GetSkinImagePath(QStringLiteral("form_select_box_over.png")),
                  GetSkinImagePath(QStringLiteral("form_select_box_disable.png")), 16, RGB(0, 0, 0));
  }
  if (password_.Create(WS_CHILD | WS_VISIBLE, none, this, kPasswordEditId)) {
    password_.CreateEdit(GetSkinImagePath(QStringLiteral("form_input_normal.png")),
                         GetSkinImagePath(QStringLiteral("form_input_active.png")),
                         GetSkinImagePath(QStringLiteral("form_input_disable.png")), RGB(255, 255, 255), RGB(0, 0, 0),
                         15, 0, TRUE, CString(), RGB(153, 153, 153), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  }
}

void CGpkiRegister::FillCertificateList() {
  if (module_.GetGpkiList == nullptr) return;
  GpkiDataList list;
  list.allocate = &AllocateGpkiMemory;
  list.append = &AppendRecord;
  list.owner = &certificates_;
  module_.GetGpkiList(&list);
  for (const GPKIData* record : certificates_) {
    list_.AddItem(CString(), record->displayText != nullptr ? CString::fromUtf16(record->displayText) : CString());
  }
  if (!certificates_.empty()) list_.SetCurSel(0);
}

void CGpkiRegister::FreeCertificates() {
  for (GPKIData* record : certificates_) FreeGpkiData(record);
  certificates_.clear();
}

void CGpkiRegister::OnDestroy() {
  FreeCertificates();
  if (g_openWindow == this) g_openWindow = nullptr;
  if (g_openWindow == nullptr) CProcessor::GetInstance().SetGpkiRegisterWindow(0);
  CWnd::OnDestroy();
}

void CGpkiRegister::OnTimer(UINT_PTR id) {
  if (id != kFocusTimer) return;
  KillTimer(kFocusTimer);
  list_.SetFocus();
}

void CGpkiRegister::OnSize(UINT, int cx, int) {
  if (close_.m_hWnd != 0) close_.MoveWindow(cx - 25, 8, close_.GetImageWidth(), close_.GetImageHeight(), TRUE);
  if (register_.m_hWnd != 0) {
    const int w = register_.GetImageWidth();
    register_.MoveWindow(cx / 2 - w - 5, 135, w, register_.GetImageHeight(), TRUE);
  }
  if (cancel_.m_hWnd != 0) cancel_.MoveWindow(cx / 2 + 5, 135, cancel_.GetImageWidth(), cancel_.GetImageHeight(), TRUE);
  if (list_.m_hWnd != 0) list_.MoveWindow(120, 47, 230, 30, TRUE);
  if (password_.m_hWnd != 0) password_.MoveWindow(120, 87, 230, 30, TRUE);
}

void CGpkiRegister::DrawBackground(CDC& dc, const CRect& client) {
  Gdiplus::Graphics graphics(&dc);
  const int w = client.Width(), h = client.Height();
  Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
  graphics.FillRectangle(&white, 0, 0, w, h);
  Gdiplus::SolidBrush band(Gdiplus::Color(255, 25, 118, 179));
  graphics.FillRectangle(&band, 0, 0, w, kTitleBandHeight);
  Gdiplus::Pen border(Gdiplus::Color(255, 0, 0, 0), 1);
  graphics.DrawRectangle(&border, 0, 0, w - 1, h - 1);
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  if (titleFont_ != nullptr && titleFont_->GetGdiPlusFont() != nullptr) {
    Gdiplus::StringFormat centred;
    centred.SetAlignment(Gdiplus::StringAlignmentCenter);
    centred.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::SolidBrush text(Gdiplus::Color(255, 255, 255, 255));
    graphics.DrawString(QStringLiteral(u"인증서 등록"), -1, titleFont_->GetGdiPlusFont(),
                        Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(w), kTitleBandHeight), &centred, &text);
  }
  Gdiplus::Pen line(Gdiplus::Color(255, kLineGrey, kLineGrey, kLineGrey), 1);
  graphics.DrawLine(&line, 0, kTitleBandHeight, w, kTitleBandHeight);
  if (labelFont_ != nullptr && labelFont_->GetGdiPlusFont() != nullptr) {
    Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
    graphics.DrawString(QStringLiteral(u"이    름"), -1, labelFont_->GetGdiPlusFont(), Gdiplus::PointF(24, 60), &black);
    graphics.DrawString(QStringLiteral(u"비밀번호"), -1, labelFont_->GetGdiPlusFont(), Gdiplus::PointF(24, 100), &black);
  }
  graphics.DrawLine(&line, 0, 125, w, 125);
}

BOOL CGpkiRegister::OnEraseBkgnd(CDC* dc) {
  if (dc == nullptr) return TRUE;
  CRect client;
  GetClientRect(&client);
  CUMemDC mem(dc, &client);
  DrawBackground(mem, client);
  mem.CopyToTarget();
  return TRUE;
}

void CGpkiRegister::OnPaint() { CPaintDC dc(this); }

void CGpkiRegister::OnLButtonDown(UINT, CPoint point) {
  PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void CGpkiRegister::OnCloseCommand() { PostMessage(WM_CLOSE); }

BOOL CGpkiRegister::PreTranslateMessage(MSG* msg) {
  // The list itself does nothing with Tab; the window moves the focus on.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && msg->hwnd == list_.m_hWnd) {
    PostMessage(UM_EDIT_KEY, reinterpret_cast<WPARAM>(&list_), 0);
    return TRUE;
  }
  return CWnd::PreTranslateMessage(msg);
}

LRESULT CGpkiRegister::OnEditEnter(WPARAM wParam, LPARAM) {
  if (wParam == reinterpret_cast<WPARAM>(&password_)) OnRegister();
  return 0;
}

LRESULT CGpkiRegister::OnTabKey(WPARAM wParam, LPARAM) {
  if (wParam == reinterpret_cast<WPARAM>(&list_)) {
    password_.SetFocus();
  } else if (wParam == reinterpret_cast<WPARAM>(&password_)) {
    register_.SetFocus();
  }
  return 0;
}

LRESULT CGpkiRegister::OnButtonTab(WPARAM wParam, LPARAM) {
  if (wParam == reinterpret_cast<WPARAM>(&register_)) {
    cancel_.SetFocus();
  } else if (wParam == reinterpret_cast<WPARAM>(&cancel_)) {
    list_.SetFocus();
  }
  return 0;
}

void CGpkiRegister::OnRegister() {
  const CString password = password_.GetText();
  if (password.isEmpty()) {
    Notice(QStringLiteral(u"인증서 비밀번호가 올바르지 않습니다"));
    return;
  }
  const CString address = ReadSetting("AUTHORIZATION", "GPKI_REGIST", "Client.ini", CString());
  if (!IsAcceptedGpkiAddress(address)) {
    // The key and its password never travel over a plain connection.
    Notice(QStringLiteral(u"인증서 등록 주소가 보안 연결(https)이 아닙니다.\r\n관리자에게 문의해주세요."));
    return;
  }
  const CString name = list_.GetItemText(list_.GetCurSel());
  char16_t certificatePath[kGpkiPathChars] = {};
  char16_t keyPath[kGpkiPathChars] = {};
  if (module_.GetGpkiCertPath != nullptr) module_.GetGpkiCertPath(reinterpret_cast<const char16_t*>(name.utf16()), certificatePath);
  if (module_.GetGpkiKeyPath != nullptr) module_.GetGpkiKeyPath(reinterpret_cast<const char16_t*>(name.utf16()), keyPath);
  certificatePath[kGpkiPathChars - 1] = keyPath[kGpkiPathChars - 1] = 0;
  GpkiRequest request;
  request.certificate = EncodeFileInBlocks(CString::fromUtf16(certificatePath));
  request.key = EncodeFileInBlocks(CString::fromUtf16(keyPath));
  request.password = password;
  request.address = address;
  request.userId = GetMyUserId();
  request.window = m_hWnd;
  StartGpkiRegistration(std::move(request));
}

LRESULT CGpkiRegister::OnHttpResult(WPARAM wParam, LPARAM lParam) {
  const CString answer = qv::TakePostedValue<CString>(lParam);
  if (wParam != 1) {
    Notice(QStringLiteral(u"서버에 응답이 없습니다."));
    return 0;
  }
  const CString message = GetJsonString(answer, "message");
  registered_ = GetJsonString(answer, "result") == "success";
  Notice(registered_ && message.isEmpty() ? RegisteredText() : message);
  return 0;
}

LRESULT CGpkiRegister::OnAlertClosed(WPARAM, LPARAM) {
  if (registered_) PostMessage(WM_CLOSE);
  return 0;
}

LRESULT CGpkiRegister::OnRegistComplete(WPARAM, LPARAM) {
  registered_ = true;
  Notice(RegisteredText());
  return 0;
}

LRESULT CGpkiRegister::OnRegistFail(WPARAM, LPARAM lParam) {
  Notice(qv::TakePostedValue<CString>(lParam));
  return 0;
}

void CGpkiRegister::Notice(const CString& text) {
  lastNotice_ = text;
  ShowAlertBox(text, m_hWnd);
}

CGpkiRegister* OpenGpkiRegisterWindow() {
  auto* window = new CGpkiRegister();
  if (!window->Create()) {
    delete window;
    return nullptr;
  }
  window->ShowWindow(SW_SHOW);
  window->UpdateWindow();
  return window;
}
