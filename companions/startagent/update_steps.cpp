#include "companions/startagent/update_steps.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include "common/text_convert.h"
#include "common/update_versions.h"

namespace {

struct StepPrefix {
  const char* text;
  UpdateStepKind kind;
  int fields;
};
constexpr StepPrefix kPrefixes[] = {
    {"extract_zip:", UpdateStepKind::kExtractZip, 3},
    {"download:", UpdateStepKind::kDownload, 3},
    {"update_ini:", UpdateStepKind::kUpdateIni, 5},
};

CString Backslashed(CString text) { return text.replace(QLatin1Char('/'), QLatin1Char('\\')); }
CString AfterLastSlash(const CString& text) { return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1); }
CString KeyPart(const CString& line) { return line.left(line.indexOf(QLatin1Char('\t'))); }

CString StepKey(UpdateStepKind kind, const CStringArray& fields) {
  switch (kind) {
    case UpdateStepKind::kExtractZip:
      return ".\\extract_zip\\" + Backslashed(fields[1]) + "\\" + AfterLastSlash(fields[0]);
    case UpdateStepKind::kDownload:
      return Backslashed(fields[1]) + "\\" + AfterLastSlash(fields[0]);
    case UpdateStepKind::kUpdateIni:
      return Backslashed(fields[0]) + "\\" + fields[1] + "\\" + fields[2] + "\\";
  }
  return CString();
}

bool StepOfLine(const CString& line, UpdateStep& step) {
  for (const StepPrefix& prefix : kPrefixes) {
    const CString start = QLatin1String(prefix.text);
    if (!line.startsWith(start)) continue;
    CStringArray fields;
    SplitByChar(line.mid(start.size()), fields, QLatin1Char('\t'));
    if (static_cast<int>(fields.size()) != prefix.fields) return false;
    step.kind = prefix.kind;
    step.line = line;
    step.fields = fields;
    step.key = StepKey(prefix.kind, fields);
    return true;
  }
  return false;
}

// The fourth double-quote piece of a line, or false when it has fewer pieces.
bool FourthQuotedPiece(const CString& line, CString& value) {
  CStringArray pieces;
  SplitByChar(line, pieces, QLatin1Char('"'));
  if (pieces.size() < 4) return false;
  value = pieces[3];
  return true;
}

bool IsDotName(const CString& name) { return name == QLatin1String(".") || name == QLatin1String(".."); }

bool IsFolderFieldSafe(const CString& folder) {
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
  if (folder.isEmpty() || folder.contains(QLatin1String(".."))) return false;
  if (folder.startsWith(QLatin1Char('/')) || folder.startsWith(QLatin1Char('\\'))) return false;
  return !drive.match(folder).hasMatch();
}

}  // namespace

LauncherXmlResult ReadLauncherXml(const CString& path, CString& listUrl, CString& clientProgram) {
  listUrl.clear();
  QFile file(path);
  if (!file.exists()) return LauncherXmlResult::kMissing;
  if (!file.open(QIODevice::ReadOnly)) return LauncherXmlResult::kUnreadable;
  for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.contains(QLatin1String("<item name=\"url\"")) && !FourthQuotedPiece(line, listUrl)) {
      return LauncherXmlResult::kBadUrl;
    }
    if (line.contains(QLatin1String("<property name=\"execute_file\"")) && !FourthQuotedPiece(line, clientProgram)) {
      return LauncherXmlResult::kBadProgram;
    }
  }
  return listUrl.isEmpty() ? LauncherXmlResult::kBadUrl : LauncherXmlResult::kRead;
}

std::vector<UpdateStep> ReadUpdateSteps(const CString& listText) {
  std::vector<UpdateStep> steps;
  for (QString line : listText.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.startsWith(QLatin1Char('#'))) continue;
    UpdateStep step;
    if (StepOfLine(line, step)) steps.push_back(step);
  }
  return steps;
}

void DropInstalledSteps(std::vector<UpdateStep>& steps, const CStringArray& installedLines) {
  for (auto it = steps.end(); it != steps.begin();) {
    --it;
    for (const CString& installed : installedLines) {
      if (KeyPart(installed) == it->key && !IsListedVersionNewer(installed, it->Entry())) {
        it = steps.erase(it);
        break;
      }
    }
  }
}

CString StepFileName(const UpdateStep& step) { return AfterLastSlash(step.fields[0]); }

bool IsStepPathSafe(const UpdateStep& step) {
  const CString name = StepFileName(step);
  if (name.isEmpty() || IsDotName(name) || name.contains(QLatin1Char('\\'))) return false;
  return step.kind == UpdateStepKind::kUpdateIni || IsFolderFieldSafe(step.Folder());
}

CStringArray ReadFileVersionInfo(const CString& path) {
  CStringArray lines;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return lines;
  for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (!line.isEmpty()) lines.push_back(line);
  }
  return lines;
}

bool SaveFileVersionInfo(CStringArray& installedLines, const UpdateStep& step, const CString& path) {
  CStringArray kept;
  bool recorded = false;
  for (const CString& line : installedLines) {
    if (!line.contains(QLatin1Char('\t'))) continue;
    if (KeyPart(line) == step.key) {
      kept.push_back(step.Entry());
      recorded = true;
    } else {
      kept.push_back(line);
    }
  }
  if (!recorded) kept.push_back(step.Entry());
  installedLines = kept;
  QByteArray bytes;
  for (const CString& line : kept) bytes += line.toUtf8() + "\r\n";
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
