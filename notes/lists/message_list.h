#pragma once
// CUMessageList: the first-generation note list of the main view's note tab (and
// of the alarm tab): two- or three-line rows of notes and alarms with letter, clip,
// importance and bookmark icons, the recalled mark and the reservation badge. Rows
// are the fourteen cells of MessageListColumn, always appended; the owner loads
// them (from its worker: every row operation here takes the row lock) and patches
// single rows when the store reports a change.
//
// The list posts its parent WM_USER+3 (a plain click), +54 (right button over a
// row), +99 (the last row came into view: load the next page) and +644 (the Delete
// hot key). A press on a bookmark star asks the store for the opposite flag; the
// star's cell changes only when the store's change record comes back through the
// owner (UpdateRowByKey).
#include <vector>

#include "common/broadcaster.h"
#include "notes/lists/note_list_base.h"

enum MessageListColumn : int {
  kMsgColTitle = 0,
  kMsgColSenderId = 1,
  kMsgColParty = 2,
  kMsgColTime = 3,
  kMsgColAttachment = 4,  // "1" / "0"
  kMsgColRead = 5,        // "1" / "0"
  kMsgColId = 6,
  kMsgColKind = 7,        // receivemessage, sendmessage, systemnotify
  kMsgColBody = 8,
  kMsgColSystemTitle = 9,
  kMsgColReservation = 10,
  kMsgColRecalled = 11,   // "Y"
  kMsgColBookmark = 12,   // "Y" / "N"
  kMsgColImportant = 13,  // "Y" / "N"
  kMessageListColumns = 14,
};

inline constexpr char kKindReceived[] = "receivemessage";
inline constexpr char kKindSent[] = "sendmessage";
inline constexpr char kKindSystem[] = "systemnotify";

// The parent's notices.
inline constexpr UINT UM_NOTE_LIST_DELETE_KEY = WM_USER + 644;

class CUMessageList : public CUNoteListBase {
 public:
  static constexpr int kRowHeight = 70;
  static constexpr int kTallRowHeight = 75;
  static constexpr int kBodyLimit = 300;

  CUMessageList();
  ~CUMessageList() override;

  void OnInitialUpdate() override;

  // ---- rows (any thread) ----
  void AddMessageRow(const CString& title, const CString& senderId, const CString& party, const CString& timeKey,
                     int hasAttachment, int isRead, const CString& id, const CString& kind, const CString& body,
                     const CString& systemTitle, const CString& reservationKey, const CString& recalled,
                     const CString& bookmark, int important);
  // The fourteen cells AddMessageRow stores (the time text already formatted).
  static CStringArray BuildMessageCells(const CString& title, const CString& senderId, const CString& party,
                                        const CString& timeKey, int hasAttachment, int isRead, const CString& id,
                                        const CString& kind, const CString& body, const CString& systemTitle,
                                        const CString& reservationKey, const CString& recalled,
                                        const CString& bookmark, int important);
  void GetSelectedMessageIds(CStringArray& out) const;
  // Column 12 of the rows with the key (the later of two rows of one key); no repaint.
  void UpdateRowByKey(const CString& key, const CString& value);
  void SetRowsValue(CStringArray keys, const CString& value);
  // The first row whose id is the key, -1 when none.
  int FindRowByKey(const CString& key) const;
  // Column 5 of the row with the id ("1" read), or of every row for an empty id;
  // false when an id was given and no row holds it.
  bool SetRowReadFlag(const CString& id, bool read);
  // The highlighted search keyword, set while no worker changes the rows.
  void SetSearchKeyword(const CString& keyword);
  const std::vector<int>& GetSelectionArray() const { return GetSelectedRows(); }
  void OpenSelectedRows();

  // ---- stars (the areas and frames are the base's) ----
  void StarPress(CPoint point) { PressStar(point); }
  void StarHover(CPoint point) { HoverStar(point); }
  void StarRelease(CPoint point) { ReleaseStar(point); }

  // ---- CUListCtrl slots ----
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC* dc, int row) override;
  BOOL OnListKeyDown(UINT key) override;
  BOOL OnSelecting(int row, LPARAM second) override;
  void ReloadHotKeys() override { LoadHotKeys(); }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  // The base's row messages.
  LRESULT OnRowDoubleClick(WPARAM wParam, LPARAM) override;
  LRESULT OnRowRightClick(WPARAM wParam, LPARAM) override;
  LRESULT OnLastRowShown(WPARAM, LPARAM) override;
  void ToggleStarBookmark(const StarArea& hit) override;
  // Without the site's note bookmarks no star follows the pointer.
  bool StarsFollowPointer() const override;

 private:
  void LoadHotKeys();
  void LoadImages();
  void PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
  void SelectByKey(int row);
  void OpenAlarm(const CString& id);
  // Paint steps.
  void DrawTitleLines(CDC* dc, int row, const CRect& rect, int timeWidth, bool tall);
  void DrawPartyLine(CDC* dc, int row, const CRect& rect, int timeWidth, bool tall);
  void DrawTime(CDC* dc, int row, const CRect& rect, int timeWidth, bool tall);
  void DrawIcons(CDC* dc, int row, const CRect& rect, bool tall);
  void DrawStar(CDC* dc, int row, const CRect& rect, int* x);
  void DrawReservationBadge(CDC* dc, int row, int x, int iconTop);

  CUFont* titleFont_ = nullptr;
  CUFont* unreadTitleFont_ = nullptr;
  CUFont* partyFont_ = nullptr;
  CUFont* timeFont_ = nullptr;
  CUFont* badgeFont_ = nullptr;
  int keyAnchor_ = -1;
};
