#pragma once
// Where the users tab puts a tree: below the 43-pixel band that holds the search bar,
// down to the reserve at the bottom (the banner strip). A split tree shares that block
// with its user list: the group tree on top, the 4-pixel bar, then the list. The
// split offset is the group tree's height; a negative one means half the block and is
// settled at the first layout. Plain geometry, no windows.
#include "platform/geometry.h"

constexpr int kUsersHeaderBand = 43;
constexpr int kUsersSplitBar = 4;

// The block a tree (or a split tree with its list) takes in a page of this client size.
CRect UsersTreeArea(int width, int height, int reserve);

struct UsersSplitPlacement {
  CRect tree;
  CRect bar;
  CRect list;
  // How far the bar may move from where it is: the group tree keeps 4 pixels and the
  // list never goes below none.
  int rangeMinimum = 0;
  int rangeMaximum = 0;
};

// Settles a negative offset to half the block, then splits the block at it.
UsersSplitPlacement PlaceUsersSplit(const CRect& area, int& offset);
