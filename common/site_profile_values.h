#pragma once
// The switches, colours, modes and labels that the site edition chooses once at
// start-up, each at the default of an unlisted site. The start-up writes them; the
// subsystems that own each value read copies:
//
//   if (qv::SiteProfile().Get(&SiteProfileValues::trayBlinkIcon)) ...
//
// Values that the skinned controls and the common helpers already keep in the site
// values record (site_values.h: fonts, replacements, date templates) stay there.
#include <map>
#include <utility>
#include <vector>

#include "common/guarded_value.h"
#include "platform/win_types.h"

// The presence numbers of the own status.
inline constexpr int STATUS_OFFLINE = 0;
inline constexpr int STATUS_ONLINE = 1;
inline constexpr int STATUS_AWAY = 2;
inline constexpr int STATUS_OTHER = 3;
inline constexpr int STATUS_PHONE = 4;
inline constexpr int STATUS_MEETING = 5;
inline constexpr int kStatusCount = 6;

// The first note folders a site or FIRST_TAB can choose.
inline constexpr int FIRST_NOTE_FOLDER_DEFAULT = 0;
inline constexpr int FIRST_NOTE_FOLDER_ALARM = 1;
inline constexpr int FIRST_NOTE_FOLDER_RECEIVED = 4;
inline constexpr int FIRST_NOTE_FOLDER_SENT = 8;

// Bits of the launch payload flags.
inline constexpr int LAUNCH_PAYLOAD_PLAIN = 1;
inline constexpr int LAUNCH_PAYLOAD_BASE64_ID = 2;
inline constexpr int LAUNCH_PAYLOAD_SEED = 4;

// Bits of the logout option bits.
inline constexpr int LOGOUT_OPTION_GIVE_UP_TO_LOGIN = 1;
inline constexpr int LOGOUT_OPTION_MENU = 2;
inline constexpr int LOGOUT_OPTION_EXITS = 4;

using SpacingTable = std::map<std::pair<int, int>, int>;

// The settings window's site values, each at the default of an unlisted site.
struct SiteSettingsWindowValues {
  int autoRunOption = 1;              // the General page's start-up section
  int autoLoginOption = 1;            // its auto-login box; off stores AUTO_LOGIN "N"
  int loginModuleStoredPassword = 0;  // the login module keeps the password: no auto-login box
  int fontChangeAllowed = 1;          // the base-font button
  int hotKeyWarning = 0;              // the note under the hot-key row
  int lockTimePreparing = 0;          // the lock time is read-only, "being prepared"
  int fileAutoDelete = 0;             // the second generation's received-file deletion
  int frameWidth = 500;               // the first generation's frame width
  int tabMargin = 0;                  // GDI text mode widens the fourth tab by twice this
  int resetOnAdvancedPageOnly = 0;    // Reset shows on the advanced page only
  int pointSizeFontMode = 0;          // font sizes are points (scale = size / 9)
  int showsNotifySelect = 0;          // the Notify page's chooser of system notifications
  int showsAlertPosition = 1;         // the Notify page's toast-position row
  int siteVariant = 2;                // 1 shortens the first generation's system-alert caption
  int featureMask = 0x17;             // bit 0x10: the first generation's call-alert rows
  int restrictsFiles = 0;             // the advanced page leaves out saving and rich clipboard choices
  int widePhotoOption = 0;            // the photo row's wider label
  int nameOnlyPresentation = 0;       // the chat view may show names only
  int recipientListOption = 0;        // the received-note view may open with its recipients
  int noQuickMenuSettings = 0;        // the first generation's Menu page leaves out the quick menu
};

// The site rows of the settings window's values.
SiteSettingsWindowValues SettingsWindowSiteValues(const CString& siteCode);

struct SiteProfileValues {
  // ---- keyed switches (Client.ini keys may change them) ----
  COLORREF externalNotifyColour = RGB(62, 171, 82);
  int useCapture = 1;
  int showVersionTop = 1;
  CString customStatusPreset;  // written to the per-user CUSTOM_STATUS when set
  int useCloseTalkAutoDelete = 0;
  int useCustomHotKey = 0;
  int useTotalAlertDelay = 0;
  int useResetAppendIdList = 1;
  int treeOrderSort = 0;       // the two tree ordering switches
  int treeOrderSortAll = 0;
  int roomNameMode = 1;
  int systemAlarmType = 2;
  int copyMode = 1;
  int loginIdCaseMode = 0;     // 1 upper, 2 lower
  int useAdLogin = 0;
  int adLoginOption = 2;
  int useReceiveAlert = 1;
  int useHideReceivers = 1;
  int useImportantMessage = 0;
  int partMsgEnableDept = 0;
  int logoutOptionBits = LOGOUT_OPTION_GIVE_UP_TO_LOGIN;
  int readAllByAlarm = 0;      // the two read-all switches
  int readAllByAlarmNotes = 0;
  CString notificationSiteType;
  int talkUserPresentationHide = 0;
  int useRClickDownloadAllAttach = 1;
  int launchPayloadFlags = LAUNCH_PAYLOAD_PLAIN;
  COLORREF mainColour = RGB(116, 174, 234);
  int loginControlTop = 0;
  int loginLoadingTop = 0;
  int deleteAllRoomsBits = 4;
  int showMe = 1;
  int changeFontTalkPanel = 0;
  int firstNoteFolder = FIRST_NOTE_FOLDER_DEFAULT;
  int useBanner = 0;
  int statusDisplayMode = 2;   // 1 icon path + TAB, 2 "!IMG:name! ", other: no icon
  CStringArray presenceStatusLabels;
  int customStatusSwitch = 0;   // the presence entries carry the site's own captions
  int accountKindBits = 0;      // 1 "ADD", 2 "ORG" accounts whose password the client must not change
  SiteSettingsWindowValues settingsWindow;

  // ---- values only the site rows set ----
  int serverMenuConfig = 0;    // the server's configuration values choose the tabs and quick menus
  int treeDisplayMode = 1;
  int site11TreeLayout = 0;    // the tree switch of SITE11 that selects display mode 2
  COLORREF roomListHighlight = RGB(255, 239, 165);
  COLORREF windowTextColour = RGB(0, 0, 0);
  COLORREF loginTextColour = RGB(0, 0, 0);
  COLORREF loginLineColour = RGB(0, 0, 0);
  int stickyNoteGeneration = 1;
  int startupShortcutByDefault = 0;
  int sdbResetOnLogout = 0;
  int openTreeByMyPart = 0;
  CString buddySelectionCode = QStringLiteral("003");
  int buddySubGroups = 1;                // buddy groups may have sub-groups of their own
  int treeLines = 0;                     // the trees keep connector-line markers for their rows
  std::vector<int> customTreeShowTypes;  // the display modes a custom tree view offers, in order
  // The picker trees.
  int treeTwoLineNames = 1;        // a user row shows its second line under the name
  int treeDirectoryNames = 0;      // a ticked user's name is the first part of its directory text
  int treeMobilePresence = 0;      // the mobile presence outranks the presence in the row's mark
  int buddyPickerCollapsed = 0;    // the buddy-list picker is built with its groups only, all closed
  int workStatusKindMask = 15;     // tree kinds that show work status: 1 group, 2 part, 4 common, 8 agency
  int extraPartIndex = 10;         // the directory part of the job or duties
  CString argumentSeparator = QStringLiteral("&");  // joins shortcut arguments and group-action requests
  int groupOrderMode = 1;                // 1 buddy groups sort by name, 2 by number
  int askSubDepartments = 0;             // dropped files ask whether sub-departments are included
  int keepUserSortKey = 0;               // buddy members keep the server's sort key
  // The organisation tree's rows and keys.
  int callOptions = 23;            // bit 2: calling by status and the ClickToCall key; bit 32: call booking
  int dialWithoutStateCheck = 0;   // the user detail window dials whatever the phone states
  int allowOwnInfoEdit = 0;        // the own detail record's configured fields are editable
  int markOptions = 1;             // bit 1: the mobile mark on user rows
  int nicknameLabel = 0;           // "대화명: " before nicknames on the second line
  int phoneInName = 0;             // display mode 32938 puts the phone into the name line
  int secondPhoneLineMark = 0;     // a mark for the mobile line beside the phone mark
  int treeExtraColumns = 0;        // user rows carry the two site texts beside the extra text, the
                                   // name's second part drawn in brackets
  int keepGroupSortKey = 0;        // buddy folders keep the server's sort key
  CString linkGroupOrder;          // the sort key of link groups (kind "8"); empty: as any group
  int ownRootLast = 0;             // the buddy root "1" sorts after the other folders ("005")
  int rootInPickers = 0;           // the buddy root "9999" is offered in the buddy pickers
  int groupDoubleClickKinds = 0;   // tree kinds whose group rows answer a double click: 1 group, 2 part, 4 common, 8 agency
  int tooltipNickname = 1;         // a user row's tooltip ends with the nickname
  int tooltipNicknameLabel = 0;    // ... after "\r\n대화명: " instead of an empty line
  int tooltipStatusText = 0;       // a user row's tooltip ends with the presence text

  // ---- site switches named by the main window and the connection ----
  int trayBlinkIcon = 0;
  int statusImageList = 0;
  int screenReader = 0;
  int roundCorners = 0;
  int emoticonRight = 0;
  int remoteControl = 0;
  int noExplorerEntries = 0;
  int autoUpdateCheck = 1;
  int restoreLastPos = 1;
  int requestPositionList = 0;
  int stickyAutoRunAllowed = 0;
  int noReconnectAfterPassport = 1;
  int windowsUserLogin = 0;
  int computerNameLogin = 0;
  int logoutExits = 0;
  int giveUpToLogin = 1;
  int identityLoginExits = 1;
  int remoteAuthorize = 0;
  int remoteSessionKey = 0;     // also: the remote-control programs take space-separated arguments
  int drmDecrypt = 0;           // protected documents are sent as readable copies (files/documents)
  // ---- the main view's top bar ----
  int stickyNoteButton = 0;
  int logoutButton = 0;
  int chatbotButton = 0;
  int logoButton = 1;
  int userFilterButtons = 0;    // the all-users and online-only pair
  int logoutPlacement = 1;      // bit 1 keeps room left of the menu button, bit 2 puts the logout button there
  int homeLink = 1;             // the logo is a button that opens the home page (and drags the window)
  int boldWhiteCounters = 1;    // the outside counters in white
  COLORREF navigationColour = RGB(116, 174, 234);
  // ---- how the outside programs are told who the user is ----
  int userIdMode = 1;           // off: the old note box gets the sign-in's employee code
  int employeeNumberIds = 0;    // the outside programs identify the user by employee number
  int encipheredUserId = 0;     // the old note box gets the id through the outside cipher
  int siteServices = 3;         // bit 1 chat, bit 2 notes: the desktop's open-with entries

  // ---- how received records are announced and kept ----
  int noteFolderAutoSort = 0;     // received notes go into the note folders they match
  int keepReadNotesOnRecall = 1;  // a recalled note already read keeps its body
  int noAlarmMerge = 0;           // an alarm never joins an open alarm toast
  int noAlarmFlash = 0;           // an alarm joining a toast does not flash the main window
  int alarmListMode = 2;          // 1: the client keeps no alarm list of its own
  int chatToastMemberLimit = 0;   // chat toasts only for rooms within MAX_USER_TALK members

  // ---- how a toast looks and how long it stays ----
  int toastTimeout = 0;          // every toast kind closes after its delay, system notices too
  int toastNoPhoto = 0;          // toasts never ask for the sender's photo
  int toastPhotoColumn = 0;      // the first-generation photo column stays when photos are hidden
  int toastHidePhoto = 0;        // toasts hide photos (and lower their sender line)
  int toastSenderDetails = 0;    // a sender-only note toast lists the note's sender and date
  CString toastNamePattern;      // "[NAME]": the sender's name is cut before its first blank
  COLORREF toastTitleColour = RGB(25, 118, 179);    // the first-generation title band
  COLORREF toastNoticeColour = RGB(62, 171, 82);    // the band of system notices
  COLORREF toastTitleTextColour = RGB(255, 255, 255);

  // ---- switches the stores and the sign-in keep for themselves ----
  int topFixedRooms = 0;            // rooms can be pinned to the top of the room list
  int keepsSyncMarks = 0;           // the note, alarm and chat sync marks are kept in tblConfig
  int joinedAttachmentEntries = 0;  // a note's attachment entry may carry a second location after "||"
  int addressReport = 0;            // "SetMyInfo" is sent after "Passport"
  int addressInMyInfo = 0;          // "SetMyInfo" carries the PC's address

  // ---- what the main view applies after sign-in ----
  int customNicknames = 0;      // the user's own nicknames for others, from the local store
  int logoutSummary = 0;        // what arrived while signed out is summed up after sign-in
  CString siteFamily;           // "SITE22" for that edition and the editions mapped onto it

  // ---- the "more" page and the framed web pages ----
  int moreListClickMode = 1;     // bit 1: a click runs a more-list item, bit 2: a double click
  int moreListBackupNotice = 0;  // the more list shows the backup and restore notice
  int moreWebBannerHeight = 0;   // the more page's web banner strip (85 where an edition sets it)
  int usersWebBannerHeight = 0;  // the users tab's web banner strip (none unless an edition sets it)
  int browserFrameSwitch = 0;    // framed pages: no sizing border, "main.ico", the meeting-room caption

  // ---- the chat-room tab and its room list ----
  int talkSearchKinds = 7;        // bits of the search kinds: 8 all, 1 room name, 2 participant, 4 content
  int talkSearchKindIndex = 0;    // the kind shown at creation
  int talkSyncButton = 0;         // the sync button beside the search
  int syncWithoutConfirm = 0;     // the sync asks nothing
  int talkWriteButton = 0;        // the floating new-chat button
  int talkWebStrip = 0;           // the web strip along the bottom
  int talkWebStripHeight = 0;
  int useDllBrowser = 0;          // the web strip of the outside web-view library
  int focusTalkSearch = 0;        // showing the tab focuses its search box
  int maxUserTalk = 0;            // a search reset re-reads MAX_USER_TALK; larger rooms are greyed
  int keywordHighlight = 0;       // the search keyword is highlighted and filters the rows
  int roomTooltip = 1;            // member names as the row tooltip
  int roomTextOffset = 0;         // the row texts sit 8 pixels lower
  int wideRoomDate = 0;           // a wider date box beside the title
  int groupDefaultPicture = 0;    // group rooms without a placeholder fetch no picture
  int hideRoomExport = 0;         // attachment links are cut before "||"
  COLORREF roomGreyedColour = RGB(245, 245, 245);
  COLORREF roomHoverColour = RGB(245, 249, 253);
  COLORREF roomBackColour = RGB(255, 255, 255);
  int hideRoomDelete = 0;         // the room menus offer no "대화창 삭제"
  int roomLeaveAllowed = 1;       // the room list's menu offers leaving a group room
  int deleteAllRoomsMenu = 4;     // above 1 with bit value 2: the menu offers deleting every room

  // ---- the transcript's spacing and balloon colours ----
  SpacingTable transcriptSpacing;
  SpacingTable transcriptSpacingSecond;
  COLORREF whiteBalloonColour = RGB(255, 255, 255);
  COLORREF yellowBalloonColour = RGB(255, 244, 119);

  // ---- the trees' right-click menus and their commands ----
  int treePhoneMode = 0;             // bit 2: the integrated phone menus; the value 2 relabels the rules' call items
  int treePhoneService = 0;          // the telephone service is there for the integrated phone menus
  int treePhoneStateRuleOff = 0;     // the call items ignore the phone states
  int treeOwnInfoEdit = 0;           // "정보보기" on the own row reads "내 정보 변경"
  int treeRemoteSupport = 0;         // bit 1: "원격 지원 받기" is offered
  int treeFixedGroupRemoval = 1;     // members of fixed and own-department groups may leave the buddy list
  int informationBarrier = 0;        // the information-barrier check (CHINESS_WALL) is present
  int buddySortToMainWindow = 0;     // a buddy-list sort choice is reported to the main window
  int treeByNameSort = 0;            // the trees offer "가나다순 정렬"
  int treeStatusCheckMarkOff = 0;    // the own-status menu ticks no item
  // ---- the note tab and the note lists ----
  int noteUnifiedSearch = 0;        // the search types offer "통합검색"
  int noteDateSearch = 0;           // ... "수신일자" / "발신일자"
  int noteSenderPartSearch = 0;     // ... "부서" on the received list
  int noteBookmarks = 0;            // bookmark stars and sorts (SiteNoteBookmarks)
  int chatFromNote = 1;             // the row menu offers "대화하기"
  int noteInformationBarrier = 0;   // a chat from a note asks the server's availability first
  int noteTabCountBits = 0;         // 2: a count on the received tab, 1: on the alarm tab
  int noteScrollTiming = 0;         // the note lists take the timed scroll-bar values
  int noteBannerHeight = 0;         // the note tab's web banner strip
  int noteAlarmReadAll = 1;         // the read-all button on the alarm list
  int noteMultiFolder = 0;          // a note may lie in several folders (SiteNoteMultiFolder)
  int noteListOptions = 7;          // bit 1: one folder name per row
  int noteNameOptions = 2;          // bit 1: names cut before their first "#"
  int noteRowExtraHeight = 0;
  int noteFolderNamesShown = 1;
  // ---- the alarm tab and the system alert window ----
  int alarmTabQuiet = 0;            // the alarm tab's unread count does not reach the tab bar
  int alarmHeaderBits = 7;          // the alert window's header rows: 1 title, 2 time, 4 sender
  // ---- the second-generation note tab ----
  int noteTabSearchTypeBox = 0;     // the tab's search-type box
  int noteTabUnreadFilter = 1;      // sorting received notes by "UnRead" lists the unread ones alone
  int noteTabFolderIdNames = 0;     // folder cells from the folder ids rather than the stored name
  int noteTabNoteListSwitch = 0;    // a long id in a list change is inserted as one row
  int noteTabWithoutNotify = 0;     // the tab has no notification list
  int noteTabScrollValues = 0;      // the lists take the fixed scroll-view values
  int noteTabOldNotes = 0;          // the tab menu offers the old notes ("(구)쪽지함 조회")
  int noteTabCallMenu = 0;          // the row menu offers the office call (the phone-menu switches)
  // ---- the notes box list ----
  int noteBoxReceivedMask = 15;     // the fields a search of received notes matches
  int noteBoxSentMask = 15;         // ... of sent notes
  int noteBoxAlarmMask = 7;         // ... of alarms
  int noteBoxDisplayFlags = 0;      // bit 2: searches take the box's own field choice and dates
  int noteBoxNameFlags = 0;         // bit 0: sent rows show all receivers' names
  // ---- the notes box window ----
  int noteBoxProductInfo = 0;       // the tree's "상품정보함" (SiteShowsProductInfoBox)
  int noteBoxOldNotes = 0;          // the tree's "구 쪽지" with its two boxes (SiteShowsOldNoteBoxes)
  int noteBoxSearchTypeBox = 0;     // search-type box, cancel button and result bar instead of search tabs
  int noteBoxDateRange = 0;         // start and end date buttons and a date range for searches
  int noteBoxHeaderShift = 0;       // the search controls move left by 7 x this
  int noteBoxTreeWidth = 200;       // the folder tree's width
  int noteBoxSloganFullWidth = 0;   // the slogan band spans the bottom; lists and pane end above it
  int noteBoxWideColumns = 0;       // the lists take the layout values 500, 250, 115, 8, 15
  int noteBoxRoundedWindows = 0;    // window and view get a rounded region
  int noteBoxGdiCaption = 0;        // 1: header captions in GDI text, 2: and only the sub-caption
  int noteBoxWideFrameMinimum = 0;  // the frame's minimum width 400 instead of 380
  int noteBoxCallMenuBits = 2;      // bit 2: the row menu offers the extension call
  int noteBoxReceiverNameMode = 0;  // a new sent row shortens its receivers in mode 0 (else 1)
  COLORREF listRowColour = RGB(255, 255, 255);
  COLORREF listSelectedRowColour = RGB(255, 239, 165);
  COLORREF listHoverRowColour = RGB(242, 242, 242);
  COLORREF listUnreadNameColour = RGB(0, 117, 203);
  COLORREF listUnreadRowColour = 0;  // 0: unread rows keep the row colour
  int gdiTextMode = 0;              // USE_DCDRAW "Y" or the SITE23 edition
  // ---- the note windows' recipients box, transfer pop-ups and header/footer editor ----
  int reportDuplicateRecipients = 0;  // a drop names the users already listed instead of skipping them
  int includeSubGroupsOnDrop = 0;     // a dropped buddy group brings its sub-groups' members
  int askIncludeSubUnits = 0;         // a dropped group or department asks about its sub-units
  int delegateRecipients = 0;         // a dropped absent user brings the delegate too
  int refuseListedDepartments = 0;    // a drop holding a department of the site's list is refused
  int selectFileInExplorer = 1;       // "폴더열기" shows the file selected in its folder
  int labelIndent = 0;                // the editor's use boxes sit at 100 + 4 x this
  int richEditScrollBarWidth = 18;    // the scroll bars beside rich edits
  CString defaultFontSizeText = QStringLiteral("9");
  // ---- the chat window frame (the rounded frame is roundCorners, the side windows
  // on the right emoticonRight) ----
  int talkWindowMinWidth = 382;
  int talkWindowMinHeight = 500;
  int stagedEscape = 0;           // Escape ends the reply, then the search, then closes
  int titledPeerRequest = 0;      // the remote-control question in the confirm box's titled layout
  COLORREF answerAccentColour = RGB(0x27, 0x49, 0x8C);  // the "원격요청" title of SITE11
  CString receiveOnlyRoomId;      // the room whose window opens without its input
  // ---- the round-icon list of recipients and attachments ----
  int roundListPhotoSwitch = 0;   // HIDE_USER_PHOTO may hide its photos; an entry's own path counts as on disk
  int roundListLinkEntries = 0;   // link attachments (cell 6), no missing-file alert, runs pass links over
  int roundListTrialFiles = 0;    // the file tooltip's validity date, no default size limit, no select-all item
  int roundListFreeCalls = 0;     // the telephony menu greys nothing by the phone states
  // ---- the share pickers' picked-user strips and room list ----
  int pickedStripRowSpacing = 0;       // the strip's name box is half of it shorter
  int shortGroupRoomsUnavailable = 0;  // short group rooms cannot be picked as share targets
  // ---- the second-generation note windows ----
  int noteWindowMinWidth = 500;
  int noteWindowMinHeight = 700;
  int wideNoteFrame = 0;        // the wider first-generation frame and the drag-capture button
  int largeNoteEmoticons = 0;   // the 350 x 400 emoticon picker; the position kept only while writing
  int noteEmoticonRight = 0;    // the emoticon picker opens on the frame's right
  int roundedNoteFrame = 0;     // the frame's rounded window region
  int readReceiptNote = 0;      // a read note sends its sender a "SYSTEM_" receipt note
  int reservedPickerWidth = 320;
  int recipientListHeight = 700;
  int noteReplyAll = 1;              // the reply-all button (off: a title-menu item instead)
  int notePerNoteDownloadFolder = 1;  // attachments go to a sub-folder per note
  int compactReadReceipts = 0;        // the read-receipt list's compact layout (SITE11, SITE23, SITE24)
  int readStatusDialog = 0;           // the older read-status dialog instead of the list (SITE54)
  COLORREF readReceiptHeaderColour = RGB(0x74, 0xAE, 0xEA);
  COLORREF compactReceiptHeaderColour = RGB(0x4A, 0x5A, 0x7A);
  CString noteBannerImage;  // the skin picture of the note view's banner (none by default)
  int noteBannerFlags = 0;  // value 2: a band of its own under the recipients or the tool row
  // ---- the room settings and the background pickers ----
  int colorPickerRows = 3;        // the colour rows the colour picker is made high for
  int hideUserPhotoOption = 0;    // [TREE] HIDE_USER_PHOTO hides the first-generation room photo
  int allowPhotoHiding = 0;       // [TREE] HIDE_USER_PHOTO "Y" hides the own photo of the profile editor and detail view
  int talkBackgroundKinds = 7;    // the first generation's kinds: 1 colour, 2 pattern, 4 picture
  // ---- the settings window's Message page ----
  int autoDeleteMandatory = 0;       // the deletion intervals offer no "삭제안함"
  int autoDeleteIntervalLocked = 0;  // the first generation's interval lists are locked
  int autoDeleteChooserShown = 1;    // the second generation shows (and writes) its intervals
  int noteDeleteAllOption = 0;       // bit 1: the first generation's "쪽지함 전체 삭제" row
  int sharedDownloadFolder = 0;      // a folder chosen for chats or notes goes to both edits
  int popupMsgInstantOption = 0;     // the second generation's "쪽지 도착시 화면에 나타납니다."
  int proxyReceiverFeature = 0;      // the first generation's absent message section
  int folderEditIndent = 0;          // the folder edits start 4 pixels further right per step
  // ---- the notes box's reading pane ----
  int noteBoxSenderInfo = 3;       // the sender's line: 1 the note's department, 2 field 3, 4 field 7 of the record
  int noteBoxMobilePresence = 0;   // the sender's mobile presence picks the icon first
  int noteBoxFontMemory = 1;       // the body keeps its input font under MESSAGE_FONT
  // ---- the users tab ----
  int secondGenerationLayout = 0;  // the UI generation 2 editions: the newer users tab (and windows that ask)
  int usersThirdBox = 0;           // a third search box "소속/계급/전화번호" (1017) refines the results
  int usersSearchWindow = 0;       // the keyword goes to the separate user search window
  int usersRefineButton = 1;       // the first generation's "결과 내 재검색" button
  int usersResultListOption = 1;   // bit 0: the first generation's result list shows phone presence
  int usersSelectedUserList = 0;   // the selected-user column (also with the server's USE_SELECT_USER_LIST)
  COLORREF usersViewMoreColour = RGB(0x74, 0xAE, 0xEA);  // the second generation's sort button text
  int usersSearchFocus = 0;        // showing a page puts the focus into the search box
  int usersListedDepartments = 0;  // a double-clicked department of the site's list opens no note
  int usersAddToOpenNote = 0;      // a double-clicked user joins the note being written
  // ---- the search result lists' row menu ----
  int searchCallsOff = 0;   // no calls from the call key or the menu's call items
  int searchCallLabel = 0;  // the office call item reads ST_CALL_PHONE_RCLICK_TEXT
};

namespace qv {
CGuardedValue<SiteProfileValues>& SiteProfile();
}  // namespace qv

// The presence icons, in status order, and how a label carries one.
CString StatusIconName(int status);
CString PresenceLabelWithIcon(const CString& label, int status, int displayMode);
