#pragma once
// The buddy-list editor ("내목록 추가 - 위치 지정", window kind 16): the users to file
// on the left, the own buddy groups on the right. OK files every user not yet in the
// chosen group (UserAdd, or AddCommonGroupMember for the shared group "9999"), adds
// the entries to the local store's lists, tells the users tab's buddy tree and
// closes; the add-top-group button creates a group at once (GroupAdd). Group "1",
// and outside the shared-group edition "9999" and the groups under either, are
// refused as targets. First generation: 480 x 500, no smaller.
#include <memory>

#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"
#include "users/buddies/edit_buddy_tree.h"

class CSelectedUserList;
class CUFont;

// What the factory's creator of WindowKind::BuddyEditor finds in its request's args.
struct BUDDY_EDITOR_OPEN {
  HWND parent = 0;
  CStringArray ids;
  CStringArray names;
};

class CEditBuddyView : public CUSkinView {
 public:
  enum Control : UINT { kTree = 1000, kList = 1001, kClose = 1002, kOk = 1003, kCancel = 1004, kAddTopGroup = 1005 };

  CEditBuddyView();
  ~CEditBuddyView() override;
  void SetUsers(const CStringArray& ids, const CStringArray& names);
  CEditBuddyTree& Tree() { return tree_; }
  CSelectedUserList& List() { return *list_; }
  void OnAddUsers();
  void OnAddTopGroup();
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  void MakeButton(CUSkinButton& button, UINT id, const CString& caption, const CString& image, COLORREF text);
  bool RefusedTarget(const CString& groupId);
  void FileUser(const CString& userId, const CString& groupId);

  CEditBuddyTree tree_;
  std::unique_ptr<CSelectedUserList> list_;
  CUSkinButton closeButton_;
  CUSkinButton okButton_;
  CUSkinButton cancelButton_;
  CUSkinButton addTopGroupButton_;
  CStringArray ids_;
  CStringArray names_;
  CUFont* titleFont_ = nullptr;
  CUFont* textFont_ = nullptr;
};

class CEditBuddyWindow : public CUSkinFrameWnd {
 public:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 500;

  BOOL Open(const CRect& rect, CWnd* parent, const CStringArray& ids, const CStringArray& names);
  CEditBuddyView& View() { return view_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CEditBuddyView view_;
  CStringArray ids_;
  CStringArray names_;
};

// Installs the factory's creator of the buddy-list editor.
void InstallEditBuddyWindowCreator();
