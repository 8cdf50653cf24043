#include "platform/window/edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QValidator>

#include "platform/window/wnd_access.h"
#include "platform/window/wnd_bridge.h"
#include "platform/window/window_api.h"

namespace {

constexpr UINT kDefaultLimit = 32767;  // what a new edit accepts before SetLimitText

// Applies ES_NUMBER, ES_UPPERCASE and ES_LOWERCASE as the text is typed or pasted.
class EditValidator : public QValidator {
 public:
  EditValidator(DWORD style, QObject* parent) : QValidator(parent), style_(style) {}
  State validate(QString& input, int&) const override {
    if ((style_ & ES_UPPERCASE) != 0) input = input.toUpper();
    if ((style_ & ES_LOWERCASE) != 0) input = input.toLower();
    if ((style_ & ES_NUMBER) != 0) {
      for (const QChar ch : input) {
        if (!ch.isDigit()) return Invalid;
      }
    }
    return Acceptable;
  }

 private:
  DWORD style_;
};

Qt::Alignment AlignmentOf(DWORD style) {
  if ((style & ES_CENTER) != 0) return Qt::AlignHCenter | Qt::AlignVCenter;
  if ((style & ES_RIGHT) != 0) return Qt::AlignRight | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(QStringLiteral("Edit"), QString(), style, rect, parent, id);
}

QWidget* CEdit::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) {
  const DWORD style = static_cast<DWORD>(cs.style);
  limit_ = kDefaultLimit;
  if ((style & ES_MULTILINE) != 0) {
    auto* edit = new QPlainTextEdit(parentWidget);
    edit->setPlainText(cs.lpszName);
    edit->setReadOnly((style & ES_READONLY) != 0);
    edit->setFrameShape((cs.dwExStyle & WS_EX_CLIENTEDGE) != 0 || (style & WS_BORDER) != 0 ? QFrame::StyledPanel
                                                                                              : QFrame::NoFrame);
    edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy((style & WS_HSCROLL) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode((style & (WS_HSCROLL | ES_AUTOHSCROLL)) != 0 ? QPlainTextEdit::NoWrap
                                                                       : QPlainTextEdit::WidgetWidth);
    return edit;
  }
  auto* edit = new QLineEdit(parentWidget);
  // A new edit is empty already: setting no text would only lay it out and announce a
  // cursor move to accessibility.
  if (!cs.lpszName.isEmpty()) edit->setText(cs.lpszName);
  // Likewise each setting below only where it differs from a new edit's: a length
  // limit set again sets the whole text again, the others repaint.
  const bool readOnly = (style & ES_READONLY) != 0;
  if (edit->isReadOnly() != readOnly) edit->setReadOnly(readOnly);
  const bool frame = (cs.dwExStyle & WS_EX_CLIENTEDGE) != 0 || (style & WS_BORDER) != 0;
  if (edit->hasFrame() != frame) edit->setFrame(frame);
  if (edit->alignment() != AlignmentOf(style)) edit->setAlignment(AlignmentOf(style));
  if (edit->maxLength() != static_cast<int>(limit_)) edit->setMaxLength(static_cast<int>(limit_));
  if ((style & (ES_NUMBER | ES_UPPERCASE | ES_LOWERCASE)) != 0) edit->setValidator(new EditValidator(style, edit));
  if ((style & ES_PASSWORD) != 0) {
    passwordChar_ = L'*';
    edit->setEchoMode(QLineEdit::Password);
  }
  return edit;
}

void CEdit::OnWidgetCreated() {
  if (QLineEdit* line = LineEdit()) {
    QObject::connect(line, &QLineEdit::textChanged, line, [this] { TextChanged(); });
  } else if (QPlainTextEdit* text = TextEdit()) {
    QObject::connect(text, &QPlainTextEdit::textChanged, text, [this] { TextChanged(); });
    if (qv::WndBridge* bridge = qv::WindowAccess::Bridge(this)) bridge->Watch(text->viewport());
  }
}

void CEdit::TextChanged() {
  qv::DispatchScope scope;
  modified_ = true;
  if (QPlainTextEdit* text = TextEdit(); text != nullptr && limit_ > 0) {
    const QString all = text->toPlainText();
    if (static_cast<UINT>(all.size()) > limit_) {
      QTextCursor cursor = text->textCursor();
      const QSignalBlocker blocker(text);
      text->setPlainText(all.left(static_cast<int>(limit_)));
      cursor.setPosition(static_cast<int>(limit_));
      text->setTextCursor(cursor);
      NotifyParent(EN_MAXTEXT);
    }
  }
  const HWND self = m_hWnd;
  NotifyParent(EN_UPDATE);
  if (IsWindow(self)) NotifyParent(EN_CHANGE);
}

QLineEdit* CEdit::LineEdit() const { return qobject_cast<QLineEdit*>(GetWidget()); }
QPlainTextEdit* CEdit::TextEdit() const { return qobject_cast<QPlainTextEdit*>(GetWidget()); }

bool CEdit::SetControlText(const CString& text) {
  if (QLineEdit* line = LineEdit()) {
    // The same text again, with nothing selected, the caret at its end and nothing to
    // undo or mark as modified, would leave the edit as it is: the layout and the
    // accessibility notices a text setting costs are spared (layouts clear their
    // edits' captions on every move).
    const bool unchanged = line->text() == text && !line->hasSelectedText() &&
                           line->cursorPosition() == text.size() && !line->isUndoAvailable() &&
                           !line->isRedoAvailable() && !line->isModified();
    if (!unchanged) line->setText(text);
    return true;
  }
  if (QPlainTextEdit* edit = TextEdit()) edit->setPlainText(text);
  return true;
}

bool CEdit::GetControlText(CString* text) const {
  if (QLineEdit* line = LineEdit()) *text = line->text();
  else if (QPlainTextEdit* edit = TextEdit()) *text = edit->toPlainText();
  return true;
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    const HWND self = m_hWnd;
    const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
    if (IsWindow(self)) NotifyParent(message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
    return r;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

void CEdit::SetLimitText(UINT max) {
  limit_ = max == 0 ? 0x7FFFFFFE : max;
  if (QLineEdit* line = LineEdit()) line->setMaxLength(static_cast<int>(std::min<UINT>(limit_, 0x7FFFFFFE)));
}

UINT CEdit::GetLimitText() const { return limit_; }

void CEdit::SetSel(int start, int end, BOOL) {
  const int length = GetWindowTextLength();
  if (start == -1) {  // removes the selection
    start = end = length;
  }
  if (end < 0 || end > length) end = length;
  start = std::clamp(start, 0, length);
  if (QLineEdit* line = LineEdit()) {
    line->setSelection(start, end - start);
  } else if (QPlainTextEdit* edit = TextEdit()) {
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
  }
}

void CEdit::GetSel(int& start, int& end) const {
  start = end = 0;
  if (QLineEdit* line = LineEdit()) {
    if (line->hasSelectedText()) {
      start = line->selectionStart();
      end = line->selectionEnd();
    } else {
      start = end = line->cursorPosition();
    }
  } else if (QPlainTextEdit* edit = TextEdit()) {
    start = edit->textCursor().selectionStart();
    end = edit->textCursor().selectionEnd();
  }
}

void CEdit::ReplaceSel(const CString& text, BOOL) {
  if (QLineEdit* line = LineEdit()) line->insert(text);
  else if (QPlainTextEdit* edit = TextEdit()) edit->insertPlainText(text);
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
  if (QLineEdit* line = LineEdit()) line->setReadOnly(readOnly != FALSE);
  else if (QPlainTextEdit* edit = TextEdit()) edit->setReadOnly(readOnly != FALSE);
  ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
  return TRUE;
}

void CEdit::SetPasswordChar(wchar_t ch) {
  passwordChar_ = ch;
  if (QLineEdit* line = LineEdit()) line->setEchoMode(ch == 0 ? QLineEdit::Normal : QLineEdit::Password);
}

void CEdit::Clear() {
  if (QLineEdit* line = LineEdit()) line->del();
  else if (QPlainTextEdit* edit = TextEdit()) edit->textCursor().removeSelectedText();
}

void CEdit::Copy() {
  if (QLineEdit* line = LineEdit()) line->copy();
  else if (QPlainTextEdit* edit = TextEdit()) edit->copy();
}

void CEdit::Cut() {
  if (QLineEdit* line = LineEdit()) line->cut();
  else if (QPlainTextEdit* edit = TextEdit()) edit->cut();
}

void CEdit::Paste() {
  if (QLineEdit* line = LineEdit()) line->paste();
  else if (QPlainTextEdit* edit = TextEdit()) edit->paste();
}

BOOL CEdit::Undo() {
  if (QLineEdit* line = LineEdit()) {
    if (!line->isUndoAvailable()) return FALSE;
    line->undo();
  } else if (QPlainTextEdit* edit = TextEdit()) {
    edit->undo();
  }
  return TRUE;
}

int CEdit::GetLineCount() const {
  if (QPlainTextEdit* edit = TextEdit()) return edit->document()->blockCount();
  return 1;
}

BOOL CEdit::GetModify() const { return modified_ ? TRUE : FALSE; }
void CEdit::SetModify(BOOL modified) { modified_ = modified != FALSE; }

BOOL CEdit::SetCueBanner(const CString& text) {
  if (QLineEdit* line = LineEdit()) line->setPlaceholderText(text);
  else if (QPlainTextEdit* edit = TextEdit()) edit->setPlaceholderText(text);
  return TRUE;
}
