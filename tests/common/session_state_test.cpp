/*
 * Exercises the process-wide record of who is logged in: ids, password, name record, employee code
 * and status. Values go in through setters or a '#'-separated name record and are read back
 * through getters, some of which derive their result, such as the owner id from the user id. As
 * this state outlives a test, the fixture clears part of it and some tests put back what they
 * changed themselves.
 */
#include "common/session_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/id_list.h"
#include "common/settings_sandbox.h"
#include "common/site_code.h"

namespace {

class SessionStateTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Has to come before the password is emptied: in remembered mode an empty password means "keep
    // the old one", and the last test's password would stay.
    SetRememberedPasswordMode(false);
    SetUserInfoLookup(nullptr);
    SetMyNameRecord("");
    SetMyUserId("");
    SetLoginPassword("");
  }
  qvtest::SettingsSandbox box;
};

TEST_F(SessionStateTest, UserIdFollowsTheCaseRuleAndTheOwnerIdDropsTheSuffix) {
  struct Case {
    const char* caseSensitive;  // nullptr: key missing
    const char* id;
    const char* stored;
    const char* owner;
  } cases[] = {
      {"N", "User01", "user01", "user01"},
      {"Y", "User01", "USER01", "USER01"},
      {nullptr, "User01", "User01", "User01"},
      {"n", "User01", "User01", "User01"},
      {"", "User01", "User01", "User01"},
      {nullptr, "User01@^^@PC2", "User01@^^@PC2", "User01"},
      {"N", "User01@^^@PC2@^^@x", "user01@^^@pc2@^^@x", "user01"},
  };
  // Only an exact "N" or "Y" changes the id, to lower or upper case; a small "n", an empty value
  // or a missing key leaves it as typed. The owner id ends at the first separator, so
  // "user01@^^@pc2@^^@x" gives "user01".
  for (const Case& c : cases) {
    // Each case gets its own settings, so a nullptr case does not find the key of the case before
    // it.
    qvtest::SettingsSandbox fresh;
    if (c.caseSensitive) fresh.Installed("Client.ini", "LOGINVIEW", "CASESENSITIVE", c.caseSensitive);
    SetMyUserId(c.id);
    EXPECT_EQ(GetMyUserId(), c.stored) << c.id << " rule " << (c.caseSensitive ? c.caseSensitive : "-");
    EXPECT_EQ(GetOwnerId(), c.owner) << c.id;
  }
  // The server may name another separator; the owner id follows it.
  SetConcurrentSeparator("%%");
  SetMyUserId("kim%%2");
  EXPECT_EQ(GetOwnerId(), "kim");
  // TearDown does not reset the separator, so it is put back here for the tests that follow.
  SetConcurrentSeparator("@^^@");
}

TEST_F(SessionStateTest, RememberedPasswordModeKeepsThePasswordForThePlaceholders) {
  // A single character with code 8, the same as the "\b" expected in the last case. In remembered
  // mode it stands for an unchanged password; otherwise it is stored like any text.
  const CString placeholder(QChar(8));
  struct Case {
    bool mode;
    CString given;
    const char* expected;
  } cases[] = {
      {true, "", "secret"},      {true, placeholder, "secret"}, {true, "new", "new"},
      {false, "", ""},           {false, placeholder, "\b"},
  };
  for (const Case& c : cases) {
    SetRememberedPasswordMode(false);
    SetLoginPassword("secret");
    SetRememberedPasswordMode(c.mode);
    SetLoginPassword(c.given);
    EXPECT_EQ(GetLoginPassword(), c.expected) << "mode " << c.mode << " given size " << c.given.size();
  }
}

TEST_F(SessionStateTest, NameRecordFillsItsFieldsAndKeepsHashesWithoutAComma) {
  // Values set beforehand show which fields a short record empties and which it leaves alone: the
  // extra field is emptied, both hashes stay, and the status goes from 0 to 1.
  SetSharedPhoneHash("phone0");
  SetSharedPassHash("pass0");
  SetMyNameExtra("extra0");
  SetMyStatus(0);
  ApplyNameRecord("홍길동#과장#개발팀");
  EXPECT_EQ(GetMyName(), "홍길동");
  EXPECT_EQ(GetMyPosition(), "과장");
  EXPECT_EQ(GetMyDeptName(), "개발팀");
  EXPECT_EQ(GetMyNameExtra(), "");
  EXPECT_EQ(GetSharedPhoneHash(), "phone0");
  EXPECT_EQ(GetSharedPassHash(), "pass0");
  EXPECT_EQ(GetMyStatus(), 1);

  // Counted from 0, piece 5 is the extra field, piece 7 holds the two hashes and piece 9 the
  // employee code. Without a comma piece 7 cannot be split, so the old hashes stay.
  ApplyNameRecord("n#p#d#3#4#x#6#nocomma#8#E1");
  EXPECT_EQ(GetMyNameExtra(), "x");
  EXPECT_EQ(GetSharedPhoneHash(), "phone0");
  ApplyNameRecord("n#p#d#3#4#x#6#ph,pa#8#E1");
  EXPECT_EQ(GetSharedPhoneHash(), "ph");
  EXPECT_EQ(GetSharedPassHash(), "pa");
  EXPECT_EQ(GetMyNameRecord(), "n#p#d#3#4#x#6#ph,pa#8#E1");
  EXPECT_EQ(GetEmpCodeFromNameRecord(), "E1");
}

TEST_F(SessionStateTest, EmployeeCodesNeedTenPieces) {
  // Nine pieces end at index 8, so there is no code. The record below has eleven, and its code is
  // still piece 9, not the last one.
  SetMyNameRecord("0#1#2#3#4#5#6#7#8");
  EXPECT_EQ(GetEmpCodeFromNameRecord(), "");
  SetMyNameRecord("0#1#2#3#4#5#6#7#8#E9#10");
  EXPECT_EQ(GetEmpCodeFromNameRecord(), "E9");

  SetMyUserId("me");
  EXPECT_EQ(GetMyEmpCode(), "") << "no organisation cache";
  // GetMyEmpCode takes its code from the looked-up record, by the same rule of ten pieces, and not
  // from the name record set above, which still says E9.
  SetUserInfoLookup([](const CString& id, CString& info) {
    if (id != "me") return false;
    info = "a#b#c#d#e#f#g#h#i#ORG9";
    return true;
  });
  EXPECT_EQ(GetMyEmpCode(), "ORG9");
  SetUserInfoLookup([](const CString&, CString& info) {
    info = "a#b";
    return true;
  });
  EXPECT_EQ(GetMyEmpCode(), "");
  SetMyNameRecord("");
  EXPECT_EQ(GetMyEmpCode(), "") << "no name record yet";
}

TEST_F(SessionStateTest, StartValuesAndPlainAccessors) {
  // These are the values the process starts with, so the checks hold only while nothing has set
  // them.
  EXPECT_EQ(IsMyInfoPublic(), 1);
  EXPECT_EQ(GetMyFlagChar(), '0');
  const char one = '1';
  SetMyFlagChar(&one);
  EXPECT_EQ(GetMyFlagChar(), '1');
  // A null pointer is ignored and the flag keeps its last value.
  SetMyFlagChar(nullptr);
  EXPECT_EQ(GetMyFlagChar(), '1');
  for (auto kind : {BLOCKED_PERMISSION_NONE, BLOCKED_PERMISSION_CHAT, BLOCKED_PERMISSION_FILE})
    EXPECT_EQ(GetBlockedPermissionFlags(kind), 0);

  SetMyOwnerIds({"me", "me@^^@PC"});
  CStringArray ids{"first"};
  // The ids are appended, so what the caller's list already holds stays in front.
  GetMyOwnerIds(ids);
  EXPECT_EQ(ids, CStringArray({"first", "me", "me@^^@PC"}));
}

TEST_F(SessionStateTest, LogoutResetEmptiesTheIdentityOnly) {
  SetMyUserId("me@^^@2");
  SetLoginPassword("pw");
  SetMyName("n");
  SetMyPosition("p");
  SetMyDeptName("d");
  SetMyStatus(2);
  ResetSessionForLogout();
  EXPECT_EQ(GetMyUserId(), "");
  EXPECT_EQ(GetOwnerId(), "");
  EXPECT_EQ(GetLoginPassword(), "");
  EXPECT_EQ(GetMyName(), "");
  EXPECT_EQ(GetMyPosition(), "");
  EXPECT_EQ(GetMyStatus(), 0);
  // The department name is the one field set here that a logout leaves in place.
  EXPECT_EQ(GetMyDeptName(), "d");
}

// Two threads keep replacing the name while two others read it 20000 times each. A reader must get
// a whole value, old or new.
TEST_F(SessionStateTest, TextsSurviveWritersAndReadersOnSeveralThreads) {
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int w = 0; w < 2; ++w) {
    threads.emplace_back([w, &stop] {
      for (int i = 0; !stop; ++i) SetMyName(QString("name-%1-%2-with-some-length").arg(w).arg(i));
    });
  }
  std::atomic<int> bad{0};
  for (int r = 0; r < 2; ++r) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        const CString name = GetMyName();
        // An empty name is no error, since a reader may run before the first write.
        if (!name.isEmpty() && !name.startsWith("name-")) ++bad;
      }
    });
  }
  // The readers, at index 2 and 3, are joined first so that the writers stay busy during all
  // reads. Only then is stop set; joining a writer earlier would wait forever.
  threads[2].join();
  threads[3].join();
  stop = true;
  threads[0].join();
  threads[1].join();
  EXPECT_EQ(bad.load(), 0);
}

}  // namespace
