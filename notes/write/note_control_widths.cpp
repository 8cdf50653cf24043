/*
 * Computes a button's width from its caption, font and picture, so that a layout can place it
 * before it is drawn.
 */
#include "notes/write/note_control_widths.h"

#include <QFontMetrics>
#include <algorithm>

#include "ui/skin/gdi_mgr.h"

int NoteButtonWidth(const CUSkinButton& button, int fontSize) {
  const CString& caption = button.GetText();
  if (caption.isEmpty()) return button.GetImageWidth();
  CUFont* font = CGdiMgr::GetInstance().GetFont(fontSize, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                                                FF_SWISS, CString());
  const int text = font != nullptr ? QFontMetrics(font->ToQFont()).horizontalAdvance(caption) : 0;
  // A caption 60 wide beside a picture 50 wide gives 70; without a font the text counts as 0.
  return std::max(text + 10, button.GetImageWidth());
}
