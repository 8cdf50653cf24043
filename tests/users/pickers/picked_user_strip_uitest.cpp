// The picked-user strips of both generations in a recording parent: adding, presets
// and removing, the order the ids come out in, the remove buttons each look gives,
// a click on one (one notice to the parent, the row gone), the chip's width limit,
// the hidden-photo option, "#" in second-generation names and the photo requests.
#include <gtest/gtest.h>

#include <memory>

#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "net/photo_download_queue.h"
#include "org/tree_messages.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "platform/draw/memory_dc.h"
#include "support/event_pump.h"
#include "support/fixed_font.h"
#include "ui/list/list_fixture.h"
#include "users/pickers/selected_user_list.h"
#include "users/pickers/selected_user_list2.h"

namespace {

// Gives both strip generations a recording parent, a fixed font and clean photo and ini state. The
// own user is "kim", and "lee" is the one person the directory knows.
class StripTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    savedSite_ = qv::SiteValues().Get();
    // Chip widths and ink rows depend on the font, so the tests measure with the one loaded above.
    // The ini cache is cleared afterwards, so that an earlier font setting is not used.
    qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = qvtest::kFixedFace; });
    ClearIniValueCache();
    ClearPhotoRequests();
    SetMyUserId("kim");
    User lee;
    lee.id = "lee";
    lee.info = QStringLiteral(u"이서연#대리");
    lee.tooltip = QStringLiteral(u"이서연 대리");
    CDBEmulator::GetInstance().Directory().PutUser(lee);
    ASSERT_TRUE(parent_.Make(300, 400));
  }
  void TearDown() override {
    // The strips are children of parent_ and must go before it. The pumping that follows runs what
    // is still queued before the saved site values come back.
    strip_.reset();
    strip2_.reset();
    qvtest::PumpFor(10);
    ClearPhotoRequests();
    qv::SiteValues().Set(savedSite_);
    ClearIniValueCache();
    qvtest::SkinnedUiTest::TearDown();
  }
  // Builds a strip in the given holder and runs options between Create and OnInitialUpdate, so
  // that the settings are in place when the strip initialises. A strip already in the holder is
  // destroyed, and references from an earlier call must not be used after that.
  template <typename Strip>
  Strip& Make(std::unique_ptr<Strip>& holder, const std::function<void(Strip&)>& options = nullptr) {
    holder = std::make_unique<Strip>();
    EXPECT_TRUE(holder->Create(QStringLiteral(u"선택된 사용자 리스트"), CRect(0, 0, 200, 300), &parent_, 1008,
                               RGB(255, 255, 255), CString(), TRUE, FALSE, FALSE, FALSE, 16));
    if (options) options(*holder);
    holder->OnInitialUpdate();
    return *holder;
  }
  static CString Take(const listtest::Sent& sent) { return qv::TakePostedValue<CString>(sent.wParam); }
  // Redraws first, so that the remove rectangles match the current rows. The ids come back in the
  // order of those rectangles.
  std::vector<CString> RemoveButtonIds(CPickedUserStrip& strip) {
    strip.redraw();
    std::vector<CString> ids;
    for (const SELECTED_USER_DEL_RECT& r : strip.GetRemoveRects()) ids.push_back(r.id);
    return ids;
  }

  SiteEditionValues savedSite_;
  listtest::RecordingParent parent_;
  // Declared after parent_ and so destroyed before it, even if TearDown did not get that far.
  std::unique_ptr<CSelectedUserList> strip_;
  std::unique_ptr<CSelectedUserList2> strip2_;
};

TEST_F(StripTest, AddingKeepsTheFirstNameAndTheOrderOfAdding) {
  CSelectedUserList& strip = Make(strip_);
  // Filled beforehand to show that the call empties both arrays, even when the strip has no
  // entries.
  CStringArray ids{"x"}, names{"y"};
  strip.GetUserIdsAndNames(ids, names);
  EXPECT_TRUE(ids.isEmpty());
  EXPECT_TRUE(names.isEmpty());

  // Adding "lee" a second time changes neither the name nor the place, and removing the unknown
  // "nobody" does nothing. With "park" removed, lee, kim and choi remain.
  strip.AddUser("lee", QStringLiteral(u"이서연"), TRUE);
  strip.AddUser("park", QStringLiteral(u"박지훈"), FALSE);
  strip.AddUser("lee", QStringLiteral(u"다른 이름"), TRUE);
  strip.AddPresetUser("kim", QStringLiteral(u"김민수"));
  strip.AddUser("choi", QStringLiteral(u"최유진"), TRUE);
  strip.RemoveUser("park", TRUE);
  strip.RemoveUser("nobody", TRUE);
  strip.GetUserIdsAndNames(ids, names);
  EXPECT_EQ(ids, (CStringArray{"lee", "kim", "choi"}));
  EXPECT_EQ(names, (CStringArray{QStringLiteral(u"이서연"), QStringLiteral(u"김민수"), QStringLiteral(u"최유진")}));
  // The state cell is "1" for an entry added with TRUE and "0" for a preset. Row 1 is kim, moved
  // up when park was removed.
  EXPECT_EQ(strip.GetItemText(0, CPickedUserStrip::kCellState), "1");
  EXPECT_EQ(strip.GetItemText(1, CPickedUserStrip::kCellState), "0");
  // The organisation cache's tooltip, "0" for an id it does not know.
  EXPECT_EQ(strip.GetItemText(0, CPickedUserStrip::kCellTooltip), QStringLiteral(u"이서연 대리"));
  EXPECT_EQ(strip.GetItemText(2, CPickedUserStrip::kCellTooltip), "0");
}

// Which entries get a remove button: the state alone, or the owner options.
TEST_F(StripTest, RemoveButtonsFollowTheStateOrTheOwnerOptions) {
  struct Case {
    const char* what;
    int othersRule, allRemovable, ruleBits;
    std::vector<CString> withButton;
  };
  // The rows are kim (the own user) and park as presets, and lee as picked. With othersRule 1 and
  // ruleBits 2, park gets a button although it is a preset, while kim does not. With ruleBits 1
  // the needed bit is missing, and lee alone has one. allRemovable includes even the own entry.
  const Case cases[] = {
      {"no options: picked entries only", 0, 0, 0, {"lee"}},
      {"all removable", 0, 1, 0, {"kim", "park", "lee"}},
      {"other-users rule: every entry but the own", 1, 0, 2, {"park", "lee"}},
      {"rule without its bit: the state decides", 1, 0, 1, {"lee"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new strip, so no rows or options carry over from the case before.
    CSelectedUserList& strip = Make<CSelectedUserList>(strip_, [&](CSelectedUserList& s) {
      s.othersRule = c.othersRule;
      s.allRemovable = c.allRemovable;
      s.ruleBits = c.ruleBits;
    });
    strip.AddPresetUser("kim", QStringLiteral(u"김민수"));
    strip.AddPresetUser("park", QStringLiteral(u"박지훈"));
    strip.AddUser("lee", QStringLiteral(u"이서연"), TRUE);
    EXPECT_EQ(RemoveButtonIds(strip), c.withButton);
  }
}

TEST_F(StripTest, AClickOnARemoveButtonRemovesTheEntryAndTellsTheParentOnce) {
  CSelectedUserList& strip = Make(strip_);
  strip.AddUser("lee", QStringLiteral(u"이서연"), TRUE);
  strip.AddUser("park", QStringLiteral(u"박지훈"), TRUE);
  strip.redraw();
  // A copy, since the strip's own list changes once an entry is removed. rects[1] belongs to park,
  // the second entry added.
  const std::vector<SELECTED_USER_DEL_RECT> rects = strip.GetRemoveRects();
  ASSERT_EQ(rects.size(), 2u);
  // Outside every button: nothing.
  strip.SendMessage(UM_LIST_BUTTON_HOVER, 1, 1);
  const CPoint inside = rects[1].rect.CenterPoint();
  // The message carries the point as x in wParam and y in lParam, and the strip finds the button
  // under it.
  strip.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(inside.x), static_cast<LPARAM>(inside.y));
  ASSERT_TRUE(listtest::PumpUntil([&] { return !parent_.Of(UM_SELECTED_USER_REMOVED).empty(); }));
  // Leaves time for a second notice, which the count below would then show.
  qvtest::PumpFor(20);
  const auto notices = parent_.Of(UM_SELECTED_USER_REMOVED);
  ASSERT_EQ(notices.size(), 1u);
  // The strip's address tells a parent with several strips which one the id came from.
  EXPECT_EQ(notices[0].lParam, reinterpret_cast<LPARAM>(&strip));
  EXPECT_EQ(Take(notices[0]), "park");
  EXPECT_EQ(strip.FindUserRow("park"), -1);
  EXPECT_EQ(RemoveButtonIds(strip), (std::vector<CString>{"lee"}));
  // An entry the owner removes posts nothing.
  parent_.Forget();
  strip.RemoveUser("lee", TRUE);
  // Without pumping, a wrongly posted notice would still be in the queue and the check would pass.
  qvtest::PumpFor(20);
  EXPECT_TRUE(parent_.Of(UM_SELECTED_USER_REMOVED).empty());
}

TEST_F(StripTest, TheChipNeverGrowsBeyondTheRowLessTwentyFive) {
  CSelectedUserList& strip = Make(strip_);
  strip.AddUser("lee", "Lee", TRUE);
  strip.AddUser("long", CString(60, QLatin1Char('W')), TRUE);
  CImageDC dc(10, 10);
  // The limit is 200 - 25 = 175. "Lee" stays below it, while sixty letters W would need more and
  // are cut to exactly 175.
  EXPECT_LT(strip.ChipWidthFor(&dc, 0, 200), 175);
  EXPECT_GT(strip.ChipWidthFor(&dc, 0, 200), 50);
  EXPECT_EQ(strip.ChipWidthFor(&dc, 1, 200), 175);
}

TEST_F(StripTest, HiddenPhotosDrawNoPhotoAskForNoneAndNarrowTheChip) {
  ServerAddresses addresses;
  addresses.proxyHost = "127.0.0.1";
  addresses.proxyPort = 8080;
  // The photo address is built from this host and port, as the expected URL shows. Nothing needs
  // to listen there, because the test looks only at the queued requests.
  qv::SetServerAddresses(addresses);
  int shownWidth = 0;
  {
    CSelectedUserList& strip = Make(strip_);
    strip.AddUser("lee", "Lee", TRUE);
    CImageDC dc(10, 10);
    shownWidth = strip.ChipWidthFor(&dc, 0, 200);
    strip.redraw();
    EXPECT_EQ(strip.PendingPhotoIds(), (std::vector<CString>{"lee"}));
    // The timer message is sent by hand, so the test need not wait for the real timer. It turns
    // the ids collected while drawing into download requests.
    strip.SendMessage(WM_TIMER, CPickedUserStrip::kPhotoTimer, 0);
    const auto requests = PendingPhotoRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, "http://127.0.0.1:8080/lee.jpg");
    // Asked for once: the default photo stands in from now on.
    strip.redraw();
    strip.SendMessage(WM_TIMER, CPickedUserStrip::kPhotoTimer, 0);
    // The redraw and the second timer add no request, so the count stays at 1.
    EXPECT_EQ(PendingPhotoRequests().size(), 1u);
  }
  ClearPhotoRequests();
  // The option and the cleared cache come before the new strip is made, so that it starts with
  // photos hidden.
  folders_.Installed("Client.ini", "TREE", "HIDE_USER_PHOTO", "Y");
  ClearIniValueCache();
  CSelectedUserList& hidden = Make(strip_);
  hidden.AddUser("lee", "Lee", TRUE);
  hidden.redraw();
  EXPECT_TRUE(hidden.GetPhotosHidden());
  EXPECT_TRUE(hidden.PendingPhotoIds().empty());
  hidden.SendMessage(WM_TIMER, CPickedUserStrip::kPhotoTimer, 0);
  EXPECT_TRUE(PendingPhotoRequests().empty());
  CImageDC dc(10, 10);
  // Same name, same font and same row width as before, so the difference is the photo's 24 pixels
  // alone.
  EXPECT_EQ(hidden.ChipWidthFor(&dc, 0, 200), shownWidth - 24);
}

// A photo that is not square keeps its proportions in the 24-pixel circle: the bands
// above and below a wide one stay white.
TEST_F(StripTest, APhotoIsLetterBoxedBeforeItIsRounded) {
  CSelectedUserList& strip = Make(strip_);
  strip.AddUser("lee", "Lee", TRUE);
  // 48 by 16 shrinks to 24 by 8, centred in the 24-pixel square, so the picture fills rows 8 to
  // 15. The point (12, 12) lies in it and (12, 2) lies above it. That second point is still inside
  // the circle, so its white comes from the band and not from the rounding.
  QImage wide(48, 16, QImage::Format_ARGB32);
  wide.fill(qRgb(200, 0, 0));
  const CString path = folders_.Path("wide.png");
  ASSERT_TRUE(wide.save(path));
  const CString id = "lee";
  // Both strings are passed as bare pointers. SendMessage returns after the strip has handled
  // them, so the local strings live long enough.
  strip.SendMessage(UM_PHOTO_READY, reinterpret_cast<WPARAM>(id.utf16()), reinterpret_cast<LPARAM>(path.utf16()));
  const QImage* stored = strip.StoredPhoto("lee");
  ASSERT_NE(stored, nullptr);
  ASSERT_EQ(stored->size(), QSize(24, 24));
  EXPECT_EQ(stored->pixelColor(12, 12).red(), 200) << "the middle is the picture";
  EXPECT_EQ(QColor(stored->pixel(12, 2)), QColor(Qt::white)) << "the band above is white";
}

// With the GDI text switch the name moves down to the middle of its 20-pixel box.
TEST_F(StripTest, TheGdiTextSwitchCentresTheNameInItsBox) {
  // Draws one row with the given text mode and returns the first line, from the top, with a dark
  // pixel in columns 40 to 119, or -1 if there is none. The mode is set before the strip is made.
  const auto firstInkRow = [this](int mode) {
    qv::SiteProfile().Set(&SiteProfileValues::gdiTextMode, mode);
    CSelectedUserList& strip = Make(strip_);
    strip.AddUser("lee", "Lee", TRUE);
    CImageDC dc(200, 36);
    strip.DrawRow(nullptr, &dc, 0, 0, 0, 200, 36, FALSE, FALSE, FALSE);
    const QImage image = dc.TakeImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 40; x < 120; ++x)
        if (qGray(image.pixel(x, y)) < 100) return y;
    return -1;
  };
  const int top = firstInkRow(0);
  const int centred = firstInkRow(1);
  // Reset before the assertions, so that a failing one cannot leave the mode on for later tests.
  qv::SiteProfile().Set(&SiteProfileValues::gdiTextMode, 0);
  // If nothing was drawn in the first mode, top would be -1, and the comparison below could pass
  // without a name to compare.
  ASSERT_GE(top, 0);
  EXPECT_GT(centred, top);
}

TEST_F(StripTest, SecondGenerationTagsAndPlainRows) {
  CSelectedUserList2& tags = Make(strip2_);
  tags.AddPresetUser("kim", QStringLiteral(u"김민수"));
  tags.AddUser("lee", QStringLiteral(u"이서연#대리"), TRUE);
  EXPECT_EQ(tags.GetRowHeight(nullptr, 0), 28);
  // Presets never get the remove icon.
  EXPECT_EQ(RemoveButtonIds(tags), (std::vector<CString>{"lee"}));
  CStringArray ids, names;
  tags.GetUserIdsAndNames(ids, names);
  // The part after "#" comes back with the name; nothing is cut off in the stored entry.
  EXPECT_EQ(names[1], QStringLiteral(u"이서연#대리"));
  // The rectangles come from the redraw inside RemoveButtonIds above. The first one is lee's,
  // because the preset kim has none.
  const CPoint inside = tags.GetRemoveRects()[0].rect.CenterPoint();
  tags.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(inside.x), static_cast<LPARAM>(inside.y));
  ASSERT_TRUE(listtest::PumpUntil([&] { return !parent_.Of(UM_SELECTED_USER_REMOVED).empty(); }));
  EXPECT_EQ(Take(parent_.Of(UM_SELECTED_USER_REMOVED)[0]), "lee");
  EXPECT_EQ(tags.GetRowCount(), 1);

  // Replaces the strip in the holder, so tags must not be used from here on. Without tag mode the
  // rows are 22 pixels high instead of 28, and even a picked entry has no remove button.
  CSelectedUserList2& plain = Make<CSelectedUserList2>(strip2_, [](CSelectedUserList2& s) { s.tagMode = 0; });
  plain.AddUser("lee", QStringLiteral(u"이서연"), TRUE);
  EXPECT_EQ(plain.GetRowHeight(nullptr, 0), 22);
  EXPECT_TRUE(RemoveButtonIds(plain).empty());
}

// A tag's name is written right of the photo and, for a picked entry, ends before its
// remove icon; a preset entry's name may run on where no icon is drawn.
TEST_F(StripTest, SecondGenerationNamesLeaveThePhotoAndTheRemoveIconFree) {
  CSelectedUserList2& tags = Make(strip2_);
  tags.AddPresetUser("kim", QStringLiteral(u"김민수"));
  tags.AddUser("lee", CString(40, QLatin1Char('W')), TRUE);
  const int right = 125, photoRight = 13 + CPickedUserStrip::kPhotoSize;
  // Row 1 lies from 28 to 56, one row height below the first. The long name would run under the
  // icon if the box did not end before it.
  const CRect picked = tags.NameBox(1, 16, 0, 28, right, 56);
  EXPECT_GE(picked.left, photoRight);
  ASSERT_TRUE(tags.HasRemoveIcon(1));
  EXPECT_LE(picked.right, tags.RemoveIconLeft(right));
  // An empty box could satisfy both limits above, so some room for the name is required too.
  EXPECT_GT(picked.Width(), 0);
  EXPECT_FALSE(tags.HasRemoveIcon(0));
  // For the preset only the left edge is checked, since no icon limits its right side.
  EXPECT_GE(tags.NameBox(0, 16, 0, 0, right, 28).left, photoRight);
}

}  // namespace
