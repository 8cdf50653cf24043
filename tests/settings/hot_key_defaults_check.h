#pragma once
// The check of one hot-key observer against the actions the hot-key settings list for
// its section: for each action, replacing its keys in the per-user HotKey.ini by a
// marker must bind the marker and take away exactly the listed keys that no other
// action or fixed binding of the observer holds; every listed key is bound while the
// file is silent. A differing, missing or extra default in either place fails.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <memory>
#include <set>

#include "common/hot_key_observer.h"
#include "common/hot_key_text.h"
#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "settings/hot_key_rows.h"
#include "ui/skinned_test.h"

namespace hotkeydefaults {

constexpr const char* kMarker = "Ctrl + Alt + Shift + F12";

using Codes = std::set<CString>;

inline Codes BoundCodes(CHotKeyObserver& observer) {
  observer.ReloadHotKeys();
  Codes codes;
  for (const auto& [code, action] : observer.GetHotKeyMap()) codes.insert(code);
  return codes;
}

inline Codes CodesOf(const char* keys) {
  Codes codes;
  for (const CString& key : SplitHotKeys(QString::fromLatin1(keys))) codes.insert(ParseHotKeyText(key));
  return codes;
}

inline std::vector<const HotKeyActionDefault*> ListedActions(const char* section) {
  std::vector<const HotKeyActionDefault*> listed;
  for (const HotKeyActionDefault& row : HotKeyActionDefaults())
    if (QLatin1String(row.section) == QLatin1String(section) && !row.telephony) listed.push_back(&row);
  return listed;
}

class HotKeyDefaultsTest : public qvtest::SkinnedUiTest {

 public:
  void SetUp() override { Forget(); }
  void TearDown() override {
    Forget();
    SkinnedUiTest::TearDown();
  }
  static void Forget() {
    QFile::remove(GetUserDataFilePath("HotKey.ini"));
    ClearIniValueCache();
  }

  // Checks one observer against the listed actions of its section.
  static void Check(const char* section, CHotKeyObserver& observer) {
    SCOPED_TRACE(section);
    Forget();
    const Codes silent = BoundCodes(observer);
    EXPECT_EQ(observer.GetObserverName(), QLatin1String(section));
    const std::vector<const HotKeyActionDefault*> listed = ListedActions(section);
    ASSERT_FALSE(listed.empty());
    int marker = 0;
    for (const HotKeyActionDefault* row : listed)
      WriteUserIni(section, row->action, QStringLiteral("Ctrl + Alt + F%1").arg(++marker), "HotKey.ini");
    Codes fixedOnly = BoundCodes(observer);  // what no listed action binds
    for (const HotKeyActionDefault* row : listed) {
      SCOPED_TRACE(row->action);
      Forget();
      WriteUserIni(section, row->action, kMarker, "HotKey.ini");
      const Codes changed = BoundCodes(observer);
      EXPECT_TRUE(changed.count(ParseHotKeyText(kMarker))) << "the observer loads the action by this name";
      Codes ownKeys = CodesOf(row->keys);
      for (const HotKeyActionDefault* other : listed)
        if (other != row)
          for (const CString& code : CodesOf(other->keys)) ownKeys.erase(code);
      for (const CString& code : fixedOnly) ownKeys.erase(code);
      Codes removed;
      for (const CString& code : silent)
        if (!changed.count(code)) removed.insert(code);
      EXPECT_EQ(removed, ownKeys) << "listed " << row->keys;
      for (const CString& code : CodesOf(row->keys)) EXPECT_TRUE(silent.count(code)) << code.toStdString();
    }
  }
};

struct Loader {
  const char* section;
  std::function<std::unique_ptr<CHotKeyObserver>()> make;
};

inline void CheckLoaders(std::initializer_list<Loader> loaders) {
  for (const Loader& loader : loaders) {
    std::unique_ptr<CHotKeyObserver> observer = loader.make();
    HotKeyDefaultsTest::Check(loader.section, *observer);
  }
}

}  // namespace hotkeydefaults
