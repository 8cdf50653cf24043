// The Notify page of both generations over the real local store: its rows per switch,
// the values it loads (defaults included), what Apply writes, the display choices,
// the notification filters, the sound list and the room it asks of the frame.
#include "settings/settings_fixture.h"

#include <QDir>

#include "settings/notify_page.h"
#include "common/window_openers.h"

namespace settingstest {
namespace {

class NotifyPageTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    savedUc_ = Switches().useUc.load();
    Sounds({"Alert.wav", "Beep.wav"});
  }
  void TearDown() override {
    Switches().useUc = savedUc_;
    FreeNotificationFilters();
    SettingsTest::TearDown();
  }
  void Sounds(const QStringList& names) {
    QDir sounds(folders_.ProgramDir() + "Sounds");
    sounds.removeRecursively();
    QDir().mkpath(sounds.path());
    for (const QString& name : names) {
      QFile file(sounds.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  CConfigurationNotify* OpenPage(int generation = 1) {
    CConfigurationWindow* frame = Open(3, generation);
    return frame != nullptr ? dynamic_cast<CConfigurationNotify*>(frame->View().Page(3)) : nullptr;
  }
  CString Notify(const CString& key) { return ReadSetting("NOTIFY", key, CString(), "[none]"); }
  static bool Ticked(CUSkinCheckBox* box) { return box != nullptr && box->GetCheck() == BST_CHECKED; }

  int savedUc_ = 0;
};

TEST_F(NotifyPageTest, AFreshProfileShowsTheDefaultsAndOkWritesThemAll) {
  const QStringList unticked{"ALERT_MYPART", "SOUND_MYPART", "ALERT_TRIBUNE"};
  for (int generation : {1, 2}) {
    SCOPED_TRACE(generation);
    CConfigurationNotify* page = OpenPage(generation);
    ASSERT_NE(page, nullptr);
    QStringList keys{"ALERT_MYPART", "ALERT_BUDDY", "ALERT_TALK", "ALERT_MESSAGE", "ALERT_SYSTEM",
                     "SOUND_MYPART", "SOUND_BUDDY", "SOUND_TALK", "SOUND_MESSAGE", "SOUND_SYSTEM"};
    if (generation == 2) keys << "ALERT_CALL" << "ALERT_TEAM" << "ALERT_TRIBUNE";
    for (const QString& key : keys) {
      ASSERT_NE(page->Check(key), nullptr) << key.toStdString();
      EXPECT_EQ(Ticked(page->Check(key)), !unticked.contains(key)) << key.toStdString();
    }
    EXPECT_EQ(page->Check("SOUND_CALL"), nullptr);
    EXPECT_EQ(page->DisplayText(), QStringLiteral(u"보낸사람"));
    EXPECT_EQ(page->PositionText(), QStringLiteral(u"우측 하단"));
    EXPECT_EQ(page->DelayEdit().GetText(), "60");
    EXPECT_EQ(page->SoundText(), "Alert.wav");
    EXPECT_EQ(page->Apply(), kApplyNoRestart);
    for (const QString& key : keys)
      EXPECT_EQ(Notify(key), unticked.contains(key) ? "N" : "Y") << key.toStdString();
    EXPECT_EQ(Notify("ALERT_SHOW"), "USER");
    EXPECT_EQ(Notify("ALERT_POSITION"), "RB");
    EXPECT_EQ(Notify("ALERT_DELAY"), "60");
    EXPECT_EQ(Notify("SOUND"), "Alert.wav");
    EXPECT_EQ(Notify("SOUND_CALL"), "[none]");
    CloseSettings();
    qvtest::ForgetStoredSettings(*store_);
  }
}

TEST_F(NotifyPageTest, TheDisplayChoiceOfAStoredValueWithTwoAndThreeChoices) {
  const struct {
    const char* nameMessage;  // USE_NOTIFY_NAME_MESSAGE, or null for none
    const char* stored;
    const char16_t* shown;
    const char* saved;
  } cases[] = {{nullptr, "USER_MESSAGE", u"보낸사람 + 메시지", "USER_MESSAGE"},
               {nullptr, "USER+MESSAGE", u"보낸사람", "USER"},
               {nullptr, "ODD", u"모두 보여주지 않음", "NO"},
               {"N", "USER_MESSAGE", u"모두 보여주지 않음", "NO"},
               {"N", "USER+MESSAGE", u"모두 보여주지 않음", "NO"},
               {"N", "USER", u"보낸사람", "USER"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    store_->SetConfigValue("USE_NOTIFY_NAME_MESSAGE", c.nameMessage != nullptr ? c.nameMessage : "");
    WriteSetting("NOTIFY", "ALERT_SHOW", c.stored);
    for (int generation : {1, 2}) {
      CConfigurationNotify* page = OpenPage(generation);
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->DisplayChoices().size(), c.nameMessage != nullptr ? 2 : 3);
      EXPECT_EQ(page->DisplayText(), QString::fromUtf16(c.shown)) << generation;
      page->Apply();
      EXPECT_EQ(Notify("ALERT_SHOW"), QString::fromLatin1(c.saved)) << generation;
      WriteSetting("NOTIFY", "ALERT_SHOW", c.stored);
      CloseSettings();
    }
  }
}

TEST_F(NotifyPageTest, TheFirstGenerationsRowsFollowTheFunctionsAndTheTelephony) {
  const struct {
    int bits;
    int uc;
    int mask;
    bool chatRows;
    bool callRows;
  } cases[] = {{2, 0, 0x17, false, false}, {3, 1, 0x17, true, true}, {3, 1, 0x07, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " " << c.uc << " " << c.mask);
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(c.bits);
    Switches().useUc = c.uc;
    Site([&](SiteSettingsWindowValues& v) { v.featureMask = c.mask; });
    WriteSetting("NOTIFY", "ALERT_TALK", "N");
    WriteSetting("NOTIFY", "SOUND_CALL", "N");
    CConfigurationNotify* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Check("ALERT_TALK") != nullptr, c.chatRows);
    EXPECT_EQ(page->Check("SOUND_TALK") != nullptr, c.chatRows);
    EXPECT_EQ(page->Check("ALERT_CALL") != nullptr, c.callRows);
    EXPECT_EQ(page->Check("SOUND_CALL") != nullptr, c.callRows);
    if (c.callRows) page->Check("SOUND_CALL")->SetCheck(BST_CHECKED);
    if (c.chatRows) page->Check("ALERT_TALK")->SetCheck(BST_CHECKED);
    page->Apply();
    EXPECT_EQ(Notify("ALERT_TALK"), c.chatRows ? "Y" : "N") << "a missing row leaves its value";
    EXPECT_EQ(Notify("SOUND_TALK"), c.chatRows ? "Y" : "[none]");
    EXPECT_EQ(Notify("SOUND_CALL"), c.callRows ? "Y" : "N");
    CloseSettings();
    qvtest::ForgetStoredSettings(*store_);
  }
}

TEST_F(NotifyPageTest, CaptionsPositionDelayAndSoundsPerSiteAndGeneration) {
  Site([](SiteSettingsWindowValues& v) { v.siteVariant = 1; });
  CConfigurationNotify* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->CheckCaption("ALERT_SYSTEM"), QStringLiteral(u"기타 시스템 알림 표시 "));
  CloseSettings();
  qv::SiteProfile().Set(&SiteProfileValues::useTotalAlertDelay, 1);
  page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->CheckCaption("ALERT_SYSTEM"), QStringLiteral(u"기타 시스템 알림 표시"));
  CloseSettings();

  // A hidden position row: generation 1 keeps the stored corner, generation 2 saves "RB".
  Site([](SiteSettingsWindowValues& v) { v.showsAlertPosition = 0; });
  for (int generation : {1, 2}) {
    WriteSetting("NOTIFY", "ALERT_POSITION", "MID");
    WriteSetting("NOTIFY", "SOUND", "Missing.wav");
    page = OpenPage(generation);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->SoundText(), page->SoundChoices().value(0)) << "an unknown sound leaves the first file";
    page->DelayEdit().SetText(CString());
    page->Apply();
    EXPECT_EQ(Notify("ALERT_POSITION"), generation == 1 ? "MID" : "RB");
    EXPECT_EQ(Notify("ALERT_DELAY"), "[none]") << "an empty delay is not written";
    EXPECT_EQ(Notify("SOUND"), page->SoundChoices().value(0));
    CloseSettings();
  }

  // No sound file: the list is empty and SOUND keeps its stored value.
  Sounds({});
  WriteSetting("NOTIFY", "SOUND", "Alert.wav");
  page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->SoundChoices().isEmpty());
  page->OnPlaySound();
  page->Apply();
  EXPECT_EQ(Notify("SOUND"), "Alert.wav");
}

TEST_F(NotifyPageTest, EachFilterHasAnAlertAndASoundCheckThatReachTheIntake) {
  Client("NOTIFICATION", "CONFIGURATIONITEM", QStringLiteral(u"결재,일정"));
  Client("NOTIFICATION", "NOTIFYFILTER", "APPR,SCHED");
  LoadClientSwitches();
  WriteSetting("NOTIFY", "SOUND_NOTIFICATION_FILTER_SCHED", "N");
  for (int generation : {1, 2}) {
    SCOPED_TRACE(generation);
    CConfigurationNotify* page = OpenPage(generation);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->FilterCheckCount(), 4);
    EXPECT_EQ(page->FilterAlert(0)->Caption(), QStringLiteral(u"결재 수신 시 알림 표시"));
    EXPECT_EQ(page->FilterSound(1)->Caption(), QStringLiteral(u"일정 수신 시 소리 재생"));
    EXPECT_TRUE(Ticked(page->FilterAlert(1)));
    EXPECT_FALSE(Ticked(page->FilterSound(1)));
    page->FilterAlert(0)->SetCheck(BST_UNCHECKED);
    page->Apply();
    EXPECT_EQ(Notify("ALERT_NOTIFICATION_FILTER_APPR"), "N");
    EXPECT_EQ(Notify("SOUND_NOTIFICATION_FILTER_SCHED"), "N");
    const std::vector<NOTIFICATION_FILTER> filters = GetNotificationFilters();
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].alert, 0) << "the intake sees the new switch at once";
    EXPECT_EQ(filters[0].sound, 1);
    EXPECT_EQ(filters[1].sound, 0);
    WriteSetting("NOTIFY", "ALERT_NOTIFICATION_FILTER_APPR", "Y");
    CloseSettings();
  }
}

TEST_F(NotifyPageTest, ALongPageAsksTheFrameForHeight) {
  QStringList items, codes;
  for (int k = 0; k < 6; ++k) {
    items << QStringLiteral("item%1").arg(k);
    codes << QStringLiteral("C%1").arg(k);
  }
  Client("NOTIFICATION", "CONFIGURATIONITEM", items.join(','));
  Client("NOTIFICATION", "NOTIFYFILTER", codes.join(','));
  LoadClientSwitches();
  CConfigurationWindow* frame = Open(3);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(qvtest::PumpUntil([&] {
    CRect rect;
    frame->GetWindowRect(&rect);
    return rect.Height() > 651;
  }, 5000));
}

TEST_F(NotifyPageTest, TheChooserButtonNeedsTheSiteAndASignedInUser) {
  Site([](SiteSettingsWindowValues& v) { v.showsNotifySelect = 1; });
  for (const char* user : {"", "kim"}) {
    SetMyUserId(user);
    CConfigurationNotify* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->ShowWindow(SW_SHOW);
    EXPECT_EQ(page->SelectButtonShown(), *user != '\0') << user;
    CloseSettings();
  }
}

TEST_F(NotifyPageTest, TheChooserButtonOpensTheChoiceOfSystemNotifications) {
  const WindowOpeners saved = GetWindowOpeners();
  WindowOpeners openers = saved;
  int opened = 0;
  openers.openSystemNotifySelect = [&opened] {
    ++opened;
    return HWND(0);
  };
  InstallWindowOpeners(openers);
  Site([](SiteSettingsWindowValues& v) { v.showsNotifySelect = 1; });
  SetMyUserId("kim");
  CConfigurationNotify* page = OpenPage();
  ASSERT_NE(page, nullptr);
  page->SendMessage(WM_COMMAND, 1099, 0);
  page->SendMessage(WM_COMMAND, 1099, 0);
  EXPECT_EQ(opened, 2) << "a new window per press";
  CloseSettings();
  InstallWindowOpeners(saved);
}

}  // namespace
}  // namespace settingstest
