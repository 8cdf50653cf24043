#pragma once
// The fonts the transcript measures and draws message texts in: the user's talk font
// and its colour (under the site's switch), the default face in its sizes, and the
// font generation a row was measured with. The generation rises whenever a font or
// the view's width changes, so that a row measured before is measured again.
#include <algorithm>

#include "platform/win_types.h"

class CUFont;

class TalkFonts {
 public:
  // A stored size of 0 (or none) is this size in the stored face.
  static constexpr int kDefaultSize = 15;

  // The user's talk font as the chat view stored it (talk_font_setting.h).
  void LoadTalkFont();
  CUFont* TalkFont() const { return talkFont_; }
  COLORREF TalkColour() const { return talkColour_; }

  CUFont* Regular() const;
  CUFont* Bold() const;
  CUFont* FileDetail() const;
  // The talk font under the site's switch, else the font the line's tag names.
  CUFont* ForLine(const CString& text) const;

  int Generation() const { return generation_; }
  void NextGeneration() { ++generation_; }
  // The view became cx wide: never a generation used before, nor one of the widths
  // a row of an older generation could hold.
  void NoteResized(int cx) { generation_ = std::max(cx, generation_ + 1); }

 private:
  int generation_ = 1;
  CUFont* talkFont_ = nullptr;  // owned by the font cache
  COLORREF talkColour_ = 0;
};
