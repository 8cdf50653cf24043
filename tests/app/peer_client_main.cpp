// A second user's client for the tests of what passes between two users: the real
// main window and sign-in of this program's own process, signed in to the development
// server over TLS as the user named on the command line. It reports on stdout what
// the user would see and does on stdin what the user is told to:
//   out: READY <program folder> | FAILED <why> | BOX <text> | ALERT <text>
//        (a "\n" inside a text is written as the two characters "\" "n")
//   in:  ACCEPT | DECLINE (the first or second button of the newest question box),
//        STATUS <n> (choose presence n from the tray's presence menu),
//        LINES <chat id> (answered "LINES <n>": how many times the store holds it);
//        end of input ends the client.
// Optional arguments after the six: --keep DIR (the user's data, settings and
// documents live in DIR, so a client started again finds its store) and
// --file-port N (the attachment file server on the same host).
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "alerts/alert_window.h"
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
#include "common/window_factory.h"
#include "common/launch_values.h"
#include "platform/window/window_api.h"
#include "platform/menu.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/local_database_startup.h"
#include "ui/skinned_test.h"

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
  CDBEmulator::GetInstance().Database().QueryBound("SELECT COUNT(*) FROM tblChatContent WHERE sChatId=?", {chatId},
                                                   rows);
  return rows.GetSize() == 1 ? rows.GetCell(0, 0).toInt() : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The services every lower layer calls upward, as the program installs them.
  InstallStartupServices();
  if (argc < 7 || argc % 2 == 0) {
    std::printf("FAILED usage: class host port ca-file id password [--keep DIR] [--file-port N]\n");
    return 2;
  }
  const QString host = QString::fromUtf8(argv[2]);
  const int port = QString::fromUtf8(argv[3]).toInt();
  QString keptDir;
  int filePort = 0;
  for (int i = 7; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--keep") == 0) keptDir = QString::fromUtf8(argv[i + 1]);
    if (std::strcmp(argv[i], "--file-port") == 0) filePort = QString::fromUtf8(argv[i + 1]).toInt();
  }
  qvtest::SkinProgramFolder folders;
  if (!keptDir.isEmpty()) KeepUserFoldersIn(keptDir);
  // A class name of its own, so that no client of a parallel test answers for it.
  qv::SiteValues().Set(&SiteEditionValues::mainWindowClassName, QString::fromUtf8(argv[1]));
  folders.Installed("Client.ini", "SETTING", "CA_FILE", QString::fromUtf8(argv[4]));
  folders.Installed("Server.ini", "SERVER", "IP", host);
  folders.Installed("Server.ini", "SERVER", "PORT", QString::number(port));
  ClearIniValueCache();
  ServerAddresses addresses;
  addresses.serverHost = host;
  addresses.serverPort = port;
  if (filePort > 0) {
    addresses.proxyHost = host;
    addresses.proxyPort = filePort;
  }
  qv::SetServerAddresses(addresses);
  qvtest::InstallRemotePrograms(folders.ProgramDir());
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
  Report("READY", folders.ProgramDir());

  QTimer::singleShot(120000, [] { QCoreApplication::quit(); });  // never outlives a broken test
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
      } else {
        Report("UNKNOWN", command);
      }
    }
  });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&window] { window.DestroyWindow(); });
  return app.exec();
}
