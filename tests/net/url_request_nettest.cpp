// The URL request worker: how a url is split into address and form text, where the
// address goes and which content type the form text gets (a table, no server); then
// against the development server the POST as the web service sees it (headers in
// their order, Host after Content-Length, the form type after it and the toolkit's
// own last), the compressed answer's message in the box over
// the main window, and a refused connection's reason in that box.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTcpServer>
#include <QTimer>

#include "common/messenger_mgr.h"
#include "net/url_request.h"
#include "web_test_fixture.h"

namespace {

using webtest::LoggedRequest;
using webtest::WebServerTest;

TEST(UrlRequest, SplitsTheUrlAndChoosesTheContentType) {
  struct Case {
    const char* url;
    const char* host;
    const char* port;
    const char* path;
    const char* form;
    const char* contentType;
  };
  const Case cases[] = {
      {"http://h/a/b", "h", "80", "/a/b", "", "text/plain"},                                     // no "?"
      {"?x=1", "?x=1", "80", "", "", "text/plain"},                                              // "?" at 0
      {"http://h:8080/a/b?x=1&y=2", "h", "8080", "/a/b", "x=1&y=2", "application/x-www-form-urlencoded"},
      {"HTTP://h/p?x=1", "h", "80", "/p", "x=1", "application/x-www-form-urlencoded"},
      {"http://", "http", "", "//", "", "text/plain"},                                           // under 8 characters
      {"https://h/p?x=1", "https", "", "//h/p", "x=1", "application/x-www-form-urlencoded"},  // kept scheme
      {"http://h/p?=x", "h", "80", "/p", "=x", "text/plain"},                                    // "=" first only
      {"http://h/p?a?b=1", "h", "80", "/p", "a?b=1", "application/x-www-form-urlencoded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const UrlRequestRecord record = SplitUrlRequest(c.url, 0);
    EXPECT_EQ(record.formText, c.form);
    const UrlRequestTarget target = SplitUrlRequestAddress(record.address);
    EXPECT_EQ(target.host, c.host);
    EXPECT_EQ(target.port, c.port);
    EXPECT_EQ(target.path, c.path);
    const qv::net::HttpRequestSpec request = BuildUrlRequest(record);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, std::string(c.form));
    EXPECT_EQ(request.headers.Find("Content-Type"), c.contentType);
    EXPECT_EQ(request.headers.Lines().back().name, "Content-Type");
  }
}

struct ShownBox {
  QString text;
  QString caption;
};

// Closes the message boxes as they open and keeps what they showed.
class BoxCatcher {
 public:
  BoxCatcher() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      shown.push_back({box->text(), box->windowTitle()});
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      if (ok == nullptr) ok = box->buttons().value(0);
      ok->click();
    });
    timer_.start(5);
  }
  std::vector<ShownBox> shown;

 private:
  QTimer timer_;
};

class UrlRequestTest : public WebServerTest {
 protected:
  void SetUp() override { GETSINGLE(CMessengerMgr).SetMainWnd(main_.GetSafeHwnd()); }
  void TearDown() override { GETSINGLE(CMessengerMgr).SetMainWnd(0); }
  webtest::CWebRecordingWindow main_{true};
};

TEST_F(UrlRequestTest, PostsTheFormAndShowsTheCompressedAnswersMessage) {
  StartServer();
  BoxCatcher boxes;
  StartUrlRequest(Http() + "/url/request?dept=D110&user=kimms", 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !boxes.shown.empty(); }, 10000));
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral(u"요청이 접수되었습니다."));
  EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Quorvex7"));
  const LoggedRequest r = WaitForRequest(1);
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.target, "/url/request");
  EXPECT_EQ(r.body, "dept=D110&user=kimms");
  // The toolkit decodes only what it announced itself, after the caller's headers.
  EXPECT_TRUE(r.AsksForGzipAndDeflate()) << r.Header("Accept-Encoding");
  EXPECT_EQ(r.Header("Content-Length"), "20");
  const std::vector<std::string> expected = {"Accept", "Accept-Language", "User-Agent", "Content-Length", "Host",
                                             "Content-Type"};
  EXPECT_EQ(r.GivenHeaderNames(), expected);
  EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(LoggedRequests().size(), 1u);
}

TEST_F(UrlRequestTest, ARefusedConnectionShowsWhy) {
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 port = probe.serverPort();
  probe.close();
  BoxCatcher boxes;
  StartUrlRequest(QStringLiteral("http://127.0.0.1:%1/url/request?dept=D110").arg(port), 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !boxes.shown.empty(); }, 10000));
  EXPECT_FALSE(boxes.shown[0].text.isEmpty()) << "the failure's reason, not an empty box";
  EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Quorvex7"));
}

}  // namespace
