// What a double-click on a row of the users tab opens, through the page's real chart
// and straight through the page's message: the DBLCLICK action, the offline rule of
// OFFLINE_USER_DBLCLICK_EVENT, the rights the server granted and group rows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/tab_menu_records.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "notes/write/open_note_additions.h"
#include "net/server_database_commands.h"
#include "org/tree_action_messages.h"
#include "platform/window/owned_post.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/config_table.h"
#include "ui/list/list_messages.h"
#include "common/window_factory.h"
#include "notes/write/message_window2.h"
#include "notes/write/note_window_services.h"
#include "ui/skinned_test.h"
#include "users/sub_user_view.h"
#include "users/users_tab_fixture.h"

namespace {

// Double-clicks rows of a real users page while the window openers are replaced by recorders: an
// opening adds a line such as "chat lee 이서연 대리" to opened_ and creates no window. The config table
// is served from a map, and the directory holds one online and one offline user. Openers, function
// bits and config access belong to the whole process, so TearDown puts back the saved ones and
// empties the rest.
class UsersTabRowOpenTest : public qvtest::UsersTabPageTest {
 protected:
  UsersTabRowOpenTest() : UsersTabPageTest(300, 600) {}
  void SetUp() override {
    UsersTabPageTest::SetUp();
    savedOpeners_ = GetWindowOpeners();
    SetConfigTableAccess(qvtest::MapConfigTable(configTable_));
    savedBits_ = GETSINGLE(CMessengerMgr).GetMainFunctionBits();
    // Status "1" is online and "0" offline, which is what the offline rule looks at. The info text
    // holds name, position and department; the recorded names use the first two, so "이서연#대리#개발팀"
    // becomes "이서연 대리".
    PutUser("lee", "1", QStringLiteral(u"이서연#대리#개발팀"));
    PutUser("park", "0", QStringLiteral(u"박지훈#사원#개발팀"));
    WindowOpeners openers;
    openers.openTalkWithUsers = [this](const CString& ids, const CString& names, int) {
      opened_ << "chat " + ids + " " + names;
      return HWND(0);
    };
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& note) {
      // A note to a group is told by its filled groupKey and recorded with key and name; one to
      // users lists their ids and names. The ending " mine" tells a buddy group from a department.
      opened_ << "note " + (note.groupKey.isEmpty() ? note.recipientIds.join(",") + " " + note.recipientNames.join(",")
                                                   : "group " + note.groupKey + " " + note.groupName +
                                                         (note.isMyGroup != 0 ? " mine" : ""));
      return HWND(0);
    };
    openers.showUserDetail = [this](const CString& id) {
      opened_ << "details " + id;
      return HWND(0);
    };
    // This one is the real function and not a recorder, because the last test needs the user to
    // arrive in an actual note window.
    openers.addToOpenNote = &AddToOpenWritingNote;
    InstallWindowOpeners(openers);
    // The page comes last, when the users, the config access and the recorders it will work with
    // are in place.
    ASSERT_NO_FATAL_FAILURE(MakePage());
  }
  void TearDown() override {
    // The page goes first, while the recorders it may call still exist. They captured this
    // fixture, so they must in turn be replaced before it dies.
    page_.reset();
    InstallWindowOpeners(savedOpeners_);
    SetConfigTableAccess(ConfigTableAccess{});
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(savedBits_);
    ServerDatabaseStore().Directory().Clear();
    UsersTabPageTest::TearDown();
  }
  void PutUser(const CString& id, const CString& status, const CString& info) {
    User user;
    user.id = id;
    user.partId = "D200";
    user.status = status;
    user.info = info;
    ServerDatabaseStore().Directory().PutUser(user);
  }
  // What the page opened for a posted double-click of this row.
  CStringArray Open(const CString& rowId, const CString& rowText) {
    // Emptied for every call, so the result tells of this one double-click alone.
    opened_.clear();
    // The posted message owns the row until the page takes it; delivering the posted events then
    // runs the handler before opened_ is read.
    qv::PostOwned(page_->GetSafeHwnd(), UM_TREE_ROW_OPEN, std::make_unique<OpenedRow>(OpenedRow{rowId, rowText}));
    QCoreApplication::sendPostedEvents();
    return opened_;
  }

  std::map<CString, CString> configTable_;
  WindowOpeners savedOpeners_;
  int savedBits_ = 0;
  CStringArray opened_;
};

// In the rights, 1 stands for chat and 2 for note: with 2 a chat opens nothing, with 1 a note
// opens nothing, and there is no falling back to the other. The offline rule beats DBLCLICK only
// for a user who is offline, so "lee" still gets his details where "park" would get a note.
TEST_F(UsersTabRowOpenTest, TheActionTheOfflineRuleAndTheRightsChooseWhatOpens) {
  // The row text "x" never turns up in a result, which shows that a stored user's name comes from
  // the store. For "choi", whom the store lacks, the name is cut from the row text "최유진#과장" at the
  // first '#'. A group row carries id and name in its row id, parted by a backquote, and its text
  // "part" or "group" tells which kind it is.
  const struct {
    const char* why;
    const char* dblclick;
    const char* offlineEvent;
    int rights;
    int groupKinds;
    const char* rowId;
    const char* rowText;
    const char16_t* opened;  // empty: nothing
  } cases[] = {
      {"chat by default", "", "", 3, 0, "lee", "x", u"chat lee 이서연 대리"},
      {"chat without the chat right", "", "", 2, 0, "lee", "x", u""},
      {"details", "USERINFO", "", 3, 0, "lee", "x", u"details lee"},
      {"note", "MESSAGE", "", 3, 0, "lee", "x", u"note lee 이서연 대리"},
      {"note without the note right", "MESSAGE", "", 1, 0, "lee", "x", u""},
      {"an offline user gets a note", "", "MESSAGE", 3, 0, "park", "x", u"note park 박지훈 사원"},
      {"an online user follows DBLCLICK", "USERINFO", "MESSAGE", 3, 0, "lee", "x", u"details lee"},
      {"the offline rule without the note right", "", "MESSAGE", 1, 0, "park", "x", u""},
      {"a user the store lacks: the row's name", "", "", 3, 0, "choi", "최유진#과장",
       u"chat choi 최유진"},
      {"a department's note", "MESSAGE", "", 3, 15, "D200`개발팀", "part", u"note group D200 개발팀"},
      {"a buddy group's note", "MESSAGE", "", 3, 15, "7`친구", "group", u"note group 7 친구 mine"},
      {"no chat with a group row", "", "", 3, 15, "D200`개발팀", "part", u""},
      {"no details of a group row", "USERINFO", "", 3, 15, "D200`개발팀", "part", u""},
  };
  // All four inputs are written anew for every case, the empty ones too, so none inherits a
  // setting from the case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    WriteSetting("BASE", "DBLCLICK", c.dblclick);
    WriteConfigTable("OFFLINE_USER_DBLCLICK_EVENT", c.offlineEvent);
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(c.rights);
    qv::SiteProfile().Set(&SiteProfileValues::groupDoubleClickKinds, c.groupKinds);
    const CStringArray opened = Open(QString::fromUtf8(c.rowId), QString::fromUtf8(c.rowText));
    const CString expected = QString::fromUtf16(c.opened);
    // Whole lists are compared, so a second opening beside the expected one would fail as well.
    EXPECT_EQ(opened, expected.isEmpty() ? CStringArray() : CStringArray{expected});
  }
}

// A double-click in the page's own chart reaches the page as the tree's message.
TEST_F(UsersTabRowOpenTest, ADoubleClickedUserOfTheChartOpensHisChat) {
  WriteSetting("BASE", "DBLCLICK", "");
  GETSINGLE(CMessengerMgr).SetMainFunctionBits(3);
  CUTreeView& chart = page_->GetOrgTree();
  chart.AddGroup("D200", "0", QStringLiteral(u"개발팀"), "1", "", 0, 1, FALSE);
  chart.AddUser("lee", "D200", QStringLiteral(u"이서연#대리#개발팀"), "1", "", "1", "", "", "", "", "", "");
  // Opened so that the user has a row of his own, whose index the double-click message needs.
  chart.ExpandGroup(chart.FindRowById("D200"), "D200");
  const int row = chart.FindRowById("lee");
  ASSERT_GE(row, 0);
  opened_.clear();
  chart.SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(row), 0);
  // The tree's word to the page may still be queued, so posted events are delivered before the
  // result is read.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(opened_, (CStringArray{QStringLiteral(u"chat lee 이서연 대리")}));
}

// Where the site adds a double-clicked user to the note being written, the last
// activated writing note window gains him (an offline user, or a user by the
// "MESSAGE" action, who also gets a note of his own), and a group row's department.
TEST_F(UsersTabRowOpenTest, TheNoteBeingWrittenGainsTheDoubleClickedUserOrDepartment) {
  GETSINGLE(CMessengerMgr).SetMainFunctionBits(3);
  GETSINGLE(CUWindowFactory).SetNoteGeneration(2);
  InstallNoteWindowCreator();
  // A second set of openers, filled with the real functions but not installed: it creates the one
  // true note window, while what the page opens still goes to the recorders.
  WindowOpeners real;
  FillNoteWindowOpeners(real);
  const HWND window = real.openNoteWindow(OPEN_MESSAGE_PARAM::Write({"kim"}, {QStringLiteral(u"김민수")}));
  auto* note = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(window));
  ASSERT_NE(note, nullptr);
  // Activation puts the window at the front of the order, and the front is where the
  // double-clicked user is added.
  note->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
  ASSERT_EQ(CMessageWindow2::ActivationOrder().front(), note);
  // The frame hands the texts on to its view: two posts to deliver.
  const auto has = [note](int kind, const CString& key) {
    // Three rounds for two posts: a post made while another is handled may need a further round,
    // and a spare one does no harm.
    for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
    return note->View().RecipientsBox().IsPresent(kind, key);
  };
  WriteConfigTable("OFFLINE_USER_DBLCLICK_EVENT", "MESSAGE");
  WriteSetting("BASE", "DBLCLICK", "");
  EXPECT_EQ(Open("park", "x"), (CStringArray{QStringLiteral(u"note park 박지훈 사원")})) << "the switch is off";
  // From here on the same double-click on "park" that was recorded as a note goes into the open
  // note instead, and no opening is recorded.
  qv::SiteProfile().Set(&SiteProfileValues::usersAddToOpenNote, 1);
  EXPECT_TRUE(Open("park", "x").isEmpty()) << "the open note takes him instead";
  EXPECT_TRUE(has(1, "park"));
  WriteConfigTable("OFFLINE_USER_DBLCLICK_EVENT", "");
  WriteSetting("BASE", "DBLCLICK", "MESSAGE");
  // With the "MESSAGE" action the online user is both recorded as a note of his own and added to
  // the open one.
  EXPECT_EQ(Open("lee", "x"), (CStringArray{QStringLiteral(u"note lee 이서연 대리")}));
  EXPECT_TRUE(has(1, "lee"));
  EXPECT_TRUE(Open(QStringLiteral(u"D200`개발팀"), "part").isEmpty());
  // In the recipients box users are kept as kind 1 under their id, departments as kind 0 under the
  // id with "{GROUP}" before it.
  EXPECT_TRUE(has(0, "{GROUP}D200"));
  note->SendMessage(WM_CLOSE, 0, 0);
  QCoreApplication::sendPostedEvents();
  // The site profile outlives the test, so the switch is turned off again for those that follow.
  qv::SiteProfile().Set(&SiteProfileValues::usersAddToOpenNote, 0);
}

}  // namespace
