#pragma once
// CUMessageList2: the second-generation note list, the base of the notes box lists
// and of the second-generation note tab. Rows are the eighteen cells of
// MessageList2Column, newest first when inserted at the sorted position; the row
// key is the id in column 10. The owners patch rows from the store's change
// records through the operations below (user-interface thread; each walk holds the
// painting lock and takes the row lock around each lookup).
//
// To the parent: WM_USER+880 sent after a click or key move selects a row (wParam
// the row's id text, valid during the call), +641 posted on a right click (row,
// heap id the receiver frees), +99 posted when the last row came into view (the
// list's handle) and +644 posted by the Delete hot key.
#include <map>
#include <vector>

#include "notes/lists/message_list.h"
#include "notes/lists/note_list_base.h"

enum MessageList2Column : int {
  kMsg2ColParty = 0,
  kMsg2ColTitle = 1,
  kMsg2ColFolders = 2,
  kMsg2ColTime = 3,
  kMsg2ColAttachment = 4,    // "Y" / "N"
  kMsg2ColLink = 5,
  kMsg2ColBookmark = 6,
  kMsg2ColReadComplete = 7,
  kMsg2ColRead = 8,          // "Y" read
  kMsg2ColRecalled = 9,
  kMsg2ColId = 10,
  kMsg2ColSenderId = 11,
  kMsg2ColSenderName = 12,
  kMsg2ColReceiverIds = 13,
  kMsg2ColReceiverNames = 14,
  kMsg2ColSent = 15,
  kMsg2ColOwnerText = 16,
  kMsg2ColReservation = 17,
  kMessageList2Columns = 18,
};

// List kind bits (1 at construction).
inline constexpr int NOTE_LIST2_SENT = 2;
inline constexpr int NOTE_LIST2_ALARMS = 4;

inline constexpr UINT UM_NOTE_ROW_SELECTED = WM_USER + 880;
// To the parent on a row's right click: wParam the row, lParam its note id, an owned
// CString.
inline constexpr UINT UM_NOTE_ROW_MENU = WM_USER + 641;

inline constexpr int kInsertSorted = -99;

class CUMessageList2 : public CUNoteListBase {
 public:
  static constexpr int kBaseRowHeight = 52;

  CUMessageList2();
  ~CUMessageList2() override;

  void OnInitialUpdate() override;

  // ---- settings the owner makes before use ----
  void SetListKind(int bits) { kindBits_ = bits; }
  int GetListKind() const { return kindBits_; }
  void SetOpenEnabled(bool on) { openEnabled_ = on; }
  void SetFolderNameLimit(int limit) { folderNameLimit_ = limit; }
  int GetFolderNameLimit() const;
  // Names are drawn with the keyword highlight unless the owner's search excludes them.
  void SetNamesHighlighted(bool on) { namesHighlighted_ = on; }

  // ---- rows ----
  void AddMessageRow(const CString& partyNames, const CString& title, const CString& attachment, const CString& link,
                     const CString& bookmark, const CString& readComplete, const CString& folderNames,
                     const CString& timeKey, const CString& read, const CString& recalled, const CString& id,
                     const CString& senderId, const CString& senderName, const CString& receivers,
                     const CString& sent, const CString& ownerText, const CString& reservationKey, int index);
  // The index a row of the time key goes to: before the first older row, -1 (the
  // end) when none is older.
  int FindInsertPosition(const CString& timeKey) const;
  void InsertNoteRow(const CString& id);
  // Whether a note of this list kind takes the stored note (sent flag, receivers).
  bool AdmitsNote(const CString& sentFlag, const CString& receivers) const;
  void UpdateRowFields(const CString& id, const CString& title, const CString& attachment, const CString& receivers);
  void UpdateRowTexts(const CString& id, const CString& a, const CString& b, const CString& c, const CString& d);
  void SetRowsValue(CStringArray ids, const CString& value);
  void SetRowsFlag(const CStringArray& ids, bool on) { SetRowsValue(ids, on ? QStringLiteral("Y") : QStringLiteral("N")); }
  void UpdateRowByKey(const CString& id, const CString& value) { SetRowsValue({id}, value); }
  void SetRowFlag(const CString& id, bool on) { SetRowsFlag({id}, on); }
  void SetColumnForRows(const CStringArray& ids, const CString& value);
  int SetFolderForRows(const CStringArray& ids, const CString& folderIds, bool moved);
  int RefreshRows(const CString& id, const CString& folderIds, bool moved);
  void RemoveRows(const CStringArray& ids);
  void RemoveRowByKey(const CString& id, bool clearSelection);
  BOOL FindRowByKey(const CString& id, int* index) const;
  void GetSelectedMessageIds(CStringArray& out) const;
  void SelectOnly(int row);
  void ResetList();
  void OpenSelectedRow();
  // The sender name kept for a note id by InsertNoteRow.
  CString KeptSenderName(const CString& id) const;

  // ---- CUListCtrl slots ----
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  BOOL OnSelecting(int row, LPARAM second) override;
  BOOL OnListKeyDown(UINT key) override;
  int GetRowHeight(CDC* dc, int row) override;
  void ReloadHotKeys() override { LoadHotKeys(); }

 protected:
  DECLARE_MESSAGE_MAP()
  // The base's row messages: a double click opens only while opening is on; the
  // last row's notice names the list.
  LRESULT OnLastRowShown(WPARAM, LPARAM) override;
  LRESULT OnRowRightClick(WPARAM wParam, LPARAM) override;
  LRESULT OnRowDoubleClick(WPARAM wParam, LPARAM) override;
  // An alarm list's star marks the alarm, another list's the note.
  void ToggleStarBookmark(const StarArea& hit) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();

 private:
  void LoadHotKeys();
  void LoadImages();
  int FindRowLocked(const CString& id) const;
  int FindInsertPositionLocked(const CString& timeKey) const;
  CString FolderNamesOf(const CString& folderIds) const;
  void NotifySelected(int row);
  void DrawDefaultRow(CDC* dc, int row, const CRect& rect, bool selected, bool hover);
  void DrawGdiTextRow(CDC* dc, int row, const CRect& rect, bool selected, bool hover);
  int DrawStatusIcons(CDC* dc, int row, int x, int iconBottom);
  void DrawStar(CDC* dc, int row, const CRect& rect, bool alwaysActive);

  int kindBits_ = 1;
  bool openEnabled_ = true;
  int folderNameLimit_ = -1;
  int rightMargin_ = 40;
  bool namesHighlighted_ = true;
  std::map<CString, CString> senderNames_;  // note id to sender name
  CUFont* fonts_[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};
