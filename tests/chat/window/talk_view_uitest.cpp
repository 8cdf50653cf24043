// The chat view in a frame: its background, layout in both styles, header pixels,
// the room-name bar, hot keys, the chat font across rooms, the opacity, the files
// waiting for the room and the picture answer.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPrinter>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "chat/transcript/talk_view.h"
#include "chat/window/room_name_setting.h"
#include "chat/window/talk_attachment_messages.h"
#include "chat/window/talk_input_messages.h"
#include "common/talk_line_to_send.h"
#include "net/file_transfer_mgr.h"
#include "chat/window/talk_window_messages.h"
#include "common/main_window_messages.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/user_list_window.h"
#include "common/hot_key_text.h"
#include "common/time_key.h"
#include "common/date_display.h"
#include "common/site_code.h"
#include "common/window_factory.h"
#include "common/queued_talk_files.h"
#include "common/server_addresses.h"
#include "common/string_table.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "net/http_messages.h"
#include "platform/window/owned_post.h"
#include "ui/list/print_edit.h"
#include "ui/skin/search_box.h"
#include "ui/skin/slider_ctrl.h"
#include "platform/draw/graphics.h"
#include "storage/store_messages.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "support/link_catcher.h"
#include "support/loopback_listener.h"
#include "talk_view_fixture.h"
#include "common/messenger_mgr.h"

namespace talkviewtest {
namespace {

// Drives a chat view inside a test frame through window messages, commands and its hot-key map,
// and reads the outcome from its state, its children's rectangles, painted pixels, the store and
// written files. A test usually records the room and sets the configuration first and opens the
// view afterwards, so that the view starts from those values. Settle() or PumpUntil() then lets
// queued work run before the result is checked. Server addresses, the alert creator, registered
// handles and the online flag are shared beyond one view, so the tests that change them put them
// back.
constexpr COLORREF kRow0Title = RGB(0xFF, 0xE5, 0xE5);
// Both colours are literals and not lookups in the colour table, so a change to row 0 fails the
// tests that compare with them.
constexpr COLORREF kRow0Background = RGB(0xB0, 0xD8, 0xF3);

// Returns the path so that a call can stand inside an expression. The check is an EXPECT because a
// gtest ASSERT can't be used in a function that returns a value. PNG keeps colours exactly, which
// lets a later test compare a painted pixel for equality.
QString WritePicture(const QString& path, QRgb colour) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(colour);
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

TEST_F(TalkViewTest, BackgroundsComeFromTheRoomThenTheSettingThenTheFirstColourRow) {
  // The file lies in the program folder because the "[INSTDIR]/bg.png" case has to resolve to it.
  // Paths are compared as text, so the expansion must give exactly this string.
  const QString picture = WritePicture(folders_.ProgramDir() + "bg.png", qRgb(10, 20, 30));
  const CString missing = folders_.Path("nothing.png");
  struct Case {
    CString skin, setting;
    int row;          // the colour row, -1 for an image
    CString image;    // the image path for image cases
    int mode;
  };
  // Each row gives the room's own choice, then the general setting, then the result. A "[STRETCH]"
  // or "[FIT]" prefix only counts when its image is used: with the image gone the result is row 0
  // and the tile mode again.
  const Case cases[] = {
      {"", "", 0, "", TALK_DRAW_TILE},
      {"", "COLOR:14", 14, "", TALK_DRAW_TILE},
      {"", "COLOR:99", 0, "", TALK_DRAW_TILE},       // outside the table: row 0
      {"COLOR:3", "COLOR:5", 3, "", TALK_DRAW_TILE},  // the room's own choice first
      {missing, "COLOR:5", 5, "", TALK_DRAW_TILE},    // a room image that is gone: the setting
      {"", "[STRETCH]" + picture, -1, picture, TALK_DRAW_STRETCH},
      {"", "[FIT]" + picture, -1, picture, TALK_DRAW_FIT},
      {"", "[STRETCH]" + missing, 0, "", TALK_DRAW_TILE},
      {"[INSTDIR]/bg.png", "", -1, picture, TALK_DRAW_TILE},
      {"", "PATTERN:0", -1, GetSkinImagePath("chat_patternBg_01.png"), TALK_DRAW_TILE},
  };
  for (const Case& c : cases) {
    const TalkBackground got = ResolveTalkBackground(c.skin, c.setting);
    // Image cases carry row -1 but still expect the colours of row 0, so a background with a
    // picture has a full set of colours too.
    const TalkRoomColours expected = TalkColourRow(c.row < 0 ? 0 : c.row);
    EXPECT_EQ(got.colours.background, expected.background) << c.skin.toStdString() << " " << c.setting.toStdString();
    EXPECT_EQ(got.colours.title, expected.title) << c.setting.toStdString();
    EXPECT_EQ(got.imagePath, c.image) << c.skin.toStdString() << " " << c.setting.toStdString();
    EXPECT_EQ(got.drawMode, c.mode) << c.setting.toStdString();
  }
  // The loop takes its expected colours from TalkColourRow itself and would not notice a changed
  // table; this literal pins row 14 down.
  EXPECT_EQ(TalkColourRow(14).background, RGB(0x17, 0x40, 0x72));
}

TEST_F(TalkViewTest, ARoomImageThatCannotBeLoadedFallsBackToTheFirstRow) {
  const QString broken = folders_.Path("broken.png");
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file exists but can't be decoded, which is a different failure from the absent paths in
  // the table test above: here the path is found and the loading fails.
  file.write("not a picture");
  file.close();
  const QString good = WritePicture(folders_.Path("good.png"), qRgb(1, 2, 3));
  // The last argument is the room's own background, in the same forms the table test passes first
  // to ResolveTalkBackground.
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), CString(), "COLOR:9");
  Room("kim_park", "kim,park", QStringLiteral(u"김민수,박지훈"), CString(), broken);
  Room("kim_choi", "kim,choi", QStringLiteral(u"김민수,최유나"), CString(), "[STRETCH]" + good);

  const CTalkView& coloured = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  EXPECT_EQ(coloured.Looks().colours.background, TalkColourRow(9).background);
  const CTalkView& failed = Open("kim_park", "kim,park", QStringLiteral(u"김민수,박지훈"));
  // A failed load leaves no trace of the picture: the colours are those of row 0 and the path is
  // empty.
  EXPECT_EQ(failed.Looks().colours.background, kRow0Background);
  EXPECT_TRUE(failed.Looks().backgroundPath.isEmpty());
  const CTalkView& pictured = Open("kim_choi", "kim,choi", QStringLiteral(u"김민수,최유나"));
  EXPECT_EQ(pictured.Looks().backgroundPath, good);
  EXPECT_EQ(pictured.Looks().backgroundMode, TALK_DRAW_STRETCH);
}

// The search row is made when its bar first opens: over a room's picture its
// buttons still paint over the picture (once each), over a plain colour they do not.
TEST_F(TalkViewTest, TheSearchRowMadeAtItsFirstOpeningPaintsOverTheRoomsPicture) {
  const QString good = WritePicture(folders_.Path("row.png"), qRgb(1, 2, 3));
  Room("kim_choi", "kim,choi", QStringLiteral(u"김민수,최유나"), CString(), "[STRETCH]" + good);
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), CString(), "COLOR:9");
  // Returns -1 when the button does not exist, 0 when it exists but is not in the managed list,
  // and otherwise the number of its entries, so a button entered twice would show as 2.
  auto managedCount = [](CTalkView& view, UINT id) {
    CUSkinButton* button = view.ToolButton(id);
    const auto& managed = view.ManagedWindows();
    return button == nullptr ? -1 : static_cast<int>(std::count(managed.begin(), managed.end(), button));
  };
  // Calls the action bound to the hot key directly, with no key event. The same action opens and
  // closes the bar; at() throws if the combination is not bound.
  auto toggle = [](CTalkView& view) { view.GetHotKeyMap().at(ParseHotKeyText("Ctrl + F"))(); };
  CTalkView& pictured = Open("kim_choi", "kim,choi", QStringLiteral(u"김민수,최유나"));
  EXPECT_EQ(pictured.Children().searchBox.get(), nullptr) << "nothing of the row before the bar opens";
  toggle(pictured);
  ASSERT_NE(pictured.Children().searchBox.get(), nullptr);
  for (UINT id : {ID_TALKVIEW_SEARCH_GO, ID_TALKVIEW_SEARCH_CLOSE, ID_TALKVIEW_SEARCH_UP, ID_TALKVIEW_SEARCH_DOWN})
    EXPECT_EQ(managedCount(pictured, id), 1) << id;
  EXPECT_NE(pictured.ToolButton(ID_TALKVIEW_SEARCH_CLOSE)->GetStyle() & WS_VISIBLE, 0u);
  // One call closes the bar and the next opens it again. A row built anew at each opening would
  // leave a second entry or another button behind.
  toggle(pictured);
  toggle(pictured);
  EXPECT_EQ(managedCount(pictured, ID_TALKVIEW_SEARCH_CLOSE), 1) << "made once";

  CTalkView& coloured = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  toggle(coloured);
  // The expected value is 0 and not -1: the button was made, but over a plain colour it is not
  // entered in the managed list.
  EXPECT_EQ(managedCount(coloured, ID_TALKVIEW_SEARCH_CLOSE), 0);
}

TEST_F(TalkViewTest, TheFrameCaptionIsTheTitleAndTheTitleIsCutAtItsFirstLineFeed) {
  Room("GROUP_A", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"), QStringLiteral(u"주간\n회의"));
  CTalkView& view = Open("GROUP_A", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  // The stored name "주간\n회의" loses everything from the line feed on, and the count of the three
  // ids is put in front.
  EXPECT_EQ(view.Room().title, QStringLiteral(u"(3명) 주간"));
  CString caption;
  FrameOf(view).GetWindowText(caption);
  EXPECT_EQ(caption, QStringLiteral(u"(3명) 주간"));
  // The member key leaves out the user's own id, kim, and joins the rest with '&'.
  EXPECT_EQ(view.Room().memberKey, "lee&park");
}

// ---- layout ----

struct Tools {
  CRect folder, search, font, print, exportButton, addMember;
};

// Gives each tool's rectangle relative to the view's top left corner, because GetWindowRect
// answers in screen coordinates. A button that doesn't exist or lacks WS_VISIBLE gives an empty
// rectangle, so a caller can't tell a hidden tool's place from this; use RectIn for that.
Tools ToolRects(CTalkView& view) {
  auto rect = [&view](UINT id) {
    CUSkinButton* button = view.ToolButton(id);
    if (button == nullptr || (button->GetStyle() & WS_VISIBLE) == 0) return CRect();
    CRect r;
    button->GetWindowRect(&r);
    CRect origin;
    view.GetWindowRect(&origin);
    r.OffsetRect(-origin.left, -origin.top);
    return r;
  };
  return {rect(ID_TALKVIEW_FOLDER), rect(ID_TALKVIEW_SEARCH), rect(ID_TALKVIEW_FONT),
          rect(ID_TALKVIEW_PRINT), rect(ID_TALKVIEW_EXPORT), rect(ID_TALKVIEW_ADD_MEMBER)};
}

TEST_F(TalkViewTest, TheStandardLayoutAtTwoSizesWithTheFullAndTheShortHeader) {
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  for (const CSize size : {CSize(400, 700), CSize(520, 780)}) {
    CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), size.cx, size.cy);
    const int cx = size.cx, cy = size.cy;
    // For a view of 400 by 700 the transcript runs from y 73 to 580 and the send panel from 581 to
    // 700, which leaves one row of pixels between them.
    EXPECT_EQ(RectIn(view, view.Transcript()), CRect(1, 73, cx - 1, cy - 120)) << cx;
    EXPECT_EQ(RectIn(view, view.Children().sendPanel.get()), CRect(0, cy - 119, cx, cy)) << cx;
    EXPECT_EQ(RectIn(view, view.Children().opacitySlider.get()), CRect(cx - 80, 40, cx - 10, 66));
    // Each tool sits where the cursor stands after its own width and 10 more.
    const Tools tools = ToolRects(view);
    // With tools 20 wide the left edges would be 70, 100 and 130. The step depends on the width of
    // the tool being placed and not of the one before it, so the gap is exactly 10 only between
    // tools of equal width.
    int cursor = 40;
    for (const CRect& tool : {tools.folder, tools.search, tools.font, tools.print, tools.exportButton,
                              tools.addMember}) {
      cursor += tool.Width() + 10;
      EXPECT_EQ(tool.TopLeft(), CPoint(cursor, 40)) << cx;
    }
    EXPECT_GT(tools.folder.Width(), 0);

    // Hiding the tools shortens the header from 73 to 34 and takes the send panel away as well, so
    // the transcript reaches the view's bottom edge.
    view.SetToolsVisible(false);
    EXPECT_EQ(RectIn(view, view.Transcript()), CRect(1, 34, cx - 1, cy)) << "no input under a short header";
    EXPECT_EQ(view.Children().sendPanel->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(view.ToolButton(ID_TALKVIEW_FONT)->GetStyle() & WS_VISIBLE, 0u);
  }
}

TEST_F(TalkViewTest, WithoutAddFileTheSearchButtonTakesTheFirstPlaceAndAHiddenPhotoMovesTheToolsLeft) {
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& plain = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  // ToolRects returns copies, so these places can still be compared after the frames have been
  // cleared.
  const Tools before = ToolRects(plain);
  frames_.clear();

  // The value is changed while no room is open, and the next view then lays itself out with it.
  // The same order is used for the hidden photo below.
  store_->SetConfigValue("USE_ADD_FILE", "N");
  CTalkView& noFiles = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  const Tools without = ToolRects(noFiles);
  EXPECT_TRUE(without.folder.IsRectEmpty());
  // The cursor passes over the absent folder button without leaving a gap: the search button
  // stands where the first tool would, at 40 plus its own width and 10.
  EXPECT_EQ(without.search.left, 40 + without.search.Width() + 10);
  frames_.clear();

  store_->SetConfigValue("USE_ADD_FILE", "Y");
  Client("TREE", "HIDE_USER_PHOTO", "Y");
  TalkViewSwitches().Set(&TalkViewOptions::hidePhotoShift, true);
  CTalkView& shifted = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  const Tools moved = ToolRects(shifted);
  // The first and a later tool are both checked, so the whole row has moved by the same 50 pixels
  // and not only its start.
  EXPECT_EQ(moved.folder.left, before.folder.left - 50);
  EXPECT_EQ(moved.exportButton.left, before.exportButton.left - 50);
  CImageDC dc(400, 700);
  Gdiplus::Graphics graphics(&dc);
  shifted.DrawContent(&dc, &graphics);
  // The title text moves by the same amount: it starts at 70 when the picture is shown and at 20
  // here.
  EXPECT_EQ(shifted.LayoutState().titleTextRect.left, 20);
}

TEST_F(TalkViewTest, ARoomWithOneselfOnAnotherDeviceHidesTheAddMemberButtonButKeepsItsPlace) {
  // Both ids are the same user; the part from "@^^@" on only marks another device, so nobody else
  // is in the room.
  Room("kim_kim", "kim,kim@^^@2", QStringLiteral(u"김민수,김민수"));
  CTalkView& view = Open("kim_kim", "kim,kim@^^@2", QStringLiteral(u"김민수,김민수"));
  CUSkinButton* add = view.ToolButton(ID_TALKVIEW_ADD_MEMBER);
  EXPECT_EQ(add->GetStyle() & WS_VISIBLE, 0u);
  // ToolRects would give an empty rectangle for a hidden button, so its place is read with RectIn,
  // which does not look at the visible style.
  CRect placed = RectIn(view, add);
  CRect exportRect = RectIn(view, view.ToolButton(ID_TALKVIEW_EXPORT));
  EXPECT_EQ(placed.left, exportRect.right + 10) << "still placed after the export button";
}

TEST_F(TalkViewTest, TheSite11LayoutPutsTheToolsAtTheBottomAndGivesReadOnlyRooms72Pixels) {
  SetSite11Edition(true);
  Room("GROUP_B", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  CTalkView& view = Open("GROUP_B", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"), 500, 700);
  // The transcript starts below the member panel under the SITE11 title image.
  ASSERT_NE(view.MemberPanels().userList.get(), nullptr);
  // The member panel's height is not assumed: its bottom edge is measured and serves as the
  // transcript's expected top in both states.
  const int title = RectIn(view, view.MemberPanels().userList.get()).bottom;
  EXPECT_EQ(RectIn(view, view.MemberPanels().userList.get()).top, view.GetTitleHeight());
  // In a view 700 high the transcript ends at 558 and the send panel starts at 559, again with one
  // row between them.
  EXPECT_EQ(RectIn(view, view.Transcript()), CRect(-1, title, 500, 700 - 142));
  EXPECT_EQ(RectIn(view, view.Children().sendPanel.get()), CRect(0, 700 - 141, 500, 700));
  // The tools and the slider lie at y 673 to 693, within the send panel's area and 7 pixels above
  // the view's bottom edge.
  EXPECT_EQ(RectIn(view, view.ToolButton(ID_TALKVIEW_FONT)), CRect(15, 673, 35, 693));
  EXPECT_EQ(RectIn(view, view.ToolButton(ID_TALKVIEW_FOLDER)), CRect(40, 673, 60, 693));
  EXPECT_EQ(RectIn(view, view.Children().opacitySlider.get()), CRect(402, 673, 462, 693));
  EXPECT_EQ(view.Room().countText, "(3)");
  // The mode is entered while the room is open, so the view has to lay itself out again: the
  // transcript's bottom moves from 558 to 628 and the panel shrinks from 141 to 71.
  view.EnterReadOnlyMode();
  EXPECT_EQ(RectIn(view, view.Transcript()), CRect(-1, title, 500, 700 - 72));
  EXPECT_EQ(RectIn(view, view.Children().sendPanel.get()), CRect(0, 700 - 71, 500, 700));
  EXPECT_TRUE(view.Children().sendPanel->IsReadOnly());
}

TEST_F(TalkViewTest, TheHeaderIsFilledInTheTitleColourAboveTheBackgroundWithItsSeparator) {
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CImageDC dc(400, 700);
  Gdiplus::Graphics graphics(&dc);
  view.DrawContent(&dc, &graphics);
  const QImage image = dc.Image();
  // A COLORREF holds red in its lowest byte while a QRgb holds blue there, so the colour is
  // rebuilt part by part. The comparisons mask the top byte because alpha is not under test.
  auto rgb = [](COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); };
  // The point (300, 65) lies in the header, right of the picture and the title's start and below
  // the tools' top edge at 40; (200, 400) lies well under the separator.
  EXPECT_EQ(image.pixel(300, 65) & 0xFFFFFF, rgb(kRow0Title) & 0xFFFFFF);
  EXPECT_EQ(image.pixel(200, 400) & 0xFFFFFF, rgb(kRow0Background) & 0xFFFFFF);
  // The separator at y = 72: the third colour at a low alpha over the title colour.
  const QRgb line = image.pixel(200, 72);
  EXPECT_NE(line & 0xFFFFFF, rgb(kRow0Title) & 0xFFFFFF);
  EXPECT_NE(line & 0xFFFFFF, rgb(kRow0Background) & 0xFFFFFF);
  // The room picture at (10, 10): not the header colour.
  EXPECT_NE(image.pixel(35, 35) & 0xFFFFFF, rgb(kRow0Title) & 0xFFFFFF);
  // With the picture shown the title text starts at 70, the value from which the 50 pixel shift of
  // the hidden-photo test follows.
  EXPECT_EQ(view.LayoutState().titleTextRect.left, 70);
}

// ---- the room-name bar ----

TEST_F(TalkViewTest, TheNameBarStoresTheChosenNameAlsoWhenUnchangedAndCancelKeepsIt) {
  Room("GROUP_N", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  // This call passes a further 1 after the size, and the view then has a name bar.
  CTalkView& view = Open("GROUP_N", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"), 400, 700, 1);
  CRoomNameSettingView* bar = view.Children().roomNameBar;
  ASSERT_NE(bar, nullptr);
  // The bar takes 115 pixels directly under the 73 pixel header, from 73 to 188, and pushes the
  // transcript down by the same amount.
  EXPECT_EQ(RectIn(view, bar), CRect(1, 73, 399, 188));
  EXPECT_EQ(RectIn(view, view.Transcript()).top, 73 + 115);
  // The bar is painted before its link rectangle is read. The assertion after it matters for the
  // clicks below, which aim at the rectangle's centre.
  bar->UpdateWindow();
  const CRect link = bar->LinkRect();
  ASSERT_FALSE(link.IsRectEmpty());
  std::vector<CString> asked;
  CString answer;
  bool confirm = false;
  // Stands in for the name dialog, which would otherwise wait for a user. It notes the name
  // offered, hands back the prepared answer and returns whether the user confirmed, so one click
  // can be run as a cancel and the next as an OK.
  bar->askName = [&](const CString& initial, CString& name) {
    asked.push_back(initial);
    name = answer;
    return confirm;
  };
  auto click = [&](CPoint down, CPoint up) {
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
    Settle();
  };
  // The press lies on the link but the release 30 pixels above it, so this is no click and no name
  // is asked for.
  click(link.CenterPoint(), CPoint(link.left, link.top - 30));  // released outside
  EXPECT_TRUE(asked.empty());
  click(link.CenterPoint(), link.CenterPoint());  // cancelled
  ASSERT_EQ(asked.size(), 1u);
  // After a cancel the bar stays for another try and the room record still has no name.
  EXPECT_TRUE(view.LayoutState().roomNameBarShown);
  EXPECT_TRUE(CRoomInfoMgr::GetInstance().FindRoom("GROUP_N")->GetRoomName().isEmpty());

  confirm = true;
  // The answer equals the name that was offered. It is stored all the same, in both name fields,
  // so confirming an unchanged name turns it into the room's own name and closes the bar.
  answer = asked.front();  // unchanged
  click(link.CenterPoint(), link.CenterPoint());
  EXPECT_FALSE(view.LayoutState().roomNameBarShown);
  // The view has dropped its bar by now, so the local pointer must not be used from here on.
  EXPECT_EQ(view.Children().roomNameBar, nullptr);
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_N")->GetRoomName(), answer);
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_N")->GetOriginalRoomName(), answer);
  EXPECT_EQ(RectIn(view, view.Transcript()).top, 73) << "laid out again without the bar";
}

TEST_F(TalkViewTest, TheNameDialogTakesSixteenCharactersAndHandsBackTheEditText) {
  CRoomNameDialog dialog(nullptr, QStringLiteral(u"대화방 제목 입력"), QStringLiteral(u"처음"));
  CString typed;
  // DoModal blocks this function and runs its own event loop. The zero timer set beforehand fires
  // inside that loop, so the typing and OnOK happen while the dialog is open; without the call to
  // OnOK the test would hang.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(dialog.NameEdit().GetText(), QStringLiteral(u"처음"));
    // The offered name is removed first, so that all sixteen places are free for the typed
    // letters.
    dialog.NameEdit().SetText(CString());
    QWidget* box = dialog.NameEdit().InnerEdit().GetWidget();
    box->setFocus();
    // Seventeen letters are typed, a to q. The edit keeps the first sixteen, up to p, and refuses
    // the last.
    for (int i = 0; i < 17; ++i) {
      const QString letter(QChar('a' + i));
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i, Qt::NoModifier, letter);
      QApplication::sendEvent(box, &press);
    }
    // The text is read while the dialog is still open, and compared afterwards with what GetName
    // returns once it has closed.
    typed = dialog.NameEdit().GetText();
    dialog.OnOK();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(typed, "abcdefghijklmnop");
  EXPECT_EQ(dialog.GetName(), "abcdefghijklmnop");
}

// ---- hot keys, font, opacity ----

TEST_F(TalkViewTest, HotKeysListSeveralCombinationsAndEmptyKeysTakeTheirDefaults) {
  // One value may list several combinations parted by '|', and each of them is bound to the same
  // action.
  folders_.Installed("HotKey.ini", "TALK", "Search", "Ctrl + G | F3");
  // Ini values are cached, so the cache is emptied after the file has been written; an entry
  // cached earlier would otherwise hide the new keys.
  ClearIniValueCache();
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  const auto& map = view.GetHotKeyMap();
  // Only the search keys were written to the file, so the last three combinations come from the
  // defaults of other actions.
  for (const char* bound : {"Ctrl + G", "F3", "Alt + F10", "Enter", "Ctrl + Enter"})
    EXPECT_EQ(map.count(ParseHotKeyText(bound)), 1u) << bound;
  EXPECT_EQ(map.count(ParseHotKeyText("Ctrl + F")), 0u) << "a set value replaces the default";
  // F3 opens the bar and Ctrl + G closes it again, which shows that both combinations run one and
  // the same toggle.
  map.at(ParseHotKeyText("F3"))();
  EXPECT_TRUE(view.Search().barShown);
  // The open search bar takes 43 pixels under the header, so the transcript starts at 116.
  EXPECT_EQ(RectIn(view, view.Transcript()).top, 73 + 43);
  map.at(ParseHotKeyText("Ctrl + G"))();
  EXPECT_FALSE(view.Search().barShown);
}

TEST_F(TalkViewTest, AFontChangeIsStoredOnceAndReachesEveryOtherOpenRoom) {
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Room("kim_park", "kim,park", QStringLiteral(u"김민수,박지훈"));
  // Two rooms are open at once, because the change has to travel from the first view to the frame
  // of the second.
  CTalkView& first = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& second = Open("kim_park", "kim,park", QStringLiteral(u"김민수,박지훈"));
  auto record = std::make_unique<TALK_FONT_DATA>();
  record->face = "Serif Test";
  record->size = 1.5f;
  record->colour = RGB(200, 0, 0);
  record->bold = 1;
  // The record's ownership goes with the message, so the test must not touch it after the call.
  qv::SendOwned(first.GetSafeHwnd(), UM_SET_TALK_FONT, std::move(record));
  // The counter belongs to the test frame. The second room is reached through its frame once,
  // while the first view takes the font itself without a round trip through its own frame.
  EXPECT_EQ(FrameOf(second).fontsApplied, 1);
  EXPECT_EQ(FrameOf(first).fontsApplied, 0) << "the view's own frame is not sent the font";
  EXPECT_EQ(second.Looks().font.face, "Serif Test");
  EXPECT_EQ(first.Looks().font.face, "Serif Test");
  EXPECT_EQ(store_->GetConfigValue("TALK_FONT_FACE"), "Serif Test");
  // The size is stored with six decimals, and the colour as the decimal value of its COLORREF:
  // RGB(200, 0, 0) has red in the lowest byte and so gives 200.
  EXPECT_EQ(store_->GetConfigValue("TALK_FONT_SIZE"), "1.500000");
  EXPECT_EQ(store_->GetConfigValue("TALK_FONT_COLOR"), QString::number(RGB(200, 0, 0)));
  EXPECT_EQ(store_->GetConfigValue("TALK_FONT_BOLD"), "1");
  // The tag uses the same spellings as the store, so the whole text is "<FONT
  // 1.500000&200&0&1&Serif Test>".
  EXPECT_EQ(first.FormatFontTag(), QStringLiteral("<FONT 1.500000&%1&0&1&Serif Test>").arg(RGB(200, 0, 0)));
}

TEST_F(TalkViewTest, OnlyTheViewsOwnSliderChangesTheOpacityWhichTheNextRoomStartsWith) {
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Settle();
  TestTalkFrame& frame = FrameOf(view);
  // Opening the room already sends the frame one opacity, 100, so the later lists start with that
  // entry.
  EXPECT_EQ(frame.opacities, (std::vector<int>{100}));
  // The last parameter names the window the value comes from. The frame is not the view's slider,
  // so the value is dropped and the list stays at one entry.
  view.SendMessage(UM_TALK_TRANSPARENCY, 55, static_cast<LPARAM>(frame.m_hWnd));  // another window
  EXPECT_EQ(frame.opacities.size(), 1u);
  view.SendMessage(UM_TALK_TRANSPARENCY, 55, static_cast<LPARAM>(view.Children().opacitySlider->GetSafeHwnd()));
  Settle();
  EXPECT_EQ(frame.opacities, (std::vector<int>{100, 55}));
  EXPECT_EQ(store_->GetConfigValue("TALK_TRANSPARENT"), "55");
  // The first room is closed before the next opens, so its 55 can only come from the stored
  // setting. It is also the new frame's first and only value: no 100 is sent ahead of it.
  frames_.clear();
  CTalkView& next = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Settle();
  EXPECT_EQ(FrameOf(next).opacities, (std::vector<int>{55}));
}

// ---- files waiting for the room, the picture answer, read-only rooms ----

TEST_F(TalkViewTest, FilesQueuedBeforeTheWindowGoWithTheirSizeAndAnUnreadableOneWithZero) {
  const QString present = folders_.Path("report.txt");
  QFile file(present);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("12345");
  file.close();
  const QString gone = folders_.Path("gone.txt");
  // A file server that takes the connections and never answers holds the uploads, so
  // that the stored lines stay while the test reads them.
  qvtest::LoopbackListener silent = qvtest::ListenOnLoopback(8);
  ASSERT_GE(silent.fd, 0);
  // The addresses are shared by the whole process, so they are kept here and put back at the end;
  // otherwise later tests would go on using the port of a listener that has been closed.
  const ServerAddresses saved = qv::GetServerAddresses();
  ServerAddresses addresses = saved;
  addresses.proxyHost = "127.0.0.1";
  addresses.proxyPort = silent.port;
  qv::SetServerAddresses(addresses);
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  // The files are queued by room id while no window for the room is open. The view finds them when
  // it opens and sends them without any further message from the test.
  QueueTalkFiles("kim_lee", {present, gone});
  GETSINGLE(CMessengerMgr).SetClientOnline(true);  // an offline view sends nothing
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CStringTable lines;
  // The lines don't have to be in the store as soon as Open returns, so the store is read until
  // both are there. The table is cleared before each try, so its size counts one reading only.
  ASSERT_TRUE(qvtest::PumpUntil([&] {
    lines.Clear();
    store_->SelectChatContents("kim_lee", lines, 0, 10, CString(), CString(), false, false);
    return lines.GetSize() == 2;
  }));
  std::set<CString> contents;
  for (int row = 0; row < lines.GetSize(); ++row) contents.insert(lines.GetCell(row, 5));
  EXPECT_EQ(contents, (std::set<CString>{"ATTACH://5/" + present, "ATTACH://0/" + gone}));
  EXPECT_EQ(view.Uploads().Keys().size(), 2u) << "both wait for their upload";
  // Opening the room has emptied its queue, so a second window would not send the files again.
  EXPECT_TRUE(PeekQueuedTalkFiles("kim_lee").isEmpty());
  // The view goes first, while the listener still holds its uploads; only then are the listener
  // closed and the shared values put back.
  frames_.clear();
  close(silent.fd);
  qv::SetServerAddresses(saved);
  GETSINGLE(CMessengerMgr).SetClientOnline(false);
}

TEST_F(TalkViewTest, AnExportWithoutSelectionHoldsEveryStoredLineOldestFirst) {
  Room("kim_export", "kim,lee", QStringLiteral(u"김민수,이서연"));
  const struct {
    const char* id;
    const char* sender;
    CString name;
    const char* key;
    CString content;
  } stored[] = {
      {"kim_20261227090000000", "kim", QStringLiteral(u"김민수"), "20261227090000000", "<FONT 1.0&0&0&0&Sans>first"},
      {"sys_20261227090100000", "%system%", "%system%", "20261227090100000", QStringLiteral(u"이서연님이 들어왔습니다.")},
      {"lee_20261227090200000", "lee", QStringLiteral(u"이서연"), "20261227090200000", QStringLiteral(u"웃음 😀")},
      {"kim_20261227090300000", "kim", QStringLiteral(u"김민수"), "20261227090300000", "ATTACH://5//home/kim/a.txt"},
  };
  // The four lines cover what an export treats differently: a font tag, a system line, a character
  // outside the basic plane and an attachment.
  for (const auto& line : stored)
    ASSERT_NE(store_->QueueInsertChat(line.id, "kim_export", line.sender, line.name, CString(), line.key, line.content,
                                      true, true, true),
              0);
  CTalkView& view = Open("kim_export", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Settle();
  // With no rows selected, the export takes the room's stored lines instead of a selection.
  view.Transcript()->ResetSelectionRange();
  const QString path = folders_.Path("export.txt");
  ASSERT_TRUE(view.ExportTalkLines(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The file starts with the three bytes of the UTF-8 byte order mark, which are cut off before
  // the text is decoded.
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
  // Four lines were stored but the system line is left out. The text ends with a line break, so
  // splitting it gives a fourth, empty part.
  ASSERT_EQ(lines.size(), 4) << bytes.toStdString();  // three lines and the end
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral(u"김민수[2026-12-27 "))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith("] : first"));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral(u"] : 웃음 😀")));
  EXPECT_TRUE(lines[2].endsWith("] : a.txt"));
  EXPECT_EQ(lines[3], "");
}

TEST_F(TalkViewTest, SearchingUpLoadsOlderLinesUpToEachStoredMatchAndDownNeverLoads) {
  Room("kim_search", "kim,lee", QStringLiteral(u"김민수,이서연"));
  const int lineCount = 400;
  const std::set<int> matches = {10, 350};
  // Puts the line's number into the last seven digits of a 17 digit time key: 350 gives
  // "20261227090000350". The keys therefore sort in line order, and oldestLoaded can read the
  // number back from position 10.
  auto keyOf = [](int i) { return QStringLiteral("2026122709%1").arg(i, 7, 10, QLatin1Char('0')); };
  for (int i = 0; i < lineCount; ++i) {
    const CString text = matches.count(i) ? QStringLiteral("needle %1").arg(i) : QStringLiteral("line %1").arg(i);
    ASSERT_NE(store_->QueueInsertChat("lee_" + keyOf(i), "kim_search", "lee", QStringLiteral(u"이서연"), CString(),
                                      keyOf(i), text, true, true, true),
              0);
  }
  CTalkView& view = Open("kim_search", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Settle();
  CUTalkView& transcript = *view.Transcript();
  const int firstPage = transcript.GetRowCount();
  ASSERT_LT(firstPage, lineCount - 350) << "the first match lies beyond the first page";
  auto command = [&](UINT id) {
    view.SendMessage(WM_COMMAND, id, 0);
    Settle();
  };
  // Gives the text of the row the last search stopped at, or an empty string when there is no
  // match.
  auto matchText = [&] {
    const int row = transcript.GetLastMatch();
    return row >= 0 ? transcript.GetItemText(row, kTalkContent) : CString();
  };
  // Returns the number of the topmost loaded line. Rows whose time key is shorter than 14
  // characters are passed over, since they hold no full key to read a number from; -1 means that
  // no row had one.
  auto oldestLoaded = [&] {
    for (int row = 0; row < transcript.GetRowCount(); ++row)
      if (transcript.GetItemText(row, kTalkTimeKey).size() >= 14)
        return transcript.GetItemText(row, kTalkTimeKey).mid(10).toInt();
    return -1;
  };
  std::vector<CString> alerts;
  // Records the text of each alert and opens no window, so nothing waits for an answer.
  CUWindowFactory::GetInstance().SetAlertWindowCreator([&alerts](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
    alerts.push_back(p.text);
    return nullptr;
  });
  // The creator refers to the local list, so it has to be taken out before the list goes. Declared
  // after the list, this object is destroyed first, also when an ASSERT leaves the test early.
  struct CreatorReset {
    ~CreatorReset() { CUWindowFactory::GetInstance().SetAlertWindowCreator({}); }
  } reset;
  const CString noResult = QStringLiteral(u"검색 결과가 없습니다.");
  command(ID_TALKVIEW_SEARCH);
  ASSERT_TRUE(view.Search().barShown);
  view.Children().searchBox->SetText("needle");
  // The first search steps upwards from the newest line, so it reaches the newer match, 350,
  // before 10.
  command(ID_TALKVIEW_SEARCH_GO);
  EXPECT_TRUE(view.Search().resultsMode);
  EXPECT_EQ(matchText(), "needle 350");
  // Only the lines down to the match (and the page's two spare ones) came in.
  EXPECT_GE(oldestLoaded(), 348);
  EXPECT_LE(oldestLoaded(), 350);
  command(ID_TALKVIEW_SEARCH_UP);
  EXPECT_EQ(matchText(), "needle 10");
  EXPECT_GE(oldestLoaded(), 8);
  EXPECT_EQ(view.Search().steps, 2);
  // Kept to show below that stepping down adds no rows to the transcript.
  const int loaded = transcript.GetRowCount();
  EXPECT_TRUE(alerts.empty());
  command(ID_TALKVIEW_SEARCH_UP);
  EXPECT_EQ(alerts, std::vector<CString>{noResult});
  command(ID_TALKVIEW_SEARCH_DOWN);
  EXPECT_EQ(matchText(), "needle 350");
  command(ID_TALKVIEW_SEARCH_DOWN);
  EXPECT_EQ(alerts, (std::vector<CString>{noResult, noResult})) << "stepping past the newest match";
  EXPECT_EQ(transcript.GetRowCount(), loaded) << "searching down loads nothing";
  // Closing the bar also takes the highlight off the transcript, so no keyword stays marked.
  command(ID_TALKVIEW_SEARCH_CLOSE);
  EXPECT_FALSE(view.Search().barShown);
  EXPECT_EQ(transcript.GetHighlightKeyword(), "");
  EXPECT_EQ(view.Search().total, -1) << "counted only in the SITE11 look";

  // The SITE11 look counts every stored match first; a keyword no line holds ends
  // the results mode at once.
  SetSite11Edition(true);
  // Turns the edition off again when the test ends, also after a failed assertion, so that the
  // look doesn't carry over into later tests.
  struct Site11Off {
    ~Site11Off() { SetSite11Edition(false); }
  } off;
  command(ID_TALKVIEW_SEARCH);
  view.Children().searchBox->SetText("needle");
  command(ID_TALKVIEW_SEARCH_GO);
  // The count comes from the store and covers both needles.
  EXPECT_EQ(view.Search().total, 2);
  EXPECT_EQ(view.Children().searchBox->m_counterMax, 2) << "the box shows the position over the total";
  EXPECT_EQ(view.Children().searchBox->m_counterValue, view.Search().steps);
  view.Children().searchBox->SetText("absent");
  command(ID_TALKVIEW_SEARCH_GO);
  EXPECT_EQ(view.Search().total, 0);
  EXPECT_FALSE(view.Search().resultsMode);
}

// A capture handed in is only sent once the user confirms: the question carries the
// texts back as its "SENDTALK" answer.
TEST_F(TalkViewTest, AHandedInCaptureAsksBeforeItIsSent) {
  Room("kim_capture", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_capture", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Settle();
  std::vector<ALERT_WINDOW_PARAM> boxes;
  CUWindowFactory::GetInstance().SetAlertWindowCreator([&boxes](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
    boxes.push_back(p);
    return nullptr;
  });
  struct CreatorReset {
    ~CreatorReset() { CUWindowFactory::GetInstance().SetAlertWindowCreator({}); }
  } reset;
  // The record holds the line to be sent and the file's path. The doubled slash in the line is the
  // end of the size part followed by the leading slash of "/tmp/c.png".
  qv::SendOwned(view.GetSafeHwnd(), UM_SEND_CAPTURE,
                std::make_unique<TalkLineToSend>(TalkLineToSend{"ATTACH://1:1//tmp/c.png", CString("/tmp/c.png")}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, ALERT_KIND_CONFIRM);
  EXPECT_EQ(boxes[0].text, QStringLiteral(u"캡처파일을 전송하시겠습니까?"));
  // The question itself carries all that is needed for sending: the answer's name first, then the
  // line and the path. The answer is addressed to the view's window.
  EXPECT_EQ(boxes[0].replies, (CStringArray{"SENDTALK", "ATTACH://1:1//tmp/c.png", "/tmp/c.png"}));
  EXPECT_EQ(boxes[0].answerWindow, view.GetSafeHwnd());
  CStringTable stored;
  store_->SelectChatContents("kim_capture", stored, 0, 0, CString(), CString(), false, false);
  EXPECT_EQ(stored.GetSize(), 0) << "nothing is stored or sent before the answer";
}

TEST_F(TalkViewTest, TheTranscriptsRowsPrintToAPdfPrinter) {
  Room("kim_print", "kim,lee", QStringLiteral(u"김민수,이서연"));
  ASSERT_NE(store_->QueueInsertChat("lee_20261227110000000", "kim_print", "lee", QStringLiteral(u"이서연"), CString(),
                                    "20261227110000000", QStringLiteral(u"인쇄할 글"), true, true, true),
            0);
  CTalkView& view = Open("kim_print", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Settle();
  ASSERT_NE(view.PrintBuffer(), nullptr);
  // Both bounds are row numbers and the last one is included, hence the count less one. The buffer
  // has to be filled before anything is printed.
  ASSERT_TRUE(view.FillPrintBuffer(0, view.Transcript()->GetRowCount() - 1));
  EXPECT_TRUE(view.PrintBuffer()->GetWindowText().contains(QStringLiteral(u"인쇄할 글")));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = folders_.Path("talk.pdf");
  printer.setOutputFileName(pdf);
  ASSERT_TRUE(view.PrintBuffer()->PrintTo(printer));
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Only the signature at the start of the file is checked: the test shows that a PDF was written,
  // while the text is checked in the print buffer above.
  EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

// The main window's side of a reopen: the room and the size it is asked to open at.
class ReopenRecorder : public CWnd {
 public:
  // A message-only window is enough: it never shows but has a handle that other code can send or
  // post to.
  ReopenRecorder() { CreateEx(0, "QvReopenRecorder", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~ReopenRecorder() override { DestroyWindow(); }
  // Takes over the string that comes with a room-list notice or an open request, since a posted
  // string belongs to its receiver. Only the open request ends here, with its size and room noted;
  // everything else goes on to the base class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The store's room notices carry a room id the main window takes.
    if (message == UM_ROOM_LIST_CHANGED) qv::TakePosted<CString>(wParam);
    if (message != UM_OPEN_ROOM_WINDOW) return CWnd::WindowProc(message, wParam, lParam);
    sizes.push_back(wParam);
    rooms.push_back(qv::TakePostedValue<CString>(lParam));
    return 0;
  }
  std::vector<WPARAM> sizes;
  std::vector<CString> rooms;
};

TEST_F(TalkViewTest, NewSettingsReopenTheRoomUnlessOneOfItsUploadsStillRuns) {
  std::vector<CString> alerts;
  CUWindowFactory::GetInstance().SetAlertWindowCreator([&alerts](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
    alerts.push_back(p.text);
    return nullptr;
  });
  ReopenRecorder mainWindow;
  const HWND savedMain = GETSINGLE(CMessengerMgr).GetMainWnd();
  // Declared after the recorder and the alert list, so it is destroyed before them: the former
  // main window handle is back and the creator gone before either of the two disappears.
  struct Restore {
    HWND main;
    ~Restore() {
      CUWindowFactory::GetInstance().SetAlertWindowCreator({});
      GETSINGLE(CMessengerMgr).SetMainWnd(main);
      GETSINGLE(CMessengerMgr).SetClientOnline(false);
    }
  } restore{savedMain};
  GETSINGLE(CMessengerMgr).SetMainWnd(mainWindow.GetSafeHwnd());
  GETSINGLE(CMessengerMgr).SetClientOnline(true);
  // A file server that never answers holds the room's upload.
  qvtest::LoopbackListener silent = qvtest::ListenOnLoopback(8);
  ASSERT_GE(silent.fd, 0);
  const ServerAddresses saved = qv::GetServerAddresses();
  ServerAddresses addresses = saved;
  addresses.proxyHost = "127.0.0.1";
  addresses.proxyPort = silent.port;
  qv::SetServerAddresses(addresses);
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  const QString path = folders_.Path("held.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
  file.close();
  // The upload's key is registered with the view during this call, so it can be read right
  // afterwards without pumping.
  qv::SendOwned(view.GetSafeHwnd(), UM_SEND_TALK,
                std::make_unique<TalkLineToSend>(TalkLineToSend{"ATTACH://1/" + path, path}));
  ASSERT_EQ(view.Uploads().Keys().size(), 1u);
  const CString key = *view.Uploads().Keys().begin();
  // The transfer job itself appears later than the key. The test waits for it, because a running
  // upload is what the next message has to meet.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return CFileTransferMgr::GetInstance().FindUploadJob(key) != nullptr; }));
  // With the upload still running the view only tells the user that the settings have changed; no
  // open request reaches the main window.
  view.SendMessage(UM_CHAT_SYNC_DONE, 0, 0);
  Settle();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_TRUE(alerts[0].startsWith(QStringLiteral(u"대화창 설정이 변경되었습니다.")));
  EXPECT_TRUE(mainWindow.rooms.empty());

  // The upload fails once the server goes; then the room reopens at the frame's size.
  close(silent.fd);
  qv::SetServerAddresses(saved);
  // Once the job is gone from the transfer manager, the same message leads to the reopening, with
  // no new alert.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return CFileTransferMgr::GetInstance().FindUploadJob(key) == nullptr; }));
  CRect frameRect;
  view.GetParent()->GetWindowRect(&frameRect);
  view.SendMessage(UM_CHAT_SYNC_DONE, 0, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !mainWindow.rooms.empty(); }));
  EXPECT_EQ(mainWindow.rooms, std::vector<CString>{"kim_lee"});
  // The size travels in one number, height in the upper part and width in the lower 16 bits: a
  // frame 400 wide and 700 high gives 700 * 65536 + 400 = 45875600.
  EXPECT_EQ(mainWindow.sizes[0], static_cast<WPARAM>(frameRect.Height() << 16 | frameRect.Width()));
  EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(TalkViewTest, TheDayTextHoldsTodaysLinesOrTodaysDate) {
  Room("kim_day", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_day", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Settle();
  view.Transcript()->ResetSelectionRange();
  // Both texts start out filled, so an empty result shows that the view has cleared them and not
  // merely left them alone.
  CString text = "old";
  CString date = "old";
  // The view writes through the two pointers while the call runs. Only one of the texts is filled:
  // a day without lines gives the date and no text.
  view.SendMessage(UM_EXPORT_DAY, reinterpret_cast<WPARAM>(&text), reinterpret_cast<LPARAM>(&date));
  EXPECT_EQ(text, "");
  EXPECT_EQ(date, QDateTime::fromSecsSinceEpoch(GetCurrentServerTime()).toString(QStringLiteral(u"yyyy년 MM월 dd일")));

  // The key is made from the current time, so the stored line belongs to today.
  const CString key = MakeTimeKey(18);
  ASSERT_NE(store_->QueueInsertChat("lee_" + key, "kim_day", "lee", QStringLiteral(u"이서연"), CString(), key,
                                    "<FONT 1.0&0&0&0&Sans>today", true, true, true),
            0);
  // Now that a line exists the roles change: the date is emptied, and the text holds the line
  // without its font tag and with a line break at its end.
  view.SendMessage(UM_EXPORT_DAY, reinterpret_cast<WPARAM>(&text), reinterpret_cast<LPARAM>(&date));
  EXPECT_EQ(date, "");
  EXPECT_EQ(text, QStringLiteral(u"이서연[") + FormatAmPmTime(key) + "] : today\r\n");
}

TEST_F(TalkViewTest, TheFolderButtonOpensTheAttachFolderElseTheDownloadFolder) {
  // Takes over the opening of file links, so the test sees the address and no folder window opens
  // on the desktop.
  CLinkCatcher desktop({"file"});
  // Both folders are created beforehand, so each of them exists when the button asks for it.
  QDir().mkpath(store_->GetConfigValue("TALK_DOWNLOAD_FOLDER"));
  QDir().mkpath(folders_.Path("attach"));
  Room("kim_folder", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_folder", "kim,lee", QStringLiteral(u"김민수,이서연"));
  view.SendMessage(WM_COMMAND, ID_TALKVIEW_FOLDER, 0);
  // The opened address is a URL, so it is turned back into a local path before it is compared with
  // the setting.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return desktop.opened.size() == 1; }));
  EXPECT_EQ(QUrl(desktop.opened[0]).toLocalFile(), store_->GetConfigValue("TALK_DOWNLOAD_FOLDER"));
  const QString chosen = folders_.Path("attach");
  // The setting is changed while the room stays open, and the next click already follows it, so
  // the view looks it up at each click.
  store_->SetConfigValue("TALK_ATTACH_PATH", chosen);
  view.SendMessage(WM_COMMAND, ID_TALKVIEW_FOLDER, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return desktop.opened.size() == 2; }));
  EXPECT_EQ(QUrl(desktop.opened[1]).toLocalFile(), chosen);
  store_->SetConfigValue("TALK_ATTACH_PATH", "");
}

class RecordingList : public CWnd {
 public:
  // Copies the key text while the call runs, as the pointer need not be valid later, and compares
  // the pointer itself with the expected one.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_PROFILE_IMAGE_READY) {
      keys.push_back(CString::fromUtf16(reinterpret_cast<const char16_t*>(wParam)));
      sameTexts = sameTexts && wParam == expectedKey;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<CString> keys;
  WPARAM expectedKey = 0;
  // Starts out true and would stay so if no message came, so it only means something together with
  // a check of the recorded keys.
  bool sameTexts = true;
};

TEST_F(TalkViewTest, APictureAnswerIsCopiedAndHandedOnToTheRoomListDuringTheCall) {
  RecordingList list;
  ASSERT_TRUE(list.CreateEx(0, QStringLiteral("QvTestRoomList"), QStringLiteral("list"), WS_POPUP, CRect(0, 0, 9, 9),
                            nullptr, 0));
  // The view finds the room list through this registration. The handle is taken out again before
  // the window is destroyed, so nothing is sent to a dead handle.
  RegisterWindowHandle(RegisteredWindow::kRoomList, list.m_hWnd);
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  const QString path = WritePicture(folders_.Path("lee.png"), qRgb(0, 200, 0));
  {
    // Both strings live only in this block. The painting after it can show the new picture only if
    // the view has taken what it needs during the call.
    std::u16string key = u"kim_lee";
    std::u16string file = path.toStdU16String();
    // The list must receive this very address, not a copy of the text, which shows that the answer
    // is handed on within the call.
    list.expectedKey = reinterpret_cast<WPARAM>(key.c_str());
    view.SendMessage(UM_PROFILE_IMAGE_READY, reinterpret_cast<WPARAM>(key.c_str()),
                     reinterpret_cast<LPARAM>(file.c_str()));
  }
  RegisterWindowHandle(RegisteredWindow::kRoomList, 0);
  EXPECT_EQ(list.keys, (std::vector<CString>{"kim_lee"}));
  EXPECT_TRUE(list.sameTexts);
  CImageDC dc(400, 700);
  Gdiplus::Graphics graphics(&dc);
  view.DrawContent(&dc, &graphics);
  EXPECT_EQ(dc.Image().pixel(35, 35) & 0xFFFFFF, qRgb(0, 200, 0) & 0xFFFFFF) << "the new picture at (10, 10)";
  list.DestroyWindow();
}

TEST_F(TalkViewTest, APlainPasteReplacesAHintAndKeepsKoreanText) {
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkSendEdit& box = view.Children().sendPanel->InputBox();
  // The box holds the reply hint as ordinary text. The paste takes its place completely, with
  // nothing of the hint left in front of the new text.
  box.SetWindowText(QStringLiteral(u"답장을 입력해주세요"));
  qv::SendOwned(view.GetSafeHwnd(), UM_PASTE_PLAIN_TEXT, std::make_unique<CString>(QStringLiteral(u"안녕하세요 hello")));
  EXPECT_EQ(box.GetText(false), QStringLiteral(u"안녕하세요 hello"));
  box.SetWindowText(QStringLiteral(u"먼저 "));
  // Drops the selection so that the paste is added to the text; with the whole text selected it
  // would replace it.
  box.SetSel(-1, -1);
  qv::SendOwned(view.GetSafeHwnd(), UM_PASTE_PLAIN_TEXT, std::make_unique<CString>(QStringLiteral(u"둘째")));
  EXPECT_EQ(box.GetText(false), QStringLiteral(u"먼저 둘째")) << "other text stays";
}

TEST_F(TalkViewTest, ALeftRoomOpensReadOnly) {
  // The room is written straight to the store with a closing "Y". Opening it is enough to make
  // both the room's state and the send panel read-only; the test never calls EnterReadOnlyMode.
  store_->InsertChatRoomInfo("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), CString(), CString(), true, false,
                             "Y");
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  EXPECT_TRUE(view.Room().readOnly);
  EXPECT_TRUE(view.Children().sendPanel->IsReadOnly());
}

}  // namespace
}  // namespace talkviewtest
