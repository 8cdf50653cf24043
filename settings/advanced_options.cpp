/*
 * Turns one static table of settings into the list of rows the advanced page shows for a given
 * generation. CurrentAdvancedOptionSwitches gathers the site and session facts first, and
 * BuildAdvancedOptions receives them as an argument. The build sorts the table by the generation's
 * order column, reads the quick menu setting that another row depends on, drops the rows that do
 * not apply, and then fills in label, choices, mark and value for the rest. Values are read from
 * the ini files or the settings table, and nothing is written here.
 */
#include "settings/advanced_options.h"

#include <algorithm>
#include <functional>

#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/messenger_mgr.h"
#include "common/text_resources.h"
#include "common/window_factory.h"
#include "storage/db_emulator.h"

namespace {

using Switches_ = AdvancedOptionSwitches;

// These conditions are tested in full for generation 1 only. For generation 2, Built looks at
// QuickMenuOn and Telephony and lets rows with the other conditions through, apart from one key it
// tests by name.
enum class When { Always, QuickMenuOn, Chat, Notes, ChatOrNotes, Telephony, NotesNotVersion2, NotesRecipients, NotSite03 };

// One setting as both generations know it. For the ini files configKey must be "SECTION/KEY",
// because ReadOptionValue cuts it at the first slash; a settings table row has a bare key. The two
// order columns are independent, so a row can stand in different places or be missing from one
// generation.
struct OptionRow {
  const char* file;
  const char* configKey;
  short type;
  // May start with a mark, as in "[H]N". The mark is split off after reading, so a default can
  // hide a row as well as give its value.
  const char* defaultValue;
  // When this is null the built-in label is used directly; otherwise the label is only the
  // fallback for the text resource.
  const char* labelKey;
  const char16_t* label;
  int flag;
  int order1;  // 0: not in generation 1
  When when1;
  int order2;  // 0: not in generation 2
};

const char* kClient = "Client.ini";
const char* kSetting = "Setting.ini";
// Not a file name: ReadOptionValue compares a row's file with this text to choose the settings
// table instead of an ini file.
const char* kTable = "CDBEmulator";

// The table is built on the first call and kept for the life of the program. BuildAdvancedOptions
// holds pointers to its rows, so it must stay unchanged after that. CLIENT/USE_BANNER shows how
// the columns work: it is third in generation 1, has order 0 and so is missing in generation 2,
// and its default "[H]N" gives the mark "[H]" with the value "N".
const std::vector<OptionRow>& OptionRows() {
  static const std::vector<OptionRow> rows = {
      {kClient, "CLIENT/USE_QUICK_MENU", kOptionChoice, "Y", "ST_MESSAGE_CONFIG_OTHER_LIST", u"퀵메뉴를 사용합니다.", 1, 2, When::Always, 1},
      {kClient, "CLIENT/USE_BANNER", kOptionCheck, "[H]N", nullptr, u"배너 기능을 사용합니다.", 1, 3, When::Always, 0},
      {kClient, "CLIENT/SHOW_QUICKMENU", kOptionCheck, "N", nullptr, u"메신저 로그인 시 좌측 퀵메뉴를 펼친 채 표시됩니다.", 0, 4, When::QuickMenuOn, 2},
      {kClient, "CLIENT/OPEN_TREE", kOptionCheck, "N", nullptr, u"메신저 로그인 시 조직도를 펼친 채 표시합니다.", 0, 5, When::Always, 3},
      {kClient, "CLIENT/OPEN_MYLIST", kOptionCheck, "N", nullptr, u"메신저 로그인 시 내부서를 펼친 채 표시합니다.", 0, 6, When::Always, 4},
      {kClient, "CLIENT/OPEN_MYORG", kOptionCheck, "[H]N", nullptr, u"메신저 로그인 시 내 조직을 펼친 채 표시합니다.", 0, 7, When::Always, 0},
      {kClient, "CLIENT/OPEN_MYLIST_ALL", kOptionCheck, "[H]N", nullptr, u"메신저 로그인 시 내부서를 제외한 그룹 전체를 펼친 채 표시합니다.", 0, 8, When::Always, 0},
      {kClient, "CLIENT/USE_BLOCK_MENU", kOptionCheck, "[H]N", nullptr, u"사용자 차단 기능을 사용합니다.", 0, 9, When::Always, 5},
      {kClient, "CLIENT/NOT_USE_LOCK", kOptionCheck, "N", nullptr, u"잠금모드를 사용하지 않습니다.", 0, 10, When::Always, 6},
      {kClient, "CLIENT/SELECT_USER_VIEW_FIRST_TAB", kOptionChoice, "1", nullptr, u"사용자 추가 창에서 다음 탭을 우선 표시합니다.", 0, 11, When::Always, 7},
      {kSetting, "USER/RESET_SEARCH_KEY_WHEN_TAB", kOptionCheck, "Y", "ST_MESSAGE_CONFIG_OTHER_LIST13", u"탭 이동시 검색어를 초기화 합니다(대화 탭 제외).", 0, 12, When::Always, 8},
      {kSetting, "USER/RESET_SEARCH_RESULT_WHEN_TAB", kOptionCheck, "N", "ST_MESSAGE_CONFIG_OTHER_LIST38", u"탭 이동시 검색 결과를 초기화 합니다.", 0, 13, When::Always, 0},
      {kClient, "CLIENT/CALL_QUESTION", kOptionCheck, "Y", nullptr, u"내목록/조직도 전화번호 선택시 전화를 걸지 확인합니다.", 0, 14, When::Telephony, 9},
      {kClient, "CLIENT/USE_TREE_COUNT", kOptionCheck, "Y", nullptr, u"내목록/조직도 탭에 각 그룹(부서)별 사용자 수를 표시합니다.", 0, 15, When::Always, 10},
      {kClient, "TREE/SHOW_MY_INFO_IN_BUDDYLIST", kOptionCheck, "Y", nullptr, u"내목록에 내 프로필을 표시합니다.", 1, 16, When::Always, 11},
      {kClient, "TREE/SHOW_MY_FOLDER_IN_BUDDYLIST", kOptionCheck, "[H]Y", nullptr, u"내목록에 내부서를 표시합니다.", 1, 17, When::Always, 0},
      {kClient, "TREE/TREE_DROP_FILE", kOptionChoice, "MESSAGE", "ST_MESSAGE_CONFIG_OTHER_LIST3", u"조직도/내목록/검색 사용자에 파일 드롭 시 파일 전송 방법 선택", 0, 18, When::ChatOrNotes, 12},
      {kClient, "TREE/SCROLLBAR_WIDE", kOptionCheck, "N", nullptr, u"스크롤바를 넓게 표시합니다.", 1, 19, When::Always, 0},
      {kClient, "TREE/HIDE_USER_PHOTO", kOptionCheck, "N", nullptr, u"트리에서 사용자 사진을 표시하지 않습니다.", 1, 20, When::Always, 0},
      {kClient, "TREE/SHOW_TOOLTIP_ONLY_NAME_AND_IMAGE", kOptionChoice, "N", nullptr, u"사용자 툴팁을 다음 경우에 표시합니다", 0, 21, When::Always, 0},
      {kClient, "TALK/SHOW_UNREAD_MESSAGE", kOptionChoice, "3", nullptr, u"읽음표시(여기까지 읽었습니다)를 다음 경우에 표시합니다.", 0, 22, When::Chat, 13},
      {kClient, "TALK/TALK_USER_PRESENTATION_METHOD", kOptionChoice, "NAME", nullptr, u"대화창에서 사용자 보기 방식을 다음으로 설정합니다.", 0, 23, When::Chat, 0},
      {kClient, "CLIENT/CLICKED_FILE", kOptionChoice, "EXECUTE", nullptr, u"쪽지 첨부파일 마우스 클릭 시 다음을 실행합니다.", 0, 24, When::NotesNotVersion2, 0},
      {kClient, "MESSAGE/USE_DEFAULT_IMAGE", kOptionCheck, "N", nullptr, u"쪽지 전송시 기본 이미지를 사용합니다.", 0, 25, When::Notes, 14},
      {kClient, "MESSAGE/FOCUS_ON_SUBJECT", kOptionCheck, "N", nullptr, u"쪽지 전송창이 열릴때 제목에 커서를 위치합니다.", 0, 26, When::Notes, 0},
      {kClient, "MESSAGE/USE_ORIGINAL_MESSAGE", kOptionCheck, "Y", nullptr, u"쪽지 회신시 원본메시지 기능을 사용합니다.", 0, 27, When::Notes, 0},
      {kClient, "TALK/USE_DELETE_TALK", kOptionCheck, "Y", nullptr, u"대화창에서 회수(삭제) 기능을 사용합니다.", 0, 28, When::Chat, 15},
      {kClient, "MESSAGE/USE_DELETE_SEND_MESSAGE", kOptionCheck, "Y", nullptr, u"쪽지 전송시 회수(발신취소) 기능을 사용합니다.", 1, 29, When::Notes, 0},
      {kClient, "MESSAGE/USE_REPLY_ALL", kOptionCheck, "Y", nullptr, u"전체 회신 기능을 사용합니다.", 0, 30, When::Notes, 0},
      {kClient, "CLIENT/USE_PRINT", kOptionCheck, "Y", nullptr, u"인쇄 기능을 사용합니다.", 0, 31, When::Always, 16},
      {kClient, "CLIENT/USE_RECEIVER_FROM_PRINT", kOptionCheck, "N", nullptr, u"인쇄시 수신자를 제외합니다.", 0, 32, When::Always, 17},
      {kTable, "CLIPBOARD_RTF_IMAGE_TEXT", kOptionChoice, "", nullptr, u"서식, 이미지, 텍스트를 포함한 클립보드 전송 시 자동 선택", 0, 33, When::Always, 18},
      {kTable, "CLIPBOARD_RTF_TEXT", kOptionChoice, "", nullptr, u"서식, 텍스트를 포함한 클립보드 전송 시 자동 선택", 0, 34, When::Always, 19},
      {kTable, "CLIPBOARD_IMAGE_TEXT", kOptionChoice, "", nullptr, u"이미지, 텍스트를 포함한 클립보드 전송 시 자동 선택", 0, 35, When::Always, 20},
      {kClient, "CLIENT/DO_NOT_USE_MENU_EFFECT", kOptionCheck, "N", nullptr, u"메뉴 효과를 사용하지 않습니다.", 1, 36, When::Always, 0},
      {kClient, "MESSAGE/DO_NOT_USE_MESSAGE_ALERT", kOptionCheck, "N", nullptr, u"쪽지 전송시 완료 메시지창을 띄우지 않습니다.", 0, 37, When::Notes, 0},
      {kClient, "TALK/DO_NOT_USE_SEND_CHAT_FILE_ALERT", kOptionCheck, "N", nullptr, u"대화창 첨부파일 전송시 전송 메시지창을 띄우지 않습니다.", 0, 38, When::Chat, 0},
      {kClient, "TALK/OPEN_TALK_MEMBER_LIST", kOptionCheck, "N", nullptr, u"대화창을 열때 대화상대 목록을 펼친 채로 엽니다.", 0, 39, When::Chat, 21},
      {kClient, "MESSAGE/OPEN_SHOW_ALL_SEND_MESSAGE", kOptionCheck, "N", nullptr, u"받은 쪽지읽기 창을 열 때 수신자 목록을 펼친 채로 엽니다.", 0, 40, When::NotesRecipients, 0},
      {kClient, "TREE/USE_TREE_CHECKBOX", kOptionCheck, "[H]N", nullptr, u"트리에서 쪽지 전송을 위한 체크박스를 사용합니다.", 1, 41, When::Always, 22},
      {kClient, "CLIENT/USE_DEFAULT_BROWSER", kOptionCheck, "Y", nullptr, u"모든 웹사이트 호출 기능을 기본 브라우저로 사용합니다.", 0, 42, When::Always, 23},
      {kClient, "CLIENT/USE_UPDATE_PASS", kOptionCheck, "[H]N", nullptr, u"업데이트 건너뛰기 허용(Windows10의 경우 시스템 재시작시 자동으로 실행될수 있습니다.)", 0, 43, When::Always, 0},
      {kClient, "CLIENT/USE_ESCAPE", kOptionCheck, "Y", nullptr, u"메신저에서 ESC 단축키를 사용합니다.", 0, 44, When::Always, 24},
      {kClient, "TREE/HIDE_ME_IN_MYPART", kOptionCheck, "N", nullptr, u"내목록/내부서에서 자신을 표시하지 않습니다.", 1, 45, When::Always, 25},
      {kClient, "TALK/SEND_CHAT_CAPTURE_VIEW_TYPE", kOptionChoice, "PREVIEW", nullptr, u"대화창 캡처 전송 시 아래 화면을 띄웁니다.", 0, 1, When::Chat, 0},
  };
  return rows;
}

CString LabelText(const char* key, const char16_t* fallback) {
  return key != nullptr ? GETSINGLE(CResourceMgr).GetString(key, QString::fromUtf16(fallback)) : QString::fromUtf16(fallback);
}

// Joins a value and its text with a single backslash: "Y" and "사용" become "Y\사용". The value
// therefore must not contain a backslash itself.
CString Choice(const char* value, const char16_t* text) { return QString::fromLatin1(value) + "\\" + QString::fromUtf16(text); }

// Names the login id in the "NAME ID" choice. A setting other than the three tested, including the
// default "NAME", gives the plain id text.
CString LoginHint() {
  const CString option = ReadSetting("LOGINOPTION", "LOGIN_OPTION", "Client.ini", "NAME");
  if (option == QLatin1String("EMPCODE")) return LabelText("ST_LOGIN_EMPCODE_HINT", u"사번");
  if (option == QLatin1String("EMAIL")) return LabelText("ST_LOGIN_EMAIL_HINT", u"이메일");
  if (option == QLatin1String("MOBILE")) return LabelText("ST_LOGIN_MOBILE_HINT", u"핸드폰");
  return LabelText("ST_LOGIN_ID_HINT", u"아이디");
}

// Builds the "VALUE\text" entries for a choice row. A key without a branch here gets an empty
// list, so a new choice row in the table needs a branch of its own.
CStringArray ChoicesOf(const QString& key, int generation, const Switches_& s) {
  // A generation other than 2 counts as the first, here and in the other generation tests of this
  // file.
  const bool first = generation != 2;
  // The file restriction shortens the two rich text clipboard lists below in generation 1 only;
  // generation 2 keeps them whole.
  const bool cut = first && s.restrictsFiles;
  CStringArray c;
  if (key == "TALK/SEND_CHAT_CAPTURE_VIEW_TYPE") {
    c << Choice("PREVIEW", u"미리 보기") << Choice("ALERT", u"전송 알림창") << Choice("NONE", u"사용 안함");
  } else if (key == "CLIENT/USE_QUICK_MENU") {
    c << Choice("Y", u"사용") << Choice("N", u"사용 안함");
  } else if (key == "CLIENT/SELECT_USER_VIEW_FIRST_TAB") {
    c << Choice("1", u"내목록") << Choice("2", u"조직도") << Choice("3", u"검색");
  } else if (key == "TREE/TREE_DROP_FILE") {
    // Generation 1 offers only the functions that are switched on, while generation 2 offers both.
    // With mainFunctions = 2, generation 1 lists MESSAGE alone, since 2 & 1 is 0.
    if (!first || (s.mainFunctions & 2) != 0) c << Choice("MESSAGE", u"쪽지");
    if (!first || (s.mainFunctions & 1) != 0) c << Choice("TALK", u"대화창");
  } else if (key == "TREE/SHOW_TOOLTIP_ONLY_NAME_AND_IMAGE") {
    c << Choice("Y", u"사용자 이름 또는 사진에 마우스 오버시") << Choice("N", u"사용자 정보 리스트 행 전체 마우스 오버시");
  } else if (key == "TALK/SHOW_UNREAD_MESSAGE") {
    c << Choice("1", u"읽지 않은 대화가 하나 이상 있을때") << Choice("3", u"읽지 않은 대화가 세개 이상 있을때")
      << Choice("5", u"읽지 않은 대화가 다섯개 이상 있을때") << Choice("0", u"메시지를 표시하지 않음");
  } else if (key == "TALK/TALK_USER_PRESENTATION_METHOD") {
    c << Choice("NAME", u"이름 직책");
    // The "NAME ID" choice is left out when NAMELOGIN is "Y" or when the site hides it. Either
    // condition is enough.
    if (ReadIniCached("LOGINOPTION", "NAMELOGIN", "Client.ini", CString()) != QLatin1String("Y") && !s.hideNameId)
      c << QStringLiteral(u"NAME ID\\이름 직책 (") + LoginHint() + ")";
    c << Choice("PART NAME", u"부서 이름 직책") << Choice("PART NAMEONLY", u"부서 이름");
    if (s.nameOnly) c << Choice("NAMEONLY", u"이름");
  } else if (key == "CLIENT/CLICKED_FILE") {
    // These two resource strings hold the whole entry, value and text together, so a translation
    // must keep "SELECT" and "EXECUTE" and the backslash in front of its own words.
    c << GETSINGLE(CResourceMgr).GetString("ST_MESSAGE_CONFIG_OTHER_LIST7_SUB1", QStringLiteral(u"SELECT\\선택"))
      << GETSINGLE(CResourceMgr).GetString("ST_MESSAGE_CONFIG_OTHER_LIST7_SUB2", QStringLiteral(u"EXECUTE\\다운로드 후 실행"));
    if (!s.restrictsFiles) c << Choice("SAVEAS", u"다른 이름으로 저장");
  } else if (key == "CLIPBOARD_RTF_IMAGE_TEXT") {
    c << Choice("", u"모두 지정하지 않음");
    if (!cut) c << Choice("CLIPBOARD_RTF", u"서식있는 텍스트") << Choice("CLIPBOARD_IMAGE", u"이미지");
    c << Choice("CLIPBOARD_TEXT", u"일반 텍스트");
  } else if (key == "CLIPBOARD_RTF_TEXT") {
    c << Choice("", u"모두 지정하지 않음");
    if (!cut) c << Choice("CLIPBOARD_RTF", u"서식있는 텍스트");
    c << Choice("CLIPBOARD_TEXT", u"일반 텍스트");
  } else if (key == "CLIPBOARD_IMAGE_TEXT") {
    c << Choice("", u"모두 지정하지 않음") << Choice("CLIPBOARD_IMAGE", u"이미지") << Choice("CLIPBOARD_TEXT", u"일반 텍스트");
  }
  return c;
}

// Decides whether a row belongs on the page at all. It does not look at the mark: a row marked
// "[H]" still passes and carries its mark to the list. quickMenuValue must already be free of its
// mark, because it is compared with a plain "Y".
bool Built(const OptionRow& row, int generation, const Switches_& s, const CString& quickMenuValue) {
  if (generation == 2) {
    if (row.order2 == 0) return false;
    if (row.when1 == When::QuickMenuOn) return quickMenuValue == QLatin1String("Y");
    // Telephony rows need the switch and at least one of the two lowest feature bits. A mask of
    // 0x17 passes because 0x17 & 0x03 is 3; 0x14 gives 0 and fails.
    if (row.when1 == When::Telephony) return s.telephony && (s.featureMask & 0x03) != 0;
    // The table gives this row the condition Always, so generation 1 lists it on every site. The
    // exclusion for generation 2 has to be made by key.
    if (QLatin1String(row.configKey) == QLatin1String("TREE/HIDE_ME_IN_MYPART")) return !s.site03;
    return true;
  }
  if (row.order1 == 0) return false;
  // Bit 1 stands for chat and bit 2 for notes, so the value 3 means both.
  const bool chat = (s.mainFunctions & 1) != 0, notes = (s.mainFunctions & 2) != 0;
  switch (row.when1) {
    case When::Always: return true;
    case When::QuickMenuOn: return quickMenuValue == QLatin1String("Y");
    case When::Chat: return chat;
    case When::Notes: return notes;
    case When::ChatOrNotes: return chat || notes;
    case When::Telephony: return s.telephony && (s.featureMask & 0x03) != 0;
    case When::NotesNotVersion2: return notes && s.noteVersion != 2;
    case When::NotesRecipients: return notes && s.recipientList;
    case When::NotSite03: return !s.site03;
  }
  return false;
}

// Two defaults depend on more than the row, so they are settled here before the table's own value
// is used.
CString DefaultOf(const OptionRow& row, int generation, const Switches_& s) {
  const QLatin1String key(row.configKey);
  if (key == QLatin1String("MESSAGE/DO_NOT_USE_MESSAGE_ALERT") && s.noteVersion == 2) return "Y";
  // Generation 2 keeps the value 3 but adds the hiding mark, so an unset option splits into "[H]"
  // and "3" where generation 1 gets "3" with no mark.
  if (key == QLatin1String("TALK/SHOW_UNREAD_MESSAGE") && generation == 2) return "[H]3";
  return QString::fromLatin1(row.defaultValue);
}

// Returns the raw text, with its mark still in front; callers pass it through SplitOptionMark.
CString ReadOptionValue(const OptionRow& row, int generation, const Switches_& s) {
  const CString configKey = QString::fromLatin1(row.configKey);
  if (QLatin1String(row.file) == QLatin1String(kTable)) {
    const CString stored = CDBEmulator::GetInstance().GetConfigValue(configKey);
    // An empty table value falls back to the TALK section of Client.ini. Generation 1 does this
    // for all three clipboard keys, generation 2 only for CLIPBOARD_RTF_IMAGE_TEXT, and its other
    // two stay empty.
    const bool fallBack = generation != 2 || configKey == QLatin1String("CLIPBOARD_RTF_IMAGE_TEXT");
    if (!stored.isEmpty() || !fallBack) return stored;
    return ReadIniCached("TALK", configKey, "Client.ini", CString(), true);
  }
  // For "TREE/SCROLLBAR_WIDE" the slash is at index 4, which gives the section "TREE" and the key
  // "SCROLLBAR_WIDE".
  const qsizetype slash = configKey.indexOf('/');
  return ReadIniCached(configKey.left(slash), configKey.mid(slash + 1), QString::fromLatin1(row.file),
                       DefaultOf(row, generation, s), true);
}

}  // namespace

// Takes a snapshot of the switches, so one build works from a single set of them even if a source
// changes meanwhile.
AdvancedOptionSwitches CurrentAdvancedOptionSwitches() {
  AdvancedOptionSwitches s;
  const SiteSettingsWindowValues site = qv::SiteProfile().Get(&SiteProfileValues::settingsWindow);
  s.mainFunctions = GETSINGLE(CMessengerMgr).GetMainFunctionBits();
  s.telephony = Switches().useUc.load() != 0;
  s.featureMask = site.featureMask;
  s.noteVersion = GETSINGLE(CUWindowFactory).GetNoteGeneration();
  s.restrictsFiles = site.restrictsFiles != 0;
  s.widePhotoOption = site.widePhotoOption != 0;
  s.hideNameId = qv::SiteProfile().Get(&SiteProfileValues::talkUserPresentationHide) != 0;
  s.nameOnly = site.nameOnlyPresentation != 0;
  s.recipientList = site.recipientListOption != 0;
  s.site03 = IsSite("SITE03");
  return s;
}

// Sets both outputs on every path, so a mark left over from an earlier call cannot survive.
// Neither pointer may be null.
void SplitOptionMark(const CString& text, CString* mark, CString* value) {
  // Both marks are three characters long, which is why the value starts at position 3. "[H]Y"
  // gives "[H]" and "Y", and "Y" gives an empty mark and "Y". Only one mark is removed: "[D][H]Y"
  // leaves "[H]Y" as the value.
  for (const char* m : {"[D]", "[H]"}) {
    if (!text.startsWith(QLatin1String(m))) continue;
    *mark = QString::fromLatin1(m);
    *value = text.mid(3);
    return;
  }
  mark->clear();
  *value = text;
}

std::vector<CONFIGURATION_OPTION> BuildAdvancedOptions(int generation, const AdvancedOptionSwitches& switches) {
  std::vector<const OptionRow*> rows;
  for (const OptionRow& row : OptionRows()) rows.push_back(&row);
  // Rows with order 0 sort to the front and are dropped by Built in the loop below. The sort is
  // stable, so rows with equal numbers keep their table order.
  std::stable_sort(rows.begin(), rows.end(), [generation](const OptionRow* a, const OptionRow* b) {
    return generation == 2 ? a->order2 < b->order2 : a->order1 < b->order1;
  });
  CString quickMenu, quickMenuMark;
  // This value must be known before the main loop, because Built needs it for
  // CLIENT/SHOW_QUICKMENU. Finding it by key keeps that independent of where the quick menu row is
  // sorted.
  for (const OptionRow* row : rows)
    if (QLatin1String(row->configKey) == QLatin1String("CLIENT/USE_QUICK_MENU"))
      SplitOptionMark(ReadOptionValue(*row, generation, switches), &quickMenuMark, &quickMenu);
  std::vector<CONFIGURATION_OPTION> checks, choices;
  for (const OptionRow* row : rows) {
    if (!Built(*row, generation, switches, quickMenu)) continue;
    CONFIGURATION_OPTION option;
    option.configKey = QString::fromLatin1(row->configKey);
    option.fileName = QString::fromLatin1(row->file);
    option.optionType = row->type;
    option.label = LabelText(row->labelKey, row->label);
    // Generation 2 uses this fixed label and ignores the text resource that LabelText has just
    // looked up.
    if (generation == 2 && option.configKey == QLatin1String("CLIENT/USE_QUICK_MENU"))
      option.label = QStringLiteral(u"퀵메뉴를 사용합니다.");
    if (option.configKey == QLatin1String("TREE/HIDE_USER_PHOTO") && switches.widePhotoOption)
      option.label = QStringLiteral(u"사용자 사진을 표시하지 않습니다.");
    option.flag = row->flag;
    // The table has one flag per row, so the two keys that differ in generation 2 are changed
    // here: the first goes from 1 to 0, the second from 0 to 1.
    if (generation == 2 && option.configKey == QLatin1String("TREE/SHOW_MY_INFO_IN_BUDDYLIST")) option.flag = 0;
    if (generation == 2 && option.configKey == QLatin1String("TALK/USE_DELETE_TALK")) option.flag = 1;
    if (row->type == kOptionChoice) option.choices = ChoicesOf(option.configKey, generation, switches);
    SplitOptionMark(ReadOptionValue(*row, generation, switches), &option.mark, &option.value);
    (row->type == kOptionCheck ? checks : choices).push_back(std::move(option));
  }
  // Each group keeps its sorted order, but the order numbers do not run across the groups. In
  // generation 1 the chat capture row has order 1 and still comes after all the check rows, at the
  // head of the choices.
  checks.insert(checks.end(), std::make_move_iterator(choices.begin()), std::make_move_iterator(choices.end()));
  return checks;
}

// The match is on the exact key and depends on the generation: a changed CLIENT/USE_BANNER asks
// for a restart in generation 1 but not in generation 2. A key in neither list never asks.
bool AdvancedOptionNeedsRestart(int generation, const CString& configKey) {
  static const QStringList first{"CLIENT/USE_BANNER",          "TREE/SHOW_MY_INFO_IN_BUDDYLIST",
                                 "TREE/SHOW_MY_FOLDER_IN_BUDDYLIST", "TREE/SCROLLBAR_WIDE",
                                 "TREE/HIDE_USER_PHOTO",       "TALK/USE_DELETE_TALK",
                                 "MESSAGE/USE_DELETE_SEND_MESSAGE", "CLIENT/DO_NOT_USE_MENU_EFFECT",
                                 "TREE/USE_TREE_CHECKBOX",     "TREE/HIDE_ME_IN_MYPART"};
  static const QStringList second{"TREE/SHOW_MY_INFO_IN_BUDDYLIST", "TALK/USE_DELETE_TALK", "TREE/USE_TREE_CHECKBOX",
                                  "TREE/HIDE_ME_IN_MYPART"};
  return (generation == 2 ? second : first).contains(configKey);
}
