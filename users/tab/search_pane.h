#pragma once
// CTransparentSearchPane: the floating pane under the users tab's search bar in the
// total-search mode ("QuorvexDesk Search Pane"). One 34-pixel row per criterion: an
// AND switch (1011, adds a row), an OR switch (1012, adds an input to its row), the
// field list (1004, the tab's search type names) and the row's inputs (1001, the
// row's number as their command id). Each row gives "code=word||word" for the
// search, the code by the field's position among the seven default codes or the
// site's ADD_SEARCH_FIELD. Opaque until the mouse has been over it once, it then
// turns half transparent whenever the mouse is neither over it nor within 44 pixels
// above it (the search bar), polled every 100 ms. Removing its last input tells the
// tab, which closes it. User-interface thread only.
#include <memory>
#include <vector>

#include "platform/window/wnd.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"

class CPen;
class CBrush;

class CTransparentSearchPane : public CWnd {
 public:
  static constexpr UINT kAndSwitchId = 1011;
  static constexpr UINT kOrSwitchId = 1012;
  static constexpr UINT kFieldListId = 1004;
  static constexpr UINT_PTR kFadeTimer = 1000;
  static constexpr int kRowHeight = 34;
  static constexpr BYTE kFadedAlpha = 127;
  static constexpr BYTE kOpaqueAlpha = 255;

  CTransparentSearchPane() = default;
  ~CTransparentSearchPane() override;

  BOOL Create(CWnd* owner, COLORREF background, COLORREF border, const CStringArray& searchTypeNames);
  // The pane's top in screen coordinates (kept as an offset from the owner's top);
  // a pane without rows gets its first.
  void SetTop(int x, int y, int width);
  void AddCriterionRow();
  // One "code=a||b" per row with any text, in row order.
  void BuildCriteria(CStringArray& criteria) const;

  // What tests and the tab look at.
  int RowCount() const { return static_cast<int>(rows_.size()); }
  int InputCount(int row) const { return static_cast<int>(rows_.at(row).inputs.size()); }
  CUSearchTextInput& Input(int row, int index) { return *rows_.at(row).inputs.at(index); }
  CUSkinButton& AndSwitch(int row) { return *rows_.at(row).andSwitch; }
  CUSkinButton& OrSwitch(int row) { return *rows_.at(row).orSwitch; }
  CUSkinComboBox& FieldList(int row) { return *rows_.at(row).fields; }
  bool IsFaded() const { return faded_; }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  void OnAndSwitch();
  void OnOrSwitch();
  LRESULT OnFieldChosen(WPARAM, LPARAM);
  LRESULT OnRelayout(WPARAM, LPARAM);
  LRESULT OnInputDelete(WPARAM, LPARAM);

 private:
  struct Row {
    std::unique_ptr<CUSkinButton> andSwitch;
    std::unique_ptr<CUSkinButton> orSwitch;
    std::unique_ptr<CUSkinComboBox> fields;
    std::vector<std::unique_ptr<CUSearchTextInput>> inputs;
    int chosenField = -1;
  };
  std::unique_ptr<CUSearchTextInput> MakeInput(int commandId);
  void DestroyRow(Row& row);
  void Fade();
  CString FieldCode(int position) const;

  CWnd* owner_ = nullptr;
  COLORREF background_ = 0;
  COLORREF border_ = 0;
  int nextRowId_ = 0;
  CPen* borderPen_ = nullptr;
  CBrush* backgroundBrush_ = nullptr;
  int topOffset_ = 0;
  CStringArray typeNames_;
  bool faded_ = false;
  bool notYetEntered_ = true;
  std::vector<Row> rows_;
};
