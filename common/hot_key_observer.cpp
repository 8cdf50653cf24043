// The hot-key map of an observer: loading from HotKey.ini and dispatch. The
// registration at the hub lives with the hub (broadcaster.cpp).
#include "common/hot_key_observer.h"

#include "common/hot_key_text.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"

namespace {
const CString kHotKeyFile = QStringLiteral("HotKey.ini");
const CString kAlternativeSeparator = QStringLiteral(" | ");
}  // namespace

bool CHotKeyObserver::DispatchHotKey(UINT virtualKey) {
  const auto bound = hotKeys_.find(GetPressedHotKeyCode(virtualKey));
  if (bound == hotKeys_.end()) return false;
  // The action may reload the map (a settings change it starts): call a copy.
  const HotKeyAction action = bound->second;
  if (action) action();
  return true;
}

bool CHotKeyObserver::BindHotKeyCode(const CString& code, HotKeyAction action) {
  return hotKeys_.emplace(code, std::move(action)).second;
}

void CHotKeyObserver::BindHotKeyTexts(const CString& value, const HotKeyAction& action) {
  CStringArray pieces;
  SplitString(value, pieces, kAlternativeSeparator);
  for (const CString& piece : pieces) {
    if (!piece.isEmpty()) BindHotKeyCode(ParseHotKeyText(piece), action);
  }
}

void CHotKeyObserver::LoadHotKeyAction(const CString& action, const CString& defaultValue,
                                       const HotKeyAction& handler) {
  CString value = ReadIniCached(name_, action, kHotKeyFile, CString(), false, false);
  if (value.isEmpty()) value = defaultValue;
  BindHotKeyTexts(value, handler);
}
