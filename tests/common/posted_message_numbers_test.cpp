// Every window message number the sources post or send with a UM_ constant or a
// WM_USER + n must be handled by some window: a message map entry, a case of a window
// procedure or a comparison with the message. Sender and receiver name a message apart,
// so the check goes by number. A number deliberately left to the default procedure is
// a named exception with its reason.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>

namespace {

// Numbers sent with no handler on purpose, and why.
const std::map<int, const char*> kLeftToTheDefault = {
    {0x400 + 297, "UM_DROP_ENTER: the drop target tells its owner; the owners answer only the move and the drop"},
    {0x400 + 305, "UM_DROP_LEAVE: as UM_DROP_ENTER, no owner acts on the leaving"},
    {0x400 + 536,
     "UM_OWNER_CLOSING: a closing frame only tells its attached windows; they go with their owner "
     "(the chat window's panels are its members, the main window's pop-ups go at exit)"},
    {0x400 + 600,
     "UM_EMERGENCY / UM_POPMENU_ACTION_600: the main window takes no action on EMERGENCY, and no owner of a "
     "pop-up menu list takes action 600"},
    {0x400 + 800, "UM_TEAM_LISTS_RESET: posted to the main window at a sign-out, which gives it no action"},
    {0x400 + 5418, "UM_TRANS_DBLCLK: a transparent static passes its double click on; no parent acts on it"},
};

const char* const kSourceFolders[] = {"alerts", "app",     "chat",        "common",   "conference", "files",
                                      "login",  "mainview", "net",        "notes",    "org",        "platform",
                                      "reservation", "settings", "storage", "ui",     "users",      "webview"};

const QString kToken = QStringLiteral(R"((UM_\w+|WM_USER\s*\+\s*\d+))");

QString WithoutComments(QString text) {
  text.remove(QRegularExpression(QStringLiteral(R"(/\*.*?\*/)"), QRegularExpression::DotMatchesEverythingOption));
  text.remove(QRegularExpression(QStringLiteral(R"(//[^\n]*)")));
  return text;
}

struct Definition {
  QString expression;
  QString header;  // the file's path below the source root
};

class SourceScan {
 public:
  SourceScan() {
    const QDir root(QStringLiteral(QV_SOURCE_ROOT));
    for (const char* folder : kSourceFolders) {
      QDirIterator it(root.filePath(QString::fromLatin1(folder)), {"*.cpp", "*.h"}, QDir::Files,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        files_[root.relativeFilePath(path)] = WithoutComments(QString::fromUtf8(file.readAll()));
      }
    }
    static const QRegularExpression definition(
        QStringLiteral(R"((?:constexpr|const)\s+(?:UINT|unsigned|int)\s+(UM_\w+)\s*=\s*([^;]+);)"));
    for (const auto& [path, text] : files_)
      for (const auto& m : definition.globalMatch(text)) definitions_[m.captured(1)].push_back({m.captured(2).trimmed(), path});
  }

  // Number -> "name at file:line" of each post or send.
  std::map<int, std::set<QString>> Posted() const {
    static const QRegularExpression call(QStringLiteral(
        R"(\b(?:PostMessage|SendMessage|SendMessageTimeout|SendNotifyMessage|PostThreadMessage|PostOwned\w*|)"
        R"(SendOwned\w*|PostPlain|PostToPage|SendTabMessage)\s*\()"));
    static const QRegularExpression token(kToken);
    std::map<int, std::set<QString>> posted;
    for (const auto& [path, text] : files_) {
      for (const auto& m : call.globalMatch(text)) {
        const QString arguments = Arguments(text, m.capturedEnd() - 1);
        const int line = static_cast<int>(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
        for (const auto& t : token.globalMatch(arguments))
          for (const int number : Numbers(t.captured(1), path))
            posted[number].insert(t.captured(1) + " at " + path + ":" + QString::number(line));
      }
    }
    return posted;
  }

  std::set<int> Handled() const {
    static const QRegularExpression handler[] = {
        QRegularExpression(QStringLiteral(R"(ON_MESSAGE\s*\(\s*)") + kToken),
        QRegularExpression(QStringLiteral(R"(QV_\w*ENTRY\s*\(\s*)") + kToken),
        QRegularExpression(QStringLiteral(R"(\bcase\s+)") + kToken + QStringLiteral(R"(\s*:)")),
        QRegularExpression(QStringLiteral(R"(\bmessage\s*==\s*)") + kToken),
    };
    std::set<int> handled;
    for (const auto& [path, text] : files_)
      for (const QRegularExpression& pattern : handler)
        for (const auto& m : pattern.globalMatch(text))
          for (const int number : Numbers(m.captured(1), path)) handled.insert(number);
    return handled;
  }

 private:
  // The text between the call's parentheses.
  static QString Arguments(const QString& text, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
      if (text[i] == QLatin1Char('(')) ++depth;
      if (text[i] == QLatin1Char(')') && --depth == 0) return text.mid(open + 1, i - open - 1);
    }
    return text.mid(open + 1);
  }

  // The numbers a token stands for in a file: a name defined in two headers with two
  // numbers takes the one of the header the file includes.
  std::vector<int> Numbers(const QString& token, const QString& path, int depth = 0) const {
    static const QRegularExpression plain(QStringLiteral(R"(^(WM_USER|WM_APP|UM_\w+)\s*(?:\+\s*(\w+))?$)"));
    const QRegularExpressionMatch m = plain.match(token.simplified());
    if (!m.hasMatch() || depth > 8) return {};
    bool ok = true;
    const int offset = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt(&ok, 0);
    if (!ok) return {};
    const QString base = m.captured(1);
    if (base == QLatin1String("WM_USER")) return {0x400 + offset};
    if (base == QLatin1String("WM_APP")) return {0x8000 + offset};
    const auto found = definitions_.find(base);
    if (found == definitions_.end()) return {};
    std::vector<const Definition*> chosen;
    for (const Definition& d : found->second) {
      const QString& text = files_.at(path);
      if (d.header == path || text.contains("#include \"" + d.header + "\"")) chosen.push_back(&d);
    }
    if (chosen.empty())
      for (const Definition& d : found->second) chosen.push_back(&d);
    std::vector<int> numbers;
    for (const Definition* d : chosen)
      for (const int n : Numbers(d->expression, d->header, depth + 1)) numbers.push_back(n + offset);
    return numbers;
  }

  std::map<QString, QString> files_;
  std::map<QString, std::vector<Definition>> definitions_;
};

QString Named(int number) {
  return number >= 0x8000 ? QStringLiteral("WM_APP+%1").arg(number - 0x8000) : QStringLiteral("WM_USER+%1").arg(number - 0x400);
}

TEST(PostedMessageNumbers, EveryPostedNumberHasAHandlerOrANamedReason) {
  const SourceScan scan;
  const std::map<int, std::set<QString>> posted = scan.Posted();
  const std::set<int> handled = scan.Handled();
  ASSERT_GT(posted.size(), 100u) << "the sources were not found under " << QV_SOURCE_ROOT;
  for (const auto& [number, senders] : posted) {
    if (handled.count(number) != 0 || kLeftToTheDefault.count(number) != 0) continue;
    QStringList where(senders.begin(), senders.end());
    ADD_FAILURE() << Named(number).toStdString() << " is posted or sent with no handler: "
                  << where.join("; ").toStdString();
  }
}

// An exception whose number has found a handler, or is no longer sent, is stale.
TEST(PostedMessageNumbers, EveryExceptionIsStillNeeded) {
  const SourceScan scan;
  const std::map<int, std::set<QString>> posted = scan.Posted();
  const std::set<int> handled = scan.Handled();
  for (const auto& [number, reason] : kLeftToTheDefault) {
    EXPECT_NE(posted.count(number), 0u) << Named(number).toStdString() << " is sent no more: " << reason;
    EXPECT_EQ(handled.count(number), 0u) << Named(number).toStdString() << " has a handler now: " << reason;
  }
}

}  // namespace
