#pragma once
// TreeGroupMoves: where a buddy group goes when it moves. It owns moving a group before
// (0), into (1) or after (2) another with the server and the cache told, the order keys
// renumbered between the moved group and its target, the gap a removed numbered group
// leaves in the numbering, and a moved group's row refreshed or shown at its sorted
// place. It renumbers the record copies handed to it, takes rows out and puts them
// back through the row building handed to it, and acts through the tree.
#include "org/tree_record_copies.h"
#include "org/tree_row_building.h"

class CUTreeView;

class TreeGroupMoves {
 public:
  TreeGroupMoves(CUTreeView& tree, TreeRecordCopies& records, TreeRowBuilding& rowBuilding)
      : tree_(tree), records_(records), rowBuilding_(rowBuilding) {}

  // Moves a group before (0), into (1) or after (2) the target group.
  void MoveGroup(const CString& groupId, const CString& targetId, int mode);
  // Gives the moved folder the target's place (before or after it) and renumbers the
  // folders in between; false when both have the same order key.
  bool MoveGroupOrder(const CString& movedId, const CString& targetId, BOOL before);
  // After a numbered buddy group went: its stored order goes and every key above it
  // moves down by one.
  void CloseGroupOrderGap(const Part& removed);
  // Refreshes a group row's order (with moved, also its parent and depth).
  void UpdateGroupRow(const Part* group, BOOL moved);
  // Shows the group's row at its sorted place under its parent.
  void ShowGroupRow(Part* group);

 private:
  CUTreeView& tree_;
  TreeRecordCopies& records_;
  TreeRowBuilding& rowBuilding_;
};
