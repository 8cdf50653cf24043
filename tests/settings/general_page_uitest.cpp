// The General page of both generations over the real local store: which rows it
// shows, what it loads and what Apply writes, when OK asks for a restart, the font
// chooser it opens, the autostart entry and the reset of the remembered login IDs.
#include "settings/settings_fixture.h"

#include "common/alert_box.h"
#include "common/idle_detector.h"
#include "common/shell_shortcuts.h"
#include "login/login_messages.h"
#include "platform/window/owned_post.h"
#include "settings/font_select_window.h"
#include "settings/general_page.h"

namespace settingstest {
namespace {

class GeneralPageTest : public SettingsTest {
 protected:
  // Gives null when the window did not open or page 1 is of another type. The page belongs to the
  // window, so the pointer must not be used after CloseSettings.
  CConfigurationBase* OpenPage(int generation = 1) {
    CConfigurationWindow* frame = Open(1, generation);
    return frame != nullptr ? dynamic_cast<CConfigurationBase*>(frame->View().Page(1)) : nullptr;
  }
  // The "[none]" default tells a setting that was not stored from one stored as empty.
  CString Setting(const CString& key) { return ReadSetting("BASE", key, CString(), "[none]"); }
  // Reads the user's own Setting.ini by path, to see what Apply put into that file.
  CString UserSettingIni(const CString& key) {
    CString value;
    ReadProfileText(GetUserDataFilePath("Setting.ini"), "BASE", key, "[none]", value);
    return value;
  }
  // Selects by the visible text. A text that is not in the list leaves the selection as it was, so
  // a wrong caption shows up later as an unchanged setting.
  static void Choose(CUDropDownList& list, const CString& text) {
    for (int k = 0; k < list.GetCount(); ++k)
      if (list.GetItemText(k) == text) list.SetCurSel(k);
  }
  static CStringArray Items(CUDropDownList& list) {
    CStringArray items;
    for (int k = 0; k < list.GetCount(); ++k) items << list.GetItemText(k);
    return items;
  }
};

TEST_F(GeneralPageTest, TheStartUpRowsFollowTheSwitchesAndTheSignIn) {
  // The auto-run box depends on the switch alone. The auto-login box needs the switch and a
  // signed-in user. The stored "Y" becomes "N" just in the row where the box exists and is
  // unticked. Without the box, OK must leave the value alone.
  const struct {
    bool signedIn;
    const char* useAutoRun;
    bool autoRunBox;
    bool autoLoginBox;
    bool untick;             // the auto-login box is unticked before OK
    const char* autoLogin;   // stored after OK
  } cases[] = {{true, "Y", true, true, true, "N"},
               {true, "Y", true, true, false, "Y"},
               {false, "Y", true, false, false, "Y"},  // from the login view: the stored value stays
               {true, "N", false, false, false, "Y"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.signedIn << " " << c.useAutoRun);
    // The flag, the switch and the stored values are set before opening, because the page chooses
    // its rows and loads its boxes then.
    SetMainViewShownFlag(c.signedIn);
    Client("CLIENT", "USE_AUTO_RUN", c.useAutoRun);
    WriteSetting("BASE", "AUTORUN", "False");
    store_->SetConfigValue("AUTO_LOGIN", "Y");
    CConfigurationBase* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->HasAutoRunBox(), c.autoRunBox);
    EXPECT_EQ(page->HasAutoLoginBox(), c.autoLoginBox);
    if (c.autoLoginBox) {
      EXPECT_EQ(page->AutoLoginBox().GetCheck(), BST_CHECKED);
    }
    if (c.untick) page->AutoLoginBox().SetCheck(BST_UNCHECKED);
    // Taken before Apply because the count runs on across rounds. One message is due per Apply,
    // also in the rounds where the auto-login value does not change.
    const int told = Received(UM_AUTOLOGIN_SETTINGS);
    EXPECT_EQ(page->Apply(), kApplyNoRestart);
    EXPECT_EQ(Stored("AUTO_LOGIN"), QString::fromLatin1(c.autoLogin));
    EXPECT_EQ(Setting("AUTORUN"), "False") << "written back unchanged";
    EXPECT_TRUE(qvtest::PumpUntil([&] { return Received(UM_AUTOLOGIN_SETTINGS) == told + 1; }, 5000));
    CloseSettings();
  }
}

TEST_F(GeneralPageTest, TheAutoRunBoxMakesAndRemovesTheAutostartEntry) {
  CConfigurationBase* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->HasAutoRunBox());
  // The same page is applied twice, ticked and then unticked, so the shortcut file and the AUTORUN
  // value must follow each other in both directions.
  page->AutoRunBox().SetCheck(BST_CHECKED);
  page->Apply();
  EXPECT_TRUE(QFile::exists(StartupShortcutPath()));
  EXPECT_EQ(Setting("AUTORUN"), "True");
  page->AutoRunBox().SetCheck(BST_UNCHECKED);
  page->Apply();
  EXPECT_FALSE(QFile::exists(StartupShortcutPath()));
  EXPECT_EQ(Setting("AUTORUN"), "False");
}

TEST_F(GeneralPageTest, TheFontFaceSizeAndCornerAskForARestartAndTheIdleTimesDoNot) {
  Client("BASE", "USE_EXECUTE_POS", "Y");
  // An unknown stored corner such as "XX" is written back as "NE" but does not count as a change,
  // so no restart is asked for. A new face alone asks for one and writes no FONT_SIZE. The scale
  // 1.2 is stored times ten with six decimals, as 12.000000.
  const struct {
    const char* storedCorner;
    const char16_t* corner;     // chosen, or null
    const char16_t* face;       // chosen in the chooser, or null
    float scale;                // chosen in the chooser (0: none)
    const char* away;
    int result;
    const char* storedCornerAfter;
    const char* fontSize;       // the per-user Setting.ini after OK
  } cases[] = {
      {"SE", nullptr, nullptr, 0, "15", kApplyNoRestart, "SE", "[none]"},
      {"SE", u"좌측 상단", nullptr, 0, "10", kApplyRestart, "NW", "[none]"},
      {"XX", nullptr, nullptr, 0, "10", kApplyNoRestart, "NE", "[none]"},
      {"NE", nullptr, u"굴림", 0, "10", kApplyRestart, "NE", "[none]"},
      {"NE", nullptr, nullptr, 1.2f, "10", kApplyRestart, "NE", "12.000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.storedCorner << " " << c.scale);
    WriteSetting("BASE", "POSITION", c.storedCorner);
    CConfigurationBase* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PendingFace(), QStringLiteral(u"맑은 고딕")) << "an empty FONT reads as the default face";
    if (c.corner != nullptr) Choose(page->PositionList(), QString::fromUtf16(c.corner));
    // Plays the chooser's part by sending the page a font record. The half a row does not choose
    // is filled with the pending face or the scale 1.0, so just the other half counts as changed.
    if (c.face != nullptr || c.scale != 0) {
      auto record = std::make_unique<FONT_SELECTION>();
      record->face = c.face != nullptr ? QString::fromUtf16(c.face) : page->PendingFace();
      record->size = c.scale != 0 ? c.scale : 1.0f;
      // The record is handed over with the message and must not be used after this line.
      qv::SendOwned(page->GetSafeHwnd(), UM_FONT_SELECTED, std::move(record));
    }
    page->AwayEdit().SetText(QString::fromLatin1(c.away));
    EXPECT_EQ(page->Apply(), c.result);
    EXPECT_EQ(Setting("POSITION"), QString::fromLatin1(c.storedCornerAfter));
    EXPECT_EQ(Setting("AWAY_MINUTE"), QString::fromLatin1(c.away));
    // The page holds minutes and the detector seconds: 15 becomes 900, and it applies at once,
    // without a restart.
    EXPECT_EQ(CIdleDetector::GetInstance().AwayTimeout(), QString::fromLatin1(c.away).toLongLong() * 60);
    EXPECT_EQ(UserSettingIni("FONT_SIZE"), QString::fromLatin1(c.fontSize));
    CloseSettings();
    // The rounds expect no FONT_SIZE unless they write one, so neither the file nor a cached value
    // may carry over into the next.
    QFile::remove(GetUserDataFilePath("Setting.ini"));
    ClearIniValueCache();
  }
}

TEST_F(GeneralPageTest, AnEmptyOrZeroAwayTimeSetsNoTimeout) {
  // A known starting value, so that an Apply that touched the timeout would show. A plain
  // conversion of "0" would give 0 seconds.
  CIdleDetector::GetInstance().SetAwayTimeout(300);
  for (const char* away : {"0", ""}) {
    CConfigurationBase* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->AwayEdit().SetText(QString::fromLatin1(away));
    page->Apply();
    EXPECT_EQ(CIdleDetector::GetInstance().AwayTimeout(), 300) << "'" << away << "' is not away at once";
    CloseSettings();
  }
}

TEST_F(GeneralPageTest, TheDoubleClickListFollowsTheMainFunctions) {
  // Bit 1 offers the talk entry, bit 2 the message entry, and the user information entry is listed
  // in each row. A stored action that the bits rule out is replaced by the one they allow: TALK
  // with bits 2 becomes MESSAGE, and MESSAGE with bits 1 becomes TALK.
  const struct {
    int bits;
    const char* stored;
    std::vector<const char16_t*> items;
    const char* storedAtOpening;
  } cases[] = {
      {1, "USERINFO", {u"대화 하기", u"사용자 정보 보기"}, "USERINFO"},
      {2, "TALK", {u"쪽지 전송하기", u"사용자 정보 보기"}, "MESSAGE"},
      {1, "MESSAGE", {u"대화 하기", u"사용자 정보 보기"}, "TALK"},
      {3, "TALK", {u"대화 하기", u"쪽지 전송하기", u"사용자 정보 보기"}, "TALK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Set before the page opens, because the list is built and the stored action corrected during
    // opening.
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(c.bits);
    WriteSetting("BASE", "DBLCLICK", c.stored);
    CConfigurationBase* page = OpenPage();
    ASSERT_NE(page, nullptr);
    CStringArray expected;
    for (const char16_t* item : c.items) expected << QString::fromUtf16(item);
    EXPECT_EQ(Items(page->DoubleClickList()), expected);
    EXPECT_EQ(Setting("DBLCLICK"), QString::fromLatin1(c.storedAtOpening)) << "written at opening, before any OK";
    // Maps the selected caption back to its stored name, so the list and the setting are shown to
    // agree.
    EXPECT_EQ(DoubleClickActionOf(page->DoubleClickList().GetItemText(page->DoubleClickList().GetCurSel())),
              QString::fromLatin1(c.storedAtOpening));
    CloseSettings();
  }
  // A separate pass for the user's own choice: it starts from the TALK and MESSAGE entries' bits
  // at 1 and goes through Apply.
  GETSINGLE(CMessengerMgr).SetMainFunctionBits(1);
  CConfigurationBase* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Choose(page->DoubleClickList(), QStringLiteral(u"사용자 정보 보기"));
  page->Apply();
  EXPECT_EQ(Setting("DBLCLICK"), "USERINFO");
}

TEST_F(GeneralPageTest, TheSecondGenerationsSelectorsAndItsDeletionInterval) {
  // The site value and the installed interval are set before opening. No interval is stored for
  // the user yet, so the page has to fall back on the "3".
  Site([](SiteSettingsWindowValues& v) { v.fileAutoDelete = 1; });
  Client("CLIENT", "FILE_AUTO_DELETE_INTERVAL", "3");
  WriteSetting("BASE", "DBLCLICK", "MESSAGE");
  CConfigurationBase* page = OpenPage(2);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->DoubleClickText(), QStringLiteral(u"쪽지 전송하기"));
  EXPECT_EQ(page->DeleteIntervalText(), QStringLiteral(u"3일")) << "the installed default";
  EXPECT_EQ(page->Apply(), kApplyNoRestart) << "nothing stored, nothing changed: no restart";
  // Apply stores the default it showed, although the user changed nothing.
  EXPECT_EQ(Setting("FILE_AUTO_DELETE_INTERVAL"), "3");
  // The visible text is converted to days on storing, so one week becomes "7".
  page->SetDeleteIntervalText(QStringLiteral(u"1주일"));
  page->SetDoubleClickText(QStringLiteral(u"사용자 정보 보기"));
  EXPECT_EQ(page->Apply(), kApplyRestart);
  EXPECT_EQ(Setting("FILE_AUTO_DELETE_INTERVAL"), "7");
  EXPECT_EQ(Setting("DBLCLICK"), "USERINFO");
  // The second Apply compares with what the first one stored, so the same values no longer count
  // as a change.
  EXPECT_EQ(page->Apply(), kApplyNoRestart);
}

TEST_F(GeneralPageTest, TheFontButtonOpensOneBaseFontChooserAndTheChoiceComesBack) {
  CConfigurationBase* page = OpenPage();
  ASSERT_NE(page, nullptr);
  page->OnFontButton();
  CWnd* chooser = page->FontWindow();
  ASSERT_NE(chooser, nullptr);
  page->OnFontButton();
  EXPECT_EQ(page->FontWindow(), chooser) << "a second press raises the open one";
  auto* font = dynamic_cast<CFontSelectWindow*>(chooser);
  ASSERT_NE(font, nullptr);
  // The chooser reports to the page itself, not to the settings frame, so the font record and the
  // close notice both arrive at the page.
  EXPECT_EQ(font->Owner(), page->GetSafeHwnd());
  // In the first generation's pixel mode the scale is the size over 16, so 20 comes back as 1.25.
  font->View().ChooseSize("20");
  const HWND hwnd = chooser->GetSafeHwnd();
  font->View().OnOK();
  EXPECT_TRUE(Closed(hwnd));
  EXPECT_EQ(page->FontWindow(), nullptr) << "the close notice is taken";
  // The choice is just pending at this point. Apply then compares it with the stored font and asks
  // for the restart.
  EXPECT_FLOAT_EQ(page->PendingScale(), 1.25f);
  EXPECT_EQ(page->Apply(), kApplyRestart);
}

TEST_F(GeneralPageTest, ClosingTheSettingsClosesItsChooserWithoutANotice) {
  CConfigurationBase* page = OpenPage();
  ASSERT_NE(page, nullptr);
  page->OnFontButton();
  ASSERT_NE(page->FontWindow(), nullptr);
  // The handle is read while the page still exists, since CloseSettings takes the page and its
  // FontWindow with it.
  const HWND chooser = page->FontWindow()->GetSafeHwnd();
  CloseSettings();
  EXPECT_TRUE(Closed(chooser));
}

TEST_F(GeneralPageTest, TheLoginIdResetEmptiesTheListAndTellsTheLoginView) {
  store_->SetConfigValue("LOGIN_ID_LIST", "kim,lee");
  CConfigurationBase* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // There is no Apply in this test: the button empties the stored list at once, whether or not the
  // user goes on to press OK.
  page->OnLoginIdReset();
  EXPECT_TRUE(store_->GetConfigValue("LOGIN_ID_LIST").isEmpty());
  EXPECT_TRUE(qvtest::PumpUntil([&] { return Received(UM_RELOAD_LOGIN_ID_LIST) == 1; }, 5000));
  // The box is looked up by its text and by the page as its owner, so a box raised over another
  // window would not be found.
  IOpenFrame* notice = FindAlertBox(QStringLiteral(u"아이디 리스트가 삭제되었습니다."), page->GetSafeHwnd());
  ASSERT_NE(notice, nullptr) << "the notice box";
  ::DestroyWindow(notice->GetFrameHwnd());
}

}  // namespace
}  // namespace settingstest
