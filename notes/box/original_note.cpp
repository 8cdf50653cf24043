/*
 * Clears the editor and refills it from top to bottom: blank lines, bold header, original RTF,
 * then borders and, where the settings ask for it, protection. The steps work on the editor's
 * current selection, so their order matters, and CaretToEnd runs between the parts so that the
 * next one is appended. The result stays in the editor, with quotedPartMark set for later users.
 */
#include "notes/box/original_note.h"

#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_escapes.h"
#include "notes/box/note_markup.h"
#include "storage/db_emulator.h"
#include "ui/list/rich_edit_ctrl.h"
#include "ui/skin/skin_frame_wnd.h"
#include "common/window_factory.h"

namespace {

// yHeight is in twips, twentieths of a point, so 180 gives 9-point text.
CHARFORMAT2 DefaultQuoteFormat() {
  CHARFORMAT2 format;
  format.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_COLOR;
  format.szFaceName = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  format.yHeight = 180;
  format.crTextColor = RGB(0, 0, 0);
  return format;
}

void SetBold(CURichEditCtrl& editor, bool bold) {
  CHARFORMAT2 format;
  format.dwMask = CFM_BOLD;
  format.dwEffects = bold ? CFE_BOLD : 0;
  editor.SetSelectionCharFormat(format);
}

void CaretToEnd(CURichEditCtrl& editor) {
  const LONG end = editor.GetTextLengthEx();
  editor.SetSel(end, end);
}

}  // namespace

void InsertOriginalNote(const CString& originalRtf, const CString& sender, const CString& dateKey,
                        const CString& receivers, CURichEditCtrl& editor, int obeySetting) {
  if (obeySetting != 0 && ReadIniCached("MESSAGE", "USE_ORIGINAL_MESSAGE", "Client.ini", "Y") != QLatin1String("Y"))
    return;
  CDBEmulator& store = CDBEmulator::GetInstance();
  const int options = OriginalNoteOptions(store.GetConfigValue(QStringLiteral("ORIGINALMSG_OPTION")));
  editor.SetSel(0, 0);
  if (options == 0) {
    editor.SetFocus();
    return;
  }
  // The format at the start has to be read before the text is replaced; it is put back at the end,
  // behind the quote.
  CHARFORMAT2 remembered;
  editor.GetSelectionCharFormat(remembered);
  const DWORD events = editor.GetEventMask();
  // With this event on, the control asks its parent before protected text changes, and a refusal
  // would stop the replacement below.
  editor.SetEventMask(events & ~ENM_PROTECTED);
  editor.SetSel(0, -1);
  editor.ReplaceSel(CString());
  const CHARFORMAT2 quoteFormat = DefaultQuoteFormat();
  editor.SetDefaultCharFormat(quoteFormat);
  editor.ReplaceSel(QStringLiteral("\r\n\r\n\r\n\r\n"));
  CaretToEnd(editor);
  const LONG quoteStart = editor.GetTextLengthEx();
  SetBold(editor, true);
  editor.ReplaceSel(OriginalNoteHeader(options, sender, dateKey, receivers));
  SetBold(editor, false);
  editor.ReplaceSel(QStringLiteral("\r\n"));
  CaretToEnd(editor);
  // Stored RTF is ASCII; any wider character left in it goes over as an ANSI escape.
  editor.StreamInRtf(RtfEscapeAnsi(originalRtf).toLatin1(), true);
  // The quoted paragraph between a line above and one below.
  PARAFORMAT2 lines;
  lines.dwMask = PFM_BORDER;
  lines.wBorders = 12;
  lines.wBorderWidth = 30;
  lines.wBorderSpace = 5;
  editor.SetParaFormat(lines);
  const bool secondGeneration = CUWindowFactory::GetInstance().GetNoteGeneration() == 2;
  if (secondGeneration && store.GetConfigValue(QStringLiteral("ORIGINAL_MESSAGE_PROTECTED")) != QLatin1String("N")) {
    // Protection starts one position ahead of the header, so the break before it is held too; the
    // test keeps the start from going below 0.
    editor.SetSel(quoteStart > 0 ? quoteStart - 1 : 0, -1);
    CHARFORMAT2 protect;
    protect.dwMask = CFM_PROTECTED;
    protect.dwEffects = CFE_PROTECTED;
    editor.SetSelectionCharFormat(protect);
    editor.SetEventMask(events | ENM_PROTECTED);
  }
  CaretToEnd(editor);
  editor.SetSelectionCharFormat(remembered);
  editor.quotedPartMark = editor.GetTextLengthEx() - 2;
  // The first three positions lie in the blank answer lines, so the font and left alignment set
  // here do not reach the quoted part.
  editor.SetSel(0, 3);
  editor.SetSelectionCharFormat(quoteFormat);
  PARAFORMAT2 left;
  left.dwMask = PFM_ALIGNMENT;
  left.wAlignment = PFA_LEFT;
  editor.SetParaFormat(left);
  editor.SetSel(0, 0);
  editor.SetFocus();
}
