#pragma once
// CTalkUserList: a room's members (or a booking's attendees) as a flow of name badges,
// left to right and wrapped into lines of 28 pixels, each badge's picture chosen by the
// member's presence and whether it is selected. Rows keep the order they were added in:
// id, shown name, tooltip, kind ("0" user, "1" department, "2" own buddy group).
// Dropped desktop shortcuts of users, departments and buddy groups add members.
#include <QImage>
#include <vector>

#include "chat/transcript/list_tooltip_records.h"
#include "chat/transcript/member_phone_entries.h"
#include "ui/list/list_ctrl.h"

// List -> the parent of its parent, sent: wParam the owned comma-joined ids (CString)
// of the users a drop added (possibly empty), lParam the list window.
inline constexpr UINT UM_MEMBERS_DROPPED = WM_USER + 49;

// The member kinds of column 3 and the drop kinds of the drop-kind mask.
inline constexpr int kMemberDropBuddyGroup = 1;
inline constexpr int kMemberDropUser = 2;
inline constexpr int kMemberDropDepartment = 4;

// The limit policies of AddMember once the member limit is reached.
inline constexpr int kMemberLimitRefuse = 1;
inline constexpr int kMemberLimitDropFirst = 2;
inline constexpr int kMemberLimitDropLast = 3;

inline constexpr int kBadgeLineHeight = 28;

// The grid the badges take in a width: at least one column (a width narrower than one
// badge still shows one badge a line), never more columns than members.
struct BadgeGrid {
  int columns = 0;
  int lines = 0;
};
BadgeGrid BadgeGridFor(int width, int badgeWidth, int memberCount);

// The badge picture's name for a member: by the user record's presence when presence
// badges are on (a code outside "0" to "5" reads as offline), the plain pictures for
// groups, unknown ids and lists without presence badges.
CString BadgePictureName(bool presenceBadges, bool recordFound, const CString& presence, const CString& kind,
                         bool selected);

// A dropped shortcut's member: the kind (kMemberDrop*, 0 for anything else), the id and
// the name from its arguments ("type=...&id=...&name=...").
struct DroppedMember {
  int kind = 0;
  CString id;
  CString name;
};
DroppedMember ParseMemberShortcutArguments(const CString& arguments);

// The member list's cells: the id and the shown name.
inline constexpr int kTalkUserColumnId = 0;
inline constexpr int kTalkUserColumnName = 1;

class CTalkUserList : public CUListCtrl {
 public:
  CTalkUserList();
  ~CTalkUserList() override;

  virtual BOOL CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& scrollBarImage,
                          BOOL flag);
  void OnInitialUpdate() override;

  // ---- the owners' settings ----
  void SetPresenceBadges(BOOL on) { presenceBadges_ = on; }
  void SetDropKindMask(int mask) { dropKindMask_ = mask; }
  void SetMenuEnabled(BOOL on) { menuEnabled_ = on; }
  void SetMemberLimit(int limit, int policy) {
    memberLimit_ = limit;
    limitPolicy_ = policy;
  }
  void SetTextColour(COLORREF colour) { textColour_ = colour; }
  void SetLeftMargin(int pixels) { leftMargin_ = pixels; }
  void SetTopOffset(int pixels) { topOffset_ = pixels; }
  void SetTextInset(int pixels) { textInset_ = pixels; }
  void SetScrollBarWidthSetting(int pixels) { scrollBarWidth_ = pixels; }
  int BadgeWidth() const { return badgeWidth_; }
  int BadgeHeight() const { return badgeHeight_; }

  // ---- the members ----
  void AddMember(const CString& id, const CString& name, const CString& ignored = CString());
  void RemoveMember(const CString& id);
  void RemoveMemberAt(int row);
  void ClearMembers();
  BOOL ContainsMember(const CString& id) const;
  // The users whose record's presence is not "0"; ids the cache does not know and
  // group entries are not counted.
  int CountOnlineMembers() const;
  BadgeGrid ComputeBadgeGrid(int width);
  BadgeGrid LastGrid() const { return grid_; }
  void GetMemberTexts(int row, CString* id, CString* name, CString* kind) const;
  void CollectIds(CStringArray* ids) const;
  void CollectIdsAndNames(CStringArray* ids, CStringArray* names) const;

  // ---- what a paint left ----
  // The badge of each row, in view coordinates; (-1, -1, -1, -1) when not drawn.
  const std::vector<CRect>& BadgeRects() const { return badgeRects_; }
  const std::vector<CListTooltipRecords::Record>& TooltipRects() const { return tooltips_.Records(); }
  BOOL IsTooltipShown() const { return tooltips_.IsShown(); }
  const CString& ShownTooltip() const { return tooltips_.ShownText(); }

  // The selection a click at the point (list client coordinates) makes, by the keys
  // held; FALSE when the point is on no badge (the selection stays).
  BOOL SelectBadgeAt(CPoint point);
  // The tooltip of the badge under the point (view coordinates).
  void TrackBadgeTooltip(CPoint point);

  // ---- the list's operations ----
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  void BeginRedraw() override;
  void EndRedraw() override;
  void OnTooltipRow(int row) override;
  int GetRowHeight(CDC* dc, int row) override;
  int GetScrollBarWidth() const override;
  void OnDropFiles(CStringArray* paths) override;
  BOOL OnSelecting(int row, LPARAM second) override;

  // The menu's commands but the telephone numbers (a range of their own).
  using MemberCommand = void (CTalkUserList::*)(const CString& firstId);
  struct MemberCommandEntry {
    UINT id;
    MemberCommand run;
  };
  static const std::vector<MemberCommandEntry>& MemberCommandTable();
  // Runs a chosen command on the selection; the phones are the menu's numbers.
  void RunMemberCommand(UINT id, const std::vector<INDEX_AND_PHONE>& phones);

 protected:
  void OnDestroy();
  void OnShowWindow(BOOL show, UINT status);
  LRESULT OnPresence(WPARAM, LPARAM);
  LRESULT OnButtonDown(WPARAM, LPARAM);
  LRESULT OnMouseMoveNotice(WPARAM x, LPARAM y);
  LRESULT OnMouseLeft(WPARAM, LPARAM);
  LRESULT OnSwallowed(WPARAM, LPARAM) { return 0; }
  // The right-click menu (talk_user_list_menu.cpp): wParam the row or 0, lParam the
  // point in view coordinates; E_FAIL when no badge was hit.
  LRESULT OnContextMenu(WPARAM, LPARAM point);
  LRESULT OnCallAnswer(WPARAM answer, LPARAM reply);
  DECLARE_MESSAGE_MAP()

 private:
  const QImage& Picture(const CString& name) const;
  // 28 for a badge that begins a line, 0 for one that continues it.
  int LineHeightOf(int row) const;
  void LoadBadgeImages();
  void AppendMember(const CString& id, const CString& name);
  // The menu's commands on the first selected member, one member each.
  void MemberMenuProfile(const CString& firstId);
  void MemberMenuDetail(const CString& firstId);
  void MemberMenuNote(const CString& firstId);
  void MemberMenuChat(const CString& firstId);
  void MemberMenuRemoteControl(const CString& firstId);
  void CallMemberNumber(const CString& memberId, UINT id, const CString& number);
  void WriteNoteToSelected();
  void ChatWithSelected();
  void AskMemberRemoteControl(const CString& memberId);
  HWND WindowTwoUp() const;

  BOOL presenceBadges_ = TRUE;
  int dropKindMask_ = 0;
  BOOL menuEnabled_ = TRUE;
  int memberLimit_ = -1;
  int limitPolicy_ = 0;
  COLORREF textColour_ = 0xDDDDDD;
  int leftMargin_ = 20;
  int topOffset_ = 0;
  int textInset_ = 24;
  int scrollBarWidth_ = 10;
  int badgeWidth_ = 95;
  int badgeHeight_ = 25;
  CUFont* font_ = nullptr;
  std::vector<std::pair<CString, QImage>> images_;
  std::vector<CRect> badgeRects_;
  CListTooltipRecords tooltips_;
  int lastHover_ = -1;
  bool lineStartsChanged_ = false;
  BadgeGrid grid_;
};

// The tooltip text a row of a member or participant list shows: when column 2 still
// equals column 1, the user record's tooltip (from the id map, else the first record
// of the id); otherwise nothing changes. Shared by the member lists.
void FillUserRowTooltip(CUListCtrl* list, int row);
