// The user list of the users tab's split panes, bound to a group-only tree over two
// departments (the chart pane) or a buddy group (the my-list pane): the notices change
// every row of a user and nothing for others; photos of "6" rows are not
// taken; painting marks the own row and records areas of painted rows only; clicks and
// keys keep the tree's entries, ids and the process's selected users in step and tell
// the page; the picked users drag out as shortcut files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <memory>
#include <vector>

#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "net/photo_download_queue.h"
#include "net/server_database_commands.h"
#include "org/tree_messages.h"
#include "org/tree_selected_users.h"
#include "platform/clipboard.h"
#include "platform/draw/memory_dc.h"
#include "platform/drag_drop.h"
#include "platform/menu.h"
#include "platform/shortcut_target.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "ui/list/list_messages.h"
#include "ui/skinned_test.h"
#include "users/user_list_view.h"
#include "users/users_page_list_messages.h"

namespace {

constexpr UINT kF8 = 0x77;

// The page's stand-in: records what the list posts and frees its heap texts.
class PageWindow : public CWnd {
 public:
  struct Posted {
    UINT message;
    CString w, l;
  };
  PageWindow() {
    CreateEx(0, "QvUserListPage", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 480, 400), nullptr, 0);
  }
  ~PageWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_SEARCH_USER_OPEN) {
      const OpenedRow row = qv::TakePostedValue<OpenedRow>(wParam);
      posted.push_back({message, row.id, row.text});
      return 0;
    }
    if (message == UM_SELECTED_USER_ADDED || message == UM_SELECTED_USER_REMOVED) {
      posted.push_back({message, qv::TakePostedValue<CString>(wParam), CString()});
      return 0;
    }
    // The tree beside the list tells its own selections with the same number.
    if ((message == UM_LIST_SELECT || message == UM_SELECTED_USERS_CLEARED) && static_cast<HWND>(lParam) == list) {
      posted.push_back({message, QString::number(wParam), CString()});
      return 0;
    }
    if (message == kSettled) {
      settled = true;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Whatever is queued for the page has arrived once a marker posted behind it has.
  bool Settle() {
    settled = false;
    ::PostMessage(GetSafeHwnd(), kSettled, 0, 0);
    return qvtest::PumpUntil([this] { return settled; });
  }
  static constexpr UINT kSettled = WM_USER + 3000;
  bool settled = false;
  std::vector<UINT> Numbers() const {
    std::vector<UINT> numbers;
    for (const Posted& p : posted) numbers.push_back(p.message);
    return numbers;
  }
  std::vector<Posted> posted;
  HWND list = 0;
};

class UserListViewTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    SetMyUserId("kim");
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("list.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    qv::SetSpeechService([this](const CString& text) { spoken_.push_back(text); });
    WindowOpeners openers;
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& note) {
      notes_.push_back(note);
      return HWND(0);
    };
    InstallWindowOpeners(openers);
  }
  void TearDown() override {
    tree_.reset();
    list_.reset();
    page_.reset();
    qv::SetSpeechService(nullptr);
    qv::ResetKeyStates();
    InstallWindowOpeners(WindowOpeners());
    ClearPhotoRequests();
    TreeSelectedUsers().clear();
    Switches().useUc.store(0);
    qv::SiteProfile().Set(SiteProfileValues());
    SetServerDatabaseStore(nullptr);
    store_.reset();
    ClearIniValueCache();
    qvtest::SkinnedUiTest::TearDown();
  }
  // The chart pane ("part") over two departments, or the my-list pane over a group.
  void Make(const char* kind) {
    ClearIniValueCache();
    page_ = std::make_unique<PageWindow>();
    list_ = std::make_unique<CUUserListView>();
    tree_ = std::make_unique<CUOnlyGroupTreeView>();
    ASSERT_TRUE(list_->Create("user list", CRect(0, 200, 480, 400), page_.get(), 1015, RGB(255, 255, 255), CString(),
                              TRUE, FALSE, FALSE, FALSE, 16));
    ASSERT_TRUE(tree_->CreateWithUserList(CRect(0, 0, 480, 196), page_.get(), 1000, RGB(255, 255, 255), CString(),
                                          FALSE, kind, CString(), kind, list_.get()));
    tree_->OnInitialUpdate();
    page_->list = list_->GetSafeHwnd();
    if (CString(kind) == "part") {
      tree_->AddGroup("D110", "0", QStringLiteral(u"인사팀"), "1", "", 0, 1, FALSE);
      tree_->AddGroup("D120", "0", QStringLiteral(u"재무팀"), "2", "", 0, 1, FALSE);
      Add("D110", "kim", u"김민수#대표이사#인사팀#02-1000", "1");
      Add("D110", "park", u"박지훈#팀장#인사팀#02-1003", "1");
      Add("D110", "choi", u"최유진#과장#인사팀#02-1004", "0");
      Add("D120", "kang", u"강수희#팀장#재무팀", "1");
      Select("D110");
    } else {
      tree_->AddGroup("30", "0", QStringLiteral(u"프로젝트"), "00030", "", 0, 1, FALSE);
      Add("30", "park", u"박지훈#팀장#인사팀", "1");
      Select("30");
    }
  }
  void Add(const CString& group, const CString& id, const char16_t* info, const CString& status) {
    tree_->AddUser(id, group, QString::fromUtf16(info), "0", "", status, "", "", "", "", "", "");
    User user;
    user.id = id;
    user.partId = group;
    user.info = QString::fromUtf16(info);
    user.status = status;
    store_->Directory().PutUser(user);
  }
  void Select(const CString& id) {
    const int row = tree_->FindRowById(id);
    tree_->OnSelecting(row, row);
  }
  int RowOf(const CString& id) const {
    for (int row = 0; row < list_->GetRowCount(); ++row) {
      if (list_->GetItemText(row, kCellId) == id) return row;
    }
    return -1;
  }
  void Paint() {
    CImageDC dc(480, 200);
    list_->BeginRedraw();
    int top = 0;
    for (int row = 0; row < list_->GetRowCount(); ++row) {
      const int height = list_->GetRowHeight(&dc, row);
      list_->DrawRow(nullptr, &dc, row, 0, top, 480, top + height, FALSE, FALSE, FALSE);
      top += height;
    }
  }
  std::vector<CString> ListPicks() const {
    std::vector<CString> picks;
    for (const auto& entry : tree_->GetSelectionRecords()) {
      if (entry->addedHere != 0) picks.push_back(entry->id + "/" + entry->parentId);
    }
    return picks;
  }
  void Press(UINT key) { list_->OnListKeyDown(key); }

  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  std::unique_ptr<PageWindow> page_;
  std::unique_ptr<CUUserListView> list_;
  std::unique_ptr<CUOnlyGroupTreeView> tree_;
  std::vector<CString> spoken_;
  std::vector<OPEN_MESSAGE_PARAM> notes_;
};

TEST_F(UserListViewTest, NoticesChangeEveryRowOfAUserAndNothingElse) {
  ASSERT_NO_FATAL_FAILURE(Make("part"));
  // The same user shown twice (the list keeps whatever rows the tree gave it).
  list_->AddRowCells(-1, {"park", "D120", QStringLiteral(u"박지훈#팀장"), "", "1", "", "0", "", "", "", ""});
  const int first = RowOf("park");
  const int second = list_->GetRowCount() - 1;
  struct Case {
    UINT message;
    const char* id;
    const char* value;
    int cell;
    bool changes;
  };
  const std::vector<Case> cases = {
      {UM_PRESENCE_CHANGED, "park", "2", kCellKind, true},
      {UM_NICKNAME_CHANGED, "park", "닉", kCellText, true},
      {UM_MOBILE_PRESENCE, "park", "1", kCellMobile, true},
      {UM_PRESENCE_CHANGED, "nobody", "5", kCellKind, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const CString before = list_->GetItemText(first, c.cell);
    const CString beforeSecond = list_->GetItemText(second, c.cell);
    const CString value = QString::fromUtf8(c.value);
    qv::SendOwned(list_->GetSafeHwnd(), c.message, std::make_unique<UserChange>(UserChange{c.id, value}));
    EXPECT_EQ(list_->GetItemText(first, c.cell), c.changes ? value : before);
    EXPECT_EQ(list_->GetItemText(second, c.cell), c.changes ? value : beforeSecond) << "both rows of the user";
  }
  User changed;
  changed.id = "park";
  changed.info = QStringLiteral(u"박지훈#부장");
  changed.status = "5";
  changed.nickname = "new";
  changed.mobileStatus = "2";
  changed.phoneStatus = "3";
  list_->SendMessage(UM_USER_CHANGED, reinterpret_cast<WPARAM>(&changed), 0);
  for (const int row : {first, second}) {
    EXPECT_EQ(list_->GetItemText(row, kCellKind), "5");
    EXPECT_EQ(list_->GetItemText(row, kCellName), QStringLiteral(u"박지훈#부장"));
    EXPECT_EQ(list_->GetItemText(row, kCellText), "new");
    EXPECT_EQ(list_->GetItemText(row, kCellMobile), "2");
    EXPECT_EQ(list_->GetItemText(row, kCellExtra), "3");
  }
  list_->SendMessage(UM_USER_CHANGED, 0, 0);

  // A downloaded photo: taken for ordinary rows, 40 x 40; never for a "6" row.
  const QString file = folders_.Path("photo.png");
  QImage picture(80, 60, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(file));
  list_->AddRowCells(-1, {"room", "D110", QStringLiteral(u"방"), "", "6", "", "0", "", "", "", ""});
  for (const char* id : {"room", "choi"}) {
    const CString user = QString::fromLatin1(id);
    list_->SendMessage(UM_PHOTO_READY, reinterpret_cast<WPARAM>(user.utf16()), reinterpret_cast<LPARAM>(file.utf16()));
  }
  EXPECT_TRUE(list_->CachedPhoto("room") == nullptr || list_->HoldsDefaultPhoto("room")) << "no photo for a \"6\" row";
  ASSERT_NE(list_->CachedPhoto("choi"), nullptr);
  EXPECT_EQ(list_->CachedPhoto("choi")->size(), QSize(40, 40));
}

TEST_F(UserListViewTest, PaintingMarksTheOwnRowAndRecordsTheAreasOfPaintedRows) {
  folders_.Installed("Client.ini", "TREE", "USE_TREE_CHECKBOX", "Y");
  folders_.Installed("Client.ini", "TREE", "HIDE_USER_PHOTO", "Y");
  Switches().useUc.store(1);
  ASSERT_NO_FATAL_FAILURE(Make("part"));
  ASSERT_EQ(list_->GetRowCount(), 3);
  CString second;
  EXPECT_TRUE(list_->RowFirstLine(RowOf("kim"), second).startsWith("[Me]"));
  EXPECT_FALSE(list_->RowFirstLine(RowOf("park"), second).startsWith("[Me]"));
  qv::SiteProfile().Set(&SiteProfileValues::showMe, 0);
  EXPECT_FALSE(list_->RowFirstLine(RowOf("kim"), second).startsWith("[Me]"));
  qv::SiteProfile().Set(&SiteProfileValues::showMe, 1);
  list_->SetItemText(RowOf("kim"), kCellKind, "6");
  EXPECT_FALSE(list_->RowFirstLine(RowOf("kim"), second).startsWith("[Me]")) << "never on a \"6\" row";
  list_->SetItemText(RowOf("kim"), kCellKind, "1");

  Paint();
  EXPECT_EQ(list_->GetRowHeight(nullptr, 0), 30);
  std::vector<CString> phones;
  for (const auto& area : list_->PhoneAreas()) phones.push_back(area.id);
  EXPECT_EQ(phones.size(), 2u);
  EXPECT_EQ(std::count(phones.begin(), phones.end(), CString("kim")), 0) << "no call mark on the own row";
  EXPECT_EQ(list_->ProfileEditAreas().size(), 1u);
  EXPECT_EQ(list_->OwnStatusAreas().size(), 1u);
  ASSERT_EQ(list_->CheckBoxAreas().size(), 3u);
  EXPECT_EQ(list_->CheckBoxAreas()[1].rect.Width(), 18);

  // A click on a check box turns the tree's copy of the user on and off.
  const auto box = list_->CheckBoxAreas()[RowOf("park")];
  list_->SendMessage(UM_LIST_BUTTON_HOVER, box.rect.CenterPoint().x, box.rect.CenterPoint().y);
  EXPECT_EQ(list_->GetRowChecked(RowOf("park")), 1);
  list_->SendMessage(UM_LIST_BUTTON_HOVER, box.rect.CenterPoint().x, box.rect.CenterPoint().y);
  EXPECT_EQ(list_->GetRowChecked(RowOf("park")), 0);

  // A paint of one row only leaves that row's areas.
  CImageDC dc(480, 40);
  list_->BeginRedraw();
  list_->DrawRow(nullptr, &dc, 0, 0, 0, 480, 30, FALSE, FALSE, FALSE);
  EXPECT_EQ(list_->CheckBoxAreas().size(), 1u);
}

TEST_F(UserListViewTest, AVisibleListAsksForEachPhotoOnceAndShowsTheDefaultMeanwhile) {
  ASSERT_NO_FATAL_FAILURE(Make("part"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return list_->IsWindowVisible(); }));
  EXPECT_EQ(list_->GetRowHeight(nullptr, 0), 50);
  Paint();
  Paint();
  const auto pending = PendingPhotoRequests();
  EXPECT_EQ(pending.size(), 3u) << "one request per user, not per paint";
  EXPECT_TRUE(list_->HoldsDefaultPhoto("park"));
}

TEST_F(UserListViewTest, ClicksAndKeysKeepThePicksInStepAndTellThePage) {
  ASSERT_NO_FATAL_FAILURE(Make("part"));
  ASSERT_TRUE(page_->Settle());
  page_->posted.clear();
  const int park = RowOf("park");
  const int choi = RowOf("choi");
  list_->OnSelecting(park, park);
  EXPECT_EQ(ListPicks(), std::vector<CString>{"park/D110"});
  ASSERT_EQ(TreeSelectedUsers().size(), 1u);
  EXPECT_EQ(TreeSelectedUsers()[0].id, "park");
  EXPECT_EQ(tree_->GetSelectedIds(), CStringArray{"park"});

  qv::NoteKeyDown(VK_LCONTROL, qv::KeySide::kLeft);
  list_->OnSelecting(choi, choi);
  EXPECT_EQ(ListPicks(), (std::vector<CString>{"park/D110", "choi/D110"}));
  list_->OnSelecting(park, park);
  EXPECT_EQ(ListPicks(), std::vector<CString>{"choi/D110"}) << "Ctrl takes out only that row";
  qv::NoteKeyUp(VK_LCONTROL, qv::KeySide::kLeft);

  // Space on a selected row unpicks it (its mark stays), on another row picks it.
  list_->SetCurrentRow(choi);
  Press(VK_SPACE);
  EXPECT_TRUE(ListPicks().empty());
  list_->SetCurrentRow(park);
  Press(VK_SPACE);
  EXPECT_EQ(ListPicks(), std::vector<CString>{"park/D110"});
  Press(VK_RETURN);
  Press(kF8);
  EXPECT_TRUE(ListPicks().empty());
  EXPECT_TRUE(TreeSelectedUsers().empty());
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->posted.size() >= 5; }));
  EXPECT_EQ(page_->Numbers(), (std::vector<UINT>{UM_LIST_SELECT, UM_SELECTED_USER_REMOVED, UM_SELECTED_USER_ADDED,
                                                 UM_SEARCH_USER_OPEN, UM_SELECTED_USERS_CLEARED}));
  EXPECT_EQ(page_->posted[0].w, QString::number(park));
  EXPECT_EQ(page_->posted[1].w, "choi");
  EXPECT_EQ(page_->posted[2].w, QStringLiteral(u"park\t박지훈#팀장#인사팀#02-1003"));
  EXPECT_EQ(page_->posted[3].w, "park");
  EXPECT_FALSE(page_->posted[3].l.isEmpty());
  ASSERT_GE(spoken_.size(), 3u);
  EXPECT_TRUE(spoken_[spoken_.size() - 3].startsWith(QStringLiteral(u"선택이 취소되었습니다. 현재 선택된 사용자는 0명")));
  EXPECT_TRUE(spoken_[spoken_.size() - 2].startsWith(QStringLiteral(u"선택되었습니다. 현재 선택된 사용자는 1명")));
  EXPECT_EQ(spoken_.back(), QStringLiteral(u"선택된 사용자가 없습니다."));

  // The arrows move the current row and speak it; M writes it a note in the chart.
  list_->SetCurrentRow(0);
  Press(VK_DOWN);
  EXPECT_EQ(list_->GetCurrentRow(), 1);
  EXPECT_EQ(list_->GetSelectedRows(), std::vector<int>{1});
  Press(VK_UP);
  Press(VK_UP);
  EXPECT_EQ(list_->GetCurrentRow(), 0) << "no row above the first";
  EXPECT_TRUE(list_->OnListKeyDown('M'));
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0].recipientIds, CStringArray{list_->GetItemText(0, kCellId)});

  // Hiding the list lets the picks go and tells the page.
  page_->posted.clear();
  list_->OnSelecting(park, park);
  list_->ShowWindow(SW_HIDE);
  EXPECT_TRUE(ListPicks().empty());
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !page_->posted.empty() && page_->posted.back().message ==
                                                                              UM_SELECTED_USERS_CLEARED; }));
}

// The row menu of a multi-selection acts on the picks: opening it keeps them all.
TEST_F(UserListViewTest, TheRowMenuOfSeveralPickedUsersKeepsThePicks) {
  ASSERT_NO_FATAL_FAILURE(Make("part"));
  const int park = RowOf("park");
  const int choi = RowOf("choi");
  list_->OnSelecting(park, park);
  qv::NoteKeyDown(VK_LCONTROL, qv::KeySide::kLeft);
  list_->OnSelecting(choi, choi);
  qv::NoteKeyUp(VK_LCONTROL, qv::KeySide::kLeft);
  bool opened = false;
  qv::SetPopupMenuHook([&opened](QMenu* menu) {
    opened = true;
    menu->close();
  });
  list_->SendMessage(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(park), MAKELPARAM(10, 10));
  qv::SetPopupMenuHook(nullptr);
  EXPECT_TRUE(opened);
  EXPECT_EQ(ListPicks(), (std::vector<CString>{"park/D110", "choi/D110"}));
  EXPECT_EQ(tree_->GetSelectedIds(), (CStringArray{"park", "choi"}));
}

TEST_F(UserListViewTest, TheMyListPaneWritesNoNoteByKey) {
  ASSERT_NO_FATAL_FAILURE(Make("group"));
  list_->SetCurrentRow(0);
  EXPECT_FALSE(list_->OnListKeyDown('M'));
  EXPECT_TRUE(notes_.empty());
}

TEST_F(UserListViewTest, PickedUsersDragOutAsOneShortcutEach) {
  ASSERT_NO_FATAL_FAILURE(Make("part"));
  User twin;
  twin.id = "park2";
  twin.partId = "D120";
  twin.info = QStringLiteral(u"박지훈#대리");
  store_->Directory().PutUser(twin);
  User odd;
  odd.id = "odd";
  odd.info = QStringLiteral(u"이=상&한#사원");
  store_->Directory().PutUser(odd);
  struct Case {
    const char* separator;
    CStringArray ids;
    std::vector<const char16_t*> arguments;
  };
  const std::vector<Case> cases = {
      {"&", {"park", "park2", "odd", "nobody", "park"},
       {u"type=user&id=park&name=박지훈", u"type=user&id=park2&name=박지훈", u"type=user&id=odd&name=이 상 한"}},
      {"^", {"choi"}, {u"type=user^id=choi^name=최유진"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.separator);
    qv::SiteProfile().Set(&SiteProfileValues::argumentSeparator, CString(c.separator));
    COleDataSource data;
    ASSERT_TRUE(MakeUserListDragData(c.ids, data));
    ASSERT_EQ(data.GetFiles().size(), static_cast<qsizetype>(c.arguments.size()));
    for (qsizetype i = 0; i < data.GetFiles().size(); ++i) {
      CString target, arguments;
      ASSERT_TRUE(ResolveShortcutTarget(data.GetFiles()[i], &target, &arguments)) << data.GetFiles()[i].toStdString();
      EXPECT_EQ(arguments, QString::fromUtf16(c.arguments[static_cast<size_t>(i)]));
    }
    if (c.ids.size() > 1) {
      EXPECT_NE(data.GetFiles()[0], data.GetFiles()[1]) << "both users of one name keep a shortcut";
      EXPECT_TRUE(QFileInfo(data.GetFiles()[1]).completeBaseName().contains("park2"));
    }
    EXPECT_FALSE(data.GetGlobalData(RegisterClipboardFormat(QStringLiteral("QuorvexLine"))).isEmpty());
    for (const QString& file : data.GetFiles()) QFile::remove(file);
  }
  COleDataSource none;
  EXPECT_FALSE(MakeUserListDragData({"nobody"}, none));
  EXPECT_EQ(list_->StartDragOut(-1), 1);
}

}  // namespace
