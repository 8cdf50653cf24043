// The reading pane's controls, their creation in table order with the edition's
// conditions, the control sets of the three modes and the layout on resizing.
#include "notes/box/message_box_message_view.h"

#include <QPalette>
#include <QWidget>

#include "common/broadcaster.h"
#include "common/main_window_messages.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "net/directory_messages.h"
#include "net/transfer_done_message.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/write/message_view2.h"
#include "notes/write/note_control_widths.h"
#include "notes/write/note_window_messages.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "ui/list/rich_edit_ctrl.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr COLORREF kGrey = RGB(0xF3, 0xF3, 0xF3);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kUnreadBody = RGB(0xFE, 0xFF, 0xC7);

// The comparison is exact and case-sensitive, so "y" or "true" does not match "Y". The fallback
// stands in for a missing key: with "Y" and "Y" an absent key counts as on, with "N" and "Y" as
// off.
bool ClientIniIs(const char* section, const char* key, const char* fallback, const char* wanted) {
  return ReadIniCached(section, key, "Client.ini", fallback) == QLatin1String(wanted);
}


bool OriginalMessageOn() { return ClientIniIs("MESSAGE", "USE_ORIGINAL_MESSAGE", "Y", "Y"); }
// Just a profile value of 0 hides the reply-all button; any other number leaves it available.
bool ReplyAllHidden() { return qv::SiteProfile().Get(&SiteProfileValues::noteReplyAll) == 0; }

CUFont* PaneFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

}  // namespace

// The command range runs from kAddUser (1005) to kMobile (1036), so kPrintEdit (1038) lies outside
// it. The "more" menu's ids 1005 to 1008 repeat control ids: kMenuReadList has the number of
// kAddUser. A menu choice must therefore go to RunMoreMenuItem, because as a window command it
// would reach OnCommandId as a button click.
BEGIN_MESSAGE_MAP(CMessageBoxMessageView, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_COMMAND_RANGE(1005, 1036, &CMessageBoxMessageView::OnCommandId)
  ON_MESSAGE(UM_INPUT_FONT_CHANGED, &CMessageBoxMessageView::OnInputFontChanged)
  ON_MESSAGE(UM_EMOTICON_PICKED, &CMessageBoxMessageView::OnEmoticonPicked)
  ON_MESSAGE(UM_CAPTURE_READY, &CMessageBoxMessageView::OnCaptureReady)
  ON_MESSAGE(UM_ADD_RECIPIENTS, &CMessageBoxMessageView::OnAddRecipients)
  ON_MESSAGE(UM_RECIPIENT_COUNT, &CMessageBoxMessageView::OnRecipientCount)
  ON_MESSAGE(UM_RICHEDIT_LINK_CLICK, &CMessageBoxMessageView::OnLinkClicked)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CMessageBoxMessageView::OnUserBroadcast)
  ON_MESSAGE(UM_NICKNAME_CHANGED, &CMessageBoxMessageView::OnUserBroadcast)
  ON_MESSAGE(UM_MOBILE_PRESENCE, &CMessageBoxMessageView::OnUserBroadcast)
  ON_MESSAGE(UM_USER_PUBLIC, &CMessageBoxMessageView::OnUserPublicChanged)
  ON_MESSAGE(UM_MARK_NOTE_READ, &CMessageBoxMessageView::OnMarkNoteRead)
  ON_MESSAGE(UM_RESERVED_TIME, &CMessageBoxMessageView::OnReservedTime)
  ON_MESSAGE(UM_NOTE_RESERVE_HINT, &CMessageBoxMessageView::OnReserveHint)
  ON_MESSAGE(UM_CHILD_CLOSED, &CMessageBoxMessageView::OnChildClosed)
  ON_MESSAGE(UM_USER_INFO_READY, &CMessageBoxMessageView::OnUserInfoReady)
  ON_MESSAGE(UM_DOWNLOADS_COMPLETE, &CMessageBoxMessageView::OnDownloadsComplete)
  ON_MESSAGE(UM_FILE_UPLOADED, &CMessageBoxMessageView::OnFileUploadedMessage)
  ON_MESSAGE(UM_TRANSFER_DONE, &CMessageBoxMessageView::OnUploadDone)
END_MESSAGE_MAP()

CMessageBoxMessageView::CMessageBoxMessageView() = default;

// Without a usable parent window the rectangle stays empty, yet creation is still attempted.
// CreatePane is virtual, but a call from this constructor runs this class's version even when a
// derived class overrides it. Its result is not kept, so a caller learns of a failure from
// GetSafeHwnd.
CMessageBoxMessageView::CMessageBoxMessageView(CWnd* parent) {
  CRect client(0, 0, 0, 0);
  if (parent != nullptr && parent->GetSafeHwnd() != 0) parent->GetClientRect(&client);
  CreatePane(client, parent);
}

// The window has to go while this class's members are still alive, because OnDestroy uses them and
// takes the pane out of the broadcaster. By the time the base destructor runs they are already
// gone.
CMessageBoxMessageView::~CMessageBoxMessageView() {
  if (GetSafeHwnd() != 0) DestroyWindow();
}

// OnCreate runs inside this call, so on success the controls exist and the pane is in mode 2 when
// it returns.
BOOL CMessageBoxMessageView::CreatePane(const RECT& rect, CWnd* parent) {
  return Create(CString(), CString(), WS_CHILD | WS_VISIBLE, rect, parent, 0);
}

// Looks among the buttons first and then among the check boxes. Null is a normal answer, since
// several controls are created by setting; Show, Place and Exists all build on that.
CWnd* CMessageBoxMessageView::Control(UINT id) const {
  if (CUSkinButton* button = Button(id)) return button;
  return CheckBox(id);
}

// The preview button is two buttons under one id. While the body is in preview mode this gives the
// "on" one, otherwise the one in the map, so code that must reach both has to touch previewOn_ and
// the map entry directly.
CUSkinButton* CMessageBoxMessageView::Button(UINT id) const {
  if (id == kPreview && previewOn_ && body_.IsPreviewMode() != 0) return previewOn_.get();
  const auto found = buttons_.find(id);
  return found == buttons_.end() ? nullptr : found->second.get();
}

CUSkinCheckBox* CMessageBoxMessageView::CheckBox(UINT id) const {
  const auto found = checkBoxes_.find(id);
  return found == checkBoxes_.end() ? nullptr : found->second.get();
}

// Creates, skins and stores one button. The tool tip window must already exist, and the button
// starts with an empty rectangle that Layout fills in later.
void CMessageBoxMessageView::AddButton(UINT id, const CString& image, const CString& tip, COLORREF background,
                                       const CString& caption, COLORREF textColour) {
  auto button = std::make_unique<CUSkinButton>();
  // The more button is always there; the others show by mode.
  button->Create(caption, WS_CHILD | (id == kMore ? WS_VISIBLE : 0), CRect(0, 0, 0, 0), this, id);
  // The talk icon is one picture; the other images are strips of four states.
  button->SetSkin(GetSkinImagePath(image), background, textColour, 16, id == kTalk ? FALSE : TRUE, CString(), FALSE,
                  qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  if (!tip.isEmpty()) toolTip_.AddTool(button.get(), tip);
  // The caption is measured after the skin and the text mode are set, and the width is kept by id;
  // WidthOf then prefers it to the width of the image.
  if (!caption.isEmpty()) {
    button->SetGdiText(true);
    captionWidths_[id] = NoteButtonWidth(*button, 16);
  }
  // The first kPreview button goes into the map and the second becomes previewOn_, so the order of
  // the two calls decides which picture means "on". For another id a second call would replace,
  // and so destroy, the first button.
  if (id == kPreview && buttons_.count(kPreview) != 0) previewOn_ = std::move(button);
  else buttons_[id] = std::move(button);
}

// The window text stays empty because the caption is handed to the skin. The box is created
// hidden, and its width later comes from GetFitWidth rather than from captionWidths_.
void CMessageBoxMessageView::AddCheckBox(UINT id, const CString& caption, const CString& tip, COLORREF background,
                                         COLORREF colour, int fontSize) {
  auto box = std::make_unique<CUSkinCheckBox>();
  box->Create(CString(), WS_CHILD | BS_CHECKBOX, CRect(0, 0, 0, 0), this, id);
  box->SetSkin(GetSkinImagePath("form_checkbox.png"), caption, static_cast<int>(id), background, fontSize, colour);
  box->SetGdiText(true);
  if (!tip.isEmpty()) toolTip_.AddTool(box.get(), tip);
  checkBoxes_[id] = std::move(box);
}

// Builds the whole pane in a fixed order: tool tip, images, recipients, controls, body, scroll
// bar, fonts, then the first mode. SetMode shows, colours and places what exists at that moment,
// so a control added after it would stay hidden and unplaced until the next mode change.
int CMessageBoxMessageView::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 from WM_CREATE makes the window's creation fail.
  if (CWnd::OnCreate(cs) == -1) return -1;
  // Comes before any button is made, since AddButton and AddCheckBox register their tips here.
  toolTip_.Create(this);
  toolTip_.SetMaxTipWidth(300);
  toolTip_.SetDelayTime(TTDT_AUTOPOP, 30000);
  LoadImages();
  printEdit_.Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_WANTRETURN, CRect(0, 0, 0, 0), this,
                    kPrintEdit);
  // On a first creation mode_ is still 0, so the box starts white and editable; the Apply
  // functions change both with the mode.
  recipients_.Create(CRect(0, 0, 0, 0), this, mode_ == 5 ? kGrey : kWhite, RecipientEntries{}, mode_ == 5 ? 0 : 1);
  CreateControls();
  const bool fontMemory = qv::SiteProfile().Get(&SiteProfileValues::noteBoxFontMemory) != 0;
  body_.previewMode = 0;
  // The last text argument names the setting under which the body remembers its font. It is empty
  // when the profile turns font memory off.
  body_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_WANTRETURN | ES_MULTILINE, CRect(0, 0, 0, 0), this, kBody, TRUE,
               TRUE, fontMemory ? QStringLiteral("MESSAGE_FONT") : CString(), TRUE);
  // The scroll bar is given the address of the body, so the body is created first.
  scrollBar_.Create(this, &body_, QStringLiteral("scrollbar_alpha.png"), CRect(0, 0, 0, 0), kWhite, FALSE);
  toolbarFont_ = PaneFont(14, FW_NORMAL);
  nameFont_ = PaneFont(15, FW_BOLD);
  departmentFont_ = PaneFont(15, FW_NORMAL);
  dateFont_ = PaneFont(14, FW_NORMAL);
  bodyFont_ = PaneFont(16, FW_NORMAL);
  // Just the site 11 edition gets a list of faces; elsewhere it stays empty.
  faceList_ = IsSite11Edition() ? NoteFaceList(true) : CStringArray();
  sizeList_ = NoteSizeList();
  AddButton(kTalk, "msg_icon_users.png", QStringLiteral(u"대화하기"), kGrey);
  const SiteEditionValues values = qv::SiteValues().Get();
  // The edition's defaults go in first, so that a remembered font, if there is one, overrides them
  // below and an empty one leaves them standing.
  fontFace_ = values.defaultFontFace;
  fontSize_ = values.defaultFontSize;
  SetMode(2);
  // Paired with UnregisterWindow in OnDestroy; the presence and name changes handled by
  // OnUserBroadcast depend on it.
  CBroadCaster::GetInstance().RegisterWindow(this);
  // The body's remembered input font comes back as UM_INPUT_FONT_CHANGED.
  const FONT_DATA& remembered = body_.GetInputFont();
  // The handler is called directly with the address of the body's own font data, in the form the
  // message would bring it. An empty face means nothing was remembered.
  if (!remembered.face.isEmpty()) OnInputFontChanged(reinterpret_cast<WPARAM>(&remembered), 0);
  ApplyInputFont();
  return 0;
}

// Fills the presence icons under the one-digit codes "0" to "5". A width of 0 is taken as a
// picture that did not load; codes "0" to "3" keep such an empty image, so each code has an entry
// either way.
void CMessageBoxMessageView::LoadImages() {
  const struct {
    const char* code;
    const char* file;
  } icons[] = {{"0", "msgbox_sender_status_offline.png"}, {"1", "msgbox_sender_status_online.png"},
               {"2", "msgbox_sender_status_away.png"},    {"3", "msgbox_sender_status_ohter.png"},
               {"4", "msgbox_sender_status_phone.png"},   {"5", "msgbox_sender_status_meeting.png"}};
  for (const auto& icon : icons) {
    auto image = std::make_unique<Gdiplus::Image>(GetSkinImagePath(icon.file));
    // The phone and meeting icons fall back to the "other" icon.
    if (image->GetWidth() == 0 && (QLatin1String(icon.code) == QLatin1String("4") ||
                                   QLatin1String(icon.code) == QLatin1String("5")))
      image = std::make_unique<Gdiplus::Image>(GetSkinImagePath("msgbox_sender_status_ohter.png"));
    presenceIcons_[QString::fromLatin1(icon.code)] = std::move(image);
  }
  separator_ = std::make_unique<Gdiplus::Image>(GetSkinImagePath("profile_vertical_line.png"));
  recallStrip_ = std::make_unique<Gdiplus::Image>(GetSkinImagePath("msg_btn_send_cancel.png"));
}

// Creates each tool once, whatever the mode; showing and hiding is left to the Apply functions. A
// tool that a setting switches off is not created at all, and later calls to Show or Place for its
// id do nothing.
void CMessageBoxMessageView::CreateControls() {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  AddButton(kAddUser, "msg_btn_adduser.png", QStringLiteral(u"사용자 추가"), kWhite);
  AddButton(kRemoveAll, "msg_btn_delete_all.png", QStringLiteral(u"사용자 전체 제거"), kWhite);
  AddButton(kFaceDrop, "msg_btn_dropdown.png", CString(), kGrey);
  AddButton(kSizeDrop, "msg_btn_dropdown.png", CString(), kGrey);
  AddButton(kBold, "msg_btn_font_bold.png", QStringLiteral(u"굵게"), kGrey);
  AddButton(kItalic, "msg_btn_font_italic.png", QStringLiteral(u"기울임"), kGrey);
  AddButton(kUnderline, "msg_btn_font_underline.png", QStringLiteral(u"밑줄"), kGrey);
  AddButton(kFontColour, "msg_btn_font_color.png", QStringLiteral(u"글꼴색"), kGrey);
  AddButton(kEmoticon, "msg_btn_emoticon.png", QStringLiteral(u"이모티콘"), kGrey);
  // The normal picture must come before the active one, because AddButton keeps the second button
  // of this id as the "on" state.
  AddButton(kPreview, "msg_btn_preview_normal.png", QStringLiteral(u"첨부이미지 미리보기"), kGrey);
  AddButton(kPreview, "msg_btn_preview_active.png", QStringLiteral(u"첨부이미지 미리보기"), kGrey);
  AddButton(kAttachFile, "msg_btn_addfile.png", QStringLiteral(u"파일첨부"), kGrey);
  AddButton(kSaveAll, "msg_btn_save_all.png", QStringLiteral(u"모두 저장"), kGrey);
  // Needs both the ini switch, which is on when absent, and the profile value; drag capture below
  // depends on the profile alone.
  if (ClientIniIs("CLIENT", "USE_CAPTURE", "Y", "Y") && profile.useCapture != 0)
    AddButton(kWindowCapture, "msg_btn_capture_window.png", QStringLiteral(u"윈도우캡쳐"), kGrey);
  if (profile.wideNoteFrame != 0)
    AddButton(kDragCapture, "msg_btn_capture_drag.png", QStringLiteral(u"드래그캡쳐"), kGrey);
  if (ClientIniIs("MESSAGE", "USE_RESERVED_MESSAGE", "N", "Y"))
    AddButton(kReserved, "btn_msg_clock.png", QStringLiteral(u"예약 전송"), kGrey);
  const CString readNotify = Text("ST_NOTICE_TITLE_READ_NOTIFY", u"수신확인");
  AddCheckBox(kReadNotify, readNotify,
              Text("ST_NOTICE_TITLE_READ_NOTIFY_TOOLTIP",
                   u"수신확인\r\n\r\n※ 수신자 항목에 추가된 부서는 수신확인 기능 대상에서 제외됩니다."),
              kGrey, RGB(0, 0, 0), 16);
  const CString headerFooter = Text("ST_TOOLTIP_HEADER_FOOTER", u"머리글/꼬리글");
  AddCheckBox(kHeaderFooter, headerFooter, CString(), kGrey, RGB(0, 0, 0), 16);
  AddCheckBox(kIndividualSend, Text("ST_MESSAGE_HIDDEN", u"개별전송"),
              Text("ST_MESSAGE_HIDDEN_TOOLTIP",
                   u"개별전송\r\n\r\n※ 수신자 항목에 추가된 부서는 개별전송 기능 대상에서 제외됩니다."),
              RGB(0xF2, 0xF2, 0xF2), RGB(0x33, 0x33, 0x33), 16);
  // Two conditions in a row: the mobile service is on by ini or by startup switch, and sending
  // notes to mobile is set to "Y". With the switch at 1 but no USE_SEND_MESSAGE_TO_MOBILE key, the
  // second falls back to "N" and the box is not created.
  const bool mobileService = ClientIniIs("CLIENT", "USE_MOBILE", "FALSE", "TRUE") || Switches().useMobile.load() != 0;
  if (mobileService && ClientIniIs("MESSAGE", "USE_SEND_MESSAGE_TO_MOBILE", "N", "Y"))
    AddCheckBox(kMobile, Text("ST_MESSAGE_SEND_MOBILE", u"모바일 전송"),
                Text("ST_MESSAGE_SEND_MOBILE_TOOLTIP",
                     u"모바일 전송\r\n\r\n※ 수신자가 모바일 기기에서도 쪽지를 수신받을지 여부를 체크해주세요."),
                RGB(0xF2, 0xF2, 0xF2), RGB(0x33, 0x33, 0x33), 15);
  AddButton(kHeaderFooterSettings, "msg_btn_config.png", headerFooter, kGrey);
  AddButton(kSend, "btn_msg1.png", CString(), kGrey, Text("ST_BUTTON_READ_SEND", u"전송"), RGB(0x33, 0x33, 0x33));
  AddButton(kDelete, "btn_msg3.png", CString(), kGrey, QStringLiteral(u"삭제"), RGB(0x33, 0x33, 0x33));
  AddButton(kForward, "btn_msg3.png", CString(), kGrey, QStringLiteral(u"전달"), RGB(0x33, 0x33, 0x33));
  AddButton(kReply, "btn_msg3.png", CString(), kGrey, QStringLiteral(u"회신"), RGB(0x33, 0x33, 0x33));
  // Created even where the profile hides it; ApplyReadingControls decides whether it is seen, and
  // Layout closes the gap it would leave.
  AddButton(kReplyAll, "btn_msg3.png", CString(), kGrey, QStringLiteral(u"전체회신"), RGB(0x33, 0x33, 0x33));
  AddButton(kOpen, "form_btn_blue4.png", CString(), kGrey, QStringLiteral(u"열기"), kWhite);
  AddButton(kMore, "msgbox_btn_view_more.png", CString(), kGrey);
}

// Does nothing for a control that was not created. For kPreview it reaches just the button of the
// current preview state, which is why ShowPreviewButtons exists.
void CMessageBoxMessageView::Show(UINT id, bool shown) {
  if (CWnd* control = Control(id)) control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

// Shows one of the two preview buttons and hides the other, so it has to run again whenever the
// body's preview mode changes.
void CMessageBoxMessageView::ShowPreviewButtons() {
  const bool on = body_.IsPreviewMode() != 0;
  const auto off = buttons_.find(kPreview);
  if (off != buttons_.end()) off->second->ShowWindow(on ? SW_HIDE : SW_SHOW);
  if (previewOn_) previewOn_->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// Sets the controls for reading. In mode 3 ApplyComposingControls runs right after and overrides
// the shared ones: delete, forward and reply disappear again and the recipients become editable,
// while save-all and preview keep what is set here.
void CMessageBoxMessageView::ApplyReadingControls() {
  if (CUSkinButton* more = Button(kMore)) more->SetBackColor(kGrey);
  for (UINT id : {kAddUser, kRemoveAll, kSend}) Show(id, false);
  Show(kDelete, true);
  // A notification can just be opened or deleted, so answering, forwarding, saving and talking are
  // taken away.
  if (notification_) {
    for (UINT id : {kForward, kReply, kReplyAll, kSaveAll}) Show(id, false);
    Show(kOpen, true);
    Show(kPreview, false);
    // Show reached one of the pair at most, so both are hidden by hand; otherwise the other could
    // remain from the note shown before.
    if (previewOn_) previewOn_->ShowWindow(SW_HIDE);
    if (auto off = buttons_.find(kPreview); off != buttons_.end()) off->second->ShowWindow(SW_HIDE);
  } else {
    Show(kForward, true);
    // With USE_ORIGINAL_MESSAGE off both reply buttons go, and Layout then moves forward into the
    // right-hand corner.
    Show(kReply, OriginalMessageOn());
    Show(kReplyAll, OriginalMessageOn() && !ReplyAllHidden());
    Show(kOpen, false);
    Show(kSaveAll, true);
    ShowPreviewButtons();
  }
  for (UINT id : {kReadNotify, kHeaderFooter, kHeaderFooterSettings, kMobile, kFaceDrop, kSizeDrop, kBold, kItalic,
                  kUnderline, kFontColour, kEmoticon, kAttachFile, kWindowCapture, kDragCapture, kReserved})
    Show(id, false);
  recipients_.SetBackColor(kGrey);
  recipients_.SetEditable(FALSE);
  Show(kTalk, !notification_);
}

// Sets the controls for writing. It leaves save-all and preview as they were, which is what lets
// mode 3 keep them from the reading set.
void CMessageBoxMessageView::ApplyComposingControls() {
  Show(kOpen, false);
  if (CUSkinButton* more = Button(kMore)) more->SetBackColor(kWhite);
  // The remove-all button is shown here without regard to the number of recipients;
  // OnRecipientCount hides it when the count is 0.
  for (UINT id : {kAddUser, kRemoveAll, kSend}) Show(id, true);
  for (UINT id : {kDelete, kForward, kReply, kReplyAll, kTalk}) Show(id, false);
  for (UINT id : {kReadNotify, kHeaderFooter, kHeaderFooterSettings, kMobile, kFaceDrop, kSizeDrop, kBold, kItalic,
                  kUnderline, kFontColour, kEmoticon, kAttachFile, kWindowCapture, kDragCapture, kReserved})
    Show(id, true);
  recipients_.SetBackColor(kWhite);
  recipients_.SetEditable(TRUE);
}

// The body is yellow for an unread item in mode 5 and white otherwise. read_ is looked at just
// here, so a change to it shows after the next call, not by itself.
void CMessageBoxMessageView::ApplyBodyColours() {
  const bool yellow = mode_ == 5 && !read_;
  const COLORREF colour = yellow ? kUnreadBody : kWhite;
  if (QWidget* widget = body_.GetWidget()) {
    // Changes a copy of the widget's palette and sets it back, so the other colour roles stay as
    // they are.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    widget->setPalette(palette);
  }
  scrollBar_.SetSkinImage(yellow ? QStringLiteral("scrollbar_yellow.png") : QStringLiteral("scrollbar_alpha.png"));
  scrollBar_.Invalidate();
}

// Reads the colour back from the widget rather than from mode_ and read_, so it reports what is
// really set; without a widget it answers white.
COLORREF CMessageBoxMessageView::BodyBackground() const {
  const QWidget* widget = body_.GetWidget();
  if (widget == nullptr) return kWhite;
  const QColor c = widget->palette().color(QPalette::Base);
  return RGB(c.red(), c.green(), c.blue());
}

// The mode is a set of bits: 1 is reading, 2 is composing. Mode 2 is composing alone, 3 is both,
// and 5 (4 + 1) is reading alone. When both bits are set reading must be applied first, as the
// composing set has the last word. Layout closes the call because positions depend on the mode
// too.
void CMessageBoxMessageView::SetMode(std::int16_t mode) {
  ShowWindow(SW_SHOW);
  mode_ = mode;
  if (Reading()) ApplyReadingControls();
  if (Composing()) ApplyComposingControls();
  recipients_.Invalidate();
  ApplyBodyColours();
  CRect client;
  GetClientRect(&client);
  Layout(client.Width(), client.Height());
}

// A missing control has width 0, so Layout can add up widths without testing each one. A hidden
// control still counts with its full width.
int CMessageBoxMessageView::WidthOf(UINT id) const {
  if (const auto caption = captionWidths_.find(id); caption != captionWidths_.end() && Exists(id))
    return caption->second;
  if (const CUSkinButton* button = Button(id)) return button->GetImageWidth();
  if (CUSkinCheckBox* box = CheckBox(id)) return box->GetFitWidth();
  return 0;
}

// Check boxes are 20 high, and so is the answer for a control that does not exist; code that adds
// heights must therefore test Exists first.
int CMessageBoxMessageView::HeightOf(UINT id) const {
  if (const CUSkinButton* button = Button(id)) return button->GetImageHeight();
  return 20;
}

void CMessageBoxMessageView::Place(UINT id, int x, int y) {
  CWnd* control = Control(id);
  if (control == nullptr) return;
  control->MoveWindow(x, y, WidthOf(id), HeightOf(id));
}

void CMessageBoxMessageView::OnSize(UINT, int cx, int cy) { Layout(cx, cy); }

// Places everything from the client size and the mode, with row as the running vertical position.
// In mode 5, with remove-all 20 high, row goes 72, then 97; the tools stand at 111 and the body at
// 162. At H = 600 the body is 600 - 162 - 66 = 372 high and ends at 534, above the footer buttons
// at 564.
void CMessageBoxMessageView::Layout(int W, int H) {
  // A size message can come before the controls are made; the recipients box serves as the sign
  // that they are there.
  if (recipients_.GetSafeHwnd() == 0) return;
  const bool site11 = IsSite11Edition();
  const int top = Reading() ? 37 : 0;
  const int removeW = WidthOf(kRemoveAll), addW = WidthOf(kAddUser);
  const int boxX = mode_ == 5 ? 58 : 16;
  // The box ends where remove-all begins: at W = 600 with both buttons 24 wide in mode 5 it is 600
  // - 48 - 58 - 20 = 474 wide and ends at 532. The limit of 0 keeps a very narrow pane from giving
  // a negative width.
  recipients_.MoveWindow(boxX, top + 5, std::max(0, W - removeW - addW - boxX - 20), 53);
  int row = top + 35;
  // This asks whether the buttons were created, not whether they are visible, so the body does not
  // move up while reading, when both are hidden.
  if (Exists(kRemoveAll) && Exists(kAddUser)) {
    Place(kRemoveAll, W - removeW - addW - 20, row);
    Place(kAddUser, W - removeW - 14, row);
    row += HeightOf(kRemoveAll) + 5;
  }
  const int toolY = row + 14;
  // The formatting row.
  Place(kFaceDrop, site11 ? 62 : 77, toolY);
  Place(kSizeDrop, site11 ? 111 : 134, toolY);
  int x = site11 ? 149 : 164;
  // Each button starts where the last one ends, so a picture of another width shifts the rest of
  // the group and the emoticon button.
  for (UINT id : {kBold, kItalic, kUnderline, kFontColour}) {
    Place(id, x, toolY);
    x += WidthOf(id);
  }
  Place(kEmoticon, x + 4, toolY);
  // The attachment buttons: on the header row while reading a received note.
  const int previewW = WidthOf(kPreview);
  // Moves both preview buttons, since Place would reach just the current one and the other would
  // turn up in an old position when the preview is switched.
  auto placePreview = [&](int px, int py) {
    if (auto off = buttons_.find(kPreview); off != buttons_.end())
      off->second->MoveWindow(px, py, off->second->GetImageWidth(), off->second->GetImageHeight());
    if (previewOn_) previewOn_->MoveWindow(px, py, previewOn_->GetImageWidth(), previewOn_->GetImageHeight());
  };
  int addFileX = 0;
  // Works from right to left beside the "more" button. At W = 600 with every button 24 wide,
  // save-all stands at 532, preview at 489 and talk at 446.
  if (mode_ == 5) {
    const int saveX = W - WidthOf(kMore) - WidthOf(kSaveAll) - 20;
    Place(kSaveAll, saveX, 10);
    const int previewX = saveX - 19 - previewW;
    placePreview(previewX, 10);
    Place(kTalk, previewX - 19 - WidthOf(kTalk), 10);
  } else {
    const int previewX = site11 ? 261 : 276;
    placePreview(previewX, toolY);
    Place(kSaveAll, previewX + previewW + 6, toolY);
    addFileX = previewX + previewW + 6 + previewW + 6;
    Place(kAttachFile, addFileX, toolY);
    Place(kTalk, W - WidthOf(kMore) - WidthOf(kTalk) - 20, 10);
  }
  int captureX = site11 ? 340 : 355;
  // The capture buttons follow the attach button when window capture exists; otherwise they start
  // at the fixed position above. In mode 5 they are hidden and addFileX is still 0, so the fixed
  // one serves there too.
  if (Exists(kWindowCapture) && Exists(kAttachFile) && mode_ != 5) captureX = addFileX + WidthOf(kAttachFile) + 20;
  for (UINT id : {kWindowCapture, kDragCapture}) {
    if (!Exists(id)) continue;
    Place(id, captureX, toolY);
    captureX += WidthOf(id);
  }
  // With no capture button created this is simply the starting position.
  captureEndX_ = captureX;
  Place(kReserved, captureX + 16, toolY);
  // The body and its scroll bar.
  const int scrollWidth = qv::SiteProfile().Get(&SiteProfileValues::richEditScrollBarWidth);
  const int bodyY = row + 65;
  const int bodyHeight = std::max(0, H - bodyY - 66);
  // Both the width and the height are held at 0 or more, so a pane smaller than its margins gives
  // an empty body instead of a negative size.
  body_.MoveWindow(20, bodyY, std::max(0, W - scrollWidth - 40), bodyHeight);
  scrollBar_.MoveWindow(W - scrollWidth - 3, bodyY, scrollWidth, bodyHeight);
  // The bottom row of check boxes.
  const int bottom = H - 32;
  int boxRight = 16;
  if (Exists(kReadNotify)) Place(kReadNotify, 16, bottom);
  const int headerFooterX =
      ClientIniIs("MESSAGE", "USE_RECEIVE_ALERT", "Y", "Y") ? WidthOf(kReadNotify) + 24 : 16;
  Place(kHeaderFooter, headerFooterX, bottom);
  // From here each control starts 10 after the end of the one before. With read-notify 80 wide and
  // header/footer 100 wide, header/footer starts at 104, boxRight is 204 and the settings button
  // stands at 214.
  boxRight = headerFooterX + WidthOf(kHeaderFooter);
  Place(kHeaderFooterSettings, boxRight + 10, bottom);
  boxRight += 10 + WidthOf(kHeaderFooterSettings);
  Place(kIndividualSend, boxRight + 10, bottom);
  boxRight += 10 + WidthOf(kIndividualSend);
  Place(kMobile, Exists(kReadNotify) ? boxRight + 10 : 16, bottom);
  // The buttons of the footer.
  Place(kSend, W - WidthOf(kSend) - 20, H - 36);
  const int replyX = W - 20 - WidthOf(kReply);
  Place(kReply, replyX, H - 36);
  // Forward takes the first free place from the right. At W = 600 with buttons 60 wide, reply is
  // at 520, reply-all at 454 and forward at 388, or at 454 when reply-all is hidden. With the
  // original message off it goes to 520 itself, since neither reply button is shown.
  if (OriginalMessageOn()) {
    const int replyAllX = replyX - 6 - WidthOf(kReplyAll);
    Place(kReplyAll, replyAllX, H - 36);
    Place(kForward, (ReplyAllHidden() ? replyX : replyAllX) - 6 - WidthOf(kForward), H - 36);
  } else {
    Place(kReplyAll, replyX, H - 36);
    Place(kForward, W - 20 - WidthOf(kForward), H - 36);
  }
  Place(kDelete, 20, H - 36);
  // Open, send and reply share the right-hand corner. The Apply functions never show two of them
  // together, so a change there has to keep that true.
  Place(kOpen, W - WidthOf(kOpen) - 20, H - 36);
  Place(kMore, W - WidthOf(kMore) - 5, 10);
  // The pane paints its own header and OnEraseBkgnd clears nothing, so after a move the whole area
  // is painted anew.
  Invalidate();
}

// Leaves the broadcaster first, so that no further change is sent to a window on its way out. The
// editor window is closed along with the pane, because it is this pane that is told of its
// closing, and the pointer is then dropped.
void CMessageBoxMessageView::OnDestroy() {
  CBroadCaster::GetInstance().UnregisterWindow(this);
  CWnd::OnDestroy();
  presenceIcons_.clear();
  separator_.reset();
  recallStrip_.reset();
  if (headerFooterEditor_ != nullptr && headerFooterEditor_->GetSafeHwnd() != 0) headerFooterEditor_->DestroyWindow();
  headerFooterEditor_ = nullptr;
}

// Hands each message to the tool tip so it can follow the mouse. A press inside the recipients box
// also gives that box the focus, even when it lands on one of its children; the window rectangle
// and msg->pt are both in screen coordinates. The message then goes on as usual.
BOOL CMessageBoxMessageView::PreTranslateMessage(MSG* msg) {
  if (toolTip_.GetSafeHwnd() != 0) toolTip_.RelayEvent(msg);
  if (msg->message == WM_LBUTTONDOWN && recipients_.GetSafeHwnd() != 0) {
    CRect box;
    recipients_.GetWindowRect(&box);
    if (box.PtInRect(msg->pt)) recipients_.SetFocus();
  }
  return CWnd::PreTranslateMessage(msg);
}

// lParam is the number of recipients. In mode 5 the button stays hidden whatever the count,
// because the pane is not composing.
LRESULT CMessageBoxMessageView::OnRecipientCount(WPARAM, LPARAM lParam) {
  Show(kRemoveAll, Composing() && lParam > 0);
  return 0;
}

// Serves three messages and tells them apart by the current message. The posted change belongs to
// the receiver, so it is taken before any test, even though its content is not used. Presence
// repaints the header, mobile presence does so if the profile wants it, and a nickname change
// repaints nothing.
LRESULT CMessageBoxMessageView::OnUserBroadcast(WPARAM wParam, LPARAM) {
  const UINT message = GetCurrentMessage() != nullptr ? GetCurrentMessage()->message : 0;
  qv::TakePosted<UserChange>(wParam);
  if (message == UM_PRESENCE_CHANGED ||
      (message == UM_MOBILE_PRESENCE && qv::SiteProfile().Get(&SiteProfileValues::noteBoxMobilePresence) != 0))
    Invalidate();
  return 0;
}

// Takes the posted change just to free it; nothing in the pane is updated.
LRESULT CMessageBoxMessageView::OnUserPublicChanged(WPARAM wParam, LPARAM) {
  qv::TakePosted<UserChange>(wParam);
  return 0;
}

// The pointer is compared and never followed, as the window behind it is closing. Clearing the
// match matters for headerFooterEditor_, which OnDestroy would otherwise still call.
LRESULT CMessageBoxMessageView::OnChildClosed(WPARAM wParam, LPARAM) {
  auto* child = reinterpret_cast<CWnd*>(wParam);
  if (child == emoticonPicker_) emoticonPicker_ = nullptr;
  if (child == headerFooterEditor_) headerFooterEditor_ = nullptr;
  return 0;
}

// The picker tells its owner the hint for the body too; the pane shows none and only
// takes the text, which would otherwise never be freed.
LRESULT CMessageBoxMessageView::OnReserveHint(WPARAM wParam, LPARAM) {
  qv::TakePosted<CString>(wParam);
  return 0;
}

// Takes over the posted text, which holds a local time, and keeps it as server time. Any non-zero
// lParam is stored as the flag 1.
LRESULT CMessageBoxMessageView::OnReservedTime(WPARAM wParam, LPARAM lParam) {
  reservedTime_ = LocalMinuteTimeToServer(qv::TakePostedValue<CString>(wParam));
  reservedFlag_ = lParam != 0 ? 1 : 0;
  return 0;
}
