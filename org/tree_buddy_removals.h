#pragma once
// TreeBuddyRemovals: the steps of removing buddy folders and members. It owns the
// order of a removal: the linked trees are told (sent) before a record goes, sub-folders
// go depth first, the server hears "UserDel" and "GroupDel" where the members go with
// the folder, the cache's folders go with the tree's, and the confirmed deletes of a
// folder or of members run here. It takes the record copies, tells the linked trees and
// drops selection records through the parts it is handed, and acts on the rows through
// the tree.
#include <memory>
#include <vector>

#include "org/tree_linked_trees.h"
#include "org/tree_record_copies.h"
#include "org/tree_selection.h"
#include "storage/org_records.h"

class CUTreeView;

class TreeBuddyRemovals {
 public:
  TreeBuddyRemovals(CUTreeView& tree, TreeRecordCopies& records, TreeLinkedTrees& linkedTrees, TreeSelection& selection)
      : tree_(tree), records_(records), linkedTrees_(linkedTrees), selection_(selection) {}

  void DeleteGroupSteps(const CString& groupId, BOOL withMembers, BOOL redraw, bool sendMembers);
  void DeleteSubGroups(const CString& parentId);
  void RemoveGroupMembers(const CString& groupId, bool sendUserDel);
  void TakeGroupRecord(std::vector<std::unique_ptr<Part>>::iterator at);
  void RemoveCachedFolders(const CString& groupId, const CString& parentId);
  // The same steps for a linked department after "DelLink": members go only locally.
  void UnlinkGroup(const CString& groupId, BOOL withMembers, BOOL redraw);
  void ConfirmedGroupDelete(const CString& groupId, const CString& parentId);
  void ConfirmedMemberDelete(const CString& pairs);

 private:
  CUTreeView& tree_;
  TreeRecordCopies& records_;
  TreeLinkedTrees& linkedTrees_;
  TreeSelection& selection_;
};
