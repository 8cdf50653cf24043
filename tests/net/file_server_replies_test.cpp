// The GETA request line, the scanner of the file server's replies and the choice of
// the file a download is written to.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "net/file_server_download.h"
#include "support/temp_dir.h"

namespace {

TEST(FileServerRepliesTest, TheRequestLineHasNoTerminatorAndEndsWithTheOptionLetters) {
  EXPECT_EQ(BuildGetaLine("chat_1", "small_chat_1", false), QByteArray("GETA\tchat_1\tsmall_chat_1\tM"));
  EXPECT_EQ(BuildGetaLine("chat_1", "small_chat_1", true), QByteArray("GETA\tchat_1\tsmall_chat_1\tM\tY"));
}

TEST(FileServerRepliesTest, RepliesAreTakenLineByLineWhateverPiecesTheyArriveIn) {
  struct Case {
    const char* what;
    std::vector<QByteArray> pieces;
    std::vector<int> waits;  // over all pieces
    bool ready;
    std::uint64_t size;
  };
  const Case cases[] = {
      {"a plain ready line", {"ready\tx\t1000\f"}, {}, true, 1000},
      {"wait, then ready in a later piece", {"wait\t3\f", "ready\tx\t1000\f"}, {3}, true, 1000},
      {"wait and ready in one piece", {"wait\t2\fready\tx\t77\f"}, {2}, true, 77},
      {"a line cut in two pieces", {"wai", "t\t5\fre", "ady\tx\t12", "34\f"}, {5}, true, 1234},
      {"no form feed yet: not ready", {"ready\tx\t1000"}, {}, false, 0},
      {"unknown lines are ignored", {"hello\f\fok\t1\fready\tx\t9\f"}, {}, true, 9},
      {"a wait count stops at the first non-digit", {"wait\t4x2\f", "wait\tnone\f"}, {4, 0}, false, 0},
      {"fields past the third are dropped", {"ready\tx\t15\t99\f"}, {}, true, 15},
      {"a size of zero", {"ready\tx\t0\f"}, {}, true, 0},
      {"a size of 2^40", {"ready\tx\t1099511627776\f"}, {}, true, 1099511627776ULL},
      {"what follows the ready line is not scanned", {"ready\tx\t3\fwait\t9\f"}, {}, true, 3},
  };
  for (const Case& c : cases) {
    FileServerReplyScanner scanner;
    std::vector<int> waits;
    FileServerReplyScanner::Result last;
    for (const QByteArray& piece : c.pieces) {
      last = scanner.Feed(piece);
      waits.insert(waits.end(), last.waits.begin(), last.waits.end());
      if (last.ready) break;
    }
    EXPECT_EQ(waits, c.waits) << c.what;
    EXPECT_EQ(last.ready, c.ready) << c.what;
    EXPECT_EQ(last.size, c.size) << c.what;
  }
}

TEST(FileServerRepliesTest, AReplyLineIsBoundedEvenWhenItArrivesInSmallPieces) {
  constexpr std::size_t bound = FileServerReplyScanner::kMaxLineBytes;
  // A wait line as long as the bound, its form feed included, is still taken, twice.
  const QByteArray longest = "wait\t7\t" + QByteArray(bound - 8, 'p') + "\f";
  ASSERT_EQ(static_cast<std::size_t>(longest.size()), bound);
  FileServerReplyScanner fits;
  EXPECT_TRUE(fits.Feed(longest.left(1000)).waits.empty());
  const FileServerReplyScanner::Result first = fits.Feed(longest.mid(1000) + longest.left(5));
  EXPECT_EQ(first.waits, std::vector<int>{7});
  const FileServerReplyScanner::Result second = fits.Feed(longest.mid(5));
  EXPECT_FALSE(second.overlong);
  EXPECT_EQ(second.waits, std::vector<int>{7});

  // A line that never ends is refused at the first byte past the bound.
  FileServerReplyScanner endless;
  FileServerReplyScanner::Result last;
  std::size_t fed = 0;
  while (!last.overlong && fed <= 2 * bound) {
    last = endless.Feed(QByteArray(4096, 'x'));
    fed += 4096;
  }
  EXPECT_TRUE(last.overlong);
  EXPECT_EQ(fed, bound + 4096);
  EXPECT_FALSE(last.ready);
}

TEST(FileServerRepliesTest, AnExistingTargetGetsTheFirstFreeNumberedName) {
  qvtest::TempDir temp;
  const auto touch = [&](const QString& name) {
    QFile file(temp.File(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  };
  touch("a.txt");
  touch("a(1).txt");
  touch("plain");
  touch("(그림1).png");
  touch("busy.txt.part");  // a download still writing
  touch("(그림2).png.part");
  struct Case {
    const char* name;
    QString expected;
  };
  const Case cases[] = {
      {"new.txt", "new.txt"},
      {"a.txt", "a(2).txt"},
      {"plain", "plain(1)"},  // no dot in the name: the number goes at its end
      {"(그림1).png", "(그림1).png"},  // such a name is overwritten
      {"busy.txt", "busy(1).txt"},     // a name whose part is being written is taken
      {"(그림2).png", "(그림2).png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseDownloadTarget(temp.Path(), QString::fromUtf8(c.name)), temp.File(c.expected)) << c.name;

  // A received name is only a file name: what would lead elsewhere is cut off, and
  // what names no file is refused.
  ASSERT_TRUE(QDir().mkpath(temp.File("[THUMBNAIL]")));
  const Case reduced[] = {
      {"../escape.png", "escape.png"},
      {"[THUMBNAIL]/../../escape.png", "escape.png"},
      {"..\\..\\escape.png", "escape.png"},
      {"sub/dir/a.txt", "a(2).txt"},
      {"/etc/passwd", "passwd"},
  };
  for (const Case& c : reduced)
    EXPECT_EQ(ChooseDownloadTarget(temp.Path(), QString::fromUtf8(c.name)), temp.File(c.expected)) << c.name;
  for (const char* nothing : {"", ".", "..", "a/..", "../"})
    EXPECT_EQ(ChooseDownloadTarget(temp.Path(), QString::fromUtf8(nothing)), CString()) << nothing;

  // A dot in a folder name does not split the file name.
  ASSERT_TRUE(QDir().mkpath(temp.File("v1.2")));
  touch("v1.2/readme");
  EXPECT_EQ(ChooseDownloadTarget(temp.File("v1.2"), "readme"), temp.File("v1.2/readme(1)"));
}

}  // namespace
