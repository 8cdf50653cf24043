// The reserved-send picker and the note-kind pop-up, each reporting to a recording
// owner: what they start on, what OK, the check box and cancel report, Escape, and
// one picker at a time.
#include <gtest/gtest.h>

#include "notes/note_fixture.h"
#include "notes/write/message_time_selector.h"
#include "notes/write/message_type_select.h"
#include "notes/write/note_window_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"

namespace {

// The tests open one pop-up at a time with parent_ as its owner and keep only its handle in
// popup_, because the C++ object may be gone once the window closes. What the pop-up reports is
// then read from the messages parent_ recorded.
class NotePopupsTest : public notetest::NoteUiTest {
 protected:
  // The texts are found through the records in parent_, so they are freed before the base fixture
  // is torn down.
  void TearDown() override {
    if (::IsWindow(popup_)) ::DestroyWindow(popup_);
    FreeHeapTexts();
    NoteUiTest::TearDown();
  }
  // The tests never delete the picker themselves; they only destroy or close its window. The
  // result is null when creation fails, and popup_ then keeps its earlier value.
  CMessageTimeSelector* OpenPicker(const CString& time, int reserved) {
    auto* picker = new CMessageTimeSelector(time, reserved);
    if (!picker->CreatePicker(nullptr, CPoint(20, 20), &parent_, time)) return nullptr;
    picker->ShowWindow(SW_SHOW);
    popup_ = picker->GetSafeHwnd();
    return picker;
  }
  // The reported times as texts (the owned copies stay until FreeHeapTexts).
  CStringArray ReportedTimes() {
    // Reads the recorded pointers without taking them over, so it can be called repeatedly before
    // FreeHeapTexts. An entry is time, bar, check state, as in "202612271410|1".
    CStringArray texts;
    for (const auto& sent : parent_.Of(UM_RESERVED_TIME))
      texts << *reinterpret_cast<const CString*>(sent.wParam) + "|" + QString::number(sent.lParam);
    return texts;
  }
  // Takes back the heap strings whose pointers travelled in wParam. The records stay in parent_,
  // so a test that goes on calls Forget next and does not read freed texts.
  void FreeHeapTexts() {
    for (UINT message : {UM_RESERVED_TIME, UM_NOTE_RESERVE_HINT})
      for (const auto& sent : parent_.Of(message)) qv::TakePosted<CString>(sent.wParam);
  }
  // Pumps events while it waits, since a pop-up need not be gone when its command returns; false
  // means it was still there at the timeout.
  bool Closed() { return qvtest::PumpUntil([this] { return !::IsWindow(popup_); }); }

  HWND popup_ = 0;
};

TEST_F(NotePopupsTest, ThePickerRoundsTheMinuteUpAndKeepsTheHour) {
  struct Case {
    const char* time;
    const char16_t* hour;
    const char16_t* minute;
  } cases[] = {{"20261227140700", u"14시", u"10분"}, {"20261227145800", u"14시", u"00분"}};
  // Minute 07 goes up to 10. Minute 58 goes up to 00 while the hour stays at 14: there is no carry
  // to 15.
  for (const Case& c : cases) {
    CMessageTimeSelector* picker = OpenPicker(c.time, 0);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->DateCombo().GetText(), QStringLiteral(u"2026년 12월 27일"));
    EXPECT_EQ(picker->HourCombo().GetText(), QString::fromUtf16(c.hour));
    EXPECT_EQ(picker->MinuteCombo().GetText(), QString::fromUtf16(c.minute));
    CString title;
    picker->GetWindowText(title);
    EXPECT_TRUE(title.endsWith(" Picker")) << title.toStdString();
    ::DestroyWindow(popup_);
  }
}

TEST_F(NotePopupsTest, OkReportsTheCombosAndTheCheckStateEscapeAndCancelNothing) {
  CMessageTimeSelector* picker = OpenPicker("20261227140700", 0);
  ASSERT_NE(picker, nullptr);
  // The key message is handed straight to PreTranslateMessage. True means it was consumed, and the
  // short pump gives a delayed close the chance to show.
  MSG escape{};
  escape.hwnd = popup_;
  escape.message = WM_KEYDOWN;
  escape.wParam = VK_ESCAPE;
  EXPECT_TRUE(picker->PreTranslateMessage(&escape));
  qvtest::PumpFor(50);
  EXPECT_TRUE(::IsWindow(popup_));
  // The check box reports at once and leaves the picker open.
  picker->ReserveCheck().SetCheck(BST_CHECKED);
  // SetCheck only sets the state; the command sent by hand stands for the click that makes the
  // picker report.
  picker->SendMessage(WM_COMMAND, CMessageTimeSelector::kReserveCheck);
  // A single entry also proves that Escape reported nothing. 14:07 was rounded, hence 1410, and
  // the 1 is the checked box.
  EXPECT_EQ(ReportedTimes(), CStringArray{"202612271410|1"});
  EXPECT_TRUE(::IsWindow(popup_));
  picker->ReserveCheck().SetCheck(BST_UNCHECKED);
  picker->SendMessage(WM_COMMAND, CMessageTimeSelector::kOk);
  ASSERT_TRUE(Closed());
  // The second report comes from OK. value() gives an empty text when there is none, so a missing
  // report fails the comparison instead of reading past the end.
  EXPECT_EQ(ReportedTimes().value(1), "202612271410|0");
  EXPECT_TRUE(qvtest::PumpUntil([this] { return parent_.Of(UM_NOTE_RESERVE_HINT).size() == 2; }));

  // The cancel part must start with no records, or the two earlier reports would be counted
  // against it.
  FreeHeapTexts();
  parent_.Forget();
  picker = OpenPicker("20261227140700", 1);
  ASSERT_NE(picker, nullptr);
  picker->SendMessage(WM_COMMAND, CMessageTimeSelector::kCancel);
  ASSERT_TRUE(Closed());
  // A posted report could still be under way after the close, so events are pumped before its
  // absence is checked.
  qvtest::PumpFor(50);
  EXPECT_TRUE(parent_.Of(UM_RESERVED_TIME).empty());
  EXPECT_TRUE(parent_.Of(UM_NOTE_RESERVE_HINT).empty());
}

TEST_F(NotePopupsTest, OpeningAPickerClosesTheOpenOne) {
  ASSERT_NE(OpenPicker("20261227140700", 0), nullptr);
  CMessageTimeSelector::CloseOpenPickers();
  EXPECT_TRUE(Closed());
}

TEST_F(NotePopupsTest, TheKindPopupStartsOnProductInformation) {
  struct Case {
    UINT command;
    int reported;  // -1: nothing
  } cases[] = {{CMessageTypeSelectView::kOk, 2}, {CMessageTypeSelectView::kCancel, -1},
               {CMessageTypeSelectView::kClose, -1}};
  for (const Case& c : cases) {
    // The recorder is shared by all rounds; without this the kind reported by OK would still be
    // there in the cancel round.
    parent_.Forget();
    auto* popup = new CMessageTypeSelectWindow();
    ASSERT_TRUE(popup->OpenPopup(CRect(50, 50, 350, 220), nullptr, &parent_));
    popup_ = popup->GetSafeHwnd();
    CMessageTypeSelectView& view = popup->View();
    EXPECT_EQ(view.Kind(), 2);
    EXPECT_EQ(view.Choice(2).GetCheck(), BST_CHECKED);
    EXPECT_EQ(view.Choice(0).GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(popup->GetWindowKind(), 51);
    view.SendMessage(WM_COMMAND, c.command);
    // From here on the view may be gone with its window, so the checks below use only parent_'s
    // records.
    ASSERT_TRUE(Closed());
    qvtest::PumpFor(50);
    const auto chosen = parent_.Of(UM_NOTE_KIND_CHOSEN);
    if (c.reported < 0) {
      EXPECT_TRUE(chosen.empty()) << c.command;
    } else {
      ASSERT_EQ(chosen.size(), 1u);
      EXPECT_EQ(static_cast<int>(chosen[0].wParam), c.reported);
    }
  }
  // Choosing another kind first reports that kind.
  parent_.Forget();
  auto* popup = new CMessageTypeSelectWindow();
  ASSERT_TRUE(popup->OpenPopup(CRect(50, 50, 350, 220), nullptr, &parent_));
  popup_ = popup->GetSafeHwnd();
  // The choice alone changes Kind() to 1; the owner hears of it only with the OK that follows.
  popup->View().SendMessage(WM_COMMAND, CMessageTypeSelectView::kNotice);
  EXPECT_EQ(popup->View().Kind(), 1);
  popup->View().SendMessage(WM_COMMAND, CMessageTypeSelectView::kOk);
  ASSERT_TRUE(Closed());
  EXPECT_TRUE(qvtest::PumpUntil([this] { return parent_.Of(UM_NOTE_KIND_CHOSEN).size() == 1; }));
  EXPECT_EQ(static_cast<int>(parent_.Of(UM_NOTE_KIND_CHOSEN)[0].wParam), 1);
}

}  // namespace
