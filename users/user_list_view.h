#pragma once
// CUUserListView: the user list beside the group-only tree, in its least form: rows of
// the tree's eleven cells that the tree adds and removes, kept current by the
// presence, nickname, mobile-presence and public-information notices and by changed
// users. It shares its owner tree's selection records; the tree clears the owner
// when it goes. Rows are drawn plainly: the photo cell as the owner tree shows its
// user rows (the tree's photo, the tree style's row height with or without photos),
// then name and position, nickname, presence in the text colour; marks and row
// actions are not part of it yet.
#include "org/only_group_tree_view.h"

class CUUserListView : public CTreeCompanionList {
 public:
  ~CUUserListView() override;
  void SetOwnerTree(CUTreeView* tree) override { owner_ = tree; }
  void SetSelectionRecords(const std::vector<std::unique_ptr<TREE_ITEM>>* records) override { records_ = records; }
  CUTreeView* GetOwnerTree() const { return owner_; }
  const std::vector<std::unique_ptr<TREE_ITEM>>* GetSelectionRecords() const { return records_; }
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override;

 protected:
  DECLARE_MESSAGE_MAP()
  // The notices' texts stay their sender's: the tree frees them after the list.
  LRESULT OnPresence(WPARAM, LPARAM);
  LRESULT OnNickname(WPARAM, LPARAM);
  LRESULT OnMobile(WPARAM, LPARAM);
  LRESULT OnPublicInfo(WPARAM, LPARAM);
  LRESULT OnUserChanged(WPARAM, LPARAM);

 private:
  bool ShowsPhotos() const { return owner_ != nullptr && !owner_->GetPhotosHidden(); }
  // Draws the photo at the row's left edge; returns where the text starts.
  int DrawPhotoCell(CDC* dc, int row, int left, int top, int bottom);
  void SetUserCell(WPARAM id, int cell, LPARAM value);
  CUTreeView* owner_ = nullptr;
  const std::vector<std::unique_ptr<TREE_ITEM>>* records_ = nullptr;
};
