#pragma once
// TreeLook: what the tree's painter draws with. It owns the "TREEVIEW" style read at
// the initial update with its four fonts (group, own group, name, second line) and
// three row brushes (selected, hovered, normal), the skin pictures (presence, mobile,
// telephone and tree marks, the check box), the presence names in the order of their
// codes, and the display switches read with them (photos hidden, check boxes on).
#include <QImage>
#include <array>
#include <map>

#include "platform/win_types.h"

class CUFont;
class CBrush;
struct drawStyleTreeView;

struct TreeLook {
  // The pictures go (the tree is torn down); the style and switches stay.
  void ReleasePictures();

  const drawStyleTreeView* style = nullptr;
  std::array<CUFont*, 4> fonts{};
  std::array<CBrush*, 3> brushes{};
  QImage checkBoxPicture;
  std::map<QString, QImage> presencePictures, mobilePictures, phonePictures, treePictures;
  CStringArray presenceNames;
  BOOL photosHidden = FALSE;
  BOOL checkBoxesOn = FALSE;
};

inline void TreeLook::ReleasePictures() {
  presencePictures.clear();
  mobilePictures.clear();
  phonePictures.clear();
  treePictures.clear();
}
