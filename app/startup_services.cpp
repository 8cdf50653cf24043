#include "app/startup_services.h"

#include <functional>
#include <mutex>

#include "alerts/alert_window.h"
#include "app/main_window.h"
#include "app/new_talk.h"
#include "app/quorvexdesk_app.h"
#include "common/messenger_mgr.h"
#include "common/old_note_box.h"
#include "common/ring_ledger.h"
#include "net/notify_intake.h"
#include "common/browser_open.h"
#include "common/clipboard_paste.h"
#include "common/command_field.h"
#include "common/debug_log.h"
#include "common/error_report.h"
#include "common/server_command.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/user_directory.h"
#include "common/user_folders.h"
#include "common/web_layer.h"
#include "common/window_factory.h"
#include "net/chat_store_services.h"
#include "net/connection_services.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "platform/window/messages.h"
#include "platform/window/modal.h"
#include "storage/server_database_sender.h"
#include "storage/database_recovery.h"
#include "app/remote_authorize.h"
#include "storage/db_emulator.h"
#include "storage/history_purge.h"
#include "storage/room_info.h"
#include "storage/store_services.h"
#include "users/remote_authorize_dialog.h"
#include "ui/skin/pop_menu_list.h"

namespace {

std::mutex g_standInLock;
CStringArray g_standIns;

// Records and logs a service that runs on a stand-in until its owner is built.
void NoteStandIn(const CString& name, const char* whatItDoes) {
  {
    std::lock_guard<std::mutex> hold(g_standInLock);
    if (!g_standIns.contains(name)) g_standIns.append(name);
  }
  DebugLog("start-up: %s is a stand-in (%s)\n", name, whatItDoes);
}

// A stand-in that writes what it was asked to do and does nothing else.
template <typename... Args>
std::function<void(Args...)> LoggingStandIn(const char* name) {
  return [name](Args...) { DebugLog("start-up: %s was asked, but its owner is not built\n", name); };
}

// ---- the window layer: message boxes and the main window's report path ----

void InstallRepairPrompts() {
  SetRepairPrompts(RepairPrompts{
      [](const CString& question) { return AfxMessageBox(question, MB_YESNO | MB_ICONINFORMATION) == IDYES; },
      [](const CString& notice) { AfxMessageBox(notice, MB_OK); },
  });
}

void InstallErrorReportSink() {
  // The main window will post the text to itself and send it from there; until it
  // exists the report goes straight to the processor, which is safe from any thread.
  SetErrorReportSink([](const CString& reportText) {
    CProcessor::GetInstance().SendString("ReportError\tPC\t" + CommandFieldText(reportText));
  });
  NoteStandIn("ErrorReportSink", "reports are sent without the main window");
}

// ---- windows that the common helpers open ----

void InstallWindowCreators() {
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
  InstallWebWindowOpener();
  SetRemoteRequesterConfirm(&ConfirmRemoteRequesterWithDialog);
  // The chat, note, picker and settings windows install their openers when they come.
  NoteStandIn("WindowOpeners", "requests that would open a chat, note, picker or the settings open nothing");
}

// The chat input's paste windows come with the chat input; until then a paste that
// needs them is logged and does nothing.
void InstallPasteWindowStandIns() {
  SetPasteWindows(PasteWindows{LoggingStandIn<const CStringArray&, CWnd*, HWND>("PasteWindows.openChoices"),
                               LoggingStandIn<CWnd*, HWND, const QImage&, const CString&>("PasteWindows.openCapture")});
  NoteStandIn("PasteWindows", "the paste choice and capture windows log the request and open nothing");
}

// The "more" tab's entries that open outside programs and the approval page.
void InstallPopMenuActions() {
  PopMenuActions actions;
  actions.openApprovalPage = [] { OpenApprovalPage(); };
  actions.openRingLedger = [](const CString& userId, const CString& firstTab, int atUser) {
    OpenRingLedger(userId, firstTab.toInt(), atUser != 0);
  };
  actions.openOldNoteBox = [] { OpenOldNoteBox(); };
  SetPopMenuActions(std::move(actions));
}

// ---- outside modules that this machine does not have ----

void InstallAbsentModules() {
  DrmDocumentModule drm;
  drm.absent = true;
  SetDrmDocumentModule(drm);
}

// ---- services whose owners are later subsystems ----

// The organisation and buddy trees are not built yet: until they install their view
// for the right-click rules (SetRClickMenuTrees), the conditions that need a tree are false.
void NoteRClickMenuTreesAbsent() {
  NoteStandIn("RClickMenuTrees", "the right-click rules' tree conditions answer false");
}

void InstallStoreStandIns() {
  SetDirectoryClearSteps([] { CRoomInfoMgr::GetInstance().RemoveAll(); },
                         [] { CDBEmulator::GetInstance().ClearMessageBoxCache(); });
}

// The received records' use of the main window: lines of a batch are stored at once.
void InstallNotifyIntakeServices() {
  NotifyIntakeServices s;
  s.onNewTalkNow = [](std::unique_ptr<TALK_RECORD> record, const CString& roomName) {
    OnNewTalk(CDBEmulator::GetInstance(), std::move(record), roomName);
  };
  s.startTrayBlink = [] {
    if (CMainWindow* window = CQuorvexDeskApp::Instance().MainWindow()) window->StartTrayBlink();
  };
  s.isLockMode = [] { return CMessengerMgr::GetInstance().IsLockMode(); };
  SetNotifyIntakeServices(std::move(s));
}

void InstallProcessorServices() {
  ProcessorServices s;
  s.talkSyncMark = [] { return CDBEmulator::GetInstance().GetTalkSyncMark(); };

  s.conferenceCommand = LoggingStandIn<const CString&, const CStringArray&>("conferenceCommand");
  s.processCustom = LoggingStandIn<const CString&>("processCustom");
  s.reloadQuickMenu = LoggingStandIn<>("reloadQuickMenu");
  s.loadNoteFolders = [] { CDBEmulator::GetInstance().LoadMessageBoxes(); };
  s.purgeExpiredHistory = [] { PurgeExpiredHistory(CDBEmulator::GetInstance()); };
  s.notiSyncMark = [] { return CString(); };  // empty keeps the processor's own mark
  s.startSecondFactor = LoggingStandIn<const CString&>("startSecondFactor");
  s.openTokenService = LoggingStandIn<const CString&>("openTokenService");
  s.openLinkItem = LoggingStandIn<const CString&>("openLinkItem");
  // collectOwnerIds and requestServerDatabase: the server-database sync.
  AddServerDatabaseServices(s);
  CProcessor::GetInstance().SetServices(std::move(s));
  // "SUCCESS", "RoomInfo", "ReadComplete" and the sign-in's room-list rebuild.
  InstallChatStoreServices();
  InstallNotifyIntakeServices();
  for (const char* name : {"conferenceCommand", "processCustom", "reloadQuickMenu",
                           "notiSyncMark", "startSecondFactor", "openTokenService", "openLinkItem"}) {
    NoteStandIn(CString("ProcessorServices.") + name, "logs the request and does nothing");
  }
}

// ---- the table of hooks ----

struct Hook {
  const char* name;
  std::function<bool()> installed;
};

std::function<bool()> ProcessorService(std::function<bool(const ProcessorServices&)> has) {
  return [has] { return has(CProcessor::GetInstance().Services()); };
}

std::vector<Hook> Hooks() {
  return {
      {"ServerCommandSink", [] { return GetServerCommandSink() != nullptr; }},
      {"ConfigTableAccess", HasConfigTableAccess},
      {"UserInfoLookup", HasUserInfoLookup},
      {"DirectoryUserLookup", HasDirectoryUserLookup},
      {"ErrorReportSink", HasErrorReportSink},
      {"DrmDocumentModule", HasDrmDocumentModule},
      {"RepairPrompts", HasRepairPrompts},
      {"WebWindowOpener", HasWebWindowOpener},
      {"PopMenuActions", HasPopMenuActions},
      {"CUWindowFactory.CreateAlertWindow", [] { return GETSINGLE(CUWindowFactory).HasAlertWindowCreator(); }},
      {"DirectoryClearSteps", HasDirectoryClearSteps},
      {"PasteWindows", HasPasteWindows},
      {"NotifyIntakeServices.onNewTalkNow", [] { return bool(GetNotifyIntakeServices().onNewTalkNow); }},
      {"ServerDatabaseSender", [] { return GetServerDatabaseSender() != nullptr; }},
      {"ProcessorServices.conferenceCommand", ProcessorService([](auto& s) { return bool(s.conferenceCommand); })},
      {"ProcessorServices.processCustom", ProcessorService([](auto& s) { return bool(s.processCustom); })},
      {"ProcessorServices.markChatSent", ProcessorService([](auto& s) { return bool(s.markChatSent); })},
      {"ProcessorServices.storeJob", ProcessorService([](auto& s) { return bool(s.storeJob); })},
      {"ProcessorServices.reloadQuickMenu", ProcessorService([](auto& s) { return bool(s.reloadQuickMenu); })},
      {"ProcessorServices.collectOwnerIds", ProcessorService([](auto& s) { return bool(s.collectOwnerIds); })},
      {"ProcessorServices.loadNoteFolders", ProcessorService([](auto& s) { return bool(s.loadNoteFolders); })},
      {"ProcessorServices.purgeExpiredHistory", ProcessorService([](auto& s) { return bool(s.purgeExpiredHistory); })},
      {"ProcessorServices.resetRoomInfo", ProcessorService([](auto& s) { return bool(s.resetRoomInfo); })},
      {"ProcessorServices.requestServerDatabase", ProcessorService([](auto& s) { return bool(s.requestServerDatabase); })},
      {"ProcessorServices.talkSyncMark", ProcessorService([](auto& s) { return bool(s.talkSyncMark); })},
      {"ProcessorServices.notiSyncMark", ProcessorService([](auto& s) { return bool(s.notiSyncMark); })},
      {"ProcessorServices.startSecondFactor", ProcessorService([](auto& s) { return bool(s.startSecondFactor); })},
      {"ProcessorServices.openTokenService", ProcessorService([](auto& s) { return bool(s.openTokenService); })},
      {"ProcessorServices.openLinkItem", ProcessorService([](auto& s) { return bool(s.openLinkItem); })},
  };
}

}  // namespace

void InstallStartupServices() {
  InstallConnectionServices();
  InstallServerDatabaseSender();
  InstallStoreServices();
  InstallRepairPrompts();
  InstallWindowCreators();
  InstallPopMenuActions();
  InstallPasteWindowStandIns();
  InstallErrorReportSink();
  InstallAbsentModules();
  InstallStoreStandIns();
  NoteRClickMenuTreesAbsent();
  InstallProcessorServices();
}

std::vector<StartupServiceState> StartupServiceStates() {
  std::vector<StartupServiceState> states;
  for (const Hook& hook : Hooks()) states.push_back({CString(hook.name), hook.installed()});
  return states;
}

CStringArray ReportEmptyStartupServices() {
  CStringArray empty;
  for (const StartupServiceState& state : StartupServiceStates()) {
    if (state.installed) continue;
    DebugLog("start-up: service %s is empty\n", state.name);
    empty.append(state.name);
  }
  return empty;
}

CStringArray StandInStartupServices() {
  std::lock_guard<std::mutex> hold(g_standInLock);
  return g_standIns;
}
