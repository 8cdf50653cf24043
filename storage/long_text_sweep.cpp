// The two preparations of a server-database sync: which owner ids are the user's own,
// and which stored cells still wait for their long text.
#include "common/id_list.h"
#include "common/session_state.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/long_text_fetch.h"

namespace {

constexpr char kIdSuffixMarker[] = "@^^@";

CString CutBeforeSuffix(const CString& id) {
  const qsizetype at = id.indexOf(QLatin1String(kIdSuffixMarker));
  return at > 0 ? id.left(at) : id;
}

struct SweptTable {
  const char* table;
  const char* keyColumn;
  const char* secondKeyColumn;  // nullptr: an empty second key
  std::vector<const char*> columns;
};

const SweptTable kSweptTables[] = {
    {"tblMessage", "sMsgId", "cIsSend", {"sContent", "sAttach", "sReceivers", "sReceiverNames", "sAttachOriginal"}},
    {"tblChatRoomInfo", "sRoomId", nullptr, {"sUserIds", "sUserNames", "sLastTalkContent"}},
    {"tblMessageHeaderFooter", "sType", nullptr, {"sText"}},
    {"tblChatContent", "sChatId", "sRoomId", {"sTalkerContent", "sUnReadUserIds", "sOriginalFileName"}},
};

}  // namespace

void CDBEmulator::CollectOwnerIds() {
  const CString fullId = GetMyUserId();
  CStringArray ids{StripIdSuffix(fullId)};
  if (fullId != ids.first()) ids << fullId;
  const CString me = CutBeforeSuffix(fullId);
  for (const char* sql : {"SELECT sOwnerId from tblChatRoomInfo GROUP BY sOwnerId",
                          "SELECT sOwnerId from tblMessage GROUP BY sOwnerId"}) {
    CStringTable rows;
    if (!db_.Query(sql, rows)) continue;
    for (int r = 0; r < rows.GetSize(); ++r) {
      const CString owner = rows.GetCell(r, 0);
      if (owner.indexOf(QLatin1String(kIdSuffixMarker)) > 0 && CutBeforeSuffix(owner) == me && !ids.contains(owner))
        ids << owner;
    }
  }
  SetMyOwnerIds(ids);
}

void CDBEmulator::QueueLongTextFetches() {
  const CString owner = GetOwnerId();
  for (const SweptTable& swept : kSweptTables) {
    CStringArray selected{swept.keyColumn};
    if (swept.secondKeyColumn) selected << swept.secondKeyColumn;
    for (const char* column : swept.columns) selected << column;
    CStringTable rows;
    if (!db_.QueryBound("SELECT " + selected.join(", ") + " FROM " + swept.table + " WHERE sOwnerId=?", {owner},
                        rows))
      continue;
    const int firstScanned = swept.secondKeyColumn ? 2 : 1;
    for (int r = 0; r < rows.GetSize(); ++r) {
      const CString second = swept.secondKeyColumn ? rows.GetCell(r, 1) : CString();
      for (std::size_t c = 0; c < swept.columns.size(); ++c) {
        const CString cell = rows.GetCell(r, firstScanned + static_cast<int>(c));
        if (!IsClobKey(cell)) continue;
        CSDBMgr::GetInstance().PushFirstQueue(
            {swept.table, rows.GetCell(r, 0), swept.columns[c], cell, second, kLastOrderKey});
      }
    }
  }
}
