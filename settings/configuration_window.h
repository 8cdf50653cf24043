#pragma once
// The settings window ("환경설정"): a skinned pop-up frame of kind 4, centred on the
// primary screen, holding the host view of its generation (500 x 651, 610 wide where
// the site says, or 400 x 625 for generation 2). ESC closes it only while Client.ini
// [CLIENT] USE_ESCAPE is "Y" (otherwise the key is swallowed); F1-F4 pick pages 1-4
// and F5 page 5 while the advanced page is shown. A page that needs more room posts
// UM_ENSURE_FRAME_SIZE, and the frame grows around its centre, kept in the work area.
#include "common/secondary_windows.h"
#include "settings/configuration_view.h"
#include "ui/skin/skin_frame_wnd.h"

inline constexpr int kSettingsFrameKind = 4;

class CConfigurationWindow : public CUSkinFrameWnd, public IConfigurationWindow {
 public:
  explicit CConfigurationWindow(int generation = 1);
  ~CConfigurationWindow() override;

  BOOL OpenConfiguration();
  void SelectPage(int page) override { view_->SelectPage(static_cast<short>(page)); }
  CConfigurationView& View() { return *view_; }
  // The outer size of the frame of this generation on this site.
  CSize FrameSize() const;

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT OnEnsureFrameSize(WPARAM wParam, LPARAM lParam);

  int generation_;
  std::unique_ptr<CConfigurationView> view_;
};

class CConfigurationWindow2 : public CConfigurationWindow {
 public:
  CConfigurationWindow2() : CConfigurationWindow(2) {}
};

// Installs the window factory's creators of the settings window, the font chooser and
// the blocked-users window.
void InstallSettingsWindowCreators();
