#include "app/team_talk.h"

#include <memory>

#include "app/talk_preview.h"
#include "common/session_state.h"
#include "storage/db_emulator.h"

namespace {

void FreeHeapText(LPARAM text) { delete[] reinterpret_cast<char16_t*>(text); }

}  // namespace

LRESULT StoreReceivedTeamLine(CDBEmulator& store, HWND mainWindow, WPARAM record, LPARAM teamId) {
  FreeHeapText(teamId);
  std::unique_ptr<TALK_RECORD> line(reinterpret_cast<TALK_RECORD*>(record));
  if (!line) return 0;
  if (StartTeamTalkPreviewDownload(line, mainWindow)) return 0;
  if (line->content.contains(QStringLiteral("[DELETE_CHAT]"))) store.UpdateTeamTalkContent(line->chatId, line->content);
  store.QueueInsertTeamTalk(line->chatId, line->roomId, line->talkerId, line->talkerName, line->content, GetOwnerId(),
                            line->talkDate, CString(), false);
  return 0;
}

LRESULT ForgetStoredTeamLine(WPARAM record, LPARAM teamId) {
  delete reinterpret_cast<TALK_RECORD*>(record);
  FreeHeapText(teamId);
  return 0;
}
