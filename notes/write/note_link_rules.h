#pragma once
// What a click on a file link in a note's body does. A link carries the note key,
// the local path the file had where the note was written, its name and the file's
// time stamp then. The local path is taken only when it is the user's own (a note
// being written or one the user sent) or lies inside the note download folder: a
// received link names a path on the sender's machine.
#include "common/coedit_address.h"
#include "platform/win_types.h"

enum class NoteLinkAction { kOpenLocal, kOpenDownloaded, kFetch };

struct NoteLinkFacts {
  bool localExists = false;
  bool localTrusted = false;
  CString localStamp;  // the local file's last-write time, "%Y%m%d%H%M%S"
  CString linkStamp;   // the link's time stamp, may be empty
  bool writing = false;
  bool ownNote = false;
  bool picture = false;
  bool downloadedCopyExists = false;  // "<download>/<key>/<name>"
};

NoteLinkAction DecideNoteLink(const NoteLinkFacts& facts);

// A clicked link's fields "<local path>|<name>|<time stamp>"; a link without a name
// takes the local path's last part after "\\".
struct ClickedNoteLink {
  CString localPath;
  CString name;
  CString stamp;
};
ClickedNoteLink ParseClickedNoteLink(const CString& fields);

// What the disk says of a clicked link: its local file (trusted while writing, in one's
// own note or inside the download folder) and a copy already fetched into folder.
NoteLinkFacts GatherNoteLinkFacts(const ClickedNoteLink& link, const CString& downloadFolder, const CString& folder,
                                  bool writing, bool ownNote);

// Whether the path's real location lies inside the folder.
bool IsPathInsideFolder(const CString& path, const CString& folder);
