#pragma once
// The smaller line families of the local store: conference rooms and their lines
// (tblConferenceRoom, tblConferenceContent, mirrored under the conference switch),
// the video-conference rooms seen on the video server (tblMCU) and the lines of team
// rooms and of the broadcast channel (tblTeamTalk). New conference and team lines
// are handed to the windows that show them.
#include <atomic>
#include <cstdint>

#include "common/string_table.h"
#include "platform/win_types.h"

class CDBEmulator;

class CConferenceStore {
 public:
  // ---- conference rooms and lines ----
  bool InsertConferenceRoom(const CString& roomId, const CString& creatorId, const CString& creatorName,
                            const CString& createTime, const CString& subject, const CString& content,
                            const CString& receivers, bool isPrivate);
  bool UpdateConferenceReceivers(const CString& roomId, const CString& userIds, const CString& userNames);
  // Replaces any stored line of the chat id; the old line stays when the new one fails.
  bool InsertConferenceContent(const CString& chatId, const CString& roomId, const CString& talkerId,
                               const CString& talkerName, const CString& talkDate, const CString& content);
  bool UpdateConferenceContent(const CString& chatId, const CString& content);
  // searchField: a column of tblConferenceRoom, or "%ALLITEM%" (rooms and their lines).
  bool SelectConferenceRooms(CStringTable& table, int offset, int limit, const CString& searchField,
                             const CString& word, const CString& roomId);
  bool SelectConferenceContents(const CString& roomId, CStringTable& table, int offset, int limit,
                                const CString& dateFrom, const CString& dateTo, bool attachmentsOnly);
  bool SelectConferenceContentsByServerIndex(const CString& roomId, CStringTable& table, int offset, int limit,
                                             const CString& dateFrom, const CString& dateTo, bool attachmentsOnly);
  int CountConferenceSearchBefore(const CString& roomId, const CString& word, const CString& date);

  // ---- team rooms and the broadcast channel ----
  int QueueInsertTeamTalk(const CString& talkDate, const CString& teamId, const CString& talkerId,
                          const CString& talkerName, const CString& content, const CString& ownerId,
                          const CString& date, const CString& serverIndex, bool now);
  // False when the line is already stored (it then takes only the new server index).
  bool InsertTeamTalk(const CString& talkDate, const CString& teamId, const CString& talkerId,
                      const CString& talkerName, const CString& content, const CString& ownerId, const CString& date,
                      const CString& serverIndex, bool now);
  bool IsTeamTalkBeingWritten() const { return teamTalkBusy_.load(); }
  bool SelectTeamTalks(const CString& teamId, CStringTable& table, int offset, int limit, const CString& dateFrom,
                       const CString& dateTo, bool attachmentsOnly);
  CString GetTeamTalkContent(CString& out, const CString& teamId, const CString& talkDate);
  int CountTeamTalkSearch(const CString& teamId, const CString& word, const CString& date);
  bool UpdateTeamTalkContent(const CString& talkDate, const CString& content);
  // The line key is the talk date, the one key of a team line.
  bool UpdateOwnTeamTalkContent(const CString& lineKey, const CString& content);

  // ---- video-conference rooms ----
  bool SaveMcuRoom(const CString& roomId, const CString& roomName, const CString& roomType, const CString& createTime,
                   const CString& creatorName, bool record, int joinerCount, std::uint64_t fileSize,
                   bool sizeNotMeasured);
  bool UpdateMcuRoom(const CString& roomId, int joinerCount, std::uint64_t fileSize);
  // Pages count from 1; a page size of 0 lists every room.
  bool SelectMcuRooms(int page, int pageSize, const CString& word, CStringTable& table);
  int CountMcuRooms();
  int CountMcuRoomsWithoutSize();
  void SelectIncompleteMcuRoomIds(CStringArray& ids);

 protected:
  CConferenceStore() = default;

 private:
  CDBEmulator& Store();
  std::atomic<bool> teamTalkBusy_{false};
};
