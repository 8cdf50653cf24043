// The synchronous form POST helpers against the development server: how the URL
// is split into host, port, path and body, the fixed headers, the account-check
// service (gzip, ANSI code page), and the failures.
#include "net/http_post.h"
#include "web_test_fixture.h"

namespace {

using webtest::LoggedRequest;
using webtest::WebServerTest;

TEST(PostBody, QueryAndBodyTravelTogether) {
  struct Case {
    const char* url;
    const char* body;
    const char* sent;
  };
  const Case cases[] = {
      {"http://h:8080/a/b?x=1", "y=2", "x=1&y=2"},
      {"http://h/p?x=1&", "y=2", "x=1&y=2"},
      {"http://h/p", "y=2", "y=2"},
      {"http://h/p?", "y=2", "&y=2"},
      {"http://h/p", "", " "},
      {"http://h/p?a=1?b=2", "", "a=1?b=2&"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildPostBody(c.url, c.body), c.sent) << c.url;
}

class HttpPostTest : public WebServerTest {
 protected:
  QString Url(const QString& pathAndQuery, bool secure = false) const {
    return (secure ? Https() : Http()) + pathAndQuery;
  }
};

TEST_F(HttpPostTest, UrlPartsBodyAndHeadersAsSent) {
  StartServer();
  struct Case {
    QString url;
    CString body;
    std::string target;
    QByteArray sent;
    const char* contentType;
  };
  const Case cases[] = {
      {Url("/a/b?x=1"), "y=2", "/a/b?x=1", "x=1&y=2", "application/x-www-form-urlencoded"},
      {Url("/p?x=1&"), "y=2", "/p?x=1&", "x=1&y=2", "application/x-www-form-urlencoded"},
      {Url("/p"), "", "/p", " ", "text/plain"},
      {Url("/p"), "이름=김민수", "/p", "이름=김민수", "application/x-www-form-urlencoded"},
  };
  std::size_t count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.toStdString());
    CString reply = "untouched";
    EXPECT_FALSE(SendHttpPost(c.url, c.body, reply, 3000));  // these paths answer 404
    EXPECT_EQ(reply, "");
    const LoggedRequest r = WaitForRequest(++count);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, c.target);
    EXPECT_EQ(r.body, c.sent);
    EXPECT_EQ(r.Header("Content-Length"), std::to_string(c.sent.size()));  // UTF-8 bytes
    EXPECT_EQ(r.Header("Content-Type"), c.contentType);
    EXPECT_EQ(r.Header("Host"), "127.0.0.1");
    EXPECT_EQ(r.Header("Accept-Language"), "en-us");
    // The toolkit decodes only what it announced itself, after the caller's headers.
    EXPECT_TRUE(r.AsksForGzipAndDeflate()) << r.Header("Accept-Encoding");
    EXPECT_EQ(r.Header("User-Agent"), "Mozilla/4.0");
    EXPECT_EQ(r.Header("Accept").rfind("image/gif, image/x-xbitmap", 0), 0u);
    const std::vector<std::string> fixed = {"Accept", "Accept-Language", "User-Agent", "Content-Length", "Host",
                                            "Content-Type"};
    EXPECT_EQ(r.GivenHeaderNames(), fixed);
  }
}

TEST_F(HttpPostTest, TheAccountCheckAnswersInTheAnsiCodePage) {
  StartServer();
  for (const bool secure : {false, true}) {
    SCOPED_TRACE(secure ? "https" : "http");
    CString reply;
    EXPECT_TRUE(SendHttpPost(Url("/form/auth", secure), "id=kim&pw=pass1234", reply, 3000));
    EXPECT_EQ(reply, "<authCode>200</authCode><name>김민수</name>");  // sent gzipped, in CP949
    EXPECT_TRUE(SendHttpPost(Url("/form/auth?id=kim", secure), "pw=wrong", reply, 3000));
    EXPECT_EQ(reply, "<authCode>401</authCode>");
  }
}

TEST_F(HttpPostTest, FailuresGiveFalse) {
  StartServer();
  CString reply = "untouched";
  EXPECT_FALSE(SendHttpPost("http://127.0.0.1", "a=1", reply, 3000));  // no path: no request
  EXPECT_FALSE(SendHttpPost("http://127.0.0.1:0/p", "a=1", reply, 3000));
  EXPECT_FALSE(PostHttpsRequest("127.0.0.1", QString::number(httpsPort_), Url("/form/auth"), "a=1", reply, 3000));
  EXPECT_EQ(reply, "untouched");
  EXPECT_TRUE(LoggedRequests().empty());

  EXPECT_FALSE(SendHttpPost(Url("/status/500"), "a=1", reply, 3000));
  EXPECT_EQ(reply, "");
  // A refused connection: the reason is the reply.
  EXPECT_FALSE(SendHttpPost("http://127.0.0.1:1/p", "a=1", reply, 3000));
  EXPECT_FALSE(reply.isEmpty());
  // The scheme is the URL's prefix: "https://" later in the URL does not make it HTTPS.
  EXPECT_TRUE(SendHttpPost(Url("/form/auth?next=https://x/"), "id=kim&pw=pass1234", reply, 3000));
  // An HTTPS server whose certificate the client does not trust.
  folders_.Installed("Client.ini", "SETTING", "CA_FILE", "");
  EXPECT_FALSE(SendHttpPost(Url("/form/auth", true), "id=kim&pw=pass1234", reply, 3000));
  EXPECT_FALSE(reply.isEmpty());
}

}  // namespace
