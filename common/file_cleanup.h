#pragma once
// Temporary files the client leaves behind, removed at fixed points of its life, and
// the folder walks several features share. "Plain files" are the files directly in
// a folder: sub-folders are never entered by the clean-ups.
//
// Symbolic links are entries like any other file: they are removed as links (never
// followed) and never walked into, so no clean-up reaches outside its folder.
#include <functional>

#include "platform/win_types.h"

// Start-up, after the start-up switches: the per-user Debug.txt (and, in the SITE11
// edition, the Debug.txt of the standard product folder), the earlier runs' debug
// logs, and in SITE11 the old debug files beside the program.
void DeleteDebugTxt();
void DeleteLogFiles();
void DeleteOldDebugFiles();
// Each connection start.
void DeleteCallingLog();
// Main window created and destroyed, and exit.
void DeletePhotoTempFiles();
// Main window destroyed.
void DeletePrintFiles();
// Exit.
void DeleteShortcutFiles();
// Exit, and after a note has been sent: the copies of protected documents.
void DeleteTempFiles();

// Removes every file below the folder created at or before days ago (the birth time
// where the file system keeps one, else the last write), each folder that is empty
// afterwards, and last the folder itself when it is empty: nonzero then. Sub-folders
// for which spare answers true (given their name) are left whole. An empty folder
// name gives 0.
int DeleteOldFiles(const CString& folder, int days,
                   const std::function<bool(const CString& name)>& spare = nullptr);

// Removes the plain files of the folder; entries that cannot go stay.
void DeletePlainFiles(const CString& folder);

// Appends every file below the folder, depth first (a sub-folder's files before
// the entries that follow it), to three parallel lists: its full path, its name and
// its length as decimal text.
void ListFolderFilesRecursive(const CString& folder, CStringArray& paths, CStringArray& names, CStringArray& sizes);

// Removes every empty folder below the folder, then the folder when it is empty.
// Files are never removed, so a file anywhere keeps its chain of folders. Nonzero
// when the folder itself went.
int RemoveEmptyFolderTree(const CString& folder);
// The same on a worker thread of its own; returns 0 at once and reports nothing.
int RemoveEmptyFoldersAsync(const CString& folder);
