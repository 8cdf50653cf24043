/*
 * Ends a cipher text with the kFrameEnd byte that CFrameBuffer cuts at, either as a list of write
 * pieces or as one string.
 */
#include "net/frame_pieces.h"

#include "net/frame_buffer.h"

namespace qv::net {

std::vector<std::string> CutIntoWritePieces(const std::string& cipherText) {
  std::vector<std::string> pieces;
  std::size_t offset = 0;
  while (cipherText.size() - offset >= kWritePieceBytes) {
    pieces.emplace_back(cipherText, offset, kWritePieceBytes);
    offset += kWritePieceBytes;
  }
  // Shorter than kWritePieceBytes, possibly empty, so the form feed still fits within the piece
  // size.
  std::string last(cipherText, offset);
  last.push_back(kFrameEnd);
  pieces.push_back(std::move(last));
  return pieces;
}

std::string WholeFrame(const std::string& cipherText) {
  std::string frame;
  frame.reserve(cipherText.size() + 1);
  frame.append(cipherText);
  frame.push_back(kFrameEnd);
  return frame;
}

}  // namespace qv::net
