// Lines of team rooms and of the broadcast channel (tblTeamTalk).
#include <memory>

#include "common/messenger_mgr.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/conference_store.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/like_pattern.h"
#include "storage/note_messages.h"
#include "storage/note_store_common.h"
#include "storage/talk_record.h"

namespace {

BoundCondition OwnerAnd(const CString& clause, const CStringArray& values) {
  BoundCondition where;
  where.And(clause, values);
  const BoundCondition owner = StrictOwnerCondition();
  return where.And(owner.sql, owner.values);
}


CString FirstCell(DatabaseInterface& db, const CString& sql, const CStringArray& values) {
  CStringTable rows;
  if (!db.QueryBound(sql, values, rows) || rows.GetSize() == 0) return {};
  return rows.GetCell(0, 0);
}

// Posts the line (its room id the team id) to the main window for the team or
// broadcast views.
void PostTeamLine(UINT message, std::unique_ptr<TALK_RECORD> record) {
  qv::PostOwned(CMessengerMgr::GetInstance().GetMainWnd(), message, std::move(record));
}

// Clears the busy flag however the write ends.
class BusyMark {
 public:
  explicit BusyMark(std::atomic<bool>& flag) : flag_(flag) { flag_ = true; }
  ~BusyMark() { flag_ = false; }

 private:
  std::atomic<bool>& flag_;
};

}  // namespace

int CConferenceStore::QueueInsertTeamTalk(const CString& talkDate, const CString& teamId, const CString& talkerId,
                                          const CString& talkerName, const CString& content, const CString& ownerId,
                                          const CString& date, const CString& serverIndex, bool now) {
  if (now) {
    InsertTeamTalk(talkDate, teamId, talkerId, talkerName, content, ownerId, date, serverIndex, true);
  } else {
    Store().PushComplexJob(QStringLiteral("InsertTeamTalkWithThread"),
                           {talkDate, teamId, talkerId, talkerName, content, ownerId, date, serverIndex});
  }
  return 1;
}

bool CConferenceStore::InsertTeamTalk(const CString& talkDate, const CString& teamId, const CString& talkerId,
                                      const CString& talkerName, const CString& content, const CString& ownerId,
                                      const CString& date, const CString& serverIndex, bool now) {
  BusyMark busy(teamTalkBusy_);
  DatabaseInterface& db = Store().Database();
  if (!db.Execute("INSERT INTO tblTeamTalk (sTalkDate, sTeamId, sTalkerId, sTalkerName, sContent, sOwnerId, sDate, "
                  "sServerIdx) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {talkDate, teamId, talkerId, talkerName, content, ownerId, date, serverIndex})) {
    // Only a line already stored under its key takes the new server index; any
    // other failure changes nothing.
    const BoundCondition line = OwnerAnd("sTalkDate=? AND sTeamId=?", {talkDate, teamId});
    if (FirstCell(db, "SELECT COUNT(*) FROM tblTeamTalk WHERE " + line.sql, line.values).toInt() > 0) {
      CStringArray values{serverIndex};
      values.append(line.values);
      db.Execute("UPDATE tblTeamTalk SET sServerIdx=? WHERE " + line.sql, values);
    }
    return false;
  }
  auto record = std::make_unique<TALK_RECORD>();
  record->chatId = talkDate;
  record->talkerId = talkerId;
  record->talkerName = talkerName;
  record->talkDate = date;
  record->content = content;
  record->roomId = teamId;
  if (!now && teamId.startsWith(QLatin1Char('T'))) {
    PostTeamLine(UM_NEW_TEAM_TALK, std::move(record));
  } else if (!now && teamId.startsWith(QLatin1Char('A'))) {
    PostTeamLine(UM_NEW_BROADCAST_TALK, std::move(record));
  }
  return true;
}

bool CConferenceStore::SelectTeamTalks(const CString& teamId, CStringTable& table, int offset, int limit,
                                       const CString& dateFrom, const CString& dateTo, bool attachmentsOnly) {
  BoundCondition where = OwnerAnd("sTeamId=?", {teamId});
  if (!dateFrom.isEmpty()) where.And("substr(sDate, 1, 14)>=substr(?, 1, 14)", {dateFrom});
  if (!dateTo.isEmpty()) where.And("substr(sDate, 1, 14)<substr(?, 1, 14)", {dateTo});
  if (attachmentsOnly) where.And("substr(sContent, 1, 9)='ATTACH://'");
  CString sql = "SELECT sTalkerId, sTalkerName, sTalkDate, sContent, sDate FROM tblTeamTalk WHERE " + where.sql +
                " ORDER BY sDate ASC";
  if (limit > 0) {
    sql += QStringLiteral(" LIMIT %1").arg(limit);
  } else if (offset > 0) {
    sql += " LIMIT -1";
  }
  if (offset > 0) sql += QStringLiteral(" OFFSET %1").arg(offset);
  return Store().Database().QueryBound(sql, where.values, table);
}

CString CConferenceStore::GetTeamTalkContent(CString& out, const CString& teamId, const CString& talkDate) {
  const BoundCondition where = OwnerAnd("sTeamId=? AND sTalkDate=?", {teamId, talkDate});
  out = FirstCell(Store().Database(), "SELECT sContent FROM tblTeamTalk WHERE " + where.sql, where.values);
  return out;
}

int CConferenceStore::CountTeamTalkSearch(const CString& teamId, const CString& word, const CString& date) {
  DatabaseInterface& db = Store().Database();
  const BoundCondition match = OwnerAnd("sTeamId=? AND " + ContainsCondition("sContent") + " AND sTalkDate<?",
                                        {teamId, ContainsPattern(word), date});
  const CString found = FirstCell(db, "SELECT MAX(sTalkDate) FROM tblTeamTalk WHERE " + match.sql, match.values);
  if (found.isEmpty()) return 0;
  const BoundCondition span = OwnerAnd("sTeamId=? AND sTalkDate<? AND sTalkDate>=?", {teamId, date, found});
  return FirstCell(db, "SELECT COUNT(sTalkDate) FROM tblTeamTalk WHERE " + span.sql, span.values).toInt();
}

bool CConferenceStore::UpdateTeamTalkContent(const CString& talkDate, const CString& content) {
  BoundCondition where = OwnerAnd("sTalkDate=?", {talkDate});
  CStringArray values{content};
  values.append(where.values);
  return Store().Database().Execute("UPDATE tblTeamTalk SET sContent=? WHERE " + where.sql, values);
}

bool CConferenceStore::UpdateOwnTeamTalkContent(const CString& lineKey, const CString& content) {
  return UpdateTeamTalkContent(lineKey, content);
}
