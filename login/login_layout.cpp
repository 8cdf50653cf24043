// The login form's placement: a column centred on the view whose width follows the
// login button image, fixed heights and gaps shifted by a few settings and site
// values; the title-bar buttons at the top right; the prompt restored on every show.
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "login/login_appearance.h"
#include "login/login_view.h"
#include "platform/window/window_api.h"

namespace {

bool OptionOn(const char* key, const char* defaultValue) {
  return ReadSetting("CLIENT", QLatin1String(key), "Client.ini", QLatin1String(defaultValue)) != "N";
}

int LayoutSetting(const char* key) { return LeadingInt(ReadSetting("LOGINVIEW", QLatin1String(key), "Client.ini", "0")); }


CString PromptText() {
  return ReadSetting("LOGINVIEW", "PLEASE_LOGIN_MESSAGE", "Client.ini",
                     CResourceMgr::GetInstance().GetString(
                         "ST_PLEASE_LOGIN", QStringLiteral(u"아이디와 비밀번호를 입력하고 로그인 하세요")));
}

// An arithmetic right shift: a negative odd value rounds down, as the form's
// placements always have (an image wider than the view starts left of it).
constexpr int Half(int value) { return value >> 1; }

void Place(CWnd& control, int x, int y, int w, int h) {
  if (control.m_hWnd != 0) control.MoveWindow(x, y, w, h, TRUE);
}

}  // namespace

void CLoginView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (qv::SiteProfile().Get(&SiteProfileValues::roundCorners)) {
    SetWindowRgn(QRegion(0, 0, cx + 1, cy + 1, QRegion::Rectangle), TRUE);
  }
  const LoginAppearanceValues look = qv::LoginAppearance().Get();
  int columnWidth = cx - 100;
  int y = Half(cy) - look.formVerticalOffset - 50;
  const int buttonWidth = HasControl(loginButton_) ? loginButton_.GetImageWidth() : 0;
  const bool wideButton = HasControl(loginButton_) && buttonWidth >= 250;
  if (wideButton) columnWidth = buttonWidth;
  const int left = Half(cx - columnWidth);
  const int right = wideButton ? left + columnWidth : Half(cx + columnWidth);
  if (look.companyLogin && HasControl(companyField_)) {
    Place(companyField_, left, y, right - left, 40);
    y += 39;
  }
  PlaceFields(cx, left, right, y);
  PlaceLoginButton(cx, y, columnWidth);
  PlaceCheckBoxes(cx, columnWidth, y);
  if (IsSite11Edition()) {
    PlaceSite11TitleButtons(cx);
  } else {
    PlaceTitleButtons(cx);
  }
  PlaceStatusLabel(cx, y);
  PlaceModuleWindow(cx, cy);
  PlaceWebSignOnPage(cx, cy);
  PlaceLinkButtons(cx, columnWidth, y);
  (void)type;
}

void CLoginView::PlaceFields(int, int left, int right, int& y) {
  const bool moduleDraws = moduleWindow_ != 0;
  struct Row {
    CWnd* field;
    int height;
  };
  for (const Row& row : {Row{&idField_, 40}, Row{&passwordField_, 39}, Row{&otpField_, 39}}) {
    if (!HasControl(*row.field)) continue;
    if (!moduleDraws) Place(*row.field, left, y, right - left, row.height);
    y += 39;
  }
}

void CLoginView::PlaceLoginButton(int cx, int& y, int& columnWidth) {
  if (!HasControl(loginButton_)) return;
  const int w = loginButton_.GetImageWidth();
  y += qv::LoginAppearance().Get(&LoginAppearanceValues::loginButtonGap);
  Place(loginButton_, Half(cx - w), y, w, loginButton_.GetImageHeight());
  y += 39;
  columnWidth = w < 250 ? cx - 100 : w;
}

void CLoginView::PlaceCheckBoxes(int cx, int columnWidth, int& y) {
  const int x0 = Half(cx - columnWidth);
  const bool saveIdOn = OptionOn("USE_SAVE_ID", "N");
  const bool savePasswordOn = OptionOn("USE_SAVE_PASSWORD", "Y");
  const bool autoLoginOn = OptionOn("USE_AUTO_LOGIN", "Y");
  const bool autoRunOn = OptionOn("USE_AUTO_RUN", "N");
  const int range = LayoutSetting("RANGE");
  const int range2 = LayoutSetting("RANGE2");
  const int secondColumn = qv::LoginAppearance().Get(&LoginAppearanceValues::secondColumnOffset);
  if (saveIdOn) {
    y -= range;
    if (HasControl(saveIdBox_)) {
      y += savePasswordOn ? 15 : 7;
      Place(saveIdBox_, x0, y, columnWidth, 20);
    }
  }
  if (savePasswordOn) {
    y -= range;
    if (HasControl(savePasswordBox_)) {
      y += saveIdOn ? 25 : 7;
      const int width = secondColumn > 0 ? Half(cx + columnWidth) - 120 - x0 : Half(columnWidth);
      Place(savePasswordBox_, x0, y, width, 20);
    }
  }
  if (autoLoginOn) {
    y -= range2;
    if (HasControl(autoLoginBox_)) {
      y += 25;
      const int x = x0 + secondColumn;
      const int width = secondColumn > 0 ? Half(cx + columnWidth) + secondColumn + 5 - x : columnWidth;
      Place(autoLoginBox_, x, y, width, 20);
    }
  }
  if (autoRunOn) {
    y -= range2;
    if (HasControl(autoRunBox_)) Place(autoRunBox_, x0, y + 25, columnWidth, 20);
  }
}

void CLoginView::PlaceTitleButtons(int cx) {
  if (HasControl(menuButton_)) {
    if (menuButtonWidth_ < 0) menuButtonWidth_ = menuButton_.GetImageWidth();
    Place(menuButton_, cx - 79 - menuButtonWidth_, 10, menuButtonWidth_, 17);
  }
  int x = cx - 114;
  if (HasControl(settingsButton_)) {
    x = cx - 70;
    Place(settingsButton_, x, 10, 17, 17);
  }
  if (HasControl(minimizeButton_)) {
    x = x + 9 + minimizeButton_.GetImageWidth();
    Place(minimizeButton_, x, 10, minimizeButton_.GetImageWidth(), 17);
  }
  if (HasControl(closeButton_)) {
    x = x + closeButton_.GetImageWidth();
    Place(closeButton_, x, 10, closeButton_.GetImageWidth(), 17);
  }
}

void CLoginView::PlaceSite11TitleButtons(int cx) {
  int x = cx - 5 - (HasControl(closeButton_) ? closeButton_.GetImageWidth() : 0);
  Place(closeButton_, x, 6, 17, 17);
  if (HasControl(minimizeButton_)) {
    x = x - 1 - minimizeButton_.GetImageWidth();
    Place(minimizeButton_, x, 6, minimizeButton_.GetImageWidth(), 17);
  }
  if (HasControl(menuButton_)) {
    x = x - 13 - menuButton_.GetImageWidth();
    Place(menuButton_, x, 6, menuButton_.GetImageWidth(), 17);
  }
}

void CLoginView::PlaceStatusLabel(int cx, int y) {
  if (!HasControl(statusLabel_)) return;
  const LoginAppearanceValues look = qv::LoginAppearance().Get();
  const int t = IsSite11Edition() ? 6 : 10;
  if (look.formVerticalOffset < 0) y += look.formVerticalOffset;
  if (look.companyLogin) {
    Place(statusLabel_, 10, y + t + 60, cx - 20, 40);
    return;
  }
  y += LayoutSetting("INFO_RANGE");
  const CString prompt = PromptText();
  int gap = t + 90;
  if (prompt.contains("<BR>") || prompt.contains("<br>")) {
    gap = t + 70;
  } else if (OptionOn("USE_SAVE_PASSWORD", "Y") && OptionOn("USE_SAVE_ID", "N")) {
    gap = t + 60;
  }
  Place(statusLabel_, 10, y + gap, cx - 20, 60);
}

void CLoginView::PlaceModuleWindow(int cx, int cy) {
  if (moduleWindow_ == 0) return;
  const int top = ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", CString()).contains("Palvek") ? 30 : 33;
  ::MoveWindow(moduleWindow_, 0, top, cx, cy - top, TRUE);
  if (CWnd* module = CWnd::FromHandle(moduleWindow_)) module->UpdateWindow();
  ::SetForegroundWindow(moduleWindow_);
}

void CLoginView::PlaceLinkButtons(int cx, int columnWidth, int y) {
  if (HasControl(passwordSettingButton_)) {
    const int w = passwordSettingButton_.GetImageWidth();
    Place(passwordSettingButton_, cx - 54 - w, y - 25, w, 22);
  }
  Place(qnaButton_, 0, 576, 360, 24);
  if (HasControl(changePasswordButton_) && HasControl(helpButton_)) {
    const int x = Half(cx - columnWidth);
    Place(changePasswordButton_, x, 518, 130, 29);
    Place(helpButton_, x + changePasswordButton_.GetImageWidth() + 10, 518, 130, 29);
  }
}

void CLoginView::OnShowWindow(BOOL show, UINT status) {
  CUSkinView::OnShowWindow(show, status);
  if (module_.SetLoginStatus) {
    const std::u16string text =
        (IsSite11Edition() ? CString() : CString(QStringLiteral(u"아이디와 비밀번호를 입력하고 로그인 하세요"))).toStdU16String();
    module_.SetLoginStatus(text.c_str());
    return;
  }
  if (!HasControl(statusLabel_)) return;
  if (module_.GetSSOLoginId || module_.SSO_InitializeFnc || module_.Site70InitWithMessage ||
      module_.API_GetLoginUserInfoFnc || module_.SoldenAPI_GetLoginUserInfoFnc) {
    return;
  }
  if (!module_.BravikAPI_CheckSSOFnc && !module_.ParticularInitialize &&
      ReadSetting("LOGINVIEW", "SSO_LOGIN_URL", "Client.ini", CString()).isEmpty()) {
    statusLabel_.SetText(PromptText());
  }
}

void CLoginView::DrawContent(CDC*, Gdiplus::Graphics* graphics) {
  if (graphics == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int cx = client.Width();
  if (logoImage_ && logoImage_->GetWidth() > 0) {
    const int w = static_cast<int>(logoImage_->GetWidth());
    const int h = static_cast<int>(logoImage_->GetHeight());
    graphics->DrawImage(logoImage_.get(), cx / 2 - w / 2, 100, w, h);
  }
  if (!topLineImage_ || topLineImage_->GetWidth() == 0) return;
  // The thin separators between the title-bar buttons.
  if (IsSite11Edition()) {
    graphics->DrawImage(topLineImage_.get(), cx - 53, 6, 9, 17);
    return;
  }
  graphics->DrawImage(topLineImage_.get(), cx - 53, 10, 9, 17);
  graphics->DrawImage(topLineImage_.get(), cx - 79, 10, 9, 17);
}
