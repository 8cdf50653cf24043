// The input panel's tool commands and the drops on its input box, with real files
// (sparse where they are large) and real desktop shortcuts.
#include <QDir>
#include <QImage>
#include <json/json.h>

#include "chat/window/talk_input_fixture.h"
#include "common/server_config_map.h"
#include "common/shell_shortcuts.h"
#include "common/site_code.h"
#include "platform/drag_drop.h"
#include "platform/window/owned_post.h"

namespace inputtest {
namespace {

// Runs the input panel's commands and file drops and checks what the recording view, the notices
// and the message boxes receive. A test fills table_ with server settings and chosen_ with the
// files the dialog returns, then calls Command or Drop; both send the message and settle, so
// results can be read at once. Accepted files show up as lines in view_, refusals as texts in
// boxes_ or messageBoxes_. Drops that ask first need AnswerLast to play the user's click.
constexpr qint64 kMB = 1048576;

class ToolsTest : public TalkInputTest {
 public:
  void SetUp() override {
    TalkInputTest::SetUp();
    MakePanel();
  }
  void TearDown() override {
    // The blocked flags are not part of the panel, so a bit left set would reach the next test.
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, 0);
    TalkInputTest::TearDown();
  }
  void Command(UINT id) {
    panel_->SendMessage(WM_COMMAND, id, 0);
    Settle();
  }
  // Adds the user or replaces an earlier entry with the same id, which lets a test change
  // availability halfway. While CHINESS_WALL is on, availability 2 lets files through and 1 bars
  // them. The name is the part of info before the #.
  void Member(const CString& id, std::int16_t availability, const CString& status = "1") {
    User user;
    user.id = id;
    user.status = status;
    user.info = id + "_name#staff";
    user.talkAvailability = availability;
    CDBEmulator::GetInstance().Directory().PutUser(user);
  }
};

TEST_F(ToolsTest, TheDefaultLimitPassesExactlyOneGigabyteAndRefusesOneByteMore) {
  // 1024 * 1048576 = 1073741824 bytes, the largest size that passes with no limit configured.
  const QString exact = File("exact.bin", 1024 * kMB);
  const QString over = File("over.bin", 1024 * kMB + 1);
  chosen_ = {exact, over};
  Command(ID_TALK_FILE);
  EXPECT_EQ(view_.Lines(), CStringArray{QString("ATTACH://%1/%2").arg(1024 * kMB).arg(exact)});
  // A UM_SEND_TALK entry has two parts: first the line as sent, second the plain file path without
  // the ATTACH prefix and size.
  EXPECT_EQ(view_.Of(UM_SEND_TALK)[0].second, exact);
  EXPECT_EQ(messageBoxes_, CStringArray{QStringLiteral(u"over.bin 파일은 크기가 1024 MByte를 초과하므로 전송하실 수 없습니다.")});
}

TEST_F(ToolsTest, TheLimitComesFromTheSettingsOfTheEdition) {
  const QString file = File("two.bin", 2 * kMB);
  struct LimitCase {
    const char* what;
    std::function<void(ToolsTest&)> set;
    bool sent;
  };
  // The file has 2 MB, so a limit of 1 refuses it. In the last row MAX_FILE_CHAT would allow 100
  // MB, so the refusal proves that the edition reads MAX_FILE_TALK instead.
  for (const LimitCase& c : std::vector<LimitCase>{
           {"MAX_FILE_CHAT", [](ToolsTest& t) { t.table_["MAX_FILE_CHAT"] = "1"; }, false},
           {"MAX_FILE without MAX_FILE_CHAT", [](ToolsTest& t) { t.table_["MAX_FILE"] = "1"; }, false},
           {"a limit of 0 is none", [](ToolsTest& t) { t.table_["MAX_FILE_CHAT"] = "0"; }, true},
           {"SITE11 reads MAX_FILE_TALK", [](ToolsTest& t) {
              SetSite11Edition(true);
              t.table_["MAX_FILE_TALK"] = "1";
              t.table_["MAX_FILE_CHAT"] = "100";
            }, false},
       }) {
    SCOPED_TRACE(c.what);
    // Settings, edition and recorded lines are reset before each case; the panel is not rebuilt,
    // so the limit has to be read at the time of sending.
    table_.clear();
    SetSite11Edition(false);
    view_.Forget();
    c.set(*this);
    panel_->SendFileToRoom(file);
    Settle();
    EXPECT_EQ(view_.Lines().size(), c.sent ? 1 : 0);
  }
}

TEST_F(ToolsTest, TheFileSwitchOffEndsEveryFileCommandSilently) {
  table_["USE_ADD_FILE"] = "N";
  // SetUp has already built a panel with the switch on; button visibility needs a new one.
  MakePanel();
  EXPECT_FALSE(panel_->Button(ID_TALK_FILE)->IsWindowVisible());
  EXPECT_FALSE(panel_->Button(ID_TALK_PICTURE)->IsWindowVisible());
  EXPECT_TRUE(panel_->Button(ID_TALK_EMOTICON)->IsWindowVisible());
  chosen_ = {File("a.txt", 10)};
  for (UINT id : {ID_TALK_FILE, ID_TALK_PICTURE, ID_TALK_CAPTURE_WINDOW}) Command(id);
  // An entry here would mean that a file dialog was opened. The commands end before that, although
  // chosen_ has a file ready to send.
  EXPECT_TRUE(filters_.isEmpty());
  EXPECT_TRUE(view_.Lines().isEmpty());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(messageBoxes_.isEmpty());
}

TEST_F(ToolsTest, OneBarredMemberBlocksFilesAndTheOwnIdIsNeverTested) {
  table_["CHINESS_WALL"] = "Y";
  Member("kim", 0);  // the user's own availability would bar, but is never asked
  Member("lee", 2);
  chosen_ = {File("a.txt", 10)};
  Command(ID_TALK_FILE);
  EXPECT_EQ(view_.Lines().size(), 1);
  // Replaces lee's entry. The count of one line afterwards is still the line from the first
  // command, so the second added nothing.
  Member("lee", 1);
  Command(ID_TALK_FILE);
  EXPECT_EQ(view_.Lines().size(), 1);
  EXPECT_EQ(AlertTexts(), CStringArray{QStringLiteral(u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다.")});
}

TEST_F(ToolsTest, PicturesCarryTheirSizeAndPassTheFileChecks) {
  const QString picture = folders_.Path("photo.png");
  ASSERT_TRUE(QImage(30, 20, QImage::Format_RGB32).save(picture));
  const QString broken = File("broken.png", 100);
  table_["BLOCK_EXT_CHAT"] = "exe";
  const QString blocked = File("tool.exe", 100);
  chosen_ = {picture, broken, blocked};
  Command(ID_TALK_PICTURE);
  // The 30 by 20 picture carries its dimensions; the unreadable one is still sent, with 0:0. The
  // blocked extension stops just its own file.
  EXPECT_EQ(view_.Lines(), (CStringArray{"ATTACH://30:20/" + picture, "ATTACH://0:0/" + broken}));
  EXPECT_EQ(AlertTexts(), CStringArray{QStringLiteral(u"해당 확장자는 전송하실 수 없습니다.")});
  // The text before the first bar is what the user sees, the part after it the patterns in effect;
  // those also accept *.jpeg.
  EXPECT_EQ(filters_.back(), "Image Files (*.bmp, *.jpg, *.png, *.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif||");
}

TEST_F(ToolsTest, APermissionBitBlocksItsCommandsWithTheNotice) {
  struct BitCase {
    int bit;
    UINT command;
  };
  // One bit may cover several commands: the file bit blocks both the file and the picture button.
  for (const BitCase& c : std::vector<BitCase>{{TALK_BLOCK_FILES, ID_TALK_FILE},
                                               {TALK_BLOCK_FILES, ID_TALK_PICTURE},
                                               {TALK_BLOCK_CAPTURES, ID_TALK_CAPTURE_WINDOW},
                                               {TALK_BLOCK_EMOTICONS, ID_TALK_EMOTICON}}) {
    boxes_.clear();
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, c.bit);
    Command(c.command);
    EXPECT_EQ(AlertTexts(), CStringArray{QStringLiteral(u"해당 권한이 없습니다.")}) << c.command;
  }
  // The permission is tested before the file dialog, so none was opened in any of the cases.
  EXPECT_TRUE(filters_.isEmpty());
}

TEST_F(ToolsTest, RemoteControlTellsWhyItCannotStart) {
  struct RemoteCase {
    const char* what;
    CString members;
    std::function<void(ToolsTest&)> set;
    CString notice;
  };
  // In the barred case lee is online, so the notice comes from the wall and not from the offline
  // check. The first two cases need no preparation and pass a null function, which is why set is
  // tested before the call.
  for (const RemoteCase& c : std::vector<RemoteCase>{
           {"alone", "kim", nullptr, QStringLiteral(u"내 자신에게는 사용할 수 없습니다.")},
           {"several", "kim,lee,park", nullptr, QStringLiteral(u"사용자가 1명일 때만 사용하실 수 있습니다.")},
           {"offline", "kim,lee", [](ToolsTest& t) { t.Member("lee", 2, "0"); },
            QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다.")},
           {"barred", "kim,lee",
            [](ToolsTest& t) {
              t.table_["CHINESS_WALL"] = "Y";
              t.Member("lee", 1);
            },
            QStringLiteral(u"해당 사용자와 원격제어를 할 수 없습니다.")},
       }) {
    SCOPED_TRACE(c.what);
    table_.clear();
    // Removes users left by the previous case; members are then put in again before the panel is
    // made for them.
    CDBEmulator::GetInstance().Directory().Clear();
    boxes_.clear();
    if (c.set) c.set(*this);
    MakePanel(c.members);
    Command(ID_TALK_REMOTE);
    EXPECT_EQ(AlertTexts(), CStringArray{c.notice});
    EXPECT_TRUE(view_.Of(UM_REMOTE_CONTROL_ONE).empty());
  }
  // The table still has CHINESS_WALL on from the last case, so this start also shows that
  // availability 2 passes the wall.
  Member("lee", 2, "1");
  MakePanel("kim,lee");
  Command(ID_TALK_REMOTE);
  ASSERT_EQ(view_.Of(UM_REMOTE_CONTROL_ONE).size(), 1u);
  EXPECT_EQ(view_.Of(UM_REMOTE_CONTROL_ONE)[0].first, "lee");
  EXPECT_EQ(view_.Of(UM_REMOTE_CONTROL_ONE)[0].second, "lee_name");
}

TEST_F(ToolsTest, TheCoEditingLinkBecomesItsAttachmentLine) {
  const CString json =
      R"({"downUrl":"http://docs/get?a=1&b=2","endDate":"20270101","fileList":[{"filePath":"/docs/plan.docx","FileSize":"2048"}]})";
  // The string travels with the message through a unique_ptr, so the test does not free it.
  qv::SendOwned(panel_->GetSafeHwnd(), UM_COEDIT_LINK, std::make_unique<CString>(json));
  Settle();
  // The double slash is the separator followed by the path's own leading slash. After the two bars
  // comes the download address, percent-encoded and thus without slashes, so the final slash marks
  // off the end date.
  EXPECT_EQ(view_.Lines(), CStringArray{"ATTACH://2048//docs/plan.docx||http%3A%2F%2Fdocs%2Fget%3Fa%3D1%26b%3D2/20270101"});
  EXPECT_EQ(view_.Of(UM_SEND_TALK)[0].second, "/docs/plan.docx");
}

// ---- drops ----

class DropTest : public ToolsTest {
 protected:
  // Builds a real drop handle and sends it to the input box, not to the panel, as a drop from the
  // desktop would arrive.
  void Drop(const QStringList& paths) {
    panel_->InputBox().SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(qv::MakeDropHandle(paths, CPoint(5, 5))), 0);
    Settle();
  }
  // Creates the link in the folder desk. Only the link is made here; no program file is written at
  // its target.
  QString Shortcut(const QString& name, const QString& program, const QString& arguments) {
    QDir().mkpath(folders_.Path("desk"));
    const QString path = CreateShortcut(folders_.Path(program), name, arguments, "", folders_.Path("desk"));
    EXPECT_FALSE(path.isEmpty());
    return path;
  }
  // Answers the newest question: 1 stands for the first button and 0 for the second. The stored
  // replies go back unchanged, since they tell the input box which files were meant. A failed
  // ASSERT leaves just this helper, not the calling test.
  void AnswerLast(WPARAM answer) {
    ASSERT_FALSE(boxes_.empty());
    // Copied, because handling the answer may add another box and move the vector's elements.
    const Box box = boxes_.back();
    ASSERT_EQ(box.answerWindow, panel_->InputBox().m_hWnd);
    qv::SendOwnedInLParam(panel_->InputBox().GetSafeHwnd(), UM_PEER_ANSWER, answer, std::make_unique<CStringArray>(box.replies));
    Settle();
  }
};

TEST_F(DropTest, FlowAInvitesUserShortcutsAndDoesNothingForAMixedDrop) {
  SetSite11Edition(true);
  qv::SiteProfile().Set(&SiteProfileValues::argumentSeparator, CString("^"));
  // The two links differ in the order of their arguments and in the .exe ending, and both have to
  // be recognised as users.
  const QString kimUser = Shortcut("u1", "QuorvexUser.exe", "type=user^id=lee^name=Lee");
  const QString parkUser = Shortcut("u2", "QuorvexUser", "id=park^name=Park^type=user");
  const QString file = File("a.txt", 5);
  // One file among the user links makes the drop do nothing: no invitation, and not even the
  // question about sending.
  Drop({file, kimUser});
  EXPECT_TRUE(view_.Of(UM_ADD_SELECTED_USERS).empty());
  EXPECT_TRUE(boxes_.empty());
  Drop({kimUser, parkUser});
  ASSERT_EQ(view_.Of(UM_ADD_SELECTED_USERS).size(), 1u);
  EXPECT_EQ(view_.Of(UM_ADD_SELECTED_USERS)[0].first, "lee,park");
  EXPECT_EQ(view_.Of(UM_ADD_SELECTED_USERS)[0].second, "Lee,Park");
  // Files alone: the question first, and "예" sends them.
  Drop({file});
  ASSERT_EQ(AlertTexts(), CStringArray{QStringLiteral(u"선택한 파일을 대화창에 전송하시겠습니까?")});
  EXPECT_EQ(boxes_.back().replies, (CStringArray{"DROPEVENT", file}));
  AnswerLast(1);
  EXPECT_EQ(view_.Lines(), CStringArray{"ATTACH://5/" + file});
  // Under the file bit the files are refused.
  boxes_.clear();
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, TALK_BLOCK_FILES);
  Drop({file});
  EXPECT_EQ(AlertTexts(), CStringArray{QStringLiteral(u"해당 권한이 없습니다.")});
}

TEST_F(DropTest, FlowBSendsCloudLinksWhileAllThreeListsHaveAnItem) {
  // Three paths and three types but only two sizes: the lists are matched by position and end with
  // the shortest, so c.txt is not sent. The type becomes the number in [CLOUD1] and [CLOUD2].
  const QString cloud = Shortcut("c1", "QuorvexCloud.exe", "path=a.txt|b.txt|c.txt&fileType=1|2|3&size=10|20&x=y");
  const QString user = Shortcut("u1", "QuorvexUser.exe", "id=lee&name=Lee");
  Drop({cloud, user});
  EXPECT_EQ(view_.Lines(), (CStringArray{"ATTACH://10/[CLOUD1]/a.txt", "ATTACH://20/[CLOUD2]/b.txt"}));
  EXPECT_EQ(view_.Of(UM_SEND_TALK)[1].second, "b.txt");
  // In this flow a user link dropped along with a cloud link invites nobody.
  EXPECT_TRUE(view_.Of(UM_ADD_SELECTED_USERS).empty());
}

TEST_F(DropTest, FlowBAsksUnlessTheSettingSaysNot) {
  const QString file = File("a.txt", 5);
  Drop({file});
  EXPECT_EQ(AlertTexts(), CStringArray{QStringLiteral(u"선택한 파일을 대화창에 전송하시겠습니까?")});
  EXPECT_TRUE(view_.Lines().isEmpty());
  AnswerLast(0);
  EXPECT_TRUE(view_.Lines().isEmpty());
  // Takes effect on the existing panel, so the setting is read at each drop.
  Client("TALK", "DO_NOT_USE_SEND_CHAT_FILE_ALERT", "Y");
  boxes_.clear();
  Drop({file});
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(view_.Lines(), CStringArray{"ATTACH://5/" + file});
}

TEST_F(DropTest, NothingIsTakenOfflineReadOnlyOrUnderTheFileBit) {
  const QString file = File("a.txt", 5);
  GETSINGLE(CMessengerMgr).SetClientOnline(false);
  Drop({file});
  GETSINGLE(CMessengerMgr).SetClientOnline(true);
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, TALK_BLOCK_FILES);
  Drop({file});
  // Exactly one notice after two drops: the offline drop before it ended without any box.
  EXPECT_EQ(AlertTexts(), CStringArray{QStringLiteral(u"해당 권한이 없습니다.")});
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, 0);
  boxes_.clear();
  panel_->EnterReadOnlyMode();
  Drop({file});
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(view_.Lines().isEmpty());
}

TEST_F(DropTest, CoEditingDocumentsAreAskedAboutAndGoByTheAnswer) {
  ServerConfigMap::Set("USE_VAZAZOD", "Y");
  // 100 * 1048576 bytes, the largest size accepted for co-editing.
  const QString doc = File("plan.docx", 104857600);
  Drop({doc});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral(u"선택한 파일을 전송하시겠습니까?"));
  EXPECT_EQ(boxes_[0].firstCaption, QStringLiteral(u"예"));
  EXPECT_EQ(boxes_[0].secondCaption, QStringLiteral(u"아니오(공동편집 전송)"));
  // This marker instead of DROPEVENT makes the second button mean co-editing; after a plain
  // question the same answer 0 sends nothing.
  EXPECT_EQ(boxes_[0].replies.front(), "P_DROPEVENT");
  // The second button: a co-editing document of exactly 100 MB goes as one.
  AnswerLast(0);
  EXPECT_EQ(view_.Lines(), CStringArray{QString(R"(P_ATTACH://{"fileLength":104857600,"filename":"%1"})").arg(doc)});
  // "예": every file as a plain attachment, the plain ones first.
  view_.Forget();
  const QString note = File("note.txt", 3);
  Drop({doc, note});
  AnswerLast(1);
  // The note comes first although it was dropped second: plain files are sent ahead of documents.
  EXPECT_EQ(view_.Lines(), (CStringArray{"ATTACH://3/" + note, "ATTACH://104857600/" + doc}));
  // A document one byte over is refused with its name.
  view_.Forget();
  boxes_.clear();
  const QString big = File("big.xlsx", 104857601);
  Drop({big});
  AnswerLast(0);
  EXPECT_TRUE(view_.Lines().isEmpty());
  // The list also has the question that was just answered, so the refusal is looked for at the
  // end.
  ASSERT_FALSE(boxes_.empty());
  EXPECT_TRUE(boxes_.back().text.contains(QStringLiteral(u"파일명 : big.xlsx")));
  // The map is static and would otherwise keep co-editing switched on for later tests.
  ServerConfigMap::Clear();
}

TEST_F(DropTest, SendDroppedFilesChecksBarrierExtensionsFoldersAndMissingFiles) {
  Client("TALK", "DO_NOT_USE_SEND_CHAT_FILE_ALERT", "Y");
  const QString folder = folders_.Path("folder");
  QDir().mkpath(folder + "/inner");
  QFile inner(folder + "/inner/x.txt");
  ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
  inner.write("xyz");
  inner.close();
  table_["BLOCK_EXT_CHAT"] = "exe";
  const QString blocked = File("tool.exe", 3);
  const QString good = File("good.txt", 4);
  const QString missing = folders_.Path("gone.txt");
  // Each entry meets a different check, and a refused or missing one does not stop the others. The
  // folder is sent as the files found below it, here a single one of 3 bytes in a subfolder.
  Drop({blocked, good, folder, missing});
  EXPECT_EQ(view_.Lines(), (CStringArray{"ATTACH://4/" + good, "ATTACH://3/" + folder + "/inner/x.txt"}));
  EXPECT_EQ(AlertTexts(), CStringArray{QStringLiteral(u"전송할 수 없는 확장자가 포함되어 있습니다.\n") + blocked});
  EXPECT_EQ(messageBoxes_, CStringArray{QStringLiteral(u"파일이 더 이상 존재하지 않습니다.")});
  // A barred member stops the whole drop; the view is asked for the members.
  view_.Forget();
  boxes_.clear();
  table_["CHINESS_WALL"] = "Y";
  // The recording view answers UM_GET_MEMBER_IDS from this list, so the drop goes by the view's
  // members.
  view_.members = {"kim", "lee"};
  Member("lee", 1);
  Drop({good});
  EXPECT_TRUE(view_.Lines().isEmpty());
  EXPECT_EQ(view_.Of(UM_GET_MEMBER_IDS).size(), 1u);
  EXPECT_EQ(AlertTexts(), CStringArray{QStringLiteral(u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다.")});
  // Without folder sending a folder stops the rest.
  table_.erase("CHINESS_WALL");
  boxes_.clear();
  qv::SiteValues().With([](SiteEditionValues& v) { v.chatInput.folderSending = false; });
  // The folder comes first here: the file after it would pass on its own but is no longer sent.
  Drop({folder, good});
  EXPECT_TRUE(view_.Lines().isEmpty());
  EXPECT_EQ(AlertTexts(), CStringArray{QStringLiteral(u"폴더는 전송하실 수 없습니다.")});
}

TEST_F(DropTest, TheSite38EditionQueuesTheFilesAndPostsOnlyTheLast) {
  Client("TALK", "DO_NOT_USE_SEND_CHAT_FILE_ALERT", "Y");
  qv::SiteValues().With([](SiteEditionValues& v) { v.talk.site38Edition = true; });
  const QString a = File("a.txt", 1), b = File("b.txt", 2);
  Drop({a, b});
  EXPECT_EQ(view_.Lines(), CStringArray{"ATTACH://2/" + b});
  // The path of the posted file ends in a form feed. Both files, including the posted one, are in
  // the queue, in the order of the drop.
  EXPECT_EQ(view_.Of(UM_SEND_TALK)[0].second, b + "\f");
  EXPECT_EQ(PendingAttachments(), (CStringArray{a, b}));
}

}  // namespace
}  // namespace inputtest
