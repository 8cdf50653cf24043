#pragma once
// Reads an HTTP/1.1 reply from the bytes as they arrive: the status line, the headers
// (of the final reply only: an interim 1xx reply is passed over), and the body framed
// by chunks, by Content-Length or by the end of the connection, decoded when asked
// for and the reply names gzip or deflate. The body goes to a sink piece by piece;
// the head is offered before the first body bytes.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "net/http_content_decoder.h"
#include "net/http_exchange.h"

namespace qv::net {

class CHttpReplyParser {
 public:
  // `onHeadReady` is called once the final head is whole (before any body bytes);
  // returning false stops the reply. `onBody` gets the (decoded) body pieces.
  CHttpReplyParser(bool decodeContent, std::function<bool(const HttpReplyHead&)> onHeadReady, HttpBodySink onBody);

  // Takes the next bytes. False when the reply is broken (see Error) or a sink stopped.
  bool Add(const char* data, std::size_t size);
  // The connection ended: false when that cut the reply short.
  bool EndOfStream();

  // Hands the head to `onHeadReady` unless it was already; the exchange calls it at the
  // end of a reply that had no body bytes to send it ahead of.
  bool OfferHead();

  bool StatusSeen() const { return head_.status > 0; }
  bool Finished() const { return state_ == State::kDone; }
  bool Stopped() const { return stopped_; }
  const HttpReplyHead& Head() const { return head_; }
  const std::string& Error() const { return error_; }

 private:
  enum class State { kStatusLine, kHeaders, kBody, kChunkSize, kChunkData, kChunkEnd, kTrailers, kDone, kBroken };
  enum class Framing { kNone, kLength, kChunked, kUntilClose };

  bool TakeLine(const char*& data, std::size_t& size, std::string& line);
  bool OnStatusLine(const std::string& line);
  bool OnHeaderLine(const std::string& line);
  bool OnHeadEnd();
  bool OnChunkSizeLine(const std::string& line);
  bool TakeBody(const char*& data, std::size_t& size, long long limit);
  bool Deliver(const char* data, std::size_t size);
  bool DeliverDecoded(const char* data, std::size_t size);
  bool Fail(const std::string& why);

  bool decodeContent_;
  std::function<bool(const HttpReplyHead&)> onHeadReady_;
  HttpBodySink onBody_;
  std::unique_ptr<CHttpContentDecoder> decoder_;
  HttpReplyHead head_;
  bool interim_ = false;
  bool headOffered_ = false;
  State state_ = State::kStatusLine;
  Framing framing_ = Framing::kNone;
  long long remaining_ = 0;  // of the body (kLength) or of the chunk
  std::string line_;
  std::string error_;
  bool stopped_ = false;
};

}  // namespace qv::net
