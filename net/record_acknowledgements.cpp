#include "net/record_acknowledgements.h"

#include <map>
#include <mutex>
#include <vector>

#include "net/processor.h"

namespace {

// Lines waiting for the store are few (the main window's queue); a line whose store
// failed stays here until the session ends, so the list is bounded.
constexpr size_t kMostAwaitedLines = 10000;

struct AcknowledgementState {
  std::mutex lock;
  bool batchOpen = false;
  std::vector<CString> batch;
  std::map<CString, CString> awaitingStore;  // chat id -> key
  std::vector<CString> awaitingCommit;       // keys
};

AcknowledgementState& State() {
  static AcknowledgementState state;
  return state;
}

void SendLine(const CString& line) { CProcessor::GetInstance().SendString(line); }

void SendOrKeep(const CString& line) {
  AcknowledgementState& s = State();
  {
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.batchOpen) {
      s.batch.push_back(line);
      return;
    }
  }
  SendLine(line);
}

}  // namespace

void AcknowledgeRecord(const CString& key) { SendOrKeep("SUCCESS\t" + key); }

void AcknowledgeEvent(const CString& invokeId) { SendOrKeep("EventSuccess\t" + invokeId); }

void BeginBatchAcknowledgements() {
  AcknowledgementState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  s.batchOpen = true;
  s.batch.clear();
}

void SendBatchAcknowledgements() {
  std::vector<CString> lines;
  {
    AcknowledgementState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    s.batchOpen = false;
    lines.swap(s.batch);
  }
  for (const CString& line : lines) SendLine(line);
}

void DropBatchAcknowledgements() {
  AcknowledgementState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  s.batchOpen = false;
  s.batch.clear();
}

void AwaitStoredLine(const CString& chatId, const CString& key) {
  AcknowledgementState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  if (s.awaitingStore.size() >= kMostAwaitedLines) s.awaitingStore.erase(s.awaitingStore.begin());
  s.awaitingStore[chatId] = key;
}

void ReportLineHandled(const CString& chatId) {
  CString key;
  {
    AcknowledgementState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    const auto found = s.awaitingStore.find(chatId);
    if (found == s.awaitingStore.end()) return;
    key = found->second;
    s.awaitingStore.erase(found);
  }
  SendOrKeep("SUCCESS\t" + key);
}

void ReportLineStored(const CString& chatId) {
  AcknowledgementState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  const auto found = s.awaitingStore.find(chatId);
  if (found == s.awaitingStore.end()) return;
  s.awaitingCommit.push_back(found->second);
  s.awaitingStore.erase(found);
}

void AcknowledgeCommittedLines(bool storeIdle) {
  if (!storeIdle) return;
  std::vector<CString> keys;
  {
    AcknowledgementState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    keys.swap(s.awaitingCommit);
  }
  for (const CString& key : keys) SendLine("SUCCESS\t" + key);
}

int PendingLineAcknowledgements() {
  AcknowledgementState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  return static_cast<int>(s.awaitingCommit.size());
}

void ForgetRecordAcknowledgements() {
  AcknowledgementState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  s.batchOpen = false;
  s.batch.clear();
  s.awaitingStore.clear();
  s.awaitingCommit.clear();
}
