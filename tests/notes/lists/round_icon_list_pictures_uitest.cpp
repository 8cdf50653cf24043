// The round-icon list's kept entry pictures: a list that copies the finished
// pictures of unchanged entries paints, pixel for pixel, what a list drawing every
// entry anew paints, through a run of changes to the entries (each applied to both)
// and with pictures reused at other places after a scroll or a reflow.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <functional>
#include <map>
#include <memory>

#include "alerts/alert_window.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "net/session_config_values.h"
#include "notes/lists/round_icon_entry_pictures.h"
#include "notes/lists/round_icon_list.h"
#include "notes/note_fixture.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/virtual_keys.h"
#include "support/geometry_printers.h"
#include "support/temp_dir.h"
#include "ui/list/list_messages.h"

namespace {

CString Q(const char16_t* s) { return QString::fromUtf16(s); }

// Shows the percent the test gives each row as that row's running download.
class PercentList : public CURoundIconList {
 public:
  std::map<int, int> percents;

 protected:
  int ShownPercent(int row) const override {
    const auto found = percents.find(row);
    return found != percents.end() ? found->second : 0;
  }
};

// The first pixel where two pictures differ, for the failure message.
std::string FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return QStringLiteral("(%1, %2): %3 against %4")
            .arg(x)
            .arg(y)
            .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
            .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'))
            .toStdString();
  return "formats differ";
}

QImage Photo(QRgb colour) {
  QImage photo(24, 24, QImage::Format_ARGB32_Premultiplied);
  photo.fill(Qt::transparent);
  QPainter painter(&photo);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor::fromRgba(colour));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(0, 0, 24, 24);
  return photo;
}

class RoundIconPicturesTest : public notetest::NoteUiTest {
 protected:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 120;  // below the entries' lines: the list scrolls

  void SetUp() override {
    NoteUiTest::SetUp();
    qv::ResetKeyStates();
    SessionConfig().downloadFilePath.store(1);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([](const ALERT_WINDOW_PARAM&) -> IOpenFrame* { return nullptr; });
  }
  // The lists read their text mode when made and their photo switch when set up.
  void MakeLists() {
    kept_ = std::make_unique<PercentList>();
    fresh_ = std::make_unique<PercentList>();
    for (PercentList* list : {kept_.get(), fresh_.get()}) {
      ASSERT_TRUE(list->Create(Q(u"수신자 목록"), CRect(0, 0, kWidth, kHeight), &parent_, 1019, RGB(255, 255, 255),
                               "scrollbar_white.png", TRUE, FALSE, FALSE, FALSE, 16));
      list->OnInitialUpdate();
    }
    fresh_->SetEntryPicturesKept(FALSE);
  }
  void TearDown() override {
    for (auto* list : {&kept_, &fresh_}) {
      if (*list) (*list)->DestroyWindow();
      list->reset();
    }
    notetest::FreeRoundListCountTexts(parent_);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    SessionConfig().downloadFilePath.store(0);
    qv::ResetKeyStates();
    NoteUiTest::TearDown();
  }
  void Both(const std::function<void(PercentList&)>& change) {
    change(*kept_);
    change(*fresh_);
  }
  void RunChanges();
  // Paints until the flow has settled (the end hook repaints once when it moved).
  static void Settle(PercentList& list) {
    for (int i = 0; i < 3; ++i) {
      list.redraw();
      listtest::PumpFor(5);
    }
  }

  std::unique_ptr<PercentList> kept_;
  std::unique_ptr<PercentList> fresh_;
};

// Twelve entries of every kind over more lines than the view shows (three and a
// half), then one change after another; after each, both lists are painted until
// settled and compared.
void RoundIconPicturesTest::RunChanges() {
  qvtest::TempDir temp;
  const QString onDisk = temp.File("here.txt");
  {
    QFile file(onDisk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
  }
  Both([&](PercentList& list) {
    list.AddEntry("u0", Q(u"김민준 과장"), 1, 0, -1, 0);          // row 0, removable
    list.AddFileEntry("/nowhere/plan.pdf", "plan.pdf", "2000", "k1", 0, "", "", "");       // 1, download
    list.AddEntry("u1", Q(u"이서연"), 0, 1, -1, 0);               // 2, highlighted
    list.AddFileEntry("/nowhere/memo.txt", "memo.txt", "1500000", "", 0, "", "", "");      // 3, delete
    list.AddGroupEntry("D1", Q(u"개발팀"), 1, 0);                 // 4
    list.AddEntry("u2", Q(u"박지훈 대리"), 1, 0, -1, 0);          // 5
    list.AddFileEntry(onDisk, "here.txt", "3", "", 0, "", "", "");                         // 6, on disk: full
    list.AddEntry("u3", Q(u"최민"), 0, 0, -1, 0);                 // 7
    list.AddFileEntry("/nowhere/long report name.docx", "long report name.docx", "5000000000", "k2", 0, "", "", "");
    list.AddEntry("u4", Q(u"정하늘"), 1, 0, -1, 0);               // 9
    list.AddEntry("u5", Q(u"강수희"), 0, 0, -1, 0);               // 10
    list.AddFileEntry("/nowhere/b.png", "b.png", "999", "k3", 0, "", "", "");              // 11
  });

  struct Step {
    const char* what;
    std::function<void(PercentList&)> change;
    bool local;  // only a few entries change: the rest must be copied
  };
  const std::vector<Step> steps = {
      {"the first paint", [](PercentList&) {}, false},
      {"a repaint", [](PercentList&) {}, true},
      {"a user highlighted", [](PercentList& l) { l.SetItemText(5, 5, "Y"); }, true},
      {"a download at 37 percent", [](PercentList& l) { l.percents[1] = 37; }, true},
      {"the download at 100 percent", [](PercentList& l) { l.percents[1] = 100; }, true},
      {"a download on the next line", [](PercentList& l) { l.percents[8] = 37; }, true},
      {"the downloads back at 0", [](PercentList& l) { l.percents.clear(); }, true},
      {"the pointer over a button and a row",
       [](PercentList& l) {
         const auto& buttons = l.ButtonAreas();
         if (!buttons.empty()) l.OnPointerMove(buttons.front().rect.left + 2, buttons.front().rect.top + 2);
         l.SendMessage(UM_LIST_HOVER, 3, 0);
       },
       true},
      {"a photo arriving", [](PercentList& l) { l.SetUserPhoto("u2", Photo(qRgb(0x20, 0x80, 0x40))); }, true},
      {"a file selected", [](PercentList& l) { l.ClickEntry(3); }, true},
      {"a label changed, the flow moving",
       [](PercentList& l) { l.ReplaceUserEntry("u1", Q(u"이서연 책임연구원 (개발팀)")); }, false},
      {"scrolled off the line grid", [](PercentList& l) { l.GetScrollView()->ScrollTo(0, 23); }, false},
      {"scrolled back", [](PercentList& l) { l.GetScrollView()->ScrollTo(0, 0); }, false},
      {"a user no longer removable", [](PercentList& l) { l.SetItemText(0, 4, "N"); }, true},
      {"resized narrower", [](PercentList& l) { l.MoveWindow(0, 0, 290, kHeight); }, false},
      {"resized back", [](PercentList& l) { l.MoveWindow(0, 0, kWidth, kHeight); }, false},
  };
  int copiedOverall = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Both(step.change);
    listtest::PumpFor(5);
    // The first paint after the change shows what the cache kept and dropped.
    kept_->redraw();
    const int drawn = kept_->EntryPictures().DrawnLastPaint();
    const int copied = kept_->EntryPictures().CopiedLastPaint();
    Settle(*kept_);
    Settle(*fresh_);
    const QImage& picture = kept_->GetScrollView()->BackBuffer();
    const QImage& expected = fresh_->GetScrollView()->BackBuffer();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture == expected) << FirstDifference(picture, expected);
    EXPECT_EQ(kept_->ViewRects(), fresh_->ViewRects());
    EXPECT_EQ(kept_->ButtonAreas().size(), fresh_->ButtonAreas().size());
    EXPECT_EQ(kept_->TooltipAreas().size(), fresh_->TooltipAreas().size());
    EXPECT_EQ(fresh_->EntryPictures().CopiedLastPaint(), 0);
    if (step.local) {
      EXPECT_GT(copied, drawn) << "an unchanged entry is copied, not drawn";
    }
    copiedOverall += copied;
  }
  EXPECT_GT(copiedOverall, 0);
}

// The store alone: an entry is copied only while its look and the looks of the
// earlier entries reaching into it stay the same, and old pictures do not pile up.
TEST(RoundIconEntryPicturesStore, AnEntryIsCopiedWhileItAndWhatReachesIntoItStayTheSame) {
  RoundIconEntryPictures store;
  const auto look = [](const char* text) { return RoundIconEntryPictures::Key().Text(text).Bytes(); };
  struct Entry {
    CRect footprint;
    const char* look;
  };
  // Paints the entries in order; returns which were drawn (1) and which copied (0).
  const auto paint = [&](const std::vector<Entry>& entries, QImage* picture) {
    CImageDC dc(120, 40);
    store.BeginPaint("paint", true);
    std::string drawn;
    for (const Entry& entry : entries) {
      bool ran = false;
      store.DrawEntry(&dc, entry.footprint, look(entry.look), [&] {
        ran = true;
        dc.FillSolidRect(&entry.footprint, entry.look[0] == 'a' ? RGB(200, 0, 0) : RGB(0, 0, 200));
      });
      drawn += ran ? '1' : '0';
    }
    store.EndPaint();
    if (picture != nullptr) *picture = dc.Image();
    return drawn;
  };
  const CRect left(0, 0, 50, 34);
  const CRect right(50, 0, 100, 34);
  const CRect overlapping(40, 0, 100, 34);
  QImage first;
  QImage again;
  EXPECT_EQ(paint({{left, "a1"}, {right, "b1"}}, &first), "11");
  EXPECT_EQ(paint({{left, "a1"}, {right, "b1"}}, &again), "00");
  EXPECT_TRUE(first == again);
  EXPECT_EQ(paint({{left, "a1"}, {right, "b2"}}, nullptr), "01") << "only the changed entry is drawn";
  EXPECT_EQ(paint({{left, "a2"}, {right, "b2"}}, nullptr), "10") << "a neighbour that does not reach in changes nothing";
  EXPECT_EQ(paint({{left, "a1"}, {overlapping, "b1"}}, nullptr), "01");
  EXPECT_EQ(paint({{left, "a2"}, {overlapping, "b1"}}, nullptr), "01") << "what lies under it changed";
  EXPECT_EQ(paint({{left, "a1"}, {overlapping, "b1"}}, nullptr), "00");
  EXPECT_EQ(paint({{CRect(100, 20, 140, 60), "c1"}}, nullptr), "1") << "cut by the image's edge";
  EXPECT_EQ(paint({{CRect(100, 20, 140, 60), "c1"}}, nullptr), "0");

  store.BeginPaint("another font", true);
  store.EndPaint();
  EXPECT_EQ(store.Count(), 0) << "another paint state drops every picture";
  for (int i = 0; i < 300; ++i) paint({{left, i % 2 == 0 ? "a" : "b"}, {right, std::to_string(i).c_str()}}, nullptr);
  EXPECT_LE(store.Count(), 200) << "pictures no paint uses go past the bound";
}

TEST_F(RoundIconPicturesTest, KeptPicturesPaintWhatDrawingAnewPaintsThroughEveryChange) {
  MakeLists();
  RunChanges();
}

// The GDI text mode moves the labels' clipping, and hidden photos move the labels left.
TEST_F(RoundIconPicturesTest, KeptPicturesAlsoMatchInTheGdiTextModeWithPhotosHidden) {
  folders_.Installed("Client.ini", "CLIENT", "USE_DCDRAW", "Y");
  folders_.Installed("Client.ini", "TREE", "HIDE_USER_PHOTO", "Y");
  ClearIniValueCache();
  qv::SiteProfile().With([](SiteProfileValues& p) { p.roundListPhotoSwitch = 1; });
  MakeLists();
  ASSERT_TRUE(kept_->PhotosHidden());
  RunChanges();
}

}  // namespace
