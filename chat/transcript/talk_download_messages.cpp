// What the file-server downloads of the transcript's previews tell it: the key's
// transfer state while a download runs, forgotten when it ends. Every heap text that
// comes with them is freed here.
#include "chat/transcript/talk_view.h"
#include "common/text_convert.h"
#include "chat/transcript/talk_action_messages.h"
#include "storage/talk_record.h"

// The file-transfer manager's numbers (net/file_transfer_messages.h, whose names the
// co-editing messages of the transcript share).
static_assert(UM_TALK_DOWNLOAD_CREATED == WM_USER + 85 && UM_TALK_DOWNLOAD_DONE == WM_USER + 87 &&
              UM_TALK_DOWNLOAD_PROGRESS == WM_USER + 86);

// Without user data the key comes as a heap copy; the transcript starts its
// downloads without any.
LRESULT CUTalkView::OnDownloadCreated(WPARAM, LPARAM key) {
  const CString chatId = TakeHeapStringCopy(static_cast<quintptr>(key));
  if (!chatId.isEmpty()) SetTransferState(chatId, 0);
  return 0;
}

// A download's progress runs as an upload's does: the bar moves in place.
LRESULT CUTalkView::OnDownloadProgress(WPARAM percent, LPARAM key) { return OnTransferProgress(percent, key); }

// A line's own file (not its preview) tells the chat view where it now lies, so that
// the stored line and its row name the local file.
LRESULT CUTalkView::OnDownloadDone(WPARAM path, LPARAM key) {
  const bool received = path != 0;
  const CString localPath = TakeHeapStringCopy(static_cast<quintptr>(path));
  const CString chatId = TakeHeapStringCopy(static_cast<quintptr>(key));
  if (!chatId.isEmpty()) ForgetTransferState(chatId);
  const bool preview = previewDownloads_.remove(chatId);
  const int row = chatId.isEmpty() || preview ? -1 : FindRowByChatId(chatId);
  CWnd* chatView = GetParent();
  if (row >= 0 && chatView != nullptr) {
    auto* record = new TALK_RECORD;
    record->chatId = chatId;
    record->content = GetItemText(row, kTalkContent);
    record->talkerNickName = localPath;
    if (!chatView->PostMessage(UM_LINE_FILE_DOWNLOADED, reinterpret_cast<WPARAM>(record),
                               received && !localPath.isEmpty() ? 1 : 0))
      delete record;
  }
  RequestRedraw(FALSE);
  return 0;
}
