// The commands of the first-generation note window while a note is written: the
// permission refusals, the recipient limit and the information barrier on picked
// users, attaching files (size 0, blocked names, the size limit), the note's picture,
// bold twice, folding, the sending options and the icon lists' context menus.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "alerts/alert_window.h"
#include "chat/window/emoticon_window.h"
#include "common/user_ids_and_names.h"
#include "platform/window/owned_post.h"
#include "support/event_pump.h"
#include "common/alert_box.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/user_display_names.h"
#include "common/window_factory.h"
#include "notes/note_fixture.h"
#include "notes/write/message_window1.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_services.h"
#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "support/event_pump.h"
#include "support/temp_dir.h"

namespace {

using V = CMessageView;

class MessageView1CommandsTest : public notetest::NoteUiTest {
 protected:
  // The limits and blocked names are emptied so that a test starts without them and sets just what
  // it needs. The three users differ in their note value, 2 for lee, 1 for park and 0 for choi,
  // which decides who gets past the information barrier.
  void SetUp() override {
    NoteUiTest::SetUp();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
    CUWindowFactory::GetInstance().SetNoteGeneration(1);
    InstallNoteWindowCreator();
    CUWindowFactory::GetInstance().SetAlertWindowCreator(&CreatePlainAlertWindow);
    for (const char* key : {"CHINESS_WALL", "MAX_USER_MSG", "MAX_FILE_MSG", "MAX_FILE", "USE_ADD_FILE",
                            "BLOCK_EXT_MSG", "BLOCK_EXT", "MessageViewTab"})
      store_->SetConfigValue(key, "");
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
    PutUser("lee", u"이서연#대리#개발팀#내선", 2);
    PutUser("park", u"박민수#과장#영업팀#내선", 1);
    PutUser("choi", u"최지우#사원#영업팀#내선", 0);
  }
  // The menu hook is cleared first, because the hook set by a test refers to that test's local
  // variables.
  void TearDown() override {
    qv::SetPopupMenuHook(nullptr);
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
    for (HWND window : opened_)
      if (::IsWindow(window)) ::DestroyWindow(window);
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, nullptr);
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
    NoteUiTest::TearDown();
  }
  // The info text holds name, position, department and extension separated by '#'. The one value
  // goes into both the note and the talk availability, so the two cannot disagree in these tests.
  void PutUser(const char* id, const char16_t* info, std::int16_t noteValue) {
    User user;
    user.id = id;
    user.partId = "D200";
    user.info = QString::fromUtf16(info);
    user.messageAvailability = noteValue;
    user.talkAvailability = noteValue;
    store_->Directory().PutUser(user);
  }
  // The default mode 2 with an empty key opens a new note for writing, and a key is needed for
  // showing a stored one. Null comes back when no window was made or when it is not a
  // first-generation frame.
  V* Open(int mode = 2, const CString& key = CString()) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.mode = static_cast<NoteWindowMode>(mode);
    request.key = key;
    const HWND window = OpenNoteWindowChecked(request);
    if (window == 0) return nullptr;
    opened_.push_back(window);
    auto* frame = dynamic_cast<CMessageWindow*>(CWnd::FromHandle(window));
    return frame != nullptr ? &frame->View() : nullptr;
  }
  static HWND FrameOf(V& view) { return view.GetParent()->GetSafeHwnd(); }
  // The same text over another window does not count as found, so a test has to name the right
  // owner, which is the frame for some notices and the view for others.
  static bool AlertedOver(HWND owner, const CString& text) { return FindAlertBox(text, owner) != nullptr; }
  // Ids and names are comma-separated lists in the same order. The message is sent and not posted,
  // so the result is available at once: 0 when the users were taken and 1 when the limit refused
  // them.
  static LRESULT Pick(V& view, const CString& ids, const CString& names) {
    return qv::SendOwned(view.GetSafeHwnd(), UM_ROUND_ADD_USERS, std::make_unique<UserIdsAndNames>(UserIdsAndNames{ids, names}));
  }
  static CStringArray Receivers(V& view) {
    CStringArray ids;
    view.ReceiverList().GetUserIds(ids);
    return ids;
  }
  // Resizing gives the file its exact length without writing any content, which keeps the files
  // near one megabyte cheap. An empty path is returned when the file cannot be made.
  CString MakeFile(const CString& name, qint64 size) {
    const CString path = temp_.Path() + "/" + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) return CString();
    return path;
  }

  qvtest::TempDir temp_;
  std::vector<HWND> opened_;
};

TEST_F(MessageView1CommandsTest, EachBlockedCommandIsRefusedOverTheFrameAndDoesNothing) {
  const CString refusal = QStringLiteral(u"해당 권한이 없습니다.");
  // Some commands share a bit: 0x10 covers both the picture and the added file, and 0x80 covers
  // bold, italic and colour. Each of them is sent on its own to show that the check sits in front
  // of every one of these commands.
  struct Case {
    int bit;
    UINT command;
  } cases[] = {{0x8, V::kEmoticon}, {0x10, V::kPicture}, {0x10, V::kAddFile}, {0x20, V::kCapture},
               {0x40, V::kReserve}, {0x80, V::kBold},    {0x80, V::kItalic},  {0x80, V::kColour}};
  for (const Case& c : cases) {
    V* view = Open();
    ASSERT_NE(view, nullptr);
    // Blocking starts once the window is open, so opening itself is not affected and the alert
    // must come from the command.
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, c.bit);
    view->SendMessage(WM_COMMAND, c.command, 0);
    EXPECT_TRUE(AlertedOver(FrameOf(*view), refusal)) << c.command;
    // These two values would change if the command had gone on after the alert: the font for the
    // bold command, the busy flag for those that attach something.
    EXPECT_EQ(view->FontBold(), 0) << c.command;
    EXPECT_FALSE(view->AttachBusy()) << c.command;
    if (IOpenFrame* box = FindAlertBox(refusal, FrameOf(*view))) ::DestroyWindow(box->GetFrameHwnd());
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
  }
}

// The limit applies to the union of the ids present and the ids picked. With a limit of 2, lee
// makes one, "lee,park" makes two and is accepted, and choi would make three, so the pick returns
// 1 and the list stays as it was.
TEST_F(MessageView1CommandsTest, PickedUsersCountWithThosePresentAgainstTheLimit) {
  store_->SetConfigValue("MAX_USER_MSG", "2");
  V* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Pick(*view, "lee", QStringLiteral(u"이서연")), 0);
  // lee again does not count twice: two in all is accepted.
  EXPECT_EQ(Pick(*view, "lee,park", QStringLiteral(u"이서연,박민수")), 0);
  EXPECT_EQ(Receivers(*view), CStringArray({"lee", "park"}));
  // A third is refused as a whole, together with a new one that would fit alone.
  EXPECT_EQ(Pick(*view, "choi", QStringLiteral(u"최지우")), 1);
  EXPECT_EQ(Receivers(*view), CStringArray({"lee", "park"}));
  EXPECT_TRUE(AlertedOver(FrameOf(*view),
                          QStringLiteral(u"쪽지 수신자 인원(2명)을 초과하였습니다.\r\n\r\n※ 수신자 제한 인원 대상에서 부서는 제외됩니다.")));
}

TEST_F(MessageView1CommandsTest, WithTheBarrierAndAFileUsersWithoutNoteValueTwoAreLeftOutAndNamed) {
  store_->SetConfigValue("CHINESS_WALL", "Y");
  const CString file = MakeFile("a.txt", 10);
  // In the first case lee has the value 2 and is added, while park with 1 is left out and named in
  // the notice. In the second case neither park nor choi reaches 2, so nobody is added and the
  // notice names no one.
  struct Case {
    const char* ids;
    CStringArray added;
    const char16_t* notice;
  } cases[] = {
      {"lee,park", {"lee"}, u"파일 전송이 제한된 부서의 사용자들은 제외하고 추가됩니다.\r\n\r\n [박민수 과장]"},
      {"park,choi", {}, u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다."},
  };
  for (const Case& c : cases) {
    V* view = Open();
    ASSERT_NE(view, nullptr);
    // The file has to be attached before the users are picked, because picked users are held
    // against the barrier when the note carries a file. The row count is asserted so that a failed
    // attach does not pass for a missing barrier.
    view->AttachChosenFiles({file});
    ASSERT_EQ(view->AttachList().GetRowCount(), 1);
    // The ids are passed as names too, yet the notice shows the proper name, so the text in it
    // comes from the user directory and not from the pick.
    Pick(*view, c.ids, c.ids);
    EXPECT_EQ(Receivers(*view), c.added) << c.ids;
    CString expected = QString::fromUtf16(c.notice);
    if (c.added.isEmpty()) {
      // Both notices of a pick are owned by the view, whereas the barrier alert raised while
      // attaching is owned by the frame.
      EXPECT_TRUE(AlertedOver(view->GetSafeHwnd(), expected)) << c.ids;
    } else {
      // The name is the directory's formatted name; only its placement is fixed here.
      CString name = FormatUserNameList(QStringLiteral(u"박민수#과장#영업팀#내선").split('#'));
      expected = QStringLiteral(u"파일 전송이 제한된 부서의 사용자들은 제외하고 추가됩니다.\r\n\r\n [") + name + "]";
      EXPECT_TRUE(AlertedOver(view->GetSafeHwnd(), expected)) << c.ids;
    }
  }
}

// The part from "@^^@" on is ignored when an id is compared with the user's own, but it stays in
// the stored id. So "kim@^^@mobile" is listed unchanged and still flagged "Y".
TEST_F(MessageView1CommandsTest, TheOwnIdWithASuffixIsMarkedAsTheOwnEntry) {
  V* view = Open();
  ASSERT_NE(view, nullptr);
  Pick(*view, "kim@^^@mobile,lee", QStringLiteral(u"김철수,이서연"));
  EXPECT_EQ(Receivers(*view), CStringArray({"kim@^^@mobile", "lee"}));
  // The second flag of an entry is kept as "Y" or "N" in its sixth cell.
  EXPECT_EQ(view->ReceiverList().GetItemText(0, 5), "Y");
  EXPECT_EQ(view->ReceiverList().GetItemText(1, 5), "N");
}

TEST_F(MessageView1CommandsTest, AttachingChecksSizeNamesAndTheTotalLimit) {
  store_->SetConfigValue("MAX_FILE_MSG", "1");
  store_->SetConfigValue("BLOCK_EXT_MSG", "exe,bat");
  V* view = Open();
  ASSERT_NE(view, nullptr);
  // The limit of 1 MByte is 1048576 bytes. This file has 1048566 and the next one 10, which fills
  // the limit exactly and is still accepted. One more byte gives 1048577 and is refused.
  const CString exact = MakeFile("exact.bin", 1048576 - 10);
  const CString ten = MakeFile("ten.bin", 10);
  const CString over = MakeFile("over.bin", 1);
  const CString empty = MakeFile("empty.txt", 0);
  const CString blockedA = MakeFile("a.exe", 5);
  const CString blockedB = MakeFile("b.bat", 5);
  QString boxText;
  // The size refusal is a modal box that keeps AttachChosenFiles from returning, so it has to be
  // answered from a timer. The function is held in a named variable because it schedules itself
  // again every 10 ms until the active modal window is a message box.
  std::function<void()> answer = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      QTimer::singleShot(10, answer);
      return;
    }
    boxText = box->text();
    box->button(QMessageBox::Ok)->click();
  };
  // The timer must be armed before the files are attached, since no line below runs until the box
  // has been closed.
  QTimer::singleShot(10, answer);
  // The order matters. Blocked and empty files lie between the good ones, which shows that they
  // are skipped without ending the run, and the file that breaks the limit comes last.
  view->AttachChosenFiles({exact, blockedA, empty, ten, blockedB, over});
  CStringArray paths;
  view->AttachList().GetFilePaths(paths);
  EXPECT_EQ(paths, CStringArray({exact, ten}));
  EXPECT_EQ(boxText, QStringLiteral(u"전체 첨부파일의 크기가 1 MByte를 초과하므로 전송하실 수 없습니다."));
  EXPECT_TRUE(AlertedOver(FrameOf(*view), QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다.")));
  // Blocked names are gathered and reported together, one per line in the order chosen, and not in
  // an alert for each file.
  EXPECT_TRUE(AlertedOver(FrameOf(*view), QStringLiteral(u"전송할 수 없는 확장자가 포함되어 있습니다.\na.exe\nb.bat")));
  EXPECT_FALSE(view->AttachBusy());
}

// The icon lists ask the view for the recipients and the files it holds; the view adds
// them to what the asker gathered already, while each list's own getters start afresh.
TEST_F(MessageView1CommandsTest, WhatTheListsAskTheViewForIsAddedToWhatTheAskerHolds) {
  V* view = Open();
  ASSERT_NE(view, nullptr);
  Pick(*view, "lee,park", QStringLiteral(u"이서연,박민수"));
  const CString file = MakeFile("a.txt", 5);
  view->AttachChosenFiles({file});
  // The list starts with an id the view does not hold, which makes appending distinguishable from
  // overwriting. Passing the address of a local is fine because SendMessage returns only after the
  // view has handled it.
  CStringArray ids{"choi"};
  view->SendMessage(UM_NOTE_GET_RECIPIENT_IDS, reinterpret_cast<WPARAM>(&ids), 0);
  EXPECT_EQ(ids, CStringArray({"choi", "lee", "park"}));
  CStringArray files{"/kept/b.txt"};
  view->SendMessage(UM_NOTE_COLLECT_FILES, reinterpret_cast<WPARAM>(&files), 0);
  EXPECT_EQ(files, CStringArray({"/kept/b.txt", file}));
  // Here the stale entry must vanish, the opposite of the two messages above. The return value is
  // the number of entries filled in.
  CStringArray users{"stale"};
  EXPECT_EQ(view->ReceiverList().GetUserIds(users), 2);
  EXPECT_EQ(users, CStringArray({"lee", "park"}));
  CStringArray paths{"stale"};
  EXPECT_EQ(view->AttachList().GetFilePaths(paths), 1);
  EXPECT_EQ(paths, CStringArray({file}));
}

TEST_F(MessageView1CommandsTest, ThePerFileBarrierStopsTheRestAndTheNextAttachWorks) {
  V* view = Open();
  ASSERT_NE(view, nullptr);
  Pick(*view, "park", QStringLiteral(u"박민수"));
  // The barrier is raised only after park has been picked, so the recipient is already in the note
  // and it is the attaching that gets refused.
  store_->SetConfigValue("CHINESS_WALL", "Y");
  view->AttachChosenFiles({MakeFile("one.txt", 3), MakeFile("two.txt", 3)});
  // The first file already meets the barrier and the second is not tried either, so no row
  // appears. The busy flag must be down again afterwards, or the later attach could not start.
  EXPECT_EQ(view->AttachList().GetRowCount(), 0);
  EXPECT_TRUE(AlertedOver(FrameOf(*view), QStringLiteral(u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다.")));
  EXPECT_FALSE(view->AttachBusy());
  store_->SetConfigValue("CHINESS_WALL", "");
  view->AttachChosenFiles({MakeFile("three.txt", 3)});
  EXPECT_EQ(view->AttachList().GetRowCount(), 1);
}

TEST_F(MessageView1CommandsTest, ANotePictureIsDrawnAtMostNinetyHigh) {
  // The height is cut to 90 and the width follows in proportion: 200 by 100 is scaled by 0.9 to
  // 180 by 90. A picture of 60 by 40 is already low enough and is not enlarged.
  struct Case {
    int width, height;
    QSize drawn;
  } cases[] = {{200, 100, QSize(180, 90)}, {60, 40, QSize(60, 40)}};
  for (const Case& c : cases) {
    V* view = Open();
    ASSERT_NE(view, nullptr);
    // The width is part of the name, so the two rounds do not write to the same file.
    const CString path = temp_.Path() + QStringLiteral("/p%1.png").arg(c.width);
    QImage image(c.width, c.height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));
    view->TakePictureFile(path);
    EXPECT_EQ(view->PicturePath(), path);
    EXPECT_EQ(view->PictureSize(), c.drawn) << c.width;
  }
}

TEST_F(MessageView1CommandsTest, BoldTwiceLeavesItOffAndTheOptionsAreStored) {
  V* view = Open();
  ASSERT_NE(view, nullptr);
  view->SendMessage(WM_COMMAND, V::kBold, 0);
  EXPECT_EQ(view->FontBold(), 1);
  view->SendMessage(WM_COMMAND, V::kBold, 0);
  EXPECT_EQ(view->FontBold(), 0);
  CUSkinCheckBox* receipt = view->CheckBox(V::kReadNotify);
  ASSERT_NE(receipt, nullptr);
  // The box is set by hand because the command sent next carries no state of its own. It stands
  // for the click after which the view takes over the setting and stores it as "Y" or "N".
  receipt->SetCheck(BST_CHECKED);
  view->SendMessage(WM_COMMAND, V::kReadNotify, 0);
  EXPECT_EQ(view->ReadNotify(), 1);
  EXPECT_EQ(store_->GetConfigValue("MESSAGE/USE_RECEIVE_ALERT"), "Y");
  receipt->SetCheck(BST_UNCHECKED);
  view->SendMessage(WM_COMMAND, V::kReadNotify, 0);
  EXPECT_EQ(store_->GetConfigValue("MESSAGE/USE_RECEIVE_ALERT"), "N");
}

TEST_F(MessageView1CommandsTest, FoldingTheAttachmentListHidesItAndShowsItsOpenButton) {
  store_->SetConfigValue("MessageViewTab", "1:1:1");
  V* view = Open();
  ASSERT_NE(view, nullptr);
  // The style bit is read from the button itself. IsWindowVisible would also depend on the windows
  // above it and so could not tell a hidden button from one inside a hidden parent.
  auto visible = [](CWnd* w) { return w != nullptr && (w->GetStyle() & WS_VISIBLE) != 0; };
  // The same command folds and unfolds. Of the pair of buttons, the one with the plain id shows
  // while the list is folded, and the one at the id plus kFoldCloseOffset shows while it is open.
  view->SendMessage(WM_COMMAND, V::kAttachFold, 0);
  qvtest::PumpFor(20);
  EXPECT_FALSE(view->LayoutState().attachOpen);
  EXPECT_TRUE(visible(view->Button(V::kAttachFold)));
  EXPECT_FALSE(visible(view->Button(V::kAttachFold + V::kFoldCloseOffset)));
  view->SendMessage(WM_COMMAND, V::kAttachFold, 0);
  qvtest::PumpFor(20);
  EXPECT_TRUE(view->LayoutState().attachOpen);
  EXPECT_FALSE(visible(view->Button(V::kAttachFold)));
  EXPECT_TRUE(visible(view->Button(V::kAttachFold + V::kFoldCloseOffset)));
}

TEST_F(MessageView1CommandsTest, TheListMenusAppearOnlyWhileWriting) {
  StoreNote("n1", false, "20260101093000");
  // While writing, "EXECUTE" gives a menu of one item and "SELECT" adds a second, the item 1001.
  // For a read note no menu comes up at all, so the hook does not run and the count stays 0.
  struct Case {
    const char* clicked;
    int mode;
    int items;
  } cases[] = {{"EXECUTE", 2, 1}, {"SELECT", 2, 2}, {"SELECT", 5, 0}};
  for (const Case& c : cases) {
    folders_.Installed("Client.ini", "CLIENT", "CLICKED_FILE", c.clicked);
    ClearIniValueCache();
    V* view = Open(c.mode, c.mode == 2 ? CString() : CString("n1"));
    ASSERT_NE(view, nullptr);
    int shown = 0;
    bool selectAll = false;
    // The hook counts the items and closes the menu at once, so that the test does not hang
    // waiting for a choice. It refers to variables of this round and is therefore removed right
    // after the call.
    qv::SetPopupMenuHook([&](QMenu* menu) {
      for (QAction* action : menu->actions())
        if (!action->isSeparator()) ++shown;
      selectAll = qv::FindMenuAction(menu, 1001) != nullptr;
      menu->close();
    });
    view->ShowListMenu(&view->AttachList(), CPoint(5, 5));
    qv::SetPopupMenuHook(nullptr);
    EXPECT_EQ(shown, c.items) << c.clicked << c.mode;
    EXPECT_EQ(selectAll, c.items == 2) << c.clicked << c.mode;
  }
}

// The first generation's emoticon button shows the same one picker beside its frame,
// which follows the frame and goes with it.
TEST_F(MessageView1CommandsTest, TheEmoticonButtonShowsOnePickerBesideTheFrameThatFollowsIt) {
  V* view = Open();
  ASSERT_NE(view, nullptr);
  auto* frame = dynamic_cast<CMessageWindow*>(view->GetParent());
  ASSERT_NE(frame, nullptr);
  // The frame now spans 400 to 900 across and 100 to 800 down. The picker is 320 wide and 390
  // high, with its right side on the frame's left edge at 400 and its bottom level with the
  // frame's at 800, which gives "80,410,400,800".
  frame->MoveWindow(400, 100, 500, 700);
  view->SendMessage(WM_COMMAND, V::kEmoticon, 0);
  CEmoticonWindow* picker = frame->EmoticonWindow();
  ASSERT_NE(picker, nullptr);
  auto placed = [&] {
    CRect r;
    picker->GetWindowRect(&r);
    return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom).toStdString();
  };
  EXPECT_EQ(placed(), "80,410,400,800");
  EXPECT_TRUE(picker->IsWindowVisible());
  // The frame moves 50 to the right and 10 up, and the picker is expected to shift by the same
  // amounts.
  frame->MoveWindow(450, 90, 500, 700);
  qvtest::PumpFor(20);
  EXPECT_EQ(placed(), "130,400,450,790");
  view->SendMessage(WM_COMMAND, V::kEmoticon, 0);
  EXPECT_EQ(frame->EmoticonWindow(), picker);
  // The handle is taken beforehand because the picker goes with its frame, after which its pointer
  // must not be used.
  const HWND pickerWindow = picker->GetSafeHwnd();
  ::DestroyWindow(frame->GetSafeHwnd());
  EXPECT_FALSE(::IsWindow(pickerWindow));
}

}  // namespace
