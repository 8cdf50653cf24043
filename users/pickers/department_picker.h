#pragma once
// The department picker ("부서 선택"): the departments a department search of the
// users tab found, one radio each. "확인" asks the server for the chosen department's
// path ("PartListRequest"), whose answer goes to the users tab, which opens the chart
// along it; without a choice it says "부서를 선택하세요" and stays. "확인", "취소" and
// the close image empty the picker and hide it: the users tab keeps one and fills it
// again for the next search.
#include <memory>
#include <vector>

#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CUFont;

class CPartListView : public CUSkinView {
 public:
  static constexpr UINT kFirstRadio = 1011;
  static constexpr UINT kOk = 1101;
  static constexpr UINT kCancel = 1102;
  static constexpr int kTitleHeight = 30;
  static constexpr int kRowHeight = 25;

  ~CPartListView() override;
  BOOL CreateView(CWnd* frame);
  void AddDepartment(const CString& id, const CString& name);
  // The departments, the radios, the choice and the widest caption go.
  void Empty();
  // The frame's size for the departments added so far.
  CSize PickerSize();
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  // A radio's or a button's command, as its click sends it.
  void RunCommand(UINT id);

  int ChosenIndex() const { return chosen_; }
  size_t RadioCount() const { return radios_.size(); }
  CUSkinCheckBox& Radio(size_t index) { return *radios_[index]; }
  const CStringArray& DepartmentIds() const { return ids_; }
  CUSkinButton& OkButton() { return ok_; }
  CUSkinButton& CancelButton() { return cancel_; }
  // The radios' ids pass over the two buttons' ids, so that every department can be chosen.
  static UINT RadioId(size_t index);
  static int RadioIndex(UINT id);

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnCommandId(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void Choose(int index);
  void Confirm();
  void CloseFrame();
  int MinimumWidth() const;

  CStringArray ids_;
  std::vector<std::unique_ptr<CUSkinCheckBox>> radios_;
  int chosen_ = -1;
  int widest_ = 0;
  CUSkinButton ok_;
  CUSkinButton cancel_;
  CUFont* titleFont_ = nullptr;
  CUFont* captionFont_ = nullptr;
};

class CPartListWindow : public CUSkinFrameWnd {
 public:
  ~CPartListWindow() override;
  // Creates the frame hidden.
  BOOL Create();
  void AddDepartment(const CString& id, const CString& name) { view_.AddDepartment(id, name); }
  // Sizes the picker for its departments, centres it in the rectangle and shows it.
  void ShowCentered(int left, int top, int right, int bottom);
  CPartListView& View() { return view_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  // The users tab owns the picker.
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()

 private:
  CPartListView view_;
};
