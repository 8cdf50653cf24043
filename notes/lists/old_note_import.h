#pragma once
// The SITE11 import of the older messenger's notes: finds the user's two archives
// (received, then sent), reads each one that changed or did not finish importing,
// and stores its notes as old notes (sImage "OldMsg") in one atomic step. Per-user
// settings OLDMSGAGAIN, OldRecv and OldSend, and OldRecvStamp and OldSendStamp (the
// archive's last-write second and size when it was stored), remember what was
// imported. No copy of an archive is kept: the copy that earlier versions kept beside
// the program held every old note in plain text for the change check alone, and one
// left behind is deleted. An archive that is damaged or hostile is refused whole:
// nothing of it is stored, its setting stays "N" and its stamp is not replaced.
// Runs on the import thread; what it shows goes through the observer.
#include "platform/win_types.h"

// The import's outlet to its dialog; every call comes from the import thread.
class OldNoteImportObserver {
 public:
  virtual ~OldNoteImportObserver() = default;
  virtual void ShowStatus(const CString& text) = 0;
  virtual void ShowPercent(int percent) = 0;
  virtual void ShowRefusal(const CString& text) = 0;
  // Asked between notes and before an archive is stored.
  virtual bool StopRequested() const = 0;
};

enum OldNoteArchiveKind { kReceivedArchive = 0, kSentArchive = 1 };

struct OldNoteImportPaths {
  CString archives[2];  // RecvMsg.oqd, SendMsg.oqd under the data folder
  CString copies[2];    // where earlier versions kept copies (deleted at each import)
  CString copyFolder;
};

// Client.ini [MESSAGE] OLD_NOTE_DATA_FOLDER, else "<XDG data home>/고르반증권/Zelmora/data".
CString OldNoteDataRoot();
// The folder OldNoteFolders.txt of the program folder names for the id ("id<TAB>folder"
// lines, UTF-8), or "". Only folders of six or eight groups of three digits 000-255.
CString LookupOldNoteFolder(const CString& userId);
// The key store's "CURRENTUSER" of "SOFTWARE\Oldquill\Pendrel3" (the key is made
// when missing), or "".
CString ReadOldMessengerCurrentUser();
// The table's folder, else CURRENTUSER; a folder that is no plain name counts as none,
// so the archives never lie outside the data root.
OldNoteImportPaths FindOldNoteImportPaths(const CString& userId);

// The refusal texts.
CString OldNoteRefusalText(OldNoteArchiveKind kind);

// The whole import; false when it was stopped.
bool ImportOldNotes(OldNoteImportObserver& observer);
