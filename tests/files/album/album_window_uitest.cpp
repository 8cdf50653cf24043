// The album window: made through the secondary-window creator in both modes, its
// layout at 800 x 600 and maximised, the buttons per mode and setting, the items it
// shows (local, fetched from the file server, expired), the downloads that no longer
// belong to the shown item, Escape, save as and print.
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QImageReader>

#include "album_fixture.h"
#include "common/open_window_list.h"
#include "common/secondary_windows.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/user_folders.h"
#include "common/window_kinds.h"
#include "files/album/album_item.h"
#include "files/album/album_messages.h"
#include "files/album/album_window.h"
#include "net/file_transfer_messages.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "support/scripted_file_server.h"

namespace albumtest {
namespace {

// Builds real album windows through the secondary-window creator and checks them from outside:
// where the controls lie, what the view reports and what is left on disk. A test writes its
// pictures first, opens a window with Open or OpenRoom, sends commands or messages to the view and
// then pumps events until the expected state appears, because pictures load and windows close
// after the call that starts them. Settings, the site code and the save and print hooks are shared
// by the whole program, so SetUp and TearDown bring them back to a known state around each test.
class AlbumWindowTest : public AlbumTest {
 protected:
  void SetUp() override {
    AlbumTest::SetUp();
    // Values read by an earlier test may still be cached, so the cache is emptied before a window
    // asks for a setting.
    ClearIniValueCache();
    InstallAlbumWindowCreator();
  }
  // The album windows go first, while the creator and the hooks still stand, and the pump lets
  // their closing messages run. The hooks must then be cleared because they capture locals of the
  // test body by reference, and those are gone by now. The base class comes last, mirroring SetUp.
  void TearDown() override {
    for (IOpenFrame* frame : OpenFrameWindows())
      if (frame->GetWindowKind() == WINDOW_KIND_ALBUM) ::DestroyWindow(frame->GetFrameHwnd());
    qvtest::PumpFor(20);
    SetSecondaryWindowCreator(SecondaryWindow::Album, {});
    SetAlbumPrintFunction(nullptr);
    SetAlbumSaveNameFunction(nullptr);
    SetSiteCode(CString());
    ClearIniValueCache();
    AlbumTest::TearDown();
  }
  // Returns null when the creator makes no window or one of another type, so callers assert the
  // result before using it. The pump after showing lets the messages posted during creation run.
  CAlbumWindow* Open(const ALBUM_OPEN& open) {
    CWnd* window = CreateSecondaryWindow(SecondaryWindow::Album, {CRect(0, 0, 800, 600), nullptr, open});
    auto* album = dynamic_cast<CAlbumWindow*>(window);
    if (album != nullptr) album->ShowWindow(SW_SHOW);
    qvtest::PumpFor(30);
    return album;
  }
  // Names run parallel to the items, as "이서연#과장#0", "이서연#과장#1" and so on. The room key is fixed to
  // "kim_lee", which is what the tests pass to FindAlbumWindow. The closing 1 allows saving; an
  // empty selection leaves the choice of picture to the window.
  CAlbumWindow* OpenRoom(const CStringArray& items, const CString& selected = CString()) {
    CStringArray names;
    for (qsizetype i = 0; i < items.size(); ++i) names << QStringLiteral(u"이서연#과장#%1").arg(i);
    return Open(ALBUM_OPEN::Album(items, names, "kim_lee", selected, 1));
  }
  // Converts from screen coordinates to those of the control's parent, so the expected rectangles
  // don't depend on where the window stands on the screen.
  static CRect Placed(CWnd* control) {
    CRect rect;
    control->GetWindowRect(&rect);
    control->GetParent()->ScreenToClient(&rect);
    return rect;
  }
  // A button that the mode never made counts as not visible, just like a hidden one. A test that
  // must tell the two apart compares Button(id) with null itself.
  static bool Visible(CAlbumView& view, UINT id) {
    CUSkinButton* button = view.Button(id);
    return button != nullptr && button->IsWindowVisible();
  }
  // A thumbnail in the chat temp folder and, when wanted, its full-size picture.
  CString Thumbnail(const CString& stem, QRgb colour, bool withPicture) {
    // The "[THUMBNAIL]" mark is what leads the window from this item to the full picture: stem
    // "a1" gives "[THUMBNAIL]a1.png" in the temp folder and "a1.png" in the download folder. The
    // sizes differ, 40 x 30 against 400 x 300, so a test can tell which of the two is shown.
    const CString item = qv::JoinPath(GetTalkTempFolder(), "[THUMBNAIL]" + stem + ".png");
    WritePicture(qv::NativePath(item), 40, 30, colour, colour, "PNG");
    if (withPicture)
      WritePicture(qv::NativePath(qv::JoinPath(GetTalkDownloadFolder(), stem + ".png")), 400, 300, colour, colour,
                   "PNG");
    return item;
  }
};

TEST_F(AlbumWindowTest, AnAlbumOpensAtTheLastPictureByDefaultUnderItsRoomKey) {
  const CStringArray items{Thumbnail("a1", qRgb(200, 0, 0), true), Thumbnail("a2", qRgb(0, 200, 0), true)};
  CAlbumWindow* album = OpenRoom(items);
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(FindAlbumWindow("kim_lee"), static_cast<IOpenFrame*>(album));
  EXPECT_EQ(album->GetWindowKind(), WINDOW_KIND_ALBUM);
  CAlbumView& view = album->View();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view.Picture().GetState() == CAlbumImageViewer::kShown; }));
  // The strip counts from 0 and the counter text from 1, so index 1 of two items reads "2 / 2".
  EXPECT_EQ(view.Strip().GetSelectedIndex(), 1);
  EXPECT_EQ(view.Counter().GetText(), QStringLiteral("2 / 2"));
  // The title takes the sender's name up to the first "#": "이서연#과장#1" gives "이서연".
  EXPECT_EQ(view.TitleText(), QStringLiteral(u"이서연님의 사진"));
  EXPECT_EQ(album->GetWindowText(), view.TitleText());
  EXPECT_EQ(QFileInfo(view.Picture().GetPicturePath()).fileName(), QStringLiteral("a2.png"));
  EXPECT_EQ(view.ShownFileName(), QStringLiteral("a2.png"));

  // Another click of the room: the same window shows the first picture.
  album->ShowAlbumItem(QStringLiteral(u"김민수#대리"), items[0]);
  // The title checked below must come from the name handed to ShowAlbumItem, since the list the
  // window was opened with holds "이서연" for both items.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view.Strip().GetSelectedIndex() == 0; }));
  EXPECT_EQ(view.Counter().GetText(), QStringLiteral("1 / 2"));
  EXPECT_EQ(view.TitleText(), QStringLiteral(u"김민수님의 사진"));
  EXPECT_EQ(QFileInfo(view.Picture().GetPicturePath()).fileName(), QStringLiteral("a1.png"));
}

TEST_F(AlbumWindowTest, AnEmptyAlbumShowsZeroOfZeroAndAnUnknownItemShowsNothing) {
  CAlbumWindow* empty = Open(ALBUM_OPEN::Album({}, {}, "room_e", CString(), 1));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->View().Counter().GetText(), QStringLiteral("0 / 0"));
  EXPECT_EQ(empty->View().Strip().GetItemCount(), 0);
  EXPECT_EQ(empty->View().Picture().GetState(), CAlbumImageViewer::kEmpty);
  // A selection that isn't in the list must not fall back to the last picture as an empty
  // selection does. The index stays -1 and no picture is loaded, though the album does hold one
  // item.
  CAlbumWindow* unknown = Open(ALBUM_OPEN::Album({Thumbnail("u1", qRgb(1, 2, 3), true)}, {"x"}, "room_u",
                                                 QStringLiteral("/nowhere/[THUMBNAIL]zz.png"), 1));
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->View().Strip().GetSelectedIndex(), -1);
  EXPECT_EQ(unknown->View().Picture().GetState(), CAlbumImageViewer::kEmpty);
}

TEST_F(AlbumWindowTest, TheLayoutOfBothModesAt800x600AndMaximised) {
  CAlbumWindow* album = OpenRoom({Thumbnail("l1", qRgb(9, 9, 9), true)});
  ASSERT_NE(album, nullptr);
  CAlbumView& view = album->View();
  // The view leaves a border of one pixel on each side of the 800 x 600 frame, which gives the 798
  // x 598 used as W and H below.
  EXPECT_EQ(Placed(&view), CRect(1, 1, 799, 599));
  const int W = 798, H = 598;
  // With H = 598 the strip covers rows 504 to 574 and the bar starts right where it ends.
  EXPECT_EQ(Placed(&view.Strip()), CRect(135, H - 94, W - 135, H - 24));
  EXPECT_EQ(Placed(&view.Bar()), CRect(135, H - 24, W - 135, H - 10));
  EXPECT_EQ(Placed(&view.Picture()), CRect(41, 35, W - 41, H - 139));
  // The counter is 52 wide around the middle, 373 to 425. The two small step buttons sit against
  // it: the next one starts at its right edge, the previous one 16 pixels before its left edge.
  EXPECT_EQ(Placed(&view.Counter()), CRect(W / 2 - 26, H - 128, W / 2 + 26, H - 112));
  EXPECT_EQ(Placed(view.Button(CAlbumView::kPreviousCount)).TopLeft(), CPoint(W / 2 - 42, H - 128));
  EXPECT_EQ(Placed(view.Button(CAlbumView::kNextCount)).TopLeft(), CPoint(W / 2 + 26, H - 128));
  // H - 174 is the height of the picture area, 459 - 35 = 424, so the large arrows start at 212 +
  // 16 = 228.
  EXPECT_EQ(Placed(view.Button(CAlbumView::kPreviousLarge)).TopLeft(), CPoint(10, (H - 174) / 2 + 16));
  EXPECT_EQ(Placed(view.Button(CAlbumView::kNextLarge)).TopLeft(), CPoint(W - 41, (H - 174) / 2 + 16));
  // The width comes from the button's own image, so a changed skin image moves the right edge
  // without breaking the test.
  EXPECT_EQ(Placed(view.Button(CAlbumView::kList)), CRect(40, H - 70, 40 + view.Button(CAlbumView::kList)->GetImageWidth(), H - 45));
  EXPECT_EQ(Placed(view.Button(CAlbumView::kClose)), CRect(W - 27, 10, W - 10, 27));
  EXPECT_EQ(Placed(view.Button(CAlbumView::kMaximize)), CRect(W - 44, 10, W - 27, 27));
  // The tool bar is checked as two chains, one from the left edge and one leftwards from the save
  // button. Apart from the two ends only gaps are compared, 0 or 10 pixels, so the widths of the
  // buttons may change.
  const CRect save = Placed(view.Button(CAlbumView::kSave));
  EXPECT_EQ(save.right, W - 10);
  EXPECT_EQ(save.top, H - 134);
  const CRect actual = Placed(view.Button(CAlbumView::kActualSize));
  EXPECT_EQ(actual.TopLeft(), CPoint(10, H - 134));
  EXPECT_EQ(Placed(view.Button(CAlbumView::kFit)).left, actual.right);
  EXPECT_EQ(Placed(view.Button(CAlbumView::kZoomIn)).left, Placed(view.Button(CAlbumView::kFit)).right + 10);
  EXPECT_EQ(Placed(view.Button(CAlbumView::kRotateRight)).right, save.left - 10);
  EXPECT_EQ(Placed(view.Button(CAlbumView::kRotateLeft)).right, Placed(view.Button(CAlbumView::kRotateRight)).left);
  EXPECT_EQ(Placed(view.Button(CAlbumView::kPrint)).right, Placed(view.Button(CAlbumView::kRotateLeft)).left - 10);
  // The tool bar and the line of the drawing.
  const QImage shot = view.GetWidget()->grab().toImage();
  // Rectangles exclude their bottom row, so H - 139 = 459 is the first row below the picture area.
  EXPECT_EQ(shot.pixel(400, H - 139), qRgb(0x12, 0x12, 0x12));
  EXPECT_EQ(shot.pixel(400, H - 101), qRgb(0x4E, 0x4E, 0x4E));
  EXPECT_EQ(shot.pixel(400, 2), qRgb(255, 255, 255));  // the title bar
  // Column 20 lies left of the picture area, which starts at 41, so this reads the view's own
  // background.
  EXPECT_EQ(shot.pixel(20, 100), qRgb(0x23, 0x23, 0x23));

  view.SendMessage(WM_COMMAND, CAlbumView::kMaximize, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Visible(view, CAlbumView::kRestore); }));
  // The restore button may show before the new size has settled, so the rectangles are read only
  // after another short pump.
  qvtest::PumpFor(30);
  EXPECT_FALSE(Visible(view, CAlbumView::kMaximize));
  CRect client;
  view.GetClientRect(&client);
  // The maximised size depends on the screen, so it is measured and put into the same formulas as
  // W and H.
  const int MW = client.Width(), MH = client.Height();
  EXPECT_EQ(Placed(&view.Strip()), CRect(135, MH - 94, MW - 135, MH - 24));
  EXPECT_EQ(Placed(&view.Picture()), CRect(41, 35, MW - 41, MH - 139));
  EXPECT_EQ(Placed(view.Button(CAlbumView::kRestore)), CRect(MW - 44, 10, MW - 27, 27));
  view.SendMessage(WM_COMMAND, CAlbumView::kRestore, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Visible(view, CAlbumView::kMaximize); }));
  EXPECT_FALSE(Visible(view, CAlbumView::kRestore));

  const QString path = WritePicture(Temp("one.png"), 100, 80, qRgb(3, 3, 3), qRgb(3, 3, 3), "PNG");
  CAlbumWindow* single = Open(ALBUM_OPEN::Picture(path, QStringLiteral(u"사진 하나"), 1));
  ASSERT_NE(single, nullptr);
  // Without the strip and its counter the picture area reaches 90 pixels further down, to 549 in
  // place of 459. The tool bar and the drawn line move by the same 90, from H - 134 to H - 44 and
  // from H - 101 to H - 11.
  EXPECT_EQ(Placed(&single->View().Picture()), CRect(41, 35, W - 41, H - 49));
  EXPECT_EQ(Placed(single->View().Button(CAlbumView::kActualSize)).top, H - 44);
  const QImage singleShot = single->View().GetWidget()->grab().toImage();
  EXPECT_EQ(singleShot.pixel(400, H - 49), qRgb(0x12, 0x12, 0x12));
  EXPECT_EQ(singleShot.pixel(400, H - 11), qRgb(0x4E, 0x4E, 0x4E));
}

TEST_F(AlbumWindowTest, TheButtonsFollowTheModeThePrintSettingSaveAllowedAndTheSite) {
  const CString path = WritePicture(Temp("b.png"), 10, 10, 0, 0, "PNG");
  // In single-picture mode these buttons are not created at all, so code that reaches for one of
  // them there must expect null.
  const UINT albumOnly[] = {CAlbumView::kList, CAlbumView::kPreviousDouble, CAlbumView::kNextDouble,
                            CAlbumView::kPreviousCount, CAlbumView::kNextCount, CAlbumView::kPreviousLarge,
                            CAlbumView::kNextLarge};
  // These show in both modes as long as saving is allowed and printing isn't switched off. The
  // restore button is left out because it takes the place of the maximise button only while the
  // window is maximised.
  const UINT always[] = {CAlbumView::kMinimize, CAlbumView::kMaximize, CAlbumView::kClose,
                         CAlbumView::kActualSize, CAlbumView::kFit, CAlbumView::kZoomIn,
                         CAlbumView::kZoomOut, CAlbumView::kRotateLeft, CAlbumView::kRotateRight,
                         CAlbumView::kPrint, CAlbumView::kSave};
  CAlbumWindow* album = OpenRoom({path});
  CAlbumWindow* single = Open(ALBUM_OPEN::Picture(path, "t", 1));
  ASSERT_TRUE(album != nullptr && single != nullptr);
  for (UINT id : albumOnly) {
    EXPECT_TRUE(Visible(album->View(), id)) << id;
    EXPECT_EQ(single->View().Button(id), nullptr) << id;
  }
  for (UINT id : always) {
    EXPECT_TRUE(Visible(album->View(), id)) << id;
    EXPECT_TRUE(Visible(single->View(), id)) << id;
  }
  EXPECT_FALSE(Visible(album->View(), CAlbumView::kRestore));
  EXPECT_EQ(album->View().Button(CAlbumView::kClose)->GetText(), CString());
  // The four leading spaces are part of the caption and push its letters to the right of the icon.
  EXPECT_EQ(album->View().Button(CAlbumView::kSave)->GetText(), QStringLiteral(u"    저장"));

  folders_.Installed("Client.ini", "CLIENT", "USE_PRINT", "N");
  // Without this the next window could still get the print setting cached before the file was
  // changed.
  ClearIniValueCache();
  CAlbumWindow* noPrint = Open(ALBUM_OPEN::Picture(path, "t", 0));  // a profile photo
  ASSERT_NE(noPrint, nullptr);
  EXPECT_FALSE(Visible(noPrint->View(), CAlbumView::kPrint));
  EXPECT_FALSE(Visible(noPrint->View(), CAlbumView::kSave));
  // The last argument rules the save button in an album as well, not just for a single picture.
  CAlbumWindow* noSaveAlbum = Open(ALBUM_OPEN::Album({path}, {"x"}, "room_s", CString(), 0));
  ASSERT_NE(noSaveAlbum, nullptr);
  EXPECT_FALSE(Visible(noSaveAlbum->View(), CAlbumView::kSave));

  // Both windows are opened with saving allowed, so the save button missing from the single
  // picture is due to the site code alone. The album keeps its button.
  SetSiteCode("SITE37");
  CAlbumWindow* site37Single = Open(ALBUM_OPEN::Picture(path, "t", 1));
  CAlbumWindow* site37Album = Open(ALBUM_OPEN::Album({path}, {"x"}, "room_37", CString(), 1));
  ASSERT_TRUE(site37Single != nullptr && site37Album != nullptr);
  EXPECT_FALSE(Visible(site37Single->View(), CAlbumView::kSave));
  EXPECT_TRUE(Visible(site37Album->View(), CAlbumView::kSave));
}

TEST_F(AlbumWindowTest, ItemsResolveToTheirFoldersStemsAndServerNames) {
  // An empty stem marks an item that can't be fetched; its other expected fields are then not
  // looked at.
  struct Case {
    CString item;
    CString folder;
    CString stem;
    CString localName;
  };
  // The first case drops both the mark and the copy number: "[THUMBNAIL]abc(2).jpg" becomes stem
  // "abc" and file "abc.jpg". A "Team" folder in the path selects the team download folder. Only
  // the "[THUMBNAIL]" mark is removed, so "[RTF]" stays part of the stem, and an item without that
  // mark is left to its own path.
  const Case cases[] = {
      {"C:\\dl\\[THUMBNAIL]abc(2).jpg", GetTalkDownloadFolder(), "abc", "abc.jpg"},
      {"/x/Team/[THUMBNAIL]t1.png", GetTeamTalkDownloadFolder(), "t1", "t1.png"},
      {"/x/temp/[THUMBNAIL][RTF]r1.png", GetTalkDownloadFolder(), "[RTF]r1", "[RTF]r1.png"},
      {"/x/temp/[RTF]r2.png", CString(), CString(), CString()},
  };
  for (const Case& c : cases) {
    const AlbumItemTarget target = ResolveAlbumItem(c.item);
    if (c.stem.isEmpty()) {
      EXPECT_FALSE(target.fetchable) << c.item.toStdString();
      EXPECT_EQ(target.localPath, c.item);
      continue;
    }
    EXPECT_TRUE(target.fetchable);
    EXPECT_EQ(target.folder, c.folder) << c.item.toStdString();
    EXPECT_EQ(target.stem, c.stem);
    EXPECT_EQ(target.localPath, qv::JoinPath(c.folder, c.localName));
  }
  EXPECT_EQ(AlbumSenderName(QStringLiteral(u"이서연#과장")), QStringLiteral(u"이서연"));
  // With nothing before the "#" there is no name to cut out, so the text is kept whole and the
  // title doesn't end up without a sender.
  EXPECT_EQ(AlbumSenderName("#lead"), QStringLiteral("#lead"));
  EXPECT_EQ(AlbumTitleFor(QStringLiteral(u"이서연")), QStringLiteral(u"이서연님의 사진"));
}

// The missing picture is asked for under its stem; the server ends the transfer
// short. Before the mend the cut-off part stayed under the picture's name and was
// later shown as the whole picture.
TEST_F(AlbumWindowTest, AMissingPictureIsAskedForByItsStemAndAFailedTransferLeavesNoFile) {
  // The reply announces 1000 bytes but only 400 follow, so the transfer ends 600 short.
  qvtest::ScriptedFileServer server({"ready\tabc\t1000\f", "<read>", QByteArray(400, 'x')});
  const qvtest::FileServerPointedAt pointed(server.Port());
  const CString item = qv::JoinPath(GetTalkTempFolder(), "[THUMBNAIL]abc(2).jpg");
  // Only the thumbnail is written. The download folder holds no "abc.jpg", which is what makes the
  // window turn to the server.
  WritePicture(qv::NativePath(item), 40, 30, qRgb(5, 5, 5), qRgb(5, 5, 5), "JPG");
  CAlbumWindow* album = Open(ALBUM_OPEN::Album({item}, {QStringLiteral(u"이서연#과장")}, "room_d", item, 1));
  ASSERT_NE(album, nullptr);
  CAlbumView& view = album->View();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view.Picture().GetState() == CAlbumImageViewer::kExpired; }));
  server.Finish();
  // The request carries "abc" and not "abc(2)", since the copy number belongs to the local file
  // name and not to the server's.
  EXPECT_TRUE(server.Received().startsWith("GETA\tabc\tabc\tM"));
  EXPECT_EQ(view.TitleText(), QStringLiteral(u"이서연님의 사진"));
  // Both names are checked, the one built from the stem and the one with the copy number, so a
  // leftover is found whichever of them it was written under.
  EXPECT_FALSE(QFile::exists(qv::NativePath(qv::JoinPath(GetTalkDownloadFolder(), "abc.jpg"))));
  EXPECT_FALSE(QFileInfo::exists(qv::NativePath(qv::JoinPath(GetTalkDownloadFolder(), "abc(2).jpg"))));
}

// Before the mend the last download to finish won: a slow earlier picture showed
// under the title of the item chosen after it.
TEST_F(AlbumWindowTest, ADownloadOfAnItemNoLongerShownOnlyStaysOnDisk) {
  const CString first = qv::JoinPath(GetTalkTempFolder(), "[THUMBNAIL]slow.png");
  const CString second = Thumbnail("now", qRgb(0, 0, 200), true);
  // The second item is chosen at once, so the first one is in the list but not on show when its
  // messages arrive.
  CAlbumWindow* album = OpenRoom({first, second}, second);
  ASSERT_NE(album, nullptr);
  CAlbumView& view = album->View();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view.Picture().GetState() == CAlbumImageViewer::kShown; }));
  const CString late = WritePicture(Temp("slow.png"), 30, 30, qRgb(200, 0, 0), qRgb(200, 0, 0), "PNG");
  // The message carries the stem "slow" while the view shows "now". Taking it would replace the
  // shown picture with a progress display.
  qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_DOWNLOAD_PROGRESS, 50, std::make_unique<CString>("slow"));
  EXPECT_EQ(view.Picture().GetState(), CAlbumImageViewer::kShown);
  // Sent and not posted, so the view has dealt with it by the next line and no pump is needed
  // before the checks.
  qv::SendOwned(view.GetSafeHwnd(), UM_DOWNLOAD_DONE, std::make_unique<TransferEnd>(TransferEnd{late, "slow"}));
  EXPECT_EQ(QFileInfo(view.Picture().GetPicturePath()).fileName(), QStringLiteral("now.png"));
  EXPECT_EQ(view.ShownFileName(), QStringLiteral("now.png"));
  EXPECT_TRUE(QFile::exists(late));
}

TEST_F(AlbumWindowTest, AnOwnSentPictureIsShownFromItsPathOrExpiredNeverFetched) {
  const CString own = WritePicture(Temp("mine.png"), 60, 40, qRgb(0, 90, 0), qRgb(0, 90, 0), "PNG");
  // Never written to disk. Its name has no "[THUMBNAIL]" mark, so there is nothing to ask the
  // server for and the item can only be expired.
  const CString gone = Temp("gone.png");
  CAlbumWindow* album = OpenRoom({own, gone}, own);
  ASSERT_NE(album, nullptr);
  CAlbumView& view = album->View();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view.Picture().GetState() == CAlbumImageViewer::kShown; }));
  EXPECT_EQ(view.Picture().GetPicturePath(), own);
  view.Strip().SelectNext();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view.Picture().GetState() == CAlbumImageViewer::kExpired; }));
  EXPECT_FALSE(QFile::exists(gone));
}

TEST_F(AlbumWindowTest, StepsButtonsKeysAndTheWheelWorkThePictureAndTheStrip) {
  const CStringArray items{Thumbnail("s1", qRgb(200, 0, 0), true), Thumbnail("s2", qRgb(0, 200, 0), true)};
  CAlbumWindow* album = OpenRoom(items, items[0]);
  ASSERT_NE(album, nullptr);
  CAlbumView& view = album->View();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view.Picture().GetState() == CAlbumImageViewer::kShown; }));
  view.SendMessage(WM_COMMAND, CAlbumView::kNextLarge, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view.Counter().GetText() == QStringLiteral("2 / 2"); }));
  view.Strip().SendMessage(WM_KEYDOWN, VK_HOME, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view.Counter().GetText() == QStringLiteral("1 / 2"); }));
  const CSize fitted = view.Picture().CanvasRect().Size();
  // The picture area is 716 x 424, larger than the 400 x 300 picture. Fitting therefore keeps the
  // original size and doesn't enlarge.
  EXPECT_EQ(fitted, CSize(400, 300));
  view.SendMessage(WM_COMMAND, CAlbumView::kZoomIn, 0);
  // A zoom step adds 30 pixels to the width and the height follows the proportions: 430 * 300 /
  // 400 = 322.5, cut to 322.
  EXPECT_EQ(view.Picture().CanvasRect().Size(), CSize(430, 322));
  view.SendMessage(WM_COMMAND, CAlbumView::kFit, 0);
  EXPECT_EQ(view.Picture().CanvasRect().Size(), fitted);
  view.SendMessage(WM_COMMAND, CAlbumView::kRotateLeft, 0);
  // A quarter turn swaps the sides, so the 400 x 300 picture is now 300 wide.
  EXPECT_EQ(view.Picture().Canvas().PictureWidth(), 300);
  // The wheel is handled in PreTranslateMessage, so the message is built by hand and passed there.
  // The turn of -120 sits in the high word, with no keys held in the low one. One notch back takes
  // 30 pixels off the width, 300 to 270.
  MSG wheel{view.GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0, 0, {0, 0}};
  view.PreTranslateMessage(&wheel);
  qvtest::PumpFor(20);
  EXPECT_EQ(view.Picture().CanvasRect().Width(), 270);
}

// The room's drawer is not built: the list button closes the album and opens nothing.
TEST_F(AlbumWindowTest, TheListButtonClosesTheRoomsAlbumAndCanBeHidden) {
  CAlbumWindow* album = OpenRoom({Thumbnail("h1", qRgb(1, 1, 1), true)});
  ASSERT_NE(album, nullptr);
  album->View().HideListButton();
  qvtest::PumpFor(30);
  EXPECT_FALSE(Visible(album->View(), CAlbumView::kList));
  // The handle is kept because the album may be gone once it closes; from then on only IsWindow on
  // the handle may be asked.
  const HWND hwnd = album->GetSafeHwnd();
  // Hiding the button doesn't switch off its command: sent directly, it still closes the album.
  album->View().SendMessage(WM_COMMAND, CAlbumView::kList, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(hwnd); }));
  CAlbumWindow* single = Open(ALBUM_OPEN::Picture(WritePicture(Temp("l.png"), 9, 9, 0, 0, "PNG"), "t", 1));
  ASSERT_NE(single, nullptr);
  single->View().SendMessage(WM_COMMAND, CAlbumView::kList, 0);  // no key: nothing
  qvtest::PumpFor(30);
  EXPECT_TRUE(::IsWindow(single->GetSafeHwnd()));
}

// The window system's close (the title bar's button, Alt+F4) ends the album as its own
// close button does: the room's key then names no album any more.
TEST_F(AlbumWindowTest, TheWindowSystemsCloseEndsTheAlbum) {
  CAlbumWindow* album = OpenRoom({Thumbnail("w1", qRgb(1, 1, 1), true)});
  ASSERT_NE(album, nullptr);
  const HWND hwnd = album->GetSafeHwnd();
  // sendEvent delivers at once and doesn't take ownership, so the event may live on the stack.
  // postEvent would need one made with new.
  QCloseEvent close;
  QApplication::sendEvent(album->GetWidget(), &close);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(hwnd); }));
  EXPECT_EQ(FindAlbumWindow("kim_lee"), nullptr);
}

// The save button's icon lies left of its caption's first letter.
TEST_F(AlbumWindowTest, TheSaveIconLeavesItsCaptionFree) {
  CAlbumWindow* album = OpenRoom({Thumbnail("s1", qRgb(1, 1, 1), true)});
  ASSERT_NE(album, nullptr);
  CUSkinButton* save = album->View().Button(CAlbumView::kSave);
  ASSERT_NE(save, nullptr);
  const QImage face = QImage(qv::NativePath(GetSkinImagePath("album_btn_save.png"))).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(face.isNull());
  // The image holds four frames of the button side by side, and the first one is compared with the
  // drawn button.
  const int frameWidth = face.width() / 4;
  // -1 stands for no icon pixel found. Without the check further down, an empty image would pass
  // the final comparison.
  int iconRight = -1;
  for (int x = 0; x < frameWidth; ++x)
    for (int y = 0; y < face.height(); ++y)
      if (qAlpha(face.pixel(x, y)) > 0) iconRight = std::max(iconRight, x);
  // The caption's pixels: the white text where the face has no pixel of its own.
  const QImage drawn = save->GetWidget()->grab().toImage();
  // Starts one past the last column, so a caption that was never drawn is caught by its own
  // assertion and not taken for one lying far to the right.
  int textLeft = drawn.width();
  for (int x = 0; x < drawn.width(); ++x)
    for (int y = 0; y < drawn.height(); ++y) {
      const QColor c(drawn.pixel(x, y));
      // Light pixels of the icon would otherwise count as text and put the caption's left edge
      // inside the icon.
      const bool onIcon = x < frameWidth && y < face.height() && qAlpha(face.pixel(x, y)) > 0;
      if (!onIcon && c.red() > 200 && c.green() > 200 && c.blue() > 200) textLeft = std::min(textLeft, x);
    }
  ASSERT_GE(iconRight, 0);
  ASSERT_LT(textLeft, drawn.width()) << "the caption is drawn";
  EXPECT_LT(iconRight, textLeft);
}

TEST_F(AlbumWindowTest, EscapeClosesTheAlbumUnlessTheSettingSaysOtherwise) {
  CAlbumWindow* album = OpenRoom({Thumbnail("e1", qRgb(1, 1, 1), true)});
  ASSERT_NE(album, nullptr);
  const HWND hwnd = album->GetSafeHwnd();
  MSG escape{hwnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  // The return value is true whether or not the album closes, as the second half shows, so only
  // the state of the window tells the two settings apart.
  EXPECT_TRUE(album->PreTranslateMessage(&escape));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(hwnd); }));
  EXPECT_EQ(FindAlbumWindow("kim_lee"), nullptr);

  folders_.Installed("Client.ini", "CLIENT", "USE_ESCAPE", "N");
  ClearIniValueCache();
  CAlbumWindow* kept = OpenRoom({Thumbnail("e2", qRgb(1, 1, 1), true)});
  ASSERT_NE(kept, nullptr);
  MSG again{kept->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(kept->PreTranslateMessage(&again));  // swallowed
  // Closing happens after the call, so the test has to wait before it can claim that the window
  // stayed.
  qvtest::PumpFor(50);
  EXPECT_TRUE(::IsWindow(kept->GetSafeHwnd()));
}

TEST_F(AlbumWindowTest, SaveAsOffersATimeKeyWithTheShownExtensionAndPrintHandsOverThePicture) {
  const CStringArray items{Thumbnail("v1", qRgb(200, 0, 0), true)};
  CAlbumWindow* album = OpenRoom(items);
  ASSERT_NE(album, nullptr);
  CAlbumView& view = album->View();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view.Picture().GetState() == CAlbumImageViewer::kShown; }));
  CString askedName, askedFilter, askedExtension;
  // Stands in for the file dialog: it records what would be offered and answers with the path to
  // save to.
  SetAlbumSaveNameFunction([&](CWnd*, const CString& extension, const CString& name, const CString& filter) {
    askedExtension = extension;
    askedName = name;
    askedFilter = filter;
    return Temp("saved.jpg");
  });
  view.SendMessage(WM_COMMAND, CAlbumView::kSave, 0);
  // The offered name depends on the time of the run, so only its length can be compared.
  EXPECT_EQ(askedName.size(), 18);
  EXPECT_EQ(askedExtension, QStringLiteral("png"));
  EXPECT_EQ(askedFilter, QStringLiteral("*.png"));
  // The shown picture is a PNG and the chosen name ends in ".jpg". Judging by content and not by
  // suffix proves that the picture was converted and not just copied under a new name.
  QImageReader reader(Temp("saved.jpg"));
  reader.setDecideFormatFromContent(true);
  EXPECT_EQ(reader.format(), QByteArray("jpeg"));

  std::vector<std::pair<CString, HWND>> printed;
  SetAlbumPrintFunction([&](const CString& path, HWND frame, CWnd* owner) {
    printed.emplace_back(path, frame);
    EXPECT_EQ(owner, static_cast<CWnd*>(album));
    return TRUE;
  });
  view.SendMessage(WM_COMMAND, CAlbumView::kPrint, 0);
  // Stops the test if nothing was printed, since the lines below read the first entry.
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].first, view.Picture().GetPicturePath());
  EXPECT_EQ(printed[0].second, album->GetSafeHwnd());

  // A single picture without an extension and nothing shown with one: the time key and ".jpg".
  const QString bare = Temp("bare");
  // The copy has valid picture data but no extension, so there is none to offer and ".jpg" steps
  // in.
  QFile::copy(qv::NativePath(qv::JoinPath(GetTalkDownloadFolder(), "v1.png")), bare);
  CAlbumWindow* single = Open(ALBUM_OPEN::Picture(bare, "t", 1));
  ASSERT_NE(single, nullptr);
  // Cleared so that the name from the first save can't be mistaken for an answer to this one.
  askedName.clear();
  single->View().SendMessage(WM_COMMAND, CAlbumView::kSave, 0);
  // Here the offered name is the picture's own path with ".jpg" added, unlike the album's
  // 18-character name.
  EXPECT_EQ(askedName, bare + ".jpg");
  EXPECT_EQ(askedFilter, QStringLiteral("*.jpg"));
}

}  // namespace
}  // namespace albumtest
