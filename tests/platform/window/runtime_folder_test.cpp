#include "platform/window/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value == nullptr) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

TEST(RuntimeFolder, WithoutARuntimeDirAndWithAMissingTempDirTheFolderIsUnderTmp) {
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv temp("TMPDIR", "/nonexistent/quorvex-test-temp");
  const QString folder = qv::PrivateRuntimeFolder();
  EXPECT_EQ(folder, QStringLiteral("/tmp/quorvex-%1").arg(::getuid()));
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::getuid());
  EXPECT_TRUE(qv::RuntimePathFor("lock-", "QuorvexDesk").startsWith(folder + "/"));
}

// A socket's file name is the lowered name with every character but letters, digits
// and "_-." written as %xxxx: the same name in any case names the same socket.
TEST(RuntimeFolder, FileNamesAreTheLoweredNameWithOtherCharactersEscaped) {
  const struct {
    const char16_t* name;
    const char16_t* file;
  } cases[] = {
      {u"QuorvexDesk", u"lock-quorvexdesk"},
      {u"AZaz09_-.", u"lock-azaz09_-."},
      {u"@[`{ /", u"lock-%0040%005b%0060%007b%0020%002f"},
      {u"Äb", u"lock-%00e4b"},
      {u"\u0130X", u"lock-i%0307x"},  // a capital whose lower case is two characters
  };
  for (const auto& c : cases) {
    const QString path = qv::RuntimePathFor("lock-", QString::fromUtf16(c.name));
    EXPECT_EQ(path.mid(path.lastIndexOf('/') + 1), QString::fromUtf16(c.file)) << QString::fromUtf16(c.name).toStdString();
  }
}

}  // namespace
