/*
 * Puts the Win32 button interface over Qt buttons. The type bits of the style choose the widget at
 * creation, and its clicked signal becomes BN_CLICKED to the parent. Messages arrive in
 * DefWindowProc, which calls the same methods that C++ callers use. An owner-drawn paint goes from
 * there to the parent as WM_DRAWITEM and can come back through OnChildNotify to DrawItem.
 */
#include "platform/window/button.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/window/window_api.h"
#include "platform/window/wnd_access.h"

namespace {

bool IsCheckStyle(DWORD type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX; }
bool IsRadioStyle(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsAutoStyle(DWORD type) { return type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON; }

// Check boxes and radio buttons whose state only the owner changes, unless automatic.
template <class Base>
class StatefulButton : public Base {
 public:
  StatefulButton(QWidget* parent, bool automatic) : Base(parent), automatic_(automatic) {}
  bool automatic_;

 protected:
  // Qt calls this on a click before it emits clicked. Doing nothing leaves the check as it was, so
  // the owner's BN_CLICKED handler sees the old state and sets the new one with SetCheck.
  void nextCheckState() override {
    if (automatic_) Base::nextCheckState();
  }
};

// A push button whose pixels belong to its owner.
class OwnerDrawnButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
};

}  // namespace

BOOL CButton::Create(const CString& caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(QStringLiteral("Button"), caption, style, rect, parent, id);
}

QWidget* CButton::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) {
  const DWORD type = static_cast<DWORD>(cs.style) & BS_TYPEMASK;
  QAbstractButton* button = nullptr;
  if (IsCheckStyle(type)) button = new StatefulButton<QCheckBox>(parentWidget, IsAutoStyle(type));
  else if (IsRadioStyle(type)) button = new StatefulButton<QRadioButton>(parentWidget, IsAutoStyle(type));
  else if (type == BS_OWNERDRAW) button = new OwnerDrawnButton(parentWidget);
  else button = new QPushButton(parentWidget);
  // Qt makes radio buttons exclusive among siblings by default. For BS_RADIOBUTTON this is
  // switched off, as checking one would otherwise uncheck others that only the owner may change.
  if (IsRadioStyle(type)) button->setAutoExclusive(IsAutoStyle(type));
  if (!cs.lpszName.isEmpty()) button->setText(cs.lpszName);  // a new button has no caption
  button->setFocusPolicy((static_cast<DWORD>(cs.style) & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
  return button;
}

void CButton::OnWidgetCreated() {
  // The button is also the connection's context, so the connection ends with the widget. The scope
  // covers the whole notification: while one is active, StopCopyDataListener defers its delete.
  QObject::connect(Button(), &QAbstractButton::clicked, Button(), [this] {
    qv::DispatchScope scope;
    NotifyParent(BN_CLICKED);
  });
}

QAbstractButton* CButton::Button() const { return static_cast<QAbstractButton*>(GetWidget()); }

// A plain push button is not checkable and reads as BST_UNCHECKED, as does a button without a
// widget.
int CButton::GetCheck() const {
  QAbstractButton* b = Button();
  return b != nullptr && b->isCheckable() && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
  if (QAbstractButton* b = Button(); b != nullptr && b->isCheckable()) b->setChecked(check == BST_CHECKED);
}

UINT CButton::GetState() const {
  QAbstractButton* b = Button();
  if (b == nullptr) return 0;
  UINT state = static_cast<UINT>(GetCheck());
  if (b->isDown()) state |= BST_PUSHED;
  return state;
}

// Changes only the pressed look; setDown emits no clicked, so the parent is not notified.
void CButton::SetState(BOOL highlight) {
  if (QAbstractButton* b = Button()) b->setDown(highlight != FALSE);
}

void CButton::SetButtonStyle(UINT style, BOOL redraw) {
  // Only the type bits change, and the widget stays the one CreateWidget made. A switch to or from
  // BS_OWNERDRAW still works, since the style is read again at each paint.
  ModifyStyle(BS_TYPEMASK, style & BS_TYPEMASK);
  if (redraw) Invalidate();
}

bool CButton::PaintsItself() const { return GetButtonStyle() == BS_OWNERDRAW || CWnd::PaintsItself(); }

bool CButton::SetControlText(const CString& text) {
  if (QAbstractButton* b = Button()) b->setText(text);
  return true;
}

bool CButton::GetControlText(CString* text) const {
  // Without a widget *text keeps what the caller put there, though the result is still true.
  if (QAbstractButton* b = Button()) *text = b->text();
  return true;
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      if (GetButtonStyle() != BS_OWNERDRAW) break;
      PaintOwnerDrawn();
      return 0;
    case BM_GETCHECK:
      return GetCheck();
    case BM_SETCHECK:
      SetCheck(static_cast<int>(wParam));
      return 0;
    case BM_GETSTATE:
      return static_cast<LRESULT>(GetState());
    case BM_SETSTATE:
      SetState(static_cast<BOOL>(wParam));
      return 0;
    case BM_CLICK:
      // Goes through Qt's own click, so the check state advances and BN_CLICKED is sent as for a
      // mouse click; a disabled button ignores it.
      if (QAbstractButton* b = Button()) b->click();
      return 0;
    default:
      break;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

// The structure lives on this stack and its DC is released at the end, so a handler may use both
// only until it returns.
void CButton::PaintOwnerDrawn() {
  QAbstractButton* b = Button();
  QPainter* painter = GetPaintPainter();
  if (b == nullptr || painter == nullptr) return;
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = GetDlgCtrlID();
  dis.itemAction = ODA_DRAWENTIRE;
  if (b->isDown()) dis.itemState |= ODS_SELECTED;
  if (b->hasFocus()) dis.itemState |= ODS_FOCUS;
  if (!b->isEnabled()) dis.itemState |= ODS_DISABLED;
  if (b->underMouse()) dis.itemState |= ODS_HOTLIGHT;
  dis.hwndItem = m_hWnd;
  dis.painter = painter;
  dis.hDC = qv::AttachPaintDc(painter, this);
  GetClientRect(&dis.rcItem);
  CWnd* parent = GetParent();
  // The parent has the first say; without one there is nobody to pass the message back, so the
  // button draws directly.
  if (parent != nullptr) parent->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  else DrawItem(&dis);
  qv::ReleasePaintDc(dis.hDC);
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}
