/*
 * Puts a signed-in session around the configuration window and takes it down again, so that a test
 * only writes its settings, opens the window and looks at what was stored or posted. SetUp copies
 * the process-wide site values before it changes them, then points the window factory and the
 * messenger at test objects. TearDown closes the windows first, while the store and the recorder
 * still exist, and only then puts the shared state back. Values a test writes for itself belong
 * before Open, so that the window finds them when it is built.
 */
#pragma once
// The settings window over the real local store, with the generated skin, the
// fixed-metrics font, the signed-in user "kim" and a main window that records what
// the window and its pages post to it. Each test starts without stored settings.
#include <gtest/gtest.h>

#include <QFile>
#include <map>
#include <memory>

#include "alerts/alert_window.h"
#include "app/feature_window_openers.h"
#include "common/launch_values.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"
#include "settings/configuration_window.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "support/fixed_font.h"
#include "support/stored_settings.h"
#include "ui/skinned_test.h"

namespace settingstest {

// The main window's stand-in: counts each message it receives.
class MainRecorder : public CWnd {
 public:
  MainRecorder() { CreateEx(0, "QvSettingsMain", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  // Destroying the window here, while the object is still a MainRecorder, lets messages sent
  // during destruction reach this WindowProc with its map intact.
  ~MainRecorder() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    ++received[message];
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::map<UINT, int> received;
};

class SettingsTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    // Both copies are taken before the first change below, because TearDown writes them back
    // whole.
    savedSite_ = qv::SiteValues().Get();
    savedProfile_ = qv::SiteProfile().Get();
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QString::fromLatin1(qvtest::kFixedFace));
    ClearIniValueCache();
    qv::SetDatabaseKey(std::string());
    SetMyUserId("kim");
    store_ = &CDBEmulator::GetInstance();
    UpgradeSchema(store_->Database());
    InstallConfigTableAccess(*store_);
    qvtest::ForgetStoredSettings(*store_);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    InstallSettingsWindowCreators();
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::Settings, 1);
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::FontSelection, 1);
    main_ = std::make_unique<MainRecorder>();
    GETSINGLE(CMessengerMgr).SetMainWnd(main_->GetSafeHwnd());
    savedBits_ = GETSINGLE(CMessengerMgr).GetMainFunctionBits();
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(3);
    SetMainViewShownFlag(true);
  }
  void TearDown() override {
    CloseSettings();
    SetSettingsPageMakerForTests({});
    GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::Settings, {});
    GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::FontSelection, {});
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::Settings, 1);
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::FontSelection, 1);
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(savedBits_);
    // The messenger lets go of the handle before main_ is destroyed, so it never holds the handle
    // of a window that is gone.
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    SetMainViewShownFlag(false);
    main_.reset();
    qvtest::ForgetStoredSettings(*store_);
    qv::SiteProfile().Set(savedProfile_);
    qv::SiteValues().Set(savedSite_);
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }

  void Client(const QString& section, const QString& key, const QString& value) { Installed("Client.ini", section, key, value); }
  void Installed(const QString& file, const QString& section, const QString& key, const QString& value) {
    folders_.Installed(file, section, key, value);
    // Without this a value that was read earlier would still come from the cache and the new one
    // would go unnoticed.
    ClearIniValueCache();
  }
  // Changes the live profile in place; the change lasts until TearDown puts savedProfile_ back.
  void Site(const std::function<void(SiteSettingsWindowValues&)>& change) {
    qv::SiteProfile().With([&](SiteProfileValues& p) { change(p.settingsWindow); });
  }

  // The settings window as the openers show it, in the generation asked for.
  CConfigurationWindow* Open(int page = -1, int generation = 1) {
    // The variant has to be set before the opener runs, since the factory builds the window by it.
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::Settings, generation);
    const HWND hwnd = ShowConfigurationWindowChecked(page);
    // Null when the handle leads to no window or to one of another class, so a test checks the
    // result before using it.
    return dynamic_cast<CConfigurationWindow*>(CWnd::FromHandle(hwnd));
  }
  void CloseSettings() {
    // The frame is looked up afresh on each pass and its handle copied first, because the frame
    // object may not outlive DestroyWindow.
    while (IOpenFrame* open = FindOpenWindow(WINDOW_KIND_CONFIGURATION, {})) {
      const HWND hwnd = open->GetFrameHwnd();
      ::DestroyWindow(hwnd);
      // A window that survives its destruction would be found again on the next pass, and the loop
      // would never end.
      if (IsWindow(hwnd)) break;
    }
    while (IOpenFrame* open = FindFontSelectWindow()) {
      const HWND hwnd = open->GetFrameHwnd();
      ::DestroyWindow(hwnd);
      if (IsWindow(hwnd)) break;
    }
    QCoreApplication::processEvents();
  }
  bool Closed(HWND hwnd) { return qvtest::PumpUntil([&] { return !IsWindow(hwnd); }, 5000); }
  CString Stored(const CString& key) { return store_->GetConfigValue(key); }
  // A message that never came yields 0, since the map's operator[] adds a zero entry for it.
  int Received(UINT message) { return main_->received[message]; }

  static MSG KeyDown(HWND hwnd, UINT key) {
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    return msg;
  }

  CDBEmulator* store_ = nullptr;
  std::unique_ptr<MainRecorder> main_;
  SiteEditionValues savedSite_;
  SiteProfileValues savedProfile_;
  int savedBits_ = 3;
};

}  // namespace settingstest
