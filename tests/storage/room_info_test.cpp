/*
 * Exercises the in-memory room list: lookup, order, unread totals and the comparison of pin keys.
 * The fixture gives each test its own manager, fills it through Room() and reads the result back
 * as one comma-separated string from Order(). The switch for pinned rooms lies outside the
 * manager, so it is turned off again after each test.
 */
#include "storage/room_info.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class RoomModelTest : public ::testing::Test {
 protected:
  CRoomInfo* Room(const char* id, const char* date, const char* pin = "") {
    auto* room = new CRoomInfo;  // the manager owns what it is given
    room->SetRoomId(id);
    room->SetLastTalkDate(date);
    room->SetPinKey(pin);
    rooms_->Add(room);
    // The caller gets a borrowed pointer and must not delete it; it stays readable even after the
    // room is removed from the list.
    return room;
  }
  CString Order() const {
    QStringList ids;
    for (int i = 0; i < rooms_->GetCount(); ++i) ids << rooms_->GetAt(i)->GetRoomId();
    return ids.join(',');
  }
  void TearDown() override { SetTopFixedRooms(false); }
  std::unique_ptr<CRoomInfoMgr> rooms_ = std::make_unique<CRoomInfoMgr>();
};

TEST_F(RoomModelTest, FindingAddingAndRemovingKeepEveryRecord) {
  CRoomInfo* a = Room("GROUP_a", "1");
  Room("GROUP_b", "2");
  EXPECT_EQ(rooms_->FindRoom("GROUP_a"), a);
  EXPECT_EQ(rooms_->FindRoom("group_a"), nullptr);  // case counts
  // Valid positions run from 0 to GetCount() - 1; on either side the answer is null, not a
  // failure.
  EXPECT_EQ(rooms_->GetAt(rooms_->GetCount()), nullptr);
  EXPECT_EQ(rooms_->GetAt(-1), nullptr);

  rooms_->Add(a);  // already listed: moved to the end, not listed twice
  EXPECT_EQ(Order(), "GROUP_b,GROUP_a");
  rooms_->RemoveById("GROUP_a");
  EXPECT_EQ(Order(), "GROUP_b");
  EXPECT_EQ(rooms_->FindRoom("GROUP_a"), nullptr);
  rooms_->Add(a);  // back from the removed list
  EXPECT_EQ(Order(), "GROUP_b,GROUP_a");
  // Reinserting a listed room moves it, so "b,a" becomes "a,b" and the count stays at two.
  rooms_->Reinsert(0, a);
  EXPECT_EQ(Order(), "GROUP_a,GROUP_b");

  a->SetUnreadCount(3);
  rooms_->FindRoom("GROUP_b")->SetUnreadCount(4);
  EXPECT_EQ(rooms_->GetTotalUnread(), 7);
  std::vector<CRoomInfo*> copy;
  rooms_->CopyTo(copy);
  rooms_->RemoveAll();
  EXPECT_EQ(rooms_->GetCount(), 0);
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_EQ(a->GetRoomId(), "GROUP_a");  // still readable after removal
  EXPECT_EQ(a->GetUnreadCount(), 3);
}

TEST_F(RoomModelTest, ArrangeWithoutPinsPutsTheNewestFirstAndEmptyDatesLast) {
  Room("empty", "");
  Room("day18", "20261218235959000", "1");  // pins are ignored while pinning is off
  Room("day19", "20261219000000000");
  Room("same1", "20261201000000000");
  Room("same2", "20261201000000000");
  rooms_->Arrange();
  EXPECT_EQ(Order(), "day19,day18,same2,same1,empty");  // equal dates come out reversed
}

TEST_F(RoomModelTest, ArrangeWithPinsPutsTheGreatestPinFirstByNumber) {
  SetTopFixedRooms(true);
  Room("new", "20261219000000000");
  Room("pin1", "20260101000000000", "1");
  Room("pin9", "20260101000000000", "9");
  Room("pin10", "20250101000000000", "10");
  Room("pin2", "", "2");
  Room("old", "20261101000000000");
  rooms_->Arrange();
  // Compared as text, "9" would stand above "10". The pin also outweighs the date: pin10 has an
  // older date than pin9, and pin2 has none, yet both precede the unpinned rooms, which follow
  // newest first.
  EXPECT_EQ(Order(), "pin10,pin9,pin2,pin1,new,old");
}

TEST(PinKeys, CompareAsNumbers) {
  EXPECT_LT(ComparePinKeys("9", "10"), 0);
  EXPECT_EQ(ComparePinKeys("07", "7"), 0);
  EXPECT_GT(ComparePinKeys("2", "x"), 0);  // not a number: 0
}

}  // namespace
