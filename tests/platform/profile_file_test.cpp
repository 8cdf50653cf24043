#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <thread>
#include <utility>
#include <vector>

#include "platform/text_codec.h"
#include "support/killed_write.h"
#include "support/temp_dir.h"

namespace {

enum class Encoding { Utf16LeBom, Utf8Bom, Utf8, Cp949 };

const char* Name(Encoding e) {
  switch (e) {
    case Encoding::Utf16LeBom: return "UTF-16LE+BOM";
    case Encoding::Utf8Bom: return "UTF-8+BOM";
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Cp949: return "CP949";
  }
  return "?";
}

QByteArray Bytes(const QString& text, Encoding e) {
  switch (e) {
    case Encoding::Utf16LeBom: {
      QByteArray bytes("\xFF\xFE", 2);
      for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
      }
      return bytes;
    }
    case Encoding::Utf8Bom: return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Utf8: return text.toUtf8();
    case Encoding::Cp949: {
      // The code-page conversion stops at a NUL; files carry what follows it too.
      QByteArray bytes;
      const QStringList parts = text.split(QChar(u'\0'));
      for (qsizetype i = 0; i < parts.size(); ++i) bytes += (i ? QByteArray(1, '\0') : QByteArray()) + qv::ToAnsi(parts[i]);
      return bytes;
    }
  }
  return {};
}

// Text with NULs inside, at its full length.
template <size_t N>
QString WithNuls(const char16_t (&text)[N]) {
  return QString::fromUtf16(text, N - 1);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Read(const QString& section, const QString& key, const QString& path, const QString& def = {},
             DWORD buffer = 4096) {
  CString out;
  GetPrivateProfileString(section, key, def, out, buffer, path);
  return out;
}

const QString kSample = QStringLiteral(
    "; 설정 파일\r\n"
    "[Client]\r\n"
    "  Name  =  홍길동  \r\n"
    "QUOTED = \"  공백 유지  \"\r\n"
    "single='x'\r\n"
    "half=\"abc\r\n"
    "Empty=\r\n"
    "dup=first\r\n"
    "dup=second\r\n"
    "NoEquals\r\n"
    ";hidden=1\r\n"
    "\r\n"
    "[client]\r\n"
    "Other=only in the second copy\r\n"
    "[ 공지 ]\r\n"
    "제목 = 안녕하세요\r\n"
    "Num = -42\r\n"
    "Hex = 0x1F\r\n"
    "Text = abc\r\n"
    "Lead = 12abc\r\n"
    "Blank =   \r\n");

const Encoding kEncodings[] = {Encoding::Utf16LeBom, Encoding::Utf8Bom, Encoding::Utf8, Encoding::Cp949};

}  // namespace

TEST(ProfileFile, ReadsEveryEncodingWithWindowsRules) {
  struct Case {
    const char16_t* section;
    const char16_t* key;
    const char16_t* def;
    DWORD buffer;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"CLIENT", u"name", u"", 4096, u"홍길동"},                   // names ignore case, blanks trimmed
      {u"Client", u"Quoted", u"", 4096, u"  공백 유지  "},          // quotes removed, blanks inside kept
      {u"Client", u"single", u"", 4096, u"x"},
      {u"Client", u"half", u"", 4096, u"\"abc"},                    // an unmatched quote stays
      {u"Client", u"Empty", u"dflt", 4096, u""},                    // present but empty: no default
      {u"Client", u"dup", u"", 4096, u"first"},                     // first key wins
      {u"Client", u"NoEquals", u"dflt", 4096, u"dflt"},
      {u"Client", u";hidden", u"dflt", 4096, u"dflt"},              // comments are no keys
      {u"Client", u"Other", u"dflt", 4096, u"dflt"},                // first section wins
      {u"공지", u"제목", u"", 4096, u"안녕하세요"},
      {u"Client", u"Name", u"", 3, u"홍길"},                        // buffer keeps bufferChars - 1
      {u"Client", u"Name", u"", 1, u""},
      {u"Client", u"Name", u"", 0, u""},
      {u"Client", u"Missing", u"  dflt  ", 4096, u"  dflt"},        // default loses trailing blanks
      {u"Client", u"Missing", u"기본값", 3, u"기본"},                // default is cut too
      {u"NoSection", u"Name", u"dflt", 4096, u"dflt"},
      {u"Client", u"", u"dflt", 4096, u"dflt"},
  };
  qvtest::TempDir dir;
  for (const Encoding encoding : kEncodings) {
    const QString path = dir.File(QStringLiteral("sample.ini"));
    WriteFile(path, Bytes(kSample, encoding));
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << Name(encoding) << " [" << QString::fromUtf16(c.section).toStdString()
                                      << "] " << QString::fromUtf16(c.key).toStdString() << " /" << c.buffer);
      CString out = QStringLiteral("stale");
      const DWORD copied = GetPrivateProfileString(QString::fromUtf16(c.section), QString::fromUtf16(c.key),
                                                   QString::fromUtf16(c.def), out, c.buffer, path);
      EXPECT_EQ(out, QString::fromUtf16(c.expected));
      EXPECT_EQ(copied, static_cast<DWORD>(out.size()));
    }
  }
}

// The reads of a file kept parsed go through a table of its names where they are all
// ASCII: they find what a scan finds, letters that fold onto ASCII ones included.
// (A file is kept only seconds after its last change, which a test does not wait for;
// the installed INI files every window test reads are.)
TEST(ProfileFile, ASettledFileReadsAsAScanWouldWhateverItsNames) {
  struct Case {
    const char16_t* section;
    const char16_t* key;
    const char16_t* expected;
  };
  const QString plain = QStringLiteral(
      "Before=no section\r\n"
      "[Client]\r\n"
      "  Name  =  Hong  \r\n"
      "single='x'\r\n"
      "Empty=\r\n"
      "dup=first\r\n"
      "DUP=second\r\n"
      "NoEquals\r\n"
      ";hidden=1\r\n"
      "[ CLIENT ]\r\n"
      "Other=only in the second copy\r\n"
      "[Next]\r\n"
      "Name=next\r\n");
  const Case cases[] = {
      {u"client", u"NAME", u"Hong"},   {u"Client", u"single", u"x"},        {u"Client", u"Empty", u""},
      {u"Client", u"dup", u"first"},   {u"Client", u"NoEquals", u"dflt"},   {u"Client", u";hidden", u"dflt"},
      {u"Client", u"Other", u"dflt"},  {u"Client", u"Before", u"dflt"},     {u"next", u"name", u"next"},
      {u"Missing", u"Name", u"dflt"},
      {u"Client", u"\u017Fingle", u"x"},  // a long s folds onto "s"
  };
  qvtest::TempDir dir;
  const QString path = dir.File(QStringLiteral("settled.ini"));
  const QString kelvin = dir.File(QStringLiteral("kelvin.ini"));
  for (const auto& [file, text] : {std::pair{path, plain}, std::pair{kelvin, QStringLiteral("[A]\r\n\u212Aey=kelvin\r\n")}}) {
    WriteFile(file, text.toUtf8());
    QFile settle(file);
    ASSERT_TRUE(settle.open(QIODevice::ReadWrite));
    ASSERT_TRUE(settle.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "[" << QString::fromUtf16(c.section).toStdString() << "] "
                                      << QString::fromUtf16(c.key).toStdString() << " pass " << pass);
      EXPECT_EQ(Read(QString::fromUtf16(c.section), QString::fromUtf16(c.key), path, "dflt"),
                QString::fromUtf16(c.expected));
    }
    EXPECT_EQ(Read("a", "key", kelvin, "dflt"), "kelvin") << "the Kelvin sign folds onto k";
  }
}

TEST(ProfileFile, ReadsIntegersAsWindowsDoes) {
  qvtest::TempDir dir;
  const QString path = dir.File(QStringLiteral("sample.ini"));
  WriteFile(path, Bytes(kSample, Encoding::Cp949));
  struct Case {
    const char16_t* key;
    UINT expected;
  };
  const Case cases[] = {
      {u"Num", static_cast<UINT>(-42)}, {u"Hex", 31}, {u"Text", 0}, {u"Lead", 12}, {u"Blank", 7}, {u"Missing", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.key).toStdString());
    EXPECT_EQ(GetPrivateProfileInt(QStringLiteral("공지"), QString::fromUtf16(c.key), 7, path), c.expected);
  }
  EXPECT_EQ(GetPrivateProfileInt(QStringLiteral("x"), QStringLiteral("y"), -1, dir.File("none.ini")),
            static_cast<UINT>(-1));
}

TEST(ProfileFile, MissingFileReadsAsDefault) {
  qvtest::TempDir dir;
  EXPECT_EQ(Read("A", "B", dir.File("none.ini"), "dflt"), "dflt");
  CStringArray list{"old"};
  EXPECT_EQ(GetPrivateProfileSectionNames(list, dir.File("none.ini")), 0u);
  EXPECT_TRUE(list.isEmpty());
}

// Parses are kept between reads; whatever changes the file in between (another
// program writing in place with the same size and its time set back, a write, a
// removal) the next read sees the file as it is now.
TEST(ProfileFile, ASettledFileIsReadAnewWhenItChanges) {
  qvtest::TempDir dir;
  const QString path = dir.File("settled.ini");
  const auto writeInPlace = [&](const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));  // no truncation: the same inode
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
  };
  writeInPlace("[A]\r\nB=one\r\n");
  EXPECT_EQ(Read("A", "B", path, "dflt"), "one");
  EXPECT_EQ(Read("A", "B", path, "dflt"), "one");
  writeInPlace("[A]\r\nB=two\r\n");
  EXPECT_EQ(Read("A", "B", path, "dflt"), "two");
  ASSERT_TRUE(WritePrivateProfileString("A", "B", "three", path));
  EXPECT_EQ(Read("A", "B", path, "dflt"), "three");
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_EQ(Read("A", "B", path, "dflt"), "dflt");
}

// Within a read batch a file is looked at once: what changes it behind the reader's
// back (or makes a missing one appear) shows only after the outermost batch, while
// the batch's own writes are read back at once.
TEST(ProfileFile, AReadBatchLooksAtEachFileOnceAndSeesItsOwnWrites) {
  qvtest::TempDir dir;
  const QString path = dir.File("batch.ini");
  const QString missing = dir.File("later.ini");
  WriteFile(path, "[A]\r\nB=one\r\n");
  {
    const ProfileReadBatch outer;
    EXPECT_EQ(Read("A", "B", path, "dflt"), "one");
    EXPECT_EQ(Read("A", "B", missing, "dflt"), "dflt");
    WriteFile(path, "[A]\r\nB=two\r\n");
    WriteFile(missing, "[A]\r\nB=here\r\n");
    {
      const ProfileReadBatch inner;
      EXPECT_EQ(Read("A", "B", path, "dflt"), "one");
    }
    EXPECT_EQ(Read("A", "B", path, "dflt"), "one");
    EXPECT_EQ(Read("A", "B", missing, "dflt"), "dflt");
    CStringArray names;
    EXPECT_EQ(GetPrivateProfileSectionNames(names, missing), 0u);
    ASSERT_TRUE(WritePrivateProfileString("A", "C", "three", path));
    EXPECT_EQ(Read("A", "B", path, "dflt"), "two");
    EXPECT_EQ(Read("A", "C", path, "dflt"), "three");
  }
  EXPECT_EQ(Read("A", "B", missing, "dflt"), "here");
  WriteFile(path, "[A]\r\nB=four\r\n");
  EXPECT_EQ(Read("A", "B", path, "dflt"), "four");
}

TEST(ProfileFile, WritesKeepTheEncodingAndTheRestOfTheFile) {
  const QString expectedAfter = QStringLiteral(
      "; 설정 파일\r\n"
      "[Client]\r\n"
      "Name=김철수\r\n"
      "QUOTED = \"  공백 유지  \"\r\n"
      "single='x'\r\n"
      "half=\"abc\r\n"
      "dup=first\r\n"
      "dup=second\r\n"
      "NoEquals\r\n"
      ";hidden=1\r\n"
      "새키=값\r\n"
      "\r\n"
      "[client]\r\n"
      "Other=only in the second copy\r\n"
      "\r\n"
      "[새 구역]\r\n"
      "키=첫 값\r\n");
  qvtest::TempDir dir;
  for (const Encoding encoding : kEncodings) {
    SCOPED_TRACE(Name(encoding));
    const QString path = dir.File(QStringLiteral("w.ini"));
    WriteFile(path, Bytes(kSample, encoding));
    const CString empty = QStringLiteral("Empty");
    EXPECT_TRUE(WritePrivateProfileString("client", "NAME", "김철수", path));   // replaced in place
    EXPECT_TRUE(WritePrivateProfileString("CLIENT", "새키", "값", path));       // added at the section's end
    EXPECT_TRUE(WritePrivateProfileString("Client", &empty, nullptr, path));    // null value deletes the key
    EXPECT_TRUE(WritePrivateProfileString("공지", nullptr, nullptr, path));     // null key deletes the section
    EXPECT_TRUE(WritePrivateProfileString("새 구역", "키", "첫 값", path));     // section created
    EXPECT_EQ(ReadFile(path), Bytes(expectedAfter, encoding));
    EXPECT_EQ(Read("새 구역", "키", path), "첫 값");
  }
}

TEST(ProfileFile, WriteCreatesFileAndFolderAsUtf8AndKeepsLineBreaks) {
  qvtest::TempDir dir;
  const QString path = dir.Path() + QStringLiteral("\\sub\\new.ini");  // backslashes as the client writes them
  EXPECT_TRUE(WritePrivateProfileString("S", "K", "값 😀", path));
  EXPECT_EQ(ReadFile(dir.File("sub/new.ini")), QStringLiteral("[S]\r\nK=값 😀\r\n").toUtf8());
  EXPECT_EQ(Read("S", "K", path), "값 😀");

  const QString unix = dir.File("unix.ini");
  WriteFile(unix, "[A]\nx=1\n");
  EXPECT_TRUE(WritePrivateProfileString("A", "y", "2", unix));
  EXPECT_EQ(ReadFile(unix), QByteArray("[A]\nx=1\ny=2\n"));

  // Deleting from a file that does not exist creates nothing.
  EXPECT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, dir.File("absent.ini")));
  EXPECT_FALSE(QFile::exists(dir.File("absent.ini")));
  // Only the file itself is left behind: the replacement went through a rename.
  EXPECT_EQ(QDir(dir.File("sub")).entryList(QDir::Files | QDir::Hidden), QStringList{"new.ini"});
}

TEST(ProfileFile, RefusesWritesThatWouldBreakTheFile) {
  qvtest::TempDir dir;
  const QString path = dir.File("r.ini");
  WriteFile(path, "[A]\r\nx=1\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"A", "x", "1\r\n[Admin]\r\nrole=root"}, {"A", "x", "a\nb"}, {"A", "k=v", "1"}, {"A", "", "1"},
      {"A", "[B]", "1"},                       {"A", ";c", "1"},    {"A]x", "k", "1"}, {"", "k", "1"},
      {"A\nB", "k", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.section << " / " << c.key << " / " << c.value);
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, path));
    EXPECT_EQ(ReadFile(path), QByteArray("[A]\r\nx=1\r\n"));
  }
}

TEST(ProfileFile, ListsSectionsAndTheirLines) {
  qvtest::TempDir dir;
  const QString path = dir.File("list.ini");
  WriteFile(path, Bytes(kSample, Encoding::Utf16LeBom));
  CStringArray names;
  EXPECT_EQ(GetPrivateProfileSectionNames(names, path), 2u);
  EXPECT_EQ(names, (QStringList{"Client", "공지"}));
  CStringArray lines;
  EXPECT_EQ(GetPrivateProfileSection("client", lines, path), 8u);
  EXPECT_EQ(lines, (QStringList{"Name=홍길동", "QUOTED=\"  공백 유지  \"", "single='x'", "half=\"abc", "Empty=",
                                "dup=first", "dup=second", "NoEquals"}));
  EXPECT_EQ(GetPrivateProfileSection("none", lines, path), 0u);
  EXPECT_TRUE(lines.isEmpty());
}

TEST(ProfileFile, ConcurrentWritersLoseNoKey) {
  qvtest::TempDir dir;
  const QString path = dir.File("many.ini");
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([t, &path] {
      for (int i = 0; i < 25; ++i)
        WritePrivateProfileString(QStringLiteral("S%1").arg(t % 2), QStringLiteral("k%1_%2").arg(t).arg(i),
                                  QString::number(i), path);
    });
  for (auto& w : writers) w.join();
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 25; ++i)
      ASSERT_EQ(Read(QStringLiteral("S%1").arg(t % 2), QStringLiteral("k%1_%2").arg(t).arg(i), path),
                QString::number(i));
}

TEST(ProfileFile, WriteRewritesOnlyTheLinesItChanges) {
  // Mixed line breaks, blanks and, in the code page, a byte that decodes to nothing:
  // a write gives all of it back untouched and keeps the encoding it read. New lines
  // take the file's first line break.
  const QByteArray undecodable("; \x81\x20 broken\r\n");  // 0x81 0x20 is no CP949 character
  qvtest::TempDir dir;
  for (const Encoding encoding : kEncodings) {
    SCOPED_TRACE(Name(encoding));
    const qsizetype markLength = encoding == Encoding::Utf16LeBom ? 2 : encoding == Encoding::Utf8Bom ? 3 : 0;
    const auto body = [&](const QString& text) { return Bytes(text, encoding).mid(markLength); };
    QByteArray head = Bytes(QStringLiteral("[공지]\n제목 =  안녕  \r\n"), encoding);
    if (encoding == Encoding::Cp949) head += undecodable;
    const QString path = dir.File(QStringLiteral("keep.ini"));
    WriteFile(path, head + body(QStringLiteral("[A]\r\nx=1\r\n  y = 둘\r\n\r\n[B]\nlast=끝")));
    EXPECT_TRUE(WritePrivateProfileString("A", "x", "하나", path));
    EXPECT_TRUE(WritePrivateProfileString("A", "새", "값", path));
    EXPECT_TRUE(WritePrivateProfileString("B", "more", "더", path));
    EXPECT_TRUE(WritePrivateProfileString("B", "last", "끝", path));  // the same value: nothing to change
    EXPECT_EQ(ReadFile(path), head + body(QStringLiteral("[A]\r\nx=하나\n  y = 둘\r\n새=값\n\r\n[B]\nlast=끝\nmore=더\n")));
    EXPECT_EQ(Read("공지", "제목", path), "안녕");
    EXPECT_EQ(Read("A", "x", path), "하나");
  }
}

TEST(ProfileFile, NamesAndValuesEndAtANulWhileTheFileKeepsIt) {
  // One rule for listing and lookup: a section name, key or value ends at its NUL.
  // The rest of the file after a NUL is read and written like any other text.
  const QString text = WithNuls(u"[ab\0cd]\r\nk\0ey=v\0w\r\n[공지]\r\n제목=안녕\r\n");
  qvtest::TempDir dir;
  for (const Encoding encoding : {Encoding::Cp949, Encoding::Utf8, Encoding::Utf16LeBom}) {
    SCOPED_TRACE(Name(encoding));
    const QString path = dir.File(QStringLiteral("nul.ini"));
    const QByteArray before = Bytes(text, encoding);
    ASSERT_TRUE(before.contains('\0'));
    WriteFile(path, before);
    CStringArray names;
    EXPECT_EQ(GetPrivateProfileSectionNames(names, path), 2u);
    EXPECT_EQ(names, (QStringList{"ab", "공지"}));
    EXPECT_EQ(Read("ab", "k", path), "v");
    CStringArray lines;
    EXPECT_EQ(GetPrivateProfileSection("ab", lines, path), 1u);
    EXPECT_EQ(lines, QStringList{"k=v"});
    EXPECT_EQ(Read("공지", "제목", path), "안녕");

    EXPECT_TRUE(WritePrivateProfileString("공지", "제목", "잘 가", path));
    const QByteArray after = ReadFile(path);
    EXPECT_TRUE(after.startsWith(Bytes(WithNuls(u"[ab\0cd]\r\nk\0ey=v\0w\r\n"), encoding)));
    EXPECT_EQ(Read("공지", "제목", path), "잘 가");
  }
}

// A write killed at any byte of the new file (a crash, a full disk) leaves the old file
// or the new one, whole: the new text is written aside and takes the name at the end.
TEST(ProfileFile, AWriteKilledAtAnyByteLeavesTheOldFileOrTheNewOne) {
  qvtest::TempDir dir;
  const QString path = dir.File(QStringLiteral("Setting.ini"));
  QByteArray old = "[DATABASE]\r\nVERSION=1.0\r\n";
  for (int i = 0; i < 40; ++i) old += "[S" + QByteArray::number(i) + "]\r\nKEY=\xea\xb0\x92 " + QByteArray::number(i) + "\r\n";
  WriteFile(path, old);
  ASSERT_TRUE(WritePrivateProfileString("DATABASE", "VERSION", "2.0.1", path));
  const QByteArray written = ReadFile(path);
  ASSERT_NE(written, old);
  for (qsizetype limit = 0; limit <= written.size(); limit += (limit + 1 < written.size() ? 37 : 1)) {
    SCOPED_TRACE(limit);
    WriteFile(path, old);
    const qvtest::KilledWriteEnd end =
        qvtest::RunWriteKilledPast(limit, [&] { WritePrivateProfileString("DATABASE", "VERSION", "2.0.1", path); });
    if (limit < written.size()) {
      EXPECT_EQ(end, qvtest::KilledWriteEnd::Killed);
      EXPECT_EQ(ReadFile(path), old);
    } else {
      EXPECT_EQ(end, qvtest::KilledWriteEnd::Finished);
      EXPECT_EQ(ReadFile(path), written);
    }
  }
}

// One cut character in a UTF-8 settings file leaves every other Korean value as it was,
// and a write keeps the untouched lines' bytes and adds new values in UTF-8.
TEST(ProfileFile, AUtf8FileWithACutCharacterKeepsItsKoreanValues) {
  qvtest::TempDir dir;
  const QString path = dir.File(QStringLiteral("Client.ini"));
  const QByteArray cut = "[RELI]\r\nKEEP_KO=\xec\x9c\xa0\xec\xa7\x80\xeb\x90\x98\xeb\x8a\x94 \xea\xb0\x92\r\n"
                         "KEEP_EN=kept-value-42\r\n[LOGINVIEW]\r\nNOTE=\xeb\xa1\x9c\xea\xb7\xb8\xec";
  WriteFile(path, cut);
  EXPECT_EQ(Read("RELI", "KEEP_KO", path), QStringLiteral("유지되는 값"));
  EXPECT_EQ(Read("RELI", "KEEP_EN", path), QStringLiteral("kept-value-42"));
  EXPECT_TRUE(WritePrivateProfileString("RELI", "NEW_KO", "새 값", path));
  const QByteArray after = ReadFile(path);
  EXPECT_TRUE(after.startsWith(cut.left(cut.indexOf("[LOGINVIEW]")).chopped(2) + "\r\n" +
                               QStringLiteral("NEW_KO=새 값\r\n").toUtf8()));
  EXPECT_TRUE(after.endsWith("NOTE=\xeb\xa1\x9c\xea\xb7\xb8\xec"));
  EXPECT_EQ(Read("RELI", "KEEP_KO", path), QStringLiteral("유지되는 값"));
  EXPECT_EQ(Read("RELI", "NEW_KO", path), QStringLiteral("새 값"));
}
