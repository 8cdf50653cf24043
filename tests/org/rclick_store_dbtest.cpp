// The right-click rules that read the local store, on a real store file: settings
// switches, notes and their reservations, the phone states of users, check marks,
// the selection title and the three dynamic sub-menus.
#include <gtest/gtest.h>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "org/rclick_menu_rules.h"
#include "org/rclick_rows.h"

namespace {

using rclicktest::RowWith;
using rclicktest::Rows;
using rclicktest::RuleNeeding;

// Takes UTF-16 literals, the form in which the Korean texts are written in this file.
CString Q(const char16_t* s) { return QString::fromUtf16(s); }

// A '#'-separated detail field with the given pieces set.
CString DetailWith(std::initializer_list<std::pair<int, CString>> pieces) {
  // All 25 pieces exist even when empty, so the separators keep later positions right: pieces 0
  // and 3 give "name###1234" followed by 21 more '#'. Indexes passed in must stay between 0 and
  // 24.
  CStringArray fields(25);
  for (const auto& [n, text] : pieces) fields[n] = text;
  return fields.join('#');
}

// Every test works on a sandboxed store with "kim" signed in. The helpers put records in and ask
// one condition, tick or filler at a time.
class RClickStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = &CDBEmulator::GetInstance();
    // The tables have to exist before a helper writes users, notes or settings.
    UpgradeSchema(store_->Database());
    rules_.ClearConditionCache();
  }
  // The site values, the USE_UC switch and the ini cache are shared by the whole process, so they
  // go back to neutral for the next test.
  void TearDown() override {
    qv::SiteValues().Set(SiteEditionValues{});
    Switches().useUc.store(0);
    ClearIniValueCache();
  }
  // Clears the kept answers first, so one condition can be asked repeatedly while a test changes
  // settings between the calls.
  int Holds(const char* conditions, const Rows& rows) {
    rules_.ClearConditionCache();
    return rules_.EvaluateConditions(RuleNeeding(conditions), rows.Selected());
  }
  // Storing an id again replaces its record; the phone test uses this to move "kim" from state to
  // state.
  void PutUser(const char* id, const char* phoneState, const CString& info, int infoPublic = 1) {
    User user;
    user.id = id;
    user.phoneStatus = phoneState;
    user.info = info;
    user.infoPublic = infoPublic;
    store_->Directory().PutUser(user);
  }
  // sent decides the sender as well: "kim" for a sent note, "lee" for a received one. An empty
  // reserved or folder means the note has none.
  bool StoreNote(const CString& id, int sent, const CString& reserved, const CString& folder) {
    return store_->InsertMessage(id, sent ? "kim" : "lee", "이름", "팀", "202612180900000001", sent, "제목", "", "본문",
                                 "", "lee\\이영희", reserved, folder, 0, 0, 0, 0, 0);
  }
  static RClickMenu CheckRule(const char* action, int commandId) {
    RClickMenu rule;
    rule.flags = MF_CHECKED;
    rule.action = action;
    rule.commandId = commandId;
    return rule;
  }
  // Answers MF_CHECKED or 0, the value the menu entry takes as its state, and not 1.
  int Ticked(const char* action, int commandId, const Rows& rows = Rows()) {
    return rules_.CheckExtraCondition(CheckRule(action, commandId), rows.Selected());
  }
  // The items of a filled menu as "id:text".
  static CStringArray ItemsOf(const CMenu& menu) {
    CStringArray items;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
      items.append(QString::number(menu.GetMenuItemID(i)) + ":" + menu.GetMenuString(i, MF_BYPOSITION));
    return items;
  }

  // Declared first, so the sandbox is in place before SetUp opens the store and is removed after
  // the other members.
  qvtest::StorageSandbox sandbox_;  // signed in as "kim"
  CDBEmulator* store_ = nullptr;
  CRClickMenuRules& rules_ = CRClickMenuRules::GetInstance();
};

TEST_F(RClickStoreTest, SettingsSwitches) {
  const Rows none;
  // A switch that was never stored counts as off.
  EXPECT_EQ(Holds("IsUseGroupSMS", none), 0);
  ASSERT_TRUE(store_->SetConfigValue("USE_GROUP_SMS", "Y"));
  EXPECT_EQ(Holds("IsUseGroupSMS", none), 1);
  // The group switch is on but the part switch is not, and a list of conditions holds only if each
  // one does.
  EXPECT_EQ(Holds("IsUsePartSMS,IsUseGroupSMS", none), 0);
  EXPECT_EQ(Holds("IsUseDeleteSendMessage", none), 1) << "USE_DELETE_SEND_MESSAGE defaults to Y";
  sandbox_.Installed("Client.ini", "MESSAGE", "USE_DELETE_SEND_MESSAGE", "N");
  // The default was read and cached by the check above; without clearing, the new "N" would go
  // unseen.
  ClearIniValueCache();
  EXPECT_EQ(Holds("IsUseDeleteSendMessage", none), 0);
}

// Three notes cover the cases: one sent and reserved until the end of 2099, one sent without
// reservation and kept in folder 77, and one received that has a reader entry.
TEST_F(RClickStoreTest, NotesTheirReservationsReadersAndFolders) {
  ASSERT_TRUE(StoreNote("reserved", 1, "209912312359", ""));
  ASSERT_TRUE(StoreNote("plain", 1, "", "77"));
  ASSERT_TRUE(StoreNote("read", 0, "", ""));
  // Besides this reader entry, "read" differs from "plain" in being received and in having no
  // folder; deleting and moving must both refuse it.
  store_->SaveMessageRead("read", "lee", "이영희", "202612180910");
  // Cell 9 is the deleted mark and cell 10 the note id, so eleven cells are the least that reach
  // the id.
  auto noteRow = [](const char* id, const char* deleted = "N") { return RowWith({{9, deleted}, {10, id}}, 11); };
  // "reserved" passes IsMessageCancel but not the variant that excepts reservations, where "plain"
  // passes. A "Y" in the deleted cell turns a 1 into 0 for the same note, and an id not in the
  // store gives 0.
  const struct {
    const char* condition;
    const char* note;
    const char* deletedCell;
    int expected;
  } cases[] = {
      {"IsMessageCancel", "reserved", "N", 1},
      {"IsMessageCancel", "missing", "N", 0},
      {"IsMessageCancel_Except_for_ReservedMessage", "reserved", "N", 0},
      {"IsMessageCancel_Except_for_ReservedMessage", "plain", "N", 1},
      {"IsReservedMessageCancel", "reserved", "N", 1},
      {"IsReservedMessageCancel", "reserved", "Y", 0},
      {"IsReservedMessageCancel", "plain", "N", 0},
      {"IsDeleteMessage", "plain", "N", 1},
      {"IsDeleteMessage", "reserved", "N", 0},
      {"IsDeleteMessage", "read", "N", 0},
      {"IsMoveMessage", "plain", "N", 1},
      {"IsMoveMessage", "plain", "Y", 0},
      {"IsMoveMessage", "read", "N", 0},
  };
  for (const auto& c : cases) {
    const Rows rows{noteRow(c.note, c.deletedCell)};
    EXPECT_EQ(Holds(c.condition, rows), c.expected) << c.condition << " " << c.note << " " << c.deletedCell;
  }
  // Turning deletion of sent notes off outweighs the reservation: the same row answered 1 in the
  // table.
  sandbox_.Installed("Client.ini", "MESSAGE", "USE_DELETE_SEND_MESSAGE", "N");
  ClearIniValueCache();
  EXPECT_EQ(Holds("IsMessageCancel", Rows{noteRow("reserved")}), 0);
}

// The conditions are opened one switch at a time, so each 0 has one known cause before the next
// step removes it. The order of the steps therefore matters.
TEST_F(RClickStoreTest, PhoneConditionsFollowTheSwitchesAndBothPhoneStates) {
  // Piece 3 of the detail field is the phone number these conditions look for; piece 0 is the
  // name.
  const CString withPhone = DetailWith({{0, Q(u"김철수")}, {3, "1234"}});
  const CString noPhone = DetailWith({{0, Q(u"박")}});
  // "kim" is the signed-in user, so this record supplies the own phone state and number; the
  // others are targets.
  PutUser("kim", "1", withPhone);
  PutUser("lee", "1", withPhone);
  PutUser("busy", "2", withPhone);
  PutUser("bare", "1", noPhone);
  const Rows lee{{"lee"}}, busy{{"busy"}}, bare{{"bare"}}, nobody{{"nobody"}};

  EXPECT_EQ(Holds("IsCallPhone", lee), 0) << "the edition does not dial";
  SitePhoneSwitches phone;
  phone.phoneValue = 0x2;
  qv::SiteValues().Set(&SiteEditionValues::phone, phone);
  EXPECT_EQ(Holds("IsCallPhone", lee), 0) << "USE_UC is off";
  EXPECT_EQ(Holds("IsCallPhoneRoot", lee), 0);
  Switches().useUc.store(1);
  // The root entry passes with no rows at all, since it depends on the switches and the own phone,
  // not on a target.
  EXPECT_EQ(Holds("IsCallPhoneRoot", Rows()), 1);
  EXPECT_EQ(Holds("IsCallPhone", lee), 1);
  // Same number as "lee" but phone state 2, so the target's state alone refuses the call.
  EXPECT_EQ(Holds("IsCallPhone", busy), 0);
  EXPECT_EQ(Holds("IsCallPhone", bare), 0) << "no number in the target's record";
  EXPECT_EQ(Holds("IsCallPhone", nobody), 0);
  EXPECT_EQ(Holds("IsCallMobile", bare), 0) << "USE_UC_MOBILE is off";
  ASSERT_TRUE(store_->SetConfigValue("USE_UC_MOBILE", "Y"));
  EXPECT_EQ(Holds("IsCallMobile", bare), 1) << "the own number counts, not the target's";
  EXPECT_EQ(Holds("IsTransferPhone", lee), 0) << "only while the own phone is in state 3";
  // With the own phone in state 3 the transfer conditions open; "bare" still fails IsTransferPhone
  // for want of a number but passes IsTransferMobile.
  PutUser("kim", "3", withPhone);
  EXPECT_EQ(Holds("IsTransferPhone", lee), 1);
  EXPECT_EQ(Holds("IsTransferPhone", bare), 0);
  EXPECT_EQ(Holds("IsTransferMobile", bare), 1);
  EXPECT_EQ(Holds("IsTransferMobile", busy), 0);
  // State 0 of the own phone closes both calling and transferring, whatever the target's state.
  PutUser("kim", "0", withPhone);
  EXPECT_EQ(Holds("IsCallPhoneRoot", Rows()), 0);
  EXPECT_EQ(Holds("IsTransferMobile", lee), 0);
  phone.phoneEntriesOff = true;
  // Puts the own phone back to the state in which calling "lee" worked, so the 0 below comes from
  // phoneEntriesOff alone.
  PutUser("kim", "1", withPhone);
  qv::SiteValues().Set(&SiteEditionValues::phone, phone);
  EXPECT_EQ(Holds("IsCallPhone", lee), 0);
}

// Each tick compares a rule's command id with a stored setting or the own status, so in a group of
// sort entries at most the matching one is marked.
TEST_F(RClickStoreTest, SortMarksStatusAndShowTypeTicks) {
  // "기본 정렬" is ticked while groupONLINE_TOP is empty; the agency menu ticks nothing.
  EXPECT_EQ(Ticked("CheckGroupOnlineTop", RCLICK_SORT_DEFAULT), MF_CHECKED);
  EXPECT_EQ(Ticked("CheckGroupOnlineTop", RCLICK_SORT_ONLINE_FIRST), 0);
  EXPECT_EQ(Ticked("CheckPartOnlineTop", RCLICK_SORT_DEFAULT), MF_CHECKED);
  for (int id : {RCLICK_SORT_DEFAULT, RCLICK_SORT_ONLINE_FIRST, RCLICK_SORT_ONLINE_ONLY, RCLICK_SORT_BY_NAME})
    EXPECT_EQ(Ticked("CheckAgencyOnlineTop", id), 0) << id;
  // The stored digit selects the entry: "2" ticks RCLICK_SORT_ONLINE_ONLY here, and "3" ticks
  // RCLICK_SORT_BY_NAME for the group tree below.
  ASSERT_TRUE(store_->SetConfigValue("agency_groupONLINE_TOP", "2"));
  EXPECT_EQ(Ticked("CheckAgencyOnlineTop", RCLICK_SORT_ONLINE_ONLY), MF_CHECKED);
  ASSERT_TRUE(store_->SetConfigValue("groupONLINE_TOP", "3"));
  EXPECT_EQ(Ticked("CheckGroupOnlineTop", RCLICK_SORT_BY_NAME), MF_CHECKED);
  EXPECT_EQ(Ticked("CheckGroupOnlineTop", RCLICK_SORT_DEFAULT), 0);

  SetMyStatus(2);
  EXPECT_EQ(Ticked("CheckMyStatus", 32846), MF_CHECKED);
  EXPECT_EQ(Ticked("CheckMyStatus", 32845), 0);
  // A status without an entry of its own must not fall back to ticking 32845.
  SetMyStatus(9);
  EXPECT_EQ(Ticked("CheckMyStatus", 32845), 0);

  // The setting holds the command id itself as text, so the comparison needs no mapping.
  ASSERT_TRUE(store_->SetConfigValue("SHOW_TYPE", "32860"));
  EXPECT_EQ(Ticked("CheckUserShowType", 32860), MF_CHECKED);
  EXPECT_EQ(Ticked("CheckUserShowType", 32856), 0);
  // An action the rules do not know leaves the mark standing, as the flags of the rule ask for it.
  EXPECT_EQ(Ticked("SomethingElse", 1), MF_CHECKED);
}

TEST_F(RClickStoreTest, TheRoomsNotifySwitchTicksIt) {
  ASSERT_TRUE(store_->InsertChatRoomInfo("quiet", "kim,lee", "kim,lee", "", "", 1, 0, "N"));
  ASSERT_TRUE(store_->InsertChatRoomInfo("open", "kim,park", "kim,park", "", "", 1, 0, "N"));
  // The notify field is written explicitly for both rooms, so the result does not rest on what
  // inserting a room puts there.
  ASSERT_TRUE(store_->UpdateChatRoomInfo("quiet", "cNotify", "N"));
  ASSERT_TRUE(store_->UpdateChatRoomInfo("open", "cNotify", "Y"));
  EXPECT_EQ(Ticked("IsNotifyChatRoom", 1, Rows{RowWith({{6, "quiet"}}, 7)}), 0);
  // Cell 6 holds the room id. A silent room ahead of a notifying one does not keep the entry from
  // being ticked.
  EXPECT_EQ(Ticked("IsNotifyChatRoom", 1, Rows{RowWith({{6, "quiet"}}, 7), RowWith({{6, "open"}}, 7)}), MF_CHECKED);
}

TEST_F(RClickStoreTest, TheSelectionTitleHidesNamesThatAreNotPublic) {
  // Names are only masked with this setting on, and the ini cache must be emptied for it to be
  // noticed.
  sandbox_.Installed("Client.ini", "TREE", "USE_USER_INFO_PUBLIC", "Y");
  ClearIniValueCache();
  PutUser("open", "1", "", 1);
  PutUser("closed", "1", "", 0);
  // A group row gives its name as it is. For users the '#' becomes a space, and the part after it
  // is replaced by "****" when infoPublic is 0. With nothing after the '#' there is nothing to
  // mask, which leaves the trailing space.
  const struct {
    std::vector<const char*> row;
    const char16_t* title;
  } cases[] = {
      {{"g1", "0", "개발팀", "", "6"}, u"개발팀"},
      {{"open", "g1", "홍길동#과장", "", "1"}, u"홍길동 과장"},
      {{"closed", "g1", "홍길동#과장", "", "1"}, u"홍길동 ****"},
      {{"closed", "g1", "홍길동#", "", "1"}, u"홍길동 "},  // no second part: the joined name
  };
  for (const auto& c : cases) {
    const Rows rows{c.row};
    // A recognisable start value shows both that the title is overwritten and, further down, that
    // another key leaves it alone.
    CString title = "before";
    rules_.CheckSelectName(&title, "SELECT_NAME", rows.Selected());
    EXPECT_EQ(title, Q(c.title)) << c.row[0];
    CString untouched = "before";
    rules_.CheckSelectName(&untouched, "OTHER", rows.Selected());
    EXPECT_EQ(untouched, QStringLiteral("before"));
  }
}

TEST_F(RClickStoreTest, PhoneNumbersShortOnesFirstWithTheirIds) {
  // Pieces 22 to 24 carry numbers and piece 5 a text; piece 24 repeats piece 22 and must be listed
  // once.
  PutUser("lee", "1", DetailWith({{5, Q(u"내선 안내")}, {22, "02-1234-5678"}, {23, "123-4567"}, {24, "02-1234-5678"}}));
  PutUser("one", "1", DetailWith({{22, "010-1111-2222"}}));
  // An id belongs to the piece, not to the place in the menu: 22 gives 90000, 23 gives 90001, the
  // repeated 24 uses up 90002, and piece 5 gives 90003. That is why the short number comes first
  // with id 90001.
  struct {
    const char* user;
    int count;
    CStringArray items;
  } cases[] = {
      {"lee", 3, {"90001:123-4567", "90000:02-1234-5678", Q(u"90003:내선 안내")}},
      {"one", 1, {"90000:010-1111-2222"}},
      {"nobody", 0, {}},
  };
  for (const auto& c : cases) {
    CMenu menu;
    menu.CreatePopupMenu();
    const Rows rows{{c.user}};
    // This filler works without command data, so null is passed; an unknown user adds nothing and
    // answers 0.
    EXPECT_EQ(rules_.FillDynamicMenu(&menu, "AddPhoneNumbers", rows.Selected(), nullptr), c.count) << c.user;
    EXPECT_EQ(ItemsOf(menu), c.items) << c.user;
  }
}

TEST_F(RClickStoreTest, NoteFoldersOfTheKindTheSelectionCallsFor) {
  store_->InsertMessageBox("r1", Q(u"받은 1"), "ReceiveMessage", 0);
  store_->InsertMessageBox("s1", Q(u"보낸 1"), "SendMessage", 0);
  store_->InsertMessageBox("o1", Q(u"옛 받은 1"), "ReceiveOldMessage", 0);
  store_->InsertMessageBox("o2", Q(u"옛 받은 2"), "ReceiveOldMessage", 0);
  store_->InsertMessageBox("os", Q(u"옛 보낸"), "SendOldMessage", 0);
  // Cell 15 with "Y" asks for folders of sent notes, and an old-message name in cell 16 asks for
  // the old kinds; together they give the old sent folder, and with neither set the received one.
  const struct {
    std::vector<const char*> row;
    CStringArray items;
    CStringArray ids;
  } cases[] = {
      {RowWith({{16, "OldMsg_2019"}}), {Q(u"90000:옛 받은 1"), Q(u"90001:옛 받은 2")}, {"o1", "o2"}},
      {RowWith({{15, "Y"}, {16, "OldMsg_2019"}}), {Q(u"90000:옛 보낸")}, {"os"}},
      {RowWith({{15, "Y"}}), {Q(u"90000:보낸 1")}, {"s1"}},
      {RowWith({}), {Q(u"90000:받은 1")}, {"r1"}},
  };
  for (const auto& c : cases) {
    CMenu menu;
    menu.CreatePopupMenu();
    RClickCommandData data;
    const Rows rows{c.row};
    // The answer counts the keys in data, not the menu items: the first case adds two folders and
    // still returns 1.
    EXPECT_EQ(rules_.FillDynamicMenu(&menu, "MoveMessage", rows.Selected(), &data), 1);
    EXPECT_EQ(ItemsOf(menu), c.items);
    // The ids lie in the order of the command ids, so a chosen 90001 leads to index 1, here "o2".
    EXPECT_EQ(data["MoveMessage"], c.ids);
  }
  CMenu menu;
  menu.CreatePopupMenu();
  RClickCommandData data;
  // Sixteen cells end at index 15, so the cell naming the old store is absent. The temporary Rows
  // lives until the whole expression ends, long enough for the pointers from Selected().
  EXPECT_EQ(rules_.FillDynamicMenu(&menu, "MoveMessage", Rows{RowWith({}, 16)}.Selected(), &data), 0)
      << "a row without the note list's 17 cells offers nothing";
  EXPECT_EQ(rules_.FillDynamicMenu(&menu, "MoveMessage", Rows().Selected(), &data), 0);
  EXPECT_EQ(menu.GetMenuItemCount(), 0);
  // An unknown filler name is refused quietly; data is still empty after the refused calls, which
  // the 0 also shows.
  EXPECT_EQ(rules_.FillDynamicMenu(&menu, "NoSuchFiller", Rows{{"x"}}.Selected(), &data), 0);
}

// Only groups directly under "0" are offered, without "1" itself: "sub" hangs under g5 and is left
// out, so g5 and g7 remain.
TEST_F(RClickStoreTest, BuddyGroupsFromTheirOwnIds) {
  for (const auto& [id, parent, name] : std::vector<std::tuple<const char*, const char*, const char16_t*>>{
           {"1", "0", u"전체"}, {"g5", "0", u"동기"}, {"sub", "g5", u"하위"}, {"g7", "0", u"거래처"}}) {
    Part part;
    part.id = id;
    part.parentId = parent;
    part.name = Q(name);
    store_->Directory().AddFolder(part);
  }
  CMenu menu;
  menu.CreatePopupMenu();
  RClickCommandData data;
  data["MoveMessage"];  // another filler's entry counts in the answer
  // The 2 is the number of keys, MoveMessage and AddUserToGroup, and only by coincidence the
  // number of groups added.
  EXPECT_EQ(rules_.FillDynamicMenu(&menu, "AddUserToGroup", Rows{{"lee"}}.Selected(), &data), 2);
  EXPECT_EQ(ItemsOf(menu), (CStringArray{Q(u"80000:동기"), Q(u"80001:거래처")}));
  // These are the stored group ids behind 80000 and 80001, in the same order as the items.
  EXPECT_EQ(data["AddUserToGroup"], (CStringArray{"g5", "g7"}));
}

}  // namespace
