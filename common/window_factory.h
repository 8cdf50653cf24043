#pragma once
// The window factory: each create operation makes the window class of the
// configured generation for its kind. The windows themselves live in the feature
// folders; the start-up installs their creators here, so that the common helpers
// can open them.
#include <any>
#include <array>
#include <atomic>
#include <functional>
#include <mutex>

#include "common/open_window_list.h"
#include "common/singleton.h"
#include "platform/geometry.h"
#include "platform/win_types.h"

class CNaviTab;
class CWnd;

// The kinds whose window class the site edition chooses, numbered as the factory
// keeps their variant numbers (9 and 20 belong to no kind). A number other than 2
// (or 3 where a third generation exists) selects the first generation.
enum class WindowKind {
  UserPicker = 1,
  ProfileEditor = 2,
  Settings = 3,
  Alert = 4,
  UserDetails = 5,
  RoomCollection = 6,
  FontSelection = 7,
  ChatWindowSettings = 8,
  BlockedUsers = 10,
  CreateConference = 11,
  BuddyEditor = 12,
  About = 13,
  ChatPartnerPicker = 14,
  ConferencePage = 15,
  MorePage = 16,
  NotePage = 17,
  LockPage = 18,
  NoticePopup = 19,
  // Single-generation windows and pages the factory creates as well.
  AlarmPage = 21,
  ConsultationRecord = 22,
  NoteWindow = 23,  // chosen by MESSAGE_VERSION, not by a number
};
inline constexpr int kWindowKindSlots = 24;

// The tab pages of the main view, each from a creator its feature installs. Web is
// the groupware web page (the web-view library's or the HTML view's).
enum class TabPageKind { Chat, Users, Note, Alarm, Cloud, TeamTalk, More, Conference, Lock, Custom, Video, Web };
inline constexpr int kTabPageKinds = 12;

inline constexpr int ALERT_KIND_ALERT = 1;    // one button
inline constexpr int ALERT_KIND_CONFIRM = 2;  // two buttons, the answer goes to a window

// The answer of a confirm box to its answer window: wParam 1 for the first button,
// 0 for the second (and for the close box when the box answers on close), lParam a
// CStringArray copy of the caller's reply list (never 0), sent with qv::SendOwnedInLParam
// or, with the post option 2, posted with qv::PostOwnedInLParam. Every receiver takes it
// with qv::TakePosted<CStringArray>(lParam), also when it ignores the answer (a posted
// one that cannot be delivered is freed by the poster's release).
constexpr UINT UM_PEER_ANSWER = WM_USER + 129;

inline constexpr int ALERT_POST_ANSWER = 2;  // post option: post rather than send
// Posted to the owner when a box whose lastOption is non-zero is destroyed.
constexpr UINT UM_ALERT_CLOSED = WM_USER + 116;

struct ALERT_WINDOW_PARAM {
  int kind = ALERT_KIND_ALERT;
  CString text;            // the message, lines split at "\n"
  CStringArray replies;    // the caller's own record of the question, handed back with the answer
  HWND owner = 0;          // the box stands over it and belongs to it
  HWND answerWindow = 0;   // receives UM_PEER_ANSWER; 0: nobody is answered
  HWND focusWindow = 0;    // gets the keyboard focus once the box has closed; 0: none
  BOOL closeOwner = FALSE;  // answering closes the owner too
  CString firstCaption;   // empty: the text of ST_OK
  CString secondCaption;  // empty: the text of ST_CANCEL
  CString title;           // second generation: the title band's text; empty: no band
  COLORREF titleColour = RGB(255, 255, 255);
  COLORREF backColour = RGB(255, 255, 255);  // second generation: the plain colour
  int flag = 1;                // second generation: the layout (1 heading line, 2 heading before a tab)
  int closeAnswersOption = 1;  // non-zero: closing the box answers 0
  int postOption = 1;          // ALERT_POST_ANSWER posts the answer (first generation)
  int lastOption = 1;          // non-zero: UM_ALERT_CLOSED to the owner when the box is destroyed
};

// What a creator is given: the kind's variant number, where the factory placed the
// window (empty for the kinds it does not place) and the caller's values, of the type
// the kind's callers and its creator agree on.
struct WindowRequest {
  int variant = 1;
  CRect rect;
  std::any args;
};

// What the creator of the chat window's room settings (WindowKind::ChatWindowSettings)
// finds in its request's args: the chat window that asks, the room and its members.
struct TALK_SETTINGS_OPEN {
  CWnd* owner = nullptr;
  CString roomId;
  CString memberIds;
};

// What the creator of the create-conference window (WindowKind::CreateConference)
// finds in its request's args: the owner, and the room to edit (empty: a new room).
struct CONFERENCE_WINDOW_OPEN {
  CWnd* owner = nullptr;
  CString roomId;
};

class CUWindowFactory : public CSingleton<CUWindowFactory> {
 public:
  using AlertWindowCreator = std::function<IOpenFrame*(const ALERT_WINDOW_PARAM&)>;
  // Creates and returns the window (the window owns itself); null when it failed.
  using WindowCreator = std::function<CWnd*(const WindowRequest&)>;
  // Creates the page as a child of parent for the main view (white, hidden) and
  // returns its tab interface; null when it failed.
  using PageCreator = std::function<CNaviTab*(int variant, CWnd* parent, CWnd* mainView)>;

  // ---- variant numbers ----
  int GetVariant(WindowKind kind) const;
  void SetVariant(WindowKind kind, int variant);
  // The numbers of the site edition: the initial ones, the edition's rows, then the
  // note page from MESSAGE_VERSION (2 gives 2, anything else 1).
  void ApplySiteEdition(const CString& siteCode, int messageVersion);

  // ---- creators the features install, one per kind ----
  void SetWindowCreator(WindowKind kind, WindowCreator creator);
  bool HasWindowCreator(WindowKind kind) const;
  // The kind's window, at rect, from its creator; null without one.
  CWnd* CreateWindowOfKind(WindowKind kind, const CRect& rect, std::any args);

  // The placed kinds: the factory places them, then their creator makes them.
  CWnd* CreateSelectUserWindow(const CRect& treeWindow, std::any args);
  CWnd* CreateSelectTalkUserWindow(std::any args);
  CWnd* CreateFontSelectWindow(const CRect& callerRect, std::any args);
  CWnd* CreateSumViewWindow(std::any args);
  CWnd* CreateUserDetailWindow(const CRect& requested, std::any args);
  // The note window, placed by PlaceNoteWindow from the desktop, MSG_LASTPOS and
  // the request, in the generation of MESSAGE_VERSION (number 17 follows it).
  struct NoteWindowAsk {
    bool reuseOpenWindow = false;  // the request's kind bit 1
    CString sizeText;              // the request's size text, or its stored note's
  };
  CWnd* CreateMessageWindow(const NoteWindowAsk& ask, std::any args);
  // The room settings window of a chat window, from the creator of its kind (its
  // generation by the kind's variant); null without one.
  CWnd* CreateTalkWindowSettingWindow(CWnd* owner, const CString& roomId, const CString& memberIds);
  // The create-conference window of the kind's generation, and the same window opened
  // to edit a room's settings; null without a creator.
  CWnd* CreateConferenceWindow(CWnd* owner);
  CWnd* CreateConferenceEditWindow(CWnd* owner, const CString& roomId);

  void SetPageCreator(TabPageKind kind, PageCreator creator);
  bool HasPageCreator(TabPageKind kind) const;
  // The page from its creator with the variant of its kind (the note, conference,
  // more and lock pages have one); null without a creator.
  CNaviTab* CreatePage(TabPageKind kind, CWnd* parent, CWnd* mainView);

  // The alert or confirm box (window kind 9), created and in the open-window list,
  // not yet shown; null when no creator is installed or creation failed.
  IOpenFrame* CreateAlertWindow(const ALERT_WINDOW_PARAM& param);
  void SetAlertWindowCreator(AlertWindowCreator creator) { alertCreator_ = std::move(creator); }
  bool HasAlertWindowCreator() const { return static_cast<bool>(alertCreator_); }

  // The note page's generation (number 17): MESSAGE_VERSION at start-up, then the
  // server's.
  int GetNoteGeneration() const { return GetVariant(WindowKind::NotePage); }
  void SetNoteGeneration(int generation) { SetVariant(WindowKind::NotePage, generation); }

  // The notice pop-up generation the toasts carry (number 19, always 2 in SITE11).
  int GetNoticeVariant() const;

 private:
  friend class CSingleton<CUWindowFactory>;
  CUWindowFactory();
  static std::array<int, kWindowKindSlots> InitialVariants();
  WindowCreator CreatorOf(WindowKind kind) const;

  AlertWindowCreator alertCreator_;
  std::array<std::atomic<int>, kWindowKindSlots> variants_;
  mutable std::mutex creatorLock_;
  std::array<WindowCreator, kWindowKindSlots> windowCreators_;
  std::array<PageCreator, kTabPageKinds> pageCreators_;
};
