#pragma once
// What both generations of the profile editor's view share: the own photo (asked
// from the photo queue at creation and again after every upload, announced to the
// other windows once after an upload), its mouse rules with the open-file dialog and
// the upload pop-up, the public box and its web notice, and closing the frame.
#include <functional>

#include "ui/skin/skin_button.h"
#include "ui/skin/skin_view.h"
#include "users/profile/profile_photo_area.h"

class CUFont;

class CProfileEditViewBase : public CUSkinView {
 public:
  enum Control : UINT {
    kClose = 1000,
    kOk = 1001,
    kCancel = 1002,
    kStatusList = 1003,
    kPersonalSettings = 1004,
    kNickname = 1007,
    kAwayBox = 1008,
    kBusyBox = 1009,
    kAbsence = 1010,
    kPublicBox = 1011,
    kGradeBox = 1012,
    kStatusButton = 1101,
  };

  int Generation() const { return generation_; }
  CProfilePhotoArea& Photo() { return photo_; }
  bool PhotoHidden() const { return photoHidden_; }
  CUSkinCheckBox& PublicBox() { return publicBox_; }
  bool PhotoChangePending() const { return photoChanged_; }

  // The picture file the user picks, "" when cancelled (a test answers it).
  std::function<CString(CWnd* owner)> choosePhotoFile;

  static constexpr int kMaxPhotoWidth = 1920;
  static constexpr int kMaxPhotoHeight = 1080;

 protected:
  explicit CProfileEditViewBase(int generation);

  // The placeholder, the delete button and the request for the own photo.
  void CreatePhotoArea();
  void RequestOwnPhoto();
  void CreatePublicBox(const CString& image);
  // Changes the public flag and tells the web service, when the box differs from it.
  void ApplyPublicFlag();
  void CloseFrame();
  static CUFont* ViewFont(int height, bool bold);
  // Called for a press that is not on the photo (the second generation's status box).
  virtual void OnOtherPress(CPoint) {}

  int OnCreateBase();
  void OnDestroy();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnCloseCommand();
  LRESULT OnPhotoReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnUploadClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnListSelected(WPARAM, LPARAM) { return 0; }
  DECLARE_MESSAGE_MAP()

 protected:
  CProfilePhotoArea photo_;
  CUSkinCheckBox publicBox_;

 private:
  void RunPhotoAction(CProfilePhotoArea::Action action, bool hand);
  void ChooseNewPhoto();
  void OpenUploader(const CString& path);

  int generation_;
  bool photoHidden_ = false;
  bool photoChanged_ = false;
};
