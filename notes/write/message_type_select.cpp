/*
 * Asks the user for one of three note kinds and reports its number to an owner window. The frame
 * stores the owner and creates the view, which holds the choice in kind_, draws the captions and
 * handles the buttons. OnCreate sets a first choice, each click on a kind replaces it, and OK
 * posts the current number to the owner. OK, cancel and close all end by posting WM_CLOSE to the
 * frame.
 */
#include "notes/write/message_type_select.h"

#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "notes/write/note_control_widths.h"
#include "notes/write/note_window_messages.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"

namespace {

CUFont* DefaultFaceFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// The index is the kind number that the owner receives, and the control id is kOrdinary plus that
// index, so the order must not change on its own.
const char16_t* const kKindTexts[3] = {u"일반 메세지", u"일반 공지", u"상품안내"};

void DrawCentred(Gdiplus::Graphics* graphics, CUFont* font, const CString& text, const Gdiplus::RectF& band,
                 const Gdiplus::Color& colour) {
  if (font == nullptr || font->GetGdiPlusFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  Gdiplus::SolidBrush brush{colour};
  graphics->DrawString(text, -1, font->GetGdiPlusFont(), band, &format, &brush);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMessageTypeSelectView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND_RANGE(1001, 1006, &CMessageTypeSelectView::OnCommandId)
END_MESSAGE_MAP()

BOOL CMessageTypeSelectView::CreateView(CWnd* parent, CWnd* owner) {
  // Kept as a handle, so OnCommandId can test with IsWindow whether the owner still exists.
  owner_ = qv::SafeHwnd(owner);
  CRect client;
  parent->GetClientRect(&client);
  return CUSkinView::CreateView(client, parent, RGB(255, 255, 255), 0, TRUE);
}

int CMessageTypeSelectView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  boldFont_ = DefaultFaceFont(16, FW_BOLD);
  normalFont_ = DefaultFaceFont(16, FW_NORMAL);
  const SiteStyleValues style = qv::SiteValues().Get(&SiteEditionValues::style);
  okButton_.Create(CResourceMgr::GetInstance().GetString("ST_OK", QStringLiteral(u"확인")), WS_CHILD | WS_VISIBLE,
                   CRect(0, 0, 0, 0), this, kOk);
  okButton_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), RGB(255, 255, 255), style.buttonTextColour, 16, TRUE);
  cancelButton_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCancel);
  cancelButton_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), RGB(255, 255, 255), style.buttonTextColour, 16, TRUE);
  closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kClose);
  closeButton_.SetSkin(GetSkinImagePath("pop_btn_top_close.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, TRUE);
  for (int kind = 0; kind < 3; ++kind) {
    CUSkinCheckBox& box = choices_[kind];
    const UINT id = kOrdinary + static_cast<UINT>(kind);
    box.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 0, 0), this, id);
    box.SetSkin(GetSkinImagePath("form_radiobtn15.png"), QString::fromUtf16(kKindTexts[kind]), static_cast<int>(id),
                RGB(255, 255, 255), 16, RGB(0x33, 0x33, 0x33));
    box.SetGdiText(true);  // drawn with the measure of its text
  }
  // Sets both the check marks and kind_, so OK without a click on a kind reports 2.
  Choose(2);
  return 0;
}

void CMessageTypeSelectView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (okButton_.GetSafeHwnd() == 0) return;
  // The three boxes join without gaps, and the first takes 7 pixels from the second. For cx 320, w
  // is 93 and they span 20 to 120, 120 to 206 and 206 to 299.
  const int w = (cx - 40) / 3;
  choices_[0].MoveWindow(20, 82, w + 7, 25);
  choices_[1].MoveWindow(w + 27, 82, w - 7, 25);
  choices_[2].MoveWindow(2 * w + 20, 82, w, 25);
  const int okWidth = NoteButtonWidth(okButton_, 16), okHeight = okButton_.GetImageHeight();
  // OK ends 2 pixels left of the centre and cancel starts 3 to the right, whatever their widths.
  okButton_.MoveWindow(cx / 2 - 2 - okWidth, cy - 20 - okHeight, okWidth, okHeight);
  const int cancelWidth = NoteButtonWidth(cancelButton_, 16), cancelHeight = cancelButton_.GetImageHeight();
  cancelButton_.MoveWindow(cx / 2 + 3, cy - 20 - cancelHeight, cancelWidth, cancelHeight);
  const int closeWidth = closeButton_.GetImageWidth(), closeHeight = closeButton_.GetImageHeight();
  closeButton_.MoveWindow(cx - 7 - closeWidth, (kTitleHeight - closeHeight) / 2, closeWidth, closeHeight);
}

void CMessageTypeSelectView::DrawContent(CDC*, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const auto width = static_cast<Gdiplus::REAL>(client.Width());
  DrawCentred(graphics, boldFont_, QStringLiteral(u"쪽지 유형"), Gdiplus::RectF(0, 0, width, kTitleHeight),
              Gdiplus::Color(0, 0, 0));
  Gdiplus::Pen line(Gdiplus::Color(0xFFDBDBDB), 1);
  graphics->DrawLine(&line, 0, kTitleHeight, client.Width(), kTitleHeight);
  DrawCentred(graphics, normalFont_, QStringLiteral(u"쪽지 유형을 선택하세요"),
              Gdiplus::RectF(0, kTitleHeight + 20, width, 20), Gdiplus::Color(0, 0, 0));
}

// The boxes are plain check boxes, so the others must be cleared by hand when one is set; kind_
// changes in the same call to stay in step with them.
void CMessageTypeSelectView::Choose(int kind) {
  kind_ = kind;
  for (int k = 0; k < 3; ++k) choices_[k].SetCheck(k == kind ? BST_CHECKED : BST_UNCHECKED);
}

void CMessageTypeSelectView::OnCommandId(UINT id) {
  if (id >= kOrdinary && id <= kProduct) {
    Choose(static_cast<int>(id - kOrdinary));
    return;
  }
  // Only OK reports. If the owner is gone the post is skipped, and the window still closes.
  if (id == kOk && ::IsWindow(owner_)) ::PostMessage(owner_, UM_NOTE_KIND_CHOSEN, static_cast<WPARAM>(kind_), 0);
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

BEGIN_MESSAGE_MAP(CMessageTypeSelectWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CMessageTypeSelectWindow::OpenPopup(const RECT& rect, CWnd* parent, CWnd* owner) {
  // Must be set before CreateFrame, which runs OnCreate, where the view takes it over.
  owner_ = owner;
  return CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, parent);
}

int CMessageTypeSelectWindow::OnCreate(LPCREATESTRUCT cs) {
  SetWindowKind(kWindowKind);
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  if (!view_.CreateView(this, owner_)) return -1;
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CMessageTypeSelectWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  // The view leaves a one pixel margin on each side, so a cx or cy of 2 or less, as when
  // minimised, would give it no area.
  if (view_.GetSafeHwnd() != 0 && cx > 2 && cy > 2) view_.MoveWindow(1, 1, cx - 2, cy - 2);
}
