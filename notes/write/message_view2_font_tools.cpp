// The tools of the second-generation view's tool row: the face and size lists, bold,
// italic and underline, the text colour, the emoticon picker, the picture preview
// with its fetch of the pictures not here yet, and the user picker.
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

#include "common/attachment_names.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "notes/box/note_markup.h"
#include "notes/lists/note_popup_messages.h"
#include "platform/window/owned_post.h"
#include "notes/lists/transfer_progress_popup.h"
#include "notes/write/note_view_steps.h"
#include "notes/write/message_view2.h"
#include "notes/write/message_window2.h"
#include "platform/window/colour_dialog.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "ui/list/popup_list.h"

namespace {

constexpr int kFontBlockedBit = 0x80;
constexpr int kEmoticonBlockedBit = 0x8;
constexpr DWORD kAllFontProperties = 63;  // bold, italic, underline, face, size, colour
constexpr int kListRowHeight = 20;


}  // namespace

CStringArray NoteFaceList(bool site11) {
  if (site11) return {QStringLiteral(u"굴림"), QStringLiteral(u"돋움"), QStringLiteral(u"맑은 고딕")};
  return QFontDatabase::families();
}

CStringArray NoteSizeList() {
  CStringArray sizes;
  for (int size = 6; size <= 31; ++size) sizes << QString::number(size);
  return sizes;
}

int FaceListRows(qsizetype faces) { return faces > 10 ? 10 : 3; }

void CMessageView2::InitFontTools() {
  faceList_ = NoteFaceList(IsSite11Edition());
  sizeList_ = NoteSizeList();
  const SiteEditionValues values = qv::SiteValues().Get();
  fontFace_ = values.defaultFontFace;
  fontSize_ = values.defaultFontSize;
  if (body_.GetSafeHwnd() != 0) {
    // A remembered input font of the body is the view's starting font.
    const FONT_DATA& input = body_.GetInputFont();
    if (!input.face.isEmpty()) {
      fontFace_ = input.face;
      fontSize_ = QString::number(input.size / 10);
      fontBold_ = input.bold != FALSE;
      fontItalic_ = input.italic != FALSE;
      fontUnderline_ = input.underline != FALSE;
      fontColour_ = input.colour;
    }
  }
}

FONT_DATA CMessageView2::CurrentFont() const {
  FONT_DATA font;
  font.face = fontFace_;
  font.size = fontSize_.toInt() * 10;
  font.bold = fontBold_ ? TRUE : FALSE;
  font.italic = fontItalic_ ? TRUE : FALSE;
  font.underline = fontUnderline_ ? TRUE : FALSE;
  font.colour = fontColour_;
  return font;
}

void CMessageView2::ApplyCurrentFont() {
  if (body_.GetSafeHwnd() != 0) body_.ApplyFontData(CurrentFont(), TRUE, FALSE, kAllFontProperties, TRUE);
  const struct {
    UINT id;
    bool pressed;
  } styles[] = {{kBold, fontBold_}, {kItalic, fontItalic_}, {kUnderline, fontUnderline_}};
  for (const auto& style : styles)
    if (CUSkinButton* button = Button(style.id)) button->SetSelected(style.pressed ? TRUE : FALSE);
}

LRESULT CMessageView2::OnInputFontChanged(WPARAM wParam, LPARAM) {
  const auto* font = reinterpret_cast<const FONT_DATA*>(wParam);
  if (font == nullptr) return 0;
  fontFace_ = font->face;
  fontSize_ = QString::number(font->size / 10);
  fontBold_ = font->bold != FALSE;
  fontItalic_ = font->italic != FALSE;
  fontUnderline_ = font->underline != FALSE;
  fontColour_ = font->colour;
  for (const auto& [id, pressed] : {std::pair{kBold, fontBold_}, std::pair{kItalic, fontItalic_},
                                    std::pair{kUnderline, fontUnderline_}})
    if (CUSkinButton* button = Button(id)) button->SetSelected(pressed ? TRUE : FALSE);
  Invalidate();
  return 0;
}

void CMessageView2::OnFontList(UINT id) {
  if (Blocked(kFontBlockedBit)) return;
  CUSkinButton* arrow = Button(id);
  if (arrow != nullptr) arrow->FlipImage(TRUE);
  OnRelayoutPopups(0, 0);
  const bool face = id == kFaceDrop;
  const CStringArray& items = face ? faceList_ : sizeList_;
  const int chosen = CPopupList::TrackList(items, face ? FaceListRows(items.size()) : 5, this, kListRowHeight,
                                           face ? &faceDropRect_ : &sizeDropRect_, face ? fontFace_ : fontSize_,
                                           face ? 7 : 6, 14);
  if (chosen >= 0 && chosen < items.size()) {
    (face ? fontFace_ : fontSize_) = items[chosen];
    Invalidate();
    ApplyCurrentFont();
  }
  if (arrow != nullptr) arrow->FlipImage(FALSE);
}

void CMessageView2::OnFontStyle(UINT id) {
  if (Blocked(kFontBlockedBit)) return;
  bool& flag = id == kBold ? fontBold_ : id == kItalic ? fontItalic_ : fontUnderline_;
  flag = !flag;
  ApplyCurrentFont();
  body_.SetFocus();
}

void CMessageView2::OnFontColour() {
  if (Blocked(kFontBlockedBit)) return;
  COLORREF colour = fontColour_;
  if (ChooseColourDialog(this, &colour)) fontColour_ = colour;
  ApplyCurrentFont();
  body_.SetFocus();
}

// The picture pair shows the body's preview state: active while pictures show inline.
void CMessageView2::ShowPreviewState() {
  if (CUSkinButton* preview = Button(kPreview)) {
    const bool on = body_.IsPreviewMode() != 0;
    preview->SetSkin(GetSkinImagePath(on ? "msg_btn_preview_active.png" : "msg_btn_preview_normal.png"),
                     record_.mode == 5 ? RGB(255, 255, 255) : RGB(0xF3, 0xF3, 0xF3), RGB(0, 0, 0), 15, TRUE);
    preview->Invalidate();
  }
}

// Pictures of a received note are fetched into "<download>/<note key>/<name>" first;
// names come from note data, so each must be one plain name in its note's folder.
void CMessageView2::OnPreviewCommand() {
  CStringArray targets, sources;
  // A link under the placeholder key is written here: nothing to fetch.
  CollectMissingPictures(body_, &IsPlainAttachmentName, QLatin1String(kCurrentNoteIdPlaceholder), targets, sources);
  if (targets.isEmpty()) body_.TogglePreviewMode();
  else StartPictureDownload(this, targets, sources, previewPending_);
  ShowPreviewState();
}

LRESULT CMessageView2::OnDownloadsComplete(WPARAM wParam, LPARAM) {
  qv::TakePosted<CString>(wParam);  // a note list's folder, or 0 from a pop-up
  if (!previewPending_) return 0;
  previewPending_ = false;
  body_.TogglePreviewMode();
  ShowPreviewState();
  return 0;
}

// The current recipients come preset, each known user named "name position"; they
// may be taken out again (outside SITE11, where the picker only adds). The picker
// answers with UM_ADD_RECIPIENTS (message_view2_tools.cpp).
void CMessageView2::OnAddRecipientCommand() {
  CStringArray ids, names;
  recipients_.GetRecipients(ids, names);
  for (qsizetype i = 0; i < ids.size() && i < names.size(); ++i) {
    const User* user = CDBEmulator::GetInstance().FindUser(ids[i]);
    const CStringArray fields = user != nullptr ? user->info.split(QLatin1Char('#')) : CStringArray();
    if (fields.size() >= 2) names[i] = fields[0] + " " + fields[1];
  }
  CWnd* frame = GetParent();
  SELECT_USER_REQUEST request = SELECT_USER_REQUEST::WithPresets(
      CString(), ids.join(","), names.join(","), frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd(), GetSafeHwnd());
  request.presetsRemovable = IsSite11Edition() ? 0 : 1;
  request.stripAllRemovable = 1;
  OpenSelectUserWindow(request);
}

bool CMessageView2::RunComposingTool(UINT id) {
  switch (id) {
    case kAddRecipient:
      OnAddRecipientCommand();
      return true;
    case kFaceDrop:
    case kSizeDrop:
      OnFontList(id);
      return true;
    case kBold:
    case kItalic:
    case kUnderline:
      OnFontStyle(id);
      return true;
    case kFontColour:
      OnFontColour();
      return true;
    case kPreview:
      OnPreviewCommand();
      return true;
    case kEmoticon:
      if (Blocked(kEmoticonBlockedBit)) return true;
      if (auto* frame = dynamic_cast<CMessageWindow2*>(GetParent())) frame->ShowEmoticonWindow();
      return true;
    default:
      return false;
  }
}
