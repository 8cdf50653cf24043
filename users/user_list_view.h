#pragma once
// CUUserListView: the user list beside the group-only tree of the users tab's split
// panes. The tree adds and removes its rows (eleven cells of a user record, see
// org/only_group_tree_view) and owns the selection entries the list shares; the list
// keeps the rows current from the presence notices and the photo downloads
// (user_list_view.cpp), paints them with photo or compact layout, presence, phone
// marks, "[Me]" and check boxes (user_list_painting.cpp), turns clicks, keys and
// menus into calls, chats, notes, picks and speech (user_list_input.cpp) and makes
// desktop shortcuts of the picked users when they are dragged out
// (user_list_drag_out.cpp). Everything does nothing while no tree is bound.
// User-interface thread only.
#include <map>
#include <memory>

#include "org/only_group_tree_view.h"

class COleDataSource;

class CUUserListView : public CTreeCompanionList {
 public:
  // An office-phone mark: the user, where it was drawn, the line's number (SITE11) and line.
  struct UC_RECT {
    CString id;
    CRect rect;
    CString number;
    int line = 0;
  };
  struct CELLPHONE_RECT {
    CString id;
    CRect rect;
  };
  struct CHECK_BOX_ITEM {
    CString id;
    int row = -1;
    int isGroup = 0;
    CRect rect;
  };

  ~CUUserListView() override;
  void SetOwnerTree(CUTreeView* tree) override { owner_ = tree; }
  void SetSelectionRecords(const std::vector<std::unique_ptr<TREE_ITEM>>* records) override { records_ = records; }
  CUTreeView* GetOwnerTree() const { return owner_; }
  const std::vector<std::unique_ptr<TREE_ITEM>>* GetSelectionRecords() const { return records_; }

  // ---- rows and records (user_list_view.cpp) ----
  int GetRowHeight(CDC*, int) override;
  int ClearAllItems(BOOL redrawNow) override;
  // The badge of a presence code in the layout the tree shows (null for other codes).
  const QImage* GetPresenceImage(const CString& code) const;
  // The check field of the tree's copy of the row's user in the row's group (0 without one).
  int GetRowChecked(int row) const;
  void SetRowChecked(int row, int value);
  // The first copy of the user in the tree; with `all`, every copy is appended instead.
  User* FindTreeUser(const CString& id, std::vector<User*>* all) const;
  int GetCurrentRow() const { return currentRow_; }
  void SetCurrentRow(int row) { currentRow_ = row; }
  // The cached photo of a user (the default one while its download is pending).
  const QImage* CachedPhoto(const CString& id) const;
  bool HoldsDefaultPhoto(const CString& id) const;

  // ---- painting (user_list_painting.cpp) ----
  void BeginRedraw() override;
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  // The areas the last paint recorded.
  const std::vector<UC_RECT>& PhoneAreas() const { return phoneAreas_; }
  const std::vector<CRect>& ProfileEditAreas() const { return editAreas_; }
  const std::vector<CELLPHONE_RECT>& MobileAreas() const { return mobileAreas_; }
  const std::vector<CHECK_BOX_ITEM>& CheckBoxAreas() const { return checkAreas_; }
  const std::vector<CRect>& OwnStatusAreas() const { return ownStatusAreas_; }
  // The two lines a row shows ("[Me]" on the own row), as the paint composes them.
  CString RowFirstLine(int row, CString& second);

  // ---- input (user_list_input.cpp) ----
  BOOL OnSelecting(int row, LPARAM second) override;
  BOOL AddToSelection(int row) override;
  BOOL RemoveFromSelection(int row) override;
  void ClearSelection() override;
  BOOL OnListKeyDown(UINT key) override;
  void SpeakRow(int row);

  // ---- dragging out (user_list_drag_out.cpp) ----
  // The shortcuts of the tree's picked users; 1 when no drag could start.
  LRESULT StartDragOut(int row);

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnShowWindow(BOOL show, UINT status);
  // The notices' texts stay their sender's: the tree frees them after the list.
  LRESULT OnPresence(WPARAM, LPARAM);
  LRESULT OnNickname(WPARAM, LPARAM);
  LRESULT OnMobile(WPARAM, LPARAM);
  LRESULT OnPublicInfo(WPARAM, LPARAM);
  LRESULT OnUserChanged(WPARAM, LPARAM);
  LRESULT OnPhotoDownloaded(WPARAM, LPARAM);
  LRESULT OnPhotoChanged(WPARAM, LPARAM);
  LRESULT OnPointerMove(WPARAM, LPARAM) { return 0; }
  LRESULT OnRowClick(WPARAM, LPARAM);
  LRESULT OnRowButtonDown(WPARAM, LPARAM);
  LRESULT OnRowDoubleClick(WPARAM, LPARAM);
  LRESULT OnRClickItem(WPARAM, LPARAM);
  LRESULT OnRClickSpace(WPARAM, LPARAM);
  LRESULT OnDragOut(WPARAM, LPARAM);

 private:
  bool ShowsPhotos() const { return owner_ != nullptr && !owner_->GetPhotosHidden(); }
  void LoadPictures();
  // Every row of the user takes the text in the cell; true when one did.
  bool SetUserCells(const CString& id, int cell, const CString& text);
  void StorePhoto(const CString& id, const CString& path, bool oriented);
  void DropCachedPhoto(const CString& id);
  // Paint: the photo of a user, asked for once while the list is visible.
  const QImage* PhotoForPaint(const CString& id);
  void DrawCompactRow(CDC* dc, int row, const CRect& rowRect, int margin, bool own);
  void DrawPhotoRow(CDC* dc, int row, const CRect& rowRect, int margin, bool own);
  void DrawCheckBox(CDC* dc, int row, const CRect& rowRect);
  // The office-phone marks after x; returns the right edge of the last one.
  int DrawPhoneMarks(CDC* dc, int row, int x, const CRect& rowRect);
  const QImage* PhoneStateImage(const CString& state) const;
  const QImage* MobileImage(const CString& code) const;
  // Input steps.
  bool ClickOnOwnStatus(CPoint point);
  bool ClickOnPhoneArea(CPoint point);
  bool ClickOnProfileEdit(CPoint point);
  void ReleaseOnRow(CPoint point);
  bool ClickOnCheckBox(CPoint point);
  bool ClickOnMobileArea(CPoint point);
  bool PointOnCheckBox(CPoint point) const;
  void MoveCurrentRow(int step);
  void TogglePickOfCurrentRow();
  void ChatWithCurrentRow();
  void NoteToCurrentRow();
  void PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
  HWND ParentWindow() const;
  int PickCount() const;

  int currentRow_ = -1;
  CUTreeView* owner_ = nullptr;
  const std::vector<std::unique_ptr<TREE_ITEM>>* records_ = nullptr;
  std::vector<UC_RECT> phoneAreas_;
  std::vector<CRect> editAreas_;
  std::vector<CELLPHONE_RECT> mobileAreas_;
  std::vector<CHECK_BOX_ITEM> checkAreas_;
  std::vector<CRect> ownStatusAreas_;
  std::map<QString, std::shared_ptr<QImage>> photos_;
  std::shared_ptr<QImage> defaultPhoto_;
  std::map<QString, QImage> presence_, compactPresence_, phoneStates_, mobile_;
  QImage editProfile_, radio_, secondLine_;
  bool registered_ = false;
};

// The shortcut files of the users with these ids (each cached name up to its first "#";
// the site's separator and "=" made blanks, a second user of one name "<name> (<id>)"),
// offered in the data source with the program's line marker; false when none was made.
bool MakeUserListDragData(const CStringArray& ids, COleDataSource& data);
