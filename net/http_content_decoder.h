#pragma once
// Undoes the gzip or deflate coding of a reply body as the pieces arrive. A deflate
// body is taken in the zlib wrapping first and as bare deflate data when the first
// bytes say otherwise, as servers send both under that name.
#include <zlib.h>

#include <cstddef>
#include <functional>
#include <string>

namespace qv::net {

class CHttpContentDecoder {
 public:
  using Sink = std::function<bool(const char* data, std::size_t size)>;
  enum class Result { kOk, kStopped, kBroken };

  // False for a coding other than gzip, x-gzip and deflate.
  static bool Knows(const std::string& coding);

  CHttpContentDecoder(const std::string& coding, Sink sink);
  ~CHttpContentDecoder();
  CHttpContentDecoder(const CHttpContentDecoder&) = delete;
  CHttpContentDecoder& operator=(const CHttpContentDecoder&) = delete;

  // Decodes the bytes and hands what they give to the sink; bytes after the end of
  // the coded stream are ignored.
  Result Add(const char* data, std::size_t size);

 private:
  bool Start(int windowBits);
  Result Inflate(const char* data, std::size_t size);

  Sink sink_;
  z_stream stream_{};
  bool started_ = false;
  bool ended_ = false;
  bool mayRetryRaw_ = false;  // deflate whose first bytes were not yet taken
  std::string head_;  // the first bytes of a deflate body, until its wrapping shows
  std::string out_;
};

}  // namespace qv::net
