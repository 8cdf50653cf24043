#pragma once
// Reads the default skin's description (tools/skingen/skin.txt): one entry per
// image with its size and layout; a printf-pattern name with a range stands for
// one image per number.
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <map>
#include <vector>

namespace qvtest {

struct SkinEntry {
  QString name;  // as written (a pattern for a series)
  int width = 0;
  int height = 0;
  std::map<QString, QString> attrs;
  int line = 0;

  QString Layout() const {
    auto it = attrs.find("layout");
    return it == attrs.end() ? QString("single") : it->second;
  }
  // The file names the entry stands for.
  QStringList Names() const {
    auto it = attrs.find("range");
    if (it == attrs.end()) return {name};
    const QStringList bounds = it->second.split('-');
    QStringList names;
    for (int n = bounds.value(0).toInt(); n <= bounds.value(1).toInt(); ++n)
      names << QString::asprintf(name.toUtf8().constData(), n);
    return names;
  }
};

inline QString SkinDescriptionPath() { return QStringLiteral(QV_SOURCE_ROOT "/tools/skingen/skin.txt"); }

inline std::vector<SkinEntry> ReadSkinDescription() {
  std::vector<SkinEntry> entries;
  QFile file(SkinDescriptionPath());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return entries;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  static const QRegularExpression size(QStringLiteral("^(\\d+)x(\\d+)$"));
  int number = 0;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    ++number;
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QStringList parts = line.split(QRegularExpression("\\s+"));
    SkinEntry entry;
    entry.name = parts.value(0);
    entry.line = number;
    const auto match = size.match(parts.value(1));
    if (match.hasMatch()) {
      entry.width = match.captured(1).toInt();
      entry.height = match.captured(2).toInt();
    }
    for (int i = 2; i < parts.size(); ++i) {
      const int eq = parts[i].indexOf('=');
      if (eq > 0) entry.attrs[parts[i].left(eq)] = parts[i].mid(eq + 1);
    }
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace qvtest
