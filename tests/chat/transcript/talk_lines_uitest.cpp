// The transcript's line model: kinds, places, dropped lines, date rows, the unread
// marker, read receipts and deletions, over the real local store.
#include <gtest/gtest.h>

#include "chat/transcript/talk_fixture.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "net/http_messages.h"
#include "net/notify_fields.h"
#include "platform/window/owned_post.h"
#include "storage/note_messages.h"
#include "storage/store_messages.h"
#include "storage/talk_record.h"
#include "storage/chat_line_notice.h"

namespace {

using talktest::TalkViewTest;

// Fixture for the line model. The cases send messages or insert lines through view_ and then read
// whole columns back with Column(), so an expected list checks both the values and the order of
// the rows.
class TalkLinesTest : public TalkViewTest {
 protected:
  // The text travels as an owned heap string, so the handler takes it over. The cases look at rows
  // and store right after the call, which holds only because the message is handled before it
  // returns.
  void Send(UINT message, const CString& text) {
    qv::SendOwned(view_->GetSafeHwnd(), message, std::make_unique<CString>(text));
  }
  // The cache is cleared after the write, since a value read by an earlier case would otherwise
  // still be used.
  void SetUnreadSetting(const QString& value) {
    folders_.Installed("Client.ini", "TALK", "SHOW_UNREAD_MESSAGE", value);
    ClearIniValueCache();
  }
  // Gives -1 when no row's whole content equals the marker text, and the first such row otherwise.
  // A second marker would not show here, so the marker test counts them too.
  int MarkerRow() const { return static_cast<int>(Column(kTalkContent).indexOf(kUnreadMarkerText)); }
};

TEST_F(TalkLinesTest, KindsFollowTheFirstMatchingRule) {
  // The last case shows the order of the rules: an attachment behind a reply tag gets 3, the
  // reply's kind, and not the 2 that a file alone gets.
  struct Case {
    const char* text;
    const char* kind;
  } cases[] = {
      {"hello /smile/", "0"},
      {"<REPLY a_1|lee|1^lee^hi!#%>answer", "3"},
      {"ATTACH://800:600/photo.png", "1"},
      {"ATTACH://800600/photo.png", "2"},  // no colon: a file named like a picture
      {"ATTACH://800:600/[CLOUDFILE]photo.png", "2"},
      {"ATTACH://1500/doc.txt", "2"},
      {"ATTACH://10/note[richtextfile].rtf", "1"},
      {"<REPLY a_1|lee|1^lee^hi!#%>ATTACH://10/a.txt", "3"},
  };
  int n = 0;
  // The running number, padded to four digits, ends the key: n = 0 gives 2026120109000000 and n =
  // 7 gives 2026120109000007. Rising keys keep row i on cases[i].
  for (const Case& c : cases) Insert("lee", QString::fromUtf8(c.text), QStringLiteral("202612010900%1").arg(n++, 4, 10, QChar('0')));
  // Stops here on a wrong count, because the loop below indexes the table by row.
  ASSERT_EQ(view_->GetRowCount(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < view_->GetRowCount(); ++i) {
    EXPECT_EQ(view_->GetItemText(i, kTalkLineKind), cases[i].kind) << cases[i].text;
    EXPECT_EQ((*view_->GetRow(i)).size(), 15u);
  }
  // Column 7 is the key, column 4 its morning or afternoon time; the quoted line waits
  // for its row.
  EXPECT_EQ(view_->GetItemText(0, kTalkTimeKey), "2026120109000000");
  // Hour 09 and minute 00 of the key become the morning word and "9:00", without the leading zero.
  EXPECT_EQ(view_->GetItemText(0, kTalkTimeText), QStringLiteral(u"오전 9:00"));
  // An id that is not in the map would give 0, so -1 also proves that the reply made an entry for
  // the line it quotes.
  EXPECT_EQ(view_->Quotes().quotedRows.value("a_1"), -1);
}

// The text is split at "||". The part before it stays as the content, and the path after it is
// divided into folder and file name for two further columns.
TEST_F(TalkLinesTest, TheSite38SuffixFillsTheFileColumns) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.talk.site38Edition = true; });
  // The line has to be in the store before it is inserted in the view, as this edition drops a
  // line it cannot find there.
  ASSERT_TRUE(store_->InsertChatWithThread("lee_1", room_, "lee", "lee", "", "20261201090000000",
                                           "C_ATTACH://10/a.png||/srv/caf\\u00e9/b.txt", "N", "Y", 1));
  Insert("lee", "C_ATTACH://10/a.png||/srv/caf\\u00e9/b.txt", "20261201090000000", "lee_1");
  Insert("lee", "not stored", "20261201090000001", "lee_2");  // every row is checked in this edition
  ASSERT_EQ(view_->GetRowCount(), 1);
  EXPECT_EQ(view_->GetItemText(0, kTalkContent), "C_ATTACH://10/a.png");
  // The stored text holds a backslash followed by u00e9 as six plain characters; the column holds
  // the decoded letter.
  EXPECT_EQ(view_->GetItemText(0, kTalkFilePath), QStringLiteral(u"/srv/café"));
  EXPECT_EQ(view_->GetItemText(0, kTalkFileName), "b.txt");
  // A picture name gives kind 1 here although its prefix has a plain 10 without a colon. The
  // ATTACH form without a colon gives 2 in the kinds test.
  EXPECT_EQ(view_->GetItemText(0, kTalkLineKind), "1");
}

// Lines go in by their key, and an equal key goes after the row already there, so b2 follows b.
// Plain text lines are shown without being stored.
TEST_F(TalkLinesTest, LinesArePlacedByTimeAndDroppedWhenShownOrNotStored) {
  Insert("lee", "b", "20261201100000000", "b");
  Insert("lee", "a older than all", "20261201090000000", "a");
  Insert("park", "b2 equal key", "20261201100000000", "b2");
  Insert("lee", "b again", "20261201110000000", "b");  // the same chat id
  // Position 0 overrides the key: this line of 12:00 stands above the one of 9:00.
  TalkLineArgs top = Line("lee", "paged in", "20261201120000000", "top");
  top.position = 0;
  view_->InsertChatLine(kRecordKindChatLine, top);
  view_->InsertChatLine(2, Line("lee", "another record kind", "20261201130000000"));
  // A P_ATTACH line is looked up in the store first. This one is not there and gets no row, while
  // p_stored below does.
  Insert("lee", "P_ATTACH://{}", "20261201140000000", "p_missing");
  ASSERT_TRUE(store_->InsertChatWithThread("p_stored", room_, "lee", "lee", "", "20261201150000000",
                                           "P_ATTACH://{}", "N", "Y", 1));
  Insert("lee", "P_ATTACH://{}", "20261201150000000", "p_stored");
  EXPECT_EQ(Column(kTalkChatId), (CStringArray{"top", "a", "b", "b2", "p_stored"}));
}

// In a conference room a text that begins with $NOTIFICATION$ makes no row; the parent gets the
// whole line as a record instead.
TEST_F(TalkLinesTest, AConferenceNoticeGoesToTheParentAsARecord) {
  view_->Room().isConference = true;
  Insert("lee", "$NOTIFICATION$ tomorrow at ten", "20261201090000000", "n1");
  EXPECT_EQ(view_->GetRowCount(), 0);
  // The notice is posted, not sent, so the message loop has to run before the parent has it.
  ASSERT_TRUE(listtest::PumpUntil([&] { return !parent_.Of(UM_NOTIFY_NEW_TALK).empty(); }));
  // Takes ownership of the posted object, so it may be taken only once; the record pointer below
  // is good while notice lives.
  std::unique_ptr<ChatLineNotice> notice = qv::TakePosted<ChatLineNotice>(parent_.Of(UM_NOTIFY_NEW_TALK)[0].wParam);
  const TALK_RECORD* record = &notice->line;
  EXPECT_EQ(record->chatId, "n1");
  EXPECT_EQ(record->talkerId, "lee");
  EXPECT_EQ(record->talkerName, "lee_name");
  EXPECT_EQ(record->content, "$NOTIFICATION$ tomorrow at ten");
}

TEST_F(TalkLinesTest, OneDateRowPerDayAfterSeveralBatches) {
  Insert("lee", "d1 a", "20261201090000000");
  Insert("lee", "d2 a", "20261202090000000");
  view_->RebuildDateRows();
  Insert("lee", "d2 b", "20261202100000000");
  Insert("lee", "d3 a", "20261203090000000");
  // Position 0 puts this line above the date row already made for 1 December, so the next rebuild
  // has to bring a date row above it again.
  TalkLineArgs older = Line("lee", "d1 paged", "20261201080000000");
  older.position = 0;
  view_->InsertChatLine(kRecordKindChatLine, older);
  view_->RebuildDateRows();
  // A rebuild with nothing changed since the last one must add no row.
  view_->RebuildDateRows();
  // A date row's key is the day's eight digits. As text, 20261201 is less than 20261201080000000,
  // so the column still rises with the date row at the head of its day.
  EXPECT_EQ(Column(kTalkTimeKey), (CStringArray{"20261201", "20261201080000000", "20261201090000000", "20261202",
                                                 "20261202090000000", "20261202100000000", "20261203",
                                                 "20261203090000000"}));
  EXPECT_TRUE(view_->GetItemText(0, kTalkContent).startsWith(QStringLiteral(u"2026년 12월 1일 "))) << view_->GetItemText(0, kTalkContent).toStdString();
  // Row 3 is the date row of 2 December. Date rows are known by their sender id and carry no chat
  // id.
  EXPECT_EQ(view_->GetItemText(3, kTalkSenderId), kDateSender);
  EXPECT_EQ(view_->GetItemText(3, kTalkChatId), "");
}

// The rebuild walks only the rows changed since the last one: lines put between,
// before and after days already shown still give one date row per day, the kept
// ones in place, and a day whose last line left loses its date row.
TEST_F(TalkLinesTest, DateRowsFollowLinesPutAnywhereBetweenRebuilds) {
  Insert("lee", "d2 a", "20261202090000000");
  Insert("lee", "d4 a", "20261204090000000");
  view_->RebuildDateRows();
  // The pointer is kept to show later that the rebuilds move this row and do not make a new one.
  // The rows now are day 2, its line, day 4, its line.
  const ULRow* dateRowOfDay4 = view_->GetRow(2);
  ASSERT_EQ(view_->GetItemText(2, kTalkTimeKey), "20261204");
  Insert("lee", "d3 a", "20261203090000000");  // between the days
  Insert("lee", "d4 b", "20261204100000000");  // after the last
  Insert("lee", "d5 a", "20261205090000000");  // a new day at the end
  view_->RebuildDateRows();
  // This line becomes the first of its day, so it must end up below the date row that stood
  // directly above the 9:00 line.
  Insert("lee", "d2 b", "20261202080000000", "lee_d2b");  // before the first line of a day
  TalkLineArgs older = Line("lee", "d1 a", "20261201090000000");
  older.position = 0;
  view_->InsertChatLine(kRecordKindChatLine, older);
  view_->RebuildDateRows();
  EXPECT_EQ(Column(kTalkTimeKey),
            (CStringArray{"20261201", "20261201090000000", "20261202", "20261202080000000", "20261202090000000",
                          "20261203", "20261203090000000", "20261204", "20261204090000000", "20261204100000000",
                          "20261205", "20261205090000000"}));
  // Five rows came in above it, so the same row object moved from 2 to 7.
  EXPECT_EQ(view_->GetRow(7), dateRowOfDay4);
  // UM_COEDIT_FAILED takes away the line with this id. A line inserted without an id of its own
  // has the sender, an underscore and the key as its id. This was the only line of 3 December.
  Send(UM_COEDIT_FAILED, "lee_20261203090000000");
  view_->RebuildDateRows();
  EXPECT_EQ(Column(kTalkTimeKey).count("20261203"), 0);
  EXPECT_EQ(Column(kTalkTimeKey).count("20261204"), 1);
  // Twelve rows less the line and its date row leave ten.
  EXPECT_EQ(view_->GetRowCount(), 10);
}

// The setting is the number of rows that must follow the last one read; "0" gives no marker. With
// setting 3 and 07:00 of 2 December read, the lines of 08:00, 09:00 and 10:00 follow and the
// marker appears. With 08:00 read only two follow and it does not. Date rows count as following
// rows.
TEST_F(TalkLinesTest, TheUnreadMarkerNeedsEnoughFollowingRowsAndNoDateRowBeforeIt) {
  struct Case {
    const char* setting;
    const char* lastRead;
    int lines;             // the first lines of the keys below
    int expectedAfterKey;  // index in the keys of the row the marker follows; -1 none
  } cases[] = {
      {"0", "20261202070000000", 6, -1},
      {"3", "20261202080000000", 6, -1},  // two rows follow
      {"3", "20261202070000000", 6, 2},   // three rows follow
      {"3", "20261201100000000", 4, 1},   // three rows follow, the date row among them
      {"3", "20261201100000000", 3, -1},  // the date row and one line
      {"3", "", 6, -1},
      {"3", "20261202", 6, -1},           // the last row read would be the date row
  };
  const char* keys[] = {"20261201090000000", "20261201100000000", "20261202070000000", "20261202080000000",
                        "20261202090000000", "20261202100000000"};
  for (const Case& c : cases) {
    SetUnreadSetting(c.setting);
    // The marker is placed once per window, so each case needs a new view, made after its setting
    // is written.
    MakeView();
    // The key has to be known before the first rebuild, where the marker is decided.
    view_->ReadMark().SetLastReadKey(c.lastRead);
    for (int i = 0; i < c.lines; ++i) Insert("lee", "line", keys[i]);
    view_->RebuildDateRows();
    view_->RebuildDateRows();  // once per window, and no date row for the marker's own day
    // The first two keys are of 1 December and the rest of the next day, so three lines or more
    // give two date rows. The marker is not counted among them.
    EXPECT_EQ(Column(kTalkSenderId).count(kDateSender), c.lines > 2 ? 2 : 1);
    const int marker = MarkerRow();
    if (c.expectedAfterKey < 0) {
      EXPECT_EQ(marker, -1) << c.setting << " " << c.lastRead;
      continue;
    }
    // Guards the next check, which reads the row above the marker.
    ASSERT_GT(marker, 0) << c.setting << " " << c.lastRead;
    EXPECT_EQ(view_->GetItemText(marker - 1, kTalkTimeKey), keys[c.expectedAfterKey]) << c.lastRead;
    EXPECT_EQ(Column(kTalkContent).count(kUnreadMarkerText), 1);
    EXPECT_EQ(view_->GetItemText(marker, kTalkSenderName), kSystemSender);
    // Unlike a date row the marker has a chat id, which begins with the own user id.
    EXPECT_TRUE(view_->GetItemText(marker, kTalkChatId).startsWith("kim_"));
  }
}

// The read count follows the list of unread users: "[lee][park]" counts 2, "[lee]" 1 and an empty
// list 0.
TEST_F(TalkLinesTest, ReadReceiptsRemoveTheReaderAndRecount) {
  TalkLineArgs early = Line("kim", "early", "20261201090000000");
  early.unreadUsers = "[lee][park]";
  early.readCount = "2";
  TalkLineArgs late = Line("kim", "late", "20261201110000000");
  late.unreadUsers = "[lee][park]";
  late.readCount = "2";
  view_->InsertChatLine(kRecordKindChatLine, early);
  view_->InsertChatLine(kRecordKindChatLine, late);
  // This notice takes the reader out of every line here, whatever its time; the second value has
  // no effect on the rows.
  qv::SendOwned(view_->GetSafeHwnd(), UM_MEMBER_READ, std::make_unique<MemberReadNotice>(MemberReadNotice{"park", "ignored"}));
  EXPECT_EQ(Column(kTalkUnreadUsers), (CStringArray{"[lee]", "[lee]"}));
  EXPECT_EQ(Column(kTalkReadCount), (CStringArray{"1", "1"}));
  // A read mark reaches only up to its time. At 10:00 it takes lee out of the line of 9:00 and
  // leaves the one of 11:00 as it was.
  qv::SendOwned(view_->GetSafeHwnd(), UM_READ_MARK,
                std::make_unique<ReadMarkNotice>(ReadMarkNotice{room_ + "/lee", "20261201100000000"}));
  EXPECT_EQ(Column(kTalkUnreadUsers), (CStringArray{"", "[lee]"}));
  EXPECT_EQ(Column(kTalkReadCount), (CStringArray{"0", "1"}));
}

TEST_F(TalkLinesTest, ADeletedFileLineBecomesADeletedTextRowInPlace) {
  // Twenty lines on each side put the file line in the middle and make the list long enough to
  // scroll.
  for (int i = 0; i < 20; ++i) Insert("lee", "line", QStringLiteral("20261201090000%1").arg(i, 3, 10, QChar('0')));
  Insert("lee", "ATTACH://1500/report.txt", "20261201100000000", "file");
  for (int i = 0; i < 20; ++i) Insert("lee", "line", QStringLiteral("20261201110000%1").arg(i, 3, 10, QChar('0')));
  view_->RequestRedraw(TRUE);
  view_->GetScrollView()->ScrollTo(0, 300);
  const int offset = view_->GetScrollOffset();
  // With an offset of 0 the later comparison would hold even if the deletion threw the view back
  // to the top.
  ASSERT_GT(offset, 0);
  qv::SendOwned(view_->GetSafeHwnd(), UM_CHAT_LINE_DELETED, std::make_unique<CString>("file"));
  // The row keeps its chat id, so it is still found after its text and kind have changed.
  const int row = view_->FindLineRow("file");
  EXPECT_EQ(view_->GetItemText(row, kTalkLineKind), "0");
  EXPECT_EQ(view_->GetItemText(row, kTalkDeleted), "Y");
  EXPECT_EQ(view_->GetItemText(row, kTalkContent), kDeletedLineText);
  EXPECT_EQ(view_->GetScrollOffset(), offset);
  ULItem* cell = view_->GetCell(row, kTalkContent);
  EXPECT_EQ(cell->displayText, kDeletedLineText);  // measured again with the icon
  const int textWidth = view_->MeasureMessageText(Dc(), Regular15(), kDeletedLineText, 2000, -1, nullptr, -1).cx;
  // The width kept for the cell must be that of the new text and not of the file line it replaced.
  EXPECT_EQ(cell->value1, textWidth + 16 + 5);
  qv::SendOwned(view_->GetSafeHwnd(), UM_CHAT_LINE_DELETED, std::make_unique<CString>("no such line"));  // nothing changes
}

TEST_F(TalkLinesTest, ARemovedLineLeavesTheRowsAndTheStore) {
  for (int i = 0; i < 40; ++i) {
    const CString key = QStringLiteral("20261201090000%1").arg(i, 3, 10, QChar('0'));
    ASSERT_TRUE(store_->InsertChatWithThread("c" + QString::number(i), room_, "lee", "lee", "", key, "line", "N",
                                             "Y", 1));
    Insert("lee", "line", key, "c" + QString::number(i));
  }
  view_->RequestRedraw(TRUE);
  view_->StickToBottom();
  // The move to the bottom is not there at once, so the loop runs until the offset shows it.
  ASSERT_TRUE(listtest::PumpUntil([&] { return view_->GetScrollOffset() > 0; }));
  const int bottomBefore = view_->GetScrollOffset();
  ASSERT_GT(bottomBefore, 0);
  // Two transfers are set so that the removal can be seen to clear the state of c39 and leave that
  // of c10.
  view_->Transfers().SetPercent("c39", 40);
  view_->Transfers().SetPercent("c10", 70);
  Send(UM_COEDIT_FAILED, "c39");
  EXPECT_EQ(view_->GetRowCount(), 39);
  EXPECT_EQ(view_->Transfers().Percent("c39"), -1);  // its transfer state went with it
  EXPECT_EQ(view_->Transfers().Percent("c10"), 70);
  EXPECT_EQ(view_->FindLineRow("c39"), -1);
  // The content is one row shorter, so the old offset may lie past its new end. The view has to
  // come back by itself once messages run.
  EXPECT_TRUE(listtest::PumpUntil([&] { return view_->GetScrollOffset() <= view_->GetCachedHeight() - 500; }))
      << view_->GetScrollOffset() << " of " << view_->GetCachedHeight();
  EXPECT_FALSE(store_->ChatLineExists(room_, "c39"));
  // A line without a row still leaves the store; the id may then be shown again.
  Send(UM_COEDIT_FAILED, "c38x");
  // removeItem takes the row only. The stored line is still there for the next message to delete.
  view_->removeItem(view_->FindLineRow("c38"));
  Send(UM_COEDIT_FAILED, "c38");
  EXPECT_FALSE(store_->ChatLineExists(room_, "c38"));
  Insert("lee", "shown again", "20261201100000000", "c39");
  // Forty lines less c39 and c38 fill rows 0 to 37, so the new line is row 38. It is accepted
  // because the removal also forgot the id c39.
  EXPECT_EQ(view_->FindLineRow("c39"), 38);
}

TEST_F(TalkLinesTest, ChatLinesArePreparedBeforeTheyAreInserted) {
  // The sender is left empty, and the row still gets "lee", the part of the chat id before the
  // underscore.
  TalkLineArgs mirrored = Line("", "[$CLOBKEY$]k1", "20261201090000000", "lee_20261201090000000");
  mirrored.senderName = "Lee#Manager";
  mirrored.unreadUsers = "[lee][park][lee]";
  Switches().useServerDatabase = 1;
  view_->InsertChatLine(kRecordKindChatLine, mirrored);
  Switches().useServerDatabase = 0;
  SetSite11Edition(true);
  view_->InsertChatLine(kRecordKindChatLine, Line("park", "hi", "20261201090000001"));
  SetSite11Edition(false);
  EXPECT_EQ(Column(kTalkSenderId), (CStringArray{"lee", "park"}));
  EXPECT_EQ(Column(kTalkSenderName), (CStringArray{"Lee#Manager", "park_name"}));
  // The sender does not count as unread on an own line: both entries of lee go, which leaves one
  // reader to wait for.
  EXPECT_EQ(view_->GetItemText(0, kTalkUnreadUsers), "[park]");
  EXPECT_EQ(view_->GetItemText(0, kTalkReadCount), "1");
  // The content was only a key to a longer text, so the row shows a loading message in its place.
  EXPECT_EQ(view_->GetItemText(0, kTalkContent), QStringLiteral(u"데이터 로드중입니다."));
  TalkLineArgs cut = Line("choi", "x", "20261201090000002");
  cut.senderName = "Choi#Lead";
  SetSite11Edition(true);
  view_->InsertChatLine(kRecordKindChatLine, cut);
  SetSite11Edition(false);
  // This edition cuts the name at "#". Outside it, "Lee#Manager" stays whole, as row 0 shows.
  EXPECT_EQ(view_->GetItemText(2, kTalkSenderName), "Choi");
}

TEST_F(TalkLinesTest, TheChatViewsQuestions) {
  EXPECT_FALSE(view_->IsLastLineUnreadByMe());
  // An empty list gives empty text for any cell asked here, and so does a column past the end
  // below. With rows present, a row past the end throws.
  EXPECT_EQ(view_->GetCellTextOrEmpty(0, 0), "");
  TalkLineArgs line = Line("lee", "/smile/", "20261201090000000");
  line.unreadUsers = "[park][kim]";
  view_->InsertChatLine(kRecordKindChatLine, line);
  EXPECT_TRUE(view_->IsLastLineUnreadByMe());
  // What follows the id in "kim@^^@2" must not keep it from matching "[kim]" in the unread list.
  SetMyUserId("kim@^^@2");
  EXPECT_TRUE(view_->IsLastLineUnreadByMe());
  SetMyUserId("kim");
  EXPECT_EQ(view_->GetCellTextOrEmpty(0, 99), "");
  EXPECT_THROW(view_->GetCellTextOrEmpty(5, 0), CInvalidArgException);
  Insert("lee", "/smile/ and words", "20261201090000001");
  Insert("lee", "/unknown/", "20261201090000002");
  Insert("lee", "ATTACH://10/a.txt", "20261201090000003");
  EXPECT_FALSE(view_->CanReplyToLine(0));  // one known emoticon
  EXPECT_TRUE(view_->CanReplyToLine(1));
  // A word between slashes that is no known emoticon is ordinary text and may be answered.
  EXPECT_TRUE(view_->CanReplyToLine(2));
  EXPECT_TRUE(view_->CanReplyToLine(3));
  // Row 1 could be answered a moment ago; the room's id alone now forbids it.
  view_->Room().id = "NOTICE";
  EXPECT_FALSE(view_->CanReplyToLine(1));
}

}  // namespace
