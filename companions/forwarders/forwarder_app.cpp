#include "companions/forwarders/forwarder_app.h"

#include <QDir>

#include "common/settings_reader.h"
#include "companions/forwarders/start_offer_dialog.h"
#include "companions/frame/companion_frame.h"
#include "platform/process.h"
#include "platform/window/copy_data_codes.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"

CString ForwarderProgramName(ForwarderKind kind) {
  switch (kind) {
    case ForwarderKind::kUser:
      return QStringLiteral("QuorvexUser");
    case ForwarderKind::kPart:
      return QStringLiteral("QuorvexPart");
    case ForwarderKind::kCloud:
      return QStringLiteral("QuorvexCloud");
    case ForwarderKind::kTalk:
      return QStringLiteral("QuorvexTalk");
  }
  return CString();
}

CString ForwarderIconPath(ForwarderKind kind) {
  return companion::ProgramFolderPath() + "/" + ForwarderProgramName(kind) + ".png";
}

bool CRequestForwarderApp::InitInstance() {
  companion::LoadCompanionSettings();
  const CString folder = QDir::currentPath();
  const HWND client = FindWindow(companion::MainWindowClassName());
  if (client == 0) {
    CStartOfferDialog offer(kind_ == ForwarderKind::kCloud ? QStringLiteral("QuorvexCloud") : QStringLiteral("Quorvex"),
                            ForwarderIconPath(kind_));
    if (offer.exec() == QDialog::Accepted) {
      qv::StartProgram(companion::ProgramFolderPath() + "/Launcher", {}, companion::ProgramFolderPath());
    }
    return false;
  }
  if (companion::SendClientRequestWithoutData(client, qv::copydata::kProbe) == 0) {
    MessageBox(0, QStringLiteral(u"메신저를 로그인 해주세요"), ReadInstalledClientIni("CLIENT", "APP_NAME", "Quorvex7"),
               MB_OK);
    return false;
  }
  const ForwarderRequest request = ParseForwarderRequest(kind_, companion::CommandLineOf(arguments_), folder);
  if (request.send) companion::SendClientRequest(client, request.code, request.text);
  return false;
}
