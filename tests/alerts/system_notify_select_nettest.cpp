// The choice of system notifications against the development server's notification
// service: the three kinds listed from its (gzipped) answer, the submit's form body
// with the pairs in list order, the answer's notice closing the window, a refused
// scheme, and keys and values that hold the form's own characters. With
// QV_ALARM_SHOTS naming a folder the listed window is saved there as a picture.
#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include "alerts/alert_window.h"
#include "alerts/system_notify_select_window.h"
#include "common/alert_box.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/window_factory.h"
#include "net/web_test_fixture.h"
#include "support/config_table.h"

namespace {

using webtest::LoggedRequest;
using webtest::PumpUntil;

class SystemNotifySelectNetTest : public webtest::WebServerTest {
 protected:
  void SetUp() override {
    SetConfigTableAccess(qvtest::MapConfigTable(table_));
    SetMyUserId("kim");
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    if (!qEnvironmentVariable("QV_ALARM_SHOTS").isEmpty()) LinkGeneratedSkin();
    StartServer();
    table_["SYSTEM_NOTIFY_LIST"] = Http() + "/notify/list?userId=[ID]";
    table_["SYSTEM_NOTIFY_SUBMIT"] = Http() + "/notify/submit?userId=[ID]&data=[DATA]";
  }
  void TearDown() override {
    std::vector<IOpenFrame*> open = OpenFrameWindows();
    for (int guard = 0; !open.empty() && guard < 50; ++guard, open = OpenFrameWindows())
      ::SendMessage(open.back()->GetFrameHwnd(), WM_CLOSE, 0, 0);
    if (::IsWindow(window_)) ::DestroyWindow(window_);
    webtest::PumpFor(20);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    SetConfigTableAccess(ConfigTableAccess{});
    SetMyUserId("");
  }
  CSystemNotifySelectWindow& Open() {
    window_ = OpenSystemNotifySelectWindowNow();
    EXPECT_NE(window_, HWND(0));
    return *dynamic_cast<CSystemNotifySelectWindow*>(CWnd::FromHandle(window_));
  }
  // The picture shows the generated skin.
  void LinkGeneratedSkin() {
    const QString to = folders_.ProgramDir() + "Skins/";
    QDir().mkpath(to);
    for (const QFileInfo& entry : QDir(QStringLiteral(QV_PROGRAM_BIN_DIR "/Skins")).entryInfoList(QDir::Files))
      QFile::link(entry.absoluteFilePath(), to + entry.fileName());
  }
  CString Cell(CSystemNotifySelectWindow& w, int row, int column) { return w.Options().GetItemText(row, column); }

  std::map<CString, CString> table_;
  HWND window_ = 0;
};

TEST_F(SystemNotifySelectNetTest, TheKindsAreListedAndTheSubmitsAnswerClosesTheWindow) {
  CSystemNotifySelectWindow& window = Open();
  CRect rect;
  window.GetWindowRect(&rect);
  EXPECT_EQ(rect.Width(), CSystemNotifySelectWindow::kWidth);
  EXPECT_EQ(window.GetWindowText(), "Quorvex7 System Notify Select Window");
  ASSERT_TRUE(PumpUntil([&] { return window.Options().GetRowCount() == 3; }));
  const LoggedRequest list = WaitForRequest(1);
  EXPECT_EQ(list.method, "POST");
  EXPECT_EQ(list.target, "/notify/list");  // the query travels as the body
  EXPECT_EQ(QString::fromUtf8(list.body), "userId=kim");
  EXPECT_TRUE(list.AsksForGzipAndDeflate()) << list.Header("Accept-Encoding");  // the server's answer came gzipped
  EXPECT_EQ(list.Header("Content-Type"), "application/x-www-form-urlencoded");
  const char* const rows[][3] = {{"APPR", "결재", "Y"}, {"MAIL", "메일", "N"}, {"SCHED", "일정", "Y"}};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(Cell(window, r, 0), QString::fromUtf8(rows[r][0]));
    EXPECT_EQ(Cell(window, r, 2), QString::fromUtf8(rows[r][1]));
    EXPECT_EQ(Cell(window, r, 5), QString::fromUtf8(rows[r][2]));
  }
  // A picture for the developer when QV_ALARM_SHOTS names a folder (run under Xvfb).
  if (const QString folder = qEnvironmentVariable("QV_ALARM_SHOTS"); !folder.isEmpty()) {
    webtest::PumpFor(300);
    QDir().mkpath(folder);
    window.GetWidget()->grab().toImage().save(folder + "/notify_choice.png");
  }
  window.SendMessage(WM_COMMAND, IDC_NOTIFY_SELECT_OK, 0);
  const LoggedRequest submit = WaitForRequest(2);
  EXPECT_EQ(submit.target, "/notify/submit");
  EXPECT_EQ(QString::fromUtf8(submit.body), "userId=kim&data=APPR:Y,MAIL:N,SCHED:Y");
  const CString notice = QStringLiteral(u"저장되었습니다.");
  ASSERT_TRUE(PumpUntil([&] { return FindAlertBox(notice, window_) != nullptr; }));
  EXPECT_TRUE(::IsWindow(window_)) << "open until the notice goes";
  ::SendMessage(FindAlertBox(notice, window_)->GetFrameHwnd(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(window_); }));
}

TEST_F(SystemNotifySelectNetTest, OnlyPlainHttpIsSpokenAndTheFormsCharactersArriveAsWritten) {
  EXPECT_EQ(RunSystemNotifyExchange("https://127.0.0.1/notify/list?userId=kim"), "");
  EXPECT_EQ(RunSystemNotifyExchange("ftp://x"), "");
  EXPECT_TRUE(RunSystemNotifyExchange(Http() + "/notify/list?userId=kim").contains("APPR"));
  EXPECT_EQ(JoinNotifyChoices({"A&B", "C=D"}, {"1+1", "50%"}), "A%26B:1%2B1,C%3DD:50%25");
  // The service splits the pairs before decoding: a value with "&" is kept whole.
  const CString body = RunSystemNotifyExchange(Http() + "/notify/submit?userId=kim&data=" +
                                               JoinNotifyChoices({"MAIL"}, {"Y&N=+%"}));
  EXPECT_TRUE(body.contains("success"));
  EXPECT_TRUE(RunSystemNotifyExchange(Http() + "/notify/list?userId=kim").contains("Y&N=+%"));
}

}  // namespace
