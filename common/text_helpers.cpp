#include "common/text_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/user_folders.h"

namespace {

constexpr int kFillerDigits = 15;
const char* const kDefaultCodePositions = "1,6,10,15";
constexpr int kDefaultCheckModulus = 97;

CString SettingOf(const char* key, const CString& defaultValue) {
  return ReadIniCached(QStringLiteral("SETTING"), QLatin1String(key), QStringLiteral("Client.ini"), defaultValue);
}

// The configured positions, or the defaults when the setting cannot place `digits`
// digits in a text of `length` (positions out of range or repeated).
std::vector<int> CodePositions(int digits, int length) {
  for (const CString& text : {SettingOf("EMPLOYEE_CODE_POSITIONS", kDefaultCodePositions), CString(kDefaultCodePositions)}) {
    std::vector<int> positions;
    for (const CString& piece : text.split(',', Qt::SkipEmptyParts)) positions.push_back(piece.trimmed().toInt());
    // Digits past the configured ones follow the last position.
    while (!positions.empty() && static_cast<int>(positions.size()) < digits) positions.push_back(positions.back() + 1);
    positions.resize(static_cast<size_t>(digits));
    std::vector<int> sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    const bool fits = !sorted.empty() && sorted.front() >= 0 && sorted.back() < length &&
                      std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    if (fits) return positions;
  }
  return {};
}

}  // namespace

CString KeepDigitsOnly(const CString& text) {
  CString digits;
  for (QChar c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

bool IsAllDigits(const CString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

CString FloatToString(double value) { return QString::asprintf("%f", value); }

CString GetFileExtension(const CString& fileName) {
  const int dot = fileName.lastIndexOf('.');
  return dot < 0 ? CString() : fileName.mid(dot + 1).toLower();
}

CString GetLowerFileName(const CString& path) {
  const int separator = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
  return separator < 0 ? CString() : path.mid(separator + 1).toLower();
}

int ListRecentEmoticonFiles(CStringArray& paths) {
  paths.clear();
  const QFileInfoList entries =
      QDir(GetRecentEmoticonsFolder()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
  std::vector<QFileInfo> newestFirst;
  for (const QFileInfo& entry : entries) {
    auto older = std::find_if(newestFirst.begin(), newestFirst.end(),
                              [&](const QFileInfo& listed) { return listed.lastModified() < entry.lastModified(); });
    newestFirst.insert(older, entry);
  }
  for (const QFileInfo& entry : newestFirst) paths << entry.absoluteFilePath();
  return static_cast<int>(paths.size());
}

void SetImeNativeMode(CWnd*) {}
void SetImeAlphanumericMode(CWnd*) {}

CString ReadHkcuString(const CString& keyPath, const CString& valueName) {
  return ReadRegistryText(HKEY_CURRENT_USER, keyPath, valueName);
}

CString ReadRegistryText(HKEY root, const CString& keyPath, const CString& valueName) {
  return qv::ReadRegistryString(root, keyPath, valueName).value_or(CString());
}

CString ReadSsoAgentValue(const CString& valueName) {
  const CString keyPath = SettingOf("SSO_AGENT_KEY", CString());
  return keyPath.isEmpty() ? CString() : ReadRegistryText(HKEY_LOCAL_MACHINE, keyPath, valueName);
}

CString MultipartJsonPart(const CString& boundary, const CString& json) {
  return QStringLiteral("--%1\r\nContent-Disposition: form-data; name=\"attendees\"\r\n"
                        "Content-Type: application/json\r\n\r\n%2\r\n")
      .arg(boundary, json);
}

CString MultipartClosingBoundary(const CString& boundary) { return QStringLiteral("\r\n--%1--\r\n").arg(boundary); }

int EmployeeCodeCheckNumber(const CString& digits) {
  bool ok = false;
  int modulus = SettingOf("EMPLOYEE_CODE_CHECK_MODULUS", QString::number(kDefaultCheckModulus)).toInt(&ok);
  if (!ok || modulus <= 0) modulus = kDefaultCheckModulus;
  long long sum = 0;
  for (int i = 0; i < digits.size(); ++i) sum += static_cast<long long>(digits[i].unicode()) * (i + 1);
  return static_cast<int>(sum % modulus);
}

CString ScrambleEmployeeCode(const CString& employeeNumber) {
  const CString number = QString::asprintf("%04d", employeeNumber.toInt());
  const int length = kFillerDigits + static_cast<int>(number.size());
  CString text;
  // Two calls in the same millisecond must still differ: the system generator.
  for (int i = 0; i < length; ++i) text += QChar('0' + static_cast<int>(QRandomGenerator::global()->bounded(10)));
  const std::vector<int> positions = CodePositions(static_cast<int>(number.size()), length);
  for (size_t i = 0; i < positions.size(); ++i) text[positions[i]] = number[static_cast<int>(i)];
  return text + QString::number(EmployeeCodeCheckNumber(text));
}
