// The Message page of both generations: building the rows the switches ask for,
// loading and writing the values, the background previews with their pickers and the
// picture dialog, the folder pickers, the blocked-user buttons, the delete-all
// questions, the second generation's interval choosers, painting and layout.
#include "settings/message_page.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>

#include "chat/rooms/room_delete.h"
#include "chat/window/background_pickers.h"
#include "chat/window/room_background_value.h"
#include "common/alert_box.h"
#include "common/launch_values.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/picture_processing.h"
#include "common/settings_reader.h"
#include "common/shell_folders.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "notes/box/delete_all_notes.h"
#include "platform/draw/draw_text.h"
#include "platform/open_file_dialog.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "settings/choice_boxes.h"
#include "settings/deletion_intervals.h"
#include "settings/settings_window_messages.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kTabChat = 1;
constexpr int kTabMessage = 2;
const CString kMoreImagesTip = QStringLiteral(u"클릭하시면 더 많은 이미지를 볼 수 있습니다.");
const CString kPictureFilter = QStringLiteral("Image Files (bmp,jpg,png,gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif||");
const CString kSignInFirst = QStringLiteral(u"로그인 후 사용할수 있습니다.");

CUFont* FaceFont(int size, int weight = 400) {
  return CGdiMgr::GetInstance().GetFont(size, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

int Site(int SiteProfileValues::*field) { return qv::SiteProfile().Get(field); }
bool UsesTab(int bit) { return GETSINGLE(CMessengerMgr).UsesMainFunction(bit); }
// A folder does not count as a file, so a stored path that names a directory is treated like a
// missing picture.
bool FileExists(const CString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }
// The comparison is exact: a lower-case "y" or a missing value reads as no.
bool IsYes(const CString& value) { return value == QLatin1String("Y"); }
CString YesNo(bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); }

// A bare settings-table folder with "[PP]" expanded, or the default folder of its kind.
CString StoredFolder(const char* key, CString (*defaultFolder)()) {
  const CString folder = ExpandProgramFolder(CDBEmulator::GetInstance().GetConfigValue(key));
  return folder.isEmpty() ? defaultFolder() : folder;
}

// The settings table is asked first and Client.ini only when the table holds nothing. Any value
// other than exactly "N" places the rows, so an unset or misspelt switch shows them.
bool FolderRowsPlaced() {
  CString value = CDBEmulator::GetInstance().GetConfigValue("USE_ADD_FILE");
  if (value.isEmpty()) value = ReadSetting("CLIENT", "USE_ADD_FILE", "Client.ini", "Y");
  return value != QLatin1String("N");
}

// The inner read of Client.ini supplies the fallback of the outer read, and "0" is the last
// resort, so the result is "0" when neither read finds a value.
CString IntervalDefault(const char* key) {
  return ReadSetting("MESSAGE", key, CString(), ReadSetting("MESSAGE", key, "Client.ini", "0"));
}

// Controls a site does not use are never created, so the layout code can place every control
// without asking first. Widths computed from a narrow page can turn negative, and they are cut to
// 0 here before MoveWindow sees them.
void Place(CWnd& window, int x, int y, int w, int h) {
  if (window.GetSafeHwnd() != 0) window.MoveWindow(x, y, std::max(0, w), std::max(0, h), TRUE);
}

}  // namespace

// Some handlers merely open a window, and its outcome arrives as one of the UM_ messages: a colour
// or pattern in OnBackgroundChosen, a yes or no in OnConfirmAnswer, the proxy in
// OnProxyReceiverChosen. A new dialog of that kind needs both its command and its answer mapped.
BEGIN_MESSAGE_MAP(CConfigurationMessage, CSettingsPage)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_COMMAND(ID_MESSAGE_COLOUR, &CConfigurationMessage::OnColorRadio)
  ON_COMMAND(ID_MESSAGE_PATTERN, &CConfigurationMessage::OnPatternRadio)
  ON_COMMAND(ID_MESSAGE_PICTURE, &CConfigurationMessage::OnPictureRadio)
  ON_COMMAND(ID_MESSAGE_TALK_BROWSE, &CConfigurationMessage::OnBrowseTalkFolder)
  ON_COMMAND(ID_MESSAGE_NOTE_BROWSE, &CConfigurationMessage::OnBrowseNoteFolder)
  ON_COMMAND(ID_MESSAGE_BLOCK_TALK, &CConfigurationMessage::OnBlockTalkUsers)
  ON_COMMAND(ID_MESSAGE_BLOCK_NOTE, &CConfigurationMessage::OnBlockNoteUsers)
  ON_COMMAND(ID_ABSENT_CHECK, &CConfigurationMessage::OnAbsentCheck)
  ON_COMMAND(ID_ABSENT_PROXY, &CConfigurationMessage::OnChooseProxyReceiver)
  ON_COMMAND(ID_MESSAGE_DELETE_TALKS, &CConfigurationMessage::OnDeleteAllTalk)
  ON_COMMAND(ID_MESSAGE_DELETE_NOTES, &CConfigurationMessage::OnDeleteAllNotes)
  ON_COMMAND(ID_MESSAGE_TALK_INTERVAL, &CConfigurationMessage::OnTalkIntervalList)
  ON_COMMAND(ID_MESSAGE_NOTE_INTERVAL, &CConfigurationMessage::OnNoteIntervalList)
  ON_COMMAND(ID_MESSAGE_QUOTE_ORIGINAL, &CConfigurationMessage::OnOriginalMessageCheck)
  ON_MESSAGE(UM_USERS_CHOSEN, &CConfigurationMessage::OnProxyReceiverChosen)
  ON_MESSAGE(UM_BACKGROUND_CHOSEN, &CConfigurationMessage::OnBackgroundChosen)
  ON_MESSAGE(UM_PEER_ANSWER, &CConfigurationMessage::OnConfirmAnswer)
END_MESSAGE_MAP()

CConfigurationMessage::CConfigurationMessage(int generation) : generation_(generation) {
  // The page opens its file, folder and swatch dialogs through these three members, which can be
  // replaced. Every caller tests the member first: a cleared choosePicture or chooseFolder acts
  // like a cancelled dialog, and a cleared openPicker leaves the click without effect.
  choosePicture = [](CWnd* owner) { return ChooseFileToOpen(owner, kPictureFilter); };
  chooseFolder = [](const CString& initial) { return BrowseForFolder(initial); };
  // The picker pops up over the settings frame (a pop-up belongs to a top-level
  // window) and answers the page.
  openPicker = [](short kind, CWnd* page) {
    CWnd* frame = page->GetTopLevelParent();
    PopUpBackgroundPicker(kind, frame != nullptr ? frame : page, page);
  };
}

CConfigurationMessage::~CConfigurationMessage() = default;

// Each kind has one bit, at the position of the kind less one: a site value of 5 (bits 1 and 4)
// offers kinds 1 and 3, colour and picture, but not pattern. The second generation ignores the
// site value and offers all three.
bool CConfigurationMessage::Offers(short kind) const {
  return Second() || (Site(&SiteProfileValues::talkBackgroundKinds) & (1 << (kind - 1))) != 0;
}

// ---- building ----

void CConfigurationMessage::MakeLabel(CUSkinLabel& label, const CString& text, int size, bool bold,
                                      Gdiplus::ARGB colour) {
  // Like the page's other controls, a label starts with an empty rectangle and gets its real place
  // from the layout that OnSize runs.
  label.CreateLabel(CRect(), this, 0xFFFFFFFF, colour, size, 0, bold ? TRUE : FALSE, CString());
  label.SetText(text);
  label.ShowWindow(SW_SHOW);
}

// Both generations' button pictures are four-state strips: read as one picture, a
// button wider than a frame showed the next frame's edge in its right part.
void CConfigurationMessage::MakeButton(CUSkinButton& button, UINT id, const CString& caption, const char* image,
                                       int size) {
  button.Create(caption, WS_CHILD | WS_VISIBLE, CRect(), this, id);
  button.SetSkin(GetSkinImagePath(image), kWhite, RGB(0x33, 0x33, 0x33), size, TRUE);
}

void CConfigurationMessage::MakeIntervalList(CUDropDownList& list, UINT id) {
  list.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(), this, id);
  list.SetSkin(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
               GetSkinImagePath("form_select_box_disable.png"), 16, RGB(0, 0, 0));
  // The position in this list is what LoadIntervals selects and what Apply turns back into a
  // stored value. The generation and the mandatory flag must therefore be the same in all three
  // places, or a position would stand for a different interval.
  for (const CString& choice : IntervalChoices(generation_, Site(&SiteProfileValues::autoDeleteMandatory) != 0))
    list.AddItem(CString(), choice);
  list.SetCurSel(0);
  // A locked list still shows the interval. Apply goes by the window handle and not by the enabled
  // state, so it writes the shown value back as well.
  if (Site(&SiteProfileValues::autoDeleteIntervalLocked) != 0) list.EnableWindow(FALSE);
}

void CConfigurationMessage::MakeFolderRow(CUSkinEdit& edit, UINT editId, CUSkinButton& button, UINT buttonId) {
  edit.Create(WS_CHILD | WS_VISIBLE, CRect(), this, editId);
  edit.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                  GetSkinImagePath("form_input_disable.png"), kWhite, RGB(0, 0, 0), Second() ? 14 : 15, 1, FALSE,
                  CString(), RGB(0x99, 0x99, 0x99), 255, 0, FALSE, kWhite, FALSE);
  MakeButton(button, buttonId, QStringLiteral(u"찾아보기"), Second() ? "pop_btn_gray2.png" : "form_btn_white.png",
             Second() ? 14 : 15);
}

void CConfigurationMessage::MakeNoteOption(CUSkinCheckBox& box, UINT id, const CString& caption) {
  box.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(), this, id);
  box.SetSkin(GetSkinImagePath("form_checkbox15.png"), caption, 0, kWhite, 16, RGB(0x33, 0x33, 0x33));
}

// The order matters: the block-row switch is read before the sections that depend on it, the
// controls exist before LoadSettings fills them, and the stored background is parsed before
// LoadBackgroundPreviews picks its images. The first generation builds a section only when the
// client uses that tab; the second always builds both.
int CConfigurationMessage::OnCreate(LPCREATESTRUCT cs) {
  if (CSettingsPage::OnCreate(cs) == -1) return -1;
  const bool chats = UsesTab(kTabChat), notes = UsesTab(kTabMessage);
  SetWindowText(notes && !chats ? QStringLiteral(u"쪽지") : (chats && !notes ? QStringLiteral(u"대화")
                                                                             : QStringLiteral(u"쪽지")));
  pageFont_ = FaceFont(Second() ? 14 : 15);
  chooserFont_ = FaceFont(16);
  // Both sections and the second generation's chooser rectangles depend on this flag, so it has to
  // be known before any of them is built.
  blockRows_ = ReadIniCached("CLIENT", "USE_BLOCK_MENU", "Client.ini", "[H]N") == QLatin1String("Y");
  if (Second() || chats) BuildChatSection();
  if (Second() || notes) BuildNoteSection();
  // Runs after both sections because it may have to hide the interval labels they create.
  if (Second()) BuildSecondGenerationChoosers();
  if (IsYes(ReadSetting("CLIENT", "USE_DELETE_MESSAGE", "Client.ini", "N"))) {
    MakeLabel(notice_,
              ReadSetting("CLIENT", "DELETE_MESSAGE", "Client.ini",
                          QStringLiteral(u"※ 열어보지 않은 첨부파일은 보낸 날짜 기준으로 7일 후에 자동 삭제됩니다.")),
              Second() ? 14 : 20, false, 0xFFFF0000);
  }
  if (Second()) {
    if (Site(&SiteProfileValues::popupMsgInstantOption) != 0)
      MakeNoteOption(popupNote_, ID_MESSAGE_POPUP_NOTE, QStringLiteral(u"쪽지 도착시 화면에 나타납니다."));
    MakeNoteOption(quoteOriginal_, ID_MESSAGE_QUOTE_ORIGINAL, QStringLiteral(u"회신/전달 시 원본메시지를 포함합니다."));
    MakeNoteOption(oneClickRead_, ID_MESSAGE_ONE_CLICK_READ,
                   QStringLiteral(u"쪽지목록에서 한 번 클릭으로 읽음표시로 바꿉니다."));
  }
  LoadSettings();
  // BuildChatSection has already selected position 0, so only a higher mode needs setting. The
  // list does not exist when the first generation runs without the chat tab.
  if (pictureMode_ > 0 && pictureModeList_.GetSafeHwnd() != 0) pictureModeList_.SetCurSel(pictureMode_);
  LoadBackgroundPreviews();
  // A maximum width lets the tip text wrap over several lines, and the 30000 milliseconds keep it
  // up for half a minute.
  ToolTip().SetMaxTipWidth(300);
  ToolTip().SetDelayTime(TTDT_AUTOPOP, 30000);
  return 0;
}

// Builds the chat rows in whichever form the switches ask for. A row that is left out has no
// window and its built flag stays unset; loading, layout and Apply test one or the other, so a new
// optional row needs the same tests there.
void CConfigurationMessage::BuildChatSection() {
  for (short kind = kBackgroundColour; kind <= kBackgroundPicture; ++kind) {
    if (!Offers(kind)) continue;
    CUSkinCheckBox& radio = Radio(kind);
    // The id is computed from the kind, so the colour, pattern and picture ids must stay
    // consecutive and in the order of the kinds; otherwise a click would reach another radio's
    // handler. The controls are plain check boxes, and CheckRadio is what makes them exclude each
    // other.
    radio.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(), this, ID_MESSAGE_COLOUR + kind - 1);
    radio.SetSkin(GetSkinImagePath(Second() ? "form_radiobtn15.png" : "form_radiobtn.png"), CString(), 0, kWhite, 16,
                  RGB(0, 0, 0));
    SetToolTipText(&radio, kMoreImagesTip);
  }
  MakeLabel(chatTitle_, QStringLiteral(u"대화"), 17, true, 0xFF333333);
  MakeLabel(backLabel_, Text("ST_MESSENGER_CONFIG_TALK_BACK_LABEL", u"대화창 기본 배경"), 15, false, 0xFF000000);
  // Only an explicit "N" in Client.ini drops the row, and the second generation does not ask.
  // There the label stands beside a painted box with an arrow button, so no drop-down list is
  // made.
  if (Second() || ReadIniCached("TALK", "USE_AUTO_DELETE", "Client.ini", "Y") != QLatin1String("N")) {
    talkIntervalRow_.built = true;
    MakeLabel(talkIntervalRow_.label, QStringLiteral(u"대화 내용 자동 삭제 주기"), 15, false, 0xFF000000);
    if (!Second()) MakeIntervalList(talkIntervalList_, 1004);
  }
  // The switch affects the first generation's layout alone. The edit is created in either case, so
  // LoadSettings can fill it and Apply writes the same folder back although the row takes no place
  // on the page.
  talkFolderPlaced_ = ReadIniCached("TALK", "USE_FILE_PATH", "Client.ini", "Y") != QLatin1String("N");
  talkFolderRow_.built = true;
  MakeLabel(talkFolderRow_.label, QStringLiteral(u"대화 중 받은 파일 저장 폴더"), 15, false, 0xFF000000);
  MakeFolderRow(talkFolderEdit_, Second() ? 1004 : 1006, talkBrowse_, ID_MESSAGE_TALK_BROWSE);
  if (blockRows_) {
    talkBlockRow_.built = true;
    MakeLabel(talkBlockRow_.label, Text("ST_MESSENGER_CONFIG_TALK_BLOCK_LABEL", u"다음 사용자로부터의 대화를 차단합니다."),
              15, false, 0xFF000000);
    MakeButton(blockTalk_, ID_MESSAGE_BLOCK_TALK, QStringLiteral(u"사용자 선택"),
               Second() ? "pop_btn_gray2.png" : "form_btn_white.png", Second() ? 14 : 15);
  }
  // Created without WS_VISIBLE, because CheckRadio shows the list while the picture radio is
  // checked. The position of an entry is the picture mode itself, both when OnCreate selects the
  // loaded mode and when BackgroundValueForApply reads it, so the entries must not be reordered.
  pictureModeList_.Create(CString(), WS_CHILD, CRect(), this, Second() ? 1007 : 1014);
  pictureModeList_.SetSkin(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                           GetSkinImagePath("form_select_box_disable.png"), 14, RGB(0, 0, 0));
  pictureModeList_.AddItem(CString(), QStringLiteral(u"바둑판"));
  pictureModeList_.AddItem(CString(), QStringLiteral(u"늘이기"));
  if (Second()) pictureModeList_.AddItem(CString(), QStringLiteral(u"맞춤"));
  pictureModeList_.SetCurSel(0);
  // The rows below, automatic deletion on closing and the delete-all button, belong to the first
  // generation.
  if (Second()) return;
  if (Site(&SiteProfileValues::useCloseTalkAutoDelete) != 0) {
    closeDeleteRow_.built = true;
    MakeLabel(closeDeleteRow_.label, QStringLiteral(u"대화창 닫기시 자동 삭제"), 15, false, 0xFF000000);
    closeDeleteList_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(), this, 1014);
    closeDeleteList_.SetSkin(GetSkinImagePath("form_select_box_normal.png"),
                             GetSkinImagePath("form_select_box_over.png"),
                             GetSkinImagePath("form_select_box_disable.png"), 16, RGB(0, 0, 0));
    closeDeleteList_.AddItem(CString(), QStringLiteral(u"삭제안함"));
    closeDeleteList_.AddItem(CString(), QStringLiteral(u"삭제"));
    closeDeleteList_.SetCurSel(0);
  }
  const int places = Site(&SiteProfileValues::deleteAllRoomsBits);
  // The button needs the bit of value 4: 4, 5 and 6 show it, 3 does not. The first test keeps
  // negative values out, since -1 has every bit set and would pass the bit test.
  if (places > 1 && (places & 4) != 0) {
    talkDeleteRow_.built = true;
    MakeLabel(talkDeleteRow_.label, QStringLiteral(u"대화함 전체 삭제"), 15, false, 0xFF000000);
    MakeButton(deleteTalks_, ID_MESSAGE_DELETE_TALKS, QStringLiteral(u"전체 삭제"), "btn_fontsetting_4letter.png", 14);
    // The button's state is taken from the main view flag at the moment the page is built.
    // OpenBlockedUsers asks the same flag when clicked and answers with the sign-in message
    // instead.
    deleteTalks_.EnableWindow(IsMainViewShownFlag() ? TRUE : FALSE);
    SetToolTipText(&deleteTalks_, Text("ST_TALK_DELETE_ALL_MENU_STRING", u"대화함 전체 삭제"));
  }
}

// Mirrors BuildChatSection for the notes: the same block switch, and the same rule that only "N"
// drops the interval row or the folder row's place. What follows the generation test, the absent
// section and the delete-all button, exists in the first generation only.
void CConfigurationMessage::BuildNoteSection() {
  MakeLabel(noteTitle_, QStringLiteral(u"쪽지"), 17, true, 0xFF333333);
  if (Second() || ReadIniCached("MESSAGE", "USE_AUTO_DELETE", "Client.ini", "Y") != QLatin1String("N")) {
    noteIntervalRow_.built = true;
    MakeLabel(noteIntervalRow_.label,
              Second() ? QStringLiteral(u"쪽지 내용 자동 삭제 주기") : QStringLiteral(u"쪽지 자동 삭제 주기"), 15, false,
              0xFF000000);
    if (!Second()) MakeIntervalList(noteIntervalList_, 1007);
  }
  // As with the chat folder, the flag decides about the place on the page and not about the edit,
  // which keeps carrying the stored folder from LoadSettings to Apply.
  noteFolderPlaced_ = ReadIniCached("MESSAGE", "USE_FILE_PATH", "Client.ini", "Y") != QLatin1String("N");
  noteFolderRow_.built = true;
  MakeLabel(noteFolderRow_.label, QStringLiteral(u"첨부 파일 기본 저장 폴더"), 15, false, 0xFF000000);
  MakeFolderRow(noteFolderEdit_, Second() ? 1007 : 1013, noteBrowse_, ID_MESSAGE_NOTE_BROWSE);
  if (blockRows_) {
    noteBlockRow_.built = true;
    MakeLabel(noteBlockRow_.label,
              Text("ST_MESSENGER_CONFIG_MESSAGE_BLOCK_LABEL", u"다음 사용자로부터의 쪽지를 차단합니다."), 15, false,
              0xFF000000);
    MakeButton(blockNote_, ID_MESSAGE_BLOCK_NOTE, QStringLiteral(u"사용자 선택"),
               Second() ? "pop_btn_gray2.png" : "form_btn_white.png", Second() ? 14 : 15);
  }
  if (Second()) return;
  if (CAbsentSection::Wanted()) absent_.Create(this);
  const int noteDeleteAll = Site(&SiteProfileValues::noteDeleteAllOption);
  // The lowest bit asks for the button: 1 and 3 show it, 2 does not. The comparison with 0 keeps a
  // negative value such as -1 from passing the bit test.
  if (noteDeleteAll > 0 && (noteDeleteAll & 1) != 0) {
    noteDeleteRow_.built = true;
    MakeLabel(noteDeleteRow_.label, QStringLiteral(u"쪽지함 전체 삭제"), 15, false, 0xFF000000);
    MakeButton(deleteNotes_, ID_MESSAGE_DELETE_NOTES, QStringLiteral(u"전체 삭제"), "btn_fontsetting_4letter.png", 14);
    deleteNotes_.EnableWindow(IsMainViewShownFlag() ? TRUE : FALSE);
    SetToolTipText(&deleteNotes_, Text("ST_MESSAGE_DELETE_ALL_TOOLTIP", u"쪽지함 알림 / 수신함 / 발신함 데이터 모두 삭제"));
  }
}

// The chooser rectangles are fixed; the note one moves down under the blocked-user row.
void CConfigurationMessage::BuildSecondGenerationChoosers() {
  // These page coordinates serve painting, hit testing and layout alike. The note box sits 40
  // lower with the blocked-user row, which is exactly the step LayoutRows2 adds for that row; a
  // change to one number needs the other changed too.
  talkIntervalBox_ = CRect(195, 207, 378, 237);
  noteIntervalBox_ = blockRows_ ? CRect(195, 368, 378, 398) : CRect(195, 328, 378, 358);
  const bool mandatory = Site(&SiteProfileValues::autoDeleteMandatory) != 0;
  // Starting captions until LoadIntervals replaces them with those of the stored intervals. With
  // mandatory deletion the start is one day, since "not deleted" would contradict it.
  talkIntervalText_ = noteIntervalText_ = mandatory ? QStringLiteral(u"1일") : QStringLiteral(u"삭제안함");
  for (CUSkinButton* arrow : {&talkIntervalArrow_, &noteIntervalArrow_}) {
    arrow->Create(CString(), WS_CHILD | WS_VISIBLE, CRect(), this,
                  arrow == &talkIntervalArrow_ ? ID_MESSAGE_TALK_INTERVAL : ID_MESSAGE_NOTE_INTERVAL);
    arrow->SetSkin(GetSkinImagePath("msg_btn_dropdown2.png"), kWhite, RGB(0, 0, 0), 16, TRUE);
  }
  // Without the chooser everything made above is taken back. The empty rectangles are what
  // switches the feature off elsewhere: a point is never inside them, chooserRow skips them, and
  // TrackInterval refuses a hidden arrow.
  if (Site(&SiteProfileValues::autoDeleteChooserShown) != 0) return;
  talkIntervalArrow_.ShowWindow(SW_HIDE);
  noteIntervalArrow_.ShowWindow(SW_HIDE);
  talkIntervalBox_ = noteIntervalBox_ = CRect();
  talkIntervalText_.clear();
  noteIntervalText_.clear();
  talkIntervalRow_.label.ShowWindow(SW_HIDE);
  noteIntervalRow_.label.ShowWindow(SW_HIDE);
}

// ---- loading ----

void CConfigurationMessage::LoadSettings() {
  // The raw text is kept beside its parsed parts, because BackgroundValueForApply returns it
  // unchanged when no background radio is checked.
  loadedBackground_ = ReadSetting("MESSAGE", "TALK_BACKGROUND", CString(), CString());
  const RoomBackgroundChoice background = ParseRoomBackground(loadedBackground_, generation_, CString());
  kind_ = background.kind;
  valueText_ = background.value;
  colourIndex_ = background.colorIndex;
  patternIndex_ = background.patternIndex;
  pictureMode_ = background.pictureMode;
  // The folders are held in members as well as in the edits: where the first generation has not
  // built a section, its edit does not exist and Apply writes the member instead.
  talkFolder_ = StoredFolder("TALK_DOWNLOAD_FOLDER", &GetDefaultTalkDownloadFolder);
  noteFolder_ = StoredFolder("MESSAGE_DOWNLOAD_FOLDER", &GetDefaultMessageDownloadFolder);
  talkFolderEdit_.SetText(talkFolder_);
  noteFolderEdit_.SetText(noteFolder_);
  LoadIntervals();
  absent_.Load();
  if (closeDeleteList_.GetSafeHwnd() != 0) {
    const CString closeDelete = ReadSetting("TALK", "CLOSE_TALK_AUTO_DELETE", CString(), "N");
    closeDeleteList_.SetCurSel(IsYes(closeDelete) ? 1 : 0);
  }
  if (!Second()) return;
  if (popupNote_.GetSafeHwnd() != 0)
    popupNote_.SetCheck(IsYes(CDBEmulator::GetInstance().GetConfigValue("POPUP_MSG_INSTANT")) ? BST_CHECKED
                                                                                                : BST_UNCHECKED);
  // Only a stored "0" means off; a missing row or any other value counts as on. Apply knows just
  // two values, so a stored "3" becomes "7" there.
  quoteFlag_ = CDBEmulator::GetInstance().GetConfigValue("ORIGINALMSG_OPTION") == QLatin1String("0") ? 0 : 1;
  quoteOriginal_.SetCheck(quoteFlag_ != 0 ? BST_CHECKED : BST_UNCHECKED);
  oneClickRead_.SetCheck(IsYes(CDBEmulator::GetInstance().GetConfigValue("READ_MSG_ONECLICK")) ? BST_CHECKED
                                                                                               : BST_UNCHECKED);
}

// Reads an interval only for a row that was built, then shows it in the form of the generation: a
// caption for the second's painted boxes, a list position for the first.
void CConfigurationMessage::LoadIntervals() {
  const bool mandatory = Site(&SiteProfileValues::autoDeleteMandatory) != 0;
  if (talkIntervalRow_.built) talkInterval_ = IntervalDefault("TALK_DELETE_INTERVAL");
  if (noteIntervalRow_.built) noteInterval_ = IntervalDefault("MESSAGE_DELETE_INTERVAL");
  if (Second()) {
    // Leaving here keeps the captions empty, as BuildSecondGenerationChoosers set them for a site
    // without the chooser.
    if (Site(&SiteProfileValues::autoDeleteChooserShown) == 0) return;
    talkIntervalText_ = IntervalCaptionOf(talkInterval_);
    noteIntervalText_ = IntervalCaptionOf(noteInterval_);
    return;
  }
  if (talkIntervalList_.GetSafeHwnd() != 0)
    talkIntervalList_.SetCurSel(IntervalPositionOf(talkInterval_, generation_, mandatory));
  if (noteIntervalList_.GetSafeHwnd() != 0)
    noteIntervalList_.SetCurSel(IntervalPositionOf(noteInterval_, generation_, mandatory));
}

// An image that cannot be loaded is passed on as a null image, which PaintPreviews skips and
// PlacePreviews replaces with a fixed size.
QImage CConfigurationMessage::PreviewImage(const CString& skinImage) const {
  const QImage image(GetSkinImagePath(skinImage));
  if (!Second() || image.isNull()) return image;
  return MakeRoundedImage(image, 15, 0xFFFFFFFF);
}

// Falls back to the stock picture both when the file is gone and when it exists but cannot be
// decoded, so a stored path to a deleted picture still gives a usable preview. A readable picture
// is reduced to 90 by 110.
QImage CConfigurationMessage::PictureThumbnail(const CString& path) const {
  const QImage image = FileExists(path) ? QImage(path) : QImage();
  if (image.isNull()) return PreviewImage("chat_setting_picture.png");
  const QImage crop = MakeProfileThumbnail(image, 90, 110);
  return Second() ? MakeRoundedImage(crop, 15, 0xFFFFFFFF) : crop;
}

// The stored kind shows its chosen swatch and the others their first one: with pattern 4 stored,
// the previews are colour 0, pattern 4 and the stock picture. When a picture is stored but the
// site does not offer pictures, no radio is checked, and Apply then writes the loaded text back
// untouched.
void CConfigurationMessage::LoadBackgroundPreviews() {
  const bool picture = kind_ == kBackgroundPicture;
  if (kind_ != kBackgroundPicture || Offers(kBackgroundPicture)) {
    if (Offers(kBackgroundColour))
      previews_[0] = PreviewImage(ColourSwatchImageName(kind_ == kBackgroundColour ? colourIndex_ : 0));
    if (Offers(kBackgroundPattern))
      previews_[1] = PreviewImage(PatternSwatchImageName(kind_ == kBackgroundPattern ? patternIndex_ : 0));
    if (Offers(kind_)) CheckRadio(kind_);
  }
  if (Offers(kBackgroundPicture)) previews_[2] = PictureThumbnail(picture ? valueText_ : CString());
}

// ---- the background ----

bool CConfigurationMessage::RadioChecked(short kind) {
  CUSkinCheckBox& radio = Radio(kind);
  return radio.GetSafeHwnd() != 0 && radio.GetCheck() == BST_CHECKED;
}

// One radio at most; the picture-mode list shows only with the picture's.
void CConfigurationMessage::CheckRadio(short kind) {
  for (short k = kBackgroundColour; k <= kBackgroundPicture; ++k)
    if (Radio(k).GetSafeHwnd() != 0) Radio(k).SetCheck(k == kind ? BST_CHECKED : BST_UNCHECKED);
  if (pictureModeList_.GetSafeHwnd() != 0)
    pictureModeList_.ShowWindow(kind == kBackgroundPicture && RadioChecked(kBackgroundPicture) ? SW_SHOW : SW_HIDE);
}

// Sets the checks from kind_ after a cancelled picture dialog. Any kind other than colour or
// pattern is taken as a picture.
void CConfigurationMessage::RestoreRadios() {
  CheckRadio(kind_ == kBackgroundColour || kind_ == kBackgroundPattern ? kind_ : kBackgroundPicture);
}

// A click on this radio or the pattern one moves the check without touching kind_. If a picture
// dialog is then opened and cancelled, the page returns to the kind in kind_ and not to the radio
// clicked last.
void CConfigurationMessage::OnColorRadio() { CheckRadio(kBackgroundColour); }
void CConfigurationMessage::OnPatternRadio() { CheckRadio(kBackgroundPattern); }

void CConfigurationMessage::OnPictureRadio() {
  // valueText_ need not be a path: after a swatch choice in the second generation it holds an
  // index such as "3". Since that names no picture, the dialog opens first, and the radio is
  // checked only once a picture has been chosen.
  if (!FileExists(valueText_)) {
    ChoosePicture();
    return;
  }
  CheckRadio(kBackgroundPicture);
}

// Opens the dialog and, on an answer, updates preview, radio, kind and value together. An empty
// path means cancelled: nothing is stored and the checks go back to the former kind.
void CConfigurationMessage::ChoosePicture() {
  const CString path = choosePicture ? choosePicture(this) : CString();
  if (path.isEmpty()) {
    RestoreRadios();
    return;
  }
  previews_[2] = PictureThumbnail(path);
  // This one value is stored at once, whether or not the page is applied later. The background
  // itself waits in valueText_ until Apply.
  CDBEmulator::GetInstance().SetConfigValue("OldTalkBackImage", path);
  Invalidate();
  CheckRadio(kBackgroundPicture);
  kind_ = kBackgroundPicture;
  valueText_ = path;
}

// The picker sends the chosen index in wParam and the kind in lParam. Any kind but colour and
// pattern is ignored, because pictures come through ChoosePicture. The index is remembered in its
// own member, so switching between the two radios keeps both choices until Apply.
LRESULT CConfigurationMessage::OnBackgroundChosen(WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(wParam);
  if (lParam == kBackgroundColour) {
    previews_[0] = PreviewImage(ColourSwatchImageName(index));
    colourIndex_ = index;
  } else if (lParam == kBackgroundPattern) {
    previews_[1] = PreviewImage(PatternSwatchImageName(index));
    patternIndex_ = index;
  } else {
    return 0;
  }
  Invalidate();
  CheckRadio(static_cast<short>(lParam));
  // The first generation keeps the kind and the value text: a cancelled picture
  // dialog returns to the kind the page had before.
  if (Second()) {
    kind_ = static_cast<short>(lParam);
    valueText_ = QString::number(index);
  }
  return 0;
}

// Previews and chooser boxes are painted and not child windows, so their clicks arrive here and
// are matched against the rectangles of the last layout. A kind that is not offered or a hidden
// chooser has an empty rectangle and never matches.
void CConfigurationMessage::OnLButtonDown(UINT flags, CPoint point) {
  CSettingsPage::OnLButtonDown(flags, point);
  if (previewRects_[0].PtInRect(point) && Offers(kBackgroundColour)) {
    if (openPicker) openPicker(kBackgroundColour, this);
  } else if (previewRects_[1].PtInRect(point) && Offers(kBackgroundPattern)) {
    if (openPicker) openPicker(kBackgroundPattern, this);
  } else if (previewRects_[2].PtInRect(point) && Offers(kBackgroundPicture)) {
    ChoosePicture();
  } else if (Second() && talkIntervalBox_.PtInRect(point)) {
    OnTalkIntervalList();
  } else if (Second() && noteIntervalBox_.PtInRect(point)) {
    OnNoteIntervalList();
  }
}

// The second generation takes a quick second press like the first.
void CConfigurationMessage::OnLButtonDblClk(UINT flags, CPoint point) {
  if (Second()) OnLButtonDown(flags, point);
  else CSettingsPage::OnLButtonDblClk(flags, point);
}

// The painted chooser boxes have no window that could set a cursor of its own, so the page shows
// the hand over them itself.
void CConfigurationMessage::OnMouseMove(UINT flags, CPoint point) {
  CSettingsPage::OnMouseMove(flags, point);
  if (Second() && (talkIntervalBox_.PtInRect(point) || noteIntervalBox_.PtInRect(point)))
    SetCursor(LoadCursor(nullptr, IDC_HAND));
}

// ---- the second generation's choosers and options ----

void CConfigurationMessage::TrackInterval(CUSkinButton& arrow, const CStringArray& choices, CString* caption) {
  if (arrow.GetSafeHwnd() == 0 || !arrow.IsWindowVisible()) return;
  if (TrackChoiceList(this, arrow, 157, choices, caption)) Invalidate();
}

// The choices must be the list Apply searches for the caption, so both use generation 2 and the
// same mandatory flag. Building them from a different list would leave Apply without a match.
void CConfigurationMessage::OnTalkIntervalList() {
  TrackInterval(talkIntervalArrow_, IntervalChoices(2, Site(&SiteProfileValues::autoDeleteMandatory) != 0),
                &talkIntervalText_);
}

void CConfigurationMessage::OnNoteIntervalList() {
  TrackInterval(noteIntervalArrow_, IntervalChoices(2, Site(&SiteProfileValues::autoDeleteMandatory) != 0),
                &noteIntervalText_);
}

// The flag is flipped on each click and the box is not read. This works because LoadSettings gives
// the flag and the box the same starting state, so code that sets the box must set the flag with
// it.
void CConfigurationMessage::OnOriginalMessageCheck() { quoteFlag_ = quoteFlag_ != 0 ? 0 : 1; }

// ---- folders, blocked users and the deletions ----

void CConfigurationMessage::BrowseInto(CUSkinEdit& edit, CUSkinEdit* other) {
  const CString folder = chooseFolder ? chooseFolder(edit.GetText()) : CString();
  if (folder.isEmpty()) return;
  edit.SetText(folder);
  if (other != nullptr && other->GetSafeHwnd() != 0) other->SetText(folder);
}

void CConfigurationMessage::OnBrowseTalkFolder() {
  // With one shared download folder on the site, choosing either folder fills both edits. The
  // second generation keeps them independent.
  const bool shared = !Second() && Site(&SiteProfileValues::sharedDownloadFolder) != 0;
  BrowseInto(talkFolderEdit_, shared ? &noteFolderEdit_ : nullptr);
}

void CConfigurationMessage::OnBrowseNoteFolder() {
  const bool shared = !Second() && Site(&SiteProfileValues::sharedDownloadFolder) != 0;
  BrowseInto(noteFolderEdit_, shared ? &talkFolderEdit_ : nullptr);
}

void CConfigurationMessage::OpenBlockedUsers(const CString& type) {
  // The owner is the window two levels above the page. If either level is missing the owner is 0,
  // which both windows below are given.
  CWnd* frame = GetParent() != nullptr ? GetParent()->GetParent() : nullptr;
  const HWND owner = frame != nullptr ? frame->GetSafeHwnd() : 0;
  if (!IsMainViewShownFlag()) {
    ShowAlertBox(kSignInFirst, owner);
    return;
  }
  ShowBlockUserSettingWindow(type, owner);
}

void CConfigurationMessage::OnBlockTalkUsers() { OpenBlockedUsers("T"); }
void CConfigurationMessage::OnBlockNoteUsers() { OpenBlockedUsers("M"); }

// The chat tab's room list takes the answer; the main view builds its pages first, so
// that a confirmed deletion always finds the list.
void CConfigurationMessage::OnDeleteAllTalk() {
  HWND list = RegisteredWindowHandle(RegisteredWindow::kRoomList);
  if (list == 0) {
    ::SendMessage(GETSINGLE(CMessengerMgr).GetMainWnd(), UM_BUILD_TAB_PAGES, 0, 0);
    // SendMessage returns only after the main window has handled the request, so the handle can be
    // looked up again right away. If there is still none, the confirmation is opened with a null
    // receiver.
    list = RegisteredWindowHandle(RegisteredWindow::kRoomList);
  }
  DeleteAllRoomsConfirm(this, list != 0 ? CWnd::FromHandle(list) : nullptr);
}

void CConfigurationMessage::OnDeleteAllNotes() { DeleteAllNotesConfirm(GetSafeHwnd(), GetSafeHwnd()); }

// Deleting all notes takes two questions that both answer here. The first reply opens a second box
// carrying the confirmed reply, and only that one reaches DeleteAllNoteBoxes. A refusal of either
// question ends the chain.
LRESULT CConfigurationMessage::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  // The posted list is taken over before any test, so it is released on the early return as well.
  std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
  if (wParam != 1 || !replies || replies->isEmpty()) return 0;
  const CString& what = replies->at(0);
  if (what == QLatin1String(kDeleteAllNotesReply)) {
    const HWND host = GetParent() != nullptr ? GetParent()->GetSafeHwnd() : GetSafeHwnd();
    ShowConfirmBox(Text("ST_TALK_DELETE_ALL_MESSAGE_CONFIRM", u"정말 삭제하시겠습니까?"), host,
                   {QString::fromLatin1(kDeleteAllNotesConfirmedReply)}, GetSafeHwnd(), CString(), CString());
  } else if (what == QLatin1String(kDeleteAllNotesConfirmedReply)) {
    DeleteAllNoteBoxes();
  }
  return 0;
}

LRESULT CConfigurationMessage::OnProxyReceiverChosen(WPARAM wParam, LPARAM) {
  absent_.OnProxyChosen(wParam);
  return 0;
}

// ---- Apply ----

CString CConfigurationMessage::BackgroundValueForApply() {
  if (RadioChecked(kBackgroundColour)) return QStringLiteral("COLOR:%1").arg(colourIndex_);
  if (RadioChecked(kBackgroundPattern)) return QStringLiteral("PATTERN:%1").arg(patternIndex_);
  if (RadioChecked(kBackgroundPicture)) {
    const int mode = pictureModeList_.GetSafeHwnd() != 0 ? pictureModeList_.GetCurSel() : kPictureTile;
    return PictureBackgroundValue(valueText_, mode, generation_);
  }
  return loadedBackground_;
}

// The first generation asks for a restart only when a stored value changed; the
// second also when the row did not exist yet.
int CConfigurationMessage::ApplyInterval(const CString& key, const CString& newValue, bool firstGenerationRule) {
  // The old value has to be read before WriteSetting replaces it, or nothing would ever count as
  // changed. With no stored row and a new "0", the first generation's rule asks for no restart,
  // the second's does. The value is written in either case.
  const CString old = CDBEmulator::GetInstance().GetConfigValue("MESSAGE/" + key);
  const bool changed = firstGenerationRule ? !old.isEmpty() && old != newValue : old != newValue;
  WriteSetting("MESSAGE", key, newValue);
  return changed ? kApplyRestart : kApplyNoRestart;
}

int CConfigurationMessage::Apply() {
  // The refusal is tested before the first write, so a refused page leaves all its settings as
  // they were.
  if (absent_.Refused()) return kApplyRefused;
  // The interval results are or-ed into this one, so a change of either interval is enough to ask
  // for the restart and a later unchanged one does not cancel it.
  int result = kApplyNoRestart;
  WriteSetting("MESSAGE", "TALK_BACKGROUND", BackgroundValueForApply());
  CDBEmulator& store = CDBEmulator::GetInstance();
  const bool mandatory = Site(&SiteProfileValues::autoDeleteMandatory) != 0;
  if (Second()) {
    // Without the chooser the captions are empty and stand for no choice, so the stored intervals
    // are left alone.
    if (Site(&SiteProfileValues::autoDeleteChooserShown) != 0) {
      const CStringArray choices = IntervalChoices(2, mandatory);
      // The second generation keeps its choice as a caption. Its position in the same list that
      // filled the chooser leads back to the value to store.
      const auto valueOf = [&](const CString& caption) {
        return IntervalValueAt(static_cast<int>(choices.indexOf(caption)), 2, mandatory);
      };
      result |= ApplyInterval("TALK_DELETE_INTERVAL", valueOf(talkIntervalText_), false);
      result |= ApplyInterval("MESSAGE_DELETE_INTERVAL", valueOf(noteIntervalText_), false);
    }
    store.SetConfigValue("TALK_DOWNLOAD_FOLDER", talkFolderEdit_.GetText());
    store.SetConfigValue("MESSAGE_DOWNLOAD_FOLDER", noteFolderEdit_.GetText());
    store.SetConfigValue("POPUP_MSG_INSTANT",
                         YesNo(popupNote_.GetSafeHwnd() != 0 && popupNote_.GetCheck() == BST_CHECKED));
    // Matches the reading in LoadSettings, where "0" alone means off.
    store.SetConfigValue("ORIGINALMSG_OPTION", quoteFlag_ != 0 ? QStringLiteral("7") : QStringLiteral("0"));
    store.SetConfigValue("READ_MSG_ONECLICK", YesNo(oneClickRead_.GetCheck() == BST_CHECKED));
    return result;
  }
  const auto listValue = [&](CUDropDownList& list) {
    // A list without a selection gives a negative position; that is stored as "0" and never handed
    // to the position look-up.
    return list.GetCurSel() < 0 ? CString("0") : IntervalValueAt(list.GetCurSel(), 1, mandatory);
  };
  if (talkIntervalList_.GetSafeHwnd() != 0)
    result |= ApplyInterval("TALK_DELETE_INTERVAL", listValue(talkIntervalList_), true);
  // Where the section was not built, the folder found at loading is written. Because loading
  // replaces an empty setting with the default folder, the first Apply stores that default as an
  // explicit path.
  store.SetConfigValue("TALK_DOWNLOAD_FOLDER", talkFolderEdit_.GetSafeHwnd() != 0 ? talkFolderEdit_.GetText() : talkFolder_);
  if (noteIntervalList_.GetSafeHwnd() != 0)
    result |= ApplyInterval("MESSAGE_DELETE_INTERVAL", listValue(noteIntervalList_), true);
  store.SetConfigValue("MESSAGE_DOWNLOAD_FOLDER",
                       noteFolderEdit_.GetSafeHwnd() != 0 ? noteFolderEdit_.GetText() : noteFolder_);
  absent_.Apply();
  // Position 1 is the "delete" entry, after "do not delete" at 0, in the order BuildChatSection
  // adds them. Without the row the stored setting is not touched.
  if (closeDeleteList_.GetSafeHwnd() != 0)
    WriteSetting("TALK", "CLOSE_TALK_AUTO_DELETE", YesNo(closeDeleteList_.GetCurSel() == 1));
  return result;
}

// ---- accessors ----

CUSkinButton& CConfigurationMessage::Button(UINT id) {
  switch (id) {
    case ID_MESSAGE_TALK_BROWSE: return talkBrowse_;
    case ID_MESSAGE_NOTE_BROWSE: return noteBrowse_;
    case ID_MESSAGE_BLOCK_TALK: return blockTalk_;
    case ID_MESSAGE_BLOCK_NOTE: return blockNote_;
    case ID_MESSAGE_DELETE_TALKS: return deleteTalks_;
    case ID_MESSAGE_DELETE_NOTES: return deleteNotes_;
    case ID_MESSAGE_TALK_INTERVAL: return talkIntervalArrow_;
    default: return noteIntervalArrow_;
  }
}

// Any id other than the first two yields the one-click box. The returned box may have no window,
// as the pop-up option depends on a site switch.
CUSkinCheckBox& CConfigurationMessage::NoteOption(UINT id) {
  if (id == ID_MESSAGE_POPUP_NOTE) return popupNote_;
  if (id == ID_MESSAGE_QUOTE_ORIGINAL) return quoteOriginal_;
  return oneClickRead_;
}

void CConfigurationMessage::OnDestroy() {
  CSettingsPage::OnDestroy();
  // Frees the image memory with the window, as the page object itself may live on.
  for (QImage& preview : previews_) preview = QImage();
}

// ---- layout ----

void CConfigurationMessage::PlacePreviews(int cx, int top) {
  const int w = previews_[0].isNull() ? 72 : previews_[0].width();
  const int h = previews_[0].isNull() ? 88 : previews_[0].height();
  const int lefts[3] = {cx / 2 - w / 2 - 30 - w, cx / 2 - w / 2, cx / 2 + w / 2 + 30};
  for (short kind = kBackgroundColour; kind <= kBackgroundPicture; ++kind) {
    const CRect rect(lefts[kind - 1], top, lefts[kind - 1] + w, top + h);
    // A kind that is not offered keeps its gap in the row, but its empty rectangle stops it from
    // being painted, clicked or given a tip.
    previewRects_[kind - 1] = Offers(kind) ? rect : CRect();
    Place(Radio(kind), rect.CenterPoint().x - 9, rect.bottom + 10, 18, 18);
  }
  const CRect& picture = previewRects_[2];
  // Counted up from the preview's bottom: in the first generation, with a preview 110 high at 80,
  // the bottom is 190 and the list runs from 49 to 72, just above the picture.
  Place(pictureModeList_, picture.CenterPoint().x - 45, picture.bottom - 141, 90, 23);
}

int CConfigurationMessage::NoticeHeight(int width, int least) const {
  return std::max(least, notice_.WrappedTextHeight(width));
}

// Stacks the first generation's rows from top to bottom. The helpers below share y and each moves
// it past the row just placed, so the calls must stay in page order. The result is the height the
// page needs, or 0 when there is nothing to ask of the frame.
int CConfigurationMessage::LayoutRows(int cx) {
  const int W = cx;
  int y = 0;
  const auto title = [&](CUSkinLabel& label) {
    Place(label, 18, y + 20, W - 18, 20);
    y += 50;
  };
  const auto listRow = [&](Row& row, CWnd& list, int top, int height) {
    Place(row.label, 28, y, W / 2 - 28, 20);
    Place(list, W / 2, y + top, W - 28 - W / 2, height);
    y += 30;
  };
  const auto folderRow = [&](Row& row, CUSkinEdit& edit, CUSkinButton& button, bool placed) {
    // A row that is switched off returns before y moves, so the next row closes up and leaves no
    // gap.
    if (!placed || !FolderRowsPlaced()) return;
    // Each unit of the site's indent moves the edit 4 to the right and narrows it by as much: an
    // indent of 5 puts it at 238, and on a page 480 wide it is left 144 wide.
    const int left = 218 + 4 * Site(&SiteProfileValues::folderEditIndent);
    // 70 pixels: "찾아보기" does not fit into 60 in the faces the client runs with.
    constexpr int buttonWidth = 70;
    Place(row.label, 28, y, left - 33, 20);
    Place(edit, left, y - 2, W - 28 - buttonWidth - left, 26);
    Place(button, W - 28 - buttonWidth, y - 2, buttonWidth, 26);
    y += 30;
  };
  const auto buttonRow = [&](Row& row, CUSkinButton& button) {
    Place(row.label, 28, y, W / 2 - 28, 20);
    // The button takes the width of its picture but at least 60, and is measured from the right
    // edge so that buttons of different widths end in one line.
    const int width = std::max(60, button.GetImageWidth());
    Place(button, W - 28 - width, y - 2, width, 28);
    y += 30;
  };
  const auto blockRow = [&](Row& row, CUSkinButton& button) {
    Place(row.label, 28, y, W - 166, 24);
    Place(button, W - 128, y, 100, 24);
    y += 50;
  };
  if (chatTitle_.GetSafeHwnd() != 0) {
    title(chatTitle_);
    Place(backLabel_, 28, 50, W - 28, 20);
    PlacePreviews(W, 80);
    // A fixed start that clears the previews and their radios: a preview 110 high at 80 ends at
    // 190, and its radio, 10 below and 18 high, at 208 + 10 = 218.
    if (Radio(1).GetSafeHwnd() != 0 || Radio(2).GetSafeHwnd() != 0 || Radio(3).GetSafeHwnd() != 0) y = 240;
    if (talkIntervalList_.GetSafeHwnd() != 0) listRow(talkIntervalRow_, talkIntervalList_, -6, 32);
    folderRow(talkFolderRow_, talkFolderEdit_, talkBrowse_, talkFolderPlaced_);
    if (talkBlockRow_.built) blockRow(talkBlockRow_, blockTalk_);
    if (closeDeleteRow_.built) listRow(closeDeleteRow_, closeDeleteList_, -2, 28);
    if (talkDeleteRow_.built) buttonRow(talkDeleteRow_, deleteTalks_);
  }
  if (noteTitle_.GetSafeHwnd() != 0) {
    title(noteTitle_);
    if (noteIntervalList_.GetSafeHwnd() != 0) listRow(noteIntervalRow_, noteIntervalList_, -6, 32);
    folderRow(noteFolderRow_, noteFolderEdit_, noteBrowse_, noteFolderPlaced_);
    if (noteBlockRow_.built) blockRow(noteBlockRow_, blockNote_);
    if (noteDeleteRow_.built) buttonRow(noteDeleteRow_, deleteNotes_);
  }
  // The notice gets the lines its text needs, and the rows after it (the absent
  // section) start below it; the frame grows for it as for the absent section.
  if (notice_.GetSafeHwnd() != 0) {
    // At least 44 high: with y at 420 and a text needing 30, the notice takes 44 and y moves on to
    // 484. Without an absent section the height asked for is then 484 + 144 = 628.
    const int height = NoticeHeight(W - 46, 44);
    Place(notice_, 28, y + 20, W - 46, height);
    y += 20 + height;
  }
  if (absent_.Built()) return absent_.Layout(y, W);
  // The frame's height for it: the room the absent section asks below its last row
  // (170 below an edit of 26 starting at its y).
  return notice_.GetSafeHwnd() != 0 ? y + 170 - 26 : 0;
}

// Places the second generation's rows around the fixed chooser boxes, so y is reset below the note
// box and does not simply run through. Returning 0 means the frame is never asked to grow.
int CConfigurationMessage::LayoutRows2(int cx) {
  const int W = cx;
  Place(chatTitle_, 20, 15, W - 20, 20);
  Place(backLabel_, 20, 45, W - 20, 20);
  PlacePreviews(W, 72);
  const auto chooserRow = [&](Row& row, CUSkinButton& arrow, const CRect& box) {
    if (box.IsRectEmpty()) return;
    Place(row.label, 20, box.top + 5, W / 2 - 30, 20);
    // The arrow inside the box as on the other pages: 6 from its right, 5 below its top.
    Place(arrow, box.right - 6 - arrow.GetImageWidth(), box.top + 5, arrow.GetImageWidth(), arrow.GetImageHeight());
  };
  const auto folderRow = [&](Row& row, CUSkinEdit& edit, CUSkinButton& button, int y) {
    if (!FolderRowsPlaced()) return;
    Place(row.label, 20, y, 175, 20);  // up to the edit, which its text needs whole
    Place(edit, 195, y - 4, W - 105 - 195, 28);
    Place(button, W - 100, y - 4, 80, 28);
  };
  chooserRow(talkIntervalRow_, talkIntervalArrow_, talkIntervalBox_);
  // 15 below the talk interval box, which ends at 237. The place is the same when the site hides
  // that box.
  int y = 252;
  folderRow(talkFolderRow_, talkFolderEdit_, talkBrowse_, y);
  y += 35;
  if (talkBlockRow_.built) {
    Place(talkBlockRow_.label, 20, y, W - 120, 24);
    Place(blockTalk_, W - 100, y - 2, 80, 26);
    // With this row the notes heading lands at 322 and its box is at 368; without it they are at
    // 282 and 328. The distance stays 46 because both shift by 40.
    y += 40;
  }
  Place(noteTitle_, 20, y - 5, W - 20, 20);
  chooserRow(noteIntervalRow_, noteIntervalArrow_, noteIntervalBox_);
  // Starts again 10 below the bottom of the note interval box, whose two possible bottoms are
  // repeated here and must follow BuildSecondGenerationChoosers.
  y = (blockRows_ ? 398 : 358) + 10;
  folderRow(noteFolderRow_, noteFolderEdit_, noteBrowse_, y);
  y += 30;
  if (noteBlockRow_.built) {
    Place(noteBlockRow_.label, 20, y, W - 120, 24);
    Place(blockNote_, W - 100, y - 2, 80, 26);
    y += 30;
  }
  if (notice_.GetSafeHwnd() != 0) {
    const int height = NoticeHeight(W - 30, 40);
    Place(notice_, 20, y, W - 30, height);
    y += height + 5;
  }
  // The order of this list is the order on the page. A box that was not created takes no space, so
  // without the pop-up option the other two move up by 25.
  for (CUSkinCheckBox* box : {&popupNote_, &quoteOriginal_, &oneClickRead_}) {
    if (box->GetSafeHwnd() == 0) continue;
    Place(*box, 20, y, W - 30, 20);
    y += 25;
  }
  return 0;
}

void CConfigurationMessage::AskForHeight(int cy, int needed) {
  // A height of 0 is no real layout and is ignored. The page asks only to grow, and once it is
  // tall enough the sizing that follows asks for nothing, which keeps OnSize from repeating the
  // request.
  if (cy == 0 || cy >= needed) return;
  AskFrameToGrow(1, needed);
}

void CConfigurationMessage::OnSize(UINT type, int cx, int cy) {
  CSettingsPage::OnSize(type, cx, cy);
  // A size message can come before the controls exist. Every built section creates its folder
  // edit, so the absence of both means there is nothing to place yet, or that neither tab is in
  // use.
  if (cx == 0 || (talkFolderEdit_.GetSafeHwnd() == 0 && noteFolderEdit_.GetSafeHwnd() == 0)) return;
  const int needed = Second() ? LayoutRows2(std::min(cx, kSecondGenerationPageWidth)) : LayoutRows(cx);
  if (needed > 0) AskForHeight(cy, needed);
  // The preview rectangles are empty until the first layout, so the tips cannot be added in
  // OnCreate. The flag keeps later resizing from adding them again.
  if (!previewTipsAdded_) {
    previewTipsAdded_ = true;
    for (const CRect& rect : previewRects_)
      if (!rect.IsRectEmpty()) AddToolTipRect(rect, kMoreImagesTip);
  }
}

// ---- painting ----

void CConfigurationMessage::PaintPreviews(CDC* dc) {
  const CString captions[3] = {QStringLiteral(u"색상"), QStringLiteral(u"패턴"), QStringLiteral(u"사진")};
  dc->SetBkMode(TRANSPARENT);
  CFont* previous = dc->SelectObject(pageFont_);
  for (short kind = kBackgroundColour; kind <= kBackgroundPicture; ++kind) {
    const CRect& rect = previewRects_[kind - 1];
    const QImage& image = previews_[kind - 1];
    if (rect.IsRectEmpty() || image.isNull()) continue;
    dc->DrawQImage(rect, image, image.rect());
    // The band covers the lower third: for a preview from 80 to 190 the height of 110 gives 36, so
    // it starts at 154.
    const CRect band(rect.left, rect.bottom - rect.Height() / 3, rect.right, rect.bottom);
    if (QPainter* painter = dc->Painter())
      painter->fillRect(QRect(band.left, band.top, band.Width(), band.Height()), QColor(0, 0, 0, 0x80));
    dc->SetTextColor(kWhite);
    CRect text = band;
    dc->DrawText(captions[kind - 1], &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // The former font goes back into the device context, which the caller goes on using after this
  // page has painted.
  dc->SelectObject(previous);
}

void CConfigurationMessage::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  if (dc == nullptr) return;
  if (!Second()) {
    // Without the chat tab the first generation has built no radios, so its previews are not
    // painted either.
    if (UsesTab(kTabChat)) PaintPreviews(dc);
    return;
  }
  // Here the previews appear together or not at all: one missing image leaves the whole row out,
  // whereas the first generation skips just the kind concerned.
  if (!previews_[0].isNull() && !previews_[1].isNull() && !previews_[2].isNull()) PaintPreviews(dc);
  CFont* previous = dc->SelectObject(chooserFont_);
  dc->SetTextColor(RGB(0, 0, 0));
  const struct {
    const CRect* box;
    const CString* text;
  } boxes[] = {{&talkIntervalBox_, &talkIntervalText_}, {&noteIntervalBox_, &noteIntervalText_}};
  // The captions come from the members that TrackInterval changes, so a repaint is all it takes to
  // show a new choice.
  for (const auto& b : boxes) DrawChoiceBox(dc, *b.box, *b.text);
  dc->SelectObject(previous);
}
