/*
 * Turns the lines received from the server into handler calls and passes the client's own commands
 * to the bound socket. ReceiveProcess holds a line back or gives it to ProcessLine, which splits
 * it for Dispatch; that tries the registered table, then the fixed answers, then the custom
 * service. One instance is shared between threads, with separate locks for the table, the
 * services, the held lines, the sign-in timer hook and the socket. Handlers and services are
 * copied under their lock and called after it is released. A watchdog or a timer supplied from
 * outside limits how long signing in may take.
 */
#include "net/processor.h"

#include "common/upward_hooks.h"
#include "net/asking_windows.h"
#include "net/directory_reply_state.h"
#include "net/processor_session_config.h"
#include "net/notify_intake.h"
#include "net/pending_group_action.h"
#include "net/server_database_commands.h"


#include "common/messenger_mgr.h"
#include "common/error_report.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/time_key.h"
#include "net/net_messages.h"
#include "net/protocol_secrets.h"
#include "net/signin_values.h"
#include "net/ssl_socket.h"
#include "net/window_post.h"
#include "platform/window/owned_post.h"

namespace {

// A text placed inside a JSON string of a command.
CString JsonEscaped(CString text) {
  // Backslashes must come first. For a"b the quote step gives a\"b; if the order were turned
  // round, the backslash it adds would be doubled and the quote would end the JSON string.
  text.replace("\\", "\\\\");
  text.replace("\"", "\\\"");
  return text;
}

}  // namespace

// Throws for a missing argument, so a line that is too short ends in the catch of ProcessLine and
// is logged, and nothing is read past the end of the list.
const CString& ArgAt(const CStringArray& args, qsizetype index) {
  if (index < 0 || index >= args.size()) {
    throw std::out_of_range("command argument " + std::to_string(index) + " of " + std::to_string(args.size()));
  }
  return args[index];
}

CProcessor& CProcessor::GetInstance() {
  static CProcessor instance;
  return instance;
}

CProcessor::CProcessor() {
  // Passwords and tokens never reach the debug log: these fields are blanked there.
  RegisterProtocolSecretFields();
  // ResetToStart empties the table and repeats these calls, so a group of handlers added here has
  // to be added there too.
  RegisterBuiltInHandlers();
  RegisterSignInHandlers();
  RegisterSessionConfigHandlers(*this);
  RegisterDirectoryReplyHandlers(*this);
  RegisterNotifyIntakeHandlers(*this);
}

CProcessor::~CProcessor() = default;

// A word registered a second time replaces its earlier handler. The lock is exclusive because
// Dispatch may be reading the table on another thread.
void CProcessor::RegisterHandler(const CString& word, Handler handler) {
  std::unique_lock<std::shared_mutex> hold(tableLock_);
  commandTable_[word] = std::move(handler);
}

bool CProcessor::HasHandler(const CString& word) const {
  std::shared_lock<std::shared_mutex> hold(tableLock_);
  return commandTable_.count(word) != 0;
}

// Replaces the whole set: a service that is left empty in the new set is gone, even if the old set
// had it.
void CProcessor::SetServices(ProcessorServices services) {
  std::lock_guard<std::mutex> hold(servicesLock_);
  services_ = std::move(services);
}

// Brings the one instance back to its starting state, since it cannot be built anew. Each part is
// reset under its own lock, one after the other and not as a single step, so no lines should be
// coming in meanwhile.
void CProcessor::ResetToStart() {
  {
    std::unique_lock<std::shared_mutex> hold(tableLock_);
    commandTable_.clear();
  }
  RegisterBuiltInHandlers();
  RegisterSignInHandlers();
  RegisterSessionConfigHandlers(*this);
  RegisterDirectoryReplyHandlers(*this);
  RegisterNotifyIntakeHandlers(*this);
  SetServices({});
  {
    std::lock_guard<std::recursive_mutex> hold(socketLock_);
    // Only lets go of the pointer; the socket is neither closed nor deleted here.
    socket_ = nullptr;
  }
  watchdog_.Disarm();
  SetSignInTimerArm(nullptr);
  DropHeldLines();
  postLoginStarted_.store(false);
  loginView_.store(0);
  mainView_.store(0);
  mainWindow_.store(0);
  gpkiWindow_.store(0);
  talkSyncMark = notiSyncMark = "197501140000000";
  firstSync = FALSE;
  pendingNodeIds.clear();
  organizationRequestFlags = 0;
  PendingGroupAction::Instance().End();
  myPartCode.clear();
  myParentPartCode.clear();
  UpdateOrganizationRequests([](OrganizationRequests& r) { r = OrganizationRequests(); });
}

// Gives a copy, so a caller can test and call a service without holding the lock, and a
// SetServices in between does not pull it away during the call.
ProcessorServices CProcessor::Services() const {
  std::lock_guard<std::mutex> hold(servicesLock_);
  return services_;
}

void CProcessor::RegisterBuiltInHandlers() {
  // The keep-alive: the answer carries its own form feed, which is part of the text.
  RegisterHandler("ping", [](CProcessor& p, const CStringArray&) {
    if (p.BoundSocket() != nullptr) p.SendString("pong\f");
  });
  for (const char* word : {"SYNC_CHAT_ROOM_END", "TTJoin", "DNDTime"}) {
    // Registered with an empty handler so that these words end here; unregistered they would go on
    // to the custom service.
    RegisterHandler(word, [](CProcessor&, const CStringArray&) {});
  }
  RegisterServerDatabaseRowHandlers(*this);
}

void CProcessor::ReceiveProcess(const CString& text) {
  if (text.isEmpty()) return;
  {
    // The test and the append share one lock, so a line cannot be added to the list after a
    // release has emptied it. The lock is gone before ProcessLine runs, which lets a handler call
    // HoldIncomingLines for the lines that follow its own.
    std::lock_guard<std::mutex> hold(heldLock_);
    if (holding_) {
      held_.push_back(text);
      return;
    }
  }
  ProcessLine(text);
}

void CProcessor::HoldIncomingLines() {
  std::lock_guard<std::mutex> hold(heldLock_);
  holding_ = true;
}

// The receive thread waits on the lock meanwhile, so later lines keep their place.
void CProcessor::ReleaseHeldLines() {
  std::lock_guard<std::mutex> hold(heldLock_);
  // The handlers run here while heldLock_ is held, and that mutex is not recursive. A handler
  // reached this way must therefore not call ReceiveProcess, HoldIncomingLines, DropHeldLines or
  // IsHoldingLines on this thread.
  for (std::size_t i = 0; i < held_.size(); ++i) ProcessLine(held_[i]);
  held_.clear();
  holding_ = false;
}

// Ends the holding without handling the lines that waited; they are lost.
void CProcessor::DropHeldLines() {
  std::lock_guard<std::mutex> hold(heldLock_);
  held_.clear();
  holding_ = false;
}

bool CProcessor::IsHoldingLines() const {
  std::lock_guard<std::mutex> hold(heldLock_);
  return holding_;
}

void CProcessor::SetSignInTimerArm(std::function<void(int)> arm) {
  std::lock_guard<std::mutex> hold(signInTimerLock_);
  signInTimerArm_ = std::move(arm);
}

void CProcessor::StopSignInTimer() {
  std::function<void(int)> timerArm;
  {
    std::lock_guard<std::mutex> hold(signInTimerLock_);
    timerArm = signInTimerArm_;
  }
  // 0 means stop, while ArmSignInWatchdog passes a positive time. The hook is called outside the
  // lock, so it may set or clear itself. The watchdog is disarmed as well, because it may have
  // been armed before the hook was there.
  if (timerArm) timerArm(0);
  watchdog_.Disarm();
}

void CProcessor::ProcessLine(const CString& text) {
  CString word;
  CStringArray args;
  SplitCommandLine(text, word, args);
  // An exception from a handler costs only its own line: it is logged with the text passed through
  // RedactFrame, and the next line is handled as usual.
  try {
    Dispatch(word, args);
  } catch (const std::exception& error) {
    TraceMessage("CProcessor::ReceiveProcess", error, "%s", RedactFrame(text));
  } catch (...) {
    TraceMessage("CProcessor::ReceiveProcess", std::runtime_error("unknown exception"), "%s", RedactFrame(text));
  }
}

void CProcessor::Dispatch(const CString& word, const CStringArray& args) {
  Handler handler;
  {
    std::shared_lock<std::shared_mutex> hold(tableLock_);
    const auto found = commandTable_.find(word);
    // Copied, so the handler can register words, or even replace itself, while it runs; calling it
    // with the table lock held would block on that.
    if (found != commandTable_.end()) handler = found->second;
  }
  if (handler) {
    handler(*this, args);
    return;
  }
  if (DispatchBuiltIn(word, args)) return;
  const ProcessorServices services = Services();
  // The line is put together again with tabs: the word "X" with the arguments "a" and "b" becomes
  // "X", tab, "a", tab, "b". Without this service an unknown word is dropped silently.
  if (services.processCustom) {
    CString line = word;
    for (const CString& arg : args) line += "\t" + arg;
    services.processCustom(line);
  }
}

// The answers the processor gives itself to words outside the table, in this order.
bool CProcessor::DispatchBuiltIn(const CString& word, const CStringArray& args) {
  const qsizetype count = args.size();
  if (word == "REQ_DEVICE_INFO") {
    SendString("DEVICE_INFO\t{ \"ID\":\"" + JsonEscaped(GetMyUserId()) +
               "\", \"PHONE_NUM\" : \"01022222222\", \"IMEI\" : \"\", \"UUID\" : \"\", \"TYPE\" : \"PC\" };");
    return true;
  }
  // Tests the beginning only, so a whole family of words goes to the conference service, with the
  // word passed along to tell them apart.
  if (word.startsWith("CFRC")) {
    const ProcessorServices services = Services();
    if (services.conferenceCommand) services.conferenceCommand(word, args);
    return true;
  }
  if (word == "NoUser") {
    PostPlain(LoginView(), UM_LOGIN_RESULT, SIGNIN_NO_USER, 0);
    return true;
  }
  if (word == "NoRegist") {
    PostPlain(LoginView(), UM_LOGIN_RESULT, SIGNIN_NOT_REGISTERED, 0);
    return true;
  }
  if (word == "SUCCESS") {
    // With no argument ArgAt throws, so nothing is marked as sent and the line is logged.
    const CString chatId = ArgAt(args, 0);
    const ProcessorServices services = Services();
    if (services.markChatSent) services.markChatSent(chatId);
    return true;
  }
  if (word == "EXTENAL_SYSTEM_COUNT") {
    // The count is tested inside the branch, so a line with too few arguments is still taken and
    // does not reach the custom service.
    if (count >= 2) qv::PostOwned(MainView(), UM_EXTERNAL_COUNT, std::make_unique<ExternalCount>(ExternalCount{args[0], args[1]}));
    return true;
  }
  if (word == "MYPARTNAME" && count == 2) {
    HandleMyPartName(args);
    return true;
  }
  if ((word == "PosList" && count == 2) || word == "PosListEnd" || (word == "BADGE" && count == 1)) return true;
  if (word == "UserCountResponse" && count == 2) {
    // Only a live note window that asked hears the count.
    if (!IsAskingWindow(AskKind::UserCount, static_cast<HWND>(args[1].toULong()))) return true;
    PostPlain(static_cast<HWND>(args[1].toULong()), UM_USER_COUNT, static_cast<WPARAM>(args[0].toInt()), 0);
    return true;
  }
  if (word == "RoomInfo" && count == 3) {
    const ProcessorServices services = Services();
    if (services.storeJob) services.storeJob("SetRoomInfo", args);
    return true;
  }
  if (word == "ReadComplete" && count == 3) {
    const ProcessorServices services = Services();
    if (services.storeJob) services.storeJob("ReadComplete", {args[0], args[1], NormalizeTimeKey(args[2])});
    return true;
  }
  return false;
}

// The first argument is a path of codes. "A|B|C" sets the own code to "C" and the parent code to
// "B", and adds all three to the pending nodes. Splitting gives at least one piece, so last() is
// valid; with just one piece the parent code keeps its earlier value.
void CProcessor::HandleMyPartName(const CStringArray& args) {
  const CStringArray pieces = args[0].split('|');
  SetMyDeptName(args[1]);
  myPartCode = pieces.last();
  SetMyPartCode(myPartCode);
  if (pieces.size() >= 2) myParentPartCode = pieces[pieces.size() - 2];
  pendingNodeIds.append(pieces);
  // Adds one bit and leaves the requests already marked as they are.
  organizationRequestFlags |= 8;
  const ProcessorServices services = Services();
  if (IsEmergencyDepartment(myPartCode) && services.reloadQuickMenu) services.reloadQuickMenu();
}

BOOL CProcessor::SendString(const CString& text) {
  std::lock_guard<std::recursive_mutex> hold(socketLock_);
  // The lock is held during the call, so ForgetSocket on another thread has to wait and the socket
  // stays bound until the text is queued. The mutex is recursive, so code already holding it on
  // this thread can send. FALSE also stands for no socket.
  return socket_ != nullptr ? socket_->QueueSend(text) : FALSE;
}

BOOL CProcessor::SendNow(const CString& text) {
  std::lock_guard<std::recursive_mutex> hold(socketLock_);
  return socket_ != nullptr ? socket_->SendImmediate(text) : FALSE;
}

void CProcessor::SetMainWindow(HWND mainWindow) { mainWindow_.store(mainWindow); }
HWND CProcessor::MainWindow() const { return mainWindow_.load(); }
HWND CProcessor::LoginView() const { return loginView_.load(); }
void CProcessor::SetLoginView(HWND loginView) { loginView_.store(loginView); }
void CProcessor::SetMainView(HWND mainView) { mainView_.store(mainView); }
HWND CProcessor::MainView() const { return mainView_.load(); }
void CProcessor::SetGpkiRegisterWindow(HWND window) { gpkiWindow_.store(window); }

void CProcessor::ForgetSocket(CSSLSocket* socket) {
  std::lock_guard<std::recursive_mutex> hold(socketLock_);
  // A late call for an earlier socket must not unbind a newer one or disarm its watchdog.
  if (socket_ == socket) {
    socket_ = nullptr;
    watchdog_.Disarm();
    // The members of a waiting group action cannot come any more.
    PendingGroupAction::Instance().End();
  }
}

CSSLSocket* CProcessor::BoundSocket() const {
  std::lock_guard<std::recursive_mutex> hold(socketLock_);
  // The lock ends with the return, so the result is good for a test such as the one in the "ping"
  // handler; to send, use SendString or SendNow, which keep the lock.
  return socket_;
}

void CProcessor::MarkPostLoginStarted() {
  postLoginStarted_.store(true);
  // Stops only the watchdog thread's countdown; a timer run through the hook is stopped by
  // StopSignInTimer.
  watchdog_.Disarm();
}

int CProcessor::SignInTimeoutMs() {
  bool ok = false;
  const int ms = ReadSetting("SETTING", "SIGNIN_TIMEOUT_MS", "Client.ini", "30000").toInt(&ok);
  // Text that is no number, zero and negative values all fall back to 30000: "5000" gives 5000,
  // "0" and "abc" give 30000.
  return ok && ms > 0 ? ms : 30000;
}

void CProcessor::RearmSignInWatchdog() { ArmSignInWatchdog(); }

// The watchdog keeps its own thread while there is no main window; the main window's
// timer 2003 takes its place once it exists (one of the two, never both).
void CProcessor::ArmSignInWatchdog() {
  std::function<void(int)> timerArm;
  {
    std::lock_guard<std::mutex> hold(signInTimerLock_);
    timerArm = signInTimerArm_;
  }
  if (timerArm) {
    timerArm(SignInTimeoutMs());
    // Returning here is what keeps the watchdog from being armed beside the timer.
    return;
  }
  watchdog_.Arm(SignInTimeoutMs(), [this] {
    std::lock_guard<std::recursive_mutex> hold(socketLock_);
    // Looked at again under the socket lock, since by the time this runs the sign-in may have
    // completed or the socket may have been forgotten.
    if (!IsSignedInFlag() && socket_ != nullptr && socket_->IsConnected()) {
      DebugLog("sign-in not completed in time; closing the connection\n");
      socket_->Close();
    }
  });
}

namespace {

// Asks the instance on each call, so the result follows later SetServices calls. It takes a plain
// function pointer, which is why the lambdas below capture nothing.
bool HasProcessorService(bool (*has)(const ProcessorServices&)) { return has(CProcessor::GetInstance().Services()); }

}  // namespace

// Each of these entries pairs the name of a service with a test of whether it is set. The
// bool(...) is needed: without it the lambda would return the service itself and would not convert
// to the pointer type HasProcessorService takes.
QV_UPWARD_HOOK("ProcessorServices.conferenceCommand",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.conferenceCommand); }); });
QV_UPWARD_HOOK("ProcessorServices.processCustom",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.processCustom); }); });
QV_UPWARD_HOOK("ProcessorServices.markChatSent",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.markChatSent); }); });
QV_UPWARD_HOOK("ProcessorServices.storeJob",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.storeJob); }); });
QV_UPWARD_HOOK("ProcessorServices.reloadQuickMenu",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.reloadQuickMenu); }); });
QV_UPWARD_HOOK("ProcessorServices.collectOwnerIds",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.collectOwnerIds); }); });
QV_UPWARD_HOOK("ProcessorServices.loadNoteFolders",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.loadNoteFolders); }); });
QV_UPWARD_HOOK("ProcessorServices.purgeExpiredHistory",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.purgeExpiredHistory); }); });
QV_UPWARD_HOOK("ProcessorServices.resetRoomInfo",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.resetRoomInfo); }); });
QV_UPWARD_HOOK("ProcessorServices.requestServerDatabase",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.requestServerDatabase); }); });
// Tests the member of the services, not the processor's own text of the same name that
// ResetToStart sets; the same goes for notiSyncMark.
QV_UPWARD_HOOK("ProcessorServices.talkSyncMark",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.talkSyncMark); }); });
QV_UPWARD_HOOK("ProcessorServices.notiSyncMark",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.notiSyncMark); }); });
QV_UPWARD_HOOK("ProcessorServices.startSecondFactor",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.startSecondFactor); }); });
QV_UPWARD_HOOK("ProcessorServices.openTokenService",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.openTokenService); }); });
QV_UPWARD_HOOK("ProcessorServices.openLinkItem",
               [] { return HasProcessorService([](const ProcessorServices& s) { return bool(s.openLinkItem); }); });
