#include "chat/window/talk_search_state.h"

#include <algorithm>

#include "chat/transcript/talk_view.h"
#include "common/site_code.h"
#include "storage/db_emulator.h"
#include "ui/skin/search_box.h"

namespace {

constexpr int kMinimumTimeKey = 14;

// The time key of the oldest loaded line (date rows have shorter keys).
CString OldestLoadedTimeKey(CUTalkView& transcript) {
  for (int row = 0; row < transcript.GetRowCount(); ++row) {
    const CString key = transcript.GetItemText(row, kTalkTimeKey);
    if (key.size() >= kMinimumTimeKey) return key;
  }
  return CString();
}

}  // namespace

bool TalkSearchState::TakeKeyword(const CString& keyword) {
  if (keyword == lastKeyword) return false;
  ResetCount();
  return true;
}

void TalkSearchState::ResetCount() {
  steps = 0;
  total = -1;
}

bool TalkSearchState::StepToOlderStoredMatch(CUTalkView& transcript, const CString& roomId, bool conference) {
  const CString oldestKey = OldestLoadedTimeKey(transcript);
  if (oldestKey.isEmpty()) return false;
  CDBEmulator& store = CDBEmulator::GetInstance();
  const int count = conference ? store.CountLinesToConferenceMatch(roomId, lastKeyword, oldestKey)
                               : store.CountLinesToMatch(roomId, lastKeyword, oldestKey);
  if (count <= 0) return false;
  const int rowsBefore = transcript.GetRowCount();
  transcript.LoadOlderLinesForSearch(count);
  // The rows loaded lie above the former first row: search up from it.
  transcript.SetLastMatch(std::max(transcript.GetRowCount() - rowsBefore, 0));
  const int found = transcript.FindPrevMatch(kTalkContent);
  if (found < 0) return false;
  ++steps;
  transcript.ScrollToRow(found, FALSE);
  return true;
}

void TalkSearchState::ShowPosition(CUSearchTextInput* box, int current) const {
  if (box == nullptr || box->m_hWnd == 0 || !IsSite11Edition()) return;
  box->SetCounter(current, total);
}
