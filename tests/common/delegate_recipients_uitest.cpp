// Delegate recipients with a real main window that answers the user-information
// request by filling the cache, and the real message box, read and closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <map>

#include "common/delegate_recipients.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/user_directory.h"
#include "platform/window/window_test_util.h"

namespace {

CString Q(const char16_t* s) { return QString::fromUtf16(s); }

// name#position#department#3#4#5#6#7#8#9#delegate#note#switch
CString Record(const char16_t* name, const char* delegate = "", const char16_t* note = u"", const char* on = "") {
  // Counting the name as 0, the delegate's id is field 10, the absence note 11 and the switch 12.
  // Only a switch of "1" makes the delegate count.
  return Q(name) + Q(u"#과장#인사팀#3#4#5#6#7#8#9#") + delegate + "#" + Q(note) + "#" + on;
}

class DelegateRecipientsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMyUserId("me");
    // The lookup sees only cache_, so a user known just to server_ is found only after the main
    // window has been asked. It captures this and must be removed in TearDown before the fixture
    // is gone.
    SetDirectoryUserLookup([this](const CString& id) -> std::optional<DirectoryUser> {
      auto it = cache_.find(id);
      if (it == cache_.end()) return std::nullopt;
      return it->second;
    });
    mainWindow_.CreatePopup(QStringLiteral("QvTestMainWnd"));
    // Plays the main window's part: w carries a pointer to the list of wanted ids, and those found
    // in server_ are copied to cache_. Ids that server_ lacks stay unknown, which is how a
    // delegate nobody knows is simulated.
    mainWindow_.onMessage = [this](UINT m, WPARAM w, LPARAM l, LRESULT*) {
      if (m != UM_REQUEST_USER_INFO) return false;
      EXPECT_EQ(l, 80);
      for (const CString& id : *reinterpret_cast<const CStringArray*>(w)) {
        requested_ << id;
        auto known = server_.find(id);
        if (known != server_.end()) cache_[id] = known->second;
      }
      return true;
    };
    GETSINGLE(CMessengerMgr).SetMainWnd(mainWindow_.m_hWnd);
  }
  void TearDown() override {
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    SetDirectoryUserLookup(nullptr);
    SetMyUserId(CString());
  }
  void Cache(const char* id, const char* presence, const CString& info) { cache_[id] = {id, presence, info}; }

  // Runs the function while a timer reads and closes the message box it shows.
  int Run(const CStringArray& ids, CStringArray& outIds, CStringArray& outNames) {
    // Cleared on each run, so that a box from an earlier call is not taken for a new one.
    noticeShown_ = false;
    notice_.clear();
    QTimer closer;
    closer.setInterval(10);
    // The message box blocks inside AddDelegateRecipients, so the test can reach it only from a
    // timer that fires in the box's own event loop. Its text is read before accept closes it.
    QObject::connect(&closer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        noticeShown_ = true;
        notice_ = box->text();
        caption_ = box->windowTitle();
        box->accept();
      }
    });
    closer.start();
    CStringArray names;
    // The names passed in are the ids in capitals, which tells them apart from a delegate's name
    // taken from the directory record.
    for (const CString& id : ids) names << id.toUpper();
    return AddDelegateRecipients(0, ids, names, outIds, outNames);
  }

  std::map<CString, DirectoryUser> cache_;
  std::map<CString, DirectoryUser> server_;
  CStringArray requested_;
  wndtest::RecordingWnd mainWindow_;
  bool noticeShown_ = false;
  CString notice_;
  CString caption_;
};

// Presence "1" means kim is not absent, so the delegate is left out even with the switch on. An id
// missing from the directory stays in the list.
TEST_F(DelegateRecipientsTest, NoAbsentRecipientLeavesTheListAsItIs) {
  Cache("kim", "1", Record(u"김철수", "lee", u"출장", "1"));
  CStringArray ids, names;
  EXPECT_EQ(Run({"kim", "unknown"}, ids, names), 2);
  EXPECT_EQ(ids, (CStringArray{"kim", "unknown"}));
  EXPECT_EQ(names, (CStringArray{"KIM", "UNKNOWN"}));
  EXPECT_FALSE(noticeShown_);
}

TEST_F(DelegateRecipientsTest, AbsentUsersAddTheirDelegateOnceAndSayWho) {
  Cache("kim", "0", Record(u"김철수", "lee", u"출장", "1"));
  Cache("park", "0", Record(u"박영수", "lee", u"휴가", "1"));
  Cache("choi", "0", Record(u"최민호", "me", u"교육", "1"));   // delegate is the user
  Cache("jung", "0", Record(u"정다은", "lee", u"휴가", "0"));  // delegation off
  Cache("han", "0", Q(u"한지민#대리#총무팀"));                 // short record
  server_["lee"] = {"lee", "1", Q(u"이영희#차장#기획팀")};     // only the server knows the delegate

  CStringArray ids, names;
  // Five recipients plus one delegate make six: kim and park share lee, who is added once, and the
  // other three add nobody.
  EXPECT_EQ(Run({"kim", "park", "choi", "jung", "han"}, ids, names), 6);
  EXPECT_EQ(ids, (CStringArray{"kim", "park", "choi", "jung", "han", "lee"}));
  EXPECT_EQ(names.last(), Q(u"이영희"));
  EXPECT_EQ(requested_, CStringArray{"lee"});  // asked once: the answer filled the cache
  ASSERT_TRUE(noticeShown_);
  // The notice has one line for each absent user whose delegate applies, so lee is named twice
  // here though added once.
  EXPECT_EQ(notice_, Q(u"다음 사용자는 현재 부재중이므로 대리 수신자에게 메시지가 전달됩니다.\r\n"
                       u"김철수(과장 인사팀) : 출장 > 대리수신자 이영희(차장 기획팀)\r\n"
                       u"박영수(과장 인사팀) : 휴가 > 대리수신자 이영희(차장 기획팀)\r\n"));
  EXPECT_EQ(caption_, "Quorvex7");
}

TEST_F(DelegateRecipientsTest, ADelegateAlreadyAmongTheRecipientsIsNamedButNotAdded) {
  Cache("kim", "0", Record(u"김철수", "lee", u"출장", "1"));
  Cache("lee", "1", Q(u"이영희#차장"));
  CStringArray ids, names;
  // lee is already in the list, so the count stays at 2, but the notice still appears.
  EXPECT_EQ(Run({"kim", "lee"}, ids, names), 2);
  ASSERT_TRUE(noticeShown_);
  EXPECT_TRUE(notice_.endsWith(Q(u"김철수(과장 인사팀) : 출장 > ")));  // a two-field delegate: no second line
}

TEST_F(DelegateRecipientsTest, ADelegateNobodyKnowsIsSkipped) {
  Cache("kim", "0", Record(u"김철수", "ghost", u"출장", "1"));
  CStringArray ids, names;
  // The request for ghost brings no record, so the list keeps its one recipient and no notice is
  // shown.
  EXPECT_EQ(Run({"kim"}, ids, names), 1);
  EXPECT_EQ(requested_, CStringArray{"ghost"});
  EXPECT_FALSE(noticeShown_);

  GETSINGLE(CMessengerMgr).SetMainWnd(0);  // before the main window exists nobody is asked
  requested_.clear();
  EXPECT_EQ(Run({"kim"}, ids, names), 1);
  EXPECT_TRUE(requested_.isEmpty());
}

}  // namespace
