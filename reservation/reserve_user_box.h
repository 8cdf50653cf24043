#pragma once
// CReserveUserBox: a person box of the reservation form (the organizer, the
// attendees): a rounded frame with its placeholder while empty, and the member list
// one pixel inside once it holds anyone. Users come dropped from the trees as user
// shortcuts (departments are refused), from the form's "me" boxes and from a loaded
// booking. The member list reports drops (UM_MEMBERS_DROPPED) and clicks
// (UM_LIST_SELECT, passed on by the box) and its menu's removals to the form.
// User-interface thread only.
#include <memory>

#include "chat/transcript/talk_user_list.h"
#include "ui/skin/skin_view.h"

// List -> the form (two parents up) after its menu removed the selected users:
// wParam their owned ids joined by "," (CString), lParam the list.
inline constexpr UINT UM_MEMBERS_REMOVED = WM_USER + 67;
// The same after its menu removed everyone (no parameters).
inline constexpr UINT UM_MEMBERS_CLEARED = WM_USER + 68;
inline constexpr UINT kRemoveSelectedMembers = 40021;
inline constexpr UINT kRemoveAllMembers = 40022;

// The box's member list: a right click shows the text module's menu of the box's
// name (its rules "선택 삭제" 40021 and "전체 삭제" 40022) in place of the member menu.
class CReserveMemberList : public CTalkUserList {
 public:
  void RunRuleCommand(UINT id);

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnRuleMenu(WPARAM wParam, LPARAM point);

 private:
  void SendTwoUp(UINT message, std::unique_ptr<CString> ids, LPARAM lParam);
};

// The corner the reservation form rounds its boxes with (a person box's frame, the
// frames the form draws around its edits).
inline constexpr int kReserveBoxCorner = 15;
// Shapes a child that fills a rounded box one pixel inside its frame (a width x height
// child) to the frame's inside, so that its square corners do not cover the frame's
// rounded ones.
void ShapeToRoundedBoxInside(CWnd& child, int width, int height);

class CReserveUserBox : public CUSkinView {
 public:
  static constexpr UINT kListId = 1000;

  // Before CreateView: the placeholder, the row limit (0 none; at the limit a new
  // user replaces the first) and the rows' text inset.
  void Configure(const CString& placeholder, const CString& menuName, int limit, int textInset);
  void AddUser(const CString& id, const CString& name);
  void RemoveUser(const CString& id);
  void RemoveAllUsers();
  bool HasUser(const CString& id) const { return list_.ContainsMember(id) != FALSE; }
  int Count() const { return list_.GetSafeHwnd() != 0 ? list_.GetRowCount() : 0; }
  void Users(CStringArray* ids, CStringArray* names) const { list_.CollectIdsAndNames(ids, names); }
  void UpdateListVisibility();
  CReserveMemberList& List() { return list_; }
  const CString& Placeholder() const { return placeholder_; }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnRowSelected(WPARAM wParam, LPARAM lParam);
  LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 private:
  CReserveMemberList list_;
  CString placeholder_;
  CString menuName_;
  int limit_ = 0;
  int textInset_ = 3;
};
