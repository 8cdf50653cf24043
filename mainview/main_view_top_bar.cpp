// The main view's top bar: its buttons, their layout, the strip's painting, the
// close question and the logo that opens the home page or drags the window.
#include "mainview/main_view_top_bar.h"

#include <algorithm>

#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/outside_program_windows.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "mainview/main_view.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"
#include "ui/skin/draw_styles.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/navi_tab.h"
#include "ui/skin/parent_background.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/style_mgr.h"

namespace {

// Builds the main view's caption strip from child buttons of the view and paints what lies behind
// them. Create copies the options and makes the buttons with an empty rectangle; Layout then
// places them, counting from the right edge, and Paint draws the strip before passing it on to the
// buttons. Optional buttons that are switched off remain members without a window, so HasWindow
// guards the steps that touch them. Commands go to the view or travel as messages to the main
// window. The logo is both a button and a drag handle, so its mouse messages take their own path.
constexpr int kRowTop = 8;

// The style is looked up anew at each call. When there is no MAINVIEW style of this type, a shared
// default stands in, so callers need no null test.
const drawStyleMainView& Style() {
  static drawStyleMainView fallback;
  drawStyleMainView* style = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleMainView>("MAINVIEW");
  return style != nullptr ? *style : fallback;
}

bool HasWindow(const CUSkinButton& button) { return button.m_hWnd != 0; }
// The fallback keeps the layout sums going when a button has no window: a missing logout button
// still counts as 17 pixels in LayoutUserFilter.
int WidthOr(const CUSkinButton& button, int fallback) { return HasWindow(button) ? button.GetImageWidth() : fallback; }
int HeightOr(const CUSkinButton& button, int fallback) { return HasWindow(button) ? button.GetImageHeight() : fallback; }

void Place(CUSkinButton& button, int x, int y, int width, int height) {
  if (HasWindow(button)) button.MoveWindow(x, y, width, height, TRUE);
}

int WidthOf(const std::unique_ptr<Gdiplus::Image>& image) { return image ? static_cast<int>(image->GetWidth()) : 0; }
int HeightOf(const std::unique_ptr<Gdiplus::Image>& image) { return image ? static_cast<int>(image->GetHeight()) : 0; }
bool Loaded(const std::unique_ptr<Gdiplus::Image>& image) { return WidthOf(image) > 0 && HeightOf(image) > 0; }

// A COLORREF carries no alpha, so full opacity is set here.
Gdiplus::Color Opaque(COLORREF colour) { return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

HWND MainWindow() { return CMessengerMgr::GetInstance().GetMainWnd(); }

// Null when there is no main window or when it is not a skin frame; callers have to check.
CUSkinFrameWnd* MainFrame() { return dynamic_cast<CUSkinFrameWnd*>(CWnd::FromHandle(MainWindow())); }

}  // namespace

// Profile numbers count as on when they are not 0. logoutPlacement stays a number because its bits
// are tested separately: 1 shifts the menu left to make room for logout, 2 puts logout to the left
// of the menu.
TopBarOptions TopBarOptions::FromSettings() {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  TopBarOptions o;
  o.site11 = IsSite11Edition();
  o.stickyNote = profile.stickyNoteButton != 0;
  o.logout = profile.logoutButton != 0;
  o.chatbot = profile.chatbotButton != 0;
  o.logo = profile.logoButton != 0;
  o.userFilter = profile.userFilterButtons != 0;
  o.logoutPlacement = profile.logoutPlacement;
  o.homeLink = profile.homeLink != 0;
  o.versionText = profile.showVersionTop != 0;
  o.boldWhiteCounters = profile.boldWhiteCounters != 0;
  o.navigationColour = profile.navigationColour;
  o.counters = ReadSetting("CLIENT", "USE_SET_COUNT", "Client.ini", "N") == "Y";
  return o;
}

// Only the upper end is capped, which keeps large counts to three digits: 1250 becomes "999", 0
// stays "0" and a negative count keeps its sign.
CString TopBarCounterText(int value) { return QString::number(std::min(value, 999)); }

CMainViewTopBar::CMainViewTopBar(CMainView* view) : view_(view) {}
CMainViewTopBar::~CMainViewTopBar() = default;

// Buttons without a window are passed over before their id is asked for. An option that is
// switched off therefore gives null, which the caller has to check.
CUSkinButton* CMainViewTopBar::Button(UINT id) {
  CUSkinButton* all[] = {&menu_,     &minimize_,   &maximize_,     &restore_,      &close_,
                         &settings_, &sticky_,     &logout_,       &chatbot_,      &logo_,
                         &mailCount_, &otherCount_, &countRefresh_, &allUsers_,     &onlineUsers_};
  for (CUSkinButton* button : all) {
    if (button->m_hWnd != 0 && button->GetDlgCtrlID() == id) return button;
  }
  return nullptr;
}

// The button has no size until Layout runs. When creation fails the rest is skipped, and the
// HasWindow tests later leave the button out.
void CMainViewTopBar::MakeButton(CUSkinButton& button, UINT id, const CString& image, const CString& tooltip,
                                 bool visible) {
  if (!button.Create(CString(), WS_CHILD | (visible ? WS_VISIBLE : 0), CRect(0, 0, 0, 0), view_, id)) return;
  button.SetSkin(GetSkinImagePath(image), options_.navigationColour, RGB(0, 0, 0), 16, TRUE);
  button.SetWindowText(tooltip);
  if (!tooltip.isEmpty()) view_->SetToolTipText(&button, tooltip);
}

void CMainViewTopBar::Create(const TopBarOptions& options) {
  // MakeButton reads the navigation colour from options_, so this copy has to come before the
  // first button.
  options_ = options;
  const bool s11 = options_.site11;
  auto pick = [s11](const char* site11Image, const char* otherImage) {
    return QString::fromLatin1(s11 ? site11Image : otherImage);
  };
  CResourceMgr& texts = CResourceMgr::GetInstance();
  MakeButton(menu_, ID_TOP_MENU, pick("btn_top_menu.png", "btn_top_menu_navigation.png"), QStringLiteral(u"메뉴"), true);
  MakeButton(minimize_, ID_TOP_MINIMIZE, pick("btn_top_min.png", "btn_top_min_navigation.png"),
             QStringLiteral(u"최소화"), true);
  MakeButton(maximize_, ID_TOP_MAXIMIZE, pick("btn_top_max.png", "btn_top_max_navigation.png"),
             QStringLiteral(u"최대화"), true);
  // Restore starts hidden because it shares its place with maximise; ShowMaximized swaps the two.
  MakeButton(restore_, ID_TOP_RESTORE, pick("btn_top_org.png", "btn_top_org_navigation.png"),
             QStringLiteral(u"이전크기로"), false);
  MakeButton(close_, ID_TOP_CLOSE, pick("btn_top_close.png", "btn_top_close_navigation.png"),
             texts.GetString("ST_TOOLTIP_CLOSE", QStringLiteral(u"닫기")), true);
  MakeButton(settings_, ID_TOP_SETTINGS, QStringLiteral("btn_top_config_navigation.png"), QStringLiteral(u"환경설정"),
             !s11);
  if (options_.stickyNote)
    MakeButton(sticky_, ID_TOP_STICKY_NOTE, QStringLiteral("btn_top_stickvo_navigation.png"), QStringLiteral(u"스틱보"),
               true);
  if (options_.logout)
    MakeButton(logout_, ID_TOP_LOGOUT, QStringLiteral("btn_top_logout_navigation.png"), QStringLiteral(u"로그아웃"),
               true);
  if (options_.chatbot)
    MakeButton(chatbot_, ID_TOP_CHATBOT, QStringLiteral("btn_top_chatbot.png"), QStringLiteral(u"챗봇"), true);
  if (options_.logo) {
    // The logo bypasses MakeButton: it gets no caption or tooltip, and its SetSkin call ends in
    // FALSE.
    if (logo_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), view_, ID_TOP_LOGO))
      logo_.SetSkin(GetSkinImagePath("img_toplogo.png"), options_.navigationColour, RGB(0, 0, 0), 16, FALSE);
  }
  if (options_.counters) {
    MakeButton(mailCount_, ID_TOP_MAIL_COUNT, QStringLiteral("count_btn_mail.png"),
               texts.GetString("ST_MAIL_TITLE", QStringLiteral(u"메일")), true);
    MakeButton(otherCount_, ID_TOP_OTHER_COUNT, QStringLiteral("count_btn_approval.png"),
               texts.GetString("ST_APPROVAL_TITLE", QStringLiteral(u"전자결재")), true);
    MakeButton(countRefresh_, ID_TOP_COUNT_REFRESH, QStringLiteral("count_btn_refresh.png"),
               texts.GetString("ST_RENEWAL_TITLE", QStringLiteral(u"카운트 갱신")), true);
  }
  if (options_.userFilter) {
    MakeButton(allUsers_, ID_TOP_ALL_USERS, QStringLiteral("btn_top_user_all.png"),
               QStringLiteral(u"전체 사용자 보기"), true);
    MakeButton(onlineUsers_, ID_TOP_ONLINE_USERS, QStringLiteral("btn_top_user_on.png"),
               QStringLiteral(u"온라인 사용자만 보기"), true);
  }
  // The frame gets the addresses of two members, so this object must live as long as the frame
  // uses them. The call is not repeated later, so the main window has to exist by now.
  if (CUSkinFrameWnd* frame = MainFrame()) frame->SetMaximizeButtons(&maximize_, &restore_);

  const drawStyleMainView& style = Style();
  if (!style.topBarImage.isEmpty()) {
    topImage_ = qv::LoadSkinImage(style.topBarImage);
    // These are the same seven buttons that SendButtonBackgrounds serves; a button added to one
    // list belongs in the other too.
    for (CUSkinButton* button : {&menu_, &minimize_, &maximize_, &restore_, &close_, &settings_, &sticky_}) {
      if (HasWindow(*button)) view_->AddManagedWindow(button);
    }
  }
  if (options_.counters) counterBack_ = qv::LoadSkinImage("count_img_bg.png");
  topLine_ = qv::LoadSkinImage(s11 ? "img_top_line.png" : "img_top_line_navigation.png");
  // Without the home link the logo is painted as a plain picture by PaintVersion, and
  // PreTranslateLogo ignores the logo button.
  if (!options_.homeLink) logoImage_ = qv::LoadSkinImage("img_toplogo.png");
}

// ---- layout ----

void CMainViewTopBar::Layout(int width, int height) {
  // A minimised window reports 0 by 0; returning here keeps the last placement until a real size
  // arrives.
  if (width == 0 && height == 0) return;
  LayoutCaptionButtons(width);
  if (options_.counters) LayoutCounters(width);
  LayoutUserFilter(width);
}

// Walks from left to right with x as the running position. With neither sticky note nor logout,
// the menu stands at W - 131 and x goes on to W - 104, from where LayoutWindowButtons continues. A
// 17-pixel sticky note starts the walk at W - 148 and adds its own width, so x ends at W - 104
// again. Logout with placement 1 balances out in the same way, which keeps the window buttons
// still.
void CMainViewTopBar::LayoutCaptionButtons(int W) {
  const bool logoutLeft = options_.logout && (options_.logoutPlacement & 1) != 0;
  int x = options_.stickyNote ? W - 148 : W - 131;
  if (logoutLeft) x -= WidthOr(logout_, 17);
  int r = x + 35;
  int rowHeight = 27;
  if (HasWindow(logo_)) logo_.MoveWindow(0, 0, logo_.GetImageWidth(), logo_.GetImageHeight(), TRUE);
  const int menuHeight = HeightOr(menu_, 17);
  Place(menu_, x, kRowTop, r - x, menuHeight);
  rowHeight = menuHeight + kRowTop;
  if (options_.chatbot) {
    const int w = WidthOr(chatbot_, 61);
    Place(chatbot_, x - w, kRowTop, w, HeightOr(chatbot_, 17));
  }
  if (options_.stickyNote) {
    const int w = WidthOr(sticky_, 17);
    x = x + w + 27;
    Place(sticky_, x, kRowTop, w, HeightOr(sticky_, 17));
    r = x + w;
    rowHeight = HeightOr(sticky_, 17) + kRowTop;
  } else {
    x = x + 27;
  }
  if (options_.logout) {
    const int m = WidthOr(menu_, 35);
    const int lw = WidthOr(logout_, 17);
    rowHeight = HeightOr(logout_, 17) + kRowTop;
    // Bit 2 puts logout to the left of the menu. With x at W - 104, logout 17 wide and the menu
    // 35, it lands at W - 153, and x moves on by 3 to W - 101.
    if ((options_.logoutPlacement & 2) != 0) {
      const int left = x - lw - m + 3;
      Place(logout_, left, kRowTop, lw, HeightOr(logout_, 17));
      r = x - m + 3;
      x = left + lw + m;
    } else {
      Place(logout_, x + lw, kRowTop, lw, HeightOr(logout_, 17));
      r = x + 2 * lw;
      x = x + lw;
    }
  }
  (void)r;
  if (options_.site11) LayoutSite11WindowButtons(W);
  else LayoutWindowButtons(x, rowHeight);
}

// Counts leftwards from close at W - 23: maximise and restore at W - 42, minimise at W - 61, menu
// at W - 93. This replaces the menu position LayoutCaptionButtons has just set, so it must run
// after it. Without a close window the count starts at W - 5.
void CMainViewTopBar::LayoutSite11WindowButtons(int W) {
  int c = W - 5;
  if (HasWindow(close_)) {
    close_.MoveWindow(W - 23, 6, 17, 17, TRUE);
    c = W - 23;
  }
  int d = c + 17;
  Place(maximize_, c - 19, 6, 18, 17);
  d = c - 1;
  c = c - 19;
  Place(restore_, c, 6, d - c, 17);
  Place(minimize_, c - 19, 6, 18, 17);
  c = c - 19;
  Place(menu_, c - 32, 6, 18, 17);
}

// Settings, minimise, maximise or restore and close stand 17, 43, 60 and 77 pixels
// right of x when every button is there.
void CMainViewTopBar::LayoutWindowButtons(int x, int& rowHeight) {
  Place(settings_, x + 17, kRowTop, 17, HeightOr(settings_, 17));
  rowHeight = HeightOr(settings_, 17) + kRowTop;
  int r = x + 34;
  x = x + 17;
  // Minimise, maximise, restore and close all take the settings button's height, not that of their
  // own pictures.
  const int height = rowHeight - kRowTop;
  Place(minimize_, x + 26, kRowTop, 17, height);
  r = x + 43;
  x = x + 26;
  Place(maximize_, x + 17, kRowTop, r - x, height);
  r = r + 17;
  x = x + 17;
  Place(restore_, x, kRowTop, r - x, height);
  Place(close_, x + 17, kRowTop, r - x, height);
}

// Works leftwards from W - 136, the right edge of the plate PaintCounters draws. With a plate 110
// wide and a refresh button 18 wide, the step is 46: refresh at W - 154, the other counter at W -
// 200 and mail at W - 246, the plate's left edge.
void CMainViewTopBar::LayoutCounters(int W) {
  int b = W - 136;
  const int refreshWidth = WidthOr(countRefresh_, 0);
  Place(countRefresh_, b - refreshWidth, kRowTop, refreshWidth, HeightOr(countRefresh_, 0));
  b -= refreshWidth;
  const int step = (WidthOf(counterBack_) - refreshWidth) / 2;
  b -= step;
  Place(otherCount_, b, kRowTop, WidthOr(otherCount_, 0), HeightOr(otherCount_, 0));
  b -= step;
  Place(mailCount_, b, kRowTop, WidthOr(mailCount_, 0), HeightOr(mailCount_, 0));
}

// Both buttons get the same rectangle, sized by the all-users picture, since ShowUserFilterState
// shows one at a time. A picture 20 wide beside a 17-wide logout stands at W - 177.
void CMainViewTopBar::LayoutUserFilter(int W) {
  if (!HasWindow(allUsers_) || !HasWindow(onlineUsers_)) return;
  const int w = allUsers_.GetImageWidth(), h = allUsers_.GetImageHeight();
  const int x = W - (w + WidthOr(logout_, 17) + 140);
  allUsers_.MoveWindow(x, kRowTop, w, h, TRUE);
  onlineUsers_.MoveWindow(x, kRowTop, w, h, TRUE);
}

void CMainViewTopBar::ShowMaximized(bool maximized) {
  if (HasWindow(maximize_)) maximize_.ShowWindow(maximized ? SW_HIDE : SW_SHOW);
  if (HasWindow(restore_)) restore_.ShowWindow(maximized ? SW_SHOW : SW_HIDE);
}

void CMainViewTopBar::DimWindowButtons(bool dim) {
  for (CUSkinButton* button : {&menu_, &minimize_, &maximize_, &restore_, &close_}) {
    if (HasWindow(*button)) button->SetDimmed(dim ? TRUE : FALSE);
  }
}

void CMainViewTopBar::ShowLogoButton(bool show) {
  if (HasWindow(logo_)) logo_.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// State 2 shows the online button; every other value shows the all-users button.
void CMainViewTopBar::ShowUserFilterState(WPARAM state) {
  if (HasWindow(onlineUsers_)) onlineUsers_.ShowWindow(state == 2 ? SW_SHOW : SW_HIDE);
  if (HasWindow(allUsers_)) allUsers_.ShowWindow(state == 2 ? SW_HIDE : SW_SHOW);
}

// Only stores the uncapped numbers. The caller has to invalidate the view before they appear on
// the strip.
void CMainViewTopBar::SetCounters(int mail, int other) {
  mailCounter_ = mail;
  otherCounter_ = other;
}

// ---- painting ----

void CMainViewTopBar::Paint(CDC* dc, Gdiplus::Graphics* graphics, int width) {
  if (graphics == nullptr) return;
  PaintTopImage(graphics, width);
  PaintVersion(graphics);
  if (options_.counters && Loaded(counterBack_)) PaintCounters(graphics, width);
  if (Loaded(topLine_)) PaintSeparators(graphics, width);
  // This comes last because the buttons are handed the DC itself; sent earlier, it would still
  // lack the counters and separators.
  if (Loaded(topImage_)) SendButtonBackgrounds(dc);
}

void CMainViewTopBar::PaintTopImage(Gdiplus::Graphics* graphics, int width) {
  const drawStyleMainView& style = Style();
  if (!Loaded(topImage_)) {
    // Without a top-bar picture the strip takes the navigation colour, which the
    // white caption buttons are drawn for.
    Gdiplus::SolidBrush brush(Opaque(options_.navigationColour));
    graphics->FillRectangle(&brush, 0, 0, width, style.navigationTop);
    return;
  }
  // In this mode the picture is stretched beyond the strip, down over the navigation area as well.
  if (style.backgroundMode != 0) {
    graphics->DrawImage(topImage_.get(), 0, 0, width, style.navigationTop + style.navigationHeight);
    return;
  }
  // Leaves out the first and last pixel columns and stretches the rest across the width: a picture
  // 100 wide gives columns 1 to 98. The max keeps the source width from going negative for a
  // picture under 2 pixels wide.
  graphics->DrawImage(topImage_.get(), Gdiplus::Rect(0, 0, width, style.navigationTop), 1, 0,
                      std::max(0, WidthOf(topImage_) - 2), style.navigationTop, Gdiplus::UnitPixel);
}

void CMainViewTopBar::PaintVersion(Gdiplus::Graphics* graphics) {
  int textStart = 0;
  if (!options_.homeLink) {
    if (Loaded(logoImage_)) {
      graphics->DrawImage(logoImage_.get(), 0, 0, WidthOf(logoImage_), HeightOf(logoImage_));
      textStart = WidthOf(logoImage_);
    }
  } else if (HasWindow(logo_)) {
    textStart = logo_.GetImageWidth();
  }
  // This test has to stay below the logo drawing, which is also needed when no version text is
  // shown.
  if (!options_.versionText || options_.site11) return;
  const CString version = CResourceMgr::GetInstance().GetString("VERSION", QStringLiteral("7.0.2.9"));
  CUFont* font = GETSINGLE(CGdiMgr).GetDefaultFont(qv::skin::FONT_DATA{CString(), 12, 0, 0, 0});
  if (font == nullptr) return;
  Gdiplus::SolidBrush brush(Opaque(RGB(198, 219, 245)));
  graphics->DrawString(version, -1, font->GetGdiPlusFont(), Gdiplus::PointF(static_cast<float>(textStart), 11.0F),
                       &brush);
}

void CMainViewTopBar::PaintCounters(Gdiplus::Graphics* graphics, int W) {
  graphics->DrawImage(counterBack_.get(), W - WidthOf(counterBack_) - 136, kRowTop, WidthOf(counterBack_),
                      HeightOf(counterBack_));
  CUFont* font = GETSINGLE(CGdiMgr).GetDefaultFont(qv::skin::FONT_DATA{CString(), 12, 1, 0, 0});
  if (font == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentFar);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::SolidBrush brush(Opaque(options_.boldWhiteCounters ? RGB(255, 255, 255) : RGB(60, 60, 81)));
  // The number boxes stand at fixed offsets 46 pixels apart, while LayoutCounters derives its step
  // from the pictures. New plate or refresh pictures that change that step call for new offsets
  // here.
  graphics->DrawString(TopBarCounterText(otherCounter_), -1, font->GetGdiPlusFont(),
                       Gdiplus::RectF(static_cast<float>(W - 184), 7.0F, 30.0F, 17.0F), &format, &brush);
  graphics->DrawString(TopBarCounterText(mailCounter_), -1, font->GetGdiPlusFont(),
                       Gdiplus::RectF(static_cast<float>(W - 230), 7.0F, 30.0F, 17.0F), &format, &brush);
}

void CMainViewTopBar::PaintSeparators(Gdiplus::Graphics* graphics, int W) {
  const bool compact = Loaded(topImage_) && options_.site11;
  int x = compact ? W - 76 : W - WidthOf(topLine_) - 60;
  const int y = compact ? 6 : kRowTop;
  const int w = compact ? 15 : WidthOf(topLine_);
  const int h = compact ? 17 : HeightOf(topLine_);
  graphics->DrawImage(topLine_.get(), x, y, w, h);
  if (options_.stickyNote) x -= WidthOr(sticky_, 17);
  if (options_.logout && (options_.logoutPlacement & 1) != 0) x -= WidthOr(logout_, 17);
  graphics->DrawImage(topLine_.get(), compact ? x : x - 26, y, w, h);
}

void CMainViewTopBar::SendButtonBackgrounds(CDC* dc) {
  const WPARAM memory = reinterpret_cast<WPARAM>(dc);
  for (CUSkinButton* button : {&menu_, &minimize_, &maximize_, &restore_, &close_, &settings_, &sticky_}) {
    // Sent rather than posted, because the message carries a pointer to the DC, which may be gone
    // once painting has ended.
    if (HasWindow(*button)) button->SendMessage(UM_PARENT_BACKGROUND, memory, 0);
  }
}

// ---- commands ----

void CMainViewTopBar::SendToMainWindow(UINT message) {
  if (const HWND main = MainWindow()) ::SendMessage(main, message, 0, 0);
}

// The logo, counter, refresh and chatbot ids end in FALSE and so are left to the caller.
BOOL CMainViewTopBar::OnCommand(UINT id) {
  switch (id) {
    case ID_TOP_MENU:
      view_->OnMainMenu();
      return TRUE;
    case ID_TOP_MINIMIZE:
      SendToMainWindow(UM_FRAME_MINIMIZE);
      return TRUE;
    case ID_TOP_MAXIMIZE:
      SendToMainWindow(UM_FRAME_MAXIMIZE);
      return TRUE;
    case ID_TOP_RESTORE:
      SendToMainWindow(UM_FRAME_RESTORE);
      return TRUE;
    case ID_TOP_CLOSE:
      Close();
      return TRUE;
    case ID_TOP_SETTINGS:
      ShowConfigurationWindow(-1);
      return TRUE;
    case ID_TOP_STICKY_NOTE:
      // If no sticky-note window is found nothing happens, yet the command still counts as
      // handled.
      if (const HWND notes = FindWindow(GetStickyNoteWindowClass(), CString())) {
        ::SetForegroundWindow(notes);
        ::ShowWindow(notes, SW_RESTORE);
      }
      return TRUE;
    case ID_TOP_LOGOUT:
      view_->LogOutByUser();
      return TRUE;
    case ID_TOP_ALL_USERS:
      // The two receivers use different numbers: the buttons take 2 or 0, the users page 1 or 0.
      // Pressing one button hides it and shows the other.
      ShowUserFilterState(2);
      view_->PostToUsersPage(UM_USER_FILTER_STATE, 1, 0);
      return TRUE;
    case ID_TOP_ONLINE_USERS:
      ShowUserFilterState(0);
      view_->PostToUsersPage(UM_USER_FILTER_STATE, 0, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

bool CMainViewTopBar::AskToExit(const CString& text, const CString& caption) {
  // The message box runs its own message loop, so close can be pressed again while it is open. The
  // flag makes Close return at once instead of asking twice. No is the default answer.
  askingToClose_ = true;
  const int answer = MessageBox(MainWindow(), text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  askingToClose_ = false;
  if (answer != IDYES) return false;
  SendToMainWindow(UM_EXIT_PROGRAM);
  return true;
}

// Asks first while the frame has a wait overlay or when the setting is exactly "EXIT"; any other
// value closes without a question. A No leaves everything as it was. After a Yes, AskToExit has
// already sent UM_EXIT_PROGRAM, and the steps below still run.
void CMainViewTopBar::Close() {
  const CString caption =
      ReadInstalledClientIni("CLIENT", "APP_NAME", options_.site11 ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
  const CString event = ReadInstalledClientIni("MAINVIEW", "CLOSE_BUTTON_EVENT", QStringLiteral("TRAY"));
  if (askingToClose_) return;
  const QString question = QStringLiteral(u"메신저를 종료하시겠습니까?");
  CUSkinFrameWnd* frame = MainFrame();
  if (frame != nullptr && frame->WaitOverlay() != nullptr) {
    if (!AskToExit(question, caption)) return;
  } else if (event == QLatin1String("EXIT")) {
    if (!AskToExit(question + QStringLiteral(u"\r\n\r\n(메신저 종료시 로그아웃 처리됩니다.)"), caption)) return;
  }
  // Posted, so the main window handles it only after this method has finished with view_ and told
  // the current page.
  if (const HWND main = MainWindow()) ::PostMessage(main, WM_CLOSE, 0, 0);
  if (CNaviTab* page = view_->CurrentPage()) page->SendTabMessage(UM_CHILD_CLOSED, 0, 0);
}

// ---- the logo ----

CPoint CMainViewTopBar::ScreenPointOf(const MSG* msg) const {
  // The logo moves along with the frame, so its client coordinates cannot measure a drag; screen
  // points can. The macros keep the sign, which matters once the captured pointer is left of or
  // above the logo.
  CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
  if (CWnd* target = CWnd::FromHandle(msg->hwnd)) target->ClientToScreen(&point);
  return point;
}

bool CMainViewTopBar::OnMainWindowBorder(CPoint screenPoint) const {
  CUSkinFrameWnd* frame = MainFrame();
  if (frame == nullptr) return false;
  frame->ScreenToClient(&screenPoint);
  return frame->IsOnResizeBorder(screenPoint) != FALSE;
}

// A press starts a drag, each move shifts the frame by the distance from the last point, and the
// release decides whether it was a click. A move from (500, 10) to (512, 14) shifts the frame by
// 12 and 4.
BOOL CMainViewTopBar::PreTranslateLogo(MSG* msg) {
  if (!options_.homeLink || !HasWindow(logo_) || msg->hwnd != logo_.m_hWnd) return FALSE;
  switch (msg->message) {
    case WM_LBUTTONDOWN: {
      const CPoint point = ScreenPointOf(msg);
      // A press on the resize border is passed on, so the frame can still be sized where the logo
      // covers it.
      if (OnMainWindowBorder(point)) return FALSE;
      pressPoint_ = lastPoint_ = point;
      dragging_ = true;
      // Capture keeps moves and the release coming here when the pointer leaves the logo; without
      // it dragging_ could stay set after the button is up.
      logo_.SetCapture();
      return TRUE;
    }
    case WM_MOUSEMOVE: {
      if (!dragging_) return FALSE;
      const CPoint point = ScreenPointOf(msg);
      // lastPoint_ is left alone here, so the next move off the border makes up the skipped
      // distance.
      if (OnMainWindowBorder(point)) return FALSE;
      if (CUSkinFrameWnd* frame = MainFrame()) {
        CRect rect;
        frame->GetWindowRect(&rect);
        rect.OffsetRect(point.x - lastPoint_.x, point.y - lastPoint_.y);
        frame->MoveWindowSnappedRect(&rect);
      }
      lastPoint_ = point;
      return TRUE;
    }
    case WM_LBUTTONUP: {
      if (!dragging_) return FALSE;
      // Cleared before the command is sent, so mouse moves handled while it runs no longer drag
      // the window.
      dragging_ = false;
      ::ReleaseCapture();
      // Only a release on the exact press point counts as a click; one pixel away is a drag.
      // Dragging out and back to that point also counts as a click.
      if (ScreenPointOf(msg) == pressPoint_) view_->SendMessage(WM_COMMAND, ID_TOP_LOGO, 0);
      return TRUE;
    }
    default:
      return FALSE;
  }
}
