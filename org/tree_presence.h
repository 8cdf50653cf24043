#pragma once
// TreePresence: what the observer hub's changes of a user do to the tree. It owns the
// hub's messages (presence, mobile presence, nickname, public information) and their
// steps: the cells of every row of the user take the change, every copy of the user
// keeps it for a row a later opening adds, and an online-only tree adds or removes the
// user's rows. It changes the record copies handed to it and acts on the rows through
// the tree.
#include "common/broadcaster.h"
#include "org/tree_record_copies.h"

class CUTreeView;

class TreePresence {
 public:
  TreePresence(CUTreeView& tree, TreeRecordCopies& records) : tree_(tree), records_(records) {}

  LRESULT OnUserIcon(WPARAM wParam, LPARAM lParam);
  LRESULT OnUserMobileIcon(WPARAM wParam, LPARAM lParam);
  LRESULT OnUserNickname(WPARAM wParam, LPARAM lParam);
  // The hub names the user by id; the tooltip is the one the store rebuilt.
  LRESULT OnUserPublic(WPARAM wParam, LPARAM lParam);
  void ShowUserIcon(const UserChange& change);
  void ShowUserMobileIcon(const UserChange& change);
  void ShowUserNickname(const UserChange& change);
  void SetIcon(const CString& userId, const CString& code);
  void SetMobileIcon(const CString& userId, const CString& code);
  void SetNickname(const CString& userId, const CString& nickname);

 private:
  CUTreeView& tree_;
  TreeRecordCopies& records_;
};
