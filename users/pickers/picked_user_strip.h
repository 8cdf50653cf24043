#pragma once
// The strip of users picked so far beside a picker's search results or trees. Both
// generations keep the same rows (cell 0 id, 1 name as given, 2 state "0" preset /
// "1" picked / other highlighted, 3 tooltip or "0"), the same photos fetched after a
// redraw, and the same remove buttons: a click on one removes the entry and tells
// the parent with UM_SELECTED_USER_REMOVED. Each generation draws its own rows.
#include <QImage>
#include <map>
#include <memory>
#include <vector>

#include "ui/list/list_ctrl.h"
#include "users/pickers/selected_user_messages.h"

class CUFont;

// UM_SELECTED_USER_REMOVED goes to the parent after the user removed an entry with
// its button (lParam the strip). Entries the owner removes post nothing.

// A remove button of the last redraw: its entry and its place (visible coordinates).
struct SELECTED_USER_DEL_RECT {
  CString id;
  CRect rect;
};

class CPickedUserStrip : public CUListCtrl {
 public:
  static constexpr int kCellId = 0;
  static constexpr int kCellName = 1;
  static constexpr int kCellState = 2;
  static constexpr int kCellTooltip = 3;
  // The photo timer is the list's redraw-coalescing timer: each expiry ends in a
  // redraw, which arms it again.
  static constexpr UINT_PTR kPhotoTimer = kRedrawTimer;
  static constexpr UINT kPhotoDelayMs = 2000;
  static constexpr int kPhotoSize = 24;

  CPickedUserStrip();
  ~CPickedUserStrip() override;

  // Appends {id, name, "1", tooltip} when the id is not listed; redraws (deferred)
  // only then and only when asked.
  void AddUser(const CString& id, const CString& name, BOOL redraw);
  // The same with the preset state "0"; redraws whenever a row was added.
  void AddPresetUser(const CString& id, const CString& name);
  // The first row with the id goes; an unknown id changes nothing.
  void RemoveUserRow(const CString& id, BOOL redraw);
  // Both arrays emptied, then every row's id and name in the order of adding.
  void GetUserIdsAndNames(CStringArray& ids, CStringArray& names) const;
  int FindUserRow(const CString& id) const;

  BOOL GetPhotosHidden() const { return photosHidden_; }
  std::vector<SELECTED_USER_DEL_RECT> GetRemoveRects() const { return removeRects_; }
  std::vector<CString> PendingPhotoIds() const { return pendingPhotos_; }
  // The picture drawn for the id; null when the id has no entry.
  const QImage* StoredPhoto(const CString& id) const;
  bool HasOwnPhoto(const CString& id) const;

  void OnInitialUpdate() override;
  void BeginRedraw() override;
  void EndRedraw() override;

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  void OnDestroy();
  void OnTimer(UINT_PTR id);
  LRESULT OnPointerMove(WPARAM x, LPARAM y);
  LRESULT OnButtonUp(WPARAM x, LPARAM y);
  LRESULT OnPhotoReady(WPARAM wParam, LPARAM lParam);

  // The generation's images, after the shared ones.
  virtual void LoadOwnImages() const {}
  // The default photo and the generation's images, once: every row drawing starts here.
  void ReadPictures() const;
  void AppendRow(const CString& id, const CString& name, const CString& state);
  // The photo of the id or the default one, the id queued when it has none.
  const QImage& PhotoFor(const CString& id);
  void DrawPhoto(CDC* dc, const CString& id, int left, int top);
  void AddRemoveRect(const CString& id, const CRect& rect);
  void FetchPendingPhotos();
  // Draws a picture at its own size, or the given box.
  static void DrawImage(CDC* dc, const QImage& image, const CRect& box);

  BOOL photosHidden_ = FALSE;
  CUFont* boldFont_ = nullptr;
  CUFont* regularFont_ = nullptr;
  mutable QImage defaultPhoto_;

 private:
  std::map<QString, QImage> photos_;
  std::map<QString, bool> ownPhoto_;
  std::vector<CString> pendingPhotos_;
  std::vector<SELECTED_USER_DEL_RECT> removeRects_;
  bool handCursor_ = false;
  mutable bool picturesRead_ = false;
};
