// The open-window list with real windows: the finders' kind rules, lock mode's
// hide and show, and closing everything with and without the keep flag.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "common/close_all_windows.h"
#include "common/list_windows.h"
#include "common/open_frame_fixture.h"
#include "common/site_values.h"

namespace {

class OpenWindowListTest : public ::testing::Test {
 protected:
  void TearDown() override {
    frames_.clear();
    ClearCloseAllSteps();
    qv::SiteValues().Set(&SiteEditionValues::singleUserDetailWindow, false);
    ASSERT_TRUE(OpenFrameWindows().empty());
  }
  TestFrame* Open(WORD kind, CStringArray keys, const CString& title = QStringLiteral("frame")) {
    frames_.push_back(std::make_unique<TestFrame>(kind, std::move(keys), title));
    return frames_.back().get();
  }
  std::vector<std::unique_ptr<TestFrame>> frames_;
};

TEST_F(OpenWindowListTest, FindersFollowEachKindsRule) {
  TestFrame* talk = Open(WINDOW_KIND_TALK, {"ROOM_A"});
  TestFrame* talkAgain = Open(WINDOW_KIND_TALK, {"ROOM_A"});
  TestFrame* conference = Open(WINDOW_KIND_CONFERENCE_TALK, {"ROOM_C"});
  TestFrame* unsavedNote = Open(WINDOW_KIND_MESSAGE, {""});
  TestFrame* note = Open(WINDOW_KIND_MESSAGE, {"N1"});
  TestFrame* picker = Open(WINDOW_KIND_SELECT_USER, {"TALK", "ROOM_A"});
  TestFrame* detail = Open(WINDOW_KIND_USER_DETAIL, {"kim"});
  TestFrame* settings = Open(WINDOW_KIND_CONFIGURATION, {});
  TestFrame* box = Open(WINDOW_KIND_MESSAGE_BOX, {"ignored"});
  TestFrame* drawer = Open(WINDOW_KIND_SUM_VIEW, {"ROOM_A"});
  Open(WINDOW_KIND_ALERT, {"text"});
  (void)talkAgain;
  (void)unsavedNote;

  struct Case {
    WORD kind;
    CStringArray keys;
    IOpenFrame* expected;
  };
  const Case cases[] = {
      {WINDOW_KIND_TALK, {"ROOM_A"}, talk},  // the one created first
      {WINDOW_KIND_TALK, {"ROOM_A", "x"}, nullptr},
      {WINDOW_KIND_TALK, {}, nullptr},
      {WINDOW_KIND_TALK, {"room_a"}, nullptr},  // case-sensitive
      {WINDOW_KIND_TALK, {"ROOM_C"}, nullptr},  // a conference room is another kind
      {WINDOW_KIND_CONFERENCE_TALK, {"ROOM_C"}, conference},
      {WINDOW_KIND_MESSAGE, {""}, nullptr},  // an unsaved note never matches
      {WINDOW_KIND_MESSAGE, {"N1"}, note},
      {WINDOW_KIND_SELECT_USER, {"TALK", "ROOM_A"}, picker},
      {WINDOW_KIND_SELECT_USER, {"TALK"}, nullptr},
      {WINDOW_KIND_SELECT_USER, {"TALK", "ROOM_B"}, nullptr},
      {WINDOW_KIND_USER_DETAIL, {"kim"}, detail},
      {WINDOW_KIND_USER_DETAIL, {"lee"}, nullptr},
      {WINDOW_KIND_CONFIGURATION, {"anything"}, settings},
      {WINDOW_KIND_MESSAGE_BOX, {}, box},
      {WINDOW_KIND_SUM_VIEW, {"ROOM_A"}, drawer},
      {WINDOW_KIND_ALERT, {"text"}, nullptr},  // kinds without a rule never match
      {WINDOW_KIND_ALBUM, {"ROOM_A"}, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindOpenWindow(c.kind, c.keys), c.expected) << "kind " << c.kind << " keys " << c.keys.join(",").toStdString();
  }

  EXPECT_EQ(FindTalkWindow("ROOM_A"), talk);
  EXPECT_EQ(FindNoteWindow("N1"), note);
  EXPECT_EQ(FindSelectUserWindow("TALK", "ROOM_A"), picker);
  EXPECT_EQ(FindConferenceTalkWindow("ROOM_C"), conference);
  EXPECT_EQ(FindRoomDrawerWindow("ROOM_A"), drawer);
  EXPECT_EQ(FindMessageBoxWindow(), box);
  EXPECT_EQ(FindProfileEditWindow(), nullptr);

  qv::SiteValues().Set(&SiteEditionValues::singleUserDetailWindow, true);
  EXPECT_EQ(FindUserDetailWindow("lee"), detail);
}

TEST_F(OpenWindowListTest, KeysChangedAfterRegistrationAreFound) {
  TestFrame* note = Open(WINDOW_KIND_MESSAGE, {""});
  EXPECT_EQ(FindNoteWindow("N9"), nullptr);
  note->SetKeys({"N9"});
  EXPECT_EQ(FindNoteWindow("N9"), note);
}

TEST_F(OpenWindowListTest, OtherThreadsGetHandles) {
  TestFrame* talk = Open(WINDOW_KIND_TALK, {"ROOM_A"});
  HWND found = 0;
  HWND missing = 1;
  std::thread worker([&] {
    found = FindTalkWindowHandle("ROOM_A");
    missing = FindTalkWindowHandle("ROOM_B");
  });
  worker.join();
  EXPECT_EQ(found, talk->m_hWnd);
  EXPECT_EQ(missing, 0u);
}

TEST_F(OpenWindowListTest, LockModeHidesAndShowsAllButTheMainWindow) {
  TestFrame* main = Open(WINDOW_KIND_MAIN, {});
  TestFrame* talk = Open(WINDOW_KIND_TALK, {"ROOM_A"});
  main->ShowWindow(SW_SHOW);
  talk->ShowWindow(SW_SHOW);
  HideAllFrameWindows();
  EXPECT_TRUE(main->IsWindowVisible());
  EXPECT_FALSE(talk->IsWindowVisible());
  ShowAllFrameWindows();
  EXPECT_TRUE(talk->IsWindowVisible());
}

TEST_F(OpenWindowListTest, CloseAllWithKeepFlagLeavesMainAndAlerts) {
  TestFrame* main = Open(WINDOW_KIND_MAIN, {});
  TestFrame* alert = Open(WINDOW_KIND_ALERT, {"text"});
  TestFrame* note = Open(WINDOW_KIND_MESSAGE, {"N1"});
  TestFrame* talk = Open(WINDOW_KIND_TALK, {"ROOM_A"});
  std::vector<CString> order;
  talk->onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_CLOSE) order.push_back("talk");
    return false;
  };
  note->onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_CLOSE) order.push_back("note");
    return false;
  };
  RegisterCloseAllStep(CloseAllPhase::Tables, [&] { order.push_back("tables"); });
  RegisterCloseAllStep(CloseAllPhase::PopupWindows, [&] { order.push_back("popups"); });

  CloseAllWindows(true);

  EXPECT_EQ(order, (std::vector<CString>{"talk", "note", "popups", "tables"}));  // last opened first
  EXPECT_EQ(OpenFrameWindows(), (std::vector<IOpenFrame*>{main, alert}));
  EXPECT_TRUE(main->m_hWnd != 0 && IsWindow(main->m_hWnd));
  EXPECT_EQ(alert->Of(WM_CLOSE).size(), 0u);
}

TEST_F(OpenWindowListTest, CloseAllWithoutKeepFlagClosesEverythingAndThePicker) {
  Open(WINDOW_KIND_MAIN, {});
  Open(WINDOW_KIND_ALERT, {"text"});
  wndtest::RecordingWnd picker;
  picker.CreateEx(0, QStringLiteral("QvOutsidePicker"), PickerWindowTitle(), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  EXPECT_EQ(PickerWindowTitle(), QStringLiteral("Quorvex7 Picker"));

  CloseAllWindows(false);

  EXPECT_TRUE(OpenFrameWindows().empty());
  for (const auto& frame : frames_) EXPECT_EQ(frame->Of(WM_CLOSE).size(), 1u);
  EXPECT_EQ(picker.Of(WM_CLOSE).size(), 1u);
}

// A frame that closes its companion while closing: the companion, gone from the
// list by then, gets no second close.
TEST_F(OpenWindowListTest, CloseAllSkipsFramesThatLeftMeanwhile) {
  TestFrame* companion = Open(WINDOW_KIND_USER_DETAIL, {"kim"});
  TestFrame* owner = Open(WINDOW_KIND_TALK, {"ROOM_A"});
  owner->onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_CLOSE) companion->DestroyWindow();
    return false;
  };
  CloseAllWindows(false);
  EXPECT_TRUE(OpenFrameWindows().empty());
  EXPECT_EQ(companion->Of(WM_CLOSE).size(), 0u);
}

}  // namespace

namespace {

TEST(RegisteredListWindows, PhotoChangesReachEveryRegisteredListInOrder) {
  wndtest::RecordingWnd tree, members, gone;
  tree.CreatePopup();
  members.CreatePopup();
  gone.CreatePopup();
  std::vector<HWND> order;
  for (wndtest::RecordingWnd* w : {&tree, &members, &gone}) {
    w->onMessage = [&order, w](UINT m, WPARAM, LPARAM, LRESULT*) {
      if (m == UM_USER_PHOTO_CHANGED) order.push_back(w->m_hWnd);
      return false;
    };
  }
  RegisterListWindow(members.m_hWnd);
  RegisterListWindow(gone.m_hWnd);
  RegisterListWindow(tree.m_hWnd);
  UnregisterListWindow(gone.m_hWnd);
  UnregisterListWindow(gone.m_hWnd);  // twice: nothing

  const CString id = "kim";
  const CString photo = "/tmp/kim.jpg";
  NotifyRegisteredWindows(reinterpret_cast<WPARAM>(&id), reinterpret_cast<LPARAM>(&photo));
  EXPECT_EQ(order, (std::vector<HWND>{members.m_hWnd, tree.m_hWnd}));
  ASSERT_EQ(tree.Of(UM_USER_PHOTO_CHANGED).size(), 1u);
  EXPECT_EQ(*reinterpret_cast<const CString*>(tree.Of(UM_USER_PHOTO_CHANGED)[0].lParam), photo);
  UnregisterListWindow(members.m_hWnd);
  UnregisterListWindow(tree.m_hWnd);
}

}  // namespace
