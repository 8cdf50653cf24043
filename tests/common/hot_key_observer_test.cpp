// Key texts to key codes, the pressed-key code, and an observer's map loaded from
// HotKey.ini: defaults, "NULL", alternatives, the first binding winning, the
// uncached read and the reload by section name.
#include <gtest/gtest.h>

#include <vector>

#include "common/broadcaster.h"
#include "common/hot_key_observer.h"
#include "common/hot_key_text.h"
#include "platform/window/virtual_keys.h"
#include "settings_sandbox.h"

namespace {

TEST(HotKeyTextTest, KeyTextsGiveTheirCodes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Ctrl + Enter", "1|0|0|13"}, {"Alt + F10", "0|1|0|121"}, {"Ctrl + P", "1|0|0|80"},
      {"F8", "0|0|0|119"},          {"Ctrl + G", "1|0|0|71"},  {"F2", "0|0|0|113"},
      {"Enter", "0|0|0|13"},        {"Space", "0|0|0|32"},     {"Delete", "0|0|0|46"},
      {"NULL", "0|0|0|0"},          {"T", "0|0|0|84"},         {"7", "0|0|0|55"},
      {"c", "0|0|0|99"},  // a lower-case letter is its character, not the letter key
      {"Ctrl + Alt + Shift + F12", "1|1|1|123"},
      {"Fx", "0|0|0|111"},  // no number after the first character
      {"Home", "0|0|0|111"},
      {"Ctrl+Enter", "1|0|0|111"},  // no blanks around the plus: one token
      {"s", "0|0|0|115"},           // the code of F4, never that of the S key
      {"F4", "0|0|0|115"},
      {"Ctrl + Alt + Shift + S", "1|1|1|83"},
  };
  for (const auto& [text, code] : cases) EXPECT_EQ(ParseHotKeyText(QString::fromLatin1(text)), code) << text;
}

TEST(HotKeyTextTest, OnlyTheLeftCtrlKeyCountsAsCtrl) {
  qv::ResetKeyStates();
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kRight);
  EXPECT_EQ(GetPressedHotKeyCode(VK_RETURN), "0|0|0|13");
  qv::ResetKeyStates();
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  qv::NoteKeyDown(VK_SHIFT, qv::KeySide::kRight);
  qv::NoteKeyDown(VK_MENU, qv::KeySide::kRight);
  EXPECT_EQ(GetPressedHotKeyCode(VK_RETURN), "1|1|1|13");
  qv::ResetKeyStates();
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kRight);
  EXPECT_EQ(GetPressedHotKeyCode('S'), "0|0|0|83");  // a "Ctrl + S" key does not fire
  qv::ResetKeyStates();
}

// A list with three actions in a fixed load order.
class ListObserver : public CHotKeyObserver {
 public:
  void Load() {
    SetObserverName("TALK_LIST");
    LoadHotKeyAction("Open", "Enter | C | T", [this] { ran.push_back("Open"); });
    LoadHotKeyAction("Delete", "Delete", [this] { ran.push_back("Delete"); });
    LoadHotKeyAction("WriteMsg", "M", [this] { ran.push_back("WriteMsg"); });
  }
  void ReloadHotKeys() override {
    ClearHotKeys();
    Load();
    ++reloads;
  }
  CString ActionOf(const char* code) {
    ran.clear();
    const auto found = GetHotKeyMap().find(QString::fromLatin1(code));
    if (found == GetHotKeyMap().end()) return "-";
    found->second();
    return ran.empty() ? "?" : ran.back();
  }
  std::vector<CString> ran;
  int reloads = 0;
};

class HotKeyObserverTest : public ::testing::Test {
 protected:
  void TearDown() override { qv::ResetKeyStates(); }
  qvtest::SettingsSandbox sandbox_;
};

TEST_F(HotKeyObserverTest, DefaultsApplyWithoutTheFileAndEachCodeIsBoundOnce) {
  ListObserver list;
  EXPECT_EQ(list.GetObserverName(), "");  // unnamed until its loader runs
  list.Load();
  EXPECT_EQ(list.GetHotKeyMap().size(), 5u);
  for (const char* code : {"0|0|0|13", "0|0|0|67", "0|0|0|84"}) EXPECT_EQ(list.ActionOf(code), "Open") << code;
  EXPECT_EQ(list.ActionOf("0|0|0|46"), "Delete");
  EXPECT_EQ(list.ActionOf("0|0|0|77"), "WriteMsg");
}

TEST_F(HotKeyObserverTest, FileValuesAlternativesNullAndTheFirstLoadedWinning) {
  sandbox_.User("HotKey.ini", "TALK_LIST", "Open", "Ctrl + T | Alt + T");
  sandbox_.User("HotKey.ini", "TALK_LIST", "Delete", "NULL");
  sandbox_.User("HotKey.ini", "TALK_LIST", "WriteMsg", "Alt + T");  // already Open's
  ListObserver list;
  list.Load();
  EXPECT_EQ(list.ActionOf("1|0|0|84"), "Open");
  EXPECT_EQ(list.ActionOf("0|1|0|84"), "Open");
  EXPECT_EQ(list.ActionOf("0|0|0|84"), "-");
  EXPECT_EQ(list.ActionOf("0|0|0|67"), "-");
  EXPECT_EQ(list.ActionOf("0|0|0|0"), "Delete");  // bound to the code no key produces
  EXPECT_EQ(list.ActionOf("0|0|0|46"), "-");
  EXPECT_EQ(list.GetHotKeyMap().size(), 3u);
}

TEST_F(HotKeyObserverTest, DispatchRunsTheBoundActionOfThePressedCombination) {
  ListObserver list;
  list.Load();
  EXPECT_TRUE(list.DispatchHotKey('C'));
  EXPECT_EQ(list.ran, std::vector<CString>{"Open"});
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  EXPECT_FALSE(list.DispatchHotKey('C'));  // Ctrl + C is not bound
  EXPECT_EQ(list.ran.size(), 1u);
}

TEST_F(HotKeyObserverTest, ANoticeByNameReloadsFromTheChangedFile) {
  ListObserver list, other;
  list.Load();
  sandbox_.User("HotKey.ini", "TALK_LIST", "Delete", "F5");
  GETSINGLE(CBroadCaster).NotifyHotKeyObserversByName("TALK_LIST");
  EXPECT_EQ(list.reloads, 1);
  EXPECT_EQ(other.reloads, 0);  // never loaded: no name yet
  EXPECT_EQ(list.ActionOf("0|0|0|116"), "Delete");
  EXPECT_EQ(list.ActionOf("0|0|0|46"), "-");
}

}  // namespace
