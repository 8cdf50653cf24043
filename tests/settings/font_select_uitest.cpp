// The font chooser of both generations, opened through the window factory as its
// owners open it: the size a scale shows as and the scale OK gives back per mode and
// generation, the styles, and what reaches the owner on OK, Escape and a detach.
#include "settings/settings_fixture.h"

#include <vector>

#include "common/main_window_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "settings/font_select_window.h"

namespace settingstest {
namespace {

// The chooser's owner: keeps every record it is sent and counts the close notices.
class FontOwner : public CWnd {
 public:
  // A real window is needed because the chooser reports to its owner through window messages.
  FontOwner() { CreateEx(0, QStringLiteral("QvFontOwner"), QString(), WS_POPUP, CRect(0, 0, 600, 600), nullptr, 0); }
  // Destroyed here, while this class's part of the object is still alive. In the base destructor a
  // message would no longer reach this WindowProc or its members.
  ~FontOwner() override { DestroyWindow(); }
  // The font record ends here, while the close notice is counted and still passed on to the base
  // class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_FONT_SELECTED) {
      // The record travels in wParam, and taking it out makes this handler responsible for it, so
      // it must be taken just once per message.
      chosen.push_back(qv::TakePostedValue<FONT_SELECTION>(wParam));
      return 0;
    }
    if (message == UM_CHILD_CLOSED) ++closed;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<FONT_SELECTION> chosen;
  int closed = 0;
};

class FontSelectTest : public SettingsTest {
 protected:
  // The variant is set first because the factory picks the generation from it. The cast gives null
  // for a window of another type, which the callers catch with ASSERT_NE. An empty confirmation
  // lets OK send at once, a filled one makes the chooser ask first.
  CFontSelectWindow* OpenChooser(int generation, int mode, const CString& face, float scale, int italic = 0,
                                 int bold = 0, const CString& confirmation = CString()) {
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::FontSelection, generation);
    FontSelectRequest request;
    request.owner = &owner_;
    request.font.face = face;
    request.font.size = scale;
    request.font.italic = italic;
    request.font.bold = bold;
    request.extraText = confirmation;
    request.mode = mode;
    CRect around;
    owner_.GetWindowRect(&around);
    return dynamic_cast<CFontSelectWindow*>(GETSINGLE(CUWindowFactory).CreateFontSelectWindow(around, request));
  }
  void PointMode(bool on) { Site([on](SiteSettingsWindowValues& v) { v.pointSizeFontMode = on ? 1 : 0; }); }

  // A member of the fixture, so it is created before SetUp and destroyed after TearDown, and it
  // can receive a chooser's messages throughout the test.
  FontOwner owner_;
};

TEST_F(FontSelectTest, ScalesShowAsSizesAndComeBackPerModeAndGeneration) {
  // About 1.111116. The small addend belongs to the value the chooser returns: it is larger than
  // the few rounding steps EXPECT_FLOAT_EQ allows, so a plain 10 / 9 would not match.
  const float tenPoints = static_cast<float>(10 / 9.0 + 0.000005);
  // In full mode the first generation counts pixels from 16, so 20 gives 20 / 16 = 1.25, and in
  // point mode it counts from 9. The second generation counts from 9 in full mode, so 18 gives 2
  // plus the addend. In its base font mode the scale is the size over 10: 8 gives 0.8 and 10 gives
  // 1.0, even when the user picks nothing.
  const struct {
    int generation;
    bool point;
    int mode;
    const char16_t* face;
    float scale;
    const char* shown;   // the size the chooser shows
    const char* choose;  // a size the user then picks, or null
    float returned;
  } cases[] = {
      {1, false, kFontSelectFull, u"굴림", 1.0f, "16", nullptr, 1.0f},
      {1, false, kFontSelectFull, u"굴림", 1.0f, "16", "20", 1.25f},
      {1, true, kFontSelectFull, u"굴림", tenPoints, "10", nullptr, tenPoints},
      {2, false, kFontSelectFull, u"굴림", 1.0f, "9", nullptr, 1.0f},  // unchanged: the scale given
      {2, false, kFontSelectFull, u"굴림", 1.0f, "9", "18", static_cast<float>(18 / 9.0 + 0.000005)},
      {2, false, kFontSelectFull, u"굴림", 4.0f, "", nullptr, 4.0f},   // no such size: the scale given
      {2, false, kFontSelectBaseFont, u"돋움", 1.0f, "8", nullptr, 0.8f},
      {2, true, kFontSelectBaseFont, u"맑은 고딕", 1.2f, "10", nullptr, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "generation " << c.generation << (c.point ? " point " : " pixel ") << c.scale);
    PointMode(c.point);
    owner_.chosen.clear();
    CFontSelectWindow* chooser = OpenChooser(c.generation, c.mode, QString::fromUtf16(c.face), c.scale);
    ASSERT_NE(chooser, nullptr);
    CRect rect;
    chooser->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), c.generation == 2 ? CSize(400, 412) : CSize(427, 404));
    EXPECT_EQ(chooser->GetWindowKind(), kFontSelectFrameKind);
    CFontSelectView& view = chooser->View();
    EXPECT_EQ(view.SizeText(), QString::fromLatin1(c.shown));
    // Without a pick, OK runs on an untouched chooser, which tests that opening and confirming
    // alone does not distort the scale.
    if (c.choose != nullptr) view.ChooseSize(QString::fromLatin1(c.choose));
    const HWND hwnd = chooser->GetSafeHwnd();
    view.OnOK();
    // Checked before any event is pumped, so the record has to be sent within OnOK itself.
    ASSERT_EQ(owner_.chosen.size(), 1u) << "sent before the chooser closes";
    EXPECT_FLOAT_EQ(owner_.chosen[0].size, c.returned);
    EXPECT_TRUE(Closed(hwnd));
    EXPECT_EQ(owner_.closed, 1);
    // The notice count is reset for the next round, just as the records are cleared at the start
    // of one.
    owner_.closed = 0;
  }
}

TEST_F(FontSelectTest, TheBaseFontRangeOfTheFirstGenerationInPixelMode) {
  // The range has to be stored before the chooser opens, since the size list is expected to hold
  // 12 to 14 with both ends included.
  store_->SetConfigValue("BASE/FONT_SIZE_RANGE_MIN", "12");
  store_->SetConfigValue("BASE/FONT_SIZE_RANGE_MAX", "14");
  // 0.8125 times 16 is 13, which is in the range. 2.0 would be 32, which is not, so the chooser
  // shows the first size, 12.
  const struct {
    float scale;
    const char* shown;
  } cases[] = {{0.8125f, "13"}, {2.0f, "12"}};
  for (const auto& c : cases) {
    CFontSelectWindow* chooser = OpenChooser(1, kFontSelectBaseFont, QString::fromLatin1(qvtest::kFixedFace), c.scale);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->View().SizeTexts(), (CStringArray{"12", "13", "14"}));
    EXPECT_EQ(chooser->View().SizeText(), QString::fromLatin1(c.shown)) << c.scale;
    chooser->DestroyWindow();
  }
}

TEST_F(FontSelectTest, BoldItalicReachesTheTagAndTheRecord) {
  for (int generation : {1, 2}) {
    owner_.chosen.clear();
    CFontSelectWindow* chooser = OpenChooser(generation, kFontSelectFull, QStringLiteral(u"굴림"), 1.0f, 1, 1);
    ASSERT_NE(chooser, nullptr);
    CFontSelectView& view = chooser->View();
    // Style 3 is bold and italic together, style 1 is italic alone.
    EXPECT_EQ(view.StyleIndex(), 3);
    // The tag is split at the ampersands into five fields, of which index 2 holds italic and index
    // 3 bold.
    const CStringArray fields = view.PreviewTag().split('&');
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[2], "1");
    EXPECT_EQ(fields[3], "1");
    view.ChooseStyle(1);
    EXPECT_EQ(view.PreviewTag().split('&')[3], "0") << "italic only";
    // Back to both styles, so that the record sent by OK must carry two 1s again.
    view.ChooseStyle(3);
    view.OnOK();
    ASSERT_EQ(owner_.chosen.size(), 1u);
    EXPECT_EQ(owner_.chosen[0].italic, 1);
    EXPECT_EQ(owner_.chosen[0].bold, 1);
  }
}

TEST_F(FontSelectTest, OnlyTheConfirmingAnswerSendsTheChoice) {
  CFontSelectWindow* chooser =
      OpenChooser(1, kFontSelectFull, QStringLiteral(u"굴림"), 1.0f, 0, 0, QStringLiteral(u"이전대화까지 모두 변경됩니다"));
  ASSERT_NE(chooser, nullptr);
  CFontSelectView& view = chooser->View();
  view.OnOK();
  EXPECT_TRUE(owner_.chosen.empty()) << "the question comes first";
  // The choice goes out on a yes to the SUBMITFONT question alone. The first two answers each get
  // one half wrong, a no to the right question and a yes to another, so each half is tested by
  // itself.
  const auto answer = [&](WPARAM yes, const CStringArray& replies) {
    qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_PEER_ANSWER, yes, std::make_unique<CStringArray>(replies));
  };
  answer(0, {"SUBMITFONT"});
  answer(1, {"OTHER"});
  EXPECT_TRUE(owner_.chosen.empty());
  answer(1, {"SUBMITFONT"});
  EXPECT_EQ(owner_.chosen.size(), 1u);
}

TEST_F(FontSelectTest, EscapeSendsNoChoiceAndADetachedOwnerHearsNothing) {
  CFontSelectWindow* chooser = OpenChooser(1, kFontSelectFull, QStringLiteral(u"굴림"), 1.0f);
  ASSERT_NE(chooser, nullptr);
  HWND hwnd = chooser->GetSafeHwnd();
  MSG escape = KeyDown(hwnd, VK_ESCAPE);
  EXPECT_TRUE(chooser->PreTranslateMessage(&escape));
  EXPECT_TRUE(Closed(hwnd));
  EXPECT_TRUE(owner_.chosen.empty());
  // The owner is told of the close even without a choice, so that it can forget the window.
  EXPECT_EQ(owner_.closed, 1);

  chooser = OpenChooser(1, kFontSelectFull, QStringLiteral(u"굴림"), 1.0f);
  ASSERT_NE(chooser, nullptr);
  hwnd = chooser->GetSafeHwnd();
  // Must come before OnOK, which would otherwise send the record at once. The chooser still closes
  // normally, and the count of 1 is left over from the first one.
  chooser->DetachOwner();
  chooser->View().OnOK();
  EXPECT_TRUE(Closed(hwnd));
  EXPECT_TRUE(owner_.chosen.empty());
  EXPECT_EQ(owner_.closed, 1) << "no notice after the detach";
}

}  // namespace
}  // namespace settingstest
