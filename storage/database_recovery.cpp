#include "storage/database_recovery.h"

#include "common/upward_hooks.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <mutex>
#include <thread>

#include "common/debug_log.h"
#include "common/string_table.h"
#include "storage/database.h"
#include "storage/database_interface.h"

namespace {

constexpr int kSettleDelayMs = 2000;

std::mutex g_promptLock;
RepairPrompts g_prompts;
std::atomic<RepairOutcome> g_lastOutcome{RepairOutcome::NotNeeded};

RepairPrompts Prompts() {
  std::lock_guard<std::mutex> guard(g_promptLock);
  return g_prompts;
}

bool AskRepair() {
  const RepairPrompts prompts = Prompts();
  if (!prompts.askRepair) {
    WriteDebugLog("DB repair declined: no question box installed");
    return false;
  }
  return prompts.askRepair(QString::fromUtf8(kRepairQuestionText));
}

void ShowNotice(const CString& text) {
  const RepairPrompts prompts = Prompts();
  if (prompts.showNotice)
    prompts.showNotice(text);
  else
    WriteDebugLog(text);
}

RepairOutcome Finish(RepairOutcome outcome) {
  g_lastOutcome = outcome;
  return outcome;
}

// Moves a file when it exists; a missing companion file is no error.
bool MoveIfPresent(const CString& from, const CString& to) {
  if (!QFileInfo::exists(from)) return true;
  QFile::remove(to);
  return QFile::rename(from, to);
}

}  // namespace

void SetRepairPrompts(RepairPrompts prompts) {
  std::lock_guard<std::mutex> guard(g_promptLock);
  g_prompts = std::move(prompts);
}

bool HasRepairPrompts() {
  const RepairPrompts prompts = Prompts();
  return prompts.askRepair && prompts.showNotice;
}

RepairOutcome LastRepairOutcome() { return g_lastOutcome.load(); }

CString DatabaseRepair::RecoveryFilePath(const DatabaseInterface& database) {
  return QFileInfo(database.DatabasePath()).absolutePath() + QStringLiteral("/Recover.db");
}

RepairOutcome DatabaseRepair::OfferRepair() {
  if (!AskRepair()) return Finish(RepairOutcome::Declined);
  const CString recoveryPath = RecoveryFilePath(db_);
  CString failures;
  bool copied = false;
  int unreadable = 0;
  try {
    Database fresh(recoveryPath);
    fresh.CreateSchema();
    copied = CopyAllTables(fresh, failures, unreadable);
  } catch (const CppSQLite3Exception& e) {
    failures = QString::fromUtf8(e.ErrorMessage().c_str());
  }
  if (!copied) {
    // Swapping in a file that lacks rows would lose them for good; the damaged file
    // stays in use and the partial copy goes.
    DebugLog("DB repair failed : %s\n", failures);
    for (const char* suffix : {"", "-shm", "-wal"}) QFile::remove(recoveryPath + QLatin1String(suffix));
    ShowNotice(QString::fromUtf8(kRepairFailedText));
    return Finish(RepairOutcome::Failed);
  }
  if (!SwapInRecoveredFile(recoveryPath)) {
    ShowNotice(QString::fromUtf8(kRepairFailedText));
    return Finish(RepairOutcome::Failed);
  }
  if (unreadable > 0) {
    DebugLog("DB repair lost %d unreadable stretches : %s\n", unreadable, failures);
    ShowNotice(QString::asprintf(kRepairPartialText, unreadable));
  } else {
    ShowNotice(QString::fromUtf8(kRepairDoneText));
  }
  return Finish(RepairOutcome::Repaired);
}

bool DatabaseRepair::CopyAllTables(Database& fresh, CString& failures, int& unreadable) {
  CStringTable tables;
  CString error;
  if (!db_.IsUsable() || !db_.Query("SELECT * FROM sqlite_master WHERE type='table';", tables, &error)) {
    failures = error.isEmpty() ? db_.OpenError() : error;
    return false;
  }
  bool allCopied = true;
  for (int r = 0; r < tables.GetSize(); ++r) {
    const CString name = tables.GetCell(r, 1);
    if (name.startsWith(QLatin1String("sqlite_"))) continue;  // SQLite's own bookkeeping
    const Database::CopyResult result = fresh.CopyTable(name, db_);
    unreadable += result.unreadable;
    if (!result.ok || result.unreadable > 0) failures += QStringLiteral("%1: %2; ").arg(name, result.error);
    if (!result.ok) allCopied = false;
  }
  return allCopied;
}

bool DatabaseRepair::SwapInRecoveredFile(const CString& recoveryPath) {
  const CString path = db_.DatabasePath();
  db_.Close();
  // Give file handles that other programs (virus scanners, backup tools) hold on the
  // old file time to go before it is renamed.
  std::this_thread::sleep_for(std::chrono::milliseconds(kSettleDelayMs));
  const CString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
  bool moved = true;
  for (const char* suffix : {"", "-shm", "-wal"}) {
    const CString file = path + QLatin1String(suffix);
    moved = MoveIfPresent(file, file + QLatin1Char('_') + stamp) && moved;
  }
  if (moved) {
    for (const char* suffix : {"", "-shm", "-wal"})
      moved = MoveIfPresent(recoveryPath + QLatin1String(suffix), path + QLatin1String(suffix)) && moved;
  }
  if (!moved) {
    // Put the damaged file back under its name so the client still finds its data.
    for (const char* suffix : {"", "-shm", "-wal"}) {
      const CString file = path + QLatin1String(suffix);
      if (!QFileInfo::exists(file)) MoveIfPresent(file + QLatin1Char('_') + stamp, file);
    }
    DebugLog("DB repair failed : cannot move %s\n", path);
  }
  db_.ReopenAfterRepair();
  return moved;
}

QV_UPWARD_HOOK("RepairPrompts", HasRepairPrompts);
