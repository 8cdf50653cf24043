#pragma once
// CMessageBoxList: the notes box's list of the notes, alarms or imported old notes
// of one box or folder, read page by page (20 rows) from the local store, and of a
// search over them, whose results get a tab in the host's tab bar. The host posts
// UM_MSGBOX_LOAD with references to its box and parent-box strings (they must
// outlive the list's use); another box reference starts the paging again.
#include <map>

#include "notes/lists/message_list2.h"

class CUTab;

inline constexpr UINT UM_MSGBOX_LOAD = WM_USER + 257;

class CMessageBoxList : public CUMessageList2 {
 public:
  static constexpr int kPageSize = 20;

  CMessageBoxList();
  ~CMessageBoxList() override;

  void Reload();
  void SetSearchText(const CString& words, bool reload);
  void ReloadAsync();
  void ToggleUnreadOnlyAndReload();
  // Forgets the box it last loaded: the next load message starts at its first page.
  void ForgetBox() { box_ = parentBox_ = nullptr; }
  // Reads the next page of the box (the load message's handling).
  LRESULT OnLoad(WPARAM wParam, LPARAM lParam);

  // What the host sets.
  void SetSearchTabBar(CUTab* tabs) { searchTabs_ = tabs; }
  char16_t listKind = 0;  // a search reads 'M' notes, 'N' alarms, 'O' imported old notes
  CString sortColumn = QStringLiteral("sDate");
  int sortAscending = 0;
  int unreadOnly = 0;
  int searchFields = 15;
  CString dateFrom, dateTo;

  int PageOffset() const { return pageOffset_; }
  CString SearchText() const { return searchWords_; }
  CString SenderNameOf(const CString& id) const;
  void RememberSender(const CString& id, const CString& name) { senderNames_[id] = name; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void ResetPaging();
  void LoadBoxPage();
  void LoadSearchPage();
  int AddNoteRows(const CStringTable& rows, const CString& folderFilter);
  int AddAlarmRows(const CStringTable& rows);
  void FinishPage(int added);

  const CString* box_ = nullptr;
  const CString* parentBox_ = nullptr;
  int pageOffset_ = 0;
  CString searchWords_;
  CUTab* searchTabs_ = nullptr;
  std::map<CString, CString> senderNames_;
};
