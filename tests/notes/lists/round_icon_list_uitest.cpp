// The round-icon list in a recording host, over the generated skin and the
// fixed-metrics font: its entries and what it reports about them, the flow layout
// measured in pixels, the size texts, progress fills and buttons, and the click rule.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "alerts/alert_window.h"
#include "common/chosen_positions.h"
#include "common/message_markup.h"
#include "common/server_addresses.h"
#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "net/photo_download_queue.h"
#include "net/session_config_values.h"
#include "notes/lists/round_icon_list.h"
#include "notes/note_fixture.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "support/geometry_printers.h"
#include "support/temp_dir.h"
#include "ui/skin/gdi_mgr.h"

namespace {

CString Q(const char16_t* s) { return QString::fromUtf16(s); }

// Each test gets its own list under the fixture's recording parent window. What the list reports
// is read back from parent_, and the alert boxes it asks for land in boxes_. The window factory,
// key states, session settings and chosen positions live outside the fixture, so TearDown puts
// them back for the next test.
class RoundIconListTest : public notetest::NoteUiTest {
 protected:
  static constexpr int kWidth = 400;

  void SetUp() override {
    NoteUiTest::SetUp();
    // Key states outlive a test, so a Ctrl or Shift left down elsewhere would change what a click
    // selects here.
    qv::ResetKeyStates();
    // Starts at 0. The tests that expect a file on disk to count as present switch it to 1
    // themselves.
    SessionConfig().downloadFilePath.store(0);
    // Records the request and opens nothing, so a test plays the user's answer itself. The
    // callback holds this, which is why TearDown replaces it before the fixture goes away.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      boxes_.push_back(p);
      return nullptr;
    });
    ASSERT_TRUE(list_.Create(Q(u"수신자 목록"), CRect(0, 0, kWidth, 200), &parent_, 1019, RGB(255, 255, 255),
                             "scrollbar_white.png", TRUE, FALSE, FALSE, FALSE, 16));
    list_.SetAcceptedDrops(1, 1, 0);
    list_.OnInitialUpdate();
  }
  void TearDown() override {
    qv::ResetKeyStates();
    list_.DestroyWindow();
    notetest::FreeRoundListCountTexts(parent_);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    SetChosenPositions({});
    SessionConfig().downloadFilePath.store(0);
    NoteUiTest::TearDown();
  }
  // The decimal counts the list posted with the message, in order (freed at the end).
  CStringArray Counts(UINT message) {
    listtest::PumpFor(10);
    CStringArray counts;
    // Reading a count leaves the message with the parent, so several kinds can be read in turn
    // after a single run of adds.
    for (const auto& sent : parent_.Of(message)) counts << notetest::ReadCountText(sent.wParam);
    return counts;
  }
  void Paint() { list_.redraw(); }
  // Paints until the flow has settled (the end hook repaints once when it moved).
  void Settle() {
    // One paint is not enough after a change: the first may still use old line counts, and the
    // follow-up it posts runs only when messages are pumped. Repeating the pair lets the layout
    // come to rest before rectangles are read.
    for (int i = 0; i < 4; ++i) {
      list_.redraw();
      listtest::PumpFor(5);
    }
  }
  // The text's width in the list's font.
  static int Px(const CString& text) {
    // The canvas is used only for measuring, so its size does not matter.
    CImageDC dc(10, 10);
    // Must stay the same face and size 16 as the list is created with. All expected widths are
    // this text width plus a fixed margin, so another font would shift every one of them.
    CUFont* font = GETSINGLE(CGdiMgr).GetFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x20,
                                              qvtest::kFixedFace);
    CFont* previous = dc.SelectObject(font);
    const int width = dc.GetTextExtent(text).cx;
    // The font belongs to the font manager, so it is taken out of the canvas before the canvas is
    // destroyed.
    dc.SelectObject(previous);
    return width;
  }
  // The rectangles follow the layout, so the tests call Settle before asking for one.
  CRect RectOf(int row) const { return list_.ViewRects()[static_cast<size_t>(row)]; }
  std::vector<int> Selected() const { return list_.GetSelectedRows(); }

  CURoundIconList list_;
  std::vector<ALERT_WINDOW_PARAM> boxes_;
};

// The user reports read 1 and then 3, not 1 and 2: the entry added without notify stays silent but
// is counted by the next report. Three users, one group and two files make the six rows.
TEST_F(RoundIconListTest, DuplicatesAreSkippedSilentlyAndEachAddReportsItsKindsCount) {
  list_.AddEntry("lee", Q(u"이서연"), 1, 0, -1, 1);
  list_.AddEntry("lee", Q(u"이서연"), 1, 0, -1, 1);   // again: no entry, no report
  list_.AddEntry("park", Q(u"박지훈"), 1, 0, -1, 0);  // no notify: no report
  list_.AddEntry("choi", Q(u"최민"), 1, 0, -1, 1);
  list_.AddGroupEntry("D1", Q(u"개발팀"), 1, 0);
  list_.AddGroupEntry("D1", Q(u"개발팀"), 1, 0);
  list_.AddFileEntry("/tmp/none/a.txt", "a.txt", "10", "k", 0, "", "", "");
  list_.AddFileEntry("/tmp/none/a.txt", "a.txt", "10", "k", 0, "", "", "");
  list_.AddFileEntry("/tmp/none/b.txt", "b.txt", "5", "k", 0, "", "", "");
  EXPECT_EQ(list_.GetRowCount(), 6);
  EXPECT_EQ(Counts(UM_ROUND_USER_COUNT), (CStringArray{"1", "3"}));
  EXPECT_EQ(Counts(UM_ROUND_GROUP_COUNT), (CStringArray{"1"}));
  EXPECT_EQ(Counts(UM_ROUND_FILE_COUNT), (CStringArray{"1", "2"}));
  // 10 + 5: the file offered twice adds its size once.
  EXPECT_EQ(list_.GetTotalFileSize(), 15u);
  CStringArray ids;
  EXPECT_EQ(list_.GetUserIds(ids), 3);
  EXPECT_EQ(ids, (CStringArray{"lee", "park", "choi"}));
  EXPECT_EQ(list_.GetGroupName("D1"), Q(u"개발팀"));
  EXPECT_TRUE(list_.ContainsId("/tmp/none/b.txt")) << "any kind's cell 1 counts";
  EXPECT_TRUE(list_.ContainsId("D1"));
  // Ids are compared with case, so d1 is not D1.
  EXPECT_FALSE(list_.ContainsId("d1"));
  EXPECT_EQ(list_.ViewRects().size(), 6u);
}

TEST_F(RoundIconListTest, AUserLabelIsStoredEncodedAndShownDecodedAlsoWhenInsertedMidList) {
  list_.AddEntry("a", "first", 0, 0, -1, 0);
  list_.AddEntry("b", "last", 0, 0, -1, 0);
  // The fifth argument is the row to insert at, with -1 appending. Row 1 puts this entry between
  // the other two, which shows that encoding does not depend on appending.
  list_.AddEntry("odd", "x/y, z\\w & v", 0, 0, 1, 0);
  ASSERT_EQ(list_.GetItemText(1, 1), "odd");
  const CString stored = list_.GetItemText(1, 2);
  // None of the label's special characters may appear in the stored cell. The readable form is
  // kept apart in displayText, which has to give the label back unchanged.
  EXPECT_FALSE(stored.contains('/') || stored.contains(',') || stored.contains('\\') || stored.contains('&'))
      << stored.toStdString();
  EXPECT_EQ(list_.GetCell(1, 2)->displayText, "x/y, z\\w & v");
  EXPECT_EQ(list_.GetItemText(2, 1), "b");
  list_.ReplaceUserEntry("odd", "plain");
  EXPECT_EQ(list_.GetItemText(1, 1), "odd") << "the replaced entry keeps its row";
  EXPECT_EQ(list_.GetItemText(1, 4), "Y");
  // An unknown id is ignored; a replacement never turns into an add.
  list_.ReplaceUserEntry("nobody", "x");
  EXPECT_EQ(list_.GetRowCount(), 3);
}

TEST_F(RoundIconListTest, PositionGroupsComeLastChosenFirstSkipListedOnesAndAlwaysReport) {
  // P3 is not chosen. Walking the rest from last to first gives P4, P2, P1, and P2 is already
  // listed under D1, so only P4 and P1 are appended, in that order.
  SetChosenPositions({{"P1", Q(u"부장"), 1}, {"P2", Q(u"과장"), 1}, {"P3", Q(u"대리"), 0}, {"P4", Q(u"사원"), 1}});
  list_.AddGroupEntry("D1|P2", Q(u"개발팀 - 과장"), 1, 0);
  list_.AddPositionGroupEntries("D1", Q(u"개발팀"), 1, 1);
  CStringArray ids;
  list_.GetGroupIds(ids);
  EXPECT_EQ(ids, (CStringArray{"D1|P2", "D1|P4", "D1|P1"}));
  EXPECT_EQ(list_.GetGroupName("D1|P4"), Q(u"개발팀 - 사원"));
  SetChosenPositions({});
  // With no positions chosen nothing is added, yet the count is still reported: hence the second 3
  // in the list of reports.
  list_.AddPositionGroupEntries("D2", "x", 1, 1);
  EXPECT_EQ(Counts(UM_ROUND_GROUP_COUNT), (CStringArray{"1", "3", "3"}));
}

TEST_F(RoundIconListTest, AFolderAsksWhetherToAddItsFilesAndTheAnswerAddsThemWithoutFollowingLinks) {
  qvtest::TempDir temp;
  const QString folder = temp.File("docs");
  QDir().mkpath(folder + "/sub");
  for (const QString& name : {folder + "/a.txt", folder + "/sub/b.txt"}) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
  }
  // The link leads from inside the folder back to its top. A walk that followed it would find
  // a.txt again below sub/loop and keep going round.
  ASSERT_TRUE(QFile::link(folder, folder + "/sub/loop"));
  list_.AddFileEntry(folder, "docs", "0", "key7", 1, "", "", "");
  EXPECT_EQ(list_.GetRowCount(), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].kind, ALERT_KIND_CONFIRM);
  EXPECT_EQ(boxes_[0].text, Q(u"모든 하위 파일을 추가하시겠습니까?"));
  // The replies carry everything needed to carry on: the action, the folder, the key and a flag.
  // The answer handler gets them back as sent, so the list need not remember which folder was
  // asked about.
  EXPECT_EQ(boxes_[0].replies, (CStringArray{"AddFolder", folder, "key7", "Y"}));
  // The last-but-one argument is the answer, 0 for cancel and 1 for yes. Ownership of the replies
  // goes with the message, so each send needs its own copy.
  qv::SendOwnedInLParam(list_.GetSafeHwnd(), UM_PEER_ANSWER, 0, std::make_unique<CStringArray>(boxes_[0].replies));
  EXPECT_EQ(list_.GetRowCount(), 0) << "cancel adds nothing";
  qv::SendOwnedInLParam(list_.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(boxes_[0].replies));
  CStringArray paths;
  list_.GetFilePaths(paths);
  // The order in which a directory is read is not fixed, so paths are compared sorted. Both files
  // hold five bytes, so the size check on row 0 holds whichever file came first.
  paths.sort();
  EXPECT_EQ(paths, (CStringArray{folder + "/a.txt", folder + "/sub/b.txt"}));
  EXPECT_EQ(list_.GetItemText(0, 3), "5");
  EXPECT_EQ(list_.GetItemText(0, 4), "key7");
  EXPECT_EQ(list_.GetItemText(0, 5), "Y");
}

// Both slashes count as separators and the last of either kind wins, so a/b\c.txt shows c.txt. A
// separator at position 0 does not cut, which leaves /only.txt whole.
TEST_F(RoundIconListTest, DisplayNamesAreCutAfterTheLastSeparatorPastTheFirstCharacter) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {{"dir/a.txt", "a.txt"}, {"c:\\x\\y\\b.txt", "b.txt"}, {"/only.txt", "/only.txt"},
               {"\\lead.txt", "\\lead.txt"}, {"a/b\\c.txt", "c.txt"}, {"plain.txt", "plain.txt"}};
  for (const auto& c : cases) EXPECT_EQ(CURoundIconList::CutDisplayName(c.name), c.shown) << c.name;
  list_.AddFileEntry("/p/1", "dir/named.txt", "1", "", 0, "", "", "");
  // The sixth argument, when given, takes the place of the file name as the source of the shown
  // name, and it is cut by the same rule.
  list_.AddFileEntry("/p/2", "ignored.txt", "1", "", 0, "shown/given.txt", "", "");
  EXPECT_EQ(list_.GetItemText(0, 2), "named.txt");
  EXPECT_EQ(list_.GetItemText(1, 2), "given.txt");
}

TEST_F(RoundIconListTest, TheFirstPaintCountsALinePerEntryAndTheRepaintPutsThemSideBySide) {
  for (const char* id : {"u1", "u2", "u3"}) list_.AddEntry(id, "abcd", 0, 0, -1, 0);
  Paint();
  // 3 x 34 = 102. No widths have been measured when the height is first counted, so the entries
  // cannot yet share a line.
  EXPECT_EQ(list_.GetCachedHeight(), 3 * 34) << "each new entry still counts as a line of its own";
  Settle();
  const int w = Px("abcd") + 100;
  EXPECT_EQ(list_.GetCachedHeight(), 34);
  EXPECT_EQ(RectOf(0), CRect(0, 0, w, 34));
  EXPECT_EQ(RectOf(1), CRect(w, 0, 2 * w, 34));
  EXPECT_EQ(RectOf(2), CRect(2 * w, 0, 3 * w, 34));
  // Column 0 keeps the measured width in value1, and the flow is laid out from it.
  EXPECT_EQ(list_.GetCell(1, 0)->value1, w);
  // An entry that continues a line adds no height, so the three rows together come to 34 and not
  // 102.
  EXPECT_EQ(list_.GetRowHeight(nullptr, 1), 0);
}

// One paint already shows the flow: its follow-up only brings the scroll range to it,
// and painting again (scrolled or not) changes no pixel.
TEST_F(RoundIconListTest, OnePaintShowsTheSettledFlowAndItsFollowUpOnlyMovesTheRange) {
  for (int i = 0; i < 12; ++i) {
    list_.AddEntry(QStringLiteral("u%1").arg(i), QStringLiteral("user %1").arg(i), i % 3 == 0, 0, -1, 0);
    list_.AddFileEntry(QStringLiteral("/nowhere/f%1.txt").arg(i), QStringLiteral("f%1.txt").arg(i),
                       QString::number(1500 * i), "key", 0, "", "", "");
  }
  Settle();
  const int settledHeight = list_.GetCachedHeight();
  // The view is 200 high, so scrolling by 40 below needs more than 240 of content to be reachable.
  ASSERT_GT(settledHeight, 240) << "the entries must reach below the view";
  for (const int offset : {0, 40}) {
    SCOPED_TRACE(offset);
    list_.GetScrollView()->ScrollTo(0, offset);
    listtest::PumpFor(5);
    // Clearing the kept widths makes the next paint measure every entry again, as if the list had
    // just been filled.
    for (int row = 0; row < list_.GetRowCount(); ++row) list_.GetCell(row, 0)->value1 = 0;
    Paint();
    // Has to be a copy, not a reference: the list paints into its back buffer again before the two
    // pictures are compared.
    const QImage first = list_.GetScrollView()->BackBuffer();
    const int passes = list_.CountPasses();
    listtest::PumpFor(10);
    // The messages pumped in between include the follow-up of the paint. An equal pass count shows
    // that it adjusted the scroll range without painting.
    EXPECT_EQ(list_.CountPasses(), passes) << "the follow-up paints nothing";
    const int height = list_.GetCachedHeight();
    EXPECT_EQ(list_.GetScrollView()->GetContentHeight(), height + 5);
    if (offset == 0) {
      EXPECT_EQ(height, settledHeight);
    }
    Paint();
    EXPECT_EQ(list_.GetScrollOffset(), offset);
    EXPECT_EQ(list_.GetCachedHeight(), height) << "the repaint finds the range already settled";
    EXPECT_TRUE(list_.GetScrollView()->BackBuffer() == first) << "a repaint draws the same picture";
  }
}

TEST_F(RoundIconListTest, AnEntryThatWouldReachTheClientWidthStartsTheNextLine) {
  CRect view;
  list_.GetScrollView()->GetWindowRect(&view);
  // The width is taken from the scroll view itself, since that is what the flow wraps at, and not
  // from the width the list was created with.
  const int client = view.Width();
  // A group entry is its text plus 85 wide.
  const int w2 = Px("bbbbbbbbbb") + 85;
  // The longest first label that leaves the second on the line, then one letter more.
  CString first = "a";
  while (Px(first + "a") + 85 + w2 < client) first += "a";
  for (const bool longer : {false, true}) {
    list_.ClearAllItems(TRUE);
    const CString label = longer ? first + "a" : first;
    list_.AddGroupEntry("g1", label, 0, 0);
    list_.AddGroupEntry("g2", "bbbbbbbbbb", 0, 0);
    Settle();
    const int w1 = Px(label) + 85;
    ASSERT_EQ(RectOf(0).Width(), w1);
    if (longer) {
      // Reaching the client width exactly already wraps: the second entry stays on the line only
      // while the sum is strictly smaller.
      EXPECT_GE(w1 + w2, client);
      EXPECT_EQ(RectOf(1), CRect(0, 34, w2, 68));
    } else {
      EXPECT_LT(w1 + w2, client);
      EXPECT_EQ(RectOf(1), CRect(w1, 0, w1 + w2, 34));
    }
  }
  // An entry wider than the client is cut to its width less 10.
  list_.ClearAllItems(TRUE);
  list_.AddGroupEntry("wide", CString(200, 'w'), 0, 0);
  Settle();
  EXPECT_EQ(RectOf(0).Width(), client - 10);
}

TEST_F(RoundIconListTest, WidthsPerKindAndPhotosHiddenOnlyInTheEditionThatAllowsIt) {
  const int c = Px("abc");
  const auto widths = [&] {
    list_.ClearAllItems(TRUE);
    list_.AddEntry("u", "abc", 0, 0, -1, 0);
    list_.AddGroupEntry("g", "abc", 0, 0);
    list_.AddFileEntry("/nowhere/abc", "abc", "999", "k", 0, "", "", "");
    Settle();
    // A file's view rectangle ends 20 before the entry does, so 20 is added back to get the width
    // the flow uses.
    return std::vector<int>{RectOf(0).Width(), RectOf(1).Width(), RectOf(2).Width() + 20};
  };
  EXPECT_EQ(widths(), (std::vector<int>{c + 100, c + 85, c + Px("999 Byte") + 100}));
  EXPECT_FALSE(list_.PhotoAreas().empty()) << "the user's missing photo is noted";

  folders_.Installed("Client.ini", "TREE", "HIDE_USER_PHOTO", "Y");
  ClearIniValueCache();
  list_.OnInitialUpdate();
  // The ini value alone changes nothing; the site profile must allow the switch too. Once both are
  // set, the user entry loses the 30 pixels of the photo, going from 100 to 70 beside the text.
  EXPECT_EQ(widths()[0], c + 100) << "other editions keep the photos";
  qv::SiteProfile().With([](SiteProfileValues& p) { p.roundListPhotoSwitch = 1; });
  EXPECT_EQ(widths()[0], c + 70);
  EXPECT_TRUE(list_.PhotoAreas().empty());
  EXPECT_EQ(list_.TooltipAreas().front().text, "u") << "the user keeps its tooltip";
  folders_.Installed("Client.ini", "TREE", "HIDE_USER_PHOTO", "N");
  ClearIniValueCache();
}

// The chosen name's own extension is exchanged for the attachment's wherever it occurs, so
// a.txt.b.txt becomes a.pdf.b.pdf. A name without an extension gets the attachment's appended, and
// an attachment without one leaves the name alone.
TEST(RoundIconListNames, ASaveAsNameKeepsTheAttachmentsExtension) {
  const struct {
    const char* chosen;
    const char* extension;
    const char* saved;
  } cases[] = {{"report.txt", ".pdf", "report.pdf"}, {"report", ".pdf", "report.pdf"},
               {"report.pdf", ".pdf", "report.pdf"}, {"notes", "", "notes"},
               {"a.txt.b.txt", ".pdf", "a.pdf.b.pdf"}};
  for (const auto& c : cases)
    EXPECT_EQ(CURoundIconList::KeepAttachmentExtension(c.chosen, c.extension), c.saved) << c.chosen;
}

// The information is split at # into a name and two further pieces. Each further piece becomes
// four stars whatever its length, and an empty or absent piece disappears together with its
// parentheses. A public user keeps the label passed to AddEntry.
TEST_F(RoundIconListTest, UsersWhoseInformationIsNotPublicAreLabelledWithMaskedPieces) {
  folders_.Installed("Client.ini", "TREE", "USE_USER_INFO_PUBLIC", "Y");
  ClearIniValueCache();
  const struct {
    const char* id;
    const char* info;
    int isPublic;
    const char* label;
  } cases[] = {{"p1", "홍길동#과장#개발팀", 0, "홍길동 ****(****)"},
               {"p2", "홍길동##개발팀", 0, "홍길동 (****)"},
               {"p3", "홍길동#과장", 0, "홍길동 ****"},
               {"p4", "홍길동#과장#개발팀", 1, "shown"}};
  for (const auto& c : cases) {
    User user;
    user.id = c.id;
    user.info = QString::fromUtf8(c.info);
    user.infoPublic = c.isPublic;
    CDBEmulator::GetInstance().Directory().PutUser(user);
    list_.AddEntry(c.id, "shown", 0, 0, -1, 0);
  }
  for (int row = 0; row < 4; ++row) EXPECT_EQ(list_.UserLabel(row), QString::fromUtf8(cases[row].label)) << row;
  // The directory is shared by the whole process, so these users must not be left for other tests.
  CDBEmulator::GetInstance().Directory().Clear();
  folders_.Installed("Client.ini", "TREE", "USE_USER_INFO_PUBLIC", "N");
  ClearIniValueCache();
}

TEST_F(RoundIconListTest, AQuietPaintAsksOnceASecondLaterForEachMissingPhoto) {
  // Photos come from the file server, never from the messenger port.
  ServerAddresses addresses;
  // Server and proxy get different values so that the expected address below can only match if it
  // was built from the proxy pair.
  addresses.serverHost = "10.0.0.5";
  addresses.serverPort = 20000;
  addresses.proxyHost = "10.0.0.6";
  addresses.proxyPort = 20001;
  qv::SetServerAddresses(addresses);
  ClearPhotoRequests();
  list_.AddEntry("lee", "lee", 0, 0, -1, 0);
  list_.AddEntry("park", "park", 0, 0, -1, 0);
  Settle();
  ASSERT_TRUE(listtest::PumpUntil([] { return PendingPhotoRequests().size() == 2; }, 3000));
  EXPECT_EQ(PendingPhotoRequests()[0].id, "lee");
  EXPECT_EQ(PendingPhotoRequests()[0].url, UserPhotoAddress("http://10.0.0.6:20001/lee.jpg", "lee"));
  qv::SetServerAddresses(ServerAddresses{});
  Settle();
  // Fires the photo timer by hand instead of waiting for it. The photos are still missing at this
  // point, so only the list's own record of what it asked for keeps the queue at two.
  list_.SendMessage(WM_TIMER, CURoundIconList::kPhotoTimer, 0);
  EXPECT_EQ(PendingPhotoRequests().size(), 2u) << "each photo is asked for once";
  ClearPhotoRequests();
}

// Steps are 1000, not 1024, and digits are dropped, not rounded: 4294967296 is 4.29 GB and shows
// 4.2 GB. Bytes and KB have no decimal, MB and GB have one. Text that is not a number counts as 0.
TEST_F(RoundIconListTest, FileSizesAreDecimalUnitsTruncated) {
  const struct {
    const char* bytes;
    const char* text;
  } cases[] = {{"0", "0 Byte"},         {"999", "999 Byte"},     {"1000", "1 KB"},
               {"999999", "999 KB"},    {"1234567", "1.2 MB"},   {"999999999", "999.9 MB"},
               {"5000000000", "5.0 GB"}, {"4294967296", "4.2 GB"}, {"junk", "0 Byte"}};
  for (const auto& c : cases) EXPECT_EQ(CURoundIconList::FormatFileSize(c.bytes), c.text) << c.bytes;
}

// The progress fill is the highlight capsule's left part: on the capsule's top line,
// pixels left of (W - 2) x p / 100 change colour and those right of it do not.
TEST_F(RoundIconListTest, ProgressFillsItsShareOfTheCapsuleAndAFileOnDiskIsFull) {
  qvtest::TempDir temp;
  const QString present = temp.File("present.txt");
  {
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  list_.AddFileEntry("/nowhere/report.pdf", "report.pdf", "2000", "", 0, "", "", "");
  Settle();
  const CRect rect = RectOf(0);
  // The view rectangle is 20 short of the full entry, and DrawFileItem expects the full width.
  const int full = rect.Width() + 20;
  const int y = rect.top + 6;
  const QImage before = list_.GetScrollView()->BackBuffer();
  EXPECT_EQ(list_.GetItemText(0, 5), "N");

  for (const int percent : {37, 100}) {
    CImageDC canvas;
    // Each percent is drawn over the same finished picture, so any pixel that differs afterwards
    // comes from the fill.
    canvas.CreateFromImage(before);
    list_.DrawFileItem(&canvas, 0, CRect(rect.left, rect.top, rect.left + full, rect.bottom), percent);
    const QImage after = canvas.Image();
    // With a full width of 200, 37 percent gives 198 x 37 / 100 = 73 and 100 percent gives 198.
    const int fill = (full - 2) * percent / 100;
    EXPECT_NE(after.pixel(rect.left + 8, y), before.pixel(rect.left + 8, y)) << percent;
    // At 100 percent the fill would run past the capsule, so the probe is held back: for a width
    // of 200, min(198, 176) - 3 = 173.
    const int inside = rect.left + std::min(fill, full - 24) - 3;  // the capsule ends 20 before the entry
    EXPECT_NE(after.pixel(inside, y), before.pixel(inside, y)) << percent;
    if (percent < 100) {
      EXPECT_EQ(after.pixel(rect.left + fill + 3, y), before.pixel(rect.left + fill + 3, y));
    }
    // Drawing any progress turns the cell from N to Y, at 37 percent as well as at 100.
    EXPECT_EQ(list_.GetItemText(0, 5), "Y");
  }
  CImageDC zero;
  zero.CreateFromImage(before);
  list_.DrawFileItem(&zero, 0, CRect(rect.left, rect.top, rect.left + full, rect.bottom), 0);
  // Zero percent draws no fill at all, not even at the capsule's left end.
  EXPECT_EQ(zero.Image().pixel(rect.left + 8, y), before.pixel(rect.left + 8, y));

  SessionConfig().downloadFilePath.store(1);
  list_.AddFileEntry(present, "present.txt", "0", "", 0, "", "", "");
  Settle();
  EXPECT_EQ(list_.GetItemText(1, 5), "Y") << "a file on disk is drawn full";
}

TEST_F(RoundIconListTest, ButtonsFollowTheFileState) {
  qvtest::TempDir temp;
  const QString onDisk = temp.File("here.txt");
  const QString onDiskToo = temp.File("here2.txt");
  for (const QString& path : {onDisk, onDiskToo}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
  }
  SessionConfig().downloadFilePath.store(1);
  // The per-note folder of key "got" already holds the display name at the right size.
  const QString noteFolder = QDir(GetMessageDownloadFolder()).filePath("got");
  QDir().mkpath(noteFolder);
  {
    QFile file(noteFolder + "/fetched.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1234");
  }
  list_.AddFileEntry(onDisk, "here.txt", "3", "", 0, "", "", "");                // on disk, no key: delete
  // The 2 goes after the extension, giving here.txt2, which does not exist; the file made above is
  // here2.txt.
  list_.AddFileEntry(onDisk + "2", "x.txt", "3", "", 0, "", "", "");             // missing, no key: delete
  list_.AddFileEntry("/nowhere/y.txt", "y.txt", "3", "key", 0, "", "", "");      // missing, key: download
  list_.AddFileEntry("/nowhere/fetched.txt", "fetched.txt", "4", "got", 0, "", "", "");  // downloaded: none
  list_.AddFileEntry(onDiskToo, "here2.txt", "3", "k2", 0, "", "", "");   // on disk, key: none
  list_.AddEntry("kim2", "n", 1, 0, -1, 0);                                       // removable user: delete
  Settle();
  std::map<int, int> kinds;
  for (const auto& area : list_.ButtonAreas()) kinds[area.row] = area.kind;
  // Kind 1 is download and 2 is delete. Rows 3 and 4 are absent because a file that has a key and
  // is already at hand offers neither.
  EXPECT_EQ(kinds, (std::map<int, int>{{0, 2}, {1, 2}, {2, 1}, {5, 2}}));
  // This folder lies in the message download folder, outside the temporary directory, so it has to
  // be removed here.
  QDir(noteFolder).removeRecursively();
}

TEST_F(RoundIconListTest, ClicksSelectFilesOnlyAndShiftTakesTheEntriesBetween) {
  list_.AddFileEntry("/f/0", "0", "1", "", 0, "", "", "");
  list_.AddEntry("u", "u", 0, 0, -1, 0);
  list_.AddFileEntry("/f/2", "2", "1", "", 0, "", "", "");
  list_.AddFileEntry("/f/3", "3", "1", "", 0, "", "", "");
  const struct {
    UINT key;  // 0: a plain click
    int row;
    std::vector<int> selected;
  } steps[] = {
      {0, 1, {}},                        // a user is not selected
      {0, 2, {2}},                       // plain: the only selection
      {VK_SHIFT, 0, {0, 1, 2}},          // shift: from the anchor, the user between included
      {VK_CONTROL, 3, {0, 1, 2, 3}},     // left Ctrl adds
      {VK_CONTROL, 0, {1, 2, 3}},        // and takes out again
  };
  for (const auto& step : steps) {
    // Every step starts with no key held, so the Shift of one step cannot reach into the next.
    qv::ResetKeyStates();
    if (step.key != 0) qv::NoteKeyDown(step.key, qv::KeySide::kLeft);
    list_.ClickEntry(step.row);
    std::vector<int> got = Selected();
    // The selection is compared as a set; the order in which rows were selected does not matter
    // here.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, step.selected) << "row " << step.row;
  }
  qv::ResetKeyStates();
  list_.SendMessage(UM_LIST_SELECT, 0, 2);  // a gesture over several rows is refused
  std::vector<int> kept = Selected();
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<int>{1, 2, 3}));
  listtest::PumpFor(10);
  const auto clicks = parent_.Of(UM_ROUND_FILE_CLICKED);
  // Of the five clicks only the plain one on a file is reported, with its row in wParam. The click
  // on the user and those with Shift or Ctrl send nothing.
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].wParam, 2u);
}

TEST_F(RoundIconListTest, TheRubberBandSelectsTheEntriesItTouchesAndCtrlKeepsTheEarlierOnes) {
  for (const char* id : {"u1", "u2", "u3"}) list_.AddEntry(id, "abcd", 0, 0, -1, 0);
  Settle();
  const CRect second = RectOf(1);
  // The band ends three pixels inside the second entry, so touching is enough to select. Unlike a
  // click, it selects users too.
  list_.SetRubberBand(TRUE, CPoint(2, 2), CPoint(second.left + 3, 20));
  // The selection under the band is worked out while painting, so it can be read only after a
  // redraw.
  list_.redraw();
  std::vector<int> got = Selected();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int>{0, 1}));
  EXPECT_TRUE(list_.RubberBandChangedSelection());
  const QImage& picture = list_.GetScrollView()->BackBuffer();
  int red = 0;
  for (int y = 2; y <= 20; ++y)
    for (const int x : {second.left + 2, second.left + 3, second.left + 4})
      if (picture.pixel(x, y) == qRgb(255, 0, 0)) ++red;
  EXPECT_GT(red, 0) << "the frame's right edge is drawn in red";
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  // This band touches the third entry alone, so rows 0 and 1 can only come from the earlier
  // selection that Ctrl keeps.
  list_.SetRubberBand(TRUE, CPoint(RectOf(2).left + 2, 2), CPoint(RectOf(2).left + 4, 4));
  list_.redraw();
  got = Selected();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2}));
  qv::ResetKeyStates();
  list_.SetRubberBand(FALSE, CPoint(-1, -1), CPoint(-1, -1));
}

TEST_F(RoundIconListTest, CtrlASelectsEveryFileOnlyWhenClickedFileIsSelectAndArrowsMoveTheCursor) {
  list_.AddFileEntry("/f/0", "0", "1", "", 0, "", "", "");
  list_.AddEntry("u", "u", 0, 0, -1, 0);
  list_.AddFileEntry("/f/2", "2", "1", "", 0, "", "", "");
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  MSG msg{};
  msg.message = WM_KEYDOWN;
  // 65 is the key code of A; Ctrl is taken from the noted key state, not from the message.
  msg.wParam = 65;
  list_.PreTranslateMessage(&msg);
  EXPECT_TRUE(Selected().empty()) << "CLICKED_FILE is EXECUTE by default";
  folders_.Installed("Client.ini", "CLIENT", "CLICKED_FILE", "SELECT");
  ClearIniValueCache();
  list_.PreTranslateMessage(&msg);
  std::vector<int> got = Selected();
  std::sort(got.begin(), got.end());
  // Row 1 is a user, which Ctrl+A passes over.
  EXPECT_EQ(got, (std::vector<int>{0, 2}));
  folders_.Installed("Client.ini", "CLIENT", "CLICKED_FILE", "EXECUTE");
  ClearIniValueCache();
  // Ctrl is released so that the arrow keys below act on their own.
  qv::ResetKeyStates();

  // 40 is Down, 39 Right and 37 Left. With no cursor yet, the first press lands on row 0; three
  // times Right then gives 1, 2 and 2 again.
  EXPECT_TRUE(list_.OnListKeyDown(40));
  EXPECT_EQ(list_.GetCursorRow(), 0);
  EXPECT_TRUE(list_.OnListKeyDown(39));
  EXPECT_TRUE(list_.OnListKeyDown(39));
  EXPECT_TRUE(list_.OnListKeyDown(39));
  EXPECT_EQ(list_.GetCursorRow(), 2) << "stops at the last row";
  // Moving the cursor replaces the selection: row 0, selected by Ctrl+A before, is no longer in
  // it.
  EXPECT_EQ(Selected(), std::vector<int>{2});
  EXPECT_TRUE(list_.OnListKeyDown(37));
  EXPECT_EQ(list_.GetCursorRow(), 1);
  // A key the list does not handle is reported as such, so the caller can pass it on.
  EXPECT_FALSE(list_.OnListKeyDown('Q'));
}

}  // namespace
