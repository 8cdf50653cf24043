#pragma once
// Where the client finds its installed files and keeps its per-user files.
//
// Paths use '/' and folders end with '/', as the program folder does; names given
// by callers may use backslashes and are turned into '/'. The per-user data folder
// is the local application-data folder, the product folder name and '/':
// "Quorvex" unless Client.ini [CLIENT] USE_APP_DATA_QRVX is exactly "FALSE", then
// "Zelmora" for the SITE11 edition and "Quorvex7" for every other site.
//
// Folder creation failures are ignored everywhere: the path is returned unchanged.
#include <functional>

#include "platform/win_types.h"

CString GetLocalAppDataPath();
// The one way user-data folders are made: every missing level, and the folder itself
// narrowed to mode 0700 (also when it existed wider). Returns the path as given.
CString MakeUserDataFolder(const CString& path);
CString GetProductFolderName();
// The product's local data folder without a trailing '/', not made (the start chain's
// companions decide who makes it).
CString GetProductDataFolder();
CString GetUserDataFolder();                          // creates the product folder
CString GetUserDataFilePath(const CString& name);     // creates the product folder only

CString GetProgramFolder();
CString GetProgramFileName();
void SplitProgramPath(CString& folder, CString& name);
// Replaces "[PP]" by the program folder.
CString ExpandProgramFolder(const CString& path);

// Program-folder resources.
CString GetSkinImagePath(const CString& imageName);  // Skins/Custom/ first, else Skins/
CString GetSoundsFolder();
CString GetEmoticonFolder();
CString FindImageFile(const CString& baseName);           // any extension; empty when the name differs
CString FindImageFileIfExists(const CString& baseName);   // empty when missing

// Per-user folders.
CString GetLogFolder();                                // creates it
CString GetPhotoTempFilePath(const CString& fileName); // creates PhotoTemp
CString GetRecentEmoticonsFolder();                    // creates it; no trailing '/'

// Download folders of notes, chat and team talk.
CString GetDefaultMessageDownloadFolder();
CString GetDefaultTalkDownloadFolder();
CString GetDefaultTeamTalkDownloadFolder();
CString GetMessageDownloadFolder();
CString GetTalkDownloadFolder();
CString GetTeamTalkDownloadFolder();
CString GetTalkTempFolder();
CString GetTeamTalkTempFolder();
CString GetShortcutFolder();
CString GetDrmTempFolder();

// Creates every missing level of the path; a path without a separator does nothing.
void CreateFolderPath(const CString& path);

// The run record of the start chain.
bool RunInfoExists();
void DeleteRunInfo();

// The volume label of the file system that holds the path (empty when unknown).
CString GetVolumeName(const CString& path);

// Protected documents: the document component, when one is installed, makes a
// readable copy in the DRM copy folder. Returns 1 when out names a readable copy;
// otherwise out is the document's own path.
struct DrmDocumentModule {
  std::function<int(const CString& path, void** handle, int option)> open;
  std::function<int(void* handle)> decrypt;
  std::function<void(void* handle)> close;
  // The stand-in of a machine without the component: documents are used as they are.
  bool absent = false;
};
void SetDrmDocumentModule(DrmDocumentModule module);
bool HasDrmDocumentModule();
int DecryptDrmDocument(const CString& documentPath, CString& out);
