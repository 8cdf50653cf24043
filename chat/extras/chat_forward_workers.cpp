// The forward workers: the target room's window, then the item as a sent line.
#include "chat/extras/chat_forward_workers.h"

#include <QFileInfo>

#include "chat/window/talk_input_messages.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"

namespace {

const char16_t kForwardFailed[] = u"대화 전달에 실패하였습니다.\r\n다시 시도 해주세요.";

void ShowFailure() {
  ShowAlertBox(QString::fromUtf16(kForwardFailed), CMessengerMgr::GetInstance().GetMainWnd());
}

// The chat window passes UM_SEND_TALK on to its view.
void SendInto(HWND frameHandle, const CHAT_FORWARD_JOB& job) {
  // The window is already open when this runs, so an item that gives no line shows the failure box
  // with the room on screen.
  CString line, second;
  LPARAM number = 0;
  ForwardedLine(job, line, second, number);
  // An empty line stands for both failures of ForwardedLine: no stored content for the chat id, or
  // a path that is not a file.
  if (line.isEmpty()) {
    ShowFailure();
    return;
  }
  auto request = std::make_unique<TalkLineToSend>(TalkLineToSend{line, std::nullopt});
  if (!second.isEmpty()) request->attachment = second;
  // A file goes with lParam 0 and its path as the attachment; a chat line goes with the 1 that
  // ForwardedLine set and no attachment.
  qv::PostOwned(frameHandle, UM_SEND_TALK, std::move(request), second.isEmpty() ? number : 0);
}

HWND OpenRoom(const CString& roomId) {
  // A window already open for the room is used again. Otherwise the request is filled from the
  // room model, and a room the model does not know is asked for by its id alone.
  if (const HWND open = FindTalkWindowHandle(roomId)) return open;
  TALK_WINDOW_REQUEST request;
  request.roomId = roomId;
  if (const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId)) {
    request.memberIds = room->GetUserIds();
    request.memberNames = room->GetUserNames();
    request.roomName = room->GetRoomName();
  }
  return OpenTalkWindow(request);
}

}  // namespace

// A chat id of a room goes as its stored content, unchanged (lParam 1); a local path
// as a file attachment with its size.
void ForwardedLine(const CHAT_FORWARD_JOB& job, CString& line, CString& second, LPARAM& number) {
  // The outputs are emptied first, so the early return below leaves an empty line, which SendInto
  // takes as a failure.
  line.clear();
  second.clear();
  number = 0;
  if (job.sourceKey != QLatin1String("NULL")) {
    line = CDBEmulator::GetInstance().GetTalkContent(job.sourceKey, job.item, job.mode != 0);
    number = 1;
    return;
  }
  const QFileInfo file(job.item);
  if (!file.isFile()) return;
  line = QStringLiteral("ATTACH://%1/").arg(static_cast<qulonglong>(file.size())) + job.item;
  second = job.item;
}

ChatForwardWorkers MakeChatForwardWorkers() {
  ChatForwardWorkers workers;
  // The two workers differ in how they get the window. Both check its handle before SendInto posts
  // to it.
  workers.toRoom = [](const CHAT_FORWARD_JOB& job) {
    const HWND frame = OpenRoom(job.roomId);
    if (frame == 0) {
      ShowFailure();
      return;
    }
    SendInto(frame, job);
  };
  workers.toUsers = [](const CHAT_FORWARD_JOB& job) {
    const HWND frame = OpenTalkWithUsers(job.userIds.join(","), job.userNames.join(","), 0);
    if (frame == 0) {
      ShowFailure();
      return;
    }
    SendInto(frame, job);
  };
  return workers;
}
