// The picker trees' record arrays: bulk copies placed in the array's blocks and records
// handed in from the heap live side by side through erasing, moving and clearing, and
// every copy lets go of the texts it shared with its source.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "org/picker_records.h"
#include "storage/org_records.h"

namespace {

std::vector<User> Sources(int count) {
  std::vector<User> users(count);
  for (int i = 0; i < count; ++i) {
    users[i].id = QStringLiteral("u%1").arg(i);
    users[i].info = QStringLiteral("사용자%1#사원").arg(i);
  }
  return users;
}

std::vector<CString> Ids(const PickerRecords<User>& records) {
  std::vector<CString> ids;
  for (const auto& record : records) ids.push_back(record->id);
  return ids;
}

std::unique_ptr<User> HeapUser(const CString& id) {
  auto user = std::make_unique<User>();
  user->id = id;
  return user;
}

// Only the source holds its directory text again once no copy is left.
bool SourcesHoldTheirTextsAlone(const std::vector<User>& sources) {
  return std::all_of(sources.begin(), sources.end(), [](const User& user) { return user.info.isDetached(); });
}

}  // namespace

TEST(PickerRecordsTest, PlacedAndHeapRecordsLiveTogetherThroughErasingMovingAndClearing) {
  // More than one block's worth, so that copies run over into further blocks.
  const std::vector<User> sources = Sources(1000);
  {
    PickerRecords<User> first;
    first.ReserveCopies(sources.size());
    for (const User& user : sources) first.AppendPlaced(user);
    first.insert(first.begin(), HeapUser("front"));
    first.push_back(HeapUser("back"));
    std::erase_if(first, [](const RecordPtr<User>& user) { return user->id.endsWith(QLatin1Char('7')); });
    ASSERT_EQ(first.size(), 1000u - 100u + 2u);
    const std::vector<CString> kept = Ids(first);
    EXPECT_EQ(kept.front(), "front");
    EXPECT_EQ(kept[1], "u0");
    EXPECT_EQ(kept.back(), "back");

    // Moved whole, into a new array and over an array with copies of its own.
    PickerRecords<User> second(std::move(first));
    EXPECT_TRUE(first.empty());
    PickerRecords<User> third;
    for (int i = 0; i < 300; ++i) third.AppendPlaced(sources[i]);
    third.push_back(HeapUser("old"));
    third = std::move(second);
    EXPECT_EQ(Ids(third), kept);
    EXPECT_EQ(third[1]->info, QStringLiteral("사용자0#사원"));

    // Cleared, then filled again from the same array.
    third.clear();
    EXPECT_TRUE(SourcesHoldTheirTextsAlone(sources));
    for (int i = 0; i < 5; ++i) third.AppendPlaced(sources[i]);
    EXPECT_EQ(Ids(third), (std::vector<CString>{"u0", "u1", "u2", "u3", "u4"}));
    // An emptied array takes copies again.
    first.AppendPlaced(sources[9]);
    EXPECT_EQ(Ids(first), (std::vector<CString>{"u9"}));
  }
  EXPECT_TRUE(SourcesHoldTheirTextsAlone(sources));
}
