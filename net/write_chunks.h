#pragma once
// How an enciphered line is cut into TLS writes. The send thread writes the cipher
// text in chunks of 1,024 bytes while at least that much remains; the rest (0 to
// 1,023 bytes) followed by the form feed is the last write, so a frame always ends
// with a write that carries its form feed.
#include <string>
#include <vector>

namespace qv::net {

constexpr std::size_t kWriteChunkBytes = 1024;

std::vector<std::string> CutIntoWriteChunks(const std::string& cipherText);

// The whole frame (cipher text and form feed) as one write, as the sign-in commands go out.
std::string WholeFrame(const std::string& cipherText);

}  // namespace qv::net
