// What a drop onto a framed web page hands the page: user, group and department
// shortcuts of the request forwarders and plain files as lines, the MAX_FILE limit at
// its edge, and what is skipped (folders, short names, other programs' shortcuts,
// unknown users).
#include "ui/web/browser_frame_drop.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/shell_shortcuts.h"
#include "storage/directory_cache.h"
#include "support/temp_dir.h"
#include "ui/web/inner_web_browser.h"

namespace {

class FrameDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    User kim;
    kim.id = "kim";
    kim.info = "Kim#Manager#Sales#x";
    directory_.PutUser(kim);
    User lee;
    lee.id = "lee";
    lee.info = "Lee#Staff#Sales#y";
    directory_.PutUser(lee);
    User shortRecord;
    shortRecord.id = "park";
    shortRecord.info = "Park#Staff";
    directory_.PutUser(shortRecord);
    User member;
    member.id = "choi";
    member.partId = "G1";
    member.info = "Choi#Lead";
    directory_.AddFolderUser(member);
  }
  QString Shortcut(const QString& program, const QString& name, const QString& arguments) {
    return CreateShortcut("/opt/quorvex/" + program, name, arguments, CString(), dir_.Path());
  }
  QString FileOf(const QString& name, qint64 size) {
    const QString path = dir_.File(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(size));
    return path;
  }

  qvtest::TempDir dir_;
  DirectoryCache directory_;
};

TEST_F(FrameDropTest, TwoUsersAndAFileGiveUserAndFileLinesAndNoDepartments) {
  const QStringList paths{Shortcut("QuorvexUser", "kim user", "type=user&id=kim&name=Kim"),
                          Shortcut("QuorvexUser.exe", "lee link", "type=linkUser&id=lee&name=Lee"),
                          FileOf("report.txt", 12)};
  const FrameDropLines drop = CollectFrameDrop(paths, directory_, "");
  EXPECT_EQ(drop.users, "kim/Kim Manager(Sales)\nlee/Lee Staff(Sales)");
  EXPECT_EQ(drop.files, dir_.File("report.txt") + "/12");
  EXPECT_TRUE(drop.departments.isEmpty());
  const auto calls = CInnerWebBrowser::DropCalls(drop);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, "UserDrop");
  EXPECT_EQ(calls[1].first, "FileDrop");
}

TEST_F(FrameDropTest, GroupsGiveTheirMembersAndDepartmentsTheirOwnLine) {
  const QStringList paths{Shortcut("QuorvexUser", "team group", "type=group&id=G1&name=Team"),
                          Shortcut("QuorvexPart", "sales part", "type=part&id=P7&name=Sales")};
  const FrameDropLines drop = CollectFrameDrop(paths, directory_, "");
  EXPECT_EQ(drop.users, "choi/Choi Lead");
  EXPECT_EQ(drop.departments, "P7/Sales");
}

TEST_F(FrameDropTest, WhatTheDropSkips) {
  QDir(dir_.Path()).mkdir("folder");
  const QStringList paths{dir_.File("folder"),
                          FileOf("a.tx", 3),  // a name under five characters
                          Shortcut("QuorvexTalk", "a room", "roomId=R1"),
                          Shortcut("QuorvexUser", "unknown", "type=user&id=nobody&name=N"),
                          Shortcut("QuorvexUser", "short record", "type=user&id=park&name=Park"),
                          Shortcut("QuorvexUser", "no id", "type=user&name=Kim"),
                          dir_.File("missing.txt")};
  const FrameDropLines drop = CollectFrameDrop(paths, directory_, "");
  EXPECT_FALSE(drop.refused);
  EXPECT_TRUE(drop.users.isEmpty() && drop.departments.isEmpty() && drop.files.isEmpty())
      << drop.users.toStdString() << "|" << drop.files.toStdString();
  EXPECT_TRUE(CInnerWebBrowser::DropCalls(drop).empty());
}

TEST_F(FrameDropTest, AFileOfExactlyTheLimitIsTakenAndOneByteMoreRefusesTheWholeDrop) {
  const QString user = Shortcut("QuorvexUser", "kim user", "type=user&id=kim&name=Kim");
  const QString exact = FileOf("exact.bin", 1048576);
  EXPECT_EQ(CollectFrameDrop({user, exact}, directory_, "1").files, exact + "/1048576");
  const QString over = FileOf("over.bin", 1048577);
  const FrameDropLines refused = CollectFrameDrop({user, exact, over}, directory_, "1");
  EXPECT_TRUE(refused.refused);
  EXPECT_TRUE(refused.users.isEmpty() && refused.files.isEmpty());
  EXPECT_TRUE(CInnerWebBrowser::DropCalls(refused).empty());
  EXPECT_EQ(FrameDropRefusalText(refused),
            QString::fromUtf16(u"over.bin 파일은 크기가 1 MByte를 초과하므로 전송하실 수 없습니다."));
  // A limit that is not a positive number sets none.
  EXPECT_FALSE(CollectFrameDrop({over}, directory_, "0").refused);
}

}  // namespace
