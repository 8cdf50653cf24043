#include "chat/window/room_name_setting.h"

#include "chat/window/talk_view.h"
#include "chat/window/talk_view_options.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/draw/draw_text.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr COLORREF kNameColour = 0xEAAF74;
constexpr COLORREF kNoteColour = 0x7F7F7F;
constexpr COLORREF kLineColour = 0xD6D6D6;
constexpr int kFirstLineY = 84;
constexpr int kSecondLineY = 114;

CUFont* DefaultFaceFont(int height) {
  return CGdiMgr::GetInstance().GetFont(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

void DrawLine(CDC* dc, int y, int width) { dc->FillSolidRect(0, y, width, 1, kLineColour); }

void DrawOneLine(CDC* dc, const CString& text, CRect rect, COLORREF colour, UINT extra = 0) {
  dc->SetTextColor(colour);
  dc->DrawText(text, &rect, DT_SINGLELINE | DT_NOPREFIX | extra);
}

}  // namespace

// ---- the bar ----

BEGIN_MESSAGE_MAP(CRoomNameSettingView, CView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_CLOSE()
  ON_COMMAND(ID_ROOM_NAME_BAR_CLOSE, &CRoomNameSettingView::OnCloseButton)
END_MESSAGE_MAP()

BOOL CRoomNameSettingView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, const CString& roomName) {
  roomName_ = roomName;
  return CWnd::Create(QStringLiteral("QvRoomNameSettingView"), CString(), style, rect, parent, id);
}

void CRoomNameSettingView::SetRoomName(const CString& name) {
  roomName_ = name;
  if (m_hWnd != 0) Invalidate(FALSE);
}

int CRoomNameSettingView::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  font_ = DefaultFaceFont(15);
  const bool site11 = IsSite11Edition();
  if (closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ID_ROOM_NAME_BAR_CLOSE)) {
    closeButton_.SetSkin(GetSkinImagePath(site11 ? QStringLiteral("pop_btn_top_close.png")
                                                 : QStringLiteral("btn_top_close.png")),
                         RGB(255, 255, 255), RGB(0, 0, 0), 16, TRUE);
  }
  if (!askName) {
    askName = [this](const CString& initial, CString& name) { return AskRoomNameWithDialog(this, initial, name); };
  }
  return 0;
}

void CRoomNameSettingView::OnSize(UINT, int cx, int) {
  linkRect_ = CRect(10, kFirstLineY, cx - 20, kSecondLineY);
  if (closeButton_.m_hWnd == 0) return;
  const int w = closeButton_.GetImageWidth(), h = closeButton_.GetImageHeight();
  closeButton_.MoveWindow(cx - w - 10, 10, w, h, TRUE);
}

void CRoomNameSettingView::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  const int width = client.Width();
  dc->FillSolidRect(&client, RGB(255, 255, 255));
  CFont* old = dc->SelectObject(static_cast<CFont*>(font_));
  dc->SetBkMode(TRANSPARENT);
  CRect measure(0, 0, width, 0);
  dc->DrawText(roomName_.isEmpty() ? CString(" ") : roomName_, &measure, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  DrawOneLine(dc, roomName_, CRect(10, 10, width - 20, measure.Height() + 10), kNameColour);
  DrawOneLine(dc, QStringLiteral(u"위의 이름으로 채팅방이 개설됩니다."), CRect(10, 35, width - 20, 55), kNoteColour);
  DrawOneLine(dc, QStringLiteral(u"그룹대화 시작 전, 채팅방 이름을 변경해보세요."), CRect(10, 55, width - 20, 75),
              kNoteColour);
  DrawLine(dc, kFirstLineY, width);
  linkRect_ = CRect(10, kFirstLineY, width - 20, kSecondLineY);
  DrawOneLine(dc, QStringLiteral(u"그룹 채팅방 이름 설정"), linkRect_, kNoteColour, DT_CENTER | DT_VCENTER);
  DrawLine(dc, kSecondLineY, width);
  dc->SelectObject(old);
}

void CRoomNameSettingView::OnMouseMove(UINT, CPoint point) {
  if (linkRect_.PtInRect(point)) SetCursor(LoadCursor(nullptr, IDC_HAND));
}

void CRoomNameSettingView::OnLButtonDown(UINT, CPoint point) {
  pressed_ = linkRect_.PtInRect(point);
  if (pressed_) SetCapture();
}

void CRoomNameSettingView::OnLButtonUp(UINT, CPoint point) {
  const BOOL pressed = pressed_;
  pressed_ = FALSE;
  if (!pressed) return;
  ReleaseCapture();
  if (!linkRect_.PtInRect(point)) return;
  CString name;
  if (!askName || !askName(roomName_, name)) return;
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  qv::PostOwned(parent->GetSafeHwnd(), UM_TALK_ROOM_NAME_CHOSEN, std::make_unique<CString>(name));
  PostClosed();
}

void CRoomNameSettingView::OnCloseButton() { PostClosed(); }
void CRoomNameSettingView::OnClose() { PostClosed(); }

void CRoomNameSettingView::PostClosed() {
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_TALK_ROOM_NAME_BAR_CLOSED, reinterpret_cast<WPARAM>(this), 0);
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(CRoomNameDialog, CUSkinDialog)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CRoomNameDialog::CRoomNameDialog(CWnd* parent, const CString& title, const CString& initialName)
    : CUSkinDialog(300, 125, parent, RGB(255, 255, 255), title, FALSE), name_(initialName) {}

BOOL CRoomNameDialog::OnInitDialog() {
  CUSkinDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  edit_.Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, client.Width() - 10, 66), this, ID_ROOM_NAME_EDIT);
  edit_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                   GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, 0, FALSE,
                   QStringLiteral(u"그룹명 입력"), RGB(0xBA, 0xBA, 0xBA), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  edit_.SetLimitText(kRoomNameLimit);
  edit_.SetText(name_);
  if (IsSite11Edition()) {
    OkButton().SetText(CResourceMgr::GetInstance().GetString(QStringLiteral("ST_APPLY"), QStringLiteral(u"적용")));
  }
  SetInitialFocus();
  return FALSE;
}

void CRoomNameDialog::OnSize(UINT type, int cx, int cy) {
  CUSkinDialog::OnSize(type, cx, cy);
  if (edit_.m_hWnd != 0) edit_.MoveWindow(10, 40, cx - 20, 26, TRUE);
}

void CRoomNameDialog::SetInitialFocus() {
  if (edit_.GetSafeHwnd() == 0) return;
  edit_.SetFocus();
  edit_.SetSel(0, -1);
}

void CRoomNameDialog::OnOK() {
  name_ = edit_.GetText();
  EndDialog(IDOK);
}

bool AskRoomNameWithDialog(CWnd* parent, const CString& initialName, CString& name) {
  CRoomNameDialog dialog(parent, QStringLiteral(u"대화방 제목 입력"), initialName);
  if (dialog.DoModal() != IDOK) return false;
  name = dialog.GetName();
  return true;
}
