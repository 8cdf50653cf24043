// A signed-in user's cloud tab against the development server's cloud port: the boxes
// after sign-in, a double click into the own box, a new folder, a rename the server
// allowed first, an upload chosen in the file dialog and its download through the save
// dialog (bytes compared), the size refusal, one DELETE for three tiles, and another
// user's boxes after a logout.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <optional>

#include "cloud_tab_fixture.h"
#include "common/settings_reader.h"
#include "common/shell_shortcuts.h"
#include "common/user_ids_and_names.h"
#include "net/cloud_drag_downloads.h"
#include "common/text_convert.h"
#include "org/tree_messages.h"
#include "net/cloud_protocol.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "support/config_table.h"
#include "support/devserver_process.h"
#include "support/scripted_file_server.h"
#include "support/temp_dir.h"
#include "support/text_file.h"
#include "ui/skin/name_input_dialog.h"

namespace {

using cloudtabtest::CloudTabTest;

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CloudTabNetTest : public CloudTabTest {
 protected:
  void SetUp() override {
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(QDir().mkpath(data_ + "/cloud/USER_kim/문서"));
    ASSERT_TRUE(QDir().mkpath(data_ + "/cloud/USER_lee"));
    qvtest::WriteText(data_ + "/cloud/USER_kim/문서/보고서.txt", "hello");
    ASSERT_TRUE(server_.Start(data_, {"--cloud-port", "0"})) << server_.Error().toStdString();
    pointed_.emplace(server_.Host(), server_.ServicePort("cloud"));
    SetConfigTableAccess(qvtest::MapConfigTable(config_));
    CloudTabTest::SetUp();
    SetCloudQuota({0, 1ULL << 30});
    local_ = temp_.File("local");
    ASSERT_TRUE(QDir().mkpath(local_));
  }
  void TearDown() override {
    CloudTabTest::TearDown();
    SetConfigTableAccess({});
    SetMyUserId("kim");
  }
  QStringList LogLines() { return QString::fromUtf8(Contents(data_ + "/cloud.log")).split('\n', Qt::SkipEmptyParts); }
  bool WaitForRow(const CString& name) {
    return qvtest::PumpUntil([&] { return Names().contains(name); });
  }
  int RowOf(const CString& name) { return static_cast<int>(Names().indexOf(name)); }
  void WaitForLog(qsizetype lines) {
    ASSERT_TRUE(qvtest::PumpUntil([&] { return LogLines().size() >= lines; })) << LogLines().join('\n').toStdString();
  }

  qvtest::TempDir temp_;
  QString data_;
  QString local_;
  qvtest::DevServerProcess server_;
  std::optional<qvtest::CloudServerPointedAt> pointed_;
  std::map<CString, CString> config_;
};

// The page is made before sign-in brings USE_CLOUD_SHARED; the share button follows
// the setting once the session starts the tab, in its place.
TEST_F(CloudTabNetTest, TheShareButtonFollowsTheSettingSignInBrings) {
  CUSkinButton& share = page_->Button(CSubCloudView::kShareCommand);
  const CRect place = [&] {
    CRect r;
    share.GetWindowRect(&r);
    return r;
  }();
  SetConfig("USE_CLOUD_SHARED", "N");
  page_->SendMessage(UM_TAB_CLOUD_AFTER_LOGIN, 0, 0);
  EXPECT_FALSE(share.IsWindowVisible());
  ASSERT_TRUE(WaitForRow(QStringLiteral(u"경영지원팀")));
  SetConfig("USE_CLOUD_SHARED", "Y");
  page_->SendMessage(UM_TAB_CLOUD_AFTER_LOGIN, 0, 0);
  EXPECT_TRUE(share.IsWindowVisible());
  CRect now;
  share.GetWindowRect(&now);
  EXPECT_EQ(now, place);
  WaitForLog(2);
  ASSERT_TRUE(WaitForRow(QStringLiteral(u"경영지원팀")));
}

TEST_F(CloudTabNetTest, AUserWorksInTheOwnBoxFromTheTab) {
  page_->SendMessage(UM_TAB_CLOUD_AFTER_LOGIN, 0, 0);
  ASSERT_TRUE(WaitForRow(QStringLiteral(u"경영지원팀")));  // the listing's last box
  EXPECT_EQ(LogLines(), QStringList({"LIST\tkim"}));

  // A double click on the own box opens it.
  Paint();
  const CPoint box = Centre(RowOf(QStringLiteral(u"내 폴더")));
  ::SendMessage(ListHwnd(), UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(box.x), box.y);
  ::SendMessage(ListHwnd(), UM_LIST_DOUBLE_CLICK, 0, 0);
  ASSERT_TRUE(WaitForRow(QStringLiteral(u"문서")));
  EXPECT_EQ(List().CurrentPath(), "USER_kim");

  // A new folder from the name dialog's answer.
  const CString name = QStringLiteral(u"새 폴더");
  const CStringArray newFolder{"NEWFOLDER", "USER_kim"};
  page_->SendMessage(UM_NAME_ENTERED, reinterpret_cast<WPARAM>(&name), reinterpret_cast<LPARAM>(&newFolder));
  ASSERT_TRUE(WaitForRow(name));
  EXPECT_TRUE(QFileInfo(data_ + "/cloud/USER_kim/새 폴더").isDir());

  // Rename in the own box: the server is asked first, then the dialog opens.
  Paint();
  ClickTile(RowOf(QStringLiteral(u"문서")));
  Command(CSubCloudView::kRenameCommand);
  const CStringArray rename{"RENAME", QStringLiteral(u"USER_kim/문서"), "USER_kim"};
  ASSERT_TRUE(qvtest::PumpUntil([&] { return NameDialog(rename) != nullptr; }));
  EXPECT_EQ(LogLines().last(), QStringLiteral(u"RENAMEYN\tUSER_kim/문서"));
  const CString newName = QStringLiteral(u"자료");
  page_->SendMessage(UM_NAME_ENTERED, reinterpret_cast<WPARAM>(&newName), reinterpret_cast<LPARAM>(&rename));
  ASSERT_TRUE(WaitForRow(newName));
  EXPECT_TRUE(QFile::exists(data_ + "/cloud/USER_kim/자료/보고서.txt"));

  // Upload through the file dialog, then download it through the save dialog.
  QByteArray bytes(5000, 'q');
  QFile upload(local_ + "/표.bin");
  ASSERT_TRUE(upload.open(QIODevice::WriteOnly));
  upload.write(bytes);
  upload.close();
  CloudTabChoices choices;
  choices.chooseUploadKind = [](CWnd*) { return 1000u; };
  choices.chooseFiles = [&](CWnd*) { return CStringArray{local_ + "/표.bin"}; };
  choices.chooseSaveFile = [&](CWnd*, const CString&, const CString&) { return local_ + "/받은 표.bin"; };
  SetCloudTabChoices(choices);
  Command(CSubCloudView::kUploadCommand);
  ASSERT_TRUE(WaitForRow(QStringLiteral(u"표.bin")));
  EXPECT_EQ(Contents(data_ + "/cloud/USER_kim/표.bin"), bytes);
  Paint();
  ClickTile(RowOf(QStringLiteral(u"표.bin")));
  Command(CSubCloudView::kDownloadCommand);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Contents(local_ + "/받은 표.bin") == bytes; }));

  // Over the size limit nothing is sent.
  config_["MAX_FILE_CLOUD"] = "1";
  QFile big(local_ + "/큰.bin");
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write(QByteArray(2 * 1024 * 1024, 'b'));
  big.close();
  choices.chooseFiles = [&](CWnd*) { return CStringArray{local_ + "/큰.bin"}; };
  SetCloudTabChoices(choices);
  const qsizetype before = LogLines().size();
  alerts_.clear();
  Command(CSubCloudView::kUploadCommand);
  ASSERT_EQ(alerts_.size(), 1);
  EXPECT_EQ(LogLines().size(), before);

  // Three tiles, one question, one DELETE.
  Paint();
  ClickTile(RowOf(newName));
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  ClickTile(RowOf(name));
  ClickTile(RowOf(QStringLiteral(u"표.bin")));
  qv::NoteKeyUp(VK_CONTROL, qv::KeySide::kLeft);
  confirms_.clear();
  Command(CSubCloudView::kDeleteCommand);
  ASSERT_EQ(confirms_.size(), 1u);
  qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(confirms_[0]));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return List().GetRowCount() == 0; }));
  const QStringList deletes = LogLines().filter(QRegularExpression("^DELETE"));
  ASSERT_EQ(deletes.size(), 1);
  EXPECT_EQ(deletes[0], QStringLiteral(u"DELETE\tkim\tUSER_kim/표.bin|USER_kim/자료|USER_kim/새 폴더"));
  EXPECT_FALSE(QFile::exists(data_ + "/cloud/USER_kim/자료"));

  // Logout, then another user signs in.
  page_->SendMessage(UM_PAGE_RESET, 0, 0);
  EXPECT_EQ(List().GetRowCount(), 0);
  SetMyUserId("lee");
  page_->SendMessage(UM_TAB_CLOUD_AFTER_LOGIN, 0, 0);
  ASSERT_TRUE(WaitForRow(QStringLiteral(u"내 폴더")));
  EXPECT_EQ(LogLines().last(), "LIST\tlee");
}

}  // namespace

namespace {

// "상위 폴더로 이동" on two tiles of a sub-folder of the own box: two RENAMEs in
// selection order and both items one folder up; then the folder shared with the ids
// the picker posts.
TEST_F(CloudTabNetTest, TilesMoveToTheParentAndAFolderIsSharedWithThePickedIds) {
  ASSERT_TRUE(QDir().mkpath(data_ + "/cloud/USER_kim/문서/부록"));
  page_->SendMessage(UM_TAB_CLOUD_AFTER_LOGIN, 0, 0);
  // The whole listing first: a reply still coming would add its rows to the next folder.
  ASSERT_TRUE(WaitForRow(QStringLiteral(u"경영지원팀")));
  ::SendMessage(ListHwnd(), UM_CLOUD_ENTER_FOLDER, reinterpret_cast<WPARAM>(new CString(QStringLiteral(u"USER_kim/문서"))), 1);
  ASSERT_TRUE(WaitForRow(QStringLiteral(u"보고서.txt")));
  ASSERT_TRUE(WaitForRow(QStringLiteral(u"부록")));
  Paint();
  ClickTile(RowOf(QStringLiteral(u"보고서.txt")));
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  ClickTile(RowOf(QStringLiteral(u"부록")));
  qv::NoteKeyUp(VK_CONTROL, qv::KeySide::kLeft);
  CCloudList::SetMenuChooser([](const std::vector<UINT>&) { return CCloudList::kMoveUpCommand; });
  const CPoint at = Centre(RowOf(QStringLiteral(u"부록")));
  ::SendMessage(ListHwnd(), UM_LIST_ROW_RCLICK, 0, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  CCloudList::SetMenuChooser({});
  ASSERT_TRUE(qvtest::PumpUntil([&] { return List().GetRowCount() == 0; }))
      << Names().join(',').toStdString() << "\n" << LogLines().join('\n').toStdString();
  // One worker each: the server may hear them in either order.
  QStringList renames = LogLines().filter(QRegularExpression("^RENAME\t"));
  renames.sort();
  EXPECT_EQ(renames, QStringList({QStringLiteral(u"RENAME\tUSER_kim/문서/보고서.txt\tUSER_kim/보고서.txt"),
                                  QStringLiteral(u"RENAME\tUSER_kim/문서/부록\tUSER_kim/부록")}));
  EXPECT_TRUE(QFile::exists(data_ + "/cloud/USER_kim/보고서.txt"));
  EXPECT_TRUE(QFileInfo(data_ + "/cloud/USER_kim/부록").isDir());

  // Share: the picked ids (one that would break the line left out) reach CREATELINK.
  ::SendMessage(ListHwnd(), UM_CLOUD_GO_UP, 0, 0);
  ASSERT_TRUE(WaitForRow(QStringLiteral(u"부록")));
  Paint();
  ClickTile(RowOf(QStringLiteral(u"부록")));
  qv::PostOwned(ListHwnd(), UM_PICKED_USERS,
                std::make_unique<UserIdsAndNames>(UserIdsAndNames{"lee,bad|id", QStringLiteral(u"이서연,x")}));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !LogLines().filter(QRegularExpression("^CREATELINK")).isEmpty(); }));
  const QString line = LogLines().filter(QRegularExpression("^CREATELINK")).front();
  EXPECT_TRUE(line.contains(QStringLiteral(u"USER_kim/부록"))) << line.toStdString();
  EXPECT_TRUE(line.contains("lee")) << line.toStdString();
  EXPECT_FALSE(line.contains("bad")) << line.toStdString();
}

}  // namespace

namespace {

// A cloud shortcut dropped on a highlighted folder tile moves its item there and is
// not uploaded; dropped on empty space it is an ordinary file and goes up.
TEST_F(CloudTabNetTest, ACloudShortcutOnAFolderTileMovesItsItemElsewhereItIsUploaded) {
  ASSERT_TRUE(QDir().mkpath(data_ + "/cloud/USER_kim/문서/부록"));
  page_->SendMessage(UM_TAB_CLOUD_AFTER_LOGIN, 0, 0);
  ASSERT_TRUE(WaitForRow(QStringLiteral(u"경영지원팀")));
  ::SendMessage(ListHwnd(), UM_CLOUD_ENTER_FOLDER, reinterpret_cast<WPARAM>(new CString(QStringLiteral(u"USER_kim/문서"))), 1);
  ASSERT_TRUE(WaitForRow(QStringLiteral(u"보고서.txt")));
  ASSERT_TRUE(WaitForRow(QStringLiteral(u"부록")));
  const CString shortcut = CreateShortcut(QStringLiteral("/opt/quorvex/QuorvexCloud"), QStringLiteral(u"보고서.txt"),
                                          QStringLiteral(u"type=cloud&fileType=FILE&path=USER_kim/문서/보고서.txt&size=5"),
                                          "QuorvexDesk shortcut", local_);
  ASSERT_FALSE(shortcut.isEmpty());
  Paint();
  const CPoint folder = Centre(RowOf(QStringLiteral(u"부록")));
  ASSERT_EQ(::SendMessage(ListHwnd(), UM_DROP_OVER, 0, MAKELPARAM(static_cast<WORD>(folder.x), static_cast<WORD>(folder.y))), 3);
  List().OnFilesDropped({shortcut});
  ASSERT_TRUE(qvtest::PumpUntil([&] { return QFile::exists(data_ + "/cloud/USER_kim/문서/부록/보고서.txt"); }));
  EXPECT_EQ(LogLines().filter(QRegularExpression("^UPLOAD")).size(), 0);
  EXPECT_EQ(List().DropHoverRow(), -1);

  List().OnFilesDropped({shortcut});
  ASSERT_TRUE(qvtest::PumpUntil([&] { return QFile::exists(data_ + "/cloud/USER_kim/문서/보고서.txt.desktop"); }));
}

}  // namespace

namespace {

// Cloud shortcuts landing in a watched folder: the file comes there under the
// shortcut's name; a file of the name is kept and the download takes "name(1).ext";
// the same item landing while its download runs starts nothing.
TEST_F(CloudTabNetTest, ALandedShortcutIsReplacedByItsItem) {
  const QString landing = temp_.File("desktop");
  ASSERT_TRUE(QDir().mkpath(landing));
  List().UnwatchShell();
  List().WatchShell({landing});
  auto land = [&](const CString& name, const CString& path) {
    return CreateShortcut(QStringLiteral("/opt/quorvex/QuorvexCloud"), name,
                          "type=cloud&fileType=FILE&path=" + path + "&size=5", "QuorvexDesk shortcut", landing);
  };
  const CString report = QStringLiteral(u"USER_kim/문서/보고서.txt");
  ASSERT_FALSE(land(QStringLiteral(u"보고서.txt"), report).isEmpty());
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Contents(landing + "/보고서.txt") == "hello"; }));
  EXPECT_FALSE(QFile::exists(landing + "/보고서.txt.desktop"));

  qvtest::WriteText(landing + "/보고서.txt", "mine");
  ASSERT_FALSE(land(QStringLiteral(u"보고서.txt"), report).isEmpty());
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Contents(landing + "/보고서(1).txt") == "hello"; }));
  EXPECT_EQ(Contents(landing + "/보고서.txt"), "mine");

  AddCloudDragDownload(report);  // its download still runs
  const CString again = land(QStringLiteral(u"다시.txt"), report);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !QFile::exists(again); }));
  EXPECT_FALSE(IsCloudDragDownload(report));

  // Several items keep the user's files as well: the file takes the next free number.
  ASSERT_FALSE(CreateShortcut(QStringLiteral("/opt/quorvex/QuorvexCloud"), "QuorvexCloud",
                              QStringLiteral(u"type=cloud&fileType=FILE&path=보고서.txt&remotepath=USER_kim/문서&size=5"),
                              "QuorvexDesk shortcut", landing)
                   .isEmpty());
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Contents(landing + "/보고서(2).txt") == "hello"; }));
  EXPECT_EQ(Contents(landing + "/보고서.txt"), "mine");
  EXPECT_EQ(Contents(landing + "/보고서(1).txt"), "hello");
}

}  // namespace
