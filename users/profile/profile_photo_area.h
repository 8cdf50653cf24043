#pragma once
// The photo at the top of the profile editor, shared by both generations: the
// placeholder shown until the own photo arrives, the arrived photo (upright, 100 x
// 100 cropped and round in the first generation, 87 x 87 square in the second), the
// grey edit band with "편집" while editing is allowed, the delete button (a strip of
// four frames: 0 normal, 1 hovered, 3 pressed) and the mouse rules: a press and a
// release inside the same area choose a new photo (the photo) or put the
// placeholder (the delete button). The area paints and judges the mouse; the view
// runs what the judgement asks for.
#include <QImage>

#include "platform/geometry.h"
#include "platform/win_types.h"

class QPainter;

class CProfilePhotoArea {
 public:
  enum class Action { kNone, kRepaint, kChoosePhoto, kDeletePhoto };
  enum Hover : short { kNormal = 0, kPressed = 1, kHovered = 2 };

  CProfilePhotoArea(int generation, bool editAllowed);

  // The placeholder with its band; the delete-button strip.
  void LoadPictures();
  // The photo of the file (a file that is no picture leaves the shown one).
  void ShowArrived(const CString& path);
  // The placeholder without decoration (a deleted photo, until the new one arrives).
  void ShowPlainPlaceholder();
  // Paints the photo (and the delete button while allowed) for a view cx wide, and
  // keeps where they went.
  void Paint(QPainter& painter, int cx);

  // The mouse: what the view has to do, and whether the hand cursor shows.
  Action MouseMove(CPoint point, bool* hand);
  Action ButtonDown(CPoint point, bool* hand);
  Action ButtonUp(CPoint point, bool* hand);

  bool EditAllowed() const { return editAllowed_; }
  const QImage& Shown() const { return shown_; }
  CRect PhotoRect() const { return photoRect_; }
  CRect DeleteRect() const { return deleteRect_; }
  short HoverState() const { return hover_; }
  int LastDeleteFrame() const { return lastDeleteFrame_; }
  CString PlaceholderPath() const;
  int PhotoSize() const { return generation_ == 2 ? 87 : 100; }

 private:
  QImage Decorated(const QImage& picture, bool withWord) const;
  int DeleteFrameWidth() const { return deleteStrip_.isNull() ? 0 : deleteStrip_.width() / 4; }

  int generation_;
  bool editAllowed_;
  QImage shown_;
  QImage deleteStrip_;
  CRect photoRect_;
  CRect deleteRect_;
  short hover_ = kNormal;
  bool deletePressed_ = false;
  bool photoPressed_ = false;
  int lastDeleteFrame_ = -1;
};

// Editing the own photo: tblConfig USE_EDIT_PICTURE not "N"; the second generation
// also needs OTHER_PICTURE_URL empty in tblConfig and Client.ini.
bool ProfilePhotoEditAllowed(int generation);
