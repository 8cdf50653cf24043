#pragma once
// The text of chat lines quoted into a new note's body: one line each, the chat
// markup (<FONT ...> tags, the <REPLY ...> block and the "ATTACH://" prefix) removed;
// a reply line gives its quoted original as "원문 : " and its own text as "답변 : ".
#include "platform/win_types.h"

CString FillNoteWithTalkLines(const CStringArray& contents);
