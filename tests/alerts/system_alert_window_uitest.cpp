// The system alert window over the real store: the title forms, the open button's
// links, the header rows of the site's bits, a JSON body's details and situation
// diagram, the placement without a main window, and the read mark set once.
#include "alerts/system_alert_window.h"
#include "notes/note_fixture.h"
#include "common/screen_geometry.h"
#include "platform/profile_file.h"
#include "platform/window/window_api.h"
#include "ui/skin/skin_frame_wnd.h"

namespace notetest {
namespace {

class SystemAlertWindowTest : public NoteUiTest {
 protected:
  void TearDown() override {
    for (HWND window : windows_)
      if (CWnd* frame = CWnd::FromHandle(window); frame != nullptr && ::IsWindow(window)) frame->DestroyWindow();
    listtest::PumpFor(10);
    NoteUiTest::TearDown();
  }
  CSystemAlertWindow& Open(const CString& id) {
    const HWND window = ShowSystemAlertWindowFor(id);
    EXPECT_NE(window, HWND(0));
    windows_.push_back(window);
    return *dynamic_cast<CSystemAlertWindow*>(CWnd::FromHandle(window));
  }
  void StoreAlarm(const CString& id, const CString& title, const CString& body, const CString& url) {
    ASSERT_TRUE(store_->InsertAlarm(id, "kim", "전자결재", "20261227080000000", title, body, url, "", ""));
  }
  CRect PlaceOf(CWnd& child, CWnd& view) {
    CRect rect;
    child.GetWindowRect(&rect);
    view.ScreenToClient(&rect);
    return rect;
  }
  std::vector<HWND> windows_;
};

TEST_F(SystemAlertWindowTest, TitleFormsAndLinks) {
  const std::pair<const char*, const char*> titles[] = {
      {"<b>결재 요청</b>\n\n이서연 님의 결재", "결재 요청"},
      {"첫 줄\n둘째 줄", "첫 줄"},
      {"한 줄 제목", "한 줄 제목"},
  };
  for (const auto& [title, shown] : titles)
    EXPECT_EQ(SystemAlertTitleText(QString::fromUtf8(title)), QString::fromUtf8(shown)) << title;
  const std::pair<const char*, bool> links[] = {
      {"http://example.test/doc", true}, {"", false}, {"NoURL", false}, {"http://x/#$LOGOUT_SERVICE$", false}};
  for (const auto& [url, shown] : links) EXPECT_EQ(SystemAlertHasLink(url), shown) << url;
}

TEST_F(SystemAlertWindowTest, TheWindowShowsTheAlarmAndItsHeaderRowsFollowTheSiteBits) {
  StoreAlarm("s1", "<b>결재 요청</b>\n\n본문 요약", "예산안을 확인해 주십시오.", "NoURL");
  CSystemAlertWindow& window = Open("s1");
  EXPECT_EQ(window.GetWindowKind(), kSystemAlertWindowKind);
  EXPECT_EQ(window.GetWindowText(), "시스템 알림");
  CSystemAlertView& view = window.View();
  EXPECT_EQ(view.TitleField().GetText(), ":  결재 요청");
  EXPECT_EQ(view.SenderField().GetText(), ":  전자결재");
  EXPECT_EQ(view.Body().GetTextWithObjectTokens(), "예산안을 확인해 주십시오.");
  EXPECT_FALSE(view.OpenButton().IsWindowVisible());  // "NoURL"
  EXPECT_TRUE(view.DismissButton().IsWindowVisible());
  EXPECT_EQ(view.DiagramButton().GetSafeHwnd(), HWND(0));
  CRect frame;
  window.GetWindowRect(&frame);
  EXPECT_EQ(frame.Width(), 400);
  EXPECT_EQ(frame.Height(), 400);
  // No main window: centred in the work area.
  RECT area;
  GetTaskbarAwareScreenRect(&area, false);
  EXPECT_NEAR(frame.left + 200, (area.left + area.right) / 2, 1);
  EXPECT_NEAR(frame.top + 200, (area.top + area.bottom) / 2, 1);
  EXPECT_EQ(PlaceOf(view.TitleField(), view).top, 53);
  EXPECT_EQ(PlaceOf(view.TimeField(), view).top, 78);
  EXPECT_EQ(PlaceOf(view.SenderField(), view).top, 103);

  qv::SiteProfile().With([](SiteProfileValues& p) { p.alarmHeaderBits = 5; });  // title and sender
  CSystemAlertView& second = Open("s1").View();
  EXPECT_FALSE(second.TimeField().IsWindowVisible());
  EXPECT_EQ(PlaceOf(second.SenderField(), second).top, 78);
  EXPECT_EQ(PlaceOf(second.Body(), second).top, 78 + 31 + 10);
}

TEST_F(SystemAlertWindowTest, AJsonBodyGivesItsDetailsAndTheSituationDiagramAddressIsEncoded) {
  StoreAlarm("s2", "시설 점검",
             R"({"DOC_DESC":"본관 3층 점검 중","SituationDiagram":"FAC 3F&A","SituationDiagram_YN":"Y","Type":"HR"})",
             "http://example.test/fac");
  CSystemAlertView& view = Open("s2").View();
  EXPECT_EQ(view.Body().GetTextWithObjectTokens(), "본관 3층 점검 중");
  EXPECT_EQ(view.Details().at("SituationDiagram"), "FAC 3F&A");
  EXPECT_EQ(view.Details().at("Type"), "HR");
  EXPECT_EQ(view.Details().count("Keyword"), 0u);
  ASSERT_NE(view.DiagramButton().GetSafeHwnd(), HWND(0));
  EXPECT_TRUE(view.OpenButton().IsWindowVisible());
  EXPECT_LT(PlaceOf(view.DiagramButton(), view).right, PlaceOf(view.OpenButton(), view).left);
  EXPECT_EQ(SituationDiagramAddress("FAC 3F&A"), "");  // no host configured: nothing opens
  WritePrivateProfileString("NOTIFICATION", "SITUATION_DIAGRAM_HOST", "diagram.example.test",
                            folders_.ProgramDir() + "Client.ini");
  ClearIniValueCache();
  EXPECT_EQ(SituationDiagramAddress("FAC 3F&A"),
            "http://diagram.example.test:8080/websquare/websquare.jsp?w2xPath=/ui/CF/SI/COM/CFSISMMain.xml&param="
            "FAC%203F%26A");
}

// Beside a shown main window: its right edge 10 pixels left of the main window's.
TEST_F(SystemAlertWindowTest, TheWindowStandsLeftOfAShownMainWindow) {
  StoreAlarm("s4", "안내", "본문", "http://example.test/a");
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, "QvAlarmMain", "main", WS_POPUP, CRect(600, 100, 1000, 800), nullptr, 0));
  main.ShowWindow(SW_SHOW);
  CMessengerMgr::GetInstance().SetMainWnd(main.GetSafeHwnd());
  CRect frame;
  Open("s4").GetWindowRect(&frame);
  CMessengerMgr::GetInstance().SetMainWnd(0);
  EXPECT_EQ(frame, CRect(190, 100, 590, 500));
  main.DestroyWindow();
}

// The pop-up look: 300 high, every header row, the situation diagram 5 pixels left
// of the open button.
TEST_F(SystemAlertWindowTest, ThePopupStylePlacesTheSituationDiagramBesideTheOpenButton) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.popupStyle = 1; });
  qv::SiteProfile().With([](SiteProfileValues& p) { p.alarmHeaderBits = 1; });
  StoreAlarm("s5", "상황", R"({"DOC_DESC":"점검","SituationDiagram_YN":"Y"})", "http://example.test/b");
  CSystemAlertWindow& window = Open("s5");
  CRect frame;
  window.GetWindowRect(&frame);
  EXPECT_EQ(frame.Height(), 300);
  CSystemAlertView& view = window.View();
  EXPECT_TRUE(view.TimeField().IsWindowVisible());
  EXPECT_TRUE(view.SenderField().IsWindowVisible());
  const CRect open = PlaceOf(view.OpenButton(), view);
  const CRect diagram = PlaceOf(view.DiagramButton(), view);
  EXPECT_EQ(diagram.right, open.left - 5);
  EXPECT_EQ(open.top, 300 - 40);
  EXPECT_EQ(PlaceOf(view.TitleField(), view).top, view.TitleBandHeight() + 9);
}

TEST_F(SystemAlertWindowTest, OpeningAnUnreadAlarmMarksItReadAndReopeningWritesNothing) {
  StoreAlarm("s3", "안내", "본문", "NoURL");
  ASSERT_TRUE(store_->Database().ExecuteSql("CREATE TABLE alarm_writes (n INTEGER)"));
  ASSERT_TRUE(store_->Database().ExecuteSql(
      "CREATE TRIGGER count_alarm_writes AFTER UPDATE ON tblAlarm BEGIN INSERT INTO alarm_writes VALUES (1); END"));
  Open("s3");
  EXPECT_EQ(Stored("SELECT cRead FROM tblAlarm WHERE sMsgId='s3'"), "Y");
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM alarm_writes"), "1");
  Open("s3");
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM alarm_writes"), "1");
  Open("gone");  // not in the store: empty fields, nothing marked
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM alarm_writes"), "1");
  store_->Database().ExecuteSql("DROP TRIGGER count_alarm_writes");
  store_->Database().ExecuteSql("DROP TABLE alarm_writes");
}

}  // namespace
}  // namespace notetest
