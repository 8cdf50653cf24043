// The chat view's state parts that carry rules of their own: the room's receipt rule,
// the running uploads' time keys, the search's count across keywords and the strip of
// members present.
#include <gtest/gtest.h>

#include "chat/window/talk_pending_uploads.h"
#include "chat/window/talk_ready_members.h"
#include "chat/window/talk_room_identity.h"
#include "chat/window/talk_search_state.h"

namespace {

TEST(TalkRoomIdentity, LargeGroupRoomsSendTheirReceiptsToTheUserAlone) {
  struct Case {
    const char* id;
    int kind;
    bool selfOnly;
  };
  const Case cases[] = {
      {"GROUP_20261230", 0, false},
      {"GROUP_20261230", TALK_ROOM_KIND_LARGE_GROUP, true},
      {"GROUP_20261230", TALK_ROOM_KIND_CANNOT_LEAVE, false},
      {"GROUP_ZEZO_20261230", 0, true},  // the id marks it though the opener set no bit
      {"kim_lee", TALK_ROOM_KIND_LARGE_GROUP | TALK_ROOM_KIND_CANNOT_LEAVE, true},
  };
  for (const Case& c : cases) {
    TalkRoomIdentity room;
    room.id = c.id;
    room.kind = c.kind;
    EXPECT_EQ(room.SendsReceiptsToSelfOnly(), c.selfOnly) << c.id << " kind " << c.kind;
  }
}

TEST(TalkPendingUploads, AnUploadKeepsItsLinesTimeKeyUntilItIsRemoved) {
  TalkPendingUploads uploads;
  uploads.Add("kim_20261230101010", "20261230101010123");
  uploads.Add("kim_20261230101111", CString());
  EXPECT_EQ(uploads.Keys().size(), 2u);
  EXPECT_EQ(uploads.TimeKeyOf("kim_20261230101010"), CString("20261230101010123"));
  EXPECT_TRUE(uploads.TimeKeyOf("kim_20261230101111").isEmpty()) << "no time key given, none kept";
  EXPECT_TRUE(uploads.TimeKeyOf("unknown").isEmpty());

  uploads.Remove("kim_20261230101010");
  EXPECT_EQ(uploads.Keys().count("kim_20261230101010"), 0u);
  // The same key sent again without a time key must not take the removed line's.
  uploads.Add("kim_20261230101010", CString());
  EXPECT_TRUE(uploads.TimeKeyOf("kim_20261230101010").isEmpty());

  uploads.Add("kim_20261230101212", "20261230101212000");
  uploads.Clear();
  EXPECT_TRUE(uploads.Keys().empty());
  EXPECT_TRUE(uploads.TimeKeyOf("kim_20261230101212").isEmpty());
}

TEST(TalkSearchState, OnlyAnotherKeywordStartsTheCountAgain) {
  TalkSearchState search;
  search.lastKeyword = QStringLiteral(u"회의");
  search.steps = 3;
  search.total = 7;

  EXPECT_FALSE(search.TakeKeyword(QStringLiteral(u"회의")));
  EXPECT_EQ(search.steps, 3);
  EXPECT_EQ(search.total, 7);

  EXPECT_TRUE(search.TakeKeyword(QStringLiteral(u"회의록")));
  EXPECT_EQ(search.steps, 0);
  EXPECT_EQ(search.total, -1) << "the stored matches are counted again";
}

// Each name measures 7 pixels a character by 12 high.
SIZE MeasureFixed(const CString& text) { return SIZE{static_cast<int>(text.size()) * 7, 12}; }

TEST(TalkReadyMembers, TheStripShowsThePresentMembersInMemberOrderTenPixelsApart) {
  TalkReadyMembers ready;
  ready.present = {{"park", "Park"}, {"lee", "Lee Seoyeon"}, {"choi", CString()}, {"stranger", "Someone"}};
  ready.Rebuild({"lee", "choi", "jung", "park"}, MeasureFixed);
  EXPECT_EQ(ready.names, CStringArray({"Lee Seoyeon", "Park"})) << "choi sent no text, jung is absent";
  EXPECT_EQ(ready.stripWidth, 11 * 7 + 10 + 4 * 7);
  EXPECT_EQ(ready.stripHeight, 12 + 10 + 12);

  ready.present.erase("lee");
  ready.present.erase("park");
  ready.Rebuild({"lee", "choi", "jung", "park"}, MeasureFixed);
  EXPECT_TRUE(ready.names.isEmpty());
  EXPECT_EQ(ready.stripWidth, 0) << "no gap is taken off an empty strip";
  EXPECT_EQ(ready.stripHeight, 0);
}

}  // namespace
