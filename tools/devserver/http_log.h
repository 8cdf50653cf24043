#pragma once
// Every request the development server's web services receive, in DIR/http.log: one
// JSON object per line with "method", "target" (path and query as sent), "headers"
// (an array of [name, value] pairs in the order received) and the body, as "body"
// when it is UTF-8 text without NUL bytes, else as "body_base64". Secrets are blanked
// as "******" as the received-lines log blanks them: the credentials of an
// Authorization header (its scheme stays), and the password, token and code fields
// of the query and of a form body. The file is readable by its owner only.
#include <QString>
#include <cstdio>
#include <mutex>

#include "tools/devserver/http_wire.h"

namespace devserver {

class CHttpLog {
 public:
  ~CHttpLog();
  bool Open(const QString& dataDir);
  void Record(const HttpRequest& request);

  // The request as it is logged: its secrets blanked.
  static HttpRequest Redact(const HttpRequest& request);

 private:
  std::mutex lock_;
  FILE* file_ = nullptr;
};

}  // namespace devserver
