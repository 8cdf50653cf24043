// The helpers before a call, a chat or a note: the two office extensions (a missing own
// one told in an error box) and the block-list filter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <memory>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/window_factory.h"
#include "net/extension_numbers.h"
#include "net/messenger_targets.h"
#include "net/server_database_commands.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "ui/skinned_test.h"

namespace {

// Runs the extension lookup and the block-list filter against a directory store in a database of
// its own and compares the texts they hand back. SetUp publishes that store and a main window as
// process-wide state, and TearDown takes both back before the objects behind them go. Put writes
// the directory records the lookups read, and Boxes runs a step while a timer answers the modal
// error box it may open. A test that changes Client.ini has to clear the value cache before its
// next call, or the earlier value may still be used.
class CallTargetsTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    SetMyUserId("kim");
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("targets.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    // The filter reports an empty result in an alert window made through this hook. The filter
    // test finds that window again by its text and the main window's handle.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    main_.CreateEx(0, QStringLiteral("QvTargetsMain"), QStringLiteral("main"), WS_POPUP, CRect(0, 0, 100, 100), nullptr,
                   0);
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.GetSafeHwnd());
    // The parts between "#" are name, position, department and extension. "kim" is the own id set
    // above, so 1001 is the own number, while "park" stops after the department.
    Put("kim", u"김민수#과장#경영#1001");
    Put("lee", u"이서연#대리#개발#0255501234/7");
    Put("park", u"박지훈#사원#개발");
  }
  void TearDown() override {
    // Closes the alert boxes a test left open while the main window they belong to still exists.
    for (IOpenFrame* box : OpenFrameWindows()) ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    main_.DestroyWindow();
    // The global pointer is cleared before the store is freed, so no later lookup can reach a dead
    // object. The store in turn works on db_, which outlives it.
    SetServerDatabaseStore(nullptr);
    store_.reset();
    ClearIniValueCache();
    qvtest::SkinnedUiTest::TearDown();
  }
  // Putting an id a second time replaces its record; the extension tests count on this when they
  // give "kim" a new number.
  void Put(const char* id, const char16_t* info) {
    User user;
    user.id = id;
    user.partId = "D100";
    user.info = QString::fromUtf16(info);
    store_->Directory().PutUser(user);
  }
  // The texts of the message boxes the step showed (each closed at once).
  template <class Step>
  QStringList Boxes(Step step) {
    QStringList texts;
    // A modal box runs its own event loop, so step() does not return until the box is answered.
    // The timer fires inside that loop, notes the text and clicks the first button. It must be
    // started before the step, or the test would hang at the first box.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&texts] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts.push_back(box->text());
        box->buttons().value(0)->click();
      }
    });
    closer.start(5);
    step();
    return texts;
  }

  CWnd main_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
};

TEST_F(CallTargetsTest, ExtensionsAreTheFourthPartCutWhereTheSiteAsksAndAMissingOwnOneIsTold) {
  const struct {
    const char* target;
    const char* cut;
    const char* targetExtension;
  } cases[] = {
      {"lee", "N", "0255501234/7"},
      {"lee", "Y", "1234"},  // the last four before the "/"
      {"park", "N", ""},     // three parts: no number
  };
  for (const auto& c : cases) {
    folders_.Installed("Client.ini", "CLIENT", "USE_SUB_STRING_PHONE_NUMBER", c.cut);
    ClearIniValueCache();
    // Both texts start as "old", so the empty result for "park" shows that the call wrote to the
    // target and did not just leave it alone.
    CString target = "old", own = "old";
    EXPECT_TRUE(Boxes([&] { ResolveExtensionNumbers(0, c.target, target, own); }).isEmpty());
    EXPECT_EQ(target, c.targetExtension) << c.target << " " << c.cut;
    EXPECT_EQ(own, "1001");
  }
  CString target = "old", own = "old";
  // The own number stays "old" too, although kim's record holds 1001: with an unknown target
  // neither output is written.
  ResolveExtensionNumbers(0, "nobody", target, own);
  EXPECT_EQ(target, "old") << "an unknown target changes nothing";
  EXPECT_EQ(own, "old");
}

// The extension rule on both numbers, and when the own number is missing: only an own
// record with an empty fourth part is told; no own record, a shorter one or an own
// "/" under the cut give an empty own number silently.
TEST_F(CallTargetsTest, TheExtensionRuleAndAMissingOwnNumber) {
  // With "Y" the part before the slash is cut to its last four characters: "02-3456-7890" gives
  // "7890", and "7890/1234" gives "7890". With nothing before the slash the part after it counts,
  // so "/5678" gives "5678". A shorter number stays whole. A lower-case "y" or an empty setting
  // leaves the text uncut.
  const struct {
    const char* cut;
    const char16_t* number;
    const char* extension;
  } numbers[] = {
      {"Y", u"02-3456-7890", "7890"}, {"Y", u"7890/1234", "7890"}, {"Y", u"/5678", "5678"}, {"Y", u"123", "123"},
      {"Y", u"/", ""},                {"y", u"02-3456-7890", "02-3456-7890"},               {"", u"/", "/"},
  };
  for (const auto& c : numbers) {
    SCOPED_TRACE(testing::Message() << c.cut << " " << QString::fromUtf16(c.number).toStdString());
    folders_.Installed("Client.ini", "CLIENT", "USE_SUB_STRING_PHONE_NUMBER", c.cut);
    ClearIniValueCache();
    // The same number goes into the own and the target record, so one call checks that both sides
    // follow the same rule.
    Put("kim", (u"김민수#과장#경영#" + std::u16string(c.number)).c_str());
    Put("choi", (u"최유진#과장#경영#" + std::u16string(c.number)).c_str());
    CString target, own;
    EXPECT_TRUE(Boxes([&] { ResolveExtensionNumbers(0, "choi", target, own); }).isEmpty());
    EXPECT_EQ(target, c.extension);
    EXPECT_EQ(own, c.extension);
  }
  // Switches the cut off again, so that lee's number is expected whole, slash included, in the
  // cases below.
  folders_.Installed("Client.ini", "CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "");
  ClearIniValueCache();
  const struct {
    const char* what;
    const char16_t* ownRecord;  // nullptr: none
    bool told;
  } owners[] = {
      {"no own record", nullptr, false},
      {"three parts", u"김민수#과장#경영", false},
      {"an empty fourth part", u"김민수#과장#경영#", true},
  };
  for (const auto& c : owners) {
    SCOPED_TRACE(c.what);
    // No directory record was put for "nobody", which makes it the case of a user without an own
    // record.
    SetMyUserId(c.ownRecord != nullptr ? "kim" : "nobody");
    if (c.ownRecord != nullptr) Put("kim", c.ownRecord);
    CString target = "old", own = "old";
    const QStringList boxes = Boxes([&] { ResolveExtensionNumbers(0, "lee", target, own); });
    EXPECT_EQ(boxes.size(), c.told ? 1 : 0);
    // The target is resolved in all three cases; a missing own number does not stop the call,
    // whether it is told or not.
    EXPECT_EQ(target, "0255501234/7");
    EXPECT_TRUE(own.isEmpty());
  }
}

TEST_F(CallTargetsTest, TheBlockFilterDropsBlockedUsersSkipsTheOwnIdAndTellsWhenNobodyIsLeft) {
  folders_.Installed("Client.ini", "CLIENT", "USE_BLOCK_MENU", "Y");
  ClearIniValueCache();
  // The block list is kept per kind: "T" is the chat list and "M" the note list. Blocking lee for
  // chats leaves notes to lee open until the second insert further down.
  ASSERT_TRUE(store_->InsertBlockUser("T", {"lee"}, {"Lee"}));
  CString ids, names;
  // kim is the own id and lee is blocked, so park remains. The names are cut in step with the ids,
  // which keeps both lists parallel.
  EXPECT_EQ(CheckMessengerTargets("kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"), ids, names, "T"), 1);
  EXPECT_EQ(ids, "park");
  EXPECT_EQ(names, QStringLiteral(u"박지훈"));
  CString noteIds, noteNames;
  // The result is 0 here with both ids kept, and 0 again below with nobody left. It does not tell
  // the two apart; the returned ids do.
  EXPECT_EQ(CheckMessengerTargets("lee,park", "a,b", noteIds, noteNames, "M"), 0) << "the note list blocks nobody";
  EXPECT_EQ(noteIds, "lee,park");
  CStringArray keptIds, keptNames;
  EXPECT_EQ(CheckMessengerTargetArrays({"kim", "lee"}, {"K", "L"}, keptIds, keptNames, "T"), 1);
  EXPECT_EQ(keptIds, CStringArray{"kim"}) << "the lists keep the own id";
  CString none, noNames;
  // The own id is skipped and lee is blocked, which empties the list and brings up the chat text.
  // The note case below has its own text.
  EXPECT_EQ(CheckMessengerTargets("kim,lee", "K,L", none, noNames, "T"), 0);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_NE(FindAlertBox(QStringLiteral(u"대화에 참여할 사용자가 없습니다."), main_.GetSafeHwnd()), nullptr);
  ASSERT_TRUE(store_->InsertBlockUser("M", {"lee"}, {"Lee"}));
  EXPECT_EQ(CheckMessengerTargets("lee", "L", none, noNames, "M"), 0);
  EXPECT_NE(FindAlertBox(QStringLiteral(u"쪽지를 전송할 사용자가 없습니다."), main_.GetSafeHwnd()), nullptr);
}

}  // namespace
