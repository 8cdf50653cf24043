// What the users tab's search refuses before it asks the server, in order, with each
// notice's text and owner: the FC/FM class, an empty keyword (not on the result page
// in simple mode), the phone types' digits-and-"-" rule, and fewer than two
// characters in simple mode; the multi-search and total search take one character.
// A search that goes out dims the search buttons until its end.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "common/window_factory.h"
#include "users/sub_user_view.h"
#include "users/users_tab_fixture.h"

namespace {

// Runs a table of searches through the search button and records the notices they raise. An alert
// creator installed in setup stores each notice's text and owner and returns null in place of a
// window. For each case the switches and the user lookup are set first, then a new page is made,
// filled in and told to search. The notice, its owner and the search button's state are compared
// with the row. Owners are named by an enum because the window handles exist only at run time.
enum class Owner { kNone, kMainWindow, kParent, kPage };

struct Refusal {
  const char* why;
  bool userClassFc;
  int multi;
  int total;
  int page;
  int type;
  const char16_t* keyword;
  const char16_t* department;
  const char16_t* notice;  // empty: none
  Owner owner;
  // True when the search goes out, which the test sees by the search button being disabled
  // afterwards.
  bool asks;
};

class UsersTabSearchRefusalsTest : public qvtest::UsersTabPageTest {
 protected:
  UsersTabSearchRefusalsTest() : UsersTabPageTest(400, 600) {}
  void SetUp() override {
    UsersTabPageTest::SetUp();
    // A main window apart from the parent and the page, so that the three possible owners have
    // different handles.
    ASSERT_TRUE(main_.CreateEx(0, QStringLiteral("QvRefusalsMain"), QStringLiteral("main"), WS_POPUP, CRect(0, 0, 10, 10),
                               nullptr, 0));
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.GetSafeHwnd());
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& param) -> IOpenFrame* {
      notices_.push_back({param.text, param.owner});
      return nullptr;
    });
  }
  void TearDown() override {
    // The creator holds a pointer to this fixture, so it is removed before the fixture is
    // destroyed.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(nullptr);
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    SetUserInfoLookup({});
    Switches().multiSearch.store(0);
    Switches().useTotalSearch.store(0);
    page_.reset();
    main_.DestroyWindow();
    UsersTabPageTest::TearDown();
  }
  // Looked up at the moment of comparison, because the page and its handle are new in each case.
  HWND OwnerOf(Owner owner) {
    switch (owner) {
      case Owner::kMainWindow: return main_.GetSafeHwnd();
      case Owner::kParent: return parent_.GetSafeHwnd();
      case Owner::kPage: return page_->GetSafeHwnd();
      default: return 0;
    }
  }

  CWnd main_;
  std::vector<std::pair<CString, HWND>> notices_;
};

TEST_F(UsersTabSearchRefusalsTest, EachRefusalTellsItsOwnerAndAsksNothing) {
  // The FC row has a keyword that would otherwise pass, so only the class can refuse it. On page 3
  // an empty keyword gets past the empty check and meets the two-character rule instead, so the
  // notice and its owner both differ from page 2.
  const Refusal cases[] = {
      {"the FC class", true, 0, 0, 2, 0, u"이서", u"", u"해당 권한이 없습니다.", Owner::kMainWindow, false},
      {"an empty keyword", false, 0, 0, 2, 0, u"", u"", u"검색어를 입력하세요", Owner::kParent, false},
      {"empty on the result page", false, 0, 0, 3, 0, u"", u"", u"검색어를 두 자 이상 입력하세요", Owner::kPage, false},
      {"one character", false, 0, 0, 2, 0, u"이", u"", u"검색어를 두 자 이상 입력하세요", Owner::kPage, false},
      {"a space in a phone number", false, 0, 0, 2, 4, u"555 1234", u"",
       u"전화번호 검색시에는 숫자만 입력 가능합니다. \n\r다시 입력해 주세요.", Owner::kPage, false},
      {"a letter in a mobile number", false, 0, 0, 2, 5, u"010-x", u"", u"", Owner::kPage, false},
      {"digits and dashes", false, 0, 0, 2, 4, u"555-1234", u"", u"", Owner::kNone, true},
      {"a name of two characters", false, 0, 0, 2, 0, u"이서", u"", u"", Owner::kNone, true},
      {"multi-search with both boxes empty", false, 1, 0, 2, 0, u"", u"", u"검색어를 입력하세요", Owner::kParent, false},
      {"multi-search with one character", false, 1, 0, 2, 0, u"박", u"", u"", Owner::kNone, true},
      {"multi-search by the department alone", false, 1, 0, 2, 0, u"", u"개발팀", u"", Owner::kNone, true},
      {"total search with one character", false, 0, 1, 2, 0, u"박", u"", u"", Owner::kNone, true},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.why);
    notices_.clear();
    Switches().multiSearch.store(c.multi);
    Switches().useTotalSearch.store(c.total);
    // The flag is captured by value because the lookup stays installed after this loop step. The
    // class is the eleventh field between the # signs, after kim and the letters a to i.
    SetUserInfoLookup([fc = c.userClassFc](const CString&, CString& info) {
      info = QStringLiteral("kim#a#b#c#d#e#f#g#h#i#") + (fc ? "FC" : "GN");
      return true;
    });
    ASSERT_NO_FATAL_FAILURE(MakePage());
    page_->ShowPage(c.page, false);
    page_->SendMessage(UM_COMBO_SELECTED, static_cast<WPARAM>(c.type), 0);
    page_->SearchRow().SearchBox().SetText(QString::fromUtf16(c.keyword));
    page_->SearchRow().DepartmentBox().SetText(QString::fromUtf16(c.department));
    page_->SendMessage(WM_COMMAND, MAKEWPARAM(CUsersSearchRow::kSearchButtonId, BN_CLICKED), 0);
    const CString notice = QString::fromUtf16(c.notice);
    // Here an empty expected text does not mean that no notice comes: one must come, and only its
    // beginning is compared.
    if (c.owner == Owner::kPage && notice.isEmpty()) {
      // The mobile type's own name stands in the phone notice.
      ASSERT_EQ(notices_.size(), 1u);
      EXPECT_TRUE(notices_[0].first.startsWith(QStringLiteral(u"휴대전화 검색시에는")));
    } else if (notice.isEmpty()) {
      // The streamed text is evaluated only when the check fails, so front() is never called on an
      // empty list.
      EXPECT_TRUE(notices_.empty()) << notices_.front().first.toStdString();
    } else {
      ASSERT_EQ(notices_.size(), 1u);
      EXPECT_EQ(notices_[0].first, notice);
      EXPECT_EQ(notices_[0].second, OwnerOf(c.owner));
    }
    EXPECT_EQ(page_->SearchRow().SearchButton().IsWindowEnabled() == FALSE, c.asks) << "the buttons dim while it asks";
    if (!c.asks && !c.userClassFc) {
      EXPECT_EQ(page_->ResultCount(), 0);
    }
  }
}

}  // namespace
