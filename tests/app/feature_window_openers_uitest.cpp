// The secondary-window openers with real windows from recording creators: an open
// window of the kind is raised (and handed the page or key) before a second one is
// made, a new one goes where its opener places it, the note box waits for its
// switch, the capture's flags for the site's switch, and the album for a photo in the
// picture folder.
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

#include "app/feature_window_openers.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/screen_geometry.h"
#include "common/region_capture.h"
#include "common/secondary_windows.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "net/image_downloader.h"
#include "platform/window/system_metrics.h"
#include "platform/window/wnd.h"
#include "storage/db_emulator.h"
#include "support/skin_store_suite.h"

namespace {

// A window of a kind in the open-window list that keeps what its openers ask of it.
class OpenedWindow : public CWnd, public IOpenFrame, public IConfigurationWindow, public INoteBoxWindow {
 public:
  // The window is created before it is registered, so the open-window list never receives a frame
  // without a handle. An empty rect is raised to 1 by 1, while left and top are kept as given.
  OpenedWindow(WORD kind, const CRect& rect) : kind_(kind) {
    CreateEx(0, "QvOpenedWindow", "", WS_POPUP, rect.left, rect.top, std::max(1, rect.Width()),
             std::max(1, rect.Height()), 0, 0);
    RegisterFrameWindow(this);
  }
  // The entry leaves the open-window list while the handle is still valid. In the other order the
  // list would briefly hold a frame whose window is gone.
  ~OpenedWindow() override {
    UnregisterFrameWindow(this);
    DestroyWindow();
  }
  HWND GetFrameHwnd() const override { return m_hWnd; }
  WORD GetWindowKind() const override { return kind_; }
  CStringArray GetWindowKeys() const override { return {}; }
  // Pages are kept in call order, so a test can tell which calls reached the window and which were
  // dropped on the way.
  void SelectPage(int page) override { pages.push_back(page); }
  void ShowKey(const CString& key) override { keys.append(key); }
  CRect Rect() const {
    CRect rect;
    GetWindowRect(&rect);
    return rect;
  }
  std::vector<int> pages;
  CStringArray keys;

 private:
  WORD kind_;
};

// The rect an opener should ask for when it centres on the taskbar-aware area. With an area of
// 1920 by 1040 at the origin, 1300 by 760 gives left 310, top 140, right 1610, bottom 900.
CRect Centred(int width, int height) {
  CRect area;
  GetTaskbarAwareScreenRect(&area, false);
  const int left = area.left + (area.Width() - width) / 2;
  const int top = area.top + (area.Height() - height) / 2;
  return CRect(left, top, left + width, top + height);
}

// Owns the windows that the creators make and keeps the requests that led to them, so a test can
// compare what an opener asked for with what it returned. Switches, site profile and creators
// outlive a single test, hence the resetting in TearDown.
class FeatureWindowOpenersTest : public qvtest::SkinStoreSuite {
 protected:
  void TearDown() override {
    // Destroying the windows takes them off the open-window list. One left there would be found by
    // the next test's opener, which would then raise it and make none.
    windows_.clear();
    // The creators hold a pointer to this fixture, so they must be gone before it is.
    for (int i = 0; i < static_cast<int>(SecondaryWindow::kCount); ++i)
      SetSecondaryWindowCreator(static_cast<SecondaryWindow>(i), {});
    for (WindowKind kind : {WindowKind::Settings, WindowKind::ProfileEditor, WindowKind::BlockedUsers})
      GETSINGLE(CUWindowFactory).SetWindowCreator(kind, {});
    Switches().useMessageBox.store(0);
    qv::SiteProfile().With([](SiteProfileValues& p) { p.useCapture = 1; });
  }
  // A creator of a secondary window that makes an OpenedWindow of the kind and keeps
  // the request.
  void Make(SecondaryWindow which, WORD kind) {
    // The request is stored before the window is made, and each call adds one of both, so a test
    // that uses only Make can match requests_[i] with windows_[i]. The returned pointer is
    // borrowed; windows_ stays the owner.
    SetSecondaryWindowCreator(which, [this, kind](const SecondaryWindowRequest& r) {
      requests_.push_back(r);
      windows_.push_back(std::make_unique<OpenedWindow>(kind, r.rect));
      return windows_.back().get();
    });
  }
  // The same for the kinds that go through the window factory. Its requests have their own list
  // because their type differs.
  void MakeKind(WindowKind which, WORD kind) {
    GETSINGLE(CUWindowFactory).SetWindowCreator(which, [this, kind](const WindowRequest& r) {
      factoryRequests_.push_back(r);
      windows_.push_back(std::make_unique<OpenedWindow>(kind, r.rect));
      return windows_.back().get();
    });
  }
  // Held by pointer so that growth of the vector does not move a window whose address was already
  // handed out.
  std::vector<std::unique_ptr<OpenedWindow>> windows_;
  std::vector<SecondaryWindowRequest> requests_;
  std::vector<WindowRequest> factoryRequests_;
};

// The hot-key window is of the settings' kind: it takes the page, and no settings
// window is made; -1 selects no page.
TEST_F(FeatureWindowOpenersTest, TheSettingsUseAnOpenWindowOfTheirKindAndSelectThePage) {
  EXPECT_EQ(ShowConfigurationWindowChecked(3), HWND(0)) << "no creator: nothing opens";
  MakeKind(WindowKind::Settings, WINDOW_KIND_CONFIGURATION);
  const HWND made = ShowConfigurationWindowChecked(2);
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(made, windows_[0]->m_hWnd);
  EXPECT_TRUE(windows_[0]->IsWindowVisible());
  // The cast throws unless the argument was stored as exactly a short, so this pins the type as
  // well as the value.
  EXPECT_EQ(std::any_cast<short>(factoryRequests_[0].args), 2);
  EXPECT_EQ(ShowConfigurationWindowChecked(-1), made);
  // 0x10005 is 65541; its low 16 bits are 5, the page recorded below.
  EXPECT_EQ(ShowConfigurationWindowChecked(0x10005), made) << "the page is a 16-bit number";
  EXPECT_EQ(windows_.size(), 1u);
  // OpenedWindow ignores its creation arguments, so the 2 shows that a new window is also told its
  // page through SelectPage.
  EXPECT_EQ(windows_[0]->pages, (std::vector<int>{2, 5}));
}

TEST_F(FeatureWindowOpenersTest, TheNoteBoxOpensOnlyWhenSwitchedOnAndAnOpenOneTakesTheKey) {
  Make(SecondaryWindow::NoteBox, WINDOW_KIND_MESSAGE_BOX);
  EXPECT_EQ(ShowMessageBoxWindowChecked("F1"), HWND(0));
  EXPECT_TRUE(windows_.empty()) << "the switch is off";
  Switches().useMessageBox.store(1);
  const HWND box = ShowMessageBoxWindowChecked("F1");
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(box, windows_[0]->m_hWnd);
  EXPECT_EQ(requests_[0].rect, Centred(1300, 760));
  EXPECT_EQ(std::any_cast<CString>(requests_[0].args), "F1");
  EXPECT_EQ(ShowMessageBoxWindowChecked("F2"), box);
  EXPECT_EQ(windows_.size(), 1u);
  // F1 is missing here because a new box gets its key only in the request; ShowKey is used for a
  // box that is already open.
  EXPECT_EQ(windows_[0]->keys, CStringArray{"F2"});
}

// A second call restores the open window; nothing opens without a creator.
TEST_F(FeatureWindowOpenersTest, TheForwardAndUserInformationWindowsAreOneEach) {
  EXPECT_EQ(ShowForwardWindowChecked(), HWND(0));
  Make(SecondaryWindow::Forward, WINDOW_KIND_FORWARD);
  Make(SecondaryWindow::ModUserInfo, WINDOW_KIND_MOD_USER_INFO);
  const HWND forward = ShowForwardWindowChecked();
  const HWND info = ShowModUserInfoWindowChecked();
  ASSERT_EQ(windows_.size(), 2u);
  EXPECT_EQ(requests_[0].rect, Centred(325, 154));
  EXPECT_EQ(requests_[1].rect, Centred(325, 194));
  // Hidden first, so that being visible at the end can only come from the second call.
  windows_[0]->ShowWindow(SW_HIDE);
  EXPECT_EQ(ShowForwardWindowChecked(), forward);
  EXPECT_EQ(ShowModUserInfoWindowChecked(), info);
  EXPECT_EQ(windows_.size(), 2u);
  EXPECT_TRUE(windows_[0]->IsWindowVisible()) << "restored";
}

TEST_F(FeatureWindowOpenersTest, TheProfileEditorIsRestoredAndTheBlockListGoesToTheMainWindowByDefault) {
  MakeKind(WindowKind::ProfileEditor, WINDOW_KIND_PROFILE_EDIT);
  MakeKind(WindowKind::BlockedUsers, WINDOW_KIND_BLOCK_USER_SETTING);
  const HWND editor = ShowProfileEditWindowChecked(CRect(10, 20, 310, 420), 77);
  EXPECT_EQ(factoryRequests_[0].rect, CRect(10, 20, 310, 420));
  EXPECT_EQ(std::any_cast<HWND>(factoryRequests_[0].args), HWND(77));
  // An open editor is returned whatever rect and owner are passed, even empty ones.
  EXPECT_EQ(ShowProfileEditWindowChecked(CRect(), 0), editor);
  EXPECT_EQ(windows_.size(), 1u);

  // 55 and 66 are only compared as numbers, never used as windows here. A zero owner is replaced
  // by the main window, so the first call should carry 55 and the second its own 66.
  GETSINGLE(CMessengerMgr).SetMainWnd(55);
  ShowBlockUserSettingWindowChecked("CHAT", 0);
  ShowBlockUserSettingWindowChecked("NOTE", 66);
  // Put back before the assertion, which would leave the test on failure and keep 55 set for later
  // tests.
  GETSINGLE(CMessengerMgr).SetMainWnd(0);
  ASSERT_EQ(windows_.size(), 3u) << "the block list is made anew each time";
  using Args = std::pair<HWND, CString>;
  // Index 0 is the profile editor's request, so the block lists follow at 1 and 2.
  EXPECT_EQ(std::any_cast<Args>(factoryRequests_[1].args), Args(55, "CHAT"));
  EXPECT_EQ(std::any_cast<Args>(factoryRequests_[2].args), Args(66, "NOTE"));
}

TEST_F(FeatureWindowOpenersTest, TheCaptureKeepsItsFlagsOnlyWhereTheSiteLetsIt) {
  Make(SecondaryWindow::RegionCapture, WINDOW_KIND_CAPTURE);
  StartRegionCaptureChecked(nullptr, "GROUP_R", 1, 8);
  qv::SiteProfile().With([](SiteProfileValues& p) { p.useCapture = 0; });
  StartRegionCaptureChecked(nullptr, "GROUP_R", 0, 8);
  // The first capture window is still open, yet the second call makes another: a capture is not
  // reused.
  ASSERT_EQ(requests_.size(), 2u);
  const auto first = std::any_cast<REGION_CAPTURE_START>(requests_[0].args);
  const auto second = std::any_cast<REGION_CAPTURE_START>(requests_[1].args);
  EXPECT_EQ(first.roomId, "GROUP_R");
  EXPECT_EQ(first.mode, 1);
  EXPECT_EQ(first.flags, 8);
  EXPECT_EQ(second.mode, 0);
  // 8 was passed in both calls; with useCapture at 0 it arrives as 0.
  EXPECT_EQ(second.flags, 0);
  EXPECT_TRUE(windows_[1]->IsWindowVisible());
}

TEST_F(FeatureWindowOpenersTest, TheAlbumOpensOnlyAPhotoAlreadyInThePictureFolder) {
  Make(SecondaryWindow::Album, WINDOW_KIND_ALBUM);
  const CString path = GetPhotoTempFilePath(ShortenPictureKey("lee"));
  // A photo left by an earlier run would make the first call open an album.
  QFile::remove(path);
  EXPECT_EQ(ShowUserPhotoAlbumChecked("lee"), HWND(0));
  EXPECT_EQ(ShowUserPhotoAlbumChecked("../lee"), HWND(0));
  EXPECT_TRUE(requests_.empty());
  QFile photo(path);
  ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
  photo.write("jpeg");
  // Closing writes the bytes out before the opener looks for the file. They are no real picture,
  // so the file's presence is what counts here.
  photo.close();
  EXPECT_NE(ShowUserPhotoAlbumChecked("lee"), HWND(0));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(std::any_cast<ALBUM_OPEN>(requests_[0].args).path, path);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  // Centred on the whole screen, not on the area beside the taskbar as Centred does: 1920 by 1080
  // gives left 560, top 240, right 1360, bottom 840.
  EXPECT_EQ(requests_[0].rect, CRect((width - 800) / 2, (height - 600) / 2, (width - 800) / 2 + 800, (height - 600) / 2 + 600));
  QFile::remove(path);
}

}  // namespace
