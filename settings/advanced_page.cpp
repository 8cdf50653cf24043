/*
 * Shows the advanced options in one list and writes back what the user changed. OnCreate builds
 * the options, fills the list from them and keeps them in options_ as the baseline. Apply reads
 * each row's current text from the list by its key, compares it with that baseline, writes the
 * differences, and then notifies the windows concerned. Its result tells the caller whether a
 * restart is needed.
 */
#include "settings/advanced_page.h"

#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/window_openers.h"
#include "org/tree_messages.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"

BEGIN_MESSAGE_MAP(CConfigurationOther, CSettingsPage)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

int CConfigurationOther::OnCreate(LPCREATESTRUCT cs) {
  if (CSettingsPage::OnCreate(cs) == -1) return -1;
  SetWindowText(QStringLiteral(u"고급"));
  list_.Create(QStringLiteral(u"고급설정 목록"), CRect(), this, ID_ADVANCED_LIST, RGB(255, 255, 255),
               generation_ == 2 ? "scrollbar_alpha.png" : "scrollbar_white.png", TRUE, FALSE, FALSE, FALSE, 16);
  list_.SetWindowText(QStringLiteral(u"고급목록"));
  // These values, already without their marks, are what IsOptionChanged compares with later, so
  // they must come from the same build that fills the list.
  options_ = BuildAdvancedOptions(generation_, CurrentAdvancedOptionSwitches());
  for (const CONFIGURATION_OPTION& option : options_)
    list_.AddJoinedRow(option.configKey, option.fileName, option.label, option.choices, option.value, option.mark);
  list_.RequestRedraw(FALSE);
  return 0;
}

void CConfigurationOther::OnSize(UINT type, int cx, int cy) {
  CSettingsPage::OnSize(type, cx, cy);
  // A size message can arrive before OnCreate has made the list.
  if (list_.GetSafeHwnd() == 0) return;
  list_.MoveWindow(19, 21, cx - 38, cy - 42, TRUE);
  list_.RequestRedraw(FALSE);
  // The second generation's 400-pixel window cuts its longer labels ("내목록/조직도 탭에
  // 각 그룹(부서)별 사용자 수를 표시합니다."): the frame grows until they stand whole, the
  // page 38 wider than its list and the frame's borders besides.
  if (generation_ == 2 && cx > 0) {
    // The 38 is the 19 pixel margin on each side of the list. If the labels need 420 pixels,
    // needed is 458; in a page 400 wide that asks the frame for 460.
    const int needed = list_.WidthForWholeLabels() + 38;
    if (needed > cx) AskFrameToGrow(0, needed + 2);
  }
}

void CConfigurationOther::OnDestroy() {
  CSettingsPage::OnDestroy();
  options_.clear();
}

// Draws a one pixel frame just outside the list. For a 400 by 300 client area the frame starts at
// 18, 20 and measures 364 by 260, and OnSize puts the list at 19, 21 with 362 by 258. Change both
// together, or the list will cover the frame or leave a gap.
void CConfigurationOther::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  if (dc == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const COLORREF edge = RGB(0x99, 0x99, 0x99);
  const int x = 18, y = 20, w = client.Width() - 36, h = client.Height() - 40;
  dc->FillSolidRect(x, y, w, 1, edge);
  dc->FillSolidRect(x, y + h - 1, w, 1, edge);
  dc->FillSolidRect(x, y, 1, h, edge);
  dc->FillSolidRect(x + w - 1, y, 1, h, edge);
}

// Compares without marks, because options_ holds plain values: "[D]Y" against a stored "Y" is no
// change. A key that is not among the options counts as changed.
int CConfigurationOther::IsOptionChanged(const CString& configKey, const CString& text) const {
  CString plain = text;
  if (plain.startsWith(QLatin1String("[D]"))) plain = plain.mid(3);
  if (plain.startsWith(QLatin1String("[H]"))) plain = plain.mid(3);
  for (const CONFIGURATION_OPTION& option : options_)
    if (option.configKey == configKey) return plain != option.value ? 1 : 0;
  return 1;
}

void CConfigurationOther::Write(const CONFIGURATION_OPTION& option, const CString& value) {
  if (option.fileName == QLatin1String("CDBEmulator")) {
    CDBEmulator::GetInstance().SetConfigValue(option.configKey, value);
    return;
  }
  // Ini keys have the form "SECTION/KEY"; the settings table branch above returns first because
  // its keys have no slash.
  const qsizetype slash = option.configKey.indexOf('/');
  WriteUserIni(option.configKey.left(slash), option.configKey.mid(slash + 1), value, option.fileName);
}

void CConfigurationOther::RedrawTrees() {
  // A tree whose window does not exist is skipped, and the redraw is posted, so Apply does not
  // wait for it.
  for (RegisteredWindow tree : {RegisteredWindow::kBuddyTree, RegisteredWindow::kOrganizationTree})
    if (const HWND hwnd = RegisteredWindowHandle(tree)) ::PostMessage(hwnd, UM_TREE_REDRAW, 0, 0);
}

// Only what the user changed is written, and without its mark: writing every row with
// its mark would freeze the installed defaults and locks into the user's own copy.
int CConfigurationOther::Apply() {
  bool restart = false, quickMenuChanged = false, treeCountChanged = false, bannerChanged = false;
  CString quickMenu;
  for (const CONFIGURATION_OPTION& option : options_) {
    // Looked up by key, so the result does not depend on the row's position in the list.
    const CString value = list_.GetColumn5ByKey(option.configKey);
    if (IsOptionChanged(option.configKey, value) == 0) continue;
    Write(option, value);
    if (AdvancedOptionNeedsRestart(generation_, option.configKey)) restart = true;
    if (option.configKey == QLatin1String("CLIENT/USE_QUICK_MENU")) {
      quickMenuChanged = true;
      quickMenu = value;
    }
    if (option.configKey == QLatin1String("CLIENT/USE_TREE_COUNT")) treeCountChanged = true;
    if (option.configKey == QLatin1String("CLIENT/USE_BANNER")) bannerChanged = true;
  }
  // Posted after the loop, when every changed value has been written, so the main window does not
  // act on half-saved settings.
  if (quickMenuChanged)
    ::PostMessage(GETSINGLE(CMessengerMgr).GetMainWnd(), UM_QUICKMENU_STATE, quickMenu == QLatin1String("Y") ? 1 : 0, 0);
  // In generation 1 a banner change already asks for a restart, so the tree redraw is left out
  // when both changed.
  if (treeCountChanged && !(generation_ != 2 && bannerChanged)) RedrawTrees();
  if (generation_ != 2) {
    // The menu effect is set from the list whether or not it changed, and so takes effect at once.
    // If the row is not on the page, the setting is left alone.
    for (const CONFIGURATION_OPTION& option : options_)
      if (option.configKey == QLatin1String("CLIENT/DO_NOT_USE_MENU_EFFECT"))
        qv::SetNoMenuEffect(list_.GetColumn5ByKey(option.configKey) == QLatin1String("Y"));
  }
  return restart ? kApplyRestart : kApplyNoRestart;
}
