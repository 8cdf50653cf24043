/*
 * Builds and runs the note view that serves both writing and reading, with record_.mode choosing
 * which controls exist, which are visible and whether the body can be edited. InitFromList stores
 * the record and creates the window; OnCreate then builds the recipients, buttons, check boxes and
 * body from it, in that order. Clicks and hot keys meet in RunCommand, which tries the composing
 * tools, its own cases and the note commands in turn. Results from other windows and transfers
 * arrive as messages through the message map. OnDestroy saves the settings that outlive the window
 * while the controls can still be read.
 */
#include "notes/write/message_view2.h"

#include <QFileInfo>
#include <algorithm>

#include "common/site_code.h"
#include "common/time_key.h"
#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/main_window_messages.h"
#include "common/message_markup.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "net/directory_messages.h"
#include "net/net_messages.h"
#include "net/transfer_done_message.h"
#include "net/notify_fields.h"
#include "notes/box/note_read_marking.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/write/note_control_widths.h"
#include "notes/write/note_view_steps.h"
#include "notes/write/note_window_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

constexpr COLORREF kToolBack = RGB(0xF3, 0xF3, 0xF3);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kHeaderFooterBlockedBit = 0x8000;

// The comparison is exact, so "y" does not count as "Y". The fallback argument gives the state of
// a switch that is not set: with fallback "Y" and wanted "Y" it is on unless the file says
// otherwise.
bool ClientIniIs(const char* section, const char* key, const char* fallback, const char* wanted) {
  return ReadIniCached(section, key, "Client.ini", fallback) == QLatin1String(wanted);
}


// The label of a recipient: the name before its first "#", unless "#" stands first.
CString RecipientLabel(const CString& name) {
  const int hash = name.indexOf(QLatin1Char('#'));
  return hash > 0 ? name.left(hash) : name;
}

}  // namespace

// Modes 3 and 5 are odd as well, so they must be tested before the general odd case: 5 gives the
// received title, 1 or 7 the plain receiving title, and an even mode such as 2 the writing title.
CString NoteWindowTitle(int mode) {
  if (mode == 3) return QStringLiteral(u"보낸 쪽지읽기");
  if (mode == 5) return QStringLiteral(u"받은 쪽지읽기");
  if (mode & 1) return QStringLiteral(u"쪽지 수신창");
  return QStringLiteral(u"쪽지 쓰기");
}

// Clicks are routed by id range, so a new button or check box needs an id from 1000 to 1047 for
// its click to arrive at RunCommand.
BEGIN_MESSAGE_MAP(CMessageView2, CUSkinView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_COMMAND_RANGE(1000, 1047, &CMessageView2::OnCommandId)
  ON_MESSAGE(UM_CLOSE_REQUEST, &CMessageView2::OnCloseRequest)
  ON_MESSAGE(UM_RELAYOUT_POPUPS, &CMessageView2::OnRelayoutPopups)
  ON_MESSAGE(UM_RELAYOUT, &CMessageView2::OnRelayout)
  ON_MESSAGE(UM_RESERVED_TIME, &CMessageView2::OnReservedTime)
  ON_MESSAGE(UM_NOTE_RESERVE_HINT, &CMessageView2::OnReserveHint)
  ON_MESSAGE(UM_CHILD_CLOSED, &CMessageView2::OnChildClosed)
  ON_MESSAGE(UM_ADD_RECIPIENTS, &CMessageView2::OnAddRecipients)
  ON_MESSAGE(UM_MARK_NOTE_READ, &CMessageView2::OnMarkNoteRead)
  ON_MESSAGE(UM_NOTE_READ_BY, &CMessageView2::OnNoteReadBy)
  ON_MESSAGE(UM_NOTICE_TEXT, &CMessageView2::OnDropNotice)
  ON_MESSAGE(UM_FILE_UPLOADED, &CMessageView2::OnFileUploaded)
  ON_MESSAGE(UM_PEER_ANSWER, &CMessageView2::OnPeerAnswer)
  ON_MESSAGE(UM_ADD_GROUP_RECIPIENTS, &CMessageView2::OnAddGroupRecipients)
  ON_MESSAGE(UM_RECIPIENT_COUNT, &CMessageView2::OnRecipientCount)
  ON_MESSAGE(UM_RECIPIENTS_DROPPED, &CMessageView2::OnRefreshRecipientList)
  ON_MESSAGE(UM_CAPTURE_READY, &CMessageView2::OnCaptureReady)
  ON_MESSAGE(UM_EMOTICON_PICKED, &CMessageView2::OnEmoticonPicked)
  ON_MESSAGE(UM_USER_COUNT, &CMessageView2::OnUserCount)
  ON_MESSAGE(UM_NOTE_KIND_CHOSEN, &CMessageView2::OnNoteKindChosen)
  ON_MESSAGE(UM_TRANSFER_DONE, &CMessageView2::OnUploadDone)
  ON_MESSAGE(UM_USER_INFO_READY, &CMessageView2::OnUserInfoReady)
  ON_MESSAGE(UM_RICHEDIT_LINK_CLICK, &CMessageView2::OnLinkClicked)
  ON_MESSAGE(UM_INPUT_FONT_CHANGED, &CMessageView2::OnInputFontChanged)
  ON_MESSAGE(UM_DOWNLOADS_COMPLETE, &CMessageView2::OnDownloadsComplete)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CMessageView2::CMessageView2() : CHotKeyObserver(QStringLiteral("MESSAGE")) {}

// OnDestroy has already freed and cleared this list in the usual course. What is freed here are
// entries of a view whose window was not destroyed that way, or entries added later.
CMessageView2::~CMessageView2() {
  for (SENDERINFO* sender : senders_) delete sender;
}

// The record has to be in place before CreateView, because OnCreate reads the mode, the recipients
// and the note key from it. Only the group name is decoded here; recipient names are decoded in
// BuildRecipientEntries.
BOOL CMessageView2::InitFromList(const RECT& rect, CWnd* parent, COLORREF background, const NoteViewRecord& record) {
  record_ = record;
  record_.groupName = EscapeReservedChars(record.groupName, 15, false);
  return CreateView(rect, parent, background, 0, TRUE);
}

// Finds a control of either kind by its id. Several controls are created only under certain modes
// or settings, so null is a normal answer and callers have to test for it.
CWnd* CMessageView2::Control(UINT id) const {
  if (CUSkinButton* button = Button(id)) return button;
  if (CUSkinCheckBox* box = CheckBox(id)) return box;
  return nullptr;
}

// The map keeps ownership and the caller gets a borrowed pointer, valid until the button is
// replaced or the view is gone.
CUSkinButton* CMessageView2::Button(UINT id) const {
  const auto found = buttons_.find(id);
  return found == buttons_.end() ? nullptr : found->second.get();
}

CUSkinCheckBox* CMessageView2::CheckBox(UINT id) const {
  const auto found = checkBoxes_.find(id);
  return found == checkBoxes_.end() ? nullptr : found->second.get();
}

void CMessageView2::LoadHotKeys() {
  SetObserverName(QStringLiteral("MESSAGE"));
  ForEachNoteHotKey({kSend, kReply, kForward, kDelete, kReplyAll, kPrint, kBold},
                    [this](const char* key, const char* fallback, UINT command) {
                      // The action goes through RunCommand, so a hot key and a click on the
                      // matching button take the same path. The command is captured by value
                      // because it is a parameter that ends with the outer call.
                      LoadHotKeyAction(key, fallback, [this, command] { RunCommand(command); });
                    });
}

// The old actions are cleared first, so a key that has since been changed does not go on running
// its former command.
void CMessageView2::ReloadHotKeys() {
  ClearHotKeys();
  LoadHotKeys();
}

// The title settings come before the base class's OnCreate and the child controls after it, since
// the children need this window as their parent. A failed base call returns -1, which ends the
// window's creation.
int CMessageView2::OnCreate(LPCREATESTRUCT cs) {
  LoadHotKeys();
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_MINIMIZE | TITLE_BUTTON_MAXIMIZE | TITLE_BUTTON_CLOSE);
  SetTitleButtonImages("btn_top_min.png", "btn_top_max.png", "btn_top_org.png", "btn_top_close.png");
  AddAdditionalTopButton("btn_top_menu.png", "img_top_line.png", QStringLiteral(u"메뉴"), kMenu);
  SetTitleImageName("img_title_bg.png");
  SetAlternateTitleImageName("img_title_bg_nonactive.png");
  SetTitleText(NoteWindowTitle(record_.mode));
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  RecipientEntries entries;
  BuildRecipientEntries(entries);
  // In mode 5 the recipient box takes the tool bar's background and a last argument of 0; the
  // other modes use white and 1.
  const bool reader = record_.mode == 5;
  recipients_.Create(CRect(0, 0, 0, 0), this, reader ? kToolBack : kWhite, std::move(entries), reader ? 0 : 1);
  // The order matters: the header and footer permission check needs its check box, CreateBody
  // decides whether the note counts as unread, and the group recipient and opening attachments go
  // into controls that must exist by then.
  CreateButtons();
  CreateCheckBoxes();
  LoadPictures();
  CreateBody();
  AddGroupRecipient();
  InsertOpeningAttachments();
  // Without activation the focus stays where it was and no read message is posted from here.
  if (record_.activateOnOpen != 0) {
    body_.SetFocus();
    // An unread note shown with activation is read at once; without, it waits for
    // the window's first showing by the opener (UM_MARK_NOTE_READ).
    if (markedRead_ == 0) PostMessage(UM_MARK_NOTE_READ);
  }
  // Created without WS_VISIBLE and with an empty rectangle, so this edit control does not appear
  // in the view.
  printEdit_.Create(WS_CHILD, CRect(0, 0, 0, 0), this, kPrintEdit);
  InitFontTools();
  ApplyCurrentFont();
  if (record_.mode == 2) ShowPreviewState();
  // Makes this body the registered window for note files. OnDestroy withdraws the registration,
  // provided it still names this body.
  if (record_.bodyIsTarget != 0 && Writes()) RegisterWindowHandle(RegisteredWindow::kNoteFileList, body_.GetSafeHwnd());
  return 0;
}

// Turns the record's parallel id and name lists into entries sorted by name, with each id
// occurring once. An id without a name at its index gets an empty name, which sorts to the front.
void CMessageView2::BuildRecipientEntries(RecipientEntries& entries) const {
  std::vector<std::pair<CString, CString>> pairs;
  for (qsizetype i = 0; i < record_.recipientIds.size(); ++i)
    pairs.emplace_back(i < record_.recipientNames.size() ? record_.recipientNames[i] : CString(),
                       record_.recipientIds[i]);
  // Sorting comes before the duplicates are dropped, so among equal ids the one with the smallest
  // name survives: ("Lee", 7) and ("Kim", 7) leave only "Kim". The stable sort keeps equal names
  // in their given order. The comparison uses the names as stored, before decoding.
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [escapedName, id] : pairs) {
    const bool present = std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e->key == id; });
    if (present) continue;
    auto entry = std::make_unique<USERTYPEIDNAME>();
    entry->key = id;
    entry->name = EscapeReservedChars(escapedName, 15, false);
    entry->label = RecipientLabel(entry->name);
    entry->isUser = 1;
    // The two special kinds are recognised by their prefix and tested first, while the plain group
    // mark may stand anywhere in the id. So "{GROUP_MY}7" becomes kind 2, "12{GROUP}" kind 1, and
    // an id with none of these marks stays a user.
    if (id.startsWith(QLatin1String("{GROUP_EXCLUDE}"))) {
      entry->isUser = 0;
      entry->groupKind = 3;
    } else if (id.startsWith(QLatin1String("{GROUP_MY}"))) {
      entry->isUser = 0;
      entry->groupKind = 2;
    } else if (id.contains(QLatin1String("{GROUP}"))) {
      entry->isUser = 0;
      entry->groupKind = 1;
    }
    entries.push_back(std::move(entry));
  }
}

// Creates the button with an empty rectangle, as its place is set later by the layout, and stores
// it under its id. A hidden button is still created, so later code can find and show it. Adding
// the same id again replaces and destroys the earlier button.
void CMessageView2::AddButton(UINT id, const CString& image, const CString& tip, bool shown, COLORREF background,
                              const CString& text) {
  auto button = std::make_unique<CUSkinButton>();
  button->Create(text, WS_CHILD | (shown ? WS_VISIBLE : 0), CRect(0, 0, 0, 0), this, id);
  button->SetSkin(GetSkinImagePath(image), background, text.isEmpty() ? RGB(0, 0, 0) : RGB(0x33, 0x33, 0x33), 15,
                  TRUE);
  if (!tip.isEmpty()) SetToolTipText(button.get(), tip);
  if (!text.isEmpty()) {
    // Drawn as it is measured, so the caption fits the width it asked for.
    button->SetGdiText(true);
    // The width is measured once the skin and the text mode are set, because both belong to how
    // the caption is drawn. Buttons without text get no entry here.
    captionWidths_[id] = NoteButtonWidth(*button, 15);
  }
  buttons_[id] = std::move(button);
}

// The window itself gets an empty caption and the text goes to the skin, which draws it. As with
// buttons, the box starts with an empty rectangle and is owned by the map.
void CMessageView2::AddCheckBox(UINT id, const CString& text, const CString& tip, bool shown, COLORREF background,
                                COLORREF colour) {
  auto box = std::make_unique<CUSkinCheckBox>();
  box->Create(CString(), WS_CHILD | BS_CHECKBOX | (shown ? WS_VISIBLE : 0), CRect(0, 0, 0, 0), this, id);
  box->SetSkin(GetSkinImagePath("form_checkbox.png"), text, static_cast<int>(id), background, 15, colour);
  // The caption is drawn with the text measure its fitted width comes from.
  box->SetGdiText(true);
  if (!tip.isEmpty()) SetToolTipText(box.get(), tip);
  checkBoxes_[id] = std::move(box);
}

// Three things decide about a button: the mode, the client settings and the site profile. Some
// conditions only choose between visible and hidden, while those written as an if decide whether
// the button exists at all, so Button can return null for the latter.
void CMessageView2::CreateButtons() {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  const bool w = Writes();
  const bool received = record_.mode == 5;
  const bool print = record_.mode == 3 || received;
  // Printing must be allowed by the setting and the edition, and the button is then visible only
  // for modes 3 and 5. It is created in any case.
  const bool printAllowed = !IsSite11Edition() && ClientIniIs("CLIENT", "USE_PRINT", "Y", "Y");
  if (received) {
    AddButton(kNext, "msg_btn_next.png", QStringLiteral(u"다음 쪽지"), true, kToolBack);
    AddButton(kPrevious, "msg_btn_previous.png", QStringLiteral(u"이전 쪽지"), true, kToolBack);
  }
  if (record_.mode == 3) AddButton(kAllRecipients, "msgbox_btn_all_list.png", CString(), true, kWhite);
  AddButton(kAddRecipient, "msg_btn_adduser.png", QStringLiteral(u"사용자 추가"), w, kWhite);
  // Created hidden in every mode, unlike the add button beside it, which is visible from the start
  // when writing.
  AddButton(kRemoveAll, "msg_btn_delete_all.png", QStringLiteral(u"사용자 전체 제거"), false, kWhite);
  AddButton(kFaceDrop, "msg_btn_dropdown.png", CString(), w, kToolBack);
  AddButton(kSizeDrop, "msg_btn_dropdown.png", CString(), w, kToolBack);
  AddButton(kBold, "msg_btn_font_bold.png", QStringLiteral(u"굵게"), w, kToolBack);
  AddButton(kItalic, "msg_btn_font_italic.png", CString(), w, kToolBack);
  AddButton(kUnderline, "msg_btn_font_underline.png", QStringLiteral(u"밑줄"), w, kToolBack);
  AddButton(kFontColour, "msg_btn_font_color.png", QStringLiteral(u"글꼴색"), w, kToolBack);
  AddButton(kEmoticon, "msg_btn_emoticon.png", QStringLiteral(u"이모티콘"), w, kToolBack);
  AddButton(kPreview, "msg_btn_preview_active.png", QStringLiteral(u"첨부이미지 미리보기"), true,
            received ? kWhite : kToolBack);
  AddButton(kAttachFile, "msg_btn_addfile.png", QStringLiteral(u"파일첨부"), w, kToolBack);
  AddButton(kSaveAll, "msg_btn_save_all.png", QStringLiteral(u"모두 저장"), received, kWhite);
  if (profile.useCapture != 0)
    AddButton(kWindowCapture, "msg_btn_capture_window.png", QStringLiteral(u"윈도우캡쳐"), w, kToolBack);
  if (profile.wideNoteFrame != 0)
    AddButton(kDragCapture, "msg_btn_capture_drag.png", QStringLiteral(u"드래그캡쳐"), w, kToolBack);
  if (record_.mode == 2 && ClientIniIs("MESSAGE", "USE_RESERVED_MESSAGE", "N", "Y"))
    AddButton(kReserved, "btn_msg_clock.png", QStringLiteral(u"예약 전송"), true, kToolBack);
  // Mode 3 reads its caption from a different text resource, so the send button can be worded
  // differently there; both fall back to the same word.
  AddButton(kSend, "btn_msg1.png", CString(), w, kWhite,
            record_.mode == 3 ? Text("ST_BUTTON_READ_SEND", u"전송") : Text("ST_BUTTON_SEND", u"전송"));
  AddButton(kCancel, "btn_msg3.png", CString(), w, kWhite, QStringLiteral(u"취소"));
  const struct {
    UINT id;
    const char16_t* text;
  } readingButtons[] = {{kDelete, u"삭제"}, {kClose, u"닫기"}, {kForward, u"전달"}, {kReply, u"회신"},
                        {kReplyAll, u"전체회신"}};
  // The reading buttons share one image and differ only in caption. They are created for every
  // mode but visible only in mode 5.
  for (const auto& reading : readingButtons)
    AddButton(reading.id, "btn_msg3.png", CString(), received, kWhite, QString::fromUtf16(reading.text));
  AddButton(kShowAll, "msg_btn_show_all.png", QStringLiteral(u"전체 수신자 목록 보기"), received,
            received ? kToolBack : kWhite);
  AddButton(kPrint, "msg_btn_print.png", QStringLiteral(u"인쇄"), print && printAllowed, kWhite);
  AddButton(kChat, "msg_icon_users.png", QStringLiteral(u"대화하기"), received && IsSite11Edition(),
            received ? kWhite : kToolBack);
}

void CMessageView2::CreateCheckBoxes() {
  const bool w = Writes();
  const bool readNotify = ClientIniIs("MESSAGE", "USE_RECEIVE_ALERT", "Y", "Y");
  const bool individual = ClientIniIs("MESSAGE", "USE_HIDE_RECEIVERS", "Y", "Y") &&
                          qv::SiteProfile().Get(&SiteProfileValues::useHideReceivers) != 0;
  CDBEmulator& store = CDBEmulator::GetInstance();
  AddCheckBox(kReadNotify, Text("ST_NOTICE_TITLE_READ_NOTIFY", u"수신확인"),
              Text("ST_NOTICE_TITLE_READ_NOTIFY_TOOLTIP",
                   u"수신확인\r\n\r\n※ 수신자 항목에 추가된 부서는 수신확인 기능 대상에서 제외됩니다."),
              w && readNotify, kToolBack, RGB(0, 0, 0));
  // Ticked in advance only when the client file allows the feature and the stored choice is
  // exactly "Y"; a missing choice leaves the box clear.
  if (readNotify && store.GetConfigValue(QStringLiteral("MESSAGE/USE_RECEIVE_ALERT")) == QLatin1String("Y"))
    CheckBox(kReadNotify)->SetCheck(BST_CHECKED);
  const CString headerFooter = Text("ST_TOOLTIP_HEADER_FOOTER", u"머리글/꼬리글");
  AddCheckBox(kHeaderFooter, headerFooter, headerFooter, w, kToolBack, RGB(0, 0, 0));
  AddButton(kHeaderFooterSettings, "msg_btn_config.png", headerFooter, w, kToolBack);
  if (record_.mode == 2 && ClientIniIs("MESSAGE", "USE_HUGE_ATTACHMENT", "N", "Y"))
    AddCheckBox(kHugeAttachment, QStringLiteral(u"대용량"), CString(), true, kToolBack, RGB(0, 0, 0));
  AddCheckBox(kIndividualSend, Text("ST_MESSAGE_HIDDEN", u"개별전송"),
              Text("ST_MESSAGE_HIDDEN_TOOLTIP",
                   u"개별전송\r\n\r\n※ 수신자 항목에 추가된 부서는 개별전송 기능 대상에서 제외됩니다."),
              w && individual, RGB(0xF2, 0xF2, 0xF2), RGB(0x33, 0x33, 0x33));
  if (Switches().useMobile.load() != 0 && ClientIniIs("MESSAGE", "USE_SEND_MESSAGE_TO_MOBILE", "N", "Y")) {
    AddCheckBox(kMobileSend, Text("ST_MESSAGE_SEND_MOBILE", u"모바일 전송"),
                Text("ST_MESSAGE_SEND_MOBILE_TOOLTIP",
                     u"모바일 전송\r\n\r\n※ 수신자가 모바일 기기에서도 쪽지를 수신받을지 여부를 체크해주세요."),
                w, RGB(0xF2, 0xF2, 0xF2), RGB(0x33, 0x33, 0x33));
    // The test is the reverse of the one for the read notice: only a stored "N" leaves the box
    // clear, so a user who has never chosen starts with it ticked.
    if (store.GetConfigValue(QStringLiteral("MESSAGE/USE_SEND_MESSAGE_TO_MOBILE")) != QLatin1String("N"))
      CheckBox(kMobileSend)->SetCheck(BST_CHECKED);
  }
  // Has to follow the creation of the header and footer box, because the check ticks that box
  // without testing for null.
  CheckHeaderFooterPermission();
}

// Restores the stored header and footer choice, provided the permission is not blocked. Nothing
// happens unless the stored value is "Y", so a user who does not use the feature sees no alert.
void CMessageView2::CheckHeaderFooterPermission() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (store.GetConfigValue(QStringLiteral("USE_HEADER_FOOTER")) != QLatin1String("Y")) return;
  // Only a writing view is held to the permission; a reading view skips the test and simply ticks
  // its box.
  if (Writes() && (GetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE) & kHeaderFooterBlockedBit) != 0) {
    ShowAlertBox(Text("ST_DISABLE_PERMISSION_FROM_ADMIN", u"권리자에 의해 해당 권한이 비활성화 되었습니다.") +
                     QStringLiteral(u"\n머리글/꼬리글"),
                 GetParent() != nullptr ? GetParent()->GetSafeHwnd() : GetSafeHwnd());
    // Storing "N" keeps the alert from coming back each time a note window opens, since the first
    // test then returns early.
    store.SetConfigValue(QStringLiteral("USE_HEADER_FOOTER"), QStringLiteral("N"));
    return;
  }
  CheckBox(kHeaderFooter)->SetCheck(BST_CHECKED);
  // Records the starting state, so OnDestroy writes the setting only if the user has changed the
  // box.
  headerFooterInitial_ = 1;
}

void CMessageView2::CreateBody() {
  CString scrollImage = QStringLiteral("scrollbar_alpha.png");
  // A note being written in mode 2 has no read state to look up. For the other modes column 8
  // holds the read mark, and "N" selects the yellow scroll bar and clears markedRead_, which lets
  // OnCreate post the read message.
  if (!record_.noteKey.isEmpty() && record_.mode != 2) {
    CStringTable rows;
    CDBEmulator::GetInstance().SelectMessages(rows, 2, record_.noteKey, 0, 0, 1, CString(), CString(), 0, CString());
    if (rows.GetSize() > 0 && rows.GetCell(0, 8) == QLatin1String("N")) {
      scrollImage = QStringLiteral("scrollbar_yellow.png");
      markedRead_ = 0;
    }
  }
  body_.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 0, 0), this, kBody, FALSE, FALSE,
               record_.mode == 2 ? QStringLiteral("MESSAGE_FONT") : CString());
  // A received note can be neither edited nor changed by dropping files on it. Both are switched
  // off, each by its own setting.
  if (record_.mode == 5) {
    body_.SetReadOnly(TRUE);
    body_.dropsDisabled = 1;
  }
  // A shown note starts with file icons; showing it runs the preview command.
  body_.previewMode = record_.mode == 2 && ClientIniIs("MESSAGE", "DEFAULT_PREVIEW_MODE", "Y", "Y") ? 1 : 0;
  body_.messageId = record_.noteKey;
  // The scroll bar is given a pointer to the body, so it is created after it.
  scrollBar_.Create(this, &body_, scrollImage, CRect(0, 0, 0, 0), kWhite, FALSE);
}

// Adds the record's group in one of two ways: through its department positions when groupAsEntry
// is set, otherwise as a single entry. An empty key means the view was opened without a group.
void CMessageView2::AddGroupRecipient() {
  if (record_.groupKey.isEmpty()) return;
  if (record_.groupAsEntry != 0) recipients_.AddDepartmentPositions(record_.groupKey, record_.groupName);
  else recipients_.AddEntry(record_.groupKey, record_.groupName, 0);
}

// The check box, the font and the body handle are read before the base class's OnDestroy, while
// the child controls are still there to ask.
void CMessageView2::OnDestroy() {
  if (CUSkinCheckBox* box = CheckBox(kHeaderFooter)) {
    const int checked = box->GetCheck() == BST_CHECKED ? 1 : 0;
    if (checked != headerFooterInitial_)
      CDBEmulator::GetInstance().SetConfigValue(QStringLiteral("USE_HEADER_FOOTER"),
                                                checked != 0 ? QStringLiteral("Y") : QStringLiteral("N"));
  }
  // The font written with is the next note's font.
  if (record_.mode == 2 && !fontFace_.isEmpty()) body_.FormatFontSpec(CurrentFont());
  // Another note window may have registered its own body in the meantime. Comparing handles first
  // keeps this view from wiping out that newer registration.
  if (record_.bodyIsTarget != 0 && RegisteredWindowHandle(RegisteredWindow::kNoteFileList) == body_.GetSafeHwnd())
    RegisterWindowHandle(RegisteredWindow::kNoteFileList, 0);
  CUSkinView::OnDestroy();
  // Clearing the list after freeing it matters, because the destructor walks the same list and
  // would otherwise free the entries twice.
  for (SENDERINFO* sender : senders_) delete sender;
  senders_.clear();
}

// Sending depends on the connection only in mode 2. Other modes keep their send button as it is,
// whatever the connection does.
void CMessageView2::OnConnectionChanged(bool connected) {
  if (record_.mode != 2) return;
  if (CUSkinButton* send = Button(kSend)) send->EnableWindow(connected ? TRUE : FALSE);
}

void CMessageView2::SetTitleActive(bool active) {
  titleActive_ = active;
  InvalidateTitleBar();
}

// The counter rises on each call, even in mode 2, where there is no stored note to show.
void CMessageView2::LoadNote() {
  ++loadCount_;
  if (record_.mode != 2) ShowNote();
}

// The common end of clicks and hot keys. The composing tools get the first chance, and an id they
// accept does not reach the switch; an id that nobody takes is only logged.
void CMessageView2::RunCommand(UINT id) {
  if (RunComposingTool(id)) return;
  switch (id) {
    case kCancel:
    case kClose:
      // Closing goes through a posted message, and its handler posts WM_CLOSE to the frame in
      // turn, so the click or hot key that asked for it is finished before the window goes.
      PostMessage(UM_CLOSE_REQUEST);
      break;
    case kSend:
      OnSend();
      break;
    case kRemoveAll:
      recipients_.RemoveAll();
      // Removing the recipients does not replace the layout call, so the box is arranged anew in a
      // second step.
      recipients_.Relayout();
      break;
    case kReadNotify:
    case kMobileSend:
    case kHugeAttachment:
    case kHeaderFooter:
      OnCheckBoxChanged(id);
      break;
    case kAttachFile:
      OnAttachFileCommand();
      break;
    case kWindowCapture:
    case kDragCapture:
      // Both capture buttons share one method; the argument is 1 for dragging an area and 0 for a
      // window.
      OnCaptureCommand(id == kDragCapture ? 1 : 0);
      break;
    default:
      if (!RunNoteCommand(id)) DebugLog("note view: command %d is not handled here\n", static_cast<int>(id));
      break;
  }
}

void CMessageView2::OnCommandId(UINT id) { RunCommand(id); }

LRESULT CMessageView2::OnCloseRequest(WPARAM, LPARAM) {
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE);
  return 0;
}

// Recomputes the areas around the face and size buttons in screen coordinates. Each grows mostly
// to the left: a face button with its left edge at 200 gives an area from 123, or from 138 for the
// site 11 edition, and 6 pixels beyond its right edge. Mode 5 leaves the stored areas untouched.
LRESULT CMessageView2::OnRelayoutPopups(WPARAM, LPARAM) {
  if (record_.mode == 5) return 0;
  const bool site11 = IsSite11Edition();
  if (CUSkinButton* face = Button(kFaceDrop)) {
    face->GetWindowRect(&faceDropRect_);
    faceDropRect_.InflateRect(site11 ? 62 : 77, 5, 6, 5);
  }
  if (CUSkinButton* size = Button(kSizeDrop)) {
    size->GetWindowRect(&sizeDropRect_);
    sizeDropRect_.InflateRect(site11 ? 23 : 32, 5, 6, 5);
  }
  return 0;
}

// Runs the layout again at the present size, for changes inside the view that bring no WM_SIZE of
// their own.
LRESULT CMessageView2::OnRelayout(WPARAM, LPARAM) {
  Invalidate();
  CRect client;
  GetClientRect(&client);
  OnSize(SIZE_RESTORED, client.Width(), client.Height());
  return 0;
}

// wParam carries a posted string that is taken over here, so the message can be handled only once.
// The time is converted to server time before it is kept, and lParam tells whether the reservation
// is on.
LRESULT CMessageView2::OnReservedTime(WPARAM wParam, LPARAM lParam) {
  reservedDate_ = LocalMinuteTimeToServer(qv::TakePostedValue<CString>(wParam));
  reservedOn_ = lParam != 0 ? 1 : 0;
  return 0;
}

LRESULT CMessageView2::OnReserveHint(WPARAM wParam, LPARAM) {
  qv::TakePosted<CString>(wParam);
  return 0;
}

LRESULT CMessageView2::OnMarkNoteRead(WPARAM, LPARAM) {
  MarkShownNoteRead();
  return 0;
}

LRESULT CMessageView2::OnDropNotice(WPARAM wParam, LPARAM) {
  qv::TakePosted<CString>(wParam);
  return 0;
}

// "<local path>[<<server key>]": the body's object of that file names the local copy.
LRESULT CMessageView2::OnFileUploaded(WPARAM wParam, LPARAM) {
  const SavedAttachment saved = qv::TakePostedValue<SavedAttachment>(wParam);
  const CString& text = saved.pathAndName;
  const CString& result = saved.key;
  // With "C:\tmp\b.txt<<key>" the path ends before the first "<", and the name after the last
  // separator is "b.txt". A path without separators is its own name, and an empty name relinks
  // nothing.
  const CString path = text.section(QLatin1Char('<'), 0, 0);
  const CString name = path.mid(std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))) + 1);
  if (!name.isEmpty()) body_.RelinkUploadedFile(record_.noteKey, name, name, path, result);
  return 0;
}

LRESULT CMessageView2::OnChildClosed(WPARAM wParam, LPARAM) {
  // The pointer is only compared, not followed, since the child may already be gone. A late
  // message from an earlier popup leaves the current one in place.
  if (reinterpret_cast<CWnd*>(wParam) == childPopup_) childPopup_ = nullptr;
  return 0;
}

// Sees messages before the child controls do. A press inside the recipient box first gives that
// box the focus and is then passed on as usual; msg->pt and GetWindowRect are both in screen
// coordinates, so no conversion is needed.
BOOL CMessageView2::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_LBUTTONDOWN && recipients_.GetSafeHwnd() != 0) {
    CRect box;
    recipients_.GetWindowRect(&box);
    if (box.PtInRect(msg->pt)) recipients_.SetFocus();
  }
  // Keys held with Alt arrive as WM_SYSKEYDOWN, so both messages are tested. A key that runs a hot
  // key returns TRUE and does not reach the body, which keeps it from being typed into the note.
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && DispatchHotKey(static_cast<UINT>(msg->wParam)))
    return TRUE;
  return CUSkinView::PreTranslateMessage(msg);
}
