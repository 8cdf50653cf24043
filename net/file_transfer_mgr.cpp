#include "net/file_transfer_mgr.h"

#include <chrono>
#include <memory>
#include <thread>

#include "net/file_list_upload.h"
#include "net/file_server_download.h"
#include "net/file_upload.h"
#include "platform/path_util.h"

CFileTransferMgr& CFileTransferMgr::GetInstance() {
  static CFileTransferMgr manager;
  return manager;
}

CFileTransferMgr::~CFileTransferMgr() { CancelAllFileTransfers(); }

void CFileTransferMgr::StartFileDownload(const CString& key, const CString& serverName, HWND owner,
                                         const CString& folder, const CString& localName, std::uintptr_t userData,
                                         BOOL notifyCreated, BOOL yFlag) {
  auto job = std::make_unique<FileDownloadJob>();
  job->key = key;
  job->serverName = serverName;
  job->owner.store(owner);
  job->folder = folder;
  job->localName = localName.isEmpty() ? serverName : localName;
  job->userData = userData;
  job->notifyCreated = notifyCreated != FALSE;
  job->yFlag = yFlag != FALSE;
  std::thread([worker = std::move(job)]() mutable { RunFileDownloadThread(std::move(worker)); }).detach();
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

namespace {

template <typename Jobs>
void CancelAllUnder(Jobs& jobs, const CString& key, BOOL detach) {
  const auto range = jobs.equal_range(key);
  for (auto it = range.first; it != range.second; ++it) {
    it->second->cancel.store(1);
    if (detach) it->second->owner.store(0);
  }
}

template <typename Jobs, typename Job>
void EraseJob(Jobs& jobs, Job* job) {
  const auto range = jobs.equal_range(job->key);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == job) {
      jobs.erase(it);
      return;
    }
  }
}

}  // namespace

void CFileTransferMgr::CancelFileTransfer(const CString& key, BOOL detach) {
  std::lock_guard<std::mutex> hold(lock_);
  CancelAllUnder(downloads_, key, detach);
  CancelAllUnder(listUploads_, key, detach);
  CancelAllUnder(uploads_, key, detach);
}

void CFileTransferMgr::CancelAllFileTransfers() {
  bool anyRunning = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (auto& entry : downloads_) entry.second->cancel.store(1);
    for (auto& entry : listUploads_) entry.second->cancel.store(1);
    for (auto& entry : uploads_) entry.second->cancel.store(1);
    anyRunning = !downloads_.empty() || !listUploads_.empty() || !uploads_.empty();
  }
  if (anyRunning) std::this_thread::sleep_for(std::chrono::milliseconds(1000));
}

void CFileTransferMgr::RegisterDownload(FileDownloadJob* job) {
  std::lock_guard<std::mutex> hold(lock_);
  downloads_.emplace(job->key, job);
}

void CFileTransferMgr::RemoveDownload(FileDownloadJob* job) {
  std::lock_guard<std::mutex> hold(lock_);
  EraseJob(downloads_, job);
}

void CFileTransferMgr::RegisterListUpload(FileListUploadJob* job) {
  std::lock_guard<std::mutex> hold(lock_);
  listUploads_.emplace(job->key, job);
}

void CFileTransferMgr::RemoveListUpload(FileListUploadJob* job) {
  std::lock_guard<std::mutex> hold(lock_);
  EraseJob(listUploads_, job);
}

bool CFileTransferMgr::IsDownloadRunning(const CString& key) {
  std::lock_guard<std::mutex> hold(lock_);
  return downloads_.count(key) != 0;
}

void CFileTransferMgr::RegisterUpload(FileUploadJob* job) {
  std::lock_guard<std::mutex> hold(lock_);
  uploads_.emplace(job->key, job);
}

void CFileTransferMgr::RemoveUpload(FileUploadJob* job) {
  std::lock_guard<std::mutex> hold(lock_);
  EraseJob(uploads_, job);
}

FileUploadJob* CFileTransferMgr::FindUploadJob(const CString& key) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = uploads_.find(key);
  return found != uploads_.end() ? found->second : nullptr;
}
