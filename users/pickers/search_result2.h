#pragma once
// CSearchResult2: the second-generation list of found users (the users tab of the
// second-generation windows; the pickers show it through CSearchResultCheckBox2).
// Thirteen cells a row: 0 id, 1 name record ("name#position"), 2 tooltip, 3 and 4 the
// owner's values (4 "6" keeps the row's tooltip out of public-information updates),
// 5 department, 6 position, 7 the three phones joined by ",", 8 mobile, 9 the owner's
// search text, 10 the cached record, 11 match bits, 12 department id.
//
// Only users in whose fields the search keyword occurs get a row (an empty keyword
// occurs in every field). A user whose information is not public keeps "****" in his
// cached fields but the name. Rows are 60 pixels high, 18 more for a duty line and 18
// more for a mobile that does not fit beside three phones; the department's "#" mark
// is a link, each distinct phone has its call button (or its state with the
// phone-presence flag), the mobile its button.
//
// The checked users are kept beside the selection; a row leaves the checks by its own
// id. The owner's check messages and the observer hub's changes are answered
// (search_result_messages.h has their numbers).
#include "users/pickers/checked_search_list.h"

class CUFont;

class CSearchResult2 : public CCheckedSearchList {
 public:
  enum Cell {
    kId = 0, kName = 1, kTooltip = 2, kValueA = 3, kValueB = 4, kPart = 5, kPosition = 6, kPhones = 7,
    kMobile = 8, kSearchText = 9, kRecord = 10, kMatchBits = 11, kPartId = 12, kCellCount = 13
  };
  static constexpr int kSecondLine = kPart;
  static constexpr int kRowHeight = 60;
  static constexpr int kLineStep = 18;

  CSearchResult2();
  ~CSearchResult2() override;

  // The list window ("검색 결과 리스트") with its phone-presence flag.
  BOOL CreateResultList(const RECT& rect, CWnd* parent, UINT id, BOOL phonePresence);
  void OnInitialUpdate() override;

  // One row of a user whose fields hold the search keyword; none for a listed id, a
  // cached record of fewer than six fields or when the keyword is in none. A user the
  // cache lacks passes an empty keyword with empty cells 10 and 12. `nameRecord` is
  // "name#position" as the row shows it. False when no row was added.
  bool AddUserRow(const CString& id, const CString& nameRecord, const CString& tooltip, const CString& valueA,
                  const CString& valueB, const CString& searchText);
  void SetSearchKeyword(const CString& keyword) { keyword_ = keyword; }
  CString GetSearchKeyword() const { return keyword_; }
  void SetOwnerOption(int option) { ownerOption_ = option; }
  // No message and no redraw.
  void AddPresetChecked(const CString& id, const CString& name, BOOL fixed) override;
  // Every row, hit area and photo gone (checks stay).
  void ClearRows() override;

  CString RowUserId(int row) const override { return GetItemText(row, kId); }
  int NameCell() const override { return kName; }
  int TooltipCell() const override { return kTooltip; }
  int PhonePresenceCell() const override { return kValueB; }
  int NoteOption() const override { return 4; }  // NOTE_OPEN_ASK_MISSING
  BOOL HasTooltip() override { return TRUE; }

  // ---- painting ----
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  // 60, plus 18 for a duty piece as stored (a duty of "\r" alone still counts, though
  // nothing is drawn for it), plus 18 for a mobile beside three distinct phones.
  int GetRowHeight(CDC* dc, int row) override;
  void BeginRedraw() override;
  void EndRedraw() override { StartPhotoTimer(); }

  // The hit areas of the last paint.
  struct UC_RECT {
    CString id;
    CRect rect;
    CString number;
    int index = 0;  // phone 0 to 2
  };
  struct CELLPHONE_RECT2 {
    CString id;
    CRect rect;
    CString number;
  };
  struct PART_RECT {
    CString partId;
    CString partName;
    CRect rect;
  };
  const std::vector<UC_RECT>& CallButtons() const { return callButtons_; }
  const std::vector<CELLPHONE_RECT2>& MobileButtons() const { return mobileButtons_; }
  const std::vector<PART_RECT>& PartLinks() const { return partLinks_; }

  // ---- selection ----
  BOOL OnSelecting(int row, LPARAM second) override;
  BOOL AddToSelection(int row) override;
  // The row leaves the selection and its own id's entry leaves the checked users (by
  // the selection's position it would take another user's).
  BOOL RemoveFromSelection(int row) override;
  void ClearSelection() override;
  void ToggleCurrentRow() override;

 protected:
  DECLARE_MESSAGE_MAP()
  void ShowRowMenu(int row, CPoint point) override;
  LRESULT OnRowMenu(WPARAM row, LPARAM point);
  // Phone k (0 to 2) or the mobile (3) of the menu: refused while a 7-digit line is
  // not free, else asked first (CALL_QUESTION) and dialled from the own phone.
  void CallFromMenu(const CString& id, int k, const CString& number);
  // A call button's office call: the CALLED_MESSAGE question naming both extensions,
  // then as the menu's call of that phone (nothing without an own extension or for a
  // user the cache lacks).
  void CallFromButton(const UC_RECT& button);
  // A mobile button's call: asked (CALL_QUESTION), whatever the phone states.
  void CallMobileFromButton(const CELLPHONE_RECT2& button);
  // The refusal of a 7-digit line that is not free, else the question (reply word
  // "Call") or the call at once with CALL_QUESTION "N".
  void CallWithQuestion(const CString& id, const CString& status, const CString& number, const CString& question);
  // The call box's answer: "Call" or "Mobile" with OK dials its number.
  LRESULT OnPeerAnswer(WPARAM answer, LPARAM fields);
  // A release on a department link: the main view shows the organisation tab, and
  // the server is asked for the department's path (the users tab opens the chart
  // along it).
  bool ReleaseOnOwnArea(CPoint point) override;
  bool PointerOverOwnArea(CPoint point) override;
  LRESULT OnCanvasChanged(WPARAM, LPARAM);

 protected:
  CUFont* nameFont_ = nullptr;
  CUFont* secondFont_ = nullptr;
  CUFont* boldFont_ = nullptr;
  CUFont* normalFont_ = nullptr;

 private:
  // The text at x on the line, the keyword's occurrences in the bold font and the
  // keyword colour when `highlight`; returns the width drawn.
  int DrawHighlightedText(CDC* dc, int x, int top, int height, const CString& text, CUFont* font, COLORREF colour,
                          bool highlight, UINT flags);
  // The button image of phone `index` with its number: the plain call button, or with
  // the phone-presence flag the state of a 7-digit line.
  const QImage& CallButtonImageFor(const CString& id, const CString& number, int index) const;

  LRESULT OnAddChecked(WPARAM user, LPARAM) override;
  void TakeChangedUser(int row, const User& user) override;
  void OnDestroy();

  CString keyword_;
  int ownerOption_ = 0;
  bool phonePresence_ = false;
  bool registered_ = false;
  QImage callButton_;               // four frames
  std::vector<QImage> phoneStates_;  // possible, impossible, offline
  std::vector<UC_RECT> callButtons_;
  std::vector<CELLPHONE_RECT2> mobileButtons_;
  std::vector<PART_RECT> partLinks_;
};
