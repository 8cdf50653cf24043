#pragma once
// The second generation's profile editor view: the own photo (87 x 87, see the
// base), name and "[position/department]", the status box whose button opens a
// three-row pop-up list of the site's status texts, the profile message (five
// characters), the absence message (twenty, counted inside its box) with its away
// and busy boxes, and the public box. OK stores the absence text and the two box
// flags, sends AbsentMsg, ICN and Nick, sets the state values and closes.
#include <vector>

#include "ui/skin/skin_edit.h"
#include "users/profile/profile_edit_view_base.h"

class CProfileEditView2 : public CProfileEditViewBase {
 public:
  static constexpr int kNicknameLimit = 5;
  static constexpr int kAbsenceLimit = 20;

  CProfileEditView2();

  CUSkinEdit& NicknameEdit() { return nicknameEdit_; }
  CUSkinEdit& AbsenceEdit() { return absenceEdit_; }
  CUSkinCheckBox& AwayBox() { return awayBox_; }
  CUSkinCheckBox& BusyBox() { return busyBox_; }
  CUSkinButton& StatusButton() { return statusButton_; }
  const CStringArray& StatusTexts() const { return statusTexts_; }
  const std::vector<int>& StatusCodes() const { return statusCodes_; }
  int SelectedIndex() const { return selectedIndex_; }
  const CString& CurrentStatusText() const { return currentText_; }
  bool ListOpenFlag() const { return listOpen_; }
  CString NicknameCounterText() const { return nicknameCounter_; }
  CString AbsenceCounterText() const { return absenceCounter_; }
  static CRect StatusBoxRect() { return CRect(80, 200, 185, 230); }

  void OnOK();
  void OnStatusButton();
  // The index a row choice of the pop-up list gives (tests choose through it).
  void ChooseStatus(int index);

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void DrawChrome(CDC* dc, Gdiplus::Graphics* graphics) override { DrawTitleBar(dc, graphics); }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnOkCommand() { OnOK(); }
  LRESULT OnEditChanged(WPARAM, LPARAM);
  void OnOtherPress(CPoint point) override;
  DECLARE_MESSAGE_MAP()

 private:
  void MakeEdit(CUSkinEdit& edit, UINT id, const CString& hint, int limit);
  void MakeBox(CUSkinCheckBox& box, UINT id, const CString& caption);
  void PaintStatusText(QPainter& painter, const QRect& area) const;

  CUSkinButton okButton_;
  CUSkinButton cancelButton_;
  CUSkinEdit nicknameEdit_;
  CUSkinCheckBox awayBox_;
  CUSkinCheckBox busyBox_;
  CUSkinEdit absenceEdit_;
  CUSkinButton statusButton_;
  CString nicknameCounter_;
  CString absenceCounter_;
  CStringArray statusTexts_;
  std::vector<int> statusCodes_;
  CString currentText_;
  int selectedIndex_ = 0;
  bool listOpen_ = false;
  CUFont* textFont_ = nullptr;
  CUFont* smallFont_ = nullptr;
};

// The status text split at its "!IMG:name!" markers: pictures by name, texts between.
struct StatusTextPiece {
  bool picture = false;
  CString text;  // the picture's name, or the text
};
std::vector<StatusTextPiece> SplitStatusText(const CString& text);
CString StatusTextWithoutPictures(const CString& text);
