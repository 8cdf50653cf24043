#include "net/file_transfer_mgr.h"

#include <chrono>
#include <memory>
#include <thread>

#include "net/file_server_download.h"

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

void CFileTransferMgr::CancelFileTransfer(const CString& key, BOOL detach) {
  std::lock_guard<std::mutex> hold(lock_);
  if (const auto upload = uploads_.find(key); upload != uploads_.end()) {
    upload->second->cancel.store(1);
    if (detach) upload->second->owner.store(0);
  }
  const auto found = downloads_.find(key);
  if (found == downloads_.end()) return;
  found->second->cancel.store(1);
  if (detach) found->second->owner.store(0);
}

void CFileTransferMgr::CancelAllFileTransfers() {
  bool anyRunning = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (auto& entry : downloads_) entry.second->cancel.store(1);
    for (auto& entry : uploads_) entry.second->cancel.store(1);
    anyRunning = !downloads_.empty() || !uploads_.empty();
  }
  if (anyRunning) std::this_thread::sleep_for(std::chrono::milliseconds(1000));
}

void CFileTransferMgr::RegisterDownload(FileDownloadJob* job) {
  std::lock_guard<std::mutex> hold(lock_);
  downloads_[job->key] = job;
}

void CFileTransferMgr::RemoveDownload(FileDownloadJob* job) {
  std::lock_guard<std::mutex> hold(lock_);
  // A later job under the same key has taken the entry over; it stays its own.
  const auto found = downloads_.find(job->key);
  if (found != downloads_.end() && found->second == job) downloads_.erase(found);
}

bool CFileTransferMgr::IsDownloadRunning(const CString& key) {
  std::lock_guard<std::mutex> hold(lock_);
  return downloads_.count(key) != 0;
}

void CFileTransferMgr::RegisterUpload(FileUploadJob* job) {
  std::lock_guard<std::mutex> hold(lock_);
  uploads_[job->key] = job;
}

void CFileTransferMgr::RemoveUpload(FileUploadJob* job) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = uploads_.find(job->key);
  if (found != uploads_.end() && found->second == job) uploads_.erase(found);
}

FileUploadJob* CFileTransferMgr::FindUploadJob(const CString& key) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = uploads_.find(key);
  return found != uploads_.end() ? found->second : nullptr;
}
