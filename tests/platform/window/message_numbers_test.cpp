// Message numbers are their receiver's own (WM_USER + n), and a window's message map
// takes the first entry of a number: a second handler of the same number never runs.
// This reads the sources: every *_messages.h holds each number once, and every message
// map gives each number one handler. Two names may share a number when they are one
// message: an alias of the other, both mapped to the same handler, or a pair of one
// receiver's headers listed below as one message with two meanings for it. A receiver
// whose numbers other windows send live in a header named for it beside its own (a
// common one its lower senders include, or the main view's page messages) has both
// headers checked as one. A name is resolved through the definitions its file sees (the
// file itself and the headers it includes, in turn), so two headers giving one name
// different numbers leave it unresolved rather than wrong.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

#include "support/temp_dir.h"

namespace {

// Two names sharing a number that are one message with two meanings for their receiver,
// in one header or in a receiver's own and shared headers (the own one named). A map
// has no such pairs: there the second handler would never run.
struct SharedNumber {
  QString header;
  QString first;
  QString second;
};
using SharedNumbers = std::vector<SharedNumber>;

const SharedNumbers& OneMessageTwoMeanings() {
  static const SharedNumbers pairs = {
      // The users tab is the reply window of the organisation loads and of its own
      // searches; a search result carries its tag in lParam, a loaded user none.
      {"net/directory_messages.h", "UM_ORG_USER", "UM_SEARCH_USER"},
      // The more page maps +53 as its photo reload, which the profile editor posts;
      // the main view's logout reset to every page reaches it as the same message.
      {"mainview/more_page.h", "UM_MORE_RELOAD_PHOTO", "UM_PAGE_RESET"},
  };
  return pairs;
}

bool Listed(const SharedNumbers& pairs, const QString& header, const QString& a, const QString& b) {
  for (const SharedNumber& pair : pairs) {
    if (header != pair.header) continue;
    if ((a == pair.first && b == pair.second) || (a == pair.second && b == pair.first)) return true;
  }
  return false;
}

// A receiver whose numbers other windows send live in a header named for it, beside
// the receiver's own header: a common one its lower senders include, or the main
// view's messages to its pages. The two are one receiver's and hold each number once
// between them (but for a listed pair).
struct SplitReceiver {
  QString own;
  QString shared;
};
using SplitReceivers = std::vector<SplitReceiver>;

const SplitReceivers& ReceiversWithASharedHeader() {
  static const SplitReceivers receivers = {
      {"chat/window/talk_window_messages.h", "common/chat_window_messages.h"},  // the chat window
      {"chat/window/talk_input_messages.h", "common/chat_window_messages.h"},   // the chat view
      {"notes/box/sub_message_view.h", "common/note_tab_messages.h"},           // the note tab, both generations
      {"notes/box/sub_message_view2.h", "common/note_tab_messages.h"},
      // The pages the main view's page messages reach that have numbers of their own.
      {"chat/rooms/sub_talk_view.h", "mainview/tab_page_messages.h"},  // the chat page
      {"notes/box/sub_message_view.h", "mainview/tab_page_messages.h"},
      {"notes/box/sub_message_view2.h", "mainview/tab_page_messages.h"},
      {"mainview/more_page.h", "mainview/tab_page_messages.h"},  // the more page, +53 listed
      {"conference/video/sub_video_view_messages.h", "mainview/tab_page_messages.h"},  // the video page
  };
  return receivers;
}

bool SkippedFolder(const QString& relative) {
  const QString top = relative.section('/', 0, 0);
  return top.startsWith("build") || top.startsWith('.') || top == "tests" || top == "bench";
}

// The sources of a tree: their texts, the headers each includes and the UINT
// constants each defines.
class SourceTree {
 public:
  explicit SourceTree(const QString& root) : root_(root) {
    QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString relative = QDir(root).relativeFilePath(path);
      if (SkippedFolder(relative)) continue;
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) continue;
      Read(relative, QString::fromUtf8(file.readAll()));
    }
  }

  QStringList Files() const { return texts_.keys(); }
  const QString& Text(const QString& file) const { return texts_.find(file).value(); }
  // name -> expression, in definition order.
  const std::vector<std::pair<QString, QString>>& Definitions(const QString& file) const {
    static const std::vector<std::pair<QString, QString>> none;
    auto it = definitions_.find(file);
    return it == definitions_.end() ? none : it.value();
  }

  // The number of an expression ("WM_USER + 49", "UM_X", "CView::kMessage + 1") as the
  // file sees it; none when a name is unknown or seen with two numbers.
  std::optional<unsigned> Evaluate(const QString& file, const QString& expression) const {
    return Evaluate(Seen(file), expression, 0);
  }

  // The expression is another name of the same file: an alias, one message.
  bool IsAlias(const QString& file, const QString& expression) const {
    for (const auto& [name, value] : Definitions(file))
      if (name == expression.trimmed()) return true;
    return false;
  }

 private:
  void Read(const QString& file, const QString& text) {
    texts_.insert(file, text);
    static const QRegularExpression include(R"re(^\s*#\s*include\s+"([^"]+)")re", QRegularExpression::MultilineOption);
    for (auto m = include.globalMatch(text); m.hasNext();) includes_[file].push_back(m.next().captured(1));
    static const QRegularExpression constant(
        R"re(^\s*(?:(?:inline|static)\s+)*(?:constexpr|const)\s+UINT\s+(?:\w+::)*([A-Za-z_]\w*)\s*=\s*([^;{}]+);)re",
        QRegularExpression::MultilineOption);
    for (auto m = constant.globalMatch(text); m.hasNext();) {
      const auto match = m.next();
      definitions_[file].push_back({match.captured(1), match.captured(2).simplified()});
    }
  }

  // The file and every header of the tree it includes, in turn.
  const std::vector<QString>& Seen(const QString& file) const {
    auto cached = seen_.find(file);
    if (cached != seen_.end()) return cached.value();
    std::vector<QString> order;
    QSet<QString> visited;
    std::vector<QString> pending{file};
    while (!pending.empty()) {
      const QString next = pending.back();
      pending.pop_back();
      if (visited.contains(next) || !texts_.contains(next)) continue;
      visited.insert(next);
      order.push_back(next);
      for (const QString& header : includes_.value(next)) pending.push_back(header);
    }
    return seen_.insert(file, order).value();
  }

  std::optional<unsigned> Evaluate(const std::vector<QString>& seen, const QString& expression, int depth) const {
    if (depth > 8) return std::nullopt;
    static const QRegularExpression parens("[()]");
    QString flat = expression;
    flat.remove(parens);
    unsigned sum = 0;
    for (QString term : flat.split('+')) {
      term = term.trimmed();
      if (term.endsWith('u') || term.endsWith('U')) term.chop(1);
      bool number = false;
      const unsigned literal = term.toUInt(&number, 0);
      if (number) {
        sum += literal;
        continue;
      }
      const std::optional<unsigned> named = Named(seen, term.section("::", -1), depth);
      if (!named) return std::nullopt;
      sum += *named;
    }
    return sum;
  }

  std::optional<unsigned> Named(const std::vector<QString>& seen, const QString& name, int depth) const {
    if (name == "WM_USER") return 0x0400u;
    if (name == "WM_APP") return 0x8000u;
    std::optional<unsigned> found;
    for (const QString& file : seen) {
      for (const auto& [defined, expression] : Definitions(file)) {
        if (defined != name) continue;
        const std::optional<unsigned> value = Evaluate(seen, expression, depth + 1);
        if (!value || (found && *found != *value)) return std::nullopt;
        found = value;
      }
    }
    return found;
  }

  QString root_;
  QHash<QString, QString> texts_;
  QHash<QString, QStringList> includes_;
  QHash<QString, std::vector<std::pair<QString, QString>>> definitions_;
  mutable QHash<QString, std::vector<QString>> seen_;
};

QString NumberText(unsigned value) {
  return value >= 0x0400u && value < 0x8000u ? QStringLiteral("WM_USER+%1").arg(value - 0x0400u)
                                              : QStringLiteral("0x%1").arg(value, 0, 16);
}

// "header: UM_A and UM_B are both WM_USER+n" for each header of the tree.
QStringList HeaderClashes(const SourceTree& tree, const SharedNumbers& listed) {
  QStringList clashes;
  for (const QString& file : tree.Files()) {
    if (!file.endsWith("_messages.h")) continue;
    std::map<unsigned, QString> byNumber;
    for (const auto& [name, expression] : tree.Definitions(file)) {
      if (tree.IsAlias(file, expression)) continue;
      const std::optional<unsigned> value = tree.Evaluate(file, expression);
      if (!value) continue;
      auto [it, fresh] = byNumber.emplace(*value, name);
      if (!fresh && !Listed(listed, file, it->second, name))
        clashes << QStringLiteral("%1: %2 and %3 are both %4").arg(file, it->second, name, NumberText(*value));
    }
  }
  clashes.sort();
  return clashes;
}

// "own + shared: UM_A and UM_B are both WM_USER+n" for each receiver of the list, and
// "own: not found" for a listed header the tree lacks.
QStringList SplitClashes(const SourceTree& tree, const SplitReceivers& receivers, const SharedNumbers& listed) {
  QStringList clashes;
  const QStringList files = tree.Files();
  for (const SplitReceiver& receiver : receivers) {
    bool found = true;
    for (const QString& file : {receiver.own, receiver.shared}) {
      if (files.contains(file)) continue;
      clashes << file + ": not found";
      found = false;
    }
    if (!found) continue;
    std::map<unsigned, QString> shared;
    for (const auto& [name, expression] : tree.Definitions(receiver.shared))
      if (const std::optional<unsigned> value = tree.Evaluate(receiver.shared, expression)) shared.emplace(*value, name);
    for (const auto& [name, expression] : tree.Definitions(receiver.own)) {
      if (tree.IsAlias(receiver.own, expression)) continue;
      const std::optional<unsigned> value = tree.Evaluate(receiver.own, expression);
      if (!value) continue;
      auto it = shared.find(*value);
      if (it == shared.end() || it->second == name || expression.trimmed() == it->second) continue;
      if (Listed(listed, receiver.own, name, it->second)) continue;
      clashes << QStringLiteral("%1 + %2: %3 and %4 are both %5")
                     .arg(receiver.own, receiver.shared, name, it->second, NumberText(*value));
    }
  }
  clashes.sort();
  return clashes;
}

// "file Class: UM_A (OnA) and UM_B (OnB) are both WM_USER+n" for each message map.
QStringList MapClashes(const SourceTree& tree) {
  static const QRegularExpression map(R"re(BEGIN_MESSAGE_MAP\s*\(\s*(\w+)[^)]*\)(.*?)END_MESSAGE_MAP)re",
                                      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression entry(R"re(ON_MESSAGE\s*\(\s*([^,]+?)\s*,\s*&?\s*([\w:]+)\s*\))re");
  QStringList clashes;
  for (const QString& file : tree.Files()) {
    if (!file.endsWith(".cpp")) continue;
    for (auto maps = map.globalMatch(tree.Text(file)); maps.hasNext();) {
      const auto one = maps.next();
      const QString owner = one.captured(1);
      struct Entry {
        QString name, handler;
      };
      std::map<unsigned, Entry> byNumber;
      for (auto entries = entry.globalMatch(one.captured(2)); entries.hasNext();) {
        const auto e = entries.next();
        const QString name = e.captured(1).simplified();
        const QString handler = e.captured(2).section("::", -1);
        const std::optional<unsigned> value = tree.Evaluate(file, name);
        if (!value) continue;
        auto [it, fresh] = byNumber.emplace(*value, Entry{name, handler});
        if (fresh || it->second.handler == handler) continue;
        clashes << QStringLiteral("%1 %2: %3 (%4) and %5 (%6) are both %7")
                       .arg(file, owner, it->second.name, it->second.handler, name, handler, NumberText(*value));
      }
    }
  }
  clashes.sort();
  return clashes;
}

void Write(const qvtest::TempDir& dir, const QString& relative, const QByteArray& text) {
  QDir(dir.Path()).mkpath(QFileInfo(dir.File(relative)).path());
  QFile file(dir.File(relative));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// The reading itself, over a small tree: a clash in one header, a clash in one map
// through two included headers, an alias, one message under two names, a listed
// pair, a name two headers number differently, and the test folder left out.
TEST(MessageNumbersTest, TheCheckFindsSharedNumbersAndLetsOneMessageBe) {
  qvtest::TempDir dir;
  Write(dir, "a/one_messages.h",
        "#include \"platform/win_types.h\"\n"
        "constexpr UINT UM_FIRST = WM_USER + 49;\n"
        "inline constexpr UINT UM_SECOND = WM_USER + 49;  // a clash\n"
        "constexpr UINT UM_ALIAS = UM_FIRST;\n"
        "constexpr UINT UM_UNIQUE = WM_USER + 0x10;\n"
        "constexpr UINT UM_LISTED = WM_USER + 20;\n"
        "constexpr UINT UM_LISTED_TOO = WM_USER + 20;\n");
  Write(dir, "b/two_messages.h",
        "constexpr UINT UM_OTHER = (WM_USER + 16);\nconstexpr UINT UM_TWICE = WM_USER + 7;\n"
        "constexpr UINT UM_SAME = WM_USER + 8;\n");
  Write(dir, "b/three_messages.h", "constexpr UINT UM_TWICE = WM_USER + 8;\n");
  Write(dir, "b/view.cpp",
        "#include \"a/one_messages.h\"\n#include \"b/two_messages.h\"\n#include \"b/three_messages.h\"\n"
        "BEGIN_MESSAGE_MAP(CView, CWnd)\n"
        "  ON_MESSAGE(UM_UNIQUE, &CView::OnUnique)\n"
        "  ON_MESSAGE(UM_OTHER,\n            &CView::OnOther)\n"
        "  ON_MESSAGE(UM_FIRST, &CView::OnFirst)\n"
        "  ON_MESSAGE(UM_ALIAS, &CView::OnFirst)\n"
        "  ON_MESSAGE(UM_TWICE, &CView::OnTwice)\n"
        "  ON_MESSAGE(UM_SAME, &CView::OnSame)\n"
        "  ON_MESSAGE(WM_USER + 3, &CView::OnThree)\n"
        "  ON_MESSAGE(CView::kThree, &CView::OnOtherThree)\n"
        "END_MESSAGE_MAP()\n"
        "const UINT CView::kThree = WM_USER + 3;\n");
  Write(dir, "tests/ignored_messages.h", "constexpr UINT UM_X = 1;\nconstexpr UINT UM_Y = 1;\n");
  const SourceTree tree(dir.Path());
  const SharedNumbers listed{{"a/one_messages.h", "UM_LISTED_TOO", "UM_LISTED"}};
  auto lines = [](const QStringList& clashes) { return clashes.join('\n').toStdString(); };
  EXPECT_EQ(lines(HeaderClashes(tree, listed)), "a/one_messages.h: UM_FIRST and UM_SECOND are both WM_USER+49");
  EXPECT_EQ(HeaderClashes(tree, {}).size(), 2);
  EXPECT_EQ(lines(MapClashes(tree)),
            "b/view.cpp CView: UM_UNIQUE (OnUnique) and UM_OTHER (OnOther) are both WM_USER+16\n"
            "b/view.cpp CView: WM_USER + 3 (OnThree) and CView::kThree (OnOtherThree) are both WM_USER+3");
}

// A receiver's own header and the common one its lower senders include: a clash
// across the two, a name the shared one gives (its own numbers' alias stays one
// message), a pair listed as one message with two meanings, and a listed header that
// is gone.
TEST(MessageNumbersTest, TheCheckFindsANumberSharedAcrossAReceiversTwoHeaders) {
  qvtest::TempDir dir;
  Write(dir, "common/view_messages.h",
        "constexpr UINT UM_SHARED_LINE = WM_USER + 72;\nconstexpr UINT UM_SHARED_FILES = WM_USER + 388;\n"
        "constexpr UINT UM_SHARED_RESET = WM_USER + 53;\n");
  Write(dir, "c/view_messages.h",
        "#include \"common/view_messages.h\"\n"
        "constexpr UINT UM_OWN = WM_USER + 72;  // a clash\n"
        "constexpr UINT UM_FILES_AGAIN = UM_SHARED_FILES;\n"
        "constexpr UINT UM_OTHER = WM_USER + 73;\n"
        "constexpr UINT UM_OWN_RELOAD = WM_USER + 53;  // listed\n");
  const SourceTree tree(dir.Path());
  const SplitReceivers receivers{{"c/view_messages.h", "common/view_messages.h"}, {"c/gone.h", "common/view_messages.h"}};
  const SharedNumbers listed{{"c/view_messages.h", "UM_OWN_RELOAD", "UM_SHARED_RESET"}};
  EXPECT_EQ(SplitClashes(tree, receivers, listed).join('\n').toStdString(),
            "c/gone.h: not found\n"
            "c/view_messages.h + common/view_messages.h: UM_OWN and UM_SHARED_LINE are both WM_USER+72");
  EXPECT_EQ(SplitClashes(tree, receivers, {}).size(), 3) << "unlisted, the pair is a clash";
}

TEST(MessageNumbersTest, AReceiversOwnAndSharedHeadersHoldEachNumberOnce) {
  const SourceTree tree(QStringLiteral(QV_SOURCE_ROOT));
  EXPECT_EQ(SplitClashes(tree, ReceiversWithASharedHeader(), OneMessageTwoMeanings()).join('\n').toStdString(), "");
}

TEST(MessageNumbersTest, EachHeaderHoldsEachNumberOnce) {
  const SourceTree tree(QStringLiteral(QV_SOURCE_ROOT));
  int headers = 0;
  for (const QString& file : tree.Files()) headers += file.endsWith("_messages.h") ? 1 : 0;
  ASSERT_GT(headers, 40) << "the message headers were not found under " << QV_SOURCE_ROOT;
  EXPECT_EQ(HeaderClashes(tree, OneMessageTwoMeanings()).join('\n').toStdString(), "");
}

TEST(MessageNumbersTest, EachWindowGivesEachNumberOneHandler) {
  const SourceTree tree(QStringLiteral(QV_SOURCE_ROOT));
  EXPECT_EQ(MapClashes(tree).join('\n').toStdString(), "");
}

}  // namespace
