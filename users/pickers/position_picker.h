#pragma once
// The position picker ("직위 선택"): the job positions a department's (or buddy
// group's) members hold, one check box each in two columns under "전체". "쪽지쓰기"
// leaves the ticked positions in the process-wide chosen list and opens a note to the
// department as a whole, limited to those positions; "취소" and the close image only
// close. Closing hides the frame: the users tab keeps one picker and reuses it, and
// is told (UM_FORWARD_USERS_1650) whenever the picker goes out of sight by losing the
// activation.
#include <memory>
#include <vector>

#include "common/position_table.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CUFont;

// The picker's size for a grid; at least kMinimumWidth × kMinimumHeight when shown.
struct PositionPickerGrid {
  int columns = 2;
  int rows = 0;
  int columnWidth = 55;
};
CSize PositionPickerSize(const PositionPickerGrid& grid);
CSize PositionPickerShownSize(const PositionPickerGrid& grid);
// Two columns and as many rows as the positions need.
PositionPickerGrid PositionGridFor(size_t count, int columnWidth);
// Two lists are the same when their codes match in order.
bool HasSamePositions(const std::vector<POSITION_INFO>& a, const std::vector<POSITION_INFO>& b);

class CSelectPositionView : public CUSkinView {
 public:
  static constexpr UINT kAllBox = 1010;
  static constexpr UINT kFirstPositionBox = 1011;
  static constexpr UINT kWriteNote = 1101;
  static constexpr UINT kCancel = 1102;
  static constexpr int kMargin = 20;
  static constexpr int kTitleHeight = 30;
  static constexpr int kRowHeight = 25;

  ~CSelectPositionView() override;
  BOOL CreateView(CWnd* frame, const std::vector<POSITION_INFO>& positions);
  void SetTarget(const CString& id, const CString& name, int groupFlag);
  // New positions: their boxes are made again.
  void SetPositions(const std::vector<POSITION_INFO>& positions);
  void CheckAll();
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  // A box's or a button's command, as its click sends it.
  void RunCommand(UINT id);

  const PositionPickerGrid& Grid() const { return grid_; }
  const std::vector<POSITION_INFO>& Positions() const { return positions_; }
  CUSkinCheckBox& AllBox() { return all_; }
  CUSkinCheckBox& PositionBox(size_t index) { return *boxes_[index]; }
  size_t PositionBoxCount() const { return boxes_.size(); }
  CUSkinButton& WriteButton() { return write_; }
  CUSkinButton& CancelButton() { return cancel_; }
  const CString& TargetId() const { return targetId_; }
  int GroupFlag() const { return groupFlag_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnCommandId(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void MakePositionBoxes();
  void DeletePositionBoxes();
  int MeasureColumnWidth();
  bool AllPositionsChecked() const;
  void FollowPositionBoxes();
  void ToggleAll();
  void WriteNote();
  void CloseFrame();

  std::vector<POSITION_INFO> positions_;
  PositionPickerGrid grid_;
  CUSkinCheckBox all_;
  std::vector<std::unique_ptr<CUSkinCheckBox>> boxes_;
  CUSkinButton write_;
  CUSkinButton cancel_;
  CUFont* titleFont_ = nullptr;
  CString targetId_;
  CString targetName_;
  int groupFlag_ = 0;
  int allState_ = BST_UNCHECKED;
};

class CSelectPositionWnd : public CUSkinFrameWnd {
 public:
  ~CSelectPositionWnd() override;
  // Creates the frame hidden at the rectangle's corner with a copy of the positions;
  // the owner is the window told when the picker hides.
  BOOL Create(const RECT& rect, HWND owner, const std::vector<POSITION_INFO>& positions);
  void SetTarget(const CString& id, const CString& name, int groupFlag) { view_.SetTarget(id, name, groupFlag); }
  // Other positions than those shown (by code) make the boxes again.
  void UpdatePositions(const std::vector<POSITION_INFO>& positions);
  // Sizes the frame, puts its top-left corner at (x, y), shows it with every box ticked.
  void ShowAt(int x, int y);
  // Marks it shown and moves it back inside the work area.
  void FitToScreen();
  bool IsPickerShown() const { return shown_; }
  CSelectPositionView& View() { return view_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  // The users tab owns the picker.
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()

 private:
  CSelectPositionView view_;
  std::vector<POSITION_INFO> initial_;
  HWND owner_ = 0;
  bool shown_ = false;
};
