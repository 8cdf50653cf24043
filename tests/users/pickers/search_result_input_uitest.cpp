// The check-box search result lists under the keyboard and the pointer: the SEARCH hot
// keys of both generations, the current row moved by keys, double clicks, the
// section-header buttons, the first generation's row menu, its rows grown by the
// style's variable height and its sort for the sites that put short names first.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <memory>

#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/user_ids_and_names.h"
#include "platform/drag_drop.h"
#include "platform/shortcut_target.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "org/tree_messages.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "support/fixed_font.h"
#include "ui/list/list_fixture.h"
#include "ui/skin/style_mgr.h"
#include "users/pickers/search_result_actions.h"
#include "users/pickers/search_result_check_box.h"

namespace {

// Drives real list controls under a recording parent window and compares what comes out of them:
// the rows, checks and current row of the list, the messages kept in parent_, and the strings that
// the stub window openers add to chats_ and notes_. SetUp fills shared state (site values, user
// id, site code, user directory) and TearDown puts it back or clears it. Make hides which
// generation a test runs on, so the same steps can run on both. Texts posted with a message belong
// to the receiver, so they have to be taken before the parent's records are forgotten.
class SearchInputTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    // The copy is taken before the font face is overwritten, so TearDown can put the whole set of
    // values back in one call.
    savedSite_ = qv::SiteValues().Get();
    qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = qvtest::kFixedFace; });
    SetMyUserId("kim");
    SetSiteCode(CString());
    // The order here fixes the row numbers the tests use: kim is row 0, lee 1, park 2 and choi 3.
    for (const char* id : {"kim", "lee", "park", "choi"}) users_.push_back(Know(id, id + QStringLiteral(u"님")));
    ASSERT_TRUE(parent_.Make(400, 400));
    WindowOpeners openers;
    // Records the call as "ids/names" and returns a null window, so no talk window opens. The
    // lambda holds this, which is why TearDown installs empty openers before the fixture goes
    // away.
    openers.openTalkWithUsers = [this](const CString& ids, const CString& names, int) {
      chats_.push_back(ids + "/" + names);
      return HWND(0);
    };
    // A note is recorded as recipients, mode and flags, for example "lee,park/2/0" for two
    // recipients, mode 2 and no flags.
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& note) {
      notes_.push_back(note.recipientIds.join(',') + "/" + QString::number(note.ModeValue()) + "/" +
                       QString::number(note.flags));
      return HWND(0);
    };
    InstallWindowOpeners(openers);
  }
  // The order matters. The menu hook goes first because it refers to locals of a test body that
  // has ended. The lists are destroyed next, then the pump lets messages still in the queue reach
  // parent_, and only then can ForgetSent take their texts.
  void TearDown() override {
    qv::SetPopupMenuHook(nullptr);
    qv::ResetKeyStates();
    InstallWindowOpeners({});
    list_.reset();
    list2_.reset();
    listtest::PumpFor(10);
    ForgetSent();
    SetSiteCode(CString());
    ClearIniValueCache();
    qv::SiteValues().Set(savedSite_);
    qvtest::SkinnedUiTest::TearDown();
  }
  // The parent keeps what the lists sent; the owned texts among it are the test's to take.
  void ForgetSent() {
    // Both messages carry an owned CString in wParam. The records are cleared last, because Of
    // still reads them here.
    for (const listtest::Sent& s : parent_.Of(UM_USER_CHECK_CHANGED)) qv::TakePosted<CString>(s.wParam);
    for (const listtest::Sent& s : parent_.Of(UM_SET_CURRENT_USER)) qv::TakePosted<CString>(s.wParam);
    parent_.Forget();
  }
  // Builds a record whose fields are separated by "#": name, position, department, then empty
  // fields. The name goes in unchanged, so a "#" inside it shifts the fields: with "A#B" the
  // position becomes B and the usual position moves on to the third field. Putting an id that is
  // already known replaces its record, which some tests rely on.
  static User Know(const CString& id, const CString& name) {
    User user;
    user.id = id;
    user.info = name + QStringLiteral(u"#사원#개발팀###");
    user.tooltip = "tip of " + id;
    CDBEmulator::GetInstance().Directory().PutUser(user);
    return user;
  }
  // Each call destroys the list made before it, so a reference from an earlier call must not be
  // used again. The second argument of AddUserRow is the row's sort key; here it is the id, which
  // makes the sorted order predictable.
  CSearchResultCheckBox& MakeList() {
    list_ = std::make_unique<CSearchResultCheckBox>();
    EXPECT_TRUE(list_->Create(QStringLiteral(u"검색 결과 리스트"), CRect(0, 0, 400, 300), &parent_, 1007,
                              RGB(255, 255, 255), CString(), TRUE, FALSE, FALSE, TRUE, 16));
    list_->OnInitialUpdate();
    for (const User& user : users_) list_->AddUserRow(user, user.id);
    return *list_;
  }
  // Created with the same arguments as the first generation so that shared tests compare like with
  // like, but its rows take the fields one by one instead of a User.
  CSearchResultCheckBox2& MakeList2() {
    list2_ = std::make_unique<CSearchResultCheckBox2>();
    EXPECT_TRUE(list2_->Create(QStringLiteral(u"검색 결과 리스트"), CRect(0, 0, 400, 300), &parent_, 1007,
                               RGB(255, 255, 255), CString(), TRUE, FALSE, FALSE, TRUE, 16));
    list2_->OnInitialUpdate();
    for (const User& user : users_) list2_->AddUserRow(user.id, user.info, user.tooltip, "", "", "");
    return *list2_;
  }
  // Returns the common base, so a test can loop over both generations. Any number other than 1
  // gives the second. A list of the other generation stays alive under the same parent until
  // TearDown.
  CCheckedSearchList& Make(int generation) {
    if (generation == 1) return MakeList();
    return MakeList2();
  }
  // Stands for a click on a row: it makes the row current and toggles its check. It is sent, not
  // posted, so the list has handled it when this returns.
  void Click(CCheckedSearchList& list, int row) {
    list.SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
  }
  // Gives the ids the parent was told of since the last call, in order; the id is the part of the
  // text before the first tab. Reading empties the record, so a second call returns nothing, and
  // the texts of the check messages are taken too because Forget drops their records.
  std::vector<CString> CurrentUsers() {
    std::vector<CString> out;
    for (const listtest::Sent& s : parent_.Of(UM_SET_CURRENT_USER))
      out.push_back(qv::TakePosted<CString>(s.wParam)->section(QLatin1Char('\t'), 0, 0));
    for (const listtest::Sent& s : parent_.Of(UM_USER_CHECK_CHANGED)) qv::TakePosted<CString>(s.wParam);
    parent_.Forget();
    return out;
  }

  // Declared before the lists, so it is destroyed after them and they never outlive their parent
  // window.
  listtest::RecordingParent parent_;
  std::unique_ptr<CSearchResultCheckBox> list_;
  std::unique_ptr<CSearchResultCheckBox2> list2_;
  std::vector<User> users_;
  // Making a new list does not clear these, so the tests that compare them clear them before each
  // action.
  std::vector<CString> chats_, notes_;
  SiteEditionValues savedSite_;
};

TEST_F(SearchInputTest, TheSearchHotKeysOfBothGenerations) {
  struct Case {
    UINT key;
    std::vector<CString> chats, notes;
    std::vector<CString> checked;  // after the key
  };
  // Every case starts with lee checked by the click. Space toggles that check off again, which is
  // why its list is empty, while the other keys leave it alone.
  const std::vector<Case> cases = {
      {'C', {QStringLiteral(u"lee/lee님 사원")}, {}, {"lee"}},
      {'T', {QStringLiteral(u"lee/lee님 사원")}, {}, {"lee"}},
      {'M', {}, {"lee/2/<option>"}, {"lee"}},  // the second generation's note carries option 4
      {VK_RETURN, {}, {}, {"lee"}},  // taken, and nothing happens
      {VK_SPACE, {}, {}, {}},        // the current row's check
  };
  for (int generation : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "generation " << generation << " key " << c.key);
      // A new list for each case keeps the check left by one key from reaching the next.
      CCheckedSearchList& list = Make(generation);
      Click(list, 1);
      chats_.clear();
      notes_.clear();
      EXPECT_TRUE(list.OnListKeyDown(c.key));
      EXPECT_EQ(chats_, c.chats);
      std::vector<CString> notes = c.notes;
      // For the second generation "lee/2/<option>" becomes "lee/2/4", for the first "lee/2/0".
      for (CString& note : notes) note.replace("<option>", generation == 1 ? "0" : "4");
      EXPECT_EQ(notes_, notes);
      EXPECT_EQ(std::vector<CString>(list.CheckedIds().begin(), list.CheckedIds().end()), c.checked);
    }
  }
  // A Select key that another action holds already stays with the first.
  folders_.Installed("HotKey.ini", "SEARCH", "Select", "T");
  // Without this, a value cached by the earlier lists could hide the key just written to the file.
  ClearIniValueCache();
  CCheckedSearchList& list = Make(1);
  Click(list, 1);
  chats_.clear();
  EXPECT_TRUE(list.OnListKeyDown('T'));
  EXPECT_EQ(chats_.size(), 1u);
  // Had T selected the row, lee's check would have been toggled off and no talk opened, so the
  // check and the single talk together show which action won.
  EXPECT_EQ(list.CheckedIds(), CStringArray{"lee"});
}

// The first generation's canvas text also names the user's presence.
TEST_F(SearchInputTest, KeysMoveTheCurrentRowAndTellTheParentOfUsersNotChecked) {
  // The changed copy goes back into the directory before the lists are made, so the first
  // generation can show the presence of choi.
  User choi = *CDBEmulator::GetInstance().FindUser("choi");
  choi.status = "1";
  CDBEmulator::GetInstance().Directory().PutUser(choi);
  for (int generation : {1, 2}) {
    SCOPED_TRACE(generation);
    CCheckedSearchList& list = Make(generation);
    Click(list, 2);  // park checked, row 2 current
    // Drops what the click itself sent, so the first step sees only its own messages.
    ForgetSent();
    struct Step {
      UINT key;
      int row;
      std::vector<CString> told;
    };
    // Traced from row 2: Down reaches choi, and a second Down stays on the last row and tells
    // nothing. Up returns to park, silent because of the check. Home reaches kim, Up stays on the
    // first row in silence, and End tells of choi again.
    const Step steps[] = {{VK_DOWN, 3, {"choi"}}, {VK_DOWN, 3, {}}, {VK_UP, 2, {}},  // park is checked
                          {VK_HOME, 0, {"kim"}},  {VK_UP, 0, {}},   {VK_END, 3, {"choi"}}};
    for (const Step& step : steps) {
      EXPECT_TRUE(list.OnListKeyDown(step.key));
      EXPECT_EQ(list.GetCurrentRow(), step.row);
      EXPECT_EQ(CurrentUsers(), step.told);
    }
    CString canvas;
    // The last step left choi current, so the canvas text is that row's tooltip.
    list.GetScrollView()->GetWindowText(canvas);
    EXPECT_EQ(canvas, generation == 1 ? QStringLiteral(u"tip of choi 온라인") : QStringLiteral(u"tip of choi"));
    // A key the list has no use for is reported as not taken, unlike Return, which is taken
    // without effect.
    EXPECT_FALSE(list.OnListKeyDown(VK_LEFT));
  }
}

TEST_F(SearchInputTest, ADoubleClickOpensTheRowsUser) {
  CCheckedSearchList& list = Make(1);
  list.SendMessage(UM_LIST_DOUBLE_CLICK, 2, 0);
  // A double click outside the rows arrives as -1. The single message asserted below shows that it
  // opens nothing, and the current row stays at 2.
  list.SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(-1), 0);
  // The open message is posted, so it reaches the parent only once the queue is pumped.
  listtest::PumpFor(20);
  const std::vector<listtest::Sent> opened = parent_.Of(UM_SEARCH_USER_OPEN);
  ASSERT_EQ(opened.size(), 1u);
  // Takes over the posted value. Its text holds the "#" separated fields with the name first.
  const OpenedRow row = qv::TakePostedValue<OpenedRow>(opened[0].wParam);
  EXPECT_EQ(row.id, "park");
  EXPECT_EQ(row.text.section(QLatin1Char('#'), 0, 0), QStringLiteral(u"park님"));
  EXPECT_EQ(list.GetCurrentRow(), 2);
}

TEST_F(SearchInputTest, SectionHeaderButtonsTellTheParentWhichSourceToShow) {
  CCheckedSearchList& list = Make(1);
  for (const char16_t* text : {u"조직도", u"내목록", u"최근"})
    list.AddSectionHeaderButton(GetSkinImagePath("form_btn_blue.png"), QString::fromUtf16(text), 2);
  list.redraw();
  const std::vector<CRect> buttons = list.GetOverlayButtonRects();
  // Has to stop the test on a mismatch, because the loop below uses the button number as an index
  // into three expected entries.
  ASSERT_EQ(buttons.size(), 3u);
  struct Expected {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // The first two buttons share one message and differ in wParam, 0 and 1; the third has a message
  // of its own.
  const Expected expected[] = {{UM_SHOW_SOURCE_TAB, 0, 1}, {UM_SHOW_SOURCE_TAB, 1, 1}, {UM_SECTION_HEADER_CLICKED, 0, 0}};
  for (size_t i = 0; i < buttons.size(); ++i) {
    ForgetSent();
    const CPoint centre = buttons[i].CenterPoint();
    // The point travels with x in wParam and y in lParam. This one message is enough to set the
    // button off.
    list.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(centre.x), centre.y);
    listtest::PumpFor(20);
    const std::vector<listtest::Sent> told = parent_.Of(expected[i].message);
    ASSERT_EQ(told.size(), 1u) << i;
    EXPECT_EQ(told[0].wParam, expected[i].wParam);
    EXPECT_EQ(told[0].lParam, expected[i].lParam);
    // No button stays chosen afterwards, so each pass starts from the same state.
    EXPECT_EQ(list.GetButtonIndex(), -1);
  }
}

TEST_F(SearchInputTest, TheRowMenuActsOnTheCheckedUsersOrTheRowsUserAlone) {
  CSearchResultCheckBox& list = MakeList();
  // With lee and park checked, a menu on row 1 or 2 acts on both, while row 3 is not checked and
  // its menu acts on choi alone.
  Click(list, 1);
  Click(list, 2);
  // The menu's items at the default switches: chat 32802, note 32803, remote control
  // 32873, details 32804, add to my list 32805, check every row 32912; for one user
  // also his rooms 1102 and his notes 1103.
  const std::vector<UINT> several{32802, 32803, 32873, 32804, 32805, 32912};
  std::vector<UINT> one = several;
  one.insert(one.end(), {1102, 1103});
  struct Case {
    int row;
    UINT item;
    std::vector<CString> chats, notes;
    int added;  // UM_TREE_ADD_USERS posted
  };
  const Case cases[] = {
      {1, 32802, {QStringLiteral(u"lee,park/lee님 사원,park님 사원")}, {}, 0},
      {3, 32802, {QStringLiteral(u"choi/choi님 사원")}, {}, 0},
      {2, 32803, {}, {"lee,park/2/0"}, 0},
      {3, 32805, {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    chats_.clear();
    notes_.clear();
    ForgetSent();
    std::vector<UINT> shown;
    // Stands in for the user: it notes the item numbers and triggers the wanted one. If that item
    // is absent the menu is closed, and the comparisons below report it. The hook refers to this
    // pass's locals, so it is set anew for each case.
    qv::SetPopupMenuHook([&](QMenu* menu) {
      for (QAction* action : menu->actions())
        if (action->data().toUInt() != 0) shown.push_back(action->data().toUInt());  // not the title or a line
      if (QAction* chosen = qv::FindMenuAction(menu, c.item)) {
        chosen->trigger();
      } else {
        menu->close();
      }
    });
    list.SendMessage(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(c.row), MAKELPARAM(10, 10));
    listtest::PumpFor(20);
    EXPECT_EQ(shown, c.row == 3 ? one : several);
    EXPECT_EQ(chats_, c.chats);
    EXPECT_EQ(notes_, c.notes);
    const std::vector<listtest::Sent> added = parent_.Of(UM_TREE_ADD_USERS);
    ASSERT_EQ(static_cast<int>(added.size()), c.added);
    // Taking the value also releases what was posted. Only the row's own user may be in it, not
    // the two checked ones.
    for (const listtest::Sent& s : added) EXPECT_EQ(qv::TakePostedValue<UserIdsAndNames>(s.wParam).ids, "choi");
    // The right click moves the current row even though it does not change the checks.
    EXPECT_EQ(list.GetCurrentRow(), c.row);
  }
  EXPECT_EQ(list.CheckedIds(), (CStringArray{"lee", "park"}));  // a menu leaves the checks as they were
}

TEST_F(SearchInputTest, TheStylesVariableRowHeightGrowsRowsWhoseFieldsWrap) {
  drawStyleSearch* style = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleSearch>("SEARCH");
  // The style is null until the styles are loaded, so they are loaded on demand.
  if (style == nullptr) {
    GETSINGLE(CStyleMgr).LoadStyles();
    style = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleSearch>("SEARCH");
  }
  ASSERT_NE(style, nullptr);
  // The style object is shared and is changed in place below, so the copy is put back at the end.
  // Checks in between must not leave the test early, or later tests would see the changed style.
  const drawStyleSearch saved = *style;
  // A name of forty wide characters, added as the fifth user and so found at row 4.
  users_.push_back(Know("long", QString(40, QChar(u'가'))));
  for (int variable : {0, 1}) {
    SCOPED_TRACE(variable);
    style->headerMetrics[0] = variable;
    CSearchResultCheckBox& list = MakeList();
    const int shortRow = 0, longRow = 4;
    const int shortHeight = list.GetRowHeight(nullptr, shortRow);
    if (variable == 0) {
      EXPECT_EQ(shortHeight, CSearchResultCheckBox::kRowHeight);
      EXPECT_EQ(list.GetRowHeight(nullptr, longRow), CSearchResultCheckBox::kRowHeight);
    } else {
      // Two lines of text and their gaps, never below the style's height; the position
      // no longer fits beside the long name and takes a third line.
      EXPECT_GE(shortHeight, CSearchResultCheckBox::kRowHeight);
      EXPECT_GT(list.GetRowHeight(nullptr, longRow), shortHeight);
    }
  }
  *style = saved;
}

TEST_F(SearchInputTest, SitesThatPutShortNamesFirstSortByLengthThenByTheColumn) {
  // The names are 3, 2, 2 and 1 characters long, so u2 and u3 tie on length and only the sorted
  // column separates them.
  users_ = {Know("u1", QStringLiteral(u"가나다")), Know("u2", QStringLiteral(u"가나")),
            Know("u3", QStringLiteral(u"라마")), Know("u4", QStringLiteral(u"가"))};
  struct Case {
    const char* site;
    BOOL descending;
    std::vector<CString> order;  // by sort key (the id)
  };
  // Length always runs from short to long at these sites; descending turns only the ties round.
  // Both orders start with u4 and end with u1, but ascending gives u2, u3 between them and
  // descending u3, u2. With no site code the key alone decides.
  const Case cases[] = {{"SITE24", FALSE, {"u4", "u2", "u3", "u1"}},
                        {"SITE31", TRUE, {"u4", "u3", "u2", "u1"}},
                        {"", FALSE, {"u1", "u2", "u3", "u4"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    SetSiteCode(c.site);
    CSearchResultCheckBox& list = MakeList();
    list.Sort(CSearchResultCheckBox::kSortKey, c.descending);
    std::vector<CString> order;
    for (int row = 0; row < list.GetRowCount(); ++row) order.push_back(list.GetItemText(row, CSearchResultCheckBox::kId));
    EXPECT_EQ(order, c.order);
  }
}

// The forwarder and the drop readers split the arguments at the site's separator and
// each at "=": the shortcut joins by that separator, and its name holds neither.
TEST_F(SearchInputTest, ADraggedUserIsAShortcutJoinedByTheSitesSeparator) {
  // The "#" ends the name early, so 과장 becomes the position. The slash and the colon each turn
  // into a space.
  Know("slash", QStringLiteral(u"이/서:연#과장"));
  EXPECT_EQ(UserShortcutName("slash"), QStringLiteral(u"이 서 연 과장"));
  // An id without a record gives a lone space, not an empty text.
  EXPECT_EQ(UserShortcutName("nobody"), " ");
  const CString saved = qv::SiteProfile().Get(&SiteProfileValues::argumentSeparator);
  struct Case {
    const char* separator;
    const char16_t* record;
    const char16_t* arguments;
  };
  // Only the separator in force and "=" are replaced. With "&" the name 김&민=수 loses both marks,
  // while with "^" the name 김^민&수 keeps its "&".
  const Case cases[] = {
      {"&", u"김&민=수#과장", u"type=user&id=mixed&name=김 민 수 과장"},
      {"^", u"김^민&수#과장", u"type=user^id=mixed^name=김 민&수 과장"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.separator);
    qv::SiteProfile().Set(&SiteProfileValues::argumentSeparator, CString(c.separator));
    Know("mixed", QString::fromUtf16(c.record));
    COleDataSource data;
    ASSERT_TRUE(MakeUserShortcutDragData({"mixed"}, data));
    ASSERT_EQ(data.GetFiles().size(), 1);
    CString target, arguments;
    ASSERT_TRUE(ResolveShortcutTarget(data.GetFiles().front(), &target, &arguments));
    EXPECT_EQ(arguments, QString::fromUtf16(c.arguments));
    // The drag data points to a real shortcut file on disk, so each case removes its own.
    QFile::remove(data.GetFiles().front());
  }
  // TearDown does not restore the site profile, so the test does it here.
  qv::SiteProfile().Set(&SiteProfileValues::argumentSeparator, saved);
}

}  // namespace
