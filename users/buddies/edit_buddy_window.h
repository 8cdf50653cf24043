#pragma once
// The buddy-list editor ("내목록 추가 - 위치 지정", window kind 16): the users to file
// on the left, the own buddy groups on the right. OK files every user not yet in the
// chosen group (UserAdd, or AddCommonGroupMember for the shared group "9999"), adds
// the entries to the local store's lists, tells the users tab's buddy tree and
// closes; the add-top-group button creates a group at once (GroupAdd). Group "1",
// and outside the shared-group edition "9999" and the groups under either, are
// refused as targets. First generation: 480 x 500, no smaller. The second (400 x 547)
// names a new top group in a field of its own ("┼ 그룹추가", checked against every
// group of the tree), numbers its key in group-order mode 2, refuses only "1" and
// always sends UserAdd.
#include <memory>

#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"
#include "users/buddies/edit_buddy_tree.h"

class CPickedUserStrip;
class CUFont;

// What the factory's creator of WindowKind::BuddyEditor finds in its request's args.
struct BUDDY_EDITOR_OPEN {
  HWND parent = 0;
  CStringArray ids;
  CStringArray names;
};

class CEditBuddyView : public CUSkinView {
 public:
  enum Control : UINT {
    kTree = 1000,
    kList = 1001,
    kClose = 1002,
    kOk = 1003,
    kCancel = 1004,
    kAddTopGroup = 1005,
    kGroupName = 1006,
  };

  explicit CEditBuddyView(int generation = 1);
  ~CEditBuddyView() override;
  void SetUsers(const CStringArray& ids, const CStringArray& names);
  CEditBuddyTree& Tree() { return tree_; }
  CPickedUserStrip& List() { return *list_; }
  CUSkinEdit& GroupNameEdit() { return groupNameEdit_; }
  int Generation() const { return generation_; }
  void OnAddUsers();
  void OnAddTopGroup();
  // The second generation's "┼ 그룹추가": the field's name as a new top group.
  void OnAddGroupFromField();
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  // The second generation's pop-up title bar.
  void DrawChrome(CDC* dc, Gdiplus::Graphics* graphics) override {
    if (generation_ == 2) DrawTitleBar(dc, graphics);
  }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  void MakeButton(CUSkinButton& button, UINT id, const CString& caption, const CString& image, COLORREF text);
  bool RefusedTarget(const CString& groupId);
  void FileUser(const CString& userId, const CString& groupId);
  void AddTopGroup(const CString& name, const CString& order);
  void CreateControls();
  void CreateControls2();
  void Layout2(int cx, int cy);
  void Paint2(QPainter& painter, int w, int h);

  CEditBuddyTree tree_;
  int generation_;
  std::unique_ptr<CPickedUserStrip> list_;
  CUSkinEdit groupNameEdit_;
  CUSkinButton closeButton_;
  CUSkinButton okButton_;
  CUSkinButton cancelButton_;
  CUSkinButton addTopGroupButton_;
  CStringArray ids_;
  CStringArray names_;
  CUFont* titleFont_ = nullptr;
  CUFont* textFont_ = nullptr;
};

// The second generation's view is the same view made as generation 2.
using CEditBuddyView2 = CEditBuddyView;

class QPainter;

// The frame base of both generations: it keeps the users to add and opens the frame.
class CEditBuddyWindowInterface : public CUSkinFrameWnd {
 public:
  virtual BOOL Open(const CRect& rect, CWnd* parent, const CStringArray& ids, const CStringArray& names) = 0;

 protected:
  CStringArray ids_;
  CStringArray names_;
};

class CEditBuddyWindow : public CEditBuddyWindowInterface {
 public:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 500;
  static constexpr int kWidth2 = 400;
  static constexpr int kHeight2 = 547;

  explicit CEditBuddyWindow(int generation = 1) : view_(generation), generation_(generation) {}
  BOOL Open(const CRect& rect, CWnd* parent, const CStringArray& ids, const CStringArray& names) override;
  CEditBuddyView& View() { return view_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CEditBuddyView view_;
  int generation_;
};

// The second generation: the same frame with the 400 x 547 pop-up view.
class CEditBuddyWindow2 : public CEditBuddyWindow {
 public:
  CEditBuddyWindow2() : CEditBuddyWindow(2) {}
};

// Installs the factory's creator of the buddy-list editor.
void InstallEditBuddyWindowCreator();
