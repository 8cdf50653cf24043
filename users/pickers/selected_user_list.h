#pragma once
// CSelectedUserList: the first-generation picked-user strip, each entry a rounded
// chip with the photo, the name and, where the entry may go, a remove button.
// Preset entries (state "0") have the darker chip and a bold name; the owner options
// give chosen entries a button too.
#include <array>

#include "users/pickers/picked_user_strip.h"

class CSelectedUserList : public CPickedUserStrip {
 public:
  static constexpr int kRowHeight = 36;
  static constexpr int kRemoveFrames = 4;

  // The owner's options, set before the initial update: every entry has a button
  // (allRemovable), or every entry but the signed-in user's (othersRule with the bit
  // of value 2 in ruleBits).
  int othersRule = 0;
  int allRemovable = 0;
  int ruleBits = 0;

  // Same as RemoveUserRow; the pickers call it for a user unticked elsewhere.
  void RemoveUser(const CString& id, BOOL redraw) { RemoveUserRow(id, redraw); }

  // The chip width the row's name gives (before the row's limit), for tests.
  int ChipWidthFor(CDC* dc, int row, int rowWidth);
  bool HasRemoveButton(int row) const;

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kRowHeight; }

 protected:
  void LoadOwnImages() const override;

 private:
  struct Slices {
    QImage left, middle, right;
  };
  const Slices& SlicesFor(int state) const;
  bool OptionGivesButton(int row) const;
  bool NameIsBold(int row) const;
  void DrawChip(CDC* dc, const Slices& slices, int x0, int top, int width);

  // Read with the default photo when the first chip is drawn.
  mutable Slices plain_, preset_, highlighted_;
  mutable QImage removeButton_;
};
