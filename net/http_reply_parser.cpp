#include "net/http_reply_parser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "net/http_text.h"

namespace qv::net {

namespace {

// The longest head line taken; a longer one is no web service's answer.
constexpr std::size_t kMaxLineBytes = 100 * 1024;

bool HasStatusWithoutBody(long status) { return (status >= 100 && status < 200) || status == 204 || status == 304; }

}  // namespace

CHttpReplyParser::CHttpReplyParser(bool decodeContent, std::function<bool(const HttpReplyHead&)> onHeadReady,
                                   HttpBodySink onBody)
    : decodeContent_(decodeContent), onHeadReady_(std::move(onHeadReady)), onBody_(std::move(onBody)) {}

bool CHttpReplyParser::Fail(const std::string& why) {
  error_ = why;
  state_ = State::kBroken;
  return false;
}

// Collects one line (without its CR LF) into `line`; false while it is still incomplete.
bool CHttpReplyParser::TakeLine(const char*& data, std::size_t& size, std::string& line) {
  const char* newline = static_cast<const char*>(std::memchr(data, '\n', size));
  const std::size_t take = newline == nullptr ? size : static_cast<std::size_t>(newline - data) + 1;
  line_.append(data, take);
  data += take;
  size -= take;
  if (newline == nullptr) return false;
  line_.pop_back();
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  line.swap(line_);
  line_.clear();
  return true;
}

bool CHttpReplyParser::Add(const char* data, std::size_t size) {
  while (size > 0) {
    if (state_ == State::kDone) return true;  // bytes past the reply are not ours
    if (state_ == State::kBroken || stopped_) return false;
    if (state_ == State::kBody) {
      if (!TakeBody(data, size, framing_ == Framing::kLength ? remaining_ : -1)) return false;
      if (framing_ == Framing::kLength && remaining_ == 0) state_ = State::kDone;
      continue;
    }
    if (state_ == State::kChunkData) {
      if (!TakeBody(data, size, remaining_)) return false;
      if (remaining_ == 0) state_ = State::kChunkEnd;
      continue;
    }
    std::string line;
    if (!TakeLine(data, size, line)) {
      if (line_.size() > kMaxLineBytes) return Fail("a reply header line is too long");
      return true;
    }
    bool ok = true;
    switch (state_) {
      case State::kStatusLine: ok = OnStatusLine(line); break;
      case State::kHeaders: ok = line.empty() ? OnHeadEnd() : OnHeaderLine(line); break;
      case State::kChunkSize: ok = OnChunkSizeLine(line); break;
      case State::kChunkEnd:
        if (!line.empty()) return Fail("a broken chunk in the reply");
        state_ = State::kChunkSize;
        break;
      case State::kTrailers:
        if (line.empty()) state_ = State::kDone;
        break;
      default: break;
    }
    if (!ok) return false;
  }
  return state_ != State::kBroken && !stopped_;
}

bool CHttpReplyParser::OnStatusLine(const std::string& line) {
  if (line.rfind("HTTP/", 0) != 0) return Fail("Unsupported HTTP version in the reply");
  const std::size_t space = line.find(' ');
  if (space == std::string::npos || line.size() < space + 4 || !std::isdigit(static_cast<unsigned char>(line[space + 1])) ||
      !std::isdigit(static_cast<unsigned char>(line[space + 2])) ||
      !std::isdigit(static_cast<unsigned char>(line[space + 3]))) {
    return Fail("a reply without a status code");
  }
  head_.status = std::strtol(line.substr(space + 1, 3).c_str(), nullptr, 10);
  interim_ = head_.status >= 100 && head_.status < 200 && head_.status != 101;
  head_.headers.Clear();  // an interim reply's headers do not count
  state_ = State::kHeaders;
  return true;
}

bool CHttpReplyParser::OnHeaderLine(const std::string& line) {
  const std::size_t colon = line.find(':');
  if (colon != std::string::npos) head_.headers.AddIfAbsent(TrimmedAscii(line.substr(0, colon)), TrimmedAscii(line.substr(colon + 1)));
  return true;
}

bool CHttpReplyParser::OnHeadEnd() {
  if (interim_) {
    state_ = State::kStatusLine;
    return true;
  }
  const long long length = head_.ContentLength();
  if (HasStatusWithoutBody(head_.status)) {
    framing_ = Framing::kNone;
  } else if (AsciiLower(head_.headers.Find("Transfer-Encoding")).find("chunked") != std::string::npos) {
    framing_ = Framing::kChunked;
  } else if (length >= 0) {
    framing_ = length == 0 ? Framing::kNone : Framing::kLength;
    remaining_ = length;
  } else {
    framing_ = Framing::kUntilClose;
  }
  const std::string coding = TrimmedAscii(head_.headers.Find("Content-Encoding"));
  if (decodeContent_ && framing_ != Framing::kNone && !coding.empty() && AsciiLower(coding) != "identity") {
    if (!CHttpContentDecoder::Knows(coding)) return Fail("Unrecognized content encoding type: " + coding);
    decoder_ = std::make_unique<CHttpContentDecoder>(
        coding, [this](const char* data, std::size_t size) { return DeliverDecoded(data, size); });
  }
  switch (framing_) {
    case Framing::kNone: state_ = State::kDone; break;
    case Framing::kChunked: state_ = State::kChunkSize; break;
    default: state_ = State::kBody; break;
  }
  return true;
}

bool CHttpReplyParser::OnChunkSizeLine(const std::string& line) {
  const std::string digits = TrimmedAscii(line.substr(0, line.find(';')));
  if (digits.empty() || digits.size() > 15 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
    return Fail("a broken chunk size in the reply");
  }
  remaining_ = std::strtoll(digits.c_str(), nullptr, 16);
  state_ = remaining_ == 0 ? State::kTrailers : State::kChunkData;
  return true;
}

// Takes up to `limit` body bytes (all there are when negative).
bool CHttpReplyParser::TakeBody(const char*& data, std::size_t& size, long long limit) {
  const std::size_t take = limit < 0 ? size : static_cast<std::size_t>(std::min<long long>(limit, static_cast<long long>(size)));
  const char* piece = data;
  data += take;
  size -= take;
  if (limit >= 0) remaining_ -= static_cast<long long>(take);
  return Deliver(piece, take);
}

bool CHttpReplyParser::Deliver(const char* data, std::size_t size) {
  if (size == 0) return true;
  if (!decoder_) return DeliverDecoded(data, size);
  switch (decoder_->Add(data, size)) {
    case CHttpContentDecoder::Result::kOk: return true;
    case CHttpContentDecoder::Result::kStopped: return false;
    case CHttpContentDecoder::Result::kBroken: break;
  }
  return Fail("Error while processing content unencoding: invalid " + head_.headers.Find("Content-Encoding") + " data");
}

bool CHttpReplyParser::DeliverDecoded(const char* data, std::size_t size) {
  if (!OfferHead()) return false;
  if (onBody_ && !onBody_(data, size)) {
    stopped_ = true;
    return false;
  }
  return true;
}

bool CHttpReplyParser::OfferHead() {
  if (headOffered_) return !stopped_;
  headOffered_ = true;
  if (onHeadReady_ && !onHeadReady_(head_)) stopped_ = true;
  return !stopped_;
}

bool CHttpReplyParser::EndOfStream() {
  switch (state_) {
    case State::kDone: return true;
    case State::kBroken: return false;
    case State::kBody:
      if (framing_ == Framing::kUntilClose) {
        state_ = State::kDone;
        return true;
      }
      return Fail("transfer closed with " + std::to_string(remaining_) + " bytes remaining to read");
    case State::kStatusLine:
      if (!StatusSeen() && line_.empty()) return Fail("Empty reply from server");
      return Fail("the reply ended inside its head");
    case State::kHeaders: return Fail("the reply ended inside its head");
    default: return Fail("transfer closed with outstanding read data remaining");
  }
}

}  // namespace qv::net
