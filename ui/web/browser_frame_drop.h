#pragma once
// What a drop onto a framed web page hands the page: the dropped user and group
// shortcuts (the request forwarders' launcher files) as "id/name" lines of users,
// the department shortcuts as lines of departments, and plain files as
// "fullpath/length" lines. A file over the MAX_FILE limit refuses the whole drop.
#include <QStringList>

#include "platform/win_types.h"

class DirectoryCache;

struct FrameDropLines {
  CString users;        // LF-joined "id/name" lines
  CString departments;  // LF-joined "id/name" lines
  CString files;        // LF-joined "fullpath/length" lines
  // A file over the limit: its name, and the limit in megabytes as configured.
  bool refused = false;
  CString refusedName;
  CString limitText;
};

// maxFile: the configuration value MAX_FILE (megabytes; empty counts as "1024", a
// value that is not a positive number sets no limit).
FrameDropLines CollectFrameDrop(const QStringList& paths, const DirectoryCache& directory, const CString& maxFile);

// The refusal's text with the file's name and the limit filled in.
CString FrameDropRefusalText(const FrameDropLines& drop);
