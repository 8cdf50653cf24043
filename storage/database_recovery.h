#pragma once
// The repair of a damaged database file: after the user agrees, a fresh file with
// the complete schema receives every row of the damaged one that can still be read
// and takes its place; the damaged files stay beside it under a time-stamped name.
// Rows on damaged pages are skipped and counted, and the user is told how many
// stretches could not be saved. Only a write that fails for another reason than a
// refused row keeps the damaged file in use.
//
// Storage shows no windows: the application installs the question and notice boxes.
// Without them the repair is declined (the file stays as it is) and the reason is
// written to the debug log.
#include <functional>

#include "platform/win_types.h"

class DatabaseInterface;

inline constexpr const char* kRepairQuestionText = "DB 최적화가 필요합니다.\n이 작업은 최대 몇 분이 소요될 수 있습니다.";
inline constexpr const char* kRepairDoneText = "완료되었습니다.";
// The repair saved what could be read; %d is the number of damaged stretches (pages,
// rows, tables) whose rows are lost.
inline constexpr const char* kRepairPartialText = "DB 최적화를 완료하였습니다. 복구하지 못한 항목: %d건";
inline constexpr const char* kRepairFailedText = "DB 최적화를 완료하지 못했습니다. 기존 데이터베이스를 그대로 사용합니다.";

struct RepairPrompts {
  // The Yes/No question (information icon); true for Yes.
  std::function<bool(const CString& question)> askRepair;
  // A notice with only an OK button.
  std::function<void(const CString& notice)> showNotice;
};
void SetRepairPrompts(RepairPrompts prompts);
bool HasRepairPrompts();

enum class RepairOutcome { NotNeeded, Declined, Repaired, Failed };

class DatabaseRepair {
 public:
  explicit DatabaseRepair(DatabaseInterface& database) : db_(database) {}
  // Asks, and repairs when the user agrees. On any failure the damaged file stays in
  // use and the user is told so.
  RepairOutcome OfferRepair();

  static CString RecoveryFilePath(const DatabaseInterface& database);

 private:
  bool CopyAllTables(class Database& fresh, CString& failures, int& unreadable);
  bool SwapInRecoveredFile(const CString& recoveryPath);

  DatabaseInterface& db_;
};

// The outcome of the last repair offer of this process (for start-up and tests).
RepairOutcome LastRepairOutcome();
