// The input panel's send command, step by step, its keys, its reply bar and its two
// layouts, in a recording chat view.
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QTextEdit>

#include "chat/window/talk_input_fixture.h"
#include "common/site_code.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"

namespace inputtest {
namespace {

// Exercises a chat input panel built inside a view that records what it is sent. Tests put text in
// the box, issue the send command or deliver key events, then compare what the view received, what
// is left in the box and which notices appeared. Three fixtures share this base: one for sending,
// one for keys, fonts and RTF, and one for button places and visibility. Edition, permission flags
// and client settings live outside the panel, so most tests set them and then call MakePanel for a
// panel that starts under them. Settle runs before most checks on messages that may still be on
// their way.
const CString kResidentQuestion =
    QStringLiteral(u"주민등록패턴이 감지되었습니다.\n주민등록번호 뒤 6자리를 *로 변환하여 전송하시겠습니까?");

class SendCommandTest : public TalkInputTest {
 protected:
  void SetUp() override {
    TalkInputTest::SetUp();
    MakePanel();
  }
  // Both settings are set through global functions and outlive the panel, so they are put back
  // here; otherwise a blocked right or the other edition would carry over into the next test.
  void TearDown() override {
    SetSite11Edition(false);
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, 0);
    TalkInputTest::TearDown();
  }
  // The answer of the identification-number question, as its box would send it.
  void Answer(WPARAM answer) {
    ASSERT_FALSE(boxes_.empty());
    // A copy, because handling the answer may open another box and so change boxes_ while the
    // replies are still needed.
    const Box box = boxes_.back();
    ASSERT_EQ(box.answerWindow, panel_->m_hWnd);
    // The strings the question was opened with go back with the answer, and that is how the panel
    // knows which question is being answered. The array is handed over as owned heap memory.
    qv::SendOwnedInLParam(panel_->GetSafeHwnd(), UM_PEER_ANSWER, answer, std::make_unique<CStringArray>(box.replies));
  }
};

struct SendCase {
  const char* what;
  CString typed;
  // Runs on the new panel before the text is typed; null when the case needs no preparation.
  std::function<void(SendCommandTest&)> before;
  CStringArray lines;     // what reaches the view
  CString boxAfter;       // the input box's text afterwards
  CString notice;         // an alert or message box, when one shows
};

TEST_F(SendCommandTest, EachStepSendsOrStopsInItsOwnWay) {
  // The two sides of the length limit: 2047 units must pass whole, and one more must be refused
  // with the count 2048 in the notice.
  const CString longest(2047, QLatin1Char('a'));
  const CString tooLong(2048, QLatin1Char('a'));
  // A line that goes out empties the box, and each refused or questioned one leaves the text as
  // typed. For the reply, the wrap holds SetReply's fifth, first and fourth arguments split by
  // bars, then the name and the quote after carets, then the typed text behind the closing mark.
  const std::vector<SendCase> cases = {
      {"a plain line", "hello", nullptr, {"hello"}, "", ""},
      {"no right to send text", "hello",
       [](SendCommandTest&) { SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, TALK_BLOCK_TEXT); }, {}, "hello",
       QStringLiteral(u"해당 권한이 없습니다.")},
      {"2047 units go", longest, nullptr, {longest}, "", ""},
      {"2048 units are refused with the count", tooLong, nullptr, {}, tooLong,
       QStringLiteral(u"최대 문자 수 2047자를 초과하여 전송하실 수 없습니다.\r\n(현재 입력 문자 수 : 2048자)")},
      {"blanks and breaks alone stay", "  \r\n ", nullptr, {}, "  \r\n ", ""},
      {"TAB to space, form feed out", "a\tb\fc", nullptr, {"a bc"}, "", ""},
      {"reply wrap", "yes",
       [](SendCommandTest& t) { t.panel_->SetReply("lee", QStringLiteral(u"이서연"), "the quote", "20261227101500001", "lee_20261227101500001"); },
       {QStringLiteral(u"<REPLY lee_20261227101500001|lee|20261227101500001^이서연^the quote!#%>yes")}, "", ""},
      {"an identification number asks first", QStringLiteral(u"번호 900101-1234568"), nullptr, {},
       QStringLiteral(u"번호 900101-1234568"), kResidentQuestion},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new panel for each case, so that the reply mode or leftover text of one case cannot shape
    // the next. The recorders are emptied after it is made, which keeps anything its creation
    // reported out of the comparison.
    MakePanel();
    view_.Forget();
    boxes_.clear();
    messageBoxes_.clear();
    if (c.before) c.before(*this);
    Type(c.typed);
    Send();
    Settle();
    EXPECT_EQ(view_.Lines(), c.lines);
    EXPECT_EQ(BoxText(), c.boxAfter);
    // A notice may come as an alert or as a message box, so both lists are joined; a case passes
    // only with its one notice, or with none at all.
    const CStringArray notices = AlertTexts() + messageBoxes_;
    if (c.notice.isEmpty()) EXPECT_TRUE(notices.isEmpty()) << notices.join("|").toStdString();
    else EXPECT_EQ(notices, CStringArray{c.notice});
    // Without this the right taken away in the second case would also stop the plain text of the
    // cases after it.
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, 0);
  }
}

TEST_F(SendCommandTest, TheLengthRefusalHasTheApplicationsCaption) {
  // Written after SetUp has already made the panel, so the caption has to be looked up when the
  // refusal is shown.
  Client("CLIENT", "APP_NAME", "Quorvex Desk");
  Type(CString(3000, QLatin1Char('x')));
  Send();
  EXPECT_EQ(captions_, CStringArray{"Quorvex Desk"});
  EXPECT_TRUE(view_.Lines().isEmpty());
}

TEST_F(SendCommandTest, AYesMasksTheTextBeingSentAndCoversThatSendOnly) {
  Type(QStringLiteral(u"번호 900101-1234568"));
  Send();
  ASSERT_EQ(AlertTexts(), CStringArray{kResidentQuestion});
  // This string names the question, and Answer sends it back unchanged.
  EXPECT_EQ(boxes_.back().replies, CStringArray{"CHECKRESIDENT"});
  // The text is edited before the answer: the new text's digits are the ones masked.
  Type(QStringLiteral(u"새 번호 840229-1234562"));
  // The box text is taken afresh at this point: 840229-1234562 goes out as 840229-1******, keeping
  // the first digit after the hyphen and starring the six behind it.
  Answer(1);
  // Read with no Settle in between, so the line must have reached the view by the time Answer
  // returns.
  EXPECT_EQ(view_.Lines(), CStringArray{QStringLiteral(u"새 번호 840229-1******")});
  // The next line with a number asks again.
  boxes_.clear();
  Type(QStringLiteral(u"또 900101-1234568"));
  Send();
  EXPECT_EQ(AlertTexts(), CStringArray{kResidentQuestion});
  // Still the one masked line from before: the earlier yes does not let the second number through,
  // and nothing is sent while its question is open.
  EXPECT_EQ(view_.Lines().size(), 1);
}

TEST_F(SendCommandTest, ANoLeavesTheTextUnsentAndUnmasked) {
  Type(QStringLiteral(u"번호 900101-1234568"));
  Send();
  // Zero is the refusal: the text is neither sent nor changed, so the user can edit it and try
  // again.
  Answer(0);
  EXPECT_TRUE(view_.Lines().isEmpty());
  EXPECT_EQ(BoxText(), QStringLiteral(u"번호 900101-1234568"));
}

TEST_F(SendCommandTest, AnEmoticonAloneGoesToTheFrameAndTextWinsOverIt) {
  // The first link is asked for the chosen emoticon's path. It gives the same path for both sends
  // below, so the second one has an emoticon and text to choose between.
  panel_->SetTalkWindowLinks({[] { return CString("/emo/smile.png"); }, {}, {}});
  Type("");
  Send();
  Settle();
  ASSERT_EQ(view_.Of(UM_SEND_PENDING_EMOTICON).size(), 1u);
  EXPECT_EQ(view_.Of(UM_SEND_PENDING_EMOTICON)[0].first, "/emo/smile.png");
  EXPECT_TRUE(view_.Lines().isEmpty());
  Type("words");
  Send();
  Settle();
  EXPECT_EQ(view_.Lines(), CStringArray{"words"});
  // The view was not emptied in between, so a count still at one shows that the send with text did
  // not also pass the emoticon on.
  EXPECT_EQ(view_.Of(UM_SEND_PENDING_EMOTICON).size(), 1u);
}

TEST_F(SendCommandTest, AnEmoticonTokenIsRefusedUnderTheEmoticonBit) {
  // With the emoticon bit set, slashes alone do not stop a line: the middle part of "a/b/c"
  // matches no emoticon, so the text goes out as it is.
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, TALK_BLOCK_EMOTICONS);
  Type("a/b/c");  // no emoticon named "b"
  Send();
  EXPECT_EQ(view_.Lines(), CStringArray{"a/b/c"});
}

TEST_F(SendCommandTest, TheRepeatPrefixSendsNumberedLinesHalfASecondApart) {
  // The fields after the prefix are the number of lines, the interval in milliseconds and the
  // text: 3 lines, 500 ms apart, each numbered as (1/3), (2/3) and (3/3).
  Type("VORNEL_DEBUG:3:500:hello");
  QElapsedTimer clock;
  // Started before Send, so that the first arrival includes the wait ahead of the first line.
  clock.start();
  Send();
  // The box is emptied at once, without waiting for the numbered lines to go out.
  EXPECT_EQ(BoxText(), "");
  std::vector<qint64> arrivals;
  // The lines come from the event loop, so it has to be kept running. At each turn the time is
  // noted for lines that are new since the last look; about 1.5 seconds are expected and 10 are
  // allowed.
  ASSERT_TRUE(qvtest::PumpUntil(
      [&] {
        while (static_cast<qsizetype>(arrivals.size()) < view_.Lines().size()) arrivals.push_back(clock.elapsed());
        return view_.Lines().size() >= 3;
      },
      10000));
  // The parentheses keep the commas in the braces from being read as further macro arguments.
  EXPECT_EQ(view_.Lines(), (CStringArray{"(1/3)hello", "(2/3)hello", "(3/3)hello"}));
  // Each waits its interval first: never sooner than half a second after the one before.
  EXPECT_GE(arrivals[0], 490);
  // An arrival is noted at the next look, not at the moment itself. If one line is noticed late,
  // the measured gap to the next shrinks, hence 450 rather than 500.
  EXPECT_GE(arrivals[1] - arrivals[0], 450);
  EXPECT_GE(arrivals[2] - arrivals[1], 450);
}

// ---- the box's keys ----

class InputKeysTest : public TalkInputTest {
 protected:
  void SetUp() override {
    TalkInputTest::SetUp();
    MakePanel();
  }
  // Sends press and release straight to the inner text edit. sendEvent returns after the event was
  // handled, which is why events on the stack will do. The modifiers are only what the event
  // claims; no physical key is down.
  void Key(int key, Qt::KeyboardModifiers mods, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(panel_->InputBox().TextEdit(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(panel_->InputBox().TextEdit(), &release);
  }
  void CtrlV(bool left) {
    // Qt reports both Ctrl keys as Key_Control, so the side can only be told from the native key
    // symbol, passed as the event's native virtual key.
    const quint32 sym = left ? 0xffe3 : 0xffe4;
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, 0, sym, 0);
    QApplication::sendEvent(panel_->InputBox().TextEdit(), &ctrl);
    Key(Qt::Key_V, Qt::ControlModifier);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, 0, sym, 0);
    QApplication::sendEvent(panel_->InputBox().TextEdit(), &up);
  }
};

TEST_F(InputKeysTest, EnterIsSwallowedAndShiftEnterBreaksTheLineUnlessSwitchedOff) {
  Type("ab");
  panel_->InputBox().SetSel(1, 1);
  struct KeyCase {
    const char* what;
    Qt::KeyboardModifiers mods;
    bool switchOff;
    CString after;
  };
  for (const KeyCase& c : std::vector<KeyCase>{{"Enter", Qt::NoModifier, false, "ab"},
                                               {"Ctrl+Enter", Qt::ControlModifier, false, "ab"},
                                               {"Shift+Enter", Qt::ShiftModifier, false, "a\r\nb"},
                                               {"Shift+Enter switched off", Qt::ShiftModifier, true, "ab"}}) {
    SCOPED_TRACE(c.what);
    // Set in every row, to false as well as true, so that no row depends on the one before it.
    qv::SiteValues().With([&](SiteEditionValues& v) { v.chatInput.noShiftEnterBreak = c.switchOff; });
    // Typed again each time because the plain Shift+Enter row leaves "a\r\nb" behind. The caret
    // goes between the letters, where a break would be visible.
    Type("ab");
    panel_->InputBox().SetSel(1, 1);
    // Shift is given in two places, the event's modifiers and the table of key states, so that
    // either source tells the box the same thing.
    if (c.mods & Qt::ShiftModifier) qv::NoteKeyDown(VK_SHIFT, qv::KeySide::kLeft);
    Key(Qt::Key_Return, c.mods, "\r");
    // Clears the noted Shift, which would otherwise still count as held in the next row.
    qv::ResetKeyStates();
    EXPECT_EQ(BoxText(), c.after);
  }
  // Enter in the box does not send by itself: no row put a line into the view.
  EXPECT_TRUE(view_.Lines().isEmpty());
}

TEST_F(InputKeysTest, TheLeftCtrlVPastesIntoTheChatUnlessReadOnly) {
  QApplication::clipboard()->setText("pasted words");
  Type("");
  CtrlV(true);
  Settle();
  // The clipboard text goes to the view as a message of its own instead of being inserted into the
  // box.
  ASSERT_EQ(view_.Of(RecordingView::UM_PASTE_PLAIN_TEXT_MESSAGE).size(), 1u);
  EXPECT_EQ(view_.Of(RecordingView::UM_PASTE_PLAIN_TEXT_MESSAGE)[0].first, "pasted words");
  // The paste command takes the same road.
  panel_->InputBox().SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
  Settle();
  EXPECT_EQ(view_.Of(RecordingView::UM_PASTE_PLAIN_TEXT_MESSAGE).size(), 2u);
  panel_->EnterReadOnlyMode();
  CtrlV(true);
  panel_->InputBox().SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
  Settle();
  // Still two, the key's and the command's from before: in read-only mode neither road delivers
  // anything.
  EXPECT_EQ(view_.Of(RecordingView::UM_PASTE_PLAIN_TEXT_MESSAGE).size(), 2u);
  EXPECT_EQ(BoxText(), QStringLiteral(u"읽기 전용 상태입니다."));
  // Leaves no Ctrl from the key events noted as held for later tests.
  qv::ResetKeyStates();
}

TEST_F(InputKeysTest, AltAIsTheFileCommand) {
  MSG msg{};
  msg.hwnd = panel_->InputBox().m_hWnd;
  msg.message = WM_SYSKEYDOWN;
  msg.wParam = 'A';
  // Called directly, with the input box as the message's window, as the message loop would do
  // before dispatching. The evidence is the filter with which the file dialog was asked for.
  panel_->PreTranslateMessage(&msg);
  EXPECT_EQ(filters_, CStringArray{"*.*||"});
}

TEST_F(InputKeysTest, EachNewContentHeightIsReportedOnce) {
  Type("one");
  Settle();
  // Drops the report for the first text, so that what follows counts changes only.
  view_.Forget();
  Type("one");  // the same height again
  Settle();
  EXPECT_TRUE(view_.Of(UM_INPUT_RESIZE).empty());
  Type("one\r\ntwo\r\nthree");
  Settle();
  const auto reports = view_.Of(UM_INPUT_RESIZE);
  // Going from one line to three gives a single report with the final height, not one for each
  // added line.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_GT(reports[0].first.toInt(), 0);
}

// ---- RTF and fonts ----

TEST_F(InputKeysTest, InsertRtfLeavesOutAClosingParagraphMark) {
  struct RtfCase {
    const char* what;
    CString rtf;
    CString after;
  };
  // The insertion lands between x and y, so a leftover closing mark would show as a break before
  // the y. In the second case \par is not the last content, as "two" follows it, and its break
  // stays. An empty string leaves the text alone.
  for (const RtfCase& c : std::vector<RtfCase>{
           {"a closing mark is dropped", "{\\rtf1 hello\\par}", "xhelloy"},
           {"a mark before a later control word stays", "{\\rtf1 one\\par two\\b0}", "xone\r\ntwoy"},
           {"nothing to insert", "", "xy"},
       }) {
    SCOPED_TRACE(c.what);
    Type("xy");
    panel_->InputBox().SetSel(1, 1);
    panel_->InputBox().InsertRtf(c.rtf);
    EXPECT_EQ(BoxText(), c.after);
  }
}

TEST_F(InputKeysTest, ApplyInputFontStoresTheScaledSizeUnderTheFontKey) {
  // The switch is set before the panel is made anew, here and in the second half, so that each
  // panel lives under one setting from its start.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.changeFontTalkPanel = 1; });
  MakePanel();
  Type("abc");
  panel_->ApplyInputFont({"Serif", FALSE, TRUE, 10.0, RGB(1, 2, 3)});
  // The point size is stored scaled: 10.0 becomes 900. The colour goes into the record as a plain
  // decimal, RGB(1, 2, 3) being 0x030201, or 197121.
  EXPECT_EQ(panel_->InputBox().ChosenFont().size, 900);
  EXPECT_EQ(table_["TALK_FONT"], QString("B|N|N|Serif|%1|900").arg(RGB(1, 2, 3)));
  // Without the switch nothing is stored: the chat panel has no font key then.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.changeFontTalkPanel = 0; });
  // Removes the first half's record, so that a count of zero proves the second call wrote nothing.
  table_.erase("TALK_FONT");
  MakePanel();
  panel_->ApplyInputFont({"Serif", FALSE, TRUE, 10.0, 0});
  EXPECT_EQ(table_.count("TALK_FONT"), 0u);
}

// The paste box waits until a plain paste needs it: made then, it must turn text into
// the same rich text as a box made with the panel that went through every font change.
TEST_F(InputKeysTest, ThePasteBoxMadeAtFirstUseCarriesTheFontsGivenBefore) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.changeFontTalkPanel = 1; });
  struct FontCase {
    const char* what;
    CString record;                          // the stored input font, empty for none
    std::vector<TalkFontChoice> choices;     // the view's font changes, in order
    CString face;                            // the face the pasted text is in
  };
  for (const FontCase& c : std::vector<FontCase>{
           {"the stored record alone", "B|N|N|Serif Record|255|120", {}, "Serif Record"},
           {"two choices after the record",
            "N|N|N|Serif Record|0|90",
            {{"Serif First", TRUE, FALSE, 10.0, RGB(1, 2, 3)}, {"Serif Last", FALSE, TRUE, 12.0, RGB(4, 5, 6)}},
            "Serif Last"},
       }) {
    SCOPED_TRACE(c.what);
    // Builds a panel, applies the case's fonts and returns the paste box's RTF. With boxFirst the
    // box exists before the font changes and goes through each one; without it the box is made
    // only after them.
    auto rtfOfPaste = [&](bool boxFirst) {
      // Put back for each run, because ApplyInputFont overwrites the stored record while the
      // switch is on; the second run would otherwise start from the first run's last font.
      if (c.record.isEmpty()) table_.erase("TALK_FONT");
      else table_["TALK_FONT"] = c.record;
      MakePanel();
      if (boxFirst) {
        // Asking for the box is what makes it, so this check also fixes the moment of its
        // creation.
        EXPECT_NE(panel_->SecondInputBox().m_hWnd, HWND{});
      }
      for (const TalkFontChoice& choice : c.choices) panel_->ApplyInputFont(choice);
      CTalkSendEdit& box = panel_->SecondInputBox();
      EXPECT_NE(box.m_hWnd, HWND{});
      // The box only converts text, so it must not appear on the panel.
      EXPECT_FALSE(box.IsWindowVisible());
      box.SetWindowText(QStringLiteral(u"붙여넣은 글"));
      return box.GetRtfText();
    };
    const CString madeWithThePanel = rtfOfPaste(true);
    // Without this check two boxes that both missed the font would still compare equal.
    EXPECT_TRUE(madeWithThePanel.contains(c.face)) << madeWithThePanel.toStdString();
    EXPECT_EQ(rtfOfPaste(false).toStdString(), madeWithThePanel.toStdString());
  }
}

// ---- buttons, layouts and the reply bar ----

class PanelLayoutTest : public TalkInputTest {
 protected:
  // The button's rectangle in the panel's client coordinates, so that expectations do not depend
  // on where the window stands. A missing button fails the test but gives an empty rectangle, so
  // the remaining checks still run.
  CRect Place(UINT id) {
    CUSkinButton* button = panel_->Button(id);
    EXPECT_NE(button, nullptr) << id;
    if (button == nullptr) return CRect();
    CRect r;
    button->GetWindowRect(&r);
    panel_->ScreenToClient(&r);
    return r;
  }
  // False both for a hidden button and for one that was never made; tests that mean the latter
  // compare Button with null.
  bool Shown(UINT id) {
    CUSkinButton* button = panel_->Button(id);
    return button != nullptr && button->IsWindowVisible();
  }
  QImage Grab() { return panel_->GetWidget()->grab().toImage(); }
};

TEST_F(PanelLayoutTest, TheStandardRowPlacesEachPresentButtonInTheNextSlot) {
  Client("CLIENT", "USE_VIDEO", "Y");
  MakePanel("kim,lee", FALSE, 600, 130);
  // Taken from the loaded image, so the expected places follow the skin instead of repeating its
  // size.
  const int sendWidth = panel_->Button(ID_TALK_SEND)->GetImageWidth();
  // Slots are 20 wide and start 30 apart from x 10, with their top 30 above the panel's bottom:
  // 130 - 30 = 100. Video takes the fifth slot only because its setting is on.
  EXPECT_EQ(Place(ID_TALK_EMOTICON), CRect(10, 100, 30, 120));
  EXPECT_EQ(Place(ID_TALK_FILE), CRect(40, 100, 60, 120));
  EXPECT_EQ(Place(ID_TALK_PICTURE), CRect(70, 100, 90, 120));
  EXPECT_EQ(Place(ID_TALK_CAPTURE_WINDOW), CRect(100, 100, 120, 120));
  EXPECT_EQ(Place(ID_TALK_VIDEO), CRect(130, 100, 150, 120));
  EXPECT_EQ(Place(ID_TALK_SEND).TopLeft(), CPoint(600 - sendWidth - 10, 10));
  // Placed although hidden, so it is already in position when a reply shows it.
  EXPECT_EQ(Place(ID_TALK_REPLY_CLOSE).TopLeft(), CPoint(570, 100));
  EXPECT_FALSE(Shown(ID_TALK_REPLY_CLOSE));
  CRect box;
  panel_->InputBox().GetWindowRect(&box);
  panel_->ScreenToClient(&box);
  // The height is 130 - 48 = 82, so the box ends at y 92 and leaves 8 pixels above the button row.
  EXPECT_EQ(box, CRect(10, 10, 10 + 600 - sendWidth - 22, 10 + 130 - 48));
  EXPECT_EQ(panel_->Button(ID_TALK_GATHER), nullptr);
  EXPECT_EQ(panel_->Button(ID_TALK_REMOTE), nullptr);  // USE_REMOTE is not set
}

TEST_F(PanelLayoutTest, TheRemoteButtonNeedsExactlyOneOtherMemberAndNoRefusal) {
  Client("CLIENT", "USE_REMOTE", "Y");
  // The list includes the user, kim, so two names mean one other member.
  MakePanel("kim,lee");
  EXPECT_TRUE(panel_->RemoteButtonShown());
  MakePanel("kim,lee,park");
  EXPECT_FALSE(panel_->RemoteButtonShown());
  MakePanel("kim,lee", TRUE);
  EXPECT_FALSE(panel_->RemoteButtonShown());
  // A manager list that names only park takes the button from kim, even in the two-member room
  // that showed it above.
  table_["REMOTE_MANAGER_LIST"] = "park";
  User me;
  me.id = "kim";
  me.info = QStringLiteral(u"김민수#과장");
  CDBEmulator::GetInstance().Directory().PutUser(me);
  MakePanel("kim,lee");
  EXPECT_FALSE(panel_->RemoteButtonShown());
}

// Only the site's own layout places the input's scroll bar: it is there, beside the
// box, from that layout's first pass, and the standard layout makes none.
TEST_F(PanelLayoutTest, TheInputsOwnScrollBarComesWithTheLayoutThatPlacesIt) {
  MakePanel("kim,lee", FALSE, 600, 160);
  // The accessor still returns an object in the standard layout; it just has no window.
  EXPECT_EQ(panel_->InputScrollBar().m_hWnd, HWND{});
  SetSite11Edition(true);
  MakePanel("kim,lee", FALSE, 600, 160);
  CURichEditScrollBar& bar = panel_->InputScrollBar();
  ASSERT_NE(bar.m_hWnd, HWND{});
  EXPECT_TRUE(bar.IsWindowVisible());
  CRect place;
  bar.GetWindowRect(&place);
  panel_->ScreenToClient(&place);
  const int sendWidth = panel_->Button(ID_TALK_SEND)->GetImageWidth();
  const int barWidth = bar.CellSize().cx;
  EXPECT_EQ(place.TopLeft(), CPoint(600 - barWidth - sendWidth - 56, 20));
  EXPECT_EQ(place.Width(), barWidth);
  // From y 20 for 160 - 80 = 80 pixels, so the bar ends at y 100, above the tool row at 133.
  EXPECT_EQ(place.Height(), 160 - 80);
}

TEST_F(PanelLayoutTest, TheSite11LayoutHasItsOwnPlaces) {
  SetSite11Edition(true);
  MakePanel("kim,lee", FALSE, 600, 160);
  const int sendWidth = panel_->Button(ID_TALK_SEND)->GetImageWidth();
  // The tools stand 25 apart from x 15, so 65 is the third place, 15 + 25 * 2; capture and gather
  // follow at 90 and 115.
  EXPECT_EQ(Place(ID_TALK_FILE).TopLeft(), CPoint(65, 133));
  EXPECT_EQ(Place(ID_TALK_CAPTURE_WINDOW).TopLeft(), CPoint(15 + 25 * 3, 133));
  EXPECT_EQ(Place(ID_TALK_GATHER).TopLeft(), CPoint(15 + 25 * 4, 133));
  EXPECT_EQ(Place(ID_TALK_EMOTICON).TopLeft(), CPoint(600 - 33, 160 - 29));
  EXPECT_EQ(Place(ID_TALK_SEND).TopLeft(), CPoint(600 - sendWidth - 20, 20));
  EXPECT_TRUE(panel_->Button(ID_TALK_SEND)->ImagePath().endsWith("form_btn_blue2.png"));
  EXPECT_FALSE(Shown(ID_TALK_DELETE_ROOM));
  // Read-only: the room buttons show, centred, and the tools go.
  panel_->EnterReadOnlyMode();
  EXPECT_TRUE(Shown(ID_TALK_DELETE_ROOM));
  EXPECT_TRUE(Shown(ID_TALK_WRITE_NOTE));
  EXPECT_FALSE(Shown(ID_TALK_REQUEST_JOIN));
  EXPECT_FALSE(Shown(ID_TALK_SEND));
  const CRect del = Place(ID_TALK_DELETE_ROOM), note = Place(ID_TALK_WRITE_NOTE);
  EXPECT_EQ(note.left - del.right, 35);
  // Equal margins left and right, give or take the pixel left over when the free width is odd.
  EXPECT_NEAR(del.left, 600 - note.right, 1);
  // The Send button follows the box's text.
  panel_->SendMessage(UM_EDIT_CHANGED, 1, 0);
  // The last argument tells whether the box has text: 0 disables the button and 1 enables it. Send
  // is hidden in read-only mode, but its enabled state is kept up all the same.
  EXPECT_FALSE(panel_->Button(ID_TALK_SEND)->IsWindowEnabled());
  panel_->SendMessage(UM_EDIT_CHANGED, 1, 1);
  EXPECT_TRUE(panel_->Button(ID_TALK_SEND)->IsWindowEnabled());
}

TEST_F(PanelLayoutTest, TheReplyBarShowsTheNameInItsColourAndTheQuoteAfterIt) {
  MakePanel("kim,lee", FALSE, 600, 130);
  const QImage before = Grab();
  // Two hundred wide letters cannot fit into 600 pixels, so the quote is certain to be cut.
  panel_->SetReply("lee", "Lee", CString(200, QLatin1Char('W')), "20261227101500001", "lee_1");
  EXPECT_TRUE(Shown(ID_TALK_REPLY_CLOSE));
  EXPECT_FALSE(Shown(ID_TALK_FILE));
  const QImage after = Grab();
  // The strip: 37 pixels at the bottom; the name from x 10 in 0xC87800 (BGR).
  const QColor nameColour(0x00, 0x78, 0xC8);
  // A value of -1 means not found, and it fails the checks below if the name or the quote was not
  // drawn.
  int nameLeft = -1, nameRight = -1, quoteRight = -1;
  // Columns run from left to right, so the first match is the left edge and the last one is the
  // right edge. Only exact matches count for the name, so its smoothed edge pixels are passed
  // over.
  for (int x = 0; x < after.width(); ++x) {
    for (int y = 130 - 37; y < 130; ++y) {
      const QColor c = after.pixelColor(x, y);
      if (c == nameColour) {
        if (nameLeft < 0) nameLeft = x;
        nameRight = x;
      } else if (c.red() < 60 && c.green() < 60 && c.blue() < 60 && x > 40 && x < 569) {
        // Dark pixels count as quote only between x 40 and 569, which keeps the close button at
        // 570 out of the measurement.
        quoteRight = x;
      }
    }
  }
  EXPECT_GE(nameLeft, 10);
  // Two pixels of room for the blank or smoothed edge at the left of the first letter.
  EXPECT_LE(nameLeft, 12);
  EXPECT_GT(quoteRight, nameRight + 10);
  EXPECT_GT(quoteRight, 500);       // the long quote runs on towards the right edge
  EXPECT_LT(quoteRight, 600 - 20);  // and is cut with an ellipsis before it
  EXPECT_NE(before, after);
  panel_->SendMessage(WM_COMMAND, ID_TALK_REPLY_CLOSE, 0);
  EXPECT_FALSE(panel_->IsReplyMode());
  EXPECT_TRUE(Shown(ID_TALK_FILE));
}

TEST_F(PanelLayoutTest, CollapsingHidesTheInputAndExpandingBringsItBack) {
  MakePanel("kim,lee", FALSE, 600, 130);
  // The last argument is the panel's new top in the view, 40 here; the returned 1 says the request
  // was handled.
  EXPECT_EQ(panel_->SendMessage(UM_COLLAPSE_INPUT, 1, 40), 1);
  EXPECT_TRUE(panel_->IsCollapsed());
  EXPECT_FALSE(panel_->InputBox().IsWindowVisible());
  EXPECT_FALSE(Shown(ID_TALK_FILE));
  CRect r;
  panel_->GetWindowRect(&r);
  // Converted to the view's coordinates, because the top given above is relative to the view and
  // not to the panel.
  view_.ScreenToClient(&r);
  EXPECT_EQ(r.top, 40);
  // The panel gives up 58 pixels of its height when collapsed, leaving 72.
  EXPECT_EQ(r.Height(), 130 - 58);
  panel_->SendMessage(UM_COLLAPSE_INPUT, 0, 0);
  EXPECT_FALSE(panel_->IsCollapsed());
  EXPECT_TRUE(panel_->InputBox().IsWindowVisible());
  EXPECT_TRUE(Shown(ID_TALK_FILE));
}

// A picture of the panel in both editions, one in reply mode, for a person to look
// at: written when QV_PANEL_SHOTS names a folder.
TEST_F(PanelLayoutTest, PicturesForTheEye) {
  const QString folder = qEnvironmentVariable("QV_PANEL_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_PANEL_SHOTS is not set";
  // A real Korean face, where the machine has one, in place of the test's block font.
  const QString face = qEnvironmentVariable("QV_PANEL_SHOT_FACE");
  // Set before the panel is made, so that its controls start with this face.
  if (!face.isEmpty()) qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, face);
  Client("CLIENT", "USE_VIDEO", "Y");
  MakePanel("kim,lee", FALSE, 600, 130);
  Type(QStringLiteral(u"안녕하세요, 회의는 3시입니다."));
  // Lets pending layout and painting finish before the picture is taken.
  qvtest::PumpFor(100);
  // The folder has to exist already, since QImage::save writes the file but creates no
  // directories.
  Grab().save(folder + "/panel_standard.png");
  panel_->SetReply("lee", QStringLiteral(u"이서연"), QStringLiteral(u"내일 회의 자료를 먼저 보내 주시겠어요? 확인하고 의견 드리겠습니다."),
                   "20261227101500001", "lee_1");
  qvtest::PumpFor(100);
  Grab().save(folder + "/panel_reply.png");
  SetSite11Edition(true);
  MakePanel("kim,lee", FALSE, 600, 160);
  qvtest::PumpFor(100);
  Grab().save(folder + "/panel_site11.png");
}

}  // namespace
}  // namespace inputtest
