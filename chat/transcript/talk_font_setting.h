#pragma once
// The user's chat font as the settings table keeps it: TALK_FONT_FACE (text),
// TALK_FONT_SIZE (a scale, 1.0 the normal size, written as a decimal fraction),
// TALK_FONT_COLOR (unsigned decimal colour), TALK_FONT_ITALIC and TALK_FONT_BOLD (0/1).
// The chat view writes it and puts it in front of each line it sends as a font prefix;
// the transcript draws with it. Both read and write it here only, so the size means the
// same scale on either side: a font is made from it as a line's font prefix is.
#include "common/font_selection.h"
#include "platform/win_types.h"

class CDBEmulator;
class CUFont;

// The chat font as the font window and the chat frames hand it on. The font window
// hands it over owned (qv::SendOwned); the view that receives UM_SET_TALK_FONT takes it
// and lends it to every other chat frame by a synchronous send (UM_TALK_FONT_CHANGE,
// which frames apply and never forward) before it is freed.
using TALK_FONT_DATA = FONT_SELECTION;

// The stored font; false (the record untouched) while the user never chose a face.
bool ReadTalkFontSetting(CDBEmulator& store, TALK_FONT_DATA& font);
void StoreTalkFontSetting(CDBEmulator& store, const TALK_FONT_DATA& font);

// "size&colour&italic&bold&face": the inside of the font prefix of a sent line.
CString TalkFontAttributes(const TALK_FONT_DATA& font);

// The drawing font of the stored font: its scale times 16 pixels, as the lines' font
// prefix is drawn; a size of 0 (or none) gives `defaultFont`.
CUFont* TalkFontOf(const TALK_FONT_DATA& font, CUFont* defaultFont);
