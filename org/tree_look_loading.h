#pragma once
// TreeLookLoading: reading the tree's look at its initial update. It owns loading the
// "TREEVIEW" style with its fonts and brushes, the skin pictures of presence, mobile,
// telephone and tree marks, and the SITE04 overlay button, into the look it is handed.
#include "org/tree_look.h"

class CUTreeView;

class TreeLookLoading {
 public:
  TreeLookLoading(CUTreeView& tree, TreeLook& look) : tree_(tree), look_(look) {}

  void LoadPresencePictures();
  void LoadTreeStyle();
  void AddOverlayButtons();

 private:
  CUTreeView& tree_;
  TreeLook& look_;
};
