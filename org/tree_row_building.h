#pragma once
// TreeRowBuilding: the steps that put the tree's records into rows and take them out.
// It owns a group's row placed among its siblings and the place of any new row,
// opening a group (its sub-groups, the open ones again, then its members in
// display order, asking for the members once), closing one (every row below it), a
// user's row and its extra columns, the member count a new user raises, the connector
// line flags and what follows new user rows (the own row brought to the top). Each
// walk carries the groups it has been through. It reads the record copies and selects
// the pending group and the own row through the selection, each handed to it, and acts
// on the rows through the tree.
#include <set>

#include "org/tree_record_copies.h"
#include "org/tree_selection.h"
#include "storage/org_records.h"

class CUTreeView;
struct ULRow;

class TreeRowBuilding {
 public:
  using Visited = TreeRecordCopies::Visited;

  TreeRowBuilding(CUTreeView& tree, TreeRecordCopies& records, TreeSelection& selection)
      : tree_(tree), records_(records), selection_(selection) {}

  // The group's row at its sorted place, unless a row with its id exists.
  void AddGroupRow(Part* group);
  // The row index for a new row under `parentId` (kind: presence of a user, kind of a group).
  int GetInsertIndex(const CString& parentId, const CString& order, const CString& kind, const CString& name);
  // Connector-line flags in the last cell: the row's own, then one per ancestor row
  // upward, "T" where that row is its parent's last child, "F" otherwise, joined by
  // "&". For a group row (a user row: its group's) and its direct children.
  void UpdateTreeLines(int row);
  void ExpandGroupOnce(int row, const CString& groupId, Visited& visited);
  CString TreeLineMarkers(int row);
  void WriteTreeLines(int row);
  void RemoveGroupRowsOnce(const CString& groupId, int collapse, Visited& visited);
  void AfterUserRowsAdded(int row);
  void InsertUserRow(const User* user, int index);
  static bool ExtraColumnsOn();
  void RaiseMemberCount(const CString& groupId);
  // A user's row cells at a depth (with the extra columns when they are on).
  static ULRow* NewUserRow(const User* user, const CString& depth, bool extraColumns);
  // The site draws connector lines between a group and its children.
  static bool TreeLinesOn();
  // A moved group's rows go, and a group's child rows are shown again after a change.
  void DetachGroupRows(Part* group);
  void RefreshChildRows(const CString& groupId);

 private:
  CUTreeView& tree_;
  TreeRecordCopies& records_;
  TreeSelection& selection_;
};
