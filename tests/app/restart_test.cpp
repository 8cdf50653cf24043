/*
 * Checks the two halves of a restart's sign-in: the list of starts built from the restart flags
 * and the session, and the short-lived file that carries a password to the next client. The first
 * half is a plain table of states and expected starts. The second points XDG_RUNTIME_DIR at a
 * temporary folder, so writing, locating and taking the file all meet there, and passes the time
 * in, so expiry needs no waiting.
 */
#include "app/restart.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

// The arguments and passwords lists run in parallel, one entry per expected start. The check loop
// uses one index for both, so they must have equal length.
struct RestartCase {
  const char* name;
  RestartFlags flags;
  bool signedIn;
  bool passport;
  std::vector<const char*> arguments;
  std::vector<const char*> passwords;
};

TEST(RestartStarts, KeywordsByFlagAndSession) {
  const RestartCase cases[] = {
      {"nothing asked", {}, true, false, {}, {}},
      {"relogin signed in", {true, false, false}, true, false, {"PASSPORT_AUTOLOGIN:kim:"}, {"pw"}},
      {"relogin signed out", {true, false, false}, false, false, {""}, {""}},
      {"relogin after a passport sign-in", {true, false, false}, true, true, {""}, {""}},
      {"store relogin", {false, true, false}, true, false, {"SDB_PASSPORT_AUTOLOGIN:kim:"}, {"pw"}},
      {"store relogin after passport", {false, true, false}, true, true, {""}, {""}},
      {"store reset after passport", {false, false, true}, true, true, {"SDB_RESET:"}, {""}},
      {"store reset signed out", {false, false, true}, false, false, {""}, {""}},
      {"every flag, in order", {true, true, true}, true, false,
       {"PASSPORT_AUTOLOGIN:kim:", "SDB_PASSPORT_AUTOLOGIN:kim:", "SDB_RESET:"}, {"pw", "pw", ""}},
  };
  for (const RestartCase& c : cases) {
    SCOPED_TRACE(c.name);
    RestartState state;
    state.flags = c.flags;
    state.signedIn = c.signedIn;
    state.passportSignIn = c.passport;
    state.userId = "kim";
    state.password = "pw";
    const std::vector<RestartStart> starts = BuildRestartStarts(state);
    // Stops here on a wrong count, because the loop below indexes the expected lists by the
    // position in starts.
    ASSERT_EQ(starts.size(), c.arguments.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
      EXPECT_EQ(starts[i].argument, CString(c.arguments[i]));
      EXPECT_EQ(starts[i].handedPassword, CString(c.passwords[i]));
      // The password may travel only in handedPassword, as a command line can be seen by other
      // processes. No keyword contains a lowercase "pw", so a hit can only be the password.
      EXPECT_FALSE(starts[i].argument.contains("pw"));
    }
  }
}

class PasswordHandoffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.Path()));
    QFile::setPermissions(runtime_.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  void TearDown() override { qputenv("XDG_RUNTIME_DIR", saved_); }
  static constexpr std::int64_t kNow = 1766000000000;
  qvtest::TempDir runtime_;
  QByteArray saved_;
};

TEST_F(PasswordHandoffTest, TheSuccessorReadsItOnceAndOnlyForItsId) {
  // The non-ASCII id and the colon and line break in the password must come back unchanged from
  // the file.
  ASSERT_TRUE(WritePasswordHandoff("Quorvex7_001", QStringLiteral(u"김철수"), "p:w\nx", kNow));
  const QString path = PasswordHandoffPath("Quorvex7_001");
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadOwner);
  EXPECT_FALSE(QFileInfo(path).permissions() & others);
  EXPECT_EQ(TakePasswordHandoff("Quorvex7_001", QStringLiteral(u"김철수"), kNow + 1000), "p:w\nx");
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(TakePasswordHandoff("Quorvex7_001", QStringLiteral(u"김철수"), kNow + 1000), "");

  WritePasswordHandoff("Quorvex7_001", "kim", "pw", kNow);
  // Asking with the wrong id yields no password and still uses the file up.
  EXPECT_EQ(TakePasswordHandoff("Quorvex7_001", "lee", kNow), "");
  EXPECT_FALSE(QFile::exists(path));

  WritePasswordHandoff("Quorvex7_001", "kim", "pw", kNow);
  // One millisecond past the age limit is already too old, and the stale file is removed as well.
  EXPECT_EQ(TakePasswordHandoff("Quorvex7_001", "kim", kNow + kPasswordHandoffMaxAgeMs + 1), "");
  EXPECT_FALSE(QFile::exists(path));

  // Each installation has its own file.
  WritePasswordHandoff("Quorvex7_002", "kim", "two", kNow);
  // Asked first, so that the next line also proves this take left the other installation's file
  // alone.
  EXPECT_EQ(TakePasswordHandoff("Quorvex7_001", "kim", kNow), "");
  EXPECT_EQ(TakePasswordHandoff("Quorvex7_002", "kim", kNow), "two");
}

TEST_F(PasswordHandoffTest, AFileOthersCouldReadIsNotBelieved) {
  WritePasswordHandoff("Quorvex7_001", "kim", "pw", kNow);
  // Id and time are valid here, so the added read permission is the only reason for the refusal.
  QFile::setPermissions(PasswordHandoffPath("Quorvex7_001"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  EXPECT_EQ(TakePasswordHandoff("Quorvex7_001", "kim", kNow), "");
}

}  // namespace
