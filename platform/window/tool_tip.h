#pragma once
// CToolTipCtrl: tips for whole windows or for rectangles of a window. Messages the
// owner relays (RelayEvent) drive it: the tip of the tool under the pointer shows
// on mouse moves and hides when the pointer leaves the tool or a button is pressed.
#include <vector>

#include "platform/window/wnd.h"

constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr DWORD TTDT_AUTOMATIC = 0;
constexpr DWORD TTDT_RESHOW = 1;
constexpr DWORD TTDT_AUTOPOP = 2;
constexpr DWORD TTDT_INITIAL = 3;

class CToolTipCtrl : public CWnd {
 public:
  virtual BOOL Create(CWnd* parent, DWORD style = 0);
  // A null rectangle makes the whole window the tool.
  BOOL AddTool(CWnd* window, const CString& text, const RECT* rect = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* window, UINT_PTR id = 0);
  void UpdateTipText(const CString& text, CWnd* window, UINT_PTR id = 0);
  int GetToolCount() const { return static_cast<int>(tools_.size()); }
  void Activate(BOOL active);
  void RelayEvent(MSG* msg);
  int SetMaxTipWidth(int width);
  void SetDelayTime(DWORD which, int ms);
  // The text showing now (empty when none), for callers that mirror the tip.
  CString GetShownText() const { return shown_; }

 private:
  struct Tool {
    HWND window;
    UINT_PTR id;
    bool wholeWindow;
    CRect rect;
    CString text;
  };
  const Tool* ToolAt(HWND window, CPoint point) const;
  void Show(const Tool& tool, CPoint clientPoint);
  void Hide();
  std::vector<Tool> tools_;
  bool active_ = true;
  int maxWidth_ = -1;
  int autoPopMs_ = 5000;
  CString shown_;
  QString shownMarkup_;  // the tip's text as handed to the desktop's tip
};
