#include "chat/window/talk_saved_lines.h"

#include "chat/transcript/talk_view.h"
#include "common/string_table.h"
#include "storage/db_emulator.h"

std::vector<TalkSavedLine> SelectedTalkLines(CUTalkView* transcript) {
  std::vector<TalkSavedLine> lines;
  const int first = transcript ? transcript->GetSelectionBound(TRUE) : -1;
  const int last = transcript ? transcript->GetSelectionBound(FALSE) : -1;
  if (first < 0 || last < first) return lines;
  for (int row = first; row <= last && row < transcript->GetRowCount(); ++row)
    lines.push_back({transcript->GetItemText(row, kTalkSenderId), transcript->GetItemText(row, kTalkSenderName),
                     transcript->GetItemText(row, kTalkTimeKey), transcript->GetItemText(row, kTalkContent)});
  return lines;
}

std::vector<TalkSavedLine> TalkLinesToSave(CUTalkView* transcript, const CString& roomId, const CString& fromKey) {
  std::vector<TalkSavedLine> lines = SelectedTalkLines(transcript);
  if (!lines.empty()) return lines;
  CStringTable stored;
  CDBEmulator::GetInstance().SelectChatTextLines(roomId, fromKey, stored);
  lines.reserve(static_cast<std::size_t>(stored.GetSize()));
  for (int row = 0; row < stored.GetSize(); ++row)
    lines.push_back({stored.GetCell(row, 0), stored.GetCell(row, 1), stored.GetCell(row, 2), stored.GetCell(row, 3)});
  return lines;
}
