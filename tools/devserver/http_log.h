#pragma once
// Every request the development server's web services receive, in DIR/http.log: one
// JSON object per line with "method", "target" (path and query as sent), "headers"
// (an array of [name, value] pairs in the order received) and the body, as "body"
// when it is UTF-8 text without NUL bytes, else as "body_base64".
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

 private:
  std::mutex lock_;
  FILE* file_ = nullptr;
};

}  // namespace devserver
