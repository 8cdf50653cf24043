// CUTreeView: the call items of the user menu and the own-status menu. A call asks
// first (unless Client.ini [CLIENT] CALL_QUESTION is "N") with both numbers in the
// question; the status menu opens over the own presence icons the painter drew and
// sends the chosen status with "ICN".
#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/retention_limits.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_helpers.h"
#include "common/text_resources.h"
#include "common/web_link_values.h"
#include "net/extension_numbers.h"
#include "net/phone_actions.h"
#include "net/user_phone_calls.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "org/tree_menu_items.h"
#include "org/tree_user_texts.h"
#include "org/tree_view.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"

namespace {

bool AsksBeforeCalling() {
  return ReadIniCached("CLIENT", "CALL_QUESTION", "Client.ini", "Y") != QLatin1String("N");
}

// Drops every inline picture marker ("!IMG:name!") from a status name.
CString WithoutPictureMarkers(CString text) {
  // The prefix "!IMG:" is 5 characters long, so the closing mark is sought past it: in
  // "!IMG:on!Online" it is found at 7, eight characters go and "Online" remains. Without a closing
  // mark the rest of the text goes.
  for (int start = text.indexOf(QStringLiteral("!IMG:")); start >= 0; start = text.indexOf(QStringLiteral("!IMG:"))) {
    const int end = text.indexOf(QLatin1Char('!'), start + 5);
    text.remove(start, end < 0 ? text.size() - start : end - start + 1);
  }
  return text;
}

}  // namespace

// ---- calls ----

void TreeCallSteps::RunCallCommand(UINT id, const CString& userId) {
  using namespace treemenu;
  switch (id) {
    case kOfficeCall:
      AskAndCall(userId, false);
      return;
    case kMobileCall:
      AskAndCall(userId, true);
      return;
    // The transfer items ask no question here, and the office one calls only when both numbers
    // were found.
    case kTransferOffice: {
      CString called, calling;
      ResolveExtensionNumbers(tree_.GetSafeHwnd(), userId, called, calling);
      if (!called.isEmpty() && !calling.isEmpty()) MakePhoneCall(called, calling, false);
      return;
    }
    case kTransferMobile:
      CallUserMobilePhone(userId);
      return;
    default:
      CallDynamicNumber(id, userId);
      return;
  }
}

void TreeCallSteps::AskAndCall(const CString& userId, bool mobile) {
  const CString name = ServerDatabaseStore().GetUserName(userId, GetUserNameSeparator());
  const CString question =
      mobile ? ReadSetting("CLIENT", "CELL_CALLED_MESSAGE", "Client.ini",
                           Text("ST_MAKE_CELL_CALL_MESSAGE", u"[USERNAME]님의 휴대전화로 전화를 거시겠습니까?"))
             : ReadSetting("CLIENT", "CALLED_MESSAGE", "Client.ini",
                           Text("ST_MAKE_CALL_MESSAGE", u"[USERNAME]님께 전화를 거시겠습니까?"));
  // The numbers serve the question and the check below; the call itself is placed from the user
  // id, by ClickToCallUser or CallUser.
  CString called, calling;
  if (mobile) {
    GetMobileCallNumbers(userId, called, calling);
  } else {
    ResolveExtensionNumbers(tree_.GetSafeHwnd(), userId, called, calling);
    // An office call without a calling number ends before the question; a mobile call is still
    // asked about and placed.
    if (calling.isEmpty()) return;
  }
  const CString text = FillCallQuestion(question, name, called, calling);
  // With the question turned off no box opens and the call goes straight on; otherwise any reply
  // but OK cancels it.
  if (AsksBeforeCalling() &&
      MessageBox(tree_.GetSafeHwnd(), text, GetApplicationName(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
    return;
  }
  if (mobile) {
    ClickToCallUser(userId);
  } else {
    tree_.CallUser(userId);
  }
}

// The rules' number items carry no numbers here: without a number nothing is placed.
void TreeCallSteps::CallDynamicNumber(UINT id, const CString& userId) {
  DebugLog("tree: call item %d for %s has no number\n", static_cast<int>(id), userId);
}

// ---- the own-status menu ----

int CUTreeView::ShowStatusMenu() {
  // Tests where the cursor is now, while HandleOwnStatusClick tests the click point it is given.
  // Returns 1 when the menu was opened, even if nothing was chosen.
  std::vector<CRect> ownIcons;
  for (const TreeHitArea& hit : hits_.OwnPresenceHits()) ownIcons.push_back(hit.rect);
  if (!TreeHitAreas::CursorIn(GetScrollView(), ownIcons)) return 0;
  OpenStatusMenu();
  return 1;
}

void CUTreeView::OpenStatusMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  callSteps_.BuildStatusMenu(&menu);
  const UINT id = TrackSkinnedPopupMenu(&menu, this, 0, 0, -1, CString(), CString(), 15, 1);
  // An id of 0 means the menu closed without a choice, so no status is sent.
  if (id != 0) callSteps_.RunStatusCommand(id);
}

// A left click on the signed-in user's own presence icon opens the status menu.
bool TreeCallSteps::HandleOwnStatusClick(CPoint point) {
  for (const TreeHitArea& hit : tree_.HitAreas().OwnPresenceHits()) {
    if (!hit.rect.PtInRect(point)) continue;
    tree_.OpenStatusMenu();
    return true;
  }
  return false;
}

void TreeCallSteps::BuildStatusMenu(CMenu* menu) {
  // A copy, so removing the markers below leaves the profile's labels as they are.
  CStringArray names = qv::SiteProfile().Get(&SiteProfileValues::presenceStatusLabels);
  const CString setting = ReadSetting("CLIENT", "STATUS", "Client.ini", CString());
  // Markers are removed only when STATUS is empty and NoMenuEffect holds; otherwise the names go
  // to StatusMenuEntries as they stand.
  if (setting.isEmpty() && qv::NoMenuEffect()) {
    for (CString& name : names) name = WithoutPictureMarkers(name);
  }
  for (const StatusMenuEntry& entry : StatusMenuEntries(setting, names)) {
    menu->AppendMenu(MF_STRING, entry.command, entry.text);
  }
  if (qv::SiteProfile().Get(&SiteProfileValues::treeStatusCheckMarkOff) == 0) {
    // A command of 0 means the current status has no menu item, and nothing is ticked.
    if (const UINT current = StatusMenuCommand(GetMyStatus())) {
      menu->CheckMenuItem(current, MF_BYCOMMAND | MF_CHECKED);
    }
  }
}

void TreeCallSteps::RunStatusCommand(UINT id) {
  const int status = StatusOfMenuCommand(id);
  // A negative status marks an id that is no status item.
  if (status < 0) return;
  // Called with the old and the new status before the message goes out. No result is read, so ICN
  // is sent once it returns.
  ConfirmRestartAfterOffline(QString::number(GetMyStatus()), QString::number(status));
  if (id == treemenu::kStatusAway) DebugLog("Send 3 ICN\t%s\n", QStringLiteral("2"));
  CProcessor::GetInstance().Send("ICN\t%s\t%d", GetMyUserId(), status);
}
