#pragma once
// The cloud box server: plain TCP on a port of its own, one command per connection, UTF-8
// lines of TAB-separated fields ended by CR LF (boxes in cloud_boxes.h). Each request line
// is one line of DIR/cloud.log. A path that names nothing, or a box the user the request
// names may not see, is closed unanswered.
//
// Listing replies are CR LF lines, then the close:
//   LIST\t<id>: FOLDER_SIZE\t<used>\t<quota> (settings.json cloud_quota_bytes, 104857600
//     when absent), "FOLDER\tUSER_<id>\t내 폴더\t<id>\t0", "FOLDER\tDEPT_<d>\t<name>\t<used>\t
//     <cloud_dept_quota_bytes>" and "FOLDER\t.link.<n>\t<owner's name>^<folder>\t<owner>\t1"
//     per share naming the user;
//   SUBLIST\t<folder>\t<id>: FOLDER_SIZE (DEPT_FOLDER_SIZE in a department box),
//     "FOLDER\t<name>\t<name>\t<owner>\t0" per sub-folder, "FILE\t<name>\t<size>\t<owner>\t
//     <owner's name>" per file;
//   CREATE\t<path>\t<id>\t<name position>: the new folder's FOLDER line, then RELOAD;
//   DELETE\t<id>\t<a|b|...>: "DELETE\t<the removed paths joined by |>";
//   RENAME\t<old>\t<new>: "MODIFY\t<old>\t<new>";
//   RENAMEYN\t<path>: "RENAMEYN\tN" for a shared folder, else "Y";
//   LINKINFO\t<folder>: "LINKINFO\t<member ids>\t<member names>", each joined by ",";
//   CREATELINK\t<folder>[\t<id>...]: stores the members; no answer.
// Transfers go lock-step, each control line answered before the next:
//   DOWNLOAD\t<file>: "LENGTH\t<size>", the client's READY, the bytes, the close;
//   DOWNLOADFOLDER\t<folder>[/]: "LENGTH\t<total>", READY, then the folder itself and
//     everything under it (each folder before its content) as "CREATEFOLDER\t<path>"
//     (answered THANKS) and "FILEINFO\t<path>\t<size>" (answered READY, the bytes,
//     THANKS), paths relative to the folder's parent; then the close;
//   DOWNLOADFILESANDFOLDERS\t<path>...: "TOTAL_LENGTH\t<total>", ALL_READY, then per
//     item in order "LENGTH\t<size>", READY, a file's bytes or a folder's tree ended by
//     "FINISHFOLDER".
//   UPLOAD\t<folder>/<name>\t<id>\t<name position>\t<size>: the bare "READY", the bytes
//     until the client closes; kept (as owned by id) only when exactly size bytes came;
//   UPLOADFOLDER\t<folder>/<name>\t<id>\t<name position>: "READY", then the client's
//     CREATEFOLDER (answered "THANKS") and FILEINFO lines (answered "READY", the bytes, then
//     "THANKS"; a name settings.json cloud_refuse_names lists gets "NOT AVAILABLE") until
//     "FINISH".
// settings.json cloud_send_bytes_per_second paces the bytes of downloads.
#include <QString>
#include <QStringList>
#include <mutex>
#include <string>

#include "tools/devserver/accept_loop.h"
#include "tools/devserver/cloud_boxes.h"

namespace devserver {

class CUserDirectory;

class CCloudServer {
 public:
  CCloudServer(const QString& dataDir, const CUserDirectory& directory);
  ~CCloudServer() { Stop(); }
  bool Start(const std::string& host, int port, std::string* error);
  void Stop() { loop_.Stop(); }
  std::string BoundAddress() const { return loop_.BoundAddress(); }

 private:
  void Serve(int fd);
  void Log(const QByteArray& line);
  // The reply of a listing or change command; false when the connection is to be closed
  // unanswered.
  bool Answer(const QStringList& fields, QStringList& reply);
  bool List(const QString& userId, QStringList& reply);
  bool SubList(const QString& folder, const QString& userId, QStringList& reply);
  bool Create(const QString& path, const QString& userId, QStringList& reply);
  bool Delete(const QString& userId, const QString& paths, QStringList& reply);
  bool Rename(const QString& from, const QString& to, QStringList& reply);
  bool LinkInfo(const QString& folder, QStringList& reply);
  bool CreateLink(const QStringList& fields);
  void ServeDownload(int fd, const QString& path);
  void ServeFolderDownload(int fd, QString path);
  bool SendFolderTree(int fd, const QString& disk, const QString& relative);
  bool SendFileBytes(int fd, const QString& disk);
  void ServeSelectionDownload(int fd, const QStringList& paths);
  void ServeUpload(int fd, const QStringList& fields);
  void ServeFolderUpload(int fd, const QStringList& fields);
  bool NameRefused(const QString& name) const;
  QString UserName(const QString& userId) const;
  qint64 Setting(const char* key, qint64 fallback) const;

  QString dataDir_;
  const CUserDirectory& directory_;
  CCloudBoxes boxes_;
  CAcceptLoop loop_;
  std::mutex logLock_;
};

}  // namespace devserver
