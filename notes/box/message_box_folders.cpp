// CMessageBoxView: what a folder choice, a search, a search type, the dates, the
// more menu, sorting, delete-all and the unread badge do to the lists, and the
// opening of a note in the reading pane. The lists load their own rows; the view
// chooses the list and sets what it loads.
#include <memory>

#include "common/alert_box.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "notes/box/message_box_pane.h"
#include "notes/box/message_box_view.h"
#include "notes/box/note_read_marking.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "ui/list/date_picker.h"
#include "ui/list/month_calendar.h"
#include "ui/skin/skin_menu.h"

namespace {

SiteProfileValues Profile() { return qv::SiteProfile().Get(); }

// More-menu ids.
constexpr UINT kMoreWrite = 1000;
constexpr UINT kMoreDeleteAll = 1001;
constexpr UINT kMoreReadAll = 1010;
constexpr UINT kMoreSortHeading = 999;
struct SortItem {
  UINT id;
  const char* key;
};
const SortItem kSortItems[] = {{1002, "sDate"}, {1003, "sAttach"}, {1004, "Name"}, {1005, "BookMark"}};

struct FolderRoute {
  const char* id;
  CMessageBoxView::ListSlot slot;
  int kind;
};
// The first of these ids that the folder or its parent has decides the list.
const FolderRoute kRoutes[] = {{"ReceiveMessage", CMessageBoxView::kReceived, 4},
                               {"SendMessage", CMessageBoxView::kSent, 8},
                               {"Notify", CMessageBoxView::kAlarms, 1},
                               {"ReceiveOldMessage", CMessageBoxView::kOldReceived, 6},
                               {"SendOldMessage", CMessageBoxView::kOldSent, 10},
                               {"OldMessage", CMessageBoxView::kAllNotes, 2}};

const char* const kNoteSearchTypeKey = "MSGBOX_MESSAGE_SEARCH_TYPE";
const char* const kAlarmSearchTypeKey = "MSGBOX_ALARM_SEARCH_TYPE";

bool BadgeSyncOn() { return IsMobilePushCountOn(); }
bool AlarmsInTotal() { return Switches().notifyTotalCount.load() == 2; }
bool OtherDevicesOn() { return Switches().useMobile.load() != 0; }

}  // namespace

// ---- folders ----

LRESULT CMessageBoxView::OnFolderSelectedMessage(WPARAM wParam, LPARAM lParam) {
  ChooseFolder(reinterpret_cast<MSGBOXTREEITEM*>(wParam), reinterpret_cast<MSGBOXTREEITEM*>(lParam));
  return 0;
}

void CMessageBoxView::ShowList(ListSlot slot) {
  current_ = lists_[slot].get();
  for (int other = 0; other < kListCount; ++other) lists_[other]->ShowWindow(other == slot ? SW_SHOW : SW_HIDE);
}

void CMessageBoxView::ChooseFolder(MSGBOXTREEITEM* folder, MSGBOXTREEITEM* parent) {
  if (folder == nullptr) return;
  if (folder == folder_ && Profile().noteBoxDateRange == 0 && keyword_.isEmpty()) {
    current_->SetFocus();
    return;
  }
  SetSearchResultMode(false);
  caption_ = parent != nullptr ? parent->name : folder->name;
  subCaption_ = parent != nullptr ? folder->name : CString();
  Invalidate();
  folder_ = folder;
  parentFolder_ = parent;
  ListSlot slot = kAllNotes;
  int kind = 0;
  for (const FolderRoute& route : kRoutes) {
    const CString id = QLatin1String(route.id);
    if (folder->id == id || (parent != nullptr && parent->id == id)) {
      slot = route.slot;
      kind = route.kind;
      break;
    }
  }
  ShowList(slot);
  unreadOnly_ = false;
  CMessageBoxList& list = *lists_[slot];
  list.unreadOnly = 0;
  list.ForgetBox();
  list.SetSearchText(CString(), true);
  kind_ = kind;
  if (searchTabs_.GetSafeHwnd() != 0) {
    searchTabs_.SetSelected(-1);
    searchTabs_.Invalidate();
  }
  if (searchTypeBox_.GetSafeHwnd() != 0) {
    RebuildSearchTypeItems();
    RestoreSearchType();
  }
  HidePane();
  list.SetFocus();
  LoadFolderInto(list);
}

void CMessageBoxView::LoadFolderInto(CMessageBoxList& list) {
  if (folder_ == nullptr) return;
  list.PostMessage(UM_MSGBOX_LOAD, reinterpret_cast<WPARAM>(&folder_->id),
                   reinterpret_cast<LPARAM>(parentFolder_ != nullptr ? &parentFolder_->id : nullptr));
}

LRESULT CMessageBoxView::OnListReloadRequest(WPARAM wParam, LPARAM) {
  for (auto& list : lists_)
    if (static_cast<HWND>(wParam) == list->GetSafeHwnd()) LoadFolderInto(*list);
  return 0;
}

// The tree tells the id before the record leaves its list: a view on that folder,
// or on one under it, goes back to the received box.
LRESULT CMessageBoxView::OnFolderDeleted(WPARAM wParam, LPARAM) {
  const auto* id = reinterpret_cast<const CString*>(wParam);
  if (id == nullptr) return 0;
  const bool shown = (folder_ != nullptr && folder_->id == *id) || (parentFolder_ != nullptr && parentFolder_->id == *id);
  if (!shown) return 0;
  folder_ = parentFolder_ = nullptr;
  keyword_.clear();
  MSGBOXTREEITEM* received = tree_.FindFolder(QStringLiteral("ReceiveMessage"));
  ChooseFolder(received, tree_.FindParentFolder(received));
  tree_.SelectFixedFolder(u'R');
  return 0;
}

// ---- search ----

LRESULT CMessageBoxView::OnSearchRequest(WPARAM, LPARAM) {
  Search(searchBox_.GetText());
  return 0;
}

void CMessageBoxView::StartSearchIn(CMessageBoxList& list, char16_t letter) {
  list.listKind = letter;
  list.dateFrom = startDate_;
  list.dateTo = endDate_;
  list.SetSearchText(keyword_, true);
}

void CMessageBoxView::Search(const CString& text) {
  const bool typeBox = Profile().noteBoxSearchTypeBox != 0;
  if (text.isEmpty()) {
    if (typeBox && Profile().noteBoxDateRange == 0)
      ShowAlertBox(QStringLiteral(u"검색어를 입력해주세요."), GetParent() != nullptr ? GetParent()->GetSafeHwnd() : GetSafeHwnd());
    if (!typeBox || Profile().noteBoxDateRange == 0) return;
  }
  keyword_ = text;
  const int kind = kind_;
  const bool alarms = kind == 1;
  const bool old = kind == 2 || kind == 6 || kind == 10;
  const CString folderId = alarms ? QStringLiteral("Notify") : (old ? QStringLiteral("OldMessage") : QStringLiteral("Message"));
  ChooseFolder(tree_.FindFolder(folderId), nullptr);
  if (typeBox) SetSearchResultMode(true);
  char16_t treeLetter = alarms ? u'N' : (old ? u'O' : u'M');
  if (typeBox && !alarms && !old) treeLetter = kind == 8 ? u'S' : u'R';
  tree_.SelectFixedFolder(treeLetter);
  const char16_t listLetter = alarms ? u'N' : (old ? u'O' : u'M');
  StartSearchIn(*lists_[alarms ? kAlarms : kAllNotes], listLetter);
  searchBox_.SetText(CString());
}

void CMessageBoxView::SelectSearchTab(const CString& title) {
  SetSearchResultMode(false);
  const bool tagged = title.size() >= 2 && title.at(1) == QLatin1Char('$');
  if (tagged) {
    const QChar letter = title.at(0);
    tree_.SelectFixedFolder(letter.unicode());
    const CString words = title.mid(2);
    if (letter == u'R') { ShowList(kReceived); kind_ = 4; }
    else if (letter == u'S') { ShowList(kSent); kind_ = 8; }
    else if (letter == u'r') { ShowList(kOldReceived); kind_ = 6; }
    else if (letter == u's') { ShowList(kOldSent); kind_ = 10; }
    else if (letter == u'M' || letter == u'N' || letter == u'O') {
      const bool alarms = letter == u'N';
      ShowList(alarms ? kAlarms : kAllNotes);
      current_->listKind = letter.unicode();
      current_->SetSearchText(words, true);
      const char* fixed = alarms ? "Notify" : (letter == u'O' ? "OldMessage" : "Message");
      if (const MSGBOXTREEITEM* shown = tree_.FindFolder(QLatin1String(fixed))) caption_ = shown->name;
      subCaption_.clear();
      kind_ = alarms ? 1 : (letter == u'O' ? 2 : 0);
      Invalidate();
    } else {
      ShowList(kAllNotes);
      kind_ = 0;
    }
  }
  keyword_ = tagged ? title.mid(2) : title;
  if (!keyword_.isEmpty() && pane_) SetPaneHighlight(pane_.get(), keyword_);
  current_->SetFocus();
}

LRESULT CMessageBoxView::OnSearchTabSelected(WPARAM wParam, LPARAM) {
  const auto* title = reinterpret_cast<const CString*>(wParam);
  SelectSearchTab(title != nullptr ? *title : CString());
  return 0;
}

LRESULT CMessageBoxView::OnClearSearchRequest(WPARAM, LPARAM) {
  current_->SetSearchText(CString(), true);
  return 0;
}

void CMessageBoxView::SetSearchResultMode(bool on) {
  CRect client;
  GetClientRect(&client);
  PlaceSearchBox(client.Width());
  if (resultMode_ == on) return;
  resultMode_ = on;
  if (cancelButton_.GetSafeHwnd() != 0) cancelButton_.ShowWindow(on ? SW_SHOW : SW_HIDE);
  LayOutLists(client.Width(), client.Height());
  Invalidate();
}

void CMessageBoxView::OnCancelSearch() {
  keyword_.clear();
  current_->SetSearchText(CString(), true);
  SetSearchResultMode(false);
}

// ---- search types ----

void CMessageBoxView::RebuildSearchTypeItems() {
  const CString all = QStringLiteral(u"통합검색");
  const CString content = QStringLiteral(u"내용");
  const CString receiver = Text("ST_MESSAGE_SEARCH_RECEIVE_NAME", u"수신인");
  const CString sender = Text("ST_MESSAGE_SEARCH_SEND_NAME", u"발신인");
  const CString file = Text("ST_MESSAGE_SEARCH_ATTACH", u"파일명");
  if (kind_ == 1) searchTypeItems_ = {all, QStringLiteral(u"제목"), content, sender};
  else if (kind_ == 8) searchTypeItems_ = {all, content, receiver, file};
  else searchTypeItems_ = {all, content, receiver, sender, file};
  if (searchTypeBox_.GetSafeHwnd() == 0) return;
  searchTypeBox_.SetItems(searchTypeItems_);
  searchTypeBox_.SetText(searchTypeItems_.first());
}

void CMessageBoxView::ApplySearchType(int index) {
  const SiteProfileValues profile = Profile();
  searchTypeBox_.SetText(searchTypeItems_.at(index));
  if (kind_ == 1) {
    static const int alarmTypes[] = {0, 1, 2, 4};
    lists_[kAlarms]->searchFields = index == 0 ? profile.noteBoxAlarmMask : alarmTypes[index];
    return;
  }
  const CString label = searchTypeItems_.at(index);
  int type = profile.noteBoxReceivedMask;
  if (label == QStringLiteral(u"내용")) type = 1;
  else if (label == Text("ST_MESSAGE_SEARCH_RECEIVE_NAME", u"수신인")) type = 8;
  else if (label == Text("ST_MESSAGE_SEARCH_SEND_NAME", u"발신인")) type = 4;
  else if (label == Text("ST_MESSAGE_SEARCH_ATTACH", u"파일명")) type = 2;
  for (int slot = 0; slot < kListCount; ++slot)
    if (slot != kAlarms) lists_[slot]->searchFields = type;
}

bool CMessageBoxView::ChooseSearchType(int index) {
  if (index < 0 || index >= searchTypeItems_.size() || searchTypeBox_.GetSafeHwnd() == 0) return false;
  ApplySearchType(index);
  CDBEmulator::GetInstance().SetConfigValue(QLatin1String(kind_ == 1 ? kAlarmSearchTypeKey : kNoteSearchTypeKey),
                                            QString::number(index));
  return true;
}

// One stored index serves every note box, though the sent box has an item fewer:
// an index without an item there is the first item.
void CMessageBoxView::RestoreSearchType() {
  if (searchTypeBox_.GetSafeHwnd() == 0 || searchTypeItems_.isEmpty()) return;
  int index = CDBEmulator::GetInstance()
                  .GetConfigValue(QLatin1String(kind_ == 1 ? kAlarmSearchTypeKey : kNoteSearchTypeKey))
                  .toInt();
  if (index < 0 || index >= searchTypeItems_.size()) index = 0;
  ApplySearchType(index);
}

LRESULT CMessageBoxView::OnSearchTypeSelected(WPARAM wParam, LPARAM lParam) {
  if (static_cast<HWND>(lParam) != searchTypeBox_.GetSafeHwnd()) return 0;
  ChooseSearchType(static_cast<int>(wParam));
  return 0;
}

// ---- dates ----

void CMessageBoxView::OpenDatePicker(int target) {
  CUSkinButton& button = target == 1 ? startDateButton_ : endDateButton_;
  if (button.GetSafeHwnd() == 0) return;
  dateTarget_ = target;
  CRect anchor;
  button.GetWindowRect(&anchor);
  auto* picker = new CDatePicker();
  if (!picker->Create(CRect(anchor.right - 212, anchor.bottom + 1, anchor.right, anchor.bottom + 262), this)) return;
  picker->ShowWindow(SW_SHOW);
  picker->KeepInWorkArea();
}

LRESULT CMessageBoxView::OnDatePicked(WPARAM wParam, LPARAM) {
  const CString date = qv::TakePostedValue<PickedDates>(wParam).start;
  SetDate(dateTarget_, date);
  return 0;
}

void CMessageBoxView::SetDate(int target, const CString& date) {
  if (target != 1 && target != 2) return;
  (target == 1 ? startDate_ : endDate_) = date;
  if (target == 2 && startDate_ > endDate_) std::swap(startDate_, endDate_);
  Invalidate();
}

// ---- tabs and buttons ----

void CMessageBoxView::OnListTab() {
  tabButtons_[0].SetSelected(TRUE);
  tabButtons_[1].SetSelected(FALSE);
  current_->ShowWindow(SW_SHOW);
  SetSearchResultMode(false);
  if (searchTypeBox_.GetSafeHwnd() != 0) searchTypeBox_.ShowWindow(SW_SHOW);
}

void CMessageBoxView::OnSecondTab() {
  tabButtons_[1].SetSelected(TRUE);
  tabButtons_[0].SetSelected(FALSE);
  current_->ShowWindow(SW_HIDE);
  SetSearchResultMode(false);
  current_->SetSearchText(CString(), true);
  if (searchTypeBox_.GetSafeHwnd() != 0) searchTypeBox_.ShowWindow(SW_HIDE);
}

void CMessageBoxView::OnWriteButton() {
  OpenNoteWindow(OPEN_MESSAGE_PARAM::Write());
}

// ---- the more menu ----

void CMessageBoxView::BuildMoreMenu(CMenu& menu) const {
  menu.AppendMenu(MF_STRING, kMoreWrite, QStringLiteral(u"쪽지쓰기"));
  menu.AppendMenu(MF_STRING, kMoreDeleteAll, QStringLiteral(u"전체삭제"));
  menu.AppendMenu(MF_STRING, kMoreReadAll, QStringLiteral(u"전체 읽음 처리"));
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | MF_DISABLED, kMoreSortHeading, QStringLiteral(u"!B!정렬"));
  const CString current = current_->sortColumn;
  const CString texts[4] = {QStringLiteral(u"!$!날짜순"), QStringLiteral(u"!$!첨부파일순"),
                            QStringLiteral(u"!$!가나다순(이름)"),
                            QStringLiteral(u"!$!북마크(!IMG:msg_list_icon_pop_bookmark.png!)쪽지")};
  for (int i = 0; i < 4; ++i) {
    if (kSortItems[i].id == 1003 && kind_ == 1) continue;
    const bool checked = current == QLatin1String(kSortItems[i].key);
    menu.AppendMenu(MF_STRING | (checked ? MF_CHECKED : 0), kSortItems[i].id,
                    checked ? QStringLiteral("!COLOR:0,117,203!!B!") + texts[i] : texts[i]);
  }
}

void CMessageBoxView::OnMoreButton() {
  CMenu menu;
  menu.CreatePopupMenu();
  BuildMoreMenu(menu);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, -1, CString(),
                                            CUSkinMenu::GetSkinsFilePath(QStringLiteral("msg_list_icon_pop_check.png")),
                                            15, 1);
  if (chosen != 0) RunMoreCommand(chosen);
}

void CMessageBoxView::RunMoreCommand(UINT id) {
  switch (id) {
    case kMoreWrite:
      OnWriteButton();
      return;
    case kMoreDeleteAll: {
      CWnd* owner = GetParent() != nullptr ? GetParent() : this;
      ShowConfirmBox(QStringLiteral(u"북마크를 제외한 모든 쪽지가 삭제됩니다.\n진행하시겠습니까?"), owner->GetSafeHwnd(),
                     {QStringLiteral("RemoveAll"), kind_ == 1 ? QStringLiteral("ALARM") : QStringLiteral("MESSAGE")},
                     GetSafeHwnd(), QStringLiteral(u"확인"), QStringLiteral(u"취소"));
      return;
    }
    case kMoreReadAll:
      CDBEmulator::GetInstance().SetReceivedMessagesRead(0);
      return;
    default:
      break;
  }
  for (const SortItem& item : kSortItems)
    if (item.id == id) SortBy(QLatin1String(item.key));
}

void CMessageBoxView::SortBy(const CString& key) {
  CMessageBoxList& list = *current_;
  if (list.sortColumn == key) {
    list.sortAscending = list.sortAscending == 0 ? 1 : 0;
  } else {
    list.sortColumn = key;
    list.sortAscending = key == QLatin1String("Name") ? 1 : 0;
  }
  list.Reload();
}

// Bookmarked notes stay, so only the unbookmarked rows are reported as deleted and
// counted off the badge.
void CMessageBoxView::DeleteAllConfirmed(bool alarms) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CProcessor& processor = CProcessor::GetInstance();
  CMessageBoxList& list = *current_;
  bool hidePane = false;
  const bool rowsReported = Profile().noteBoxDateRange != 0 && resultMode_;
  if (rowsReported) {
    for (int row = 0; row < list.GetRowCount(); ++row) {
      const CString key = list.GetItemText(row, kMsg2ColId);
      if (list.GetItemText(row, kMsg2ColBookmark) == QLatin1String("Y")) continue;
      const int unread = list.GetItemText(row, kMsg2ColRead) == QLatin1String("Y") ? 0 : 1;
      if (BadgeSyncOn() && (!alarms || AlarmsInTotal())) processor.RequestBadgeCount(QString::number(unread));
      if (OtherDevicesOn()) {
        if (alarms) processor.SendDeleteAlarm(GetMyUserId(), key);
        else processor.SendDeleteMessage(GetMyUserId(), key);
      }
      if (!key.isEmpty() && key == paneKey_) hidePane = true;
    }
  } else if (kind_ == 4) {
    if (BadgeSyncOn()) processor.RequestBadgeCount(QString::number(store.CountUnreadUnbookmarkedReceived()));
    if (OtherDevicesOn()) {
      CString latest;
      store.GetLatestMessageDate(latest, 1);
      processor.SendDeleteAllMessages(GetMyUserId(), latest);
    }
  }
  const int searchType = Profile().noteBoxSearchTypeBox != 0 ? list.searchFields : Profile().noteBoxReceivedMask;
  store.DeleteBoxMessages(kind_, keyword_, folder_ != nullptr ? folder_->id : CString(), unreadOnly_, searchType,
                          startDate_, endDate_);
  if (!keyword_.isEmpty()) list.SetSearchText(CString(), true);
  if (hidePane) HidePane();
  SetSearchResultMode(false);
}

// ---- the badge ----

LRESULT CMessageBoxView::OnUnreadCounts(WPARAM wParam, LPARAM lParam) {
  badgeText_ = BadgeTextFor(static_cast<int>(wParam) + static_cast<int>(lParam));
  Invalidate();
  return 0;
}

void CMessageBoxView::ToggleUnreadOnly() {
  unreadOnly_ = !unreadOnly_;
  current_->ToggleUnreadOnlyAndReload();
  Invalidate();
}

// ---- opening a note ----

CString CMessageBoxView::HighlightKeyword() {
  const CString typed = searchBox_.GetText();
  if (!typed.isEmpty()) return typed;
  if (searchTabs_.GetSafeHwnd() == 0) return CString();
  const CString title = searchTabs_.GetSelected() >= 0 ? searchTabs_.GetSelectedTitle() : CString();
  return title.size() >= 2 && title.at(1) == QLatin1Char('$') ? title.mid(2) : title;
}

void CMessageBoxView::OpenNote(const CString& key) {
  if (key.isEmpty()) return;
  paneKey_ = key;
  if (pane_) {
    ShowNoteInPane(pane_.get(), key, kind_);
    SetPaneHighlight(pane_.get(), HighlightKeyword());
  }
  ShowPane();
  MarkNoteRead(key, kind_ == 1 ? 1 : 0);
}

LRESULT CMessageBoxView::OnNoteRowSelected(WPARAM wParam, LPARAM) {
  const auto* key = reinterpret_cast<const char16_t*>(wParam);
  if (key != nullptr) OpenNote(QString::fromUtf16(key));
  return 0;
}
