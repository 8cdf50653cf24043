// Every skin image the client's sources name is in the default skin's description:
// a literal ending in .png, .gif or .ico, or a numbered series ("...%02d.png"), in
// any source file outside the tests and tools. A change that names a new image
// fails here until the description has it.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

#include "ui/skin/skin_description.h"

namespace {

// Names in the sources that are no skin images: files the features make or send.
const std::set<QString> kNotSkinImages = {"default.png", "a.png"};

struct Literal {
  QString text;
  QString where;
};

// The C++ string literals naming an image, unescaped.
std::vector<Literal> ImageLiterals() {
  static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*\.(?:png|gif|ico))")re"),
                                          QRegularExpression::CaseInsensitiveOption);
  std::vector<Literal> found;
  const QString root = QStringLiteral(QV_SOURCE_ROOT);
  QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = path.mid(root.size() + 1);
    if (relative.startsWith("build") || relative.startsWith("tests/") || relative.startsWith("tools/") ||
        relative.startsWith("bench/") || relative.startsWith(".")) {
      continue;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(file.readAll());
    auto matches = literal.globalMatch(text);
    while (matches.hasNext()) {
      const auto m = matches.next();
      QString value = m.captured(1);
      value.replace("\\\\", "\\");
      const int line = static_cast<int>(text.left(m.capturedStart()).count('\n')) + 1;
      found.push_back({value, relative + ":" + QString::number(line)});
    }
  }
  return found;
}

// Whether a literal is a whole image name (not a suffix or a path pattern).
bool IsImageName(const QString& text) {
  if (text.startsWith('_') || text.startsWith('.')) return false;   // a suffix the code appends
  if (text.contains("%s") || text.contains('/')) return false;      // built from other names
  return true;
}

TEST(SkinDescription, EveryImageTheSourcesNameIsDescribed) {
  const auto entries = qvtest::ReadSkinDescription();
  ASSERT_GT(entries.size(), 500u) << qvtest::SkinDescriptionPath().toStdString();
  std::set<QString> names;
  std::set<QString> patterns;
  for (const auto& entry : entries) {
    if (entry.attrs.count("range")) patterns.insert(entry.name);
    for (const QString& name : entry.Names()) {
      names.insert(name);
      // A picture of another program folder ("..\MCU\Skins\x.png") is loaded by its
      // file name from that folder.
      const qsizetype slash = name.lastIndexOf('\\');
      if (slash >= 0) names.insert(name.mid(slash + 1));
    }
  }
  const auto literals = ImageLiterals();
  ASSERT_FALSE(literals.empty()) << "the scan found no image names at all";
  for (const Literal& l : literals) {
    if (!IsImageName(l.text) || kNotSkinImages.count(l.text)) continue;
    if (l.text.contains('%')) {
      EXPECT_TRUE(patterns.count(l.text)) << l.where.toStdString() << ": series " << l.text.toStdString()
                                          << " is not in the skin description";
    } else {
      EXPECT_TRUE(names.count(l.text)) << l.where.toStdString() << ": " << l.text.toStdString()
                                       << " is not in the skin description";
    }
  }
}

TEST(SkinDescription, EntriesAreWellFormedAndUnique) {
  std::set<QString> seen;
  for (const auto& entry : qvtest::ReadSkinDescription()) {
    const std::string where = "line " + std::to_string(entry.line) + " " + entry.name.toStdString();
    EXPECT_GT(entry.width, 0) << where;
    EXPECT_GT(entry.height, 0) << where;
    const QString layout = entry.Layout();
    const int frames = layout == "states4" || layout == "quarters" ? 4 : layout == "frames8" ? 8 : 1;
    EXPECT_EQ(entry.width % frames, 0) << where;
    for (const QString& name : entry.Names()) EXPECT_TRUE(seen.insert(name).second) << where << " twice";
  }
  // Sizes the controls rely on.
  std::map<QString, std::pair<int, int>> fixed = {
      {"scrollbar_alpha.png", {126, 42}}, {"big_scrollbar_alpha.png", {162, 54}}, {"img_title_bg.png", {200, 34}}};
  for (const auto& entry : qvtest::ReadSkinDescription()) {
    auto it = fixed.find(entry.name);
    if (it == fixed.end()) continue;
    EXPECT_EQ(std::make_pair(entry.width, entry.height), it->second) << entry.name.toStdString();
    fixed.erase(it);
  }
  EXPECT_TRUE(fixed.empty());
}

TEST(SkinDescription, EveryScrollBarImageHasItsWideForm) {
  std::set<QString> names;
  for (const auto& entry : qvtest::ReadSkinDescription()) names.insert(entry.name);
  for (const QString& name : names) {
    const QString base = name.section('\\', -1);
    if (!base.startsWith("scrollbar")) continue;
    EXPECT_TRUE(names.count("big_" + name)) << name.toStdString();
  }
}

}  // namespace
