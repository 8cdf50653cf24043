#pragma once
// The quick-menu bar: a slim frameless tool window beside the main window with one
// icon button per entry of the quick-menu selection. It slides open and closed
// (timers 1000-4000, 5 ms, the "QUICK" style's slide step), collapses to a small
// tab, scrolls its buttons with the wheel and hands every click on a button to the
// quick-menu actions. The main window's frame tells it of every move or resize
// (UM_OWNER_MOVED), and it places itself left or right of the main window as the
// style says. Placement relies on X11 (under Wayland the compositor places windows).
//
// User-interface thread only.
#include <memory>
#include <vector>

#include "common/tab_menu_records.h"
#include "mainview/quick_menu_actions.h"
#include "mainview/quick_menu_button.h"
#include "platform/draw/graphics.h"
#include "platform/window/tool_tip.h"
#include "platform/window/wnd.h"

struct drawStyleQuickMenu;

// To the bar: a badge count (wParam an owned CString of the action, lParam the count).
inline constexpr UINT UM_QUICK_MENU_BADGE = WM_USER + 147;

inline constexpr char kQuickMenuTitle[] = "Quorvex7 Quick Menu";
inline constexpr COLORREF kQuickMenuColourKey = RGB(250, 0, 250);
inline constexpr UINT_PTR kExpandLeftTimer = 1000;
inline constexpr UINT_PTR kCollapseLeftTimer = 2000;
inline constexpr UINT_PTR kExpandRightTimer = 3000;
inline constexpr UINT_PTR kCollapseRightTimer = 4000;

// The site editions' variants of the bar.
struct QuickMenuEdition {
  bool captions = false;       // captions under the icons; item size from the bar width
  bool separatorLine = false;  // a line between the hidden and the shown entries
  bool twoColumns = false;     // two buttons a row, scrolling by two
  bool site11Layout = false;   // settings and add buttons, hidden when collapsed
  static QuickMenuEdition ForSite(const CString& siteCode);
};

class CQuickMenus : public CWnd {
 public:
  // Null services: the client's own, answering to this bar.
  explicit CQuickMenus(std::unique_ptr<IQuickMenuServices> services = nullptr);
  ~CQuickMenus() override;

  // A frameless tool window owned by `owner` (the main window), against its left edge.
  BOOL CreateBar(CWnd* owner);
  void SetBarVisible(bool on);
  // Enabled and beside the main window, but only as its small tab (a click opens it).
  void ShowCollapsed();
  void Expand(bool animate);
  void Collapse(bool animate);
  void Toggle();
  // The buttons again from the quick-menu selection, then a new layout.
  void Rebuild();

  void SetEdition(const QuickMenuEdition& edition) { edition_ = edition; }
  const std::vector<CUQuickMenuButton*>& Buttons() const { return buttonPointers_; }
  int FirstVisible() const { return firstVisible_; }
  int VisibleCount() const { return visibleCount_; }
  int SeparatorTop() const { return separatorTop_; }
  CSize ItemSize() const { return CSize(itemWidth_, itemHeight_); }
  int BarWidth() const { return barWidth_; }
  bool IsCollapsed() const { return collapsed_; }
  bool IsAnimating() const { return animating_; }
  CQuickMenuActions& Actions() { return actions_; }
  // The rectangles the bar takes beside the owner.
  CRect ExpandedRect() const;
  CRect CollapsedRect() const;

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnItemCommand(const CUQuickMenuButton& button);

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnTimer(UINT_PTR id);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnToggleButton();
  LRESULT OnOwnerMoved(WPARAM wParam, LPARAM lParam);
  LRESULT OnBadge(WPARAM wParam, LPARAM lParam);
  LRESULT OnChineseWallDenied(WPARAM wParam, LPARAM lParam);
  LRESULT OnPeerAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnPortalTokenReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnPortalTokenTimeout(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadStyleImages();
  void BuildButtons(bool clearFirst);
  void AddSite11Buttons();
  CUQuickMenuButton* MakeButton(const QUICK_MENU_ITEM& item, UINT id);
  void LayoutButtons(int clientWidth, int clientHeight);
  void ShowVisibleButtons();
  void HideAllButtons();
  void ApplyColourKeyMask();
  void FinishCollapse();
  void GoWithOwner(bool on);
  void ShowBesideMainView();
  CRect OwnerRect() const;
  bool LeftSide() const;
  int EdgeOffset() const;
  int SlideStep() const;
  int ImageHeight(const std::unique_ptr<Gdiplus::Image>& image) const;
  CUQuickMenuButton* ButtonOfWindow(HWND hwnd) const;

  std::unique_ptr<IQuickMenuServices> services_;
  CQuickMenuActions actions_;
  drawStyleQuickMenu* style_ = nullptr;
  QuickMenuEdition edition_;
  std::vector<std::unique_ptr<CUQuickMenuButton>> buttons_;
  std::vector<CUQuickMenuButton*> buttonPointers_;
  std::unique_ptr<CUQuickMenuButton> addButton_;
  std::unique_ptr<CUQuickMenuButton> settingsButton_;
  CToolTipCtrl tooltip_;
  std::unique_ptr<Gdiplus::Image> topImage_, middleImage_, bottomImage_, smallImage_, captionImage_, lineImage_;
  CWnd* owner_ = nullptr;
  HWND pressed_ = 0;
  int itemWidth_ = 0;
  int itemHeight_ = 0;
  bool itemSizeFixed_ = false;
  int barWidth_ = 0;
  bool animating_ = false;
  int separatorTop_ = -1;
  int firstVisible_ = 0;
  int visibleCount_ = 0;
  bool collapsed_ = false;
  bool barEnabled_ = true;
};
