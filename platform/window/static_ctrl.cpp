/*
 * Shows the control's text in a QLabel. Creation turns the style bits into alignment and wrapping,
 * the text hooks read and write the label directly, and the default message handler turns clicks
 * into notifications to the parent.
 */
#include "platform/window/static_ctrl.h"

#include <QLabel>

#include "platform/window/window_api.h"

BOOL CStatic::Create(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(QStringLiteral("Static"), text, style, rect, parent, id);
}

QWidget* CStatic::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) {
  auto* label = new QLabel(parentWidget);
  label->setTextFormat(Qt::PlainText);
  label->setText(cs.lpszName);
  const DWORD style = static_cast<DWORD>(cs.style);
  Qt::Alignment align = (style & SS_CENTERIMAGE) != 0 ? Qt::AlignVCenter : Qt::AlignTop;
  // The low five bits hold one type number, not separate flags, so they are compared as a whole.
  // SS_CENTERIMAGE lies outside them and combines with each type.
  const DWORD kind = style & 0x1F;
  if (kind == SS_CENTER) align |= Qt::AlignHCenter;
  else if (kind == SS_RIGHT) align |= Qt::AlignRight;
  else align |= Qt::AlignLeft;
  label->setAlignment(align);
  label->setWordWrap(kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
  return label;
}

QLabel* CStatic::Label() const { return qobject_cast<QLabel*>(GetWidget()); }

bool CStatic::SetControlText(const CString& text) {
  if (QLabel* label = Label()) label->setText(text);
  return true;
}

bool CStatic::GetControlText(CString* text) const {
  if (QLabel* label = Label()) *text = label->text();
  return true;
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A single click is reported on the button's release, not its press. Without SS_NOTIFY both
  // messages go on to the base class.
  if ((GetStyle() & SS_NOTIFY) != 0 && (message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK)) {
    NotifyParent(message == WM_LBUTTONUP ? STN_CLICKED : STN_DBLCLK);
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}
