#pragma once
// The process-wide keeper of the running file-server transfers. A start operation
// makes the job and hands it to a worker thread of its own; the worker registers the
// job under its key, removes it when it ends and frees it. Several jobs may share a
// key (a note's attachments all go under the note's key); a cancel reaches every one
// of them, and may detach their owner window so that they send nothing more.
// Single uploads are kept beside the downloads in a register of their own, so that a
// chat window can ask whether the upload of a line still runs before it closes.
//
// The manager is never destroyed: workers still blocked in a read or a send when the
// program ends would touch it afterwards. The application's exit runs the sweep
// (CancelAllFileTransfers) instead, which detaches every owner and shuts down every
// running job's socket, so blocked calls end at once.
#include <netinet/in.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "platform/win_types.h"

struct FileListUploadJob;
struct MultiFileDownloadJob;
struct PhotoPutJob;

// The socket a job is using, -1 between connections. Set and cleared through the
// manager (under its lock), so the exit sweep never shuts down a number the worker
// has closed and the system has handed to somebody else.
using JobSocket = std::atomic<int>;

// One file fetched with the GETA dialogue.
struct FileDownloadJob {
  CString key;         // the job key, also the first GETA argument
  CString serverName;  // the second GETA argument
  std::atomic<HWND> owner{0};
  CString folder;
  CString localName;  // the server name when the caller gives none
  std::atomic<int> cancel{0};
  std::uintptr_t userData = 0;  // the caller's value, handed back in every message (0 = none)
  // Frees a caller's value that the end's receiver takes over, when none does.
  std::function<void()> releaseUserData;
  int percent = 0;
  bool notifyCreated = false;  // tell the owner once the target file exists
  bool yFlag = false;          // ask with the GETA option Y
  JobSocket socket{-1};
};

// One file sent to the file server, its thumbnail first when there is one; its worker
// registers it while it runs (file_upload.h).
struct FileUploadJob {
  CString key;  // the line id whose attachment goes
  CString localPath;
  std::atomic<HWND> owner{0};
  CString remoteName;     // the name on the server; the local file's name when not given
  CString thumbnailPath;  // sent first as "small_" + remote name; empty: none
  std::atomic<int> cancel{0};
  std::uintptr_t userData = 0;  // with it the owner hears only UM_UPLOAD_RESULT
  int percent = 0;
  JobSocket socket{-1};
};

class CFileTransferMgr {
 public:
  static CFileTransferMgr& GetInstance();
  CFileTransferMgr(const CFileTransferMgr&) = delete;
  CFileTransferMgr& operator=(const CFileTransferMgr&) = delete;

  // Returns at once; the download runs on its own thread and reports to owner. User
  // data the owner's UM_DOWNLOAD_DONE handler takes over comes with `releaseUserData`,
  // which frees it when the owner has gone by then or does not take the end.
  void StartFileDownload(const CString& key, const CString& serverName, HWND owner, const CString& folder,
                         const CString& localName, std::uintptr_t userData, BOOL notifyCreated, BOOL yFlag,
                         std::function<void()> releaseUserData = {});
  // Sends one file under key (the thumbnail, when given, first); returns at once. Single
  // uploads run one at a time. Without user data the owner hears UM_UPLOAD_STARTED,
  // UM_UPLOAD_PROGRESS and UM_TRANSFER_DONE; with it only UM_UPLOAD_RESULT (file_upload.h).
  void StartFileUpload(const CString& key, const CString& localPath, HWND owner, const CString& remoteName,
                       const CString& thumbnailPath, std::uintptr_t userData);
  // Sends the files one after another under key, one connection each (the picture,
  // when given, first as "default.png"); the owner hears UM_UPLOAD_STARTED per file,
  // UM_UPLOAD_PROGRESS and one UM_TRANSFER_DONE (file_list_upload.h).
  void StartFileListUpload(const CStringArray& paths, HWND owner, const CString& key,
                           const CString& picturePath = CString());
  // Fetches the files one after another into folder, one connection each, and tells the
  // owner one percentage of the whole list and one end (file_list_download.h). Nothing
  // for empty server keys. sizeTexts (may be null) give the byte counts for the progress.
  void StartMultiFileDownload(const CStringArray& serverKeys, const CStringArray& serverNames,
                              const CStringArray& localNames, const CString& folder, HWND owner, const CString& key,
                              BOOL openWhenDone, const CStringArray* sizeTexts);
  // Replaces the signed-in user's profile picture with the file at path, or removes it
  // when path is empty; the owner hears one UM_TRANSFER_DONE (photo_put.h).
  void StartPhotoPut(const CString& path, HWND owner);
  // Sets the cancel flag of every job under key (detach: their owners hear nothing more).
  // A key no job holds changes nothing. A socket call in progress is not interrupted.
  void CancelFileTransfer(const CString& key, BOOL detach);
  // At exit: every job is cancelled and detached from its owner, its socket shut down so
  // that a blocked read or send ends at once; then waits until every job has gone, at
  // most a second. True when none was left.
  bool CancelAllFileTransfers();

  // ---- the workers' side ----
  void RegisterDownload(FileDownloadJob* job);
  void RemoveDownload(FileDownloadJob* job);
  bool IsDownloadRunning(const CString& key);
  void RegisterListUpload(FileListUploadJob* job);
  void RemoveListUpload(FileListUploadJob* job);
  void RegisterListDownload(MultiFileDownloadJob* job);
  void RemoveListDownload(MultiFileDownloadJob* job);
  bool IsListDownloadRunning(const CString& key);
  void RegisterPhotoPut(PhotoPutJob* job);
  void RemovePhotoPut(PhotoPutJob* job);
  bool IsPhotoPutRunning(const CString& userId);
  // A connection's socket, made under the manager lock and kept in the job for the
  // sweep; -1 when it could not be made (connect refused, cancelled, no such host).
  int OpenJobSocket(JobSocket& slot, const in_addr& address, int port, const std::function<bool()>& cancel);
  // Forgets the job's socket and closes it.
  void CloseJobSocket(JobSocket& slot);
  void RegisterUpload(FileUploadJob* job);
  void RemoveUpload(FileUploadJob* job);
  // The running upload under the key, or null. The pointer is the worker's: use it
  // only to tell that the upload runs.
  FileUploadJob* FindUploadJob(const CString& key);

 private:
  CFileTransferMgr() = default;
  ~CFileTransferMgr() = delete;
  bool AnyJobLocked() const;
  template <typename Job>
  void Register(std::multimap<CString, Job*>& jobs, Job* job);
  template <typename Job>
  void Remove(std::multimap<CString, Job*>& jobs, Job* job);

  std::mutex lock_;
  std::condition_variable jobGone_;
  std::multimap<CString, FileDownloadJob*> downloads_;
  std::multimap<CString, FileListUploadJob*> listUploads_;
  std::multimap<CString, FileUploadJob*> uploads_;
  std::multimap<CString, MultiFileDownloadJob*> listDownloads_;
  std::multimap<CString, PhotoPutJob*> photoPuts_;  // keyed by the signed-in user's id
};

// The running upload with that key, or null.
inline FileUploadJob* FindUploadJob(CFileTransferMgr& manager, const CString& key) {
  return manager.FindUploadJob(key);
}
