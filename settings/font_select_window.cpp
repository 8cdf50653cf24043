/*
 * Shows a pop-up in which the user picks a face, style, size and colour, and hands the choice to
 * the owner window. The frame stores the request, creates its view and passes it the owner, mode
 * and opening values; the view then turns each choice into a preview tag that DrawContent paints.
 * OK gathers the choice from the controls, not from the preview's fields, sends it and closes the
 * frame. One view class serves both generations: the first reads real list controls, while the
 * second keeps its state in text fields behind drawn boxes. The mode has to be set before the
 * values, since it decides which sizes exist.
 */
#include "settings/font_select_window.h"

#include <any>

#include "common/alert_box.h"
#include "common/main_window_messages.h"
#include "common/open_window_list.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/tag_fonts.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "platform/draw/draw_text.h"
#include "platform/window/colour_dialog.h"
#include "platform/window/cursor.h"
#include "platform/window/messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "settings/font_scale_rules.h"
#include "ui/list/popup_list.h"
#include "ui/skin/gdi_mgr.h"

namespace {

// Travels with the confirm box and comes back in its answer; OnConfirmAnswer submits only when it
// finds this same text.
const CString kSubmitReply = QStringLiteral("SUBMITFONT");
const CString kSample = QStringLiteral(u"가나다라 AaBbYyZz");
// The greys of labels whose choice is off in base-font mode: kGreyText in the first generation,
// kGreyText2 in the second.
constexpr COLORREF kGreyText = RGB(0xDA, 0xDA, 0xDA);
constexpr COLORREF kGreyText2 = RGB(0xCD, 0xCD, 0xCD);

CString DefaultFace() { return qv::SiteValues().Get(&SiteEditionValues::defaultFontFace); }

// The view keeps the returned pointers as plain members and never deletes them; the font manager
// hands them out.
CUFont* Font(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32, DefaultFace());
}

// Draws with whatever font the caller selected last, so a SelectObject has to come before a run of
// labels. The text stays on one line, centred vertically within h.
void DrawLabel(CDC* dc, const CString& text, int x, int y, int w, int h, COLORREF colour) {
  CRect r(x, y, x + w, y + h);
  dc->SetTextColor(colour);
  dc->DrawText(text, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// Draws the four edges as one-pixel fills inside the rectangle. Right and bottom are exclusive,
// hence the - 1: for (15, 160, 175, 189) the right edge is column 174 and the bottom edge row 188.
void FrameBox(CDC* dc, const CRect& r, COLORREF colour) {
  dc->FillSolidRect(r.left, r.top, r.Width(), 1, colour);
  dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, colour);
  dc->FillSolidRect(r.left, r.top, 1, r.Height(), colour);
  dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), colour);
}

}  // namespace

// The first generation's face combo reports by CBN_SELCHANGE, its style and size lists by
// UM_DROPDOWN_SELECTED. The three box commands come from the second generation's arrow buttons.
BEGIN_MESSAGE_MAP(CFontSelectView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_COMMAND(ID_FONT_CLOSE, &CFontSelectView::OnCancel)
  ON_COMMAND(ID_FONT_CANCEL, &CFontSelectView::OnCancel)
  ON_COMMAND(ID_FONT_OK, &CFontSelectView::OnOK)
  ON_COMMAND(ID_FONT_COLOUR, &CFontSelectView::OnColour)
  ON_COMMAND(ID_FONT_FACE_BOX, &CFontSelectView::OnFaceBox)
  ON_COMMAND(ID_FONT_STYLE_BOX, &CFontSelectView::OnStyleBox)
  ON_COMMAND(ID_FONT_SIZE_BOX, &CFontSelectView::OnSizeBox)
  ON_CONTROL(CBN_SELCHANGE, ID_FONT_FACE, &CFontSelectView::OnFaceChanged)
  ON_MESSAGE(UM_DROPDOWN_SELECTED, &CFontSelectView::OnListSelected)
  ON_MESSAGE(UM_PEER_ANSWER, &CFontSelectView::OnConfirmAnswer)
END_MESSAGE_MAP()

bool CFontSelectView::PointMode() const {
  // Read from the site profile at each call, so the size list, the preview and the result all
  // follow the same current setting.
  return qv::SiteProfile().Get(&SiteProfileValues::settingsWindow).pointSizeFontMode != 0;
}

// Title settings for the second generation are made ahead of the base class's creation. The
// controls come last and start from the default face; the caller's values arrive later through
// SetMode and SetValues.
int CFontSelectView::OnCreate(LPCREATESTRUCT cs) {
  if (generation_ == 2) {
    SetTitleText(QStringLiteral(u"글꼴선택"));
    SetTitleButtonsWanted(TRUE);
    SetTitleButtonSet(TITLE_BUTTON_CLOSE);
    SetTitleButtonImages(CString(), CString(), CString(), "pop_btn_top_close.png");
    SetTitleFont(Font(16, 700));
  }
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  titleFont_ = Font(18, 400);
  labelFont_ = Font(generation_ == 2 ? 15 : 19, generation_ == 2 ? 400 : 700);
  fallbackFont_ = Font(16, 400);
  face_ = DefaultFace();
  if (generation_ == 2) CreateSecondGeneration();
  else CreateFirstGeneration();
  return 0;
}

// The rectangles given here are only starting values; OnSize moves each control to its place.
void CFontSelectView::CreateFirstGeneration() {
  CResourceMgr& texts = GETSINGLE(CResourceMgr);
  closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 17, 17), this, ID_FONT_CLOSE);
  closeButton_.SetSkin(GetSkinImagePath("btn_top_close.png"), RGB(255, 255, 255), 0, 16, TRUE);
  SetToolTipText(&closeButton_, texts.GetString("ST_TOOLTIP_CLOSE", QStringLiteral(u"닫기")));
  okButton_.Create(texts.GetString("ST_OK", QStringLiteral(u"확인")), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this,
                   ID_FONT_OK);
  okButton_.SetSkin(GetSkinImagePath("form_btn_blue.png"), RGB(255, 255, 255),
                    qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour, 16, TRUE);
  cancelButton_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this, ID_FONT_CANCEL);
  cancelButton_.SetSkin(GetSkinImagePath("form_btn_white.png"), RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 16, TRUE);
  faceCombo_.CreateCombo(this, ID_FONT_FACE, GetSkinImagePath("form_select_box_normal.png"),
                         GetSkinImagePath("form_select_box_over.png"), GetSkinImagePath("form_select_box_disable.png"));
  faceCombo_.FillFaces();
  faceCombo_.SelectFace(DefaultFace());
  for (CUDropDownList* list : {&styleList_, &sizeList_}) {
    list->Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 26), this,
                 list == &styleList_ ? ID_FONT_STYLE : ID_FONT_SIZE);
    list->SetSkin(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                  GetSkinImagePath("form_select_box_disable.png"), 16, RGB(0, 0, 0));
  }
  // List positions double as style indexes: FontStyleIndex and FontStyleFlags work with the same
  // numbers, so the names must be added in the order FontStyleNames gives them.
  for (const CString& name : FontStyleNames()) styleList_.AddItem(CString(), name);
  styleList_.SetCurSel(0);
  // mode_ still has its initial value here, so this fills the full list; SetMode fills it again
  // for base-font mode.
  FillSizeList();
  colourButton_.Create(QStringLiteral(u"색상 선택"), WS_CHILD | WS_VISIBLE, CRect(180, 160, 240, 190), this,
                       ID_FONT_COLOUR);
  colourButton_.SetSkin(GetSkinImagePath("form_btn_white.png"), RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 14, TRUE);
}

// Only buttons are made here. The face, style and size boxes are painted by DrawContent, and their
// clicks are found by OnLButtonDown.
void CFontSelectView::CreateSecondGeneration() {
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  okButton_.Create(GETSINGLE(CResourceMgr).GetString("ST_OK", QStringLiteral(u"확인")), WS_CHILD | WS_VISIBLE,
                   CRect(0, 0, 60, 30), this, ID_FONT_OK);
  okButton_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), RGB(255, 255, 255), buttonText, 16, TRUE, CString(), TRUE);
  cancelButton_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this, ID_FONT_CANCEL);
  cancelButton_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), RGB(255, 255, 255), RGB(255, 255, 255), 16, TRUE,
                        CString(), TRUE);
  colourButton_.Create(QStringLiteral(u"색상선택"), WS_CHILD | WS_VISIBLE, CRect(161, 166, 219, 196), this,
                       ID_FONT_COLOUR);
  colourButton_.SetSkin(GetSkinImagePath("pop_btn_gray2.png"), RGB(255, 255, 255), RGB(255, 255, 255), 14, TRUE);
  // ids and buttons are paired by index, in the order face, style, size that OnSize and
  // DrawContent use for the boxes too.
  const UINT ids[] = {ID_FONT_FACE_BOX, ID_FONT_STYLE_BOX, ID_FONT_SIZE_BOX};
  CUSkinButton* buttons[] = {&faceBoxButton_, &styleBoxButton_, &sizeBoxButton_};
  for (int k = 0; k < 3; ++k) {
    buttons[k]->Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), this, ids[k]);
    buttons[k]->SetSkin(GetSkinImagePath("msg_btn_dropdown2.png"), RGB(255, 255, 255), 0, 16, TRUE);
  }
  faceText_ = DefaultFace();
  styleText_ = FontStyleNames().at(0);
}

// Rebuilds the list from the current modes. The range settings fall back to 16 and 20, and a text
// that is no number becomes 0; they matter only for base-font mode in pixel mode. An empty range
// leaves an empty list, for which SizeText's callers have a rule of their own.
void CFontSelectView::FillSizeList() {
  const int rangeMin = ReadSetting("BASE", "FONT_SIZE_RANGE_MIN", CString(), "16").toInt();
  const int rangeMax = ReadSetting("BASE", "FONT_SIZE_RANGE_MAX", CString(), "20").toInt();
  const FontSizeList list = FirstGenerationSizes(PointMode(), BaseFontMode(), rangeMin, rangeMax);
  sizeList_.ResetContent();
  for (int size : list.sizes) sizeList_.AddItem(CString(), QString::number(size));
  if (list.startIndex >= 0) sizeList_.SetCurSel(list.startIndex);
}

// Needs the controls to exist, and has to run before SetValues, which looks for its size among the
// entries filled here. It only switches controls off, so a view that has entered base-font mode is
// not brought back by a later call with another mode.
void CFontSelectView::SetMode(CWnd* owner, int mode) {
  owner_ = owner != nullptr ? owner->GetSafeHwnd() : 0;
  mode_ = mode;
  if (!BaseFontMode()) return;
  if (generation_ == 2) {
    styleBoxButton_.EnableWindow(FALSE);
    sizeBoxButton_.EnableWindow(FALSE);
    colourButton_.EnableWindow(FALSE);
    return;
  }
  // The size list stays enabled: in the first generation base-font mode still lets the user choose
  // a size, from the refilled list.
  styleList_.EnableWindow(FALSE);
  colourButton_.EnableWindow(FALSE);
  FillSizeList();
  UpdatePreview();
}

// Puts the opening values into the controls. openedScale_ keeps the exact scale because the shown
// size loses its fraction: 1.04 shows as 9 (1.04 x 9 = 9.36), and turning 9 back would give
// 1.000005.
void CFontSelectView::SetValues(const CString& face, int italic, int bold, float scale, COLORREF colour) {
  colour_ = colour;
  openedScale_ = scale;
  if (generation_ == 2) {
    // A face outside the second generation's list is ignored, and the default face set at creation
    // stays.
    if (SecondGenerationFaces().contains(face)) faceText_ = face;
    const int size = BaseFontMode() ? BaseFontSizeOfFace(faceText_) : SecondGenerationSizeOfScale(scale);
    const FontSizeList sizes = SecondGenerationSizes();
    const bool listed = std::find(sizes.sizes.begin(), sizes.sizes.end(), size) != sizes.sizes.end();
    // A size outside 6-31 shows as an empty box: scale 0.5 gives 4, which is not listed. Selection
    // answers an empty size with the opened scale. In base-font mode the face's own size is shown
    // without this test.
    sizeText_ = listed || BaseFontMode() ? QString::number(size) : CString();
    openedSizeText_ = sizeText_;
    styleText_ = FontStyleNames().at(FontStyleIndex(italic, bold));
    face_ = faceText_;
    italic_ = italic;
    bold_ = bold;
    previewScale_ = scale;
    previewTag_ = FontPreviewTag(previewScale_, colour_, italic_, bold_, face_);
    Invalidate();
    return;
  }
  // The scale becomes a size text that is searched for in the list: in pixel mode 1.0 gives "16".
  // When no entry matches, the list's current selection stays.
  faceCombo_.SelectFace(face);
  const CString sizeText = QString::number(FirstGenerationSizeOfScale(scale, PointMode()));
  for (int k = 0; k < sizeList_.GetCount(); ++k) {
    if (sizeList_.GetItemText(k) != sizeText) continue;
    sizeList_.SetCurSel(k);
    break;
  }
  openedSizeText_ = SizeText();
  styleList_.SetCurSel(FontStyleIndex(italic, bold));
  UpdatePreview();
}

// An empty result means no face is selected in the combo; UpdatePreview then keeps the face it
// had. Names from the combo are cut to 31 characters.
CString CFontSelectView::FaceText() const {
  if (generation_ == 2) return faceText_;
  const int selected = faceCombo_.GetCurSel();
  if (selected < 0) return CString();
  CString text;
  faceCombo_.GetLBText(selected, text);
  return text.left(31);
}

// No selection, or a text that is not a style name, gives -1 in the lookup and is raised to 0, the
// first style.
int CFontSelectView::StyleIndex() const {
  if (generation_ == 2) return std::max(0, static_cast<int>(FontStyleNames().indexOf(styleText_)));
  return std::max(0, styleList_.GetCurSel());
}

// Callers take an empty text as no size: UpdatePreview leaves the preview scale alone and
// Selection returns the opened scale.
CString CFontSelectView::SizeText() const {
  if (generation_ == 2) return sizeText_;
  return sizeList_.GetItemText(sizeList_.GetCurSel());
}

// The first generation reads the entries back from the control, so a base-font range shows up here
// as well.
CStringArray CFontSelectView::SizeTexts() const {
  CStringArray texts;
  if (generation_ == 2) {
    for (int size : SecondGenerationSizes().sizes) texts.append(QString::number(size));
  } else {
    for (int k = 0; k < sizeList_.GetCount(); ++k) texts.append(sizeList_.GetItemText(k));
  }
  return texts;
}

// Rebuilds the preview after any choice. The first generation pulls every value from its controls
// here; in the second the Choose methods have already written the fields, so only the tag and the
// fallback font are renewed.
void CFontSelectView::UpdatePreview() {
  if (generation_ != 2) {
    if (!FaceText().isEmpty()) face_ = FaceText();
    FontStyleFlags(StyleIndex(), &italic_, &bold_);
    const CString size = SizeText();
    // The preview scale is a tenth of the preview height and is not the scale handed back. In
    // pixel mode size 29 previews at trunc(18.85) = 18, so 1.8, while Selection gives 29 x 0.0625
    // = 1.8125.
    if (!size.isEmpty()) previewScale_ = FirstGenerationPreviewHeight(size.toInt(), PointMode()) / 10.0f;
  }
  previewTag_ = FontPreviewTag(previewScale_, colour_, italic_, bold_, face_);
  // The fallback follows the chosen weight and slant, so the sample still shows the style when the
  // tag's font can't be had.
  fallbackFont_ = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, bold_ ? 700 : 400, italic_, 0, 0, DEFAULT_CHARSET, 0, 0,
                                                 0, 32, DefaultFace());
  Invalidate();
}

void CFontSelectView::ChooseFace(const CString& face) {
  if (generation_ != 2) {
    faceCombo_.SelectFace(face);
    UpdatePreview();
    return;
  }
  faceText_ = face;
  face_ = face;
  // In base-font mode the size follows the face: 맑은 고딕 gives 10 and a preview of 1.0, the others 8
  // and 0.8, the same scales BaseFontScaleOfFace returns for the result.
  if (BaseFontMode()) {
    const int size = BaseFontSizeOfFace(face);
    sizeText_ = QString::number(size);
    previewScale_ = size / 10.0f;
  }
  UpdatePreview();
}

void CFontSelectView::ChooseStyle(int index) {
  if (generation_ != 2) {
    styleList_.SetCurSel(index);
    UpdatePreview();
    return;
  }
  // An index outside the names gives an empty text, which StyleIndex reads as the first style.
  styleText_ = FontStyleNames().value(index);
  FontStyleFlags(index, &italic_, &bold_);
  UpdatePreview();
}

// The first generation only moves the list's selection, and a size that is not an entry changes
// nothing. The second stores the text and derives the scale from it: "12" gives 12 / 9 + 0.000005,
// about 1.333338.
void CFontSelectView::ChooseSize(const CString& size) {
  if (generation_ != 2) {
    for (int k = 0; k < sizeList_.GetCount(); ++k)
      if (sizeList_.GetItemText(k) == size) sizeList_.SetCurSel(k);
    UpdatePreview();
    return;
  }
  sizeText_ = size;
  previewScale_ = SecondGenerationScaleOfSize(size.toInt());
  UpdatePreview();
}

// Reads the controls afresh and changes nothing. The flags come from the style index and the size
// from the size text, never from previewScale_.
FONT_SELECTION CFontSelectView::Selection() const {
  FONT_SELECTION chosen;
  chosen.face = FaceText();
  FontStyleFlags(StyleIndex(), &chosen.italic, &chosen.bold);
  chosen.colour = colour_;
  const CString size = SizeText();
  if (generation_ == 2) {
    // An unchanged or empty size keeps the scale the chooser was opened with, so an
    // unchanged OK never asks for a restart.
    if (BaseFontMode()) chosen.size = BaseFontScaleOfFace(chosen.face);
    else if (size.isEmpty() || size == openedSizeText_) chosen.size = openedScale_;
    else chosen.size = SecondGenerationScaleOfSize(size.toInt());
  } else {
    // In pixel mode "20" gives 20 x 0.0625 = 1.25, in point mode "12" gives about 1.333338. With
    // no size selected the opened scale goes back unchanged.
    chosen.size = size.isEmpty() ? openedScale_ : FirstGenerationScaleOfSize(size.toInt(), PointMode());
  }
  return chosen;
}

// With a confirmation text the first generation only opens the question here; the submission then
// waits for OnConfirmAnswer. The second generation submits at once.
void CFontSelectView::OnOK() {
  if (generation_ != 2 && !confirmationText_.isEmpty()) {
    ShowConfirmBox(confirmationText_, GetSafeHwnd(), {kSubmitReply}, GetSafeHwnd(), CString(), CString());
    return;
  }
  Submit();
}

LRESULT CFontSelectView::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  // Takes ownership of the posted replies before any test, so they are freed on every path.
  // Submitting needs wParam 1 and exactly one reply, equal to kSubmitReply.
  std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
  if (wParam == 1 && replies && replies->size() == 1 && replies->at(0) == kSubmitReply) Submit();
  return 0;
}

// The choice goes out before the close is requested, so the owner has it before UM_CHILD_CLOSED.
// An owner that is detached (0) or already destroyed is skipped, and the frame closes all the
// same.
void CFontSelectView::Submit() {
  if (IsWindow(owner_)) {
    qv::SendOwned(owner_, UM_FONT_SELECTED, std::make_unique<FONT_SELECTION>(Selection()));
  }
  // Posted, not sent: the frame is the view's parent and its closing takes this view down, so the
  // running handler has to return first.
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

void CFontSelectView::OnCancel() {
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

// The dialog works on a copy, so leaving it without a choice keeps colour_ and the preview as they
// were.
void CFontSelectView::OnColour() {
  COLORREF colour = colour_;
  if (!ChooseColourDialog(GetParent(), &colour)) return;
  colour_ = colour;
  UpdatePreview();
}

void CFontSelectView::OnFaceChanged() { UpdatePreview(); }

// The message's values are not needed, because UpdatePreview reads both lists again.
LRESULT CFontSelectView::OnListSelected(WPARAM, LPARAM) {
  UpdatePreview();
  return 0;
}

// Opens a pop-up list under one of the drawn boxes and applies the pick. The anchor is built from
// the arrow button's screen rectangle: with an arrow 20 wide the face button starts at 162 - 6 -
// 20 = 136, and 116 to the left of that is 20, the box's left edge.
void CFontSelectView::TrackBox(CUSkinButton& button, int widenLeft, const CStringArray& items, CString* text) {
  CRect anchor;
  button.GetWindowRect(&anchor);
  anchor.left -= widenLeft;
  anchor.top -= 6;
  anchor.right += 6;
  anchor.bottom += 4;
  // The arrow stays flipped while TrackList runs, and is turned back before the result is looked
  // at, so a dismissed list restores it too.
  button.FlipImage(TRUE);
  const int chosen = CPopupList::TrackList(items, 3, this, 25, &anchor, *text, 7, 16);
  button.FlipImage(FALSE);
  if (chosen < 0 || chosen >= items.size()) return;
  // The address of the text tells which box was used. Callers must pass one of the three box
  // members; anything but the face or style text is treated as the size.
  if (text == &faceText_) ChooseFace(items.at(chosen));
  else if (text == &styleText_) ChooseStyle(chosen);
  else ChooseSize(items.at(chosen));
}

void CFontSelectView::OnFaceBox() { TrackBox(faceBoxButton_, 116, SecondGenerationFaces(), &faceText_); }

void CFontSelectView::OnStyleBox() {
  // The disabled arrow button alone would not stop this: OnLButtonDown also calls it for a click
  // on the drawn box. The size box has the same test for the same reason.
  if (!BaseFontMode()) TrackBox(styleBoxButton_, 88, FontStyleNames(), &styleText_);
}

void CFontSelectView::OnSizeBox() {
  if (!BaseFontMode()) TrackBox(sizeBoxButton_, 56, SizeTexts(), &sizeText_);
}

// The second generation's boxes are paint, not windows, so clicks on them reach the view and are
// matched here. Clicks on an arrow go to its button and arrive as commands.
void CFontSelectView::OnLButtonDown(UINT flags, CPoint point) {
  CUSkinView::OnLButtonDown(flags, point);
  if (generation_ != 2) return;
  if (FaceBox().PtInRect(point)) OnFaceBox();
  else if (StyleBox().PtInRect(point)) OnStyleBox();
  else if (SizeBox().PtInRect(point)) OnSizeBox();
}

void CFontSelectView::OnMouseMove(UINT flags, CPoint point) {
  CUSkinView::OnMouseMove(flags, point);
  if (generation_ == 2 && (FaceBox().PtInRect(point) || StyleBox().PtInRect(point) || SizeBox().PtInRect(point)))
    SetCursor(LoadCursor(nullptr, IDC_HAND));
}

void CFontSelectView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // A size message can come before the controls are made. okButton_ is created in both
  // generations, so its handle serves as the test.
  if (okButton_.GetSafeHwnd() == 0) return;
  if (generation_ != 2) {
    // For cx = 420 OK covers 145 to 205 and Cancel 215 to 275, ten pixels apart around the middle.
    closeButton_.MoveWindow(cx - 27, 8, 17, 17);
    okButton_.MoveWindow(cx / 2 - 65, cy - 40, 60, 30);
    cancelButton_.MoveWindow(cx / 2 + 5, cy - 40, 60, 30);
    faceCombo_.MoveWindow(15, 80, 150, 30);
    styleList_.MoveWindow(175, 80, 140, 26);
    sizeList_.MoveWindow(325, 80, 80, 26);
    colourButton_.MoveWindow(180, 160, 60, 30);
    return;
  }
  const int w = okButton_.GetImageWidth(), h = okButton_.GetImageHeight();
  okButton_.MoveWindow(cx / 2 - w - 3, cy - h - 20, w, h);
  cancelButton_.MoveWindow(cx / 2 + 2, cy - h - 20, w, h);
  colourButton_.MoveWindow(161, 166, 58, 30);
  const CRect boxes[] = {FaceBox(), StyleBox(), SizeBox()};
  CUSkinButton* buttons[] = {&faceBoxButton_, &styleBoxButton_, &sizeBoxButton_};
  // Each arrow sits 6 from its box's right edge and 5 below its top. TrackBox widens its anchor by
  // matching amounts, so the two have to change together.
  for (int k = 0; k < 3; ++k) {
    const int bw = buttons[k]->GetImageWidth(), bh = buttons[k]->GetImageHeight();
    buttons[k]->MoveWindow(boxes[k].right - bw - 6, boxes[k].top + 5, bw, bh);
  }
}

// Paints everything that is not a child window. The sample comes last in both branches, because it
// needs the preview font and the chosen colour selected in place of the label's.
void CFontSelectView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  if (dc == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int cx = client.Width(), cy = client.Height();
  dc->SetBkMode(TRANSPARENT);
  const bool base = BaseFontMode();
  CUFont* preview = fallbackFont_;
  if (!previewTag_.isEmpty())
    preview = base ? GetFontFromTag(previewTag_, fallbackFont_) : GetFontFromTag5(previewTag_, fallbackFont_);
  if (generation_ != 2) {
    dc->SelectObject(titleFont_);
    dc->SetTextColor(RGB(0, 0, 0));
    CRect title(0, 0, cx, 34);
    dc->DrawText(QStringLiteral(u"글꼴 선택"), &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->FillSolidRect(0, 34, cx, 1, RGB(0xDB, 0xDB, 0xDB));
    dc->FillSolidRect(0, cy - 50, cx, 1, RGB(0xDB, 0xDB, 0xDB));
    dc->SelectObject(labelFont_);
    DrawLabel(dc, QStringLiteral(u"글꼴"), 15, 50, 150, 20, 0);
    DrawLabel(dc, QStringLiteral(u"글꼴 스타일"), 175, 50, 150, 20, base ? kGreyText : 0);
    DrawLabel(dc, QStringLiteral(u"크기"), 325, 50, 150, 20, 0);
    DrawLabel(dc, QStringLiteral(u"글자색"), 15, 135, 150, 20, base ? kGreyText : 0);
    DrawLabel(dc, QStringLiteral(u"미리보기"), 15, 220, 150, 20, 0);
    dc->FillSolidRect(15, 160, 160, 29, colour_);
    FrameBox(dc, CRect(15, 160, 175, 189), RGB(0xD9, 0xD9, 0xD9));
    const CRect box(15, 250, cx - 15, 325);
    dc->FillSolidRect(&box, RGB(0xF6, 0xF6, 0xF6));
    FrameBox(dc, box, RGB(0xD9, 0xD9, 0xD9));
    dc->SelectObject(preview);
    dc->SetTextColor(colour_);
    CRect inner = box;
    dc->DrawText(kSample, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  DrawTitleBar(dc, nullptr);
  dc->SelectObject(labelFont_);
  DrawLabel(dc, QStringLiteral(u"글꼴"), 19, 51, 80, 20, 0);
  DrawLabel(dc, QStringLiteral(u"글꼴 스타일"), 171, 51, 150, 20, base ? kGreyText2 : 0);
  DrawLabel(dc, QStringLiteral(u"크기"), 295, 51, 80, 20, base ? kGreyText2 : 0);
  DrawLabel(dc, QStringLiteral(u"글자색"), 20, 142, 120, 20, base ? kGreyText2 : 0);
  DrawLabel(dc, QStringLiteral(u"미리보기"), 20, 235, 120, 20, 0);
  const CRect boxes[] = {FaceBox(), StyleBox(), SizeBox()};
  const CString texts[] = {faceText_, styleText_, sizeText_};
  for (int k = 0; k < 3; ++k) {
    FrameBox(dc, boxes[k], RGB(0xDD, 0xDD, 0xDD));
    // Only the style and size texts turn grey in base-font mode; the face in box 0 can still be
    // chosen. The text area is 30 narrower than the box, 10 of it the left margin, and leaves room
    // for the arrow.
    DrawLabel(dc, texts[k], boxes[k].left + 10, boxes[k].top, boxes[k].Width() - 30, boxes[k].Height(),
              k > 0 && base ? kGreyText2 : 0);
  }
  dc->FillSolidRect(20, 166, 131, 30, colour_);
  const CRect box(20, 260, cx - 20, 330);
  dc->FillSolidRect(&box, RGB(0xE7, 0xEB, 0xEE));
  FrameBox(dc, box, RGB(0xDD, 0xDD, 0xDD));
  dc->SelectObject(preview);
  dc->SetTextColor(colour_);
  CRect inner = box;
  dc->DrawText(kSample, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// ---- the frame ----

BOOL CFontSelectWindow::OpenFontSelect(const CRect& rect, const FontSelectRequest& request) {
  // Stored before CreateFrame, because WM_CREATE is handled during that call and already reads the
  // request and the owner.
  request_ = request;
  owner_ = request.owner != nullptr ? request.owner->GetSafeHwnd() : 0;
  return CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, nullptr);
}

// Frame and view each hold the owner's handle. Clearing both stops UM_FONT_SELECTED from the view
// and UM_CHILD_CLOSED from the frame.
void CFontSelectWindow::DetachOwner() {
  owner_ = 0;
  view_.DetachOwner();
}

LRESULT CFontSelectWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (CUSkinFrameWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      SetWindowKind(kFontSelectFrameKind);
      UpdateFrameKeys(this);  // the open-window list took the kind at creation
      // The view's controls are made in this call, so the setters below can only follow it. A
      // failure here or in the base class returns -1, which makes the creation fail.
      if (!view_.CreateView(CRect(), this, RGB(255, 255, 255), 0, 1)) return -1;
      if (generation_ != 2) view_.SetConfirmationText(request_.extraText);
      view_.SetMode(CWnd::FromHandle(owner_), request_.mode);
      const FONT_SELECTION& f = request_.font;
      view_.SetValues(f.face, f.italic, f.bold, f.size, f.colour);
      view_.ShowWindow(SW_SHOW);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
      const int cx = LOWORD(lParam), cy = HIWORD(lParam);
      // The view leaves a one-pixel border: a 400 x 300 client area gives it 398 x 298 at (1, 1).
      // A zero size, as on minimising, leaves the view alone.
      if ((cx != 0 || cy != 0) && view_.GetSafeHwnd() != 0) view_.MoveWindow(1, 1, cx - 2, cy - 2, TRUE);
      return result;
    }
    case WM_DESTROY:
      // Sent, not posted, so the owner can compare the pointer and drop its own while this object
      // still exists. Clearing owner_ afterwards keeps the notice to one.
      if (IsWindow(owner_)) ::SendMessage(owner_, UM_CHILD_CLOSED, reinterpret_cast<WPARAM>(this), 0);
      owner_ = 0;
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
    default:
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
}

BOOL CFontSelectWindow::PreTranslateMessage(MSG* msg) {
  // Caught before dispatch, so Escape closes the frame whichever child has the focus, and the key
  // goes no further.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    PostMessage(WM_CLOSE, 0, 0);
    return TRUE;
  }
  return CUSkinFrameWnd::PreTranslateMessage(msg);
}

void InstallFontSelectWindowCreator() {
  GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::FontSelection, [](const WindowRequest& request) -> CWnd* {
    // The pointer form of any_cast gives null for arguments of another type instead of throwing.
    // The caller gets null then, and also when the frame can't be opened. Variant 2 selects the
    // second generation, any other value the first.
    const auto* args = std::any_cast<FontSelectRequest>(&request.args);
    if (args == nullptr) return nullptr;
    CFontSelectWindow* frame = request.variant == 2 ? new CFontSelectWindow2() : new CFontSelectWindow();
    if (!frame->OpenFontSelect(request.rect, *args)) {
      delete frame;
      return nullptr;
    }
    return frame;
  });
}
