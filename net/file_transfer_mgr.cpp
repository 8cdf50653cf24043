/*
 * Starts transfers on detached threads of their own and keeps raw pointers to the running jobs in
 * five registers, one for each kind, all under one lock. A start operation fills a job and gives
 * it away; the worker registers it, opens and closes its sockets through the manager, and must
 * remove it before freeing it, so that an entry points to a living job. A cancel by key only sets
 * atomic fields that the worker has to look at. The exit sweep also shuts the sockets down and
 * waits for the registers to empty.
 */
#include "net/file_transfer_mgr.h"

#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <thread>

#include "common/session_state.h"
#include "net/file_list_download.h"
#include "net/file_list_upload.h"
#include "net/file_server_download.h"
#include "net/file_upload.h"
#include "net/photo_put.h"
#include "net/tcp_connect.h"
#include "platform/path_util.h"
#include "platform/window/message_sink.h"

namespace {

// How long the exit sweep waits for the workers it woke.
constexpr auto kSweepWait = std::chrono::milliseconds(1000);
// How often that wait looks for sends from workers to this thread's windows.
constexpr auto kSendLookInterval = std::chrono::milliseconds(10);

}  // namespace

CFileTransferMgr& CFileTransferMgr::GetInstance() {
  // Never destroyed (see the header): a worker may outlive every static.
  static CFileTransferMgr* const manager = new CFileTransferMgr();
  return *manager;
}

void CFileTransferMgr::StartFileDownload(const CString& key, const CString& serverName, HWND owner,
                                         const CString& folder, const CString& localName, std::uintptr_t userData,
                                         BOOL notifyCreated, BOOL yFlag, std::function<void()> releaseUserData) {
  // The job belongs to the worker once the thread starts, so it is filled completely before that
  // and not touched here afterwards. The owner is atomic because a cancel clears it from another
  // thread.
  auto job = std::make_unique<FileDownloadJob>();
  job->key = key;
  job->serverName = serverName;
  job->owner.store(owner);
  job->folder = folder;
  job->localName = localName.isEmpty() ? serverName : localName;
  job->userData = userData;
  job->releaseUserData = std::move(releaseUserData);
  job->notifyCreated = notifyCreated != FALSE;
  job->yFlag = yFlag != FALSE;
  // The lambda is mutable because it moves the job out of its own capture. A detached thread
  // cannot be joined, which is why the exit sweep watches the registers instead.
  std::thread([worker = std::move(job)]() mutable { RunFileDownloadThread(std::move(worker)); }).detach();
}

void CFileTransferMgr::StartMultiFileDownload(const CStringArray& serverKeys, const CStringArray& serverNames,
                                              const CStringArray& localNames, const CString& folder, HWND owner,
                                              const CString& key, BOOL openWhenDone,
                                              const CStringArray* sizeTexts) {
  if (serverKeys.isEmpty()) return;
  auto job = std::make_unique<MultiFileDownloadJob>();
  job->key = key;
  job->serverKeys = serverKeys;
  job->serverNames = serverNames;
  job->localNames = localNames;
  job->folder = folder;
  job->owner.store(owner);
  job->openWhenDone = openWhenDone != FALSE;
  // A text that is no whole number becomes 0 and still takes its place, so sizes keep the order of
  // the texts: " 2048 " gives 2048, "2 KB" gives 0.
  if (sizeTexts != nullptr)
    for (const CString& text : *sizeTexts) job->sizes.push_back(text.trimmed().toULongLong());
  std::thread([worker = std::move(job)]() mutable { RunMultiFileDownloadThread(std::move(worker)); }).detach();
}

void CFileTransferMgr::StartFileUpload(const CString& key, const CString& localPath, HWND owner,
                                       const CString& remoteName, const CString& thumbnailPath,
                                       std::uintptr_t userData) {
  auto job = std::make_unique<FileUploadJob>();
  job->key = key;
  job->localPath = localPath;
  job->owner.store(owner);
  // Local paths here use '/', so the name is taken after the last '/' or '\'.
  job->remoteName = remoteName.isEmpty() ? qv::PlainFileName(localPath) : remoteName;
  job->thumbnailPath = thumbnailPath;
  job->userData = userData;
  std::thread([worker = std::move(job)]() mutable { RunFileUploadThread(std::move(worker)); }).detach();
}

void CFileTransferMgr::StartFileListUpload(const CStringArray& paths, HWND owner, const CString& key,
                                           const CString& picturePath) {
  auto job = std::make_unique<FileListUploadJob>();
  job->key = key;
  job->paths = paths;
  job->picturePath = picturePath;
  job->owner.store(owner);
  std::thread([worker = std::move(job)]() mutable { RunFileListUploadThread(std::move(worker)); }).detach();
}

void CFileTransferMgr::StartPhotoPut(const CString& path, HWND owner) {
  auto job = std::make_unique<PhotoPutJob>();
  // The user id is read at the start and serves as the key, so IsPhotoPutRunning finds the job by
  // that id.
  job->key = GetMyUserId();
  job->path = path;
  job->owner.store(owner);
  std::thread([worker = std::move(job)]() mutable { RunPhotoPutThread(std::move(worker)); }).detach();
}

namespace {

// Needs lock_ held, or a worker could remove and free a job while its fields are being set. With
// three attachments under one key all three are cancelled; an unknown key gives an empty range.
template <typename Jobs>
void CancelAllUnder(Jobs& jobs, const CString& key, BOOL detach) {
  const auto range = jobs.equal_range(key);
  for (auto it = range.first; it != range.second; ++it) {
    it->second->cancel.store(1);
    if (detach) it->second->owner.store(0);
  }
}

// Cancels and detaches every job, and wakes a worker blocked on its socket.
template <typename Jobs>
void SweepAll(Jobs& jobs) {
  for (auto& entry : jobs) {
    // The flag goes first, so a worker woken by the shutdown already finds itself cancelled. The
    // socket is shut down but not closed: its number stays the worker's until CloseJobSocket gives
    // it up.
    entry.second->cancel.store(1);
    entry.second->owner.store(0);
    const int fd = entry.second->socket.load();
    if (fd >= 0) shutdown(fd, SHUT_RDWR);
  }
}

}  // namespace

// The entry is filed under a copy of the key. job->key must not change while the job is
// registered, because Remove looks the entry up by it.
template <typename Job>
void CFileTransferMgr::Register(std::multimap<CString, Job*>& jobs, Job* job) {
  std::lock_guard<std::mutex> hold(lock_);
  jobs.emplace(job->key, job);
}

template <typename Job>
void CFileTransferMgr::Remove(std::multimap<CString, Job*>& jobs, Job* job) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    const auto range = jobs.equal_range(job->key);
    // Jobs may share a key, so the entry is picked by its pointer; erasing by key would also drop
    // the others that still run.
    for (auto it = range.first; it != range.second; ++it) {
      if (it->second == job) {
        jobs.erase(it);
        break;
      }
    }
  }
  // Notified after the lock is released, so the woken sweep can take it at once.
  jobGone_.notify_all();
}

void CFileTransferMgr::CancelFileTransfer(const CString& key, BOOL detach) {
  // One hold covers all five registers, since the caller gives only a key and not the kind of
  // transfer.
  std::lock_guard<std::mutex> hold(lock_);
  CancelAllUnder(downloads_, key, detach);
  CancelAllUnder(listUploads_, key, detach);
  CancelAllUnder(uploads_, key, detach);
  CancelAllUnder(listDownloads_, key, detach);
  CancelAllUnder(photoPuts_, key, detach);
}

// The caller holds lock_. A new kind of job needs its register added here, in CancelFileTransfer
// and in the sweep, or the exit would not wait for it.
bool CFileTransferMgr::AnyJobLocked() const {
  return !downloads_.empty() || !listUploads_.empty() || !uploads_.empty() || !listDownloads_.empty() ||
         !photoPuts_.empty();
}

bool CFileTransferMgr::CancelAllFileTransfers() {
  // Taken before the sweep, so the time spent getting the lock and waking the workers counts
  // toward the limit.
  const auto deadline = std::chrono::steady_clock::now() + kSweepWait;
  {
    std::lock_guard<std::mutex> hold(lock_);
    SweepAll(downloads_);
    SweepAll(listUploads_);
    SweepAll(uploads_);
    SweepAll(listDownloads_);
    SweepAll(photoPuts_);
  }
  for (;;) {
    // A worker may be inside a send to a window of this thread, begun before it was
    // detached: it is handled here, or the worker could not end while we wait.
    qv::RunIncomingSends();
    // Locked only after the sends have run: a window's handler may call the manager, and this
    // mutex cannot be taken twice by one thread.
    std::unique_lock<std::mutex> hold(lock_);
    // Looked at before the deadline, so jobs that went during the last wait still give true.
    if (!AnyJobLocked()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // The wait gives the lock up, which lets workers get into Remove. It ends at a notification or
    // after 10 ms, and the loop then handles sends again, which jobGone_ does not announce.
    jobGone_.wait_for(hold, kSendLookInterval);
  }
}

int CFileTransferMgr::OpenJobSocket(JobSocket& slot, const in_addr& address, int port,
                                    const std::function<bool()>& cancel) {
  int error = 0;
  // The connect waits on the network, so it runs outside the lock; the socket joins the
  // job under it, where the sweep looks.
  const int fd = qv::net::ConnectTcp(address, port, cancel, &error);
  if (fd < 0) return -1;
  // A sweep that ran during the connect found -1 in the slot and could not shut this socket down.
  // The caller must therefore look at its cancel flag again before it uses the socket.
  std::lock_guard<std::mutex> hold(lock_);
  slot.store(fd);
  return fd;
}

void CFileTransferMgr::CloseJobSocket(JobSocket& slot) {
  int fd = -1;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Taking the number out under the lock keeps the sweep from holding it while it is closed: the
    // sweep either shuts the socket down before this or finds -1. The close itself can then run
    // outside the lock.
    fd = slot.exchange(-1);
  }
  qv::net::CloseSocket(fd);
}

void CFileTransferMgr::RegisterDownload(FileDownloadJob* job) { Register(downloads_, job); }
void CFileTransferMgr::RemoveDownload(FileDownloadJob* job) { Remove(downloads_, job); }
void CFileTransferMgr::RegisterListUpload(FileListUploadJob* job) { Register(listUploads_, job); }
void CFileTransferMgr::RemoveListUpload(FileListUploadJob* job) { Remove(listUploads_, job); }
void CFileTransferMgr::RegisterUpload(FileUploadJob* job) { Register(uploads_, job); }
void CFileTransferMgr::RemoveUpload(FileUploadJob* job) { Remove(uploads_, job); }
void CFileTransferMgr::RegisterListDownload(MultiFileDownloadJob* job) { Register(listDownloads_, job); }
void CFileTransferMgr::RemoveListDownload(MultiFileDownloadJob* job) { Remove(listDownloads_, job); }
void CFileTransferMgr::RegisterPhotoPut(PhotoPutJob* job) { Register(photoPuts_, job); }
void CFileTransferMgr::RemovePhotoPut(PhotoPutJob* job) { Remove(photoPuts_, job); }

// True from the worker's registration to its removal, not from the call that started the download.
bool CFileTransferMgr::IsDownloadRunning(const CString& key) {
  std::lock_guard<std::mutex> hold(lock_);
  return downloads_.count(key) != 0;
}

bool CFileTransferMgr::IsListDownloadRunning(const CString& key) {
  std::lock_guard<std::mutex> hold(lock_);
  return listDownloads_.count(key) != 0;
}

bool CFileTransferMgr::IsPhotoPutRunning(const CString& userId) {
  std::lock_guard<std::mutex> hold(lock_);
  return photoPuts_.count(userId) != 0;
}

FileUploadJob* CFileTransferMgr::FindUploadJob(const CString& key) {
  std::lock_guard<std::mutex> hold(lock_);
  // When several uploads share the key, any one of them may be returned. An upload waiting for its
  // turn is not found, since RunFileUploadThread registers it only afterwards.
  const auto found = uploads_.find(key);
  return found != uploads_.end() ? found->second : nullptr;
}
