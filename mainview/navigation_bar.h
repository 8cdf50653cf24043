#pragma once
// The navigation bar of the main view: CUNavigationButtonView, the host the main
// view creates (scroll arrows and background), and CUNavigationButtonBar inside it,
// the horizontally scrolling strip that owns one CUNavigationButton per visible tab
// record. A choice reaches the main view as a posted UM_SELECT_TAB (lParam 1 when
// made with the arrow keys); the main view marks the button back by UM_TAB_HIGHLIGHT.
#include <vector>

#include "mainview/navigation_button.h"
#include "platform/window/view.h"
#include "ui/skin/skin_button.h"

struct drawStyleMainView;
class CBrush;

// To the bar (and to the main view, which passes it on): wParam a counter kind,
// lParam the count.
constexpr UINT UM_TAB_COUNT = WM_USER + 147;
// To the bar, from the view's arrows: wParam 1 left, 0 right.
constexpr UINT UM_NAVI_SCROLL = WM_USER + 256;
// To the bar, from the view's keys: wParam 1 previous, 2 next. (The same number is
// UM_SELECT_TAB to the main view.)
constexpr UINT UM_NAVI_STEP = WM_USER + 257;

// Counter kinds of UM_TAB_COUNT.
inline constexpr int TAB_COUNT_CHAT = 1;
inline constexpr int TAB_COUNT_MESSAGE = 3;
inline constexpr int TAB_COUNT_GROUPWARE = 6;
inline constexpr int TAB_COUNT_TEAMTALK = 7;
inline constexpr int TAB_COUNT_ALARM = 8;
inline constexpr int TAB_COUNT_VIDEO = 9;

class CUNavigationButtonBar : public CWnd {
 public:
  CUNavigationButtonBar();
  ~CUNavigationButtonBar() override;

  BOOL CreateBar(CWnd* view, COLORREF backColour, bool sharedBackground);
  void SetSharedImage(Gdiplus::Image* image);

  // The buttons again from the tab records; counts stay with unchanged captions.
  void Rebuild(bool destroyOld);
  void RefreshChatCounter();
  void SelectInitialTab(const CString& key);
  // The next selection the bar would post to the view is kept instead, for the view to
  // take with TakeHeldSelection (0 when none was made).
  void HoldNextSelection() { holdSelection_ = true; }
  int TakeHeldSelection();
  // The navigation id SelectInitialTab chooses for the key; 0 without any button.
  int InitialTabCommand(const CString& key) const;
  // The same choice read from the tab records, before any bar has its buttons.
  static int InitialTabCommandOfRecords(const CString& key);
  void StepSelection(bool next);
  void EnsureButtonVisible(int commandId);
  void ScrollIfNeeded(int x, int y);
  void UpdateBackgroundOffsets();
  // Pointer drags and the wheel, from the view's pre-translation.
  void BeginDrag(CPoint screenPoint);
  void DragTo(CPoint screenPoint);
  void EndDrag() { dragging_ = false; }
  bool IsDragging() const { return dragging_; }
  void ScrollByWheel(short delta);

  const std::vector<CUNavigationButton*>& Buttons() const { return buttons_; }
  CUNavigationButton* FindButton(int commandId) const;
  int SelectedId() const { return selectedId_; }
  int ScrollPosition() const { return scrollX_; }
  int TotalWidth() const { return static_cast<int>(buttons_.size()) * buttonWidth_; }
  int ButtonWidth() const { return buttonWidth_; }

 protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnTabCommand(UINT id);
  LRESULT OnTabCount(WPARAM wParam, LPARAM lParam);
  LRESULT OnTabHighlight(WPARAM wParam, LPARAM lParam);
  LRESULT OnTabMarkImage(WPARAM wParam, LPARAM lParam);
  LRESULT OnNaviScroll(WPARAM wParam, LPARAM lParam);
  LRESULT OnNaviStep(WPARAM wParam, LPARAM lParam);
  LRESULT OnWheel(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void DestroyButtons();
  void LayoutButtons();
  void PostSelection(int commandId);
  void PublishTotal();
  int ClientWidth() const;
  int IndexOf(int commandId) const;

  drawStyleMainView* style_ = nullptr;
  COLORREF backColour_ = RGB(255, 255, 255);
  CBrush* brush_ = nullptr;
  bool sharedBackground_ = false;
  Gdiplus::Image* sharedImage_ = nullptr;
  int buttonWidth_ = 77;
  std::vector<CUNavigationButton*> buttons_;
  int selectedId_ = -1;
  bool keyboard_ = false;
  bool holdSelection_ = false;
  int heldSelection_ = 0;
  int scrollX_ = 0;
  bool dragging_ = false;
  CPoint dragStart_;
  int dragStartScroll_ = 0;
};

class CUNavigationButtonView : public CView {
 public:
  static constexpr UINT kLeftArrowId = 1015;
  static constexpr UINT kRightArrowId = 1016;

  CUNavigationButtonView();
  ~CUNavigationButtonView() override;

  BOOL CreateNavigationView(CWnd* mainView, COLORREF backColour);
  void SetSharedBackgroundFlag(bool shared) { sharedBackground_ = shared; }
  void SetSharedBackground(Gdiplus::Image* image);

  void OnTabConfigChanged();
  void StepSelection(bool next) { bar_.StepSelection(next); }
  void ScrollToSelected();

  CUNavigationButtonBar& Bar() { return bar_; }
  CUSkinButton& LeftArrow() { return leftArrow_; }
  CUSkinButton& RightArrow() { return rightArrow_; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void OnDraw(CDC* dc) override;
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnSize(UINT type, int cx, int cy);
  void OnLeftArrow();
  void OnRightArrow();
  DECLARE_MESSAGE_MAP()

 private:
  void CreateArrows();

  drawStyleMainView* style_ = nullptr;
  COLORREF backColour_ = RGB(255, 255, 255);
  CBrush* brush_ = nullptr;
  bool sharedBackground_ = false;
  Gdiplus::Image* sharedImage_ = nullptr;
  CUSkinButton leftArrow_;
  CUSkinButton rightArrow_;
  CUNavigationButtonBar bar_;
};
