#pragma once
// The my-information editor ("사용자정보 변경", window kind 39): the own office
// number, mobile number (digits only) and e-mail address as the organisation cache
// holds them (items 3, 5 and 6 of the own record's "#"-separated detail text).
// "수정" sends one MODMYINFO line and closes; nothing changes locally until the
// server tells the new record. Escape does not close it.
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_label.h"
#include "ui/skin/skin_view.h"

class CUFont;

// The three values the editor shows for a detail text (empty where it has no item).
struct MyInfoValues {
  CString phone;
  CString mobile;
  CString email;
};
MyInfoValues MyInfoValuesOf(const CString& detailText);
// "MODMYINFO\t<id>\t<phone>\t<mobile>\t<e-mail>", each value without tabs and form feeds.
CString ModMyInfoLine(const CString& ownId, const MyInfoValues& values);

class CModUserInfoView : public CUSkinView {
 public:
  enum Control : UINT { kClose = 1000, kModify = 1001, kCancel = 1002, kPhone = 1003, kMobile = 1004, kEmail = 1005 };

  CUSkinEdit& PhoneEdit() { return phoneEdit_; }
  CUSkinEdit& MobileEdit() { return mobileEdit_; }
  CUSkinEdit& EmailEdit() { return emailEdit_; }
  void OnModify();
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  void MakeRow(CUSkinLabel& label, const CString& caption, CUSkinEdit& edit, UINT id, bool digitsOnly);
  void FillFromOwnRecord();

  CUFont* titleFont_ = nullptr;
  CUSkinButton modifyButton_;
  CUSkinButton cancelButton_;
  CUSkinButton closeButton_;
  CUSkinLabel phoneLabel_;
  CUSkinEdit phoneEdit_;
  CUSkinLabel mobileLabel_;
  CUSkinEdit mobileEdit_;
  CUSkinLabel emailLabel_;
  CUSkinEdit emailEdit_;
};

class CModUserInfoWindow : public CUSkinFrameWnd {
 public:
  virtual BOOL Open(const CRect& rect);
  CModUserInfoView& View() { return view_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CModUserInfoView view_;
};

// Installs the creator of SecondaryWindow::ModUserInfo.
void InstallModUserInfoWindowCreator();
