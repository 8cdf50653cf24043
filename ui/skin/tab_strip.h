#pragma once
// CUTab: a strip of text tabs standing on its bottom edge, drawn from a tab picture
// used in quarters (a left cap, a middle slice stretched under the label, and a
// right half that holds the close box). The note box uses it scrollable (previous
// and next buttons, a close menu on the right button, close boxes); the second
// note tab and the conference tab use it plain, tabs overlapping by one pixel.
//
// The strip owns the titles and the selection. A title "key$label" shows only the
// label, while the parent is always handed the whole title. Geometry for hit tests
// is that of the last layout (every paint lays the strip out again).
#include <memory>
#include <vector>

#include "platform/draw/graphics.h"
#include "platform/window/wnd.h"
#include "ui/skin/skin_button.h"

class CUFont;

// Sent to the parent when a tab was selected by the user or the buttons: wParam a
// const CString* of the whole title, valid only during the call.
constexpr UINT UM_TAB_SELECTED = WM_USER + 257;
// Posted to the parent when the selected tab or all tabs were closed.
constexpr UINT UM_TAB_CLOSED = WM_USER + 643;

// The right-click menu's commands.
constexpr UINT ID_TAB_CLOSE_CURRENT = 1000;
constexpr UINT ID_TAB_CLOSE_ALL = 1001;

// ScrollTabs kinds.
constexpr int TAB_SCROLL_PREVIOUS = 1;
constexpr int TAB_SCROLL_NEXT = 2;
constexpr int TAB_SCROLL_ADDED = 3;
constexpr int TAB_SCROLL_REMOVED = 4;

class CUTab : public CWnd {
 public:
  CUTab();
  ~CUTab() override;

  // pictureNames: exactly six names (normal, hover, selected, then a second set)
  // replace the defaults; null or another count keeps them.
  virtual BOOL Create(const RECT& rect, CWnd* parent, BOOL scrollable, BOOL closable,
                      const CStringArray* pictureNames = nullptr);

  void AddTab(const CString& title);
  void SetTabTitle(int index, const CString& title);
  CString GetSelectedTitle() const;
  int HasTab(const CString& title) const;
  // Selects a tab without telling the parent (-1 for none).
  void SetSelected(int index);
  void ScrollTabs(int kind);

  void SetTextColors(COLORREF normal, COLORREF selected) {
    normalTextColour_ = normal;
    selectedTextColour_ = selected;
  }
  void SetBottomLineColor(COLORREF colour) { bottomLineColour_ = colour; }

  // The label a title shows: the text after the first "$", else the whole title.
  static CString LabelOf(const CString& title);

  const CStringArray& Titles() const { return titles_; }
  int GetSelected() const { return selected_; }
  int GetHover() const { return hover_; }
  int FirstVisible() const { return firstVisible_; }
  int LastVisible() const { return lastVisible_; }
  int TextWidthLimit() const { return textWidthLimit_; }
  // Entry i belongs to tab FirstVisible() + i.
  const std::vector<CRect>& TabRects() const { return tabRects_; }
  const std::vector<CRect>& CloseBoxRects() const { return closeRects_; }
  const CRect& PreviousButtonRect() const { return previousRect_; }
  const CRect& NextButtonRect() const { return nextRect_; }
  // The label width each drawn tab got (after the text width limit).
  const std::vector<int>& LabelWidths() const { return labelWidths_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnPreviousButton();
  void OnNextButton();
  DECLARE_MESSAGE_MAP()

 private:
  // One tab as the layout placed it: the picture parts and the caption box.
  struct PlacedTab {
    int index = 0;
    int pictureLeft = 0;  // where the left cap starts (plain tabs sit i pixels left)
    int tabWidth = 0;
    int middleWidth = 0;
    int rightHalfLeft = 0;
    int labelWidth = 0;
  };

  void LayOut();
  void LayOutScrollable(CDC* dc, const CRect& client);
  void LayOutPlain(CDC* dc, const CRect& client);
  bool ScrollModeActive() const;
  Gdiplus::Image* PictureFor(int index) const;
  CUFont* FontFor(int index) const;
  int MeasureGdi(CDC* dc, int index) const;
  int MeasureGdiPlus(CDC* dc, int index) const;
  // Label width in the paint's font plus three quarters of the picture.
  int ScrollWidthOf(CDC* dc, int index) const;
  int ButtonsWidth() const;
  void ScrollPrevious();
  void ScrollNext();
  void ScrollToAdded();
  void ScrollAfterRemoval();

  void PaintTab(CDC* dc, Gdiplus::Graphics& graphics, const PlacedTab& tab, int top);
  void PaintCaption(CDC* dc, Gdiplus::Graphics& graphics, int index, const CRect& gdiPlusBox, const CRect& gdiBox);
  void PaintButton(Gdiplus::Graphics& graphics, Gdiplus::Image* image, const CRect& rect, int hover);

  void SelectAndTell(int index);
  void TellSelection();
  void CloseTab(int index);
  void ShowCloseMenu();
  void CloseCurrentFromMenu();
  void CloseAll();
  int TabAt(CPoint point) const;
  int CloseBoxAt(CPoint point) const;
  void TrackLeave();

  std::unique_ptr<Gdiplus::Image> pictures_[6];
  std::unique_ptr<Gdiplus::Image> previousPicture_;
  std::unique_ptr<Gdiplus::Image> nextPicture_;
  CRect previousRect_;
  CRect nextRect_;
  int previousHover_ = 0;
  int nextHover_ = 0;
  CUSkinButton previousButton_;
  CUSkinButton nextButton_;
  CStringArray titles_;
  int selected_ = -1;
  // Starts with no tab under the mouse (the tab picture must not show hovered
  // before the pointer ever came near).
  int hover_ = -1;
  int firstVisible_ = 0;
  int lastVisible_ = -1;
  CUFont* normalFont_ = nullptr;
  CUFont* boldFont_ = nullptr;
  COLORREF normalTextColour_ = RGB(0, 0, 0);
  COLORREF selectedTextColour_ = RGB(0, 117, 203);
  int textWidthLimit_ = 0;
  std::vector<CRect> closeRects_;
  std::vector<CRect> tabRects_;
  std::vector<int> labelWidths_;
  std::vector<PlacedTab> placed_;
  BOOL scrollable_ = FALSE;
  BOOL closable_ = FALSE;
  CString pictureNames_[6];
  BOOL tracking_ = FALSE;
  COLORREF bottomLineColour_ = RGB(101, 101, 107);
};
