/*
 * Hands the command line to a client whose window is found, or else runs StartAgent and starts the
 * program that StartAgent's run record names. The record file carries the answer from one program
 * to the other: it is removed, polled for until it holds enough bytes, read, blanked and parsed,
 * and its RunRecord must pass ProgramToStart before anything runs. A refusal along the way ends
 * the run without a message.
 */
#include "companions/launcher/launcher_app.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "common/launch_marker.h"
#include "common/sign_on_module.h"
#include "common/user_folders.h"
#include "companions/frame/companion_frame.h"
#include "companions/launcher/launcher_request.h"
#include "net/connection_settings.h"
#include "platform/process.h"
#include "platform/window/copy_data.h"
#include "platform/window/window_api.h"

namespace {

constexpr qint64 kRecordReadBytes = 4095;
// The blank left in a used record is 1 byte, below these 4, so RecordIsReady does not take a used
// record for a new one.
constexpr qint64 kReadyRecordBytes = 4;

bool IsPlainFileName(const CString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool RecordIsReady(const CString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.size() >= kReadyRecordBytes;
}

}  // namespace

RunRecord ParseRunRecord(const QByteArray& bytes) {
  const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  RunRecord record;
  // value() gives an empty string for a line that is not there, so a record of one blank parses to
  // three empty fields, which ProgramToStart refuses.
  record.program = lines.value(0).trimmed();
  record.arguments = lines.value(1).trimmed();
  record.folder = lines.value(2).trimmed();
  return record;
}

CString ProgramToStart(const RunRecord& record, const CString& ownProgramFolder) {
  const QString own = QFileInfo(ownProgramFolder).canonicalFilePath();
  // canonicalFilePath() is empty for a path that does not exist. Without the isEmpty() test, two
  // missing folders would compare equal and pass.
  if (own.isEmpty() || QFileInfo(record.folder).canonicalFilePath() != own) return CString();
  if (!IsPlainFileName(record.program)) return CString();
  const QFileInfo program(own + "/" + record.program);
  return program.isFile() ? program.filePath() : CString();
}

bool CQuorvexRunnerApp::InitInstance() {
  companion::LoadCompanionSettings();
  ApplySeedKeySetting();
  const HWND client = FindWindow(companion::MainWindowClassName());
  if (client != 0) {
    HandToRunningClient(client);
  } else {
    StartThroughStartAgent();
  }
  return false;
}

void CQuorvexRunnerApp::HandToRunningClient(HWND client) const {
  qv::RaiseRemoteWindow(client);
  const LauncherRequest request = DecideLauncherRequest(companion::CommandLineOf(arguments_), ReadLaunchMarker(),
                                                        ParticularSignOnModuleIsSetUp());
  if (!request.send) return;
  if (request.withData) {
    companion::SendClientRequest(client, request.code, request.text);
  } else {
    companion::SendClientRequestWithoutData(client, request.code);
  }
}

bool CQuorvexRunnerApp::WaitForRecord() const {
  const CString record = companion::RunRecordPath();
  if (RecordIsReady(record)) return true;
  // With the defaults this is 500 looks 100 ms apart, so about 50 s pass before the wait is given
  // up.
  for (int look = 0; look < recordLooks_; ++look) {
    QThread::msleep(static_cast<unsigned long>(recordStepMs_));
    if (RecordIsReady(record)) return true;
  }
  return false;
}

void CQuorvexRunnerApp::StartThroughStartAgent() const {
  MakeUserDataFolder(companion::ProductDataFolder());
  const CString recordPath = companion::RunRecordPath();
  // An old record of 4 bytes or more would satisfy WaitForRecord at once, before StartAgent has
  // written its own.
  QFile::remove(recordPath);
  const CString folder = companion::ProgramFolderPath();
  if (!qv::StartProgram(folder + "/StartAgent", {}, folder)) return;
  if (!WaitForRecord()) return;
  QFile file(recordPath);
  if (!file.open(QIODevice::ReadWrite)) return;
  const RunRecord record = ParseRunRecord(file.read(kRecordReadBytes));
  // Used once: a later Launcher takes the blank for a record not yet written.
  file.resize(0);
  file.seek(0);
  file.write(" ");
  file.close();
  // Asked again because the client may have come up during the wait. The record is already blanked
  // here, so it is spent even when nothing is started.
  if (companion::WindowClassExists(companion::MainWindowClassName())) return;
  const CString program = ProgramToStart(record, folder);
  if (!program.isEmpty()) qv::StartProgram(program, arguments_, record.folder);
}
