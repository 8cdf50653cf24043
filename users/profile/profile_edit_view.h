#pragma once
// The first generation's profile editor view ("프로필 관리"): the own photo (see the
// base), the status list ("현재상태 표시 설정"), the profile message with its counter,
// while chatting is among the main functions the absence message with its away and
// busy boxes and counter, and by the site's settings the public box and the grade
// box ("6급 표시"). OK sends ICN and Nick, stores the absence keys and the state
// values and closes; a ticked box with an empty absence text is refused first, with
// nothing sent or stored.
#include "ui/skin/drop_down_list.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_label.h"
#include "users/profile/profile_edit_view_base.h"
#include "users/profile/profile_status.h"

class CProfileEditView : public CProfileEditViewBase {
 public:
  static constexpr int kNicknameLimit = 30;

  CProfileEditView();

  CUDropDownList& StatusList() { return statusList_; }
  CUSkinEdit& NicknameEdit() { return nicknameEdit_; }
  CUSkinEdit& AbsenceEdit() { return absenceEdit_; }
  CUSkinCheckBox& AwayBox() { return awayBox_; }
  CUSkinCheckBox& BusyBox() { return busyBox_; }
  CUSkinCheckBox& GradeBox() { return gradeBox_; }
  CUSkinLabel& NicknameCounter() { return nicknameCounter_; }
  CUSkinLabel& AbsenceCounter() { return absenceCounter_; }
  CUSkinButton& PersonalSettingsButton() { return personalButton_; }
  bool ChatSectionShown() const { return chatSection_; }
  bool EditMode() const { return editMode_; }
  int AbsenceLimit() const { return absenceLimit_; }
  void OnOK();

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnOkCommand() { OnOK(); }
  void OnPersonalSettings();
  LRESULT OnEditChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void CreateButtons();
  void CreateStatusList();
  void CreateNicknameBox();
  void CreateAbsenceSection();
  void CreateGradeBox();
  void FillInitialAbsence();
  CUSkinCheckBox& MakeBox(CUSkinCheckBox& box, UINT id, const CString& caption);
  void MakeEdit(CUSkinEdit& edit, UINT id, const CString& hint, int limit);
  // The y of a row: the first value, or 130 higher with the photo area hidden.
  int RowY(int y) const { return PhotoHidden() ? y - 130 : y; }
  bool Ticked(CUSkinCheckBox& box) const { return box.GetSafeHwnd() != 0 && box.GetCheck() == BST_CHECKED; }
  void PaintSectionBand(QPainter& painter, int y, int cx, const CString& label) const;

  CUSkinButton closeButton_;
  CUSkinButton okButton_;
  CUSkinButton cancelButton_;
  CUSkinButton personalButton_;
  CUDropDownList statusList_;
  CUSkinEdit nicknameEdit_;
  CUSkinLabel nicknameCounter_;
  CUSkinCheckBox awayBox_;
  CUSkinCheckBox busyBox_;
  CUSkinCheckBox gradeBox_;
  CUSkinEdit absenceEdit_;
  CUSkinLabel absenceCounter_;
  CString statusSetting_;
  bool editMode_ = false;
  bool chatSection_ = true;
  bool useRank_ = false;
  int absenceLimit_ = 60;
  CUFont* labelFont_ = nullptr;
};
