#pragma once
// What the search result lists of both generations share: the three parallel
// checked-user arrays (ids, names, fixed flags "Y"/"N", the owner's trees may share
// them), the check and uncheck requests with their notices to the parent, the check
// hit records of the last paint, the hot keys, the photos and the presence badges,
// and the owner's check messages and the hub's changes both answer alike
// (checked_search_owner_messages.cpp).
// A checked user shows as checked from the arrays, never from the list's selection.
// What a click means is each list's own: the plain lists select, the check-box lists
// toggle checks (check_click_rule.h).
//
// To the parent:
//   UM_LIST_SELECT (WM_USER+3)          row, the list's window: after a plain click
//   UM_USER_CHECK_CHANGED (WM_USER+114) owned "id\tname" (qv::PostOwned), 1 / 0
//   UM_CHECKS_CHANGED (WM_USER+340)     the list object, 0: after every request
//   UM_SEARCH_USER_OPEN (WM_USER+17)    an owned OpenedRow of the id and name, 0: a double click
//   UM_SET_CURRENT_USER (WM_USER+263)   owned "id\tname" (qv::SendOwned), the list; sent
//                                       when the keys move onto a user not checked
//   UM_SHOW_SOURCE_TAB (WM_USER+32)     0 "조직도" / 1 "내목록", 1: their header buttons
//   UM_SECTION_HEADER_CLICKED (WM_USER+65) 0, 0: any other header button
//
// Keys: the HotKey.ini [SEARCH] table (the Applications key and RClick the row menu,
// Talk a chat and Message a note with the checked users, Select the current row's
// check, DblClick taken and unused), then End, Home, Up and Down move the current
// row. A drag out carries a desktop shortcut of every checked user.
#include <QImage>
#include <QSet>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "common/hot_key_observer.h"
#include "org/tree_action_messages.h"
#include "ui/list/list_ctrl.h"

class CUFont;
struct User;

constexpr UINT UM_USER_CHECK_CHANGED = WM_USER + 114;
constexpr UINT UM_CHECKS_CHANGED = WM_USER + 340;
constexpr UINT UM_SEARCH_USER_OPEN = WM_USER + 17;
constexpr UINT UM_SET_CURRENT_USER = WM_USER + 263;
constexpr UINT UM_SHOW_SOURCE_TAB = WM_USER + 32;
constexpr UINT UM_SECTION_HEADER_CLICKED = WM_USER + 65;

// A check image of the last paint: the row's user, its name and the image's place.
struct SEARCH_BUTTON_AREA {
  CString id;
  CString name;
  CRect rect;
};

class CCheckedSearchList : public CUListCtrl, public CHotKeyObserver {
 public:
  static constexpr int kCheckFrames = 8;
  static constexpr int kCheckedFrame = 4;
  // The photo requests' timer, one second after a paint.
  static constexpr UINT_PTR kPhotoTimer = 2001;

  CCheckedSearchList();
  ~CCheckedSearchList() override;

  // Set before the initial update: the signed-in user's own entry cannot be unchecked.
  int protectOwnEntry = 0;

  // Arrays the owner's trees share; the list's own until then.
  void ShareCheckedLists(CStringArray* ids, CStringArray* names, CStringArray* flags);
  CStringArray& CheckedIds() { return *ids_; }
  const CStringArray& CheckedIds() const { return *ids_; }
  CStringArray& CheckedNames() { return *names_; }
  CStringArray& CheckedFlags() { return *flags_; }
  bool IsUserChecked(const CString& id) const { return ids_->contains(id); }
  // The entry at that place out of the three arrays (none for a place outside them).
  void RemoveCheckedAt(int index);
  // Fixed ("Y") entries cannot be unchecked unless the protect flag is given.
  virtual void AddPresetChecked(const CString& id, const CString& name, BOOL fixed);
  void ClearChecked();

  void AddChecked(const CString& id, const CString& name);
  void RemoveChecked(const CString& id, BOOL protect);

  // The row's user id and the name a check carries (the cache's name, " " without).
  virtual CString RowUserId(int row) const = 0;
  virtual CString CheckNameOf(int row) const;

  int GetCurrentRow() const { return currentRow_; }
  void SetCurrentRow(int row) { currentRow_ = row; }
  // Every row gone (checks stay).
  virtual void ClearRows() { ClearAllItems(TRUE); }
  // One row per id (exact case): the rows' ids are kept in a set through every way a
  // row comes or goes, so that a long answer is not compared with every row.
  bool IsRowListed(const CString& id) const { return rowIds_.contains(id); }
  void AddListedRow(const CString& id, const CStringArray& cells);
  void removeItem(int row) override;
  int ClearAllItems(BOOL redrawNow) override;
  std::vector<SEARCH_BUTTON_AREA> CheckAreas() const;

  void BeginRedraw() override { checkAreaCount_ = 0; }
  // The "Select" hot key on the current row.
  virtual void ToggleCurrentRow() = 0;

  // A section-header button over the rows: its text decides what a click tells the
  // parent ("조직도", "내목록", any other).
  void AddSectionHeaderButton(const CString& imagePath, const CString& text, short layoutMode);

  // ---- keys and what they start ----
  // The table is read from HotKey.ini with the first key, not at set-up.
  void LoadHotKeys();
  void ReloadHotKeys() override {
    if (hotKeysLoaded_) LoadHotKeys();
  }
  BOOL OnListKeyDown(UINT key) override;
  void TalkWithChecked();
  void WriteNoteToChecked();
  // The row menu of the current row at the list's top-left corner (nothing when the
  // generation has no row menu or there is no current row).
  void OpenRowMenuForCurrentRow();
  // The NOTE_OPEN_* bits of the note the Message key opens.
  virtual int NoteOption() const { return 0; }
  // The cells of a row's name and tooltip text.
  virtual int NameCell() const = 0;
  virtual int TooltipCell() const = 0;

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  LRESULT OnButtonUp(WPARAM x, LPARAM y);
  LRESULT OnPointerMove(WPARAM x, LPARAM y);
  LRESULT OnDoubleClickRow(WPARAM row, LPARAM);
  LRESULT OnDragOutRow(WPARAM row, LPARAM);
  void OnDestroy();
  // The row menu at a point of the list (client coordinates); none by default.
  virtual void ShowRowMenu(int /*row*/, CPoint /*point*/) {}
  // A pointer over a generation's own areas of the last paint (after the check
  // images): true when it set the cursor there.
  virtual bool PointerOverOwnArea(CPoint /*point*/) { return false; }
  // A release on a generation's own area: true when it took the click.
  virtual bool ReleaseOnOwnArea(CPoint /*point*/) { return false; }
  // The first generation starts a call of the current row with its ClickToCall key.
  virtual void BindGenerationHotKeys() {}
  // The row's words for the screen reader after a key moved onto it.
  void SpeakRow(int row);
  void MoveCurrentRowTo(int row);
  // After a key moved onto the row: the canvas's text (the row's tooltip) and, for Up
  // and Down, the screen reader.
  virtual void AnnounceRow(int row, UINT key);
  // The presence name of a user (CUSTOM_STATUS, else the built-in names); empty for a
  // code outside the list.
  static CString PresenceWordOf(const CString& id);

  SEARCH_BUTTON_AREA* NextCheckHitRecord();
  // The check image's frame for the row's user, right edge at `right`, centred.
  CRect DrawCheck(CDC* dc, const CString& id, int right, int top, int bottom);
  void PostChecksChanged();
  void PostCheckChanged(const CString& id, const CString& name, LPARAM checked);

  // The user's photo, or the default one with the photo asked for once.
  const QImage& PhotoFor(const CString& id);
  // The user's photo, or the default one with the id kept for the next photo
  // requests: painting asks for nothing; one second after a paint (timer 2001) each
  // kept id the list has no photo for is asked for once.
  const QImage& PhotoOrPending(const CString& id);
  void StartPhotoTimer();
  void RequestPendingPhotos();
  void ForgetPendingPhotos() { pendingPhotos_.clear(); }
  // Every photo but the default one.
  void ForgetPhotos() { photos_.clear(); }
  void OnTimer(UINT_PTR id);
  // The presence badges drawn over the photos: the skin names in the order of the
  // presence codes "0", "1", "2", ..., and the one that stands for any other code.
  // Their pictures are read when a row first asks for a badge: a list that never
  // shows a row (a picker closed without searching) reads none.
  void LoadPresenceBadges(std::initializer_list<const char*> names, int otherCode);
  // The badge of a user of the organisation cache by his presence code; null for a
  // user the cache does not hold.
  const QImage* PresenceBadgeFor(const CString& id) const;
  const QImage* PresenceBadgeOfCode(const CString& presence) const;
  LRESULT OnPhotoReady(WPARAM wParam, LPARAM lParam);

  // ---- the owner's check messages and the hub's changes (search_result_messages.h) ----
  // Answered here for both generations; adding a user is each generation's own (the
  // first also redraws and keeps the users tab's selection).
  virtual LRESULT OnAddChecked(WPARAM user, LPARAM) = 0;
  LRESULT OnRemoveChecked(WPARAM id, LPARAM);
  LRESULT OnClearChecked(WPARAM, LPARAM);
  // The checks emptied, then the one user checked.
  LRESULT OnSetCurrentUser(WPARAM user, LPARAM);
  LRESULT OnUserNick(WPARAM change, LPARAM);
  // A repaint when the user has a row.
  LRESULT OnUserIcon(WPARAM change, LPARAM);
  // Each row of the changed user takes the record its generation's way, then a repaint.
  LRESULT OnUserChanged(WPARAM user, LPARAM);
  virtual void TakeChangedUser(int row, const User& user) = 0;
  // The user's cached tooltip into his rows, but a row whose phone presence is "6".
  LRESULT OnUserPublic(WPARAM change, LPARAM);
  virtual int PhonePresenceCell() const = 0;

  // The tick sprite and the default photo, read when a row first asks for them: a
  // list closed before it shows a row reads neither.
  const QImage& CheckImage() const;
  const QImage& DefaultPhoto();
  void SetDefaultPhotoName(const CString& name);

  mutable QImage checkImage_;
  mutable bool checkImageRead_ = false;
  QImage defaultPhoto_;
  CString defaultPhotoName_;
  bool defaultPhotoRead_ = false;
  std::vector<CString> badgeNames_;
  mutable std::vector<QImage> presenceBadges_;
  mutable bool badgesRead_ = false;
  int otherPresence_ = 0;
  int photoSize_ = 40;

 private:
  std::map<QString, QImage> photos_;
  QSet<QString> rowIds_;
  std::vector<CString> pendingPhotos_;
  CStringArray headerTexts_;
  bool hotKeysLoaded_ = false;
  CStringArray ownIds_, ownNames_, ownFlags_;
  CStringArray* ids_ = &ownIds_;
  CStringArray* names_ = &ownNames_;
  CStringArray* flags_ = &ownFlags_;
  int currentRow_ = -1;
  std::vector<std::unique_ptr<SEARCH_BUTTON_AREA>> checkAreas_;
  size_t checkAreaCount_ = 0;
};
