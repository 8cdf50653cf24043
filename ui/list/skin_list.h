#pragma once
// CUList: the plain skinned list of one line per row (25 pixels by default), built
// on the owner-drawn list. Each row has three cells: a key the owner looks rows up
// by (not drawn), the display text and a state text ("N" draws the text grey in GDI
// text mode; "Y" marks a row RemoveMarkedRowByKey may remove). Single selection,
// hover highlight, Up and Down move the selection without telling the parent; a
// click tells the parent WM_USER+3 (first, last), sent at once.
#include "ui/list/list_ctrl.h"

class CUFont;

// The looks the plain list and the pop-up list's rows share.
namespace skinlist {
inline constexpr COLORREF kFilledSelection = RGB(226, 235, 242);
inline constexpr COLORREF kFilledHover = RGB(242, 242, 242);
inline constexpr COLORREF kSelectionOutline = RGB(153, 153, 153);
inline constexpr COLORREF kHoverOutline = RGB(200, 200, 200);
inline constexpr COLORREF kText = RGB(51, 51, 51);
inline constexpr COLORREF kGreyText = RGB(153, 153, 153);  // rows whose state is "N"
inline constexpr int kPlainIndent = 15;                    // the text indent outside the pop-up style
}  // namespace skinlist

class CUList : public CUListCtrl {
 public:
  static constexpr int kDefaultRowHeight = 25;

  CUList();

  void OnInitialUpdate() override;
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return rowHeight_; }
  BOOL OnListKeyDown(UINT key) override;
  BOOL OnSelecting(int first, LPARAM last) override;

  void AddThreeColumnRow(const CString& key, const CString& text, const CString& state);
  void InsertRowAndSelect(int index, const CString& key, const CString& text, const CString& state);
  int FindRowByFirstColumn(const CString& key) const;
  void GetFirstColumnTexts(CStringArray& keys) const;
  CString GetSelectedText() const;
  void RemoveMarkedRowByKey(const CString& key);
  void MoveRowByKey(const CString& key, int index);
  void SetRowHeight(int height);
  void SetTextIndent(int pixels) { textIndent_ = pixels; }
  int GetTextIndent() const { return textIndent_; }
  int GetSelected() const { return selected_; }
  CUFont* GetListFont() const { return listFont_; }
  BOOL UsesGdiText() const { return gdiText_; }
  void SetGdiText(BOOL gdi) { gdiText_ = gdi; }

 protected:
  // The area a row's text is drawn in: the row rectangle less the indent.
  CRect TextAreaOf(const CRect& rowRect) const;
  // Moves the single selection one row (step +1 or -1) the way the keys do.
  void StepSelection(int step);

  CUFont* listFont_ = nullptr;
  int selected_ = -1;
  BOOL gdiText_ = FALSE;
  int rowHeight_ = kDefaultRowHeight;
  int textIndent_ = 0;
};
