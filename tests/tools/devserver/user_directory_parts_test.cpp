// The development server's directory text of a user: the optional phone, e-mail,
// mobile, work status, job, terms consent and phone-line parts at their places (at most
// three lines), the plain text without them, and the own contact details a client changed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/temp_dir.h"
#include "tools/devserver/user_directory.h"

namespace {

TEST(UserDirectoryPartsTest, OptionalPartsTakeTheirPlacesAndTheEmployeeNumberStays) {
  qvtest::TempDir temp;
  QFile departments(QDir(temp.Path()).filePath("departments.json"));
  ASSERT_TRUE(departments.open(QIODevice::WriteOnly));
  departments.write(R"({"departments": [{"id": "D100", "name": "Team", "parent": ""}]})");
  departments.close();
  QFile users(QDir(temp.Path()).filePath("users.json"));
  ASSERT_TRUE(users.open(QIODevice::WriteOnly));
  users.write(R"({"users": [
    {"id": "kim", "name": "Kim", "department": "D100", "position": "P", "password": "x", "empcode": "1001",
     "phone": "1234", "mobile": "010-1", "work_status": "W", "job": "J"},
    {"id": "lee", "name": "Lee", "department": "D100", "position": "Q", "password": "x", "empcode": "1002"},
    {"id": "park", "name": "Park", "department": "D100", "position": "R", "password": "x", "empcode": "1003",
     "email": "park@example.com", "phones": ["02-1", "02-2", "02-3", "02-4"]},
    {"id": "choi", "name": "Choi", "department": "D100", "position": "S", "password": "x", "empcode": "1004",
     "consent": "0"},
    {"id": "han", "name": "Han", "department": "D100", "position": "T", "password": "x", "empcode": "1005",
     "consent": "0", "phones": ["1"]}]})");
  users.close();
  devserver::CUserDirectory directory;
  std::string error;
  ASSERT_TRUE(directory.Load(temp.Path(), &error)) << error;
  const struct {
    const char* id;
    const char* record;
  } cases[] = {{"kim", "Kim#P#Team#1234##010-1#W###1001#J"},
               {"lee", "Lee#Q#Team#######1002"},
               {"park", "Park#R#Team##park@example.com#####1003#############02-1#02-2#02-3"},
               {"choi", "Choi#S#Team#######1004#########0"},
               {"han", "Han#T#Team#######1005#########0####1##"}};
  for (const auto& c : cases) {
    const auto user = directory.FindById(c.id);
    ASSERT_TRUE(user.has_value()) << c.id;
    EXPECT_EQ(devserver::InformationRecord(*user, "Team"), c.record);
  }
  // A client's own contact details (MODMYINFO) take parts 3, 5 and 6 for the run; a
  // short record grows to hold them.
  ASSERT_TRUE(directory.SetOwnContactParts("KIM", "021", "0102", "kim@example.com"));
  EXPECT_EQ(devserver::InformationRecord(*directory.FindById("kim"), "Team"), "Kim#P#Team#021##0102#kim@example.com###1001#J");
  ASSERT_TRUE(directory.SetOwnContactParts("lee", "", "", "lee@example.com"));
  EXPECT_EQ(devserver::InformationRecord(*directory.FindById("lee"), "Team"), "Lee#Q#Team####lee@example.com###1002");
  EXPECT_FALSE(directory.SetOwnContactParts("nobody", "1", "2", "3"));
}

// Accepting the terms turns part 18 to "1"; a user who never had to give it keeps none.
TEST(UserDirectoryPartsTest, AcceptedTermsShowInTheConsentPart) {
  qvtest::TempDir temp;
  QFile departments(QDir(temp.Path()).filePath("departments.json"));
  ASSERT_TRUE(departments.open(QIODevice::WriteOnly));
  departments.write(R"({"departments": [{"id": "D100", "name": "Team", "parent": ""}]})");
  departments.close();
  QFile users(QDir(temp.Path()).filePath("users.json"));
  ASSERT_TRUE(users.open(QIODevice::WriteOnly));
  users.write(R"({"users": [
    {"id": "choi", "name": "Choi", "department": "D100", "position": "S", "password": "x", "empcode": "1004",
     "consent": "0"},
    {"id": "lee", "name": "Lee", "department": "D100", "position": "Q", "password": "x", "empcode": "1002"}]})");
  users.close();
  devserver::CUserDirectory directory;
  std::string error;
  ASSERT_TRUE(directory.Load(temp.Path(), &error)) << error;
  directory.SetConsented("CHOI");
  directory.SetConsented("lee");
  EXPECT_EQ(devserver::InformationRecord(*directory.FindById("choi"), "Team"), "Choi#S#Team#######1004#########1");
  EXPECT_EQ(devserver::InformationRecord(*directory.FindById("lee"), "Team"), "Lee#Q#Team#######1002");
}

}  // namespace
