// CUMessageList2's rows, patches, selection, keys, hot keys, stars and the open
// action. The drawing of a row is message_list2_drawing.cpp.
#include "notes/lists/message_list2.h"

#include "platform/window/owned_post.h"
#include "storage/notice_windows.h"

#include <algorithm>

#include "common/critical_section.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "common/window_openers.h"
#include "platform/window/virtual_keys.h"
#include "storage/db_emulator.h"
#include "storage/notice_windows.h"

BEGIN_MESSAGE_MAP(CUMessageList2, CUNoteListBase)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const CString kClobKey = QStringLiteral("[$CLOBKEY$]");
const CString kLoadingText = QStringLiteral("데이터 로드중입니다.");

CString CutBeforeRtf(const CString& text) {
  const qsizetype at = text.indexOf(QLatin1String("{RTF}"));
  return at >= 0 ? text.left(at) : text;
}

// A leading "{SIZEINFO:...}" or "{ALERTALL}" block goes, through its first "}".
CString DropLeadingBlock(CString text, const char* opening) {
  if (!text.startsWith(QLatin1String(opening))) return text;
  const qsizetype close = text.indexOf(QLatin1Char('}'));
  return close >= 0 ? text.mid(close + 1) : text;
}

CString PartyNamesOf(const CString& list) {
  const bool cutAtMark = (qv::SiteProfile().Get(&SiteProfileValues::noteNameOptions) & 1) != 0;
  QStringList entries = list.split(QLatin1Char(','));
  for (QString& entry : entries) {
    if (entry.indexOf(QLatin1Char('#')) > 0) {
      const QStringList parts = entry.split(QLatin1Char('#'));
      if (cutAtMark) entry = parts[0];
      else if (parts.size() >= 2) entry = parts[0] + QLatin1Char(' ') + parts[1];
    }
    entry = EscapeReservedChars(entry, 15, false);
  }
  return entries.join(QLatin1Char(','));
}

// "id\name/id\name" into the id and name columns ("," joined).
void SplitReceivers(const CString& receivers, CString* ids, CString* names) {
  QStringList idList, nameList;
  for (const QString& entry : receivers.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const qsizetype slash = entry.indexOf(QLatin1Char('\\'));
    if (slash > 0) {
      idList << entry.left(slash);
      nameList << entry.mid(slash + 1);
    } else {
      idList << entry;
      nameList << CString();
    }
  }
  *ids = idList.join(QLatin1Char(','));
  *names = nameList.join(QLatin1Char(','));
}

}  // namespace

CUMessageList2::CUMessageList2() = default;

CUMessageList2::~CUMessageList2() = default;

int CUMessageList2::OnCreate(LPCREATESTRUCT cs) {
  if (CUListCtrl::OnCreate(cs) == -1) return -1;
  LoadHotKeys();
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  const int heights[6] = {-16, -16, -16, -16, -14, -14};
  const int weights[6] = {400, 400, 700, 700, 400, 400};
  for (int i = 0; i < 6; ++i)
    fonts_[i] = GETSINGLE(CGdiMgr).GetFont(heights[i], 0, 0, 0, weights[i], 0, 0, 0, 1, 0, 0, 0, 0x20, face);
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  LoadImages();
  return 0;
}

void CUMessageList2::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  KeepRowHeights(TRUE);  // every row is as high as the next
  SetHighlightEnabled(TRUE);  // a search keyword is marked in the text layout's names and titles
}

void CUMessageList2::OnDestroy() {
  CUListCtrl::OnDestroy();
  ClearSkinImages();
  ClearStars();
}

void CUMessageList2::LoadImages() {
  LoadSkinImages({"msg_list_icon_addfile.png", "msg_list_icon_cancel.png", "msg_list_icon_bel.png",
                  "msg_list_icon_explorer.png", "msg_list_btn_bookmark_active.png",
                  "msg_list_btn_bookmark_normal.png"});
}

int CUMessageList2::GetFolderNameLimit() const {
  if (folderNameLimit_ > 0) return folderNameLimit_;
  return (qv::SiteProfile().Get(&SiteProfileValues::noteListOptions) & 1) != 0 ? 1 : -1;
}

// ---- rows ----

void CUMessageList2::AddMessageRow(const CString& partyNames, const CString& title, const CString& attachment,
                                   const CString& link, const CString& bookmark, const CString& readComplete,
                                   const CString& folderNames, const CString& timeKey, const CString& read,
                                   const CString& recalled, const CString& id, const CString& senderId,
                                   const CString& senderName, const CString& receivers, const CString& sent,
                                   const CString& ownerText, const CString& reservationKey, int index) {
  CString receiverIds, receiverNames;
  if (receivers.startsWith(kClobKey)) {
    receiverIds = receiverNames = kLoadingText;
  } else {
    SplitReceivers(receivers, &receiverIds, &receiverNames);
  }
  const CString localTime = ServerTimeKeyToLocal(timeKey);
  CStringArray cells(kMessageList2Columns);
  cells[kMsg2ColParty] = PartyNamesOf(partyNames);
  cells[kMsg2ColTitle] = MaskClobKeyText(title);
  cells[kMsg2ColFolders] = folderNames;
  cells[kMsg2ColTime] = localTime;
  cells[kMsg2ColAttachment] = attachment;
  cells[kMsg2ColLink] = link;
  cells[kMsg2ColBookmark] = bookmark;
  cells[kMsg2ColReadComplete] = readComplete;
  cells[kMsg2ColRead] = read;
  cells[kMsg2ColRecalled] = recalled;
  cells[kMsg2ColId] = id;
  cells[kMsg2ColSenderId] = senderId;
  cells[kMsg2ColSenderName] = senderName;
  cells[kMsg2ColReceiverIds] = receiverIds;
  cells[kMsg2ColReceiverNames] = receiverNames;
  cells[kMsg2ColSent] = sent;
  cells[kMsg2ColOwnerText] = ownerText;
  cells[kMsg2ColReservation] = reservationKey.isEmpty() ? CString() : ServerTimeKeyToLocal(reservationKey);
  RowLock lock(*this);
  AddRowCells(index == kInsertSorted ? FindInsertPositionLocked(localTime) : index, cells);
}

int CUMessageList2::FindInsertPositionLocked(const CString& timeKey) const {
  for (int row = 0; row < GetRowCount(); ++row)
    if (GetItemText(row, kMsg2ColTime) < timeKey) return row;
  return -1;
}

int CUMessageList2::FindInsertPosition(const CString& timeKey) const {
  RowLock lock(*this);
  return FindInsertPositionLocked(timeKey);
}

bool CUMessageList2::AdmitsNote(const CString& sentFlag, const CString& receivers) const {
  const bool sentList = (kindBits_ & NOTE_LIST2_SENT) != 0;
  if (sentFlag != QLatin1String("Y")) return !sentList;
  if (sentList) return true;
  // A note the user sent shows among the received ones only when the user is one of
  // its receivers: an entry's id, not a part of it ("kim" is not "jkim").
  for (const QString& entry : receivers.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const qsizetype slash = entry.indexOf(QLatin1Char('\\'));
    if (slash > 0 && IsSameUserId(entry.left(slash))) return true;
  }
  return false;
}

CString CUMessageList2::FolderNamesOf(const CString& folderIds) const {
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (qv::SiteProfile().Get(&SiteProfileValues::noteMultiFolder) == 0) {
    for (const MSGBOXITEM& folder : store.MessageBoxList())
      if (folder.id == folderIds) return folder.name;
    return CString();
  }
  QStringList names = store.FolderIdsToNames(folderIds).split(QLatin1Char(','), Qt::SkipEmptyParts);
  const int limit = GetFolderNameLimit();
  if (limit > 0 && names.size() > limit) names = names.mid(0, limit);
  return names.join(QLatin1Char(','));
}

void CUMessageList2::InsertNoteRow(const CString& id) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringTable table;
  const bool alarms = (kindBits_ & NOTE_LIST2_ALARMS) != 0;
  if (alarms ? !store.GetAlarmWithGroup(id, table) : !store.GetMessage(id, table)) return;
  if (table.GetSize() == 0) return;
  if (FindRowByKey(id, nullptr)) return;
  std::lock_guard<std::recursive_mutex> painting(paintLock_);
  if (alarms) {
    // An alarm has no sender id, receivers, link or recall: those cells stay "N".
    const CString title = table.GetCell(0, 4).isEmpty() ? table.GetCell(0, 5) : table.GetCell(0, 4);
    AddMessageRow(table.GetCell(0, 2), title, "N", "N", table.GetCell(0, 10), "N", FolderNamesOf(table.GetCell(0, 11)),
                  table.GetCell(0, 3), table.GetCell(0, 7), "N", id, "system", table.GetCell(0, 2), CString(), "N",
                  CString(), CString(), kInsertSorted);
  } else {
    const CString sent = table.GetCell(0, 5);
    const CString receivers = table.GetCell(0, 11);
    if (!AdmitsNote(sent, receivers)) return;
    CString title = DropLeadingBlock(DropLeadingBlock(table.GetCell(0, 6), "{SIZEINFO:"), "{ALERTALL}");
    if (title.isEmpty()) title = table.GetCell(0, 9);
    title = ExtractCoEditFileLinks(CutBeforeRtf(title));
    const CString folders =
        qv::SiteProfile().Get(&SiteProfileValues::noteMultiFolder) != 0 ? FolderNamesOf(table.GetCell(0, 14)) : CString();
    // The new row goes to its place by time (the newest first), not below older rows.
    AddMessageRow(table.GetCell(0, 2), title, table.GetCell(0, 10).isEmpty() ? "N" : "Y", table.GetCell(0, 16),
                  table.GetCell(0, 15), table.GetCell(0, 17), folders, table.GetCell(0, 4), table.GetCell(0, 8),
                  table.GetCell(0, 18), id, table.GetCell(0, 1), table.GetCell(0, 2), receivers, sent, CString(),
                  CString(), kInsertSorted);
  }
  senderNames_[id] = table.GetCell(0, 2);
  RequestRedraw(FALSE);
  redraw();
}

CString CUMessageList2::KeptSenderName(const CString& id) const {
  const auto found = senderNames_.find(id);
  return found != senderNames_.end() ? found->second : CString();
}

int CUMessageList2::FindRowLocked(const CString& id) const { return FindRowOfKeyLocked(kMsg2ColId, id); }

BOOL CUMessageList2::FindRowByKey(const CString& id, int* index) const {
  RowLock lock(*this);
  const int row = FindRowLocked(id);
  if (row < 0) return FALSE;
  if (index != nullptr) *index = row;
  return TRUE;
}

void CUMessageList2::UpdateRowFields(const CString& id, const CString& title, const CString& attachment,
                                     const CString& receivers) {
  std::lock_guard<std::recursive_mutex> painting(paintLock_);
  RowLock lock(*this);
  const int row = FindRowLocked(id);
  if (row < 0) return;
  const CString unchanged = QStringLiteral("-1");
  if (title != unchanged) {
    SetItemText(row, kMsg2ColTitle, ExtractCoEditFileLinks(CutBeforeRtf(title)));
  } else if (attachment != unchanged) {
    SetItemText(row, kMsg2ColAttachment, attachment);
  } else if (receivers != unchanged) {
    CString ids, names;
    SplitReceivers(receivers, &ids, &names);
    SetItemText(row, kMsg2ColReceiverIds, ids);
    SetItemText(row, kMsg2ColReceiverNames, names);
    const bool whole = (qv::SiteProfile().Get(&SiteProfileValues::noteNameOptions) & 1) == 0;
    SetItemText(row, kMsg2ColParty, ShortenNameList(receivers, QLatin1Char('/'), QLatin1Char('\\'), whole));
  }
}

void CUMessageList2::UpdateRowTexts(const CString& id, const CString& a, const CString& b, const CString& c,
                                    const CString& d) {
  {
    std::lock_guard<std::recursive_mutex> painting(paintLock_);
    RowLock lock(*this);
    const int row = FindRowLocked(id);
    if (row < 0) return;
    SetItemText(row, kMsg2ColTitle, a);
    SetItemText(row, kMsg2ColAttachment, b);
    SetItemText(row, kMsg2ColRecalled, c);
    SetItemText(row, kMsg2ColRead, d);
  }
  RequestRedraw(FALSE);
}

void CUMessageList2::SetRowsValue(CStringArray ids, const CString& value) {
  SetColumnOfKeyedRows(std::move(ids), kMsg2ColId, kMsg2ColBookmark, value);
}

void CUMessageList2::SetColumnForRows(const CStringArray& ids, const CString& value) {
  std::lock_guard<std::recursive_mutex> painting(paintLock_);
  RowLock lock(*this);
  for (int row = 0; row < GetRowCount(); ++row)
    if (ids.isEmpty() || ids.contains(GetItemText(row, kMsg2ColId))) SetItemText(row, kMsg2ColRead, value);
}

int CUMessageList2::SetFolderForRows(const CStringArray& ids, const CString& folderIds, bool moved) {
  const CString names = FolderNamesOf(folderIds);
  int found = 0;
  {
    std::lock_guard<std::recursive_mutex> painting(paintLock_);
    RowLock lock(*this);
    for (const CString& id : ids) {
      const int row = FindRowLocked(id);
      if (row < 0) continue;
      SetItemText(row, kMsg2ColFolders, names);
      ++found;
    }
  }
  RequestRedraw(FALSE);
  if (moved) RemoveRows(ids);
  return found == ids.size() ? 1 : 0;
}

int CUMessageList2::RefreshRows(const CString& id, const CString& folderIds, bool moved) {
  const CString names = FolderNamesOf(folderIds);
  {
    std::lock_guard<std::recursive_mutex> painting(paintLock_);
    RowLock lock(*this);
    const int row = FindRowLocked(id);
    if (row < 0) return 0;
    SetItemText(row, kMsg2ColFolders, names);
  }
  RequestRedraw(FALSE);
  if (moved) RemoveRowByKey(id, false);
  return 1;
}

void CUMessageList2::RemoveRows(const CStringArray& ids) {
  CStringArray bare;
  for (CString id : ids) bare << id.remove(QLatin1Char('\''));
  {
    std::lock_guard<std::recursive_mutex> painting(paintLock_);
    for (int row = GetRowCount() - 1; row >= 0; --row) {
      bool match = false;
      {
        RowLock lock(*this);
        match = bare.contains(GetItemText(row, kMsg2ColId));
      }
      if (match) removeItem(row);
    }
  }
  ClearSelectionAndAnchor();
  RequestRedraw(FALSE);
}

void CUMessageList2::RemoveRowByKey(const CString& id, bool clearSelection) {
  int row = -1;
  if (!FindRowByKey(id, &row)) return;
  removeItem(row);
  if (!clearSelection) return;
  ClearSelectionAndAnchor();
  RequestRedraw(FALSE);
}

void CUMessageList2::GetSelectedMessageIds(CStringArray& out) const { CollectSelectedIds(kMsg2ColId, out); }

void CUMessageList2::SelectOnly(int row) {
  SelectSingleRow(row);
  RequestRedraw(FALSE);
}

void CUMessageList2::ResetList() {
  ClearSelectionAndAnchor();
  ClearAllItems(TRUE);
  senderNames_.clear();
}

// ---- selection, keys, hot keys ----

void CUMessageList2::NotifySelected(int row) {
  if (row < 0 || row >= GetRowCount() || GetParent() == nullptr) return;
  const CString id = GetItemText(row, kMsg2ColId);
  GetParent()->SendMessage(UM_NOTE_ROW_SELECTED, reinterpret_cast<WPARAM>(id.utf16()), 0);
}

BOOL CUMessageList2::OnSelecting(int row, LPARAM second) {
  CUListCtrl::OnSelecting(row, second);
  NotifySelected(row);
  RequestRedraw(FALSE);
  return TRUE;
}

void CUMessageList2::LoadHotKeys() {
  ClearHotKeys();
  SetObserverName(QStringLiteral("MESSAGE_LIST"));
  LoadHotKeyAction("Open", "Enter", [this] { OpenSelectedRow(); });
  LoadHotKeyAction("Delete", "Delete", [this] {
    if (CWnd* parent = GetParent()) parent->PostMessage(UM_NOTE_LIST_DELETE_KEY, 0, 0);
  });
}

BOOL CUMessageList2::OnListKeyDown(UINT key) {
  if (DispatchHotKey(key)) return TRUE;
  const int count = GetRowCount();
  const int anchor = GetAnchorRow();
  const bool validAnchor = anchor >= 0 && anchor < count;
  int chosen = -1;
  if (key == VK_HOME) {
    if (validAnchor) chosen = 0;
  } else if (key == VK_END) {
    if (validAnchor) chosen = count - 1;
  } else if (key == VK_UP) {
    chosen = validAnchor ? std::max(anchor - 1, 0) : -1;
  } else if (key == VK_DOWN) {
    chosen = validAnchor ? std::min(anchor + 1, count - 1) : -1;
  } else {
    return FALSE;
  }
  if (chosen < 0) return TRUE;
  SelectOnly(chosen);
  if (!EnsureRowVisible(chosen, FALSE)) RequestRedraw(FALSE);
  GetScrollView()->SetWindowText(GetItemText(chosen, kMsg2ColTitle));
  NotifySelected(chosen);
  return TRUE;
}

LRESULT CUMessageList2::OnRowRightClick(WPARAM wParam, LPARAM) {
  const int row = static_cast<int>(wParam);
  if (GetSelectedRows().size() < 2) SelectOnly(row);
  SetAnchorRow(row);
  if (CWnd* parent = GetParent()) {
    qv::PostOwnedInLParam(parent->GetSafeHwnd(), UM_NOTE_ROW_MENU, static_cast<WPARAM>(row),
                          std::make_unique<CString>(GetItemText(row, kMsg2ColId)));
  }
  return 0;
}

LRESULT CUMessageList2::OnRowDoubleClick(WPARAM wParam, LPARAM) {
  if (!openEnabled_) return 0;
  SetAnchorRow(static_cast<int>(wParam));
  OpenSelectedRow();
  return 0;
}

LRESULT CUMessageList2::OnLastRowShown(WPARAM, LPARAM) {
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_LIST_LAST_ROW_DRAWN, static_cast<WPARAM>(m_hWnd), 0);
  return 0;
}

void CUMessageList2::OpenSelectedRow() {
  const int row = GetAnchorRow();
  if (row < 0 || row >= GetRowCount()) return;
  const CString id = GetItemText(row, kMsg2ColId);
  const bool sentList = (kindBits_ & NOTE_LIST2_SENT) != 0;
  if ((kindBits_ & NOTE_LIST2_ALARMS) != 0) {
    // An alarm already open in its detail window opens afresh rather than twice.
    CloseFirstNoticeWindowOfKey(kNoticeKindSystemAlert, id);
    ShowSystemAlertWindow(id);
    return;
  }
  if (!sentList && GetItemText(row, kMsg2ColRecalled) == QLatin1String("Y")) return;
  OpenNoteWindow(OPEN_MESSAGE_PARAM::Read(id, sentList));
}

// ---- stars ----

void CUMessageList2::ToggleStarBookmark(const StarArea& hit) {
  const CString id = GetItemText(hit.row, kMsg2ColId);
  CDBEmulator& store = CDBEmulator::GetInstance();
  if ((kindBits_ & NOTE_LIST2_ALARMS) != 0) {
    store.SetAlarmBookmark(id, !hit.active);
  } else {
    store.SetMessageBookmark(id, hit.active ? 0 : 1);
  }
}

int CUMessageList2::GetRowHeight(CDC*, int) {
  return kBaseRowHeight + qv::SiteProfile().Get(&SiteProfileValues::noteRowExtraHeight);
}
