#pragma once
// CSelectedUserList2: the second-generation picked-user strip. In tag mode (the
// default) each entry is a name tag, picked entries with a remove icon, in 28-pixel
// rows; in plain mode (tagMode 0) 22-pixel rows of names without icons. "#" in a
// name shows as a blank; the stored name stays as given.
#include "users/pickers/picked_user_strip.h"

class CSelectedUserList2 : public CPickedUserStrip {
 public:
  static constexpr int kTagRowHeight = 28;
  static constexpr int kPlainRowHeight = 22;
  static constexpr int kRemoveFrames = 4;

  // Set before the initial update.
  int tagMode = 1;

  // Removes the first row with the id and always redraws (deferred).
  void RemoveUser(const CString& id) { RemoveUserRow(id, TRUE); }

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return tagMode == 1 ? kTagRowHeight : kPlainRowHeight; }
  // Where a row's name is written, for a text of that height in the row rectangle.
  CRect NameBox(int row, int textHeight, int left, int top, int right, int bottom) const;
  // The row's entry is picked (not preset) and tags show remove icons.
  bool HasRemoveIcon(int row) const;
  // The remove icon's left edge in a row ending at `right`.
  int RemoveIconLeft(int right) const;

 protected:
  void LoadOwnImages() const override;

 private:
  int RemoveFrameWidth() const;

  // Read with the default photo when the first tag is drawn or measured.
  mutable QImage tagBackground_;
  mutable QImage removeIcon_;
};
