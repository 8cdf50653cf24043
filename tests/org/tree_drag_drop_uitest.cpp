// Drag and drop on the trees without a server: a drag's shortcut files (cleaned
// names, exact arguments) and its data, the drag-over answers as one table, and files
// dropped on a user or department through the two questions and the DROPFILE checks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <vector>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/chat_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/server_database_commands.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "org/move_group_window.h"
#include "org/tree_view.h"
#include "platform/clipboard.h"
#include "platform/shortcut_target.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "ui/list/list_drop_target.h"
#include "ui/list/list_scroll_view.h"
#include "support/files_taking_chat.h"
#include "ui/skinned_test.h"

namespace {

struct OpenedNote {
  CStringArray ids;
  CString departmentId;
  int includeSub = -1;
  CStringArray files;
};

// Builds a database-backed store and installs it behind the process-wide accessors, together with
// window openers that only record. Since those hooks outlive a single test, whatever SetUp
// installs must be taken out again in TearDown.
class TreeDragDropTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    SetMyUserId("kim");
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("tree.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    InstallConfigTableAccess(*store_);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    // The old bits are kept for TearDown. Bit 2 grants notes; the end of the dropped-files test
    // sets the bits to 1, without it, and then a drop on a department asks nothing.
    functionBits_ = GETSINGLE(CMessengerMgr).GetMainFunctionBits();
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(functionBits_ | 2);
    WindowOpeners openers;
    // Records the request instead of opening a window and returns a null handle. The lambda holds
    // the fixture's pointer, so TearDown must replace the openers before the fixture goes away.
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& p) {
      notes_.push_back({p.recipientIds, p.groupKey, p.withSubParts, p.attachPaths});
      return HWND(0);
    };
    InstallWindowOpeners(openers);
    parent_.CreateEx(0, QStringLiteral("QvDragParent"), QStringLiteral("parent"), WS_POPUP, CRect(0, 0, 300, 600),
                     nullptr, 0);
    // The directory gets the same two people the buddy list shows. Their info is a name and a
    // title joined by "#", the character the shortcut names must lose.
    for (const auto& [id, info] : {std::pair<const char*, const char16_t*>{"lee", u"이서연#본부장"},
                                   {"park", u"박지훈#팀장"}}) {
      User user;
      user.id = id;
      user.partId = "D100";
      user.info = QString::fromUtf16(info);
      user.status = "1";
      store_->Directory().PutUser(user);
    }
  }
  void TearDown() override {
    // Boxes a test left open are closed first, while the trees that own them and the store still
    // exist.
    for (IOpenFrame* box : OpenFrameWindows()) ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    InstallWindowOpeners({});
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(functionBits_);
    qv::SiteProfile().With([](SiteProfileValues& v) {
      v.partMsgEnableDept = 0;
      v.askSubDepartments = 0;
    });
    // Lets the closes and other queued messages run before the trees, their parent and the store
    // are destroyed.
    qvtest::PumpFor(20);
    trees_.clear();
    parent_.DestroyWindow();
    // The global accessors let go of the store before it is freed; the other way round they would
    // point at a dead object.
    SetConfigTableAccess(ConfigTableAccess{});
    SetServerDatabaseStore(nullptr);
    store_.reset();
    qvtest::SkinnedUiTest::TearDown();
  }
  // Each tree lives behind its own pointer in trees_, so a reference returned here stays valid
  // when a second tree makes the vector grow. The kinds used are "group" for the buddy list and
  // "part" for the department chart.
  CUTreeView& MakeTree(const CString& kind) {
    auto tree = std::make_unique<CUTreeView>();
    EXPECT_TRUE(tree->CreateTree(CRect(0, 0, 300, 600), &parent_, 1001, RGB(255, 255, 255), CString(), FALSE, kind,
                                 CString(), kind));
    tree->OnInitialUpdate();
    trees_.push_back(std::move(tree));
    return *trees_.back();
  }
  // Group 12 lies inside 10, while 11 and 14 stand at the top level; the "7" given to 14 makes it
  // the linked department of the drag-over table. Group 10 is opened so that lee, park and 12 have
  // rows to point at.
  CUTreeView& MakeBuddyList() {
    CUTreeView& tree = MakeTree("group");
    tree.AddGroup("10", "0", "자주 연락", "00010", "", 0, 1, FALSE);
    tree.AddGroup("12", "10", "하위", "00012", "", 0, 1, FALSE);
    tree.AddGroup("11", "0", "프로젝트", "00011", "", 0, 1, FALSE);
    tree.AddGroup("14", "0", "개발팀", "00014", "7", 0, 1, FALSE);
    tree.AddUser("lee", "10", QStringLiteral(u"이서연#본부장"), "0", "", "1", "", "", "", "", "", "");
    tree.AddUser("park", "10", QStringLiteral(u"박지훈#팀장"), "0", "", "1", "", "", "", "", "", "");
    Open(tree, "10");
    return tree;
  }
  static void Open(CUTreeView& tree, const CString& id) { tree.ExpandGroup(tree.FindRowById(id), id); }
  // A point inside the row, in the list's coordinates.
  static CPoint PointOf(CUTreeView& tree, const CString& id) {
    const int row = tree.FindRowById(id);
    // Walks down pixel by pixel to the first line that hits the row, then goes two further: a row
    // starting at y 40 gives y 42. That is near the top edge, so tests that tell a row's top band
    // from its body compute their points from GetRowRect instead.
    for (int y = 0; y < 600; ++y) {
      if (tree.HitTestRow(5, y) == row) return CPoint(5, y + 2);
    }
    ADD_FAILURE() << "no point for " << id.toStdString();
    return CPoint();
  }
  static CPoint BelowRows(CUTreeView& tree) {
    // A negative hit means no row, so this stops at the first free line under the last row. The
    // rows have to end somewhere for the loop to end.
    int y = 0;
    while (tree.HitTestRow(5, y) >= 0) ++y;
    return CPoint(5, y + 5);
  }
  // Returns the shortcut files that dragging rowId would produce. Handing them to ReadDroppedFiles
  // plays the drag back into a tree without a mouse. The old selection is always replaced: with
  // none given, the dragged row goes alone.
  QStringList DragOf(CUTreeView& tree, const CString& rowId, const std::vector<CString>& selected = {}) {
    tree.ClearSelection();
    for (const CString& id : selected) tree.AddToSelection(tree.FindRowById(id));
    COleDataSource data;
    EXPECT_TRUE(tree.Drops().MakeDragData(tree.FindRowById(rowId), data));
    return data.GetFiles();
  }
  CString MakeFile(const char* name, qint64 size) {
    const CString path = folders_.Path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Resizing gives the file its exact length without writing content, which keeps the files
    // around the 1 MB limit cheap to make.
    file.resize(size);
    return path;
  }
  // Presses a button of the alert box with this text and owner. The ASSERT leaves only this
  // function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
  static void Click(const char16_t* text, HWND owner, int button) {
    IOpenFrame* box = FindAlertBox(QString::fromUtf16(text), owner);
    ASSERT_NE(box, nullptr) << QString::fromUtf16(text).toStdString();
    ::SendMessage(box->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button), BN_CLICKED), 0);
  }
  // Must be called before the step that opens a modal box: that step does not return until the box
  // closes, so only a timer running inside the box's own event loop can close it. With no modal
  // box up after 50 ms it does nothing.
  static void CloseTheMessageBoxSoon() {
    QTimer::singleShot(50, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
  }

  CWnd parent_;
  // Declared before store_, which is built on it, so that the database is destroyed after the
  // store.
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  std::vector<std::unique_ptr<CUTreeView>> trees_;
  std::vector<OpenedNote> notes_;
  int functionBits_ = 0;
};

TEST_F(TreeDragDropTest, ADragMakesCleanedShortcutsWithTheirArgumentsAndTheMarker) {
  CUTreeView& buddies = MakeBuddyList();
  COleDataSource data;
  buddies.ClearSelection();
  buddies.AddToSelection(buddies.FindRowById("lee"));
  // Both users are selected but only lee's row is dragged; two files are expected because dragging
  // a selected row takes the whole selection along.
  buddies.AddToSelection(buddies.FindRowById("park"));
  ASSERT_TRUE(buddies.Drops().MakeDragData(buddies.FindRowById("lee"), data));
  ASSERT_EQ(data.GetFiles().size(), 2);
  // The "#" between name and title becomes a space, in the file name and in the name argument
  // alike: "이서연#본부장" gives "이서연 본부장".
  const std::pair<const char16_t*, const char16_t*> expected[] = {
      {u"이서연 본부장.desktop", u"type=user&id=lee&name=이서연 본부장"},
      {u"박지훈 팀장.desktop", u"type=user&id=park&name=박지훈 팀장"}};
  for (int i = 0; i < 2; ++i) {
    const CString path = data.GetFiles()[i];
    EXPECT_TRUE(path.endsWith(QString::fromUtf16(expected[i].first))) << path.toStdString();
    CString target, arguments;
    ASSERT_TRUE(ResolveShortcutTarget(path, &target, &arguments));
    EXPECT_EQ(target, GetProgramFolder() + "QuorvexUser");
    EXPECT_EQ(arguments, QString::fromUtf16(expected[i].second));
  }
  // The marker is one byte of value zero. An empty answer has length 0 and would not compare
  // equal, so this also shows that the format was set.
  EXPECT_EQ(data.GetGlobalData(RegisterClipboardFormat("QuorvexLine")), QByteArray(1, '\0'));
  std::unique_ptr<QMimeData> mime(data.CreateMimeData());
  ASSERT_EQ(mime->urls().size(), 2);
  EXPECT_EQ(mime->urls()[0].toLocalFile(), data.GetFiles()[0]);

  CUTreeView& chart = MakeTree("part");
  chart.AddGroup("D000", "0", "큐보렉스", "1", "", 0, 1, FALSE);
  // "/" and ":" each turn into a space, giving "연구 개발 1팀". A slash left in would be read as a
  // folder separator in the shortcut's path.
  chart.AddGroup("D100", "D000", QStringLiteral(u"연구/개발:1팀"), "1", "", 0, 1, FALSE);
  Open(chart, "D000");
  const QStringList part = DragOf(chart, "D100");
  ASSERT_EQ(part.size(), 1);
  EXPECT_TRUE(part[0].endsWith(QStringLiteral(u"연구 개발 1팀.desktop"))) << part[0].toStdString();
  CString target, arguments;
  ASSERT_TRUE(ResolveShortcutTarget(part[0], &target, &arguments));
  EXPECT_EQ(target, GetProgramFolder() + "QuorvexPart");
  EXPECT_EQ(arguments, QStringLiteral(u"type=part&id=D100&name=연구 개발 1팀"));

  // Down to the depth limit a department is not dragged at all.
  Part top;
  // Puts the chart's two departments into the directory with the same parents, D000 at the top and
  // D100 directly below it.
  top.id = "D000";
  top.parentId = "0";
  store_->Directory().PutPart(top);
  Part second = top;
  second.id = "D100";
  second.parentId = "D000";
  store_->Directory().PutPart(second);
  // With the limit at 2 both levels are refused, although D100 could be dragged a moment ago,
  // before the limit was set.
  qv::SiteProfile().With([](SiteProfileValues& v) { v.partMsgEnableDept = 2; });
  COleDataSource refused;
  EXPECT_FALSE(chart.Drops().MakeDragData(chart.FindRowById("D100"), refused));
  EXPECT_FALSE(chart.Drops().MakeDragData(chart.FindRowById("D000"), refused));
}

TEST_F(TreeDragDropTest, DragOverAnswersByWhatIsDraggedAndWhereItWouldGo) {
  CUTreeView& buddies = MakeBuddyList();
  // The drag files are made up front because DragOf changes the selection; it is cleared below, so
  // the answers rest on the paths, the keys and the point.
  const QStringList user = DragOf(buddies, "lee", {"lee"});
  const QStringList group = DragOf(buddies, "10");
  const QStringList file{MakeFile("report.txt", 10)};
  buddies.ClearSelection();
  CUOleDropTarget* target = buddies.GetScrollView()->GetDropTarget();
  struct Case {
    const char* what;
    QStringList paths;
    // The value 8 is MK_CONTROL, the mouse-message flag for a held Ctrl key.
    DWORD keys;
    CPoint point;
    // In these cases 1 means the drop is refused, 3 that it is taken, and 2 that it is taken with
    // Ctrl held.
    int answer;
  };
  // Group 10 may go neither onto itself nor onto 12, which would put it inside its own child.
  // Below every row a group is taken, as the top level can hold it, but a user is refused because
  // no group is there. The linked department 14 refuses a user yet takes files.
  const Case cases[] = {
      {"a user onto another group", user, 0, PointOf(buddies, "11"), 3},
      {"a user with Ctrl held", user, 8, PointOf(buddies, "11"), 2},
      {"a user onto a member row stands for its group", user, 0, PointOf(buddies, "park"), 3},
      {"a user below every row", user, 0, BelowRows(buddies), 1},
      {"a user onto a linked department", user, 0, PointOf(buddies, "14"), 1},
      {"a group onto itself", group, 0, PointOf(buddies, "10"), 1},
      {"a group onto its own sub-group", group, 0, PointOf(buddies, "12"), 1},
      {"a group onto another group", group, 0, PointOf(buddies, "11"), 3},
      {"a group below every row", group, 0, BelowRows(buddies), 3},
      {"files anywhere", file, 0, PointOf(buddies, "14"), 3},
  };
  for (const Case& c : cases) {
    // AnswerDragOver is given only keys and a point; what is being dragged comes from the paths
    // last read by the drop target, so they are loaded anew for each case.
    target->ReadDroppedFiles(c.paths);
    EXPECT_EQ(buddies.Drops().AnswerDragOver(c.keys, c.point), c.answer) << c.what;
  }
  CUTreeView& chart = MakeTree("part");
  chart.AddGroup("D100", "0", "경영지원", "1", "", 0, 1, FALSE);
  chart.GetScrollView()->GetDropTarget()->ReadDroppedFiles(user);
  EXPECT_EQ(chart.Drops().AnswerDragOver(0, PointOf(chart, "D100")), 1) << "only the buddy list takes users";
  store_->SetConfigValue("USE_ADD_FILE", "N");
  target->ReadDroppedFiles(file);
  EXPECT_EQ(buddies.Drops().AnswerDragOver(0, PointOf(buddies, "11")), 1) << "files refused when they may not be added";
}

TEST_F(TreeDragDropTest, Site11DragOverTakesTheTopBandOfAGroupAsBeforeIt) {
  SetSite11Edition(true);
  CUTreeView& buddies = MakeBuddyList();
  buddies.AddGroup("1", "0", QStringLiteral(u"내 그룹"), "00000", "", 0, 1, FALSE);
  const QStringList user = DragOf(buddies, "lee", {"lee"});
  const QStringList group = DragOf(buddies, "11");
  buddies.ClearSelection();
  // Two pixels below a row's top lies in its band, twelve below lies in its body.
  auto band = [&](const CString& id) { return CPoint(5, buddies.GetRowRect(buddies.FindRowById(id)).top + 2); };
  auto body = [&](const CString& id) { return CPoint(5, buddies.GetRowRect(buddies.FindRowById(id)).top + 12); };
  struct Case {
    const char* what;
    QStringList paths;
    CPoint point;
    int answer;
    CString hover;  // the id of the marked row, empty for none
  };
  // Only a dragged group can go before another group, and nothing goes before the reserved root. A
  // member row has no such band for a user: the top of park's row still means group 10, and row 10
  // is the one marked.
  const Case cases[] = {
      {"a group in the top band of another group", group, band("10"), 3, ""},
      {"a group in the top band of the reserved root", group, band("1"), 1, ""},
      {"a user in the top band of a group", user, band("11"), 1, ""},
      {"a user on the body of a group", user, body("11"), 3, "11"},
      {"a group on the body of another group", group, body("10"), 3, "10"},
      {"a user in the top of a member row stands for its group", user, band("park"), 3, "10"},
  };
  CUOleDropTarget* target = buddies.GetScrollView()->GetDropTarget();
  for (const Case& c : cases) {
    // Marks an unrelated row first. An expected -1 then proves that the answer cleared the mark,
    // not merely that none was ever set.
    buddies.SendMessage(UM_LIST_HOVER, static_cast<WPARAM>(buddies.FindRowById("14")), 0);
    target->ReadDroppedFiles(c.paths);
    EXPECT_EQ(buddies.Drops().AnswerDragOver(0, c.point), c.answer) << c.what;
    EXPECT_EQ(buddies.GetHoverRow(), c.hover.isEmpty() ? -1 : buddies.FindRowById(c.hover)) << c.what;
  }
  SetSite11Edition(false);
}

TEST_F(TreeDragDropTest, DragOverNearAnEdgeScrollsTheRows) {
  CUTreeView& tree = MakeTree("group");
  for (int i = 0; i < 40; ++i) {
    const CString id = QString::number(100 + i);
    // Orders are padded to five digits, "00001" to "00040", so that comparing them as text gives
    // the numeric order.
    tree.AddGroup(id, "0", "G" + id, QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')), "", 0, 1, FALSE);
  }
  tree.RequestRedraw(TRUE);
  qvtest::PumpFor(20);
  CUListScrollViewItem* view = tree.GetScrollView();
  CRect client;
  view->GetClientRect(&client);
  // The steps below scroll down twice by 20 pixels, so more than 40 pixels of content must lie
  // outside the view or the second step would be cut short.
  ASSERT_GT(view->GetContentHeight(), client.Height() + 40) << "the rows must not fit";
  tree.GetScrollView()->GetDropTarget()->ReadDroppedFiles(DragOf(tree, "120"));
  struct Step {
    int y;
    int offset;
  };
  // Each offset builds on the step before it: 0, 20, 40, 40, 20, 0. The order matters, and y 19
  // still counts as the top edge.
  const Step steps[] = {{5, 0},                      // at the top already
                        {client.Height() - 5, 20},   // the bottom edge: one step down
                        {client.Height() - 1, 40},   // again
                        {client.Height() / 2, 40},   // the middle leaves it
                        {19, 20},                    // the top edge: one step up
                        {0, 0}};
  for (const Step& s : steps) {
    tree.Drops().AnswerDragOver(0, CPoint(5, s.y));
    EXPECT_EQ(view->GetScrollPosition().y, s.offset) << "at y " << s.y;
  }
}

TEST_F(TreeDragDropTest, DroppedFilesPassTheChecksInOrder) {
  CUTreeView& buddies = MakeBuddyList();
  const HWND tree = buddies.GetSafeHwnd();
  const HWND owner = parent_.GetSafeHwnd();
  // The limit is in megabytes of 1048576 bytes: exact.bin just fits and over.bin is one byte too
  // long.
  store_->SetConfigValue("MAX_FILE", "1");
  const CString empty = MakeFile("empty.txt", 0);
  const CString exact = MakeFile("exact.bin", 1048576);
  const CString over = MakeFile("over.bin", 1048577);
  const CString program = MakeFile("tool.exe", 10);
  // Only the chat list blocks exe, so the same tool.exe passes as a note attachment and is stopped
  // in the chat drop further down.
  store_->SetConfigValue("BLOCK_EXT_CHAT", "exe");

  // On a user row the drop always asks first; the checks run on the answer.
  buddies.GetScrollView()->GetDropTarget()->ReadDroppedFiles({empty, exact, over, program});
  buddies.Drops().DropDragged(DROPEFFECT_COPY, PointOf(buddies, "lee"));
  CloseTheMessageBoxSoon();  // the one over the limit
  // The question belongs to the tree, whereas the warnings about single files belong to the tree's
  // parent; FindAlertBox needs the right owner to find either.
  ASSERT_NO_FATAL_FAILURE(Click(u"선택한 사용자/부서에 파일을 전송하시겠습니까?", tree, IDOK));
  EXPECT_NE(FindAlertBox(QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다."), owner), nullptr);
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0].ids, CStringArray{"lee"});
  EXPECT_EQ(notes_[0].files, (CStringArray{exact, program})) << "exactly MAX_FILE MB goes; the note list allows exe";

  // No limit for 0; a chat drop checks the chat list.
  store_->SetConfigValue("MAX_FILE", "0");
  // Switches file drops from notes to chats. Settings are cached, so the change counts only after
  // the cache is cleared.
  folders_.Installed("Client.ini", "TREE", "TREE_DROP_FILE", "TALK");
  ClearIniValueCache();
  qvtest::FilesTakingChat chat;
  ASSERT_TRUE(chat.Open());
  CStringArray chatsWith;
  // Starts from the openers already installed and replaces just the chat one. The note opener goes
  // on recording, which lets the test show that no second note was opened.
  WindowOpeners openers = GetWindowOpeners();
  openers.openTalkWithUsers = [&](const CString& ids, const CString&, int) {
    chatsWith << ids;
    return chat.GetSafeHwnd();
  };
  InstallWindowOpeners(openers);
  // Sends the answer to the question directly, without showing it: wParam is 1 for yes and 0 for
  // no. The list holds the tag, the kind ("1" for a user, "6" for a department or group), the id,
  // the name and then the files.
  qv::SendOwnedInLParam(buddies.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"DROPFILE", "1", "lee", "", over, program}));
  EXPECT_NE(FindAlertBox(QStringLiteral(u"전송할 수 없는 확장자가 포함되어 있습니다.\ntool.exe"), owner), nullptr);
  EXPECT_EQ(notes_.size(), 1u) << "a chat drop opens no note";
  EXPECT_EQ(chatsWith, CStringArray{"lee"});
  EXPECT_EQ(chat.files, CStringArray{over}) << "the chat window is sent the files that may go";
  qv::SendOwnedInLParam(buddies.GetSafeHwnd(), UM_PEER_ANSWER, 0, std::make_unique<CStringArray>(CStringArray{"DROPFILE", "1", "lee", "", exact}));
  folders_.Installed("Client.ini", "TREE", "TREE_DROP_FILE", "MESSAGE");
  ClearIniValueCache();

  // A department asks about its sub-departments where the site does; "아니오" leaves them out.
  qv::SiteProfile().With([](SiteProfileValues& v) { v.askSubDepartments = 1; });
  const CString a = MakeFile("a.txt", 1), b = MakeFile("b.txt", 2), c = MakeFile("c.txt", 3);
  qv::SendOwnedInLParam(buddies.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"DROPFILE", "6", "11", QStringLiteral(u"프로젝트"), a, b, c}));
  // IDCANCEL here is the "아니오" of the second question and does not call off the drop: the note
  // still opens with all three files, only with includeSub 0.
  ASSERT_NO_FATAL_FAILURE(Click(u"하위 부서/그룹을 포함해서 추가하시겠습니까?", tree, IDCANCEL));
  ASSERT_EQ(notes_.size(), 2u);
  EXPECT_EQ(notes_[1].departmentId, "11");
  EXPECT_EQ(notes_[1].includeSub, 0);
  EXPECT_EQ(notes_[1].files, (CStringArray{a, b, c}));

  // Behind the information barrier a user whose notes are closed takes no files.
  store_->SetConfigValue("CHINESS_WALL", "Y");
  User closed;
  closed.id = "park";
  closed.partId = "D100";
  closed.info = QStringLiteral(u"박지훈#팀장");
  closed.messageAvailability = 0;
  // Stores park again under the same id, now with notes closed, while lee stays as before.
  store_->Directory().PutUser(closed);
  buddies.GetScrollView()->GetDropTarget()->ReadDroppedFiles({a});
  buddies.Drops().DropDragged(DROPEFFECT_COPY, PointOf(buddies, "park"));
  // The refusal takes the place of the question, so this check comes before the user is asked
  // anything, unlike the size and extension checks above.
  EXPECT_NE(FindAlertBox(QStringLiteral(u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다."), tree), nullptr);
  EXPECT_EQ(FindAlertBox(QStringLiteral(u"선택한 사용자/부서에 파일을 전송하시겠습니까?"), tree), nullptr);
  store_->SetConfigValue("CHINESS_WALL", "N");

  // Files on a department while notes are not granted: nothing asks.
  GETSINGLE(CMessengerMgr).SetMainFunctionBits(1);
  buddies.Drops().DropDragged(DROPEFFECT_COPY, PointOf(buddies, "11"));
  EXPECT_EQ(FindAlertBox(QStringLiteral(u"선택한 사용자/부서에 파일을 전송하시겠습니까?"), tree), nullptr);
}

TEST_F(TreeDragDropTest, NumberedGroupsDropBeforeARowsTopBandOrAtTheEnd) {
  qv::SiteProfile().With([](SiteProfileValues& v) { v.groupOrderMode = 2; });
  CUTreeView& tree = MakeTree("group");
  tree.AddGroup("20", "0", "A", "00001", "", 0, 1, FALSE);
  tree.AddGroup("21", "0", "B", "00002", "", 0, 1, FALSE);
  tree.AddGroup("22", "0", "C", "00003", "", 0, 1, FALSE);
  CUOleDropTarget* target = tree.GetScrollView()->GetDropTarget();
  // Looks the groups up by id on every call, so the list is always in the sequence A, B, C and
  // shows each one's current number.
  auto orders = [&] {
    return std::vector<CString>{tree.FindGroup("20")->order, tree.FindGroup("21")->order, tree.FindGroup("22")->order};
  };
  const RECT first = tree.GetRowRect(tree.FindRowById("20"));
  target->ReadDroppedFiles(DragOf(tree, "22"));
  tree.Drops().DropDragged(DROPEFFECT_MOVE, CPoint(5, first.top + 2));  // the top band of A: before it
  // Dropping C before A renumbers all three: C gets 00001, A 00002 and B 00003. Dropping C below
  // the rows then restores the first numbering.
  EXPECT_EQ(orders(), (std::vector<CString>{"00002", "00003", "00001"}));
  target->ReadDroppedFiles(DragOf(tree, "22"));
  tree.Drops().DropDragged(DROPEFFECT_MOVE, BelowRows(tree));  // below every row: the end of the top level
  EXPECT_EQ(orders(), (std::vector<CString>{"00001", "00002", "00003"}));
  target->ReadDroppedFiles(DragOf(tree, "20"));
  tree.Drops().DropDragged(DROPEFFECT_MOVE, CPoint(5, first.top + 12));  // a row's body: the move window's choice
  EXPECT_EQ(orders(), (std::vector<CString>{"00001", "00002", "00003"}));
  qv::SiteProfile().With([](SiteProfileValues& v) { v.groupOrderMode = 1; });
}

// A group dropped on the body of another row in numbered order asks the move picker;
// its answer moves the group (untouched: into), cancel moves nothing, and every drop
// reuses the one picker.
TEST_F(TreeDragDropTest, NumberedGroupsAskTheMovePickerOnARowsBody) {
  qv::SiteProfile().With([](SiteProfileValues& v) { v.groupOrderMode = 2; });
  CUTreeView& tree = MakeTree("group");
  tree.AddGroup("20", "0", "A", "00001", "", 0, 1, FALSE);
  tree.AddGroup("21", "0", "B", "00002", "", 0, 1, FALSE);
  tree.AddGroup("22", "0", "C", "00003", "", 0, 1, FALSE);
  CUOleDropTarget* target = tree.GetScrollView()->GetDropTarget();
  // Drops twelve pixels into the row, past the top band that would move the group at once, and
  // returns the picker's view, or null when no picker is showing.
  auto dropOnBody = [&](const CString& dragged, const CString& onto) -> CMoveGroupView* {
    target->ReadDroppedFiles(DragOf(tree, dragged));
    const RECT row = tree.GetRowRect(tree.FindRowById(onto));
    tree.Drops().DropDragged(DROPEFFECT_MOVE, CPoint(5, row.top + 12));
    CMoveGroupWindow* picker = tree.Drops().MovePicker();
    if (picker == nullptr || !picker->IsWindowVisible()) return nullptr;
    return &picker->View();
  };
  auto before = [&](const CString& a, const CString& b) { return tree.FindGroup(a)->order < tree.FindGroup(b)->order; };

  CMoveGroupView* view = dropOnBody("22", "20");
  ASSERT_NE(view, nullptr);
  CMoveGroupWindow* first = tree.Drops().MovePicker();
  EXPECT_EQ(view->GetTitleText(), QStringLiteral(u"조직도 이동"));
  CRect frame;
  first->GetWindowRect(&frame);
  EXPECT_EQ(frame.Size(), CSize(250, 200));
  // Choice 1 is "into" and belongs to Radio(1); Radio(0) is "above".
  EXPECT_EQ(view->Choice(), 1);
  EXPECT_EQ(view->Radio(1).GetCheck(), BST_CHECKED);
  EXPECT_EQ(view->Radio(0).GetCheck(), BST_UNCHECKED);
  // Picks "above" before cancelling, so the next drop can show that neither the move nor the
  // choice survived.
  view->SendMessage(WM_COMMAND, CMoveGroupView::kAbove);
  view->SendMessage(WM_COMMAND, CMoveGroupView::kCancel);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !first->IsWindowVisible(); }));
  EXPECT_TRUE(first->GetSafeHwnd() != 0) << "closing hides the picker";

  // Above: B before A. A cancelled answer would have moved C first (posts keep order).
  view = dropOnBody("21", "20");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(tree.Drops().MovePicker(), first) << "one picker for every drop";
  EXPECT_EQ(view->Choice(), 1) << "each drop starts on into";
  view->SendMessage(WM_COMMAND, CMoveGroupView::kAbove);
  EXPECT_EQ(view->Radio(0).GetCheck(), BST_CHECKED);
  EXPECT_EQ(view->Radio(1).GetCheck(), BST_UNCHECKED);
  view->SendMessage(WM_COMMAND, CMoveGroupView::kOk);
  // The answer is carried out through the message queue, so the test pumps until the order
  // changes. Had the cancelled drop gone through, C would stand before A and the next check would
  // fail.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return before("21", "20"); }));
  EXPECT_TRUE(before("20", "22")) << "the cancelled drop moved nothing";

  // Below: B after C.
  view = dropOnBody("21", "22");
  ASSERT_NE(view, nullptr);
  view->SendMessage(WM_COMMAND, CMoveGroupView::kBelow);
  view->SendMessage(WM_COMMAND, CMoveGroupView::kOk);
  // From B, A, C, putting B below C gives A, C, B.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return before("22", "21"); }));

  // Untouched: into A.
  view = dropOnBody("22", "20");
  ASSERT_NE(view, nullptr);
  const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  if (!shots.isEmpty()) {
    QDir().mkpath(shots);
    qvtest::PumpFor(100);
    tree.Drops().MovePicker()->GetWidget()->grab().toImage().save(shots + "/group_move_picker.png");
  }
  view->SendMessage(WM_COMMAND, CMoveGroupView::kOk);
  // "Into" changes the group's parent, not just its order, so this waits for C's parentId to
  // become A's id.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return tree.FindGroup("22")->parentId == "20"; }));
  EXPECT_EQ(tree.Drops().MovePicker(), first);
  // SetUp and TearDown in this fixture leave groupOrderMode alone, so the test puts it back
  // itself.
  qv::SiteProfile().With([](SiteProfileValues& v) { v.groupOrderMode = 1; });
}

}  // namespace
