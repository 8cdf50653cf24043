/*
 * Lists users in a small pop-up and sends the id of the chosen row to the chat window as owned
 * heap text. The window is reused: its buttons and WM_CLOSE only hide it, and ShowUsers refills
 * the list just when the ids differ. Creating the frame builds the view, whose OnCreate builds the
 * list and buttons; OnSize then places them. On destruction the frame notifies its owner, which is
 * not the same window as its parent, the chat window.
 */
#include "chat/window/user_select_window.h"

#include <memory>

#include "chat/window/talk_window_messages.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/parent_background.h"

namespace {

CUFont* DefaultFaceFont(int weight) {
  return CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

constexpr Gdiplus::ARGB kTitleBandColour = 0xFF27498C;
constexpr Gdiplus::ARGB kListFrameColour = 0xFF808080;
const CRect kListTopLeft(10, 41, 0, 0);

}  // namespace

// The hovered row is the list control's own and follows the pointer again.
void CUserSelectList::ForgetChoice() {
  // ChosenId reads a negative row as no choice.
  selected_ = -1;
  ClearSelectionAndAnchor();
}

// The command range needs kClose to be no greater than kOk, and any id between them would reach
// OnCommandId as well.
BEGIN_MESSAGE_MAP(CUserSelectView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_COMMAND_RANGE(CUserSelectView::kClose, CUserSelectView::kOk, &CUserSelectView::OnCommandId)
END_MESSAGE_MAP()

BOOL CUserSelectView::CreateView(CWnd* frame) {
  CRect client;
  frame->GetClientRect(&client);
  return CUSkinView::CreateView(client, frame, RGB(255, 255, 255), 0, TRUE);
}

int CUserSelectView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  boldFont_ = DefaultFaceFont(FW_BOLD);
  normalFont_ = DefaultFaceFont(FW_NORMAL);
  const COLORREF white = RGB(255, 255, 255);
  const SiteStyleValues style = qv::SiteValues().Get(&SiteEditionValues::style);
  list_.Create(QStringLiteral(u"사용자 선택 목록"), CRect(0, 0, 0, 0), this, kList, white,
               CString("scrollbar_alpha.png"), TRUE, FALSE, FALSE, TRUE, 16);
  list_.OnInitialUpdate();
  close_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kClose);
  close_.SetSkin(GetSkinImagePath("pop_btn_top_close.png"), RGB(0x27, 0x49, 0x8C), RGB(0, 0, 0), 16, TRUE);
  SetToolTipText(&close_, CResourceMgr::GetInstance().GetString("ST_TOOLTIP_CLOSE", QStringLiteral(u"닫기")));
  ok_.Create(CResourceMgr::GetInstance().GetString("ST_OK", QStringLiteral(u"확인")), WS_CHILD | WS_VISIBLE,
             CRect(0, 0, 0, 0), this, kOk);
  ok_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), white, style.buttonTextColour, 16, TRUE);
  // Cancel shares its id with the close button, so both take the same path in OnCommandId and hide
  // the frame without sending anything.
  cancel_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kClose);
  cancel_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), white, style.buttonTextColour, 16, TRUE);
  return 0;
}

void CUserSelectView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // A size message can arrive before OnCreate has made the controls.
  if (ok_.GetSafeHwnd() == 0) return;
  const int okWidth = ok_.GetImageWidth(), okHeight = ok_.GetImageHeight();
  // At 300 x 400 with an OK image 30 high the list is 280 x 309 and ends at y 350, ten pixels
  // above the buttons at 360.
  list_.MoveWindow(kListTopLeft.left, kListTopLeft.top, cx - 20, cy - okHeight - 61);
  const int closeWidth = close_.GetImageWidth(), closeHeight = close_.GetImageHeight();
  close_.MoveWindow(cx - 7 - closeWidth, (kTitleBand - closeHeight) / 2, closeWidth, closeHeight);
  // The buttons stand on either side of the middle: at a width of 300 OK ends at x 148 and Cancel
  // starts at 153.
  ok_.MoveWindow(cx / 2 - 2 - okWidth, cy - 10 - okHeight, okWidth, okHeight);
  const int cancelWidth = cancel_.GetImageWidth(), cancelHeight = cancel_.GetImageHeight();
  cancel_.MoveWindow(cx / 2 + 3, cy - 10 - cancelHeight, cancelWidth, cancelHeight);
}

void CUserSelectView::OnDestroy() {
  if (list_.GetSafeHwnd() != 0) list_.ClearAllItems(FALSE);
  CUSkinView::OnDestroy();
}

void CUserSelectView::DrawContent(CDC*, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  Gdiplus::SolidBrush band{Gdiplus::Color(kTitleBandColour)};
  graphics->FillRectangle(&band, 0, 0, client.Width(), kTitleBand);
  if (boldFont_ != nullptr && boldFont_->GetGdiPlusFont() != nullptr) {
    Gdiplus::StringFormat format;
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::SolidBrush white{Gdiplus::Color(255, 255, 255)};
    graphics->DrawString(QStringLiteral(u"사용자 선택"), -1, boldFont_->GetGdiPlusFont(),
                         Gdiplus::RectF(10, 0, static_cast<Gdiplus::REAL>(client.Width() - 10), 32), &format, &white);
  }
  // Sent after the band is filled, so the band is already drawn when the button handles the
  // message.
  if (close_.GetSafeHwnd() != 0) close_.SendMessage(UM_PARENT_BACKGROUND, 0, 0);
  if (list_.GetSafeHwnd() != 0) {
    CRect list;
    list_.GetWindowRect(&list);
    ScreenToClient(&list);
    Gdiplus::Pen frame{Gdiplus::Color(kListFrameColour), 1};
    // The line runs just outside the list: a list covering x 10 to 289 gets its border at 9 and
    // 290.
    graphics->DrawRectangle(&frame, list.left - 1, list.top - 1, list.Width() + 1, list.Height() + 1);
  }
}

// Compares ids and their order only; a changed name alone does not count as a difference.
bool CUserSelectView::HasSameUsers(const CStringArray& ids) const {
  if (list_.GetRowCount() != ids.size()) return false;
  for (int row = 0; row < ids.size(); ++row) {
    if (list_.GetItemText(row, 0) != ids[row]) return false;
  }
  return true;
}

// Column 0 holds the id, which HasSameUsers and ChosenId read back. A names array that is too
// short gives empty names, and "Kim#Dev" is shown as "Kim Dev".
void CUserSelectView::SetUsers(const CStringArray& ids, const CStringArray& names) {
  list_.ClearAllItems(FALSE);
  for (int i = 0; i < ids.size(); ++i) {
    CString name = names.value(i);
    name.replace(QLatin1Char('#'), QLatin1Char(' '));
    list_.AddThreeColumnRow(ids[i], name, QStringLiteral("Y"));
  }
  list_.RequestRedraw(FALSE);
}

CString CUserSelectView::ChosenId() const {
  const int row = list_.GetSelected();
  return row >= 0 && row < list_.GetRowCount() ? list_.GetItemText(row, 0) : CString();
}

void CUserSelectView::OnCommandId(UINT id) {
  CWnd* frame = GetParent();
  if (frame == nullptr) return;
  // OK without a chosen row still sends a message, with an empty text. The frame is hidden
  // afterwards in either case.
  if (id == kOk) {
    if (CWnd* chat = frame->GetParent()) qv::SendOwned(chat->GetSafeHwnd(), UM_TALK_HEAP_TEXT, std::make_unique<CString>(ChosenId()));
  }
  frame->ShowWindow(SW_HIDE);
}

BEGIN_MESSAGE_MAP(CUserSelectWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CUserSelectWindow::~CUserSelectWindow() {
  // Destroys the window while the view member still exists, since members are torn down only after
  // this body.
  if (GetSafeHwnd() != 0) DestroyWindow();
}

BOOL CUserSelectWindow::Create(CWnd* owner, const RECT& rect) {
  // The owner is kept as a handle for the closing notice, while its parent becomes the frame's
  // parent and so receives the choice.
  owner_ = qv::SafeHwnd(owner);
  CWnd* chat = owner != nullptr ? owner->GetParent() : nullptr;
  return CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, chat);
}

int CUserSelectWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  if (!view_.CreateView(this)) return -1;
  view_.ShowWindow(SW_SHOW);
  SetWindowText(QStringLiteral(u"사용자 선택"));
  return 0;
}

void CUserSelectWindow::ShowUsers(const CStringArray& ids, const CStringArray& names) {
  // With the same ids the list is left untouched, so the earlier choice is still there when the
  // window is shown again.
  if (!view_.HasSameUsers(ids)) {
    view_.List().ForgetChoice();
    view_.SetUsers(ids, names);
  }
  ShowWindow(SW_SHOW);
}

void CUserSelectWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (view_.GetSafeHwnd() != 0) view_.MoveWindow(0, 0, cx, cy);
}

// Hiding instead of the default destruction keeps the window and its filled list for the next
// ShowUsers.
void CUserSelectWindow::OnClose() { ShowWindow(SW_HIDE); }

void CUserSelectWindow::OnDestroy() {
  // Sent before the base handler runs. The cast to CWnd* fixes which base address is passed, since
  // reinterpret_cast alone would not adjust the pointer.
  if (::IsWindow(owner_)) ::SendMessage(owner_, UM_FRAME_CLOSED, reinterpret_cast<WPARAM>(static_cast<CWnd*>(this)), 0);
  CUSkinFrameWnd::OnDestroy();
}
