#pragma once
// The group move picker ("조직도 이동"): a buddy group dropped on the body of another
// group's row, while groups keep a numbered order, asks whether it goes above, into
// or below that group. "확인" posts UM_MOVE_TO_GROUP to the tree with an owned
// "<dragged>#<target>" text and the choice (0 above, 1 into, 2 below), then closes;
// "취소" and the title's close button close and post nothing. Closing only hides the
// frame: the tree keeps one picker and opens it again for the next drop, so drops do
// not leave windows behind.
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CUFont;

class CMoveGroupView : public CUSkinView {
 public:
  static constexpr UINT kAbove = 1000;
  static constexpr UINT kInto = 1001;
  static constexpr UINT kBelow = 1002;
  static constexpr UINT kOk = 1101;
  static constexpr UINT kCancel = 1102;
  static constexpr int kChoiceInto = 1;

  BOOL CreateView(CWnd* frame, HWND tree);
  // The dragged group's key and the drop target's key; the choice starts at "into".
  void SetMoveItems(const CString& draggedKey, const CString& targetKey);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

  int Choice() const { return choice_; }
  CUSkinCheckBox& Radio(int choice) { return radios_[choice]; }
  CUSkinButton& OkButton() { return ok_; }
  CUSkinButton& CancelButton() { return cancel_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnCommandId(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void Choose(int choice);
  void AnswerTree();

  HWND tree_ = 0;
  CString draggedKey_;
  CString targetKey_;
  int choice_ = kChoiceInto;
  CUSkinCheckBox radios_[3];  // above, into, below
  CUSkinButton ok_;
  CUSkinButton cancel_;
  CUFont* boldFont_ = nullptr;
  CUFont* normalFont_ = nullptr;
};

class CMoveGroupWindow : public CUSkinFrameWnd {
 public:
  static constexpr int kWidth = 250;
  static constexpr int kHeight = 200;

  ~CMoveGroupWindow() override;
  // Creates the frame hidden at the screen rectangle; the tree is the one answered.
  BOOL Create(const RECT& rect, HWND tree);
  // Places the picker at the rectangle, asks about the two keys, keeps it in the
  // work area and brings it to the front.
  void Ask(const RECT& rect, const CString& draggedKey, const CString& targetKey);
  CMoveGroupView& View() { return view_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  // The tree owns the picker: its window going away must not delete it.
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()

 private:
  CMoveGroupView view_;
  HWND tree_ = 0;
};
