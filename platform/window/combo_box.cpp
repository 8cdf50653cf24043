/*
 * Puts the Win32 combo box interface over a QComboBox. User actions reach the parent as CBN_
 * notifications through the connections made in OnWidgetCreated, while changes to the items or the
 * selection made by the program run with the widget's signals blocked. CB_ messages are turned
 * into calls of the same public methods. Bad indexes and a missing widget give CB_ERR, zero or an
 * empty text.
 */
#include "platform/window/combo_box.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/window/window_api.h"
#include "platform/window/wnd_access.h"

namespace {

// One past Qt::UserRole, which QComboBox takes by default for its own item data.
constexpr int kDataRole = Qt::UserRole + 1;

// Reports the list opening and closing, which QComboBox does not signal.
class ListCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void(bool)> onPopup;
  void showPopup() override {
    // Reported before the list appears, so that a CBN_DROPDOWN handler can still fill it; closing
    // is reported after the list has gone.
    if (onPopup) onPopup(true);
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    if (onPopup) onPopup(false);
  }
};

}  // namespace

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(QStringLiteral("ComboBox"), QString(), style, rect, parent, id);
}

QWidget* CComboBox::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) {
  auto* combo = new ListCombo(parentWidget);
  // The low two bits of the style hold the kind. CBS_SIMPLE gets the same editable drop-down as
  // CBS_DROPDOWN.
  const DWORD kind = static_cast<DWORD>(cs.style) & 3;
  combo->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
  // Otherwise Enter in the edit field would add the typed text to the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setFocusPolicy(Qt::StrongFocus);
  return combo;
}

void CComboBox::OnWidgetCreated() {
  auto* combo = static_cast<ListCombo*>(Combo());
  // Qt emits activated only for a choice by the user, even when the same item is picked again.
  QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [this](int) {
    qv::DispatchScope scope;
    NotifyParent(CBN_SELCHANGE);
  });
  combo->onPopup = [this](bool open) {
    // hidePopup can be called with the list already closed; this check keeps CBN_DROPDOWN and
    // CBN_CLOSEUP in pairs. The flag is set before the notice, so GetDroppedState is right inside
    // the handler.
    if (dropped_ == open) return;
    dropped_ = open;
    qv::DispatchScope scope;
    NotifyParent(open ? CBN_DROPDOWN : CBN_CLOSEUP);
  };
  if (QLineEdit* edit = combo->lineEdit()) {
    QObject::connect(edit, &QLineEdit::textEdited, combo, [this] {
      qv::DispatchScope scope;
      NotifyParent(CBN_EDITCHANGE);
    });
  }
}

QComboBox* CComboBox::Combo() const { return qobject_cast<QComboBox*>(GetWidget()); }

int CComboBox::AddString(const CString& text) {
  QComboBox* combo = Combo();
  if (combo == nullptr) return CB_ERR;
  if ((GetStyle() & CBS_SORT) != 0) {
    // Finds the place after the last item that is not greater, ignoring case, which relies on the
    // list being in order already. Adding "Bob" to "Anna", "bob", "Carl" passes two items and
    // inserts at 2, after its equal.
    int at = 0;
    while (at < combo->count() && combo->itemText(at).compare(text, Qt::CaseInsensitive) <= 0) ++at;
    return InsertString(at, text);
  }
  return InsertString(-1, text);
}

// A negative index appends and an index equal to the count is allowed. The given place is kept
// even with CBS_SORT.
int CComboBox::InsertString(int index, const CString& text) {
  QComboBox* combo = Combo();
  if (combo == nullptr || index > combo->count()) return CB_ERR;
  const int at = index < 0 ? combo->count() : index;
  const QSignalBlocker blocker(combo);  // the program's own changes notify nobody
  combo->insertItem(at, text);
  // QComboBox selects the first item put into an empty list by itself, so that choice is taken
  // back.
  if (combo->count() == 1 && !combo->isEditable()) combo->setCurrentIndex(-1);  // nothing chosen yet
  return at;
}

int CComboBox::DeleteString(UINT index) {
  QComboBox* combo = Combo();
  if (combo == nullptr || static_cast<int>(index) >= combo->count()) return CB_ERR;
  const QSignalBlocker blocker(combo);
  combo->removeItem(static_cast<int>(index));
  // Returns the number of items left, not the index removed.
  return combo->count();
}

void CComboBox::ResetContent() {
  if (QComboBox* combo = Combo()) {
    const QSignalBlocker blocker(combo);
    combo->clear();
  }
}

int CComboBox::GetCount() const { return Combo() != nullptr ? Combo()->count() : 0; }
int CComboBox::GetCurSel() const { return Combo() != nullptr ? Combo()->currentIndex() : CB_ERR; }

int CComboBox::SetCurSel(int index) {
  QComboBox* combo = Combo();
  if (combo == nullptr) return CB_ERR;
  const QSignalBlocker blocker(combo);
  // An index out of range clears the selection and returns CB_ERR, so clearing on purpose with -1
  // returns CB_ERR too.
  if (index < 0 || index >= combo->count()) {
    combo->setCurrentIndex(-1);
    return CB_ERR;
  }
  combo->setCurrentIndex(index);
  return index;
}

void CComboBox::GetLBText(int index, CString& text) const {
  text = Combo() != nullptr && index >= 0 && index < Combo()->count() ? Combo()->itemText(index) : CString();
}

int CComboBox::GetLBTextLen(int index) const {
  if (Combo() == nullptr || index < 0 || index >= Combo()->count()) return CB_ERR;
  return static_cast<int>(Combo()->itemText(index).size());
}

int CComboBox::FindStringExact(int startAfter, const CString& text) const {
  const int count = GetCount();
  for (int n = 0; n < count; ++n) {
    // With 4 items and startAfter 2 the order is 3, 0, 1, 2, so the starting item comes last; -1
    // begins at item 0. An empty list never reaches the modulo.
    const int i = (startAfter + 1 + n) % count;  // searches on from the start, wrapping
    if (Combo()->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
  }
  return CB_ERR;
}

// Matches the beginning of an item, unlike FindStringExact: "ann" selects "Anna". Without a match
// the present selection stays.
int CComboBox::SelectString(int startAfter, const CString& text) {
  const int count = GetCount();
  for (int n = 0; n < count; ++n) {
    const int i = (startAfter + 1 + n) % count;
    if (Combo()->itemText(i).startsWith(text, Qt::CaseInsensitive)) return SetCurSel(i);
  }
  return CB_ERR;
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  if (Combo() == nullptr || index < 0 || index >= Combo()->count()) return CB_ERR;
  Combo()->setItemData(index, QVariant::fromValue<qulonglong>(data), kDataRole);
  return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  // Zero means no such item as well as an item without data, so a caller that stores zeros cannot
  // tell them apart.
  if (Combo() == nullptr || index < 0 || index >= Combo()->count()) return 0;
  return static_cast<DWORD_PTR>(Combo()->itemData(index, kDataRole).toULongLong());
}

void CComboBox::ShowDropDown(BOOL show) {
  if (QComboBox* combo = Combo()) {
    if (show) combo->showPopup();
    else combo->hidePopup();
  }
}

BOOL CComboBox::GetDroppedState() const { return dropped_ ? TRUE : FALSE; }

bool CComboBox::SetControlText(const CString& text) {
  // Without an edit field the text is ignored and the selection stays.
  if (QComboBox* combo = Combo(); combo != nullptr && combo->isEditable()) combo->setEditText(text);
  return true;
}

bool CComboBox::GetControlText(CString* text) const {
  if (QComboBox* combo = Combo()) *text = combo->currentText();
  return true;
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Texts travel as a pointer to a CString, not to raw characters. Other messages use lParam
  // differently, so it is dereferenced only in the two cases that carry a text.
  const auto* text = reinterpret_cast<const CString*>(lParam);
  switch (message) {
    case CB_ADDSTRING: return text != nullptr ? AddString(*text) : CB_ERR;
    case CB_INSERTSTRING: return text != nullptr ? InsertString(static_cast<int>(wParam), *text) : CB_ERR;
    case CB_DELETESTRING: return DeleteString(static_cast<UINT>(wParam));
    case CB_RESETCONTENT: ResetContent(); return 0;
    case CB_SETCURSEL: return SetCurSel(static_cast<int>(wParam));
    case CB_GETCURSEL: return GetCurSel();
    case CB_GETCOUNT: return GetCount();
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // Handling the focus change may destroy the window and this object with it. The handle is
      // therefore copied first, and no member is touched afterwards unless the window still
      // exists.
      const HWND self = m_hWnd;
      const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
      if (IsWindow(self)) NotifyParent(message == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
      return r;
    }
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
