// The favourites store and menu: favorite.txt's bytes and the lines it takes, the add
// dialog's checks in their order, and the menu's numbering of the server's and the
// user's links.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "mainview/favorite_agent.h"
#include "mainview/favorite_menu.h"
#include "platform/menu.h"

namespace {

// Drives the favourites code through real files in a temporary directory: a test writes or saves
// favorite.txt, then reads it back as raw bytes or through a second store built on the same path.
// The dialog's checks run against a store filled in memory, and the menu is built from a server
// string and the file together. Expected bytes are encoded here by hand, low byte first and
// without a byte order mark, so they do not depend on the code under test. Each test has its own
// directory, so no entry carries over.
QByteArray Utf16Le(const QString& text) {
  QByteArray bytes;
  // A character outside the basic plane is two QChars, so its surrogates go out as two units, as
  // UTF-16 has it. The first letter of 포털, U+D3EC, becomes the bytes EC D3.
  for (const QChar c : text) {
    bytes.append(static_cast<char>(c.unicode() & 0xFF));
    bytes.append(static_cast<char>(c.unicode() >> 8));
  }
  return bytes;
}

class FavoritesTest : public ::testing::Test {
 protected:
  QString Path() const { return dir_.filePath("favorite.txt"); }
  // ASSERT_TRUE returns from this helper only: a failed open is recorded as a failure, but the
  // calling test runs on.
  void WriteFile(const QString& text) const {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Utf16Le(text));
  }
  QByteArray ReadFile() const {
    QFile file(Path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir dir_;
};

TEST_F(FavoritesTest, SaveWritesUtf16LeWithABareLineFeedAfterEveryEntry) {
  CFavoriteAgent agent(Path());
  ASSERT_TRUE(agent.Add(QStringLiteral(u"포털"), "http://portal/a"));
  ASSERT_TRUE(agent.Add("Mail", "https://mail/b"));
  ASSERT_TRUE(agent.Save());
  EXPECT_EQ(ReadFile(), Utf16Le(QStringLiteral(u"포털\thttp://portal/a\nMail\thttps://mail/b\n")));
  // Another store reads the same entries back, in order.
  std::vector<FavoriteEntry> entries;
  // The temporary store is gone at the end of the statement; the entries live on in the vector it
  // filled.
  CFavoriteAgent(Path()).CopyEntries(entries);
  EXPECT_EQ(entries, (std::vector<FavoriteEntry>{{QStringLiteral(u"포털"), "http://portal/a"}, {"Mail", "https://mail/b"}}));
  // A file that cannot be written reports it and keeps the old file whole.
  CFavoriteAgent lost(dir_.filePath("missing/favorite.txt"));
  // Adding needs no file, so the missing directory matters only once Save tries to write.
  ASSERT_TRUE(lost.Add("t", "http://a"));
  EXPECT_FALSE(lost.Save());
}

TEST_F(FavoritesTest, LoadTakesOnlyLinesWithATabBetweenTwoTexts) {
  // Three of the seven lines survive. An empty title, an empty address, a missing tab and an empty
  // line are each skipped. The line "four" splits at its first tab, so the second stays in the
  // address, and its carriage return is dropped. The last line counts without a line feed.
  WriteFile(QStringLiteral(u"one\thttp://1\n\tno-title\nno-address\t\nno tab\n\nfour\thttp://4\twith tab\r\nlast\thttp://5"));
  std::vector<FavoriteEntry> entries;
  CFavoriteAgent(Path()).CopyEntries(entries);
  EXPECT_EQ(entries, (std::vector<FavoriteEntry>{
                         {"one", "http://1"}, {"four", "http://4\twith tab"}, {"last", "http://5"}}));
  EXPECT_EQ(ReadFavoriteFile(dir_.filePath("none.txt")).size(), 0u);
}

TEST_F(FavoritesTest, OperationsRefuseEmptyDuplicateAndSeparatorHoldingValues) {
  CFavoriteAgent agent(Path());
  ASSERT_TRUE(agent.Add("a", "http://a"));
  // Title and address must each be unique on their own: this call repeats only the title, the next
  // only the address.
  EXPECT_FALSE(agent.Add("a", "http://other"));
  EXPECT_FALSE(agent.Add("other", "http://a"));
  EXPECT_FALSE(agent.Add("", "http://b"));
  // Tab and line feed are the file's separators, so a value holding one would be read back as a
  // different entry.
  EXPECT_FALSE(agent.Add("tab\there", "http://b"));
  EXPECT_FALSE(agent.Add("b", "http://b\nline"));
  EXPECT_FALSE(agent.Update("a", "a", "http://a\r"));
  EXPECT_FALSE(agent.Update("absent", "x", "http://x"));
  EXPECT_TRUE(agent.Update("a", "A", "http://A"));
  EXPECT_TRUE(agent.TitleExists("A"));
  // Titles are compared with case: after the rename only "A" exists, so "a" finds nothing to
  // remove.
  EXPECT_FALSE(agent.RemoveByTitle("a"));
  EXPECT_TRUE(agent.RemoveByTitle("A"));
  EXPECT_FALSE(agent.TitleExists(""));
}

TEST_F(FavoritesTest, TheDialogsChecksComeInTheirOrder) {
  CFavoriteAgent agent(Path());
  ASSERT_TRUE(agent.Add("first", "http://first"));
  ASSERT_TRUE(agent.Add("second", "http://second"));
  const QString t500(500, 't'), a1000 = "http://" + QString(993, 'a');
  // old is the entry being modified and stays empty in add mode. field is 0 for the title and 1
  // for the address, and is compared only where a message is expected.
  struct Case {
    const char* name;
    bool addMode;
    FavoriteEntry old;
    QString title, address;
    QString message;
    int field;
  };
  const QString titleUsed = QStringLiteral(u"이미 등록된 즐겨찾기 제목입니다.");
  const QString addressUsed = QStringLiteral(u"이미 등록된 즐겨찾기 주소입니다.");
  // The first row leaves both texts empty and must report the title, so the title is checked
  // first. In the modify rows an entry may keep its own title and address, though both are in the
  // store, but may not take those of "second".
  const Case cases[] = {
      {"empty title", true, {}, "", "", QStringLiteral(u"즐겨찾기 제목을 입력하세요."), 0},
      {"empty address", true, {}, "t", "", QStringLiteral(u"즐겨찾기 주소를 입력하세요."), 1},
      {"500 and 1000 pass", true, {}, t500, a1000, "", 0},
      {"501", true, {}, t500 + "t", a1000, QStringLiteral(u"즐겨찾기 제목은 500자를 넘을 수 없습니다."), 0},
      {"1001", true, {}, t500, a1000 + "a", QStringLiteral(u"즐겨찾기 주소는 1000자를 넘을 수 없습니다."), 1},
      {"a TAB in the title", true, {}, "a\tb", "http://x", QStringLiteral(u"탭이나 줄바꿈은 입력할 수 없습니다."), 0},
      {"a line feed in the address", true, {}, "ab", "http://x\ny", QStringLiteral(u"탭이나 줄바꿈은 입력할 수 없습니다."), 1},
      {"title used", true, {}, "first", "http://new", titleUsed, 0},
      {"address used", true, {}, "new", "http://first", addressUsed, 1},
      {"unchanged modify", false, {"first", "http://first"}, "first", "http://first", "", 0},
      {"modify to another's title", false, {"first", "http://first"}, "second", "http://first", titleUsed, 0},
      {"modify to another's address", false, {"first", "http://first"}, "first", "http://second", addressUsed, 1},
  };
  for (const Case& c : cases) {
    const FavoriteCheckResult result = CheckFavoriteEntry(agent, c.addMode, c.old, c.title, c.address);
    EXPECT_EQ(result.message, c.message) << c.name;
    if (!c.message.isEmpty()) {
      EXPECT_EQ(result.field, c.field) << c.name;
    }
  }
}

QStringList Items(CMenu& menu) {
  QStringList items;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    const UINT id = menu.GetMenuItemID(i);
    const CString text = menu.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION);
    // A separator is known by id 0 together with an empty text; other items read as "id text".
    items << (id == 0 && text.isEmpty() ? QStringLiteral("-") : QString::number(id) + " " + text);
  }
  return items;
}

TEST_F(FavoritesTest, TheMenuNumbersServerLinksFirstAndThenTheFilesOwn) {
  // The line without a title uses up no number: A, B and C follow the server's 1 and 2 as 3, 4 and
  // 5. Item n belongs to addresses[n - 1], so a gap would open the wrong link.
  WriteFile("A\thttp://a\nB\thttp://b\n\tskipped\nC\thttp://c\n");
  const auto server = ParseServerFavorites(QStringLiteral(u"포털|http://p/portal#메일|http://p/mail"));
  CMenu menu;
  CStringArray addresses;
  BuildFavoriteMenu(menu, server, ReadFavoriteFile(Path()), addresses);
  EXPECT_EQ(Items(menu), (QStringList{QStringLiteral(u"40043 즐겨찾기 추가"), QStringLiteral(u"40044 즐겨찾기 구성"), "-",
                                      QStringLiteral(u"1 포털"), QStringLiteral(u"2 메일"), "3 A", "4 B", "5 C"}));
  EXPECT_EQ(addresses, (CStringArray{"http://p/portal", "http://p/mail", "http://a", "http://b", "http://c"}));
  // An entry without "|" is a link without a title; the text after the first "|" is
  // the whole address.
  const auto odd = ParseServerFavorites("http://only#T|http://x|y");
  ASSERT_EQ(odd.size(), 2u);
  EXPECT_EQ(odd[0], (FavoriteEntry{"", "http://only"}));
  EXPECT_EQ(odd[1], (FavoriteEntry{"T", "http://x|y"}));
  EXPECT_TRUE(ParseServerFavorites("").empty());
}

TEST_F(FavoritesTest, OnlyWebAddressesReachTheBrowser) {
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "-e x"})
    EXPECT_FALSE(OpenFavoriteLink(address, 0)) << address;
}

}  // namespace
