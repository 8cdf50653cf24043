/*
 * Takes a received team line either to its preview download or into the store, and opens the
 * second channel's window. A line handed to the download is stored later, by StoreTransferredTalk,
 * when the download ends.
 */
#include "app/team_talk.h"

#include <memory>

#include "app/talk_preview.h"
#include "common/screen_geometry.h"
#include "common/session_state.h"
#include "common/tribune_window_creator.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

constexpr int kTribuneWidth = 640;
constexpr int kTribuneHeight = 750;

// The lower right corner of the work area, kept inside it.
CRect TribuneWindowRect() {
  CRect work;
  GetTaskbarAwareScreenRect(&work, false);
  CRect rect(work.right - kTribuneWidth, work.bottom - kTribuneHeight, work.right, work.bottom);
  // The left and top edges win on a small work area: at 600 high from 0, top is 600 - 750 = -150,
  // so the window moves down 150 and its bottom runs past the area.
  if (rect.left < work.left) rect.OffsetRect(work.left - rect.left, 0);
  if (rect.top < work.top) rect.OffsetRect(0, work.top - rect.top);
  return rect;
}

}  // namespace

LRESULT StoreReceivedTeamLine(CDBEmulator& store, HWND mainWindow, std::unique_ptr<TALK_RECORD> line,
                              const TeamLineTargets& targets) {
  if (!line) return 0;
  // On true the record has moved to the download and line is null, so nothing below may touch it.
  // On false it is still owned here.
  if (StartTeamTalkPreviewDownload(line, mainWindow)) return 0;
  if (line->content.contains(QStringLiteral("[DELETE_CHAT]"))) {
    store.UpdateTeamTalkContent(line->chatId, line->content);
    RouteTeamLineDeletion(line->roomId, line->chatId, targets);
  }
  store.QueueInsertTeamTalk(line->chatId, line->roomId, line->talkerId, line->talkerName, line->content, GetOwnerId(),
                            line->talkDate, CString(), false);
  return 0;
}

void OpenSecondTribuneWindow() {
  const CString channelId = SecondTeamChannelId();
  // Only the channel windows matter here, so no team tab is given.
  const TeamLineTargets open = CurrentTeamLineTargets(0);
  if (open.secondChannel != 0) {
    ::ShowWindow(open.secondChannel, SW_RESTORE);
    ::SetForegroundWindow(open.secondChannel);
    return;
  }
  TRIBUNE_WINDOW_OPEN request;
  request.rect = TribuneWindowRect();
  request.title = QStringLiteral(u"퇴직연금 Tribune");
  request.channelId = channelId;
  // The channel's lines arrive under two team ids, ordinary ones with "T" and broadcasts with "A".
  request.teamIds = CStringArray{"T" + channelId, "A" + channelId};
  const HWND window = CreateTribuneWindow(request);
  if (window == 0) return;
  ::ShowWindow(window, SW_SHOW);
  ::SetForegroundWindow(window);
}
