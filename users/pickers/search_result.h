#pragma once
// CSearchResult: the first-generation list of found users (the users tab's search;
// the pickers show it through CSearchResultCheckBox). Sixteen cells a row: 0 name,
// 1 position, 2 department, 3 id (the row's key, exact case), 4 phone, 5 mobile,
// 6 e-mail, 7 nickname, 8 duty, 9 tooltip, 10 phone presence, 11 mobile presence,
// 12 record text, 13 match bits (the columns holding the search keyword, only with
// the SEARCH style's highlight), 14 the owner's sort key, 15 rank.
//
// Rows show the photo with its presence badge (or, with [TREE] HIDE_USER_PHOTO, the
// presence image alone), then the text lines of the SEARCH style's layout, the
// keyword's occurrences in the keyword font. A user whose information is not public
// keeps "****" in every cell but the name and the nickname, so sorting, filtering
// and copying never see the hidden fields. Photos are asked for one second after a
// paint (timer 2001), once per user and list, never while painting.
//
// A click selects (Shift a range from the current row, left Ctrl one more row); the
// selection and the checked users stay in step, and with the server's
// USE_SELECT_USER_LIST the owner hears of each change (search_result_messages.h).
// The row menu acts on the checked users, or on the clicked row's user; calls go
// by both users' phone states; files dropped on a row go to that user.
#include <map>
#include <memory>
#include <vector>

#include "users/pickers/checked_search_list.h"
#include "users/pickers/search_result_layout.h"

class CBrowserPopup;
class CMenu;
class CUFont;
struct User;

class CSearchResult : public CCheckedSearchList {
 public:
  enum Cell {
    kName = 0, kPosition = 1, kPart = 2, kId = 3, kPhone = 4, kMobile = 5, kEmail = 6, kNickname = 7,
    kDuty = 8, kTooltip = 9, kPhonePresence = 10, kMobilePresence = 11, kRecord = 12, kMatchBits = 13,
    kSortKey = 14, kRank = 15, kCellCount = 16
  };
  static constexpr int kRowHeight = 50;

  CSearchResult();
  ~CSearchResult() override;

  // The list window ("검색 결과 리스트") with its phone-presence flag.
  BOOL CreateResultList(const RECT& rect, CWnd* parent, UINT id, BOOL phonePresence);
  void OnInitialUpdate() override;

  // One row (nothing when the id is listed). The texts are the cells as the owner
  // read them from the user's record; hidden information becomes "****".
  void AddUserRow(const CString& name, const CString& position, const CString& department, const CString& id,
                  const CString& phone, const CString& mobile, const CString& email, const CString& nickname,
                  const CString& duty, const CString& tooltip, const CString& phonePresence,
                  const CString& mobilePresence, const CString& record, const CString& sortKey, const CString& rank);
  // The same from a cached user, each layout field from the record at the style's index.
  void AddUserRow(const User& user, const CString& sortKey);
  // Every layout field's shown text measured in its font, kept in its cell.
  void MeasureRowTexts();
  // Rows none of whose fields holds the search keyword are removed.
  void FilterRows();
  // Every row, the phone areas and the photos gone (checks stay).
  void ClearRows() override;
  // Also into the users tab's selected users when the cache has the user.
  void AddPresetChecked(const CString& id, const CString& name, BOOL fixed) override;

  CString RowUserId(int row) const override { return GetItemText(row, kId); }
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  void BeginRedraw() override;
  void EndRedraw() override;
  // The style's row height, or with its variable row height the row's lines (wrapped
  // where the style allows) plus 13 pixels, kept in the row and never below the style's.
  int GetRowHeight(CDC* dc, int row) override;
  // SITE24 and SITE31 put shorter names first, then by the column; other sites the
  // list's stable sort by the column.
  void Sort(int columnAndFlags, BOOL descending) override;
  int NameCell() const override { return kName; }
  int TooltipCell() const override { return kTooltip; }
  int PhonePresenceCell() const override { return kPhonePresence; }

  // ---- selection (the plain list's click rule) ----
  BOOL OnSelecting(int row, LPARAM second) override;
  BOOL AddToSelection(int row) override;
  // The row leaves the selection and its own id leaves the checked users.
  BOOL RemoveFromSelection(int row) override;
  void ClearSelection() override;
  // The "Select" hot key: the current row's user checked, or every entry of him unchecked.
  void ToggleCurrentRow() override;

  // The ClickToCall key: the current row's user called, or the current call passed on
  // to him, by both phone states.
  void CallCurrentRow();

  // Phone presence (the creation flag, off unless the owner turns it on): with
  // telephony and the site's phone-status rule, each cached user's office phone state
  // is drawn (after the first line, or at the right with [TREE] USE_DISP_WORK), and a
  // click on it calls him (or passes the current call on) as the ClickToCall key does.
  void SetPhonePresence(BOOL on);
  struct PHONE_AREA {
    CString id;
    CRect rect;
  };
  // The phone states (and the mobile call buttons) drawn by the last paint.
  const std::vector<PHONE_AREA>& PhoneAreas() const { return phoneAreas_; }
  const std::vector<PHONE_AREA>& MobileAreas() const { return mobileAreas_; }
  // The user whose phone state is at the point of the last paint; empty for none.
  CString PhoneAreaUserAt(CPoint point) const;

  // The fields' lines of the SEARCH style as the rows show them.
  const SEARCH_LAYOUT& Layout() const { return layout_; }
  // What the row shows for a field of the layout.
  CString ShownText(int row, const SEARCH_LAYOUT_ITEM& item) const;

  // The row menu's commands: the clicked row's user and the users acted on.
  struct MenuCommandTarget {
    CString rowId;
    CStringArray users;
  };
  using MenuCommand = void (CSearchResult::*)(const MenuCommandTarget&);
  struct MenuCommandEntry {
    UINT id;
    MenuCommand run;
  };
  static const std::vector<MenuCommandEntry>& MenuCommandTable();
  // Runs a chosen command on the row and the users it acts on.
  void RunMenuCommand(UINT command, int row, const CStringArray& users);

 protected:
  DECLARE_MESSAGE_MAP()
  // What stands at the right end of a row (drawn now); returns where its texts end.
  virtual int DrawRowEnd(CDC* /*dc*/, int /*row*/, int right, int /*top*/, int /*bottom*/) { return right - 10; }
  // The row's background: checked, else lit (the plain list lights the selected rows).
  virtual bool RowLit(BOOL selected, BOOL /*hover*/) const { return selected != FALSE; }
  // The work-status phone state at the right and SITE12's mobile call button.
  virtual bool DrawsCallButtons() const { return true; }
  // Every key's move of a cached user: the canvas's text is the tooltip and the
  // presence name, and the screen reader hears the row.
  void AnnounceRow(int row, UINT key) override;
  // The users a menu of the row acts on.
  virtual CStringArray MenuUsers(int row) const;
  // A right click: the plain list keeps a selection of several rows it hits, else
  // selects the row alone.
  virtual void PrepareRowMenu(int row);

 private:
  CUFont* FontOf(const SEARCH_LAYOUT_ITEM& item);
  void DrawLayoutLines(CDC* dc, int row, int textLeft, int textRight, int top, int height);
  // The text from x, the keyword's occurrences in the keyword font; nothing past `right`.
  void DrawHighlighted(CDC* dc, const SEARCH_LAYOUT_ITEM& item, const CString& text, int x, int right, int y,
                       int height);
  // The decimal bit set of the columns whose text holds the search keyword.
  CString MatchBits(const CStringArray& cells) const;
  void AppendRow(CStringArray cells, bool open);
  // Appended to the checked users and, when cached, to the users tab's selected users.
  void AppendChecked(const CString& id, const CString& name, const CString& fixed);
  void RemoveEveryCheckOf(const CString& id);

  struct PlacedItem {
    const SEARCH_LAYOUT_ITEM* item;
    CString text;
    CSize size;
    int x;
  };
  struct SubLine {
    std::vector<PlacedItem> items;
    int height = 0;
  };
  // The layout's lines of a row placed from textLeft; an item that does not start at
  // the left and would pass textRight starts a new sub-line when `wrap`.
  std::vector<SubLine> PlaceLines(CDC* dc, int row, int textLeft, int textRight, bool wrap);
  // Where the texts of a row start (after the photo or the presence image).
  int TextLeft(int left) const;
  bool Wraps() const { return variableHeight_ && !singleLine_; }

  // ---- owner and hub messages ----
  LRESULT OnAddChecked(WPARAM user, LPARAM) override;
  void TakeChangedUser(int row, const User& user) override;
  void OnDestroy();

  // ---- the row menu ----
  void ShowRowMenu(int row, CPoint point) override;
  LRESULT OnRowMenu(WPARAM row, LPARAM point);
  // The menu for the row and its users, trimmed by the switches; returns its title.
  CString BuildRowMenu(CMenu* menu, int row, const CStringArray& users);
  static CString MenuTitle(const CString& id, const CString& rowName);
  void RowMenuTalk(const MenuCommandTarget& target);
  void RowMenuNote(const MenuCommandTarget& target);
  void RowMenuDetails(const MenuCommandTarget& target);
  void RowMenuAddToBuddies(const MenuCommandTarget& target);
  void RowMenuSelectAll(const MenuCommandTarget& target);
  void RowMenuSms(const MenuCommandTarget& target);
  void RowMenuMail(const MenuCommandTarget& target);
  void RowMenuVideoChat(const MenuCommandTarget& target);
  void RowMenuRemoteControl(const MenuCommandTarget& target);
  void RowMenuRemoteSupport(const MenuCommandTarget& target);
  void RowMenuOfficeCall(const MenuCommandTarget& target);
  void RowMenuMobileCall(const MenuCommandTarget& target);
  void RowMenuTransferOffice(const MenuCommandTarget& target);
  void RowMenuTransferMobile(const MenuCommandTarget& target);
  void RowMenuBlockChat(const MenuCommandTarget& target);
  void RowMenuBlockNote(const MenuCommandTarget& target);
  void RowMenuCrateview(const MenuCommandTarget& target);
  void RowMenuVideoConference(const MenuCommandTarget& target);
  void RowMenuAudioConference(const MenuCommandTarget& target);
  void RowMenuRoomsWithUser(const MenuCommandTarget& target);
  void RowMenuNotesFromUser(const MenuCommandTarget& target);
  void VideoChatWith(const CStringArray& users);
  void StartConference(bool video, const CStringArray& users);
  void ShowListsWithUser(UINT command, const CStringArray& users);

  // ---- calls ----
  void BindGenerationHotKeys() override;
  // The call by both phone states (the ClickToCall key's and a phone state's click).
  void CallByPhoneStates(const CString& id);
  // The phone state's image with its left at x, centred on the line; its area is kept.
  void DrawPhonePresence(CDC* dc, int row, int x, int right, int lineTop, int lineHeight);
  bool PhoneStatesShown() const;
  bool PointerOverOwnArea(CPoint point) override;
  bool ReleaseOnOwnArea(CPoint point) override;
  // The hand over a phone state whose user can be called or given the current call.
  bool PhoneAreaTakesClick(const CString& id) const;
  bool phonePresence_ = false;
  std::vector<QImage> phoneImages_;  // possible, impossible, offline, moved
  std::vector<QImage> mobileImages_;  // online, offline, away, meeting, other, phone
  // The badge over the photo: with the site's mobile-first switch the mobile presence
  // when there is one, else the presence.
  const QImage* BadgeFor(const CString& id) const;
  // The phone and mobile states drawn at the right end (work-status display, USE_MOBILE)
  // and how much of the row they take.
  int DrawRightStates(CDC* dc, int row, int right, int top, int height);
  int RightStatesWidth() const;
  bool ShowsWorkPhoneState() const;
  bool ShowsMobilePresence() const;
  std::vector<PHONE_AREA> phoneAreas_;
  std::vector<PHONE_AREA> mobileAreas_;
  // The office (or mobile) call of the menu, after its question.
  void AskAndCall(const CString& id, bool mobile);

  // ---- files dropped onto a row ----
  LRESULT OnDragOverRows(WPARAM, LPARAM);
  LRESULT OnDropOnRow(WPARAM, LPARAM point);
  LRESULT OnPeerAnswer(WPARAM answer, LPARAM fields);
  void SendDroppedFiles(const CString& id, const CStringArray& paths);

  std::unique_ptr<CBrowserPopup> videoPage_;

  SEARCH_LAYOUT layout_;
  bool keywordHighlight_ = false;
  int itemGap_ = 5;
  STYLE_FONT keywordFont_;
  CUFont* keywordCUFont_ = nullptr;
  CString companies_;  // SEARCH_ADD_COMPANY_VALUE when the department shows its company
  std::map<int, CUFont*> fonts_;  // by field type
  bool variableHeight_ = false;
  bool singleLine_ = false;
  bool photoHidden_ = false;
  bool registered_ = false;
  int fixedHeight_ = kRowHeight;
  std::vector<QImage> barePresence_;  // HIDE_USER_PHOTO's presence images, by code
  QImage mobileCallButton_;
};
