// Key texts and key code texts of the hot-key maps.
#include "common/hot_key_text.h"

#include "platform/window/virtual_keys.h"

namespace {

constexpr int kFunctionKeyBase = 111;  // "F1" is 112

// The decimal digits at the front of the text, 0 when there are none.
int LeadingNumber(const CString& text) {
  int value = 0;
  for (const QChar c : text) {
    if (!c.isDigit()) break;
    value = value * 10 + c.digitValue();
    if (value > 255) break;  // no virtual key lies beyond; keeps the sum in range
  }
  return value;
}

UINT VirtualKeyOfName(const CString& name) {
  if (name == QLatin1String("Enter")) return VK_RETURN;
  if (name == QLatin1String("Delete")) return VK_DELETE;
  if (name == QLatin1String("Space")) return VK_SPACE;
  if (name.size() > 1) return static_cast<UINT>(LeadingNumber(name.mid(1)) + kFunctionKeyBase);
  if (name.size() == 1) return name.at(0).unicode();
  return 0;
}

}  // namespace

CString FormatHotKeyCode(bool ctrl, bool alt, bool shift, UINT virtualKey) {
  return QStringLiteral("%1|%2|%3|%4").arg(ctrl ? 1 : 0).arg(alt ? 1 : 0).arg(shift ? 1 : 0).arg(virtualKey);
}

CString ParseHotKeyText(const CString& keyText) {
  if (keyText == QLatin1String("NULL")) return QString::fromLatin1(kNoHotKeyCode);
  const CString key = keyText.split(QStringLiteral(" + ")).last();
  return FormatHotKeyCode(keyText.contains(QLatin1String("Ctrl")), keyText.contains(QLatin1String("Alt")),
                          keyText.contains(QLatin1String("Shift")), VirtualKeyOfName(key));
}

CString GetPressedHotKeyCode(UINT virtualKey) {
  return FormatHotKeyCode(GetKeyState(VK_LCONTROL) < 0, GetKeyState(VK_MENU) < 0, GetKeyState(VK_SHIFT) < 0,
                          virtualKey);
}
