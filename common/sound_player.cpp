#include "common/sound_player.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

#include "common/user_folders.h"

namespace {

constexpr int kStopWaitMs = 200;

std::unique_ptr<QProcess>& Playing() {
  static std::unique_ptr<QProcess> playing;
  return playing;
}

CString FindPlayerProgram() {
  for (const char* name : {"paplay", "aplay"}) {
    const CString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!program.isEmpty()) return program;
  }
  return CString();
}

}  // namespace

void ListSoundFiles(CStringArray& names) {
  const QFileInfoList entries = QDir(GetSoundsFolder()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QFileInfo& entry : entries) {
    const qsizetype dot = entry.fileName().lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && entry.fileName().mid(dot + 1) == QLatin1String("mp3")) continue;
    names << entry.fileName();
  }
}

void StopSound() {
  std::unique_ptr<QProcess>& playing = Playing();
  if (!playing) return;
  if (playing->state() != QProcess::NotRunning) {
    playing->kill();
    playing->waitForFinished(kStopWaitMs);
  }
  playing.reset();
}

void PlaySoundFile(const CString& path) {
  StopSound();
  const QFileInfo file(path);
  const CString player = FindPlayerProgram();
  if (!file.isFile() || !file.isReadable() || player.isEmpty()) {
    QApplication::beep();
    return;
  }
  auto process = std::make_unique<QProcess>();
  process->setProgram(player);
  process->setArguments({file.absoluteFilePath()});
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start();
  Playing() = std::move(process);
}
