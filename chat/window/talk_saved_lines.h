#pragma once
// Which lines of a chat room are saved as text: the transcript's selected rows first
// to last, else the room's stored lines from a time key on, oldest first.
#include <vector>

#include "platform/win_types.h"

class CUTalkView;

struct TalkSavedLine {
  CString senderId;
  CString name;
  CString timeKey;
  CString text;
};

// None without a transcript or a selection.
std::vector<TalkSavedLine> SelectedTalkLines(CUTalkView* transcript);
// fromKey empty: every stored line.
std::vector<TalkSavedLine> TalkLinesToSave(CUTalkView* transcript, const CString& roomId, const CString& fromKey);
