#pragma once
// TreeDragState: the tree's side of a drag over it. It owns the point of the last drop
// (a group dropped there finds its place by it) and the rule that scrolls the rows
// while a drag nears the list's top or bottom edge, so a far group can be reached
// without letting go.
#include "platform/geometry.h"

struct TreeDragState {
  // A point this close to an edge scrolls by one step.
  static constexpr int kScrollZone = 20;
  static constexpr int kScrollStep = 20;

  // The scroll offset wanted with the drag at `pointY` of a client area `height` high
  // scrolled to `offset`: one step up near the top, one down near the bottom.
  static int ScrollOffsetFor(int pointY, int height, int offset);

  CPoint dropPoint;
};

inline int TreeDragState::ScrollOffsetFor(int pointY, int height, int offset) {
  if (pointY < kScrollZone) return offset - kScrollStep;
  if (pointY >= height - kScrollZone) return offset + kScrollStep;
  return offset;
}
