#pragma once
// The check-box search result lists of the share pickers, one per generation.
//
// CSearchResultCheckBox (first generation): sixteen-cell rows of the users tab's
// result format (0 name, 1 position, 2 department, 3 id, 4 phone, 5 mobile, 6 e-mail,
// 7 nickname, 8 duty, 9 tooltip, 10 phone presence, 11 mobile presence, 12 record
// text, 13 match bits, 14 sort key, 15 rank), 50-pixel rows with the photo, the text
// lines of the SEARCH style's layout (by default the name and position over the
// department), and the check image on the right. A user whose information is not
// public shows "****" for every field but the name and the nickname.
//
// CSearchResultCheckBox2 (second generation): thirteen-cell rows (0 id, 1 name and
// position, 2 tooltip, 3 and 4 the owner's values, 5 department, 6 position, 7 the
// three phones, 8 mobile, 9 the owner's search text, 10 record text, 11 match bits,
// 12 department id) of the cached users whose fields hold the search keyword, 51
// pixels high, the name over the department; a right click opens no menu, the
// row-menu keys open the user's call, note, chat, details, remote-control and
// add-user menu.
//
// The first generation's row menu acts on the checked users when the clicked row is
// one of them, else on the row's user alone (it never changes the checks). Files
// dropped onto one of its rows go to that user after a question, as the attachments
// of a note or into a chat with him.
#include "users/pickers/checked_search_list.h"
#include "users/pickers/search_result_layout.h"

#include <map>
#include <memory>

class CBrowserPopup;
class CMenu;
class CUFont;
struct User;

class CSearchResultCheckBox : public CCheckedSearchList {
 public:
  enum Cell {
    kName = 0, kPosition = 1, kPart = 2, kId = 3, kPhone = 4, kMobile = 5, kEmail = 6, kNickname = 7,
    kDuty = 8, kTooltip = 9, kPhonePresence = 10, kMobilePresence = 11, kRecord = 12, kMatchBits = 13,
    kSortKey = 14, kRank = 15, kCellCount = 16
  };
  static constexpr int kRowHeight = 50;

  CSearchResultCheckBox();
  ~CSearchResultCheckBox() override;

  // One row of a cached user (nothing when the id is listed); fields the user's
  // public-information flag hides show "****".
  void AddUserRow(const User& user, const CString& sortKey);
  void OnInitialUpdate() override;
  CString RowUserId(int row) const override { return GetItemText(row, kId); }
  CString CheckNameOf(int row) const override;
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  // The style's row height, or with its variable row height the row's lines (wrapped
  // where the style allows) plus 13 pixels, kept in the row and never below the style's.
  int GetRowHeight(CDC* dc, int row) override;
  // SITE24 and SITE31 put shorter names first, then by the column; other sites the
  // list's stable sort by the column.
  void Sort(int columnAndFlags, BOOL descending) override;
  int NameCell() const override { return kName; }
  int TooltipCell() const override { return kTooltip; }
  // The ClickToCall key: the current row's user called, or the current call passed on
  // to him, by both phone states.
  void CallCurrentRow();

  // Phone presence (the list's creation flag, off unless the owner turns it on): with
  // telephony and the site's phone-status rule, each cached user's office phone state
  // is drawn after the row's first line, and a click on it calls him (or passes the
  // current call on) as the ClickToCall key does.
  void SetPhonePresence(BOOL on);
  struct PHONE_AREA {
    CString id;
    CRect rect;
  };
  // The phone states drawn by the last paint.
  const std::vector<PHONE_AREA>& PhoneAreas() const { return phoneAreas_; }
  // The user whose phone state is at the point of the last paint; empty for none.
  CString PhoneAreaUserAt(CPoint point) const;
  void BeginRedraw() override {
    CCheckedSearchList::BeginRedraw();
    phoneAreas_.clear();
  }

  // The fields' lines of the SEARCH style as the rows show them.
  const SEARCH_LAYOUT& Layout() const { return layout_; }
  // What the row shows for a field of the layout.
  CString ShownText(int row, const SEARCH_LAYOUT_ITEM& item) const;

 private:
  CUFont* FontOf(const SEARCH_LAYOUT_ITEM& item);
  void DrawLayoutLines(CDC* dc, int row, int textLeft, int textRight, int top, int height);
  // The text from x, the keyword's occurrences in the keyword font; nothing past `right`.
  void DrawHighlighted(CDC* dc, const SEARCH_LAYOUT_ITEM& item, const CString& text, int x, int right, int y,
                       int height);
  // The decimal bit set of the columns whose text holds the search keyword.
  CString MatchBits(const CStringArray& cells) const;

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
  // Where the texts of a row start and end in a list of that width.
  int TextLeft(int left) const { return left + 60; }
  int TextRight(int right) const;
  bool Wraps() const { return variableHeight_ && !singleLine_; }

  // ---- the row menu ----
  void ShowRowMenu(int row, CPoint point) override;
  LRESULT OnRowMenu(WPARAM row, LPARAM point);
  // The users a menu of the row acts on: the checked users when the row's is among
  // them, else the row's user alone.
  CStringArray MenuUsers(int row) const;
  // The menu for the row and its users, trimmed by the switches; returns its title.
  CString BuildRowMenu(CMenu* menu, int row, const CStringArray& users);
  static CString MenuTitle(const CString& id, const CString& rowName);
  void RunMenuCommand(UINT command, int row, const CStringArray& users);
  void VideoChatWith(const CStringArray& users);
  void StartConference(bool video, const CStringArray& users);
  void ShowListsWithUser(UINT command, const CStringArray& users);

  // ---- calls ----
  void BindGenerationHotKeys() override;
  // The call by both phone states (the ClickToCall key's and a phone state's click).
  void CallByPhoneStates(const CString& id);
  // The phone state's image after the first line ending at x; its area is kept.
  void DrawPhonePresence(CDC* dc, int row, int x, int right, int lineTop, int lineHeight);
  bool PhoneStatesShown() const;
  bool PointerOverOwnArea(CPoint point) override;
  bool ReleaseOnOwnArea(CPoint point) override;
  // The hand over a phone state whose user can be called or given the current call.
  bool PhoneAreaTakesClick(const CString& id) const;
  bool phonePresence_ = false;
  std::vector<QImage> phoneImages_;  // possible, impossible, offline, moved
  std::vector<PHONE_AREA> phoneAreas_;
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
  int fixedHeight_ = kRowHeight;

 protected:
  DECLARE_MESSAGE_MAP()
};

class CSearchResultCheckBox2 : public CCheckedSearchList {
 public:
  enum Cell {
    kId = 0, kName = 1, kTooltip = 2, kValueA = 3, kValueB = 4, kPart = 5, kPosition = 6, kPhones = 7,
    kMobile = 8, kSearchText = 9, kRecord = 10, kMatchBits = 11, kPartId = 12, kCellCount = 13
  };
  static constexpr int kSecondLine = kPart;
  static constexpr int kRowHeight = 51;

  // One row of a cached user whose fields hold the search keyword (an empty keyword
  // is in every field); none for a listed id, for a record of fewer than six fields
  // or when the keyword is in none. `nameRecord` is "name#position" as the row shows
  // it. A user whose information is not public shows "****" for every field of the
  // cache but the name. False when no row was added.
  bool AddUserRow(const CString& id, const CString& nameRecord, const CString& tooltip, const CString& valueA,
                  const CString& valueB, const CString& searchText);
  void SetHighlightKeyword(const CString& keyword) { keyword_ = keyword; }
  CString GetHighlightKeyword() const { return keyword_; }
  void OnInitialUpdate() override;
  CString RowUserId(int row) const override { return GetItemText(row, kId); }
  int NameCell() const override { return kName; }
  int TooltipCell() const override { return kTooltip; }
  int NoteOption() const override { return 4; }  // NOTE_OPEN_ASK_MISSING
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kRowHeight; }

 protected:
  DECLARE_MESSAGE_MAP()
  // A right click opens nothing; the row-menu keys open the menu.
  LRESULT OnRowMenu(WPARAM, LPARAM) { return 0; }
  void ShowRowMenu(int row, CPoint point) override;
  // Phone k (0 to 2) or the mobile (3) of the menu: refused while a 7-digit line is
  // not free, else asked first (CALL_QUESTION) and dialled from the own phone.
  void CallFromMenu(const CString& id, int k, const CString& number);
  // The call box's answer: "Call" or "Mobile" with OK dials its number.
  LRESULT OnPeerAnswer(WPARAM answer, LPARAM fields);

 private:
  CString keyword_;
  CUFont* nameFont_ = nullptr;
  CUFont* secondFont_ = nullptr;
};
