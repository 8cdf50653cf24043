#pragma once
// The values the site edition sets once at start-up and everything else only reads:
// one record, each value with the default it has when no site sets it. The start-up
// and the per-site customisation write it (through Set/With), controls, lists and
// helpers read copies of single fields from any thread:
//
//   const float scale = qv::SiteValues().Get(&SiteEditionValues::fontScale);
//   qv::SiteValues().With([](SiteEditionValues& v) { v.fontScale = 1.2f; v.defaultFontFace = "굴림"; });
//
// The site code itself stays in site_code.h (it is read before anything else).
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "common/guarded_value.h"
#include "platform/win_types.h"
#include "common/site_transcript_menu_values.h"

// One entry of the white-button condition list: a back colour for which a button
// image's "_white" variant is used. Each channel is compared with its threshold in
// its mode (1 <, 2 >, 3 <=, 4 >=, other: never).
struct WHITE_BTN_CONDITION {
  int redThreshold = 0;
  int redMode = 0;
  int greenThreshold = 0;
  int greenMode = 0;
  int blueThreshold = 0;
  int blueMode = 0;
};

// Colours and metrics that a site edition restyles.
struct SiteStyleValues {
  COLORREF viewTitleTextColour = RGB(0, 0, 0);
  COLORREF popupTitleColour = RGB(255, 0, 255);  // this magenta means "not set"
  COLORREF buttonTextColour = RGB(255, 255, 255);  // on the skin's blue and grey buttons
  COLORREF waitOverlayColour = RGB(116, 175, 234);
  int cascadeStep = 30;
  bool gdiTitleText = false;
  bool tooltipWrap = false;
  bool tooltipComma = true;
};

// The phone values of an edition.
struct SitePhoneSwitches {
  int phoneValue = 0;            // bit 0x2: dialling entries in the right-click menus
  bool phoneEntriesOff = false;
  bool smallCallNotice = false;  // the call notice is 250 pixels wide instead of 280
  bool forceUserPhoto = false;
  bool dropPhotoGap = false;     // no gap beside the photo in the call notice
  bool hidePhoto = false;        // the call notice lays out as if no photo were shown
};

// One standard set of templates for FormatMessageTimeText; an empty template is off.
struct MessageTimeTemplates {
  CString defaultTemplate;
  CString thisYear;
  CString today;
  CString yesterday;
};

// The transcript's layout numbers and switches. The layout table's entries by
// position: 2 row trim (compact), 5 left margin, 6/7 photo size, 8 photo radius,
// 9 photo gap, 10 scroll gap, 11 own right margin, 12 bubble padding, 13 compact base
// gap, 14/15 compact name paddings, 16 file box width, 17 compact file height, 18-24
// compact and quote paddings, 25 compact name line; the others serve the drawing.
inline constexpr int kTalkLayoutMetricCount = 26;
using TalkLayoutMetrics = std::array<int, kTalkLayoutMetricCount>;
// Compact spacing below a row: row group (1 text, 2 picture, 3 file, 4 reply), then
// the relation to the next row (+1 for the user's own line).
using CompactGapTable = std::map<int, std::map<int, int>>;

inline constexpr int TALK_OPTION_COPY_TEXT_ONLY = 2;  // copies of several rows carry no names

struct SiteTalkValues {
  TalkLayoutMetrics metrics{1, 6, 1, 15, 15, 20, 50, 50, 25, 10, 5, 11, 13, 12, 10, 6, 208, 31, 11, 12, 11, 9, 6, 6, 4, 15};
  int singleEmoticonSize = 100;  // the edge of an emoticon shown alone
  int fileIconGap = 10;          // between a file card's icon and its texts
  CompactGapTable compactGapTable;
  bool compactTalkLayout = false;
  bool useTalkFont = false;      // message texts in the user's talk font
  bool fileCardLayout = false;   // file lines as cards with the type icon
  bool secureFileMode = false;   // no copies out of the transcript
  int optionWord = 1;            // TALK_OPTION_* bits
  bool site38Edition = false;    // "||" suffixes of attachment links, stored-line checks of every row
  CString noticeRoomId;          // the site's notice room (name lines in the compact layout)
  bool useReplyTalk = false;     // replies on without the server's USE_REPLY_TALK
  bool animatedEmoticons = false;  // a click on an animated emoticon replays it
  bool allowHidePhoto = false;   // HIDE_USER_PHOTO may hide the senders' photos
  bool shortDateRows = false;    // date rows of the start year leave the year out
  bool boldLinkButtons = false;  // the link buttons of lines in bold
  bool plainUnknownNames = false;  // "NAME ID" shows an unknown sender's stored name alone
  // Balloon style: bubble, quote and emoticon-quote colours, own then others'.
  COLORREF ownBubbleColour = RGB(255, 244, 119);
  COLORREF otherBubbleColour = RGB(255, 255, 255);
  COLORREF ownQuoteColour = RGB(255, 251, 200);
  COLORREF otherQuoteColour = RGB(255, 251, 200);
  COLORREF ownQuoteLineColour = RGB(136, 136, 136);
  COLORREF otherQuoteLineColour = RGB(136, 136, 136);
  COLORREF ownEmoticonQuoteColour = RGB(168, 196, 220);
  COLORREF otherEmoticonQuoteColour = RGB(221, 221, 221);
  int styleOptionWord = 3;       // bit 2: the reply button beside a hovered line
  bool narrowProgressBar = false;  // 150-pixel transfer bars with the percent beside them
  bool selectInFolder = true;      // "폴더열기" selects the file in the file manager (off: opens the folder)
  bool encryptionNotice = false;   // compact file lines say "암호화 중입니다." past 99 percent
};

// The chat input panel's switches.
struct SiteChatInputValues {
  bool pictureButton = true;         // the picture button of the tool row
  bool dragCaptureButton = false;    // the capture-by-dragging button beside the window capture
  bool noShiftEnterBreak = false;    // Shift+Enter inserts no line break
  bool residentNumberCheck = true;   // identification numbers are looked for before a send
  bool closePickerAfterUse = false;  // the emoticon picker closes after an emoticon alone went
  float fontScale = 1.0f;            // the input font record's size is 90 x this
  CString backgroundPicture;         // drawn in the bottom-right corner of the panel
  bool coEditing = false;            // office documents may go as co-editing documents
  bool folderSending = true;         // a dropped folder sends the files below it
};

// The member lists of a chat room: the participant list's styles, the docked panel's
// side and sort, the member panel's absence tab.
struct SiteMemberListValues {
  bool hidePhotoSwitch = false;  // HIDE_USER_PHOTO "Y" turns the participants compact
  bool compactRowsB = false;     // participants compact, two lines, the third detail piece
  bool compactRowsC = false;     // participants compact
  bool twoLineRows = false;      // participants show the second detail piece below the name
  int statusOptions = 0;         // bit 4: the second status number outranks the presence
  int dockLeft = 1;              // 1: the member panel docks on the frame's left, 0 on its right
  int participantSortColumn = 1; // the participants' sort column; negative: no sorting
  bool absenceTab = false;       // the member panel's second tab of absence messages
  int mobileDisplayOptions = 0;  // bit 0x4: the mobile mark reaches the participants
};

struct SiteEditionValues {
  int popupStyle = 0;  // the pop-up look: title 31 high, pop_btn_* buttons, filled highlights
  SiteStyleValues style;
  int preparingServices = 0;     // rows not fixed get the "being prepared" tip
  int noLoadingAnimation = 0;
  int forceMalgunGothicFace = 1; // skinned check boxes always use "맑은 고딕"
  CString defaultFontFace = QStringLiteral(u"맑은 고딕");
  CString defaultFontSize = QStringLiteral("9");  // points; the first input font of rich edits
  float fontScale = 1.0f;        // every scaled font height is multiplied by it
  int emoticonPictureSize = 32;
  CStringArray displayTextReplacements;  // "search\treplacement", applied in order
  COLORREF keywordHighlightColour = RGB(42, 255, 127);
  int useDcDrawCopy = 0;         // Client.ini [CLIENT] USE_DCDRAW was "Y"
  int listHighlightStyle = 2;    // 1 fill, 2 outline, other: neither
  bool caseInsensitiveFind = false;
  // The tree kinds that draw check marks (1 buddy, 2 chart, 4 common, 8 agency groups).
  int treeCheckBoxKinds = 15;
  // Groups may be selected together with users in the trees.
  bool treeGroupMultiSelect = false;
  bool redrawOnEveryScroll = false;
  bool useDelayedListTooltips = false;
  std::int16_t messageVersion = 1;  // the edition's start value; the server's MESSAGE_VERSION replaces it
  bool focusFrameSwitch = false;
  SitePhoneSwitches phone;
  bool plainFileObject = false;
  bool plainTextPrint = false;
  bool windows2018ErrorImprove = false;
  bool searchIconRightAndDeleteNotice = false;  // first search-box switch of its edition
  bool searchBoxDrawsCount = false;             // second search-box switch
  CString extraLinkHostPrefix;                  // one more intranet host prefix links accept
  bool richScrollPressNotifiesParent = false;
  bool upperCaseKeywordMatch = false;
  CString applicationNameDefault = QStringLiteral("Quorvex7");
  CString frameClassName = QStringLiteral("Quorvex7_Wnd");
  CString mainWindowClassName = QStringLiteral("Quorvex7_MainWnd");
  bool singleUserDetailWindow = false;  // one user detail window serves every user
  // The list and transcript date templates.
  MessageTimeTemplates roomListTimes{QStringLiteral("[YEAR]-[MONTH]-[DAY]"), {}, QStringLiteral("[AMPM] [HOUR]:[MINUTE]"), {}};
  MessageTimeTemplates noteListTimes{QStringLiteral("[YEAR]-[MONTH]-[DAY] [AMPM] [HOUR]:[MINUTE]"), {}, {}, {}};
  MessageTimeTemplates transcriptTimes{QStringLiteral("[YEAR]-[MONTH]-[DAY] [AMPM] [HOUR]:[MINUTE]"),
                                       QStringLiteral("[MONTH]-[DAY] [AMPM] [HOUR]:[MINUTE]"),
                                       QStringLiteral("[AMPM] [HOUR]:[MINUTE]"), {}};
  CStringArray labelReplacements;  // "old label\tnew label", such as "직책\t직위"
  CString nameSeparator = QStringLiteral(" ");  // between name and position ("#" in SITE11)
  bool site24Edition = false;  // the logout-exit asks for a server-database reset
  // Kept by the connection set-up: the messenger server that answered and the
  // picture port set at sign-in.
  CString messengerServerHost;
  int picturePort = 0;
  // The restart the program's exit starts the launcher with.
  bool restartRequested = false;
  bool sdbResetRestartRequested = false;
  bool sdbAutoLoginRestartRequested = false;
  bool site65Edition = false;           // no member requests after the room list is rebuilt
  bool site13Edition = false;           // the phones get the unread counts from start-up on
  // Notes filed in folders: with the option on, bit 4 of the mask makes note deletes
  // follow the folders, bit 2 makes a folder's delete unfile its notes.
  bool noteFolderOption = false;
  int noteBoxMask = 7;
  std::int64_t clientClock = 0;  // seconds since 1970; the start-up sets it from the local clock
  std::vector<WHITE_BTN_CONDITION> whiteButtonConditions{{128, 1, 128, 1, 128, 1}};
  SiteTalkValues talk;
  SiteChatInputValues chatInput;
  SiteMemberListValues memberLists;
  SiteTranscriptMenuValues transcriptMenus;
};

namespace qv {

// The one record of the process.
CGuardedValue<SiteEditionValues>& SiteValues();

}  // namespace qv

// The user's font choice, taken when the main window is created: the per-user
// Setting.ini [BASE] FONT replaces the default face and [BASE] FONT_SIZE x 0.1
// becomes the font scale, each only when it is not empty.
void LoadUserFontSettings();
