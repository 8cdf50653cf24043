#pragma once
// CReserveUserBox: a person box of the reservation form (the organizer, the
// attendees): a rounded frame with its placeholder while empty, and the member list
// one pixel inside once it holds anyone. Users come dropped from the trees as user
// shortcuts (departments are refused), from the form's "me" boxes and from a loaded
// booking. The member list reports drops (UM_MEMBERS_DROPPED) and clicks
// (UM_LIST_SELECT, passed on by the box) to the form. User-interface thread only.
#include "chat/transcript/talk_user_list.h"
#include "ui/skin/skin_view.h"

class CReserveUserBox : public CUSkinView {
 public:
  static constexpr UINT kListId = 1000;

  // Before CreateView: the placeholder, the row limit (0 none; at the limit a new
  // user replaces the first) and the rows' text inset.
  void Configure(const CString& placeholder, int limit, int textInset);
  void AddUser(const CString& id, const CString& name);
  void RemoveUser(const CString& id);
  void RemoveAllUsers();
  bool HasUser(const CString& id) const { return list_.ContainsMember(id) != FALSE; }
  int Count() const { return list_.GetSafeHwnd() != 0 ? list_.GetRowCount() : 0; }
  void Users(CStringArray* ids, CStringArray* names) const { list_.CollectIdsAndNames(ids, names); }
  void UpdateListVisibility();
  CTalkUserList& List() { return list_; }
  const CString& Placeholder() const { return placeholder_; }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnRowSelected(WPARAM wParam, LPARAM lParam);
  LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 private:
  CTalkUserList list_;
  CString placeholder_;
  int limit_ = 0;
  int textInset_ = 3;
};
