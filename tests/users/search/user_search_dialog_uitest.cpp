// The user search dialog and its result list over a real store and the generated
// skin: the request each set of fields makes, the rows an answer gives (unknown ids,
// extra columns, fields past the record), the marked cells and how they paint, the
// sorting, the double click, the row menu by the switches, the busy refusal, the
// unlock when no answer comes, the page's opener against a read-status dialog's
// closing notice, the keys and the layout.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTreeWidget>
#include <QWidget>
#include <json/json.h>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/json_helpers.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/tab_menu_records.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/directory_messages.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/fixed_font.h"
#include "ui/list/list_fixture.h"
#include "users/pickers/search_result_menu_items.h"
#include "users/search/user_search_dialog.h"
#include "users/search/user_search_opener.h"

namespace {

using namespace searchmenu;

// One popup menu flattened, submenus included. Entries without a command id leave only their text,
// and greyed repeats those ids from items whose entries are disabled.
struct ShownMenu {
  std::vector<UINT> items;
  std::vector<UINT> greyed;
  CStringArray texts;
};

// Goes down into submenus and adds to the same record. The entry that opens a submenu is not
// recorded itself, and an entry with id 0 is dropped after its text is kept.
void ReadMenu(QMenu* menu, ShownMenu& shown) {
  for (QAction* action : menu->actions()) {
    if (action->menu() != nullptr) {
      ReadMenu(action->menu(), shown);
      continue;
    }
    shown.texts.push_back(action->text());
    const UINT id = action->data().toUInt();
    if (id == 0) continue;
    shown.items.push_back(id);
    if (!action->isEnabled()) shown.greyed.push_back(id);
  }
}

// Texts written as UTF-16 literals.
CStringArray U(std::initializer_list<const char16_t*> texts) {
  CStringArray out;
  for (const char16_t* text : texts) out.push_back(QString::fromUtf16(text));
  return out;
}

bool Has(const std::vector<UINT>& ids, UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Here the test plays the server: Search starts a request, and Answer hands the dialog the ids
// that a reply would bring. The rows are filled from the four users that Know puts into the shared
// store. Chat, note and detail windows are replaced by openers that write a line into done_, so a
// test compares text instead of looking for windows. The store, the site values, the switches and
// the messenger manager outlive each test, which is why SetUp blanks or saves what it touches and
// TearDown puts it back.
class UserSearchDialogTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    savedSite_ = qv::SiteValues().Get();
    savedProfile_ = qv::SiteProfile().Get();
    qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = qvtest::kFixedFace; });
    // Makes kim the user's own row, which the row menu test relies on for its greyed calls.
    SetMyUserId("kim");
    SetSiteCode(CString());
    ClearIniValueCache();
    ASSERT_TRUE(UpgradeSchema(DatabaseInterface::GetInstance()));
    InstallConfigTableAccess(Store());
    // The store is one instance for the whole process, and TearDown leaves its settings alone.
    // Blanking them here keeps one test's columns or double click rule out of the next, so a
    // setting newly used by a test belongs in this list too.
    for (const char* key : {"ADD_SEARCH_COLUMN", "ADD_SEARCH_COLUMN_USE", "OFFLINE_USER_DBLCLICK_EVENT", "SMS_SUPPORT",
                            "SMS_SELECT_TYPE", "USE_UC_MOBILE", "USE_DIVERTCALL", "PHONELABEL", "REMOTE_MANAGER_LIST",
                            "USE_CALL_PHONE_WITHOUT_CONDITIONS", "USER_SEARCH_WIDTH", "USER_SEARCH_HEIGHT", "BASE/DBLCLICK"})
      Store().SetConfigValue(key, CString());
    Switches().useUc.store(0);
    // Kept for TearDown, since the bits belong to the shared manager.
    functionBits_ = CMessengerMgr::GetInstance().GetMainFunctionBits();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    // Record fields: 0 name, 1 position, 2 department, 3 office, 4 e-mail, 5 mobile.
    Know("kim", u"김민수#과장#개발팀#1001#kim@q.kr#01011110000", "1", "1");
    Know("lee", u"이서연#대리#개발팀#1002#lee@q.kr#01022220000", "1", "1");
    Know("park", u"박지훈#사원#영업팀#1003#park@q.kr#01033330000", "0", "1");
    // A record with the name alone: every extra column that asks for a later field has to come out
    // empty for this user.
    Know("short", u"최단", "1", "1");
    ASSERT_TRUE(mainWindow_.Make(10, 10));
    CMessengerMgr::GetInstance().SetMainWnd(mainWindow_.GetSafeHwnd());
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    WindowOpeners openers;
    // The openers capture this, so they must be taken out again before the fixture goes. Each
    // returns a zero handle, as no window is made.
    openers.openTalkWithUsers = [this](const CString& ids, const CString& names, int) {
      done_.push_back("chat " + ids + " " + names);
      return HWND(0);
    };
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& note) {
      done_.push_back("note " + note.recipientIds.join(',') + " kind " + QString::number(note.ModeValue()) +
                      " flags " + QString::number(note.flags));
      return HWND(0);
    };
    openers.showUserDetail = [this](const CString& id) {
      done_.push_back("details " + id);
      return HWND(0);
    };
    InstallWindowOpeners(openers);
  }
  void TearDown() override {
    qv::SetPopupMenuHook(nullptr);
    qv::ResetKeyStates();
    // The dialog goes first, while its store, its main window and the openers are still in place.
    // Boxes left open by the test are closed next and the queue is pumped, so that their closing
    // messages run before the rest is taken away.
    dialog_.reset();
    for (IOpenFrame* box : OpenFrameWindows()) ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
    listtest::PumpFor(10);
    InstallWindowOpeners({});
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    CMessengerMgr::GetInstance().SetMainWnd(0);
    CMessengerMgr::GetInstance().SetMainFunctionBits(functionBits_);
    Switches().useUc.store(0);
    SetConfigTableAccess(ConfigTableAccess{});
    ClearIniValueCache();
    qv::SiteValues().Set(savedSite_);
    qv::SiteProfile().Set(savedProfile_);
    SetSiteCode(CString());
    qvtest::SkinnedUiTest::TearDown();
  }
  static CDBEmulator& Store() { return CDBEmulator::GetInstance(); }
  // All users share the part id D100 while their info names different departments, so an expected
  // department such as 영업팀 can only come from field 2 of the info. The status is the presence
  // code: "0" for park, who counts as offline, and "1" for the others.
  static void Know(const char* id, const char16_t* info, const char* status, const char* phone) {
    User user;
    user.id = id;
    user.partId = "D100";
    user.info = QString::fromUtf16(info);
    user.status = status;
    user.phoneStatus = phone;
    user.tooltip = QStringLiteral("tip of ") + id;
    Store().Directory().PutUser(user);
  }
  // An earlier dialog is destroyed when the new one takes its place, so a reference from a
  // previous call must not be used again. The short pump lets messages posted during creation run
  // before the test goes on.
  CUserSearchDialog& Open(const CString& keyword = CString(), CSize size = CSize(930, 500)) {
    UserSearchDialogOptions options;
    options.size = size;
    options.keyword = keyword;
    options.title = QStringLiteral(u"직원 검색");
    dialog_ = std::make_unique<CUserSearchDialog>(options);
    EXPECT_TRUE(dialog_->CreateAndShow());
    listtest::PumpFor(20);
    return *dialog_;
  }
  // The answer in the owned list the protocol's handler hands over.
  void Answer(const CStringArray& ids, CUserSearchDialog* dialog = nullptr) {
    // A dialog made by the opener is not in dialog_ and has to be passed in.
    CUserSearchDialog& d = dialog != nullptr ? *dialog : *dialog_;
    qv::SendOwned(d.GetSafeHwnd(), UM_UNIFIED_SEARCH_RESULT, std::make_unique<CStringArray>(ids));
  }
  // The terms fill the fields from the first one on, so {"", "김"} leaves the all field empty and
  // puts 김 in the name field. They do not filter anything here: the rows are the given ids, which
  // lets a test list users that do not match and check that they stay unmarked.
  CUserSearchDialog& Found(const CStringArray& ids, const CStringArray& terms = {}) {
    CUserSearchDialog& d = Open();
    for (int i = 0; i < terms.size(); ++i) d.FieldEdit(i).SetText(terms[i]);
    d.Search();
    Answer(ids);
    return d;
  }
  CStringArray Column(int column) {
    CStringArray texts;
    for (int row = 0; row < dialog_->List().GetItemCount(); ++row)
      texts.push_back(dialog_->List().GetItemText(row, column));
    return texts;
  }
  // The box may appear only after the call that caused it has returned, hence the pumping for up
  // to three seconds.
  bool Alert(const char16_t* text) {
    return listtest::PumpUntil([&] { return FindAlertBox(QString::fromUtf16(text), dialog_->GetSafeHwnd()) != nullptr; },
                               3000);
  }
  void Select(std::initializer_list<int> rows) {
    CUserSearchListCtrl& list = dialog_->List();
    // Row -1 stands for all rows. The old selection is cleared first, so an empty list of rows
    // means nothing selected.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }
  // Rows move with the sorting, so tests look them up by id. The id has to be in the answer: -1
  // for a missing one would mean all rows to SetItemState.
  int RowOf(const char* id) {
    for (int row = 0; row < dialog_->List().GetItemCount(); ++row)
      if (dialog_->List().GetItemText(row, 1) == QLatin1String(id)) return row;
    return -1;
  }
  // Sends the dialog the right click notice its list would send and reads the menu in a hook, with
  // no pointer involved. The menu has to end inside the hook, either by triggering the chosen
  // entry when it is enabled or by closing.
  ShownMenu RowMenu(UINT choose = 0) {
    ShownMenu shown;
    qv::SetPopupMenuHook([&](QMenu* menu) {
      ReadMenu(menu, shown);
      QAction* chosen = choose != 0 ? qv::FindMenuAction(menu, choose) : nullptr;
      if (chosen != nullptr && chosen->isEnabled()) {
        chosen->trigger();
      } else {
        menu->close();
      }
    });
    NMITEMACTIVATE nm;
    nm.hdr.hwndFrom = dialog_->List().GetSafeHwnd();
    nm.hdr.idFrom = CUserSearchDialog::kResultList;
    nm.hdr.code = NM_RCLICK;
    dialog_->SendMessage(WM_NOTIFY, CUserSearchDialog::kResultList, reinterpret_cast<LPARAM>(&nm));
    listtest::PumpFor(20);
    // The hook refers to locals of this function and must not outlive the call.
    qv::SetPopupMenuHook(nullptr);
    return shown;
  }

  listtest::RecordingParent mainWindow_;
  std::unique_ptr<CUserSearchDialog> dialog_;
  // The calls to the openers, in the order they came.
  std::vector<CString> done_;
  SiteEditionValues savedSite_;
  SiteProfileValues savedProfile_;
  int functionBits_ = 0;
};

// One field is filled at a time, with a text that ends in its own index, so a value sent under the
// wrong member name is noticed. The combo's text is sent as its position: 전체 is 0, 온라인 1, 오프라인 2,
// and a text that is not in the list gives -1.
TEST_F(UserSearchDialogTest, TheRequestCarriesEveryFieldAndThePresencePosition) {
  CUserSearchDialog& d = Open();
  const char* members[] = {"unifiedKeyword", "userName", "userId", "deptName", "posName", "phone", "mobile"};
  struct Case {
    int field;  // -1: every field empty
    const char16_t* combo;
    const char* status;
  } cases[] = {{-1, u"전체", "0"}, {0, u"전체", "0"}, {1, u"온라인", "1"}, {2, u"오프라인", "2"}, {3, u"전체", "0"},
               {4, u"전체", "0"},  {5, u"전체", "0"}, {6, u"전체", "0"},   {-1, u"아무거나", "-1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    for (int field = 0; field < CUserSearchDialog::kFieldCount; ++field)
      d.FieldEdit(field).SetText(field == c.field ? QStringLiteral(u"김 ") + QString::number(field) : CString());
    d.PresenceCombo().SetText(QString::fromUtf16(c.combo));
    const CString json = d.BuildRequestJson();
    // Trimmed first, so a line break at the end is allowed but none within the text.
    EXPECT_FALSE(json.trimmed().contains('\n')) << "compact";
    Json::Value request;
    ASSERT_TRUE(ParseJsonText(json, request));
    // Seven fields, the status and the window handle. Empty fields are sent too, as empty strings.
    EXPECT_EQ(request.size(), 9u);
    for (int field = 0; field < CUserSearchDialog::kFieldCount; ++field) {
      ASSERT_TRUE(request[members[field]].isString()) << members[field];
      EXPECT_EQ(CString::fromStdString(request[members[field]].asString()),
                field == c.field ? QStringLiteral(u"김 ") + QString::number(field) : CString());
    }
    EXPECT_EQ(request["status"].asString(), c.status);
    // The handle travels as decimal text, not as a JSON number.
    EXPECT_EQ(request["hWnd"].asString(), std::to_string(static_cast<unsigned long>(d.GetSafeHwnd())));
  }
}

// Each extra column is a title and a record field, parted by |, and the columns are parted by #.
// 소속|2 shows field 2, so kim gets 개발팀, while 열|30 lies past the end of every record and stays
// empty. With the use setting at N the same kind of text adds no column.
TEST_F(UserSearchDialogTest, AnAnswerListsTheKnownUsersSortedByNameWithTheExtraColumns) {
  struct Case {
    const char* use;
    const char16_t* columns;
    CStringArray headers;
    std::vector<CStringArray> extra;  // per extra column, by name order (김, 박, 이, 최)
  } cases[] = {
      {"Y", u"소속|2|90#메일|4|120#열|30|40", U({u"이름", u"아이디", u"소속", u"메일", u"열"}),
       {U({u"개발팀", u"영업팀", u"개발팀", u""}), U({u"kim@q.kr", u"park@q.kr", u"lee@q.kr", u""}),
        U({u"", u"", u"", u""})}},
      {"N", u"소속|2|90", U({u"이름", u"아이디"}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.use);
    Store().SetConfigValue("ADD_SEARCH_COLUMN_USE", c.use);
    Store().SetConfigValue("ADD_SEARCH_COLUMN", QString::fromUtf16(c.columns));
    // The ids are given out of name order and with an unknown one among them, so the order and the
    // count checked below are the dialog's own work.
    CUserSearchDialog& d = Found({"lee", "nobody", "short", "park", "kim"});
    CHeaderCtrl* header = d.List().GetHeaderCtrl();
    ASSERT_EQ(header->GetItemCount(), c.headers.size());
    for (int i = 0; i < c.headers.size(); ++i) EXPECT_EQ(header->GetItemText(i), c.headers[i]);
    EXPECT_EQ(Column(0), U({u"김민수", u"박지훈", u"이서연", u"최단"})) << "the unknown id is left out";
    EXPECT_EQ(Column(1), (CStringArray{"kim", "park", "lee", "short"}));
    // Columns 0 and 1 are the name and the id, so the first extra column is number 2.
    for (size_t i = 0; i < c.extra.size(); ++i) EXPECT_EQ(Column(static_cast<int>(i) + 2), c.extra[i]);
    EXPECT_EQ(d.List().GetItemImage(RowOf("park")), 0) << "the presence code is the image";
    EXPECT_EQ(d.List().GetItemImage(RowOf("lee")), 1);
    EXPECT_FALSE(d.InputsLocked());
    EXPECT_EQ(d.List().SortedColumn(), 0);
    // The id column is kept at width 0: the user does not see it, but the rows can still be told
    // apart by it.
    EXPECT_EQ(d.List().GetColumnWidth(1), 0);
    dialog_.reset();
  }
}

// An empty list is an answer like any other and has to end the search: the fields and the list are
// released before the user is told.
TEST_F(UserSearchDialogTest, AnEmptyAnswerUnlocksAndTellsNothingWasFound) {
  CUserSearchDialog& d = Open();
  d.Search();
  EXPECT_TRUE(d.InputsLocked());
  EXPECT_TRUE(d.List().IsBusy());
  Answer({});
  EXPECT_FALSE(d.InputsLocked());
  EXPECT_TRUE(Alert(u"검색 결과가 없습니다."));
}

// The second call must only show the box. If it also released the fields or dropped the running
// search, the state checked after it would be lost and lee would arrive for a search that no
// longer counts.
TEST_F(UserSearchDialogTest, ASearchWhileOneRunsIsRefusedAndTheRunningOneGoesOn) {
  CUserSearchDialog& d = Open();
  d.FieldEdit(1).SetText(QStringLiteral(u"이"));
  d.Search();
  d.Search();
  EXPECT_TRUE(Alert(u"현재 검색을 진행중입니다. 잠시만 기다려 주세요."));
  EXPECT_TRUE(d.IsSearching());
  EXPECT_TRUE(d.InputsLocked());
  Answer({"lee"});
  EXPECT_EQ(Column(1), (CStringArray{"lee"}));
}

// The timer message is sent by hand, so the test does not wait for it. The answer that follows
// arrives with no search running, which means the result handler must not depend on IsSearching.
TEST_F(UserSearchDialogTest, WithoutAnAnswerTheInputsUnlockAndALateAnswerIsStillListed) {
  CUserSearchDialog& d = Open();
  d.Search();
  ASSERT_TRUE(d.IsSearching());
  // The ten seconds are up.
  d.SendMessage(WM_TIMER, CUserSearchDialog::kAnswerTimer, 0);
  EXPECT_FALSE(d.IsSearching());
  EXPECT_FALSE(d.InputsLocked());
  EXPECT_TRUE(Alert(u"검색 결과가 없습니다."));
  Answer({"kim"});
  EXPECT_EQ(Column(1), (CStringArray{"kim"}));
}

// A field marks cells only in the column whose title matches its label, and the all field marks in
// every column. The terms here are 이 for the name, 개발 for the department and 과 for the position.
TEST_F(UserSearchDialogTest, TheMarkedCellsFollowTheFieldsColumns) {
  Store().SetConfigValue("ADD_SEARCH_COLUMN_USE", "Y");
  Store().SetConfigValue("ADD_SEARCH_COLUMN", QStringLiteral(u"소속|2|90#직위|1|60"));
  // all, name, id, department, position
  CUserSearchDialog& d = Found({"kim", "lee"}, U({u"", u"이", u"", u"개발", u"과"}));
  CUserSearchListCtrl& list = d.List();
  // One entry for each of the seven fields: the name goes to column 0 and the department to column
  // 2, where 소속 was added. An empty entry means that the field marks nothing, which also holds for
  // the id field although the id has a column.
  EXPECT_EQ(list.FieldColumns(), (CStringArray{"unifiedKeyword", "0", "", "2", "", "", ""}))
      << "직급 names no column (the extra one is 직위)";
  struct Case {
    const char16_t* cell;
    int column;
    bool marked;
  } cases[] = {
      {u"이서연", 0, true},   {u"이서연", 2, false},  // a name term only in the name column
      {u"개발팀", 2, true},   {u"개발팀", 0, false},  {u"과장", 3, false},  // an unmapped field marks nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(list.IsHighlightedCell(QString::fromUtf16(c.cell), c.column), c.marked);
  }
  // The new terms replace the whole earlier set. 김 now stands in the all field, so the same text
  // is marked in whichever column it appears.
  list.SetSearchTerms(U({u"김", u"", u"", u"", u"", u"", u""}));
  for (int column : {0, 1, 2, 3}) EXPECT_TRUE(list.IsHighlightedCell(QStringLiteral(u"김민수"), column));
  EXPECT_FALSE(list.IsHighlightedCell(QStringLiteral(u"이서연"), 0));
  list.SetSearchTerms({"Kim", "", "", "", "", "", ""});
  EXPECT_FALSE(list.IsHighlightedCell("kim", 1)) << "case-sensitive";
}

// Checks the drawing itself. Both users are listed although only 김민수 holds the term, so the other
// row shows what an unmarked cell looks like.
TEST_F(UserSearchDialogTest, AMarkedCellPaintsBoldBlue) {
  CUserSearchDialog& d = Found({"kim", "lee"}, U({u"", u"김"}));
  listtest::PumpFor(30);
  QWidget* widget = d.List().GetWidget();
  ASSERT_NE(widget, nullptr);
  auto* tree = qobject_cast<QTreeWidget*>(widget);
  ASSERT_NE(tree, nullptr);
  const QImage picture = tree->viewport()->grab().toImage();
  // Counts exact matches only, so softened glyph edges do not count and a letter needs some fully
  // coloured pixels. The two colours are the same one with red and blue swapped, which covers
  // either channel order. Only the first 80 pixels of the row are looked at, where the name
  // starts.
  auto blueIn = [&](int row) {
    const QRect cell = tree->visualItemRect(tree->topLevelItem(row));
    int blue = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x < cell.left() + 80 && x < picture.width(); ++x)
        if (picture.pixelColor(x, y) == QColor(255, 0, 1) || picture.pixelColor(x, y) == QColor(1, 0, 255)) ++blue;
    return blue;
  };
  EXPECT_GT(blueIn(RowOf("kim")), 0) << "김민수 is marked";
  EXPECT_EQ(blueIn(RowOf("lee")), 0);
}

// By name the order is 김민수, 박지훈, 이서연, that is kim, park, lee. As the answer is already sorted
// ascending on column 0, sorting by that column again turns it to lee, park, kim. Column 2 was not
// the sorted one, so it starts ascending and turns on the second call.
TEST_F(UserSearchDialogTest, SortingFlipsTheSameColumnAndStartsAnotherAscending) {
  Store().SetConfigValue("ADD_SEARCH_COLUMN_USE", "Y");
  Store().SetConfigValue("ADD_SEARCH_COLUMN", QStringLiteral(u"메일|4|120"));
  CUserSearchDialog& d = Found({"lee", "park", "kim"});
  CUserSearchListCtrl& list = d.List();
  EXPECT_EQ(Column(1), (CStringArray{"kim", "park", "lee"})) << "the answer sorts by name";
  // Exactly one row is selected for this sort and two for the later one, because the sort treats
  // the two cases differently.
  Select({1});
  list.SortByColumn(0);
  EXPECT_EQ(Column(1), (CStringArray{"lee", "park", "kim"}));
  EXPECT_EQ(list.GetSelectedCount(), 0u) << "a single selected row loses its selection";
  list.SortByColumn(2);
  EXPECT_EQ(Column(2), (CStringArray{"kim@q.kr", "lee@q.kr", "park@q.kr"}));
  Select({0, 1});
  list.SortByColumn(2);
  EXPECT_EQ(Column(2), (CStringArray{"park@q.kr", "lee@q.kr", "kim@q.kr"}));
  EXPECT_EQ(list.GetSelectedCount(), 2u) << "two selected rows stay selected";
}

// The offline setting is asked first but applies only to offline users. With MESSAGE there and
// USERINFO as the general setting, park gets a note and lee gets the details. With both empty, a
// chat opens even for park, who is offline.
TEST_F(UserSearchDialogTest, TheDoubleClickFollowsTheOfflineRuleThenTheSetting) {
  struct Case {
    const char* offlineEvent;
    const char* dblclick;
    const char* user;
    const char* done;
  } cases[] = {
      {"MESSAGE", "USERINFO", "park", "note park kind 2 flags 4"},
      {"MESSAGE", "USERINFO", "lee", "details lee"},
      {"", "MESSAGE", "lee", "note lee kind 2 flags 4"},
      {"", "", "park", "chat park 박지훈"},
  };
  CUserSearchDialog& d = Found({"kim", "lee", "park"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.done);
    Store().SetConfigValue("OFFLINE_USER_DBLCLICK_EVENT", c.offlineEvent);
    Store().SetConfigValue("BASE/DBLCLICK", c.dblclick);
    // The settings change between cases on the same open dialog, so values cached by the previous
    // case have to go.
    ClearIniValueCache();
    done_.clear();
    Select({RowOf(c.user)});
    d.List().OpenFirstSelectedUser();
    ASSERT_EQ(done_.size(), 1u);
    // Only the start is compared, since the chat line goes on with the position after the name.
    EXPECT_TRUE(done_[0].startsWith(QString::fromUtf8(c.done))) << done_[0].toStdString();
  }
  done_.clear();
  // With nothing selected the call must do nothing, not fall back to the first row.
  Select({});
  d.List().OpenFirstSelectedUser();
  EXPECT_TRUE(done_.empty());
}

// One dialog serves all cases; the switches are read again each time the menu is built. Calls need
// the phone service, mobile calls also need their setting, and on the own row calls and transfers
// are greyed. With searchCallsOff at 1 the office transfer, greyed in the earlier lee cases,
// becomes available. An SMS of type SINGLE is greyed as soon as two rows are selected.
TEST_F(UserSearchDialogTest, TheRowMenuFollowsThePhoneServiceTheSiteAndTheRows) {
  struct Case {
    const char* what;
    bool phones;
    const char* mobile;
    int callsOff;
    std::initializer_list<int> rows;  // by id order kim, lee, park
    const char* smsType;
    std::vector<UINT> shown, hidden, greyed;
  } cases[] = {
      {"no phone service", false, "", 0, {1}, "", {kTalk, kNote, kRemoteControl, kDetails},
       {kOfficeCall, kMobileCall, kTransferOffice, kSms, kRemoteSupport}, {}},
      {"office calls", true, "", 0, {1}, "", {kOfficeCall, kTransferOffice}, {kMobileCall, kTransferMobile},
       {kTransferOffice}},
      {"both phones", true, "Y", 0, {1}, "", {kOfficeCall, kMobileCall, kTransferOffice, kTransferMobile}, {},
       {kTransferOffice, kTransferMobile}},
      {"the own row", true, "Y", 0, {0}, "", {kOfficeCall}, {}, {kOfficeCall, kMobileCall, kTransferOffice, kTransferMobile}},
      {"without the phone rule", true, "Y", 1, {1}, "", {kTransferOffice}, {}, {}},
      {"two rows, single SMS", false, "", 0, {1, 2}, "SINGLE", {kSms}, {}, {kSms}},
      {"one row, single SMS", false, "", 0, {1}, "SINGLE", {kSms}, {}, {}},
  };
  CUserSearchDialog& d = Found({"kim", "lee", "park"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Switches().useUc.store(c.phones ? 1 : 0);
    Store().SetConfigValue("USE_UC_MOBILE", c.mobile);
    // SMS support follows from the case's type: an empty type turns it off, so the call cases need
    // no field of their own for it.
    Store().SetConfigValue("SMS_SUPPORT", *c.smsType != 0 ? "Y" : "");
    Store().SetConfigValue("SMS_SELECT_TYPE", c.smsType);
    qv::SiteProfile().Set(&SiteProfileValues::searchCallsOff, c.callsOff);
    std::vector<int> rows;
    // The case gives an index into kim, lee, park, while the rows are sorted by name as kim, park,
    // lee. Index 1 is therefore lee in row 2, which is why the row is looked up.
    for (int index : c.rows) rows.push_back(RowOf(index == 0 ? "kim" : index == 1 ? "lee" : "park"));
    d.List().SetItemState(-1, 0, LVIS_SELECTED);
    for (int row : rows) d.List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    const ShownMenu shown = RowMenu();
    // The shown and hidden lists name only the entries a case cares about; others may be present
    // without failing.
    for (UINT id : c.shown) EXPECT_TRUE(Has(shown.items, id)) << id;
    for (UINT id : c.hidden) EXPECT_FALSE(Has(shown.items, id)) << id;
    // The greyed list, in contrast, is exact for these five commands: one that is greyed without
    // being listed fails as well.
    for (UINT id : {kOfficeCall, kMobileCall, kTransferOffice, kTransferMobile, kSms})
      EXPECT_EQ(Has(shown.greyed, id), std::find(c.greyed.begin(), c.greyed.end(), id) != c.greyed.end()) << id;
    CMenu built;
    built.CreatePopupMenu();
    // Built once more by a direct call, because the heading is the return value and not part of
    // what the hook collects.
    const CString title = d.List().BuildRowMenu(&built);
    EXPECT_EQ(title, rows.size() == 1 ? d.List().GetItemText(rows[0], 0) : CString()) << "the name heads a one-row menu";
  }
}

// Without a selection a command does nothing. Chat and note are opened once for all the selected
// users together, while the details open once for each of them. The two buttons give the same
// lines as the menu commands.
TEST_F(UserSearchDialogTest, TheMenuAndTheButtonsActOnTheSelectedRowsTopToBottom) {
  CUserSearchDialog& d = Found({"kim", "lee", "park"});
  d.List().RunMenuCommand(kTalk);
  EXPECT_TRUE(done_.empty()) << "nothing without a selection";
  // Selected with park first on purpose: the ids must still come in row order, kim before park.
  Select({RowOf("park"), RowOf("kim")});
  CStringArray ids;
  d.List().GetSelectedUserIds(ids);
  EXPECT_EQ(ids, (CStringArray{"kim", "park"}));
  d.List().RunMenuCommand(kTalk);
  d.List().RunMenuCommand(kNote);
  d.List().RunMenuCommand(kDetails);
  d.SendMessage(WM_COMMAND, CUserSearchDialog::kChatButton, 0);
  d.SendMessage(WM_COMMAND, CUserSearchDialog::kNoteButton, 0);
  const CStringArray expected = U({u"chat kim,park 김민수 과장,박지훈 사원", u"note kim,park kind 2 flags 4",
                                   u"details kim", u"details park", u"chat kim,park 김민수 과장,박지훈 사원",
                                   u"note kim,park kind 2 flags 4"});
  EXPECT_EQ(CStringArray(done_.begin(), done_.end()), expected);
}

// The message carries only the letter; which Ctrl is down comes from the noted key states. With
// the right one the list leaves the message alone, so it returns false and selects nothing.
TEST_F(UserSearchDialogTest, CtrlASelectsAllOnlyWithTheLeftCtrl) {
  CUserSearchDialog& d = Found({"kim", "lee", "park"});
  MSG key{};
  key.hwnd = d.List().GetSafeHwnd();
  key.message = WM_KEYDOWN;
  key.wParam = 'A';
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kRight);
  EXPECT_FALSE(d.List().PreTranslateMessage(&key));
  EXPECT_EQ(d.List().GetSelectedCount(), 0u);
  // Forgets the right Ctrl, which would otherwise still count as held next to the left one.
  qv::ResetKeyStates();
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  EXPECT_TRUE(d.List().PreTranslateMessage(&key));
  EXPECT_EQ(d.List().GetSelectedCount(), 3u);
}

// Checks the order as a table first, then one real move of the focus, then Enter.
TEST_F(UserSearchDialogTest, TabWalksTheFieldsInTheirOrder) {
  CUserSearchDialog& d = Open();
  // The order is not numeric: 1011 comes between 1005 and 1006. The last control, 1013, has no
  // successor and gives 0.
  const UINT order[] = {1004, 1005, 1011, 1006, 1007, 1008, 1009, 1010, 1013};
  for (size_t i = 0; i + 1 < std::size(order); ++i) EXPECT_EQ(CUserSearchDialog::NextInTabOrder(order[i]), order[i + 1]);
  EXPECT_EQ(CUserSearchDialog::NextInTabOrder(1013), 0u);
  // A real hop: Tab in the name field reaches the presence combo.
  d.SendMessage(UM_EDIT_KEY, reinterpret_cast<WPARAM>(&d.FieldEdit(1)), 0);
  listtest::PumpFor(10);
  CWnd* focus = CWnd::GetFocus();
  ASSERT_NE(focus, nullptr);
  // The combo may pass the focus on to its inner edit, so either of the two is accepted.
  EXPECT_TRUE(focus == &d.PresenceCombo() || focus == &d.PresenceCombo().InnerEdit());
  // Enter in a field searches.
  d.FieldEdit(3).InnerEdit().SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  // The search may start only after the key message has returned, so it is waited for.
  EXPECT_TRUE(listtest::PumpUntil([&] { return d.IsSearching(); }));
}

// Two sizes show which parts move. The fields keep fixed places, the list grows with the window,
// and the buttons hold their distance from the right edge. For a client area of 930 by 500 the
// list is (13, 123, 917, 430); for 1200 by 700 it ends at (1187, 630).
TEST_F(UserSearchDialogTest, TheLayoutFollowsTheSize) {
  SetSiteCode("SITE32");
  for (const CSize size : {CSize(930, 500), CSize(1200, 700)}) {
    SCOPED_TRACE(size.cx);
    CUserSearchDialog& d = Open(CString(), size);
    CRect client;
    d.GetClientRect(&client);
    // Window rectangles come in screen coordinates, so they are converted before being compared
    // with places inside the dialog.
    auto placed = [&](CWnd& w) {
      CRect r;
      w.GetWindowRect(&r);
      d.ScreenToClient(&r);
      return r;
    };
    EXPECT_EQ(placed(d.List()), CRect(13, 123, client.Width() - 13, client.Height() - 70));
    const int sw = d.SearchButton().GetImageWidth();
    EXPECT_EQ(placed(d.SearchButton()).TopLeft(), CPoint(client.Width() - sw - 13, 80));
    EXPECT_EQ(placed(d.FieldEdit(0)), CRect(80, 45, 200, 71));
    EXPECT_EQ(placed(d.FieldEdit(6)), CRect(725, 80, 845, 106));
    EXPECT_EQ(placed(d.PresenceCombo()), CRect(510, 45, 630, 71));
    EXPECT_TRUE(d.NoteButton().IsWindowVisible());
    EXPECT_EQ(placed(d.NoteButton()).TopLeft(), CPoint(client.Width() - d.NoteButton().GetImageWidth() - 13,
                                                       client.Height() - 40));
    // The chat button is placed from the note button's left edge with a gap of 10, so a wider note
    // picture pushes it to the left.
    EXPECT_EQ(placed(d.ChatButton()).right, placed(d.NoteButton()).left - 10);
    // Near the border the answer is a resize code, the strip at the top drags the window, and a
    // point over the content gives HTNOWHERE.
    EXPECT_EQ(d.HitCodeAt(CPoint(3, 3)), HTTOPLEFT);
    EXPECT_EQ(d.HitCodeAt(CPoint(200, 15)), HTCAPTION);
    EXPECT_EQ(d.HitCodeAt(CPoint(client.Width() - 2, 200)), HTRIGHT);
    EXPECT_EQ(d.HitCodeAt(CPoint(200, 200)), HTNOWHERE);
    dialog_.reset();
  }
}

// The opener owns the dialog and frees it when told of a closing, but the same notice also comes
// from other dialogs. It therefore has to check that its own window is really gone first.
TEST_F(UserSearchDialogTest, ClosingTellsTheMainWindowAndThePageFreesTheDialogOnlyOnceItIsGone) {
  CUserSearchOpener opener;
  opener.OpenOrSearch(QStringLiteral(u"이"), mainWindow_.GetSafeHwnd());
  listtest::PumpFor(20);
  CUserSearchDialog* d = opener.Dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->FieldEdit(0).GetText(), QStringLiteral(u"이"));
  EXPECT_TRUE(d->IsSearching()) << "the keyword is searched at once";
  const HWND first = d->GetSafeHwnd();
  // A read-status dialog's closing notice while the search window lives.
  opener.OnClosed();
  // The pointer must be unchanged: freeing here would destroy a dialog that is still on the
  // screen.
  ASSERT_EQ(opener.Dialog(), d);
  // A further keyword goes to the open dialog.
  Answer({}, d);
  // The first keyword's search was ended by the empty answer just before; while it ran, a new
  // search would have been refused as busy.
  opener.OpenOrSearch(QStringLiteral(u"박"), mainWindow_.GetSafeHwnd());
  listtest::PumpUntil([&] { return d->FieldEdit(0).GetText() == QStringLiteral(u"박"); });
  EXPECT_EQ(opener.Dialog()->GetSafeHwnd(), first);
  // Drops what was recorded so far, so that the count below holds only notices from this closing.
  mainWindow_.Forget();
  MSG escape{};
  escape.hwnd = d->FieldEdit(0).InnerEdit().GetSafeHwnd();
  escape.message = WM_KEYDOWN;
  escape.wParam = VK_ESCAPE;
  EXPECT_TRUE(d->PreTranslateMessage(&escape));
  listtest::PumpFor(20);
  EXPECT_FALSE(::IsWindow(first));
  EXPECT_GE(mainWindow_.Of(UM_USER_SEARCH_CLOSED).size(), 2u) << "the close button, WM_CLOSE and WM_DESTROY each tell";
  opener.OnClosed();
  EXPECT_EQ(opener.Dialog(), nullptr);
  opener.OnClosed();  // the notice's second and third copies find nothing
  // With no dialog open an empty keyword only brings up the box asking for one, and no dialog is
  // created.
  opener.OpenOrSearch(CString(), mainWindow_.GetSafeHwnd());
  EXPECT_TRUE(listtest::PumpUntil(
      [&] { return FindAlertBox(QStringLiteral(u"검색어를 입력하세요"), mainWindow_.GetSafeHwnd()) != nullptr; }));
  EXPECT_EQ(opener.Dialog(), nullptr);
}

// The same message serves both cases: it brings the window back whatever it carries, and starts a
// search only when the text is not empty. An empty one must not lock the fields.
TEST_F(UserSearchDialogTest, ANewKeywordRestoresAMinimisedDialogAndAnEmptyOneOnlyRaisesIt) {
  CUserSearchDialog& d = Open();
  d.SendMessage(UM_FRAME_MINIMIZE, 0, 0);
  ASSERT_TRUE(d.IsMinimized());
  qv::SendOwned(d.GetSafeHwnd(), UM_USER_SEARCH_TEXT, std::make_unique<CString>());
  EXPECT_FALSE(d.IsMinimized());
  EXPECT_FALSE(d.IsSearching()) << "nothing to search";
  d.SendMessage(UM_FRAME_MINIMIZE, 0, 0);
  qv::SendOwned(d.GetSafeHwnd(), UM_USER_SEARCH_TEXT, std::make_unique<CString>(QStringLiteral(u"박")));
  EXPECT_FALSE(d.IsMinimized());
  EXPECT_TRUE(d.IsSearching());
  EXPECT_EQ(d.FieldEdit(0).GetText(), QStringLiteral(u"박"));
}

// Only the image of the named user's row changes, here to the new code 4; the name and the other
// row stay as they were. The change is posted, so the queue is pumped until it has arrived.
TEST_F(UserSearchDialogTest, APresenceChangeSetsTheRowsImage) {
  CUserSearchDialog& d = Found({"kim", "lee"});
  GETSINGLE(CBroadCaster).PostToWindows(UM_PRESENCE_CHANGED, "lee", "4", d.GetSafeHwnd());
  listtest::PumpUntil([&] { return d.List().GetItemImage(RowOf("lee")) == 4; });
  EXPECT_EQ(d.List().GetItemImage(RowOf("lee")), 4);
  EXPECT_EQ(d.List().GetItemText(RowOf("lee"), 0), QStringLiteral(u"이서연"));
  EXPECT_EQ(d.List().GetItemImage(RowOf("kim")), 1);
}

// The tip is the user's stored tooltip. For the two site codes a second line with the presence
// follows, and lee's status "1" reads 온라인.
TEST_F(UserSearchDialogTest, TheRowTipAddsThePresenceWhereTheSiteSaysSo) {
  EXPECT_EQ(CUserSearchListCtrl::UserTipText("lee"), "tip of lee");
  for (const char* site : {"SITE32", "SITE38"}) {
    SetSiteCode(site);
    EXPECT_EQ(CUserSearchListCtrl::UserTipText("lee"), QStringLiteral(u"tip of lee\r\n - 온라인")) << site;
  }
  // SITE38 is still set from the loop, so this also shows that an unknown user gets an empty tip
  // and not a presence line alone.
  EXPECT_EQ(CUserSearchListCtrl::UserTipText("nobody"), CString());
}

}  // namespace
