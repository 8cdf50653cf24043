#pragma once
// CHorizontalScrollView: the album's thumbnail strip, one row of 70 x 70 cells, one
// per item, scrolled sideways (its scroll bar is the separate CHorizontalScrollBar).
// A click or a step selects a cell, scrolls it into sight, tells the parent that the
// strip moved (UM_ALBUM_SYNC_SCROLL, sent) and asks it to show the item
// (UM_ALBUM_SHOW_ITEM, posted). The navigation keys become the parent's previous
// (1001) and next (1002) commands. Thumbnails are made on a cell's first drawing and
// kept until the strip goes. User-interface thread only.
#include <QImage>
#include <vector>

#include "platform/window/wnd.h"

// The thumbnail size of a W0 x H0 picture: 66 on the side the rule picks, the other
// side in proportion.
CSize AlbumThumbnailSize(int width, int height);

class CHorizontalScrollView : public CWnd {
 public:
  static constexpr int kCell = 70;
  static constexpr UINT kControlId = 1018;
  static constexpr UINT kPreviousCommand = 1001;
  static constexpr UINT kNextCommand = 1002;

  BOOL CreateStrip(CWnd* parent);
  void SetItems(const CStringArray& items, const CStringArray& names);
  void SelectNext();
  void SelectPrevious();
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  int GetSelectedIndex() const { return selected_; }
  void SetSelectedIndex(int index) { selected_ = index; }
  const CStringArray& Items() const { return items_; }
  const CStringArray& Names() const { return names_; }

  int GetScrollX() const { return scrollX_; }
  // The width the strip scrolls over: max(0, count x 70 - 18).
  int GetExtent() const;
  // The largest scroll position (0: nothing to scroll).
  int GetScrollLimit() const;
  void ScrollToPosition(int x);
  // The thumbnail made for the item, null until its cell was drawn.
  const QImage* Thumbnail(int index) const;

 protected:
  DECLARE_MESSAGE_MAP()
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);

 private:
  int ClientWidth() const;
  void SelectionMoved();
  const QImage& ThumbnailOf(int index);

  CStringArray items_;
  CStringArray names_;
  int pressX_ = -1;
  int pressY_ = -1;
  std::vector<QImage> thumbnails_;
  int selected_ = -1;
  int scrollX_ = 0;
};
