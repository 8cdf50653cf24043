// The user detail window as the openers make it: the first look's default and
// configured rows, its buttons for another user and for the own record, the editable
// fields and the submit address they give, the single-window re-targeting, the
// second look's extensions, growth and number areas, and an alert's close rule.
#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <vector>
#include <memory>

#include "alerts/alert_window.h"
#include "chat/window/talk_openers.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/web_link_values.h"
#include "common/window_factory.h"
#include "net/photo_download_queue.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "support/config_table.h"
#include "support/event_pump.h"
#include "ui/skinned_test.h"
#include "users/detail/user_detail_window.h"

namespace {

using qvtest::PumpUntil;

// 25 items: office D3, e-mail D4, mobile D5, e-mail (second look) D6, duties D10 and
// D11, extensions D22-D24.
CString LongRecord(const CString& d22, const CString& d23, const CString& d24) {
  CStringArray items(25);
  items[0] = QStringLiteral(u"박지훈");
  items[1] = QStringLiteral(u"팀장");
  items[2] = QStringLiteral(u"영업팀");
  items[3] = "02-3456-1003";
  items[4] = "parkjh@quorvex.example";
  items[5] = "010-2003-1003";
  items[6] = "parkjh@quorvex.example";
  items[10] = QStringLiteral(u"영업 기획 / 고객 관리 / 주간 회의 운영");
  items[11] = QStringLiteral(u"영업 기획");
  items[22] = d22;
  items[23] = d23;
  items[24] = d24;
  return items.join('#');
}

class UserDetailWindowTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    SetMyUserId("kim");
    SetConfigTableAccess(qvtest::MapConfigTable(table_));
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    InstallUserDetailWindowCreator();
    main_.CreateEx(0, QStringLiteral("QvDetailMain"), QStringLiteral("main"), WS_POPUP, CRect(900, 100, 1250, 700), nullptr, 0);
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.GetSafeHwnd());
    Put("kim", QStringLiteral(u"김민수#부장#경영#2001#kim@x#010-1#"), "1");
    Put("parkjh", LongRecord("345-1003", "345-2003", ""), "1");
    Put("lee", QStringLiteral(u"이서연#대리#개발#2002"), "0");
  }
  void TearDown() override {
    // One at a time from a fresh list: closing a window also ends the alerts it owns.
    std::vector<IOpenFrame*> open = OpenFrameWindows();
    for (int guard = 0; !open.empty() && guard < 50; ++guard, open = OpenFrameWindows())
      ::SendMessage(open.back()->GetFrameHwnd(), WM_CLOSE, 0, 0);
    qvtest::PumpFor(20);
    ClearPhotoRequests();
    GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::UserDetails, {});
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::UserDetails, 1);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    qv::SiteValues().With([](SiteEditionValues& v) { v.singleUserDetailWindow = false; });
    qv::SiteProfile().With([](SiteProfileValues& p) { p.allowOwnInfoEdit = 0; });
    SetUcSwitch(false);
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    main_.DestroyWindow();
    CDBEmulator::GetInstance().Directory().Clear();
    SetConfigTableAccess(ConfigTableAccess{});
    ClearIniValueCache();
    qvtest::SkinnedUiTest::TearDown();
  }
  void Put(const char* id, const CString& info, const char* status) {
    User user;
    user.id = id;
    user.partId = "D110";
    user.status = status;
    user.info = info;
    CDBEmulator::GetInstance().Directory().PutUser(user);
  }
  template <class Window>
  Window* Open(const CString& id) {
    const HWND hwnd = ShowUserDetailWindowChecked(id);
    EXPECT_NE(hwnd, HWND(0));
    return dynamic_cast<Window*>(CWnd::FromHandle(hwnd));
  }
  static CSize SizeOf(CWnd* window) {
    CRect rect;
    window->GetWindowRect(&rect);
    return rect.Size();
  }
  static bool Shown(CWnd& w) { return (w.GetStyle() & WS_VISIBLE) != 0; }

  std::map<CString, CString> table_;
  CWnd main_;
};

TEST_F(UserDetailWindowTest, FirstLookShowsTheDefaultRowsAndTheActionsForAnotherUser) {
  SetUcSwitch(true);
  auto* window = Open<CUserDetailWindow>("parkjh");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetWindowKind(), WINDOW_KIND_USER_DETAIL);
  EXPECT_EQ(window->GetWindowKeys(), CStringArray{"parkjh"});
  EXPECT_TRUE(window->IsTopMost()) << "topmost for its first second";
  // The default rows ask for 330 x 577; the frame adds 30.
  ASSERT_TRUE(PumpUntil([&] { return SizeOf(window) == CSize(330, 607); }));
  CUserDetailView& view = window->View();
  EXPECT_EQ(view.NameLine(0), QStringLiteral(u"박지훈"));
  EXPECT_EQ(view.NameLine(2), QStringLiteral(u"영업팀"));
  EXPECT_EQ(view.OfficeNumber(), "02-3456-1003");
  ASSERT_EQ(view.Rows().size(), 7u);
  EXPECT_EQ(view.Rows()[2].value, "010-2003-1003");
  EXPECT_EQ(view.Rows()[6].value, QStringLiteral(u"영업 기획"));
  for (UINT id : {CUserDetailView::kChat, CUserDetailView::kNote, CUserDetailView::kCall, CUserDetailView::kRemote})
    EXPECT_TRUE(Shown(view.Button(id))) << id;
  EXPECT_FALSE(Shown(view.Button(CUserDetailView::kSubmit)));
  EXPECT_EQ(PendingPhotoRequests().size(), 1u);
  EXPECT_EQ(PendingPhotoRequests().front().refresh, 1) << "the first look asks for a fresh photo";
  // Asked again: the same window comes forward.
  EXPECT_EQ(ShowUserDetailWindowChecked("parkjh"), window->m_hWnd);
  ASSERT_TRUE(PumpUntil([&] { return !window->IsTopMost(); }, 3000));
}

// The first look is laid out in pixels: each row's label stands on one line in its
// 50-pixel column ("이메일" too), three section headers and four labelled rows giving
// seven lines of text in that column.
TEST_F(UserDetailWindowTest, FirstLookLabelsStandOnOneLineInTheirColumn) {
  auto* window = Open<CUserDetailWindow>("parkjh");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return SizeOf(window) == CSize(330, 607); }));
  const QImage picture = window->View().GetWidget()->grab().toImage();
  auto inked = [&](int y) {
    for (int x = 10; x < 60; ++x)
      if (qGray(picture.pixel(x, y)) < 180) return true;
    return false;
  };
  int lines = 0;
  bool inLine = false;
  for (int y = 165 + 83; y < picture.height() - 45; ++y) {
    const bool ink = inked(y);
    if (ink && !inLine) ++lines;
    inLine = ink;
  }
  EXPECT_EQ(lines, 7);
}

TEST_F(UserDetailWindowTest, TheOwnRecordHasNoCallOrRemoteAndItsConfiguredFieldsAreEditable) {
  SetUcSwitch(true);
  auto* own = Open<CUserDetailWindow>("kim");
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(Shown(own->View().Button(CUserDetailView::kChat)));
  EXPECT_FALSE(Shown(own->View().Button(CUserDetailView::kCall)));
  EXPECT_FALSE(Shown(own->View().Button(CUserDetailView::kRemote)));
  ::SendMessage(own->m_hWnd, WM_CLOSE, 0, 0);

  qv::SiteProfile().With([](SiteProfileValues& p) { p.allowOwnInfoEdit = 1; });
  table_["USER_INFO_INDEX"] = QStringLiteral(u"이름:0:1,업무:11:2,전화:3:1");
  table_["USER_INFO_EDIT"] = QStringLiteral(u"전화:[PHONE],메일:[MAIL]");
  table_["USER_INFO_SUBMIT"] = "http://h/submit?id=[ID]&p=[PHONE]&m=[MAIL]";
  Put("kim", QStringLiteral(u"김민수#부장#경영#2001#kim@x#010-1#6#7#8#9#10#기획<BR>관리"), "1");
  auto* window = Open<CUserDetailWindow>("kim");
  ASSERT_NE(window, nullptr);
  CUserDetailView& view = window->View();
  for (UINT id : {CUserDetailView::kChat, CUserDetailView::kNote, CUserDetailView::kCall, CUserDetailView::kRemote})
    EXPECT_FALSE(Shown(view.Button(id))) << id;
  EXPECT_TRUE(Shown(view.Button(CUserDetailView::kSubmit)));
  ASSERT_EQ(view.RowEdits().size(), 3u);
  EXPECT_EQ(view.RowEdits()[0]->GetText(), QStringLiteral(u"김민수"));
  EXPECT_EQ(view.RowEdits()[1]->GetText(), QStringLiteral(u"기획\n관리"));
  EXPECT_EQ(view.RowEdits()[0]->m_editable, 0);
  EXPECT_EQ(view.RowEdits()[2]->m_editable, 1);
  EXPECT_EQ(view.RowEdits()[2]->m_background, COLORREF(0xD8F9FF));
  // Rows from 166: 42 + 5, then 64 + 5 - 17, then 42 + 5; the view asks for the last
  // top - 5 + 30 and the frame adds 30.
  ASSERT_TRUE(PumpUntil([&] { return SizeOf(window) == CSize(330, 312 - 5 + 30 + 30); }));
  view.RowEdits()[2]->SetText("02 555");
  EXPECT_EQ(view.SubmitAddress(), "http://h/submit?id=kim&p=02+555&m=[MAIL]");
}

TEST_F(UserDetailWindowTest, TheSingleWindowServesTheNextUserBesideTheMainWindow) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.singleUserDetailWindow = true; });
  auto* window = Open<CUserDetailWindow>("parkjh");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ShowUserDetailWindowChecked("lee"), window->m_hWnd);
  EXPECT_EQ(window->GetWindowKeys(), CStringArray{"lee"});
  EXPECT_EQ(window->View().UserId(), "lee");
  EXPECT_EQ(window->View().NameLine(0), QStringLiteral(u"이서연"));
  CRect rect;
  window->GetWindowRect(&rect);
  EXPECT_EQ(rect.TopLeft(), CPoint(900 - 85, 100));
  EXPECT_EQ(ShowUserDetailWindowAt("parkjh", CRect(40, 50, 60, 70)), window->m_hWnd);
  window->GetWindowRect(&rect);
  EXPECT_EQ(rect.TopLeft(), CPoint(40, 50));
  EXPECT_EQ(OpenFrameWindows().size(), 1u);
}

TEST_F(UserDetailWindowTest, AnAlertAfterARefusedRemoteRequestLeavesTheWindowOpen) {
  auto* window = Open<CUserDetailWindow>("lee");  // offline
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->View().CloseOnAlert());
  window->View().SendMessage(WM_COMMAND, CUserDetailView::kRemote, 0);
  const CString text = QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다.");
  IOpenFrame* alert = FindAlertBox(text, window->m_hWnd);
  ASSERT_NE(alert, nullptr);
  EXPECT_FALSE(window->View().CloseOnAlert());
  ::SendMessage(alert->GetFrameHwnd(), WM_CLOSE, 0, 0);
  qvtest::PumpFor(50);
  EXPECT_TRUE(::IsWindow(window->m_hWnd));
  // The concurrent-post alert of a chat, with the flag still set, closes it.
  Put("park2", LongRecord("", "", ""), "1");
  auto* other = Open<CUserDetailWindow>("park2");
  ASSERT_NE(other, nullptr);
  other->PostMessage(UM_ALERT_CLOSED, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return FindUserDetailWindow("park2") == nullptr; }));
}

TEST_F(UserDetailWindowTest, SecondLookListsTheExtensionsAndGrowsForThem) {
  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::UserDetails, 2);
  auto* window = Open<CUserDetailWindow2>("parkjh");
  ASSERT_NE(window, nullptr);
  CUserDetailView2& view = window->View();
  EXPECT_EQ(view.Extensions(), (CStringArray{"345-1003", "345-2003"}));
  EXPECT_EQ(view.Mobile(), "010-2003-1003");
  EXPECT_EQ(PendingPhotoRequests().front().refresh, 0) << "the second look takes a cached photo";
  ASSERT_TRUE(PumpUntil([&] { return SizeOf(window) == CSize(360, 485 + 20); }));
  view.RedrawWindow();
  ASSERT_TRUE(PumpUntil([&] { return view.NumberAreaCount() == 3; }));
  EXPECT_EQ(view.NumberArea(0).number, "345-1003");
  EXPECT_EQ(view.NumberArea(1).kind, 1);
  EXPECT_EQ(view.NumberArea(2).kind, CUserDetailView2::kMobileKind);
  EXPECT_EQ(view.ShownDuties().count('\n'), 1) << view.ShownDuties().toStdString();
  // Another paint reuses the records: the areas still match the last paint.
  view.RedrawWindow();
  qvtest::PumpFor(20);
  EXPECT_EQ(view.NumberAreaCount(), 3u);
  // An extension whose line is not idle: the arrow cursor, and a click says so; the
  // notice's end closes the window.
  const CPoint onFirst = view.NumberArea(0).rect.CenterPoint();
  view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(onFirst.x, onFirst.y));
  EXPECT_FALSE(view.HandCursor());
  const CPoint onMobile = view.NumberArea(2).rect.CenterPoint();
  view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(onMobile.x, onMobile.y));
  EXPECT_TRUE(view.HandCursor()) << "a mobile number is always callable";
  view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(onFirst.x, onFirst.y));
  IOpenFrame* notice = FindAlertBox(QStringLiteral(u"사용 가능한 상태가 아닙니다."), view.GetSafeHwnd());
  ASSERT_NE(notice, nullptr);
  const HWND frame = window->m_hWnd;
  ::SendMessage(notice->GetFrameHwnd(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(frame); }));

  Put("choi", LongRecord("123-4567", "765-4321", "111-2223"), "1");
  auto* three = Open<CUserDetailWindow2>("choi");
  ASSERT_NE(three, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return SizeOf(three) == CSize(360, 485 + 40); }));
}

}  // namespace
