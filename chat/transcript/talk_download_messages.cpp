// What the file-server downloads of the transcript's previews tell it: the key's
// transfer state while a download runs, forgotten when it ends. The key and the end
// come owned (qv::TakePosted). The previews waiting for a free download start here
// too, as each one ends.
#include <algorithm>
#include <optional>

#include "chat/transcript/talk_file_states.h"
#include "chat/transcript/talk_view.h"
#include "chat/transcript/line_shell.h"
#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_row_draw.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "net/file_transfer_mgr.h"
#include "platform/window/owned_post.h"
#include "storage/talk_record.h"
#include "platform/path_util.h"

// The file-transfer manager's numbers (net/file_transfer_messages.h, whose names the
// co-editing messages of the transcript share).
static_assert(UM_TALK_DOWNLOAD_CREATED == WM_USER + 85 && UM_TALK_DOWNLOAD_DONE == WM_USER + 87 &&
              UM_TALK_DOWNLOAD_PROGRESS == WM_USER + 86);

// Without user data the key comes owned; the transcript starts its downloads without
// any.
LRESULT TalkFileStates::OnDownloadCreated(WPARAM, LPARAM key) {
  const CString chatId = qv::TakePostedValue<CString>(key);
  if (!chatId.isEmpty()) transfers_.SetPercent(chatId, 0);
  return 0;
}

// The end of a line's download: a file the server did not have is told once the
// start-up is over (a picture line shows its placeholder instead); a stored file goes
// to the chat view, which rewrites the line with it. A download asked for by a run is
// opened, one asked for to pass the file on opens the user picker.
LRESULT TalkFileStates::OnDownloadDone(WPARAM endValue, LPARAM) {
  const TransferEnd end = qv::TakePostedValue<TransferEnd>(endValue);
  const CString& path = end.result;
  CString chatId = end.key;
  const CString notFound = QStringLiteral("[NotFound]");
  if (chatId.startsWith(notFound)) chatId = chatId.mid(notFound.size());
  if (!chatId.isEmpty()) transfers_.Forget(chatId);
  // A preview's file is the transcript's own: the line keeps naming the server's file,
  // and the fetched picture takes the placeholder's place in the picture cache.
  if (previews_.Finish(chatId)) {
    if (!path.isEmpty() && !chatId.isEmpty()) {
      std::unique_ptr<Gdiplus::Image> picture = talkdraw::LoadImage(qv::NativePath(path));
      if (picture) images_.pictureCache[chatId] = std::move(picture);
    }
    StartQueuedPreviews();
  } else {
    actions_.FinishDownload(path, chatId);
  }
  view_.RequestRedraw(FALSE);
  return 0;
}

void TalkFileStates::StartQueuedPreviews() {
  while (view_.m_hWnd != 0) {
    const std::optional<PreviewJob> next = previews_.NextToStart();
    if (!next) return;
    const PreviewJob& job = *next;
    CFileTransferMgr::GetInstance().StartFileDownload(job.key, "small_" + job.key, view_.m_hWnd, GetTalkTempFolder(),
                                                      job.localName, 0, FALSE, FALSE);
  }
}
