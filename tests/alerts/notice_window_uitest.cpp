// Toasts as real windows over the real store and settings, offscreen on a primary
// screen of 1280 x 800 with the generated skin: their stacking and sizes, the close
// timer by kind and delay, the counters, what each kind says and speaks in both
// looks, the pixels of both looks with the cancel link's hit area, and what a click
// or F5 opens through recording openers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "alerts/notice_content.h"
#include "alerts/notice_layout.h"
#include "alerts/notice_window.h"
#include "alerts/telephony_page.h"
#include "common/web_tokens.h"
#include "net/current_call.h"
#include "app/main_window.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_limits.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "mainview/main_view.h"
#include "net/call_events.h"
#include "net/http_messages.h"
#include "net/notify_fields.h"
#include "net/peer_messages.h"
#include "platform/clipboard.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_util.h"
#include "storage/db_emulator.h"
#include "storage/note_targets.h"
#include "storage/room_info.h"
#include "platform/draw/drawn_text_record.h"
#include "support/drawn_text_fit.h"
#include "support/skin_store_suite.h"
#include "ui/two_screens.h"

namespace {

using qvtest::kPrimaryHeight;
using qvtest::kPrimaryWidth;

void Drain() {
  // Handling one posted message may post another, so the queue is run three times and not once.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The site values, edition, settings, speech service and openers are shared by the process, so
// they are reset on both sides of a test as far as the test touches them. Toasts are made by Open,
// looked at through Pixels and checked with IsOpen.
class NoticeWindowTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    qv::SiteProfile().Set(SiteProfileValues());
    qv::SiteLimits().Set(SiteLimitRules());
    SetSite11Edition(false);
    // An empty value stands for a setting that was never made, so each test starts from the
    // defaults.
    for (const char* key : {"ALERT_DELAY", "ALERT_POSITION", "ALERT_SHOW"}) WriteSetting("NOTIFY", key, CString());
    for (const char* key : {"CALL_NOTICE_WIDTH", "CALL_NOTICE_HEIGHT", "UC_TYPE", "USE_NOTI_LIST_DETAIL"})
      CDBEmulator::GetInstance().SetConfigValue(key, CString());
    qv::SetSpeechService([this](const CString& text) { spoken_.push_back(text); });
    SetMyUserId("kim");  // the alarm rows are the user's own
    SetMyOwnerIds({"kim"});
  }
  void TearDown() override {
    // Toasts go first, while the speech service and the openers they may call are still in place.
    for (CNoticeWindow* open : CNoticeWindow::OpenNotices()) open->DestroyWindow();
    // The speech callback holds a pointer to this fixture and must be removed before the fixture
    // is gone.
    qv::SetSpeechService(nullptr);
    InstallWindowOpeners(WindowOpeners());
    SetSite11Edition(false);
    qv::SiteProfile().Set(SiteProfileValues());
    qv::SiteLimits().Set(SiteLimitRules());
  }

  static CNoticeWindow* Open(WORD kind, const CString& key, int generation = 1, const CString& text = "hello",
                             const CString& subject = CString(), int readReceipt = 0, int closeDelay = 0) {
    // The sender is lee in every toast. The pointer is good until the toast closes, so a test that
    // may have closed it asks IsOpen before using it again.
    auto* toast = new CNoticeWindow;
    const BOOL made = toast->CreateNotice(text, key, kind, "lee", QStringLiteral(u"이서연"), closeDelay, subject,
                                          CString(), 1, generation, readReceipt);
    EXPECT_TRUE(made);
    return toast;
  }
  static CPoint Corner(CNoticeWindow* toast) {
    CRect rect;
    toast->GetWindowRect(&rect);
    return rect.TopLeft();
  }
  static bool IsOpen(CNoticeWindow* toast) {
    const auto open = CNoticeWindow::OpenNotices();
    // Only the pointer's value is compared and nothing is read through it, so this may be asked
    // about a toast that has already closed.
    return std::find(open.begin(), open.end(), toast) != open.end();
  }
  static QImage Pixels(CNoticeWindow* toast) {
    // Grabbing paints the toast on the spot, which also lays out its links. Some tests call this
    // for that effect alone. The 32-bit format lets pixels be compared directly with qRgb values.
    return toast->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  std::vector<CString> spoken_;
};

TEST_F(NoticeWindowTest, ToastsStackUpTheWorkAreaAndAGapIsTakenByTheNext) {
  std::vector<CNoticeWindow*> toasts;
  for (int i = 0; i < 7; ++i) toasts.push_back(Open(TOAST_CHAT, QString("room%1").arg(i)));
  const int w = 280, h = 123;
  // The work area is 800 high and a toast 123, so six fit: the first stands at (1000, 677) and the
  // sixth at y = 800 - 738 = 62. A seventh would start at -61, so it begins a new column at x =
  // 720.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Corner(toasts[i]), CPoint(kPrimaryWidth - w, kPrimaryHeight - h * (i + 1))) << i;
  EXPECT_EQ(Corner(toasts[6]), CPoint(kPrimaryWidth - 2 * w, kPrimaryHeight - h));  // the column was full
  const CPoint gap = Corner(toasts[2]);
  // The third place, at y = 800 - 369 = 431, becomes free and is filled before the second column
  // grows.
  toasts[2]->DestroyWindow();
  EXPECT_EQ(Corner(Open(TOAST_CHAT, "next")), gap);

  WriteSetting("NOTIFY", "ALERT_POSITION", "MID");
  // Whole-number division gives (500, 338): 1000 / 2, and 677 / 2 rounded down.
  const CPoint middle((kPrimaryWidth - w) / 2, (kPrimaryHeight - h) / 2);
  EXPECT_EQ(Corner(Open(TOAST_NOTE, "a")), middle);
  EXPECT_EQ(Corner(Open(TOAST_NOTE, "b")), middle);  // no stacking in the middle
}

TEST_F(NoticeWindowTest, TheSizeSettingsCountOnlyAsPositiveNumbersAndOnlyInTheFirstLook) {
  // Width and height are judged separately: with -4 and 140 the width falls back to 280 while the
  // height of 140 is taken. The second look ignores both settings, so 300 by 150 still gives 280
  // by 123.
  struct Case {
    const char* width;
    const char* height;
    int generation;
    CSize expected;
  } const cases[] = {
      {"", "", 1, {280, 123}},   {"300", "150", 1, {300, 150}}, {"0", "abc", 1, {280, 123}},
      {"-4", "140", 1, {280, 140}}, {"300", "150", 2, {280, 123}},
  };
  for (const Case& c : cases) {
    // The size is fixed when the toast is created, so the settings are written before Open.
    CDBEmulator::GetInstance().SetConfigValue("CALL_NOTICE_WIDTH", c.width);
    CDBEmulator::GetInstance().SetConfigValue("CALL_NOTICE_HEIGHT", c.height);
    CNoticeWindow* toast = Open(TOAST_CHAT, "r", c.generation);
    CRect rect;
    toast->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), c.expected) << c.width << " " << c.height << " gen " << c.generation;
    toast->DestroyWindow();
  }
  SetSite11Edition(true);
  // The site 11 edition has a smaller second look.
  EXPECT_EQ(NoticeSize(2), CSize(250, 109));
}

TEST_F(NoticeWindowTest, TheCloseTimerFollowsTheKindTheDelayAndTheSiteSwitches) {
  enum Switch { kNone, kSystemNoticeMode, kTimeoutSwitch, kSite11 };
  // A timerSeconds of -1 means that no timer was set, while 0 is a delay of zero, for which the
  // toast stays open even if the timer message comes. closeDelay is the delay passed by the
  // caller, with 0 leaving the choice to the setting.
  struct Case {
    WORD kind;
    const char* delay;
    Switch site;
    int closeDelay;
    int timerSeconds;  // -1: none
    bool closesWhenItFires;
  } const cases[] = {
      {TOAST_CHAT, "1", kNone, 0, 1, true},
      {TOAST_CHAT, "abc", kNone, 0, 60, true},  // not a number: the default, never at once
      {TOAST_CHAT, "-5", kNone, 0, 60, true},
      {TOAST_CHAT, "0", kNone, 0, 0, false},     // "0": the toast stays
      {TOAST_CHAT, "1", kNone, 7, 7, true},      // the caller's own delay wins
      {TOAST_ALARM, "1", kNone, 0, -1, false},   // system notices stay until closed
      {TOAST_NOTE_CHANNEL_ALARM, "1", kNone, 0, -1, false},
      {TOAST_ALARM, "1", kSystemNoticeMode, 0, 1, true},
      {TOAST_ALARM, "1", kTimeoutSwitch, 0, 1, true},
      {TOAST_CALL_INCOMING, "1", kNone, 0, 1, false},  // calls wait for the user
      {TOAST_VIDEO, "1", kNone, 0, 1, false},
      {TOAST_CALL_MISSED, "1", kSite11, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " delay " << c.delay << " site " << c.site);
    // Each switch is set or cleared for every row, so a row cannot pass because of the one before
    // it.
    qv::SiteLimits().Set(&SiteLimitRules::systemAlertMode, c.site == kSystemNoticeMode ? 1 : 0);
    qv::SiteProfile().Set(&SiteProfileValues::toastTimeout, c.site == kTimeoutSwitch ? 1 : 0);
    SetSite11Edition(c.site == kSite11);
    WriteSetting("NOTIFY", "ALERT_DELAY", c.delay);
    // The site 11 row is opened in the second look. There a missed call reports 3 seconds although
    // the setting says 1.
    CNoticeWindow* toast = Open(c.kind, "k", c.site == kSite11 ? 2 : 1, "text", CString(), 0, c.closeDelay);
    EXPECT_EQ(toast->CloseTimerSeconds(), c.timerSeconds);
    // The timer message is sent by hand, so a delay of 60 seconds is tested without waiting. A row
    // without a timer gets no message.
    if (c.timerSeconds >= 0) toast->SendMessage(WM_TIMER, CNoticeWindow::kCloseTimer, 0);
    Drain();
    EXPECT_EQ(!IsOpen(toast), c.closesWhenItFires);
    // A toast that closed itself must not be touched again.
    if (IsOpen(toast)) toast->DestroyWindow();
  }
}

TEST_F(NoticeWindowTest, ARefilledSystemNoticeGetsATimer) {
  WriteSetting("NOTIFY", "ALERT_DELAY", "9");
  CNoticeWindow* toast = Open(TOAST_ALARM, "alarm-1");
  // A new system notice has no timer, and it is UpdateNotice that starts one, with the 9 seconds
  // from the setting.
  ASSERT_EQ(toast->CloseTimerSeconds(), -1);
  toast->UpdateNotice("again", "kim", QStringLiteral(u"김민수"), "alarm-1");
  EXPECT_EQ(toast->CloseTimerSeconds(), 9);
}

TEST_F(NoticeWindowTest, CountersReadTheirOwnToastsSubject) {
  // alarm-2 has to be in the store, because the toast with a subject takes its new title, sender
  // and subject from the stored row and not from the message, which carries the key alone.
  ASSERT_TRUE(CDBEmulator::GetInstance().InsertAlarm("alarm-2", "kim", QStringLiteral(u"결재함"), "20261228100000",
                                                     QStringLiteral(u"휴가 신청"), "body", "http://x/", "0",
                                                     QStringLiteral(u"전자결재")));
  CNoticeWindow* withSubject = Open(TOAST_ALARM, "alarm-1", 1, "first", QStringLiteral(u"결재"));
  CNoticeWindow* plain = Open(TOAST_ALARM, "alarm-9", 1, "first");
  // The plain toast opened last: a process-wide "last painted" mark would point at it.
  qv::SendOwned(withSubject->GetSafeHwnd(), UM_TOAST_ADD_ALARM, std::make_unique<CString>("alarm-2"), 1);
  // Two alarms are counted, and the extra text names the ones beyond the one shown: 2 - 1 = 1.
  EXPECT_EQ(withSubject->Count(), 2);
  EXPECT_EQ(withSubject->Param().e, QStringLiteral(u"전자결재"));
  EXPECT_EQ(withSubject->Param().a, QStringLiteral(u"휴가 신청"));
  EXPECT_EQ(withSubject->Param().d, QStringLiteral(u"결재함"));
  EXPECT_EQ(withSubject->ExtraText(), QStringLiteral(u"(외 1건)"));

  // The string's ownership goes along with the message, so the test keeps nothing to free.
  // alarm-10 is not stored: a toast without a subject needs no row, as it just adds the key and
  // counts.
  qv::SendOwned(plain->GetSafeHwnd(), UM_TOAST_ADD_ALARM, std::make_unique<CString>("alarm-10"));
  EXPECT_EQ(plain->Param().a, QStringLiteral(u"2 건의 알림이 있습니다."));
  EXPECT_EQ(plain->ItemKeys(), CStringArray({"alarm-9", "alarm-10"}));
  qv::SendOwned(plain->GetSafeHwnd(), UM_TOAST_REMOVE_ALARM, std::make_unique<CString>("alarm-10"));
  EXPECT_EQ(plain->Param().a, QStringLiteral(u"1 건의 알림이 있습니다."));
  // Removing the last key leaves nothing to announce, and the toast closes itself. The events are
  // run first, so that the close has been handled when it is checked.
  qv::SendOwned(plain->GetSafeHwnd(), UM_TOAST_REMOVE_ALARM, std::make_unique<CString>("alarm-9"));
  Drain();
  EXPECT_FALSE(IsOpen(plain));  // its own key was the last

  CNoticeWindow* missed = Open(TOAST_CALL_MISSED, "call-1");
  // The toast itself stands for the first missed call, so one message brings the number to 2.
  missed->SendMessage(UM_TOAST_MISSED_CALL, 0, 0);
  EXPECT_EQ(missed->Param().a, QStringLiteral(u"2 건의 부재중 알림이 있습니다."));
}

TEST_F(NoticeWindowTest, WhatEachKindSaysAndSpeaksByLookModeAndReceipt) {
  const CString lee = QStringLiteral(u"이서연");
  // The content is built by a plain function from its input, so most rows need no window. Rows of
  // the first look leave markup empty, as it is not compared for them. A leading FONT tag is cut
  // just when it is closed: the row with no end keeps its text whole.
  struct Case {
    WORD kind;
    int generation;
    const char* mode;
    int receipt;
    const char* text;
    CString markup;  // second look only
    CString spoken;
    const char* picture;
  } const cases[] = {
      {TOAST_NOTE, 1, "USER", 0, "hi", "", QStringLiteral(u"이서연님으로부터 쪽지가 도착했습니다."), "img_profile50_msg.png"},
      {TOAST_NOTE, 1, "USER", 1, "hi", "", QStringLiteral(u"이서연님이 쪽지를 확인했습니다."), "img_profile50_msg.png"},
      {TOAST_CHAT, 1, "NO", 0, "hi", "", QStringLiteral(u"이서연님으로부터 대화가 도착했습니다."), "img_profile50_chat.png"},
      {TOAST_SIGN_IN, 1, "USER", 0, "x", "", QStringLiteral(u"이서연 님이 로그인했습니다."), "img_profile50.png"},
      {TOAST_CALL_MISSED, 1, "USER", 0, "x", "", "", "img_profile50_call3.png"},
      {TOAST_ALARM, 1, "USER", 0, "notice", "", "notice", "img_profile50.png"},
      {TOAST_NOTE, 2, "USER_MESSAGE", 0, "hi", QStringLiteral(u"<B>이서연\n</B>hi"),
       QStringLiteral(u"이서연님으로부터 쪽지가 도착했습니다."), "img_profile40.png"},
      {TOAST_NOTE, 2, "USER", 0, "hi", QStringLiteral(u"<B>이서연</B>님으로부터\n쪽지가 도착했습니다."),
       QStringLiteral(u"이서연님으로부터 쪽지가 도착했습니다."), "img_profile40.png"},
      {TOAST_NOTE, 2, "NO", 0, "hi", QStringLiteral(u"</B>새 쪽지가 도착했습니다."),
       QStringLiteral(u"이서연님으로부터 쪽지가 도착했습니다."), "img_profile40.png"},
      {TOAST_NOTE, 2, "USER", 1, "hi", QStringLiteral(u"<B><COLOR=0,117,203>알림</COLOR></B>\n<B>이서연</B>님이 쪽지를 확인했습니다."),
       QStringLiteral(u"이서연님으로부터 쪽지가 도착했습니다."), "img_profile40.png"},
      {TOAST_CHAT, 2, "USER_MESSAGE", 0, "<FONT face=x>hello", QStringLiteral(u"<B>이서연\n</B>hello"),
       QStringLiteral(u"이서연님으로부터 대화가 도착했습니다."), "pop_icon_alram_chat.png"},
      {TOAST_CHAT, 2, "USER_MESSAGE", 0, "<FONT no end", QStringLiteral(u"<B>이서연\n</B><FONT no end"),
       QStringLiteral(u"이서연님으로부터 대화가 도착했습니다."), "pop_icon_alram_chat.png"},
      {TOAST_SIGN_IN, 2, "USER", 0, "x", QStringLiteral(u"<B>이서연</B>님이 로그인했습니다"), "", "img_profile40.png"},
      {TOAST_ALARM, 2, "USER", 0, "notice", "notice", QStringLiteral(u"알림 : notice"), "img_profile40.png"},
      {TOAST_TEAM, 2, "USER", 0, "<FONT a>team", QStringLiteral(u"<B>이서연\n</B>team"), "", "img_profile40.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " gen " << c.generation << " " << c.mode << " receipt "
                                    << c.receipt);
    NoticeContentInput in;
    in.kind = c.kind;
    in.generation = c.generation;
    in.showMode = c.mode;
    in.readReceipt = c.receipt != 0;
    in.text = c.text;
    in.senderName = lee;
    // The sender line comes in through a callback that here wraps the name in bold without
    // measuring it, so the expected strings do not depend on a font.
    in.senderLine = [](const CString& name) { return "<B>" + name + QStringLiteral(u"</B>님으로부터\n"); };
    const NoticeContent content = BuildNoticeContent(in);
    // The first look draws its texts itself, so only the second look's markup is compared.
    if (c.generation == 2) {
      EXPECT_EQ(content.markup, c.markup);
    }
    EXPECT_EQ(content.spoken, c.spoken);
    EXPECT_EQ(content.picture, c.picture);
  }
  // A real toast speaks once at creation and hands its markup to the text control.
  WriteSetting("NOTIFY", "ALERT_SHOW", "USER_MESSAGE");
  CNoticeWindow* toast = Open(TOAST_NOTE, "n1", 2, "hi");
  // The whole list is compared, so a toast that spoke twice would fail here.
  EXPECT_EQ(spoken_, std::vector<CString>{QStringLiteral(u"이서연님으로부터 쪽지가 도착했습니다.")});
  ASSERT_NE(toast->MarkupControl(), nullptr);
  EXPECT_EQ(toast->MarkupControl()->m_markup, QStringLiteral(u"<B>이서연\n</B>hi"));
}

TEST_F(NoticeWindowTest, ALongSenderNameIsCutSoTheLineStillEndsInItsSentence) {
  // Every character 10 pixels wide; "님으로부터" is 50.
  auto measure = [](const CString& text, bool) { return static_cast<int>(text.size()) * 10; };
  // A short name is left alone: 30 pixels for the name and 50 for the ending fit well within 280.
  EXPECT_EQ(BuildSenderLine("abc", 280, measure), QStringLiteral(u"<B>abc</B>님으로부터\n"));
  // Room 280 - 100 - 50 - 2 = 128: 13 characters reach it, 12 stay.
  EXPECT_EQ(BuildSenderLine("abcdefghijklmnopqrstu", 280, measure), QStringLiteral(u"<B>abcdefghijkl..</B>님으로부터\n"));
  // A quoted reply is cut up to and including its closing mark. Without that mark the text is kept
  // as it is, so a message that merely starts like one is not lost.
  EXPECT_EQ(StripNoticePrefixes("<REPLY quoted!#%>answer"), "answer");
  EXPECT_EQ(StripNoticePrefixes("<REPLY never closed"), "<REPLY never closed");
}

TEST_F(NoticeWindowTest, BothLooksPaintTheirBandsAndTheCancelLinkGoesWithTheRequest) {
  const SiteProfileValues profile;
  // A COLORREF keeps red in its lowest byte while a QRgb keeps blue there, so the parts are taken
  // out one by one before they are compared.
  auto rgb = [](COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); };
  CNoticeWindow* note = Open(TOAST_NOTE, "n1");
  QImage first = Pixels(note);
  // The point at y = 20 lies in the title band, which ends where the content rectangle begins, at
  // y = 35.
  EXPECT_EQ(first.pixel(5, 20), rgb(profile.toastTitleColour));
  EXPECT_EQ(first.pixel(0, 60), qRgb(0, 0, 0));  // the black edge
  EXPECT_EQ(first.pixel(8, 110), qRgb(255, 255, 255));
  EXPECT_EQ(note->ContentRect(), CRect(0, 35, 280, 123));

  CNoticeWindow* alarm = Open(TOAST_ALARM, "a1");
  const QImage notice = Pixels(alarm);
  EXPECT_EQ(notice.pixel(5, 20), rgb(profile.toastNoticeColour));  // its band, where the white close image sits

  CNoticeWindow* second = Open(TOAST_CHAT, "r1", 2);
  const QImage look2 = Pixels(second);
  EXPECT_EQ(look2.pixel(0, 80), qRgb(13, 65, 173));
  EXPECT_EQ(look2.pixel(260, 100), qRgb(255, 255, 255));
  EXPECT_NE(look2.pixel(150, 10), qRgb(255, 255, 255));  // the title bar image

  CNoticeWindow* remote = Open(TOAST_REMOTE, "REMOTE");
  // Painting sets the cancel link's rectangle, so this call is made for its effect and the image
  // is dropped.
  Pixels(remote);
  const CRect link = remote->CancelRect();
  ASSERT_FALSE(link.IsRectEmpty());
  EXPECT_EQ(link.right, 280 - 20);
  const QImage withLink = Pixels(remote);
  // The middle of the link may fall between two strokes of a letter, so a second point near its
  // left end is looked at too. One that is not white is enough.
  EXPECT_EQ(withLink.pixel(link.CenterPoint().x, link.CenterPoint().y) != qRgb(255, 255, 255) ||
                withLink.pixel(link.left + 2, link.top + link.Height() / 2) != qRgb(255, 255, 255),
            true);
  remote->ShowCancelled(QStringLiteral(u"거절하였습니다."));
  // The rectangle is emptied at once, before another paint, so a click arriving in between finds
  // no link to hit.
  EXPECT_TRUE(remote->CancelRect().IsRectEmpty());
  Pixels(remote);
  EXPECT_TRUE(remote->CancelRect().IsRectEmpty());  // not drawn again
  EXPECT_EQ(remote->Param().b, "REMOTE_CANCEL");

  // The key decides and not the kind: a remote-control toast that starts out with the cancelled
  // key draws no link.
  CNoticeWindow* otherKey = Open(TOAST_REMOTE, "REMOTE_CANCEL");
  Pixels(otherKey);
  EXPECT_TRUE(otherKey->CancelRect().IsRectEmpty());
}

TEST_F(NoticeWindowTest, FirstLookToastsDrawTheirTextsApart) {
  const CString note = QStringLiteral(u"회의 자료를 보내 드립니다.");
  const CString receipt = QStringLiteral(u"이서연님이 쪽지를 확인했습니다.");
  const CString title = QStringLiteral("Quorvex7");  // the application's name, the band's default title
  // shown has to be drawn and absent must not be. An empty absent means that there is nothing to
  // rule out for that row.
  struct Case {
    const char* what;
    WORD kind;
    const char* mode;
    int readReceipt;
    CString subject;
    CString shown;   // drawn
    CString absent;  // not drawn
  } const cases[] = {
      // A receipt's sentence takes the lower rectangle, where an arrival's message
      // would stand: the note's text drawn too came over the sentence's lower half.
      {"read receipt, sender only", TOAST_NOTE, "USER", 1, "", receipt, note},
      {"read receipt, sender and message", TOAST_NOTE, "USER_MESSAGE", 1, "", receipt, note},
      {"arrival, sender and message", TOAST_NOTE, "USER_MESSAGE", 0, "", note, ""},
      // A system notice's subject stands in the band, where the title would.
      {"system notice with a subject", TOAST_ALARM, "USER", 0, QStringLiteral(u"전자결재"), QStringLiteral(u"전자결재"),
       title},
      {"system notice without one", TOAST_ALARM, "USER", 0, "", note, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSetting("NOTIFY", "ALERT_SHOW", c.mode);
    // The recording has to be running before the toast is painted, as it collects the text calls
    // while they are made.
    qv::DrawnTextRecording recording;
    Pixels(Open(c.kind, "n1", 1, note, c.subject, c.readReceipt));
    const std::vector<qv::DrawnTextCall> drawn = recording.Take();
    // The text drawer breaks a long sentence into lines itself.
    std::vector<CString> texts;
    for (const qv::DrawnTextCall& d : drawn)
      if (qvtest::ShowsText(d)) texts.push_back(CString(d.text).remove(QLatin1Char('\n')));
    // The text is searched for as a whole, so a sentence that was cut or drawn in pieces would not
    // be found.
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end());
    if (!c.absent.isEmpty()) {
      EXPECT_EQ(std::find(texts.begin(), texts.end(), c.absent), texts.end());
    }
    // Besides saying the right thing, the drawn texts must raise no fault in the shared layout
    // check.
    EXPECT_EQ(qvtest::DrawnTextFaults(drawn, {}), std::vector<std::string>{});
  }
}

TEST_F(NoticeWindowTest, TheCancelRouteOfTheOpenToastListShowsTheDecline) {
  CNoticeWindow* video = Open(TOAST_VIDEO, "VIDEO");
  bool cancelled = false;
  // The snapshot lists all open toasts with their callbacks, so the right one is picked by its
  // handle. The cancel callback can be empty for a toast, so it is tested before it is called.
  for (const OpenNotice& notice : OpenNoticeSnapshot())
    if (notice.hwnd == video->GetSafeHwnd() && notice.cancel) {
      notice.cancel(QStringLiteral(u"거절"));
      cancelled = true;
    }
  ASSERT_TRUE(cancelled);
  // The change made through the callback is read after the queue has run, as it need not be in
  // place when the call returns.
  Drain();
  EXPECT_EQ(video->Param().b, "VIDEO_CANCEL");
  EXPECT_EQ(video->Param().a, QStringLiteral(u"거절"));
}

TEST_F(NoticeWindowTest, APhotoForAnEarlierSenderIsDroppedAndARefillTakesTheNewKind) {
  QTemporaryDir dir;
  QImage face(80, 80, QImage::Format_RGB32);
  face.fill(qRgb(200, 30, 30));
  const QString path = dir.filePath("face.png");
  ASSERT_TRUE(face.save(path));
  CNoticeWindow* toast = Open(TOAST_CALL_INCOMING, "call-1");
  auto photoOf = [&](const char* id) {
    const CString who = id;
    // The message carries two bare pointers, the user's id and the picture's path. Both strings
    // live until SendMessage has returned, which is enough because it waits for the handler; a
    // posted message would find them gone.
    toast->SendMessage(UM_PROFILE_IMAGE_READY, reinterpret_cast<WPARAM>(who.utf16()),
                       reinterpret_cast<LPARAM>(path.utf16()));
    // The photo's corner is at (16, 51), and 25 pixels further in both directions gives the point
    // (41, 76) inside it.
    return Pixels(toast).pixel(16 + 25, 51 + 25);
  };
  const QRgb before = Pixels(toast).pixel(16 + 25, 51 + 25);
  // The toast belongs to lee, so a picture for park must leave the pixel as it was. Otherwise a
  // late download would put the wrong face on a reused toast.
  EXPECT_EQ(photoOf("park"), before);  // an earlier sender's face
  EXPECT_EQ(photoOf("lee"), qRgb(200, 30, 30));

  // A ringing call that connected: the toast becomes the connected kind with its hang-up.
  CNoticeWindow* dialling = Open(TOAST_CALL_DIALLING, "call-2");
  for (const OpenNotice& notice : OpenNoticeSnapshot())
    if (notice.hwnd == dialling->GetSafeHwnd()) notice.refill({TOAST_CALL_CONNECTED_OUT, "on the call", "call-2", "lee", ""});
  Drain();
  EXPECT_EQ(dialling->Kind(), TOAST_CALL_CONNECTED_OUT);
  Pixels(dialling);
  EXPECT_FALSE(dialling->HangUpRect().IsRectEmpty());
  EXPECT_EQ(dialling->Param().a, "on the call");
}

TEST_F(NoticeWindowTest, TelephonyPagesGetTheTokenOnlyOverHttpsAndEncodedValues) {
  // The values contain characters that have a meaning in an address. Encoded, they become
  // kim%26x%3D1, c%201 and 4000%231, so none of them can add a parameter or cut the address short.
  SetMyUserId("kim&x=1");
  ChangeCurrentCall([](CurrentCall& c) { c.callId = "c 1"; });
  SetWebAccessToken("secret-token");
  EXPECT_EQ(FillTelephonyPage("https://uc/p?u=<USER_ID>&c=<CALL_ID>&d=<DEVICE_ID>&t=<TOKEN>", "4000#1"),
            "https://uc/p?u=kim%26x%3D1&c=c%201&d=4000%231&t=secret-token");
  // Over plain http the placeholder is replaced by nothing, so the access token is not sent
  // unencrypted.
  EXPECT_EQ(FillTelephonyPage("http://uc/p?t=<TOKEN>", "d"), "http://uc/p?t=");
  SetWebAccessToken("");
  EXPECT_NE(FillTelephonyPage("http://uc/p?t=<TOKEN>", "d"), "http://uc/p?t=");  // the system code's token
  // The current call is shared by the process and must not reach the next test.
  ResetCurrentCall();
}

TEST_F(NoticeWindowTest, ASenderOnlyNoteToastListsTheNotesSenderWhereTheSiteAsks) {
  // The sender lines are read from the stored note, so a row with the toast's key has to exist.
  ASSERT_TRUE(CDBEmulator::GetInstance().InsertMessage("note-d", "lee", QStringLiteral(u"이서연"), QStringLiteral(u"개발팀"),
                                                       "20261228093000123", 0, "s", "", "body", "", "kim", "", "", 0, 0,
                                                       0, 0, 0));
  qv::SiteProfile().Set(&SiteProfileValues::toastSenderDetails, 1);
  CNoticeWindow* toast = Open(TOAST_NOTE, "note-d");
  // The first image is taken while the switch is on. Both toasts show the same note, so a
  // difference between the images comes from the switch.
  const QImage withLines = Pixels(toast);
  qv::SiteProfile().Set(&SiteProfileValues::toastSenderDetails, 0);
  CNoticeWindow* plain = Open(TOAST_NOTE, "note-d");
  const QImage withoutLines = Pixels(plain);
  int differing = 0;
  // The compared area is x 80 to 269 and y 75 to 122, right of the picture and below the sentence.
  // More than 50 of its 9120 pixels must differ, so a stray dot does not count as text.
  for (int y = 75; y < 123; ++y)
    for (int x = 80; x < 270; ++x) differing += withLines.pixel(x, y) != withoutLines.pixel(x, y) ? 1 : 0;
  EXPECT_GT(differing, 50);  // the sender and date lines below the sentence
}

// ---- activation ----

struct Opened {
  CString what;
  CString detail;
};

// Recording windows take the places of the main window, the main view and the web view, and
// recording openers note what would have been opened. After a click, a test compares the joined
// record with one string, so order and number count as well.
class ActivationTest : public NoticeWindowTest {
 protected:
  void SetUp() override {
    NoticeWindowTest::SetUp();
    main_.CreatePopup(QStringLiteral("QvToastMainStandIn"));
    view_.CreatePopup(QStringLiteral("QvToastViewStandIn"));
    web_.CreatePopup(QStringLiteral("QvToastWebStandIn"));
    CMessengerMgr::GetInstance().SetMainWnd(main_.GetSafeHwnd());
    SetMainViewWindow(view_.GetSafeHwnd());
    SetGroupwareWebViewWindow(web_.GetSafeHwnd());
    web_.onMessage = [](UINT m, WPARAM w, LPARAM, LRESULT*) {
      if (m != UM_RUN_PAGE_SCRIPT) return false;
      // The script call comes with the message as an owned object. The handler has to take it
      // over, or nothing would release it.
      qv::TakePosted<PageScriptCall>(w);
      return true;
    };
    WindowOpeners openers;
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& p) {
      // The record holds the mode, the key and the recipients: reading note-1 gives 5 note-1, and
      // an answer to lee, which has no key, gives 2 lee.
      opened_.push_back({"note", QString::number(p.ModeValue()) + " " + p.key + p.recipientIds.join(",")});
      // A real handle is returned here, while the room, chat and alarm openers return zero. The
      // read-receipt test quotes the original into the window that this call hands back.
      return main_.GetSafeHwnd();
    };
    openers.openTalkWindow = [this](const TALK_WINDOW_REQUEST& r) {
      opened_.push_back({"room", r.roomId});
      return HWND(0);
    };
    openers.openTalkWithUsers = [this](const CString& ids, const CString& names, int) {
      opened_.push_back({"chat", ids + " " + names});
      return HWND(0);
    };
    openers.insertOriginalNote = [this](HWND, const ORIGINAL_NOTE& original) {
      opened_.push_back({"quote", original.subject + " " + original.body});
    };
    openers.showSystemAlertWindow = [this](const CString& id) {
      opened_.push_back({"alarm", id});
      return HWND(0);
    };
    InstallWindowOpeners(openers);
  }
  void TearDown() override {
    // The base class goes first: it closes the toasts and removes the openers, which point into
    // this fixture, while the recording windows still exist.
    NoticeWindowTest::TearDown();
    // The room list is shared by the process, so the room added by one test is taken out here. For
    // a test that added none there is nothing to remove.
    CRoomInfoMgr::GetInstance().RemoveById("room-open");
    CMessengerMgr::GetInstance().SetMainWnd(0);
    SetMainViewWindow(0);
    SetGroupwareWebViewWindow(0);
  }
  CString OpenedText() const {
    CString all;
    for (const Opened& o : opened_) all += o.what + ":" + o.detail + ";";
    return all;
  }

  wndtest::RecordingWnd main_, view_, web_;
  std::vector<Opened> opened_;
};

TEST_F(ActivationTest, AClickOpensWhatTheToastAnnouncesAndClosesItWhereTheKindSays) {
  auto* room = new CRoomInfo;
  // Whether this room is known makes the difference between two rows: room-open is opened and its
  // toast stays, while room-gone falls back to a chat with the sender and closes.
  room->SetRoomId("room-open");
  CRoomInfoMgr::GetInstance().Add(room);
  ASSERT_TRUE(CDBEmulator::GetInstance().InsertAlarm("alarm-5", "kim", "sys", "20261228100000", "title", "body",
                                                     "http://x/", "2", "sys"));
  struct Case {
    WORD kind;
    const char* key;
    CString opened;
    bool closes;
    UINT postedToMain;  // 0: none looked for
    UINT toView;
    UINT toWeb;
  } const cases[] = {
      {TOAST_NOTE, "note-1", "note:5 note-1;", false, UM_STOP_FLASH, 0, 0},
      {TOAST_CHAT, "room-open", "room:room-open;", false, UM_STOP_FLASH, 0, 0},  // the room is known: it stays
      {TOAST_CHAT, "room-gone", QStringLiteral(u"chat:lee 이서연;"), true, 0, 0, 0},
      {TOAST_SIGN_IN, "lee", QStringLiteral(u"chat:lee 이서연;"), true, 0, 0, 0},
      {TOAST_ALARM, "alarm-5", "alarm:alarm-5;", true, 0, 0, 0},  // type 2: the alert window
      {TOAST_ALARM, "alarm-none", "", true, 0, 0, 0},          // gone from the store: just closes
      {TOAST_REMOTE, "REMOTE", "", true, 0, 0, 0},
      {TOAST_CALL_MISSED, "c", "", true, 0, 0, 0},
      {TOAST_CONFERENCE_CHAT, "conf", "", false, UM_STOP_FLASH, 0, 0},
      {TOAST_NOTE_CHANNEL_ALARM, "fn", "", true, 0, 0, UM_RUN_PAGE_SCRIPT},
      {TOAST_TEAM, "team", "", true, 0, UM_SELECT_TAB, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " key " << c.key);
    // The records are emptied for every row, so each message count of 1 belongs to that row's
    // click alone.
    opened_.clear();
    main_.Clear();
    view_.Clear();
    web_.Clear();
    CNoticeWindow* toast = Open(c.kind, c.key);
    toast->Activate();
    Drain();
    EXPECT_EQ(OpenedText(), c.opened);
    EXPECT_EQ(!IsOpen(toast), c.closes);
    if (c.postedToMain != 0) {
      EXPECT_EQ(main_.Of(c.postedToMain).size(), 1u);
    }
    if (c.toView != 0) {
      ASSERT_EQ(view_.Of(c.toView).size(), 1u);
      EXPECT_EQ(view_.Of(c.toView)[0].wParam, 1019u);
    }
    if (c.toWeb != 0) {
      EXPECT_EQ(web_.Of(c.toWeb).size(), 1u);
    }
    // Toasts that stay by rule are destroyed here, so that the next row starts with none open.
    if (IsOpen(toast)) toast->DestroyWindow();
  }
}

TEST_F(ActivationTest, AClickAnywhereOnTheSecondLookActivatesButOnlyBelowTheBandOnTheFirst) {
  auto click = [](QWidget* widget, QPoint at) {
    // Press and release go straight to the widget at the same point, which makes a complete click
    // without a real mouse.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
  };
  CNoticeWindow* second = Open(TOAST_NOTE, "n2", 2);
  ASSERT_NE(second->MarkupControl(), nullptr);
  // The marked-up text is a child control lying over the toast and gets the mouse events itself,
  // so a click on it has to be passed on to the toast.
  QWidget* text = second->MarkupControl()->GetWidget();
  click(text, QPoint(text->width() / 2, text->height() / 2));  // on the marked-up text itself
  EXPECT_EQ(OpenedText(), "note:5 n2;");
  opened_.clear();
  CNoticeWindow* first = Open(TOAST_NOTE, "n1", 1);
  // At y = 20 the point is in the title band above the content, which starts at y = 35. The next
  // click, at y = 90, is inside it.
  click(first->GetWidget(), QPoint(150, 20));  // the title band
  EXPECT_TRUE(opened_.empty());
  click(first->GetWidget(), QPoint(150, 90));
  EXPECT_EQ(OpenedText(), "note:5 n1;");
}

TEST_F(ActivationTest, WebTelephonyCallToastsCopyTheNumberOrWaitForAPageAddress) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.SetConfigValue("UC_TYPE", "WEB");
  // Caller and called number differ, so the clipboard shows which of the two was copied.
  ChangeCurrentCall([](CurrentCall& c) {
    c.callingDevice = "4001";
    c.calledDevice = "4002";
    c.callType = "1";
  });
  struct Case {
    WORD kind;
    const char* action;
    bool closes;
    const char* clipboard;  // null: not looked at
  } const cases[] = {
      {TOAST_CALL_INCOMING, "COPY", true, "4001"},
      {TOAST_CALL_CONNECTED_IN, "UCAGENT", false, nullptr},  // no DELIVERED_URL: nothing opens, it stays
      {TOAST_CALL_DIALLING, "COPY", false, "4001"},          // a dialling toast stays after the copy
      {TOAST_CALL_CONNECTED_OUT, "UCAGENT", false, nullptr},
      {TOAST_CALL_MISSED, "", false, nullptr},               // no UCMAIN_URL: it stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.action);
    store.SetConfigValue("CALL_ALERT_DOACTION", c.action);
    // A known text goes in first, so a number left by an earlier row cannot pass for a new copy.
    qv::SetClipboardText(QStringLiteral("before"));
    CNoticeWindow* toast = Open(c.kind, "call-9");
    toast->Activate();
    Drain();
    EXPECT_EQ(!IsOpen(toast), c.closes);
    if (c.clipboard != nullptr) {
      EXPECT_EQ(qv::GetClipboardText(), c.clipboard);
    }
    if (IsOpen(toast)) toast->DestroyWindow();
  }
  // The base fixture resets UC_TYPE but not this value, so the test clears it itself.
  store.SetConfigValue("CALL_ALERT_DOACTION", CString());
  ResetCurrentCall();
}

TEST_F(ActivationTest, AReadReceiptAnswersTheReaderQuotingTheNoteAndCloses) {
  // The note was written by kim to lee. The receipt's answer goes to lee, and the quoted body has
  // lost its leading RTF mark.
  ASSERT_TRUE(CDBEmulator::GetInstance().InsertMessage("sent-1", "kim", QStringLiteral(u"김민수"), "", "20261228090000", 1,
                                                       QStringLiteral(u"보고"), "", "{RTF}본문", "", "lee", "", "", 0, 0,
                                                       0, 0, 0));
  CNoticeWindow* receipt = Open(TOAST_NOTE, "sent-1", 1, "read", CString(), 1);
  receipt->Activate();
  Drain();
  // The order matters: the note window opens first and the quote is put into it afterwards.
  EXPECT_EQ(OpenedText(), QStringLiteral(u"note:2 lee;quote:보고 본문;"));
  EXPECT_FALSE(IsOpen(receipt));
  opened_.clear();
  CNoticeWindow* gone = Open(TOAST_NOTE, "sent-none", 1, "read", CString(), 1);
  gone->Activate();
  Drain();
  EXPECT_TRUE(opened_.empty());  // no longer stored: it just closes
  EXPECT_FALSE(IsOpen(gone));
}

TEST_F(ActivationTest, AGroupedAlarmOpensTheListAndACallTellsTheAgent) {
  CNoticeWindow* alarm = Open(TOAST_ALARM, "alarm-1");
  qv::SendOwned(alarm->GetSafeHwnd(), UM_TOAST_ADD_ALARM, std::make_unique<CString>("alarm-2"));
  alarm->Activate();
  Drain();
  // With two alarms in one toast there is no single one to open, so the main window is told once
  // to show the list and the alert window opener is left alone.
  EXPECT_EQ(main_.Of(UM_FORWARD_1400).size(), 1u);
  EXPECT_FALSE(IsOpen(alarm));
  EXPECT_TRUE(opened_.empty());

  wndtest::RecordingWnd agent;
  // The agent is found by its window name, so a recording window of that name receives the
  // WM_COPYDATA in its place.
  agent.CreatePopup(QString::fromLatin1(kTelephonyAgentWindow));
  CNoticeWindow* call = Open(TOAST_CALL_INCOMING, "call-1");
  call->Activate();
  Drain();
  const auto copies = agent.Of(WM_COPYDATA);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(IsOpen(call));  // the agent answers the call; the toast waits
  agent.DestroyWindow();
}

TEST_F(ActivationTest, F5ActivatesTheOldestToastFromTheMainWindowAndFromAnotherFrame) {
  CMainWindow window;
  ASSERT_TRUE(window.CreateMainFrame(CRect(100, 100, 450, 700)));
  MSG f5{};
  f5.hwnd = window.GetSafeHwnd();
  f5.message = WM_KEYDOWN;
  f5.wParam = VK_F(5);
  // The key is consumed even when there is nothing to activate.
  EXPECT_TRUE(static_cast<CWnd&>(window).PreTranslateMessage(&f5));  // consumed with no toast open
  EXPECT_TRUE(opened_.empty());

  // A note toast stays open after its click, so the older one is still the oldest at the second F5
  // below and is activated again.
  Open(TOAST_NOTE, "older");
  Open(TOAST_NOTE, "newer");
  EXPECT_TRUE(static_cast<CWnd&>(window).PreTranslateMessage(&f5));
  EXPECT_EQ(OpenedText(), "note:5 older;");

  // Another top-level window that does not take F5: the main window looks last.
  opened_.clear();
  wndtest::RecordingWnd frame;
  frame.CreatePopup(QStringLiteral("QvOtherFrame"));
  frame.ShowWindow(SW_SHOW);
  frame.SetFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  // The key goes to a window that does not handle F5, and it still reaches the main window's
  // check, which runs before the frame's own procedure sees the key.
  QApplication::sendEvent(frame.GetWidget(), &press);
  Drain();
  EXPECT_EQ(OpenedText(), "note:5 older;");
  EXPECT_TRUE(frame.Of(WM_KEYDOWN).empty());  // consumed before the frame's own procedure
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(frame.GetWidget(), &f1);
  EXPECT_EQ(frame.Of(WM_KEYDOWN).size(), 1u);  // the main window looks at F5 alone
  frame.DestroyWindow();
  window.DestroyWindow();
  // The real main window is destroyed, so the manager is pointed back at the recording one.
  CMessengerMgr::GetInstance().SetMainWnd(main_.GetSafeHwnd());
}

}  // namespace
