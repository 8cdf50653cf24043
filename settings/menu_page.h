#pragma once
// The Menu page ("메뉴/퀵메뉴", page 4): the order of the navigation tabs and which of
// them show (the icon row: a click selects, a right click hides or shows, the arrows
// move), the tab shown first at start, and the personal quick menu composed from all
// items (the second generation lists only the tabs before the quick-menu tab and lets
// fixed items move). Apply writes only the settings that differ from what the page
// read, to the store the tab configuration reads (the settings table where the server
// chooses the menus, else Tab.ini and QuickMenu.ini), and returns 1 when it wrote.
#include <QImage>
#include <vector>

#include "settings/menu_page_rules.h"
#include "settings/settings_page.h"
#include "ui/list/skin_list.h"
#include "ui/skin/drop_down_list.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_label.h"

inline constexpr UINT ID_MENU_FIRST_TAB = 1000;
inline constexpr UINT ID_MENU_ALL_ITEMS = 1001;
inline constexpr UINT ID_MENU_MY_ITEMS = 1002;
inline constexpr UINT ID_MENU_TAB_EARLIER = 1003;
inline constexpr UINT ID_MENU_TAB_LATER = 1004;
inline constexpr UINT ID_MENU_ITEM_REMOVE = 1005;
inline constexpr UINT ID_MENU_ITEM_ADD = 1006;
inline constexpr UINT ID_MENU_ITEM_UP = 1007;
inline constexpr UINT ID_MENU_ITEM_DOWN = 1008;
inline constexpr UINT ID_MENU_FIRST_TAB_ARROW = 1100;
// The icon row's pop-up menu.
inline constexpr UINT ID_MENU_HIDE_TAB = 1000;
inline constexpr UINT ID_MENU_SHOW_TAB = 1001;

// One tab of the icon row: its entry, its icon and where it was last painted.
struct MENU_CONFIG {
  MENU_TAB_ENTRY tab;
  QImage image;
  CRect rect;
};

class CConfigurationMenu : public CSettingsPage {
 public:
  explicit CConfigurationMenu(int generation = 1) : generation_(generation) {}

  int Apply() override;

  // What the page shows (for its tests).
  const std::vector<MENU_CONFIG>& Tabs() const { return tabs_; }
  int SelectedTab() const { return selectedTab_; }
  bool HasQuickMenuPart() const { return quickMenuPart_; }
  CUList& AllItems() { return allItems_; }
  CUList& MyItems() { return myItems_; }
  CUDropDownList& FirstTabList() { return firstTabList_; }
  CString FirstTabCaption() const { return firstTabCaption_; }
  static CRect FirstTabField() { return CRect(224, 166, 378, 199); }

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnTabEarlier() { MoveSelectedTab(-1); }
  void OnTabLater() { MoveSelectedTab(+1); }
  void OnItemRemove();
  void OnItemAdd();
  void OnItemUp() { MoveMyItem(-1); }
  void OnItemDown() { MoveMyItem(+1); }
  void OnFirstTabArrow();

 private:
  bool Second() const { return generation_ == 2; }
  void CreateLabel(CUSkinLabel& label, const CString& text, int size, bool bold, Gdiplus::ARGB colour);
  void CreateArrow(CUSkinButton& button, const char* firstImage, const char* secondImage, UINT id);
  void CreateFirstTabChooser();
  void CreateTabRecords();
  void CreateQuickMenuLists();
  void CreateList(CUList& list, const CString& name, UINT id);
  CString QuickKeyShown(const QUICK_MENU_ITEM& item) const;
  int TabAt(CPoint point) const;
  void MoveSelectedTab(int step);
  void MoveMyItem(int step);
  CString ChosenFirstTab() const;
  CString MySelectionText() const;
  bool Write(const char* configKey, const char* file, const char* section, const char* key, const CString& value);
  void PlaceRightPair(CUSkinButton& left, CUSkinButton& right, int x, int y, int gap);
  void PaintFirstGeneration(CDC* dc);
  void PaintSecondGeneration(CDC* dc);
  // The page width the second generation's tab row needs.
  int SecondRowWidth() const;

  int generation_;
  bool quickMenuPart_ = true;
  std::vector<MENU_CONFIG> tabs_;
  CString tabsAfterQuick_;
  int selectedTab_ = -1;
  CString keptTabOrder_, keptSelection_;
  CStringArray tabKeys_, tabCaptions_;
  CString firstTabCaption_;
  QImage selectionMarker_;
  CUFont* font14_ = nullptr;
  CUFont* font16_ = nullptr;

  CUSkinLabel menuHeading_, orderLabel_, firstTabLabel_, quickHeading_, allLabel_, myLabel_;
  CUDropDownList firstTabList_;
  CUSkinButton firstTabArrow_;
  CUSkinButton earlier_, later_, remove_, add_, up_, down_;
  CUList allItems_, myItems_;
};

class CConfigurationMenu2 : public CConfigurationMenu {
 public:
  CConfigurationMenu2() : CConfigurationMenu(2) {}
};
