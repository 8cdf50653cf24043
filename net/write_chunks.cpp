#include "net/write_chunks.h"

#include "net/frame_buffer.h"

namespace qv::net {

std::vector<std::string> CutIntoWriteChunks(const std::string& cipherText) {
  std::vector<std::string> chunks;
  std::size_t offset = 0;
  while (cipherText.size() - offset >= kWriteChunkBytes) {
    chunks.emplace_back(cipherText, offset, kWriteChunkBytes);
    offset += kWriteChunkBytes;
  }
  std::string last(cipherText, offset);
  last.push_back(kFrameEnd);
  chunks.push_back(std::move(last));
  return chunks;
}

std::string WholeFrame(const std::string& cipherText) {
  std::string frame;
  frame.reserve(cipherText.size() + 1);
  frame.append(cipherText);
  frame.push_back(kFrameEnd);
  return frame;
}

}  // namespace qv::net
