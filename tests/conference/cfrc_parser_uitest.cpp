// The received conference lines walked as one conversation: what each line posts to
// the conference tab, writes into the room's chat window, keeps in the member table,
// stores, downloads and raises as a toast. Lines with a wrong field count change
// nothing at all.
#include "conference/rooms/cfrc_parser.h"

#include "conference_fixture.h"

namespace {

using conferencetest::ConferenceTest;
using conferencetest::RecordingConferenceWindow;
using conferencetest::Seen;
using conferencetest::TabRecorder;

// A message not listed here is printed as its number, so an unexpected one shows in a failed
// comparison.
CString Word(UINT message) {
  switch (message) {
    case UM_CONFERENCE_ROOM: return "ROOM";
    case UM_CONFERENCE_LIST_END: return "END";
    case UM_CONFERENCE_NO_ROOM: return "NOROOM";
    case UM_CONFERENCE_MEMBER_JOINED: return "JOINED";
    case UM_CONFERENCE_OPEN_ROOM: return "OPEN";
    case UM_CONFERENCE_MEMBER_LEFT: return "LEFT";
    case UM_CONFERENCE_ROOM_CLOSED: return "CLOSED";
    case UM_CONFERENCE_MEMBERS: return "MEMBERS";
    case UM_NOTIFY_NEW_TALK: return "LINE";
    default: return QString::number(message);
  }
}

// Empties the vector it reads, so the next call reports only what arrived since. A message without
// data keeps the space after its word, hence the expected "END ".
CStringArray Texts(std::vector<Seen>& seen) {
  CStringArray texts;
  for (const Seen& s : seen) texts << Word(s.message) + " " + s.text;
  seen.clear();
  return texts;
}

// Replaces the parser's outward calls with lists and sets an active window for R1 and an inactive
// one for R2 beside the tab recorder, so that Run can gather what one line did in each place.
class CfrcParserTest : public ConferenceTest {
 protected:
  void SetUp() override {
    ConferenceTest::SetUp();
    CfrcParserOutlets outlets;
    // The record arrives as a unique_ptr by value and is freed when the lambda returns. The handle
    // is noted as "window" when it is R1's, so the picture for R2 is expected as "other".
    outlets.startPreviewDownload = [this](const CString& chatId, HWND window, const CString& localName,
                                          std::unique_ptr<TALK_RECORD> record) {
      downloads_ << chatId + "|" + localName + "|" + (window == open_.GetSafeHwnd() ? "window" : "other") + "|" +
                        record->previewMark;
    };
    outlets.raiseToast = [this](const CString& text, const CString& roomId, const CString& talkerId,
                                const CString& talkerName) {
      toasts_ << text + "|" + roomId + "|" + talkerId + "|" + talkerName;
    };
    SetCfrcParserOutlets(outlets);
    FreeConferenceMemberMap();
  }
  void TearDown() override {
    // The installed outlets capture this fixture, so they must be replaced before it is destroyed,
    // or a later line would call into a dead object.
    SetCfrcParserOutlets(DefaultCfrcParserOutlets());
    FreeConferenceMemberMap();
    ConferenceTest::TearDown();
  }

  // Every effect of one line, in the order: tab, window, member table, stored lines,
  // downloads, toasts.
  CStringArray Run(const CString& word, const CStringArray& fields) {
    ProcessCfrcCommand(word, fields);
    // The parser posts its messages, so the windows record nothing until the event loop runs.
    qvtest::PumpFor(1);
    CStringArray effects;
    effects << Texts(tab_.seen) << Texts(open_.seen) << Texts(quiet_.seen);
    effects << "members " + ConferenceMembersOf("R1").join(",");
    // group_concat over no rows gives NULL, which reads as empty text here, so an empty table
    // appears as "stored ".
    effects << "stored " + One("SELECT group_concat(sTalkerId || ':' || sTalkContent, ' / ') FROM tblConferenceContent");
    effects << downloads_ << toasts_;
    downloads_.clear();
    toasts_.clear();
    // Stored lines are removed so that each report covers one command. The member table is kept,
    // because it carries the conversation on to the next call.
    EXPECT_TRUE(store_->Database().ExecuteSql("DELETE FROM tblConferenceContent"));
    return effects;
  }

  TabRecorder tab_;
  RecordingConferenceWindow open_{"R1", true};
  RecordingConferenceWindow quiet_{"R2", false};
  CStringArray downloads_;
  CStringArray toasts_;
};

// The "S" reaches the tab as a secret mark of 1 and the ninth field, 5, as the user limit; the
// eighth, 7, appears in no expected effect. A twelfth field is the password.
const CStringArray kRoom = {"R1", "주간 회의", "안건", "S", "202612180900000001", "lee", "이서연 대리", "7", "5",
                            "lee,kim", "이서연 대리,김민수 과장"};

CStringArray With(CStringArray fields, const CString& extra) {
  fields << extra;
  return fields;
}

// The rows are steps of one conversation, not independent cases: opening R1 gives the table
// lee,kim, the join makes it lee,kim,park, and the repeated join finds park present and gives no
// notice. Moving a row can change what later ones expect.
TEST_F(CfrcParserTest, EachLineHasItsEffectsAndWrongCountsNone) {
  // The report while the table has no entry for R1. The early join does not create one, although
  // R1's window already exists.
  const CString none = "members ";
  struct Case {
    const char* what;
    CString word;
    CStringArray fields;
    CStringArray effects;
  };
  const CString join = QStringLiteral(u"박지훈 사원님이 입장했습니다.");
  const CString out = QStringLiteral(u"박지훈 사원님이 퇴장했습니다.");
  // Effects are listed in Run's fixed order, not in order of time. Joins and leaves with the right
  // field count reach the tab even when they give no notice. A picture is not stored with its
  // line: c2 and photo.PNG give the local name [THUMBNAIL]c2.png, built from the chat id, which is
  // why ../c4 is handled as an ordinary line instead.
  const std::vector<Case> cases = {
      {"a list row of 10 fields", "CFRCLIST", kRoom.mid(0, 10), {none, "stored "}},
      {"a list row of 11: no password", "CFRCLIST", kRoom,
       {"ROOM R1|주간 회의|안건|202612180900000001|lee|이서연 대리|5|1|lee,kim|이서연 대리,김민수 과장|", none, "stored "}},
      {"a list row of 12: the password", "CFRCLIST", With(kRoom, "1234"),
       {"ROOM R1|주간 회의|안건|202612180900000001|lee|이서연 대리|5|1|lee,kim|이서연 대리,김민수 과장|1234", none,
        "stored "}},
      {"the list's end", "CFRCLISTEND", {}, {"END ", none, "stored "}},
      {"no room", "CFRCNOROOM", {"x"}, {"NOROOM ", none, "stored "}},
      {"a join before the room is open here: no notice", "CFRCJOIN",
       {"R1", "park", "박지훈 사원", "lee,kim,park", "이서연 대리,김민수 과장,박지훈 사원"},
       {"JOINED R1|||lee,kim,park|이서연 대리,김민수 과장,박지훈 사원", none, "stored "}},
      {"the room opened here, its password never taken", "CFRCOPENROOM", With(kRoom, "1234"),
       {"OPEN R1|주간 회의|안건|202612180900000001|lee|이서연 대리|5|1|lee,kim|이서연 대리,김민수 과장|",
        "members lee,kim", "stored "}},
      {"a join of 6 fields", "CFRCJOIN", {"R1", "park", "박지훈 사원", "lee,kim,park", "n", "x"},
       {"members lee,kim", "stored "}},
      {"a join", "CFRCJOIN", {"R1", "park", "박지훈 사원", "lee,kim,park", "이서연 대리,김민수 과장,박지훈 사원"},
       {"JOINED R1|||lee,kim,park|이서연 대리,김민수 과장,박지훈 사원", "LINE %system%|%system%|" + join + "|R1",
        "MEMBERS lee,kim,park|이서연 대리,김민수 과장,박지훈 사원", "members lee,kim,park", "stored %system%:" + join}},
      {"the same join again", "CFRCJOIN", {"R1", "park", "박지훈 사원", "lee,kim,park", "a,b,c"},
       {"JOINED R1|||lee,kim,park|a,b,c", "members lee,kim,park", "stored "}},
      {"an unknown leaver", "CFRCOUT", {"R1", "choi", "최", "lee", "이서연 대리", "lee,kim,park", "a,b,c"},
       {"LEFT R1|lee|이서연 대리|lee,kim,park|a,b,c", "members lee,kim,park", "stored "}},
      {"a leave of 6 fields", "CFRCOUT", {"R1", "park", "박지훈 사원", "lee", "n", "lee,kim"},
       {"members lee,kim,park", "stored "}},
      {"a leave", "CFRCOUT", {"R1", "park", "박지훈 사원", "kim", "김민수 과장", "lee,kim", "이서연 대리,김민수 과장"},
       {"LEFT R1|kim|김민수 과장|lee,kim|이서연 대리,김민수 과장", "LINE %system%|%system%|" + out + "|R1",
        "MEMBERS lee,kim|이서연 대리,김민수 과장", "members lee,kim", "stored %system%:" + out}},
      {"a plain line in the active window: stored and shown, no toast", "CFRCCHAT",
       {"c1", "lee", "이서연 대리", "R1", "안녕하세요"},
       {"LINE lee|이서연 대리|안녕하세요|R1", "members lee,kim", "stored lee:안녕하세요"}},
      {"a picture in an inactive window: its preview first, toast 사진", "CFRCCHAT",
       {"c2", "lee", "이서연 대리", "R2", "ATTACH://20261218:ab/photo.PNG"},
       {"members lee,kim", "stored ", "c2|[THUMBNAIL]c2.png|other|CFRC_PREVIEW", "사진|R2|lee|이서연 대리"}},
      {"a document in an inactive window: stored, toast the file name", "CFRCCHAT",
       {"c3", "lee", "이서연 대리", "R2", "ATTACH://ab/report.docx"},
       {"LINE lee|이서연 대리|ATTACH://ab/report.docx|R2", "members lee,kim", "stored lee:ATTACH://ab/report.docx",
        "report.docx|R2|lee|이서연 대리"}},
      {"a picture line whose id could leave the folder: stored", "CFRCCHAT",
       {"../c4", "lee", "이서연 대리", "R1", "ATTACH://20261218:ab/photo.png"},
       {"LINE lee|이서연 대리|ATTACH://20261218:ab/photo.png|R1", "members lee,kim",
        "stored lee:ATTACH://20261218:ab/photo.png"}},
      {"a line of a room without a window: dropped", "CFRCCHAT", {"c5", "lee", "n", "R9", "x"},
       {"members lee,kim", "stored "}},
      {"the room closed: the member table keeps it", "CFRCROOMCLOSE", {"R1"}, {"CLOSED R1", "members lee,kim", "stored "}},
      {"an unknown word", "CFRCWHAT", {"R1"}, {"members lee,kim", "stored "}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.word, c.fields), c.effects) << c.what;
}

// SITE11 names carry "#position": a notice cuts it unless "#" comes first.
TEST_F(CfrcParserTest, Site11NoticesCutANamesPositionUnlessItBeginsWithTheMark) {
  SetSite11Edition(true);
  // The room must be in the member table first, as a join gives no notice otherwise.
  ProcessCfrcCommand("CFRCOPENROOM", kRoom);
  // 박지훈#사원 becomes 박지훈, but cutting #최유진 at its mark would leave an empty name.
  const struct {
    const char* id;
    const char* name;
    const char16_t* notice;
  } cases[] = {{"park", "박지훈#사원", u"박지훈님이 입장했습니다."}, {"choi", "#최유진", u"#최유진님이 입장했습니다."}};
  for (const auto& c : cases) {
    ProcessCfrcCommand("CFRCJOIN", {"R1", c.id, c.name, "lee,kim", "a,b"});
    qvtest::PumpFor(1);
    ASSERT_FALSE(open_.seen.empty());
    // The notice is posted ahead of the member list, so it is the first message; the assertion
    // above keeps front() off an empty vector.
    EXPECT_EQ(open_.seen.front().text, "%system%|%system%|" + QString::fromUtf16(c.notice) + "|R1");
    open_.seen.clear();
  }
}

// The third generation's notices are shown but not stored.
TEST_F(CfrcParserTest, TheThirdGenerationShowsNoticesWithoutStoringThem) {
  // The factory is shared by the process, so the variant is set back to 1 below. That happens
  // before the pump, so 3 applies while the parser runs, not when the window receives its
  // messages.
  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::ConferencePage, 3);
  ProcessCfrcCommand("CFRCOPENROOM", kRoom);
  ProcessCfrcCommand("CFRCJOIN", {"R1", "park", "박지훈 사원", "lee,kim,park", "a,b,c"});
  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::ConferencePage, 1);
  qvtest::PumpFor(1);
  EXPECT_EQ(Texts(open_.seen).size(), 2);
  EXPECT_EQ(One("SELECT COUNT(*) FROM tblConferenceContent"), "0");
}

// Without a registered tab the records are freed (the sanitizer build sees a leak
// otherwise); the store and the window still get theirs.
TEST_F(CfrcParserTest, WithoutATabTheRecordsGoNowhereAndTheRoomIsStillStored) {
  // The recorder still exists but its handle can no longer be looked up, so its empty list shows
  // that nothing was posted to it.
  RegisterWindowHandle(RegisteredWindow::kConferenceTab, 0);
  ProcessCfrcCommand("CFRCLIST", kRoom);
  ProcessCfrcCommand("CFRCOPENROOM", kRoom);
  qvtest::PumpFor(1);
  EXPECT_TRUE(tab_.seen.empty());
  // Members are stored as id\name pairs joined by "/", and the "S" of kRoom becomes the "Y" at the
  // end of the combined text.
  EXPECT_EQ(One("SELECT sReceivers || cPrivate FROM tblConferenceRoom WHERE sRoomId='R1'"),
            QStringLiteral(u"lee\\이서연 대리/kim\\김민수 과장Y"));
}

}  // namespace
