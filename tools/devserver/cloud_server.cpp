/*
 * Serves the cloud boxes over plain TCP, one request per connection: a tab-separated line is read,
 * logged and sent either to a transfer method or to Answer. Answer fills a list of reply lines
 * that goes out at once, while the transfer methods hold a dialogue in which each side waits for
 * the other's word before it sends more. A refused request mostly gets no reply, just the end of
 * the connection. Paths go through boxes_ before the disk is touched, and settings are read from
 * the data folder whenever they are needed, so a change takes effect without a restart.
 */
#include "tools/devserver/cloud_server.h"

#include <poll.h>
#include <sys/socket.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "net/tcp_connect.h"
#include "tools/devserver/json_file.h"
#include "tools/devserver/user_directory.h"

namespace devserver {

namespace {

constexpr int kLineWaitMs = 5000;
constexpr qsizetype kMaxLineBytes = 64 * 1024;
// 100 * 1024 * 1024 bytes, reported when settings.json has no whole number for the quota. Here it
// is only told to the client; the upload methods do not compare sizes with it.
constexpr qint64 kDefaultQuota = 104857600;

// A line up to its CR LF (without it); empty when none came whole.
QByteArray ReadLine(int fd) {
  QByteArray text;
  // One deadline for the whole line, not for each read: a peer that sends a byte now and then does
  // not gain more time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLineWaitMs);
  while (!text.contains("\r\n") && text.size() < kMaxLineBytes) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return {};
    char piece[4096];
    const ssize_t n = recv(fd, piece, sizeof(piece), 0);
    if (n <= 0) return {};
    text.append(piece, n);
  }
  const qsizetype end = text.indexOf("\r\n");
  // Whatever came after the CR LF in the same read is dropped, so a peer must wait for the answer
  // to its line before it sends file bytes or another line.
  return end < 0 ? QByteArray() : text.left(end);
}

bool SendLines(int fd, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  return qv::net::SendAll(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString LastSegment(const QString& path) { return path.section('/', -1); }
QString ParentOf(const QString& path) { return path.section('/', 0, -2); }

// Exactly size bytes into "<path>.part", which takes the name only when whole.
bool ReceiveExactly(int fd, const QString& path, qint64 size) {
  const QString partial = path + ".part";
  QFile file(partial);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  qint64 received = 0;
  char piece[65536];
  while (received < size) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 30000) <= 0) break;
    // Never asks for more than the file still lacks, so a line that follows the file stays in the
    // socket for the next ReadLine. The 30 second wait above starts anew with each piece.
    const ssize_t n = recv(fd, piece, static_cast<size_t>(std::min<qint64>(sizeof(piece), size - received)), 0);
    if (n <= 0 || file.write(piece, n) != n) break;
    received += n;
  }
  file.close();
  // The order matters: a short transfer stops at the first test and leaves an existing file of
  // that name untouched. The old file has to go before the rename, because QFile::rename does not
  // overwrite. On any failure the partial file is removed.
  if (received != size || (QFile::exists(path) && !QFile::remove(path)) || !QFile::rename(partial, path)) {
    QFile::remove(partial);
    return false;
  }
  return true;
}

// Sends the bare word without CR LF, unlike SendLines. The words coming from the client do need a
// CR LF, since ReadLine gives nothing without one.
bool SendWord(int fd, const char* word) { return qv::net::SendAll(fd, word, std::strlen(word)); }

}  // namespace

CCloudServer::CCloudServer(const QString& dataDir, const CUserDirectory& directory)
    : dataDir_(dataDir), directory_(directory), boxes_(dataDir, directory) {}

bool CCloudServer::Start(const std::string& host, int port, std::string* error) {
  // Before the loop starts, so that no connection meets boxes that are not yet made.
  boxes_.Prepare();
  return loop_.Start(host, port, [this](int fd) { Serve(fd); }, error);
}

void CCloudServer::Log(const QByteArray& line) {
  std::lock_guard<std::mutex> hold(logLock_);
  QFile log(QDir(dataDir_).filePath("cloud.log"));
  if (log.open(QIODevice::WriteOnly | QIODevice::Append)) log.write(line + "\n");
}

void CCloudServer::Serve(int fd) {
  const QByteArray line = ReadLine(fd);
  if (line.isEmpty()) return;
  Log(line);
  const QStringList fields = QString::fromUtf8(line).split('\t');
  if (fields.size() == 2 && fields[0] == "DOWNLOAD") {
    ServeDownload(fd, fields[1]);
    shutdown(fd, SHUT_RDWR);
    return;
  }
  if (fields.size() >= 2 && fields[0] == "DOWNLOADFILESANDFOLDERS") {
    ServeSelectionDownload(fd, fields.mid(1));
    shutdown(fd, SHUT_RDWR);
    return;
  }
  if (fields.size() == 5 && fields[0] == "UPLOAD") {
    ServeUpload(fd, fields);
    shutdown(fd, SHUT_RDWR);
    return;
  }
  if (fields.size() == 4 && fields[0] == "UPLOADFOLDER") {
    ServeFolderUpload(fd, fields);
    shutdown(fd, SHUT_RDWR);
    return;
  }
  if (fields.size() == 2 && fields[0] == "DOWNLOADFOLDER") {
    ServeFolderDownload(fd, fields[1]);
    shutdown(fd, SHUT_RDWR);
    return;
  }
  // A transfer command with the wrong number of fields also ends up here; Answer does not know it,
  // so the connection closes without a reply. Lines gathered before Answer returned false are not
  // sent either.
  QStringList reply;
  if (Answer(fields, reply)) SendLines(fd, reply);
  shutdown(fd, SHUT_RDWR);
}

QString CCloudServer::UserName(const QString& userId) const {
  const std::optional<DevUser> user = directory_.FindById(userId.toStdString());
  return user ? QString::fromStdString(user->name) : userId;
}

qint64 CCloudServer::Setting(const char* key, qint64 fallback) const {
  Json::Value root;
  const QString path = QDir(dataDir_).filePath("settings.json");
  // A missing or unreadable file, a missing key and a value that is not a whole number all lead to
  // the fallback.
  if (!QFileInfo::exists(path) || !ReadJsonFile(path, root, nullptr) || !root.isObject()) return fallback;
  return root[key].isIntegral() ? root[key].asInt64() : fallback;
}

bool CCloudServer::Answer(const QStringList& fields, QStringList& reply) {
  const QString command = fields.value(0);
  const qsizetype n = fields.size();
  if (command == "LIST" && n == 2) return List(fields[1], reply);
  if (command == "SUBLIST" && n == 3) return SubList(fields[1], fields[2], reply);
  // The longer form has one more field before the folder, which is not used: folder and user are
  // the last two fields in both forms.
  if (command == "SUBLIST" && n == 4) return SubList(fields[2], fields[3], reply);
  if (command == "CREATE" && n == 4) return Create(fields[1], fields[2], reply);
  if (command == "DELETE" && n == 3) return Delete(fields[1], fields[2], reply);
  if (command == "RENAME" && n == 3) return Rename(fields[1], fields[2], reply);
  if (command == "RENAMEYN" && n == 2 && boxes_.DiskPath(fields[1])) {
    // "N" is for a folder that is itself shared, not for one inside a share: shares.json knows the
    // folder by its path, and Rename moves only the owner's record.
    reply << QString("RENAMEYN\t") + (boxes_.IsShared(fields[1]) ? "N" : "Y");
    return true;
  }
  if (command == "LINKINFO" && n == 2) return LinkInfo(fields[1], reply);
  // Succeeds with an empty reply, so the client sees just the connection closing.
  if (command == "CREATELINK" && n >= 2) return CreateLink(fields);
  return false;
}

bool CCloudServer::List(const QString& userId, QStringList& reply) {
  const std::optional<DevUser> user = directory_.FindById(userId.toStdString());
  if (!user) return false;
  const QString own = "USER_" + userId;
  // A user's box comes into being with their first listing; without it SubList would refuse the
  // box as not being a folder.
  QDir().mkpath(boxes_.Root() + "/" + own);
  const qint64 used = CCloudBoxes::UsedBytes(boxes_.Root() + "/" + own);
  reply << QString("FOLDER_SIZE\t%1\t%2").arg(used).arg(Setting("cloud_quota_bytes", kDefaultQuota));
  reply << QString("FOLDER\t%1\t내 폴더\t%2\t0").arg(own, userId);
  const QString department = QString::fromStdString(user->department);
  for (const DevDepartment& d : directory_.Departments()) {
    if (QString::fromStdString(d.id) != department) continue;
    const QString box = "DEPT_" + department;
    // The box belongs to its department, not to a user: its owner field is the department's id.
    reply << QString("FOLDER\t%1\t%2\t%3\t0\t%4\t%5")
                 .arg(box, QString::fromStdString(d.name), department)
                 .arg(CCloudBoxes::UsedBytes(boxes_.Root() + "/" + box))
                 .arg(Setting("cloud_dept_quota_bytes", kDefaultQuota));
  }
  const std::vector<CloudShare> shares = boxes_.Shares();
  for (size_t i = 0; i < shares.size(); ++i) {
    // Skipped shares still count in i, because the number must be the place in the whole list for
    // Resolved to find the share again. A user who is a member of the fourth share only gets
    // ".link.3".
    if (!shares[i].members.contains(userId)) continue;
    reply << QString("FOLDER\t.link.%1\t%2^%3\t%4\t1")
                 .arg(i)
                 .arg(UserName(shares[i].owner), LastSegment(shares[i].folder), shares[i].owner);
  }
  return true;
}

bool CCloudServer::SubList(const QString& folder, const QString& userId, QStringList& reply) {
  const std::optional<QString> disk = boxes_.DiskPath(folder);
  if (!disk || !boxes_.MaySee(userId, folder) || !QFileInfo(*disk).isDir()) return false;
  // Owners are recorded under resolved paths, so the names below are joined to this form and not
  // to the link the client sent.
  const QString resolved = boxes_.Resolved(folder);
  const QString box = resolved.section('/', 0, 0);
  const qint64 used = CCloudBoxes::UsedBytes(boxes_.Root() + "/" + box);
  if (box.startsWith("DEPT_")) {
    reply << QString("DEPT_FOLDER_SIZE\t%1\t%2").arg(used).arg(Setting("cloud_dept_quota_bytes", kDefaultQuota));
  } else {
    // Inside someone else's shared folder the figure is still that of the asking user's own box,
    // which the quota beside it belongs to.
    const qint64 own = CCloudBoxes::UsedBytes(boxes_.Root() + "/USER_" + userId);
    reply << QString("FOLDER_SIZE\t%1\t%2").arg(own).arg(Setting("cloud_quota_bytes", kDefaultQuota));
  }
  const QDir dir(*disk);
  for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString owner = boxes_.OwnerOf(resolved + "/" + sub.fileName());
    reply << QString("FOLDER\t%1\t%1\t%2\t0").arg(sub.fileName(), owner);
  }
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
    // An upload still under way in ReceiveExactly; it gets its real name when whole.
    if (file.fileName().endsWith(".part")) continue;
    const QString owner = boxes_.OwnerOf(resolved + "/" + file.fileName());
    reply << QString("FILE\t%1\t%2\t%3\t%4").arg(file.fileName()).arg(file.size()).arg(owner, UserName(owner));
  }
  return true;
}

bool CCloudServer::Create(const QString& path, const QString& userId, QStringList& reply) {
  const std::optional<QString> disk = boxes_.DiskPath(path);
  if (!disk || !boxes_.MaySee(userId, path) || !path.contains('/') || !QDir().mkpath(*disk)) return false;
  boxes_.SetOwner(path, userId);
  reply << QString("FOLDER\t%1\t%2\t%3\t0").arg(path, LastSegment(path), userId) << "RELOAD";
  return true;
}

bool CCloudServer::Delete(const QString& userId, const QString& paths, QStringList& reply) {
  QStringList removed;
  for (const QString& path : paths.split('|')) {
    const std::optional<QString> disk = boxes_.DiskPath(path);
    // A box itself is never removed.
    if (!disk || !path.contains('/') || !boxes_.MaySee(userId, path)) return false;
    const QFileInfo item(*disk);
    const bool gone = item.isDir() ? QDir(*disk).removeRecursively() : QFile::remove(*disk);
    // An item that passed the checks but could not be removed keeps its owner entry and is left
    // out of the reply, which so names just what is gone.
    if (!gone) continue;
    boxes_.ForgetOwner(path);
    removed << path;
  }
  reply << "DELETE\t" + removed.join('|');
  return true;
}

bool CCloudServer::Rename(const QString& from, const QString& to, QStringList& reply) {
  const std::optional<QString> source = boxes_.DiskPath(from);
  const std::optional<QString> target = boxes_.DiskPath(to);
  // The rename stands last, so it is tried only when the source exists, the target is free and the
  // target's parent is a folder. A box itself, having no "/", can be neither source nor target.
  if (!source || !target || !from.contains('/') || !to.contains('/') || !QFileInfo::exists(*source) ||
      QFileInfo::exists(*target) || !QFileInfo(ParentOf(*target)).isDir() || !QDir().rename(*source, *target))
    return false;
  boxes_.MoveOwner(from, to);
  reply << QString("MODIFY\t%1\t%2").arg(from, to);
  return true;
}

bool CCloudServer::LinkInfo(const QString& folder, QStringList& reply) {
  if (!boxes_.DiskPath(folder)) return false;
  const QString resolved = boxes_.Resolved(folder);
  QStringList ids;
  QStringList names;
  for (const CloudShare& share : boxes_.Shares()) {
    if (share.folder != resolved) continue;
    ids = share.members;
    for (const QString& id : ids) names << UserName(id);
  }
  // The names stand in the order of the ids. A folder without a share gets a reply with both
  // fields empty.
  reply << QString("LINKINFO\t%1\t%2").arg(ids.join(','), names.join(','));
  return true;
}

bool CCloudServer::CreateLink(const QStringList& fields) {
  const QString folder = fields[1];
  const std::optional<QString> disk = boxes_.DiskPath(folder);
  const QString resolved = boxes_.Resolved(folder);
  if (!disk || !resolved.startsWith("USER_") || !resolved.contains('/') || !QFileInfo(*disk).isDir()) return false;
  // The owner comes from the path, not from the request: "USER_u1/docs" gives "u1" once the five
  // characters of the prefix are cut. The list replaces the former members; with no ids after the
  // folder the share stays, without members, and the links after it keep their numbers.
  boxes_.SetShareMembers(resolved, resolved.section('/', 0, 0).mid(5), fields.mid(2));
  return true;
}

}  // namespace devserver

namespace devserver {

bool CCloudServer::SendFileBytes(int fd, const QString& disk) {
  QFile file(disk);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 pace = Setting("cloud_send_bytes_per_second", 0);
  // About a tenth of a second's worth per piece, so 20000 bytes a second gives pieces of 2000. The
  // lower bound of 1 matters for a pace under 10, where a piece of 0 bytes would read as a
  // failure.
  const qint64 pieceBytes = pace > 0 ? std::clamp<qint64>(pace / 10, 1, 65536) : 65536;
  const auto start = std::chrono::steady_clock::now();
  qint64 sent = 0;
  while (!file.atEnd()) {
    // Counted from the start and not from the last piece, so time spent in sending does not slow
    // the pace further. At 20000 bytes a second, the piece after the first 2000 bytes waits until
    // 100000 microseconds have passed.
    if (pace > 0) std::this_thread::sleep_until(start + std::chrono::microseconds(sent * 1000000 / pace));
    const QByteArray piece = file.read(pieceBytes);
    if (piece.isEmpty() || !qv::net::SendAll(fd, piece.constData(), static_cast<size_t>(piece.size()))) return false;
    sent += piece.size();
  }
  return true;
}

void CCloudServer::ServeDownload(int fd, const QString& path) {
  const std::optional<QString> disk = boxes_.DiskPath(path);
  if (!disk || !QFileInfo(*disk).isFile()) return;
  // The length goes first because nothing marks the end of the bytes; the client has to count
  // them.
  if (!SendLines(fd, {QString("LENGTH\t%1").arg(QFileInfo(*disk).size())}) || ReadLine(fd) != "READY") return;
  SendFileBytes(fd, *disk);
}

void CCloudServer::ServeFolderDownload(int fd, QString path) {
  // One trailing "/" names the folder.
  if (path.endsWith('/')) path.chop(1);
  const std::optional<QString> disk = boxes_.DiskPath(path);
  if (!disk || !QFileInfo(*disk).isDir()) return;
  if (!SendLines(fd, {QString("LENGTH\t%1").arg(CCloudBoxes::UsedBytes(*disk))}) || ReadLine(fd) != "READY") return;
  SendFolderTree(fd, *disk, LastSegment(path));
}

// Walks the tree depth first, announcing a folder before anything in it, so the client can create
// as it reads. For "docs" holding "sub/a.txt" the lines are CREATEFOLDER docs, CREATEFOLDER
// docs/sub, then FILEINFO docs/sub/a.txt with its size. The first failed send or unexpected word
// ends the whole walk.
bool CCloudServer::SendFolderTree(int fd, const QString& disk, const QString& relative) {
  if (!SendLines(fd, {"CREATEFOLDER\t" + relative}) || ReadLine(fd) != "THANKS") return false;
  const QDir dir(disk);
  for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    if (!SendFolderTree(fd, sub.filePath(), relative + "/" + sub.fileName())) return false;
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
    if (file.fileName().endsWith(".part")) continue;
    // The chain is the dialogue for one file, in order: announce, wait for READY, send the bytes,
    // wait for THANKS. An empty file goes through the same steps with no bytes between.
    if (!SendLines(fd, {QString("FILEINFO\t%1/%2\t%3").arg(relative, file.fileName()).arg(file.size())}) ||
        ReadLine(fd) != "READY" || !SendFileBytes(fd, file.filePath()) || ReadLine(fd) != "THANKS")
      return false;
  }
  return true;
}

}  // namespace devserver

namespace devserver {

bool CCloudServer::NameRefused(const QString& name) const {
  Json::Value root;
  const QString path = QDir(dataDir_).filePath("settings.json");
  if (!QFileInfo::exists(path) || !ReadJsonFile(path, root, nullptr) || !root.isObject()) return false;
  // The whole name must match, letter case included; without the setting no name is refused.
  for (const Json::Value& refused : root["cloud_refuse_names"])
    if (QString::fromStdString(refused.asString()) == name) return true;
  return false;
}

void CCloudServer::ServeUpload(int fd, const QStringList& fields) {
  const QString& path = fields[1];
  const std::optional<QString> disk = boxes_.DiskPath(path);
  bool sizeOk = false;
  const qint64 size = fields[4].toLongLong(&sizeOk);
  if (!disk || !path.contains('/') || !boxes_.MaySee(fields[2], path) || !sizeOk || size < 0 ||
      !QFileInfo(ParentOf(*disk)).isDir())
    return;
  if (NameRefused(LastSegment(path))) {
    SendWord(fd, "NOT AVAILABLE");
    return;
  }
  // The owner is recorded only once the file is whole and in place, so a broken upload leaves the
  // earlier record as it was.
  if (SendWord(fd, "READY") && ReceiveExactly(fd, *disk, size)) boxes_.SetOwner(path, fields[2]);
}

void CCloudServer::ServeFolderUpload(int fd, const QStringList& fields) {
  const QString& folder = fields[1];
  const QString& userId = fields[2];
  const std::optional<QString> disk = boxes_.DiskPath(folder);
  if (!disk || !folder.contains('/') || !boxes_.MaySee(userId, folder) || !SendWord(fd, "READY")) return;
  for (;;) {
    const QByteArray line = ReadLine(fd);
    if (line.isEmpty()) return;
    Log(line);
    if (line == "FINISH") return;
    const QStringList parts = QString::fromUtf8(line).split('\t');
    // value gives an empty string when the line has no second field; DiskPath refuses that, and
    // the line then ends the upload below.
    const std::optional<QString> target = boxes_.DiskPath(parts.value(1));
    // Every entry lies in the uploaded folder.
    const bool inside = target && (parts.value(1) == folder || parts.value(1).startsWith(folder + "/"));
    // MaySee was asked once, for the uploaded folder, and this test carries its answer over to
    // each entry. The "/" in the comparison keeps "docs2/x" from passing as part of "docs".
    if (parts.size() == 2 && parts[0] == "CREATEFOLDER" && inside) {
      if (!QDir().mkpath(*target) || !SendWord(fd, "THANKS")) return;
      boxes_.SetOwner(parts[1], userId);
    } else if (parts.size() == 3 && parts[0] == "FILEINFO" && inside) {
      if (NameRefused(LastSegment(parts[1]))) {
        if (!SendWord(fd, "NOT AVAILABLE")) return;
        // The next thing read is a line again, so the client must not send the bytes of a refused
        // file.
        continue;
      }
      // Opening the file does not create folders, so a CREATEFOLDER line has to come before the
      // files of a new folder.
      if (!SendWord(fd, "READY") || !ReceiveExactly(fd, *target, parts[2].toLongLong()) || !SendWord(fd, "THANKS"))
        return;
      boxes_.SetOwner(parts[1], userId);
    } else {
      return;
    }
  }
}

}  // namespace devserver

namespace devserver {

void CCloudServer::ServeSelectionDownload(int fd, const QStringList& paths) {
  std::vector<QString> disks;
  qint64 total = 0;
  // Every path is looked up before the first line goes out, so one bad path ends the request with
  // nothing sent.
  for (const QString& path : paths) {
    const std::optional<QString> disk = boxes_.DiskPath(path);
    if (!disk || !QFileInfo::exists(*disk)) return;
    disks.push_back(*disk);
    total += QFileInfo(*disk).isDir() ? CCloudBoxes::UsedBytes(*disk) : QFileInfo(*disk).size();
  }
  // The sum over the selection, for instance 40 for a file of 10 bytes and a folder of 30; each
  // item then announces its own length and waits for its own READY.
  if (!SendLines(fd, {QString("TOTAL_LENGTH\t%1").arg(total)}) || ReadLine(fd) != "ALL_READY") return;
  for (size_t i = 0; i < disks.size(); ++i) {
    const QFileInfo item(disks[i]);
    const qint64 size = item.isDir() ? CCloudBoxes::UsedBytes(disks[i]) : item.size();
    if (!SendLines(fd, {QString("LENGTH\t%1").arg(size)}) || ReadLine(fd) != "READY") return;
    if (!item.isDir()) {
      if (!SendFileBytes(fd, disks[i])) return;
      continue;
    }
    // A file ends when its announced bytes have come, but a folder is a run of lines of unknown
    // number, so FINISHFOLDER tells the client that the next LENGTH belongs to another item.
    if (!SendFolderTree(fd, disks[i], item.fileName()) || !SendLines(fd, {"FINISHFOLDER"})) return;
  }
}

}  // namespace devserver
