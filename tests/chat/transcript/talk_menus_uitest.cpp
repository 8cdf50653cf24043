// The transcript's right-click menus, their actions, the keys of the reading cursor,
// the ends of downloads and the drops, over the real store and real widgets; boxes,
// openers and speech are recorded.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <map>

#include "chat/transcript/line_shell.h"
#include "chat/transcript/member_phone_entries.h"
#include "chat/transcript/talk_joiner_list.h"
#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_fixture.h"
#include "chat/window/pending_attachments.h"
#include "chat/window/talk_input_messages.h"
#include "common/messenger_mgr.h"
#include "common/user_ids_and_names.h"
#include "net/phone_actions.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/shell_shortcuts.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "platform/menu.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "storage/org_records.h"
#include "storage/talk_record.h"
#include "ui/skin/gdi_mgr.h"

namespace {

using talktest::TalkViewTest;

// What an alert box was asked to show. The replies are the strings that come back with the user's
// answer, and answerWindow is the window that gets it.
struct Box {
  CString text;
  CStringArray replies;
  HWND answerWindow = 0;
};

// A copy of a menu entry, so that the checks can run after the menu has closed.
struct MenuItem {
  UINT id;
  bool enabled;
  std::vector<MenuItem> sub;
};

// Reads a menu into plain values, going down into sub-menus. An entry that opens a sub-menu and
// has no id is kept as 0, which is why the expected lists below end in 0.
std::vector<MenuItem> ItemsOf(QMenu* menu) {
  std::vector<MenuItem> items;
  for (QAction* action : menu->actions()) {
    // Separators and entries with neither an id nor a sub-menu offer nothing to choose and would
    // only disturb the expected lists.
    if (action->isSeparator() || (action->data().toUInt() == 0 && action->menu() == nullptr)) continue;
    MenuItem item{action->data().isValid() ? action->data().toUInt() : 0u, action->isEnabled(), {}};
    if (action->menu() != nullptr) item.sub = ItemsOf(action->menu());
    items.push_back(item);
  }
  return items;
}

std::vector<UINT> Ids(const std::vector<MenuItem>& items) {
  std::vector<UINT> ids;
  for (const MenuItem& item : items) ids.push_back(item.id);
  return ids;
}

// Fixture that replaces the alert boxes, pickers, note window, file openers and speech with
// recorders. An action's effect is then read from these lists or from the messages parent_
// received.
class TalkMenusTest : public TalkViewTest {
 protected:
  void SetUp() override {
    // The base comes first, since it provides the view_ that the last line of this method uses.
    TalkViewTest::SetUp();
    // Returning nullptr means that no window opens, so a case never waits for a user. The replies
    // are kept for checks on what an answer would carry.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      boxes_.push_back({p.text, p.replies, p.answerWindow});
      return nullptr;
    });
    WindowOpeners openers;
    openers.openSelectTalkUser = [this](const CString& path, const CString& text, HWND) {
      pickers_ << path + "|" + text;
      return HWND(0);
    };
    openers.openSelectUser = [this](const CString& title, HWND, HWND) {
      pickers_ << "users:" + title;
      return HWND(0);
    };
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& p) {
      notes_.push_back(p);
      return HWND(0);
    };
    InstallWindowOpeners(openers);
    LineShellServices shell;
    shell.openFile = [this](const CString& path) { opened_ << path; };
    shell.selectInFolder = [this](const CString& path) { opened_ << "select:" + path; };
    InstallLineShellServices(shell);
    qv::SetSpeechService([this](const CString& text) { spoken_ << text; });
    // Two members, of whom kim is the user, make this a 1:1 room.
    view_->SetRoomMembers("kim,lee", "Kim,Lee");
  }
  // The recorders capture this object, so they are all replaced before it goes. The posted objects
  // are freed before the base is torn down, while parent_ still holds their messages.
  void TearDown() override {
    qv::SetPopupMenuHook(nullptr);
    qv::SetSpeechService({});
    InstallLineShellServices(LineShellServices{});
    InstallWindowOpeners(WindowOpeners{});
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    store_->Directory().Clear();
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, 0);
    TakePosted();
    TalkViewTest::TearDown();
  }
  // A line whose bubble spans x 100..300.
  int AddLine(const CString& sender, const CString& text, const CString& key, const CString& readCount = "1") {
    TalkLineArgs line = Line(sender, text, key);
    line.readCount = readCount;
    view_->InsertChatLine(kRecordKindChatLine, line);
    // Looked up by id because the key decides the place, so the new line need not be the last row.
    const int row = view_->FindLineRow(line.chatId);
    // The extents are set by hand to give the click tests fixed edges that do not depend on the
    // width of the text.
    view_->SetItemText(row, kTalkExtentLeft, "100");
    view_->SetItemText(row, kTalkExtentRight, "300");
    return row;
  }
  // Right-clicks the row at x; records the menu and chooses `choose` (0: dismissed).
  std::vector<MenuItem> RightClick(int row, int x, UINT choose = 0) {
    std::vector<MenuItem> items;
    // The hook gets the menu in place of a user. An id that is not in the menu closes it, the same
    // as choosing nothing.
    qv::SetPopupMenuHook([&](QMenu* menu) {
      items = ItemsOf(menu);
      QAction* chosen = choose != 0 ? qv::FindMenuAction(menu, choose) : nullptr;
      if (chosen != nullptr) chosen->trigger();
      else menu->close();
    });
    // The row travels in wParam and the point, packed as x and y, in lParam.
    view_->SendMessage(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), MAKELPARAM(x, 5));
    // The hook refers to locals of this call and must be gone before it returns.
    qv::SetPopupMenuHook(nullptr);
    // Lets the messages posted by the chosen action reach the parent before the caller checks
    // them.
    listtest::PumpFor(20);
    return items;
  }
  // The texts of the posted heap messages of a kind, freed.
  CStringArray TakeOwnedTexts(UINT message) {
    listtest::PumpFor(20);
    CStringArray out;
    for (const auto& sent : parent_.Of(message)) out << qv::TakePostedValue<CString>(sent.wParam);
    // The objects are freed by now, so their messages must be forgotten; taking them again would
    // free them twice.
    parent_.Forget();
    return out;
  }
  // The lines and attachments the transcript handed the chat view to send.
  CStringArray TakeSentLines() {
    listtest::PumpFor(20);
    CStringArray out;
    for (const auto& sent : parent_.Of(UM_SEND_TALK)) {
      const TalkLineToSend line = qv::TakePostedValue<TalkLineToSend>(sent.wParam);
      // Each line adds two entries, the text and its attachment, with an empty string for a line
      // without one.
      out << line.line << line.attachment.value_or(CString());
    }
    parent_.Forget();
    return out;
  }
  // Frees what the view posted and no case took. The type has to match the message, and a case
  // that takes an object itself calls Forget() so that it is not freed again here.
  void TakePosted() {
    listtest::PumpFor(20);
    for (const auto& sent : parent_.Of(UM_START_LINE_DOWNLOAD)) qv::TakePosted<LineDownloadRequest>(sent.wParam);
    for (const auto& sent : parent_.Of(UM_TALK_DOWNLOAD_DONE)) delete reinterpret_cast<TALK_RECORD*>(sent.wParam);
    for (const auto& sent : parent_.Of(UM_REPLY_TO_LINE)) qv::TakePosted<CString>(sent.wParam);
    for (const auto& sent : parent_.Of(UM_LINE_DELETED_FOR_ALL)) qv::TakePosted<LineDeletion>(sent.wParam);
    for (const auto& sent : parent_.Of(UM_SEND_TALK)) qv::TakePosted<TalkLineToSend>(sent.wParam);
    parent_.Forget();
  }
  void Answer(WPARAM answer) {
    ASSERT_FALSE(boxes_.empty());
    qv::SendOwnedInLParam(view_->GetSafeHwnd(), UM_PEER_ANSWER, answer, std::make_unique<CStringArray>(boxes_.back().replies));
  }
  void PutUser(const CString& id, const CString& info, const CString& right1 = "0", const CString& status = "1") {
    User u;
    u.id = id;
    u.status = status;
    u.info = info;
    // phoneStatus2 keeps its default here, and with that the photo menu's extension 90001 is not
    // dialled.
    u.phoneStatus = right1;
    store_->Directory().PutUser(u);
  }
  // Changes the transcript menu values in place, so a case can set one switch or put all of them
  // back to their defaults.
  void Menus(const std::function<void(SiteTranscriptMenuValues&)>& change) {
    qv::SiteValues().With([&](SiteEditionValues& v) { change(v.transcriptMenus); });
  }

  std::vector<Box> boxes_;
  // Holds both pickers' calls: path and text joined by "|" for a talk, and "users:" with the title
  // for a choice of users.
  CStringArray pickers_;
  std::vector<OPEN_MESSAGE_PARAM> notes_;
  // A path alone was opened; one with "select:" before it was shown in its folder.
  CStringArray opened_;
  CStringArray spoken_;
};

// The line menu's items by the switches and the line: which ids show, which are grey,
// and what the delete sub-menu holds.
TEST_F(TalkMenusTest, TheLineMenuFollowsTheSwitchesAndTheLine) {
  // Item 1004, delete for everyone, can be chosen only for an own line that somebody has not read.
  // For another's line or a read count of 0 it is grey, and in a read-only room or with
  // READ_COMPLETE_LEVEL NONE it is not offered at all.
  struct Case {
    const char* name;
    std::function<void()> setUp;
    const char* sender;
    const char* text;
    const char* readCount;
    std::vector<UINT> top;
    std::vector<UINT> deleteItems;  // the sub-menu "삭제"
    bool deleteForAllEnabled;
  };
  const std::vector<Case> cases = {
      {"own unread text", {}, "kim", "hello", "1", {1000, 1001, 1002, 1007, 0}, {1003, 1004}, true},
      {"an attachment prints but is not copied",
       {},
       "kim",
       "ATTACH://5/home/a.txt",
       "1",
       {1001, 1002, 1007, 0},
       {1003, 1004},
       true},
      {"another's line", {}, "lee", "hello", "1", {1000, 1001, 1002, 1007, 0}, {1003, 1004}, false},
      {"an own line every member read", {}, "kim", "hello", "0", {1000, 1001, 1002, 1007, 0}, {1003, 1004}, false},
      {"copy restricted",
       [this] { Menus([](auto& m) { m.copyRestricted = true; }); },
       "kim",
       "hello",
       "1",
       {0},
       {1003, 1004},
       true},
      {"read-only",
       [this] { view_->Room().canWrite = FALSE; },
       "kim",
       "hello",
       "1",
       {1000, 1001, 1002, 1007, 0},
       {1003},
       false},
      {"READ_COMPLETE_LEVEL NONE",
       [this] { folders_.Installed("Client.ini", "TALK", "READ_COMPLETE_LEVEL", "NONE"); },
       "kim",
       "hello",
       "1",
       {1000, 1001, 1002, 1007, 0},
       {1003},
       false},
      {"notice menu",
       [this] { Menus([](auto& m) { m.noticeMenu = true; }); },
       "kim",
       "hello",
       "1",
       {1000, 1001, 1002, 1007, 1008, 0},
       {1003, 1004},
       true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A setting written for the case before could still be in the cache.
    ClearIniValueCache();
    MakeView();
    Menus([](auto& m) { m = SiteTranscriptMenuValues{}; });
    // Runs after MakeView and the reset, because the read-only case changes the room of the new
    // view and others set a switch the reset would undo.
    if (c.setUp) c.setUp();
    // The number makes each key and so each chat id different, and zeros fill it to 18 digits: n =
    // 3 gives 202601011000030000.
    const int row = AddLine(c.sender, c.text, QString("2026010110000%1").arg(n++).leftJustified(18, '0'), c.readCount);
    const std::vector<MenuItem> items = RightClick(row, 200);
    EXPECT_EQ(Ids(items), c.top);
    ASSERT_FALSE(items.empty());
    // The delete sub-menu is the last entry in every case, also where copying is restricted and it
    // is the only one.
    EXPECT_EQ(Ids(items.back().sub), c.deleteItems);
    // Index 1 exists only when delete for everyone is offered.
    if (c.deleteItems.size() == 2) {
      EXPECT_EQ(items.back().sub[1].enabled, c.deleteForAllEnabled);
    }
    // Undoes the NONE case; the cache is cleared at the start of the next round, so the value
    // counts from there.
    folders_.Installed("Client.ini", "TALK", "READ_COMPLETE_LEVEL", "EVERYONE");
  }
}

// In the face people see (맑은 고딕, drawn by its substitute), a line's menu shows each
// item's text whole, with room after it before the menu's frame (as much as a row
// without a check margin has before its text).
TEST_F(TalkMenusTest, TheLineMenusItemsShowWhole) {
  // The same face is set for the menu and used below to measure, so the drawn width and the
  // expected width can be compared.
  const CString face = QStringLiteral(u"맑은 고딕");
  qv::SiteValues().With([&](SiteEditionValues& v) { v.defaultFontFace = face; });
  const int row = AddLine("kim", "hello", "202601011000000000");
  const std::map<UINT, CString> texts = {{1000, QStringLiteral(u"복사하기")}, {1001, QStringLiteral(u"인쇄하기")}};
  std::map<UINT, QImage> rows;
  // The picture is taken inside the hook, while the menu exists and its entries have their places.
  // RightClick would set a hook of its own, so the message is sent directly.
  qv::SetPopupMenuHook([&](QMenu* menu) {
    const QImage picture = menu->grab().toImage();
    for (QAction* action : menu->actions())
      if (texts.count(action->data().toUInt()) != 0) rows[action->data().toUInt()] = picture.copy(menu->actionGeometry(action));
    menu->close();
  });
  view_->SendMessage(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), MAKELPARAM(200, 5));
  qv::SetPopupMenuHook(nullptr);
  // Without both pictures the loop below would pass with an item unchecked.
  ASSERT_EQ(rows.size(), texts.size());
  CUFont* menuFont = GETSINGLE(CGdiMgr).GetFont(16, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20, face);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  for (const auto& [id, picture] : rows) {
    // Looks for the leftmost and rightmost column with a dark pixel, which are the ends of the
    // drawn text.
    int first = -1, last = -1;
    for (int x = 0; x < picture.width(); ++x)
      for (int y = 0; y < picture.height(); ++y)
        if (picture.pixelColor(x, y).lightness() < 160) {
          if (first < 0) first = x;
          last = x;
        }
    const CString text = texts.at(id);
    ASSERT_GE(first, 0) << text.toStdString();
    // Drawn glyphs may be a little narrower than the measured advance, hence the three pixels of
    // slack. A cut text falls short by more.
    EXPECT_GE(last - first + 1, menuFont->GetTextExtent(&dc, text).cx - 3) << text.toStdString() << " is cut";
    // Counts the columns right of the last dark one: a picture 120 wide with its last dark column
    // at 112 leaves exactly 7.
    EXPECT_GE(picture.width() - 1 - last, 7) << text.toStdString() << " runs into the frame";
  }
}

// Both edges of the bubble open the line menu; one pixel outside opens the background
// menu, whose only item selects every row.
TEST_F(TalkMenusTest, TheBubblesEdgesCountAndOnePixelOutsideIsTheBackground) {
  const int row = AddLine("lee", "hello", "202601011000000000");
  // AddLine sets the bubble from 100 to 300 and both ends belong to it. The id 1000 is used in
  // both menus, so a list holding 1000 alone marks the background.
  EXPECT_EQ(Ids(RightClick(row, 100)).front(), 1000u);
  EXPECT_GT(RightClick(row, 300).size(), 2u);
  EXPECT_EQ(Ids(RightClick(row, 99)), std::vector<UINT>{1000});
  EXPECT_EQ(Ids(RightClick(row, 301)), std::vector<UINT>{1000});
  // The same id that copies in the line menu selects the rows here.
  RightClick(row, 301, 1000);
  EXPECT_TRUE(view_->IsRowSelected(row));
}

// SITE11: a right click on the sender's photo offers the sender's actions and numbers
// (the extension first); an extension without its right does nothing, CALL_QUESTION
// "N" dials at once, otherwise the "Call" question asks first.
TEST_F(TalkMenusTest, ThePhotoMenuOffersTheSendersNumbersAndKeepsTheirRights) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.popupStyle = 1; });
  // A call request goes to the main window, so parent_ takes that part and records UM_MAKE_CALL.
  CMessengerMgr::GetInstance().SetMainWnd(parent_.GetSafeHwnd());
  // The user's info is one text of pieces joined by "#". Pieces 22 and 23 hold the two numbers
  // this menu shows.
  QStringList pieces(25, QString());
  pieces[0] = "Lee";
  pieces[1] = "Manager";
  pieces[22] = "02-1234-5678";
  pieces[23] = "123-4567";
  PutUser("lee", pieces.join('#'));
  AddLine("lee", "hello", "202601011000000000");
  // Painting records the click areas, so the photo's place is known only after a redraw.
  view_->redraw();
  const ClickArea* photo = nullptr;
  for (std::size_t i = 0; i < view_->PaintAreas().click.size(); ++i)
    if (view_->PaintAreas().click[i].kind == kClickSenderPhoto) photo = &view_->PaintAreas().click[i];
  ASSERT_NE(photo, nullptr);
  const CPoint at = photo->rect.CenterPoint();
  const int row = view_->FindLineRow("lee_202601011000000000");
  // Does what RightClick does, but at the photo's centre, since both coordinates matter here.
  const auto click = [&](UINT choose) {
    std::vector<MenuItem> items;
    qv::SetPopupMenuHook([&](QMenu* menu) {
      items = ItemsOf(menu);
      QAction* chosen = choose != 0 ? qv::FindMenuAction(menu, choose) : nullptr;
      if (chosen != nullptr) chosen->trigger();
      else menu->close();
    });
    view_->SendMessage(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), MAKELPARAM(at.x, at.y));
    qv::SetPopupMenuHook(nullptr);
    listtest::PumpFor(20);
    return items;
  };
  const std::vector<MenuItem> items = click(0);
  EXPECT_EQ(Ids(items), (std::vector<UINT>{32804, 32803, 32802, 0, 32873}));
  // Guards the use of index 3, the sub-menu with the numbers.
  ASSERT_EQ(items.size(), 5u);
  // Piece 22 has the id 90000 and piece 23 the id 90001; the seven-digit extension is listed first
  // although its piece comes later.
  EXPECT_EQ(Ids(items[3].sub), (std::vector<UINT>{90001, 90000}));
  // The extension lacks its right, so choosing it brings neither a question nor a call.
  click(90001);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(parent_.Of(UM_MAKE_CALL).empty());
  click(90000);
  ASSERT_EQ(boxes_.size(), 1u);
  // The question carries its own name and the number, so the answer can be acted on without any
  // other state. It comes back to the view.
  EXPECT_EQ(boxes_[0].replies, (CStringArray{"Call", "02-1234-5678"}));
  EXPECT_EQ(boxes_[0].answerWindow, view_->GetSafeHwnd());
  // From here on the number is dialled without asking: the count of boxes stays at 1 and the call
  // arrives at once.
  folders_.Installed("Client.ini", "CLIENT", "CALL_QUESTION", "N");
  ClearIniValueCache();
  click(90000);
  EXPECT_EQ(boxes_.size(), 1u);
  const auto calls = parent_.Of(UM_MAKE_CALL);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(qv::TakePostedValue<CallRequest>(calls[0].wParam).number, "02-1234-5678");
  parent_.Forget();
  // The messenger manager is shared by all cases, so it must not keep a window that is about to
  // go.
  CMessengerMgr::GetInstance().SetMainWnd(0);
}

// Numbers without repeats, a seven-digit extension before the longer number, piece 5
// last; an extension without its call right is not dialled.
TEST(MemberPhoneEntries, OrderRepeatsAndCallRights) {
  // Piece 24 repeats the number of piece 22 and is dropped, so four filled pieces give three
  // entries. Piece 5 comes last, with the id 90003.
  QStringList pieces(25, QString());
  pieces[5] = "010-9999-0000";
  pieces[22] = "02-1234-5678";
  pieces[23] = "123-4567";
  pieces[24] = "02-1234-5678";
  const std::vector<INDEX_AND_PHONE> entries = BuildPhoneEntries(pieces.join('#'));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].id, 90001u);
  EXPECT_EQ(entries[0].number, "123-4567");
  EXPECT_EQ(entries[1].id, 90000u);
  EXPECT_EQ(entries[2].id, 90003u);
  User user;
  // phoneStatus2 is the right that counts for the extension: "0" refuses it and "1" allows it.
  user.phoneStatus2 = "0";
  EXPECT_FALSE(MayDialNumber(user, 90001, "123-4567"));
  user.phoneStatus2 = "1";
  EXPECT_TRUE(MayDialNumber(user, 90001, "123-4567"));
  EXPECT_TRUE(MayDialNumber(user, 90000, "02-1234-5678"));
  EXPECT_EQ(FillMemberQuestion("[USERNAME] [[USERPOSITION]]!", "Lee#Manager"), "Lee [Manager]!");
  // Without a position the brackets written around it go too; the space before them stays, which
  // gives "Lee !".
  EXPECT_EQ(FillMemberQuestion("[USERNAME] [[USERPOSITION]]!", "Lee"), "Lee !");
}

// Delete for everyone: the chat view is told with the deletion time of the key format,
// the store and the row show the deleted text.
TEST_F(TalkMenusTest, DeleteForEveryoneMarksStoreAndRowInBothTimeFormats) {
  for (bool milliseconds : {true, false}) {
    SCOPED_TRACE(milliseconds);
    // The mode is set before the line is made, as it decides the form of the deletion time checked
    // below.
    SetMillisecondTimeKeyMode(milliseconds);
    const CString key = milliseconds ? "202601011000000000" : "202601011100000000";
    TalkLineArgs line = Line("kim", "bye", key);
    // The line is stored under the same id that AddLine gives the row, sender and key joined, so
    // one deletion can reach both.
    ASSERT_TRUE(store_->InsertChatWithThread(line.chatId, room_, "kim", "Kim", "", key, "bye", "Y", "N", 1));
    const int row = AddLine("kim", "bye", key);
    RightClick(row, 200, 1004);
    listtest::PumpFor(20);
    CStringArray told;
    for (const auto& sent : parent_.Of(UM_LINE_DELETED_FOR_ALL)) {
      const LineDeletion deletion = qv::TakePostedValue<LineDeletion>(sent.wParam);
      told << deletion.chatId << deletion.deletedAt;
    }
    parent_.Forget();
    // Each deletion adds its id and its time, so two entries mean the parent was told once.
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0], line.chatId);
    // The millisecond form has 17 digits. The other has 18 and ends in "00" and the time zone's
    // hours, so nine hours give "0009".
    EXPECT_EQ(told[1].size(), milliseconds ? 17 : 18);
    if (milliseconds) {
      EXPECT_TRUE(told[1].endsWith("000"));
    } else {
      EXPECT_EQ(told[1].right(4), QString::asprintf("00%02d", GetTimeZoneHours()));
    }
    EXPECT_EQ(view_->GetItemText(row, kTalkDeleted), "Y");
    EXPECT_EQ(view_->GetItemText(row, kTalkContent), kDeletedLineText);
    EXPECT_EQ(store_->GetTalkContent(room_, line.chatId, false), kDeletedLineText);
  }
  // The mode is shared by all cases and is put back for the next one.
  SetMillisecondTimeKeyMode(false);
}

// Without the right nothing is deleted and the user is told.
TEST_F(TalkMenusTest, DeleteForEveryoneNeedsItsPermission) {
  // 0x80 is the flag that blocks deleting for everyone. The item can still be chosen, and the
  // refusal comes when its action runs.
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, 0x80);
  const int row = AddLine("kim", "bye", "202601011000000000");
  RightClick(row, 200, 1004);
  listtest::PumpFor(20);
  EXPECT_TRUE(parent_.Of(UM_LINE_DELETED_FOR_ALL).empty());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QString::fromUtf16(u"해당 권한이 없습니다."));
  EXPECT_EQ(view_->GetItemText(row, kTalkDeleted), "N");
}

// The reply text: sender, name, time key, the text without its font tag and earlier
// quote with "`" kept apart, and the line id.
TEST_F(TalkMenusTest, TheReplyQuotesTheBareText) {
  // This text has an earlier quote in front of its FONT tag. The quote is cut and the tag stays,
  // while the second line below, which starts with the tag, loses it.
  const int row = AddLine("lee", "<REPLY q|x!#%><FONT face=a>a`b", "202601011000000000");
  view_->StartReply(row);
  const CStringArray told = TakeOwnedTexts(UM_REPLY_TO_LINE);
  ASSERT_EQ(told.size(), 1);
  // The fields are separated by tabs and end with the line's id. The grave accent is written as
  // {GRAVE}.
  EXPECT_EQ(told[0], "lee\tlee_name\t202601011000000000\t<FONT face=a>a{GRAVE}b\tlee_202601011000000000");
  EXPECT_EQ(view_->Quotes().repliedRow, row);
  const int fontRow = AddLine("lee", "<FONT face=a>hi`", "202601011000000001");
  view_->StartReply(fontRow);
  // value(0) gives an empty text when nothing was posted, so the check fails without reading past
  // the end.
  EXPECT_TRUE(TakeOwnedTexts(UM_REPLY_TO_LINE).value(0).contains("\thi{GRAVE}\t"));
}

// A reply that goes out keeps the row chosen for it under the answered line's id; a
// second reply without a new choice keeps no row.
TEST_F(TalkMenusTest, ASentReplyKeepsTheChosenRowUnderTheAnsweredLine) {
  AddLine("kim", "first", "202601011000000000");
  const int row = AddLine("lee", "question", "202601011000000001");
  // StartReply notes the row as repliedRow, and TakePendingRow moves it to keyRows under the
  // answered line's id. The note is cleared by that, so it serves one reply.
  view_->StartReply(row);
  TakeOwnedTexts(UM_REPLY_TO_LINE);
  view_->TakePendingRow("lee_202601011000000001");
  EXPECT_EQ(view_->Quotes().keyRows.value("lee_202601011000000001", -1), row);
  EXPECT_EQ(view_->Quotes().repliedRow, -1) << "no row pending once the reply went out";
  view_->TakePendingRow("kim_202601011000000000");
  // The second call finds no row noted and must make no entry, or a quote would lead to the wrong
  // line.
  EXPECT_EQ(view_->Quotes().keyRows.value("kim_202601011000000000", -1), -1);
  EXPECT_EQ(view_->Quotes().keyRows.value("lee_202601011000000001", -1), row) << "an earlier key keeps its row";
  EXPECT_EQ(view_->Quotes().keyRows.value("never", -1), -1);
}

// An attachment never downloaded is not forwarded; a text line opens the picker.
TEST_F(TalkMenusTest, AFileNeverDownloadedIsNotForwarded) {
  const int file = AddLine("lee", "ATTACH://5//nowhere/a.txt", "202601011000000000");
  // Item 1002 forwards a line. No downloaded file is there to pass on, so the user is told and no
  // picker opens.
  RightClick(file, 200, 1002);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QString::fromUtf16(u"파일 다운로드 후 다시 시도해주세요."));
  EXPECT_TRUE(pickers_.isEmpty());
  const int text = AddLine("lee", "hello", "202601011000000001");
  RightClick(text, 200, 1002);
  // The picker is given the line's id and the room, from which the text can be found, and not the
  // text itself.
  EXPECT_EQ(pickers_, CStringArray{"lee_202601011000000001|" + room_});
}

// Up and Down: the first press reads the newest line, the cursor stays within the
// rows, every move speaks "name\ntext\ntime".
TEST_F(TalkMenusTest, TheReadingCursorWalksAndSpeaksTheLines) {
  AddLine("lee", "<FONT face=a>first", "202601011000000000");
  AddLine("kim", "ATTACH://5/home/pic.png", "202601011200000000");
  // Passes a key press through PreTranslateMessage, where the view takes it before normal
  // handling; true means it was used.
  const auto press = [this](UINT key) {
    MSG msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    return view_->PreTranslateMessage(&msg);
  };
  const int last = view_->GetRowCount() - 1;
  spoken_.clear();  // what the new lines said
  EXPECT_TRUE(press(VK_UP));
  EXPECT_EQ(view_->Keys().readingRow, last);
  // The cursor is on the newest line already, so Down leaves it there.
  EXPECT_TRUE(press(VK_DOWN));
  EXPECT_EQ(view_->Keys().readingRow, last);
  // From the last row, as many presses as its number reach row 0. The two extra ones show that the
  // cursor stops there.
  for (int i = 0; i < last + 2; ++i) press(VK_UP);
  EXPECT_EQ(view_->Keys().readingRow, 0);
  ASSERT_GE(spoken_.size(), 3);
  // A picture line is read as the word for a photo and not by its path.
  EXPECT_EQ(spoken_[0], "kim_name\n" + QString::fromUtf16(u"사진") + "\n" + view_->GetItemText(last, kTalkTimeText));
  const int firstLine = view_->FindLineRow("lee_202601011000000000");
  EXPECT_TRUE(spoken_.contains("lee_name\nfirst\n" + view_->GetItemText(firstLine, kTalkTimeText)));
  // The row being read is also the only selected one.
  EXPECT_EQ(view_->GetSelectedRows(), std::vector<int>{0});
}

// Left, Right and Enter walk the buttons a file line's paint recorded; Enter on
// "폴더열기" shows the file in its folder as a click on it does.
TEST_F(TalkMenusTest, EnterOnTheFolderButtonShowsTheFileAsAClickDoes) {
  const QString folder = qv::NativePath(GetTalkDownloadFolder());
  QDir().mkpath(folder);
  // The file really exists with the five bytes that the line's text states, so the row is painted
  // as a downloaded file with its buttons.
  QFile file(folder + "/report.txt");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("12345");
  file.close();
  const CString path = GetTalkDownloadFolder() + "/report.txt";
  AddLine("kim", "ATTACH://5/" + path, "202601011000000000");
  // The keys walk the areas recorded by this paint; without it there would be no button to reach.
  view_->redraw();
  const int row = view_->FindLineRow("kim_202601011000000000");
  // Left, Right and Enter act on the selected row, so it is chosen first.
  view_->SelectSingleRow(row);
  const auto press = [this](UINT key) {
    MSG msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    view_->PreTranslateMessage(&msg);
  };
  // The kinds in the order they were recorded, which is the order the keys walk. The folder
  // button's index is thus the number of Right presses needed from the first button.
  std::vector<int> kinds;
  for (std::size_t i = 0; i < view_->PaintAreas().click.size(); ++i)
    if (view_->PaintAreas().click[i].key == "kim_202601011000000000")
      kinds.push_back(view_->PaintAreas().click[i].kind);
  const auto folderButton = std::find(kinds.begin(), kinds.end(), static_cast<int>(kClickOpenFolder));
  ASSERT_NE(folderButton, kinds.end());
  spoken_.clear();
  press(VK_LEFT);  // stays on the first button and says it again
  for (auto it = kinds.begin(); it != folderButton; ++it) press(VK_RIGHT);
  EXPECT_EQ(spoken_.back(), QString::fromUtf16(u"폴더열기"));
  press(VK_RETURN);
  listtest::PumpFor(30);
  EXPECT_EQ(opened_, CStringArray{"select:" + path});
}

// A file the server did not have is quiet during the start-up, told later, never for a
// picture line; a finished run's download opens once.
TEST_F(TalkMenusTest, DownloadEndsAreToldAfterStartUpAndRunsOpenOnce) {
  AddLine("lee", "ATTACH://5/x/a.txt", "202601011000000000");
  // An end is a path and a line id. A file not found comes with an empty path and "[NotFound]"
  // before the id.
  const auto done = [this](const CString& path, const CString& key) {
    qv::SendOwned(view_->GetSafeHwnd(), UM_TALK_DOWNLOAD_DONE, std::make_unique<TransferEnd>(TransferEnd{path, key}));
  };
  // The first half checks the quiet time, so it must still be running here.
  ASSERT_TRUE(view_->Paging().startupQuiet);
  done(CString(), "[NotFound]lee_202601011000000000");
  EXPECT_TRUE(boxes_.empty());
  // This timer ends the quiet time: the same end that made no box before it makes one after it.
  view_->SendMessage(WM_TIMER, 1000, 0);
  done(CString(), "[NotFound]lee_202601011000000000");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QString::fromUtf16(u"서버에 파일이 존재하지 않습니다"));
  // A run: the download is asked for and opened when it arrives, once.
  qv::SendOwned(view_->GetSafeHwnd(), UM_LINE_ACTION, std::make_unique<CString>("lee_202601011000000000"), kClickRun);
  // Running a file that is not here puts its path on the pending list and asks for the download.
  ASSERT_EQ(view_->Transfers().pendingDownloads.size(), 1);
  const CString path = view_->Transfers().pendingDownloads[0];
  done(path, "lee_202601011000000000");
  // The first end opened the file and took its path off the list, so a second one for the same
  // path opens nothing.
  done(path, "lee_202601011000000000");
  EXPECT_EQ(opened_, CStringArray{path});
  listtest::PumpFor(20);
  // Of the four ends sent, two are passed on to the parent. Their records are freed in TearDown.
  EXPECT_EQ(parent_.Of(UM_TALK_DOWNLOAD_DONE).size(), 2u);
}

// "send the file to users" of a file not here asks; the download then reaches the
// picker, not the shell.
TEST_F(TalkMenusTest, APassOnDownloadReachesThePickerWithoutRunning) {
  AddLine("lee", "ATTACH://5/x/b.txt", "202601011000000000");
  // Stands for a yes to the download question. The replies bring back the question's name, the
  // line's id and its text.
  qv::SendOwnedInLParam(view_->GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"Download", "lee_202601011000000000", "ATTACH://5/x/b.txt"}));
  listtest::PumpFor(20);
  ASSERT_EQ(parent_.Of(UM_START_LINE_DOWNLOAD).size(), 1u);
  const CString path = GetTalkDownloadFolder() + "/b.txt";
  qv::SendOwned(view_->GetSafeHwnd(), UM_TALK_DOWNLOAD_DONE,
                std::make_unique<TransferEnd>(TransferEnd{path, "lee_202601011000000000"}));
  // The download was asked for in order to pass it on, so its end opens the user picker and the
  // file is not run.
  EXPECT_TRUE(opened_.isEmpty());
  ASSERT_EQ(pickers_.size(), 1);
  EXPECT_TRUE(pickers_[0].startsWith("users:"));
  // The chosen ids come as one text with commas. They become the note's recipients, and the
  // downloaded path is remembered from the step before.
  qv::SendOwned(view_->GetSafeHwnd(), UM_FILE_TARGETS_CHOSEN, std::make_unique<UserIdsForKey>(UserIdsForKey{"lee,park", CString()}));
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0].recipientIds, (CStringArray{"lee", "park"}));
  EXPECT_EQ(notes_[0].attachPaths, CStringArray{path});
}

// Drops: two user shortcuts in a 1:1 room invite both with the room's members; the own
// room does nothing.
TEST_F(TalkMenusTest, DroppedUserShortcutsInviteWithTheRoomsMembers) {
  // Every case that drops a shortcut to invite someone goes online first and back offline at its
  // end, as the state is shared.
  GETSINGLE(CMessengerMgr).SetClientOnline(true);
  QDir().mkpath(folders_.Path("desk"));
  const CString a = CreateShortcut(folders_.Path("QuorvexUser.exe"), "u1", "type=user&id=park&name=Park", "",
                                   folders_.Path("desk"));
  const CString b = CreateShortcut(folders_.Path("QuorvexUser.exe"), "u2", "type=user&id=choi&name=Choi", "",
                                   folders_.Path("desk"));
  struct Invite {
    CStringArray ids;
    CStringArray names;
  };
  std::vector<Invite> invites;
  // Copies the two lists while the message is being handled, because wParam and lParam point to
  // arrays that belong to the sender.
  class InviteParent : public listtest::RecordingParent {
   public:
    std::vector<Invite>* out = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == UM_INVITE_USERS)
        out->push_back({*reinterpret_cast<CStringArray*>(wParam), *reinterpret_cast<CStringArray*>(lParam)});
      return RecordingParent::WindowProc(message, wParam, lParam);
    }
  } inviteParent;
  inviteParent.out = &invites;
  ASSERT_TRUE(inviteParent.Make(1000, 500));
  // The view sends its invitation to its parent, so this window takes the place of parent_ for the
  // drop.
  view_->SetParent(&inviteParent);
  CStringArray paths{a, b};
  view_->OnDropFiles(&paths);
  ASSERT_EQ(invites.size(), 1u);
  // The dropped users come first and the room's members after them, with the names in the same
  // order as the ids.
  EXPECT_EQ(invites[0].ids, (CStringArray{"park", "choi", "kim", "lee"}));
  EXPECT_EQ(invites[0].names, (CStringArray{"Park", "Choi", "Kim", "Lee"}));
  // A room whose id is the user's own is the own room, and the same drop must add no invitation.
  view_->Room().id = "kim";
  view_->OnDropFiles(&paths);
  EXPECT_EQ(invites.size(), 1u);
  // inviteParent ends with this method, so the view has to be given back to parent_ before that.
  view_->SetParent(&parent_);
  GETSINGLE(CMessengerMgr).SetClientOnline(false);
}

// SITE13: a dropped department shortcut asks the main window to invite the department
// into this room, with the shortcut's arguments; other editions ignore it.
TEST_F(TalkMenusTest, ADroppedDepartmentShortcutAsksTheMainWindowToInviteInSite13) {
  GETSINGLE(CMessengerMgr).SetClientOnline(true);
  CMessengerMgr::GetInstance().SetMainWnd(parent_.GetSafeHwnd());
  QDir().mkpath(folders_.Path("desk"));
  CStringArray paths{CreateShortcut(folders_.Path("QuorvexPart.exe"), "d1", "type=part&id=P100&name=Sales", "",
                                    folders_.Path("desk"))};
  // With the switch off the drop is ignored. The loop runs first, so a message posted late would
  // still be seen.
  view_->OnDropFiles(&paths);
  listtest::PumpFor(20);
  EXPECT_TRUE(parent_.Of(UM_INVITE_DEPARTMENT).empty());

  Menus([](auto& m) { m.site13Invites = true; });
  view_->OnDropFiles(&paths);
  // The request is posted to the main window and arrives only once messages run.
  ASSERT_TRUE(listtest::PumpUntil([&] { return !parent_.Of(UM_INVITE_DEPARTMENT).empty(); }));
  const auto posted = parent_.Of(UM_INVITE_DEPARTMENT);
  ASSERT_EQ(posted.size(), 1u);
  const DepartmentInvite invite = qv::TakePostedValue<DepartmentInvite>(posted[0].wParam);
  EXPECT_EQ(invite.shortcutArguments, "type=part&id=P100&name=Sales");
  EXPECT_EQ(invite.roomId, view_->Room().id);
  parent_.Forget();
  // The switches, the main window and the online state are shared, so each is put back.
  Menus([](auto& m) { m = SiteTranscriptMenuValues{}; });
  CMessengerMgr::GetInstance().SetMainWnd(0);
  GETSINGLE(CMessengerMgr).SetClientOnline(false);
}

// Dropped files: the exact limit goes, one byte more is refused; the allowed files go
// before the blocked-extension alert.
TEST_F(TalkMenusTest, DroppedFilesKeepTheLimitAndTellBlockedExtensionsAfter) {
  // The limit is given in megabytes: 1 allows 1048576 bytes, the size of exact.bin.
  store_->SetConfigValue("MAX_FILE_CHAT", "1");
  const QString dir = folders_.Path("drop");
  QDir().mkpath(dir);
  const auto write = [&](const QString& name, qint64 bytes) {
    QFile file(dir + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Gives the file its size without writing any content, since only the size and the name matter
    // here.
    file.resize(bytes);
    return file.fileName();
  };
  const CString exact = write("exact.bin", 1048576);
  const CString blocked = write("bad.exe", 10);
  store_->SetConfigValue("BLOCK_EXT_CHAT", "exe");
  std::vector<CString> order;
  // The first entry names the kind of payload and the rest are paths.
  view_->SendDroppedFiles(CStringArray{"DROPEVENT", exact, blocked});
  listtest::PumpFor(20);
  const auto lines = parent_.Of(UM_SEND_TALK);
  ASSERT_EQ(lines.size(), 1u);
  // The size in the line is the file's real one, followed by the full path.
  EXPECT_EQ(qv::TakePostedValue<TalkLineToSend>(lines[0].wParam).line, "ATTACH://1048576/" + exact);
  parent_.Forget();
  ASSERT_FALSE(boxes_.empty());
  EXPECT_TRUE(boxes_.back().text.endsWith("\n" + blocked)) << boxes_.back().text.toStdString();
}

// The copy-restricted edition sends a payload as one batch: every allowed file waits in
// the pending attachment list, and only the last goes to the view, its path marked "\f".
TEST_F(TalkMenusTest, CopyRestrictedDropsQueueEveryFileAndPostOnlyTheLast) {
  Menus([](auto& m) { m.copyRestricted = true; });
  // Empties the pending list first, as it is shared and could hold files of an earlier case.
  TakePendingAttachments();
  const QString dir = folders_.Path("drop");
  QDir().mkpath(dir);
  const auto write = [&](const QString& name, qint64 bytes) {
    QFile file(dir + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.resize(bytes);
    return file.fileName();
  };
  const CString first = write("a.txt", 3);
  const CString last = write("b.txt", 5);
  view_->SendDroppedFiles(CStringArray{"DROPEVENT", first, last});
  // One line stands for the whole batch. The "\f" after its path tells it from a single
  // attachment, and the files themselves are read from the pending list.
  EXPECT_EQ(TakeSentLines(), (CStringArray{"ATTACH://5/" + last, last + "\f"}));
  // Both files are there in the order of the drop, the last one included.
  EXPECT_EQ(TakePendingAttachments(), (CStringArray{first, last}));
  Menus([](auto& m) { m.copyRestricted = false; });
}

// The information barrier: availability 0 stops an invitation, 1 only a file send.
TEST_F(TalkMenusTest, TheBarrierStopsInvitationsAtZeroAndFilesBelowTwo) {
  GETSINGLE(CMessengerMgr).SetClientOnline(true);
  store_->SetConfigValue("CHINESS_WALL", "Y");
  QDir().mkpath(folders_.Path("desk"));
  CStringArray shortcut{CreateShortcut(folders_.Path("QuorvexUser.exe"), "u1", "type=user&id=park&name=Park", "",
                                       folders_.Path("desk"))};
  const QString file = folders_.Path("drop.txt");
  QFile(file).open(QIODevice::WriteOnly);
  for (int availability : {0, 1}) {
    SCOPED_TRACE(availability);
    // Each round counts its boxes from zero.
    boxes_.clear();
    User park;
    park.id = "park";
    park.talkAvailability = static_cast<std::int16_t>(availability);
    store_->Directory().PutUser(park);
    // The restricted user is now a member of the room and also the one being invited, so both
    // checks meet the same availability.
    view_->SetRoomMembers("kim,park", "Kim,Park");
    CStringArray paths = shortcut;
    view_->OnDropFiles(&paths);
    listtest::PumpFor(20);
    // 0 refuses the invitation; 1 lets it go (the chat view is sent UM_INVITE_USERS).
    EXPECT_EQ(boxes_.size(), availability == 0 ? 1u : 0u);
    // A file is refused at 0 and at 1, so nothing is sent in either round, and the last box is the
    // one about files.
    view_->SendDroppedFiles(CStringArray{"DROPEVENT", file});
    listtest::PumpFor(20);
    EXPECT_TRUE(parent_.Of(UM_SEND_TALK).empty());
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.back().text, QString::fromUtf16(u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다."));
  }
  GETSINGLE(CMessengerMgr).SetClientOnline(false);
}

// SITE11 conference rooms take MAX_FILE_CONFERENCE: the exact limit goes, one byte
// more is told; "예" to the co-editing question sends everything as plain attachments.
TEST_F(TalkMenusTest, ConferenceLimitAndThePlainAnswerToTheCoeditingQuestion) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.popupStyle = 1; });
  view_->Room().isConference = true;
  // The two limits differ on purpose: over.bin is one byte above 1 MB and well below 5 MB, so its
  // refusal shows that the conference limit is the one used.
  store_->SetConfigValue("MAX_FILE_CONFERENCE", "1");
  store_->SetConfigValue("MAX_FILE_TALK", "5");
  const QString dir = folders_.Path("drop");
  QDir().mkpath(dir);
  const auto write = [&](const QString& name, qint64 bytes) {
    QFile file(dir + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.resize(bytes);
    return file.fileName();
  };
  const CString exact = write("exact.bin", 1048576);
  const CString over = write("over.bin", 1048577);
  view_->SendDroppedFiles(CStringArray{"DROPEVENT", exact, over});
  CStringArray lines = TakeSentLines();
  // The file at the exact limit goes out with a plain path, without the mark of a batch.
  EXPECT_EQ(lines, (CStringArray{"ATTACH://1048576/" + exact, exact}));
  ASSERT_EQ(boxes_.size(), 1u);
  // The message begins with the bare file name and not with the path.
  EXPECT_TRUE(boxes_[0].text.startsWith("over.bin")) << boxes_[0].text.toStdString();
  const CString document = write("plan.docx", 10);
  // Answers the question with 1. The payload's JSON names the files for co-editing under P_File
  // and the rest under File.
  qv::SendOwnedInLParam(view_->GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{
                         "P_DROPEVENT", "{\"P_File\":[\"" + document + "\"],\"File\":[\"" + exact + "\"]}"}));
  lines = TakeSentLines();
  // Both kinds go out in the ATTACH form, the document first.
  EXPECT_EQ(lines, (CStringArray{"ATTACH://10/" + document, document, "ATTACH://1048576/" + exact, exact}));
}

}  // namespace

namespace {

// Pictures of the line menu over a transcript and of the participant menu, for the
// developer to look at (QV_SCREENSHOT_DIR set, under a real display).
TEST_F(TalkMenusTest, ScreenshotsForTheDeveloper) {
  const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  // Skips unless a folder is named, since the pictures need a real display and are judged by eye.
  if (dir.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOT_DIR is not set";
  const auto shootMenu = [&](const char* name) {
    // The folder and name are captured by value because the timer runs after this lambda has
    // returned. The menu is the timer's context, so nothing fires once it is gone.
    qv::SetPopupMenuHook([dir, name](QMenu* menu) {
      QTimer::singleShot(400, menu, [menu, dir, name] {
        // Window 0 is the whole screen, so the picture shows the menu together with the list
        // behind it.
        QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + name);
        // Without this the menu would stay open and wait for a user.
        menu->close();
      });
    });
  };
  view_->InsertChatLine(kRecordKindChatLine, Line("lee", "안녕하세요, 회의 자료 보내 드립니다.", "202601011000000000"));
  view_->InsertChatLine(kRecordKindChatLine, Line("kim", "감사합니다!", "202601011001000000"));
  view_->redraw();
  listtest::PumpFor(300);
  const int row = view_->FindLineRow("lee_202601011000000000");
  // The extents come from the real paint here, so a point 5 to the right of the left edge lies in
  // the bubble.
  const int left = view_->GetItemText(row, kTalkExtentLeft).toInt();
  shootMenu("transcript_line_menu.png");
  view_->SendMessage(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), MAKELPARAM(left + 5, 20));
  // The participant's user record is put in the directory before the list that shows it is made.
  User lee;
  lee.id = "lee";
  lee.status = "1";
  lee.info = "Lee#Manager";
  store_->Directory().PutUser(lee);
  CUTalkJoinerList joiners;
  ASSERT_TRUE(joiners.CreateList(CRect(1010, 0, 1210, 300), &parent_, 1002, 0xF9F9F9, "scrollbar_alpha_userlist.png",
                                 TRUE));
  joiners.OnInitialUpdate();
  joiners.AddJoiner("lee", "Lee Manager");
  joiners.redraw();
  listtest::PumpFor(300);
  shootMenu("participant_menu.png");
  joiners.SendMessage(UM_LIST_ROW_RCLICK, 0, 0);
  qv::SetPopupMenuHook(nullptr);
  // The list's window is closed while its parent still exists and before the local object ends.
  joiners.DestroyWindow();
}

}  // namespace
