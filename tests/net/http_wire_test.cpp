// The web exchange's own pieces without a network: how an address is taken apart,
// the request head the web services receive, and the reading of replies as they
// come in pieces (framing, interim replies, compression, replies cut short).
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "net/http_reply_parser.h"
#include "net/http_request_head.h"
#include "net/http_url.h"

namespace {

using qv::net::CHttpReplyParser;
using qv::net::HttpReplyHead;
using qv::net::HttpRequestSpec;
using qv::net::HttpUrlParts;

TEST(HttpWireTest, AddressesAreTakenApartAsTheExchangeNeedsThem) {
  struct Case {
    const char* url;
    bool ok;
    bool secure;
    const char* host;
    int port;
    const char* target;
    const char* hostHeader;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8080/a/b?x=1&y=2", true, false, "127.0.0.1", 8080, "/a/b?x=1&y=2", "127.0.0.1:8080"},
      {"https://web.example/login", true, true, "web.example", 443, "/login", "web.example"},
      {"HTTPS://web.example:443", true, true, "web.example", 443, "/", "web.example"},
      {"http://web.example:80?q=1", true, false, "web.example", 80, "/?q=1", "web.example"},
      {"http://web.example/page#part", true, false, "web.example", 80, "/page", "web.example"},
      {"https://web.example:8443/x", true, true, "web.example", 8443, "/x", "web.example:8443"},
      {"http://[::1]:9000/v6", true, false, "::1", 9000, "/v6", "[::1]:9000"},
      {"web.example/no-scheme", true, false, "web.example", 80, "/no-scheme", "web.example"},
      {"http://user:p%40ss@web.example/", true, false, "web.example", 80, "/", "web.example"},
      {"ftp://web.example/file", false, false, "", 0, "", ""},
      {"http://web.example:99999/", false, false, "", 0, "", ""},
      {"http://web.example:8o/", false, false, "", 0, "", ""},
      {"http:///path", false, false, "", 0, "", ""},
      {"http://web.example/a b", false, false, "", 0, "", ""},
      {"", false, false, "", 0, "", ""},
  };
  for (const Case& c : cases) {
    HttpUrlParts parts;
    std::string error;
    ASSERT_EQ(qv::net::ParseHttpUrl(c.url, parts, &error), c.ok) << c.url;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.url;
      continue;
    }
    EXPECT_EQ(parts.secure, c.secure) << c.url;
    EXPECT_EQ(parts.host, c.host) << c.url;
    EXPECT_EQ(parts.port, c.port) << c.url;
    EXPECT_EQ(parts.target, c.target) << c.url;
    EXPECT_EQ(parts.hostHeader, c.hostHeader) << c.url;
  }
  HttpUrlParts withUser;
  ASSERT_TRUE(qv::net::ParseHttpUrl("http://user:p%40ss@web.example/", withUser, nullptr));
  EXPECT_EQ(withUser.user, "user");
  EXPECT_EQ(withUser.password, "p@ss");
}

std::string Head(const HttpRequestSpec& request) {
  HttpUrlParts url;
  EXPECT_TRUE(qv::net::ParseHttpUrl(request.url, url, nullptr));
  return qv::net::ComposeRequestHead(request, url);
}

TEST(HttpWireTest, TheRequestHeadKeepsTheCallersHeadersInOrderAfterHost) {
  const HttpRequestSpec legacy = qv::net::MakeLegacyPost("http://127.0.0.1:8080/svc?a=1", "k=v", "127.0.0.1");
  EXPECT_EQ(Head(legacy),
            std::string("POST /svc?a=1 HTTP/1.1\r\n"
                        "Host: 127.0.0.1\r\n"
                        "Accept: ") + qv::net::kLegacyAcceptTypes + "\r\n"
                        "Accept-Language: en-us\r\n"
                        "Accept-Encoding: gzip, deflate\r\n"
                        "User-Agent: Mozilla/4.0\r\n"
                        "Content-Length: 3\r\n"
                        "Content-Type: application/x-www-form-urlencoded\r\n"
                        "\r\n");

  HttpRequestSpec get;
  get.url = "https://web.example:8443/pic";
  get.acceptCompressed = true;
  get.headers.AddIfAbsent("userId", "kimms");
  get.headers.AddIfAbsent("blank", " ");  // sent by nobody, as before
  EXPECT_EQ(Head(get),
            "GET /pic HTTP/1.1\r\n"
            "Host: web.example:8443\r\n"
            "Accept: */*\r\n"
            "Accept-Encoding: gzip, deflate\r\n"
            "userId: kimms\r\n"
            "\r\n");

  HttpRequestSpec post;
  post.method = "POST";
  post.url = "http://user:pw@web.example/form";
  post.body = "{}";
  post.headers.AddIfAbsent("Content-Type", "application/json");
  EXPECT_EQ(Head(post),
            "POST /form HTTP/1.1\r\n"
            "Host: web.example\r\n"
            "Authorization: Basic dXNlcjpwdw==\r\n"
            "Accept: */*\r\n"
            "Content-Type: application/json\r\n"
            "Content-Length: 2\r\n"
            "\r\n");
}

std::string Gzip(const std::string& bytes, int windowBits) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

struct Parsed {
  bool ok = false;         // every Add and the end of the stream were taken
  bool finished = false;   // the reply ended as framed before the stream did
  long status = 0;
  int heads = 0;
  std::string body;
  std::string error;
  std::string contentType;
};

// Feeds the reply in pieces of `piece` bytes, then ends the stream unless it finished.
Parsed Parse(const std::string& reply, std::size_t piece, bool decode = true) {
  Parsed p;
  CHttpReplyParser parser(
      decode,
      [&p](const HttpReplyHead& head) {
        ++p.heads;
        p.contentType = head.headers.Find("content-type");
        return true;
      },
      [&p](const char* data, std::size_t size) {
        p.body.append(data, size);
        return true;
      });
  p.ok = true;
  for (std::size_t at = 0; at < reply.size() && p.ok; at += piece) {
    p.ok = parser.Add(reply.data() + at, std::min(piece, reply.size() - at));
  }
  p.finished = parser.Finished();
  if (p.ok && !p.finished) p.ok = parser.EndOfStream();
  p.status = parser.Head().status;
  p.error = parser.Error();
  return p;
}

TEST(HttpWireTest, RepliesAreReadWhateverPiecesTheyArriveIn) {
  const std::string zipped = Gzip("<authCode>200</authCode>", 15 + 16);
  const std::string zlibbed = Gzip("deflated body", 15);
  const std::string raw = Gzip("raw deflate body", -15);
  struct Case {
    const char* name;
    std::string reply;
    bool ok;
    bool finished;
    long status;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"length", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nhelloEXTRA", true, true, 200,
       "hello"},
      {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n6\r\n world\r\n0\r\nT: 1\r\n\r\n",
       true, true, 200, "hello world"},
      {"until close", "HTTP/1.0 200 OK\r\n\r\nall of it", true, false, 200, "all of it"},
      {"interim", "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno",
       true, true, 404, "no"},
      {"no body", "HTTP/1.1 204 No Content\r\nContent-Length: 10\r\n\r\n", true, true, 204, ""},
      {"redirect answers", "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 3\r\n\r\nbye", true, true, 302,
       "bye"},
      {"gzip", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(zipped.size()) +
                   "\r\n\r\n" + zipped,
       true, true, 200, "<authCode>200</authCode>"},
      {"deflate", "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\n\r\n" + zlibbed, true, false, 200, "deflated body"},
      {"bare deflate", "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\n\r\n" + raw, true, false, 200, "raw deflate body"},
      {"unknown coding", "HTTP/1.1 200 OK\r\nContent-Encoding: br\r\n\r\nxx", false, false, 200, ""},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf", false, false, 200, "half"},
      {"chunks cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", false, false, 200, "hel"},
      {"head cut short", "HTTP/1.1 200 OK\r\nContent-Le", false, false, 200, ""},
      {"nothing", "", false, false, 0, ""},
      {"not http", "SSH-2.0-OpenSSH\r\n", false, false, 0, ""},
      {"broken chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, false, 200, ""},
  };
  for (const Case& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{100000}}) {
      SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(piece));
      const Parsed p = Parse(c.reply, piece);
      EXPECT_EQ(p.ok, c.ok) << p.error;
      EXPECT_EQ(p.finished, c.finished);
      EXPECT_EQ(p.status, c.status);
      EXPECT_EQ(p.body, c.body);
      EXPECT_EQ(p.heads, c.body.empty() ? 0 : 1);  // offered ahead of the first body bytes only
      if (!c.ok) {
        EXPECT_FALSE(p.error.empty());
      }
    }
  }
}

TEST(HttpWireTest, CompressedRepliesStayCodedWhenNotAskedFor) {
  const std::string zipped = Gzip("text", 15 + 16);
  const Parsed p = Parse("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n" + zipped, 4096, false);
  EXPECT_TRUE(p.ok);
  EXPECT_EQ(p.body, zipped);
}

TEST(HttpWireTest, ASinkThatSaysNoStopsTheReply) {
  int bodyCalls = 0;
  CHttpReplyParser refusedHead(
      false, [](const HttpReplyHead&) { return false; },
      [&](const char*, std::size_t) {
        ++bodyCalls;
        return true;
      });
  EXPECT_FALSE(refusedHead.Add("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbody", 42));
  EXPECT_TRUE(refusedHead.Stopped());
  EXPECT_TRUE(refusedHead.Error().empty());
  EXPECT_EQ(bodyCalls, 0);

  std::string taken;
  CHttpReplyParser refusedBody(false, nullptr, [&](const char* data, std::size_t size) {
    taken.append(data, size);
    return false;
  });
  const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n";
  EXPECT_TRUE(refusedBody.Add(reply.data(), reply.size()));
  EXPECT_FALSE(refusedBody.Add("abcd", 4));
  EXPECT_FALSE(refusedBody.Add("efgh", 4));
  EXPECT_TRUE(refusedBody.Stopped());
  EXPECT_EQ(taken, "abcd");
}

}  // namespace
