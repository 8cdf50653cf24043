// The note list queries: by box, protocol version, reserved minute, search and sort;
// the notes-box pages; single notes and the sign-in summary.
#include "common/site_code.h"
#include "common/time_key.h"
#include "note_store_fixture.h"

namespace qvtest {
namespace {

// Gives each test the same small set of notes around a fixed clock. The ids tell the kind: r for
// received, s for sent, m for the user's note to himself, and x for another owner's. Their dates
// rise in the order they are added, apart from x1, which is the newest and must never show up.
class NoteQueryTest : public NoteStoreTest {
 protected:
  void SetUp() override {
    SetCurrentServerTime(1797000000);  // the clock stands still: reserved minutes are exact
    // Two own ids, so that s2, sent under the second one, has to be found as the user's own note.
    SetMyOwnerIds({"kim", "kim@^^@pc2"});
    // Three reserved times: before the fixed clock, at its very minute, and after it. The middle
    // one tests the boundary.
    const CString minute = MakeTimeKey(12);
    const CString earlier = MakeTimeKeyWithOffset(-120, 12);
    const CString later = MakeTimeKeyWithOffset(120, 12);
    Add("r1", "lee", "이영희", 0, "202612010900000001", "kim\\김철수", "", "", "회의 안내", "a.txt\\1", "Y");
    Add("r2", "park", "박민수", 0, "202612020900000001", "kim\\김철수", earlier, "", "점심 100%", "", "N");
    Add("r3", "lee", "이영희", 0, "202612030900000001", "kim\\김철수", minute, "", "지금", "", "N");
    Add("r4", "choi", "최지원", 0, "202612040900000001", "kim\\김철수", later, "GOODS", "상품", "", "N");
    Add("m1", "kim", "김철수", 1, "202612050900000001", "kim\\김철수/lee\\이영희", later, "", "나에게", "", "Y");
    Add("s1", "kim", "김철수", 1, "202612060900000001", "lee\\이영희", "", "OldMsg", "보낸 회의", "", "Y");
    Add("s2", "kim@^^@pc2", "김철수", 1, "202612070900000001", "park\\박민수", "", "", "다른 기기", "b.txt\\2", "Y");
    // Added by SQL because it belongs to park. Its body has the word used in the searches, so a
    // query that forgets the owner would list it.
    ASSERT_TRUE(db->ExecuteSql(
        "INSERT INTO tblMessage (sMsgId, sSenderId, sSenderName, sSenderPart, sDate, cIsSend, sSubject, sImage, "
        "cRead, sContent, sAttach, sReceivers, sOwnerId) VALUES ('x1','lee','이영희','','202612080900000001','N',"
        "'남의 것','','N','회의','','park\\박민수','park')"));
    // Folder, important mark and bookmark each go to a different note, so every sort or filter
    // below has one note that stands out.
    store.InsertMessageBox("7", "중요", "ReceiveMessage", 0);
    ASSERT_TRUE(store.SetMessageGroup("r2", "7"));
    ASSERT_TRUE(store.InsertImportantMessage("r1", "kim\\김철수", "202612010900000001", 0));
    ASSERT_TRUE(store.SetMessageBookmark("r3", 1));
    Settle();
  }

  void Add(const CString& id, const CString& sender, const CString& name, int sent, const CString& date,
           const CString& receivers, const CString& reserved, const CString& marker, const CString& body,
           const CString& attach, const CString& read) {
    // The body gets an {RTF} tail, as real notes have plain text and formatted text in one field.
    ASSERT_TRUE(store.InsertMessage(id, sender, name, "개발팀", date, sent, "제목 " + id, marker, body + "{RTF}r",
                                    attach, receivers, reserved, "", 0, 0, 0, read == "Y", 0));
  }

  static CString Ids(const CStringTable& rows) {
    CStringArray ids;
    // Relies on the note id being the first column of every list query.
    for (int r = 0; r < rows.GetSize(); ++r) ids << rows.GetCell(r, 0);
    return ids.join(",");
  }
};

// One call of the list query. Box 1 is received, 0 is sent and 5 is all; the expected ids are in
// row order, so sorting is checked together with filtering.
struct ListCase {
  const char* name;
  int box;
  int version;
  const char* field;
  const char* words;
  short kind;
  const char* column;
  int ascending;
  const char* expect;
};

TEST_F(NoteQueryTest, ListQueryByBoxVersionReservedMinuteSearchAndSort) {
  // In the received box r3 is left out because its minute is still running, and r4 and m1 because
  // theirs lie ahead, which leaves r2 and r1. The sent and all-boxes lists show reserved notes at
  // once. Sorts that put one kind first keep the newest-first order within each part: unread gives
  // r4,r3,r2 and then s2,s1,m1,r1. The search "ki_" must not find kim, as it would if the
  // underscore were a LIKE wildcard.
  const ListCase cases[] = {
      // A reserved note is due only once its minute has passed; the user's own note to
      // himself ("M") waits like any other.
      {"received v2", 1, 2, "", "", 0, "", 0, "r2,r1"},
      {"received v1", 1, 1, "", "", 0, "", 0, "r2,r1"},
      {"sent from any own id, reserved too", 0, 2, "", "", 0, "", 0, "s2,s1,m1"},
      {"all boxes", 5, 2, "", "", 0, "", 0, "s2,s1,m1,r4,r3,r2,r1"},
      {"all fields", 5, 2, "%ALLITEM%", "회의", 0, "", 0, "s1,r1"},
      {"a percent sign is a letter", 5, 2, "%ALLITEM%", "%", 0, "", 0, "r2"},
      {"an underscore is a letter", 5, 2, "sSenderId", "ki_", 0, "", 0, ""},
      {"named column", 5, 2, "sReceiverNames", "박민수", 0, "", 0, "s2"},
      {"attachments first", 5, 2, "", "", 2, "", 0, "s2,r1,s1,m1,r4,r3,r2"},
      {"sender name descending", 1, 2, "", "", 6, "", 0, "r1,r2"},
      {"unread first", 5, 2, "", "", 7, "", 0, "r4,r3,r2,s2,s1,m1,r1"},
      {"bookmark column", 5, 2, "", "", 0, "BookMark", 0, "r3,s2,s1,m1,r4,r2,r1"},
      {"important column", 5, 2, "", "", 0, "Important", 0, "r1,s2,s1,m1,r4,r3,r2"},
      {"important kind", 5, 2, "", "", 9, "", 0, "r1,s2,s1,m1,r4,r3,r2"},
      {"date ascending", 0, 2, "", "", 0, "sDate", 1, "m1,s1,s2"},
      {"name column of received", 1, 2, "", "", 0, "Name", 1, "r2,r1"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetMessageVersion(c.version);
    CStringTable rows;
    ASSERT_TRUE(store.SelectMessages(rows, c.box, "", 0, 0, c.kind, QString::fromUtf8(c.field),
                                     QString::fromUtf8(c.words), c.ascending, c.column));
    EXPECT_EQ(Ids(rows), c.expect);
    // An empty result has no first row to measure.
    if (rows.GetSize() > 0) {
      EXPECT_EQ(rows.GetRowSize(0), 22);
    }
  }
}

TEST_F(NoteQueryTest, ListQueryPagingFilterAndFolderName) {
  CStringTable rows;
  // Skips 2 and takes 3 of s2,s1,m1,r4,r3,r2,r1.
  ASSERT_TRUE(store.SelectMessages(rows, 5, "", 2, 3, 0, "", "", 0, ""));
  EXPECT_EQ(Ids(rows), "m1,r4,r3");
  // An offset without a limit still makes a statement the database takes.
  ASSERT_TRUE(store.SelectMessages(rows, 5, "", 5, 0, 0, "", "", 0, ""));
  EXPECT_EQ(Ids(rows), "r2,r1");
  // A note id narrows the list to that note; columns 14 and 18 then show its folder's id and the
  // name looked up for it.
  ASSERT_TRUE(store.SelectMessages(rows, 5, "r2", 0, 0, 0, "", "", 0, ""));
  ASSERT_EQ(rows.GetSize(), 1);
  EXPECT_EQ(rows.GetCell(0, 14), "7");
  EXPECT_EQ(rows.GetCell(0, 18), "중요");
  // A field that is no column of the table never reaches the statement.
  EXPECT_FALSE(store.SelectMessages(rows, 5, "", 0, 0, 0, "sContent) OR (1=1", "x", 0, ""));
  // The rows of the previous query must not remain after a refusal.
  EXPECT_EQ(rows.GetSize(), 0);
}

// One call of the notes-box query. The bits say which fields the words are searched in: 1 is the
// body, 2 the attachments and 8 the receiver names, so words with bits 0 match nothing.
struct BoxCase {
  const char* name;
  const char* box;
  const char* folder;
  const char* words;
  int bits;
  int unread;
  int noProducts;
  const char* from;
  const char* to;
  const char* column;
  int ascending;
  const char* expect;
};

TEST_F(NoteQueryTest, NotesBoxPagesByBoxFolderSearchAndDates) {
  // Unlike the list query above, the received box here shows reserved notes before their time. The
  // date range 20261202 to 20261203 returns r2 and r3, so both end days are included.
  const BoxCase cases[] = {
      {"received lists reserved notes at once", "ReceiveMessage", "", "", 0, 0, 0, "", "", "sDate", 0, "m1,r4,r3,r2,r1"},
      {"received without products", "ReceiveMessage", "", "", 0, 0, 1, "", "", "sDate", 0, "m1,r3,r2,r1"},
      {"products", "ProductInfo", "", "", 0, 0, 0, "", "", "sDate", 0, "r4"},
      {"old notes sent", "SendOldMessage", "", "", 0, 0, 0, "", "", "", 0, "s1"},
      {"sent box by name", "SendMessage", "", "", 0, 0, 0, "", "", "sDate", 1, "m1,s1,s2"},
      {"folder", "", "7", "", 0, 0, 0, "", "", "", 0, "r2"},
      {"body bit", "", "", "회의", 1, 0, 0, "", "", "sDate", 0, "s1,r1"},
      {"attachment bit", "", "", "txt", 2, 0, 0, "", "", "sDate", 0, "s2,r1"},
      {"receiver names bit", "", "", "박민수", 8, 0, 0, "", "", "sDate", 0, "s2"},
      {"words without a field find nothing", "", "", "회의", 0, 0, 0, "", "", "sDate", 0, ""},
      {"unread", "", "", "", 0, 1, 0, "", "", "sDate", 0, "r4,r3,r2"},
      {"one day", "", "", "", 0, 0, 0, "20261202", "20261203", "sDate", 0, "r3,r2"},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    CStringTable rows;
    ASSERT_TRUE(store.SelectBoxMessages(rows, 50, c.box, c.folder, QString::fromUtf8(c.words), c.bits, 0, c.column,
                                        c.ascending, c.unread, c.noProducts, c.from, c.to));
    EXPECT_EQ(Ids(rows), c.expect);
    if (rows.GetSize() > 0) {
      EXPECT_EQ(rows.GetRowSize(0), 19);
    }
  }
  // The edition that files a note in several folders matches whole folder ids.
  ASSERT_TRUE(store.SetMessageGroup("r3", "17,70"));
  ASSERT_TRUE(store.SetMessageGroup("r1", "3,7"));
  SetSite11Edition(true);
  CStringTable filed;
  ASSERT_TRUE(store.SelectBoxMessages(filed, 50, "", "7", "", 0, 0, "sDate", 0, 0, 0, "", ""));
  SetSite11Edition(false);
  EXPECT_EQ(Ids(filed), "r2,r1");
  CStringTable page;
  // A page of 2 after skipping 2: s2 and s1 are passed over.
  ASSERT_TRUE(store.SelectBoxMessages(page, 2, "", "", "", 0, 2, "sDate", 0, 0, 0, "", ""));
  EXPECT_EQ(Ids(page), "m1,r4");
}

TEST_F(NoteQueryTest, SmallChecksNewestDatesAndSingleNotes) {
  // These checks answer the negative question, so 0 means that it is an old or a sent note. An
  // unknown id counts as not old.
  EXPECT_EQ(store.IsNotOldMessage("s1"), 0);
  EXPECT_EQ(store.IsNotOldMessage("r1"), 1);
  EXPECT_EQ(store.IsNotOldMessage("missing"), 1);
  EXPECT_EQ(store.IsNotSentMessage("s1"), 0);
  // The note to himself is not treated as sent, although the sent box lists it.
  EXPECT_EQ(store.IsNotSentMessage("m1"), 1);
  CString newest;
  store.GetLatestMessageDate(newest, 1);
  EXPECT_EQ(newest, "202612020900000001");  // m1, r3 and r4 are not due yet
  store.GetLatestMessageDate(newest, 0);
  EXPECT_EQ(newest, "202612070900000001");
  CStringTable rows;
  ASSERT_TRUE(store.GetMessage("r1", rows));
  ASSERT_EQ(rows.GetSize(), 1);
  EXPECT_EQ(rows.GetRowSize(0), 20);
  // Finding nothing is still a successful query: the call returns true with no rows.
  ASSERT_TRUE(store.GetMessage("x1", rows));
  EXPECT_EQ(rows.GetSize(), 0);  // another owner's note
  // Updating the text this way also marks the note as deleted, which the next query relies on.
  ASSERT_TRUE(store.UpdateMessage("r2", "회수"));
  ASSERT_TRUE(store.SelectDeletedMessageIds(rows));
  EXPECT_EQ(Ids(rows), "r2");
}

TEST_F(NoteQueryTest, WithoutOwnIdsNothingIsRead) {
  // With no own id the owner condition can match nothing. The queries must still succeed and come
  // back empty instead of dropping the condition and reading everybody's notes.
  SetMyOwnerIds({});
  CStringTable rows;
  ASSERT_TRUE(store.SelectMessages(rows, 5, "", 0, 0, 0, "", "", 0, ""));
  EXPECT_EQ(rows.GetSize(), 0);
  ASSERT_TRUE(store.SelectBoxMessages(rows, 50, "", "", "", 0, 0, "", 0, 0, 0, "", ""));
  EXPECT_EQ(rows.GetSize(), 0);
  // r1 was stored as read, so a change that slipped through would show in the check below.
  EXPECT_TRUE(store.SetMessageRead("r1", 0));
  SetMyOwnerIds({"kim"});
  EXPECT_EQ(One("SELECT cRead FROM tblMessage WHERE sMsgId='r1'"), "Y");
}

TEST_F(NoteQueryTest, SignInSummaryCountsUnreadNotesAndChats) {
  struct Case {
    int unreadNotes;
    int chats;
    const char* text;
  } cases[] = {
      {3, 5, "로그아웃 시 수신한 대화 5건, 쪽지 3건이 있습니다."},
      {3, 0, "로그아웃 시 수신한 쪽지 3건이 있습니다."},
      {0, 2, "로그아웃 시 수신한 대화 2건이 있습니다."},
      {0, 0, ""},
  };
  std::vector<NoteToast> shown;
  main.SetOtherHandler([&](NoteNotice& n) {
    // The message carries a pointer that the receiver owns; the unique_ptr frees the record after
    // its fields are copied into the list.
    std::unique_ptr<NOTICE_RECORD> toast(reinterpret_cast<NOTICE_RECORD*>(n.wParam));
    if (n.message == UM_SHOW_TOAST) shown.push_back({toast->kind, toast->a, toast->b, toast->c, toast->d});
    return LRESULT(0);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(db->ExecuteSql("UPDATE tblMessage SET cRead='Y'"));
    // Exactly as many of kim's notes as the case asks for become unread again; with 0 the LIMIT
    // picks none.
    ASSERT_TRUE(db->Execute("UPDATE tblMessage SET cRead='N' WHERE sMsgId IN "
                            "(SELECT sMsgId FROM tblMessage WHERE sOwnerId='kim' LIMIT ?)",
                            {QString::number(c.unreadNotes)}));
    // The source refers to the case of this pass, so it is replaced in each pass and removed after
    // the loop, before those variables are gone.
    SetTotalUnreadChatsSource([&] { return c.chats; });
    shown.clear();
    store.ShowLogoutSummary();
    // Lets the toast reach the handler before the list is looked at.
    NoteRecordingWindow::Pump();
    // With neither notes nor chats waiting, no toast appears at all, not even an empty one.
    if (*c.text == 0) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, 19);
    EXPECT_EQ(shown[0].key, "UNREAD");
    EXPECT_EQ(shown[0].text, QString::fromUtf8(c.text));
  }
  SetTotalUnreadChatsSource({});
}

}  // namespace
}  // namespace qvtest
