// The hot-key settings' rules without windows: the edits of an action's key list, what
// a key press is captured as, which action of a section holds a key, and the built-in
// keys the trees bind.
#include <gtest/gtest.h>

#include "org/tree_hot_keys.h"
#include "settings/hot_key_capture.h"
#include "settings/hot_key_rows.h"

namespace {

// Fills only the key list and the index of the shown key. The edits move that index in the row
// they are given, so each case needs a row of its own.
HotKeyRow Row(const char* keys, int selected = 0) {
  HotKeyRow row;
  row.keys = keys;
  row.selected = selected;
  return row;
}

// The edits return the new list as text and correct the shown index in the row. Taking T out of
// "Enter | C | T" at index 2 leaves two keys, so the index drops to 1. Adding Q to "C | T" moves
// it to 2, the new key.
TEST(HotKeyRowsTest, ChangingAddingAndRemovingKeysKeepTheShownKeyInRange) {
  const struct {
    const char* keys;
    int selected;
    char op;  // c change shown, a add, r remove
    const char* key;
    const char* after;
    int selectedAfter;
  } cases[] = {
      {"Enter | C | T", 1, 'c', "X", "Enter | X | T", 1},
      {"Enter | C | T", 2, 'c', "NULL", "Enter | C", 1},
      {"Enter", 0, 'c', "NULL", "", 0},
      {"", 0, 'c', "NULL", "", 0},  // nothing to remove
      {"", 0, 'c', "Q", "Q", 0},
      {"C | T", 0, 'a', "Q", "C | T | Q", 2},
      {"", 0, 'a', "Q", "Q", 0},
      {"M", 0, 'r', "M", "", 0},
      {"C | T", 1, 'r', "T", "C", 0},
      {"C | T", 1, 'r', "X", "C | T", 1},
  };
  for (const auto& c : cases) {
    HotKeyRow row = Row(c.keys, c.selected);
    CString result;
    if (c.op == 'c') result = ChangeShownHotKey(row, c.key);
    else if (c.op == 'a') result = AddHotKey(row, c.key);
    else result = RemoveHotKey(row, c.key);
    EXPECT_EQ(result, QString::fromLatin1(c.after)) << c.keys << " " << c.op << " " << c.key;
    EXPECT_EQ(row.selected, c.selectedAfter) << c.keys << " " << c.op << " " << c.key;
  }
  // An action left without keys is stored as the word NULL, not as an empty value.
  EXPECT_EQ(StoredHotKeys(CString()), "NULL");
  EXPECT_EQ(ShownHotKey(Row("Enter | C | T", 2)), "T");
}

// The code is the Ctrl, Alt and Shift flags followed by the key number, so Ctrl + Shift + F5 is
// "1|0|1|116". Escape has the text "NULL" even with Shift held, while its code still keeps the
// flag and the 27.
TEST(HotKeyCaptureTest, KeyTextsAndCodesOfThePressedKeys) {
  const struct {
    UINT key;
    bool ctrl, alt, shift;
    const char* text;
    const char* code;
  } cases[] = {
      {116, true, false, true, "Ctrl + Shift + F5", "1|0|1|116"},
      {67, false, false, false, "C", "0|0|0|67"},  // right Ctrl does not count as Ctrl
      {27, false, false, true, "NULL", "0|0|1|27"},
      {13, true, true, false, "Ctrl + Alt + Enter", "1|1|0|13"},
      {32, false, false, false, "Space", "0|0|0|32"},
      {46, false, false, false, "Delete", "0|0|0|46"},
      {55, false, true, false, "Alt + 7", "0|1|0|55"},
  };
  for (const auto& c : cases) {
    const std::optional<CapturedHotKey> key = CaptureHotKey(c.key, c.ctrl, c.alt, c.shift);
    ASSERT_TRUE(key.has_value()) << c.text;
    EXPECT_EQ(key->text, QString::fromLatin1(c.text));
    EXPECT_EQ(key->code, QString::fromLatin1(c.code));
  }
  // These keys give no value at all, unlike Escape, which is captured as "no key".
  for (UINT outside : {9u, 17u, 96u, 124u, 186u}) EXPECT_FALSE(CaptureHotKey(outside, false, false, false)) << outside;
}

TEST(HotKeyCaptureTest, OnlyTheActionsOfTheSectionAreCheckedForTheKey) {
  // The two arrays run in parallel: keys[2] is the list of actions[2]. The empty first pair must
  // not match an empty key.
  const CStringArray actions{"", "Talk", "Message", "DblClick"};
  const CStringArray keys{"", "C | T", "M", "Enter"};
  EXPECT_EQ(HotKeyHolder("M", "Talk", actions, keys), CString("Message"));
  // An empty name is a result of its own, "this action already has the key", and differs from the
  // no-holder results below.
  EXPECT_EQ(HotKeyHolder("T", "Talk", actions, keys), CString()) << "the action has it itself";
  EXPECT_FALSE(HotKeyHolder("Q", "Talk", actions, keys));
  EXPECT_FALSE(HotKeyHolder("NULL", "Talk", actions, keys));
  EXPECT_FALSE(HotKeyHolder(CString(), "Talk", actions, keys));
}

// The trees and the settings keep their defaults in separate tables, so a key changed in only one
// of them fails here. The walk follows the trees' table; a row that only the settings have is not
// noticed by it.
TEST(HotKeyRowsTest, TheTreesBuiltInKeysAreTheSettingsDefaults) {
  for (const TreeHotKey& key : kTreeHotKeys)
    EXPECT_EQ(HotKeyDefaultKeys("TREE", key.key), QString::fromLatin1(key.defaultValue)) << key.key;
  // The leading # of a tab does not keep it from counting: #TAB_MESSAGE still sets the notes flag.
  EXPECT_EQ(HotKeyTabFlags("TAB_USER,TAB_CHAT,#TAB_MESSAGE"), kHotKeyTabMyList | kHotKeyTabChat | kHotKeyTabNotes);
}

}  // namespace
