// The development server's reading of web requests from hostile bytes, and what its
// http.log keeps of them: multipart part heads, chunk sizes and lengths that would
// wrap, and the secrets a request carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/devserver/http_log.h"
#include "tools/devserver/http_wire.h"
#include "tools/devserver/multipart_reader.h"

namespace devserver {
namespace {

// A peer whose bytes are all there: each read takes what is left, then the end.
class CScriptedStream : public IByteStream {
 public:
  explicit CScriptedStream(std::string bytes) : bytes_(std::move(bytes)) {}
  long Read(char* buffer, std::size_t size, int) override {
    const std::size_t count = std::min(size, bytes_.size() - at_);
    bytes_.copy(buffer, count, at_);
    at_ += count;
    return static_cast<long>(count);
  }
  bool Write(const char*, std::size_t) override { return true; }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

HttpReadResult ReadFrom(const std::string& bytes, HttpRequest& request) {
  CScriptedStream stream(bytes);
  std::string error;
  return ReadHttpRequest(stream, request, 1000, 1000, &error);
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(MultipartReaderTest, APartContentTypeWithNothingAfterItReadsAsEmpty) {
  for (const std::string header : {"Content-Type:", "Content-Type:   ", "Content-Type: \t"}) {
    SCOPED_TRACE(header);
    const std::string body = "--b\r\nContent-Disposition: form-data; name=\"attendees\"\r\n" + header +
                             "\r\n\r\n[]\r\n--b--\r\n";
    std::vector<FormPart> parts;
    std::string error;
    ASSERT_TRUE(ReadMultipartForm("multipart/form-data; boundary=b", body, parts, &error)) << error;
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].contentType, "");
    EXPECT_EQ(parts[0].bytes, "[]");
  }
}

TEST(HttpWireTest, ChunkSizesAndLengthsThatWouldWrapAreRefused) {
  const std::string chunkedHead = "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  const struct {
    const char* name;
    std::string bytes;
  } refused[] = {
      // After a first chunk the size wraps the body limit to almost nothing.
      {"wrapping size", chunkedHead + "2\r\nab\r\n" + Repeat("fffffffffffffffe\r\n", 200) + "0\r\n\r\n"},
      {"all ones", chunkedHead + "2\r\nab\r\nffffffffffffffff\r\nxy\r\n0\r\n\r\n"},
      {"seventeen digits", chunkedHead + "10000000000000002\r\nab\r\n0\r\n\r\n"},
      {"negative", chunkedHead + "-1\r\nab\r\n0\r\n\r\n"},
      {"not hexadecimal", chunkedHead + "zz\r\nab\r\n0\r\n\r\n"},
      {"no size", chunkedHead + "\r\nab\r\n0\r\n\r\n"},
      {"past the body limit", chunkedHead + "8000001\r\nab\r\n0\r\n\r\n"},
      {"data longer than its size", chunkedHead + "1\r\nabc\r\n0\r\n\r\n"},
      {"negative length", "POST /p HTTP/1.1\r\nContent-Length: -1\r\n\r\nab"},
      {"wrapping length", "POST /p HTTP/1.1\r\nContent-Length: 18446744073709551617\r\n\r\nab"},
      {"length not a number", "POST /p HTTP/1.1\r\nContent-Length: 2x\r\n\r\nab"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    HttpRequest request;
    EXPECT_EQ(ReadFrom(c.bytes, request), HttpReadResult::kBadRequest);
    EXPECT_LE(request.body.size(), 2u);
  }

  HttpRequest chunked;
  ASSERT_EQ(ReadFrom(chunkedHead + "3;name=x\r\nabc\r\nA\r\n0123456789\r\n0\r\n\r\n", chunked), HttpReadResult::kRequest);
  EXPECT_EQ(chunked.body, "abc0123456789");
  HttpRequest sized;
  ASSERT_EQ(ReadFrom("POST /p HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", sized), HttpReadResult::kRequest);
  EXPECT_EQ(sized.body, "abc");
  // A peer that goes away is not answered.
  for (const char* cut : {"POST /p HTTP/1.1\r\nContent-Length: 9\r\n\r\nabc", "GET /p HTTP/1.1\r\nHost:"}) {
    HttpRequest request;
    EXPECT_EQ(ReadFrom(cut, request), HttpReadResult::kNoRequest) << cut;
  }
}

TEST(HttpLogTest, PasswordsTokensAndCredentialsAreBlanked) {
  const std::string form = "application/x-www-form-urlencoded";
  const struct {
    std::string target;
    HeaderList headers;
    std::string body;
    std::string loggedTarget;
    std::string loggedBody;
  } cases[] = {
      {"/form/auth", {{"Content-Type", form}}, "id=kim&pw=hunter2", "/form/auth", "id=kim&pw=******"},
      {"/form/auth?id=kim&PW=hunter2", {}, "", "/form/auth?id=kim&PW=******", ""},
      {"/sso/login", {{"content-type", form + "; charset=utf-8"}}, "sso_token=tok-kim", "/sso/login", "sso_token=******"},
      {"/account/password?userId=kim&newPassword=new%21pass", {}, "", "/account/password?userId=kim&newPassword=******", ""},
      {"/call/make", {{"Content-Type", form}}, "to=2002&token=abc&x", "/call/make", "to=2002&token=******&x"},
      {"/auth/second-factor?TYPE=0&USER_ID=kim&OTP=123456", {}, "", "/auth/second-factor?TYPE=0&USER_ID=kim&OTP=******", ""},
      {"/gpki/regist", {{"Content-Type", form}}, "b64Key=k&b64Cert=c&password=p&userId=kim", "/gpki/regist",
       "b64Key=******&b64Cert=c&password=******&userId=kim"},
      // An escaped name is still the field; a body that is not a form stays as sent.
      {"/p?p%77=x", {}, "", "/p?p%77=******", ""},
      {"/p", {{"Content-Type", "text/plain"}}, "pw=x", "/p", "pw=x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target + " " + c.body);
    HttpRequest request;
    request.target = c.target;
    request.query = c.target.find('?') == std::string::npos ? "" : c.target.substr(c.target.find('?') + 1);
    request.headers = c.headers;
    request.body = c.body;
    const HttpRequest logged = CHttpLog::Redact(request);
    EXPECT_EQ(logged.target, c.loggedTarget);
    EXPECT_EQ(logged.body, c.loggedBody);
  }

  HttpRequest request;
  request.headers = {{"Authorization", "Bearer tok-1"}, {"proxy-authorization", "Basic a2ltOnB3"},
                     {"Authorization", "Basic"}, {"User-Agent", "VORNEL/PC"}};
  const HeaderList expected = {{"Authorization", "Bearer ******"}, {"proxy-authorization", "Basic ******"},
                               {"Authorization", "Basic"}, {"User-Agent", "VORNEL/PC"}};
  EXPECT_EQ(CHttpLog::Redact(request).headers, expected);
}

}  // namespace
}  // namespace devserver
