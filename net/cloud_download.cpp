#include "net/cloud_download.h"

#include "common/debug_log.h"
#include "common/text_convert.h"
#include "net/file_transfer_messages.h"
#include "platform/window/window_api.h"

void StartCloudDownload(const CString& reference, const CString& targetPath, const CString& requestText, HWND owner,
                        bool folder) {
  WriteDebugLog(QStringLiteral("cloud download not available: %1 %2 -> %3")
                    .arg(folder ? QStringLiteral("folder") : QStringLiteral("file"), reference, targetPath));
  if (owner == 0) return;
  char16_t* text = NewHeapStringCopy(requestText);
  PostMessageOwned(owner, UM_DOWNLOAD_DONE, 0, reinterpret_cast<LPARAM>(text), [text] { delete[] text; });
}
