// What the file-server downloads of the transcript's previews tell it: the key's
// transfer state while a download runs, forgotten when it ends. Every heap text that
// comes with them is freed here.
#include "chat/transcript/talk_view.h"
#include "common/text_convert.h"
#include "net/file_transfer_messages.h"

static_assert(UM_TALK_DOWNLOAD_CREATED == UM_DOWNLOAD_CREATED && UM_TALK_DOWNLOAD_DONE == UM_DOWNLOAD_DONE &&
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

LRESULT CUTalkView::OnDownloadDone(WPARAM path, LPARAM key) {
  TakeHeapStringCopy(static_cast<quintptr>(path));
  const CString chatId = TakeHeapStringCopy(static_cast<quintptr>(key));
  if (!chatId.isEmpty()) ForgetTransferState(chatId);
  previewDownloads_.remove(chatId);
  RequestRedraw(FALSE);
  return 0;
}
