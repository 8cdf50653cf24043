// The body links of the first-generation note window: the user menu's items by the
// remote setting, the refusals and the question of a remote request, the co-editing
// answer written into the attachment rows, and a received local-file link that would
// run something.
#include <gtest/gtest.h>

#include <QFile>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/tab_menu_records.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "notes/note_fixture.h"
#include "notes/write/message_window1.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_services.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "support/event_pump.h"
#include "support/temp_dir.h"
#include "ui/list/rich_edit_ctrl.h"

namespace {

using V = CMessageView;

class MessageView1LinksTest : public notetest::NoteUiTest {
 protected:
  // Refusals of a remote request are shown over the main window, so the fixture's parent window is
  // registered as that one and the tests look for the alerts there.
  void SetUp() override {
    NoteUiTest::SetUp();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    CMessengerMgr::GetInstance().SetMainWnd(parent_.GetSafeHwnd());
    CUWindowFactory::GetInstance().SetNoteGeneration(1);
    InstallNoteWindowCreator();
    CUWindowFactory::GetInstance().SetAlertWindowCreator(&CreatePlainAlertWindow);
    store_->SetConfigValue("CHINESS_WALL", "");
    User lee;
    lee.id = "lee";
    lee.status = "1";
    lee.info = QStringLiteral(u"이서연#대리#개발팀");
    store_->Directory().PutUser(lee);
    // The other two are copies of lee with one trait changed. Park is offline through status "0",
    // while choi stays online and has no remote availability, so each meets a different refusal.
    User park = lee;
    park.id = "park";
    park.status = "0";
    store_->Directory().PutUser(park);
    User choi = lee;
    choi.id = "choi";
    choi.remoteAvailability = 0;
    store_->Directory().PutUser(choi);
  }
  // The main window is deregistered before the base class cleans up, so that the manager is not
  // left with the handle of a window from a finished test.
  void TearDown() override {
    for (HWND window : opened_)
      if (::IsWindow(window)) ::DestroyWindow(window);
    store_->SetConfigValue("CHINESS_WALL", "");
    CMessengerMgr::GetInstance().SetMainWnd(0);
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, nullptr);
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
    NoteUiTest::TearDown();
  }
  // A mode without a key opens a new note, and the test of received links passes the key of a
  // stored one. The handle is noted before the cast, so the window is closed even when null is
  // returned.
  V* Open(int mode, const CString& key = CString()) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.mode = static_cast<NoteWindowMode>(mode);
    request.key = key;
    const HWND window = OpenNoteWindowChecked(request);
    if (window == 0) return nullptr;
    opened_.push_back(window);
    auto* frame = dynamic_cast<CMessageWindow*>(CWnd::FromHandle(window));
    return frame != nullptr ? &frame->View() : nullptr;
  }
  // The menu is built but not shown, so its contents can be read without anyone closing it. A
  // separator reports the id 0, which explains the zeros in the expected lists.
  static std::vector<UINT> MenuIds(V& view) {
    CMenu menu;
    view.BuildOtherUserMenu(menu);
    std::vector<UINT> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) ids.push_back(menu.GetMenuItemID(i));
    return ids;
  }

  qvtest::TempDir temp_;
  std::vector<HWND> opened_;
};

TEST_F(MessageView1LinksTest, TheUserMenuOffersRemoteItemsOnlyWhenRemoteControlIsAllowed) {
  V* view = Open(2);
  ASSERT_NE(view, nullptr);
  // Only the value "N" takes the item 32873 away. An empty setting counts as allowed, so an
  // installation without the entry still offers it.
  struct Case {
    const char* remote;
    std::vector<UINT> ids;
  } cases[] = {{"N", {32802, 32803, 0, 32804}}, {"", {32802, 32803, 32873, 0, 32804}}};
  for (const Case& c : cases) {
    folders_.Installed("Client.ini", "CLIENT", "USE_REMOTE", c.remote);
    ClearIniValueCache();
    EXPECT_EQ(MenuIds(*view), c.ids) << c.remote;
  }
}

TEST_F(MessageView1LinksTest, ARemoteRequestIsRefusedForOneselfOfflineUsersAndAcrossTheBarrier) {
  V* view = Open(2);
  ASSERT_NE(view, nullptr);
  const HWND main = parent_.GetSafeHwnd();
  struct Case {
    const char* id;
    bool barrier;
    const char16_t* refusal;
  } cases[] = {{"kim", false, u"내 자신에게는 사용할 수 없습니다."},
               {"park", false, u"상대방이 오프라인이면 사용할 수 없습니다."},
               {"choi", true, u"해당 사용자와 원격제어를 할 수 없습니다."}};
  for (const Case& c : cases) {
    store_->SetConfigValue("CHINESS_WALL", c.barrier ? "Y" : "");
    // A refused request returns a null handle, and the reason appears as an alert owned by the
    // main window instead of the note.
    EXPECT_EQ(view->RequestRemote(false, c.id, c.id), HWND(0)) << c.id;
    EXPECT_NE(FindAlertBox(QString::fromUtf16(c.refusal), main), nullptr) << c.id;
  }
}

TEST_F(MessageView1LinksTest, TheQuestionNamesTheUserAndItsPositionInBrackets) {
  // The text is split at '#': the first part is the name and the second goes into brackets.
  // Without a second part the brackets are dropped but the blank before the tab remains. The flag
  // chooses between asking to control the other side and asking to be helped.
  EXPECT_EQ(V::RemoteQuestion(false, QStringLiteral(u"이서연#대리")),
            QStringLiteral(u"대상자 : 이서연 [대리]\t상대방에게\n원격제어를 요청하시겠습니까?"));
  EXPECT_EQ(V::RemoteQuestion(true, QStringLiteral(u"이서연")),
            QStringLiteral(u"대상자 : 이서연 \t상대방에게\n원격 지원을 받으시겠습니까?"));
  V* view = Open(2);
  ASSERT_NE(view, nullptr);
  // Lee is online and the barrier is off, so no refusal applies and the handle of the question's
  // window comes back.
  EXPECT_NE(view->RequestRemote(false, "lee", QStringLiteral(u"이서연#대리")), HWND(0));
}

TEST_F(MessageView1LinksTest, TheCoeditingAnswerFillsTheMatchingRowsOnly) {
  V* view = Open(2);
  ASSERT_NE(view, nullptr);
  CURoundIconList& files = view->AttachList();
  files.AddFileEntry("/d/a.docx", "a.docx", "100", "", FALSE, "", "", "");
  files.AddFileEntry("/d/b.xlsx", "b.xlsx", "200", "", FALSE, "", "", "");
  files.AddFileEntry("/d/c.pptx", "c.pptx", "300", "", FALSE, "", "", "");
  // A row is matched by path and size together. The size may be a number, as for a.docx, or a
  // string, as for b.xlsx. The entry for c.pptx says 301 while the row has 300, so that row is
  // left alone and the count is 2.
  const CString answer = QStringLiteral(
      R"({"downUrl":"https://docs.example/d","endDate":"20260131","fileList":[)"
      R"({"filePath":"/d/a.docx","FileSize":100},{"filePath":"/d/b.xlsx","FileSize":"200"},)"
      R"({"filePath":"/d/c.pptx","FileSize":"301"}]})");
  EXPECT_EQ(view->ApplyCoeditAnswer(answer), 2);
  for (int row : {0, 1}) {
    // The address goes into cell 6 and the end date into cell 7 of each matching row, though the
    // answer gives both just once for all files.
    EXPECT_EQ(files.GetItemText(row, 6), "https://docs.example/d") << row;
    EXPECT_EQ(files.GetItemText(row, 7), "20260131") << row;
  }
  EXPECT_EQ(files.GetItemText(2, 6), "");
  // Text that cannot be parsed counts as an answer without matches and gives 0.
  EXPECT_EQ(view->ApplyCoeditAnswer("not json"), 0);
}

TEST_F(MessageView1LinksTest, AReceivedLinkToALauncherOrProgramIsRefusedAndAnotherIsAskedFor) {
  ASSERT_TRUE(store_->InsertMessage("n1", "lee", QStringLiteral(u"이서연"), "개발팀", "20260101093000", 0, "s", "",
                                    "b{RTF}", "", "kim\\김철수", "", "", 0, 0, 0, 1, 0));
  V* view = Open(5, "n1");
  ASSERT_NE(view, nullptr);
  const CString launcher = temp_.Path() + "/open.desktop";
  const CString plain = temp_.Path() + "/memo.txt";
  // Both files are created the same way with the same content, so it is the name alone that makes
  // one of them count as something that runs.
  for (const CString& path : {launcher, plain}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  const HWND frame = view->GetParent()->GetSafeHwnd();
  // The link is delivered as a click in the body would be, and SendOwned returns after the view
  // has dealt with it, so the alert can be looked for at once. For the launcher it is a plain
  // refusal naming the path.
  qv::SendOwned(view->GetSafeHwnd(), UM_RICHEDIT_LINK_CLICK,
                std::make_unique<RichEditLinkClick>(RichEditLinkClick{"FILE://" + launcher, std::nullopt}));
  EXPECT_NE(FindAlertBox(QStringLiteral(u"실행할 수 있는 파일은 쪽지에서 열 수 없습니다.\n") + launcher, frame), nullptr);
  // An ordinary file is not opened straight away either: the click leads to a question naming the
  // path, and the test leaves it unanswered.
  qv::SendOwned(view->GetSafeHwnd(), UM_RICHEDIT_LINK_CLICK,
                std::make_unique<RichEditLinkClick>(RichEditLinkClick{"FILE://" + plain, std::nullopt}));
  EXPECT_NE(FindAlertBox(QStringLiteral(u"다음 파일을 여시겠습니까?\n") + plain, frame), nullptr);
}

}  // namespace
