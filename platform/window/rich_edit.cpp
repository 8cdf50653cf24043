/*
 * Implements a rich edit control over QTextEdit, translating text, formats, links, RTF, scrolling
 * and pictures between Win32-style structures and the QTextDocument that holds the content. Input
 * arrives in DefWindowProc, where mouse messages pass NotifyLink and keys pass KeyAllowed before
 * the base procedure sees them; pasted data comes through the widget's insertFromMimeData to
 * InsertFromMimeData. Edits of protected text share one gate, AllowChange, which asks the parent.
 * A position counts one for each character, picture or paragraph break, so searching and ranges
 * work on text with a lone CR per break. Pictures carry a number in their format, by which they
 * are found again.
 */
#include "platform/window/rich_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QUrl>

#include "platform/drag_drop.h"
#include "platform/rich/rich_text_format.h"
#include "platform/rich/rtf_document.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd_access.h"
#include "platform/window/wnd_bridge.h"

using namespace qv::richtext;

namespace {

const QRegularExpression& UrlRule() {
  // The excluded U+FFFC is the character a picture occupies in the text, so an address ends where
  // a picture begins. A bare prefix with nothing behind it does not match.
  static const QRegularExpression rule(QStringLiteral("(?:https?://|ftp://|mailto:|www\\.)[^\\s<>\"\\x{FFFC}]+"),
                                       QRegularExpression::CaseInsensitiveOption);
  return rule;
}

QString Normalised(const CString& text) {
  QString t = text;
  // The pair has to go first: replacing single CRs first would turn "a\r\nb" into two line breaks.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

QString RawText(const QTextDocument* document) {
  // The raw text keeps non-breaking spaces and picture characters, and both replacements below
  // swap one character for one, so an index into the result is also a document position.
  QString raw = document->toRawText();
  raw.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
  raw.replace(QChar(0x2028), QLatin1Char('\r'));
  return raw;
}

QTextCharFormat FormatOfChar(const QTextDocument* document, int position) {
  // A cursor reports the format of the character before it. Selecting from position to position +
  // 1 leaves it behind the wanted character: for position 4 it stands at 5 and reads character 4.
  // The const_cast serves the cursor's constructor; nothing is changed.
  QTextCursor cursor(const_cast<QTextDocument*>(document));
  cursor.setPosition(position);
  cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
  return cursor.charFormat();
}

// Draws the addresses the edit detects in its text as links, without changing the
// document (so the undo history and the written RTF stay as typed).
class AddressHighlighter : public QSyntaxHighlighter {
 public:
  explicit AddressHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

 protected:
  void highlightBlock(const QString& text) override {
    QTextCharFormat link;
    link.setForeground(QColor(0, 0, 255));
    link.setFontUnderline(true);
    // Matches come in order, so the search for the fragment each one starts in goes
    // on from the last one's: one walk over the block.
    const QTextBlock block = currentBlock();
    auto fragment = block.begin();
    for (auto it = UrlRule().globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      // Fragments are placed by document position, while the match and setFormat count from the
      // start of the block, so the block's position is added for the comparison alone.
      const int at = block.position() + static_cast<int>(m.capturedStart());
      while (!fragment.atEnd() && fragment.fragment().position() + fragment.fragment().length() <= at) ++fragment;
      // An address that is part of the text of an anchor keeps the look the anchor's own format
      // gives it.
      const bool insideField = !fragment.atEnd() && fragment.fragment().position() <= at &&
                               fragment.fragment().charFormat().isAnchor();
      if (!insideField) setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), link);
    }
  }
};

}  // namespace

// Gives the Qt widget's overridable hooks back to the control.
class RichEditWidgetAccess {
 public:
  static void Insert(CRichEditCtrl* edit, const QMimeData* data) { edit->InsertFromMimeData(data); }
};

namespace {

class RichTextWidget : public QTextEdit {
 public:
  RichTextWidget(CRichEditCtrl* owner, QWidget* parent) : QTextEdit(parent), owner_(owner) {
    setAcceptRichText(true);
    // Qt's built-in edit menu stays off, so a right click reaches the widget as an ordinary mouse
    // event.
    setContextMenuPolicy(Qt::NoContextMenu);
  }

 protected:
  // Qt asks this before it pastes or takes a drop. RTF and pictures have to be admitted here, or
  // insertFromMimeData would not be called for them.
  bool canInsertFromMimeData(const QMimeData* source) const override {
    return source->hasText() || source->hasImage() || source->hasFormat(QStringLiteral("text/rtf")) ||
           source->hasFormat(QStringLiteral("application/rtf")) || QTextEdit::canInsertFromMimeData(source);
  }

  void insertFromMimeData(const QMimeData* source) override { RichEditWidgetAccess::Insert(owner_, source); }

  QMimeData* createMimeDataFromSelection() const override {
    auto* mime = new QMimeData;
    const QTextCursor cursor = textCursor();
    QString text = cursor.selectedText();
    // A cursor's selected text marks paragraph breaks with U+2029. The plain form gets CRLF
    // instead and loses its picture characters; pictures are left to the RTF written from the same
    // selection.
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    text.remove(QChar(QChar::ObjectReplacementCharacter));
    mime->setText(text);
    mime->setData(QStringLiteral("text/rtf"), qv::WriteRtf(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    return mime;
  }

  void dragEnterEvent(QDragEnterEvent* event) override {
    // Local files are accepted before the base class sees the drag, since it would judge them as
    // content to insert in the text.
    if (HasFiles(event->mimeData())) {
      event->acceptProposedAction();
      return;
    }
    QTextEdit::dragEnterEvent(event);
  }

  void dragMoveEvent(QDragMoveEvent* event) override {
    if (HasFiles(event->mimeData())) {
      event->acceptProposedAction();
      return;
    }
    QTextEdit::dragMoveEvent(event);
  }

  void dropEvent(QDropEvent* event) override {
    if (!HasFiles(event->mimeData())) {
      QTextEdit::dropEvent(event);
      return;
    }
    QStringList files;
    // In a mixed drop the links to other places are left out. HasFiles has already made sure that
    // at least one local path remains.
    for (const QUrl& url : event->mimeData()->urls()) {
      if (url.isLocalFile()) files << url.toLocalFile();
    }
    const QPoint at = event->position().toPoint();
    HDROP drop = qv::MakeDropHandle(files, CPoint(at.x(), at.y()));
    event->acceptProposedAction();
    SendMessage(owner_->m_hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    DragFinish(drop);
  }

 private:
  // One local file among the URLs is enough. A drag of remote links alone gives false and is
  // handled by QTextEdit like other content.
  static bool HasFiles(const QMimeData* mime) {
    if (!mime->hasUrls()) return false;
    for (const QUrl& url : mime->urls()) {
      if (url.isLocalFile()) return true;
    }
    return false;
  }

  CRichEditCtrl* owner_;
};


CHARFORMAT2 ToCharFormat(const QTextCharFormat& f, const QFont& fallback) {
  CHARFORMAT2 cf;
  // The mask names each property filled in below, so that GetSelectionCharFormat can start from a
  // full mask and take away what is not uniform.
  cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK | CFM_HIDDEN |
              CFM_BACKCOLOR | CFM_FACE | CFM_COLOR | CFM_SIZE;
  if (f.fontWeight() >= QFont::Bold) cf.dwEffects |= CFE_BOLD;
  if (f.fontItalic()) cf.dwEffects |= CFE_ITALIC;
  if (f.fontUnderline()) cf.dwEffects |= CFE_UNDERLINE;
  if (f.fontStrikeOut()) cf.dwEffects |= CFE_STRIKEOUT;
  if (f.boolProperty(kProtected)) cf.dwEffects |= CFE_PROTECTED;
  if (IsLink(f)) cf.dwEffects |= CFE_LINK;
  if (IsHidden(f)) cf.dwEffects |= CFE_HIDDEN;
  const double points = PointSizeOf(f);
  // Heights are in twips, twenty to a point, so 9.75 points become 195. A format without a size of
  // its own takes that of the fallback font.
  cf.yHeight = static_cast<LONG>(qRound((points > 0 ? points : fallback.pointSizeF()) * 20));
  const QStringList families = f.fontFamilies().toStringList();
  cf.szFaceName = families.isEmpty() ? fallback.family() : families.front();
  // Hidden text reports an automatic colour even when its format has a foreground brush.
  if (f.hasProperty(QTextFormat::ForegroundBrush) && !IsHidden(f)) cf.crTextColor = ColorRefOf(f.foreground().color());
  else cf.dwEffects |= CFE_AUTOCOLOR;
  if (f.hasProperty(QTextFormat::BackgroundBrush)) cf.crBackColor = ColorRefOf(f.background().color());
  else cf.dwEffects |= CFE_AUTOBACKCOLOR;
  return cf;
}

// Changes the properties the mask names, the way the system control applies a format.
void ModifyFormat(QTextCharFormat& f, const CHARFORMAT2& cf) {
  const DWORD m = cf.dwMask;
  const DWORD e = cf.dwEffects;
  // This step comes first because the size and colour steps below ask IsHidden and must see the
  // new state. It is skipped when the text already is as wanted.
  if ((m & CFM_HIDDEN) != 0 && ((e & CFE_HIDDEN) != 0) != IsHidden(f)) SetHidden(f, (e & CFE_HIDDEN) != 0);
  if ((m & CFM_BOLD) != 0) f.setFontWeight((e & CFE_BOLD) != 0 ? QFont::Bold : QFont::Normal);
  if ((m & CFM_ITALIC) != 0) f.setFontItalic((e & CFE_ITALIC) != 0);
  if ((m & CFM_UNDERLINE) != 0) f.setFontUnderline((e & CFE_UNDERLINE) != 0);
  if ((m & CFM_STRIKEOUT) != 0) f.setFontStrikeOut((e & CFE_STRIKEOUT) != 0);
  if ((m & CFM_PROTECTED) != 0) {
    // Unprotecting removes the property instead of storing false, so the format becomes equal to
    // one that was never protected.
    if ((e & CFE_PROTECTED) != 0) f.setProperty(kProtected, true);
    else f.clearProperty(kProtected);
  }
  if ((m & CFM_LINK) != 0) {
    if ((e & CFE_LINK) != 0) {
      // An anchor gets no extra link mark. Clearing the effect takes away kLinkEffect alone, so
      // the link of an anchor survives it.
      if (!f.isAnchor()) f.setProperty(kLinkEffect, true);
    } else {
      f.clearProperty(kLinkEffect);
    }
  }
  if ((m & CFM_SIZE) != 0 && cf.yHeight > 0) {
    // While the text is hidden, a new size goes to kHiddenPointSize and the font's size is left
    // alone. 240 twips are 12 points in both cases.
    if (IsHidden(f)) f.setProperty(kHiddenPointSize, cf.yHeight / 20.0);
    else f.setFontPointSize(cf.yHeight / 20.0);
  }
  if ((m & CFM_FACE) != 0 && !cf.szFaceName.isEmpty()) f.setFontFamilies(QStringList{cf.szFaceName});
  // A colour meant for hidden text is dropped, not stored for later.
  if ((m & CFM_COLOR) != 0 && !IsHidden(f)) {
    if ((e & CFE_AUTOCOLOR) != 0) f.clearForeground();
    else f.setForeground(ColorOf(cf.crTextColor));
  }
  if ((m & CFM_BACKCOLOR) != 0) {
    if ((e & CFE_AUTOBACKCOLOR) != 0) f.clearBackground();
    else f.setBackground(ColorOf(cf.crBackColor));
  }
}

// The mask bits whose properties differ between two formats.
DWORD DifferingBits(const CHARFORMAT2& a, const CHARFORMAT2& b) {
  DWORD differ = 0;
  // For these effects the mask bit and the effect bit are the same value, so one constant can test
  // dwEffects and be added to the result.
  for (DWORD bit : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT, CFM_PROTECTED, CFM_LINK, CFM_HIDDEN}) {
    if ((a.dwEffects & bit) != (b.dwEffects & bit)) differ |= bit;
  }
  if (a.yHeight != b.yHeight) differ |= CFM_SIZE;
  if (a.szFaceName != b.szFaceName) differ |= CFM_FACE;
  // The automatic flag is compared as well as the number, because an automatic colour and a chosen
  // one can hold the same crTextColor.
  if ((a.dwEffects & CFE_AUTOCOLOR) != (b.dwEffects & CFE_AUTOCOLOR) || a.crTextColor != b.crTextColor) differ |= CFM_COLOR;
  if ((a.dwEffects & CFE_AUTOBACKCOLOR) != (b.dwEffects & CFE_AUTOBACKCOLOR) || a.crBackColor != b.crBackColor) {
    differ |= CFM_BACKCOLOR;
  }
  return differ;
}

bool IsWordChar(QChar ch) { return ch.isLetterOrNumber() || ch == QLatin1Char('_'); }

}  // namespace

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(QStringLiteral("RichEdit50W"), QString(), style, rect, parent, id);
}

QWidget* CRichEditCtrl::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) {
  const DWORD style = static_cast<DWORD>(cs.style);
  auto* edit = new RichTextWidget(this, parentWidget);
  edit->setReadOnly((style & ES_READONLY) != 0);
  edit->setFrameShape((cs.dwExStyle & WS_EX_CLIENTEDGE) != 0 || (style & WS_BORDER) != 0 ? QFrame::StyledPanel
                                                                                            : QFrame::NoFrame);
  edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setLineWrapMode(QTextEdit::WidgetWidth);
  edit->document()->setDocumentMargin(1);
  // The first text goes in before OnWidgetCreated connects textChanged, so creating the control
  // with text sends no EN_CHANGE.
  if (!cs.lpszName.isEmpty()) edit->setPlainText(Normalised(cs.lpszName));
  return edit;
}

void CRichEditCtrl::OnWidgetCreated() {
  QTextEdit* edit = TextEdit();
  // In a Qt scroll area the mouse events go to the viewport, a child of the edit, so the bridge
  // has to watch that widget too.
  if (qv::WndBridge* bridge = qv::WindowAccess::Bridge(this)) bridge->Watch(edit->viewport());
  // A caret that moves without a selection emits only the second of these signals, and one action
  // can emit both; SelectionMoved filters out the repeats.
  QObject::connect(edit, &QTextEdit::selectionChanged, edit, [this] { SelectionMoved(); });
  QObject::connect(edit, &QTextEdit::cursorPositionChanged, edit, [this] { SelectionMoved(); });
  // Figures given to SetScrollInfo hold until the real scroll bar moves, its range changes or the
  // document changes. After that GetScrollInfo reads the widget again.
  auto dropOverride = [this] { hasScrollOverride_ = false; };
  QObject::connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, edit, dropOverride);
  QObject::connect(edit->verticalScrollBar(), &QScrollBar::rangeChanged, edit, dropOverride);
  QObject::connect(edit->document(), &QTextDocument::contentsChanged, edit, dropOverride);
  QObject::connect(edit, &QTextEdit::textChanged, edit, [this] {
    if ((eventMask_ & ENM_CHANGE) != 0) NotifyParent(EN_CHANGE);
  });
  // The default format starts as what the widget would type with, so SetControlText has a usable
  // format even if SetDefaultCharFormat is not called.
  defaultFormat_ = edit->currentCharFormat();
}

QTextEdit* CRichEditCtrl::TextEdit() const { return qobject_cast<QTextEdit*>(GetWidget()); }

// The result is a copy: moving it does not move the caret until it goes to SetTextCursor. Without
// a widget it is a null cursor, which callers test with isNull().
QTextCursor CRichEditCtrl::Cursor() const {
  QTextEdit* edit = TextEdit();
  return edit != nullptr ? edit->textCursor() : QTextCursor();
}

void CRichEditCtrl::SetTextCursor(const QTextCursor& cursor) {
  if (QTextEdit* edit = TextEdit()) edit->setTextCursor(cursor);
}

// ---- text ----

LONG CRichEditCtrl::GetTextLengthEx(DWORD flags, UINT) const {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return 0;
  const QTextDocument* doc = edit->document();
  // The document counts a closing break after its last paragraph, which is not text. For "ab",
  // break, "cd" the count is 6 and the length 5; with GTL_USECRLF the one real break counts twice,
  // giving 6.
  LONG length = doc->characterCount() - 1;
  if ((flags & GTL_USECRLF) != 0) length += doc->blockCount() - 1;
  return length;
}

CString CRichEditCtrl::GetText(bool crlf) const {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return CString();
  QString raw = RawText(edit->document());
  if (crlf) raw.replace(QLatin1Char('\r'), QLatin1String("\r\n"));
  return raw;
}

CString CRichEditCtrl::GetTextRange(LONG from, LONG to) const {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return CString();
  const LONG length = GetTextLengthEx();
  // A negative end means the end of the text, so 4, -1 in a text of 10 is 4..10. The start is then
  // held to at most the end, so a reversed range such as 8, 3 gives an empty string.
  if (to < 0 || to > length) to = length;
  from = std::clamp<LONG>(from, 0, to);
  QTextCursor cursor(edit->document());
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  QString text = cursor.selectedText();
  // Paragraph and line separators each become a single CR, which keeps the length of the result
  // equal to to - from.
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
  text.replace(QChar(0x2028), QLatin1Char('\r'));
  return text;
}

bool CRichEditCtrl::SetControlText(const CString& text) {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return true;
  // Replacing the text through a cursor keeps the undo history, which setPlainText would clear.
  // The change is not put to AllowChange, so protected text is replaced without asking.
  QTextCursor cursor(edit->document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(Normalised(text), PlainPart(defaultFormat_));
  SetTextCursor(cursor);
  return true;
}

bool CRichEditCtrl::GetControlText(CString* text) const {
  *text = GetText(true);
  return true;
}

void CRichEditCtrl::SetSel(LONG start, LONG end) {
  QTextCursor cursor = Cursor();
  if (cursor.isNull()) return;
  const LONG length = GetTextLengthEx();
  // A start of -1 drops the selection and leaves the caret where it is. With 0, -1 the whole text
  // is selected, as the next line turns the negative end into the length.
  if (start == -1) start = end = cursor.position();
  if (end < 0 || end > length) end = length;
  start = std::clamp<LONG>(start, 0, length);
  // The start is the anchor and the end the caret. They are not swapped when the start is larger,
  // so the caret can stand at the lower end.
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  SetTextCursor(cursor);
}

void CRichEditCtrl::GetSel(LONG& start, LONG& end) const {
  const QTextCursor cursor = Cursor();
  // The lower position comes first, whichever end of the selection the caret is at.
  start = cursor.isNull() ? 0 : cursor.selectionStart();
  end = cursor.isNull() ? 0 : cursor.selectionEnd();
}

CString CRichEditCtrl::GetSelText() const {
  LONG start = 0, end = 0;
  GetSel(start, end);
  return GetTextRange(start, end);
}

void CRichEditCtrl::ReplaceSel(const CString& text, BOOL) {
  QTextCursor cursor = Cursor();
  if (cursor.isNull()) return;
  if (!AllowChange(EM_REPLACESEL, 0, 0, cursor.selectionStart(), cursor.selectionEnd())) return;
  // Inserted text never continues a link, a field, protected text or an object.
  cursor.insertText(Normalised(text), PlainPart(TextEdit()->currentCharFormat()));
  // The local cursor has moved along with the insertion, so handing it back puts the caret behind
  // the new text with nothing selected.
  SetTextCursor(cursor);
}

void CRichEditCtrl::HideSelection(BOOL, BOOL) {
  // Qt keeps the selection drawn while the box has no focus, as ES_NOHIDESEL does.
}

BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly) {
  if (QTextEdit* edit = TextEdit()) edit->setReadOnly(readOnly != FALSE);
  // The window style is kept in step with the widget, so code that reads ES_READONLY sees the
  // current state.
  ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
  return TRUE;
}

LONG CRichEditCtrl::FindText(DWORD flags, FINDTEXTEX* find) const {
  const QString text = GetText(false);
  // The search text gets the same single CR for a break as GetText(false), so a search across
  // paragraphs can match and the index found is a document position.
  const QString what = Normalised(find->lpstrText).replace(QLatin1Char('\n'), QLatin1Char('\r'));
  if (what.isEmpty()) return -1;
  const LONG end = find->chrg.cpMax < 0 ? static_cast<LONG>(text.size()) : std::min<LONG>(find->chrg.cpMax, static_cast<LONG>(text.size()));
  const Qt::CaseSensitivity cs = (flags & FR_MATCHCASE) != 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (qsizetype at = text.indexOf(what, std::max<LONG>(find->chrg.cpMin, 0), cs);
       at >= 0 && at + what.size() <= end; at = text.indexOf(what, at + 1, cs)) {
    // A neighbouring letter, digit or underscore rejects the match. Looking for "cat" in "concat
    // cat", index 3 fails on the "n" before it and index 7 is returned.
    if ((flags & FR_WHOLEWORD) != 0) {
      const bool before = at > 0 && IsWordChar(text[at - 1]);
      const bool after = at + what.size() < text.size() && IsWordChar(text[at + what.size()]);
      if (before || after) continue;
    }
    find->chrgText.cpMin = static_cast<LONG>(at);
    find->chrgText.cpMax = static_cast<LONG>(at + what.size());
    return static_cast<LONG>(at);
  }
  // A failed search marks the result range with -1. An empty search text returns earlier and
  // leaves chrgText as the caller had it.
  find->chrgText = CHARRANGE{-1, -1};
  return -1;
}

// ---- formats ----

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2& format) const {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return 0;
  const QFont fallback = edit->document()->defaultFont();
  const QTextCursor cursor = edit->textCursor();
  // With nothing selected the answer is the format that the next typed character would get.
  if (!cursor.hasSelection()) {
    format = ToCharFormat(edit->currentCharFormat(), fallback);
    return format.dwMask;
  }
  const int from = cursor.selectionStart();
  const int to = cursor.selectionEnd();
  bool first = true;
  for (QTextBlock block = edit->document()->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.position() + f.length() <= from || f.position() >= to) continue;
      const CHARFORMAT2 cf = ToCharFormat(f.charFormat(), fallback);
      if (first) {
        format = cf;
        first = false;
      } else {
        // The values stay those of the first fragment, and a bit once cleared stays cleared. Bold
        // text followed by plain text of the same size loses CFM_BOLD from the mask and keeps
        // CFM_SIZE.
        format.dwMask &= ~DifferingBits(format, cf);
      }
    }
  }
  // A selection that covers nothing but paragraph breaks meets no fragment, so the typing format
  // stands in.
  if (first) format = ToCharFormat(edit->currentCharFormat(), fallback);
  return format.dwMask;
}

CHARFORMAT2 CRichEditCtrl::GetCharFormatAt(LONG position) const {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return CHARFORMAT2();
  // The position is not clamped here: the caller has to name an existing character, from 0 to the
  // text length less one.
  return ToCharFormat(FormatOfChar(edit->document(), position), edit->document()->defaultFont());
}

BOOL CRichEditCtrl::SetSelectionCharFormat(const CHARFORMAT2& format) {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return FALSE;
  QTextCursor cursor = edit->textCursor();
  if (!cursor.hasSelection()) {
    QTextCharFormat f = edit->currentCharFormat();
    ModifyFormat(f, format);
    edit->setCurrentCharFormat(f);
    return TRUE;
  }
  const int from = cursor.selectionStart();
  const int to = cursor.selectionEnd();
  struct Span {
    int from, to;
    QTextCharFormat format;
  };
  // The new formats are worked out before any is applied, because setCharFormat splits and joins
  // fragments under a running iterator. The positions stay valid, since formatting does not change
  // the length of the text.
  std::vector<Span> spans;
  for (QTextBlock block = edit->document()->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      // The fragment is cut to the selection: for a fragment 0..10 and a selection 4..7 just 4..7
      // changes.
      const int a = std::max(f.position(), from);
      const int b = std::min(f.position() + f.length(), to);
      if (a >= b) continue;
      QTextCharFormat changed = f.charFormat();
      ModifyFormat(changed, format);
      spans.push_back({a, b, changed});
    }
  }
  QTextCursor apply(edit->document());
  // The edit block makes the whole change one undo step, however many spans it has.
  apply.beginEditBlock();
  for (const Span& span : spans) {
    apply.setPosition(span.from);
    apply.setPosition(span.to, QTextCursor::KeepAnchor);
    apply.setCharFormat(span.format);
  }
  apply.endEditBlock();
  return TRUE;
}

BOOL CRichEditCtrl::SetWordCharFormat(const CHARFORMAT2& format) { return SetSelectionCharFormat(format); }

BOOL CRichEditCtrl::SetDefaultCharFormat(const CHARFORMAT2& format) {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return FALSE;
  // The stored format is what SetControlText writes with. The document font is changed as well,
  // for text whose format names no font or size of its own.
  ModifyFormat(defaultFormat_, format);
  QFont font = edit->document()->defaultFont();
  if ((format.dwMask & CFM_FACE) != 0 && !format.szFaceName.isEmpty()) font.setFamilies({format.szFaceName});
  if ((format.dwMask & CFM_SIZE) != 0 && format.yHeight > 0) font.setPointSizeF(format.yHeight / 20.0);
  edit->document()->setDefaultFont(font);
  // An empty box has no text to take a format from, so the typing format is set here; otherwise
  // the first typed characters would keep the old one.
  if (GetTextLengthEx() == 0) edit->setCurrentCharFormat(PlainPart(defaultFormat_));
  return TRUE;
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT2& format) const {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return 0;
  format = ToCharFormat(defaultFormat_, edit->document()->defaultFont());
  return format.dwMask;
}

BOOL CRichEditCtrl::SetParaFormat(const PARAFORMAT2& format) {
  QTextCursor cursor = Cursor();
  if (cursor.isNull()) return FALSE;
  QTextBlockFormat block = cursor.blockFormat();
  if ((format.dwMask & PFM_ALIGNMENT) != 0) {
    block.setAlignment(format.wAlignment == PFA_RIGHT    ? Qt::AlignRight
                       : format.wAlignment == PFA_CENTER ? Qt::AlignHCenter
                                                         : Qt::AlignLeft);
  }
  // Indents come in twips and margins are in pixels. At 96 pixels to the inch a pixel is 1440 / 96
  // = 15 twips, so 300 twips make a margin of 20.
  if ((format.dwMask & PFM_STARTINDENT) != 0) block.setLeftMargin(format.dxStartIndent / 15.0);
  if ((format.dwMask & PFM_BORDER) != 0)
    qv::SetBlockBorder(block, qv::RtfParagraphBorder{format.wBorders, format.wBorderWidth, format.wBorderSpace});
  cursor.mergeBlockFormat(block);
  return TRUE;
}

// ---- events ----

DWORD CRichEditCtrl::SetEventMask(DWORD mask) {
  const DWORD old = eventMask_;
  eventMask_ = mask;
  return old;
}

BOOL CRichEditCtrl::SetAutoURLDetect(BOOL detect) {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return FALSE;
  autoUrl_ = detect != FALSE;
  // Switching detection on twice keeps the one highlighter. NotifyLink uses the same pattern as it
  // does, so what is drawn as an address also responds to the mouse.
  if (autoUrl_ && highlighter_ == nullptr) highlighter_ = new AddressHighlighter(edit->document());
  if (!autoUrl_ && highlighter_ != nullptr) {
    // Deleting the highlighter detaches it from the document, which takes its link look off the
    // text.
    delete highlighter_;
    highlighter_ = nullptr;
  }
  return TRUE;
}

void CRichEditCtrl::SelectionMoved() {
  if ((eventMask_ & ENM_SELCHANGE) == 0) return;
  CHARRANGE now;
  GetSel(now);
  // Two signals lead here and may both fire for one move, so a range equal to the last one
  // reported is not sent again.
  if (now.cpMin == lastSelection_.cpMin && now.cpMax == lastSelection_.cpMax) return;
  // The range is stored before the parent is told. A handler that moves the selection comes back
  // into this method and has to be compared with the new range, not the old one.
  lastSelection_ = now;
  SELCHANGE change;
  change.chrg = now;
  change.seltyp = now.cpMin == now.cpMax ? 0 : 1;
  NotifyParent(&change.nmhdr, EN_SELCHANGE);
}

bool CRichEditCtrl::TouchesProtected(LONG from, LONG to) const {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return false;
  const QTextDocument* doc = edit->document();
  if (from == to) {  // an insertion: refused only strictly inside protected text
    // With characters 5 to 7 protected, an insertion at 5 or at 8 is free because one neighbour is
    // unprotected, while 6 and 7 count as inside.
    return from > 0 && FormatOfChar(doc, from - 1).boolProperty(kProtected) &&
           from < GetTextLengthEx() && FormatOfChar(doc, from).boolProperty(kProtected);
  }
  // A short range (an object, a token) is looked at character by character, so that
  // changing it costs no walk over a long paragraph.
  constexpr LONG kShortRange = 32;
  if (to - from <= kShortRange) {
    for (LONG at = from; at < to; ++at) {
      const QTextBlock block = doc->findBlock(at);
      // A cursor behind a break stands at the start of the next paragraph and reports the format
      // of that paragraph's first character. Without this skip a break would be judged by text
      // outside the range.
      if (at == block.position() + block.length() - 1) continue;  // a paragraph break
      if (FormatOfChar(doc, at).boolProperty(kProtected)) return true;
    }
    return false;
  }
  // The walk over fragments passes breaks by as well, since a break belongs to no fragment, so
  // both ways give the same answer.
  for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.position() + f.length() <= from || f.position() >= to) continue;
      if (f.charFormat().boolProperty(kProtected)) return true;
    }
  }
  return false;
}

bool CRichEditCtrl::AllowChange(UINT message, WPARAM wParam, LPARAM lParam, LONG from, LONG to) {
  // The parent is asked just when it has subscribed through ENM_PROTECTED and the range meets
  // protected text; otherwise the change goes ahead. A nonzero answer refuses it. The read-only
  // state is not looked at here, so callers that care must test it.
  if ((eventMask_ & ENM_PROTECTED) == 0 || !TouchesProtected(from, to)) return true;
  ENPROTECTED note;
  note.msg = message;
  note.wParam = wParam;
  note.lParam = lParam;
  note.chrg = CHARRANGE{from, to};
  return NotifyParent(&note.nmhdr, EN_PROTECTED) == 0;
}

bool CRichEditCtrl::KeyAllowed(UINT message, WPARAM wParam, LPARAM lParam) {
  QTextEdit* edit = TextEdit();
  // A read-only box takes no typing, so the parent has nothing to decide and the key passes on for
  // moving and copying.
  if (edit == nullptr || edit->isReadOnly()) return true;
  LONG from = 0, to = 0;
  GetSel(from, to);
  if (message == WM_CHAR) {
    const auto ch = static_cast<char16_t>(wParam);
    // Control characters other than Enter and Tab insert no text. Backspace also arrives as a
    // character, but its deletion is judged from the WM_KEYDOWN that comes before it.
    if ((ch < 0x20 && ch != '\r' && ch != '\t') || ch == 0x7F) return true;
    if ((GetKeyState(VK_CONTROL) & 0x8000) != 0) return true;
    if (!AllowChange(WM_CHAR, wParam, lParam, from, to)) return false;
    // Typing next to a link or an object starts plain text.
    const QTextCharFormat current = edit->currentCharFormat();
    // The typing format is taken from the neighbouring text, so without this the new characters
    // would join the link, the protected text or the hidden text beside them.
    if (IsLink(current) || current.isImageFormat() || current.boolProperty(kProtected) || IsHidden(current)) {
      edit->setCurrentCharFormat(PlainPart(current));
    }
    return true;
  }
  // Without a selection the keys remove one neighbour, so that is the range to test: at caret 5
  // Backspace concerns 4..5 and Delete 5..6. At the very start or end there is nothing to remove
  // and the key passes.
  if (from == to) {
    if (wParam == VK_BACK && from > 0) --from;
    else if (wParam == VK_DELETE && to < GetTextLengthEx()) ++to;
    else if (wParam == VK_BACK || wParam == VK_DELETE) return true;
  }
  if (wParam == VK_BACK || wParam == VK_DELETE) return AllowChange(WM_KEYDOWN, wParam, lParam, from, to);
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  // The widget carries out Ctrl+X itself without going through Cut, so the question is asked here.
  // Ctrl+V needs no test, because the paste reaches InsertFromMimeData, which asks.
  if (ctrl && wParam == 'X' && from != to) return AllowChange(WM_CUT, 0, 0, from, to);
  return true;
}

// ---- links ----

bool CRichEditCtrl::NotifyLink(UINT message, WPARAM wParam, LPARAM lParam) {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr || (eventMask_ & ENM_LINK) == 0) return false;
  const QPoint widgetPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  // The message gives a point in the edit, the layout wants one in the document. With the viewport
  // at (2, 2) and scrolled down by 100, the point (12, 30) is (10, 28) in the viewport and (10,
  // 128) in the document.
  const QPoint viewportPoint = widgetPoint - edit->viewport()->pos();
  const QPoint documentPoint =
      viewportPoint + QPoint(edit->horizontalScrollBar()->value(), edit->verticalScrollBar()->value());
  QTextDocument* doc = edit->document();
  const int hit = doc->documentLayout()->hitTest(documentPoint, Qt::ExactHit);
  if (hit < 0) {
    if (message == WM_MOUSEMOVE) edit->viewport()->setCursor(Qt::IBeamCursor);
    return false;
  }
  QTextCursor at(doc);
  at.setPosition(hit);
  // The hit test gives the nearest gap between characters, not the character. On the right half of
  // character 5 it answers 6, whose caret lies to the right of the point, so one is taken off.
  int c = edit->cursorRect(at).left() <= viewportPoint.x() ? hit : hit - 1;
  if (c < 0 || c >= GetTextLengthEx()) return false;
  ENLINK link;
  const QTextCharFormat f = FormatOfChar(doc, c);
  const int field = f.intProperty(kFieldNumber);
  if (field != 0 && f.isAnchor()) {
    // A field may consist of several fragments with different formats and pictures. Walking
    // outward while the field number stays the same finds its full range, and a neighbouring field
    // with another number stops the walk.
    int a = c, b = c + 1;
    while (a > 0 && FormatOfChar(doc, a - 1).intProperty(kFieldNumber) == field) --a;
    while (b < GetTextLengthEx() && FormatOfChar(doc, b).intProperty(kFieldNumber) == field) ++b;
    link.chrg = CHARRANGE{a, b};
    link.url = f.anchorHref();
  } else if (IsLink(f)) {
    // A link made by effect alone has no address and no recorded extent, so the note covers the
    // one character under the mouse. Its text stands as the url, or a space for a picture.
    link.chrg = CHARRANGE{c, c + 1};
    link.url = f.isImageFormat() ? QStringLiteral(" ") : GetTextRange(c, c + 1);
  } else if (autoUrl_) {
    const QTextBlock block = doc->findBlock(c);
    bool found = false;
    for (auto it = UrlRule().globalMatch(block.text()); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      // The match counts from the start of its paragraph. In a paragraph at 100, a match at 4 with
      // length 20 covers the characters 104 to 123.
      const int a = block.position() + static_cast<int>(m.capturedStart());
      if (c >= a && c < a + m.capturedLength()) {
        link.chrg = CHARRANGE{a, static_cast<LONG>(a + m.capturedLength())};
        link.url = m.captured();
        found = true;
        break;
      }
    }
    if (!found) {
      if (message == WM_MOUSEMOVE) edit->viewport()->setCursor(Qt::IBeamCursor);
      return false;
    }
  } else {
    return false;
  }
  if (message == WM_MOUSEMOVE) edit->viewport()->setCursor(Qt::PointingHandCursor);
  link.msg = message;
  link.wParam = wParam;
  link.lParam = lParam;
  // A nonzero answer from the parent makes DefWindowProc swallow the mouse message, so the widget
  // does not act on it.
  return NotifyParent(&link.nmhdr, EN_LINK) != 0;
}

LRESULT CRichEditCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE: {
      // The parent's link handler may destroy this window. The handle is copied first, and when it
      // no longer names a window nothing of this object is touched and the message ends here.
      const HWND self = m_hWnd;
      if (NotifyLink(message, wParam, lParam) || !IsWindow(self)) return 0;
      break;
    }
    case WM_KEYDOWN:
    case WM_CHAR: {
      // The question about protected text also runs a handler of the parent, so the same check for
      // a destroyed window is needed.
      const HWND self = m_hWnd;
      if (!KeyAllowed(message, wParam, lParam) || !IsWindow(self)) return 0;
      break;
    }
    case WM_CUT:
      // The clipboard messages use the control's own methods, so a cut, paste or clear sent by a
      // program is put to the parent like one made by the user.
      Cut();
      return 0;
    case WM_COPY:
      Copy();
      return 0;
    case WM_PASTE:
      Paste();
      return 0;
    case WM_CLEAR:
      Clear();
      return 0;
    case EM_UNDO:
    case WM_UNDO:
      Undo();
      return TRUE;
    default:
      break;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- editing ----

BOOL CRichEditCtrl::CanUndo() const {
  QTextEdit* edit = TextEdit();
  return edit != nullptr && edit->document()->isUndoAvailable() ? TRUE : FALSE;
}

void CRichEditCtrl::Undo() {
  if (QTextEdit* edit = TextEdit()) edit->undo();
}

void CRichEditCtrl::EmptyUndoBuffer() {
  if (QTextEdit* edit = TextEdit()) edit->document()->clearUndoRedoStacks();
}

void CRichEditCtrl::Copy() {
  if (QTextEdit* edit = TextEdit()) edit->copy();
}

void CRichEditCtrl::Cut() {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr || edit->isReadOnly()) return;
  LONG from = 0, to = 0;
  GetSel(from, to);
  // An empty selection returns before the parent is asked, as there would be nothing to cut.
  if (from == to || !AllowChange(WM_CUT, 0, 0, from, to)) return;
  edit->cut();
}

void CRichEditCtrl::Paste() {
  QTextEdit* edit = TextEdit();
  // AllowChange is not called here, because Qt passes the data on to InsertFromMimeData, which
  // asks for itself.
  if (edit != nullptr && !edit->isReadOnly()) edit->paste();
}

void CRichEditCtrl::Clear() {
  QTextCursor cursor = Cursor();
  if (cursor.isNull() || !AllowChange(WM_CLEAR, 0, 0, cursor.selectionStart(), cursor.selectionEnd())) return;
  cursor.removeSelectedText();
  SetTextCursor(cursor);
}

void CRichEditCtrl::InsertFromMimeData(const QMimeData* data) {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr || data == nullptr) return;
  LONG from = 0, to = 0;
  GetSel(from, to);
  if (!AllowChange(WM_PASTE, 0, 0, from, to)) return;
  // The richest form wins: RTF keeps formats and pictures, then comes a picture, then plain text.
  // A source that offers several of them inserts one.
  for (const char* type : {"text/rtf", "application/rtf"}) {
    const QByteArray rtf = data->data(QString::fromLatin1(type));
    if (!rtf.isEmpty()) {
      StreamInRtf(rtf, true);  // a document that cannot be read pastes nothing
      return;
    }
  }
  if (data->hasImage()) {
    const QImage image = qvariant_cast<QImage>(data->imageData());
    // Image data that does not convert gives a null image, and the text, if there is any, is tried
    // instead.
    if (!image.isNull()) {
      InsertObject(image);
      return;
    }
  }
  if (data->hasText()) ReplaceSel(data->text(), TRUE);
}

// ---- scrolling ----

BOOL CRichEditCtrl::GetScrollInfo(int bar, SCROLLINFO* info, UINT) const {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr || info == nullptr || bar != SB_VERT) return FALSE;
  if (hasScrollOverride_) {
    *info = scrollOverride_;
    return TRUE;
  }
  const QScrollBar* v = edit->verticalScrollBar();
  info->nMin = 0;
  // When everything fits there is nothing to scroll, and all figures are reported as 0 instead of
  // a range of one page.
  if (v->maximum() <= 0) {
    info->nMax = 0;
    info->nPage = 0;
    info->nPos = 0;
    info->nTrackPos = 0;
    return TRUE;
  }
  // Qt's maximum is the last scroll position, while nMax here spans the whole content. With a page
  // of 200 and a maximum of 300, nMax is 500, and nMax - nPage gives the last position again.
  info->nMax = v->maximum() + v->pageStep();
  info->nPage = static_cast<UINT>(v->pageStep());
  info->nPos = v->value();
  info->nTrackPos = v->sliderPosition();
  return TRUE;
}

BOOL CRichEditCtrl::SetScrollInfo(int bar, const SCROLLINFO* info, BOOL) {
  if (bar != SB_VERT || info == nullptr) return FALSE;
  SCROLLINFO now;
  // Starting from the current figures keeps those that fMask does not name. The real scroll bar is
  // not moved: only what GetScrollInfo reports changes.
  GetScrollInfo(SB_VERT, &now);
  if ((info->fMask & SIF_RANGE) != 0) {
    now.nMin = info->nMin;
    now.nMax = info->nMax;
  }
  if ((info->fMask & SIF_PAGE) != 0) now.nPage = info->nPage;
  if ((info->fMask & SIF_POS) != 0) now.nPos = info->nPos;
  scrollOverride_ = now;
  hasScrollOverride_ = true;
  return TRUE;
}

void CRichEditCtrl::SetScrollPos(POINT position) {
  if (QTextEdit* edit = TextEdit()) {
    // Moving the bar drops the figures kept by SetScrollInfo, through the connections made in
    // OnWidgetCreated. Qt holds the value within the bar's range.
    edit->verticalScrollBar()->setValue(position.y);
    edit->horizontalScrollBar()->setValue(position.x);
  }
}

POINT CRichEditCtrl::GetScrollPos() const {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return POINT{0, 0};
  return POINT{edit->horizontalScrollBar()->value(), edit->verticalScrollBar()->value()};
}

void CRichEditCtrl::ShowNativeScrollBar(bool show) {
  if (QTextEdit* edit = TextEdit()) {
    edit->setVerticalScrollBarPolicy(show ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  }
}

// ---- RTF ----

BOOL CRichEditCtrl::StreamInRtf(const QByteArray& rtf, bool selectionOnly) {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return FALSE;
  qv::RtfContent content;
  QString error;
  // The RTF is parsed in full before the document is touched, so input that cannot be read leaves
  // the text and the selection as they were.
  if (!qv::ParseRtf(rtf, &content, &error)) return FALSE;
  QTextCursor cursor = edit->textCursor();
  // Without this the cursor carries the present selection, so that is the part the new content
  // goes to.
  if (!selectionOnly) cursor.select(QTextCursor::Document);
  qv::InsertRtfContent(cursor, content,
                       [this](QTextCursor& at, const QImage& picture, QSize size, const QTextCharFormat& format) {
                         InsertPictureAt(at, picture, size, format);
                       });
  SetTextCursor(cursor);
  return TRUE;
}

QByteArray CRichEditCtrl::StreamOutRtf(bool selectionOnly) const {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return QByteArray();
  if (!selectionOnly) return qv::WriteRtf(*edit->document());
  const QTextCursor cursor = edit->textCursor();
  return qv::WriteRtf(*edit->document(), cursor.selectionStart(), cursor.selectionEnd());
}

// ---- objects ----

// A picture is the document's resource by its image data: every object showing the
// same picture (an emoticon used 2,000 times) shares one resource, so the document
// holds one entry for each picture instead of one for each object ever inserted.
QString CRichEditCtrl::PictureResourceName(const QImage& picture) {
  // Copies of one QImage share their cache key and so get the same name. Two images decoded
  // separately have different keys, even if their pixels are equal.
  return QLatin1String("qvpic:") + QString::number(picture.cacheKey());
}

DWORD CRichEditCtrl::InsertPictureAt(QTextCursor& cursor, const QImage& picture, QSize size,
                                     const QTextCharFormat& format) {
  // An invalid format is passed on as it is, and PictureFormat then merges nothing into the
  // picture's format.
  return InsertPictureWithPlainFormatAt(cursor, picture, size, format.isValid() ? PlainPart(format) : format);
}

DWORD CRichEditCtrl::InsertPictureWithPlainFormatAt(QTextCursor& cursor, const QImage& picture, QSize size,
                                                    const QTextCharFormat& plain, DWORD id) {
  // A null picture returns 0 before a number is drawn or the document is touched, so a selection
  // at the cursor stays in place.
  if (picture.isNull()) return 0;
  QTextImageFormat image = PictureFormat(*cursor.document(), picture, size, plain);
  id = NumberObject(image, id);
  // Inserting replaces whatever the cursor has selected and leaves it behind the picture.
  // ReplaceRangesWithPictures relies on the first for a range that crosses a paragraph's end.
  cursor.insertImage(image);
  return id;
}

// The picture's format without its object number, its picture added to the document.
QTextImageFormat CRichEditCtrl::PictureFormat(QTextDocument& document, const QImage& picture, QSize size,
                                              const QTextCharFormat& plain) {
  const QString name = PictureResourceName(picture);
  // Adding a resource under a name that exists replaces that entry, so a repeated picture does not
  // make the list grow.
  document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
  QTextImageFormat image;
  // The text format is merged before the name and size are set, so that nothing it holds can
  // overwrite them.
  if (plain.isValid()) image.merge(plain);
  image.setName(name);
  // An empty size, such as the default QSize(), means the picture's own size.
  const QSize shown = size.isEmpty() ? picture.size() : size;
  image.setWidth(shown.width());
  image.setHeight(shown.height());
  // A picture inside a field carries the field's number, so NotifyLink's walk over the field goes
  // through it instead of stopping there.
  if (plain.isAnchor()) {
    image.setAnchor(true);
    image.setAnchorHref(plain.anchorHref());
    image.setProperty(kFieldNumber, plain.intProperty(kFieldNumber));
  }
  return image;
}

DWORD CRichEditCtrl::NewObjectNumber() {
  // The counter is shared by all controls, so a picture numbered here gets a number no other
  // control has drawn. It starts at 1, which leaves 0 to mean no object.
  static DWORD next = 0;
  return ++next;
}

DWORD CRichEditCtrl::NumberObject(QTextImageFormat& image, DWORD id) {
  if (id == 0) id = NewObjectNumber();
  // Stored as an int: the document finds a format it already holds by a hash that
  // counts an int's value but only the type of a 64-bit number, and with every
  // object's format alike but for its number that search would walk them all.
  image.setProperty(kObjectId, static_cast<int>(id));
  return id;
}

DWORD CRichEditCtrl::InsertObject(const QImage& picture, QSize size, DWORD id) {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr || picture.isNull()) return 0;
  QTextCursor cursor = edit->textCursor();
  // The picture carries the typing format, so text typed after it keeps its font.
  id = InsertPictureWithPlainFormatAt(cursor, picture, size, PlainPart(edit->currentCharFormat()), id);
  SetTextCursor(cursor);
  return id;
}

DWORD CRichEditCtrl::InsertObjectAt(QTextCursor& cursor, const QImage& picture, QSize size, DWORD id) {
  // This works at the caller's cursor and does not move the edit's caret, unlike InsertObject.
  return InsertPictureWithPlainFormatAt(cursor, picture, size, PlainPart(cursor.charFormat()), id);
}

namespace {

// A piece of one paragraph's text with its format, where it stands.
struct FormattedRun {
  int start = 0;
  QString text;
  QTextCharFormat format;
  // Two runs with the same index in one document have the same format, so comparing formats costs
  // one integer comparison. -1 stands for no format.
  int formatIndex = -1;
  int End() const { return start + static_cast<int>(text.size()); }
};

// The paragraph's fragments that meet [from, to), cut to it.
std::vector<FormattedRun> RunsOf(const QTextBlock& block, int from, int to) {
  std::vector<FormattedRun> runs;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const int start = fragment.position();
    const int end = start + fragment.length();
    if (end <= from) continue;
    if (start >= to) break;
    const int a = std::max(start, from);
    const int b = std::min(end, to);
    // For fragments 0..5 and 5..12 and the range 3..8 this gives two characters at 3 and three at
    // 5. The text is copied, so a run stays usable after its place in the document is removed.
    runs.push_back({a, fragment.text().mid(a - start, b - a), fragment.charFormat(), fragment.charFormatIndex()});
  }
  return runs;
}

}  // namespace

std::vector<DWORD> CRichEditCtrl::ReplaceRangesWithPictures(const std::vector<PictureInPlace>& places) {
  std::vector<DWORD> ids;
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return ids;
  ids.reserve(places.size());
  QTextDocument* document = edit->document();
  QTextCursor cursor(document);
  // The whole list becomes one undo step.
  cursor.beginEditBlock();
  // The ranges are given as positions before any change, in ascending order and without overlap.
  // If 2..5 becomes one picture the text is two shorter, so a range 20..23 in a later paragraph is
  // handled at 18..21.
  LONG shift = 0;  // what the ranges written so far took away
  for (size_t i = 0; i < places.size();) {
    // Ranges that end within the same paragraph are gathered as i..j-1 and written together, so
    // the paragraph is rebuilt once and not once for each range.
    const QTextBlock block = document->findBlock(places[i].from + shift);
    const LONG paragraphEnd = block.position() + block.length() - 1;
    size_t j = i;
    while (j < places.size() && places[j].to + shift <= paragraphEnd) ++j;
    if (j == i) j = i + 1;  // a range over a paragraph's end: on its own
    const int before = document->characterCount();
    // The single range may still lie within its paragraph, so its end is tested again. One that
    // crosses the end is replaced as a selection, which joins the paragraphs it spans.
    if (j == i + 1 && places[i].to + shift > paragraphEnd) {
      cursor.setPosition(places[i].from + shift);
      cursor.setPosition(places[i].to + shift, QTextCursor::KeepAnchor);
      ids.push_back(InsertObjectAt(cursor, places[i].picture, QSize(), places[i].id));
    } else {
      RebuildParagraphWithPictures(cursor, block, &places[i], &places[j - 1], shift, ids);
    }
    // Measuring the document covers every outcome: a range of three characters replaced by a
    // picture gives -2, and one with a null picture gives 0.
    shift += document->characterCount() - before;
    i = j;
  }
  cursor.endEditBlock();
  return ids;
}

// The ranges of one paragraph, from the first one's start to the last one's end, are
// taken out at once and written again in order at one cursor: the text between them
// with its own formats, each range as its picture. Taking each range out on its own
// cuts the paragraph's text apart at every range, which in a long text costs more
// than writing it anew.
void CRichEditCtrl::RebuildParagraphWithPictures(QTextCursor& cursor, const QTextBlock& block,
                                                 const PictureInPlace* first, const PictureInPlace* last, LONG shift,
                                                 std::vector<DWORD>& ids) {
  QTextDocument& document = *cursor.document();
  const int regionFrom = first->from + shift;
  const int regionTo = last->to + shift;
  // The text and formats have to be copied before the removal below. From here on, run positions
  // mean where the text stood before it.
  const std::vector<FormattedRun> runs = RunsOf(block, regionFrom, regionTo);
  size_t run = 0;
  // The search goes forward and does not return, which keeps the paragraph to one pass. It depends
  // on being asked for positions in ascending order, as the loop below does.
  const auto runAt = [&](int position) -> const FormattedRun& {
    while (runs[run].End() <= position) ++run;
    return runs[run];
  };
  cursor.setPosition(regionFrom);
  cursor.setPosition(regionTo, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  int written = regionFrom;  // where the next character to write stood
  // A stretch is written piece by piece, each with its own format. For a run at 10..20 with 12
  // written next and an end of 15, it takes three characters from offset 2.
  const auto writeUpTo = [&](int end) {
    while (written < end) {
      const FormattedRun& piece = runAt(written);
      const int stop = std::min(end, piece.End());
      cursor.insertText(piece.text.mid(written - piece.start, stop - written), piece.format);
      written = stop;
    }
  };
  // A picture takes the plain part of the format of the last character it replaces
  // (as at a cursor selecting the range). Pictures that follow each other with one
  // picture and one such format share the format, made once, and with one number
  // also its number.
  qint64 madeForPicture = 0;
  int madeFromFormat = -1;
  DWORD madeId = 0;
  QTextImageFormat made;
  for (const PictureInPlace* place = first; place <= last; ++place) {
    // A place without a picture gets its old text back, since the region has already been removed.
    // The 0 keeps the list of numbers in line with the list of places.
    if (place->picture.isNull()) {
      writeUpTo(place->to + shift);
      ids.push_back(0);
      continue;
    }
    writeUpTo(place->from + shift);
    const FormattedRun& source = runAt(place->to + shift - 1);
    if (place->picture.cacheKey() != madeForPicture || source.formatIndex != madeFromFormat) {
      made = PictureFormat(document, place->picture, QSize(), PlainPart(source.format));
      madeForPicture = place->picture.cacheKey();
      madeFromFormat = source.formatIndex;
      // A freshly made format holds no number yet. Setting 0 makes the next test number it, even
      // if the place asks for the number used last.
      madeId = 0;
    }
    // Two places with id 0 get two new numbers, say 41 and 42. Two places in a row with id 7 and
    // the same picture and format are numbered once and share the format.
    if (place->id == 0 || place->id != madeId) madeId = NumberObject(made, place->id);
    cursor.insertImage(made);
    ids.push_back(madeId);
    if (place->id == 0) madeId = 0;  // the next one asks for a number of its own
    // The replaced text is passed over. After the last place this equals the end of the region, so
    // no text is left to write.
    written = place->to + shift;
  }
}

void CRichEditCtrl::InsertTextAt(QTextCursor& cursor, const CString& text) {
  cursor.insertText(Normalised(text), PlainPart(cursor.charFormat()));
}

BOOL CRichEditCtrl::ReplaceTextAt(QTextCursor& cursor, const CString& text) {
  // A refusal by the parent leaves both the document and the cursor as they were.
  if (!AllowChange(EM_REPLACESEL, 0, 0, cursor.selectionStart(), cursor.selectionEnd())) return FALSE;
  InsertTextAt(cursor, text);
  return TRUE;
}

std::vector<REOBJECT> CRichEditCtrl::GetObjects() const {
  std::vector<REOBJECT> objects;
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return objects;
  for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const QTextCharFormat format = f.charFormat();
      // A picture that did not get a number is not an object of this control and is left out.
      if (!format.isImageFormat() || !format.hasProperty(kObjectId)) continue;
      const QTextImageFormat image = format.toImageFormat();
      // Neighbouring pictures with equal formats, number included, form one fragment. A fragment
      // at 30 with length 3 therefore gives objects at 30, 31 and 32.
      for (int i = 0; i < f.length(); ++i) {
        objects.push_back(REOBJECT{f.position() + i, static_cast<DWORD>(format.property(kObjectId).toULongLong()),
                                   QSize(qRound(image.width()), qRound(image.height()))});
      }
    }
  }
  return objects;
}

DWORD CRichEditCtrl::GetObjectAt(LONG position) const {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr || position < 0 || position >= GetTextLengthEx()) return 0;
  const QTextCharFormat format = FormatOfChar(edit->document(), position);
  // The result 0 covers a position outside the text, a character that is no picture, and a picture
  // without a number.
  if (!format.isImageFormat()) return 0;
  return static_cast<DWORD>(format.property(kObjectId).toULongLong());
}

QImage CRichEditCtrl::GetObjectImage(DWORD id) const {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr || id == 0) return QImage();
  QTextDocument* document = edit->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      // Several pictures may share a number; the first one in the document answers for them.
      if (!format.isImageFormat() || static_cast<DWORD>(format.property(kObjectId).toULongLong()) != id) continue;
      // The format holds just the picture's name, and the image comes from the resource
      // PictureFormat stored under it.
      return document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).value<QImage>();
    }
  }
  return QImage();
}
