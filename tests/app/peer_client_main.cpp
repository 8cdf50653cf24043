// A second user's client for the tests of what passes between two users: the real
// main window and sign-in of this program's own process, signed in to the development
// server over TLS as the user named on the command line. Further arguments of the
// form File.ini:SECTION:KEY=VALUE are installed settings; with the server-database
// mirror switched on this way the client is ready once its first sync has ended. It
// reports on stdout what the user would see and does on stdin what the user is told to:
//   out: READY <program folder> | FAILED <why> | BOX <text> | ALERT <text> |
//        NOTES <ids of the stored notes, sorted, joined by ","> | UNLOCKED |
//        AGENT READY | AGENT <data code> <text> (what the telephony controller got)
//        (a "\n" inside a text is written as the two characters "\" "n")
//   in:  ACCEPT | DECLINE (the first or second button of the newest question box),
//        STATUS <n> (choose presence n from the tray's presence menu),
//        LINES <chat id> (answered "LINES <n>": how many times the store holds it, among
//        the chat and the conference lines);
//        ENTER <room id> (the conference tab shown and the listed room's row
//        double-clicked; answered "ENTERED <room id>" once the room's window opened,
//        "ENTER FAILED" otherwise: its chat commands and LINE reports then cover it);
//        VIDEOROOM <room code> (answered "VIDEOROOM <name>" of the stored video room,
//        "VIDEOROOM" alone without one);
//        AGENT (the telephony controller's agent window opens), NOTES (report the
//        stored notes), LOCK (lock mode, unlocked by the server's
//        check), UNLOCK <password> (typed on the lock page; UNLOCKED once it opens),
//        SEND <command line> (sent on the connection; "\t" written for a TAB),
//        COMPOSE <ids joined by ","> (a writing window through the note opener,
//        answered "COMPOSE OPENED" or "COMPOSE NONE"),
//        WRITE <ids joined by ",">\t<text>[\t<file>] (a writing window with these
//        recipients, "{GROUP}<dept>" a department, the text as its body and the file
//        attached; Send is pressed; answered "SENT <note id>" or "WRITE FAILED");
//        NOTEOPEN <note id> (the note's reading window, as a row of the note list opens
//        it; answered "NOTEOPEN OPENED" or "NOTEOPEN NONE"),
//        COMMAND <note id> <command id> (that button of the note's open window;
//        answered "COMMAND DONE" or "COMMAND NONE"),
//        TABMENU <command id> (that item of the note tab's menu, chosen as the user
//        would; answered "TABMENU DONE" or "TABMENU NONE"),
//        ROWMENU <note id> <command id> (that item of the row menu on that note's row
//        of the note tab; answered "ROWMENU DONE" or "ROWMENU NONE");
//   out: NOTE <note id> <sender id> <first body line>, for every note the store takes in;
//        READ <note id> <reader id>, when a receiver has read one of the user's notes;
//        LINE <room> <chat id> <sender> <kind> <read count> <text>, for every row an open
//        chat window's transcript adds or changes;
//   in:  the chat commands of peer_chat_commands.h (OPEN, SAY, EMOTICON, REPLY, FILE,
//        SAVE, ACTIVATE, RENAME, MOVE, ROOMNAME);
//        end of input ends the client.
// Notes end to end: WRITE takes a reserved time (12 digits) as a fourth field (the
// file field may be empty); RECALL <note id> recalls a sent note as the user would
// (answered "RECALL DONE" or "RECALL NONE"); NOTESAVE <note id> <folder> saves all
// attachments of a received note there ("NOTESAVE STARTED" or "NOTESAVE NONE");
// NOTEROW <note id> ("NOTEROW <received|sent> <read|unread>[ deleted <subject>]" or
// "NOTEROW NONE"); TOASTS <note id> (how many of its toasts are open);
// SHOT <note id> <file> saves a picture of the note's open window ("SHOT SAVED" or
// "SHOT NONE"); GONE <note id> is reported when a stored note is recalled or deleted.
// Optional arguments after the six: --keep DIR (the user's data, settings and
// documents live in DIR, so a client started again finds its store) and
// --file-port N (the attachment file server on the same host), --mcu-port N (the video
// server on the same host). With --mcu-port or a Tab.ini setting the tabs of Tab.ini
// are read as the program's start does.
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QMenu>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <QRegularExpression>
#include <algorithm>

#include "common/window_openers.h"
#include "alerts/alert_window.h"
#include "app/conference_user_actions.h"
#include "app/peer_chat_commands.h"
#include "app/remote_programs.h"
#include "app/signin_fixture.h"
#include "app/main_window.h"
#include "app/main_window_services.h"
#include "app/startup_services.h"
#include "common/presence_menu.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "common/emoticon_table.h"
#include "common/launch_values.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "mainview/lock_view.h"
#include "notes/box/sub_message_view2.h"
#include "notes/write/message_window2.h"
#include "net/call_events.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "platform/menu.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/local_database_startup.h"
#include "ui/skinned_test.h"
#include "app/note_user_actions.h"
#include "notes/write/note_window_messages.h"
#include "alerts/notice_window.h"
#include "storage/note_store_values.h"

namespace {

void Report(const char* what, const CString& text = CString()) {
  CString line = text;
  line.replace("\n", "\\n");
  std::printf("%s%s%s\n", what, line.isEmpty() ? "" : " ", line.toUtf8().constData());
  std::fflush(stdout);
}

void ChooseStatus(CMainWindow& window, int status) {
  const UINT command = StatusCommand(status);
  qv::SetPopupMenuHook([command](QMenu* open) {
    if (QAction* item = qv::FindMenuAction(open, command)) item->trigger();
    else open->close();
  });
  window.Services().ShowStatusMenu();
  qv::SetPopupMenuHook({});
}

// The user's own folders under one kept folder instead of the program folder's temp.
void KeepUserFoldersIn(const QString& dir) {
  for (const char* name : {"local", "config", "documents"}) QDir().mkpath(dir + "/" + name);
  qputenv("XDG_DATA_HOME", (dir + "/local").toUtf8());
  qputenv("XDG_CONFIG_HOME", (dir + "/config").toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", (dir + "/documents").toUtf8());
}

int StoredLineCount(const CString& chatId) {
  CStringTable rows;
  CDBEmulator::GetInstance().Database().QueryBound(
      "SELECT (SELECT COUNT(*) FROM tblChatContent WHERE sChatId=?) + "
      "(SELECT COUNT(*) FROM tblConferenceContent WHERE sChatId=?)",
      {chatId, chatId}, rows);
  return rows.GetSize() == 1 ? rows.GetCell(0, 0).toInt() : -1;
}

// The stored video room's name; empty without one.
CString StoredVideoRoomName(const CString& roomCode) {
  CStringTable rows;
  CDBEmulator::GetInstance().Database().QueryBound("SELECT roomName FROM tblMCU WHERE roomId=?", {roomCode}, rows);
  return rows.GetSize() == 1 ? rows.GetCell(0, 0) : CString();
}

// The telephony controller's agent window: reports what the client tells it.
class CAgentStandIn : public CWnd {
 public:
  CAgentStandIn() { CreateEx(0, kTelephonyAgentWindow, kTelephonyAgentWindow, 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CAgentStandIn() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COPYDATA) {
      const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      Report("AGENT", QString::number(record->dwData) + " " + QString::fromLatin1(static_cast<const char*>(record->lpData)));
      return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// File.ini:SECTION:KEY=VALUE
bool InstallSetting(qvtest::SkinProgramFolder& folders, const QString& argument) {
  const int equals = argument.indexOf('=');
  const QStringList place = argument.left(equals).split(':');
  if (equals < 0 || place.size() != 3) return false;
  folders.Installed(place[0], place[1], place[2], argument.mid(equals + 1));
  return true;
}

// The notes of the store not reported yet: received ones as NOTE lines, the newest
// sent one (of a WRITE) as SENT.
class CNoteWatch {
 public:
  CNoteWatch() {
    CStringTable rows;
    DatabaseInterface::GetInstance().Query("SELECT sMsgId FROM tblMessage", rows);
    for (int i = 0; i < rows.GetSize(); ++i) known_.insert(rows.GetCell(i, 0));
  }
  void Report() {
    CStringTable rows;
    DatabaseInterface::GetInstance().Query(
        "SELECT sMsgId, sSenderId, cIsSend, sContent FROM tblMessage ORDER BY sDate, sMsgId", rows);
    for (int i = 0; i < rows.GetSize(); ++i) {
      const CString id = rows.GetCell(i, 0);
      if (!known_.insert(id).second) continue;
      const bool sent = rows.GetCell(i, 2) == QLatin1String("Y") || rows.GetCell(i, 2) == QLatin1String("1");
      if (sent) {
        ::Report("SENT", id);
        continue;
      }
      CString text = rows.GetCell(i, 3);
      const qsizetype rtf = text.indexOf("{RTF}");
      if (rtf > 0) text = text.left(rtf);
      ::Report("NOTE", id + " " + rows.GetCell(i, 1) + " " + text.section(QRegularExpression("[\r\n]"), 0, 0));
    }
  }

 private:
  std::set<CString> known_;
};

// A writing window filled as a user would: recipients, body, one attachment, Send.
bool WriteAndSend(const QString& arguments) {
  const QStringList parts = arguments.split(QLatin1Char('\t'));
  if (parts.size() < 2) return false;
  // The user's own writing window: the note authority and the second generation.
  CMessengerMgr::GetInstance().SetMainFunctionBits(CMessengerMgr::GetInstance().GetMainFunctionBits() |
                                                   MAIN_FUNCTION_MESSAGE);
  CUWindowFactory::GetInstance().SetNoteGeneration(2);
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
  request.recipientIds = parts[0].split(QLatin1Char(','), Qt::SkipEmptyParts);
  request.recipientNames = request.recipientIds;
  auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(OpenNoteWindow(request)));
  if (frame == nullptr) return false;
  CMessageView2& view = frame->View();
  view.Body().ReplaceSel(parts[1]);
  if (parts.size() > 2 && !parts[2].isEmpty() && !view.AttachFile(parts[2])) return false;
  if (parts.size() > 3 && !parts[3].isEmpty()) qv::SendOwned(view.GetSafeHwnd(), UM_RESERVED_TIME, std::make_unique<CString>(parts[3]), 1);
  view.SendMessage(WM_COMMAND, CMessageView2::kSend, 0);
  return true;
}

// The readers of the user's notes not reported yet, as READ lines.
class CReadWatch {
 public:
  void Report() {
    CStringTable rows;
    DatabaseInterface::GetInstance().Query("SELECT sMsgId, sUserId FROM tblMessageRead ORDER BY sReadDate", rows);
    for (int i = 0; i < rows.GetSize(); ++i) {
      const CString pair = rows.GetCell(i, 0) + " " + rows.GetCell(i, 1);
      if (known_.insert(pair).second) ::Report("READ", pair);
    }
  }

 private:
  std::set<CString> known_;
};

// The user's second-generation note windows, as a row of the note tab opens them.
void EnableNoteWindows() {
  CMessengerMgr::GetInstance().SetMainFunctionBits(CMessengerMgr::GetInstance().GetMainFunctionBits() |
                                                   MAIN_FUNCTION_MESSAGE);
  CUWindowFactory::GetInstance().SetNoteGeneration(2);
}

bool OpenStoredNote(const CString& id) {
  EnableNoteWindows();
  CStringTable rows;
  DatabaseInterface::GetInstance().QueryBound("SELECT cIsSend FROM tblMessage WHERE sMsgId=?", {id}, rows);
  if (rows.GetSize() == 0) return false;
  return OpenNoteWindow(OPEN_MESSAGE_PARAM::Read(id, rows.GetCell(0, 0) == QLatin1String("Y"))) != 0;
}

bool PressNoteButton(const QString& arguments) {
  const QStringList parts = arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (parts.size() != 2) return false;
  auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(FindNoteWindowHandle(parts[0])));
  if (frame == nullptr) return false;
  frame->View().SendMessage(WM_COMMAND, parts[1].toUInt(), 0);
  return true;
}

// The item of the menu the tab opens, chosen in the open menu; false when the menu
// had no such item.
bool ChooseInNoteTabMenu(UINT commandId, const std::function<void(CSubMessageView2&)>& open) {
  auto* tab = dynamic_cast<CSubMessageView2*>(CWnd::FromHandle(GetNoteTabWindow()));
  if (tab == nullptr || commandId == 0) return false;
  bool found = false;
  qv::SetPopupMenuHook([commandId, &found](QMenu* menu) {
    if (QAction* action = qv::FindMenuAction(menu, commandId)) {
      found = true;
      action->trigger();
    } else {
      menu->close();
    }
  });
  open(*tab);
  qv::SetPopupMenuHook(nullptr);
  return found;
}

bool ChooseTabMenuItem(const QString& argument) {
  return ChooseInNoteTabMenu(argument.toUInt(), [](CSubMessageView2& tab) { tab.SendMessage(WM_COMMAND, 1002, 0); });
}

// The note's row is selected in the list that holds it, which is shown first.
bool ChooseRowMenuItem(const QString& arguments) {
  const QStringList parts = arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (parts.size() != 2) return false;
  auto* tab = dynamic_cast<CSubMessageView2*>(CWnd::FromHandle(GetNoteTabWindow()));
  if (tab == nullptr) return false;
  const int kinds[3] = {4, 8, 1};
  for (int slot = 0; slot < 3; ++slot) {
    const auto which = static_cast<CSubMessageView2::Slot>(slot);
    if (which == CSubMessageView2::kNotify && !tab->HasNotifyList()) continue;
    int row = -1;
    if (!tab->List(which).FindRowByKey(parts[0], &row)) continue;
    tab->SelectList(CString(), kinds[slot]);
    tab->List(which).SelectOnly(row);
    return ChooseInNoteTabMenu(parts[1].toUInt(), [row, &parts](CSubMessageView2& shown) {
      qv::SendOwnedInLParam(shown.GetSafeHwnd(), UM_NOTE_ROW_MENU, static_cast<WPARAM>(row), std::make_unique<CString>(parts[0]));
    });
  }
  return false;
}

CString StoredNotes() {
  CStringTable rows;
  DatabaseInterface::GetInstance().Query("SELECT sMsgId FROM tblMessage ORDER BY sMsgId", rows);
  CStringArray ids;
  for (int i = 0; i < rows.GetSize(); ++i) ids << rows.GetCell(i, 0);
  return ids.join(',');
}

// ---- notes end to end ----

// The stored notes that are recalled or deleted, reported once each as GONE.
class CGoneWatch {
 public:
  CGoneWatch() { Present(); }
  void Report() {
    const std::set<CString> now = Present();
    for (const CString& id : present_)
      if (now.count(id) == 0) ::Report("GONE", id);
    present_ = now;
  }

 private:
  std::set<CString> Present() const {
    CStringTable rows;
    DatabaseInterface::GetInstance().Query(
        "SELECT sMsgId FROM tblMessage WHERE sDeleted IS NULL OR sDeleted<>'Y'", rows);
    std::set<CString> ids;
    for (int i = 0; i < rows.GetSize(); ++i) ids.insert(rows.GetCell(i, 0));
    return ids;
  }
  std::set<CString> present_ = Present();
};

bool SaveNotePicture(const QString& arguments) {
  const QStringList parts = arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  CWnd* window = parts.size() == 2 ? CWnd::FromHandle(FindNoteWindowHandle(parts[0])) : nullptr;
  if (window == nullptr || window->GetWidget() == nullptr) return false;
  qvtest::PumpFor(300);
  return window->GetWidget()->grab().toImage().save(parts[1]);
}

// "<received|sent> <read|unread>", with " deleted <subject>" for a row marked deleted;
// "NONE" without the row.
CString NoteRowState(const CString& id) {
  CStringTable rows;
  DatabaseInterface::GetInstance().QueryBound("SELECT cIsSend, cRead, sDeleted, sSubject FROM tblMessage WHERE sMsgId=?",
                                              {id}, rows);
  if (rows.GetSize() == 0) return QStringLiteral("NONE");
  const auto yes = [&rows](int column) {
    return rows.GetCell(0, column) == QLatin1String("Y") || rows.GetCell(0, column) == QLatin1String("1");
  };
  CString state = QString(yes(0) ? "sent" : "received") + (yes(1) ? " read" : " unread");
  if (yes(2)) state += " deleted " + rows.GetCell(0, 3);
  return state;
}

int OpenToastsOf(const CString& id) {
  int open = 0;
  for (CNoticeWindow* notice : CNoticeWindow::OpenNotices()) open += notice->Param().b == id ? 1 : 0;
  return open;
}

// The notes commands of the end-to-end tests; false when the line is none of them.
bool RunNoteEndToEndCommand(const QString& command) {
  if (command.startsWith("RECALL ")) {
    // The generation the server's configuration chose, as the user's note tab shows it.
    const int generation = GetMessageVersion() == 2 ? 2 : 1;
    CMessengerMgr::GetInstance().SetMainFunctionBits(CMessengerMgr::GetInstance().GetMainFunctionBits() |
                                                     MAIN_FUNCTION_MESSAGE);
    CUWindowFactory::GetInstance().SetNoteGeneration(generation);
    Report("RECALL", qvtest::RecallSentNote(command.mid(7), generation) ? "DONE" : "NONE");
  } else if (command.startsWith("NOTESAVE ")) {
    EnableNoteWindows();
    const QStringList parts = command.mid(9).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Report("NOTESAVE", parts.size() == 2 && qvtest::SaveAllAttachmentsOf(parts[0], parts[1]) ? "STARTED" : "NONE");
  } else if (command.startsWith("NOTEROW ")) {
    Report("NOTEROW", NoteRowState(command.mid(8)));
  } else if (command.startsWith("TOASTS ")) {
    Report("TOASTS", QString::number(OpenToastsOf(command.mid(7))));
  } else if (command.startsWith("SHOT ")) {
    Report("SHOT", SaveNotePicture(command.mid(5)) ? "SAVED" : "NONE");
  } else if (command == "NOTIFYCHOICE") {
    // The choice of system notifications, until the settings page has its button.
    Report("NOTIFYCHOICE", OpenSystemNotifySelectWindow() != 0 ? "OPENED" : "NONE");
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The services every lower layer calls upward, as the program installs them.
  InstallStartupServices();
  if (argc < 7) {
    std::printf("FAILED usage: class host port ca-file id password [--keep DIR] [--file-port N] [--mcu-port N] "
                "[File.ini:SECTION:KEY=VALUE...]\n");
    return 2;
  }
  const QString host = QString::fromUtf8(argv[2]);
  const int port = QString::fromUtf8(argv[3]).toInt();
  QString keptDir;
  int filePort = 0;
  int mcuPort = 0;
  QStringList settings;
  for (int i = 7; i < argc; ++i) {
    const bool valued = i + 1 < argc;
    if (valued && std::strcmp(argv[i], "--keep") == 0) {
      keptDir = QString::fromUtf8(argv[++i]);
    } else if (valued && std::strcmp(argv[i], "--file-port") == 0) {
      filePort = QString::fromUtf8(argv[++i]).toInt();
    } else if (valued && std::strcmp(argv[i], "--mcu-port") == 0) {
      mcuPort = QString::fromUtf8(argv[++i]).toInt();
    } else {
      settings << QString::fromUtf8(argv[i]);
    }
  }
  qvtest::SkinProgramFolder folders;
  if (!keptDir.isEmpty()) KeepUserFoldersIn(keptDir);
  // A class name of its own, so that no client of a parallel test answers for it.
  qv::SiteValues().Set(&SiteEditionValues::mainWindowClassName, QString::fromUtf8(argv[1]));
  folders.Installed("Client.ini", "SETTING", "CA_FILE", QString::fromUtf8(argv[4]));
  folders.Installed("Server.ini", "SERVER", "IP", host);
  folders.Installed("Server.ini", "SERVER", "PORT", QString::number(port));
  for (const QString& setting : settings) {
    if (!InstallSetting(folders, setting)) {
      Report("FAILED", "setting " + setting);
      return 2;
    }
  }
  ClearIniValueCache();
  LoadClientSwitches();
  const bool mirrored = Switches().useServerDatabase.load() != 0;
  ServerAddresses addresses;
  addresses.serverHost = host;
  addresses.serverPort = port;
  if (filePort > 0) {
    addresses.proxyHost = host;
    addresses.proxyPort = filePort;
  }
  // The video server, and the tabs of Tab.ini as the program's start reads them (the
  // video tab follows the video server only where the tab order names it, and the
  // conference tab is made only where it names that).
  if (mcuPort > 0) {
    addresses.videoHost = host;
    addresses.videoPort = mcuPort;
  }
  const bool tabsGiven = std::any_of(settings.begin(), settings.end(),
                                     [](const QString& setting) { return setting.startsWith("Tab.ini:"); });
  if (mcuPort > 0 || tabsGiven) GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
  qv::SetServerAddresses(addresses);
  qvtest::InstallRemotePrograms(folders.ProgramDir());
  LoadEmoticonIndex();  // as the program's start does
  CString error;
  if (!OpenLocalDatabase(&error)) {
    Report("FAILED", error);
    return 4;
  }

  // The boxes the user sees, reported as they open; the newest question is answered.
  HWND question = 0;
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator([&question](const ALERT_WINDOW_PARAM& param) -> IOpenFrame* {
    IOpenFrame* box = CreatePlainAlertWindow(param);
    if (param.kind == ALERT_KIND_CONFIRM) {
      question = box != nullptr ? box->GetFrameHwnd() : 0;
      Report("BOX", param.text);
    } else {
      Report("ALERT", param.text);
    }
    return box;
  });

  qvtest::StandInForm form;
  form.id = QString::fromUtf8(argv[5]);
  form.password = QString::fromUtf8(argv[6]);
  // A store without a version answers a month back; the sync's end stores the
  // server's version, which is later than the sign-in.
  const CString signInTime = QDateTime::currentDateTime().toString("yyyyMMddhhmmss") + "0000";
  CMainWindow window;
  if (!window.CreateMainFrame(CRect(100, 100, 450, 700))) {
    Report("FAILED", "window");
    return 4;
  }
  window.LoginView().SetFormFields(form.Fields());
  window.ShowWindow(SW_SHOW);
  window.LoginView().OnLoginButton();
  if (!qvtest::PumpUntil([&window] { return window.MainView().IsWindowVisible() && IsMainViewShownFlag(); }, 20000)) {
    Report("FAILED", "sign-in: " + window.LoginView().GetLoginStatus());
    return 4;
  }
  const auto firstSyncEnded = [&signInTime] { return CDBEmulator::GetInstance().GetDatabaseVersion() >= signInTime; };
  if (mirrored && !qvtest::PumpUntil(firstSyncEnded, 20000)) {
    Report("FAILED", "the first server-database sync did not end");
    return 4;
  }
  Report("READY", folders.ProgramDir());

  QTimer::singleShot(300000, [] { QCoreApplication::quit(); });  // never outlives a broken test
  std::unique_ptr<CAgentStandIn> agent;
  // The lock page opens on the server's answer, reported once.
  QTimer lockWatch;
  QObject::connect(&lockWatch, &QTimer::timeout, [&] {
    if (window.MainView().IsLockMode()) return;
    lockWatch.stop();
    Report("UNLOCKED");
  });
  CNoteWatch notes;
  CReadWatch reads;
  CTranscriptWatch lines;
  QTimer noteWatch;
  QObject::connect(&noteWatch, &QTimer::timeout, [&notes, &reads, &lines] {
    notes.Report();
    reads.Report();
    lines.Report([](const CString& line) { Report("LINE", line); });
  });
  CGoneWatch gone;
  QObject::connect(&noteWatch, &QTimer::timeout, [&gone] { gone.Report(); });
  noteWatch.start(20);
  QSocketNotifier input(0, QSocketNotifier::Read);
  QByteArray pending;
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    const ssize_t got = ::read(0, buffer, sizeof buffer);
    if (got <= 0) {
      input.setEnabled(false);
      QCoreApplication::quit();
      return;
    }
    pending.append(buffer, static_cast<int>(got));
    for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
      const QString command = QString::fromUtf8(pending.left(end)).trimmed();
      pending.remove(0, end + 1);
      if ((command == "ACCEPT" || command == "DECLINE") && question != 0) {
        ::SendMessage(question, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command == "ACCEPT" ? IDOK : IDCANCEL), BN_CLICKED), 0);
        question = 0;
      } else if (command.startsWith("STATUS ")) {
        ChooseStatus(window, command.mid(7).toInt());
      } else if (command.startsWith("LINES ")) {
        Report("LINES", QString::number(StoredLineCount(command.mid(6))));
      } else if (command.startsWith("ENTER ")) {
        const CString roomId = command.mid(6);
        if (qvtest::EnterListedConferenceRoom(window.MainView(), roomId) != nullptr) Report("ENTERED", roomId);
        else Report("ENTER", "FAILED");
      } else if (command.startsWith("VIDEOROOM ")) {
        Report("VIDEOROOM", StoredVideoRoomName(command.mid(10)));
      } else if (command == "AGENT") {
        if (!agent) agent = std::make_unique<CAgentStandIn>();
        Report("AGENT", "READY");
      } else if (command == "LOCK") {
        CDBEmulator::GetInstance().SetConfigValue("UNLOCK_AUTHENTICATION", "SERVER");
        window.MainView().SetLockMode(true);
        lockWatch.start(20);
      } else if (command.startsWith("UNLOCK ") && window.MainView().LockPage() != nullptr) {
        window.MainView().LockPage()->SetTypedPassword(command.mid(7));
        window.MainView().LockPage()->TryUnlock();
      } else if (command == "NOTES") {
        Report("NOTES", StoredNotes());
      } else if (command.startsWith("COMPOSE ")) {
        // As the user's "쪽지쓰기" to these users: the note opener with its checks.
        OPEN_MESSAGE_PARAM note = OPEN_MESSAGE_PARAM::Write();
        note.recipientIds = command.mid(8).split(QLatin1Char(','), Qt::SkipEmptyParts);
        note.recipientNames = CStringArray(note.recipientIds.size());
        Report("COMPOSE", OpenNoteWindow(note) != 0 ? "OPENED" : "NONE");
      } else if (command.startsWith("WRITE ")) {
        if (!WriteAndSend(command.mid(6).replace("\\t", "\t"))) Report("WRITE", "FAILED");
      } else if (command.startsWith("NOTEOPEN ")) {
        Report("NOTEOPEN", OpenStoredNote(command.mid(9)) ? "OPENED" : "NONE");
      } else if (command.startsWith("COMMAND ")) {
        Report("COMMAND", PressNoteButton(command.mid(8)) ? "DONE" : "NONE");
      } else if (command.startsWith("TABMENU ")) {
        Report("TABMENU", ChooseTabMenuItem(command.mid(8)) ? "DONE" : "NONE");
      } else if (command.startsWith("ROWMENU ")) {
        Report("ROWMENU", ChooseRowMenuItem(command.mid(8)) ? "DONE" : "NONE");
      } else if (command.startsWith("SEND ")) {
        CString line = command.mid(5);
        CProcessor::GetInstance().SendString(line.replace("\\t", "\t"));
      } else if (RunNoteEndToEndCommand(command)) {
      } else if (!RunPeerChatCommand(command)) {
        Report("UNKNOWN", command);
      }
    }
  });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&window] { window.DestroyWindow(); });
  return app.exec();
}
