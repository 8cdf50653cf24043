#pragma once
// CRichList: the list of options of the settings pages and of the notification
// choice window. A row is one option: a yes/no option with a check box, or an option
// with a few choices shown as radio buttons under its label. A row marked "[H]" is
// hidden (0 high, never reached), one marked "[D]" is fixed (grey, no clickable
// marks). Mouse and keys change the current value; a label that does not fit shows
// its whole text in the tooltip; the owner reads the values back by key.
//
// Row cells: 0 key, 1 a second value of the owner, 2 label, 3 choices joined with
// "/" (each "value\label"), 4 number of choices ("0" for yes/no), 5 current value,
// 6 marker.
#include <memory>
#include <vector>

#include "ui/list/list_ctrl.h"
#include "ui/skin/skin_tooltip.h"

class CUFont;

// The clickable area of one mark, rebuilt by every painting pass.
struct RICH_LIST_FIELD {
  int row = -1;
  int left = 0, top = 0, right = 0, bottom = 0;
  int choice = 0;
  int selected = 0;
  int isCheckMark = 0;
  bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
  bool operator==(const RICH_LIST_FIELD&) const = default;
};

// The tip area of a label, rebuilt by every painting pass.
struct TOOLTIP_FIELD {
  CString text;
  CString secondText;  // shown instead of the label when not empty
  int left = 0, top = 0, right = 0, bottom = 0;
  int row = -1;
  bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

class CRichList : public CUListCtrl {
 public:
  static constexpr int kLineHeight = 22;
  static constexpr int kRowBase = 32;

  CRichList();
  ~CRichList() override;

  void AddJoinedRow(const CString& key, const CString& secondValue, const CString& label, const CStringArray& choices,
                    const CString& value, const CString& marker);
  CString GetColumn5ByKey(const CString& key) const;
  CString GetColumn6ByKey(const CString& key) const;
  int CollectKeysAndValues(CStringArray& keys, CStringArray& values) const;

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  void BeginRedraw() override;
  int GetRowHeight(CDC* dc, int row) override;
  BOOL WantsButtonDown() override { return TRUE; }
  BOOL OnListKeyDown(UINT key) override;

  // What the screen reader is told about a row; empty for a row without a mark.
  CString SpokenTextOf(int row) const;
  int GetCurrentRow() const { return currentRow_; }
  void SetGdiText(BOOL gdi) { gdiText_ = gdi; }
  const std::vector<RICH_LIST_FIELD>& HotFields() const { return hotFields_; }
  const std::vector<TOOLTIP_FIELD>& LabelTips() const { return labelTips_; }
  // The list width at which every shown row's label stands whole beside its mark,
  // the scroll bar included.
  int WidthForWholeLabels();
  CUToolTip& ToolTip() { return tooltip_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  LRESULT OnPointerMoved(WPARAM x, LPARAM y);
  LRESULT OnPress(WPARAM x, LPARAM y);
  LRESULT OnRelease(WPARAM x, LPARAM y);
  LRESULT OnDoubleClick(WPARAM row, LPARAM);
  LRESULT OnTooltipClicked(WPARAM x, LPARAM y);

 private:
  CString Cell(int row, int column) const;
  bool IsHidden(int row) const { return Cell(row, 6) == QLatin1String("[H]"); }
  bool IsFixed(int row) const { return Cell(row, 6) == QLatin1String("[D]"); }
  const RICH_LIST_FIELD* FirstFieldOf(int row) const;
  void ToggleValue(int row);
  void SpeakRow(int row) const;
  void MoveCurrentRow(int row);
  int DrawMark(Gdiplus::Graphics* graphics, int row, int left, int y0, bool fixed);
  void DrawLabel(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int right, int y0, bool fixed);
  void DrawChoices(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int right, int y0, bool fixed);
  void DrawText(Gdiplus::Graphics* graphics, CDC* dc, const CString& text, const CRect& gdiplusRect,
                const CRect& gdiRect, bool fixed);

  CUFont* font_ = nullptr;
  std::unique_ptr<Gdiplus::Image> checkImage_;
  std::unique_ptr<Gdiplus::Image> radioImage_;
  std::unique_ptr<Gdiplus::Image> listIcon_;
  CUToolTip tooltip_;
  std::vector<RICH_LIST_FIELD> hotFields_;
  std::vector<TOOLTIP_FIELD> labelTips_;
  bool hasPressed_ = false;
  RICH_LIST_FIELD pressed_;
  int currentRow_ = -1;
  BOOL gdiText_ = FALSE;
};
