#include "notes/write/message_view1.h"

#include <QPainter>

#include "common/site_code.h"
#include "common/time_key.h"
#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/main_window_messages.h"
#include "common/message_markup.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_escapes.h"
#include "common/text_resources.h"
#include "common/user_display_names.h"
#include "common/user_folders.h"
#include "common/web_link_values.h"
#include "common/window_openers.h"
#include "net/directory_messages.h"
#include "notes/write/message_time_selector.h"
#include "notes/write/note_view_steps.h"
#include "notes/write/note_window_messages.h"
#include "common/invite_barrier_notice.h"
#include "net/net_messages.h"
#include "platform/window/owned_post.h"
#include "ui/skin/skin_combo_box.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "platform/draw/image.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBand = RGB(0xF2, 0xF2, 0xF2);
constexpr COLORREF kText = RGB(0x33, 0x33, 0x33);

bool ClientIniIs(const char* section, const char* key, const char* fallback, const char* wanted) {
  return ReadIniCached(section, key, "Client.ini", fallback) == QLatin1String(wanted);
}

CString UserSetting(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key)); }

int StoredHeight(const char* key) {
  const CString value = UserSetting(key);
  bool ok = false;
  const int height = value.toInt(&ok);
  return ok && height >= 0 ? height : 80;
}

CUFont* FaceFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

bool ImportantOption() {
  return qv::SiteProfile().Get(&SiteProfileValues::useImportantMessage) != 0 ||
         ClientIniIs("MESSAGE", "USE_IMPORTANT_MESSAGE", "N", "Y");
}

bool ReceiptOption() { return ClientIniIs("MESSAGE", "USE_RECEIVE_ALERT", "Y", "Y"); }

bool IndividualOption() {
  return ClientIniIs("MESSAGE", "USE_HIDE_RECEIVERS", "Y", "Y") &&
         qv::SiteProfile().Get(&SiteProfileValues::useHideReceivers) != 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMessageView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_COMMAND_RANGE(1006, 1048, &CMessageView::OnCommandId)
  ON_CONTROL(CBN_SELCHANGE, kFace, &CMessageView::OnFaceChanged)
  ON_MESSAGE(UM_SPLITTER_MOVED, &CMessageView::OnSplitterMoved)
  ON_MESSAGE(UM_ROUND_USER_COUNT, &CMessageView::OnListUserCount)
  ON_MESSAGE(UM_ROUND_GROUP_COUNT, &CMessageView::OnListGroupCount)
  ON_MESSAGE(UM_ROUND_FILE_COUNT, &CMessageView::OnListFileCount)
  ON_MESSAGE(UM_NOTE_COLLECT_FILES, &CMessageView::OnCollectFiles)
  ON_MESSAGE(UM_NOTE_GET_RECIPIENT_IDS, &CMessageView::OnGetRecipientIds)
  ON_MESSAGE(UM_EMOTICON_PICKED, &CMessageView::OnEmoticonPicked)
  ON_MESSAGE(UM_RESERVED_TIME, &CMessageView::OnReservedTime)
  ON_MESSAGE(UM_NOTE_RESERVE_HINT, &CMessageView::OnReserveHint)
  ON_MESSAGE(UM_RICHEDIT_FONT_CHANGED, &CMessageView::OnFontChanged)
  ON_MESSAGE(UM_USER_INFO_READY, &CMessageView::OnUserInfo)
  ON_MESSAGE(UM_NOTE_LOAD, &CMessageView::OnLoadNote)
  ON_MESSAGE(UM_PEER_ANSWER, &CMessageView::OnPeerAnswer)
  ON_MESSAGE(UM_PART_AVAILABLE, &CMessageView::OnPartAvailable)
  ON_MESSAGE(UM_RICHEDIT_ASK_PASTE_IMAGE, &CMessageView::OnCheckFileBarrier)
  ON_MESSAGE(UM_CAPTURE_READY, &CMessageView::OnCaptureReady)
  ON_MESSAGE(UM_ROUND_ADD_USERS, &CMessageView::OnAddRecipients)
  ON_MESSAGE(UM_DOWNLOADS_COMPLETE, &CMessageView::OnSavedMessage)
  ON_MESSAGE(UM_RICHEDIT_FILES_DROPPED, &CMessageView::OnInsertFileLinks)
  ON_MESSAGE(UM_COMBO_SELECTED, &CMessageView::OnComboSelected)
  ON_MESSAGE(UM_ROUND_RIGHT_CLICK, &CMessageView::OnListRightClick)
  ON_MESSAGE(UM_NOTICE_TEXT, &CMessageView::OnNoticeText)
  ON_MESSAGE(UM_INVITE_BARRIER_NOTICE, &CMessageView::OnInviteBarrierNotice)
  ON_MESSAGE(UM_RESEND_READY, &CMessageView::OnResendReady)
  ON_MESSAGE(UM_NOTE_ACTION, &CMessageView::OnNoteAction)
  ON_MESSAGE(UM_RICHEDIT_LINK_CLICK, &CMessageView::OnLinkClicked)
  ON_MESSAGE(UM_RICHEDIT_LINK_RCLICK, &CMessageView::OnLinkMenu)
  ON_MESSAGE(UM_COEDIT_FILE_LIST, &CMessageView::OnCoeditFileList)
END_MESSAGE_MAP()

CMessageView::CMessageView() : CHotKeyObserver(QStringLiteral("MESSAGE")) {}

CMessageView::~CMessageView() = default;

COLORREF CMessageView::TitleColour() {
  const SiteStyleValues style = qv::SiteValues().Get(&SiteEditionValues::style);
  return style.popupTitleColour == RGB(255, 0, 255) ? style.buttonTextColour : style.popupTitleColour;
}

void CMessageView::ReadStoredHeights() {
  state_.receiverHeight = StoredHeight("ReceiverListHeight");
  state_.attachHeight = StoredHeight("AttachListHeight");
  CString tabs = UserSetting("MessageViewTab");
  if (tabs.isEmpty()) tabs = QStringLiteral("1:1:1");
  const auto open = [&](int at) { return at >= tabs.size() || tabs[at] != QLatin1Char('0'); };
  state_.senderOpen = open(0);
  state_.attachOpen = open(2);
  state_.receiverOpen = open(4);
}

BOOL CMessageView::InitFromList(const RECT& rect, CWnd* parent, COLORREF background, const NoteViewRecord1& record) {
  record_ = record;
  for (CString& name : record_.recipientNames) name = EscapeReservedChars(name, 15, true);
  record_.groupName = EscapeReservedChars(record.groupName, 15, true);
  state_.mode = record_.mode;
  ReadStoredHeights();
  return CreateView(rect, parent, background, 0, TRUE);
}

CWnd* CMessageView::Control(UINT id) const {
  if (CUSkinButton* button = Button(id)) return button;
  if (CUSkinCheckBox* box = CheckBox(id)) return box;
  auto live = [](const CWnd& w) { return w.GetSafeHwnd() != 0; };
  switch (id) {
    case kSubject: return live(subject_) ? const_cast<CUSkinEdit*>(&subject_) : nullptr;
    case kBody: return live(body_) ? const_cast<CURichEditCtrl*>(&body_) : nullptr;
    case kSenderList: return live(senderList_) ? const_cast<CURoundIconList*>(&senderList_) : nullptr;
    case kAttachList: return live(attachList_) ? const_cast<CURoundIconList*>(&attachList_) : nullptr;
    case kReceiverList: return live(receiverList_) ? const_cast<CURoundIconList*>(&receiverList_) : nullptr;
    case kFace: return live(face_) ? const_cast<CFontPreviewCombo*>(&face_) : nullptr;
    case kSize: return live(size_) ? const_cast<CUSkinComboBox*>(&size_) : nullptr;
    case kPrintEdit: return live(printEdit_) ? const_cast<CUPrintEdit*>(&printEdit_) : nullptr;
    default: return nullptr;
  }
}

CUSkinButton* CMessageView::Button(UINT id) const {
  const auto found = buttons_.find(id);
  return found == buttons_.end() ? nullptr : found->second.get();
}

CUSkinCheckBox* CMessageView::CheckBox(UINT id) const {
  const auto found = checkBoxes_.find(id);
  return found == checkBoxes_.end() ? nullptr : found->second.get();
}

void CMessageView::AddButton(UINT id, const CString& image, const CString& tip, bool shown, COLORREF background,
                             const CString& text, const CString& textImage) {
  auto button = std::make_unique<CUSkinButton>();
  // The fold pairs share their command id; the second button's key is offset.
  const UINT command = id >= kFoldCloseOffset + kSenderFold ? id - kFoldCloseOffset : id;
  button->Create(text, WS_CHILD | (shown ? WS_VISIBLE : 0), CRect(0, 0, 0, 0), this, command);
  button->SetSkin(GetSkinImagePath(textImage.isEmpty() ? image : textImage), background,
                  text.isEmpty() ? RGB(0, 0, 0) : kText, 16, TRUE);
  if (!tip.isEmpty()) SetToolTipText(button.get(), tip);
  buttons_[id] = std::move(button);
}

void CMessageView::AddCheckBox(UINT id, const CString& text, const CString& tip, COLORREF background, int fontSize) {
  auto box = std::make_unique<CUSkinCheckBox>();
  box->Create(CString(), WS_CHILD | BS_CHECKBOX, CRect(0, 0, 0, 0), this, id);
  box->SetSkin(GetSkinImagePath("form_checkbox.png"), text, static_cast<int>(id), background, fontSize, kText);
  if (!tip.isEmpty()) SetToolTipText(box.get(), tip);
  checkBoxes_[id] = std::move(box);
}

// A key whose control this note does not show does nothing.
void CMessageView::LoadHotKeys() {
  ForEachNoteHotKey({kSend, kReply, kForward, kDelete, kReplyAll, kPrint, kBold},
                    [this](const char* key, const char* fallback, UINT command) {
                      LoadHotKeyAction(key, fallback, [this, command] {
                        if (Control(command) != nullptr) RunCommand(command);
                      });
                    });
}

void CMessageView::ReloadHotKeys() {
  ClearHotKeys();
  LoadHotKeys();
}

void CMessageView::CreateTitleButtons() {
  const COLORREF title = TitleColour();
  AddButton(kMinimize, "btn_top_min.png", QStringLiteral(u"최소화"), true, title);
  AddButton(kMaximize, "btn_top_max.png", QStringLiteral(u"최대화"), true, title);
  AddButton(kRestore, "btn_top_org.png", QStringLiteral(u"이전크기로"), false, title);
  AddButton(kCloseTop, "btn_top_close.png", Text("ST_TOOLTIP_CLOSE", u"닫기"), true, title);
  for (UINT id : {kMinimize, kMaximize, kRestore, kCloseTop}) AddManagedWindow(Button(id));
}

void CMessageView::CreateCheckBoxes() {
  AddCheckBox(kIndividual, Text("ST_MESSAGE_HIDDEN", u"개별전송"),
              Text("ST_MESSAGE_HIDDEN_TOOLTIP", u"개별전송\r\n\r\n※ 수신자 항목에 추가된 부서는 개별전송 기능 대상에서 제외됩니다."),
              kBand, 16);
  AddCheckBox(kReadNotify, Text("ST_NOTICE_TITLE_READ_NOTIFY", u"수신확인"),
              Text("ST_NOTICE_TITLE_READ_NOTIFY_TOOLTIP",
                   u"수신확인\r\n\r\n※ 수신자 항목에 추가된 부서는 수신확인 기능 대상에서 제외됩니다."),
              kBand, 16);
  if (ImportantOption()) {
    const CString important = Text("ST_NOTICE_TITLE_IMPORTANT", u"중요");
    AddCheckBox(kImportant, important, important, kBand, 13);
    CheckBox(kImportant)->ShowWindow(SW_SHOW);
    importantIcon_ = qv::ReadImageFile(GetSkinImagePath("icon_important2.png"));
  }
  importantIconOn_ = qv::ReadImageFile(GetSkinImagePath("icon_important.png"));
  CDBEmulator& store = CDBEmulator::GetInstance();
  CUSkinCheckBox* receipt = CheckBox(kReadNotify);
  readNotify_ = ReceiptOption() && store.GetConfigValue("MESSAGE/USE_RECEIVE_ALERT") == QLatin1String("Y") ? 1 : 0;
  receipt->SetCheck(readNotify_ != 0 ? BST_CHECKED : BST_UNCHECKED);
  receipt->ShowWindow(ReceiptOption() ? SW_SHOW : SW_HIDE);
  CUSkinCheckBox* individual = CheckBox(kIndividual);
  const bool individualShown = IndividualOption() && (record_.mode & 2) != 0;
  hideReceivers_ =
      individualShown && store.GetConfigValue("MESSAGE/USE_HIDE_RECEIVERS") == QLatin1String("Y") ? 1 : 0;
  individual->SetCheck(hideReceivers_ != 0 ? BST_CHECKED : BST_UNCHECKED);
  individual->ShowWindow(individualShown ? SW_SHOW : SW_HIDE);
}

void CMessageView::CreateComposeControls() {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  const CString normal = GetSkinImagePath("form_select_half23_normal.png");
  const CString over = GetSkinImagePath("form_select_half23_over.png");
  const CString disabled = GetSkinImagePath("form_select_half23_disable.png");
  face_.CreateCombo(this, kFace, normal, over, disabled);
  face_.SetPreviewHeight(16, FALSE);
  face_.FillFaces();
  face_.SelectFace(qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  faceCreated_ = true;
  size_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSize);
  size_.CreateCombo(normal, over, disabled, kBand, kText, 15, 0, CString(), RGB(0x99, 0x99, 0x99), 100, 1, kBand);
  CStringArray sizes;
  for (int i = 6; i <= 31; ++i) sizes << QString::number(i);
  size_.SetItems(sizes);
  size_.SetEditable(FALSE);
  size_.SetText(QStringLiteral("10"));
  AddButton(kBold, "btn_font_bold.png", QStringLiteral(u"굵게"), true, RGB(0xF8, 0xF8, 0xF8));
  AddButton(kItalic, "btn_font_italic.png", QStringLiteral(u"기울임"), true, RGB(0xF8, 0xF8, 0xF8));
  AddButton(kUnderline, "btn_font_underline.png", QStringLiteral(u"밑줄"), true, RGB(0xF8, 0xF8, 0xF8));
  AddButton(kColour, "btn_font_color.png", QStringLiteral(u"글꼴색"), true, RGB(0xF8, 0xF8, 0xF8));
  AddButton(kEmoticon, "btn_msg_emoticon.png", QStringLiteral(u"이모티콘"), true, RGB(0xF8, 0xF8, 0xF8));
  AddButton(kPicture, "btn_msg_picture.png", QStringLiteral(u"이미지 첨부"), true, RGB(0xF8, 0xF8, 0xF8));
  if (profile.useCapture != 0)
    AddButton(kCapture, "btn_msg_capture.png", QStringLiteral(u"화면 캡쳐"), true, RGB(0xF8, 0xF8, 0xF8));
  if (profile.wideNoteFrame != 0)
    AddButton(kDragCapture, "btn_msg_capturedrag.png", CString(), true, RGB(0xF8, 0xF8, 0xF8));
  subject_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSubject);
  subject_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                      GetSkinImagePath("form_input_disable.png"), kWhite, RGB(0, 0, 0), 16, 0, FALSE,
                      Text("ST_SUBJECT_HINT", u"제목을 입력해주세요"), RGB(0x99, 0x99, 0x99), 255, 1, FALSE, kWhite,
                      FALSE);
  subject_.SetLimitText(260);
  subject_.SetBold(TRUE);
  subjectCreated_ = true;
  pictureDeleteIcon_ = qv::ReadImageFile(GetSkinImagePath("btn_circle_del.png"));
  AddButton(kAddFile, "btn_circle_add.png", Text("ST_MESSAGEST_ADD_FILE_TITLE", u"새 첨부 파일 추가"), true, kBand);
  AddButton(kRemoveFiles, "btn_circle_del_all.png", QStringLiteral(u"첨부 파일 전체 제거"), true, kBand);
  AddButton(kAddReceiver, "btn_circle_add.png", QStringLiteral(u"새 수신자 추가"), true, kBand);
  AddButton(kRemoveReceivers, "btn_circle_del_all.png", QStringLiteral(u"수신자 전체 제거"), true, kBand);
  AddButton(kSend, "", CString(), true, kWhite, QStringLiteral(u"전송"), "form_btn_blue.png");
  AddButton(kCancel, "", CString(), true, kWhite, QStringLiteral(u"취소"), "form_btn_white.png");
  if (!state_.attachingAllowed) {
    for (UINT id : std::initializer_list<UINT>{kAddFile, kRemoveFiles, kPicture, kCapture, kAttachFold, kAttachFold + kFoldCloseOffset})
      if (CUSkinButton* b = Button(id)) b->ShowWindow(SW_HIDE);
    state_.attachOpen = false;
  }
}

void CMessageView::CreateReadingControls() {
  const bool replyAll = ClientIniIs("MESSAGE", "USE_REPLY_ALL", "Y", "Y");
  senderList_.Create(QStringLiteral(u"발신자 목록"), CRect(0, 0, 0, 0), this, kSenderList, kWhite,
                     "scrollbar_white.png", TRUE, FALSE, FALSE, FALSE, 16);
  senderList_.SetAcceptedDrops(0, 0, 0);
  senderList_.OnInitialUpdate();
  AddButton(kReply, "", CString(), false, kWhite, QStringLiteral(u"답장"), "form_btn_blue.png");
  if (replyAll) AddButton(kReplyAll, "", CString(), false, kWhite, QStringLiteral(u"전체회신"), "form_btn_blue.png");
  AddButton(kForward, "", CString(), true, kWhite, QStringLiteral(u"전달"), "form_btn_blue.png");
  AddButton(kDelete, "", CString(), true, kWhite, QStringLiteral(u"삭제"), "form_btn_white.png");
  AddButton(kClose, "", CString(), true, kWhite, QStringLiteral(u"닫기"), "form_btn_white.png");
  body_.SetReadOnly(TRUE);
  AddButton(kDownloadAll, "btn_circle_download_all.png", QStringLiteral(u"첨부파일 모두 다운로드"), true, kBand);
  if (!IsSite11Edition() ||
      UserSetting("USE_SENDER_OPEN_TALK") == QLatin1String("Y"))
    AddButton(kChat, "btn_circle_chat.png", QStringLiteral(u"대화하기"), true, kBand);
  AddButton(kResend, "", CString(), true, kWhite, QStringLiteral(u"재전송"), "form_btn_blue.png");
  const Gdiplus::ARGB band = 0xFFF2F2F2;
  subjectLabel_.CreateLabel(CRect(0, 0, 0, 0), this, band, 0xFF000000, 16, 0, TRUE,
                            qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  timeLabel_.CreateLabel(CRect(0, 0, 0, 0), this, band, 0xFF000000, 16, 0, FALSE,
                         qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  labelsCreated_ = true;
  if (!state_.attachingAllowed) {
    for (UINT id : std::initializer_list<UINT>{kDownloadAll, kAttachFold, kAttachFold + kFoldCloseOffset})
      if (CUSkinButton* b = Button(id)) b->ShowWindow(SW_HIDE);
    state_.attachOpen = false;
  }
}

void CMessageView::CreateLists() {
  const bool composing = Composes();
  attachList_.Create(QStringLiteral(u"첨부파일 목록"), CRect(0, 0, 0, 0), this, kAttachList, kWhite,
                     "scrollbar_white.png", TRUE, composing ? FALSE : TRUE, composing ? TRUE : FALSE, TRUE, 16);
  attachList_.SetAcceptedDrops(0, 0, composing ? 1 : 0);
  attachList_.OnInitialUpdate();
  attachSplitter_.Create(this, TRUE);
  if (record_.shellFiles != 0 && (record_.mode & 2) != 0)
    RegisterWindowHandle(RegisteredWindow::kNoteFileList, attachList_.GetSafeHwnd());
  receiverList_.Create(QStringLiteral(u"수신자 목록"), CRect(0, 0, 0, 0), this, kReceiverList, kWhite,
                       "scrollbar_white.png", TRUE, FALSE, composing ? TRUE : FALSE, TRUE, 16);
  receiverList_.SetAcceptedDrops(composing ? 1 : 0, composing ? 1 : 0, 0);
  receiverList_.OnInitialUpdate();
  receiverSplitter_.Create(this, TRUE);
  AddButton(kReadStatus, "btn_circle_unread.png",
            QStringLiteral(u"수신확인\r\n(※ 부서 전송은 수신자만 표시됩니다.)"), false, kBand);
}

void CMessageView::ShowFoldButton(UINT id, bool open) {
  CUSkinButton* openButton = Button(id);
  CUSkinButton* closeButton = Button(id + kFoldCloseOffset);
  if (openButton != nullptr) openButton->ShowWindow(open ? SW_HIDE : SW_SHOW);
  if (closeButton != nullptr) closeButton->ShowWindow(open ? SW_SHOW : SW_HIDE);
}

int CMessageView::OnCreate(LPCREATESTRUCT cs) {
  LoadHotKeys();
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  fontTitle_ = FaceFont(16, FW_BOLD);
  fontLarge_ = FaceFont(17, FW_NORMAL);
  fontBody_ = FaceFont(14, FW_NORMAL);
  fontSmall_ = FaceFont(15, FW_NORMAL);
  CString addFile = UserSetting("USE_ADD_FILE");
  if (addFile.isEmpty()) addFile = ReadIniCached("CLIENT", "USE_ADD_FILE", "Client.ini", "Y");
  state_.attachingAllowed = addFile != QLatin1String("N");
  CreateTitleButtons();
  if (Reads()) {
    AddButton(kSenderFold, "btn_info_open.png", QStringLiteral(u"발신자 리스트 열기"), false, kBand);
    AddButton(kSenderFold + kFoldCloseOffset, "btn_info_close.png", QStringLiteral(u"발신자 리스트 닫기"), false,
              kBand);
  } else if (Composes()) {
    AddButton(kReserve, "btn_msg_clock.png", QStringLiteral(u"예약전송"), true, kBand);
  }
  if (!Composes()) {
    printEdit_.Create(WS_CHILD | ES_MULTILINE | ES_READONLY, CRect(0, 0, 0, 0), this, kPrintEdit);
    const bool print = ClientIniIs("CLIENT", "USE_PRINT", "Y", "Y");
    AddButton(kPrint, "btn_msg_print.png", QStringLiteral(u"인쇄"), print, kBand);
  }
  AddButton(kAttachFold, "btn_info_open.png", QStringLiteral(u"첨부파일 리스트 열기"), false, kBand);
  AddButton(kAttachFold + kFoldCloseOffset, "btn_info_close.png", QStringLiteral(u"첨부파일 리스트 닫기"), false,
            kBand);
  AddButton(kReceiverFold, "btn_info_open.png", QStringLiteral(u"수신자 리스트 열기"), false, kBand);
  AddButton(kReceiverFold + kFoldCloseOffset, "btn_info_close.png", QStringLiteral(u"수신자 리스트 닫기"), false,
            kBand);
  CreateCheckBoxes();
  if (Reads()) ShowFoldButton(kSenderFold, state_.senderOpen);
  body_.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 0, 0), this, kBody, FALSE, FALSE,
               QStringLiteral("MESSAGE_FONT"));
  body_.SetFont(fontBody_);
  body_.messageKind = static_cast<WORD>(record_.mode);
  if (Composes()) body_.SetPictureCounter(record_.pictureCount);
  if (Composes()) CreateComposeControls();
  else CreateReadingControls();
  CreateLists();
  state_.importantBox = CheckBox(kImportant) != nullptr;
  state_.replyAll = Button(kReplyAll) != nullptr;
  state_.capture = Button(kCapture) != nullptr;
  state_.dragCapture = Button(kDragCapture) != nullptr;
  state_.individualOption = IndividualOption();
  state_.receiptOption = ReceiptOption();
  if (LoadsAtCreation()) {
    LoadNote();
  } else {
    FillComposeForm();
    if (ClientIniIs("MESSAGE", "FOCUS_ON_SUBJECT", "N", "Y") && subjectCreated_) subject_.SetFocus();
    else body_.SetFocus();
  }
  ShowFoldButton(kReceiverFold, state_.receiverOpen);
  if (!state_.attachingAllowed) attachList_.ShowWindow(SW_HIDE);
  else ShowFoldButton(kAttachFold, state_.attachOpen);
  return 0;
}

void CMessageView::OnDestroy() {
  if (Composes() && !bodyFont_.face.isEmpty())
    CDBEmulator::GetInstance().SetConfigValue("MESSAGE_FONT", FormatFontRecord(bodyFont_));
  if (record_.shellFiles != 0 && RegisteredWindowHandle(RegisteredWindow::kNoteFileList) == attachList_.GetSafeHwnd())
    RegisterWindowHandle(RegisteredWindow::kNoteFileList, 0);
  CUSkinView::OnDestroy();
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.SetConfigValue("ReceiverListHeight", QString::number(state_.receiverHeight));
  store.SetConfigValue("AttachListHeight", QString::number(state_.attachHeight));
  store.SetConfigValue("MessageViewTab", QStringLiteral("%1:%2:%3")
                                             .arg(state_.senderOpen ? 1 : 0)
                                             .arg(state_.attachOpen ? 1 : 0)
                                             .arg(state_.receiverOpen ? 1 : 0));
}

void CMessageView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  FitNoteLists(cy, Reads() && state_.senderOpen, state_.receiverHeight, state_.attachHeight);
  ApplyLayout(cx, cy);
}

void CMessageView::ApplyLayout(int cx, int cy) {
  state_.pictureHeight = picturePath_.isEmpty() ? 0 : static_cast<int>(pictureHeight_);
  state_.importantNote = Reads() && important_ != 0;
  if (CUSkinCheckBox* box = CheckBox(kImportant)) state_.importantWidth = box->GetFitWidth();
  if (CUSkinCheckBox* box = CheckBox(kIndividual)) state_.individualWidth = box->GetFitWidth();
  if (CUSkinCheckBox* box = CheckBox(kReadNotify)) state_.receiptWidth = box->GetFitWidth();
  if (CUSkinButton* b = Button(kDownloadAll)) {
    state_.downloadAllWidth = b->GetImageWidth();
    state_.downloadAllHeight = b->GetImageHeight();
  }
  const std::map<UINT, CRect> rects = ComputeNoteViewLayout(state_, cx, cy);
  const bool readingButtons = Button(kReply) && Button(kForward) && Button(kDelete) && Button(kClose) && Button(kResend);
  for (const auto& [id, rect] : rects) {
    if ((id == kIndividual || id == kReadNotify) && !Composes()) continue;
    if ((id == kReply || id == kReplyAll || id == kForward || id == kDelete || id == kClose || id == kResend) &&
        !readingButtons)
      continue;
    if (id == kAttachFold && !state_.attachingAllowed) continue;
    if (id == kLayoutSubjectLabel || id == kLayoutTimeLabel) {
      CUSkinLabel& label = id == kLayoutSubjectLabel ? subjectLabel_ : timeLabel_;
      if (labelsCreated_) label.MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
      continue;
    }
    if (id == kLayoutAttachSplitter || id == kLayoutReceiverSplitter) continue;
    if (CWnd* control = Control(id)) control->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
    if (id >= kSenderFold && id <= kReceiverFold)
      if (CUSkinButton* second = Button(id + kFoldCloseOffset))
        second->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
  }
  if (CWnd* restore = Button(kRestore)) {
    const CRect& r = rects.at(kRestore);
    restore->MoveWindow(r.left, r.top, r.Width(), r.Height());
  }
  attachSplitter_.MoveBar(rects.at(kLayoutAttachSplitter).top);
  receiverSplitter_.MoveBar(rects.at(kLayoutReceiverSplitter).top);
  if (Composes()) {
    CRect body;
    body_.GetClientRect(&body);
    attachSplitter_.SetRange(-body.Height(), state_.attachHeight + 1);
    receiverSplitter_.SetRange(-body.Height(), state_.receiverHeight + 1);
  }
  Invalidate();
}

void CMessageView::RepositionSplitters() {
  CRect client;
  GetClientRect(&client);
  const int R = state_.receiverOpen ? state_.receiverHeight : 0;
  const int A = state_.attachOpen ? state_.attachHeight : 0;
  attachSplitter_.MoveBar(client.Height() - A - R - 106);
  receiverSplitter_.MoveBar(client.Height() - R - 68);
}

LRESULT CMessageView::OnSplitterMoved(WPARAM wParam, LPARAM lParam) {
  const int offset = static_cast<int>(wParam);
  const HWND splitter = static_cast<HWND>(lParam);
  if (splitter == attachSplitter_.GetSafeHwnd()) {
    CRect list;
    attachList_.GetWindowRect(&list);
    state_.attachHeight = SplitterListHeight(list.Height(), offset);
  } else if (splitter == receiverSplitter_.GetSafeHwnd()) {
    CRect list;
    receiverList_.GetWindowRect(&list);
    state_.receiverHeight = SplitterListHeight(list.Height(), offset);
  } else {
    return 0;
  }
  Invalidate();
  CRect client;
  GetClientRect(&client);
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  return 0;
}

void CMessageView::ToggleFold(UINT id) {
  bool* open = id == kSenderFold ? &state_.senderOpen : id == kAttachFold ? &state_.attachOpen : &state_.receiverOpen;
  *open = !*open;
  ShowFoldButton(id, *open);
  CRect client;
  GetClientRect(&client);
  OnSize(SIZE_RESTORED, client.Width(), client.Height());
}

void CMessageView::OnMaximizedChanged(BOOL maximized) {
  if (CUSkinButton* b = Button(kMaximize)) b->ShowWindow(maximized ? SW_HIDE : SW_SHOW);
  if (CUSkinButton* b = Button(kRestore)) b->ShowWindow(maximized ? SW_SHOW : SW_HIDE);
}

void CMessageView::EnableSend() {
  if (Composes())
    if (CUSkinButton* send = Button(kSend)) send->EnableWindow(TRUE);
}

void CMessageView::DisableSend() {
  if (Composes())
    if (CUSkinButton* send = Button(kSend)) send->EnableWindow(FALSE);
}

void CMessageView::OnSetFocus(CWnd*) {
  if (body_.GetSafeHwnd() != 0) body_.SetFocus();
}

void CMessageView::OnCommandId(UINT id) { RunCommand(id); }

void CMessageView::OnFaceChanged() {
  ApplyFontBar(0);
  body_.SetFocus();
}

void CMessageView::RunCommand(UINT id) {
  CWnd* frame = GetParent();
  switch (id) {
    case kMinimize:
      if (frame != nullptr) frame->ShowWindow(SW_MINIMIZE);
      break;
    case kMaximize:
      if (frame != nullptr) frame->ShowWindow(SW_MAXIMIZE);
      OnMaximizedChanged(TRUE);
      break;
    case kRestore:
      if (frame != nullptr) frame->ShowWindow(SW_RESTORE);
      OnMaximizedChanged(FALSE);
      break;
    case kCloseTop:
    case kCancel:
    case kClose:
      CMessageTimeSelector::CloseOpenPickers();
      if (frame != nullptr) frame->PostMessage(WM_CLOSE);
      break;
    case kSenderFold:
    case kAttachFold:
    case kReceiverFold:
      ToggleFold(id);
      break;
    case kSend:
      OnSend();
      break;
    default:
      if (RunWritingCommand(id) || RunAnswerCommand(id)) break;
      // No other command id belongs to this window; one that arrives is logged.
      DebugLog("note view: command %d is not handled here\n", static_cast<int>(id));
      break;
  }
}

void CMessageView::ApplyFontBar(int toggle) {
  if (!faceCreated_) return;
  FONT_DATA font;
  CString face;
  if (face_.GetCurSel() >= 0) face_.GetLBText(face_.GetCurSel(), face);
  font.face = face.isEmpty() ? qv::SiteValues().Get(&SiteEditionValues::defaultFontFace) : face;
  font.size = size_.GetText().toInt() * 10;
  font.bold = fontBold_;
  font.underline = fontUnderline_;
  font.italic = fontItalic_;
  font.colour = fontColour_;
  bodyFont_ = font;
  if (toggle == 1) body_.ToggleSelectionEffect(CFE_BOLD, fontBold_ ? CFE_BOLD : 0);
  else if (toggle == 2) body_.ToggleSelectionEffect(CFE_ITALIC, fontItalic_ ? CFE_ITALIC : 0);
  else if (toggle == 3) body_.ToggleSelectionEffect(CFE_UNDERLINE, fontUnderline_ ? CFE_UNDERLINE : 0);
  else body_.ApplyFontData(font, FALSE, FALSE, 63, FALSE);
  if (CUSkinButton* b = Button(kBold)) b->SetSelected(fontBold_);
  if (CUSkinButton* b = Button(kItalic)) b->SetSelected(fontItalic_);
  if (CUSkinButton* b = Button(kUnderline)) b->SetSelected(fontUnderline_);
}

void CMessageView::ReflectFont(const FONT_DATA& font) {
  if (!Composes() || !faceCreated_) return;
  if (!font.face.isEmpty()) face_.SelectFace(font.face);
  size_.SetText(QString::number(font.size / 10));
  fontBold_ = font.bold ? 1 : 0;
  fontItalic_ = font.italic ? 1 : 0;
  fontUnderline_ = font.underline ? 1 : 0;
  fontColour_ = font.colour;
  if (CUSkinButton* b = Button(kBold)) b->SetSelected(fontBold_);
  if (CUSkinButton* b = Button(kItalic)) b->SetSelected(fontItalic_);
  if (CUSkinButton* b = Button(kUnderline)) b->SetSelected(fontUnderline_);
}

LRESULT CMessageView::OnFontChanged(WPARAM wParam, LPARAM) {
  if (const auto* font = reinterpret_cast<const FONT_DATA*>(wParam)) ReflectFont(*font);
  return 0;
}

LRESULT CMessageView::OnListUserCount(WPARAM wParam, LPARAM) {
  userCount_ = qv::TakePostedValue<CString>(wParam).toInt();
  Invalidate();
  return 0;
}

LRESULT CMessageView::OnListGroupCount(WPARAM wParam, LPARAM) {
  groupCount_ = qv::TakePostedValue<CString>(wParam).toInt();
  Invalidate();
  return 0;
}

LRESULT CMessageView::OnListFileCount(WPARAM wParam, LPARAM) {
  fileCount_ = qv::TakePostedValue<CString>(wParam).toInt();
  Invalidate();
  return 0;
}

// The attachment list asks before it adds files: the files already attached and the
// pictures inside the body count as well.
LRESULT CMessageView::OnCollectFiles(WPARAM wParam, LPARAM) {
  auto* files = reinterpret_cast<CStringArray*>(wParam);
  if (files == nullptr) return 0;
  CStringArray attached;
  attachList_.GetFilePaths(attached);
  *files += attached;
  std::vector<QImage> bitmaps;
  CStringArray links;
  body_.GetObjectFiles(bitmaps, links);
  *files += links;
  return 0;
}

LRESULT CMessageView::OnGetRecipientIds(WPARAM wParam, LPARAM) {
  auto* ids = reinterpret_cast<CStringArray*>(wParam);
  if (ids == nullptr) return 0;
  CStringArray users;
  receiverList_.GetUserIds(users);
  *ids += users;
  return 0;
}

LRESULT CMessageView::OnEmoticonPicked(WPARAM wParam, LPARAM) {
  const CString text = qv::TakePostedValue<CString>(wParam);
  if (body_.GetSafeHwnd() == 0) return 0;
  body_.ReplaceSel(text);
  body_.SetSel(-1, -1);
  body_.SetFocus();
  return 0;
}

LRESULT CMessageView::OnReservedTime(WPARAM wParam, LPARAM lParam) {
  const CString text = qv::TakePostedValue<CString>(wParam);
  reserved_ = lParam != 0 ? 1 : 0;
  reserveTime_ = reserved_ != 0 ? LocalMinuteTimeToServer(text) : CString();
  return 0;
}

LRESULT CMessageView::OnReserveHint(WPARAM wParam, LPARAM) {
  const CString text = qv::TakePostedValue<CString>(wParam);
  CString hint = text;
  if (text.contains(QStringLiteral(u"년")) && text.contains(QStringLiteral(u"월")) &&
      text.contains(QStringLiteral(u"일"))) {
    const CString after = text.mid(text.indexOf(QStringLiteral(u"년")) + 1);
    hint = QStringLiteral("[%1 %2 ] %3").arg(after, QStringLiteral(u"예약전송"),
                                            Text("ST_CONTENT_HINT", u"내용을 입력해주세요"));
  }
  if (body_.IsHintOrEmpty()) body_.SetHintText(hint, RGB(0x97, 0x97, 0x97));
  Invalidate();
  CRect client;
  GetClientRect(&client);
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  return 0;
}

// A user record arrived: the receivers' labels are written anew from the cache.
LRESULT CMessageView::OnUserInfo(WPARAM, LPARAM) {
  CStringArray ids;
  receiverList_.GetUserIds(ids);
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (const CString& id : ids) {
    const User* user = store.FindUser(id);
    if (user == nullptr) continue;
    const CStringArray fields = user->info.split(QLatin1Char('#'));
    if (fields.size() >= 3) receiverList_.ReplaceUserEntry(id, FormatUserNameList(fields));
  }
  Invalidate();
  return 0;
}

LRESULT CMessageView::OnLoadNote(WPARAM, LPARAM) {
  LoadNote();
  return 0;
}

// Files dropped on the body become links to them at the caret, grey, "," between
// two; the dropping body keeps the array.
LRESULT CMessageView::OnInsertFileLinks(WPARAM, LPARAM lParam) {
  const auto* paths = reinterpret_cast<const CStringArray*>(lParam);
  if (paths == nullptr || body_.GetSafeHwnd() == 0) return 0;
  body_.SetFocus();
  for (qsizetype i = 0; i < paths->size(); ++i) {
    const CString& path = (*paths)[i];
    if (i > 0) body_.ReplaceSel(QStringLiteral(","));
    const CString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const CString address = QStringLiteral("FILE://") + UrlEncodeAnsi(path);
    const CString rtf = QStringLiteral("{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"%1\"}}{\\fldrslt{%2}}}}")
                            .arg(RtfEscapeText(address).remove(QLatin1Char('"')), RtfEscapeText(name));
    LONG start = 0, end = 0;
    body_.GetSel(start, end);
    const LONG before = body_.GetTextLength() - (end - start);
    body_.StreamInRtf(rtf.toLatin1(), true);
    const LONG after = start + body_.GetTextLength() - before;
    CHARFORMAT2 grey;
    grey.dwMask = CFM_COLOR;
    grey.crTextColor = RGB(0xC8, 0xC8, 0xC8);
    body_.SetSel(start, after);
    body_.SetSelectionCharFormat(grey);
    body_.SetSel(after, after);
  }
  return 0;
}

void CMessageView::NoticeOverFrame(const CString& text) {
  CWnd* frame = GetParent();
  ShowAlertBox(text, frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd());
}

void CMessageView::SystemMessageBox(const CString& text, UINT icon) {
  MessageBox(GetSafeHwnd(), text, GetApplicationName(), MB_OK | icon);
}

BOOL CMessageView::PreTranslateMessage(MSG* msg) {
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && DispatchHotKey(static_cast<UINT>(msg->wParam)))
    return TRUE;
  return CUSkinView::PreTranslateMessage(msg);
}
