// Marking a received note read over the real store: one read report however often
// it is marked, the receipt note where the edition sends it, and the folder names
// of a note's folder ids.
#include <gtest/gtest.h>

#include <tuple>

#include "net/outgoing_note.h"
#include "notes/box/buddy_group_helpers.h"
#include "org/buddy_group_ids.h"
#include "notes/box/note_markup.h"
#include "notes/box/note_read_marking.h"
#include "notes/note_fixture.h"

namespace {

// Marks stored notes read and checks both what would go out and what the store holds.
// RecordingReports takes the place of the network: MarkNoteRead calls it, and the tests read its
// lists afterwards. The last two tests use the same store for folder names and for buddy groups,
// which are added to its directory.
class RecordingReports : public INoteReadReports {
 public:
  void SendMessageRead(const CString& receivers, const CString& noteId) override { reads << receivers + "|" + noteId; }
  void RequestBadgeCount(const CString& count) override { badges << count; }
  void SendNote(const OutgoingNote& note) override { notes.push_back(note); }
  CStringArray reads;
  CStringArray badges;
  std::vector<OutgoingNote> notes;
};

class NoteReadMarkingTest : public notetest::NoteUiTest {};

TEST_F(NoteReadMarkingTest, ASecondMarkSendsNoSecondReport) {
  StoreNote("R1", false, "20261227100000");
  RecordingReports reports;
  MarkNoteRead("R1", 0, reports);
  MarkNoteRead("R1", 0, reports);
  // One entry after two calls: the first call leaves the row read, and the second finds nothing to
  // report.
  EXPECT_EQ(reports.reads, CStringArray{"lee|R1"});
  EXPECT_EQ(Stored("SELECT cRead FROM tblMessage WHERE sMsgId='R1'"), "Y");
  // An id without a row adds no report.
  MarkNoteRead("missing", 0, reports);
  EXPECT_EQ(reports.reads.size(), 1);
  EXPECT_TRUE(reports.notes.empty());  // no receipt asked, and the edition sends none
}

TEST_F(NoteReadMarkingTest, TheReceiptNoteGoesToTheSenderWithoutALocalCopy) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.readReceiptNote = 1; });
  StoreNote("R2", false, "20261227100000");
  // The site option and this row are both in place before the note is marked.
  store_->InsertMessageReadNotify("R2", {"kim"});
  RecordingReports reports;
  MarkNoteRead("R2", 0, reports);
  ASSERT_EQ(reports.notes.size(), 1u);
  const OutgoingNote& receipt = reports.notes[0];
  // The receipt's id is the read note's id behind "SYSTEM_", which lets the last check look for a
  // local row under it.
  EXPECT_EQ(receipt.noteId, "SYSTEM_R2");
  EXPECT_EQ(receipt.deliveryIds, "lee");
  EXPECT_EQ(receipt.subject, "{SIZEINFO:500:700}");
  EXPECT_EQ(receipt.receivers, QStringLiteral(u"lee\\이서연"));
  EXPECT_EQ(receipt.body, QStringLiteral(u"김철수님이 쪽지를 확인했습니다."));
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblMessage WHERE sMsgId='SYSTEM_R2'"), "0");
}

TEST_F(NoteReadMarkingTest, FolderNamesCountIdsAgainstTheLimit) {
  store_->InsertMessageBox("f1", QStringLiteral(u"거래처"), "ReceiveMessage", 0);
  store_->InsertMessageBox("f3", QStringLiteral(u"공지"), "ReceiveMessage", 0);
  // The limit counts ids, not the names found: "f1" and "gone" use up the 2, so "f3" is not
  // reached. With -1 all the ids are looked up, and the unknown one is skipped.
  EXPECT_EQ(FolderIdsToNames("f1,gone,f3", 2), QStringLiteral(u"거래처"));
  EXPECT_EQ(FolderIdsToNames("f1,gone,f3", -1), QStringLiteral(u"거래처, 공지"));
}

TEST_F(NoteReadMarkingTest, BuddyGroupsListMembershipsAndCounts) {
  DirectoryCache& directory = store_->Directory();
  for (const auto& [id, parent, name] : {std::tuple{"1", "0", u"기본"}, std::tuple{"g2", "0", u"친구"},
                                         std::tuple{"g3", "g2", u"동기"}}) {
    Part group;
    group.id = id;
    group.parentId = parent;
    group.name = QString::fromUtf16(name);
    directory.AddFolder(group);
  }
  // lee belongs to g2 and to its child g3, park only to g2, so the checks below can tell a group
  // from its parent.
  for (const auto& [user, group] : {std::pair{"lee", "g2"}, std::pair{"park", "g2"}, std::pair{"lee", "g3"}}) {
    User member;
    member.id = user;
    member.partId = group;
    directory.AddFolderUser(member);
  }
  CStringArray ids, names;
  // With 1, 0 the list leaves out group "1" and the nested g3; with 0, 1 it holds all three.
  ListBuddyGroups(ids, names, 1, 0);
  EXPECT_EQ(ids, CStringArray{"g2"});
  ids.clear();
  names.clear();
  ListBuddyGroups(ids, names, 0, 1);
  EXPECT_EQ(ids, (CStringArray{"1", "g2", "g3"}));
  EXPECT_EQ(names.value(1), QStringLiteral(u"친구"));
  EXPECT_TRUE(IsBuddyInGroup("lee", "g3", CDBEmulator::GetInstance().Directory()));
  EXPECT_FALSE(IsBuddyInGroup("park", "g3", CDBEmulator::GetInstance().Directory()));
  // The "{GROUP_MY}" prefix is accepted in front of the id. lee's second membership, in g3, does
  // not raise the count.
  EXPECT_EQ(CountBuddyGroupMembers("{GROUP_MY}g2"), 2);
}

}  // namespace
