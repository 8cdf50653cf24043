#pragma once
// The user detail window's frames. CUserDetailWindowInterface is what the factory and
// the opener hold (window kind 8, keyed by the user id); the site's variant number
// picks the look: 2 builds CUserDetailWindow2 around CUserDetailView2, any other
// CUserDetailWindow around CUserDetailView. A frame is topmost for its first second,
// takes its view's resize requests and closes itself when an alert its view opened
// goes, while the view's close-on-alert flag is set.
#include "common/secondary_windows.h"
#include "ui/skin/skin_frame_wnd.h"
#include "users/detail/user_detail_view.h"
#include "users/detail/user_detail_view2.h"

class CUserDetailWindowInterface : public CUSkinFrameWnd, public IUserDetailWindow {
 public:
  // Re-targets the window at another user (the first look; the second keeps its content).
  void ShowUser(const CString&) override {}
  // Stores the user, reads the layout text and creates the frame at rect (its size
  // made the look's own), movable, not resizable, topmost for a second.
  virtual BOOL Open(const CRect& rect, const CString& userId, CWnd* parent);

  CStringArray GetWindowKeys() const override { return CStringArray{userId_}; }
  const CString& UserId() const { return userId_; }
  const CString& LayoutText() const { return layoutText_; }

 protected:
  virtual CSize InitialSize() const = 0;
  int OnCreate(LPCREATESTRUCT cs);
  void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 protected:
  void SetUserId(const CString& id) {
    userId_ = id;
    UpdateFrameKeys(this);
  }

  CString userId_;
  CString layoutText_;
};

class CUserDetailWindow : public CUserDetailWindowInterface {
 public:
  void ShowUser(const CString& userId) override;
  CUserDetailView& View() { return view_; }

 protected:
  CSize InitialSize() const override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnDetailResize(WPARAM wParam, LPARAM lParam);
  LRESULT OnAlertClosed(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CUserDetailView view_;
};

class CUserDetailWindow2 : public CUserDetailWindowInterface {
 public:
  CUserDetailView2& View() { return view_; }

 protected:
  CSize InitialSize() const override { return CSize(kDetailWidth2, kDetailHeight2); }
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnDetailResize(WPARAM wParam, LPARAM lParam);
  LRESULT OnAlertClosed(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CUserDetailView2 view_;
};

// The new size a UM_DETAIL_RESIZE asks for, from the frame's current one: the first
// look takes wParam's words (the height plus 30); the second the same unless bit 15
// or 31 is set (then the size stays), and lParam's words when both are positive.
CSize FirstDetailResize(WPARAM wParam);
CSize SecondDetailResize(WPARAM wParam, LPARAM lParam, CSize current);

// Installs the factory's creator of WindowKind::UserDetails.
void InstallUserDetailWindowCreator();
