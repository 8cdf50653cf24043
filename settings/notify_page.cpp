/*
 * Builds the settings page for alerts and sounds, in two generations that share the stored NOTIFY
 * values but differ in controls and layout. Creation makes the labels, check boxes, choosers and
 * filter checks, and then loads the stored values into them; sizes and positions follow later from
 * OnSize. The first generation keeps its choices in drop-down lists, while the second keeps them
 * as plain texts that DrawContent paints and pop-up lists change. The text accessors hide that
 * difference, so loading and Apply work the same way for both. Changes stay on the page until
 * Apply writes them.
 */
#include "settings/notify_page.h"

#include <algorithm>

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/sound_player.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "platform/draw/draw_text.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"
#include "settings/choice_boxes.h"
#include "settings/settings_window_messages.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"

namespace {

const CString kUserMessage = QStringLiteral(u"보낸사람 + 메시지");
const CString kUser = QStringLiteral(u"보낸사람");
const CString kNothing = QStringLiteral(u"모두 보여주지 않음");
const CString kBottomRight = QStringLiteral(u"우측 하단");
const CString kCentre = QStringLiteral(u"중앙");
// Filter checks are numbered upwards from here, above the numeric ids up to 1107 that the fixed
// checks and buttons use, because the number of filters is known only at run time.
constexpr UINT kFirstFilterId = 1200;

SiteSettingsWindowValues SiteSettings() { return qv::SiteProfile().Get(&SiteProfileValues::settingsWindow); }

CString Notify(const CString& key, const CString& defaultValue) {
  return ReadSetting("NOTIFY", key, CString(), defaultValue);
}

// Only BST_CHECKED counts as Y; every other state is saved as N.
CString YesNo(CUSkinCheckBox* box) { return box->GetCheck() == BST_CHECKED ? QStringLiteral("Y") : QStringLiteral("N"); }

// The comparison is exact: an empty text or a lower-case y leaves the box unchecked, and the next
// Apply then stores N.
void Tick(CUSkinCheckBox* box, const CString& value) {
  box->SetCheck(value == QLatin1String("Y") ? BST_CHECKED : BST_UNCHECKED);
}

// Skips a control that has no window yet, so the layouts can name their member controls without
// first asking whether each was created.
void Place(CWnd& window, int x, int y, int w, int h) {
  if (window.GetSafeHwnd() == 0) return;
  window.MoveWindow(x, y, w, h, TRUE);
}

}  // namespace

// Turns the displayed text into the stored word for Apply. Text that matches neither of the two
// sender choices, including empty text, becomes NO. The shown texts act as keys here, so the
// choice lists must be built from the same constants.
CString AlertShowOfChoice(const CString& choice) {
  if (choice == kUserMessage) return QStringLiteral("USER_MESSAGE");
  if (choice == kUser) return QStringLiteral("USER");
  return QStringLiteral("NO");
}

// Turns the stored word into one of the offered texts. The number of choices decides the mapping:
// with three, USER_MESSAGE keeps its own entry and USER+MESSAGE is read as kUser; with two, only
// USER gives kUser and everything else gives kNothing. The result must be an entry of the list,
// since ChooseDisplay looks it up by text in the first generation.
CString DisplayChoiceOfAlertShow(const CString& stored, const CStringArray& choices) {
  if (choices.size() == 3) {
    if (stored == QLatin1String("USER_MESSAGE")) return kUserMessage;
    if (stored == QLatin1String("USER") || stored == QLatin1String("USER+MESSAGE")) return kUser;
    return kNothing;
  }
  return stored == QLatin1String("USER") ? kUser : kNothing;
}

// The generations share command numbers with different meanings, so the handlers test the
// generation first. For example, 1100 is the listen button in the first generation and the display
// chooser's arrow in the second, where listening is 1103. The select button is 1099 in the first
// and 1104 in the second.
BEGIN_MESSAGE_MAP(CConfigurationNotify, CSettingsPage)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_COMMAND(1099, &CConfigurationNotify::OnCommand1099)
  ON_COMMAND(1100, &CConfigurationNotify::OnCommand1100)
  ON_COMMAND(1101, &CConfigurationNotify::OnCommand1101)
  ON_COMMAND(1102, &CConfigurationNotify::OnCommand1102)
  ON_COMMAND(1103, &CConfigurationNotify::OnCommand1103)
  ON_COMMAND(1104, &CConfigurationNotify::OnCommand1104)
END_MESSAGE_MAP()

bool CConfigurationNotify::CallRows() const {
  // All three conditions must hold: first generation, the useUc switch on, and bit 0x10 set in the
  // feature mask. A mask of 0x30 passes, 0x20 does not. The second generation creates its
  // ALERT_CALL check without asking here.
  return !Second() && Switches().useUc.load() != 0 && (SiteSettings().featureMask & 0x10) != 0;
}

// The longer caption says that the display time does not apply to these alerts, so it is used only
// where useTotalAlertDelay is zero.
CString CConfigurationNotify::SystemAlertCaption() const {
  CResourceMgr& texts = GETSINGLE(CResourceMgr);
  if (qv::SiteProfile().Get(&SiteProfileValues::useTotalAlertDelay) != 0)
    return texts.GetString("ST_MESSAGE_CONFIG_NOTIFY_OTHER2", QStringLiteral(u"기타 시스템 알림 표시"));
  CString caption = texts.GetString("ST_MESSAGE_CONFIG_NOTIFY_OTHER",
                                    QStringLiteral(u"기타 시스템 알림 표시 (알림 표시 시간 설정은 적용되지 않습니다.)"));
  // Cuts the remark from the first parenthesis on. The space before it stays, so the default text
  // ends in a blank; a resource text without a parenthesis is kept whole.
  if (SiteSettings().siteVariant == 1 && caption.contains('(')) caption = caption.left(caption.indexOf('('));
  return caption;
}

// The order matters: CreateChoices may hide a label that CreateLabels has shown, and LoadValues
// needs every check and chooser to exist. A failing base class stops the creation before any
// control is made.
int CConfigurationNotify::OnCreate(LPCREATESTRUCT cs) {
  if (CSettingsPage::OnCreate(cs) == -1) return -1;
  SetWindowText(QStringLiteral(u"알림/소리"));
  pageFont_ = CGdiMgr::GetInstance().GetFont(15, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                             qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  CreateLabels();
  CreateFixedChecks();
  CreateChoices();
  CreateFilterChecks();
  LoadValues();
  return 0;
}

// Creates one fixed check and records its key and default, which LoadValues and Apply later walk
// through. The box is held by pointer, so its address stays the same when the record is moved into
// checks_. The rectangle is empty until a layout places it.
void CConfigurationNotify::AddCheck(const CString& key, const CString& defaultValue, UINT id, const CString& caption) {
  FixedCheck check{key, defaultValue, CString(), std::make_unique<CUSkinCheckBox>()};
  check.box->Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(), this, id);
  check.box->SetSkin(GetSkinImagePath(Second() ? "form_checkbox15.png" : "form_checkbox.png"), caption, 0,
                     RGB(255, 255, 255), 15, RGB(0x33, 0x33, 0x33));
  checks_.push_back(std::move(check));
}

// Decides which fixed rows exist. A row left out here is neither loaded nor written, so its stored
// setting stays as it was. The second generation must create every key its layout names, because
// that layout uses the lookup result without a null test.
void CConfigurationNotify::CreateFixedChecks() {
  // The Client.ini value, or Y without one, serves only as the default for the read in LoadValues.
  const CString buddy = ReadSetting("NOTIFY", "ALERT_BUDDY", "Client.ini", "Y");
  const CString otherSound =
      GETSINGLE(CResourceMgr).GetString("ST_MESSAGE_CONFIG_NOTIFY_SOUND_OTHER", QStringLiteral(u"기타 시스템 알림 시 소리 재생"));
  if (Second()) {
    AddCheck("ALERT_MYPART", "N", 1000, QStringLiteral(u"내부서 사용자 로그인"));
    AddCheck("ALERT_BUDDY", buddy, 1001, QStringLiteral(u"내목록 사용자 로그인"));
    AddCheck("ALERT_TALK", "Y", 1002, QStringLiteral(u"대화"));
    AddCheck("ALERT_MESSAGE", "Y", 1003, QStringLiteral(u"쪽지"));
    AddCheck("ALERT_SYSTEM", "Y", 1004, QStringLiteral(u"시스템"));
    AddCheck("SOUND_MYPART", "N", 1008, QStringLiteral(u"내부서 사용자 로그인 시 소리 재생"));
    AddCheck("SOUND_BUDDY", "Y", 1009, QStringLiteral(u"내목록 사용자 로그인 시 소리 재생"));
    AddCheck("SOUND_TALK", "Y", 1010, QStringLiteral(u"대화 수신 시 소리 재생"));
    AddCheck("SOUND_MESSAGE", "Y", 1011, QStringLiteral(u"쪽지 수신 시 소리 재생"));
    AddCheck("SOUND_SYSTEM", "Y", 1012, QStringLiteral(u"기타 시스템 알림 시 소리 재생"));
    AddCheck("ALERT_CALL", "Y", 1105, QStringLiteral(u"전화"));
    AddCheck("ALERT_TEAM", "Y", 1106, QStringLiteral(u"팀방"));
    AddCheck("ALERT_TRIBUNE", "N", 1107, QStringLiteral(u"트리뷴 공지"));
    return;
  }
  const CMessengerMgr& tabs = GETSINGLE(CMessengerMgr);
  AddCheck("ALERT_MYPART", "N", 1000, QStringLiteral(u"내부서 사용자 로그인 시 알림 표시"));
  AddCheck("ALERT_BUDDY", buddy, 1001, QStringLiteral(u"내목록 사용자 로그인 시 알림 표시"));
  // The talk and message rows depend on the main functions 1 and 2. The first layout closes the
  // gap when they are absent.
  if (tabs.UsesMainFunction(1)) AddCheck("ALERT_TALK", "Y", 1002, QStringLiteral(u"대화 수신 시 알림 표시"));
  if (tabs.UsesMainFunction(2)) AddCheck("ALERT_MESSAGE", "Y", 1003, QStringLiteral(u"쪽지 수신 시 알림 표시"));
  AddCheck("ALERT_SYSTEM", "Y", 1004, SystemAlertCaption());
  AddCheck("SOUND_MYPART", "N", 1008, QStringLiteral(u"내부서 사용자 로그인 시 소리 재생"));
  AddCheck("SOUND_BUDDY", "Y", 1009, QStringLiteral(u"내목록 사용자 로그인 시 소리 재생"));
  if (tabs.UsesMainFunction(1)) AddCheck("SOUND_TALK", "Y", 1010, QStringLiteral(u"대화 수신 시 소리 재생"));
  if (tabs.UsesMainFunction(2)) AddCheck("SOUND_MESSAGE", "Y", 1011, QStringLiteral(u"쪽지 수신 시 소리 재생"));
  AddCheck("SOUND_SYSTEM", "Y", 1012, otherSound);
  if (CallRows()) {
    AddCheck("ALERT_CALL", "Y", 1014, QStringLiteral(u"전화 알림 수신 시 알림 표시"));
    AddCheck("SOUND_CALL", "Y", 1015, QStringLiteral(u"전화 알림 수신 시 소리 재생"));
  }
}

// Runs before CreateChoices, because it shows every label and would otherwise bring back a
// position label hidden there.
void CConfigurationNotify::CreateLabels() {
  const struct {
    CUSkinLabel* label;
    const char16_t* text;
    int size;
    bool bold;
    Gdiplus::ARGB colour;
  } labels[] = {{&alertHeading_, u"알림 선택", 17, true, 0xFF333333},
                {&showHeading_, u"알림 표시", 17, true, 0xFF333333},
                {&soundHeading_, u"알림 소리", 17, true, 0xFF333333},
                {&displayLabel_, u"알림 표시 방식", 15, false, 0xFF000000},
                {&positionLabel_, u"알림 표시 위치", 15, false, 0xFF000000},
                {&delayLabel_, u"알림 표시 시간 설정", 15, false, 0xFF333333},
                {&delayUnit_, u"초", 15, false, 0xFF333333},
                {&soundLabel_, u"알림 소리 선택", 15, false, 0xFF000000}};
  for (const auto& l : labels) {
    l.label->CreateLabel(CRect(), this, 0xFFFFFFFF, l.colour, l.size, 0, l.bold ? TRUE : FALSE, CString());
    l.label->SetText(QString::fromUtf16(l.text));
    l.label->ShowWindow(SW_SHOW);
  }
}

void CConfigurationNotify::CreateChoices() {
  // Only an exact N removes the choice with the message text; a missing or different value keeps
  // all three entries. The resulting count also steers DisplayChoiceOfAlertShow.
  const bool nameAndMessage = CDBEmulator::GetInstance().GetConfigValue("USE_NOTIFY_NAME_MESSAGE") != QLatin1String("N");
  displayChoices_ = nameAndMessage ? CStringArray{kUserMessage, kUser, kNothing} : CStringArray{kUser, kNothing};
  positionChoices_ = {kBottomRight, kCentre};
  ListSoundFiles(sounds_);
  const bool positionShown = SiteSettings().showsAlertPosition != 0;
  if (!Second()) {
    const struct {
      CUDropDownList* list;
      UINT id;
      const CStringArray* items;
    } lists[] = {{&displayList_, ID_NOTIFY_DISPLAY, &displayChoices_},
                 {&positionList_, ID_NOTIFY_POSITION, &positionChoices_},
                 {&soundList_, ID_NOTIFY_SOUND, &sounds_}};
    for (const auto& l : lists) {
      l.list->Create(CString(), WS_CHILD | WS_VISIBLE, CRect(), this, l.id);
      l.list->SetSkin(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                      GetSkinImagePath("form_select_box_disable.png"), 16, RGB(0, 0, 0));
      for (const CString& item : *l.items) l.list->AddItem(CString(), item);
      // Preselects the first entry so that something is chosen even if LoadValues finds no match,
      // as with a stored sound whose file is gone. Apply would then save that first entry.
      if (!l.items->isEmpty()) l.list->SetCurSel(0);
    }
    // The list is hidden but still filled and loaded, so in the first generation Apply writes back
    // the position that was read: RB stays RB and MID stays MID.
    if (!positionShown) {
      positionLabel_.ShowWindow(SW_HIDE);
      positionList_.ShowWindow(SW_HIDE);
    }
  } else {
    const struct {
      CUSkinButton* button;
      UINT id;
    } boxes[] = {{&displayButton_, 1100}, {&positionButton_, 1101}, {&soundButton_, 1102}};
    for (const auto& b : boxes) {
      b.button->Create(CString(), WS_CHILD | WS_VISIBLE, CRect(), this, b.id);
      b.button->SetSkin(GetSkinImagePath("msg_btn_dropdown2.png"), RGB(255, 255, 255), 0, 16, TRUE);
    }
    // value(0) gives an empty text when no sound file was found, where indexing an empty list
    // would be invalid.
    soundText_ = sounds_.value(0);
    if (!positionShown) {
      positionLabel_.ShowWindow(SW_HIDE);
      positionButton_.ShowWindow(SW_HIDE);
      // Emptying the choices is what switches the position off in the second generation:
      // LoadValues skips choosing one and OnCommand1101 opens no list.
      positionChoices_.clear();
      positionBox_ = CRect();
    }
  }
  // This edit is created after all fixed checks, and OnSize relies on that order when it takes the
  // edit's window as the sign that a layout may run.
  delayEdit_.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(), this, ID_NOTIFY_DELAY);
  delayEdit_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                        GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), 0, Second() ? 16 : 15,
                        Second() ? 0 : 1, FALSE, CString(), RGB(0x99, 0x99, 0x99), 255, 0, FALSE, RGB(255, 255, 255),
                        FALSE);
  if (Second()) delayEdit_.SetLeftMargin(15);
  // Created without WS_VISIBLE, so it appears only if the site offers it and a user id is known at
  // this moment.
  selectButton_.Create(QStringLiteral(u"알림 선택"), WS_CHILD, CRect(), this, Second() ? 1104 : 1099);
  selectButton_.SetSkin(GetSkinImagePath("pop_btn_gray2.png"), RGB(255, 255, 255), RGB(255, 255, 255), 15, TRUE);
  if (SiteSettings().showsNotifySelect != 0 && !GetMyUserId().isEmpty()) selectButton_.ShowWindow(SW_SHOW);
  listenButton_.Create(QStringLiteral(u"듣기"), WS_CHILD | WS_VISIBLE, CRect(), this, Second() ? 1103 : 1100);
  listenButton_.SetSkin(GetSkinImagePath("form_btn_white.png"), RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 15, TRUE);
}

// Makes two boxes per filter, first all alerts and then all sounds. With three filters the alerts
// get 1200 to 1202 and the sounds 1203 to 1205. Both vectors keep the filter order, so index k
// means the same filter in each; loading and saving depend on that.
void CConfigurationNotify::CreateFilterChecks() {
  const CString alertText = GETSINGLE(CResourceMgr).GetString("ST_MESSAGE_CONFIG_NOTIFY_CUSTOM", QStringLiteral(u" 수신 시 알림 표시"));
  UINT id = kFirstFilterId;
  const std::vector<NOTIFICATION_FILTER> filters = GetNotificationFilters();
  for (int pass = 0; pass < 2; ++pass) {
    for (const NOTIFICATION_FILTER& filter : filters) {
      auto box = std::make_unique<CUSkinCheckBox>();
      box->Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(), this, id++);
      box->SetSkin(GetSkinImagePath(Second() ? "form_checkbox15.png" : "form_checkbox.png"),
                   filter.item + (pass == 0 ? alertText : QStringLiteral(u" 수신 시 소리 재생")), 0, RGB(255, 255, 255),
                   15, RGB(0x33, 0x33, 0x33));
      (pass == 0 ? filterAlerts_ : filterSounds_).push_back(std::move(box));
    }
  }
}

// Searches by key and returns null for a row that was not created. The pointer refers into
// checks_, so it should not be kept across a later AddCheck.
CConfigurationNotify::FixedCheck* CConfigurationNotify::Fixed(const CString& key) {
  for (FixedCheck& check : checks_)
    if (check.key == key) return &check;
  return nullptr;
}

CUSkinCheckBox* CConfigurationNotify::Check(const CString& key) {
  FixedCheck* check = Fixed(key);
  return check != nullptr ? check->box.get() : nullptr;
}

CString CConfigurationNotify::CheckCaption(const CString& key) {
  CUSkinCheckBox* box = Check(key);
  return box != nullptr ? box->Caption() : CString();
}

// Fills every control from the stored settings, using the defaults recorded by AddCheck. It must
// come last in the creation, since it selects among choices that have to be there already.
void CConfigurationNotify::LoadValues() {
  for (FixedCheck& check : checks_) {
    check.value = Notify(check.key, check.defaultValue);
    Tick(check.box.get(), check.value);
  }
  // The Client.ini value, or USER without one, is the default for this read, so a setting of the
  // user's own takes precedence.
  alertShow_ = Notify("ALERT_SHOW", ReadSetting("NOTIFY", "ALERT_SHOW", "Client.ini", "USER"));
  ChooseDisplay(DisplayChoiceOfAlertShow(alertShow_, displayChoices_));
  alertPosition_ = Notify("ALERT_POSITION", "RB");
  // Anything other than RB is shown as the centre.
  if (!positionChoices_.isEmpty()) ChoosePosition(alertPosition_ == QLatin1String("RB") ? kBottomRight : kCentre);
  alertDelay_ = Notify("ALERT_DELAY", "60");
  delayEdit_.SetText(alertDelay_);
  sound_ = Notify("SOUND", "Alert.wav");
  // A sound that is no longer among the files is not chosen; the preselected first file stays on
  // display, while sound_ keeps the loaded name until Apply.
  if (!sound_.isEmpty() && sounds_.contains(sound_)) ChooseSound(sound_);
  const std::vector<NOTIFICATION_FILTER> filters = GetNotificationFilters();
  // The filters are fetched again and matched to the boxes by index, so their order must not have
  // changed since creation. The second bound keeps a list that has grown from reaching past the
  // boxes; testing the alerts is enough because both vectors have equal length.
  for (size_t k = 0; k < filters.size() && k < filterAlerts_.size(); ++k) {
    Tick(filterAlerts_[k].get(), Notify("ALERT_" + filters[k].key, "Y"));
    Tick(filterSounds_[k].get(), Notify("SOUND_" + filters[k].key, "Y"));
  }
}

CString CConfigurationNotify::DisplayText() const {
  return Second() ? displayText_ : displayList_.GetItemText(displayList_.GetCurSel());
}

// The second generation stores the text itself; the first looks up its index in the list, which is
// -1 for a text that is not offered. The repaint is needed because the second generation draws the
// text on the page.
void CConfigurationNotify::ChooseDisplay(const CString& text) {
  if (Second()) displayText_ = text;
  else displayList_.SetCurSel(static_cast<int>(displayChoices_.indexOf(text)));
  Invalidate();
}

CString CConfigurationNotify::PositionText() const {
  return Second() ? positionText_ : positionList_.GetItemText(positionList_.GetCurSel());
}

void CConfigurationNotify::ChoosePosition(const CString& text) {
  if (Second()) positionText_ = text;
  else positionList_.SetCurSel(static_cast<int>(positionChoices_.indexOf(text)));
  Invalidate();
}

CString CConfigurationNotify::SoundText() const {
  return Second() ? soundText_ : soundList_.GetItemText(soundList_.GetCurSel());
}

void CConfigurationNotify::ChooseSound(const CString& text) {
  if (Second()) soundText_ = text;
  else soundList_.SetCurSel(static_cast<int>(sounds_.indexOf(text)));
  Invalidate();
}

bool CConfigurationNotify::SelectButtonShown() const { return selectButton_.IsWindowVisible() != FALSE; }

// Writes every value the page holds, changed or not, and reports that no restart is needed. It
// reads the choices through the text accessors, so both generations take the same path.
int CConfigurationNotify::Apply() {
  for (FixedCheck& check : checks_) {
    check.value = YesNo(check.box.get());
    WriteSetting("NOTIFY", check.key, check.value);
  }
  alertShow_ = AlertShowOfChoice(DisplayText());
  WriteSetting("NOTIFY", "ALERT_SHOW", alertShow_);
  // Only the centre text gives MID; any other text, empty included, is stored as RB.
  alertPosition_ = PositionText() == kCentre ? QStringLiteral("MID") : QStringLiteral("RB");
  WriteSetting("NOTIFY", "ALERT_POSITION", alertPosition_);
  const CString delay = delayEdit_.GetText();
  // An emptied field writes nothing, so the earlier delay remains in the settings.
  if (!delay.isEmpty()) {
    alertDelay_ = delay;
    WriteSetting("NOTIFY", "ALERT_DELAY", alertDelay_);
  }
  // Without a chosen sound the stored name is left alone, for instance when the second generation
  // found no sound files.
  if (!SoundText().isEmpty()) {
    sound_ = SoundText();
    WriteSetting("NOTIFY", "SOUND", sound_);
  }
  const std::vector<NOTIFICATION_FILTER> filters = GetNotificationFilters();
  for (size_t k = 0; k < filters.size() && k < filterAlerts_.size(); ++k) {
    const CString alert = YesNo(filterAlerts_[k].get());
    const CString sound = YesNo(filterSounds_[k].get());
    WriteSetting("NOTIFY", "ALERT_" + filters[k].key, alert);
    WriteSetting("NOTIFY", "SOUND_" + filters[k].key, sound);
    // Hands over the same pair as numbers besides writing it: an alert of Y with a sound of N
    // becomes 1 and 0.
    SetNotificationFilterSwitches(filters[k].key, alert == QLatin1String("Y") ? 1 : 0,
                                  sound == QLatin1String("Y") ? 1 : 0);
  }
  return kApplyNoRestart;
}

// Plays the sound currently chosen on the page, even before Apply, so a user can hear it first.
// With no choice it does nothing.
void CConfigurationNotify::OnPlaySound() {
  const CString name = SoundText();
  if (name.isEmpty()) return;
  PlaySoundFile(GetSoundsFolder() + "\\" + name);
}

// The chooser of system-notification kinds belongs to the alerts: a new window per press.
void CConfigurationNotify::OpenSystemNotifySelect() { OpenSystemNotifySelectWindow(); }

void CConfigurationNotify::OnCommand1099() {
  if (!Second()) OpenSystemNotifySelect();
}
void CConfigurationNotify::OnCommand1100() {
  if (Second()) TrackBox(displayButton_, displayBox_, 153, displayChoices_, &displayText_);
  else OnPlaySound();
}
void CConfigurationNotify::OnCommand1101() {
  // The test for an empty list keeps a position that the site does not offer from being chosen.
  if (Second() && !positionChoices_.isEmpty()) TrackBox(positionButton_, positionBox_, 153, positionChoices_, &positionText_);
}
void CConfigurationNotify::OnCommand1102() {
  if (Second()) TrackBox(soundButton_, soundBox_, 83, sounds_, &soundText_);
}
void CConfigurationNotify::OnCommand1103() {
  if (Second()) OnPlaySound();
}
void CConfigurationNotify::OnCommand1104() {
  if (Second()) OpenSystemNotifySelect();
}

// Opens the pop-up list at the arrow button and lets it change the given text in place. A true
// result repaints the page to show the new text; the setting itself waits for Apply.
void CConfigurationNotify::TrackBox(CUSkinButton& button, const CRect&, int widenLeft, const CStringArray& items,
                                    CString* text) {
  if (TrackChoiceList(this, button, widenLeft, items, text)) Invalidate();
}

// In the second generation a click inside a painted box does the same as its arrow button, by
// calling the same handler. An empty rectangle contains no point, so a box without an area never
// reacts.
void CConfigurationNotify::OnLButtonDown(UINT flags, CPoint point) {
  CSettingsPage::OnLButtonDown(flags, point);
  if (!Second()) return;
  if (displayBox_.PtInRect(point)) OnCommand1100();
  else if (positionBox_.PtInRect(point)) OnCommand1101();
  else if (soundBox_.PtInRect(point)) OnCommand1102();
}

void CConfigurationNotify::OnMouseMove(UINT flags, CPoint point) {
  CSettingsPage::OnMouseMove(flags, point);
  if (Second() && (displayBox_.PtInRect(point) || positionBox_.PtInRect(point) || soundBox_.PtInRect(point)))
    SetCursor(LoadCursor(nullptr, IDC_HAND));
}

// Dropping the filter boxes also empties the vector that bounds the filter loop in Apply, so no
// filter setting is written from boxes that are gone.
void CConfigurationNotify::OnDestroy() {
  CSettingsPage::OnDestroy();
  filterAlerts_.clear();
  filterSounds_.clear();
}

// Sizes that arrive before the controls exist, or with no width, are ignored. Once the delay edit
// has a window the fixed checks exist too, which the second layout needs. That layout also works
// with a capped width, so a wider frame does not stretch it.
void CConfigurationNotify::OnSize(UINT type, int cx, int cy) {
  CSettingsPage::OnSize(type, cx, cy);
  if (delayEdit_.GetSafeHwnd() == 0 || cx == 0) return;
  if (Second()) LayoutSecondGeneration(std::min(cx, kSecondGenerationPageWidth), cy);
  else LayoutFirstGeneration(cx, cy);
}

// Asks the frame for more room when the content does not fit. With y at 500 the page needs 635, so
// a height of 600 triggers the request and 635 does not. A height of zero is no real size and is
// passed over.
void CConfigurationNotify::AskForHeight(int cy, int y) {
  if (cy == 0 || cy >= y + 135) return;
  AskFrameToGrow(1, y + 135);
}

// Stacks the rows from top to bottom, with y as the next free position, so optional rows move
// everything below them. With four alert rows, two filters and useUc off, y runs from 50 to 150
// and then 200; the system row sits at 200 and the select button at 230.
void CConfigurationNotify::LayoutFirstGeneration(int cx, int cy) {
  const int h = cx / 2;
  const bool uc = Switches().useUc.load() != 0;
  const auto place = [&](const char* key, int& y, int width, int step) {
    // A check that was not created takes no height, so the next row moves up into its place.
    if (CUSkinCheckBox* box = Check(key)) {
      Place(*box, 28, y, width, 20);
      y += step;
    }
  };
  Place(alertHeading_, 18, 20, cx - 18, 20);
  int y = 50;
  for (const char* key : {"ALERT_MYPART", "ALERT_BUDDY", "ALERT_TALK", "ALERT_MESSAGE"}) place(key, y, cx - 156, 25);
  for (auto& box : filterAlerts_) {
    Place(*box, 28, y, cx - 56, 20);
    y += 25;
  }
  // The wider step of 30 closes the group. With useUc on, the call row is expected to follow, so
  // the system row advances by the normal 25.
  place("ALERT_SYSTEM", y, cx - 56, uc ? 25 : 30);
  if (uc) place("ALERT_CALL", y, cx - 56, 30);
  Place(selectButton_, cx - 128, y, 100, 30);
  y += 30;
  Place(showHeading_, 18, y + 10, cx - 18, 20);
  y += 40;
  Place(displayLabel_, 28, y, h - 28, 16);
  // The list starts at half the width and leaves a margin of 28: for cx of 400 it covers 200 to
  // 372. Being taller than its label, it starts 6 higher to look centred on it.
  Place(displayList_, h, y - 6, cx - h - 28, 30);
  y += 30;
  // Must ask the same site value as CreateChoices, so that hidden controls leave no gap.
  if (SiteSettings().showsAlertPosition != 0) {
    Place(positionLabel_, 28, y, h - 28, 20);
    Place(positionList_, h, y - 6, cx - h - 28, 26);
    y += 25;
  }
  Place(delayLabel_, 28, y, h - 28, 26);
  Place(delayEdit_, h, y, 50, 26);
  Place(delayUnit_, h + 55, y, cx - h - 73, 26);
  y += 20;
  Place(soundHeading_, 18, y + 20, cx - 18, 20);
  y += 50;
  Place(soundLabel_, 28, y, h - 28, 24);
  // Leaves room for the listen button: for cx of 400 the list ends at 310 and the button covers
  // 312 to 372.
  Place(soundList_, h, y, cx - h - 90, 26);
  Place(listenButton_, cx - 88, y, 60, 26);
  y += 40;
  for (const char* key : {"SOUND_MYPART", "SOUND_BUDDY", "SOUND_TALK", "SOUND_MESSAGE"}) place(key, y, cx - 56, 25);
  for (auto& box : filterSounds_) {
    Place(*box, 28, y, cx - 56, 20);
    y += 25;
  }
  place("SOUND_SYSTEM", y, cx - 56, uc ? 25 : 30);
  if (uc) place("SOUND_CALL", y, cx - 56, 30);
  AskForHeight(cy, y);
}

// Places the upper alert checks at fixed heights and runs y only from the display section on. The
// checks are used without a null test, so each key named here must be created by CreateFixedChecks
// for this generation.
void CConfigurationNotify::LayoutSecondGeneration(int cx, int cy) {
  const int h = cx / 2;
  Place(alertHeading_, 18, 20, cx - 18, 20);
  int x = 28;
  for (const char* key : {"ALERT_TALK", "ALERT_MESSAGE", "ALERT_TEAM", "ALERT_SYSTEM", "ALERT_CALL"}) {
    CUSkinCheckBox* box = Check(key);
    // The checks flow in one row by the width of their captions: a first box 60 wide at 28 puts
    // the second at 108. Nothing wraps, so longer captions push the later ones to the right.
    const int w = box->GetFitWidth();
    Place(*box, x, 50, w, 20);
    x += w + 20;
  }
  CUSkinCheckBox* myPart = Check("ALERT_MYPART");
  Place(*myPart, 28, 75, myPart->GetFitWidth(), 20);
  CUSkinCheckBox* buddy = Check("ALERT_BUDDY");
  Place(*buddy, 28 + myPart->GetFitWidth() + 30, 75, buddy->GetFitWidth(), 20);
  CUSkinCheckBox* tribune = Check("ALERT_TRIBUNE");
  Place(*tribune, 28, 100, tribune->GetFitWidth(), 20);
  Place(selectButton_, cx - 128, 110, 100, 30);
  Place(showHeading_, 18, 150, cx - 18, 20);
  int y = 180;
  Place(displayLabel_, 28, y, h - 28, 16);
  y += 30;
  if (SiteSettings().showsAlertPosition != 0) {
    Place(positionLabel_, 28, y + 3, h - 28, 20);
    y += 33;
  }
  Place(delayLabel_, 28, y + 2, h - 28, 24);
  Place(delayEdit_, h, y - 1, 50, 30);
  Place(delayUnit_, h + 55, y + 2, cx - h - 73, 24);
  y += 44;
  Place(soundHeading_, 18, y + 20, cx - 18, 20);
  y += 50;
  Place(soundLabel_, 28, y - 2, h - 28, 24);
  Place(listenButton_, cx - 81, y - 2, 61, 26);
  y += 38;
  for (const char* key : {"SOUND_MYPART", "SOUND_BUDDY", "SOUND_TALK", "SOUND_MESSAGE"}) {
    Place(*Check(key), 28, y, cx - 56, 20);
    y += 25;
  }
  for (auto& box : filterSounds_) {
    Place(*box, 28, y, cx - 56, 20);
    y += 25;
  }
  Place(*Check("SOUND_SYSTEM"), 28, y, cx - 56, 20);
  y += 30;
  // The filters' alert checks follow their sound checks.
  for (auto& box : filterAlerts_) {
    Place(*box, 28, y, cx - 56, 20);
    y += 25;
  }
  const struct {
    CUSkinButton* button;
    const CRect* box;
  } boxes[] = {{&displayButton_, &displayBox_}, {&positionButton_, &positionBox_}, {&soundButton_, &soundBox_}};
  for (const auto& b : boxes) {
    // An empty rectangle, such as the position's when the site does not offer it, leaves its
    // button unplaced.
    if (b.box->IsRectEmpty()) continue;
    const int bw = b.button->GetImageWidth(), bh = b.button->GetImageHeight();
    // The arrow sits inside the right edge with a margin of 6: a box ending at 372 and an image 20
    // wide put it at 346.
    Place(*b.button, b.box->right - bw - 6, b.box->top + 5, bw, bh);
  }
  AskForHeight(cy, y);
}

// Paints the chosen texts for the second generation only; the first shows them in its list
// controls. The texts are read at each paint, so changing one needs an Invalidate to become
// visible.
void CConfigurationNotify::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  if (!Second() || dc == nullptr) return;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  dc->SelectObject(pageFont_);
  const struct {
    const CRect* box;
    const CString* text;
  } boxes[] = {{&displayBox_, &displayText_}, {&positionBox_, &positionText_}, {&soundBox_, &soundText_}};
  for (const auto& b : boxes) DrawChoiceBox(dc, *b.box, *b.text);
}
