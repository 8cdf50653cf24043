/*
 * Inflates a coded body piece by piece through one reused output buffer, handing what each inflate
 * call gives to the sink before the next call. The zlib stream lives across calls to Add, so the
 * pieces may split the data anywhere but must come in order. For deflate, Add also keeps the first
 * bytes and, when the zlib wrapping fails, restarts the stream and replays them as raw data.
 */
#include "net/http_content_decoder.h"

#include <cctype>

#include "net/http_text.h"

namespace qv::net {

namespace {

constexpr std::size_t kOutputBytes = 16384;
constexpr int kGzipOrZlibWindow = 15 + 32;  // zlib tells the two wrappings apart
constexpr int kRawDeflateWindow = -15;

}  // namespace

bool CHttpContentDecoder::Knows(const std::string& coding) {
  const std::string name = AsciiLower(coding);
  return name == "gzip" || name == "x-gzip" || name == "deflate";
}

CHttpContentDecoder::CHttpContentDecoder(const std::string& coding, Sink sink) : sink_(std::move(sink)) {
  mayRetryRaw_ = AsciiLower(coding) == "deflate";
  started_ = Start(kGzipOrZlibWindow);
  out_.resize(kOutputBytes);
}

CHttpContentDecoder::~CHttpContentDecoder() {
  if (started_) inflateEnd(&stream_);
}

bool CHttpContentDecoder::Start(int windowBits) {
  // Null allocator fields make zlib use its own; a restart also drops the old input pointer and
  // counters.
  stream_ = z_stream{};
  return inflateInit2(&stream_, windowBits) == Z_OK;
}

CHttpContentDecoder::Result CHttpContentDecoder::Add(const char* data, std::size_t size) {
  if (!started_) return Result::kBroken;
  if (ended_ || size == 0) return Result::kOk;
  if (!mayRetryRaw_) return Inflate(data, size);
  // The zlib wrapping shows in the first two bytes, which may come one at a time:
  // they are kept until then, to be read again as bare deflate data if need be.
  head_.append(data, size);
  const Result result = Inflate(data, size);
  if (result == Result::kBroken) {
    mayRetryRaw_ = false;
    inflateEnd(&stream_);
    started_ = Start(kRawDeflateWindow);
    // head_ already holds the current piece: after 1 earlier byte and 500 now, all 501 are
    // inflated again. If the restart failed, started_ is false and the destructor skips
    // inflateEnd.
    return started_ ? Inflate(head_.data(), head_.size()) : Result::kBroken;
  }
  if (stream_.total_in >= 2) {
    mayRetryRaw_ = false;
    head_.clear();
  }
  return result;
}

CHttpContentDecoder::Result CHttpContentDecoder::Inflate(const char* data, std::size_t size) {
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  stream_.avail_in = static_cast<uInt>(size);
  while (stream_.avail_in > 0 && !ended_) {
    stream_.next_out = reinterpret_cast<Bytef*>(out_.data());
    stream_.avail_out = static_cast<uInt>(out_.size());
    const int status = inflate(&stream_, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) return Result::kBroken;
    const std::size_t produced = out_.size() - stream_.avail_out;
    if (status == Z_STREAM_END) ended_ = true;
    if (produced > 0 && !sink_(out_.data(), produced)) return Result::kStopped;
    // No progress was possible, so looping on with the same input would never end.
    if (status == Z_BUF_ERROR && produced == 0) break;
  }
  return Result::kOk;
}

}  // namespace qv::net
