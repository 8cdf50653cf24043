#pragma once
// CUOnlyGroupTreeView: the split layout's tree of departments or groups only. It keeps
// every user copy as any tree does but never shows user rows itself: the users of the
// selected group (its current group) are shown in a companion user list beside it,
// which shares the tree's selection records and is kept up to date by the tree.
#include "org/tree_view.h"

// What the tree asks of its companion list beyond the owner-drawn list itself.
class CTreeCompanionList : public CUListCtrl {
 public:
  virtual void SetOwnerTree(CUTreeView* tree) = 0;
  virtual void SetSelectionRecords(const std::vector<std::unique_ptr<TREE_ITEM>>* records) = 0;
};

class CUOnlyGroupTreeView : public CUTreeView {
 public:
  ~CUOnlyGroupTreeView() override;
  // Links the companion list (not owned) to the tree, then creates the tree.
  virtual BOOL CreateWithUserList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                                  const CString& fontValue, BOOL layoutFlag, const CString& name1,
                                  const CString& name2, const CString& kind, CTreeCompanionList* list);

  // The list row of the user when its group is the current group (once per pair).
  void showUser(User* user) override;
  // The tree itself shows no user rows.
  void AddUserRows(const std::vector<User*>&, int) override {}
  // Refills the list with these users, in their order.
  void InsertUserRows(const std::vector<User*>& users);
  // A single row makes its group the current one; a range changes nothing.
  BOOL OnSelecting(int row, LPARAM second) override;
  void SetOnlineTopMode(int mode, BOOL force) override;
  void RequestRedraw(BOOL now) override;
  void ClearSelection() override;
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  // The list row before which a user of this key, presence and text goes.
  int FindListInsertRow(const CString& parentId, const CString& order, const CString& presence,
                        const CString& text) const;

  CString GetCurrentGroup() const { return currentGroup_; }
  int GetCurrentGroupRow() const { return currentGroupRow_; }
  CTreeCompanionList* GetUserList() const { return list_; }
  bool KeepsServerUserOrder() const override;

 protected:
  DECLARE_MESSAGE_MAP()
  bool ShowsAddedUser(const CString& groupId) override { return groupId == currentGroup_; }
  LRESULT OnOnlyGroupUserChanged(WPARAM, LPARAM);
  LRESULT OnOnlyGroupAnswer(WPARAM, LPARAM);
  LRESULT OnOnlyGroupPresence(WPARAM, LPARAM);
  LRESULT OnOnlyGroupNickname(WPARAM, LPARAM);
  LRESULT OnOnlyGroupMobile(WPARAM, LPARAM);
  LRESULT OnOnlyGroupPublicInfo(WPARAM, LPARAM);
  void PassToList(UINT message, const UserChange& change);
  LRESULT OnOnlyGroupDestroy(WPARAM, LPARAM);

 private:
  void ShowCurrentGroupUsers(bool tellLinkedTrees);
  void DeleteMemberPairs(const CString& pairs);
  void RefreshUserList();
  CTreeCompanionList* list_ = nullptr;
  CString currentGroup_;
  int currentGroupRow_ = -1;
};

// The public-information notice the trees pass on to their lists (heap id, heap value).
constexpr UINT UM_USER_PUBLIC_INFO = WM_USER + 518;
