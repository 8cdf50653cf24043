#pragma once
// TreeRecordOrdering: what a new record copy is given before it joins the tree. It
// owns the rules of the order keys (the fixed codes of the special folders and roots,
// the buddy folders' stored five-digit orders, members sorted by name or by the
// server's key), the group tooltip kept in the local store, the department's menu
// links, and which folders the buddy pickers refuse. It reads the tree's kind and
// lookups through the tree.
#include "storage/org_records.h"

class CUTreeView;

class TreeRecordOrdering {
 public:
  explicit TreeRecordOrdering(CUTreeView& tree) : tree_(tree) {}

  void CopyDepartmentLinks(Part& group) const;
  CString GivenGroupOrder(const CString& id, const CString& parentId, const CString& name, const CString& order,
                          const CString& kind) const;
  CString GivenUserOrder(const CString& groupId, const CString& name, const CString& order) const;
  CString StoredFolderOrder(const CString& id, const CString& order) const;
  bool RefusedInBuddyPicker(const CString& id, const CString& parentId) const;
  CString StoredGroupTooltip(const CString& id) const;
  // A new buddy folder's order key, and the folder made with it under the parent.
  CString NewGroupOrderKey(const CString& name) const;
  Part* NewBuddyGroup(const CString& parentId, const CString& name);

 private:
  CUTreeView& tree_;
};
