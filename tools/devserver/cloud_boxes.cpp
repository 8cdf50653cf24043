/*
 * Maps box paths to places on disk under the data folder and keeps two JSON records beside the
 * boxes: who shares which folder, and who stored which item. A path first passes IsPlainBoxPath,
 * then Resolved turns a share link into the owner's real path, and DiskPath, MaySee and the owner
 * records work on that resolved form. Both records are read from disk again on each use, so no
 * copy is held in memory; lock_ guards the reads and writes of the two files. Prepare has to run
 * before requests, since it makes the folder the rest relies on.
 */
#include "tools/devserver/cloud_boxes.h"

#include <json/json.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "tools/devserver/json_file.h"
#include "tools/devserver/user_directory.h"

namespace devserver {

namespace {

constexpr char kLinkPrefix[] = ".link.";

// A missing file and one that does not parse both give the caller's empty value, so callers only
// have to check the JSON type.
Json::Value ReadJson(const QString& path, const Json::Value& empty) {
  Json::Value root;
  if (!QFileInfo::exists(path) || !ReadJsonFile(path, root, nullptr)) return empty;
  return root;
}

// QSaveFile writes to a temporary file and commit puts it in place, so a write that breaks off
// leaves the old record whole. Failure is not reported to the caller.
void WriteJson(const QString& path, const Json::Value& root) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "  ";
  builder["emitUTF8"] = true;
  file.write(QByteArray::fromStdString(Json::writeString(builder, root)));
  file.commit();
}

QString FirstSegment(const QString& boxPath) { return boxPath.section('/', 0, 0); }

}  // namespace

bool IsPlainBoxPath(const QString& boxPath) {
  if (boxPath.isEmpty()) return false;
  // split keeps empty parts, so "/a", "a//b" and "a/" are all refused, each for its empty segment.
  for (const QString& segment : boxPath.split('/')) {
    if (segment.isEmpty() || segment == "." || segment == ".." || segment.contains('\\')) return false;
    for (const QChar c : segment)
      if (c.category() == QChar::Other_Control) return false;
  }
  return true;
}

CCloudBoxes::CCloudBoxes(const QString& dataDir, const CUserDirectory& directory)
    : root_(QDir(dataDir).filePath("cloud")), seedFile_(QDir(dataDir).filePath("cloud_seed.json")),
      directory_(directory) {}

void CCloudBoxes::Prepare() {
  // Asked before mkpath, which would make the answer always false. An existing folder is never
  // seeded again, so later changes to the seed file have no effect on it.
  const bool fresh = !QFileInfo::exists(root_);
  QDir().mkpath(root_);
  if (fresh) SeedFrom(seedFile_);
}

void CCloudBoxes::SeedFrom(const QString& seedFile) {
  const Json::Value seed = ReadJson(seedFile, Json::Value(Json::objectValue));
  if (!seed.isObject()) return;
  for (const Json::Value& entry : seed["files"]) {
    const QString path = QString::fromStdString(entry["path"].asString());
    const std::optional<QString> disk = DiskPath(path);
    if (!disk) continue;
    QDir().mkpath(QFileInfo(*disk).absolutePath());
    QFile file(*disk);
    if (!file.open(QIODevice::WriteOnly)) continue;
    const std::string text = entry["text"].asString();
    file.write(entry.isMember("base64") ? QByteArray::fromBase64(QByteArray::fromStdString(entry["base64"].asString()))
                                        : QByteArray::fromStdString(text));
    file.close();
    if (entry["owner"].isString()) SetOwner(path, QString::fromStdString(entry["owner"].asString()));
  }
  // Taken only now because SetOwner in the loop above locks the same mutex, which is not
  // recursive.
  std::lock_guard<std::mutex> hold(lock_);
  if (seed["shares"].isArray()) WriteJson(root_ + "/shares.json", seed["shares"]);
}

std::vector<CloudShare> CCloudBoxes::Shares() const {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<CloudShare> shares;
  const Json::Value root = ReadJson(root_ + "/shares.json", Json::Value(Json::arrayValue));
  if (!root.isArray()) return shares;
  for (const Json::Value& entry : root) {
    CloudShare share{QString::fromStdString(entry["owner"].asString()),
                     QString::fromStdString(entry["folder"].asString()), {}};
    for (const Json::Value& member : entry["members"]) share.members << QString::fromStdString(member.asString());
    shares.push_back(share);
  }
  return shares;
}

void CCloudBoxes::SaveShares(const std::vector<CloudShare>& shares) const {
  Json::Value root(Json::arrayValue);
  for (const CloudShare& share : shares) {
    Json::Value entry;
    entry["owner"] = share.owner.toStdString();
    entry["folder"] = share.folder.toStdString();
    entry["members"] = Json::Value(Json::arrayValue);
    for (const QString& member : share.members) entry["members"].append(member.toStdString());
    root.append(entry);
  }
  std::lock_guard<std::mutex> hold(lock_);
  WriteJson(root_ + "/shares.json", root);
}

// A share that exists keeps its owner and its place in the list, and a new one goes to the end.
// Places must not shift, because ".link.<n>" paths count on them.
void CCloudBoxes::SetShareMembers(const QString& folder, const QString& owner, const QStringList& members) {
  std::vector<CloudShare> shares = Shares();
  auto found = std::find_if(shares.begin(), shares.end(), [&](const CloudShare& s) { return s.folder == folder; });
  if (found == shares.end()) {
    shares.push_back({owner, folder, members});
  } else {
    found->members = members;
  }
  SaveShares(shares);
}

bool CCloudBoxes::IsShared(const QString& boxPath) const {
  const QString resolved = Resolved(boxPath);
  for (const CloudShare& share : Shares())
    if (share.folder == resolved) return true;
  return false;
}

QString CCloudBoxes::Resolved(const QString& boxPath) const {
  const QString first = FirstSegment(boxPath);
  if (!first.startsWith(kLinkPrefix)) return boxPath;
  bool ok = false;
  // sizeof counts the closing null, hence the minus one: for ".link.2/docs/a.txt" the first
  // segment loses 6 characters, n is 2, and "/docs/a.txt" is put after the folder of the third
  // share.
  const int n = first.mid(static_cast<qsizetype>(sizeof(kLinkPrefix) - 1)).toInt(&ok);
  const std::vector<CloudShare> shares = Shares();
  // A number that is unreadable or past the list gives an empty path, which DiskPath turns into
  // nothing.
  if (!ok || n < 0 || n >= static_cast<int>(shares.size())) return QString();
  const QString rest = boxPath.mid(first.size());
  return shares[static_cast<size_t>(n)].folder + rest;
}

std::optional<QString> CCloudBoxes::DiskPath(const QString& boxPath) const {
  if (!IsPlainBoxPath(boxPath)) return std::nullopt;
  const QString resolved = Resolved(boxPath);
  const QString first = FirstSegment(resolved);
  // Both prefixes are five characters long, so a bare "USER_" or "DEPT_" names no box. The prefix
  // test also keeps shares.json and owners.json, which lie in the same root, out of reach of a box
  // path. Whether the item exists is left to the caller.
  if (resolved.isEmpty() || !(first.startsWith("USER_") || first.startsWith("DEPT_")) || first.size() <= 5)
    return std::nullopt;
  return root_ + "/" + resolved;
}

bool CCloudBoxes::MaySee(const QString& userId, const QString& boxPath) const {
  const QString resolved = Resolved(boxPath);
  const QString first = FirstSegment(resolved);
  if (first == "USER_" + userId) return true;
  const std::optional<DevUser> user = directory_.FindById(userId.toStdString());
  if (user && first == "DEPT_" + QString::fromStdString(user->department)) return true;
  for (const CloudShare& share : Shares()) {
    // The added "/" keeps a neighbour out: a share of "USER_u1/docs" covers "USER_u1/docs/a" but
    // not "USER_u1/docs2".
    const bool under = resolved == share.folder || resolved.startsWith(share.folder + "/");
    if (under && share.members.contains(userId)) return true;
  }
  return false;
}

QString CCloudBoxes::OwnerOf(const QString& boxPath) const {
  std::lock_guard<std::mutex> hold(lock_);
  const Json::Value owners = ReadJson(root_ + "/owners.json", Json::Value(Json::objectValue));
  const std::string key = Resolved(boxPath).toStdString();
  if (owners.isObject() && owners[key].isString()) return QString::fromStdString(owners[key].asString());
  // Nothing recorded: a personal box's items are its user's.
  const QString first = FirstSegment(Resolved(boxPath));
  return first.startsWith("USER_") ? first.mid(5) : QString();
}

void CCloudBoxes::SetOwner(const QString& boxPath, const QString& userId) {
  std::lock_guard<std::mutex> hold(lock_);
  Json::Value owners = ReadJson(root_ + "/owners.json", Json::Value(Json::objectValue));
  if (!owners.isObject()) owners = Json::Value(Json::objectValue);
  owners[Resolved(boxPath).toStdString()] = userId.toStdString();
  WriteJson(root_ + "/owners.json", owners);
}

void CCloudBoxes::ForgetOwner(const QString& boxPath) {
  std::lock_guard<std::mutex> hold(lock_);
  Json::Value owners = ReadJson(root_ + "/owners.json", Json::Value(Json::objectValue));
  if (!owners.isObject()) return;
  owners.removeMember(Resolved(boxPath).toStdString());
  WriteJson(root_ + "/owners.json", owners);
}

void CCloudBoxes::MoveOwner(const QString& from, const QString& to) {
  // Read before the entry is dropped. OwnerOf also answers for personal items without an entry, so
  // moving such an item from "USER_u1/a" to a department box writes "u1" down, where the new path
  // alone would no longer tell it.
  const QString owner = OwnerOf(from);
  ForgetOwner(from);
  if (!owner.isEmpty()) SetOwner(to, owner);
}

qint64 CCloudBoxes::UsedBytes(const QString& diskFolder) {
  qint64 used = 0;
  // Hidden files count too, and a folder that does not exist gives 0.
  QDirIterator it(diskFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    used += it.fileInfo().size();
  }
  return used;
}

}  // namespace devserver
