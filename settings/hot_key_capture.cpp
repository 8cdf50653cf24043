/*
 * Turns a virtual key and its modifier states into the text kept in a key list and the code bound
 * to it, and finds the action of a section that already has a key text. Both sides compare texts,
 * so the spelling built here must match the pieces SplitHotKeys returns.
 */
#include "settings/hot_key_capture.h"

#include "common/hot_key_text.h"
#include "platform/window/virtual_keys.h"
#include "settings/hot_key_rows.h"

namespace {

bool Captured(UINT v) {
  return v == 13 || v == 27 || v == 32 || v == 46 || (v >= 48 && v <= 57) || (v >= 65 && v <= 90) ||
         (v >= 112 && v <= 123);
}

CString KeyName(UINT v) {
  // Virtual key 116 gives 116 - 111 = 5, so "F5".
  if (v >= 112 && v <= 123) return QStringLiteral("F%1").arg(v - 111);
  if (v == 13) return QStringLiteral("Enter");
  if (v == 46) return QStringLiteral("Delete");
  if (v == 32) return QStringLiteral("Space");
  // Digits and letters have virtual keys equal to their character codes: 65 is "A".
  return QString(QChar(static_cast<char16_t>(v)));
}

}  // namespace

std::optional<CapturedHotKey> CaptureHotKey(UINT virtualKey, bool leftCtrl, bool alt, bool shift) {
  if (!Captured(virtualKey)) return std::nullopt;
  CapturedHotKey key;
  key.code = FormatHotKeyCode(leftCtrl, alt, shift, virtualKey);
  // ESC drops the modifiers from the text, yet the code is already set: OnChangeKey ignores an
  // edit with an empty code.
  if (virtualKey == 27) {
    key.text = QStringLiteral("NULL");
    return key;
  }
  if (leftCtrl) key.text += QStringLiteral("Ctrl + ");
  if (alt) key.text += QStringLiteral("Alt + ");
  if (shift) key.text += QStringLiteral("Shift + ");
  key.text += KeyName(virtualKey);
  return key;
}

std::optional<CapturedHotKey> CapturePressedHotKey(UINT virtualKey) {
  return CaptureHotKey(virtualKey, GetKeyState(VK_LCONTROL) < 0, GetKeyState(VK_MENU) < 0, GetKeyState(VK_SHIFT) < 0);
}

std::optional<CString> HotKeyHolder(const CString& key, const CString& editedAction, const CStringArray& actions,
                                    const CStringArray& keyLists) {
  if (key.isEmpty() || key == QLatin1String("NULL")) return std::nullopt;
  for (qsizetype i = 0; i < actions.size() && i < keyLists.size(); ++i) {
    // Whole pieces are compared, so "F1" does not match a list that has "F10".
    if (!SplitHotKeys(keyLists.at(i)).contains(key)) continue;
    return actions.at(i) == editedAction ? CString() : actions.at(i);
  }
  return std::nullopt;
}
