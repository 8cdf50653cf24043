#pragma once
// CProcessor: the protocol processor. Every frame the server connection deciphers is
// split here into a command word and its arguments and handed to the word's handler;
// words without a handler take a fixed chain of built-in answers and, last, go to
// the outside login module. Every feature puts its commands on the connection through
// the senders here.
//
// Handlers run on the connection's receive thread, one line at a time, in arrival
// order. They report by posting window messages (never by running dialogs or waiting
// on the user-interface thread), by the store and by further commands. A handler that
// reads an argument the line lacks (ArgAt) throws; the processor catches it per line,
// reports it and goes on with the next frame.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <vector>

#include <json/value.h>

#include "common/command_field.h"
#include "common/debug_log.h"
#include "net/signin_watchdog.h"
#include "platform/win_types.h"

class CSSLSocket;
struct OutgoingNote;

// What the organisation requests leave for their replies: the window that asked, the
// requests sent of each kind and the key the group tree gave.
struct OrganizationRequests {
  HWND requestingWindow = 0;
  int subOrganizationRequests = 0;
  int agencyGroupRequests = 0;
  int commonGroupRequests = 0;
  CString groupKey;
};

// Sign-in is refused before anything is sent when the id or password holds one.
inline constexpr const char* kUnsendableCredentialsText = "아이디나 비밀번호에 사용할 수 없는 문자가 있습니다.";

// The argument of a handler at `index` (0 is the first after the word); throws
// std::out_of_range when the line has no such field.
const CString& ArgAt(const CStringArray& args, qsizetype index);


// Services of other parts of the client that some built-in answers use. Those parts
// install them at start-up; a missing service makes its answer do nothing.
struct ProcessorServices {
  // "CFRC..." words: the conference command parser.
  std::function<void(const CString& word, const CStringArray& args)> conferenceCommand;
  // Unknown words: the outside login module's ProcessCustom entry (word and arguments
  // joined by TAB).
  std::function<void(const CString& line)> processCustom;
  // "SUCCESS": mark the chat line with this id as sent.
  std::function<void(const CString& chatId)> markChatSent;
  // "RoomInfo" ("SetRoomInfo") and "ReadComplete" ("ReadComplete", the time already
  // in the current key form): jobs of the local store.
  std::function<void(const CString& job, const CStringArray& args)> storeJob;
  std::function<void()> reloadQuickMenu;
  // Sign-in ("Passport").
  std::function<void()> collectOwnerIds;
  std::function<void()> loadNoteFolders;
  std::function<void()> purgeExpiredHistory;
  std::function<void(int askServer)> resetRoomInfo;
  std::function<void()> requestServerDatabase;
  std::function<CString()> talkSyncMark;
  std::function<CString()> notiSyncMark;
  // Runs the second-factor dialog for the user; called on the receive thread, it must
  // only post to the user-interface thread.
  std::function<void(const CString& userId)> startSecondFactor;
  // "ResponseToken": open the named portal service with the user's single sign-on
  // (portal mode: the site's own portal link asked for the token).
  std::function<void(const CString& serviceName, bool portalMode)> openTokenService;
  // "CONFIG_END" with a single sign-on address configured: open the named link item.
  std::function<void(const CString& itemName)> openLinkItem;
};

class CProcessor {
 public:
  using Handler = std::function<void(CProcessor&, const CStringArray& args)>;

  static CProcessor& GetInstance();

  // ---- receiving ----
  void ReceiveProcess(const CString& text);
  void Dispatch(const CString& word, const CStringArray& args);

  // The command table: the words other parts of the client handle register here at
  // start-up. Registering a word again replaces its handler.
  void RegisterHandler(const CString& word, Handler handler);
  bool HasHandler(const CString& word) const;

  void SetServices(ProcessorServices services);
  // Back to the state of a fresh start: only the built-in handlers, no services, no
  // bound connection or views, the kept values at their start values. Tests start
  // from it so that no test sees what another left.
  void ResetToStart();
  ProcessorServices Services() const;

  // ---- sending ----
  // Queue a ready command; false when the connection is not there to take it (the
  // command is dropped), so a caller can tell.
  BOOL SendString(const CString& text);
  template <typename... Args>
  BOOL Send(const char* format, const Args&... args) {
    return SendString(FormatDebugText(format, std::vector<DebugLogArg>{DebugLogArg(args)...}));
  }
  template <typename... Args>
  BOOL TrySend(const char* format, const Args&... args) {
    return Send(format, args...);
  }
  template <typename... Args>
  BOOL SendRelay(const char* format, const Args&... args) {
    return SendString("RELAY_COMMAND\t" + FormatDebugText(format, std::vector<DebugLogArg>{DebugLogArg(args)...}));
  }
  // Writes a command at once, ahead of the send queue (the sign-in phase).
  BOOL SendNow(const CString& text);

  // ---- server database ----
  // "SDBREQUEST" (JSON mode "SDBREQUESTC") with the own id and the version to sync
  // from; disarms the sign-in watchdog until the sync completes.
  void RequestServerDatabase();
  // The three forms of "SDBUPDATEC"; each stamps a new version and stores it. Nothing
  // is sent (and nothing stamped) without a connection.
  void SendServerDatabaseStatement(const CString& statement);
  void SendServerDatabaseUpdate(const CString& statement, const CStringArray& values);
  void SendServerDatabaseRecord(const CString& recordType, const Json::Value& record);
  void SendServerDatabaseQuery(const Json::Value& request);

  // ---- requests (processor_requests.cpp) ----
  void RequestChineseWallAvailable(const CString& idList);
  void RequestChineseWallAvailableFirst(const CString& idList);
  void RequestPartAvailable(const CStringArray& ids, HWND window);
  // How many users a note to these departments (keys joined by ",") reaches.
  void RequestUserCount(const CString& departmentKeys, HWND window);
  // "SetMyInfo", written at once during the sign-in (the address only where the site
  // reports it); nothing without a connection.
  void SendMyInfo();
  void RequestAgencyGroup(const CString& groupId, HWND requestingWindow, const CString& groupKey);
  void RequestCommonGroup(const CString& groupId, HWND requestingWindow, const CString& groupKey);
  void RequestMyFolder(HWND requestingWindow);
  void RequestSubOrganization(const CString& departmentId, HWND requestingWindow);
  void RequestPositionList();
  void RequestPartPositions(HWND requestingWindow, const CString& first, const CString& second);
  void RequestSearch(const CString& field, const CString& words, HWND window);
  void RequestComplexSearch(const CStringArray& values, HWND window);
  void RequestUnifiedSearch(const CString& json);
  // "USERINFO" and "AddObserver" for the same ids.
  void RequestUserInfo(const CStringArray& ids);
  void SetProxyReceiver(const CString& userId, const CString& delegateText, const CString& flag);
  OrganizationRequests GetOrganizationRequests() const;
  void UpdateOrganizationRequests(const std::function<void(OrganizationRequests&)>& change);

  // ---- chat records (processor_room_records.cpp) ----
  void SendRoomNotify(const CString& key, const CString& memberIds, const CString& memberNames, const CString& roomId,
                      const CString& date, const CString& text);
  void SendRoomIn(const CString& senderId, const CString& senderLabel, const CString& memberIds,
                  const CString& memberNames, const CString& roomId);
  void SendRoomNoticeRegist(const CString& key, const CString& roomId, const CString& memberIds,
                            const CString& memberNames, const CString& date);
  void SendRoomClose(const CString& key, const CString& roomId, const CString& memberIds, const CString& memberNames,
                     const CString& date);
  void SendRoomOut(const CString& key, const CString& roomId, const CString& memberIds, const CString& memberNames,
                   const CString& date);
  // "CFRCCHAT\t<line id>\t<room id>\t<content>": a conference line; tabs in the content
  // travel as blanks, so the record keeps its fields.
  void SendCfrcChat(const CString& chatId, const CString& roomId, const CString& content);
  // The other conference commands (processor_conference_commands.cpp); every text
  // field travels with its tabs as blanks and its form feeds dropped.
  // FALSE when the line could not go (no connection).
  BOOL SendCfrcConnect();
  BOOL SendCfrcMyInfo();
  void SendCfrcDisconnect();  // only while the main window has the connection up
  void SendCfrcNoop();
  void SendCfrcJoin(const CString& roomId);  // CFRCMYINFO first
  void SendCfrcOut(const CString& roomId);
  void SendCfrcSearch(const CString& text);
  void SendCfrcContent(const CString& roomId, const CString& ranges);
  void SendCfrcContentJoin(const CString& roomId, const CString& lastIndex);
  void SendCfrcCreate(const CString& roomId, const CString& title, const CString& content, int memberLimit,
                      bool secret);
  void SendCfrcCreateWithPassword(const CString& roomId, const CString& title, const CString& content,
                                  int memberLimit, bool secret, const CString& password);
  void SendCfrcCreateWithPeriod(const CString& roomId, const CString& title, const CString& content,
                                int memberLimit, bool secret, const CString& password, const CString& keepDays);
  void SendCfrcMod(const CString& roomId, const CString& title, int memberLimit, const CString& keepDays);

  // ---- note records (processor_note_records.cpp) ----
  void SendMessageFromPc(const OutgoingNote& note);
  void SendCollectUnread(const CString& noteId, const CString& receivers, const CString& noteTime);
  void SendMessageRead(const CString& deliveryIds, const CString& noteId);
  void SendDeleteMessage(const CString& userId, const CString& noteId);
  void SendDeleteAllMessages(const CString& userId, const CString& value);
  // The alarm records always name the signed-in user.
  void SendDeleteAlarm(const CString& userId, const CString& alarmId);
  void SendDeleteAllAlarms(const CString& userId, const CString& value);
  void SendAlarmRead(const CString& userId, const CString& alarmId);
  void RequestBadgeCount(const CString& count);
  void RequestBadgeTotalCount(const CString& count);

  // ---- team channels (processor_team_commands.cpp) ----
  void RequestTeamJoin(const CString& channelKey, const CString& partKind, const CString& userId,
                       const CString& userName);
  void RequestTeamOut(const CString& first, const CString& second);
  void SendTeamTalk(const CString& lineKey, const CString& channelKey, const CString& senderName,
                    const CString& content, const CString& last);
  // Without a server index the command has three fields.
  void RequestTeamTalk(const CString& channelKey, const CString& partKind, const CString& third,
                       const CString& serverIndex);

  // ---- received records (notify_*.cpp, list_replies.cpp, notification_events.cpp) ----
  // One NOTIFY (alert set) or SILENTNOTIFY (alert clear) record, classified and handled.
  void HandleNotifyRecord(const CStringArray& args, bool alert);
  void HandleNotifyAlarm(const CStringArray& args, bool alert);
  void HandleNotifySystemLine(const CStringArray& args, bool alert);
  void HandleNotificationEvent(const CString& json, bool alert);
  void HandleExternalNotification(const CStringArray& args, bool alert);
  // Chat and note items of the list replies, handled by the NOTIFY rules without
  // acknowledgements and alerts.
  void HandleChatListItems(const CStringArray& args);
  void HandleNoteListItems(const CStringArray& args);
  // A note body as a toast line: attachment links shown by their file names.
  static CString MakeNotePreviewText(const CString& body);

  // Binds the connection and the two views (each when not null/0) and signs in.
  void SendLogin(CSSLSocket* socket, HWND loginView, HWND mainView);

  // The main window: target of the messages about the session as a whole.
  void SetMainWindow(HWND mainWindow);
  // The login view: target of the answers to account requests made before sign-in.
  void SetLoginView(HWND loginView);
  // The main view: told of notes a stored-delivery batch brought.
  void SetMainView(HWND mainView);
  HWND MainWindow() const;
  HWND LoginView() const;
  HWND MainView() const;
  // The certificate registration window while it is open (0 otherwise).
  void SetGpkiRegisterWindow(HWND window);

  // The post-login set-up has started: the sign-in watchdog has done its job.
  void MarkPostLoginStarted();
  // The server-database completion gives the server the sign-in time again.
  void RearmSignInWatchdog();
  // How long the server has to sign the client in (Client.ini [SETTING]
  // SIGNIN_TIMEOUT_MS, 30,000 ms unless set).
  static int SignInTimeoutMs();
  bool IsSignInWatchdogArmed() const { return watchdog_.IsArmed(); }
  // Once the main window exists, its timer takes the watchdog's place: the sign-in time
  // is handed to this instead (from any thread), and 0 stops the timer.
  void SetSignInTimerArm(std::function<void(int milliseconds)> arm);

  // While the second factor is pending, the lines after "Passport" wait: released in
  // their order after success, dropped with the connection otherwise.
  void HoldIncomingLines();
  void ReleaseHeldLines();
  void DropHeldLines();
  bool IsHoldingLines() const;

  // A connection that goes away unbinds itself so that nothing is sent through it later.
  void ForgetSocket(CSSLSocket* socket);
  CSSLSocket* BoundSocket() const;

  // ---- values kept by the built-in answers ----
  CString talkSyncMark = "197501140000000";
  CString notiSyncMark = "197501140000000";
  BOOL firstSync = FALSE;
  // "MYPARTNAME": the own department path pieces queued for the organisation replies.
  CStringArray pendingNodeIds;
  int organizationRequestFlags = 0;
  CString myPartCode;
  CString myParentPartCode;

 private:
  CProcessor();
  ~CProcessor();
  CProcessor(const CProcessor&) = delete;
  CProcessor& operator=(const CProcessor&) = delete;

  void RegisterBuiltInHandlers();
  bool DispatchBuiltIn(const CString& word, const CStringArray& args);
  void HandleMyPartName(const CStringArray& args);
  void RegisterSignInHandlers();
  void HandleResponseToken(const CString& json);
  void SendSignInCommand();
  void ArmSignInWatchdog();
  // Stops the sign-in time, whichever of the two keeps it.
  void StopSignInTimer();

  mutable std::shared_mutex tableLock_;
  std::map<CString, Handler> commandTable_;

  mutable std::mutex servicesLock_;
  ProcessorServices services_;

  mutable std::recursive_mutex socketLock_;
  CSSLSocket* socket_ = nullptr;
  std::atomic<HWND> loginView_{0};
  std::atomic<HWND> mainView_{0};
  std::atomic<HWND> mainWindow_{0};
  std::atomic<HWND> gpkiWindow_{0};

  mutable std::mutex organizationLock_;
  OrganizationRequests organization_;

  std::atomic<bool> postLoginStarted_{false};
  CSignInWatchdog watchdog_;
  mutable std::mutex signInTimerLock_;
  std::function<void(int)> signInTimerArm_;
  mutable std::mutex heldLock_;
  bool holding_ = false;
  std::vector<CString> held_;
  void ProcessLine(const CString& text);
};
