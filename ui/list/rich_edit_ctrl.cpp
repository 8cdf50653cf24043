/*
 * Extends a rich edit with a remembered input font, a hint shown while it is empty, protected
 * links, file drops and a skinned scroll bar. Whole-font changes run through ApplyFontData to
 * ApplyDirect, and inputFont_ holds the font last applied or last seen at the selection. Gaining
 * focus removes the hint; losing it brings the hint back or saves the selection that a later drop
 * uses. Link clicks reach OnLink and are either posted to the parent or opened here. The scroll
 * bar registers itself by message and then gets the state on a timer.
 */
#include "ui/list/rich_edit_ctrl.h"

#include <QFileInfo>
#include <QTextEdit>

#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/date_display.h"
#include "common/message_markup.h"
#include "common/text_escapes.h"
#include "common/user_folders.h"
#include "platform/drag_drop.h"
#include "platform/menu.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/shell.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/rich_edit_scroll_bar.h"

namespace {

constexpr UINT_PTR kScrollSyncTimer = 1000;
constexpr DWORD kAllFontProperties = 63;  // bold, italic, underline, face, size, colour

bool StartsWithAny(const CString& text, std::initializer_list<const char*> prefixes) {
  for (const char* prefix : prefixes) {
    if (text.startsWith(QLatin1String(prefix))) return true;
  }
  return false;
}

// The click is posted, not sent, so the parent acts after the edit's own mouse handling has
// returned. PostOwned takes over the struct. A null second leaves the optional unset, which
// differs from an empty string.
void PostLinkClick(CWnd* target, UINT message, const CString& text, const CString* second) {
  if (target == nullptr) return;
  auto click = std::make_unique<RichEditLinkClick>(RichEditLinkClick{text, std::nullopt});
  if (second != nullptr) click->second = *second;
  qv::PostOwned(target->m_hWnd, message, std::move(click));
}

// FONT_DATA sizes are tenths of a point and yHeight is in twips, so they differ by a factor of
// two: 180 twips is size 90, or 9 points. ApplyDirect multiplies by two on the way back.
FONT_DATA FontOf(const CHARFORMAT2& cf) {
  FONT_DATA font;
  font.bold = (cf.dwEffects & CFE_BOLD) != 0;
  font.italic = (cf.dwEffects & CFE_ITALIC) != 0;
  font.underline = (cf.dwEffects & CFE_UNDERLINE) != 0;
  font.face = cf.szFaceName;
  font.colour = cf.crTextColor;
  font.size = cf.yHeight / 2;
  return font;
}

}  // namespace

// A bold red font of 9 points gives "B|N|N|Arial|255|90", with the COLORREF as a decimal number.
// ParseFontRecord reads the six fields in this order, so both must change together.
CString FormatFontRecord(const FONT_DATA& font) {
  return QStringLiteral("%1|%2|%3|%4|%5|%6")
      .arg(font.bold ? "B" : "N", font.italic ? "I" : "N", font.underline ? "U" : "N", font.face)
      .arg(static_cast<quint32>(font.colour))
      .arg(font.size);
}

BOOL ParseFontRecord(const CString& record, FONT_DATA* font) {
  CStringArray pieces;
  if (SplitByChar(record, pieces, QLatin1Char('|')) != 6) return FALSE;
  font->bold = pieces[0] == QLatin1String("B");
  font->italic = pieces[1] == QLatin1String("I");
  font->underline = pieces[2] == QLatin1String("U");
  font->face = pieces[3];
  font->colour = static_cast<COLORREF>(pieces[4].toUInt());
  font->size = pieces[5].toInt();
  return TRUE;
}

BEGIN_MESSAGE_MAP(CURichEditCtrl, CRichEditCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
  ON_MESSAGE(WM_DROPFILES, &CURichEditCtrl::OnDropFiles)
  ON_MESSAGE(UM_RICHEDIT_SCROLL_SYNC, &CURichEditCtrl::OnScrollSync)
  ON_NOTIFY_REFLECT(EN_LINK, &CURichEditCtrl::OnLink)
  ON_NOTIFY_REFLECT(EN_SELCHANGE, &CURichEditCtrl::OnSelectionChange)
  ON_NOTIFY_REFLECT(EN_PROTECTED, &CURichEditCtrl::OnProtected)
  ON_COMMAND(ID_EDIT_COPY, &CURichEditCtrl::OnEditCopy)
  ON_COMMAND(ID_EDIT_CUT, &CURichEditCtrl::OnEditCut)
  ON_COMMAND(ID_EDIT_PASTE, &CURichEditCtrl::OnEditPaste)
  ON_COMMAND(ID_EDIT_SELECT_ALL, &CURichEditCtrl::OnEditSelectAll)
  ON_COMMAND(ID_EDIT_UNDO, &CURichEditCtrl::OnEditUndo)
END_MESSAGE_MAP()

CURichEditCtrl::CURichEditCtrl() {
  // The site gives the size in points, and times 10 makes it the tenths used in FONT_DATA.
  const SiteEditionValues site = qv::SiteValues().Get();
  inputFont_.face = site.defaultFontFace;
  inputFont_.size = site.defaultFontSize.toInt() * 10;
  defaultFont_ = inputFont_;
}

// Destroys the window while the members still exist, because OnDestroy uses them.
CURichEditCtrl::~CURichEditCtrl() { DestroyWindow(); }

BOOL CURichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, BOOL imeNativeOnFirstFocus,
                            BOOL richPaste, const CString& fontKey, BOOL rtfPaste, int) {
  imeNativeOnFirstFocus_ = imeNativeOnFirstFocus;
  richPaste_ = richPaste;
  fontKey_ = fontKey;
  rtfPaste_ = rtfPaste;
  return CRichEditCtrl::Create(style | ES_MULTILINE | ES_AUTOVSCROLL, rect, parent, id);
}

int CURichEditCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  SetAutoURLDetect(TRUE);
  // Adds to the mask in force; these flags are what lets OnLink, OnProtected and OnSelectionChange
  // get their notifications.
  SetEventMask(GetEventMask() | ENM_LINK | ENM_PROTECTED | ENM_SELCHANGE);
  HideSelection(FALSE, TRUE);
  labelFont_ = std::make_unique<CUFont>();
  labelFont_->CreateScaledFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS,
                               qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  objectBackground_ = RGB(235, 235, 235);
  PARAFORMAT2 para;
  para.dwMask = PFM_ALIGNMENT;
  para.wAlignment = PFA_LEFT;
  SetParaFormat(para);
  return 0;
}

void CURichEditCtrl::OnDestroy() {
  KillTimer(kScrollSyncTimer);
  CWnd::OnDestroy();
  emoticonNames_.clear();
  emoticonNumbers_.clear();
  objectLinks_.clear();
  objectBitmaps_.clear();
  labelFont_.reset();
  customBar_ = nullptr;
}

// ---- the input font ----

void CURichEditCtrl::SetFontRecord(BOOL forNewText) {
  if (fontKey_.isEmpty()) return;
  SetSel(0, 0);
  // Starts from the present font; a record that cannot be parsed ends the method before anything
  // but the caret has changed.
  FONT_DATA record = inputFont_;
  if (!ParseFontRecord(ReadConfigTable(fontKey_), &record)) return;
  inputFont_ = record;
  inputColour_ = record.colour;
  ApplyFontData(record, forNewText, applyAsDefault, kAllFontProperties, TRUE);
  if (CWnd* parent = GetParent()) {
    // Sent, not posted, because record is a local that the receiver can read only during the call.
    parent->SendMessage(UM_RICHEDIT_FONT_CHANGED, reinterpret_cast<WPARAM>(&record), reinterpret_cast<LPARAM>(this));
  }
}

void CURichEditCtrl::FormatFontSpec(FONT_DATA font) {
  if (fontKey_.isEmpty()) return;
  WriteConfigTable(fontKey_, FormatFontRecord(font));
}

FONT_DATA CURichEditCtrl::SelectionFont() const {
  CHARFORMAT2 cf;
  GetSelectionCharFormat(cf);
  return FontOf(cf);
}

// Bits 1, 2, 4, 8, 0x10 and 0x20 take bold, italic, underline, face, size and colour from given;
// the rest stays as in selection. With mask 1, a bold given and an italic selection make bold
// italic.
FONT_DATA CURichEditCtrl::Merged(const FONT_DATA& given, const FONT_DATA& selection, DWORD mask) const {
  FONT_DATA merged = selection;
  if ((mask & 1) != 0) merged.bold = given.bold;
  if ((mask & 2) != 0) merged.italic = given.italic;
  if ((mask & 4) != 0) merged.underline = given.underline;
  if ((mask & 8) != 0) merged.face = given.face;
  if ((mask & 0x10) != 0) merged.size = given.size;
  if ((mask & 0x20) != 0) merged.colour = given.colour;
  return merged;
}

void CURichEditCtrl::ApplyFontData(FONT_DATA font, BOOL forNewText, BOOL asDefault, DWORD mask,
                                   BOOL useSelectionAnalysis) {
  if (!useSelectionAnalysis || TextEdit() == nullptr) {
    ApplyDirect(font, forNewText, asDefault);
    return;
  }
  CHARFORMAT2 selection;
  const DWORD uniform = GetSelectionCharFormat(selection);
  const DWORD analysed = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_SIZE;
  // The returned mask holds the attributes that are the same over the selection. When these five
  // are, one merged font is applied to the whole of it and the walk by character is avoided.
  if ((uniform & analysed) == analysed) {
    ApplyDirect(Merged(font, FontOf(selection), mask), forNewText, asDefault);
    return;
  }
  // A selection of mixed formats: each run keeps what the mask does not change.
  LONG start = 0, end = 0;
  GetSel(start, end);
  const DWORD events = GetEventMask();
  // The SetSel calls in the loop would otherwise reach OnSelectionChange, which informs the parent
  // and overwrites inputFont_.
  SetEventMask(events & ~ENM_SELCHANGE);
  struct Run {
    LONG start;
    LONG end;
    FONT_DATA font;
  };
  std::vector<Run> runs;
  // Neighbouring characters with equal fonts join into one half-open run. With "cd" bold in a
  // selected "abcde" at 0, the runs are 0-2, 2-4 and 4-5. Collecting them first keeps the reading
  // apart from the changes.
  for (LONG at = start; at < end; ++at) {
    const FONT_DATA here = FontOf(GetCharFormatAt(at));
    if (!runs.empty() && runs.back().font == here) runs.back().end = at + 1;
    else runs.push_back({at, at + 1, here});
  }
  for (const Run& run : runs) {
    SetSel(run.start, run.end);
    ApplyDirect(Merged(font, run.font, mask), forNewText, asDefault);
  }
  SetEventMask(events);
  SetSel(start, end);
}

void CURichEditCtrl::ApplyDirect(const FONT_DATA& font, BOOL forNewText, BOOL asDefault) {
  CHARFORMAT2 cf;
  cf.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
  cf.dwEffects = (font.bold ? CFE_BOLD : 0) | (font.italic ? CFE_ITALIC : 0) | (font.underline ? CFE_UNDERLINE : 0);
  cf.yHeight = font.size * 2;
  cf.crTextColor = font.colour;
  cf.szFaceName = font.face.left(31);
  inputFont_ = font;
  // While the hint is the text, the selection is left unformatted, so the hint keeps its own
  // colour. The rest still runs, so the font is ready for what is typed next.
  if (GetWindowText() != hintText_ || hintText_.isEmpty()) SetSelectionCharFormat(cf);
  if (forNewText) {
    if (asDefault) {
      defaultFont_ = font;
      SetDefaultCharFormat(cf);
    }
    SetWordCharFormat(cf);
  }
  PARAFORMAT2 para;
  para.dwMask = PFM_ALIGNMENT;
  para.wAlignment = PFA_LEFT;
  SetParaFormat(para);
}

// Clears the hint and brings back the typing colour, and does nothing once there is real text. The
// text is not cleared while the edit holds objects, because they would go with it.
void CURichEditCtrl::ResetInputFont() {
  if (!IsHintOrEmpty()) return;
  if (GetObjects().empty()) SetWindowText(CString());
  SetSel(-1, -1);
  SetSel(GetTextLength(), GetTextLength());
  inputFont_.colour = inputColour_;
  ApplyFontData(inputFont_, TRUE, applyAsDefault, kAllFontProperties, TRUE);
}

void CURichEditCtrl::ToggleSelectionEffect(DWORD mask, DWORD effects) {
  CHARFORMAT2 cf;
  const DWORD uniform = GetSelectionCharFormat(cf);
  CHARFORMAT2 change;
  change.dwMask = mask;
  // If the attribute is the same over the selection it flips; if it is mixed, it is switched on
  // throughout. So half-bold text becomes bold, and a second call makes it normal.
  if ((uniform & mask) == mask) change.dwEffects = cf.dwEffects ^ effects;
  else change.dwEffects = cf.dwEffects | effects;
  SetSelectionCharFormat(change);
  SetFocus();
}

// ---- the hint ----

void CURichEditCtrl::SetHintText(const CString& text, COLORREF colour) {
  hintColour_ = colour;
  const CString now = GetWindowText();
  // Only an empty edit, or one still showing the former hint, gets the new text. Otherwise the
  // hint is just stored below and appears when OnKillFocus next finds the edit empty.
  if (now.isEmpty() || now == hintText_) {
    SetSel(0, -1);
    CHARFORMAT2 cf;
    cf.dwMask = CFM_COLOR;
    cf.crTextColor = colour;
    SetSelectionCharFormat(cf);
    ReplaceSel(text);
    SetSel(GetTextLength(), GetTextLength());
    // Must be set before ApplyFontData, whose ApplyDirect compares the window text with hintText_
    // to spare the hint.
    hintText_ = text;
    FONT_DATA hinted = inputFont_;
    hinted.colour = colour;
    ApplyFontData(hinted, TRUE, applyAsDefault, kAllFontProperties, TRUE);
    inputFont_.colour = colour;
  }
  hintText_ = text;
}

// A single space counts as empty. That is why the length limit is at least 1: with no hint, a text
// of one character still goes on to the comparison.
BOOL CURichEditCtrl::IsHintOrEmpty() const {
  // Longer than the hint: neither (and no need to read a long text).
  if (GetTextLengthEx(GTL_USECRLF) > std::max<LONG>(static_cast<LONG>(hintText_.size()), 1)) return FALSE;
  const CString text = GetWindowText();
  return text.isEmpty() || text == hintText_ || text == QLatin1String(" ") ? TRUE : FALSE;
}

void CURichEditCtrl::OnSetFocus(CWnd* old) {
  CWnd::OnSetFocus(old);
  if (!IsHintOrEmpty()) return;
  ResetInputFont();
  if (imeNativeOnFirstFocus_) {
    // The desktop's input method keeps its own mode; only the one-time switch is kept.
    imeNativeOnFirstFocus_ = FALSE;
    SetSel(GetTextLength(), GetTextLength());
  }
}

void CURichEditCtrl::OnKillFocus(CWnd* next) {
  CWnd::OnKillFocus(next);
  if (GetWindowText().isEmpty()) {
    if (hintText_.isEmpty()) return;
    inputFont_.colour = hintColour_;
    SetSel(GetTextLength(), GetTextLength());
    CHARFORMAT2 cf;
    cf.dwMask = CFM_COLOR;
    cf.crTextColor = hintColour_;
    SetSelectionCharFormat(cf);
    ReplaceSel(hintText_);
    SetSel(GetTextLength(), GetTextLength());
    if (!qv::SiteValues().Get(&SiteEditionValues::windows2018ErrorImprove)) {
      ApplyFontData(inputFont_, TRUE, applyAsDefault, kAllFontProperties, TRUE);
    }
    return;
  }
  // OnDropFiles restores this selection. The loop moves one that lies inside a link to the link's
  // start, so a drop does not split it: with a tag of 10 to 20, a selection of 12 to 15 is saved
  // as 10, 10.
  GetSel(savedStart_, savedEnd_);
  for (const LINK_TAG& tag : linkTags_) {
    if (savedStart_ >= tag.start && savedEnd_ < tag.end) {
      savedStart_ = savedEnd_ = tag.start;
      break;
    }
  }
}

// ---- keys, menu, drops ----

void CURichEditCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // A true result means Paste has dealt with the key; passing it on as well could paste twice.
  // When it returns false the base class handles the key.
  if (key == 'V' && (GetKeyState(VK_LCONTROL) & 0x8000) != 0 && Paste()) return;
  CWnd::OnKeyDown(key, repeat, flags);
}

void CURichEditCtrl::OnRButtonUp(UINT, CPoint point) {
  ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
  CMenu menu;
  menu.CreatePopupMenu();
  const bool readOnly = (GetStyle() & ES_READONLY) != 0;
  const UINT editable = readOnly ? MF_GRAYED : MF_ENABLED;
  menu.AppendMenu(MF_STRING | editable, ID_EDIT_UNDO, QStringLiteral(u"실행취소\t(Ctrl+Z)"));
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | editable, ID_EDIT_CUT, QStringLiteral(u"잘라내기\t(Ctrl+X)"));
  menu.AppendMenu(MF_STRING, ID_EDIT_COPY, QStringLiteral(u"복사\t(Ctrl+C)"));
  menu.AppendMenu(MF_STRING | editable, ID_EDIT_PASTE, QStringLiteral(u"붙여넣기\t(Ctrl+V)"));
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_EDIT_SELECT_ALL, QStringLiteral(u"전체선택\t(Ctrl+A)"));
  CPoint screen = point;
  ClientToScreen(&screen);
  // The menu runs its own message loop, in which this window can be destroyed. The handle is
  // copied beforehand so the check afterwards does not read the object. A command of 0 means
  // nothing was chosen.
  const HWND self = m_hWnd;
  const UINT command =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this));
  if (command != 0 && IsWindow(self)) SendMessage(WM_COMMAND, command, 0);
}

LRESULT CURichEditCtrl::OnDropFiles(WPARAM wParam, LPARAM) {
  auto drop = reinterpret_cast<HDROP>(wParam);
  ResetInputFont();
  CStringArray files;
  const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr);
  for (UINT i = 0; i < count; ++i) {
    CString path = DragQueryFile(drop, i);
    // Shortcuts are never taken as the files they point at (".desktop" is ours).
    if (path.contains(QLatin1String(".lnk"), Qt::CaseInsensitive) || path.endsWith(QLatin1String(".desktop"))) continue;
    files << path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  }
  DragFinish(drop);
  SetSel(savedStart_, savedEnd_);
  // The list is a local passed by address, so the parent must copy what it wants to keep. It is
  // sent even when the filter left no file.
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_RICHEDIT_FILES_DROPPED, 0, reinterpret_cast<LPARAM>(&files));
  return 0;
}

void CURichEditCtrl::OnEditCut() { Cut(); }

// ---- the skinned scroll bar ----

LRESULT CURichEditCtrl::OnScrollSync(WPARAM wParam, LPARAM lParam) {
  // wParam is the bar's window handle and lParam a scroll position, where 0 leaves the position as
  // it is. The timer then reports to the bar every 50 milliseconds, however the text was scrolled.
  customBar_ = CWnd::FromHandle(static_cast<HWND>(wParam));
  ShowNativeScrollBar(false);
  if (lParam != 0) SetScrollPos(POINT{0, static_cast<LONG>(lParam)});
  SetTimer(kScrollSyncTimer, 50);
  return 0;
}

void CURichEditCtrl::OnTimer(UINT_PTR id) {
  if (id == kScrollSyncTimer && customBar_ != nullptr) {
    if (!IsWindow(customBar_->m_hWnd)) {
      customBar_ = nullptr;
      KillTimer(kScrollSyncTimer);
    } else {
      SCROLLINFO info;
      GetScrollInfo(SB_VERT, &info);
      // An empty edit gets the range 0 to 100 at position 0. Testing nMax keeps this from being
      // repeated at each tick.
      if (GetTextLengthEx() == 0 && info.nMax != 100) {
        SCROLLINFO empty;
        empty.fMask = SIF_RANGE | SIF_POS;
        empty.nMin = 0;
        empty.nMax = 100;
        empty.nPos = 0;
        SetScrollInfo(SB_VERT, &empty);
      }
      SendScrollState();
    }
  }
  CWnd::OnTimer(id);
}

void CURichEditCtrl::SendScrollState() {
  if (customBar_ == nullptr) return;
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  GetScrollInfo(SB_VERT, &info);
  CRect client;
  GetClientRect(&client);
  // The same message that OnScrollSync receives, with other arguments: here a SCROLLINFO, readable
  // only during the call, and the height of the visible area.
  customBar_->SendMessage(UM_RICHEDIT_SCROLL_SYNC, reinterpret_cast<WPARAM>(&info), client.Height());
}

void CURichEditCtrl::ResetScrollInfo() {
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  info.nMin = info.nMax = 0;
  info.nPage = 0;
  info.nPos = 0;
  SetScrollInfo(SB_VERT, &info);
  Invalidate();
}

// ---- text ----

void CURichEditCtrl::SetSelection(LONG start, LONG end) {
  // SetSel(-1, -1) would only drop the selection, so this pair is turned into a caret at the end.
  if (start == -1 && end == -1) start = end = GetTextLength();
  SetSel(start, end);
}

// Searches from the start of the text on each call, so repeated calls do not step through the
// matches. The return value is the end of the match, not its start, or -1 with the selection
// unchanged.
LONG CURichEditCtrl::FindAndSelect(const CString& text) {
  FINDTEXTEX find;
  find.chrg = CHARRANGE{0, -1};
  find.lpstrText = text;
  const LONG found = FindText(FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, &find);
  if (found < 0) return -1;
  SetSel(find.chrgText);
  return find.chrgText.cpMax;
}

// ---- links ----

LONG CURichEditCtrl::InsertLink(const CString& displayText, const CString& link, COLORREF backColour) {
  CHARFORMAT2 saved;
  GetDefaultCharFormat(saved);
  LONG p = 0, unused = 0;
  GetSel(p, unused);
  // A link starts on its own line, so a break is added unless the caret is at the start or already
  // behind one. p is read again because the break has moved the caret.
  if (p > 0) {
    const CString before = GetTextRange(p - 1, p);
    if (before != QLatin1String("\r") && before != QLatin1String("\n")) {
      SetSel(p, p);
      ReplaceSel(QStringLiteral("\r\n"));
      GetSel(p, unused);
    }
  }
  SetSel(p, p);
  SetSelectionCharFormat(saved);
  CString address = link;
  if (StartsWithAny(link, {"USER://", "FILE://"})) address = link.left(7) + UrlEncodeAnsi(link.mid(7));
  else if (link.startsWith(QLatin1String("PROXY://"))) address = link.left(8) + UrlEncodeAnsi(link.mid(8));
  // Both texts are escaped, so a name holding "\", "{" or "}" stays text.
  const CString rtf = QStringLiteral("{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"%1\"}}{\\fldrslt{\\ul\\cf2 {[%2]\\v\\v0}}}}}")
                          .arg(RtfEscapeText(address).remove(QLatin1Char('"')), RtfEscapeText(displayText));
  // The growth in length tells how many characters the RTF really added. If p is 40 and n comes to
  // 30, the link covers 40 to 70 and the text after its break starts at 71.
  const LONG lengthBefore = GetTextLengthEx(GTL_DEFAULT, 1200);
  StreamInRtf(rtf.toLatin1(), true);
  const LONG n = GetTextLengthEx(GTL_DEFAULT, 1200) - lengthBefore;
  SetSel(p + n, p + n);
  ReplaceSel(QStringLiteral("\r\n"));
  SetSel(p, p + n);
  CHARFORMAT2 linkFormat;
  linkFormat.dwMask = CFM_LINK | CFM_PROTECTED | CFM_COLOR | CFM_BACKCOLOR;
  linkFormat.dwEffects = CFE_LINK | CFE_PROTECTED;
  linkFormat.crTextColor = RGB(0, 0, 0);
  linkFormat.crBackColor = backColour;
  SetSelectionCharFormat(linkFormat);
  // Behind the break, which the edit counts as one character, the default format is set again so
  // that typing there does not continue the link.
  SetSel(p + n + 1, p + n + 1);
  SetSelectionCharFormat(saved);
  return n;
}

void CURichEditCtrl::OnProtected(NMHDR* header, LRESULT* result) {
  const auto* note = reinterpret_cast<ENPROTECTED*>(header);
  *result = 0;
  // A result of 1 refuses the change. Changes that carry no message are refused too, so code that
  // replaces linked text masks ENM_PROTECTED first, as CUPrintEdit::ClearText does.
  if (note->msg == WM_CHAR || note->msg == WM_CUT || note->msg == 0) {
    *result = 1;
    return;
  }
  if (note->msg != WM_KEYDOWN) return;
  const CString text = GetText(false);
  const qsizetype found = note->chrg.cpMin < 10 ? text.lastIndexOf(QLatin1String("HYPERLINK "), note->chrg.cpMin)
                                                : text.lastIndexOf(QLatin1String("HYPERLINK "), note->chrg.cpMin);
  if (found < 0) {
    *result = 1;
    return;
  }
  // The deletion runs to the end of the link's line, or to the end of the text when no line break
  // follows.
  qsizetype end = text.indexOf(QLatin1Char('\r'), note->chrg.cpMax);
  if (end < 0) end = text.size();
  // The whole link line goes; the key then acts on what remains.
  const DWORD events = GetEventMask();
  // Clear changes protected text itself and would bring this handler up again.
  SetEventMask(events & ~ENM_PROTECTED);
  SetSel(static_cast<LONG>(found), static_cast<LONG>(end));
  Clear();
  SetEventMask(events);
}

void CURichEditCtrl::OnSelectionChange(NMHDR*, LRESULT* result) {
  *result = 0;
  const FONT_DATA selected = SelectionFont();
  // Moves within text of one font end here, so the parent is not told of them.
  if (selected == inputFont_) return;
  FONT_DATA sent = selected;
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(UM_RICHEDIT_FONT_CHANGED, reinterpret_cast<WPARAM>(&sent), reinterpret_cast<LPARAM>(this));
  }
  inputFont_ = selected;
}

// A link acts on the release of a click. A double click is a press, a release, a
// second press and a second release: the first release has acted already, so the
// one that ends the double click reports nothing (a file would open twice).
void CURichEditCtrl::OnLButtonDown(UINT flags, CPoint point) {
  doubleClickHeld_ = false;
  CWnd::OnLButtonDown(flags, point);
}

void CURichEditCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
  doubleClickHeld_ = true;
  CWnd::OnLButtonDblClk(flags, point);
}

void CURichEditCtrl::OnLButtonUp(UINT flags, CPoint point) {
  // OnLink is called from inside the base handler and reads this flag there, so it is set before
  // that call and cleared right after.
  releaseEndsDoubleClick_ = doubleClickHeld_;
  doubleClickHeld_ = false;
  CWnd::OnLButtonUp(flags, point);
  releaseEndsDoubleClick_ = false;
}

void CURichEditCtrl::OnLink(NMHDR* header, LRESULT* result) {
  const auto* link = reinterpret_cast<ENLINK*>(header);
  *result = 0;
  if (link->msg == WM_RBUTTONDOWN) {
    if (StartsWithAny(link->url, {"FILE://", "USER://", "PROXY://"})) {
      ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
      PostLinkClick(GetParent(), UM_RICHEDIT_LINK_RCLICK, UrlDecodeAnsiText(link->url), nullptr);
    }
    return;
  }
  if (link->msg == WM_LBUTTONUP && !releaseEndsDoubleClick_) HandleLeftLinkClick(link->url, link->chrg);
}

void CURichEditCtrl::HandleLeftLinkClick(CString text, const CHARRANGE& range) {
  // A single space marks a link on an object, whose target is looked up by position further down.
  // Other text is repaired first, because OpenWebLink would turn away a scheme without its colon.
  if (text != QLatin1String(" ")) {
    text.replace(QLatin1String("http//"), QLatin1String("http://"));
    text.replace(QLatin1String("https//"), QLatin1String("https://"));
    text.remove(QLatin1Char('\\'));
  }
  if (text.isEmpty()) return;
  if (text != QLatin1String(" ") && StartsWithAny(text, {"FILE://", "USER://", "PROXY://", "CLOUD://"})) {
    PostLinkClick(GetParent(), UM_RICHEDIT_LINK_CLICK, UrlDecodeAnsiText(text), nullptr);
    return;
  }
  if (text != QLatin1String(" ")) {
    OpenWebLink(text);
    return;
  }
  const CString objectLink = GetObjectLinkAt(range.cpMin);
  if (!objectLink.startsWith(QLatin1String("FILE:"))) return;
  const CString rest = objectLink.mid(5);
  // The brackets are still encoded here, so %5B and %5D are compared. "FILE:%5BCLOUDFILE%5Dabc" is
  // posted as the kind "CLOUDFILE" with "abc" as the second text.
  if (StartsWithAny(rest, {"%5BCLOUDFILE%5D", "%5BCLOUDFOLDER%5D", "%5BVAZAZODFILE%5D"})) {
    const CString decoded = UrlDecodeAnsiText(rest);
    const CString kind = decoded.startsWith(QLatin1String("[CLOUDFILE]"))      ? QStringLiteral("CLOUDFILE")
                         : decoded.startsWith(QLatin1String("[VAZAZODFILE]")) ? QStringLiteral("VAZAZODFILE")
                                                                               : QStringLiteral("CLOUDFOLDER");
    const CString after = decoded.mid(decoded.indexOf(QLatin1Char(']')) + 1);
    PostLinkClick(GetParent(), UM_RICHEDIT_LINK_CLICK, kind, &after);
    return;
  }
  const qsizetype colon = rest.indexOf(QLatin1Char(':'));
  if (colon < 0) {
    // A link without an owning note opens only a file the note download folder holds,
    // never a program or a launcher entry.
    const QFileInfo file(UrlDecodeAnsiText(rest));
    // canonicalFilePath resolves symbolic links and "..", and is empty for a path that does not
    // exist. The slash added to the folder keeps a neighbour such as "notes2" from passing as part
    // of "notes".
    const QString folder = QFileInfo(GetMessageDownloadFolder()).canonicalFilePath();
    const QString path = file.canonicalFilePath();
    if (file.isFile() && !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/')) && !file.isExecutable() &&
        !path.endsWith(QLatin1String(".desktop"))) {
      qv::OpenPath(path);
    }
    return;
  }
  // The first colon is found before decoding, so colons encoded in the path do not count.
  // "FILE:17:plan.doc" gives the kind "17" and the path "plan.doc".
  const CString kind = rest.left(colon);
  const CString path = UrlDecodeAnsiText(rest.mid(colon + 1));
  PostLinkClick(GetParent(), UM_RICHEDIT_LINK_CLICK, kind, &path);
}

void CURichEditCtrl::OpenWebLink(const CString& address) {
  // Web links open through the desktop's handler, and only http and https ones.
  CString url = address;
  if (url.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) url = QStringLiteral("http://") + url;
  if (!url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
      !url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    return;
  }
  qv::OpenUrl(url);
}
