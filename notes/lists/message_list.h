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
#include <QImage>
#include <map>
#include <vector>

#include "common/broadcaster.h"
#include "common/hot_key_observer.h"
#include "ui/list/list_ctrl.h"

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

// A bookmark star as the last paint left it, in the scroll view's client pixels.
struct StarArea {
  int row = -1;
  CRect rect;
  bool active = false;  // the active (bookmarked) image is shown
};

class CUMessageList : public CUListCtrl, public CHotKeyObserver {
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

  // ---- stars ----
  std::vector<StarArea> StarAreas() const;
  bool IsHandCursor() const { return handCursor_; }
  // The frame drawn on a star between paints: 1 pressed, 3 hover, -1 none.
  int StarFrameOverride(int row) const;
  void StarPress(CPoint point);
  void StarHover(CPoint point);
  void StarRelease(CPoint point);

  // ---- CUListCtrl slots ----
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  void BeginRedraw() override;
  int GetRowHeight(CDC* dc, int row) override;
  BOOL OnListKeyDown(UINT key) override;
  BOOL OnSelecting(int row, LPARAM second) override;
  BOOL WantsButtonDown() override { return TRUE; }
  void ReloadHotKeys() override { LoadHotKeys(); }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  LRESULT OnStarPressMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnStarHoverMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnStarReleaseMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowDoubleClick(WPARAM wParam, LPARAM);
  LRESULT OnRowRightClick(WPARAM wParam, LPARAM);
  LRESULT OnLastRowShown(WPARAM, LPARAM);

 private:
  void LoadHotKeys();
  void LoadImages();
  void PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
  void SelectByKey(int row);
  void OpenAlarm(const CString& id);
  void ShowHandCursor(bool hand);
  int StarAt(CPoint point) const;
  const QImage& Image(const char* name) const;
  // Paint steps.
  void DrawTitleLines(CDC* dc, int row, const CRect& rect, int timeWidth, bool tall);
  void DrawPartyLine(CDC* dc, int row, const CRect& rect, int timeWidth, bool tall);
  void DrawTime(CDC* dc, int row, const CRect& rect, int timeWidth, bool tall);
  void DrawIcons(CDC* dc, int row, const CRect& rect, bool tall);
  void DrawStar(CDC* dc, int row, const CRect& rect, int* x);
  void DrawReservationBadge(CDC* dc, int row, int x, int iconTop);

  std::map<CString, QImage> images_;
  CUFont* titleFont_ = nullptr;
  CUFont* unreadTitleFont_ = nullptr;
  CUFont* partyFont_ = nullptr;
  CUFont* timeFont_ = nullptr;
  CUFont* badgeFont_ = nullptr;
  std::vector<StarArea> stars_;  // under the row lock; reused between paints
  size_t starCount_ = 0;
  int hoveredStar_ = -1;
  int pressedRow_ = -1;
  int hoveredRow_ = -1;
  bool handCursor_ = false;
  int keyAnchor_ = -1;
};
