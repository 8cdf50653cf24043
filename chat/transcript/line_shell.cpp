/*
 * Keeps one process-wide table of desktop actions for the transcript's lines. The table is filled
 * with the defaults on first use, and LineShell() hands out a reference to it.
 * InstallLineShellServices() overwrites that same object member by member, so a reference fetched
 * earlier reaches the newly installed functions too. The mutex covers the fetch and the install,
 * not the calls made later through the reference.
 */
#include "chat/transcript/line_shell.h"

#include <mutex>

#include "common/debug_log.h"
#include "common/select_in_folder.h"
#include "platform/file_dialogs.h"
#include "platform/path_util.h"
#include "platform/window/messages.h"
#include "platform/window/shell.h"

namespace {

LineShellServices Defaults() {
  LineShellServices s;
  s.openFile = [](const CString& path) { ShellExecute(0, "open", path, CString(), CString(), SW_SHOWNORMAL); };
  s.selectInFolder = [](const CString& path) { SelectInFolder(path); };
  s.openFolder = [](const CString& folder) { ShellExecute(0, "open", folder, CString(), CString(), SW_SHOWNORMAL); };
  s.askSaveTarget = [](CWnd*, const CString& name, const CString& extension) -> CString {
    // Qt separates filters with ";;", so extension "pdf" adds the pattern "*.pdf", while an empty
    // extension would leave a bare "*." and gets only the all-files filter.
    const CString filter = extension.isEmpty() ? QStringLiteral(u"모든 파일 (*)")
                                               : QStringLiteral(u"모든 파일 (*);;*.%1").arg(extension);
    return qv::GetSaveFileName(nullptr, CString(), name, filter);
  };
  s.openRichTextViewer = [](const CString& lineId, POINT, HWND) {
    DebugLog("transcript: no rich-text viewer for line %s\n", lineId);
  };
  return s;
}

std::mutex g_lock;
LineShellServices& Current() {
  // Built on the first call, so the order in which files' statics are set up does not matter.
  static LineShellServices services = Defaults();
  return services;
}

}  // namespace

const LineShellServices& LineShell() {
  std::lock_guard<std::mutex> hold(g_lock);
  return Current();
}

void InstallLineShellServices(const LineShellServices& services) {
  std::lock_guard<std::mutex> hold(g_lock);
  // Empty members fall back to these fresh defaults, not to whatever an earlier install left in
  // the table.
  const LineShellServices defaults = Defaults();
  LineShellServices& s = Current();
  s.openFile = services.openFile ? services.openFile : defaults.openFile;
  s.selectInFolder = services.selectInFolder ? services.selectInFolder : defaults.selectInFolder;
  s.openFolder = services.openFolder ? services.openFolder : defaults.openFolder;
  s.askSaveTarget = services.askSaveTarget ? services.askSaveTarget : defaults.askSaveTarget;
  s.openRichTextViewer = services.openRichTextViewer ? services.openRichTextViewer : defaults.openRichTextViewer;
}
