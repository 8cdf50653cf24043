#pragma once
// The settings window's host view: the title and tab strips, the five pages behind
// them, and OK, Cancel, Reset and the close button. OK applies every page in its
// generation's order and offers the restart when one asks for it ("RESTART" /
// "CLOSE", kept in front until answered); Reset asks ("RESET") and then deletes the
// user's settings and restarts. The tabs switch by a press and release on the same
// tab, the frame's F keys or SelectPage; the page keys are announced once, one second
// after opening. Generation 1 is CConfigurationView, generation 2 CConfigurationView2.
#include <array>
#include <memory>

#include "settings/settings_host_rules.h"
#include "settings/settings_page.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_view.h"

class CUFont;

inline constexpr UINT ID_SETTINGS_CLOSE = 1000;
inline constexpr UINT ID_SETTINGS_OK = 1001;
inline constexpr UINT ID_SETTINGS_CANCEL = 1003;
inline constexpr UINT ID_SETTINGS_RESET = 1004;
inline constexpr UINT_PTR kPageKeyTimer = 1000;

class CConfigurationView : public CUSkinView {
 public:
  explicit CConfigurationView(int generation = 1);
  ~CConfigurationView() override;

  void SelectPage(int page);
  int SelectedPage() const { return selectedPage_; }
  int Generation() const { return generation_; }
  bool AdvancedPageShown() const { return advancedPageShown_; }
  CSettingsPage* Page(int page) const;
  CUSkinButton& ResetButton() { return resetButton_; }
  HWND PromptWindow() const { return promptWindow_; }
  bool RestartPromptShown() const { return restartPromptShown_; }
  // The tab strip's captions in page order, and the page-key text they give.
  std::array<CString, kSettingsPageCount> TabCaptions() const;
  CString PageKeyText() const;
  // The page area's rectangle in view coordinates for a client size.
  CRect PageArea(int cx, int cy) const;

  void OnOK();
  void OnReset();

  BOOL PreTranslateMessage(MSG* msg) override;
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnClose();
  LRESULT OnConfirmAnswer(WPARAM wParam, LPARAM lParam);

 private:
  bool InTabStrip(CPoint point) const;
  int TabUnder(CPoint point) const;
  void CreateButtons();
  void LayoutButtons(int cx, int cy);
  void PaintFirstGeneration(CDC* dc, const CRect& client);
  void PaintSecondGeneration(CDC* dc, const CRect& client);
  void PostCloseToFrame();
  void Restart();
  void ResetAllSettings();

  int generation_;
  CUSkinButton closeButton_;
  std::array<std::unique_ptr<CSettingsPage>, kSettingsPageCount> pages_;
  CUSkinButton okButton_;
  CUSkinButton cancelButton_;
  CUSkinButton resetButton_;
  int selectedPage_ = 1;
  int pressedTab_ = 1;
  bool advancedPageShown_ = true;
  bool restartPromptShown_ = false;
  HWND promptWindow_ = 0;
  CUFont* titleFont_ = nullptr;
  CUFont* captionFont_ = nullptr;
};

class CConfigurationView2 : public CConfigurationView {
 public:
  CConfigurationView2() : CConfigurationView(2) {}
};

// The per-user files the reset of each generation deletes.
CStringArray SettingsResetFiles(int generation);
