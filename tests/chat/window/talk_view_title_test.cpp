// The title texts of a chat room and its picture address, from the room's values and
// the users' records alone.
#include <gtest/gtest.h>

#include <map>

#include "chat/window/talk_view_title.h"

namespace {

// Checks how a room's title, member text, count text and picture address are built from plain
// values, with no window or store. Room() fills the input, and its findUser callback looks members
// up in this table. A record holds name, rank and department parted by '#': lee has all three,
// choi only two, and a member without a record falls back on the name passed with the room.
const std::map<CString, CString> kRecords{{"lee", QStringLiteral(u"이서연#대리#개발팀")},
                                         {"choi", QStringLiteral(u"최유나#과장")}};

TalkTitleInput Room(const CString& ids, const CString& names, const CString& method,
                    const CString& stored = CString(), const CString& passed = CString()) {
  TalkTitleInput in;
  in.ownId = "kim";
  // Only three or more ids get the group id: "kim,lee,park" has two commas, while "kim,lee" has
  // one and "kim" none.
  in.roomId = ids.count(',') > 1 ? "GROUP_1" : "kim_lee";
  in.memberIds = ids;
  in.memberNames = names;
  in.method = method;
  in.storedName = stored;
  in.passedName = passed;
  // The lambda captures nothing, since kRecords has static storage, so the returned input keeps no
  // reference to this call's locals. nullopt stands for a user without a record.
  in.findUser = [](const CString& id) -> std::optional<CString> {
    const auto found = kRecords.find(id);
    if (found == kRecords.end()) return std::nullopt;
    return found->second;
  };
  return in;
}

TEST(TalkViewTitle, OneToOneTitlesFollowThePresentationMethodForKnownAndUnknownPartners) {
  struct Case {
    const char* method;
    const char* partner;  // lee is known, park is not
    const char16_t* title;
  };
  const Case cases[] = {
      {"NAME", "lee", u"이서연 대리"},
      {"NAME", "park", u"Park Jihun"},
      {"NAME ID", "lee", u"이서연 대리(lee)"},
      {"NAME ID", "park", u"Park Jihun(park)"},
      {"PART NAME", "lee", u"개발팀 이서연 대리"},
      {"PART NAME", "park", u"Park Jihun"},
      {"PART NAMEONLY", "lee", u"개발팀 이서연"},
      {"PART NAMEONLY", "choi", u"Choi"},  // two parts are not enough: the passed name
      {"NAMEONLY", "lee", u"이서연"},
      {"NAMEONLY", "park", u"Park"},
      {"", "choi", u"최유나 과장"},
  };
  for (const Case& c : cases) {
    const CString partner = QString::fromLatin1(c.partner);
    // The two-word name shows where NAMEONLY cuts: "Park Jihun" becomes "Park", while the NAME
    // methods keep it whole. "Lee" appears in no expected title, because the record's name is used
    // for lee.
    const CString passed = partner == "park" ? "Park Jihun" : partner == "choi" ? "Choi" : "Lee";
    const TalkTitleTexts texts = BuildTalkTitle(Room("kim," + partner, QStringLiteral(u"김민수,") + passed, c.method));
    EXPECT_EQ(texts.title, QString::fromUtf16(c.title)) << c.method << " " << c.partner;
  }
}

TEST(TalkViewTitle, GroupsCountTheMembersAndAStoredNameReplacesTheMemberText) {
  struct Case {
    const char* ids;
    const char16_t* names;
    const char16_t* stored;
    const char16_t* passed;
    const char16_t* title;
  };
  // The count covers every id, the user's own included, so three ids give (3명) although only the
  // other two are named. The row stored as "x" shows that a stored name merely switches the title
  // over; the text itself is the passed one.
  const Case cases[] = {
      {"kim,lee,park", u"김민수,Lee,Park Jihun", u"", u"", u"(3명) 이서연 대리, Park Jihun"},
      // The own entry goes by its id without the device suffix, wherever it stands.
      {"lee,kim@^^@2,park", u"Lee,김민수,Park Jihun", u"", u"", u"(3명) 이서연 대리, Park Jihun"},
      // A stored name: the passed name with the count, also for a single partner.
      {"kim,lee", u"김민수,Lee", u"기획 회의", u"기획 회의", u"(2명) 기획 회의"},
      {"kim,lee,park", u"김민수,Lee,Park", u"x", u"기획 회의", u"(3명) 기획 회의"},
      // Cut at the first line feed.
      {"kim,lee", u"김민수,Lee", u"첫 줄\n둘째 줄", u"첫 줄\n둘째 줄", u"(2명) 첫 줄"},
      // A room with oneself keeps the own entry.
      {"kim", u"김민수", u"", u"", u"김민수"},
  };
  for (const Case& c : cases) {
    const TalkTitleTexts texts = BuildTalkTitle(
        Room(c.ids, QString::fromUtf16(c.names), "NAME", QString::fromUtf16(c.stored), QString::fromUtf16(c.passed)));
    EXPECT_EQ(texts.title, QString::fromUtf16(c.title)) << c.ids;
  }
}

TEST(TalkViewTitle, Site11TitlesTakeTheStoredOrConferenceNameWithMemberAndCountTexts) {
  // Each name is cut at its '#', so "김민수#부장" gives "김민수" in the member text.
  TalkTitleInput group = Room("kim,lee,park", QStringLiteral(u"김민수#부장,이서연#대리,#박"), "NAME",
                              QStringLiteral(u"저장된 이름"), QStringLiteral(u"넘겨준 이름"));
  group.site11 = true;
  TalkTitleTexts texts = BuildTalkTitle(group);
  EXPECT_EQ(texts.title, QStringLiteral(u"저장된 이름"));
  EXPECT_EQ(texts.memberText, QStringLiteral(u"김민수, 이서연, #박")) << "a leading # is no cut";
  EXPECT_EQ(texts.countText, "(3)");

  group.conference = true;
  EXPECT_EQ(BuildTalkTitle(group).title, QStringLiteral(u"넘겨준 이름"));

  TalkTitleInput pair = Room("kim,lee", QStringLiteral(u"김민수,이서연"), "NAME");
  pair.site11 = true;
  texts = BuildTalkTitle(pair);
  // A pair without a stored name gets an empty title, and its count text is one space, not "(2)"
  // and not empty.
  EXPECT_EQ(texts.title, "");
  EXPECT_EQ(texts.countText, " ");
}

TEST(TalkViewTitle, ThePictureOfARoomIsAskedForItsFirstFourOtherMembers) {
  // The key leaves out the user's own id and joins the others with '&'.
  EXPECT_EQ(BuildTalkMemberKey("kim,lee,park", "kim"), "lee&park");
  EXPECT_EQ(BuildTalkMemberKey("kim", "kim"), "");
  const CString six = BuildTalkMemberKey("kim,a,b,c,d,e,f", "kim");
  // Six others are in the key, yet the address takes only a to d. With the last argument true the
  // size prefix is added; the calls below pass false and have none.
  EXPECT_EQ(TalkPictureUrl("10.0.0.1", 8080, six, "kim", true), "http://10.0.0.1:8080/[40:40]a&b&c&d.jpg");
  EXPECT_EQ(TalkPictureUrl("h", 1, "lee", "kim", false), "http://h:1/lee.jpg");
  EXPECT_EQ(TalkPictureUrl("h", 1, "", "kim", false), "http://h:1/kim.jpg") << "a room with oneself";
}

}  // namespace
