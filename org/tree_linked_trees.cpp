// TreeLinkedTrees: relaying a tree's added and removed records to its picker trees.
#include "org/tree_linked_trees.h"

#include <algorithm>
#include <memory>

#include "org/tree_messages.h"
#include "org/tree_records.h"
#include "platform/window/window_api.h"

void TreeLinkedTrees::Remove(CWnd* tree) { std::erase(trees_, tree); }

void TreeLinkedTrees::PostCopy(const Part& added) const {
  for (CWnd* tree : trees_)
    PostMessageWithPayload(tree->GetSafeHwnd(), UM_TREE_PART_ADDED, std::make_unique<Part>(added), kLinkedTreeCopy);
}

void TreeLinkedTrees::PostCopy(const User& added) const {
  for (CWnd* tree : trees_)
    PostMessageWithPayload(tree->GetSafeHwnd(), UM_TREE_USER_ADDED, std::make_unique<User>(added), kLinkedTreeCopy);
}

void TreeLinkedTrees::SendRemoval(UINT message, void* record) const {
  for (CWnd* tree : trees_) tree->SendMessage(message, reinterpret_cast<WPARAM>(record), 1);
}
