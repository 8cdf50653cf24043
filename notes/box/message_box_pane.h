#pragma once
// The reading pane beside the notes box lists, as the notes box view hosts it: made
// once with the view, hidden until a note is opened, given the note key with its box
// kind and the search words to highlight. The frame's pop-up messages (+102, +104,
// +344, +83, +869) reach it through the view.
#include <memory>

#include "platform/win_types.h"

class CWnd;

std::unique_ptr<CWnd> CreateNoteBoxPane(CWnd* parent);
// kind: the notes box folder kind (1 alarms).
void ShowNoteInPane(CWnd* pane, const CString& key, int kind);
// Selects the first match of the keyword in the shown note (nothing for an empty one).
void SetPaneHighlight(CWnd* pane, const CString& keyword);
