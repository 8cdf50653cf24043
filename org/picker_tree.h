#pragma once
// CUTreeCtrl: the tree inside the user pickers, where the user opens departments or
// buddy groups and ticks people one by one or a whole loaded group at once. It keeps
// its own copies of the organisation tree's groups and users (the owner fills them
// through CUTreeView::CopyItemsForPicker), builds ten-cell rows from them, follows
// the organisation tree through the messages a linked tree gets, and changes the
// three ticked lists its owner hands it, telling the owner of every change
// (picker_tree_messages.h).
//
// Rows: cell 0 id, 1 parent, 2 group name or the user's "#"-separated directory
// text, 3 member count or nickname, 4 kind ("6".."8") or presence ("0".."5"), 5 order
// key, 6 depth, 7 tooltip, 8 mobile presence, 9 phone status.
//
// Server data may hold a group that is its own parent or a cycle of parents: the
// walks over child links carry the groups they have been through.
#include <QHash>
#include <QImage>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "org/hit_area_pool.h"
#include "org/picker_records.h"
#include "storage/org_records.h"
#include "ui/list/list_ctrl.h"

class CUFont;
class CBrush;
struct drawStyleTreeCtrl;

class CUTreeCtrl : public CUListCtrl {
 public:
  using PartArray = PickerRecords<Part>;
  using UserArray = PickerRecords<User>;
  // A member of a group as the picker ticks it: user id, display name.
  using Member = std::pair<CString, CString>;
  using MemberList = std::vector<Member>;
  // A group tick box of the last paint (list client coordinates).
  using HitArea = TreeHitArea;

  static constexpr int kShowNamePositionNick = 32856;

  CUTreeCtrl();
  ~CUTreeCtrl() override;

  // ---- creation and filling ----
  // kind: "part", "group", "common_group" or "agency_group"; groupTick: whole loaded
  // groups may be ticked. ownerValue is kept for the owner and not read.
  virtual BOOL CreateTree(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& scrollBarImage,
                          BOOL layoutFlag, int ownerValue, const CString& kind, BOOL groupTick);
  // The owner's ticked ids, names and flags ("Y": not to be unticked); set before the
  // initial update. The picker never owns them.
  void SetOwnerLists(CStringArray* ids, CStringArray* names, CStringArray* flags);
  // With it set the signed-in user's own entry cannot be unticked (in place of the
  // entries flagged "Y").
  void SetProtectSelf(BOOL protect) { protectSelf_ = protect; }
  void OnInitialUpdate() override;
  PartArray& GetPartArray() { return parts_; }
  UserArray& GetUserArray() { return users_; }
  // The top level, closed, with each group's member count.
  void BuildTree();
  // The groups of the top level only, closed, without users or counts.
  void BuildTreeCollapsed();
  void SetReady() { ready_ = TRUE; }
  BOOL IsReady() const { return ready_; }
  CString GetTreeKind() const { return kind_; }
  int GetShowType() const { return showType_; }
  int GetOnlineFirstMode() const { return onlineFirstMode_; }
  int GetFocusRow() const { return focusRow_; }

  // ---- records and rows ----
  Part* FindPart(const CString& id) const;
  // Every copy of the user id (one per group it is listed in).
  std::vector<User*> FindUsers(const CString& id) const;
  // Nothing when a part with the id exists; otherwise a new copy placed by order key,
  // with its row when the parent is open.
  void AddPart(const CString& id, const CString& parentId, const CString& name, const CString& order,
               const CString& kind, const CString& tooltip, int expanded, int loaded);
  // False (nothing added) for a duplicate, a directory text without "#" or a "GROUP_"
  // entry under "-1".
  bool AddUser(const CString& id, const CString& parentId, const CString& text, const CString& order,
               const CString& nickname, const CString& presence, const CString& tooltip);
  // The picker's rows and copies of the group, its sub-groups and their members.
  void RemoveGroup(const CString& groupId);
  void RemoveUser(const CString& userId, const CString& parentId, BOOL redraw);
  void AddPartRow(Part* part);
  void AddUserRow(const User* user);
  void AddGroupUserRows(const CString& groupId);
  static ULRow* NewUserRow(const User* user, const CString& depth);
  // The row index for a new row (kind: a user's presence code, a group's kind).
  int FindInsertRow(const CString& parentId, const CString& order, const CString& kind, const CString& name);
  bool IsGroupRow(int row) const;
  bool IsRoomRow(int row) const;
  // "0" counts as open; a missing part as closed.
  bool IsPartExpanded(const CString& id) const;
  // The next row's parent is this row.
  bool IsRowOpen(int row) const;

  // ---- opening, closing, order ----
  void ExpandPart(int row, const CString& groupId);
  // close: mark the group closed; sub-groups keep their flag and reopen open.
  void CollapsePart(int row, const CString& groupId, BOOL close);
  // The online-first mode and the display mode from the settings, open groups
  // reopened in that order.
  void ApplyTreeSettings();
  void ReorderExpanded(int mode);

  // ---- drawing ----
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int row) override;
  // The directory text a user row draws from: "[Me]" goes before the signed-in user's
  // own while the show-me option is on.
  CString DrawnDirectoryText(int row) const;
  // The name line of a user row; second comes in as the nickname.
  CString FormatUserName(const CString& id, const CString& text, CString& second) const;
  bool UseWorkStatus() const;
  BOOL GetPhotosHidden() const { return photosHidden_; }
  // The photo drawn for the id (the default photo until its own arrives); null when
  // the id has no entry yet.
  std::shared_ptr<QImage> GetPhoto(const CString& userId) const;
  bool IsDefaultPhoto(const std::shared_ptr<QImage>& photo) const { return photo == defaultPhoto_; }
  // The group tick boxes of the last paint.
  std::vector<HitArea> GetHitAreas() const;

  // ---- ticking ----
  bool IsTicked(const CString& id) const;
  // Built from the user copies on the first request, then kept and followed.
  const MemberList& GetPartMembers(const CString& groupId);
  bool AreAllMembersTicked(const CString& groupId);
  void TickUser(const CString& id, const CString& name);
  void UntickUser(const CString& id, BOOL protectSelf);
  void TickMembers(const CString& groupId);
  void UntickMembers(const CString& groupId);
  // The display name of an id: the organisation cache's, or with the directory-name
  // option the first part of the directory text.
  CString DisplayNameOf(const CString& id, const CString& directoryText) const;

  // ---- mouse and keys ----
  LRESULT OnClick(WPARAM x, LPARAM y);
  LRESULT OnMouseHover(WPARAM x, LPARAM y);
  BOOL OnSelecting(int row, LPARAM second) override;
  BOOL OnListKeyDown(UINT key) override { return OnKey(key); }
  virtual BOOL OnKey(UINT key);
  // The text the screen reader gets for a row; empty for a room row or a bad index.
  CString SpokenRowText(int row) const;
  void SpeakRow(int row);

 protected:
  DECLARE_MESSAGE_MAP()
  void OnDestroy();
  // The hit areas start afresh; the first pass reads the pictures.
  void BeginRedraw() override;
  void ResetHitAreas();
  HitArea* AcquireHitArea();

  LRESULT OnPartAdded(WPARAM, LPARAM);
  LRESULT OnUserAdded(WPARAM, LPARAM);
  LRESULT OnGroupRemoved(WPARAM, LPARAM);
  LRESULT OnUserRemoved(WPARAM, LPARAM);
  LRESULT OnUserIcon(WPARAM, LPARAM);
  LRESULT OnUserMobileIcon(WPARAM, LPARAM);
  LRESULT OnUserNick(WPARAM, LPARAM);
  LRESULT OnPhotoReady(WPARAM, LPARAM);
  LRESULT OnDoubleClick(WPARAM, LPARAM) { return 0; }

 private:
  using Visited = std::set<QString>;
  void ExpandPartOnce(const CString& groupId, Visited& visited);
  void CollapsePartOnce(const CString& groupId, BOOL close, Visited& visited);
  void CollectGroupAndDescendants(const CString& groupId, Visited& ids) const;
  bool GoesAfterLastTopGroup(const CString& order, const CString& name) const;
  QHash<QString, int> FirstGroupRowsById() const;
  int FindUserInsertRowFast(int parentRow, const CString& parentId, const CString& order, const CString& presence,
                            const CString& name);
  // Between siblings of the same type: smaller order key, then smaller name (cell 2);
  // a user also goes before offline siblings when online users come first.
  bool GroupGoesBefore(const CString& order, const CString& name, int row) const;
  bool UserGoesBefore(const CString& order, const CString& presence, const CString& name, int row) const;
  void SetMemberCount(Part* part, int count);
  void ApplyUserValue(const CString& id, int cell, const CString& value);
  bool PointInHitArea(const CPoint& point) const;
  bool CursorInHitArea() const;
  void ShowHandCursor(bool hand);
  void ToggleUser(const CString& id, const CString& name);
  int FindTicked(const CString& id) const;
  // An owned copy of the text in wParam (qv::PostOwned), the owner takes it.
  void PostTextToOwner(UINT message, const CString& text, LPARAM lParam);
  void PostSelectionChanged();
  void AppendMemberText(CString& text, const Member& member) const;
  void RemoveTickedEntry(int index);
  void MoveFocus(int step);
  // drawing
  void LoadPictures();
  void LoadFontsAndBrushes();
  void DrawGroupRow(CDC* dc, int row, int x0, int top, int right, int bottom);
  void DrawUserRow(CDC* dc, int row, int x0, int top, int right, int bottom);
  int DrawTickBox(CDC* dc, const CString& id, bool recordArea, int row, int rowHeight, int right, int top);
  std::shared_ptr<QImage> PhotoForRow(const CString& userId);
  const QImage* PresencePicture(int row) const;
  const QImage* GroupPicture(int row) const;

  CString kind_;
  BOOL groupTick_ = FALSE;
  BOOL ready_ = FALSE;
  BOOL protectSelf_ = FALSE;
  BOOL registered_ = FALSE;
  BOOL photosHidden_ = FALSE;
  bool handCursor_ = false;
  int showType_ = kShowNamePositionNick;
  int onlineFirstMode_ = 0;
  int focusRow_ = -1;
  int secondRow_ = -1;
  PartArray parts_;
  UserArray users_;
  std::map<QString, MemberList> memberCache_;
  CStringArray* tickedIds_ = nullptr;
  CStringArray* tickedNames_ = nullptr;
  CStringArray* tickedFlags_ = nullptr;
  // The hit-area pool: records survive between paints, the count starts each paint at 0.
  std::vector<std::unique_ptr<HitArea>> hitAreas_;
  size_t hitAreaCount_ = 0;
  // Photos by user id, guarded by photoLock_; the default photo stands in for many
  // ids and is never freed through the map.
  mutable std::mutex photoLock_;
  std::map<QString, std::shared_ptr<QImage>> photos_;
  std::shared_ptr<QImage> defaultPhoto_;
  QImage tickSprite_;
  bool picturesLoaded_ = false;
  std::map<QString, QImage> presencePictures_;
  std::map<QString, QImage> groupPictures_;
  const drawStyleTreeCtrl* style_ = nullptr;
  CUFont* nameFont_ = nullptr;
  CUFont* groupFont_ = nullptr;
  CUFont* secondFont_ = nullptr;
  std::array<CBrush*, 3> brushes_{};
};
