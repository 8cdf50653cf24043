// The alarm tab's actions: the sort menu, the row menu and its commands, the
// confirmed deletes and the read-all, and the unread line with the tab's count.
// The actions change the store and tell the server; the list changes when the
// store reports the change back.
#include "alerts/sub_alarm_view.h"
#include "common/alert_box.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "common/window_factory.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "notes/box/note_list_menu.h"
#include "notes/box/sub_message_view.h"
#include "notes/lists/alarm_open_rule.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"

namespace {

const char kSortKey[] = "NOTIFY_SORT";

bool BadgeSwitchOn() { return IsMobilePushCountOn(); }
bool DeviceSyncOn() { return Switches().useMobile.load() != 0; }

struct SortChoice {
  UINT id;
  int mode;
};
const SortChoice kSortChoices[] = {{ID_ALARM_SORT_DATE, ALARM_SORT_DATE},
                                   {ID_ALARM_SORT_UNREAD, ALARM_SORT_UNREAD},
                                   {ID_ALARM_SORT_BOOKMARK, ALARM_SORT_BOOKMARK}};

}  // namespace

// ---- the sort menu ----

void CSubAlarmView::BuildSortMenu(CMenu& menu) const {
  menu.AppendMenu(MF_STRING, ID_ALARM_SORT_DATE, QStringLiteral("날짜순"));
  menu.AppendMenu(MF_STRING, ID_ALARM_SORT_UNREAD, QStringLiteral("읽지 않은 알림 우선순"));
  if (qv::SiteProfile().Get(&SiteProfileValues::noteBookmarks) != 0)
    menu.AppendMenu(MF_STRING, ID_ALARM_SORT_BOOKMARK, QStringLiteral("북마크(!IMG:msg_list_icon_pop_bookmark.png!)알림"));
  for (const SortChoice& choice : kSortChoices)
    if (choice.mode == sortMode_.load()) menu.CheckMenuItem(choice.id, MF_BYCOMMAND | MF_CHECKED);
}

void CSubAlarmView::OnSortMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  BuildSortMenu(menu);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, kMeasuredMenuWidth, CString(), CString(), 0, 0);
  if (chosen != 0) RunSortCommand(chosen);
}

void CSubAlarmView::ReloadForSortChange() {
  ResetPage();
  reloadPending_ = false;
  Request(ALARM_LOAD_RELOAD);
}

// Choosing the bookmark order from another order lists bookmarked alarms first;
// choosing it again reverses the bookmark order.
void CSubAlarmView::RunSortCommand(UINT id) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString stored = store.GetConfigValue(QLatin1String(kSortKey));
  if (id == ID_ALARM_SORT_DATE || id == ID_ALARM_SORT_UNREAD) {
    const int mode = id == ID_ALARM_SORT_DATE ? ALARM_SORT_DATE : ALARM_SORT_UNREAD;
    sortMode_ = mode;
    if (stored == QString::number(mode)) return;
    store.SetConfigValue(QLatin1String(kSortKey), QString::number(mode));
    ReloadForSortChange();
  } else if (id == ID_ALARM_SORT_BOOKMARK) {
    sortMode_ = ALARM_SORT_BOOKMARK;
    if (stored != QLatin1String("8")) sortAscending_ = 1;
    if (bookmarkSortKey_ == QLatin1String("BookMark")) {
      sortAscending_ = sortAscending_.load() == 0 ? 1 : 0;
    } else {
      bookmarkSortKey_ = QStringLiteral("BookMark");
      sortAscending_ = 0;
    }
    store.SetConfigValue(QLatin1String(kSortKey), QStringLiteral("8"));
    ReloadForSortChange();
  }
}

// ---- the row menu ----

void CSubAlarmView::BuildRowMenu(CMenu& menu) const {
  LoadMessageListMenu(menu);
  menu.RemoveMenu(ID_NOTE_REPLY, MF_BYCOMMAND);
  menu.RemoveMenu(2, MF_BYPOSITION);
  if (BadgeSwitchOn()) menu.RemoveMenu(ID_NOTE_MARK_UNREAD, MF_BYCOMMAND);
}

LRESULT CSubAlarmView::OnRowMenu(WPARAM, LPARAM) {
  CMenu menu;
  menu.CreatePopupMenu();
  BuildRowMenu(menu);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, kMeasuredMenuWidth, CString(), CString(), 0, 0);
  if (chosen != 0) RunRowCommand(chosen);
  return 0;
}

void CSubAlarmView::RunRowCommand(UINT id) {
  CStringArray ids;
  list_.GetSelectedMessageIds(ids);
  if (id == ID_NOTE_OPEN) OpenAlarms(ids);
  else if (id == ID_NOTE_DELETE) OnDeleteKey(0, 0);
  else if (id == ID_NOTE_MARK_READ) MarkRead(ids, true);
  else if (id == ID_NOTE_MARK_UNREAD) MarkRead(ids, false);
}

void CSubAlarmView::BadgeUpdate(int count) {
  if (BadgeSwitchOn() && Switches().notifyTotalCount.load() == 2)
    CProcessor::GetInstance().RequestBadgeCount(QString::number(count));
}

// A link that opened counts as read: the badge and the other devices are told.
void CSubAlarmView::OpenAlarms(const CStringArray& ids) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString detail = store.GetConfigValue(QStringLiteral("USE_NOTI_LIST_DETAIL"));
  for (const CString& id : ids) {
    CStringArray fields;
    store.GetAlarm(id, fields);
    if (!OpenAlarmByRule(id, fields, detail)) continue;
    BadgeUpdate(1);
    if (DeviceSyncOn()) CProcessor::GetInstance().SendAlarmRead(GetMyUserId(), id);
  }
}

void CSubAlarmView::MarkRead(const CStringArray& ids, bool read) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (const CString& id : ids) {
    store.SetAlarmRead(id, read);
    if (!read) continue;
    BadgeUpdate(1);
    if (DeviceSyncOn()) CProcessor::GetInstance().SendAlarmRead(GetMyUserId(), id);
  }
}

// ---- confirmations ----

void CSubAlarmView::AskConfirm(const CString& text, const CStringArray& reply, CWnd* over) {
  ShowConfirmBox(text, over != nullptr ? over->GetSafeHwnd() : GetSafeHwnd(), reply, GetSafeHwnd(), CString(),
                 CString(), CString(), RGB(255, 255, 255), 1, RGB(255, 255, 255), 1, 1, 1);
}

LRESULT CSubAlarmView::OnDeleteKey(WPARAM, LPARAM) {
  CStringArray reply{QStringLiteral("DELETE"), QStringLiteral("ALARM")};
  list_.GetSelectedMessageIds(reply);
  CWnd* view = GetParent();
  AskConfirm(QStringLiteral("선택한 목록을 삭제하시겠습니까?"), reply, view != nullptr ? view->GetParent() : nullptr);
  return 0;
}

void CSubAlarmView::OnDeleteAll() {
  AskConfirm(QStringLiteral("알림") + QStringLiteral("을 모두 삭제하시겠습니까?"),
             {QStringLiteral("RemoveAll"), QStringLiteral("ALARM")}, GetParent());
}

void CSubAlarmView::OnReadAll() {
  AskConfirm(QStringLiteral("알림") + QStringLiteral(" 전체 읽음 처리를 하시겠습니까?"),
             {QStringLiteral("ReadAll"), QStringLiteral("ALARM")}, GetParent());
}

// The confirm box hands over a heap copy of the reply list; the page deletes it.
LRESULT CSubAlarmView::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  std::unique_ptr<CStringArray> reply = qv::TakePosted<CStringArray>(lParam);
  if (wParam == 1 && reply && !reply->isEmpty()) ApplyConfirmed(*reply);
  return 0;
}

void CSubAlarmView::ApplyConfirmed(const CStringArray& reply) {
  const CString what = reply[0];
  const CString kind = reply.size() > 1 ? reply[1] : CString();
  if (what == QLatin1String("RemoveAll") && reply.size() > 1) {
    AskConfirm(Text("ST_TALK_DELETE_ALL_MESSAGE_CONFIRM", u"정말 삭제하시겠습니까?"),
               {QStringLiteral("RemoveAllConfirm"), kind}, GetParent());
  } else if (what == QLatin1String("RemoveAllConfirm") && kind == QLatin1String("ALARM")) {
    DeleteAllConfirmed();
  } else if (what == QLatin1String("DELETE") && kind == QLatin1String("ALARM")) {
    DeleteConfirmedAlarms(reply.mid(2));
  } else if (what == QLatin1String("ReadAll") && kind == QLatin1String("ALARM")) {
    CDBEmulator::GetInstance().SetAlarmsRead();
  }
}

// The badge counts what the delete removes, taken before the store changes.
void CSubAlarmView::DeleteAllConfirmed() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  list_.ClearSelectionAndAnchor();
  BadgeUpdate(store.CountUnreadAlarmsDeleteAllRemoves());
  if (DeviceSyncOn()) {
    CString latest;
    store.GetLatestAlarmDate(latest);
    CProcessor::GetInstance().SendDeleteAllAlarms(GetMyUserId(), latest);
  }
  store.DeleteAllAlarms();
}

void CSubAlarmView::DeleteConfirmedAlarms(const CStringArray& ids) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  list_.ClearSelectionAndAnchor();
  for (const CString& id : ids) {
    BadgeUpdate(store.GetUnreadCount(id, false, true, true) != 0 ? 1 : 0);
    if (DeviceSyncOn()) CProcessor::GetInstance().SendDeleteAlarm(GetMyUserId(), id);
    store.DeleteAlarm(id);
  }
}

// ---- the unread line ----

CString CSubAlarmView::UnreadLineText(int count) {
  if (count < 1) return CString();
  CString text = QStringLiteral("읽지 않은 알림([ACOUNT])이 있습니다.");
  text.replace(QLatin1String("[ACOUNT]"), QString::number(count));
  return text;
}

LRESULT CSubAlarmView::OnUnreadCount(WPARAM, LPARAM lParam) {
  const int count = static_cast<int>(lParam);
  unreadLine_.SetText(UnreadLineText(count));
  if (qv::SiteProfile().Get(&SiteProfileValues::alarmTabQuiet) == 0 && parentView_ != 0)
    ::PostMessage(parentView_, UM_ALARM_TAB_BADGE_COUNT, 8, count);
  return 0;
}
