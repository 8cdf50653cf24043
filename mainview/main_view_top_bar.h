#pragma once
// The main view's own caption: the menu, window, settings and optional site buttons,
// the logo and the outside counters, their placement at every width, the painting of
// the top strip and the logo's drag. CMainViewTopBar belongs to the main view, whose
// children the buttons are; the view passes it its size, paint and commands.
#include <memory>

#include "platform/draw/graphics.h"
#include "ui/skin/skin_button.h"

class CMainView;

// Command ids of the top-bar buttons (WM_COMMAND to the main view).
inline constexpr UINT ID_TOP_MENU = 1005;
inline constexpr UINT ID_TOP_MINIMIZE = 1006;
inline constexpr UINT ID_TOP_MAXIMIZE = 1007;
inline constexpr UINT ID_TOP_RESTORE = 1008;
inline constexpr UINT ID_TOP_CLOSE = 1009;
inline constexpr UINT ID_TOP_LOGO = 1019;
inline constexpr UINT ID_TOP_MAIL_COUNT = 1020;
inline constexpr UINT ID_TOP_OTHER_COUNT = 1021;
inline constexpr UINT ID_TOP_COUNT_REFRESH = 1022;
inline constexpr UINT ID_TOP_SETTINGS = 1023;
inline constexpr UINT ID_TOP_STICKY_NOTE = 1024;
inline constexpr UINT ID_TOP_LOGOUT = 1025;
inline constexpr UINT ID_TOP_ALL_USERS = 1026;
inline constexpr UINT ID_TOP_ONLINE_USERS = 1027;
inline constexpr UINT ID_TOP_CHATBOT = 1029;

// To the main view: which user-filter button shows (wParam 2 the online-only one).
// The same number to the users page sets its filter (wParam 1 online only).
constexpr UINT UM_USER_FILTER_STATE = WM_USER + 1032;

// The site options the top bar reads, taken once when it is created.
struct TopBarOptions {
  bool site11 = false;
  bool stickyNote = false;
  bool logout = false;
  bool chatbot = false;
  bool logo = true;
  bool userFilter = false;
  int logoutPlacement = 1;
  bool homeLink = true;
  bool versionText = true;
  bool boldWhiteCounters = true;
  bool counters = false;  // Client.ini [CLIENT] USE_SET_COUNT "Y"
  COLORREF navigationColour = RGB(116, 174, 234);

  static TopBarOptions FromSettings();
};

// The outside counters the top strip writes ("999" above 999).
CString TopBarCounterText(int value);

class CMainViewTopBar {
 public:
  explicit CMainViewTopBar(CMainView* view);
  ~CMainViewTopBar();

  void Create(const TopBarOptions& options);
  const TopBarOptions& Options() const { return options_; }
  // The placement of every button at the view's client size.
  void Layout(int width, int height);
  void Paint(CDC* dc, Gdiplus::Graphics* graphics, int width);
  // TRUE when the command was a top-bar button's.
  BOOL OnCommand(UINT id);
  void ShowMaximized(bool maximized);
  // The dimmed look of the menu and window buttons (minimise, maximise, restore, close).
  void DimWindowButtons(bool dim);
  void ShowLogoButton(bool show);
  void ShowUserFilterState(WPARAM state);
  void SetCounters(int mail, int other);
  int MailCount() const { return mailCounter_; }
  int OtherCount() const { return otherCounter_; }
  // The logo's press, drag and release; TRUE when the message is consumed.
  BOOL PreTranslateLogo(MSG* msg);
  bool IsAskingToClose() const { return askingToClose_; }

  CUSkinButton* Button(UINT id);

 private:
  struct Entry;
  void MakeButton(CUSkinButton& button, UINT id, const CString& image, const CString& tooltip, bool visible);
  void LayoutCaptionButtons(int width);
  void LayoutSite11WindowButtons(int width);
  void LayoutWindowButtons(int x, int& rowHeight);
  void LayoutCounters(int width);
  void LayoutUserFilter(int width);
  void PaintTopImage(Gdiplus::Graphics* graphics, int width);
  void PaintVersion(Gdiplus::Graphics* graphics);
  void PaintCounters(Gdiplus::Graphics* graphics, int width);
  void PaintSeparators(Gdiplus::Graphics* graphics, int width);
  void SendButtonBackgrounds(CDC* dc);
  void Close();
  bool AskToExit(const CString& text, const CString& caption);
  void SendToMainWindow(UINT message);
  CPoint ScreenPointOf(const MSG* msg) const;
  bool OnMainWindowBorder(CPoint screenPoint) const;

  CMainView* view_;
  TopBarOptions options_;
  CUSkinButton menu_, minimize_, maximize_, restore_, close_, settings_, sticky_, logout_, chatbot_, logo_;
  CUSkinButton mailCount_, otherCount_, countRefresh_, allUsers_, onlineUsers_;
  std::unique_ptr<Gdiplus::Image> topImage_, counterBack_, topLine_, logoImage_;
  int mailCounter_ = 0;
  int otherCounter_ = 0;
  bool askingToClose_ = false;
  bool dragging_ = false;
  CPoint pressPoint_;
  CPoint lastPoint_;
};
