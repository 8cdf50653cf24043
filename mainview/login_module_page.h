#pragma once
// CSubDllView: the tab page a site's outside login module may fill with a view of
// its own (navigation id 1023). At creation the page hands its native window to the
// module's "CustomView" entry and embeds the native window that comes back, sized to
// the page; without a module, or a module without that entry, the page is white.
// Embedding needs a native window system (X11): on other platforms the call is made
// and the page stays white. The module is the process's one handle (the login view
// uses it too), so the page never frees it; it destroys only the window it hosts.
#include <cstdint>

#include "ui/skin/navi_tab.h"

class QWidget;

class CSubDllView : public CNaviTabView {
 public:
  CSubDllView();
  ~CSubDllView() override;

  BOOL CreatePage(CWnd* parent);

  bool HasModule() const { return moduleLoaded_; }
  // The native window the module made, 0 without one.
  std::uint64_t HostedWindow() const { return hostedWindow_; }
  // The container that holds it, null without one.
  QWidget* HostedContainer() const { return container_; }

 protected:
  DECLARE_MESSAGE_MAP()
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();

 private:
  void CallCustomView();
  void EmbedHostedWindow();

  bool moduleLoaded_ = false;
  std::uint64_t hostedWindow_ = 0;
  QWidget* container_ = nullptr;
};

CSubDllView* CreateLoginModulePage(CWnd* parent);
