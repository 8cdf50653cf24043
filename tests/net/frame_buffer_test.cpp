// Cutting received bytes into frames and cutting cipher text into writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/frame_buffer.h"
#include "net/write_chunks.h"

namespace {

using qv::net::CFrameBuffer;

// Drains the buffer after each read, so frames come back in the order they were completed. The
// buffer belongs to the caller, who can then check what is left in it. Each append is expected to
// succeed, so this suits only reads that stay within the limit.
std::vector<std::string> FramesOf(const std::vector<std::string>& reads, CFrameBuffer& buffer) {
  std::vector<std::string> frames;
  for (const std::string& read : reads) {
    EXPECT_TRUE(buffer.Append(read));
    std::string frame;
    while (buffer.TakeFrame(frame)) frames.push_back(frame);
  }
  return frames;
}

struct CutCase {
  const char* name;
  std::vector<std::string> reads;
  std::vector<std::string> frames;
  // Bytes after the last form feed, still waiting for their end: "ab" then "c\fd" yields "abc" and
  // leaves 1, the "d".
  std::size_t leftOver;
};

TEST(FrameBufferTest, CutsFramesAtFormFeedsAcrossReads) {
  const std::vector<CutCase> cases = {
      {"one frame", {"abc\f"}, {"abc"}, 0},
      {"two frames in one read, in order", {"abc\fdef\f"}, {"abc", "def"}, 0},
      {"a frame split across two reads", {"ab", "c\fd"}, {"abc"}, 1},
      {"a frame split across three reads", {"a", "b", "c\f"}, {"abc"}, 0},
      {"empty frames between form feeds are skipped", {"\f\fabc\f\f\fdef\f"}, {"abc", "def"}, 0},
      {"no form feed yet", {"abc"}, {}, 3},
      {"a NUL byte stays in the frame", {std::string("a\0b\f", 4)}, {std::string("a\0b", 3)}, 0},
  };
  for (const CutCase& c : cases) {
    // A new buffer for each case, since a leftover such as "d" would otherwise become the start of
    // the next case's first frame.
    CFrameBuffer buffer;
    EXPECT_EQ(FramesOf(c.reads, buffer), c.frames) << c.name;
    EXPECT_EQ(buffer.PendingBytes(), c.leftOver) << c.name;
  }
}

TEST(FrameBufferTest, ManyFramesThroughOneBufferKeepTheirOrder) {
  CFrameBuffer buffer;
  std::vector<std::string> expected;
  std::string stream;
  for (int i = 0; i < 3000; ++i) {
    expected.push_back("frame-" + std::to_string(i));
    stream += expected.back() + "\f";
  }
  std::vector<std::string> reads;
  // With its form feed a frame takes 8 to 11 bytes, so a read of 777 holds about 70 or more and
  // can end in the middle of one. substr shortens the last read to what remains.
  for (std::size_t offset = 0; offset < stream.size(); offset += 777) reads.push_back(stream.substr(offset, 777));
  EXPECT_EQ(FramesOf(reads, buffer), expected);
}

TEST(FrameBufferTest, AFrameLongerThanTheLimitIsRefused) {
  CFrameBuffer buffer(8);
  EXPECT_TRUE(buffer.Append("12345678\f"));  // exactly the limit
  // The finished frame has not been taken yet, so 13 bytes have been appended by now. This still
  // passes because the limit of 8 applies to a single frame without its form feed, not to the
  // total held.
  EXPECT_TRUE(buffer.Append("1234"));
  EXPECT_FALSE(buffer.Append("56789"));      // the unfinished frame grew past it
  EXPECT_TRUE(buffer.Overflowed());
  // Overflow also drops the finished "12345678", and it lasts: even a short, complete frame is
  // refused afterwards.
  EXPECT_EQ(buffer.PendingBytes(), 0u);
  std::string frame;
  EXPECT_FALSE(buffer.TakeFrame(frame));
  EXPECT_FALSE(buffer.Append("a\f"));
}

TEST(FrameChunksTest, CipherTextGoesOutIn1024ByteChunksEndingWithTheFormFeed) {
  struct Case {
    std::size_t cipherBytes;
    // The form feed counts towards the chunks: 2500 bytes become 2501, cut into 1024 + 1024 + 453.
    std::vector<std::size_t> writeSizes;
  };
  const std::vector<Case> cases = {
      {0, {1}},              // the form feed alone
      {1000, {1001}},
      {1023, {1024}},
      {1024, {1024, 1}},
      {2500, {1024, 1024, 453}},
      {2048, {1024, 1024, 1}},
  };
  for (const Case& c : cases) {
    const std::string cipher(c.cipherBytes, 'A');
    const std::vector<std::string> chunks = qv::net::CutIntoWriteChunks(cipher);
    std::vector<std::size_t> sizes;
    std::string joined;
    for (const std::string& chunk : chunks) {
      sizes.push_back(chunk.size());
      joined += chunk;
    }
    EXPECT_EQ(sizes, c.writeSizes) << c.cipherBytes;
    // Sizes alone would not reveal chunks that are swapped or have altered bytes.
    EXPECT_EQ(joined, cipher + "\f") << c.cipherBytes;
  }
  EXPECT_EQ(qv::net::WholeFrame("abc"), "abc\f");
}

}  // namespace
