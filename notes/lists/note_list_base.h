#pragma once
// CUNoteListBase: what the note lists of both generations (CUMessageList,
// CUMessageList2) share under their own rows and painting. It owns the list's skin
// images, the bookmark stars the last paint left with the pressed and hovered star
// and the hand cursor over them, and the row walks keyed by a note id column. Each
// generation keeps its cells, its drawing and its keys; it tells the base where its
// id and bookmark columns are and how a pressed star changes the store. The base
// answers the list framework's row messages (star press, hover and release, double
// click, right click, last row drawn) and hands each to the generation.
#include <QImage>
#include <map>
#include <vector>

#include "common/hot_key_observer.h"
#include "ui/list/list_ctrl.h"

// A bookmark star as the last paint left it, in the scroll view's client pixels.
struct StarArea {
  int row = -1;
  CRect rect;
  bool active = false;  // the active (bookmarked) image is shown
};

class CUNoteListBase : public CUListCtrl, public CHotKeyObserver {
 public:
  CUNoteListBase();
  ~CUNoteListBase() override;

  std::vector<StarArea> StarAreas() const;
  bool IsHandCursor() const { return handCursor_; }
  // The frame drawn on a star between paints: 1 pressed, 3 hover, -1 none.
  int StarFrameOverride(int row) const;

  // ---- CUListCtrl slots both generations answer alike ----
  void BeginRedraw() override { BeginStarPass(); }
  BOOL WantsButtonDown() override { return TRUE; }

 protected:
  DECLARE_MESSAGE_MAP()

 protected:
  // The row messages; the stars' hover and release are followed only while
  // StarsFollowPointer says so.
  LRESULT OnStarPressMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnStarHoverMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnStarReleaseMessage(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnRowDoubleClick(WPARAM wParam, LPARAM lParam) = 0;
  virtual LRESULT OnRowRightClick(WPARAM wParam, LPARAM lParam) = 0;
  virtual LRESULT OnLastRowShown(WPARAM wParam, LPARAM lParam) = 0;
  // What a press on the star of the row changes in the store.
  virtual void ToggleStarBookmark(const StarArea& hit) = 0;
  virtual bool StarsFollowPointer() const { return true; }

  // The skin images by file name (an empty image for a name not loaded).
  void LoadSkinImages(const std::vector<const char*>& names);
  void ClearSkinImages() { images_.clear(); }
  const QImage& Image(const char* name) const;

  // ---- stars: a paint pass records each star it draws ----
  void BeginStarPass() { starCount_ = 0; }
  void ClearStars();
  // Records a star drawn at `target` (under the row lock); its frame: 1 pressed,
  // 3 hover, else 0.
  int RecordStar(int row, const CRect& target, bool active);
  // A press on a star shows it pressed while ToggleStarBookmark changes the store; a
  // press below every row clears the selection.
  void PressStar(CPoint point);
  void HoverStar(CPoint point);
  void ReleaseStar(CPoint point);

  // ---- rows keyed by the note id column ----
  void CollectSelectedIds(int idColumn, CStringArray& out) const;
  // Sets `column` of the rows whose id is one of the keys (the later of two rows of
  // one key), walking from the last row; no repaint.
  void SetColumnOfKeyedRows(CStringArray keys, int idColumn, int column, const CString& value);
  // The first row whose id is the key, -1 when none (the caller holds the row lock).
  int FindRowOfKeyLocked(int idColumn, const CString& key) const;

 private:
  int StarAt(CPoint point) const;
  void ShowHandCursor(bool hand);

  std::map<CString, QImage> images_;
  std::vector<StarArea> stars_;  // under the row lock; reused between paints
  size_t starCount_ = 0;
  int hoveredRow_ = -1;
  int pressedRow_ = -1;
  bool handCursor_ = false;
};
