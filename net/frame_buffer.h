#pragma once
// Collects the bytes read from the server connection and cuts them into frames.
// A frame is the text before a form feed (0x0C); empty frames are skipped. The bytes
// are kept exactly as read (a NUL inside the data does not cut it), and a frame that
// grows past the limit is reported so that the connection can be dropped instead of
// exhausting memory on a peer that never sends a form feed. Once every frame is taken,
// the room a long frame needed is given back rather than kept for the connection's life.
#include <cstddef>
#include <string>

namespace qv::net {

constexpr char kFrameEnd = '\f';
constexpr std::size_t kDefaultMaxFrameBytes = 16u * 1024u * 1024u;

class CFrameBuffer {
 public:
  explicit CFrameBuffer(std::size_t maxFrameBytes = kDefaultMaxFrameBytes);

  // Appends the bytes as read. Returns false when a frame (complete or not) is longer
  // than the limit; the buffer is then cleared and should not be used further.
  bool Append(const char* data, std::size_t size);
  bool Append(const std::string& bytes) { return Append(bytes.data(), bytes.size()); }

  // Moves the next complete, non-empty frame (without its form feed) into `frame`.
  // Returns false when no complete frame is waiting.
  bool TakeFrame(std::string& frame);

  // A new limit for the frames still to come (a peer that has identified itself may
  // send longer lines than one that has not).
  void SetMaxFrameBytes(std::size_t maxFrameBytes) { maxFrameBytes_ = maxFrameBytes; }

  // Empties the buffer and gives its memory back.
  void Clear();
  std::size_t PendingBytes() const { return pending_.size() - head_; }
  bool Overflowed() const { return overflowed_; }

 private:
  void CompactIfWorthwhile();

  std::size_t maxFrameBytes_;
  std::string pending_;
  std::size_t head_ = 0;              // start of the first frame not yet taken
  std::size_t currentFrameBytes_ = 0; // bytes after the last form feed seen
  bool overflowed_ = false;
};

}  // namespace qv::net
