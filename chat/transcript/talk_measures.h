#pragma once
// The numbers the transcript's row heights are measured with besides the fonts: the
// client size the last row was measured at, the width kept free for the buttons
// beside lines, the compact layout's gaps and an emoticon-only line's spacing, and
// the widths of the skin pictures a row leaves room for (read once per picture:
// rows are measured by the thousand).
#include <QHash>
#include <map>
#include <utility>

#include "common/site_values.h"
#include "platform/win_types.h"

struct TalkMeasures {
  explicit TalkMeasures(CompactGapTable gaps) : compactGaps(std::move(gaps)) {}

  // The width of a skin picture, 0 when it cannot be read; pathOf gives the file of
  // a picture not read before.
  template <class PathOf>
  int ImageWidth(const CString& skinName, PathOf pathOf) const {
    const auto known = imageWidths_.constFind(skinName);
    if (known != imageWidths_.constEnd()) return *known;
    const int width = PictureWidth(pathOf(skinName));
    imageWidths_.insert(skinName, width);
    return width;
  }

  int lastClientWidth = 0;
  int lastClientHeight = 0;
  int sideButtonWidth = 0;
  CompactGapTable compactGaps;
  // The compact spacing of an emoticon-only line (the per-view map's key 6).
  std::map<int, int> emoticonSpacing;

 private:
  static int PictureWidth(const CString& path);
  mutable QHash<QString, int> imageWidths_;
};
