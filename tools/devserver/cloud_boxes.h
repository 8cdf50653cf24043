#pragma once
// The cloud boxes of the development server, kept in DIR/cloud/: "USER_<id>/" per user,
// "DEPT_<department>/" per department, shares.json (a list of {owner, folder, members})
// and owners.json (box path -> the id of who stored it). A shared folder is reached as
// ".link.<n>" (n its place in shares.json) by its members.
//
// A box path is "/"-separated; a path with an empty, "." or ".." segment, or one whose
// first segment is none of the above, names nothing. Whether a user may see a path is
// asked apart (MaySee).
//
// When DIR/cloud does not exist yet, it is made from DIR/cloud_seed.json (the demo's):
// "files" ({path, text or base64, owner}) and "shares" as shares.json holds them.
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>
#include <vector>

namespace devserver {

class CUserDirectory;

struct CloudShare {
  QString owner;   // user id
  QString folder;  // box path of the shared folder, "USER_<owner>/..."
  QStringList members;
};

class CCloudBoxes {
 public:
  CCloudBoxes(const QString& dataDir, const CUserDirectory& directory);
  // Makes DIR/cloud, from the seed when it is new. Before the first request.
  void Prepare();

  // The folder of the boxes on disk for a box path (".link.<n>/rest" resolved through
  // the share), or nothing when the path names nothing.
  std::optional<QString> DiskPath(const QString& boxPath) const;
  // The box path of a ".link.<n>..." path resolved to its owner's box; others as they are.
  QString Resolved(const QString& boxPath) const;
  // The user may see what lies under the path: their own box, their department's, a
  // share they are a member of (or own).
  bool MaySee(const QString& userId, const QString& boxPath) const;

  std::vector<CloudShare> Shares() const;
  // Sets the members of the share of folder (made when there is none).
  void SetShareMembers(const QString& folder, const QString& owner, const QStringList& members);
  bool IsShared(const QString& boxPath) const;

  QString OwnerOf(const QString& boxPath) const;
  void SetOwner(const QString& boxPath, const QString& userId);
  void ForgetOwner(const QString& boxPath);
  void MoveOwner(const QString& from, const QString& to);

  // The bytes of every file under the disk folder.
  static qint64 UsedBytes(const QString& diskFolder);
  QString Root() const { return root_; }

 private:
  void SaveShares(const std::vector<CloudShare>& shares) const;
  void SeedFrom(const QString& seedFile);

  QString root_;
  QString seedFile_;
  const CUserDirectory& directory_;
  mutable std::mutex lock_;
};

// Each segment a plain name: not empty, ".", "..", no control character or backslash.
bool IsPlainBoxPath(const QString& boxPath);

}  // namespace devserver
