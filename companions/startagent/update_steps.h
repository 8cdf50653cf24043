#pragma once
// The update's plan, before anything is fetched or written: the two values of
// Launcher.xml, the step lines of the version list with their keys, the steps that
// FileVersionInfo.txt already records at the same or a newer version, the folder and
// file names a step may write, and FileVersionInfo.txt itself.
#include <vector>

#include "platform/win_types.h"

enum class LauncherXmlResult { kRead, kMissing, kUnreadable, kBadUrl, kBadProgram };

// The list's address (the last `<item name="url"` line) and the client's program name
// (the last `<property name="execute_file"` line): each the fourth double-quote piece.
LauncherXmlResult ReadLauncherXml(const CString& path, CString& listUrl, CString& clientProgram);

enum class UpdateStepKind { kExtractZip, kDownload, kUpdateIni };

struct UpdateStep {
  UpdateStepKind kind = UpdateStepKind::kDownload;
  CString line;          // the whole list line, without its line end
  CStringArray fields;   // after the prefix: URL, folder, version; or INI, section, key, value, version
  CString key;           // its FileVersionInfo.txt key
  CString Version() const { return fields.back(); }
  CString Entry() const { return key + "\t" + Version(); }  // "key TAB version"
  CString Url() const { return fields[0]; }
  CString Folder() const { return fields[1]; }
};

// The step lines in list order: a prefix at the first character and its exact field
// count; comments and every other line skipped; CR LF ends as LF ends.
std::vector<UpdateStep> ReadUpdateSteps(const CString& listText);
// Drops every step that an installed line of the same key records at the same or a
// newer version.
void DropInstalledSteps(std::vector<UpdateStep>& steps, const CStringArray& installedLines);

// The file name a download or archive step takes from its URL (after the last "/"),
// and the INI file name of an INI step (after its last "/").
CString StepFileName(const UpdateStep& step);
// Whether the step writes only below the program folder: a folder field without "..",
// a leading separator or a drive, and a file name that is neither empty nor a dot name
// nor holds a backslash.
bool IsStepPathSafe(const UpdateStep& step);

// FileVersionInfo.txt's lines (none when it is missing).
CStringArray ReadFileVersionInfo(const CString& path);
// Records the step's version among the installed lines (lines without a TAB are
// dropped) and rewrites the file whole, by a temporary file renamed over it.
bool SaveFileVersionInfo(CStringArray& installedLines, const UpdateStep& step, const CString& path);
