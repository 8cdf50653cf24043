/*
 * Keeps menus as plain data behind handles and turns them into Qt menus only while they are shown.
 * CMenu methods look their handle up in one shared table and edit the item list found there; a
 * parent menu owns the sub-menus its items name. TrackPopupMenu builds a QMenu tree from that
 * data, runs it, and returns or posts the chosen command. Owner-drawn items pass through a proxy
 * style that calls back into the CMenu for their size and painting. The table is unguarded, so all
 * of this belongs on the interface thread.
 */
#include "platform/menu.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/draw/dc.h"
#include "platform/draw/qt_convert.h"
#include "platform/handle_table.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

namespace {

// An item that opens a sub-menu has the id 0xFFFFFFFF and is reached by position, not by command.
struct MenuItem {
  UINT flags = 0;       // MF_ flags without MF_BYPOSITION
  UINT id = 0;
  CString text;
  HMENU sub = nullptr;  // with MF_POPUP
  ULONG_PTR data = 0;   // with MF_OWNERDRAW
};

// attached is a caller's CMenu and is not owned; temporary is the wrapper FromHandle makes, owned
// here and gone with the menu. defaultPosition indexes items, or is -1 for none, and must follow
// each insertion and removal.
struct MenuData {
  std::vector<MenuItem> items;
  CMenu* attached = nullptr;
  std::unique_ptr<CMenu> temporary;
  int defaultPosition = -1;
};

// Live menus. Each is held by pointer so that items and sub-menus can be reached
// while other menus are added or destroyed.
qv::HandleTable<HMENU, std::unique_ptr<MenuData>>& Menus() {
  // Never destroyed, so a CMenu that dies during program exit can still look its handle up. The
  // first handle is 0x1004, as the table steps by 4 before use.
  static auto* menus = new qv::HandleTable<HMENU, std::unique_ptr<MenuData>>(0x1000);
  return *menus;
}

// Null for a null, unknown or destroyed handle; the callers rely on this as their validity test.
MenuData* Find(HMENU h) {
  std::unique_ptr<MenuData>* data = Menus().Find(h);
  return data ? data->get() : nullptr;
}

HMENU NewMenu() { return Menus().Add(std::make_unique<MenuData>()); }

void Destroy(HMENU h) {
  // The entry leaves the table before its sub-menus are visited, so a menu reached twice, even
  // through a cycle, is not destroyed again.
  std::optional<std::unique_ptr<MenuData>> taken = Menus().Take(h);
  if (!taken) return;
  std::unique_ptr<MenuData> data = std::move(*taken);
  // A wrapper left with the old handle would go on naming a dead menu.
  if (data->attached) data->attached->m_hMenu = nullptr;
  if (data->temporary) data->temporary->m_hMenu = nullptr;
  for (const MenuItem& item : data->items) {
    if (item.sub) Destroy(item.sub);
  }
}

// The item of a position (MF_BYPOSITION) or of a command id in the menu or its
// sub-menus (MF_BYCOMMAND).
MenuItem* Locate(HMENU h, UINT item, UINT flags, MenuData** owner = nullptr, int* position = nullptr) {
  MenuData* d = Find(h);
  if (!d) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= d->items.size()) return nullptr;
    if (owner) *owner = d;
    if (position) *position = static_cast<int>(item);
    return &d->items[item];
  }
  for (size_t i = 0; i < d->items.size(); ++i) {
    MenuItem& it = d->items[i];
    // The search is depth first and the first match wins. Separators are passed over because their
    // id is usually 0 and would answer for command 0.
    if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
      if (owner) *owner = d;
      if (position) *position = static_cast<int>(i);
      return &it;
    }
    if (it.sub) {
      // owner and position then describe the sub-menu that holds the item, not the menu the search
      // began in; a caller that edits the list must use owner.
      if (MenuItem* found = Locate(it.sub, item, flags, owner, position)) return found;
    }
  }
  return nullptr;
}

MenuItem MakeItem(UINT flags, UINT_PTR idOrSubMenu, const CString& text, ULONG_PTR data) {
  MenuItem item;
  // MF_BYPOSITION says how the caller named a place, not what the item is, so it is not stored.
  item.flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP) {
    item.sub = reinterpret_cast<HMENU>(idOrSubMenu);
    item.id = 0xFFFFFFFFu;
  } else {
    item.id = static_cast<UINT>(idOrSubMenu);
  }
  // An owner-drawn item keeps no text; its handler works from the data value instead.
  if (!(flags & MF_OWNERDRAW)) item.text = text;
  item.data = data;
  return item;
}

qv::PopupMenuHook& Hook() {
  static qv::PopupMenuHook hook;
  return hook;
}

// ---- Showing a menu with Qt ------------------------------------------------------
// Owner-drawn items carry a marker text that names their entry; the style below
// sizes and paints them through their CMenu.
const QString kOwnerDrawMark = QStringLiteral("\x01qvmenu:");

// A copy of what the handler needs, taken when the Qt menu is built; later changes to the item do
// not reach a menu already on screen.
struct OwnerDrawEntry {
  CMenu* handler;
  UINT id;
  ULONG_PTR data;
  UINT flags;
};

// The system's frame of an owner-drawn menu when its handler names no other.
constexpr COLORREF kOwnerDrawFrameColour = RGB(160, 160, 160);

// Serves one showing of a menu: BuildQMenu fills entries and framed, and Qt then calls the
// overrides while the menu is measured and painted.
class OwnerDrawStyle : public QProxyStyle {
 public:
  std::vector<OwnerDrawEntry> entries;
  // The menus holding owner-drawn items, with the handler that names their frame.
  std::map<const QWidget*, const CMenu*> framed;

  const CMenu* FrameHandlerOf(const QWidget* widget) const {
    const auto found = framed.find(widget);
    return found != framed.end() ? found->second : nullptr;
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    // Leaves room for exactly the one-pixel line that drawPrimitive paints.
    if (metric == PM_MenuPanelWidth && FrameHandlerOf(widget)) return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    // The keyboard passes over greyed and disabled items instead of stopping on them.
    if (hint == SH_Menu_AllowActiveAndDisabled) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const CMenu* handler = element == PE_FrameMenu ? FrameHandlerOf(widget) : nullptr;
    if (!handler) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    painter->save();
    painter->setPen(QPen(qv::ToQColor(handler->GetOwnerDrawFrameColour()), 1));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen reaches one pixel past the rectangle's width and height, so both are cut by
    // one to keep the right and bottom lines inside.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }

  // Reads the index written after the marker: a text ending in "3" gives entries[3]. Null means an
  // ordinary item, which the callers hand to the base style.
  const OwnerDrawEntry* EntryOf(const QStyleOption* option) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || !item->text.startsWith(kOwnerDrawMark)) return nullptr;
    bool ok = false;
    const int index = item->text.mid(kOwnerDrawMark.size()).toInt(&ok);
    if (!ok || index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
    return &entries[static_cast<size_t>(index)];
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    const OwnerDrawEntry* e = type == CT_MenuItem ? EntryOf(option) : nullptr;
    if (!e) return QProxyStyle::sizeFromContents(type, option, size, widget);
    MEASUREITEMSTRUCT m;
    m.CtlType = ODT_MENU;
    m.itemID = e->id;
    m.itemData = e->data;
    // The handler's figures are the whole size; Qt's proposed size is not used.
    e->handler->MeasureItem(&m);
    return QSize(static_cast<int>(m.itemWidth), static_cast<int>(m.itemHeight));
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const OwnerDrawEntry* e = element == CE_MenuItem ? EntryOf(option) : nullptr;
    if (!e) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    CDC dc;
    dc.AttachPainter(painter);
    DRAWITEMSTRUCT d;
    d.CtlType = ODT_MENU;
    d.itemID = e->id;
    d.itemAction = ODA_DRAWENTIRE;
    if (option->state & State_Selected) d.itemState |= ODS_SELECTED;
    if (e->flags & MF_GRAYED) d.itemState |= ODS_GRAYED;
    if (e->flags & MF_DISABLED) d.itemState |= ODS_DISABLED;
    if (e->flags & MF_CHECKED) d.itemState |= ODS_CHECKED;
    // The handler gets pointers to locals of this call, so it must not keep them once DrawItem
    // returns.
    d.hDC = &dc;
    d.painter = painter;
    d.rcItem = qv::FromQRect(option->rect);
    d.itemData = e->data;
    e->handler->DrawItem(&d);
    dc.DeleteDC();
  }
};

// Called for every action that carries a command, so the caller learns of a choice
// however the action is triggered (a click, a key, or a program).
using ActionRegistrar = std::function<void(QAction* action, UINT id)>;

void BuildQMenu(QMenu* qmenu, HMENU h, CMenu* root, HMENU rootHandle, OwnerDrawStyle* style,
                const ActionRegistrar& registrar) {
  MenuData* d = Find(h);
  // A sub-menu destroyed since it was added shows as an empty menu.
  if (!d) return;
  // Qt does not pass a widget's style on to its children, so each sub-menu is given it again by
  // the recursion. The style is not owned by the menu.
  qmenu->setStyle(style);
  // Each menu's own CMenu draws its items. root stands in only for the top menu; a sub-menu with
  // no CMenu attached has no handler, and its items are built as ordinary ones.
  CMenu* handler = d->attached ? d->attached : (h == rootHandle ? root : nullptr);
  for (size_t i = 0; i < d->items.size(); ++i) {
    const MenuItem& item = d->items[i];
    const bool ownerDraw = (item.flags & MF_OWNERDRAW) && handler;
    const bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
    QString text = item.text;
    if (ownerDraw) {
      // The number is taken before the entry is added, so it is the index the entry is about to
      // get: with two entries present the text ends in 2.
      text = kOwnerDrawMark + QString::number(style->entries.size());
      style->entries.push_back({handler, item.id, item.data, item.flags});
    }
    QAction* action = nullptr;
    if ((item.flags & MF_POPUP) && item.sub) {
      QMenu* sub = qmenu->addMenu(text);
      BuildQMenu(sub, item.sub, root, rootHandle, style, registrar);
      action = sub->menuAction();
    } else if ((item.flags & MF_SEPARATOR) && !ownerDraw) {
      // A plain separator has no command, state or default to set, so the rest of the loop is
      // skipped.
      qmenu->addSeparator();
      continue;
    } else {
      action = qmenu->addAction(text);
      action->setData(item.id);
      registrar(action, item.id);
      if (item.flags & MF_CHECKED) {
        action->setCheckable(true);
        action->setChecked(true);
      }
      // Owner-drawn separators take room but cannot be chosen.
      if (item.flags & MF_SEPARATOR) action->setEnabled(false);
    }
    if (!enabled) action->setEnabled(false);
    // Either the menu's stored position or the item's own flag makes the default; if several items
    // qualify, the last one built is kept.
    if (static_cast<int>(i) == d->defaultPosition || (item.flags & MF_DEFAULT)) qmenu->setDefaultAction(action);
    if (ownerDraw) style->framed[qmenu] = handler;
  }
}

}  // namespace

// ---- CMenu ----------------------------------------------------------------------------
CMenu::~CMenu() {
  // A temporary wrapper does not own its menu; it is the menu's data that owns the wrapper.
  if (temporary_ || !m_hMenu) return;
  DestroyMenu();
}

BOOL CMenu::CreatePopupMenu() {
  // Refused only while the present handle is live, so an object whose menu was destroyed elsewhere
  // can be used again.
  if (m_hMenu && Find(m_hMenu)) return FALSE;
  m_hMenu = NewMenu();
  Find(m_hMenu)->attached = this;
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Has to be asked before Destroy, after which the handle finds nothing either way.
  const bool live = Find(m_hMenu) != nullptr;
  Destroy(m_hMenu);
  m_hMenu = nullptr;
  return live ? TRUE : FALSE;
}

BOOL CMenu::Attach(HMENU menu) {
  MenuData* d = Find(menu);
  if (!d) return FALSE;
  // The menu held before is neither destroyed nor told, so detach or destroy that one first. From
  // here on this object's destructor destroys the new one.
  m_hMenu = menu;
  d->attached = this;
  return TRUE;
}

// The menu stays alive and the caller now answers for it; without this call the destructor would
// destroy it.
HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (MenuData* d = Find(h); d && d->attached == this) d->attached = nullptr;
  m_hMenu = nullptr;
  return h;
}

// The result belongs to the menu or to whoever attached it, so it must not be deleted or used
// after the menu is destroyed. Repeated calls return the same wrapper.
CMenu* CMenu::FromHandle(HMENU menu) {
  MenuData* d = Find(menu);
  if (!d) return nullptr;
  if (d->attached) return d->attached;
  if (!d->temporary) {
    d->temporary = std::make_unique<CMenu>();
    d->temporary->temporary_ = true;
    d->temporary->m_hMenu = menu;
  }
  return d->temporary.get();
}

BOOL CMenu::IsMenu(HMENU menu) { return Find(menu) ? TRUE : FALSE; }

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrSubMenu, const CString& text) {
  MenuData* d = Find(m_hMenu);
  if (!d) return FALSE;
  // A sub-menu must be live when added. Its parent owns it from then on, since Destroy follows the
  // item to it.
  if ((flags & MF_POPUP) && !Find(reinterpret_cast<HMENU>(idOrSubMenu))) return FALSE;
  d->items.push_back(MakeItem(flags, idOrSubMenu, text, 0));
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrSubMenu, ULONG_PTR itemData) {
  MenuData* d = Find(m_hMenu);
  if (!d) return FALSE;
  if ((flags & MF_POPUP) && !Find(reinterpret_cast<HMENU>(idOrSubMenu))) return FALSE;
  // This overload forces MF_OWNERDRAW, because the data value takes the place of a text.
  d->items.push_back(MakeItem(flags | MF_OWNERDRAW, idOrSubMenu, CString(), itemData));
  return TRUE;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu, const CString& text) {
  MenuData* d = Find(m_hMenu);
  if (!d) return FALSE;
  if ((flags & MF_POPUP) && !Find(reinterpret_cast<HMENU>(idOrSubMenu))) return FALSE;
  // By command, the new item goes before the one found, in whichever sub-menu that is, so Locate
  // may replace both owner and index.
  MenuData* owner = d;
  int index = static_cast<int>(d->items.size());
  if (flags & MF_BYPOSITION) {
    // A position past the end (-1 among them) appends, as on Windows.
    if (position < static_cast<UINT>(index)) index = static_cast<int>(position);
  } else if (!Locate(m_hMenu, position, MF_BYCOMMAND, &owner, &index)) {
    return FALSE;
  }
  owner->items.insert(owner->items.begin() + index, MakeItem(flags, idOrSubMenu, text, 0));
  // Keeps the default on the same item: with default 2, an insertion at 1 makes it 3. The value -1
  // is below any index and stays.
  if (owner->defaultPosition >= index) ++owner->defaultPosition;
  return TRUE;
}

namespace {
BOOL Modify(HMENU h, UINT position, UINT flags, UINT_PTR idOrSubMenu, const CString& text, ULONG_PTR data) {
  MenuItem* item = Locate(h, position, flags);
  if (!item) return FALSE;
  // The replacement is built whole and written over the old item, so its place in the list, and
  // with it defaultPosition, does not change.
  MenuItem next = MakeItem(flags, idOrSubMenu, text, data);
  // An item that opens a sub-menu keeps it unless a new one is given.
  if (!(flags & MF_POPUP) && item->sub) {
    next.flags |= MF_POPUP;
    next.sub = item->sub;
    next.id = 0xFFFFFFFFu;
  } else if ((flags & MF_POPUP) && item->sub && item->sub != next.sub) {
    // Nothing would refer to the replaced sub-menu any more, so it is destroyed here.
    Destroy(item->sub);
  }
  *item = next;
  return TRUE;
}
}  // namespace

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu, const CString& text) {
  // Clearing the flag turns an owner-drawn item back into one with text.
  return Modify(m_hMenu, position, flags & ~MF_OWNERDRAW, idOrSubMenu, text, 0);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu, ULONG_PTR itemData) {
  return Modify(m_hMenu, position, flags | MF_OWNERDRAW, idOrSubMenu, CString(), itemData);
}

// Unlike DeleteMenu, leaves a sub-menu of the item alive, so its handle can be added elsewhere or
// must be destroyed by the caller.
BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
  MenuData* owner = nullptr;
  int index = -1;
  if (!Locate(m_hMenu, position, flags, &owner, &index)) return FALSE;
  owner->items.erase(owner->items.begin() + index);
  // Removing the default leaves none; removing an earlier item moves it down, so default 3 becomes
  // 2 when item 1 goes.
  if (owner->defaultPosition == index) owner->defaultPosition = -1;
  else if (owner->defaultPosition > index) --owner->defaultPosition;
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
  MenuItem* item = Locate(m_hMenu, position, flags);
  if (!item) return FALSE;
  // Read before the removal, which makes the item pointer invalid.
  HMENU sub = item->sub;
  if (!RemoveMenu(position, flags)) return FALSE;
  if (sub) Destroy(sub);
  return TRUE;
}

UINT CMenu::CheckMenuItem(UINT item, UINT flags) {
  MenuItem* it = Locate(m_hMenu, item, flags);
  if (!it) return 0xFFFFFFFFu;
  const UINT previous = it->flags & MF_CHECKED;
  // Only the check bit is taken from flags, so the item's other state is untouched. The old bit is
  // returned, or 0xFFFFFFFF when there is no such item.
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return previous;
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags) {
  MenuItem* it = Locate(m_hMenu, item, flags);
  if (!it) return 0xFFFFFFFFu;
  const UINT previous = it->flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together, so flags with neither of them enable the item.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return previous;
}

BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition) {
  MenuData* d = Find(m_hMenu);
  if (!d) return FALSE;
  if (item == 0xFFFFFFFFu) { d->defaultPosition = -1; return TRUE; }
  MenuData* owner = nullptr;
  int index = -1;
  // Locate also searches sub-menus, but defaultPosition can only index this menu's own items, so a
  // match further down is refused.
  if (!Locate(m_hMenu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, &owner, &index) || owner != d) return FALSE;
  d->defaultPosition = index;
  return TRUE;
}

UINT CMenu::GetDefaultItem(UINT, BOOL byPosition) const {
  MenuData* d = Find(m_hMenu);
  if (!d || d->defaultPosition < 0) return 0xFFFFFFFFu;
  // Asked for by id, a default that opens a sub-menu gives 0xFFFFFFFF, the same answer as no
  // default.
  return byPosition ? static_cast<UINT>(d->defaultPosition) : d->items[static_cast<size_t>(d->defaultPosition)].id;
}

int CMenu::GetMenuItemCount() const {
  MenuData* d = Find(m_hMenu);
  return d ? static_cast<int>(d->items.size()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const {
  MenuData* d = Find(m_hMenu);
  if (!d || position < 0 || position >= static_cast<int>(d->items.size())) return 0xFFFFFFFFu;
  const MenuItem& item = d->items[static_cast<size_t>(position)];
  // An item that opens a sub-menu has no command, and a separator reports 0, so neither result
  // should be run as one.
  if (item.flags & MF_POPUP) return 0xFFFFFFFFu;
  if (item.flags & MF_SEPARATOR) return 0;
  return item.id;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
  MenuData* owner = nullptr;
  int index = -1;
  const MenuItem* it = Locate(m_hMenu, item, flags, &owner, &index);
  if (!it) return 0xFFFFFFFFu;
  UINT state = it->flags & 0xFFFF;
  if (owner->defaultPosition == index) state |= MF_DEFAULT;
  if (it->sub) {
    MenuData* sub = Find(it->sub);
    // For a sub-menu the count of its items sits above the low byte and replaces the flags there:
    // three items give 0x300 plus the low flags.
    state = (state & 0xFF) | (static_cast<UINT>(sub ? sub->items.size() : 0) << 8);
  }
  return state;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  const MenuItem* it = Locate(m_hMenu, item, flags);
  // A missing item clears text and gives length 0, just as an item with empty text does.
  text = it ? it->text : CString();
  return static_cast<int>(text.size());
}

CString CMenu::GetMenuString(UINT item, UINT flags) const {
  CString text;
  GetMenuString(item, text, flags);
  return text;
}

ULONG_PTR CMenu::GetMenuItemData(UINT item, UINT flags) const {
  const MenuItem* it = Locate(m_hMenu, item, flags);
  return it ? it->data : 0;
}

CMenu* CMenu::GetSubMenu(int position) const {
  MenuData* d = Find(m_hMenu);
  if (!d || position < 0 || position >= static_cast<int>(d->items.size())) return nullptr;
  const MenuItem& item = d->items[static_cast<size_t>(position)];
  // May be a temporary wrapper, under the ownership rule of FromHandle.
  return item.sub ? FromHandle(item.sub) : nullptr;
}

// A class with owner-drawn items overrides these two; the base draws nothing and leaves the
// measurements as they came.
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
COLORREF CMenu::GetOwnerDrawFrameColour() const { return kOwnerDrawFrameColour; }

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT) {
  if (!Find(m_hMenu)) return FALSE;
  // The Qt menus point at this style without owning it, so it has to outlive them; the menu is
  // deleted before the function returns.
  OwnerDrawStyle style;
  // On the heap and watched: the owner (and with it the menu, its child) may be destroyed
  // while the menu runs its own loop, by a timer, a posted message or the session's end.
  QPointer<QMenu> menu = new QMenu(owner ? owner->GetWidget() : nullptr);
  // Written by the triggered handler through a reference, which holds because the connection ends
  // with shown, inside this call.
  UINT chosenId = 0;
  QMenu* shown = menu.data();
  BuildQMenu(shown, m_hMenu, this, m_hMenu, &style, [shown, &chosenId](QAction* action, UINT id) {
    QObject::connect(action, &QAction::triggered, shown, [shown, &chosenId, id] {
      chosenId = id;
      shown->close();
    });
  });
  QPoint at(x, y);
  // Asked for after the items are built, as they decide the size. A menu 120 wide, right-aligned
  // at x 300, starts at 180.
  const QSize size = shown->sizeHint();
  if (flags & TPM_RIGHTALIGN) at.rx() -= size.width();
  else if (flags & TPM_CENTERALIGN) at.rx() -= size.width() / 2;
  if (flags & TPM_BOTTOMALIGN) at.ry() -= size.height();
  else if (flags & TPM_VCENTERALIGN) at.ry() -= size.height() / 2;
  if (Hook()) {
    // The copy keeps the hook callable if it is replaced meanwhile. The zero timer fires once exec
    // runs its event loop, and is dropped if the menu is destroyed first.
    qv::PopupMenuHook hook = Hook();
    QTimer::singleShot(0, shown, [hook, shown] { hook(shown); });
  }
  const QAction* chosen = shown->exec(at);
  if (menu.isNull()) return 0;  // gone with its owner: nothing was chosen
  // An action triggered by a program closes the menu without exec returning it, so the recorded id
  // comes first and the returned action is the fallback.
  const UINT id = chosenId != 0 ? chosenId : (chosen ? chosen->data().toUInt() : 0);
  delete menu.data();
  // Dismissing the menu returns 0, so a command with id 0 could not be told from no choice.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
  // Posted rather than sent, so the owner handles the command from its message loop, not within
  // this call.
  if (id != 0 && owner) PostMessage(owner->GetSafeHwnd(), WM_COMMAND, id, 0);
  return TRUE;
}

namespace qv {

void SetPopupMenuHook(PopupMenuHook hook) { Hook() = std::move(hook); }

QAction* FindMenuAction(QMenu* menu, UINT id) {
  if (!menu) return nullptr;
  for (QAction* a : menu->actions()) {
    if (a->menu()) {
      // Searches depth first, so the first action with the id in menu order is returned.
      if (QAction* found = FindMenuAction(a->menu(), id)) return found;
    } else if (!a->isSeparator() && a->data().isValid() && a->data().toUInt() == id) {
      return a;
    }
  }
  return nullptr;
}

}  // namespace qv
