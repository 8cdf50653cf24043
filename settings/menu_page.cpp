/*
 * Builds and runs the settings page where the user orders, hides and shows the messenger's tabs,
 * picks the first tab and assembles a personal quick menu. Two layouts share the code, and
 * Second() picks between them in creation, layout, painting and some of the editing rules.
 * OnCreate copies the messenger manager's records into page state, and the mouse and button
 * handlers change only that copy. Apply then turns the copy back into texts and writes those that
 * differ from the ones in force when the page was made. Painting also stores each tab's rectangle,
 * which the mouse handlers use for hit testing, so a tab can be clicked only after it has been
 * drawn.
 */
#include "settings/menu_page.h"

#include <QFile>
#include <algorithm>
#include <QPainter>

#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/draw/draw_text.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"
#include "settings/settings_window_messages.h"
#include "storage/db_emulator.h"
#include "ui/list/popup_list.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_menu.h"
#include "ui/skin/skin_rules.h"
#include "platform/draw/image.h"

// The handlers for creation, size, destruction and the mouse each call the CSettingsPage version
// themselves, so a new one must do so too. The hide and show ids have no entry because OnRButtonUp
// acts on the id the popup menu returns.
BEGIN_MESSAGE_MAP(CConfigurationMenu, CSettingsPage)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_COMMAND(ID_MENU_TAB_EARLIER, &CConfigurationMenu::OnTabEarlier)
  ON_COMMAND(ID_MENU_TAB_LATER, &CConfigurationMenu::OnTabLater)
  ON_COMMAND(ID_MENU_ITEM_REMOVE, &CConfigurationMenu::OnItemRemove)
  ON_COMMAND(ID_MENU_ITEM_ADD, &CConfigurationMenu::OnItemAdd)
  ON_COMMAND(ID_MENU_ITEM_UP, &CConfigurationMenu::OnItemUp)
  ON_COMMAND(ID_MENU_ITEM_DOWN, &CConfigurationMenu::OnItemDown)
  ON_COMMAND(ID_MENU_FIRST_TAB_ARROW, &CConfigurationMenu::OnFirstTabArrow)
END_MESSAGE_MAP()

namespace {

// Label colours are ARGB (0xAARRGGBB) and the device-context colours are COLORREF (0x00BBGGRR).
// Red and blue sit in opposite places, so a value can't be moved from one group to the other
// unchanged.
constexpr Gdiplus::ARGB kText = 0xFF333333;
constexpr Gdiplus::ARGB kSecondListLabel = 0xFF6285A0;
constexpr COLORREF kCaption = RGB(0x3A, 0x76, 0xB3);
constexpr COLORREF kFirstFrame = RGB(0x99, 0x99, 0x99);
constexpr COLORREF kSecondFrame = RGB(0xDD, 0xDD, 0xDD);

// Decides where Write stores the page's values: the configuration database when this is true, the
// user's ini files otherwise.
bool ServerChoosesMenus() { return qv::SiteProfile().Get(&SiteProfileValues::serverMenuConfig) != 0; }

// A one-pixel outline of the box at (x, y) of w × h whose right and bottom lines lie
// at x + w and y + h, just outside a list placed one pixel inside it.
void Frame(CDC* dc, int x, int y, int w, int h, COLORREF colour) {
  // The horizontal lines are w + 1 long so that they cover the corner pixel at x + w. With x = 27
  // and w = 154 the vertical lines lie in columns 27 and 181.
  dc->FillSolidRect(x, y, w + 1, 1, colour);
  dc->FillSolidRect(x, y + h, w + 1, 1, colour);
  dc->FillSolidRect(x, y, 1, h + 1, colour);
  dc->FillSolidRect(x + w, y, 1, h + 1, colour);
}
// Subtracting one puts the right and bottom lines on the last pixels inside the rectangle: for
// left 10 and right 20 the width passed is 9 and the right line falls in column 19.
void Frame(CDC* dc, const CRect& r, COLORREF colour) { Frame(dc, r.left, r.top, r.Width() - 1, r.Height() - 1, colour); }

// A hidden tab is veiled in almost opaque white.
void Veil(CDC* dc, const CRect& r) {
  // The veil is alpha-blended, which needs the painter; without one the tab is left unveiled. The
  // one-pixel inset leaves the edge of the rectangle untouched.
  if (dc->Painter() == nullptr) return;
  dc->Painter()->fillRect(QRect(r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2), QColor(255, 255, 255, 0xE6));
}

}  // namespace

int CConfigurationMenu::OnCreate(LPCREATESTRUCT cs) {
  // A failure of the base class is passed on as -1, which makes window creation fail, so no child
  // is made on a half-built page.
  if (CSettingsPage::OnCreate(cs) == -1) return -1;
  SetWindowText(Text("ST_CONFIGURATION_MENU", u"메뉴/퀵메뉴"));
  // True for the whole second generation, whatever the site profile says. That is why the
  // second-generation branches of OnSize and painting use the quick-menu controls without testing
  // this flag, while the first-generation ones must test it. It has to be set before the controls
  // below are created.
  quickMenuPart_ = Second() || qv::SiteProfile().Get(&SiteProfileValues::settingsWindow).noQuickMenuSettings == 0;
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  font14_ = GETSINGLE(CGdiMgr).GetFont(14, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20, face);
  font16_ = GETSINGLE(CGdiMgr).GetFont(16, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20, face);

  CreateLabel(menuHeading_, QStringLiteral(u"메뉴 설정"), 17, true, kText);
  CreateLabel(orderLabel_, QStringLiteral(u"메뉴 순서 변경"), 16, false, kText);
  CreateLabel(firstTabLabel_, Text("ST_MESSENGER_CONFIG_SUB_MENU_FIRST_LABEL", u"메신저 실행 시 보여지는 첫 화면"), 16,
              false, kText);
  if (quickMenuPart_) {
    const Gdiplus::ARGB listLabel = Second() ? kSecondListLabel : kText;
    CreateLabel(quickHeading_, Text("ST_MESSENGER_CONFIG_QUICK_MENU_LABEL", u"퀵메뉴 설정"), 17, true, kText);
    CreateLabel(allLabel_, Text("ST_MESSENGER_CONFIG_ALL_QUICK_MENU_LABEL", u"전체 퀵메뉴"), 16, false, listLabel);
    CreateLabel(myLabel_, Text("ST_MESSENGER_CONFIG_SELECT_QUICK_MENU_LABEL", u"나의 퀵메뉴"), 16, false, listLabel);
  }
  CreateFirstTabChooser();
  CreateTabRecords();
  if (quickMenuPart_) CreateQuickMenuLists();
  CreateArrow(earlier_, "btn_circle_arrow_left.png", "pop_btn_left.png", ID_MENU_TAB_EARLIER);
  CreateArrow(later_, "btn_circle_arrow_right.png", "pop_btn_right.png", ID_MENU_TAB_LATER);
  if (quickMenuPart_) {
    CreateArrow(remove_, "btn_circle_arrow_left.png", "pop_btn_left.png", ID_MENU_ITEM_REMOVE);
    CreateArrow(add_, "btn_circle_arrow_right.png", "pop_btn_right.png", ID_MENU_ITEM_ADD);
    CreateArrow(up_, "btn_circle_arrow_up.png", "pop_btn_up.png", ID_MENU_ITEM_UP);
    CreateArrow(down_, "btn_circle_arrow_down.png", "pop_btn_down.png", ID_MENU_ITEM_DOWN);
  }
  if (Second()) selectionMarker_ = qv::ReadImageFile(GetSkinImagePath("pop_img_navimenu_selected.png"));
  return 0;
}

void CConfigurationMenu::CreateLabel(CUSkinLabel& label, const CString& text, int size, bool bold,
                                     Gdiplus::ARGB colour) {
  // Labels, buttons and lists are created with an empty rectangle; OnSize gives them their places,
  // so a new control needs a line there as well.
  label.CreateLabel(CRect(), this, 0xFFFFFFFF, colour, size, 0, bold ? TRUE : FALSE, CString());
  label.SetText(text);
}

void CConfigurationMenu::CreateArrow(CUSkinButton& button, const char* firstImage, const char* secondImage, UINT id) {
  button.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(), this, id);
  button.SetSkin(GetSkinImagePath(Second() ? secondImage : firstImage), RGB(255, 255, 255), 0, 16, TRUE);
}

void CConfigurationMenu::CreateFirstTabChooser() {
  const CMessengerMgr& tabs = GETSINGLE(CMessengerMgr);
  if (Second()) {
    firstTabArrow_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(), this, ID_MENU_FIRST_TAB_ARROW);
    firstTabArrow_.SetSkin(GetSkinImagePath("msg_btn_dropdown2.png"), RGB(255, 255, 255), 0, 16, TRUE);
    // tabKeys_ and tabCaptions_ are filled in step, so one index names the same tab in both. The
    // current choice is held as its caption, which ChosenFirstTab turns back into a key.
    for (const MENU_ITEM& record : tabs.TabRecords()) {
      tabKeys_.append(record.key);
      tabCaptions_.append(record.caption);
      if (record.key == tabs.FirstTab()) firstTabCaption_ = record.caption;
    }
    return;
  }
  firstTabList_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(), this, ID_MENU_FIRST_TAB);
  firstTabList_.SetSkin(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                        GetSkinImagePath("form_select_box_disable.png"), 16, RGB(0x33, 0x33, 0x33));
  int current = 0;
  for (const MENU_ITEM& record : tabs.TabRecords()) {
    // The count before AddItem is the index the record is about to get. If no record matches the
    // stored first tab, row 0 stays selected.
    if (record.key == tabs.FirstTab()) current = firstTabList_.GetCount();
    firstTabList_.AddItem(record.key, record.caption);
  }
  firstTabList_.SetCurSel(current);
}

void CConfigurationMenu::CreateTabRecords() {
  const std::vector<MENU_ITEM>& records = GETSINGLE(CMessengerMgr).TabRecords();
  std::vector<MENU_TAB_ENTRY> listed = ListedTabs(records, generation_);
  for (size_t k = 0; k < listed.size(); ++k) {
    // Entry k is paired with record k, so this relies on ListedTabs returning the leading records
    // in their own order. If it skipped or reordered any, tabs would get their neighbours' icons.
    const MENU_ITEM& record = records[k];
    CString path;
    // The second generation falls back from the settings icon to the normal one; the first uses
    // its icon only if the file exists, else the pushed one. If the chosen file can't be read the
    // image is null with width 0: painting skips the picture, but the caption still gets a box 20
    // pixels wide.
    if (Second()) path = GetSkinImagePath(!record.settingsIcon.isEmpty() ? record.settingsIcon : record.normalIcon);
    else if (!record.icon.isEmpty() && QFile::exists(GetSkinImagePath(record.icon))) path = GetSkinImagePath(record.icon);
    else path = GetSkinImagePath(record.pushedIcon);
    tabs_.push_back({listed[k], QImage(path), CRect()});
  }
  // These tabs are not listed on the page, yet they are handed to BuildTabOrderText here and again
  // in Apply. Both calls must take the same inputs, otherwise an untouched page would compare as
  // changed and be written.
  tabsAfterQuick_ = TabsAfterQuickTab(records, generation_);
  std::vector<MENU_TAB_ENTRY> entries;
  for (const MENU_CONFIG& config : tabs_) entries.push_back(config.tab);
  keptTabOrder_ = BuildTabOrderText(entries, generation_, tabsAfterQuick_);
}

void CConfigurationMenu::CreateList(CUList& list, const CString& name, UINT id) {
  list.Create(name, CRect(), this, id, RGB(255, 255, 255), Second() ? "scrollbar_alpha.png" : "scrollbar_white.png",
              TRUE, FALSE, FALSE, FALSE, 16);
  // The list is created directly as a child window, so its initial update is run here by hand.
  list.OnInitialUpdate();
}

// The second generation shows a fixed item's key with its "!" and keeps it so.
CString CConfigurationMenu::QuickKeyShown(const QUICK_MENU_ITEM& item) const {
  return Second() ? StoredQuickMenuKey(item) : item.key;
}

void CConfigurationMenu::CreateQuickMenuLists() {
  CMessengerMgr& tabs = GETSINGLE(CMessengerMgr);
  CreateList(allItems_, QStringLiteral(u"메뉴 목록"), ID_MENU_ALL_ITEMS);
  CreateList(myItems_, QStringLiteral(u"선택된 메뉴 목록"), ID_MENU_MY_ITEMS);
  // Both lists use the same columns: key, caption and a "Y" or "N" mark. In this list each row
  // gets "Y"; in the user's list "N" marks a fixed item, which MoveMyItem and MySelectionText read
  // back from the third column.
  for (const QUICK_MENU_ITEM& item : tabs.QuickMenuRecords())
    allItems_.AddThreeColumnRow(QuickKeyShown(item), item.caption, "Y");
  allItems_.RequestRedraw(FALSE);
  CStringArray kept;
  for (const CString& stored : tabs.QuickMenuSelection()) {
    const QUICK_MENU_ITEM* item = FindQuickMenuItem(tabs.QuickMenuRecords(), stored);
    // A stored key without a record gets no row and is left out of the kept text too, so a stale
    // key alone does not make Apply write the selection.
    if (item == nullptr) continue;
    myItems_.AddThreeColumnRow(QuickKeyShown(*item), item->caption, item->shown ? "Y" : "N");
    kept.append(StoredQuickMenuKey(*item));
  }
  // The keys are joined in their stored form because MySelectionText returns that form in both
  // generations, and Apply compares the two texts directly.
  keptSelection_ = kept.join(',');
  myItems_.RequestRedraw(FALSE);
}

void CConfigurationMenu::OnDestroy() {
  CSettingsPage::OnDestroy();
  tabs_.clear();
  selectionMarker_ = QImage();
}

// Tests the rectangles left by the last painting. They are empty until then, and the result is -1
// when no tab is hit.
int CConfigurationMenu::TabAt(CPoint point) const {
  for (size_t k = 0; k < tabs_.size(); ++k)
    if (tabs_[k].rect.PtInRect(point)) return static_cast<int>(k);
  return -1;
}

void CConfigurationMenu::OnLButtonDown(UINT flags, CPoint point) {
  const int hit = TabAt(point);
  // A click beside the tabs keeps the current selection, so the arrow buttons still have a tab to
  // move.
  if (hit >= 0) {
    selectedTab_ = hit;
    Invalidate();
  }
  CSettingsPage::OnLButtonDown(flags, point);
  // The field is only painted, not a window of its own, so a click on it is caught here and opens
  // the same list as the arrow button.
  if (Second() && FirstTabField().PtInRect(point)) OnFirstTabArrow();
}

void CConfigurationMenu::OnRButtonUp(UINT flags, CPoint point) {
  CSettingsPage::OnRButtonUp(flags, point);
  const int hit = TabAt(point);
  if (hit < 0) return;
  selectedTab_ = hit;
  Invalidate();
  // A reference, so the choice below changes the page's own entry. The tab's visibility reaches
  // the settings only when Apply builds the order text.
  MENU_TAB_ENTRY& tab = tabs_[static_cast<size_t>(hit)].tab;
  CMenu menu;
  menu.CreatePopupMenu();
  if (tab.visible) menu.AppendMenu(MF_STRING, ID_MENU_HIDE_TAB, QStringLiteral(u"숨기기"));
  else menu.AppendMenu(MF_STRING, ID_MENU_SHOW_TAB, QStringLiteral(u"보이기"));
  // The mouse position is relative to the page, while the popup menu is placed in screen
  // coordinates.
  CPoint screen = point;
  ClientToScreen(&screen);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, screen.x, screen.y, -1, CString(), CString(), 15, 1);
  // Closing the menu without a choice matches neither id and leaves the tab as it was.
  if (chosen == ID_MENU_HIDE_TAB) tab.visible = 0;
  else if (chosen == ID_MENU_SHOW_TAB) tab.visible = 1;
  Invalidate();
}

void CConfigurationMenu::OnMouseMove(UINT flags, CPoint point) {
  CSettingsPage::OnMouseMove(flags, point);
  if (Second() && FirstTabField().PtInRect(point)) SetCursor(LoadCursor(nullptr, IDC_HAND));
}

void CConfigurationMenu::MoveSelectedTab(int step) {
  if (selectedTab_ < 0) {
    ShowAlertBox(QStringLiteral(u"메뉴를 선택하세요"), GetParent() != nullptr ? GetParent()->GetSafeHwnd() : GetSafeHwnd());
    return;
  }
  // The step is added to the selected index, and a move past either end does nothing. With tab 2
  // selected and a step of -1, entries 2 and 1 change places and the selection becomes 1, so
  // repeated clicks carry the same tab along.
  const int target = selectedTab_ + step;
  if (target < 0 || target >= static_cast<int>(tabs_.size())) return;
  // Swaps the whole entries, so icon and visibility travel with the tab. The rectangles are
  // swapped as well and are right again only after the repaint requested below.
  std::swap(tabs_[static_cast<size_t>(selectedTab_)], tabs_[static_cast<size_t>(target)]);
  selectedTab_ = target;
  Invalidate();
}

void CConfigurationMenu::OnItemRemove() {
  const CString key = myItems_.GetSelectedText();
  if (key.isEmpty()) return;
  myItems_.RemoveMarkedRowByKey(key);
}

void CConfigurationMenu::OnItemAdd() {
  const CString key = allItems_.GetSelectedText();
  // An item can be in the user's list only once. The comparison works because both lists were
  // filled with keys from QuickKeyShown, so a fixed item reads the same in each.
  if (key.isEmpty() || myItems_.FindRowByFirstColumn(key) >= 0) return;
  const QUICK_MENU_ITEM* item = FindQuickMenuItem(GETSINGLE(CMessengerMgr).QuickMenuRecords(), key);
  if (item == nullptr) return;
  myItems_.AddThreeColumnRow(key, item->caption, item->shown ? "Y" : "N");
  myItems_.RequestRedraw(FALSE);
}

// The first generation keeps fixed rows in place: neither they nor a row across them
// move. The second swaps any two neighbours.
void CConfigurationMenu::MoveMyItem(int step) {
  const CString key = myItems_.GetSelectedText();
  if (key.isEmpty()) return;
  const int row = myItems_.GetSelected();
  const int neighbour = row + step;
  if (neighbour < 0 || neighbour >= myItems_.GetRowCount()) return;
  if (!Second()) {
    // With rows marked Y, N, Y, moving the last one up meets the N row and is refused, so a fixed
    // item keeps its position whichever neighbour is moved.
    const auto removable = [this](int r) { return myItems_.GetItemText(r, 2) == QLatin1String("Y"); };
    if (!removable(row) || !removable(neighbour)) return;
    FindQuickMenuItem(GETSINGLE(CMessengerMgr).QuickMenuRecords(), key);
  }
  myItems_.MoveRowByKey(key, neighbour);
  myItems_.RequestRedraw(FALSE);
}

void CConfigurationMenu::OnFirstTabArrow() {
  // The arrow stays flipped while the list is open and is flipped back on every path, whether or
  // not something was chosen.
  firstTabArrow_.FlipImage(TRUE);
  CRect anchor;
  firstTabArrow_.GetWindowRect(&anchor);
  // Widens the button's screen rectangle over the painted field beside it. OnSize puts the
  // button's right edge at 372, so adding 6 brings the anchor to 378 in page terms.
  anchor = CRect(anchor.left - 128, anchor.top - 6, anchor.right + 6, anchor.bottom + 4);
  const int chosen = CPopupList::TrackList(tabCaptions_, 3, this, 25, &anchor, firstTabCaption_, 0, 16);
  // An index outside the captions counts as no choice and keeps the previous caption.
  if (chosen >= 0 && chosen < tabCaptions_.size()) {
    firstTabCaption_ = tabCaptions_.at(chosen);
    Invalidate();
  }
  firstTabArrow_.FlipImage(FALSE);
}

CString CConfigurationMenu::ChosenFirstTab() const {
  if (Second()) {
    const qsizetype at = tabCaptions_.indexOf(firstTabCaption_);
    // If the stored first tab matched no record, the caption is not found and the first tab is
    // taken. Apply then sees a difference and writes that tab even if the user touched nothing.
    const qsizetype index = at < 0 ? 0 : at;
    return index < tabKeys_.size() ? tabKeys_.at(index) : CString();
  }
  const int selected = firstTabList_.GetCurSel();
  return selected >= 0 ? firstTabList_.GetItemKey(selected) : CString("TAB_USER");
}

// The first generation stores a fixed row's key with "!"; the second shows it so.
CString CConfigurationMenu::MySelectionText() const {
  CStringArray keys;
  for (int row = 0; row < myItems_.GetRowCount(); ++row) {
    const CString key = myItems_.GetItemText(row, 0);
    const bool fixed = myItems_.GetItemText(row, 2) == QLatin1String("N");
    // Rows A (Y) and B (N) give "A,!B" in the first generation. In the second, B's key column
    // already holds "!B", so adding the mark again would double it.
    keys.append(!Second() && fixed ? QStringLiteral("!") + key : key);
  }
  return keys.join(',');
}

// Every generation writes where the tab configuration reads, so no change is lost.
bool CConfigurationMenu::Write(const char* configKey, const char* file, const char* section, const char* key,
                               const CString& value) {
  if (ServerChoosesMenus()) CDBEmulator::GetInstance().SetConfigValue(configKey, value);
  else WriteUserIni(section, key, value, file);
  return true;
}

// Compares three values independently and passes only the changed ones to Write; the result is 1
// if at least one was passed on. The first tab is checked against the messenger manager, the other
// two against the texts kept at creation. The quick menu is skipped when its part is absent, since
// its list was never created.
int CConfigurationMenu::Apply() {
  bool wrote = false;
  const CString firstTab = ChosenFirstTab();
  if (firstTab != GETSINGLE(CMessengerMgr).FirstTab()) wrote |= Write("NAVI//TAB_FIRST", "Tab.ini", "TAB", "TAB_FIRST", firstTab);
  if (quickMenuPart_) {
    const CString selection = MySelectionText();
    if (selection != keptSelection_)
      wrote |= Write("QUICK//SELECTLIST", "QuickMenu.ini", "MENU", "SELECTLIST", selection);
  }
  std::vector<MENU_TAB_ENTRY> entries;
  for (const MENU_CONFIG& config : tabs_) entries.push_back(config.tab);
  const CString order = BuildTabOrderText(entries, generation_, tabsAfterQuick_);
  if (order != keptTabOrder_) wrote |= Write("NAVI//LIST", "Tab.ini", "TAB", "TAB_ORDER", order);
  return wrote ? 1 : 0;
}

// Sets two buttons side by side with the right one ending at x. With 20-pixel images, x = 372 and
// a gap of 5, the right button starts at 352 and the left one at 327.
void CConfigurationMenu::PlaceRightPair(CUSkinButton& left, CUSkinButton& right, int x, int y, int gap) {
  const int rw = right.GetImageWidth(), rh = right.GetImageHeight();
  const int lw = left.GetImageWidth(), lh = left.GetImageHeight();
  right.MoveWindow(x - rw, y, rw, rh, TRUE);
  left.MoveWindow(x - rw - gap - lw, y, lw, lh, TRUE);
}

void CConfigurationMenu::OnSize(UINT type, int cx, int cy) {
  CSettingsPage::OnSize(type, cx, cy);
  // Until OnCreate has made the labels there is nothing to place.
  if (menuHeading_.GetSafeHwnd() == 0) return;
  const auto centre = [cx](CUSkinButton& b, int y) {
    b.MoveWindow((cx - b.GetImageWidth()) / 2, y, b.GetImageWidth(), b.GetImageHeight(), TRUE);
  };
  if (!Second()) {
    menuHeading_.MoveWindow(18, 20, cx - 18, 20, TRUE);
    orderLabel_.MoveWindow(28, 50, cx - 28, 20, TRUE);
    PlaceRightPair(earlier_, later_, cx - 28, 50, 5);
    firstTabLabel_.MoveWindow(28, 170, cx / 2 - 28, 20, TRUE);
    firstTabList_.MoveWindow(cx / 2, 167, cx - 28 - cx / 2, 26, TRUE);
    // Without the quick-menu part the controls below were never created, so neither they nor the
    // redraw requests at the end may be reached.
    if (!quickMenuPart_) return;
    quickHeading_.MoveWindow(18, 230, cx - 18, 20, TRUE);
    allLabel_.MoveWindow(28, 260, cx / 2 - 28, 20, TRUE);
    myLabel_.MoveWindow(cx / 2 + 15, 260, cx - cx / 2 - 43, 20, TRUE);
    PlaceRightPair(down_, up_, cx - 28, 260, 5);
    allItems_.MoveWindow(28, 290, cx / 2 - 48, cy - 320, TRUE);
    // As wide as the left list, so that it stays inside its frame (whose right line
    // lies at 2 (cx / 2) - 28) also when the widened page has an odd width.
    myItems_.MoveWindow(cx / 2 + 20, 290, cx / 2 - 48, cy - 320, TRUE);
    const int l = cy - 320;
    // The two buttons stand 4 pixels apart around the middle of the lists: the upper one ends at
    // 288 + l / 2 and the lower one starts at 292 + l / 2, while the lists, starting at 290, have
    // their middle at 290 + l / 2.
    centre(remove_, 260 + l / 2 - remove_.GetImageHeight() + 28);
    centre(add_, 260 + l / 2 + 32);
  } else {
    menuHeading_.MoveWindow(20, 15, cx - 20, 20, TRUE);
    // 80 pixels cut the label's last letter by a pixel; 90 hold it and stay clear of
    // the hint drawn right-aligned beside it.
    orderLabel_.MoveWindow(20, 47, 90, 20, TRUE);
    PlaceRightPair(earlier_, later_, cx - 20, 49, 3);
    // The label ends before the field, which stands at a fixed place, also in a frame
    // grown for the tab row.
    firstTabLabel_.MoveWindow(20, 174, std::min(cx, kSecondGenerationPageWidth) / 2 - 20, 20, TRUE);
    firstTabArrow_.MoveWindow(378 - firstTabArrow_.GetImageWidth() - 6, 171, firstTabArrow_.GetImageWidth(),
                              firstTabArrow_.GetImageHeight(), TRUE);
    quickHeading_.MoveWindow(20, 233, cx - 20, 20, TRUE);
    allLabel_.MoveWindow(20, 265, cx / 2 - 20, 20, TRUE);
    myLabel_.MoveWindow(cx / 2 + 15, 265, cx - cx / 2 - 35, 20, TRUE);
    PlaceRightPair(down_, up_, cx - 20, 268, 3);
    // Follows the frames in PaintSecondGeneration. For a width of 400, (cx - 70) / 2 is 165, so
    // the right list starts at 217 and ends at 379, where its frame's right line is drawn.
    const int f = (cx - 70) / 2 + 52;
    allItems_.MoveWindow(21, 294, (cx - 70) / 2 - 2, cy - 324, TRUE);
    // Its right edge at its frame's right line, 2 ((cx - 70) / 2) + 49, for odd widths too.
    myItems_.MoveWindow(f, 294, (cx - 70) / 2 - 3, cy - 324, TRUE);
    const int l = cy - 324;
    centre(remove_, 265 + l / 2 - remove_.GetImageHeight() + 27);
    centre(add_, 265 + l / 2 + 31);
    // The row of the tabs before the quick menu may not fit the window's 400 pixels
    // (nine tabs need 517): the frame grows as the first generation's does, when the
    // page is laid out, to hold the last caption 7 pixels inside the row's frame.
    const int needed = SecondRowWidth();
    if (cx > 0 && needed > cx) AskFrameToGrow(0, needed + 2);
  }
  allItems_.RequestRedraw(FALSE);
  myItems_.RequestRedraw(FALSE);
}

void CConfigurationMenu::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  if (dc == nullptr) return;
  dc->SetBkMode(TRANSPARENT);
  if (Second()) PaintSecondGeneration(dc);
  else PaintFirstGeneration(dc);
}

void CConfigurationMenu::PaintFirstGeneration(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  Frame(dc, 28, 80, w - 56, 70, kFirstFrame);
  dc->SelectObject(font14_);
  dc->SetTextColor(kCaption);
  // x is the left edge of the current icon. Each tab takes the icon's width plus 30, so
  // neighbouring rectangles touch without overlapping: with 40-pixel icons the first spans 35 to
  // 105 and the second starts at 105.
  int x = 50, neededWidth = 0;
  for (size_t k = 0; k < tabs_.size(); ++k) {
    MENU_CONFIG& config = tabs_[k];
    const int iw = config.image.width(), ih = config.image.height();
    // This rectangle is what TabAt tests, so it must be refreshed in each painting, after a
    // reorder too.
    config.rect = CRect(x - 15, 85, x + iw + 15, ih + 115);
    if (static_cast<int>(k) == selectedTab_) {
      if (dc->Painter() != nullptr)
        dc->Painter()->fillRect(QRect(x - 15, 85, iw + 30, ih + 30), QColor(0x3A, 0x76, 0xB3, 0x32));
      Frame(dc, x - 15, 85, iw + 30, ih + 30, kFirstFrame);
    }
    if (!config.image.isNull() && dc->Painter() != nullptr) dc->Painter()->drawImage(QPoint(x, 90), config.image);
    CRect caption(x - 10, ih + 90, x + iw + 10, ih + 110);
    dc->DrawText(config.tab.caption, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (!config.tab.visible) Veil(dc, config.rect);
    // Overwritten by each tab, so the last one decides. At exactly this page width the row's right
    // frame line, at w - 28, lies 7 pixels beyond the last tab's rectangle.
    neededWidth = x + iw + 50;
    x += iw + 30;
  }
  if (neededWidth > w) AskFrameToGrow(0, neededWidth);
  if (!quickMenuPart_) return;
  Frame(dc, 27, 289, w / 2 - 46, h - 319, kFirstFrame);
  Frame(dc, w / 2 + 19, 289, w / 2 - 47, h - 319, kFirstFrame);
}

// Repeats the horizontal steps of PaintSecondGeneration, starting at 39 and advancing by icon
// width plus 28, so that OnSize knows the width before anything is drawn. Change both together.
// Two 40-pixel icons give 107 + 40 + 38 = 185; no tabs give 0 and the frame is not asked to grow.
int CConfigurationMenu::SecondRowWidth() const {
  int x = 39, right = 0;
  for (const MENU_CONFIG& config : tabs_) {
    right = x + config.image.width() + 38;
    x += config.image.width() + 28;
  }
  return right;
}

void CConfigurationMenu::PaintSecondGeneration(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  dc->SelectObject(font14_);
  dc->SetTextColor(RGB(0x00, 0x75, 0xC5));
  // Ends the hint before the pair of order buttons, whose left image is the same as that of
  // remove_. With 20-pixel images and a width of 400 the hint ends at 328 and the pair starts at
  // 337.
  const int hintRight = w - 32 - 2 * remove_.GetImageWidth();
  CRect hint(20, 52, hintRight, 72);
  dc->DrawText(QStringLiteral(u"메뉴 선택 후 순서를 변경하세요."), &hint, DT_RIGHT | DT_SINGLELINE);
  Frame(dc, 20, 72, w - 41, 75, kSecondFrame);
  dc->SetTextColor(kCaption);
  int x = 39;
  for (size_t k = 0; k < tabs_.size(); ++k) {
    MENU_CONFIG& config = tabs_[k];
    const int iw = config.image.width(), ih = config.image.height();
    // Neighbouring rectangles leave 8 pixels between them here, and a click in that gap selects
    // nothing.
    config.rect = CRect(x - 10, 80, x + iw + 10, ih + 109);
    if (static_cast<int>(k) == selectedTab_ && !selectionMarker_.isNull() && dc->Painter() != nullptr)
      dc->Painter()->drawImage(QPoint(x - 10, 80), selectionMarker_);
    if (!config.image.isNull() && dc->Painter() != nullptr) dc->Painter()->drawImage(QPoint(x, 86), config.image);
    CRect caption(x - 10, ih + 88, x + iw + 10, ih + 108);
    dc->DrawText(config.tab.caption, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (!config.tab.visible) Veil(dc, config.rect);
    x += iw + 28;
  }
  const CRect field = FirstTabField();
  Frame(dc, field, kSecondFrame);
  dc->SelectObject(font16_);
  dc->SetTextColor(RGB(0, 0, 0));
  // The 30 pixels kept free on the right hold the arrow button; a longer caption is cut with an
  // ellipsis.
  CRect text(field.left + 10, field.top, field.right - 30, field.bottom);
  dc->DrawText(firstTabCaption_, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  // q is the distance between a frame's left and right lines. For a width of 400 it is 164, giving
  // lines at 20 and 184 for the left list and at 215 and 379 for the right one.
  const int q = (w - 70) / 2 - 1;
  Frame(dc, 20, 290, q, h - 320, kSecondFrame);
  Frame(dc, q + 51, 290, q, h - 320, kSecondFrame);
}
