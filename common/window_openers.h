#pragma once
// The openers of the feature windows (chats, notes, user details, pickers, the
// settings, the buddy-list editor) as one interface that the features install at
// start-up. Until a feature is there its opener is empty: a call opens nothing and
// answers "no window" (0), which every caller handles. Tests install recording ones.
// User-interface thread only.
#include <cstdint>
#include <functional>

#include "platform/geometry.h"
#include "platform/win_types.h"

// What a note window is opened as. There is no default: a request names its kind
// through one of the makers below. Odd values are the reading modes; values with
// bit 1 set (2 and 3) show and edit the recipients.
enum class NoteWindowMode : std::int16_t {
  kWrite = 2,          // a new note (also a reply or a forward, pre-filled)
  kReadSent = 3,       // a note the user sent
  kWriteForKey = 4,    // an even mode: a writing window that carries a note key (the "open now" request)
  kReadReceived = 5,   // a received note
};

// A note-window request, built on the caller's stack; the note window copies what
// it needs. Made only by its named makers, so that every caller says which window
// it wants.
struct OPEN_MESSAGE_PARAM {
  static OPEN_MESSAGE_PARAM Write() { return OPEN_MESSAGE_PARAM(NoteWindowMode::kWrite, CString()); }
  static OPEN_MESSAGE_PARAM Write(const CStringArray& ids, const CStringArray& names) {
    OPEN_MESSAGE_PARAM request = Write();
    request.recipientIds = ids;
    request.recipientNames = names;
    return request;
  }
  static OPEN_MESSAGE_PARAM ReadReceived(const CString& key) {
    return OPEN_MESSAGE_PARAM(NoteWindowMode::kReadReceived, key);
  }
  static OPEN_MESSAGE_PARAM ReadSent(const CString& key) { return OPEN_MESSAGE_PARAM(NoteWindowMode::kReadSent, key); }
  static OPEN_MESSAGE_PARAM Read(const CString& key, bool sent) { return sent ? ReadSent(key) : ReadReceived(key); }
  static OPEN_MESSAGE_PARAM WriteForKey(const CString& key) {
    return OPEN_MESSAGE_PARAM(NoteWindowMode::kWriteForKey, key);
  }

  // Further recipients by id alone; the opener names them from the directory cache.
  void AddFurtherRecipients(const CStringArray& ids) {
    for (const CString& id : ids) {
      recipientIds << id;
      recipientNames << CString();
    }
  }

  bool Writes() const { return mode == NoteWindowMode::kWrite; }
  bool Reads() const { return (static_cast<int>(mode) & 1) != 0; }
  std::int16_t ModeValue() const { return static_cast<std::int16_t>(mode); }

  NoteWindowMode mode;
  CString key;        // the note shown; a reader is found (re-used) by it
  CStringArray recipientIds;    // user ids or "{GROUP..." keys
  CStringArray recipientNames;  // parallel, reserved characters escaped
  CString groupKey;   // one department or buddy group addressed whole; OpenNoteWindow prefixes it
  CString groupName;
  int isMyGroup = 0;     // the group is one of the user's own buddy groups
  int withSubParts = 1;  // 0: the department without its sub-departments
  // Read by the first-generation window only.
  CString subject;       // a new note's subject (a reply's "[답장]" one)
  CString body;          // a new note's body text (chat lines quoted into it)
  CString picturePath;   // the picture a forward or reply carries over
  int pictureCount = 0;  // pictures already counted into the body
  CStringArray attachPaths;  // attached as the window opens
  CString docFileId;         // set: attachPaths are co-editing documents
  int showCommand = 5;       // 5 shows and activates, 4 shows without activating
  int flags = 0;             // NOTE_OPEN_* bits

 private:
  OPEN_MESSAGE_PARAM(NoteWindowMode openAs, const CString& noteKey) : mode(openAs), key(noteKey) {}
};

inline constexpr int NOTE_OPEN_PER_POSITION = 1;   // the department once per chosen position
inline constexpr int NOTE_OPEN_SHELL_FILES = 2;    // opened for the shell's files: topmost, takes further ones
inline constexpr int NOTE_OPEN_ASK_MISSING = 4;    // ask the server for receivers missing from the cache
inline constexpr int NOTE_OPEN_DROP_OWN_ID = 8;    // drop the user's own id from the receivers

// A chat-window request. The window places itself (TALK_LASTPOS or beside the main
// window): a caller gives no owner, size or position.
struct TALK_WINDOW_REQUEST {
  CString roomId;
  CString memberIds;    // comma-separated
  CString memberNames;  // comma-separated, parallel
  CString roomName;     // the room's title; empty: the members' names
  int skipReuse = 0;    // non-zero: a new window even when the room's window is open
  int newRoom = 0;      // the room was just made (its view shows the new-room bar)
  int roomOptions = 0;  // room option bits (2: a large group room)
  int thirdValue = 0;   // the room-limit edition's per-room value
  int showCommand = 5;  // the show command of the opened window
};

// The earlier note a reply quotes, written into the reply's editor.
struct ORIGINAL_NOTE {
  CString subject;
  CString body;
  CString senderName;
  CString date;
  CString receivers;
  CString attachments;
  CString noteId;
  int obeySetting = 1;  // 0: quoted whatever USE_ORIGINAL_MESSAGE says
};

// A user-picker request, built on the caller's stack; the picker copies it. Made by
// its named makers, each caller then setting what its window asks for. The picker is
// found again (raised instead of opened twice) by its title and presetIds.
struct SELECT_USER_REQUEST {
  // A picker without presets, centred on centreOn, answering owner.
  static SELECT_USER_REQUEST Plain(const CString& title, HWND centreOn, HWND owner) {
    return SELECT_USER_REQUEST(title, centreOn, owner);
  }
  // Users already chosen: ids and display names joined with ",".
  static SELECT_USER_REQUEST WithPresets(const CString& title, const CString& ids, const CString& names, HWND centreOn,
                                         HWND owner) {
    SELECT_USER_REQUEST request(title, centreOn, owner);
    request.presetIds = ids;
    request.presetNames = names;
    return request;
  }
  // Another program's address-book request: the answer goes back as records.
  static SELECT_USER_REQUEST AddressBook(HWND requester, HWND owner) {
    SELECT_USER_REQUEST request(QStringLiteral(u"주소록"), requester, owner);
    request.recordAnswer = 1;
    request.answerWindow = requester;
    return request;
  }

  CString presetIds;
  CString presetNames;
  HWND centreOn = 0;
  HWND owner = 0;
  int presetsRemovable = 0;
  CString title;            // empty: "사용자 추가", and the note rule of the barrier check
  int skipStateZero = 0;
  CString answerKey;        // set: the answer carries it in place of the names
  int recordAnswer = 0;     // set: the answer is a record list to answerWindow
  HWND answerWindow = 0;
  int barrierCheck = 0;
  int groupRoomRule = 0;    // set: at least three users, the own entry stays
  int stripRuleBits = 0;
  int stripAllRemovable = 0;
  int proxyReceiver = 0;    // set: exactly one user

 private:
  SELECT_USER_REQUEST(const CString& caption, HWND centre, HWND answerOwner)
      : centreOn(centre), owner(answerOwner), title(caption) {}
};

// A user, or a whole group, for the note being written. A group's key is "id`name";
// its row text ("group" for a buddy group, else a department) tells the note which.
struct OpenNoteAddition {
  bool group = false;
  CString key;      // the user's id, or the group's "id`name"
  CString text;     // the user's name, or the group row's text
};

struct WindowOpeners {
  // Comma-separated ids and names; the chat window, 0 when a check refused it.
  std::function<HWND(const CString& ids, const CString& names, int flags)> openTalkWithUsers;
  std::function<HWND(const TALK_WINDOW_REQUEST&)> openTalkWindow;
  std::function<HWND(const OPEN_MESSAGE_PARAM&)> openNoteWindow;
  std::function<HWND(const CString& userId)> showUserDetail;
  // The address-book picker for a sending window (its handle, 0 for none).
  std::function<HWND(const CString& title, HWND sender, HWND owner)> openSelectUser;
  // The user picker for a whole request; when empty the request goes to
  // openSelectUser by its title, centre and owner.
  std::function<HWND(const SELECT_USER_REQUEST&)> openUserPicker;
  // The share-target picker for a file.
  std::function<HWND(const CString& path, const CString& text, HWND owner)> openSelectTalkUser;
  std::function<HWND(int page)> showConfiguration;
  // The buddy-list editor with these users to add.
  std::function<HWND(const RECT& rect, HWND parent, const CStringArray& ids, const CStringArray& names)> createEditBuddyWindow;
  // Whether a file may go into a chat (false after telling the user why).
  std::function<bool(const CString& path)> checkTalkFileSize;
  // The detail window of an alarm.
  std::function<HWND(const CString& alarmId)> showSystemAlertWindow;
  // The choice of the system notifications the service sends (a new window per call).
  std::function<HWND()> openSystemNotifySelect;
  // The quoted earlier note in a reply window that OpenNoteWindow gave.
  std::function<void(HWND noteWindow, const ORIGINAL_NOTE& original)> insertOriginalNote;
  // The read-status dialog of a sent note (parent 0 for none): readers and the
  // receivers still unread, with their read dates (empty for unread).
  std::function<HWND(HWND parent, const CString& noteId, const CStringArray& names, const CStringArray& dates,
                     const CStringArray& ids, bool deleted)>
      showMessageResultDialog;
  // The note box showing the key (nothing while the note box is switched off).
  std::function<HWND(const CString& key)> showMessageBox;
  // The call-forwarding window.
  std::function<HWND()> showForward;
  // The album of the user's photo already in the picture folder.
  std::function<HWND(const CString& userId)> showUserPhotoAlbum;
  // The block-list settings with the caller's value (owner 0: the main window).
  std::function<HWND(const CString& value, HWND owner)> showBlockUserSetting;
  // The room kind of the chat window open on the room; -1 when none is open.
  std::function<int(const CString& roomId)> openRoomKind;
  // The users (comma-separated ids and names) join the room's open chat window;
  // false when none is open.
  std::function<bool(const CString& roomId, const CString& ids, const CString& names)> inviteIntoOpenRoom;
  // On sites that add to the note being written: the user (or the group) joins the
  // recipients of the most recently activated writing note; false when none collects.
  std::function<bool(const OpenNoteAddition& addition)> addToOpenNote;
};

// The installed openers; a field left empty keeps its "no window" answer.
void InstallWindowOpeners(const WindowOpeners& openers);
const WindowOpeners& GetWindowOpeners();

HWND OpenTalkWithUsers(const CString& ids, const CString& names, int flags = 0);
int OpenRoomKind(const CString& roomId);
bool InviteIntoOpenRoom(const CString& roomId, const CString& ids, const CString& names);
bool AddToOpenNote(const OpenNoteAddition& addition);
HWND OpenTalkWindow(const TALK_WINDOW_REQUEST& request);
HWND OpenNoteWindow(const OPEN_MESSAGE_PARAM& param);
HWND ShowUserDetailWindow(const CString& userId);
// The shorthand of a plain request (no presets, no rules).
HWND OpenSelectUserWindow(const CString& title, HWND sender, HWND owner);
HWND OpenSelectUserWindow(const SELECT_USER_REQUEST& request);
HWND OpenSelectTalkUserWindow(const CString& path, const CString& text, HWND owner);
HWND ShowConfigurationWindow(int page);
HWND CreateEditBuddyWindow(const RECT& rect, HWND parent, const CStringArray& ids, const CStringArray& names);
// True (may send) when no check is installed.
bool CheckTalkFileSize(const CString& path);
HWND ShowSystemAlertWindow(const CString& alarmId);
HWND OpenSystemNotifySelectWindow();
void InsertOriginalNote(HWND noteWindow, const ORIGINAL_NOTE& original);
HWND ShowMessageResultDialog(HWND parent, const CString& noteId, const CStringArray& names, const CStringArray& dates,
                             const CStringArray& ids, bool deleted);
HWND ShowMessageBoxWindow(const CString& key);
HWND ShowForwardWindow();
HWND ShowUserPhotoAlbum(const CString& userId);
HWND ShowBlockUserSettingWindow(const CString& value, HWND owner = 0);

// Window handles that feature windows register when they are created: the users
// tab's buddy tree and organisation chart (for the pickers), the cloud tab, the file list of the last note window taking
// Explorer files, the share-target picker and the video-conference tab. 0 until set.
enum class RegisteredWindow {
  kBuddyTree,
  kOrganizationTree,
  kCloudTab,
  kNoteFileList,
  kSharePicker,
  kVideoTab,
  kMorePage,
  kRoomList,  // the chat tab's room list (room pictures the chat views got)
  kNoteTab,   // the main view's note tab, the alarm tab and the note box (list refreshes)
  kAlarmTab,
  kNoteBox,
  kTeamTab,  // the main view's team tab (stored team lines, deletions, list ends)
  kConferenceTab,  // the conference tab of any generation (the conference parser's records)
  kCount
};
void RegisterWindowHandle(RegisteredWindow which, HWND hwnd);
HWND RegisteredWindowHandle(RegisteredWindow which);
