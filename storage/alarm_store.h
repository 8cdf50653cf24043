#pragma once
// Alarms (notices of the organisation's other systems) in tblAlarm: stored,
// flagged read, bookmarked, filed and listed with search, folders, dates and sort
// orders. Every change is told to the alarm list (the alarm tab, or the note tab
// when the main view has none) and to the notes box while it is open. Alarms are
// not mirrored to the server database.
#include "common/string_table.h"
#include "platform/win_types.h"

class CDBEmulator;

class CAlarmStore {
 public:
  bool InsertAlarm(const CString& id, const CString& receiverId, const CString& senderName,
                   const CString& receiveDate, const CString& title, const CString& content, const CString& url,
                   const CString& type, const CString& systemTitle);
  // Only a column of tblAlarm is taken; any other name gives false.
  bool UpdateAlarmColumn(const CString& id, const CString& column, const CString& value);
  int SetAlarmRead(const CString& id, bool read);
  bool MarkAllAlarmsReadInTable();
  int SetAlarmsRead();
  bool SetAlarmBookmark(const CString& id, bool bookmark);
  bool SetAlarmGroup(const CString& id, const CString& folderId);
  bool GetAlarm(const CString& id, CStringArray& out);
  bool GetAlarmWithGroup(const CString& id, CStringTable& table);
  // Cells: sMsgId, sReceiverId, sSenderName, sReceiveDate, sMsgTitle, sMsgContent,
  // sMsgUrl, cRead, sSystemTitle, sBookMark, sGroupName, sGroup.
  bool SelectAlarms(CStringTable& table, int offset, int limit, const CString& searchField, const CString& word,
                    const CString& sortKey, int ascending, const CString& folderId, int unreadOnly, int searchMask,
                    const CString& dateFrom, const CString& dateTo);
  void GetLatestAlarmDate(CString& out);

 protected:
  CAlarmStore() = default;

 private:
  CDBEmulator& Store();
};
