#include "app/site_profile.h"

#include "app/chat_site_rules.h"

#include <array>

#include "common/site_code.h"
#include "common/site_limits.h"
#include "common/site_values.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "conference/rooms/conference_site_switches.h"
#include "login/login_appearance.h"
#include "net/notify_intake.h"
#include "net/signin_values.h"
#include "platform/draw/graphics.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "storage/room_info.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/style_mgr.h"

namespace {

using Profile = SiteProfileValues;
using Edition = SiteEditionValues;
using RowFunction = void (*)(Profile&, Edition&);

constexpr COLORREF kQuietHighlight = RGB(242, 242, 242);

void Replace(Edition& e, const char* from, const char* to) {
  e.displayTextReplacements.append(CString::fromUtf8(from) + "\t" + CString::fromUtf8(to));
}

void Site11DateFormatsSet1(Edition& e) {
  e.noteListTimes = {QStringLiteral("[YEAR02]-[MONTH]-[DAY] [HOUR]:[MINUTE]"),
                     QStringLiteral("[MONTH]-[DAY] [HOUR]:[MINUTE]"), QStringLiteral("[AMPM] [HOUR]:[MINUTE]"),
                     QStringLiteral("[MONTH]-[DAY] [HOUR]:[MINUTE]")};
}

void Site03FirstReplacements(Edition& e) {
  Replace(e, "이름+직책", "이름+직위");
  Replace(e, "직책/직급", "직위");
  Replace(e, "직책", "직위");
}

// The end that SITE04 and SITE13 to SITE16 share with SITE12's row.
void Site12RowEnd(Profile& p) {
  p.externalNotifyColour = RGB(25, 118, 179);
  p.useReceiveAlert = 0;
  p.useHideReceivers = 0;
}

// The end of SITE46's row that SITE17 to SITE21 share.
void Site46RowEnd(Profile& p) {
  p.showVersionTop = 0;
  p.useTotalAlertDelay = 1;
}

struct SiteRow {
  const char* code;
  RowFunction apply;  // null: the row sets nothing at all
};

// The telling values of each site; every other value keeps its default.
const std::array<SiteRow, 64>& SiteRows() {
  static const std::array<SiteRow, 64> rows = {{
      {"SITE01", [](Profile& p, Edition&) {
         p.mainColour = p.externalNotifyColour = RGB(239, 63, 62);
         p.windowTextColour = RGB(103, 92, 92);
         p.loginTextColour = p.loginLineColour = RGB(163, 147, 147);
       }},
      {"SITE02", [](Profile& p, Edition&) {
         p.mainColour = RGB(58, 118, 179);
         p.showVersionTop = 0;
       }},
      {"SITE03", [](Profile& p, Edition& e) {
         p.mainColour = RGB(58, 118, 179);
         p.externalNotifyColour = RGB(25, 118, 179);
         p.showVersionTop = p.showMe = 0;
         p.talkUserPresentationHide = p.openTreeByMyPart = 1;
         p.systemAlarmType = 1;
         p.deleteAllRoomsBits = 1;
         p.stickyNoteGeneration = 2;
         p.screenReader = p.remoteControl = p.stickyAutoRunAllowed = 1;
         p.autoUpdateCheck = p.restoreLastPos = 0;
         p.roundListPhotoSwitch = 1;
         Site03FirstReplacements(e);
         Replace(e, "화상대화 신청", "영상회의 초대");
       }},
      {"SITE04", [](Profile& p, Edition&) {
         p.startupShortcutByDefault = 1;
         Site12RowEnd(p);
         p.externalNotifyColour = RGB(239, 63, 62);
       }},
      {"SITE05", [](Profile& p, Edition&) { p.chatToastMemberLimit = 1; }},
      {"SITE06", [](Profile& p, Edition&) {
         p.useCustomHotKey = p.talkUserPresentationHide = 1;
         p.talkWebStripHeight = 85;
       }},
      {"SITE07", [](Profile& p, Edition&) {
         p.externalNotifyColour = RGB(25, 118, 179);
         p.changeFontTalkPanel = 1;
         p.logoutOptionBits = LOGOUT_OPTION_MENU | LOGOUT_OPTION_EXITS;
         p.autoUpdateCheck = 0;
       }},
      {"SITE08", [](Profile&, Edition&) {}},
      {"SITE09", [](Profile& p, Edition&) { p.useAdLogin = 1; }},
      {"SITE10", [](Profile& p, Edition&) {
         p.adLoginOption = 2;
         p.computerNameLogin = 1;
       }},
      {"SITE11", [](Profile& p, Edition& e) {
         p.richEditScrollBarWidth = 8;
         p.argumentSeparator = QStringLiteral("^");
         p.groupOrderMode = 2;
         p.groupDoubleClickKinds = 15;
         p.tooltipNickname = 0;
         p.informationBarrier = 1;
         p.serverMenuConfig = 1;
         p.noteFolderAutoSort = 1;
         p.mainColour = RGB(0, 117, 197);
         p.roomListHighlight = RGB(226, 235, 242);
         p.changeFontTalkPanel = p.treeOrderSort = p.treeOrderSortAll = 1;
         e.useDcDrawCopy = 1;
         p.showMe = 0;
         p.statusDisplayMode = 2;
         p.site11TreeLayout = 1;
         p.browserFrameSwitch = 1;  // its framed page is the meeting-room booking
         p.trayBlinkIcon = p.roundCorners = p.emoticonRight = p.requestPositionList = p.remoteSessionKey = 1;
         p.autoUpdateCheck = 0;
         e.defaultFontFace = QStringLiteral(u"돋움");
         e.roomListTimes = {QStringLiteral("[YEAR]-[MONTH]-[DAY]"), QStringLiteral("[MONTH]-[DAY] [HOUR]:[MINUTE]"),
                            QStringLiteral("[AMPM] [HOUR]:[MINUTE]"),
                            QStringLiteral(u"어제 [AMPM] [HOUR]:[MINUTE]")};
         Site11DateFormatsSet1(e);
         p.wideNoteFrame = p.largeNoteEmoticons = p.noteEmoticonRight = p.roundedNoteFrame = 1;
         p.readReceiptNote = 1;
         p.noteBoxProductInfo = p.noteBoxOldNotes = 1;
       }},
      {"SITE12", [](Profile& p, Edition&) { Site12RowEnd(p); }},
      {"SITE13", [](Profile& p, Edition& e) {
         Site12RowEnd(p);
         e.site13Edition = true;
       }},
      {"SITE14", [](Profile& p, Edition&) { Site12RowEnd(p); }},
      {"SITE15", [](Profile& p, Edition&) { Site12RowEnd(p); }},
      {"SITE16", [](Profile& p, Edition&) { Site12RowEnd(p); }},
      {"SITE17", [](Profile& p, Edition&) { p.notificationSiteType = "SITE22"; Site46RowEnd(p); }},
      {"SITE18", [](Profile& p, Edition&) { p.notificationSiteType = "SITE22"; Site46RowEnd(p); }},
      {"SITE19", [](Profile& p, Edition&) { p.notificationSiteType = "SITE22"; Site46RowEnd(p); }},
      {"SITE20", [](Profile& p, Edition&) { p.notificationSiteType = "SITE22"; Site46RowEnd(p); }},
      {"SITE21", [](Profile& p, Edition&) { p.notificationSiteType = "SITE22"; Site46RowEnd(p); }},
      {"SITE23", [](Profile& p, Edition& e) {
         p.chatToastMemberLimit = 1;
         p.useCustomHotKey = 0;
         p.partMsgEnableDept = 1;
         e.defaultFontSize = "11";
         Site11DateFormatsSet1(e);
         e.chatInput.coEditing = true;
       }},
      {"SITE24", [](Profile& p, Edition& e) {
         p.sdbResetOnLogout = 1;
         e.site24Edition = true;
         p.mainColour = RGB(0, 117, 197);
         p.talkUserPresentationHide = p.changeFontTalkPanel = p.openTreeByMyPart = 1;
         p.trayBlinkIcon = p.screenReader = p.stickyAutoRunAllowed = p.remoteAuthorize = 1;
         p.noReconnectAfterPassport = 0;
         Site11DateFormatsSet1(e);
         Replace(e, "직책/직급", "직위");
         Replace(e, "전화번호", "일반전화");
       }},
      {"SITE25", [](Profile& p, Edition& e) {
         p.treeOrderSort = p.treeOrderSortAll = 1;
         p.screenReader = 1;
         Site03FirstReplacements(e);
         p.customStatusPreset = QStringLiteral(u"오프라인,온라인,자리비움,다른용무중,수업중,회의중");
       }},
      {"SITE26", [](Profile& p, Edition& e) {
         p.readAllByAlarm = p.readAllByAlarmNotes = p.openTreeByMyPart = 1;
         p.statusDisplayMode = 2;
         p.screenReader = 1;
         Replace(e, "이름+직책", "이름");
         Replace(e, "이름 직책", "이름");
         Replace(e, "최 상위 그룹 생성", "그룹 생성");
         e.chatInput.folderSending = false;
       }},
      {"SITE27", [](Profile&, Edition&) {}},
      {"SITE28", [](Profile&, Edition&) {}},
      {"SITE29", [](Profile& p, Edition& e) {
         p.useReceiveAlert = p.useRClickDownloadAllAttach = 0;
         p.readAllByAlarm = p.readAllByAlarmNotes = p.talkUserPresentationHide = 1;
         p.firstNoteFolder = FIRST_NOTE_FOLDER_RECEIVED;
         p.deleteAllRoomsBits = 2;
         p.stickyNoteGeneration = 2;
         p.remoteSessionKey = 1;
         p.encipheredUserId = 1;
         e.defaultFontSize = "12";
       }},
      {"SITE30", [](Profile& p, Edition&) {
         p.useTotalAlertDelay = 1;
         p.drmDecrypt = 1;
         p.customStatusPreset = QStringLiteral(u"오프라인,온라인,자리비움,다른용무중,원격근무중,회의중");
       }},
      {"SITE31", [](Profile& p, Edition& e) {
         p.reservedPickerWidth = 350;
         p.mainColour = RGB(58, 118, 179);
         p.useCapture = p.showMe = 0;
         p.useCustomHotKey = p.changeFontTalkPanel = p.showVersionTop = 1;
         p.partMsgEnableDept = 2;
         p.askSubDepartments = 1;
         p.tooltipNicknameLabel = 1;
         p.firstNoteFolder = FIRST_NOTE_FOLDER_RECEIVED;
         p.roundListFreeCalls = 1;
         p.loginControlTop = -30;
         p.stickyNoteGeneration = 2;
         p.employeeNumberIds = 1;
         p.noteBoxSearchTypeBox = p.noteBoxDateRange = 1;
         p.noteBoxHeaderShift = 10;
         p.noteBoxTreeWidth = 225;
         e.defaultFontSize = "11";
         Replace(e, "직책/직급", "직급");
         Replace(e, "직책", "직급");
       }},
      {"SITE32", [](Profile& p, Edition& e) {
         p.statusDisplayMode = 2;
         p.loginIdCaseMode = 1;
         p.loginControlTop = 104;
         p.loginLoadingTop = 214;
         p.statusImageList = 1;
         p.tooltipNickname = 0;
         p.tooltipStatusText = 1;
         Replace(e, "이름+직책", "이름");
         Replace(e, "이름 직책", "이름");
       }},
      {"SITE33", [](Profile& p, Edition&) {
         p.useReceiveAlert = 0;
         p.loginIdCaseMode = 1;
         p.systemAlarmType = 1;
         p.loginControlTop = -40;
       }},
      {"SITE34", [](Profile& p, Edition&) {
         p.serverMenuConfig = 1;
         p.mainColour = RGB(140, 142, 148);
         p.useCapture = 0;
         p.tooltipNickname = 0;
         p.changeFontTalkPanel = p.openTreeByMyPart = p.remoteSessionKey = 1;
       }},
      {"SITE35", [](Profile& p, Edition&) {
         p.serverMenuConfig = 1;
         p.roomListHighlight = RGB(216, 231, 244);
         p.showMe = p.showVersionTop = 0;
         p.changeFontTalkPanel = p.useTotalAlertDelay = p.openTreeByMyPart = 1;
         p.roomNameMode = 2;
         p.informationBarrier = 1;
       }},
      {"SITE36", [](Profile& p, Edition& e) {
         p.serverMenuConfig = 1;
         p.changeFontTalkPanel = p.useCloseTalkAutoDelete = p.openTreeByMyPart = 1;
         p.loginIdCaseMode = 1;
         p.tooltipNickname = 0;
         e.defaultFontFace = QStringLiteral(u"굴림");
       }},
      {"SITE37", [](Profile&, Edition&) {}},
      {"SITE38", [](Profile& p, Edition& e) {
         e.talk.site38Edition = true;
         p.roundListLinkEntries = 1;
         p.roundListTrialFiles = 1;
         p.mainColour = RGB(20, 61, 141);
         p.readAllByAlarm = p.readAllByAlarmNotes = 1;
         p.changeFontTalkPanel = p.useCustomHotKey = p.useCloseTalkAutoDelete = 1;
         p.useCapture = p.showVersionTop = 0;
         p.loginLoadingTop = -70;
         p.noExplorerEntries = 1;
         p.joinedAttachmentEntries = 1;
         p.tooltipStatusText = 1;
       }},
      {"SITE39", nullptr},
      {"SITE40", [](Profile& p, Edition&) { p.chatToastMemberLimit = 1; }},
      {"SITE41", [](Profile& p, Edition&) {
         p.mainColour = RGB(241, 86, 34);
         p.showVersionTop = 0;
       }},
      {"SITE42", [](Profile& p, Edition&) { p.showVersionTop = 0; }},
      {"SITE43", [](Profile&, Edition&) {}},
      {"SITE44", [](Profile& p, Edition&) {
         p.changeFontTalkPanel = 1;
         p.showVersionTop = p.useHideReceivers = 0;
         p.recipientListHeight = 350;
         p.loginControlTop = -20;
       }},
      {"SITE45", [](Profile& p, Edition&) { p.useTotalAlertDelay = 1; }},
      {"SITE46", [](Profile& p, Edition&) {
         p.systemAlarmType = 1;
         p.notificationSiteType = "SITE22";
         Site46RowEnd(p);
       }},
      {"SITE47", nullptr},
      {"SITE48", [](Profile& p, Edition&) {
         p.deleteAllRoomsBits = 2;
         p.firstNoteFolder = FIRST_NOTE_FOLDER_ALARM;
         p.stickyAutoRunAllowed = 1;
       }},
      {"SITE49", [](Profile& p, Edition&) {
         p.mainColour = p.externalNotifyColour = RGB(15, 117, 189);
         p.loginControlTop = -90;
         p.loginLoadingTop = -140;
       }},
      {"SITE50", [](Profile& p, Edition&) {
         p.readAllByAlarm = p.readAllByAlarmNotes = 1;
         p.useCapture = 0;
         p.employeeNumberIds = 1;
         p.pickedStripRowSpacing = 10;
       }},
      {"SITE51", [](Profile& p, Edition&) {
         p.launchPayloadFlags = LAUNCH_PAYLOAD_SEED;
         p.treeOrderSort = p.useCustomHotKey = p.changeFontTalkPanel = 1;
         p.userIdMode = 0;
         p.topFixedRooms = 1;
         p.shortGroupRoomsUnavailable = 1;
       }},
      {"SITE52", [](Profile& p, Edition&) {
         p.externalNotifyColour = RGB(141, 196, 77);
         p.employeeNumberIds = 1;
       }},
      {"SITE53", [](Profile& p, Edition& e) {
         p.changeFontTalkPanel = 1;
         p.firstNoteFolder = FIRST_NOTE_FOLDER_ALARM;
         Replace(e, "직책", "직위");
       }},
      {"SITE54", [](Profile& p, Edition& e) {
         p.launchPayloadFlags = LAUNCH_PAYLOAD_SEED;
         p.roomNameMode = 2;
         p.loginLoadingTop = 60;
         p.useCapture = 0;
         p.changeFontTalkPanel = p.openTreeByMyPart = 1;
         p.addressReport = p.addressInMyInfo = 1;
         e.upperCaseKeywordMatch = true;
       }},
      {"SITE55", [](Profile& p, Edition& e) {
         p.readAllByAlarmNotes = 1;
         p.stickyAutoRunAllowed = 1;
         Replace(e, "직책", "직위");
       }},
      {"SITE56", [](Profile& p, Edition&) {
         p.roomNameMode = 2;
         p.useCustomHotKey = p.changeFontTalkPanel = 1;
       }},
      {"SITE57", [](Profile&, Edition&) {}},
      {"SITE58", [](Profile& p, Edition&) { p.externalNotifyColour = RGB(255, 229, 229); }},
      {"SITE59", [](Profile&, Edition& e) { e.chatInput.coEditing = true; }},
      {"SITE60", [](Profile&, Edition&) {}},
      {"SITE61", [](Profile&, Edition&) {}},
      {"SITE62", [](Profile& p, Edition& e) {
         p.buddySelectionCode = "005";
         Replace(e, "원격제어 요청", "원격 지원 하기");
       }},
      {"SITE63", [](Profile&, Edition&) {}},
      {"SITE64", [](Profile&, Edition& e) { e.chatInput.coEditing = true; }},
      {"SITE65", [](Profile& p, Edition& e) {
         p.roomNameMode = 2;
         p.keepsSyncMarks = 1;
         e.site65Edition = true;
       }},
  }};
  return rows;
}

// The last code of the chain; kept apart so that the row table stays numbered.
void ApplyBundleRow(Profile& p) {
  p.roomListHighlight = kQuietHighlight;
  p.useCustomHotKey = p.openTreeByMyPart = p.screenReader = 1;
  p.shortGroupRoomsUnavailable = 1;
}

// Rows that keep the default chat-room list highlight besides those that set their own.
bool KeepsDefaultHighlight(const SiteRow& row) { return row.apply == nullptr; }

// The room settings' site switches, kept apart from the rows above.
void ApplyRoomSettingsRows(const CString& code, Profile& p) {
  static const QStringList fiveColourRows{"SITE11", "SITE31", "SITE34", "SITE35", "SITE36", "SITE37", "SITE51"};
  static const QStringList photoOption{"SITE03", "SITE32", "SITE42", "SITE56"};
  if (fiveColourRows.contains(code)) p.colorPickerRows = 5;
  if (photoOption.contains(code)) p.hideUserPhotoOption = 1;
  if (code == QLatin1String("SITE38")) p.talkBackgroundKinds = 3;
}

// The toast's site switches, kept apart from the rows above.
void ApplyToastRows(const CString& code, Profile& p) {
  static const QStringList timeout{"SITE12", "SITE30", "SITE35", "SITE45", "SITE46"};
  static const QStringList noPhoto{"SITE03", "SITE32", "SITE42", "SITE56"};
  static const QStringList photoColumn{"SITE25", "SITE29"};
  static const QStringList senderDetails{"SITE09", "SITE10"};
  if (timeout.contains(code)) p.toastTimeout = 1;
  if (noPhoto.contains(code)) p.toastNoPhoto = 1;
  if (photoColumn.contains(code)) p.toastPhotoColumn = 1;
  if (senderDetails.contains(code)) p.toastSenderDetails = 1;
  if (code == QLatin1String("SITE51")) p.toastHidePhoto = 1;
}

void ApplyEditionRow(const CString& code, Profile& p, Edition& e) {
  ApplyRoomSettingsRows(code, p);
  ApplyToastRows(code, p);
  if (code == QLatin1String("VORNEL_BUNDLE")) {
    ApplyBundleRow(p);
    return;
  }
  for (const SiteRow& row : SiteRows()) {
    if (code != QLatin1String(row.code)) continue;
    if (KeepsDefaultHighlight(row)) return;
    p.roomListHighlight = kQuietHighlight;
    row.apply(p, e);
    return;
  }
}

CString Key(const char* section, const char* key, const char* defaultValue) {
  return ReadSetting(section, key, "Client.ini", CString::fromUtf8(defaultValue));
}
CString CachedKey(const char* section, const char* key, const char* defaultValue) {
  return ReadIniCached(section, key, "Client.ini", CString::fromUtf8(defaultValue));
}

// Numbers that do not parse read as 0, as the settings always have.
int Number(const CString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

void SwitchOnWhen(bool condition, int& value) {
  if (condition) value = 1;
}
void SwitchOffWhen(bool condition, int& value) {
  if (condition) value = 0;
}

void WritePresetStatusList(const Profile& p) {
  if (!p.customStatusPreset.isEmpty()) WriteUserIni("CLIENT", "CUSTOM_STATUS", p.customStatusPreset, "Client.ini");
}

void ReadKeysPart1(Profile& p, Edition& e) {
  const CString notifyColour = Key("NOTIFY", "EXTERNAL_NOTIFY_COLOR", "");
  if (!notifyColour.isEmpty()) p.externalNotifyColour = ParseColourTriple(notifyColour);
  SwitchOffWhen(Key("CLIENT", "USE_CAPTURE", "Y") != QLatin1String("Y"), p.useCapture);
  SwitchOffWhen(Key("CLIENT", "SHOW_VERSION_TOP", "Y") == QLatin1String("N"), p.showVersionTop);
  if (Key("CLIENT", "USE_DCDRAW", "") == QLatin1String("Y")) e.useDcDrawCopy = 1;
  WritePresetStatusList(p);
  SwitchOnWhen(Key("TALK", "USE_CLOSE_TALK_AUTO_DELETE", "N") == QLatin1String("Y"), p.useCloseTalkAutoDelete);
  SwitchOnWhen(Key("CLIENT", "USE_CUSTOM_HOT_KEY", "N") == QLatin1String("Y"), p.useCustomHotKey);
  SwitchOnWhen(Key("NOTIFY", "USE_TOTAL_ALERT_DELAY", "N") == QLatin1String("Y"), p.useTotalAlertDelay);
  SwitchOnWhen(Key("LOGINVIEW", "USE_RESET_APPEND_ID_LIST", "N") == QLatin1String("Y"), p.useResetAppendIdList);
}

int LogoutOptionBitsOf(const CString& value, int bits) {
  for (const CString& word : value.split('|')) {
    if (word == QLatin1String("LOGOUT_MENU_ENABLE")) bits |= LOGOUT_OPTION_MENU;
    if (word == QLatin1String("LOGOUT_EVENT_EXIT")) bits |= LOGOUT_OPTION_EXITS;
  }
  return bits;
}

int DeleteAllRoomsBitsOf(const CString& value, int bits) {
  for (const CString& item : value.split('|')) {
    if (item == QLatin1String("MENU")) bits |= 2;
    if (item == QLatin1String("BUTTON")) bits |= 4;
  }
  return bits;
}

void ApplyFirstTab(const CString& value, Profile& p) {
  if (value == QLatin1String("SEND")) p.firstNoteFolder = FIRST_NOTE_FOLDER_SENT;
  if (value == QLatin1String("ALARM")) p.firstNoteFolder = FIRST_NOTE_FOLDER_ALARM;
  if (value == QLatin1String("RECEIVE")) p.firstNoteFolder = FIRST_NOTE_FOLDER_RECEIVED;
}

void ApplyCustomStatusLabels(const CString& value, Profile& p) {
  CStringArray labels;
  for (const CString& item : value.split(',')) {
    const CStringArray fields = item.split('|');
    if (fields.size() < 3) continue;
    bool ok = false;
    const int status = fields[2].trimmed().toInt(&ok);
    if (!ok || status < 0 || status >= kStatusCount) continue;
    labels.append(PresenceLabelWithIcon(fields[0], status, p.statusDisplayMode));
  }
  if (!labels.isEmpty()) p.presenceStatusLabels = labels;
}

void ApplyStatusLabels(const CString& value, Profile& p) {
  const CStringArray items = value.split(',');
  for (int i = 0; i < items.size(); ++i) {
    const CString label = p.statusDisplayMode == 2 ? PresenceLabelWithIcon(items[i], i, 2) : items[i];
    if (i < p.presenceStatusLabels.size()) {
      p.presenceStatusLabels[i] = label;
    } else {
      p.presenceStatusLabels.append(label);
    }
  }
}

void ReadKeysPart2(Profile& p, Edition& e) {
  if (Key("TREE", "USE_ALL_ORDER_SORT", "") == QLatin1String("Y")) p.treeOrderSort = p.treeOrderSortAll = 1;
  if (Key("TALK", "ROOM_NAME_TYPE", "ROOMNAME_USERNAME") == QLatin1String("ROOMNAME")) p.roomNameMode = 2;
  if (Key("NOTIFY", "SYSTEM_ALARM_TYPE", "2") == QLatin1String("1")) p.systemAlarmType = 1;
  if (Key("TALK", "COPY_TYPE", "RECEIVER_INFO_CONTENT") == QLatin1String("CONTENT")) p.copyMode = 2;
  const CString idCase = Key("LOGINVIEW", "MAKE_LOGIN_ID", "NONE");
  if (idCase == QLatin1String("UPPER")) p.loginIdCaseMode = 1;
  if (idCase == QLatin1String("LOWER")) p.loginIdCaseMode = 2;
  SwitchOnWhen(Key("LOGINVIEW", "USE_AD_LOGIN", "N") == QLatin1String("Y"), p.useAdLogin);
  p.adLoginOption = Key("LOGINVIEW", "AD_LOGIN_OPTION", "LOGOUT_ENABLE") == QLatin1String("LOGOUT_ENABLE") ? 2 : 1;
  SwitchOffWhen(Key("MESSAGE", "USE_RECEIVE_ALERT", "Y") != QLatin1String("Y"), p.useReceiveAlert);
  SwitchOffWhen(Key("MESSAGE", "USE_HIDE_RECEIVERS", "Y") != QLatin1String("Y"), p.useHideReceivers);
  SwitchOnWhen(Key("MESSAGE", "USE_IMPORTANT_MESSAGE", "N") != QLatin1String("N"), p.useImportantMessage);
  if (p.partMsgEnableDept <= 0) p.partMsgEnableDept = Number(Key("TREE", "PART_MSG_ENABLE_DEPT", "0"));
  p.logoutOptionBits = LogoutOptionBitsOf(Key("LOGINVIEW", "USE_LOGOUT_OPTION", "NONE"), p.logoutOptionBits);
  if (CachedKey("CLIENT", "WINDOWS_2018_ERROR_IMPROVE", "N") == QLatin1String("Y")) e.windows2018ErrorImprove = true;
  if (Key("NOTIFY", "USE_READ_ALL_BY_ALARM", "N") == QLatin1String("Y")) p.readAllByAlarm = p.readAllByAlarmNotes = 1;
  if (Key("NOTIFICATION", "SITE_TYPE", "") == QLatin1String("SITE22")) p.notificationSiteType = "SITE22";
  SwitchOnWhen(Key("TALK", "TALK_USER_PRESENTATION_METHOD_HIDE", "N") == QLatin1String("Y"),
               p.talkUserPresentationHide);
  SwitchOffWhen(Key("MESSAGE", "USE_RCLICK_DOWNLOAD_ALL_ATTACH", "Y") == QLatin1String("N"),
                p.useRClickDownloadAllAttach);
  if (Key("LOGINOPTION", "USE_BASE64_DECODE", "N") == QLatin1String("Y")) p.launchPayloadFlags = LAUNCH_PAYLOAD_BASE64_ID;
  const CString naviColour = Key("MAINVIEW", "NAVI_COLOR", "");
  if (!naviColour.isEmpty()) p.mainColour = ParseColourTriple(naviColour);
  const CString controlTop = Key("LOGINVIEW", "CONTROL_TOP", "0");
  if (controlTop != QLatin1String("0")) p.loginControlTop = Number(controlTop);
  const CString loadingTop = Key("LOGINVIEW", "LOADING_TOP", "0");
  if (loadingTop != QLatin1String("0")) p.loginLoadingTop = Number(loadingTop);
  const CString deleteAll = Key("TALK", "ROOM_DELETE_ALL_FUNCTION", "");
  if (!deleteAll.isEmpty()) p.deleteAllRoomsBits = DeleteAllRoomsBitsOf(deleteAll, p.deleteAllRoomsBits);
  const CString showMe = Key("CLIENT", "SHOW_ME", "");
  if (!showMe.isEmpty()) p.showMe = showMe == QLatin1String("Y") ? 1 : 0;
  const CString fontPanel = Key("TALK", "CHANGE_FONT_TALK_PANEL", "");
  if (!fontPanel.isEmpty()) p.changeFontTalkPanel = fontPanel == QLatin1String("Y") ? 1 : 0;
  ApplyFirstTab(Key("MESSAGE", "FIRST_TAB", ""), p);
  if (CachedKey("CLIENT", "USE_BANNER", "[H]N") == QLatin1String("Y")) p.useBanner = 1;
  const CString customStatus = CachedKey("CLIENT", "CUSTOM_STATUS", "");
  if (!customStatus.isEmpty()) ApplyCustomStatusLabels(customStatus, p);
  const CString status = Key("CLIENT", "STATUS", "");
  if (!status.isEmpty()) ApplyStatusLabels(status, p);
  if (CachedKey("CLIENT", "USE_DCDRAW", "N") == QLatin1String("Y") || GetSiteCode() == QLatin1String("SITE23"))
    p.gdiTextMode = 1;
}

void FillSpacingTables(Profile& p) {
  p.transcriptSpacing.clear();
  for (int second : {0, 1, 2, 3}) p.transcriptSpacing[{0, second}] = 4;
  for (int second : {12, 37}) p.transcriptSpacing[{0, second}] = 20;
  for (int second : {13, 20, 21, 36}) p.transcriptSpacing[{0, second}] = 10;
  p.transcriptSpacingSecond = {{{0, 0}, 0}};
}

void DefaultPresenceLabels(Profile& p) {
  static const char16_t* const kNames[kStatusCount] = {u"오프라인", u"온라인", u"자리비움",
                                                       u"다른용무중", u"통화중", u"회의중"};
  p.presenceStatusLabels.clear();
  for (int status = 0; status < kStatusCount; ++status) {
    p.presenceStatusLabels.append(PresenceLabelWithIcon(CString::fromUtf16(kNames[status]), status, p.statusDisplayMode));
  }
}

// The colour of an image's centre pixel; black when it cannot be read.
COLORREF CentrePixelColour(const CString& imageName, COLORREF absent) {
  if (!qv::SkinImageExists(imageName)) return absent;
  const Gdiplus::Bitmap bitmap(GetSkinImagePath(imageName));
  Gdiplus::Color colour;
  if (bitmap.GetPixel(bitmap.GetWidth() / 2, bitmap.GetHeight() / 2, &colour) != Gdiplus::Ok) return RGB(0, 0, 0);
  return RGB(colour.GetR(), colour.GetG(), colour.GetB());
}

void DeriveSiteSwitches(Profile& p) {
  if (p.useAdLogin) p.windowsUserLogin = 1;
  p.logoutExits = (p.logoutOptionBits & LOGOUT_OPTION_EXITS) ? 1 : 0;
  p.giveUpToLogin = (p.logoutOptionBits & LOGOUT_OPTION_GIVE_UP_TO_LOGIN) ? 1 : 0;
  p.identityLoginExits = (p.adLoginOption & 2) ? 1 : 0;
}

// The received-record intake keeps its own copy of the switches it reads.
void InstallReceivedRecordSwitches(const Profile& p) {
  NotifySiteSwitches switches;
  switches.noteFolderAutoSort = p.noteFolderAutoSort != 0;
  // Sites with the tray's blink icon blink it for a note instead of flashing.
  switches.trayBlinkForNotes = p.trayBlinkIcon != 0;
  switches.keepReadNotesOnRecall = p.keepReadNotesOnRecall != 0;
  switches.noAlarmMerge = p.noAlarmMerge != 0;
  switches.noAlarmFlash = p.noAlarmFlash != 0;
  SetNotifySiteSwitches(switches);
  SetAlarmListMode(p.alarmListMode);
}

// So do the stores and the sign-in.
void InstallStoreAndSignInSwitches(const Profile& p) {
  SetTopFixedRooms(p.topFixedRooms != 0);
  SetKeepsSyncMarks(p.keepsSyncMarks != 0);
  SetUsesJoinedAttachmentEntries(p.joinedAttachmentEntries != 0);
  SignInSiteOptions signIn = GetSignInSiteOptions();
  signIn.addressReport = p.addressReport != 0;
  signIn.addressInMyInfo = p.addressInMyInfo != 0;
  SetSignInSiteOptions(signIn);
}

// The editions of UI generation 2, whose users tab takes the second-generation layout.
bool UsesSecondUiGeneration(const CString& code) {
  static const QStringList codes{"SITE11", "SITE23", "SITE24", "SITE31", "SITE34", "SITE35", "SITE36"};
  return codes.contains(code);
}

bool OpensTreeByMyPart(const CString& code) {
  return code == QLatin1String("SITE03") || code == QLatin1String("SITE11") || code == QLatin1String("SITE34") ||
         code == QLatin1String("SITE36");
}

}  // namespace

const CStringArray& SiteEditionCodes() {
  static const CStringArray codes = [] {
    CStringArray list;
    for (const SiteRow& row : SiteRows()) list.append(row.code);
    list.append("VORNEL_BUNDLE");
    return list;
  }();
  return codes;
}

COLORREF ParseColourTriple(const CString& text) {
  const CStringArray parts = text.split(',');
  int channels[3] = {0, 0, 0};
  // The last number is blue; missing leading numbers stay 0.
  for (int i = 0; i < 3 && i < parts.size(); ++i) channels[2 - i] = Number(parts[parts.size() - 1 - i]);
  return RGB(channels[0], channels[1], channels[2]);
}

void ApplySiteProfile() {
  Profile p;
  Edition e = qv::SiteValues().Get();
  // The white-button condition of every edition (128, 1, 128, 1, 128, 1) is the
  // record's own default entry; it is not appended a second time.
  FillSpacingTables(p);
  GETSINGLE(CStyleMgr).LoadStyles();
  LoadSiteCode();
  const CString code = GetSiteCode();
  SetSite11Edition(code == QLatin1String("SITE11"));
  ApplyEditionRow(code, p, e);
  p.settingsWindow = SettingsWindowSiteValues(code);
  qv::ApplySiteLoginAppearance(code);
  DefaultPresenceLabels(p);
  ReadKeysPart1(p, e);
  // SITE11 writes its notes in the second generation from the start.
  GETSINGLE(CUWindowFactory).ApplySiteEdition(code, IsSite11Edition() ? 2 : e.messageVersion);
  p.secondGenerationLayout = UsesSecondUiGeneration(code) ? 1 : 0;
  if (p.site11TreeLayout) p.treeDisplayMode = 2;
  ReadKeysPart2(p, e);
  p.whiteBalloonColour = CentrePixelColour("chat_balloon_white.png", p.whiteBalloonColour);
  p.yellowBalloonColour = CentrePixelColour("chat_balloon_yellow.png", p.yellowBalloonColour);
  DeriveSiteSwitches(p);
  InstallReceivedRecordSwitches(p);
  InstallStoreAndSignInSwitches(p);
  ApplyChatWindowSiteRules(code, IsSite11Edition());
  e.memberLists = MemberListSiteValues(code, IsSite11Edition());
  SetConferenceSiteSwitches(ConferenceSwitchesOfSite(code));
  qv::SiteProfile().Set(p);
  qv::SiteValues().Set(e);
  // The edition whose empty size limit means none, for every way a file is sent.
  qv::SiteLimits().Set(&SiteLimitRules::noDefaultFileSizeLimit, e.talk.site38Edition);
}

void RefreshSiteCode() {
  LoadSiteCode();
  if (OpensTreeByMyPart(GetSiteCode())) qv::SiteProfile().Set(&SiteProfileValues::openTreeByMyPart, 1);
}
