// The recipients box in a recording host: entries and their results, the height it
// asks for, caret moves and deletes by key against deletes by menu, and drops of the
// companion programs' desktop shortcuts over a real organisation cache and store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/chosen_positions.h"
#include "common/delegate_recipients.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/lists/recipients_box.h"
#include "platform/drag_drop.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_test_util.h"
#include "storage/db_emulator.h"
#include "storage/directory_user_lookup.h"
#include "support/event_pump.h"
#include "support/skin_store_suite.h"
#include "support/temp_dir.h"
#include "ui/skin/skin_menu.h"

namespace {

// Without a length, fromUtf16 reads up to the literal's closing zero, so a test text must not hold
// a zero character itself.
CString Q(const char16_t* s) { return QString::fromUtf16(s); }

Part MakePart(const char* id, const char* parent, const CString& name) {
  Part part;
  part.id = id;
  part.parentId = parent;
  part.name = name;
  return part;
}

// Packs a client point as mouse messages carry it: x in the low word, y in the high one. At(290,
// 10) is 10 * 65536 + 290 = 655650. The mask keeps the sign bits of a negative x out of y's half.
LPARAM At(int x, int y) { return static_cast<LPARAM>((y << 16) | (x & 0xFFFF)); }

// The box is a child of a recording host, so a test can check both the box's own state and the
// messages it gave its parent. Site options, configuration values, the alert creator and the menu
// hook are shared by the process, so what a test changes there has to be undone in TearDown.
class RecipientsBoxTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    SetMyUserId("me");
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    // The host comes first: the box takes it as its parent and reports its count and height to it.
    host_.CreatePopup(QStringLiteral("QvRecipientsHost"), 320, 120);
    ASSERT_TRUE(box_.Create(CRect(0, 0, 300, 52), &host_, RGB(255, 255, 255), {}, 1));
  }
  // Child before parent, then the alert windows a test left open, then the shared state. The alert
  // creator stays in place until those windows have been closed and their messages handled.
  void TearDown() override {
    box_.DestroyWindow();
    host_.DestroyWindow();
    // The limit test leaves its alert open; unclosed it would still be found by text in a later
    // test.
    for (IOpenFrame* frame : OpenFrameWindows()) ::SendMessage(frame->GetFrameHwnd(), WM_CLOSE, 0, 0);
    qvtest::PumpFor(20);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    qv::SiteProfile().Set(SiteProfileValues{});
    // The hook installed by Menu refers to that call's local vector, so it must be gone before
    // another test opens a menu.
    qv::SetPopupMenuHook(nullptr);
    CDBEmulator::GetInstance().Directory().Clear();
    CDBEmulator::GetInstance().SetConfigValue("MAX_USER_MSG", "");
  }
  // The last count the box posted, after the posted messages were handled.
  std::optional<LPARAM> LastCount() {
    qvtest::PumpFor(10);
    const auto counts = host_.Of(UM_RECIPIENT_COUNT);
    // No message at all is kept apart from a count of 0: a menu delete gives nullopt, while
    // deleting the last chip by key gives 0.
    if (counts.empty()) return std::nullopt;
    return counts.back().lParam;
  }
  // The keys as stored, in display order. GetRecipients may give another form: the stored "d2"
  // comes back from there as "{GROUP}d2".
  CStringArray Keys() const {
    CStringArray keys;
    for (const auto& e : box_.Entries()) keys << e->key;
    return keys;
  }
  void Key(UINT vk) { box_.SendMessage(WM_KEYDOWN, vk, 0); }
  void Click(CPoint p) { box_.SendMessage(WM_LBUTTONDOWN, 0, At(p.x, p.y)); }
  // A copy of the chip's present rectangle; i must be a valid index. Deletes shift the later
  // chips, so the tests ask again after a change. A chip outside the two visible rows has an empty
  // rectangle, which is no use as a click target.
  CRect RectOf(int i) const { return box_.Entries()[static_cast<size_t>(i)]->rect; }
  // Opens the context menu at p and chooses the command (0: closes it); returns the
  // commands it offered.
  std::vector<UINT> Menu(CPoint p, UINT choose) {
    std::vector<UINT> offered;
    // The hook runs while the menu is open, inside the send below, so offered is filled by the
    // time Menu returns. Its order is that of the two ids in this loop, not the order of the items
    // in the menu.
    qv::SetPopupMenuHook([&](QMenu* open) {
      for (const UINT id : {CUserNameList::kMarkCommand, CUserNameList::kDeleteCommand})
        if (qv::FindMenuAction(open, id) != nullptr) offered.push_back(id);
      if (QAction* a = choose ? qv::FindMenuAction(open, choose) : nullptr) a->trigger();
      // Triggering a command need not hide the menu; one left visible would wait for a user who is
      // not there.
      if (open->isVisible()) open->close();
    });
    box_.SendMessage(WM_RBUTTONUP, 0, At(p.x, p.y));
    return offered;
  }

  // Declared before the box, so the box is destroyed first if a failed SetUp or test leaves both
  // windows to the destructors.
  wndtest::RecordingWnd host_;
  CUserNameList box_;
};

// Users and departments are looked up separately: "kim" is present as a user and not as a
// department, "d1" the other way round. For departments the prefix is dropped on both sides, so
// the entry "{GROUP_MY}d1" answers to "d1" as well as to its full key.
TEST_F(RecipientsBoxTest, PresenceComparesDepartmentsWithoutTheirPrefixesAndResultsAddGroupToPlainKeys) {
  box_.AddEntry("kim", Q(u"김철수#과장"), 1);
  box_.AddEntry("{GROUP_MY}d1", Q(u"영업팀"), 0);
  box_.AddEntry("d2", Q(u"개발팀"), 0);
  box_.AddEntry("{GROUP_EXCLUDE}d3", Q(u"총무팀"), 0);
  box_.AddEntry("kim", Q(u"again"), 1);  // present: nothing
  const struct {
    int isUser;
    const char* key;
    bool present;
  } cases[] = {{1, "kim", true},         {0, "kim", false},       {0, "d1", true},
               {0, "{GROUP_MY}d1", true}, {0, "{GROUP}d2", false}, {0, "d3", true}, {1, "d1", false}};
  for (const auto& c : cases) EXPECT_EQ(box_.IsPresent(c.isUser, c.key) != FALSE, c.present) << c.key << c.isUser;

  CStringArray ids, names;
  // Five calls, four entries: the second "kim" changed nothing, not even the name. Just the bare
  // "d2" gains "{GROUP}"; a key that already has a prefix keeps its own.
  EXPECT_EQ(box_.GetRecipients(ids, names), 4);
  EXPECT_EQ(ids, (CStringArray{"kim", "{GROUP_MY}d1", "{GROUP}d2", "{GROUP_EXCLUDE}d3"}));
  EXPECT_EQ(names[0], Q(u"김철수#과장")) << "names stay as given";
  EXPECT_EQ(box_.Entries()[0]->label, Q(u"김철수"));
  EXPECT_EQ(box_.Entries()[3]->groupKind, 3);
  EXPECT_TRUE(box_.HasGroupEntry());
  EXPECT_EQ(LastCount(), 4);
}

// The ticked positions are shared state which AddDepartmentPositions reads when called. With P1
// and P2 ticked for d9 it goes from the last to the first, giving "d9|P2" and then "d9|P1"; the
// same call again finds both keys present and adds nothing.
TEST_F(RecipientsBoxTest, ADepartmentByPositionAddsOneEntryPerTickedPositionFromTheLastAndNoneTwice) {
  SetChosenPositions({{"P1", Q(u"과장")}, {"P2", Q(u"대리")}});
  box_.AddDepartmentPositions("d9", Q(u"영업{COMMA}1팀"));
  box_.AddDepartmentPositions("d9", Q(u"영업{COMMA}1팀"));
  // Cleared as soon as the entries are made, so that no later test starts with ticked positions.
  SetChosenPositions({});
  EXPECT_EQ(Keys(), (CStringArray{"d9|P2", "d9|P1"}));
  EXPECT_EQ(box_.Entries()[0]->label, Q(u"영업,1팀 - 대리"));
  // A position entry has kind 0, unlike whole departments with their kinds 1 to 3, and still goes
  // out with the "{GROUP}" prefix.
  EXPECT_EQ(box_.Entries()[0]->groupKind, 0);
  CStringArray ids, names;
  box_.GetRecipients(ids, names);
  EXPECT_EQ(ids[0], "{GROUP}d9|P2");
}

TEST_F(RecipientsBoxTest, TheBoxAsksForTwoRowsOnceTheSecondFillsAndKeepsThemWhenEmptied) {
  EXPECT_EQ(box_.GetBoxHeight(), 28);
  box_.AddEntry("a", "first", 1);
  EXPECT_TRUE(host_.Of(UM_RECIPIENT_BOX_RESIZE).empty());
  // Adds users until the height changes. How many fit in a row depends on the font's label widths,
  // so no fixed number is used; the bound of 40 entries ends the loop if the box never grows, and
  // the check after it then fails.
  for (int i = 0; box_.Entries().size() < 40 && box_.GetBoxHeight() == 28; ++i)
    box_.AddEntry(QStringLiteral("u%1").arg(i), QStringLiteral("user number %1").arg(i), 1);
  ASSERT_EQ(box_.GetBoxHeight(), 52);
  qvtest::PumpFor(10);
  // One request for the one change of height: the entries added within the same row asked for
  // nothing.
  EXPECT_EQ(host_.Of(UM_RECIPIENT_BOX_RESIZE).size(), 1u);
  // Enough for a third row: the more-icon follows the last chip shown.
  for (int i = 0; i < 12; ++i) box_.AddEntry(QStringLiteral("m%1").arg(i), QStringLiteral("more people %1").arg(i), 1);
  // -1 would mean that no entry is hidden. The icon's top, 30, is the top of the second row of
  // chips; the first row starts at 4.
  ASSERT_GE(box_.FirstHiddenEntry(), 0);
  EXPECT_FALSE(box_.MoreIconRect().IsRectEmpty());
  EXPECT_EQ(box_.MoreIconRect().top, 30);
  EXPECT_TRUE(box_.Entries()[static_cast<size_t>(box_.FirstHiddenEntry())]->rect.IsRectEmpty());

  box_.RemoveAll();
  // Emptying and laying out again hides the icon but does not shrink the box.
  box_.Relayout();
  EXPECT_EQ(box_.GetBoxHeight(), 52);
  EXPECT_TRUE(box_.MoreIconRect().IsRectEmpty());
}

// The caret stands 2 pixels beside a chip. Chips in a row are 4 pixels apart, so right + 2 of b
// and left - 2 of c are the same place, and after the last VK_RIGHT the caret is between them:
// VK_DELETE takes c and VK_BACK takes b.
TEST_F(RecipientsBoxTest, KeysMoveTheCaretBetweenChipsAndDeleteBesideItPostingTheCount) {
  for (const char* id : {"a", "b", "c"}) box_.AddEntry(id, id, 1);
  Click(CPoint(290, 10));  // past the last chip
  ASSERT_TRUE(box_.Caret());
  EXPECT_EQ(*box_.Caret(), CPoint(RectOf(2).right + 2, 4));
  EXPECT_TRUE(box_.CaretShown());

  Key(VK_LEFT);
  EXPECT_EQ(*box_.Caret(), CPoint(RectOf(2).left - 2, 4));
  Key(VK_LEFT);
  EXPECT_EQ(*box_.Caret(), CPoint(RectOf(1).left - 2, 4));
  Key(VK_RIGHT);
  EXPECT_EQ(*box_.Caret(), CPoint(RectOf(1).right + 2, 4));

  // Drops the counts posted while adding, so that those read below come from the deletes.
  host_.Clear();
  Key(VK_DELETE);  // after the caret: c
  EXPECT_EQ(Keys(), (CStringArray{"a", "b"}));
  EXPECT_EQ(LastCount(), 2);
  Key(VK_BACK);  // before it: b; the caret goes after a
  EXPECT_EQ(Keys(), CStringArray{"a"});
  EXPECT_EQ(*box_.Caret(), CPoint(RectOf(0).right + 2, 4));
  EXPECT_EQ(LastCount(), 1);
  Key(VK_BACK);
  EXPECT_TRUE(Keys().isEmpty());
  EXPECT_FALSE(box_.Caret()) << "an empty box has no caret";
  EXPECT_EQ(LastCount(), 0);
}

TEST_F(RecipientsBoxTest, TheMenuMarksSelectedUsersAndDeletesWithoutACountUnlikeTheKeys) {
  box_.AddEntry("a", "a", 1);
  box_.AddEntry("b", "b", 1);
  box_.AddEntry("d", "dept", 0);
  Click(RectOf(0).CenterPoint());
  // The box sees Shift through the noted key state, not through the click's wParam, which Click
  // leaves 0. With Shift down the second click extends the selection from chip 0 to chip 2.
  qv::NoteKeyDown(VK_SHIFT, qv::KeySide::kLeft);
  Click(RectOf(2).CenterPoint());
  // Still down, Shift would turn the later single clicks into range selections too.
  qv::NoteKeyUp(VK_SHIFT, qv::KeySide::kLeft);
  for (const auto& e : box_.Entries()) EXPECT_EQ(e->selected, 1) << e->key.toStdString();

  EXPECT_EQ(Menu(RectOf(0).CenterPoint(), CUserNameList::kMarkCommand),
            (std::vector<UINT>{CUserNameList::kMarkCommand, CUserNameList::kDeleteCommand}));
  CStringArray marked;
  EXPECT_EQ(box_.GetMarkedKeys(marked), 2);
  EXPECT_EQ(marked, (CStringArray{"a", "b"})) << "departments are not marked";
  // The department never counts as marked, so the next choice marks again.
  Menu(RectOf(0).CenterPoint(), CUserNameList::kMarkCommand);
  marked.clear();
  EXPECT_EQ(box_.GetMarkedKeys(marked), 2);
  // With only users selected and all marked, the command clears them.
  Click(RectOf(0).CenterPoint());
  // The plain click left "a" as the sole selection and it is marked already, so the command clears
  // it; "b" keeps its mark though it is no longer selected.
  Menu(RectOf(0).CenterPoint(), CUserNameList::kMarkCommand);
  marked.clear();
  EXPECT_EQ(box_.GetMarkedKeys(marked), 1);
  EXPECT_EQ(marked, CStringArray{"b"});

  // A right click on an unselected chip makes it the only selection; the menu deletes it.
  Click(CPoint(295, 45));  // empty space clears the selection
  host_.Clear();
  Menu(RectOf(1).CenterPoint(), CUserNameList::kDeleteCommand);
  EXPECT_EQ(Keys(), (CStringArray{"a", "d"}));
  EXPECT_EQ(LastCount(), std::nullopt) << "a menu delete posts no count";
}

// ---- drops ----

class RecipientDropsTest : public RecipientsBoxTest {
 protected:
  void SetUp() override {
    RecipientsBoxTest::SetUp();
    InstallDirectoryUserLookup(CDBEmulator::GetInstance());
    DirectoryCache& cache = CDBEmulator::GetInstance().Directory();
    // A chain of three levels, d1 over d2 over d3, for the depth limit: with the limit at 1 the
    // top one is refused and d3 passes.
    cache.PutPart(MakePart("d1", "0", Q(u"본부")));
    cache.PutPart(MakePart("d2", "d1", Q(u"영업부")));
    cache.PutPart(MakePart("d3", "d2", Q(u"영업1팀")));
    PutUser("lee", "d3", Q(u"이영희#대리#영업1팀"));
    PutUser("park", "d3", Q(u"박민수#과장#영업1팀"));
    PutUser("me", "d3", Q(u"나#사원#영업1팀"));
    // The agency part and its user go into the cache's Agency group, apart from the organisation's
    // own parts; both have to be put there for the group drop to find a member.
    cache.PutPart(MakePart("ag1", "", Q(u"협력사")), DirectoryCache::Group::Agency);
    User agent;
    agent.id = "agent";
    agent.partId = "ag1";
    agent.status = "1";
    agent.info = Q(u"정대리#대리#협력사");
    cache.PutUser(agent, DirectoryCache::Group::Agency);
    mainWindow_.CreatePopup(QStringLiteral("QvRecipientsMain"));
    GETSINGLE(CMessengerMgr).SetMainWnd(mainWindow_.m_hWnd);
  }
  void TearDown() override {
    // The manager holds a bare window handle, so it is taken back before that window is destroyed.
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    mainWindow_.DestroyWindow();
    RecipientsBoxTest::TearDown();
  }
  // info is a list of fields divided by '#', here name, position and department. The default
  // status "1" is a user who is present; the delegate test passes "0".
  void PutUser(const char* id, const char* part, const CString& info, const char* status = "1") {
    User user;
    user.id = id;
    user.partId = part;
    user.status = status;
    user.info = info;
    CDBEmulator::GetInstance().Directory().PutUser(user);
  }
  // The content is a desktop entry whatever the file's extension: "park.lnk" gets the same text as
  // "lee.desktop". The arguments stand in quotes because '&' parts them.
  QString Shortcut(const QString& name, const QString& program, const QString& arguments) {
    const QString path = temp_.File(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("[Desktop Entry]\nType=Application\nName=" + name + "\nExec=/opt/quorvex/" + program + " \"" +
                arguments + "\"\n")
                   .toUtf8());
    return path;
  }
  // Drops the files while a timer reads and closes any message box the drop shows.
  void Drop(const QStringList& paths) {
    messageBoxes_.clear();
    // A message box is modal and holds up the drop's send below, but its own event loop still runs
    // timers. So this one can note "title|text" and accept the box, and messageBoxes_ is complete
    // when Drop returns.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        messageBoxes_ << box->windowTitle() + "|" + box->text();
        box->accept();
      }
    });
    closer.start(10);
    box_.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(qv::MakeDropHandle(paths, CPoint(5, 5))), 0);
  }

  qvtest::TempDir temp_;
  wndtest::RecordingWnd mainWindow_;
  CStringArray messageBoxes_;
};

TEST_F(RecipientDropsTest, UserAndGroupShortcutsAddTheirEntriesAndOtherFilesNothing) {
  const QString lee = Shortcut("lee.desktop", "QuorvexUser", "type=user&id=lee&name=Lee");
  const QString park = Shortcut("park.lnk", "QuorvexUser.exe", "type=linkUser&id=park&name=Park");
  const QString talk = Shortcut("room.desktop", "QuorvexTalk", "type=user&id=kim&name=Kim");
  const QString plain = temp_.File("notes.txt");
  QFile(plain).open(QIODevice::WriteOnly);
  // Two of the four count. The talk shortcut says type=user but names another program, and
  // notes.txt is no shortcut.
  Drop({lee, talk, plain, park});
  EXPECT_EQ(Keys(), (CStringArray{"lee", "park"}));
  // The name is built from the directory record, not from the shortcut's "name=Lee".
  EXPECT_EQ(box_.Entries()[0]->name, Q(u"이영희 대리(영업1팀)"));
  qvtest::PumpFor(10);
  EXPECT_EQ(host_.Of(UM_RECIPIENTS_DROPPED).size(), 2u);

  // A department (beyond the depth limit it is refused with the limit's text), an
  // agency group's members without the user.
  box_.RemoveAll();
  qv::SiteProfile().With([](SiteProfileValues& p) { p.partMsgEnableDept = 1; });
  Drop({Shortcut("d3.desktop", "QuorvexPart", "type=part&id=d3&name=영업1팀"),
        Shortcut("ag.desktop", "QuorvexPart", "type=agency_group&id=ag1&name=협력사")});
  EXPECT_EQ(Keys(), (CStringArray{"{GROUP}d3", "agent"}));
  EXPECT_EQ(box_.Entries()[0]->groupKind, 1);
  Drop({Shortcut("d1.desktop", "QuorvexPart", "type=part&id=d1&name=본부"),
        Shortcut("park2.desktop", "QuorvexUser", "type=user&id=park&name=Park")});
  // The option is 1 and the text names 2 levels. Park's shortcut came after the refused department
  // and was not added.
  EXPECT_EQ(messageBoxes_, CStringArray{Q(u"Quorvex7|수신처는 2단계 이하만 가능합니다")});
  EXPECT_EQ(Keys(), (CStringArray{"{GROUP}d3", "agent"})) << "the refusal ends the whole drop";
}

TEST_F(RecipientDropsTest, TheRecipientLimitEndsTheDropAndDuplicatesAreReportedWhenTheSiteAsks) {
  ASSERT_TRUE(CDBEmulator::GetInstance().SetConfigValue("MAX_USER_MSG", "2"));
  box_.AddEntry("lee", "Lee", 1);
  box_.AddEntry("{GROUP}d2", Q(u"영업부"), 0);
  Drop({Shortcut("park.desktop", "QuorvexUser", "type=user&id=park&name=Park")});
  const CString limitText = Q(u"쪽지 수신자 인원(2명)을 초과하였습니다.\r\n\r\n※ 수신자 제한 인원 대상에서 부서는 제외됩니다.");
  EXPECT_NE(FindAlertBox(limitText, box_.GetSafeHwnd()), nullptr);
  EXPECT_EQ(Keys(), (CStringArray{"lee", "{GROUP}d2"}));

  // An empty value lifts the limit, so the next drop tests the duplicates alone.
  CDBEmulator::GetInstance().SetConfigValue("MAX_USER_MSG", "");
  qv::SiteProfile().With([](SiteProfileValues& p) { p.reportDuplicateRecipients = 1; });
  Drop({Shortcut("lee.desktop", "QuorvexUser", "type=user&id=lee&name=Lee"),
        Shortcut("park.desktop", "QuorvexUser", "type=user&id=park&name=Park")});
  EXPECT_EQ(Keys(), (CStringArray{"lee", "{GROUP}d2", "park"}));
  // A duplicate does not end the drop: park behind it is added, and lee is reported with the name
  // from the shortcut.
  EXPECT_EQ(messageBoxes_, CStringArray{Q(u"Quorvex7|아래 사용자들은 전송 리스트에 추가되지 못하였습니다.\r\n\r\n"
                                          u"- 그룹에 이미 존재하는 사용자 리스트\r\n   [Lee]")});
}

TEST_F(RecipientDropsTest, AnAbsentUsersUncachedDelegateIsAskedOfTheServerOnce) {
  // Counting from 0, field 10 names the delegate, "deputy"; status "0" makes the user absent. No
  // record for "deputy" is in the cache, which is what makes the box ask.
  PutUser("away", "d3", Q(u"부재중#부장#영업1팀#3#4#5#6#7#8#9#deputy#휴가#1"), "0");
  qv::SiteProfile().With([](SiteProfileValues& p) { p.delegateRecipients = 1; });
  CStringArray asked;
  mainWindow_.onMessage = [&](UINT m, WPARAM w, LPARAM, LRESULT*) {
    if (m != UM_REQUEST_USER_INFO) return false;
    // The ids are copied during the call, since wParam points at the sender's own array.
    asked << *reinterpret_cast<const CStringArray*>(w);
    return true;
  };
  Drop({Shortcut("away.desktop", "QuorvexUser", "type=user&id=away&name=Away")});
  EXPECT_EQ(asked, CStringArray{"deputy"});
  EXPECT_EQ(Keys(), CStringArray{"away"}) << "a delegate the server does not know is not added";
}

}  // namespace
