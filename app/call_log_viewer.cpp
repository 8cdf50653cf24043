#include "app/call_log_viewer.h"

#include <QFileInfo>

#include "common/debug_log.h"
#include "common/user_folders.h"
#include "platform/process.h"

CString CallLogViewerPath() { return GetProgramFolder() + "RingLedger/RingLedger"; }

bool StartCallLogViewer(const CString& userId, const CString& firstTab, int actionAtUser) {
  const CString path = CallLogViewerPath();
  if (!QFileInfo(path).isExecutable()) {
    DebugLog("the call-log viewer is not available (%s)\n", path);
    return false;
  }
  return qv::StartProgram(path, {userId, firstTab, actionAtUser != 0 ? QStringLiteral("Y") : QStringLiteral("N")});
}
