// CUMessageList's rows, stars, selection, keys, hot keys and the open action. The
// drawing of a row is message_list_drawing.cpp.
#include "notes/lists/message_list.h"

#include <algorithm>

#include "common/critical_section.h"
#include "common/date_display.h"
#include "common/message_markup.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/time_key.h"
#include "common/user_display_names.h"
#include "common/window_openers.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/site_sso_link.h"
#include "notes/lists/alarm_open_rule.h"
#include "platform/window/virtual_keys.h"
#include "storage/db_emulator.h"

BEGIN_MESSAGE_MAP(CUMessageList, CUNoteListBase)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const CString kRtfMark = QStringLiteral("{RTF}");

CString CutBeforeRtf(const CString& text) {
  const qsizetype at = text.indexOf(kRtfMark);
  return at > 0 ? text.left(at) : text;
}

bool HasNoteBookmarks() { return qv::SiteProfile().Get(&SiteProfileValues::noteBookmarks) != 0; }

}  // namespace

CUMessageList::CUMessageList() = default;

CUMessageList::~CUMessageList() = default;

int CUMessageList::OnCreate(LPCREATESTRUCT cs) {
  if (CUListCtrl::OnCreate(cs) == -1) return -1;
  LoadHotKeys();
  LoadImages();
  return 0;
}

void CUMessageList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  CGdiMgr& fonts = GETSINGLE(CGdiMgr);
  titleFont_ = fonts.GetFont(-17, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20, face);
  unreadTitleFont_ = fonts.GetFont(-17, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 0x20, face);
  partyFont_ = fonts.GetFont(-17, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20, face);
  timeFont_ = fonts.GetFont(-16, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20, face);
  badgeFont_ = fonts.GetFont(-14, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20, face);
  SetEmoticonSize(16);
  // A row's height follows from its system title alone, which never changes.
  KeepRowHeights(TRUE);
}

void CUMessageList::OnDestroy() {
  CUListCtrl::OnDestroy();
  ClearSkinImages();
}

void CUMessageList::LoadImages() {
  std::vector<const char*> names = {"icon_msg_clip_be.png",       "icon_msg_clip_none.png",   "icon_msg_letter_read.png",
                                    "icon_msg_letter_unread.png", "icon_list_incomming.png",  "icon_list_send.png",
                                    "icon_important.png",         "img_reservation_left.png", "img_reservation_middle.png",
                                    "img_reservation_right.png"};
  if (HasNoteBookmarks()) {
    names.push_back("msg_list_btn_bookmark_active.png");
    names.push_back("msg_list_btn_bookmark_normal.png");
  }
  LoadSkinImages(names);
}

void CUMessageList::PostToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->PostMessage(message, wParam, lParam);
}

// ---- rows ----

CStringArray CUMessageList::BuildMessageCells(const CString& title, const CString& senderId, const CString& party,
                                              const CString& timeKey, int hasAttachment, int isRead, const CString& id,
                                              const CString& kind, const CString& body, const CString& systemTitle,
                                              const CString& reservationKey, const CString& recalled,
                                              const CString& bookmark, int important) {
  CString shownBody = CutBeforeRtf(body);
  if (shownBody.size() > kBodyLimit) shownBody.truncate(kBodyLimit);
  const CString partyText = EscapeReservedChars(FormatPositionField(party, QStringLiteral(" ")), 15, false);
  const MessageTimeTemplates times = qv::SiteValues().Get(&SiteEditionValues::noteListTimes);
  const CString timeText = FormatMessageTimeText(ServerTimeKeyToLocal(timeKey), times.defaultTemplate,
                                                 times.thisYear, times.today, times.yesterday, 3, 1);
  CStringArray cells(kMessageListColumns);
  cells[kMsgColTitle] = CutBeforeRtf(title);
  cells[kMsgColSenderId] = senderId;
  cells[kMsgColParty] = partyText;
  cells[kMsgColTime] = timeText;
  cells[kMsgColAttachment] = hasAttachment != 0 ? QStringLiteral("1") : QStringLiteral("0");
  cells[kMsgColRead] = isRead != 0 ? QStringLiteral("1") : QStringLiteral("0");
  cells[kMsgColId] = id;
  cells[kMsgColKind] = kind;
  cells[kMsgColBody] = shownBody;
  cells[kMsgColSystemTitle] = systemTitle;
  cells[kMsgColReservation] = reservationKey.isEmpty() ? CString() : reservationKey + QStringLiteral("00");
  cells[kMsgColRecalled] = recalled;
  cells[kMsgColBookmark] = bookmark;
  cells[kMsgColImportant] = important != 0 ? QStringLiteral("Y") : QStringLiteral("N");
  return cells;
}

void CUMessageList::AddMessageRow(const CString& title, const CString& senderId, const CString& party,
                                  const CString& timeKey, int hasAttachment, int isRead, const CString& id,
                                  const CString& kind, const CString& body, const CString& systemTitle,
                                  const CString& reservationKey, const CString& recalled, const CString& bookmark,
                                  int important) {
  AddRowCells(-1, BuildMessageCells(title, senderId, party, timeKey, hasAttachment, isRead, id, kind, body,
                                    systemTitle, reservationKey, recalled, bookmark, important));
}

void CUMessageList::GetSelectedMessageIds(CStringArray& out) const { CollectSelectedIds(kMsgColId, out); }

void CUMessageList::UpdateRowByKey(const CString& key, const CString& value) { SetRowsValue({key}, value); }

void CUMessageList::SetRowsValue(CStringArray keys, const CString& value) {
  SetColumnOfKeyedRows(std::move(keys), kMsgColId, kMsgColBookmark, value);
}

int CUMessageList::FindRowByKey(const CString& key) const {
  RowLock lock(*this);
  return FindRowOfKeyLocked(kMsgColId, key);
}

bool CUMessageList::SetRowReadFlag(const CString& id, bool read) {
  RowLock lock(*this);
  for (int row = 0; row < GetRowCount(); ++row) {
    if (id.isEmpty()) {
      SetItemText(row, kMsgColRead, QStringLiteral("1"));
    } else if (GetItemText(row, kMsgColId) == id) {
      SetItemText(row, kMsgColRead, read ? QStringLiteral("1") : QStringLiteral("0"));
      return true;
    }
  }
  return id.isEmpty();
}

void CUMessageList::SetSearchKeyword(const CString& keyword) {
  std::lock_guard<std::recursive_mutex> painting(paintLock_);
  RowLock lock(*this);
  SetHighlightKeyword(keyword, kMsgColTitle);
}

// ---- hot keys and keys ----

void CUMessageList::LoadHotKeys() {
  ClearHotKeys();
  SetObserverName(QStringLiteral("MESSAGE_LIST"));
  LoadHotKeyAction("Open", "Enter", [this] { OpenSelectedRows(); });
  LoadHotKeyAction("Delete", "Delete", [this] { PostToParent(UM_NOTE_LIST_DELETE_KEY, 0, 0); });
}

void CUMessageList::SelectByKey(int row) {
  SelectSingleRow(row);
  if (!EnsureRowVisible(row, FALSE)) RequestRedraw(FALSE);
}

BOOL CUMessageList::OnListKeyDown(UINT key) {
  if (DispatchHotKey(key)) return TRUE;
  if (key == VK_RETURN) return TRUE;
  const int count = GetRowCount();
  const int anchor = GetAnchorRow();
  const bool validAnchor = anchor >= 0 && anchor < count;
  int chosen = -1;
  if (key == VK_HOME) {
    if (count > 0 && validAnchor) chosen = 0;
  } else if (key == VK_END) {
    if (count > 0 && validAnchor) chosen = count - 1;
  } else if (key == VK_UP) {
    if (validAnchor && anchor > 0) chosen = anchor - 1;
  } else if (key == VK_DOWN) {
    if (validAnchor && anchor < count - 1) chosen = anchor + 1;
  } else {
    return FALSE;
  }
  if (chosen >= 0) SelectByKey(chosen);
  const int now = GetAnchorRow();
  if (now >= 0 && now < GetRowCount()) GetScrollView()->SetWindowText(GetItemText(now, kMsgColTitle));
  return TRUE;
}

// The framework's click rule is this list's: Shift takes the range from the anchor
// (only once there is one), left Ctrl toggles the row, a plain click selects it
// alone and tells the parent.
BOOL CUMessageList::OnSelecting(int row, LPARAM second) {
  CUListCtrl::OnSelecting(row, second);
  RequestRedraw(FALSE);
  return TRUE;
}

LRESULT CUMessageList::OnRowRightClick(WPARAM wParam, LPARAM) {
  const int row = static_cast<int>(wParam);
  SetAnchorRow(row);
  if (GetSelectedRows().size() <= 1) {
    SelectSingleRow(row);
    redraw();
  }
  PostToParent(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), 0);
  return 0;
}

LRESULT CUMessageList::OnRowDoubleClick(WPARAM wParam, LPARAM) {
  SetAnchorRow(static_cast<int>(wParam));
  OpenSelectedRows();
  return 0;
}

LRESULT CUMessageList::OnLastRowShown(WPARAM, LPARAM) {
  PostToParent(UM_LIST_LAST_ROW_DRAWN, 0, 0);
  return 0;
}

// ---- opening ----

void CUMessageList::OpenSelectedRows() {
  for (const int row : std::vector<int>(GetSelectedRows())) {
    CString id, kind;
    {
      RowLock lock(*this);
      if (row < 0 || row >= GetRowCount()) continue;
      id = GetItemText(row, kMsgColId);
      kind = GetItemText(row, kMsgColKind);
    }
    if (kind == QLatin1String(kKindSystem)) {
      OpenAlarm(id);
      continue;
    }
    OpenNoteWindow(OPEN_MESSAGE_PARAM::Read(id, kind == QLatin1String(kKindSent)));
  }
}

void CUMessageList::OpenAlarm(const CString& id) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringArray fields;
  store.GetAlarm(id, fields);
  if (!OpenAlarmByRule(id, fields, store.GetConfigValue(QStringLiteral("USE_NOTI_LIST_DETAIL")))) return;
  CProcessor& processor = CProcessor::GetInstance();
  if (IsMobilePushCountOn() && Switches().notifyTotalCount.load() == 2)
    processor.RequestBadgeCount(QString::number(store.GetUnreadCount(CString(), true, true, false)));
  if (Switches().useMobile.load() != 0) processor.SendAlarmRead(fields.size() > 2 ? fields[2] : CString(), id);
}

// ---- stars ----

void CUMessageList::ToggleStarBookmark(const StarArea& hit) {
  const CString id = GetItemText(hit.row, kMsgColId);
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (GetItemText(hit.row, kMsgColKind) == QLatin1String(kKindSystem)) {
    store.SetAlarmBookmark(id, !hit.active);
  } else {
    store.SetMessageBookmark(id, hit.active ? 0 : 1);
  }
}

bool CUMessageList::StarsFollowPointer() const { return HasNoteBookmarks(); }

int CUMessageList::GetRowHeight(CDC*, int row) {
  return GetItemText(row, kMsgColSystemTitle).isEmpty() ? kRowHeight : kTallRowHeight;
}
