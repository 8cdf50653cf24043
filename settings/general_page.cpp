/*
 * Runs the general settings page: start-up options, messenger position, font, double-click action,
 * away and lock times, and a few links. On creation it decides once which rows the site and
 * installation allow, then makes the controls and loads the stored values; layout, painting and
 * saving follow that same decision. Changes stay in the controls and in pending fields until Apply
 * writes them and reports whether a restart is needed. Font and hot-key windows are opened as
 * separate frames that report back by message, and the page detaches itself from them before it
 * goes. In the second generation the double-click and deletion selectors are drawn boxes with
 * pop-up lists.
 */
#include "settings/general_page.h"

#include <algorithm>

#include "settings/font_select_window.h"
#include "settings/hot_key_setting_window.h"

#include <QPainter>

#include "common/alert_box.h"
#include "common/font_selection.h"
#include "common/idle_detector.h"
#include "common/launch_values.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/shell_shortcuts.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "login/login_messages.h"
#include "net/quick_menu_link.h"
#include "platform/draw/draw_text.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/popup_list.h"
#include "ui/skin/skin_frame_wnd.h"
#include "platform/draw/image.h"

namespace {

constexpr Gdiplus::ARGB kText = 0xFF333333;
// The leading byte is the alpha: 0x64 is 100 of 255, so greyed text lets the background show
// through.
constexpr Gdiplus::ARGB kGreyedText = 0x64212121;
const CString kLoginIdsGone = QStringLiteral(u"아이디 리스트가 삭제되었습니다.");
const CString kLoginIdsKept = QStringLiteral(u"아이디 리스트 삭제에 실패하였습니다.\r\n잠시후 다시 시도해주세요.");

// Pairs the text a user sees with the code that is stored. Lookups go both ways, so captions and
// codes must each be unique within a table.
struct Choice {
  const char16_t* caption;
  const char* code;
};
// The order matters: CreateControls takes entries 0, 1 and 2 by index as TALK, MESSAGE and
// USERINFO, and LoadDoubleClick falls back to entry 0.
constexpr Choice kDoubleClicks[] = {{u"대화 하기", "TALK"}, {u"쪽지 전송하기", "MESSAGE"}, {u"사용자 정보 보기", "USERINFO"}};
constexpr Choice kPositions[] = {{u"우측 상단", "NE"}, {u"우측 하단", "SE"}, {u"좌측 상단", "NW"}, {u"좌측 하단", "SW"}};
// Codes are days. The first entry is the one shown when the stored value matches none.
constexpr Choice kIntervals[] = {{u"삭제안함", "0"}, {u"1일", "1"},    {u"3일", "3"},   {u"1주일", "7"},
                                 {u"2주일", "14"},   {u"3주일", "21"}, {u"1개월", "30"}};

// Compares the whole caption exactly; an unknown one gives an empty text, which Apply takes as no
// choice.
template <size_t N>
CString CodeOf(const Choice (&choices)[N], const CString& caption) {
  for (const Choice& c : choices)
    if (caption == QString::fromUtf16(c.caption)) return QString::fromLatin1(c.code);
  return CString();
}

// The reverse lookup. An empty result also serves as the test for an unknown code, as in IsCorner.
template <size_t N>
CString CaptionOf(const Choice (&choices)[N], const CString& code) {
  for (const Choice& c : choices)
    if (code == QLatin1String(c.code)) return QString::fromUtf16(c.caption);
  return CString();
}

// An exact, case-sensitive comparison in which the fallback decides for an absent key. With
// fallback "Y" and value "N" it is true only where the file really says "N".
bool Installed(const char* section, const char* key, const char* file, const char* fallback, const char* value) {
  return ReadSetting(section, key, file, fallback) == QLatin1String(value);
}

// Passes an empty default, so a value never stored reads as empty and each caller supplies its own
// default.
CString Base(const char* key) { return ReadSetting("BASE", key, CString(), CString()); }

SiteSettingsWindowValues SiteSettings() { return qv::SiteProfile().Get(&SiteProfileValues::settingsWindow); }

float ClientFontScale() { return qv::SiteValues().Get(&SiteEditionValues::fontScale); }

// An empty stored face becomes 맑은 고딕 before any comparison, so Apply compares a chosen face with a
// real name.
CString FaceOf(const CString& stored) { return stored.isEmpty() ? QStringLiteral(u"맑은 고딕") : stored; }

// Tells a real stored corner from an empty or unknown one; Apply asks for a restart only when it
// leaves a real one.
bool IsCorner(const CString& code) { return !CaptionOf(kPositions, code).isEmpty(); }

}  // namespace

CString DoubleClickActionOf(const CString& caption) { return CodeOf(kDoubleClicks, caption); }
CString DoubleClickCaptionOf(const CString& action) { return CaptionOf(kDoubleClicks, action); }
// Maps stored days to their caption: "7" gives "1주일", and a value not in the table, such as "5",
// gives an empty text.
CString DeleteIntervalCaptionOf(const CString& days) { return CaptionOf(kIntervals, days); }
CString DeleteIntervalDaysOf(const CString& caption) { return CodeOf(kIntervals, caption); }
// Keeps the table's order, so entry 0 is the caption LoadValues falls back to.
CStringArray DeleteIntervalCaptions() {
  CStringArray captions;
  for (const Choice& c : kIntervals) captions.append(QString::fromUtf16(c.caption));
  return captions;
}

// UM_FONT_SELECTED and UM_CHILD_CLOSED come from the windows this page opens,
// UM_POPUP_LIST_DEACTIVATED from its selectors' pop-up lists.
BEGIN_MESSAGE_MAP(CConfigurationBase, CSettingsPage)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_COMMAND(ID_GENERAL_FONT, &CConfigurationBase::OnFontButton)
  ON_COMMAND(ID_GENERAL_PHONE_LINK, &CConfigurationBase::OnPhoneLink)
  ON_COMMAND(ID_GENERAL_PASSWORD_LINK, &CConfigurationBase::OnCommand1102)
  ON_COMMAND(ID_GENERAL_HOT_KEYS, &CConfigurationBase::OnCommand1103)
  ON_COMMAND(ID_GENERAL_LOGIN_IDS, &CConfigurationBase::OnLoginIdReset)
  ON_MESSAGE(UM_FONT_SELECTED, &CConfigurationBase::OnFontSelected)
  ON_MESSAGE(UM_CHILD_CLOSED, &CConfigurationBase::OnChildClosed)
  ON_MESSAGE(UM_POPUP_LIST_DEACTIVATED, &CConfigurationBase::OnListDeactivated)
END_MESSAGE_MAP()

// Command 1102 is the password link in generation 1 and the double-click arrow in 2.
// Command 1103 is the hot-key button in generation 1 and the deletion arrow in 2.
void CConfigurationBase::OnCommand1103() {
  if (Second()) OnDeleteArrow();
  else OnHotKeyButton();
}

void CConfigurationBase::OnCommand1102() {
  if (Second()) OnDoubleClickArrow();
  else OnPasswordLink();
}

// Turns site, installation and sign-in state into one set of flags. OnCreate stores the result in
// rows_ and later steps read only that, so a control is made, placed and saved under the same
// condition even if a setting changes meanwhile.
CConfigurationBase::Rows CConfigurationBase::DecideRows() const {
  const SiteSettingsWindowValues site = SiteSettings();
  const bool signedIn = IsMainViewShownFlag();
  Rows r;
  // In the second generation the site option alone decides; in the first, USE_AUTO_RUN set to "N"
  // also removes the row.
  r.autoRunSection =
      site.autoRunOption != 0 && (Second() || !Installed("CLIENT", "USE_AUTO_RUN", "Client.ini", "Y", "N"));
  // Auto login depends on the auto-run row, so it disappears with it. It also needs a signed-in
  // user, the site option, no "N" in the installation and no password stored by the login module.
  r.autoLogin = r.autoRunSection && signedIn && site.autoLoginOption != 0 &&
                !Installed("CLIENT", "USE_AUTO_LOGIN", "Client.ini", "Y", "N") && site.loginModuleStoredPassword == 0;
  r.sticky = !Second() && signedIn && Installed("CLIENT", "USE_STICKVO", "Client.ini", "N", "Y") &&
             qv::SiteProfile().Get(&SiteProfileValues::stickyAutoRunAllowed) != 0;
  r.font = Installed("CLIENT", "SHOW_CONFIGURATION_FONT", "Client.ini", "Y", "Y");
  r.position = !Second() && Installed("BASE", "USE_EXECUTE_POS", "Client.ini", "N", "Y");
  // The heading is dropped only in the first generation, when neither of the rows under it is
  // there.
  r.screenHeading = Second() || r.font || r.position;
  r.lock = !Second() && Installed("MENU", "USE_LOCKVIEW", "QuickMenu.ini", "N", "Y");
  r.phoneLink = !Second() && Installed("LIST", "USE_MOD_PHONE", "OtherList.ini", "N", "Y");
  r.passwordLink = !Second() && Installed("LIST", "USE_CHG_PWD", "OtherList.ini", "N", "Y");
  r.loginIds = !Second() && qv::SiteProfile().Get(&SiteProfileValues::useResetAppendIdList) != 0;
  r.hotKeys = !Second() && qv::SiteProfile().Get(&SiteProfileValues::useCustomHotKey) != 0;
  r.hotKeyWarning = r.hotKeys && site.hotKeyWarning != 0;
  r.fileDelete = Second() && site.fileAutoDelete != 0;
  return r;
}

// The order is needed: CreateControls reads rows_, and LoadValues writes into the controls that
// were made.
int CConfigurationBase::OnCreate(LPCREATESTRUCT cs) {
  if (CSettingsPage::OnCreate(cs) == -1) return -1;
  SetWindowText(QStringLiteral(u"기본"));
  rows_ = DecideRows();
  CreateControls();
  LoadValues();
  return 0;
}

// Labels, like the other controls here, start with an empty rectangle. Place gives them their
// position and shows them, so one whose row is never laid out doesn't appear.
void CConfigurationBase::CreateLabel(CUSkinLabel& label, const CString& text, int size, bool bold,
                                     Gdiplus::ARGB colour) {
  label.CreateLabel(CRect(), this, 0xFFFFFFFF, colour, size, 0, bold ? TRUE : FALSE, CString());
  label.SetText(text);
}

// Made without WS_VISIBLE; it becomes visible when the layout places it.
void CConfigurationBase::CreateCheck(CUSkinCheckBox& box, const CString& caption, UINT id) {
  box.Create(CString(), WS_CHILD | BS_CHECKBOX, CRect(), this, id);
  box.SetSkin(GetSkinImagePath(Second() ? "form_checkbox15.png" : "form_checkbox.png"), caption, 0, RGB(255, 255, 255),
              15, RGB(0x33, 0x33, 0x33));
}

void CConfigurationBase::CreateSmallButton(CUSkinButton& button, const CString& caption, UINT id) {
  button.Create(caption, WS_CHILD, CRect(), this, id);
  if (Second()) button.SetSkin(GetSkinImagePath("pop_btn_gray2.png"), RGB(255, 255, 255), RGB(255, 255, 255), 14, TRUE);
  else button.SetSkin(GetSkinImagePath("btn_fontsetting_4letter.png"), RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 14, TRUE);
}

// ES_NUMBER limits typing to digits, but the field can still be left empty, which Apply has to
// allow for.
void CConfigurationBase::CreateMinuteEdit(CUSkinEdit& edit, UINT id) {
  edit.Create(WS_CHILD | ES_NUMBER, CRect(), this, id);
  edit.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                  GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 15, 0, FALSE,
                  CString(), RGB(0x99, 0x99, 0x99), 255, 0, FALSE, RGB(255, 255, 255), FALSE);
  if (Second()) edit.SetLeftMargin(10);
}

// Makes controls for the rows decided before. Some, such as the position list and the headings,
// are made regardless and stay hidden unless the layout places them.
void CConfigurationBase::CreateControls() {
  CResourceMgr& texts = GETSINGLE(CResourceMgr);
  const CMessengerMgr& tabs = GETSINGLE(CMessengerMgr);
  CreateLabel(autoRunHeading_, QStringLiteral(u"자동 실행"), 17, true, kText);
  if (rows_.autoRunSection) CreateCheck(autoRunBox_, QStringLiteral(u"윈도우 시작 시 자동 실행"), ID_GENERAL_AUTORUN);
  if (rows_.autoLogin) {
    CreateCheck(autoLoginBox_, QStringLiteral(u"메신저 자동 로그인"), ID_GENERAL_AUTOLOGIN);
    // Recorded separately because loading, saving and both layouts depend on the box being there;
    // in the second generation it also moves the drawn boxes down by 30.
    autoLoginBoxMade_ = true;
  }
  if (rows_.sticky) CreateCheck(stickyBox_, QStringLiteral(u"메신저 로그인 시 스틱보 자동 실행"), ID_GENERAL_STICKY);
  CreateLabel(screenHeading_, QStringLiteral(u"화면 설정"), 17, true, kText);
  CreateLabel(positionLabel_, QStringLiteral(u"메신저 실행 위치 설정"), 15, false, kText);
  const bool second = Second();
  for (CUDropDownList* list : {&positionList_, &doubleClickList_}) {
    list->Create(CString(), WS_CHILD, CRect(), this, list == &positionList_ ? ID_GENERAL_POSITION : ID_GENERAL_DBLCLICK);
    list->SetSkin(GetSkinImagePath(second ? "form_select_box_normal_pop.png" : "form_select_box_normal.png"),
                  GetSkinImagePath(second ? "form_select_box_active_pop.png" : "form_select_box_over.png"),
                  GetSkinImagePath(second ? "form_select_box_disable_pop.png" : "form_select_box_disable.png"), 16,
                  RGB(0x33, 0x33, 0x33));
  }
  // The code is the item's key and the caption its text, so loading and saving work with keys and
  // don't depend on the wording.
  for (const Choice& c : kPositions) positionList_.AddItem(QString::fromLatin1(c.code), QString::fromUtf16(c.caption));
  positionList_.SetCurSel(0);
  const bool fontAllowed = SiteSettings().fontChangeAllowed != 0;
  CreateLabel(fontLabel_, QStringLiteral(u"글꼴 및 크기 변경"), 15, false, fontAllowed ? kText : kGreyedText);
  const Gdiplus::ARGB noteColour = !fontAllowed ? kGreyedText : second ? 0xFF0075CB : kText;
  CreateLabel(fontNote1_,
              second ? QStringLiteral(u"대화창 글꼴은 대화창에서 직접 변경해 주세요.")
                     : QStringLiteral(u"(대화창 글꼴은 대화창에서 직접 변경해 주세요)"),
              14, false, noteColour);
  CreateLabel(fontNote2_,
              second ? QStringLiteral(u"글꼴 스타일과 색상 변경은 대화창에서만 설정이 가능합니다.")
                     : QStringLiteral(u"(글꼴 스타일과 색상 변경은 대화창에서만 설정이 가능합니다)"),
              14, false, noteColour);
  CreateSmallButton(fontButton_, QStringLiteral(u"글꼴 선택"), ID_GENERAL_FONT);
  // When the site forbids font changes the row stays visible, but its texts are greyed and the
  // button is off.
  if (!fontAllowed) fontButton_.EnableWindow(FALSE);
  CreateLabel(actionHeading_, QStringLiteral(u"동작"), 17, true, kText);
  CreateLabel(doubleClickLabel_, QStringLiteral(u"사용자를 더블클릭하면"), 15, false, kText);
  // Only actions whose function is in use are offered, so an item's position may differ from its
  // index in kDoubleClicks: without function 1, MESSAGE is item 0. Always look items up by key.
  if (!second) {
    if (tabs.UsesMainFunction(1)) doubleClickList_.AddItem("TALK", QString::fromUtf16(kDoubleClicks[0].caption));
    if (tabs.UsesMainFunction(2)) doubleClickList_.AddItem("MESSAGE", QString::fromUtf16(kDoubleClicks[1].caption));
    doubleClickList_.AddItem("USERINFO", QString::fromUtf16(kDoubleClicks[2].caption));
    doubleClickList_.SetCurSel(0);
  }
  CreateLabel(awayLabel_, QStringLiteral(u"자리비움 표시 시간"), 15, false, kText);
  CreateMinuteEdit(awayEdit_, ID_GENERAL_AWAY);
  CreateLabel(awayUnit_, QStringLiteral(u"분"), 15, false, kText);
  if (rows_.lock) {
    CreateLabel(lockLabel_, QStringLiteral(u"자동 잠금 시간"), 15, false, kText);
    CreateMinuteEdit(lockEdit_, ID_GENERAL_LOCK);
    CreateLabel(lockUnit_, QStringLiteral(u"분"), 15, false, kText);
  }
  // Phone and password links are shown either way, but can be used only once the user is signed
  // in.
  const bool signedIn = IsMainViewShownFlag();
  if (rows_.phoneLink) {
    CreateLabel(phoneLabel_, QStringLiteral(u"휴대전화번호 등록(SMS 수신시 필요합니다.)"), 15, false, kText);
    CreateSmallButton(phoneButton_, QStringLiteral(u"열기"), ID_GENERAL_PHONE_LINK);
    phoneButton_.EnableWindow(signedIn ? TRUE : FALSE);
  }
  if (rows_.passwordLink) {
    CreateLabel(passwordLabel_, QStringLiteral(u"비밀번호 변경"), 15, false, kText);
    CreateSmallButton(passwordButton_, QStringLiteral(u"열기"), ID_GENERAL_PASSWORD_LINK);
    passwordButton_.EnableWindow(signedIn ? TRUE : FALSE);
  }
  if (rows_.hotKeys) {
    const CString warning = texts.GetString(
        "ST_HOTKEY_LABEL_WARNING",
        QStringLiteral(u"※참고※\r\n설정되어 있는 단축키를 변경하면\r\n마우스 우클릭 시 현출되는 단축키 정보와 달라지니 유의해 주시기 바랍니다."));
    CreateLabel(hotKeyLabel_, texts.GetString("ST_HOTKEY_LABEL", QStringLiteral(u"단축키 등록")), 15, false, kText);
    CreateSmallButton(hotKeyButton_, QStringLiteral(u"단축키 등록"), ID_GENERAL_HOT_KEYS);
    // The warning is the button's tool tip whenever the row exists; the label with the same text
    // needs the site's own option as well.
    SetToolTipText(&hotKeyButton_, warning);
    if (rows_.hotKeyWarning) CreateLabel(hotKeyWarning_, warning, 14, false, kText);
  }
  if (rows_.loginIds) {
    const CString label =
        texts.GetString("ST_RESET_APPEND_ID_LIST_LABEL", QStringLiteral(u"로그인 아이디 리스트 삭제"));
    CreateLabel(loginIdLabel_, label, 15, false, kText);
    CreateSmallButton(loginIdButton_, QStringLiteral(u"삭제"), ID_GENERAL_LOGIN_IDS);
    SetToolTipText(&loginIdButton_, label);
  }
  if (second) {
    // Both arrows are made even without the deletion row. DeleteBox is then empty, so the layout
    // never places or shows the second one.
    for (CUSkinButton* arrow : {&doubleClickArrow_, &deleteArrow_}) {
      arrow->Create(CString(), WS_CHILD, CRect(), this,
                    arrow == &doubleClickArrow_ ? ID_GENERAL_DBLCLICK_ARROW : ID_GENERAL_DELETE_ARROW);
      arrow->SetSkin(GetSkinImagePath("msg_btn_dropdown2.png"), RGB(255, 255, 255), 0, 16, TRUE);
    }
    if (rows_.fileDelete) {
      CreateLabel(fileHeading_, QStringLiteral(u"파일 자동 삭제"), 17, true, kText);
      CreateLabel(deleteLabel_, QStringLiteral(u"파일 자동 삭제 주기"), 15, false, 0xFF000000);
      bullet_ = qv::ReadImageFile(GetSkinImagePath("pop_icon_point.png"));
    }
  }
}

// Fills the members and controls from the stored settings. The members keep what was stored, and
// Apply later compares against them or writes them back for rows without a control.
void CConfigurationBase::LoadValues() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (SiteSettings().autoRunOption != 0) {
    autoRun_ = Base("AUTORUN");
    autoLogin_ = store.GetConfigValue("AUTO_LOGIN");
  }
  position_ = Base("POSITION");
  font_ = FaceOf(Base("FONT"));
  doubleClick_ = Base("DBLCLICK");
  away_ = Base("AWAY_MINUTE");
  if (!Second()) lock_ = Base("LOCK_MINUTE");
  if (HasAutoRunBox()) autoRunBox_.SetCheck(autoRun_ == QLatin1String("True") ? BST_CHECKED : BST_UNCHECKED);
  if (rows_.sticky) {
    sticky_ = store.GetConfigValue("STICKVO_AUTO_RUN");
    // Unset values differ here: the sticky box is ticked for anything but "N", whereas auto login
    // is ticked only for "Y".
    stickyBox_.SetCheck(sticky_ != QLatin1String("N") ? BST_CHECKED : BST_UNCHECKED);
  }
  if (autoLoginBoxMade_) autoLoginBox_.SetCheck(autoLogin_ == QLatin1String("Y") ? BST_CHECKED : BST_UNCHECKED);
  // Searched by key. A stored position that is empty or unknown leaves the first entry selected.
  for (int k = 0; k < positionList_.GetCount(); ++k)
    if (positionList_.GetItemKey(k) == position_) positionList_.SetCurSel(k);
  LoadDoubleClick();
  // The 10 is only put in the field; away_ stays empty until Apply reads the field back.
  awayEdit_.SetText(away_.isEmpty() ? QStringLiteral("10") : away_);
  // In the first generation a "Y" here makes the away time read-only, in greyed colours. Apply
  // still reads and writes the field's text.
  if (!Second() && Installed("BASE", "USE_AWAY_ENABLED", "Setting.ini", "N", "Y")) {
    awayEdit_.SetEditable(FALSE);
    awayEdit_.SetTextColors(RGB(255, 255, 255), RGB(0xEA, 0xEA, 0xEA));
  }
  if (rows_.lock) {
    lockEdit_.SetText(lock_.isEmpty() ? QStringLiteral("60") : lock_);
    // While the site marks the lock time as in preparation, the field is read-only and the tool
    // tips on its label and unit say so.
    if (SiteSettings().lockTimePreparing != 0) {
      lockEdit_.SetEditable(FALSE);
      lockEdit_.SetTextColors(RGB(255, 255, 255), RGB(0xEA, 0xEA, 0xEA));
      SetToolTipText(&lockLabel_, QStringLiteral(u"서비스 준비중입니다."));
      SetToolTipText(&lockUnit_, QStringLiteral(u"서비스 준비중입니다."));
    }
  }
  // Pending values start equal to the current ones, so Apply sees a font change only after the
  // chooser has reported one.
  pendingFace_ = font_;
  pendingScale_ = ClientFontScale();
  if (rows_.fileDelete) {
    // The installation's interval, itself "0" by default, serves as the fallback for the stored
    // one, so an unset value shows the installed choice.
    const CString installed = ReadSetting("CLIENT", "FILE_AUTO_DELETE_INTERVAL", "Client.ini", "0");
    deleteInterval_ = ReadSetting("BASE", "FILE_AUTO_DELETE_INTERVAL", CString(), installed);
    const CString caption = DeleteIntervalCaptionOf(deleteInterval_);
    deleteText_ = caption.isEmpty() ? DeleteIntervalCaptions().at(0) : caption;
  }
}

// The second generation only needs a caption and falls back to the first action. The first
// generation also checks that the stored action is still offered.
void CConfigurationBase::LoadDoubleClick() {
  if (Second()) {
    const CString caption = DoubleClickCaptionOf(doubleClick_);
    doubleClickText_ = caption.isEmpty() ? QString::fromUtf16(kDoubleClicks[0].caption) : caption;
    return;
  }
  const CMessengerMgr& tabs = GETSINGLE(CMessengerMgr);
  CString replaced;
  // If the function behind the stored action is not in use, TALK and MESSAGE stand in for each
  // other: TALK without function 1 becomes MESSAGE.
  if (doubleClick_ == QLatin1String("TALK") && !tabs.UsesMainFunction(1)) replaced = "MESSAGE";
  else if (doubleClick_ == QLatin1String("MESSAGE") && !tabs.UsesMainFunction(2)) replaced = "TALK";
  if (!replaced.isEmpty()) {
    doubleClick_ = replaced;
    // Written at once, not at Apply, so the replacement is stored even if the user leaves the page
    // without saving.
    WriteSetting("BASE", "DBLCLICK", replaced);
  }
  for (int k = 0; k < doubleClickList_.GetCount(); ++k)
    if (doubleClickList_.GetItemKey(k) == doubleClick_) doubleClickList_.SetCurSel(k);
}

// An empty result means no usable choice; Apply then keeps the action it had loaded.
CString CConfigurationBase::SelectedDoubleClick() const {
  if (Second()) return DoubleClickActionOf(doubleClickText_);
  return doubleClickList_.GetItemKey(doubleClickList_.GetCurSel());
}

// Writes the page's values back, changed or not, and returns kApplyRestart if the corner, face,
// scale or deletion interval changed. The other settings never ask for a restart.
int CConfigurationBase::Apply() {
  bool restart = false;
  CDBEmulator& store = CDBEmulator::GetInstance();
  const SiteSettingsWindowValues site = SiteSettings();
  if (site.autoRunOption != 0) {
    // Without the box the shortcut is left alone and the loaded value is written back unchanged.
    if (HasAutoRunBox()) {
      const bool on = autoRunBox_.GetCheck() == BST_CHECKED;
      SetAutoRunShortcut(on);
      autoRun_ = on ? QStringLiteral("True") : QStringLiteral("False");
    }
    WriteSetting("BASE", "AUTORUN", autoRun_);
    CString autoLogin;
    // Four cases in order: the site has no auto login, so "N"; the installation turned it off, so
    // the loaded value stays; the box exists, so its tick counts; otherwise, for example when
    // signed out, the stored value is written back.
    if (site.autoLoginOption == 0) autoLogin = "N";
    else if (Installed("CLIENT", "USE_AUTO_LOGIN", "Client.ini", "Y", "N")) autoLogin = autoLogin_;
    else if (autoLoginBoxMade_) autoLogin = autoLoginBox_.GetCheck() == BST_CHECKED ? "Y" : "N";
    else autoLogin = store.GetConfigValue("AUTO_LOGIN");
    store.SetConfigValue("AUTO_LOGIN", autoLogin);
  }
  if (rows_.sticky) store.SetConfigValue("STICKVO_AUTO_RUN", stickyBox_.GetCheck() == BST_CHECKED ? "Y" : "N");
  const CString corner = positionList_.GetCurSel() >= 0 ? positionList_.GetItemKey(positionList_.GetCurSel()) : position_;
  // Going from "NE" to "SW" asks for a restart. A position that was empty or unknown does not,
  // since the list then merely shows its first entry.
  if (IsCorner(position_) && corner != position_) restart = true;
  WriteSetting("BASE", "POSITION", corner);
  // Font choices wait in pendingFace_ and pendingScale_ until here, so closing the chooser with OK
  // alone stores nothing.
  if (pendingFace_ != font_) {
    font_ = pendingFace_;
    restart = true;
  }
  WriteSetting("BASE", "FONT", font_);
  const CString doubleClick = SelectedDoubleClick();
  if (!doubleClick.isEmpty()) doubleClick_ = doubleClick;
  WriteSetting("BASE", "DBLCLICK", doubleClick_);
  CIdleDetector& idle = CIdleDetector::GetInstance();
  away_ = awayEdit_.GetText();
  WriteSetting("BASE", "AWAY_MINUTE", away_);
  // Minutes become seconds: "10" gives 600. An empty or non-numeric text converts to 0 and leaves
  // the running timeout as it is, although the text itself is stored.
  const std::int64_t awaySeconds = away_.toLongLong() * 60;
  if (awaySeconds > 0) idle.SetAwayTimeout(awaySeconds);
  if (!Second()) {
    // Stays 0 without the lock row, so the loaded text is written back and the detector's lock
    // timeout isn't touched.
    std::int64_t lockMinutes = 0;
    if (rows_.lock) {
      lock_ = lockEdit_.GetText();
      lockMinutes = lock_.toLongLong();
    }
    WriteSetting("BASE", "LOCK_MINUTE", lock_);
    if (lockMinutes * 60 > 0) idle.SetLockTimeout(lockMinutes * 60);
  }
  // An exact float comparison works for an untouched page, because pendingScale_ was copied from
  // the same site value.
  if (pendingScale_ != ClientFontScale()) {
    // Stored as ten times the scale with six decimals: 0.8 becomes "8.000000" and 1.0 becomes
    // "10.000000".
    WriteSetting("BASE", "FONT_SIZE", QString::asprintf("%f", static_cast<double>(pendingScale_) * 10.0));
    restart = true;
  }
  if (Second()) {
    // The caption goes back to days, "1주일" to "7". Without the deletion row, or with no match, "0"
    // is written.
    const CString days = rows_.fileDelete ? DeleteIntervalDaysOf(deleteText_) : CString();
    const CString chosen = days.isEmpty() ? QStringLiteral("0") : days;
    // Compared with what the page showed (stored, else the installed default), so an
    // unchanged OK asks for no restart.
    if (rows_.fileDelete && chosen != deleteInterval_) restart = true;
    WriteSetting("BASE", "FILE_AUTO_DELETE_INTERVAL", chosen);
    deleteInterval_ = chosen;
  }
  ::PostMessage(GETSINGLE(CMessengerMgr).GetMainWnd(), UM_AUTOLOGIN_SETTINGS, 0, 0);
  return restart ? kApplyRestart : kApplyNoRestart;
}

// At most one chooser is open per page: a second click brings the existing one forward. The
// pointer is valid until UM_CHILD_CLOSED clears it in OnChildClosed.
void CConfigurationBase::OnFontButton() {
  CWnd* frame = GetParent() != nullptr ? GetParent()->GetParent() : nullptr;
  if (fontWindow_ == nullptr) {
    CRect frameRect;
    if (frame != nullptr) frame->GetWindowRect(&frameRect);
    FontSelectRequest request;
    request.owner = this;
    request.frame = frame;
    request.font.face = font_;
    request.font.size = ClientFontScale();
    // Base-font mode limits the chooser to face and size, the only two fields OnFontSelected takes
    // over.
    request.mode = kFontSelectBaseFont;
    fontWindow_ = GETSINGLE(CUWindowFactory).CreateFontSelectWindow(frameRect, request);
    // Nothing is kept after a failed creation, so the next click tries again.
    if (fontWindow_ == nullptr) return;
  }
  fontWindow_->ShowWindow(SW_RESTORE);
  fontWindow_->SetForegroundWindow();
  if (auto* skinned = dynamic_cast<CUSkinFrameWnd*>(fontWindow_)) skinned->KeepInWorkArea();
}

LRESULT CConfigurationBase::OnFontSelected(WPARAM wParam, LPARAM) {
  // Takes ownership of the selection carried in wParam, so it is freed when the handler ends. The
  // values only become pending; Apply stores them.
  const std::unique_ptr<FONT_SELECTION> chosen = qv::TakePosted<FONT_SELECTION>(wParam);
  if (!chosen) return 0;
  pendingFace_ = chosen->face;
  pendingScale_ = chosen->size;
  return 0;
}

// The address is only compared, never dereferenced. Clearing the member lets the next click open a
// new window and keeps OnDestroy from messaging a destroyed one.
LRESULT CConfigurationBase::OnChildClosed(WPARAM wParam, LPARAM) {
  CWnd* closed = reinterpret_cast<CWnd*>(wParam);
  if (fontWindow_ != nullptr && closed == fontWindow_) fontWindow_ = nullptr;
  if (hotKeyWindow_ != nullptr && closed == hotKeyWindow_) hotKeyWindow_ = nullptr;
  return 0;
}

// One hot-key window per page, made here (not by the factory), centred on the frame.
void CConfigurationBase::OnHotKeyButton() {
  if (hotKeyWindow_ == nullptr) {
    CWnd* frame = GetParent() != nullptr ? GetParent()->GetParent() : nullptr;
    CRect around;
    if (frame != nullptr) frame->GetWindowRect(&around);
    // Centres a 427 x 404 window on the frame: a frame at left 100 and 627 wide gives 100 + 200 /
    // 2 = 200.
    const int left = around.left + (around.Width() - 427) / 2, top = around.top + (around.Height() - 404) / 2;
    auto* window = new CHotKeySettingWindow();
    if (!window->Open(CRect(left, top, left + 427, top + 404), this)) {
      delete window;
      return;
    }
    // Stored only after Open has succeeded, so a failed attempt leaves the member null.
    hotKeyWindow_ = window;
  }
  hotKeyWindow_->SetForegroundWindow();
  hotKeyWindow_->ShowWindow(SW_RESTORE);
  if (auto* skinned = dynamic_cast<CUSkinFrameWnd*>(hotKeyWindow_)) skinned->KeepInWorkArea();
}

// Closes the windows this page opened. Each member is cleared and the window detached before
// WM_CLOSE, so the closing window doesn't send messages to a page that is being destroyed.
void CConfigurationBase::OnDestroy() {
  if (fontWindow_ != nullptr) {
    CWnd* window = fontWindow_;
    fontWindow_ = nullptr;
    if (auto* chooser = dynamic_cast<CFontSelectWindow*>(window)) chooser->DetachOwner();
    window->SendMessage(WM_CLOSE, 0, 0);
  }
  if (hotKeyWindow_ != nullptr) {
    CWnd* window = hotKeyWindow_;
    hotKeyWindow_ = nullptr;
    if (auto* hotKeys = dynamic_cast<CHotKeySettingWindow*>(window)) hotKeys->DetachOpener();
    window->SendMessage(WM_CLOSE, 0, 0);
  }
  bullet_ = QImage();
  CSettingsPage::OnDestroy();
}

// Reads the link's options from its section of OtherList.ini. A flag counts only when it reads
// exactly "TRUE"; an absent key gives false.
void CConfigurationBase::OpenLink(const CString& section, const CString& name) {
  const auto flag = [&section](const char* key) {
    return ReadSetting(section, key, "OtherList.ini", CString()) == QLatin1String("TRUE");
  };
  OpenUrlTemplateLink(name, flag("ISPOST"), flag("ISMENU"), flag("ISRESIZE"),
                      ReadSetting(section, "SYSTEMCODE", "OtherList.ini", CString()));
}

void CConfigurationBase::OnPhoneLink() { OpenLink("MOD_PHONE", "MOD_PHONE"); }

// Section and link name differ here, CHG_PWD against CHGPWD, unlike the phone link, which uses one
// name for both.
void CConfigurationBase::OnPasswordLink() { OpenLink("CHG_PWD", "CHGPWD"); }

// Stores an empty list. A non-zero result counts as success, and only then is the main window told
// to reload its list.
void CConfigurationBase::OnLoginIdReset() {
  if (CDBEmulator::GetInstance().SetConfigValue("LOGIN_ID_LIST", CString()) != 0) {
    ShowAlertBox(kLoginIdsGone, GetSafeHwnd());
    ::PostMessage(GETSINGLE(CMessengerMgr).GetMainWnd(), UM_RELOAD_LOGIN_ID_LIST, 0, 0);
  } else {
    ShowAlertBox(kLoginIdsKept, GetSafeHwnd());
  }
}

// ---- the second generation's selectors ----

CRect CConfigurationBase::DoubleClickBox() const {
  // These figures go with LayoutSecondGeneration: with the auto-run and font rows its label is at
  // 50 + 30 + 49 + 82 + 49 = 260, and the box starts 3 above, at 257. The auto-login row moves
  // both by 30. A changed row height there needs a change here.
  const int shift = autoLoginBoxMade_ ? 30 : 0;
  return CRect(195, 257 + shift, 378, 287 + shift);
}

CRect CConfigurationBase::DeleteBox() const {
  // The empty rectangle does the work of a flag: no point hits it, DrawContent skips it and its
  // arrow isn't placed.
  if (!rows_.fileDelete) return CRect();
  const int shift = autoLoginBoxMade_ ? 30 : 0;
  // Follows the same sum: the label lies at 260 + 35 + 36 + 35 = 366, and the box starts 3 above
  // it.
  return CRect(195, 363 + shift, 378, 393 + shift);
}

void CConfigurationBase::TrackSelector(CUSkinButton& arrow, const CStringArray& items, int rows, CString* text,
                                       bool* closedOver) {
  // A click on the box while its list is open first closes the list, and OnListDeactivated sets
  // this flag. The click then arrives here, and without this check it would open the list again.
  if (*closedOver) {
    *closedOver = false;
    return;
  }
  *closedOver = true;
  CRect anchor;
  arrow.GetWindowRect(&anchor);
  // Widens the arrow's screen rectangle to the drawn box: with an arrow 20 wide it starts at 378 -
  // 6 - 20 = 352, and 157 to the left is 195, the box's left edge.
  anchor = CRect(anchor.left - 157, anchor.top - 6, anchor.right + 6, anchor.bottom + 4);
  arrow.FlipImage(TRUE);
  const int chosen = CPopupList::TrackList(items, rows, this, 25, &anchor, *text, 0, 16);
  arrow.FlipImage(FALSE);
  // A list closed without a pick gives an index outside the items and leaves the text alone. A
  // pick changes only the shown text; Apply stores it.
  if (chosen >= 0 && chosen < items.size()) {
    *text = items.at(chosen);
    Invalidate();
  }
}

void CConfigurationBase::OnDoubleClickArrow() {
  CStringArray items;
  // The captions put into the list are the ones SelectedDoubleClick later turns back into codes,
  // so both must come from this table.
  for (const Choice& c : kDoubleClicks) items.append(QString::fromUtf16(c.caption));
  TrackSelector(doubleClickArrow_, items, 3, &doubleClickText_, &doubleClickClosedOver_);
}

void CConfigurationBase::OnDeleteArrow() {
  TrackSelector(deleteArrow_, DeleteIntervalCaptions(), 5, &deleteText_, &deleteClosedOver_);
}

// Notes for each box whether the cursor was over it when the list lost activation. The cursor is
// turned into client coordinates first, because the boxes are kept in those.
LRESULT CConfigurationBase::OnListDeactivated(WPARAM, LPARAM) {
  CPoint cursor;
  GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  doubleClickClosedOver_ = DoubleClickBox().PtInRect(cursor) != FALSE;
  deleteClosedOver_ = DeleteBox().PtInRect(cursor) != FALSE;
  return 0;
}

// The drawn part of a box has no window of its own, so its clicks are matched here. The arrow is a
// child button and reports by command, and both ways end in the same handler.
void CConfigurationBase::OnLButtonDown(UINT flags, CPoint point) {
  CSettingsPage::OnLButtonDown(flags, point);
  if (!Second()) return;
  if (DoubleClickBox().PtInRect(point)) OnDoubleClickArrow();
  else if (DeleteBox().PtInRect(point)) OnDeleteArrow();
}

void CConfigurationBase::OnMouseMove(UINT flags, CPoint point) {
  CSettingsPage::OnMouseMove(flags, point);
  if (Second() && (DoubleClickBox().PtInRect(point) || DeleteBox().PtInRect(point)))
    SetCursor(LoadCursor(nullptr, IDC_HAND));
}

// ---- layout and painting ----

void CConfigurationBase::OnSize(UINT type, int cx, int cy) {
  CSettingsPage::OnSize(type, cx, cy);
  // awayEdit_ is made in both generations whatever the rows, so its handle shows that the controls
  // exist. A width of 0 is skipped because the layouts compute their widths from it.
  if (awayEdit_.GetSafeHwnd() == 0 || cx == 0) return;
  if (Second()) LayoutSecondGeneration(std::min(cx, kSecondGenerationPageWidth));
  else LayoutFirstGeneration(cx);
}

namespace {

// Ignores a control that was never created, so callers needn't test for each one. It also shows
// the control, since all are made hidden.
void Place(CWnd& window, int x, int y, int w, int h) {
  if (window.GetSafeHwnd() == 0) return;
  window.MoveWindow(x, y, w, h, TRUE);
  window.ShowWindow(SW_SHOW);
}

}  // namespace

// d is the running top of the next row: each row that is present places its controls and adds its
// height, so absent rows close up.
void CConfigurationBase::LayoutFirstGeneration(int w) {
  int d = 0;
  if (rows_.autoRunSection) {
    Place(autoRunHeading_, 18, 20, w - 18, 20);
    d = 50;
    Place(autoRunBox_, 28, d, w - 28, 20);
    d += 25;
    if (autoLoginBoxMade_) {
      Place(autoLoginBox_, 28, d, w - 28, 20);
      // Rows of the group are 25 apart and the last is followed by 30: auto-run, auto-login and
      // sticky boxes lie at 50, 75 and 100, and d ends at 130.
      d += rows_.sticky ? 25 : 30;
    }
  }
  if (rows_.sticky) {
    Place(stickyBox_, 28, d, w - 28, 20);
    d += 30;
  }
  if (rows_.screenHeading) {
    Place(screenHeading_, 18, d + 20, w - 18, 20);
    d += 50;
  }
  if (rows_.position) {
    Place(positionLabel_, 28, d, w / 2 - 28, 26);
    Place(positionList_, w / 2, d, w - w / 2 - 18, 26);
    d += 31;
  }
  if (rows_.font) {
    // The button ends at d + 96, and the next heading starts at d + 81 + 20 = d + 101, so the
    // row's height counts on that heading's gap of 20.
    const int b = fontButton_.GetFitWidth();
    Place(fontLabel_, 28, d, w / 2 - 28, 26);
    Place(fontNote1_, 28, d + 30, w - 58, 20);
    Place(fontNote2_, 28, d + 50, w - 58, 20);
    Place(fontButton_, w - b - 18, d + 70, b + 10, 26);
    d += 81;
  }
  Place(actionHeading_, 18, d + 20, w - 18, 20);
  d += 50;
  Place(doubleClickLabel_, 28, d, w / 2 - 28, 26);
  Place(doubleClickList_, w / 2, d, w - w / 2 - 18, 26);
  d += 31;
  Place(awayLabel_, 28, d, w / 2 - 28, 26);
  Place(awayEdit_, w / 2, d, 50, 26);
  // The width makes the unit end at w - 18, in line with the right edge of the lists: w / 2 + 55 +
  // (w - w / 2 - 73).
  Place(awayUnit_, w / 2 + 55, d, w - w / 2 - 73, 26);
  d += 31;
  if (rows_.lock) {
    Place(lockLabel_, 28, d, w / 2 - 28, 26);
    Place(lockEdit_, w / 2, d, 50, 26);
    Place(lockUnit_, w / 2 + 55, d, w - w / 2 - 73, 26);
    d += 31;
  }
  // Takes d by reference, so each call moves the following rows down by 31. For w = 400 the label
  // runs from 28 to 300, three quarters of the width.
  const auto linkRow = [&](CUSkinLabel& label, CUSkinButton& button) {
    const int b = button.GetFitWidth();
    Place(label, 28, d, 3 * w / 4 - 28, 26);
    Place(button, w - b - 18, d, b + 10, 26);
    d += 31;
  };
  if (rows_.phoneLink) linkRow(phoneLabel_, phoneButton_);
  if (rows_.passwordLink) linkRow(passwordLabel_, passwordButton_);
  if (rows_.hotKeys) linkRow(hotKeyLabel_, hotKeyButton_);
  if (rows_.loginIds) {
    // Aligned with the hot-key button when that row is there.
    const int b = rows_.hotKeys ? hotKeyButton_.GetFitWidth() : loginIdButton_.GetFitWidth();
    Place(loginIdLabel_, 28, d, 3 * w / 4 - 28, 26);
    Place(loginIdButton_, w - b - 18, d, b + 10, 26);
    d += 31;
  }
  // Last on the page whatever the other rows, so d isn't advanced any more.
  if (rows_.hotKeyWarning) Place(hotKeyWarning_, 28, d + 20, w - 46, 74);
}

// Uses the same running top, but the two selector boxes lie at the coordinates of DoubleClickBox
// and DeleteBox. Row heights here and those figures have to be changed together.
void CConfigurationBase::LayoutSecondGeneration(int w) {
  int d = 0;
  if (rows_.autoRunSection) {
    Place(autoRunHeading_, 20, 15, w - 20, 20);
    d = 50;
    Place(autoRunBox_, 20, d, w - 20, 20);
    d += 30;
    if (autoLoginBoxMade_) {
      Place(autoLoginBox_, 20, d, w - 20, 20);
      d += 30;
    }
  }
  Place(screenHeading_, 20, d + 20, w - 20, 20);
  d += 49;
  if (rows_.font) {
    Place(fontLabel_, 20, d, 100, 26);
    Place(fontNote1_, 41, d + 36, w - 71, 20);
    Place(fontNote2_, 41, d + 52, w - 71, 20);
    const int bw = fontButton_.GetImageWidth(), bh = fontButton_.GetImageHeight();
    Place(fontButton_, w - 20 - bw, d - 2, bw, bh);
    d += 82;
  }
  Place(actionHeading_, 20, d + 20, w - 20, 20);
  d += 49;
  Place(doubleClickLabel_, 20, d, w / 2 - 35, 26);
  d += 35;
  Place(awayLabel_, 20, d, w / 2 - 20, 26);
  Place(awayEdit_, w / 2 - 4, d - 3, 64, 33);
  Place(awayUnit_, w / 2 + 70, d - 1, w - w / 2 - 88, 27);
  d += 36;
  if (rows_.fileDelete) {
    Place(fileHeading_, 20, d, w / 2 - 35, 26);
    Place(deleteLabel_, 20, d + 35, w / 2 - 35, 26);
  }
  // Puts the arrow 6 from the box's right edge and 5 below its top, the offsets TrackSelector
  // undoes when it builds its anchor.
  const auto placeArrow = [](CUSkinButton& arrow, const CRect& box) {
    if (box.IsRectEmpty()) return;
    const int bw = arrow.GetImageWidth(), bh = arrow.GetImageHeight();
    Place(arrow, box.right - 6 - bw, box.top + 5, bw, bh);
  };
  placeArrow(doubleClickArrow_, DoubleClickBox());
  placeArrow(deleteArrow_, DeleteBox());
}

// Paints only the second generation's selector boxes and bullet; the first generation uses child
// controls for everything.
void CConfigurationBase::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  if (!Second() || dc == nullptr) return;
  const CRect boxes[] = {DoubleClickBox(), DeleteBox()};
  const CString texts[] = {doubleClickText_, deleteText_};
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  for (int k = 0; k < 2; ++k) {
    const CRect& box = boxes[k];
    if (box.IsRectEmpty()) continue;
    dc->FillSolidRect(box.left, box.top, box.Width(), 1, RGB(0xDD, 0xDD, 0xDD));
    dc->FillSolidRect(box.left, box.bottom - 1, box.Width(), 1, RGB(0xDD, 0xDD, 0xDD));
    dc->FillSolidRect(box.left, box.top, 1, box.Height(), RGB(0xDD, 0xDD, 0xDD));
    dc->FillSolidRect(box.right - 1, box.top, 1, box.Height(), RGB(0xDD, 0xDD, 0xDD));
    // For a box from 195 to 378 the text gets 205 to 348. The 30 at the right keep it clear of the
    // arrow, and a longer caption ends in an ellipsis.
    CRect inner(box.left + 10, box.top, box.right - 30, box.bottom);
    dc->DrawText(texts[k], &inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  if (!bullet_.isNull() && dc->Painter() != nullptr)
    dc->Painter()->drawImage(QPoint(20, IsMainViewShownFlag() ? 197 : 167), bullet_);
}
