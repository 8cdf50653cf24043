// A file written whole: the permissions each kind of file ends with, and no temporary
// file left beside it. (Writes killed midway are tried through the INI files, the
// registry store and the password key, which all write this way.)
#include "platform/whole_file_write.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kGroupReads = kOwnerOnly | QFileDevice::ReadGroup;
constexpr QFileDevice::Permissions kAllRead = kGroupReads | QFileDevice::ReadOther;

QFileDevice::Permissions ModeBits(const QString& path) {
  // The user's and the other bits only: Qt reports the owner's twice.
  return QFile::permissions(path) & (kAllRead | QFileDevice::WriteGroup | QFileDevice::WriteOther |
                                     QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

}  // namespace

TEST(WholeFileWrite, EachKindOfFileEndsWithItsPermissions) {
  struct Case {
    const char* name;
    bool existing;
    QFileDevice::Permissions before;
    qv::WholeFileAccess access;
    QFileDevice::Permissions after;
  };
  const Case cases[] = {
      {"an existing file keeps its own", true, kGroupReads, qv::WholeFileAccess::kKeepOrDefault, kGroupReads},
      {"a key narrows a file others could read", true, kAllRead, qv::WholeFileAccess::kOwnerOnly, kOwnerOnly},
      {"a new key is the user's alone", false, {}, qv::WholeFileAccess::kOwnerOnly, kOwnerOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::TempDir dir;
    const QString path = dir.File(QStringLiteral("password.key"));
    if (c.existing) {
      qvtest::WriteFileBytes(path, "old");
      ASSERT_TRUE(QFile::setPermissions(path, c.before));
    }
    ASSERT_TRUE(qv::WriteWholeFile(path, "new bytes", c.access));
    EXPECT_EQ(qvtest::ReadFileBytes(path), "new bytes");
    EXPECT_EQ(ModeBits(path), c.after);
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"password.key"});
  }
}
