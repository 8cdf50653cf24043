#include "common/hot_key_text.h"

#include <map>
#include <vector>

#include "platform/window/virtual_keys.h"

namespace {

const std::map<QString, UINT>& NamedKeys() {
  static const std::map<QString, UINT> keys = {
      {"ENTER", VK_RETURN}, {"RETURN", VK_RETURN}, {"DELETE", VK_DELETE}, {"DEL", VK_DELETE},
      {"ESC", 0x1B},        {"ESCAPE", 0x1B},      {"SPACE", 0x20},       {"TAB", 0x09},
      {"BACKSPACE", 0x08},  {"HOME", VK_HOME},     {"END", VK_END},       {"UP", VK_UP},
      {"DOWN", VK_DOWN},    {"LEFT", 0x25},        {"RIGHT", 0x27},       {"INSERT", 0x2D},
  };
  return keys;
}

UINT KeyOfName(const QString& name) {
  const QString upper = name.trimmed().toUpper();
  if (upper.size() == 1) {
    const QChar c = upper.at(0);
    if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
      return c.unicode();
    return 0;
  }
  if (upper.size() >= 2 && upper.at(0) == QLatin1Char('F')) {
    bool number = false;
    const int n = upper.mid(1).toInt(&number);
    if (number && n >= 1 && n <= 12) return 0x70 + static_cast<UINT>(n - 1);
  }
  const auto found = NamedKeys().find(upper);
  return found != NamedKeys().end() ? found->second : 0;
}

}  // namespace

UINT ParseHotKeyText(const CString& text) {
  const QStringList parts = text.split(QLatin1Char('+'));
  UINT modifiers = 0;
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    const QString m = parts[i].trimmed().toUpper();
    if (m == QLatin1String("CTRL") || m == QLatin1String("CONTROL")) modifiers |= kHotKeyCtrl;
    else if (m == QLatin1String("SHIFT")) modifiers |= kHotKeyShift;
    else if (m == QLatin1String("ALT")) modifiers |= kHotKeyAlt;
    else return 0;
  }
  const UINT key = parts.isEmpty() ? 0 : KeyOfName(parts.last());
  return key == 0 ? 0 : key | modifiers;
}

std::vector<UINT> ParseHotKeyList(const CString& list) {
  std::vector<UINT> keys;
  for (const QString& entry : list.split(QLatin1Char('|'))) {
    const UINT key = ParseHotKeyText(entry.trimmed());
    if (key != 0) keys.push_back(key);
  }
  return keys;
}

UINT CurrentHotKeyCombination(UINT virtualKey) {
  UINT combination = virtualKey;
  if (GetKeyState(VK_CONTROL) < 0) combination |= kHotKeyCtrl;
  if (GetKeyState(VK_SHIFT) < 0) combination |= kHotKeyShift;
  if (GetKeyState(0x12) < 0) combination |= kHotKeyAlt;
  return combination;
}
