// CRoomList's rows, pictures, filter, commands, keys, drag and drop and bells. The
// drawing of a row is room_list_drawing.cpp.
#include "chat/rooms/room_list.h"

#include "chat/rooms/room_delete.h"

#include <QDrag>
#include <QWidget>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <atomic>

#include "common/add_file_switch.h"
#include "common/critical_section.h"
#include "common/hot_key_text.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/list_windows.h"
#include "common/open_window_list.h"
#include "common/picture_processing.h"
#include "common/queued_talk_files.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shell_shortcuts.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/http_messages.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "ui/list/list_drop_target.h"

BEGIN_MESSAGE_MAP(CRoomList, CUListCtrl)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CRoomList::OnRowDblClick)
  ON_MESSAGE(UM_LIST_ROW_DRAG, &CRoomList::OnDragOutRow)
  ON_MESSAGE(UM_DROP_OVER, &CRoomList::OnDragQuery)
  ON_MESSAGE(UM_DROP_DROP, &CRoomList::OnDropFilesMessage)
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CRoomList::OnPhotoFileReady)
  ON_MESSAGE(UM_USER_PHOTO_CHANGED, &CRoomList::OnUserPhotoChanged)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CRoomList::OnBellHoverMessage)
  ON_MESSAGE(UM_LIST_BUTTON_PRESS, &CRoomList::OnBellPressMessage)
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CRoomList::OnBellReleaseMessage)
  ON_MESSAGE(UM_ROOM_LIST_LOADING, &CRoomList::OnLoadingMessage)
  ON_MESSAGE(UM_ROOM_LIST_RESET_SELECTION, &CRoomList::OnResetSelection)
  ON_MESSAGE(UM_PEER_ANSWER, &CRoomList::OnConfirmAnswer)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CRoomList::OnRowRightClick)
END_MESSAGE_MAP()

namespace {

// The list that Instance() returns. OnInitialUpdate sets it; the destructor and OnDestroy clear it
// by compare-and-exchange, so a list going away does not wipe out a newer one that has taken its
// place.
std::atomic<CRoomList*> g_instance{nullptr};


// The message parameter points to a null-terminated UTF-16 text. It is copied, so the result stays
// valid after the sender frees its own; a null pointer gives an empty text.
CString TextOf(WPARAM value) {
  const auto* text = reinterpret_cast<const char16_t*>(value);
  return text != nullptr ? QString::fromUtf16(text) : CString();
}

CPoint PointOf(WPARAM x, LPARAM y) { return CPoint(static_cast<int>(x), static_cast<int>(y)); }

}  // namespace

CRoomList::CRoomList() : CHotKeyObserver(QStringLiteral("TALK_LIST")) { SetStyleName(QStringLiteral("ROOM_LIST")); }

CRoomList::~CRoomList() {
  // Spare rows belong to this object and not to the list's rows, so they are freed here as well as
  // in OnDestroy. A second release finds the pool empty.
  ReleaseSpareRows();
  CRoomList* self = this;
  g_instance.compare_exchange_strong(self, nullptr);
}

CRoomList* CRoomList::Instance() { return g_instance.load(); }

void CRoomList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  LoadHotKeys();
  GetScrollView()->SetWindowText(QStringLiteral("대화목록"));
  g_instance = this;
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  // Cell heights (ascent and descent), as the row layout's boxes are measured: the
  // 15-pixel title box holds a 16-pixel cell, where a 16-pixel em would lose the
  // bottom of every Hangul syllable and bracket.
  const int heights[5] = {16, 16, 12, 14, 14};
  const int weights[5] = {700, 400, 400, 400, 700};
  for (int i = 0; i < 5; ++i)
    fonts_[i] = GETSINGLE(CGdiMgr).GetFont(heights[i], 0, 0, 0, weights[i], 0, 0, 0, 1, 0, 0, 0, 0x20, face);
  // This edition replaces just the third font, 14 pixels high where the others use 12.
  if (IsSite11Edition())
    fonts_[2] = GETSINGLE(CGdiMgr).GetFont(14, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20, face);
  RegisterListWindow(GetSafeHwnd());
  RegisterWindowHandle(RegisteredWindow::kRoomList, GetSafeHwnd());
  // Tells OnDestroy that the two registrations above were made and have to be undone.
  registered_ = true;
  const SiteProfileValues profile = qv::SiteProfile().Get();
  // The tooltip, the highlighting and the row height depend on the site, so they are read here,
  // once the window exists.
  if (profile.roomTooltip != 0) SetTooltipColumn(kRoomCellMemberNames);
  SetEmoticonSize(16);
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  if (profile.keywordHighlight != 0) SetHighlightEnabled(TRUE);
  LoadImages();
  SetRClickMenuName(QStringLiteral("TALK_LIST"));
  rowHeight_ = IsSite11Edition() ? kSite11RowHeight : kRowHeight;
  GetScrollView()->GetDropTarget()->SetOwner(GetScrollView());
  GetScrollView()->GetDropTarget()->Register(GetScrollView());
}

void CRoomList::OnDestroy() {
  KillTimer(kPictureTimer);
  CUListCtrl::OnDestroy();
  if (registered_) UnregisterListWindow(GetSafeHwnd());
  // The handle is taken back only while it is still this window's; another list may have
  // registered itself since.
  if (registered_ && RegisteredWindowHandle(RegisteredWindow::kRoomList) == GetSafeHwnd())
    RegisterWindowHandle(RegisteredWindow::kRoomList, 0);
  registered_ = false;
  // The row pool and the pictures are given up with the window, although the object itself may
  // live on until its destructor runs.
  ReleaseSpareRows();
  ClearPictures();
  images_.clear();
  CRoomList* self = this;
  g_instance.compare_exchange_strong(self, nullptr);
}

// ---- hot keys ----

void CRoomList::LoadHotKeys() {
  // The earlier actions are dropped first, so calling this again does not leave them registered
  // twice. The actions capture this and are therefore bound to the list's lifetime.
  ClearHotKeys();
  SetObserverName(QStringLiteral("TALK_LIST"));
  LoadHotKeyAction("Open", "Enter | C | T", [this] { OpenFocusedRoom(); });
  LoadHotKeyAction("Delete", "Delete", [this] { DeleteSelectedRooms(); });
  LoadHotKeyAction("WriteMsg", "M", [this] { SendNoteToMembers(); });
}

BOOL CRoomList::OnListKeyDown(UINT key) {
  // The configured hot keys come first, so an action bound to an arrow key, for example, wins over
  // the movement below.
  if (DispatchHotKey(key)) return TRUE;
  // These keys count as handled even when no hot key took them.
  if (key == VK_RETURN || key == 'C' || key == 'M' || key == 'T') return TRUE;
  const int count = GetRowCount();
  const int anchor = GetAnchorRow();
  int chosen = -1;
  if (key == VK_END || key == VK_HOME) {
    // Home and End need an anchor row to start from. In contrast, Down without an anchor picks row
    // 0.
    if (anchor < 0 || anchor >= count) return FALSE;
    chosen = key == VK_END ? count - 1 : 0;
  } else if (key == VK_UP) {
    // Up on row 0 or without an anchor moves nothing, and the key is reported as not handled. With
    // five rows, Down on row 4 ends the same way.
    if (anchor <= 0 || anchor >= count) return FALSE;
    chosen = anchor - 1;
  } else if (key == VK_DOWN) {
    if (count == 0) return FALSE;
    if (anchor < 0) chosen = 0;
    else if (anchor < count - 1) chosen = anchor + 1;
    else return FALSE;
  } else {
    return FALSE;
  }
  // Selecting, scrolling, redrawing and speaking go together, so that the screen reader names the
  // row that is now selected.
  SelectSingleRow(chosen);
  EnsureRowVisible(chosen, FALSE);
  RequestRedraw(FALSE);
  SpeakRow(chosen);
  return TRUE;
}

BOOL CRoomList::OnSelecting(int row, LPARAM second) {
  CUListCtrl::OnSelecting(row, second);
  // The base class does its work, but its answer is replaced: this list accepts the selection in
  // each case.
  return TRUE;
}

void CRoomList::SpeakRow(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  CString text = GetItemText(row, kRoomCellTitle);
  const CString unread = GetItemText(row, kRoomCellUnread);
  // A room without unread lines is read out by its title alone.
  if (unread != QLatin1String("0")) text += QString::asprintf("\n읽지 않은 대화 개수 : %s", qPrintable(unread));
  qv::SpeakText(text);
}

// ---- row operations ----

namespace {

bool RowHoldsRoom(const ULRow* cells, const CString& roomId) {
  // The number of cells is checked first, since a row with fewer cells has no id cell to read.
  return cells->size() > static_cast<size_t>(kRoomCellId) && (*cells)[kRoomCellId]->text == roomId;
}

}  // namespace

// The row the room's entry names, found among the row pointers; the rows' ids are
// compared one by one only when that row is no longer the room's.
int CRoomList::FindRoomRowLocked(const CString& roomId) const {
  // The caller holds the row lock. rowIds_ maps a room id to its row's cells and not to an index,
  // so moving a row leaves the entry valid. A room without an entry is taken as having no row, and
  // no search is made.
  const auto entry = rowIds_.constFind(roomId);
  if (entry == rowIds_.cend()) return -1;
  // The pointer alone is not proof: row storage is used again for other rooms, so the id in the
  // cells is compared as well.
  const int known = rows_.LastIndexOf(entry.value());
  if (known >= 0 && RowHoldsRoom(rows_.GetAt(known), roomId)) return known;
  for (int row = GetRowCount() - 1; row >= 0; --row) {
    if (RowHoldsRoom(rows_.GetAt(row), roomId)) return row;
  }
  return -1;
}

int CRoomList::FindRoomRow(const CString& roomId) const {
  // The lock ends with this call, so the index can be out of date by the time the caller uses it.
  // Code that goes on to change the row takes the lock itself and calls FindRoomRowLocked.
  RowLock lock(*this);
  return FindRoomRowLocked(roomId);
}

CStringArray CRoomList::RoomIdsInOrder() const {
  RowLock lock(*this);
  CStringArray ids;
  for (int row = 0; row < GetRowCount(); ++row) ids << GetItemText(row, kRoomCellId);
  return ids;
}

namespace {

// The date cell: the server's time key converted to local time where the key says so;
// otherwise the text is moved as it is.
CString LocalDateCell(CString key) {
  // A key of 13 characters or fewer is left alone even in millisecond mode; one of 17 characters
  // is converted.
  if (!IsMillisecondTimeKeyMode() || key.size() <= 13) return key;
  return ServerTimeKeyToLocal(key);
}

// Whether a cleared row can take new cells: the eleven cells of one block, as
// NewListRow made them.
bool IsReusableRow(const ULRow* row) {
  // A row with a different number of cells, or with a cell allocated outside its block, fails the
  // test and is deleted by ClearRoomRows instead of being pooled.
  if (row->blockSize != static_cast<size_t>(kRoomCellCount) || row->size() != static_cast<size_t>(kRoomCellCount))
    return false;
  for (const ULItem* cell : *row)
    if (!row->InBlock(cell)) return false;
  return true;
}

// A cell as a new one: the old drawing goes with the old text.
void RewriteCell(ULItem& cell, CString text) {
  // The storage may have served another room, so the text, the cached drawing and both values are
  // replaced together; a value left over would show up in the new row.
  cell.text = std::move(text);
  cell.layer.reset();
  if (!cell.displayText.isNull()) cell.displayText = CString();
  cell.value1 = 0;
  cell.value2 = 0;
}

}  // namespace

// Does the slow part of a new row, which is reading, scaling and rounding the picture, without
// taking the row lock, so the list stays usable meanwhile. The cells go into the given storage, or
// into a new row when it is null. The caller then owns the prepared cells.
CRoomList::PreparedRow CRoomList::PrepareRoomRow(RoomRowCells row, ULRow* storage) const {
  PreparedRow prepared;
  // The id is copied and the picture path used before the loop below moves the cell texts out of
  // the row.
  prepared.roomId = row.cells[kRoomCellId];
  const CString& path = row.cells[kRoomCellPicturePath];
  // Kept apart from the picture itself: a path whose file cannot be read removes the room's old
  // picture later, while an empty path leaves it in place.
  prepared.hasPicturePath = !path.isEmpty();
  if (prepared.hasPicturePath) {
    const bool site11 = IsSite11Edition();
    QImage picture = LoadPictureFile(path);
    if (!picture.isNull()) picture = ScaleImage(picture, 50, 50, site11);
    if (!picture.isNull()) picture = MakeRoundedImage(picture, site11 ? 5 : 12, qRgb(255, 255, 255));
    prepared.picture = picture;
  }
  prepared.notify = row.notify == QLatin1String("Y") ? 1 : 0;
  prepared.cells = storage != nullptr ? storage : NewListRow(kRoomCellCount);
  ULRow& cells = *prepared.cells;
  for (int c = 0; c < kRoomCellCount; ++c)
    RewriteCell(*cells[static_cast<size_t>(c)],
                c == kRoomCellDate ? LocalDateCell(std::move(row.cells[c])) : std::move(row.cells[c]));
  return prepared;
}

std::vector<ULRow*> CRoomList::TakeSpareRows(size_t wanted) {
  std::vector<ULRow*> taken;
  {
    std::lock_guard<std::mutex> guard(spareLock_);
    // May give fewer rows than wanted: with 3 spare and 5 wanted it returns 3, and the caller
    // makes the rest. The rows come off the end of the pool and belong to the caller from then on.
    const size_t count = std::min(wanted, spareRows_.size());
    taken.assign(spareRows_.end() - static_cast<std::ptrdiff_t>(count), spareRows_.end());
    spareRows_.resize(spareRows_.size() - count);
  }
  return taken;
}

void CRoomList::ReturnSpareRow(ULRow* row) {
  if (row == nullptr) return;
  std::lock_guard<std::mutex> guard(spareLock_);
  // The pool owns the row again, so the caller must not use the pointer afterwards.
  spareRows_.push_back(row);
}

void CRoomList::ReleaseSpareRows() {
  std::vector<ULRow*> spares;
  {
    std::lock_guard<std::mutex> guard(spareLock_);
    // The pool is emptied under the lock and the rows are deleted after it, which keeps the lock
    // short.
    spares.swap(spareRows_);
  }
  for (ULRow* row : spares) DeleteListRow(row);
}

// Under the row lock: false (and the cells handed back) when the room has a row
// already; otherwise the row's picture, bell and id are taken in.
bool CRoomList::AdmitPreparedRowLocked(int index, PreparedRow& row) {
  // An entry in rowIds_ can outlive its row, so the row has to be found as well before the new one
  // is turned away.
  if (rowIds_.contains(row.roomId) && FindRoomRowLocked(row.roomId) >= 0) {
    ReturnSpareRow(row.cells);
    row.cells = nullptr;
    return false;
  }
  TakeInPreparedRowLocked(index, row, IsSite11Edition());
  // The caller must insert the cells into the list under the same lock; until then the entry names
  // a row that FindRoomRowLocked cannot find.
  rowIds_.insert(row.roomId, row.cells);
  return true;
}

// Under the row lock: the picture of a row that gets its place, and its bell at the index.
void CRoomList::TakeInPreparedRowLocked(int index, PreparedRow& row, bool site11) {
  if (row.hasPicturePath) {
    // The old picture goes first, so a path that gave no picture leaves the room without one.
    pictures_.erase(row.roomId);
    if (!row.picture.isNull()) pictures_[row.roomId] = row.picture;
  }
  if (site11) {
    RoomAlarm bell;
    bell.row = index;
    bell.notify = row.notify;
    // The bells stay in row order, one per row.
    const int count = GetRowCount();
    // Runs before the row itself is inserted, so the count is the old one. With three rows, index
    // 1 puts the bell between the first two, while -1 or 3 appends it.
    if (index < 0 || index >= count || index > static_cast<int>(bells_.size())) bells_.push_back(bell);
    else bells_.insert(bells_.begin() + index, bell);
  }
}

void CRoomList::AddRoomRow(int index, const RoomRowCells& row) {
  std::vector<ULRow*> storage = TakeSpareRows(1);
  // Prepared before the lock is taken, because the picture may have to be read from disk.
  PreparedRow prepared = PrepareRoomRow(row, storage.empty() ? nullptr : storage.front());
  RowLock lock(*this);
  // Admission and insertion share one lock, so no other thread holding it sees the id without its
  // row. A room that already has a row is left as it is.
  if (AdmitPreparedRowLocked(index, prepared)) InsertRows(index, {prepared.cells});
}

CRoomList::RowBatch::~RowBatch() {
  // A batch that is dropped before it is appended still owns its prepared and unused rows and
  // frees both. AppendRoomRows empties the two vectors, so nothing is deleted twice.
  for (const PreparedRow& row : rows_) DeleteListRow(row.cells);
  for (ULRow* row : storage_) DeleteListRow(row);
}

CRoomList::RowBatch CRoomList::StartRoomRows(size_t expected) {
  RowBatch batch;
  // The expected number is a hint: it reserves space and takes that many spare rows if there are
  // enough. AddToRoomRows may go beyond it and then gets newly made rows.
  batch.rows_.reserve(expected);
  batch.storage_ = TakeSpareRows(expected);
  return batch;
}

// Changes the batch alone and takes no row lock, so a long list can be prepared while the present
// rows stay in use.
void CRoomList::AddToRoomRows(RowBatch& batch, RoomRowCells row) const {
  ULRow* storage = nullptr;
  if (!batch.storage_.empty()) {
    storage = batch.storage_.back();
    batch.storage_.pop_back();
  }
  batch.rows_.push_back(PrepareRoomRow(std::move(row), storage));
}

void CRoomList::AppendRoomRows(std::vector<RoomRowCells> rows) {
  RowBatch batch = StartRoomRows(rows.size());
  for (RoomRowCells& row : rows) AddToRoomRows(batch, std::move(row));
  AppendRoomRows(std::move(batch));
}

void CRoomList::AppendRoomRows(RowBatch batch) {
  // The rows are moved out and the batch's vectors cleared, so its destructor does not delete
  // cells that the list is about to own. Storage left over goes back to the pool.
  std::vector<PreparedRow> prepared = std::move(batch.rows_);
  batch.rows_.clear();
  for (ULRow* row : batch.storage_) ReturnSpareRow(row);
  batch.storage_.clear();
  const bool site11 = IsSite11Edition();
  std::vector<ULRow*> admitted;
  admitted.reserve(prepared.size());
  RowLock lock(*this);
  // Into a list without rooms, an id the list's set already holds came earlier in
  // this batch; otherwise the batch keeps a set of its own.
  const bool fresh = rowIds_.isEmpty();
  QSet<QString> inBatch;
  if (!fresh) inBatch.reserve(static_cast<qsizetype>(prepared.size()));
  rowIds_.reserve(rowIds_.size() + static_cast<qsizetype>(prepared.size()));
  for (PreparedRow& row : prepared) {
    // A room listed twice in the batch keeps its first row.
    if (fresh) {
      // The lookup creates a null entry for an id not seen before, so a non-null one marks a
      // repeated room. The reference is filled at once, before another insertion could move the
      // entry.
      ULRow*& entry = rowIds_[row.roomId];
      if (entry != nullptr) {
        ReturnSpareRow(row.cells);
        continue;
      }
      entry = row.cells;
      TakeInPreparedRowLocked(-1, row, site11);
      admitted.push_back(row.cells);
      continue;
    }
    // AdmitPreparedRowLocked cannot catch a repeat within the batch: the first row is in rowIds_
    // but not yet in the list, so the search for it fails and the second would be admitted too.
    if (inBatch.contains(row.roomId)) {
      ReturnSpareRow(row.cells);
      continue;
    }
    inBatch.insert(row.roomId);
    if (AdmitPreparedRowLocked(-1, row)) admitted.push_back(row.cells);
  }
  // The admitted rows enter the list in one call, in the order they had in the batch.
  InsertRows(-1, admitted);
}

// The caller holds the row lock and has checked the index. Clearing the layer and the display text
// drops the old drawing along with the old text.
void CRoomList::WriteRowCells(int row, const RoomRowCells& cells, bool keepRoomId) {
  for (int c = 0; c < kRoomCellCount; ++c) {
    // Leaving the id cell untouched keeps the row in step with its rowIds_ entry.
    if (keepRoomId && c == kRoomCellId) continue;
    ULItem* cell = GetCell(row, c);
    cell->text = c == kRoomCellDate ? ServerTimeKeyToLocal(cells.cells[c]) : cells.cells[c];
    cell->layer.reset();
    cell->displayText.clear();
  }
}

void CRoomList::UpdateRoomRowInPlace(int row, const RoomRowCells& cells) {
  RowLock lock(*this);
  // The index was found before the lock was taken, so it is checked again here. No redraw is
  // requested; that is left to the caller.
  if (row < 0 || row >= GetRowCount()) return;
  WriteRowCells(row, cells, true);
}

// The picture follows with the next deferred redraw: a rebuild that clears first
// paints once, with its new rows.
void CRoomList::ClearRoomRows() {
  std::vector<ULRow*> cleared;
  {
    // The locks in the order a clear of the list takes them: painting, then the row lock.
    std::lock_guard<std::recursive_mutex> painting(paintLock_);
    RowLock lock(*this);
    // The pointers are taken before the rows leave the list, so that they can still be pooled or
    // deleted below. The bells and the id map are emptied under the same lock, since both describe
    // the rows. The pictures are kept for a list that is filled again.
    cleared = rows_.Snapshot();
    ReplaceRows(0, static_cast<int>(cleared.size()), {});
    bells_.clear();
    rowIds_.clear();
  }
  {
    // The pool is filled after the painting and row locks are released, when the list no longer
    // refers to these rows.
    std::lock_guard<std::mutex> guard(spareLock_);
    spareRows_.reserve(spareRows_.size() + cleared.size());
    for (ULRow* row : cleared) {
      if (IsReusableRow(row)) spareRows_.push_back(row);
      else DeleteListRow(row);
    }
  }
  RequestRedraw(FALSE);
}

RoomTitleRules CRoomList::TitleRules() const {
  RoomTitleRules rules;
  rules.style = qv::SiteProfile().Get(&SiteProfileValues::roomNameMode);
  rules.site11 = IsSite11Edition();
  rules.method = ReadIniCached("TALK", "TALK_USER_PRESENTATION_METHOD", "Client.ini", "NAME");
  rules.own = OwnMemberIds::Current();
  return rules;
}

namespace {

// The insert form of a room's row: the names cut before "#" rather than presented.
RoomRowCells InsertedRowCells(const RoomRowValues& room, int titleStyle) {
  RoomRowCells cells = MakeRoomRowCells(room, RoomTitleRules{titleStyle, true, QStringLiteral("NAME")});
  // The title made by MakeRoomRowCells is replaced, while its other cells are used as they are.
  cells.cells[kRoomCellTitle] = BuildInsertedRoomTitle(room.roomName, room.userIds, room.userNames, titleStyle);
  return cells;
}

}  // namespace

// Moves the room's row if it has one, otherwise reads the room from the store and adds a row. An
// index outside the list means the end.
void CRoomList::MoveOrInsertRoomRow(const CString& roomId, int index) {
  int insertAt = index;
  {
    RowLock lock(*this);
    const int count = GetRowCount();
    // A row that is there moves at most to the last place; a new one may go after it.
    if (insertAt < 0 || insertAt > count) insertAt = -1;
    // With five rows, index 5 means row 4 for a row that moves, but a place after row 4 for a new
    // one. Index -1 gives row 4 and an append.
    if (index < 0 || index >= count) index = std::max(count - 1, 0);
    const int found = FindRoomRowLocked(roomId);
    if (found >= 0) {
      if (found != index) {
        ULRow* row = rows_.GetAt(found);
        // The index counts after the removal: moving B to 3 in A B C D gives A C D B. The same
        // cells go back in, so rowIds_ needs no change.
        rows_.RemoveAt(found);
        rows_.InsertAt(index, row);
        if (IsSite11Edition() && found < static_cast<int>(bells_.size())) {
          RoomAlarm bell = bells_[static_cast<size_t>(found)];
          bells_.erase(bells_.begin() + found);
          // The bell follows its row, because bells are matched to rows by position. The limit
          // keeps the position valid if there are fewer bells than rows.
          bells_.insert(bells_.begin() + std::min<size_t>(static_cast<size_t>(index), bells_.size()), bell);
        }
      }
      RequestRedraw(FALSE);
      return;
    }
  }
  CStringTable table;
  // The store is asked without the row lock. AddRoomRow checks for the room again, so one added in
  // the meantime does not get a second row.
  if (!CDBEmulator::GetInstance().GetChatRoomRow(roomId, table) || table.GetSize() == 0) return;
  CStringArray record;
  table.GetRow(0, record);
  const RoomRowValues room = RoomValuesFromRecord(record);
  // A room without a last date gets no row, except a large group room.
  if (room.lastDate.isEmpty() && !IsLargeGroupRoomId(roomId)) return;
  AddRoomRow(insertAt, InsertedRowCells(room, qv::SiteProfile().Get(&SiteProfileValues::roomNameMode)));
  RequestRedraw(FALSE);
}

void CRoomList::RefreshRoomRow(const CString& roomId) {
  CStringTable table;
  if (!CDBEmulator::GetInstance().GetChatRoomRecord(roomId, table) || table.GetSize() == 0) return;
  CStringArray record;
  table.GetRow(0, record);
  RoomRowValues room = RoomValuesFromRecord(record);
  static const QString kClobKey = QStringLiteral("[$CLOBKEY$]");
  // The row keeps its present cells when the record has no last date or when either member list
  // still starts with this marker.
  if (room.lastDate.isEmpty() || room.userIds.startsWith(kClobKey) || room.userNames.startsWith(kClobKey)) return;
  RoomRowCells cells = MakeRoomRowCells(room, TitleRules());
  {
    RowLock lock(*this);
    // The row is looked up after the store has answered and under the lock, since it may have
    // moved or gone while the record was read.
    const int row = FindRoomRowLocked(roomId);
    if (row < 0) return;
    WriteRowCells(row, cells, false);
    if (IsSite11Edition() && row < static_cast<int>(bells_.size()))
      bells_[static_cast<size_t>(row)].notify = room.notify == QLatin1String("N") ? 0 : 1;
  }
  RequestRedraw(FALSE);
}

void CRoomList::RemoveRoomRow(const CString& roomId) {
  {
    RowLock lock(*this);
    // The index is taken once and used for both the row and its bell; the id entry goes in the
    // same locked step, so the three stay in agreement.
    const int row = FindRoomRowLocked(roomId);
    if (row < 0) return;
    removeItem(row);
    rowIds_.remove(roomId);
    if (row < static_cast<int>(bells_.size())) bells_.erase(bells_.begin() + row);
    // The selection belongs to the interface thread.
    if (row == 0) {
      // From another thread the request is posted and not sent, because the row lock is still held
      // here and a send would wait for the interface thread. OnResetSelection carries it out.
      if (IsOnListThread(this)) ClearSelectionAndAnchor();
      else ::PostMessage(GetSafeHwnd(), UM_ROOM_LIST_RESET_SELECTION, 0, 0);
    }
  }
  RequestRedraw(FALSE);
}

int CRoomList::GetFirstUnpinnedIndex() {
  RowLock lock(*this);
  for (int row = 0; row < GetRowCount(); ++row) {
    CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(GetItemText(row, kRoomCellId));
    // Rooms the model does not know are passed over. With two pinned rooms on top the result is 2;
    // it is 0 both when row 0 is unpinned and when no such row is found.
    if (room != nullptr && room->GetPinKey().isEmpty()) return row;
  }
  return 0;
}

// ---- pictures ----

void CRoomList::ForgetRoomPictures(const CString& roomId) {
  RowLock lock(*this);
  pictures_.erase(roomId);
}

void CRoomList::ClearPictures() {
  RowLock lock(*this);
  pictures_.clear();
}

QImage CRoomList::FindItemByRoomId(const CString& roomId) const {
  RowLock lock(*this);
  const auto found = pictures_.find(roomId);
  // The image is returned by value, so the caller can draw it after the lock is released, even if
  // the entry is replaced. A room without a picture gives a null image.
  return found != pictures_.end() ? found->second : QImage();
}

bool CRoomList::HasPicture(const CString& roomId) const { return pictures_.count(roomId) != 0; }

void CRoomList::StoreRoomPicture(const CString& roomId, const CString& path, int size, int diameter, bool letterBox) {
  // The file is read, scaled and rounded before the lock is taken, which then covers just the
  // change to the map.
  QImage picture = LoadPictureFile(path);
  ApplyExifOrientation(picture);
  if (!picture.isNull()) picture = ScaleImage(picture, size, size, !letterBox);
  // The radius is half the diameter in whole numbers: 25 gives 12 and 10 gives 5, the same radii
  // PrepareRoomRow uses.
  if (!picture.isNull()) picture = MakeRoundedImage(picture, diameter / 2, qRgb(255, 255, 255));
  RowLock lock(*this);
  // A file that cannot be read leaves the earlier picture in place.
  if (picture.isNull()) return;
  pictures_[roomId] = picture;
}

LRESULT CRoomList::OnPhotoFileReady(WPARAM wParam, LPARAM lParam) {
  const CString id = TextOf(wParam);
  const CString path = TextOf(static_cast<WPARAM>(lParam));
  // A picture for a room that has no row is ignored.
  if (FindRoomRow(id) < 0) return 0;
  const bool site11 = IsSite11Edition();
  StoreRoomPicture(id, path, 50, site11 ? 10 : 25, !site11);
  // An open chat window of the room is told after the picture has been stored. SendMessage waits
  // for it to finish, and no row lock is held at this point.
  if (const HWND view = FindTalkWindowHandle(id)) ::SendMessage(view, UM_USER_PHOTO_CHANGED, 0, 0);
  RequestRedraw(FALSE);
  return 0;
}

LRESULT CRoomList::OnUserPhotoChanged(WPARAM wParam, LPARAM lParam) {
  const CString id = TextOf(wParam);
  const CString path = TextOf(static_cast<WPARAM>(lParam));
  if (id.isEmpty() || path.isEmpty()) return 0;
  // Stored under the given id whether or not a row has it, at 40 pixels with a corner radius of
  // 10.
  StoreRoomPicture(id, path, 40, 20, true);
  RequestRedraw(FALSE);
  return 0;
}

// ---- search filter ----

void CRoomList::SetFilterKeyword(const CString& keyword) {
  // The keyword has a lock of its own, so changing it does not need the row lock.
  std::lock_guard<std::mutex> guard(filterLock_);
  filterKeyword_ = keyword;
}

CString CRoomList::GetFilterKeyword() const {
  std::lock_guard<std::mutex> guard(filterLock_);
  return filterKeyword_;
}

bool CRoomList::IsRowVisible(int row) const {
  // Filtering does not apply in the SITE11 edition or on a site without keyword highlighting;
  // there the rows stay visible whatever the keyword is. Elsewhere the title must contain the
  // keyword in the same letter case.
  if (IsSite11Edition() || qv::SiteProfile().Get(&SiteProfileValues::keywordHighlight) == 0) return true;
  const CString keyword = GetFilterKeyword();
  if (keyword.isEmpty()) return true;
  return GetItemText(row, kRoomCellTitle).contains(keyword, Qt::CaseSensitive);
}

// A filtered row stays in the list with height 0, so row numbers, bells and selection keep their
// meaning.
int CRoomList::GetRowHeight(CDC*, int row) { return IsRowVisible(row) ? rowHeight_ : 0; }

// ---- commands ----

void CRoomList::OpenRoomAt(int row) {
  TALK_WINDOW_REQUEST request;
  {
    RowLock lock(*this);
    if (row < 0 || row >= GetRowCount()) return;
    // The cells are copied under the lock and the window is opened after it, so a slow opening
    // does not hold up the list.
    request.roomId = GetItemText(row, kRoomCellId);
    request.memberIds = GetItemText(row, kRoomCellMemberIds);
    request.memberNames = GetItemText(row, kRoomCellMemberNames);
    request.roomName = GetItemText(row, kRoomCellTitle);
  }
  request.showCommand = 5;
  OpenTalkWindow(request);
}

LRESULT CRoomList::OnRowDblClick(WPARAM wParam, LPARAM) {
  const int row = static_cast<int>(wParam);
  // The row is selected first, so that the selection matches the room being opened.
  SelectSingleRow(row);
  OpenRoomAt(row);
  return 0;
}

void CRoomList::OpenFocusedRoom() {
  const int anchor = GetAnchorRow();
  if (GetRowCount() > 0 && anchor >= 0 && anchor < GetRowCount()) OpenRoomAt(anchor);
}

// The selected rooms in selection order, their member lists beside them (the names
// escaped, for "/" joins the rooms).
void CRoomList::DeleteSelectedRooms() {
  CStringArray rooms, ids, names;
  {
    RowLock lock(*this);
    for (const int row : GetSelectedRows()) {
      // A selected index may lie beyond the rows if some have gone since, so it is skipped.
      if (row < 0 || row >= GetRowCount()) continue;
      rooms << GetItemText(row, kRoomCellId);
      ids << GetItemText(row, kRoomCellMemberIds);
      names << EscapeReservedChars(GetItemText(row, kRoomCellMemberNames), 15, true);
    }
  }
  if (rooms.isEmpty()) return;
  const QChar slash = QLatin1Char('/');
  // The question is shown over the parent, while the answer comes back to this list as
  // UM_PEER_ANSWER.
  DeleteRoomConfirm(rooms.join(slash), ids.join(slash), names.join(slash), GetParent(), this);
}

void CRoomList::SendNoteToMembers() {
  const int anchor = GetAnchorRow();
  if (anchor < 0 || anchor >= GetRowCount()) return;
  CString ids = GetItemText(anchor, kRoomCellMemberIds);
  CString names = GetItemText(anchor, kRoomCellMemberNames);
  // The own id and its name are taken out together, which keeps the two lists matched by position.
  RemoveOwnIdsFromPairedLists(ids, names);
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write();  // a note to write, to the members of a room
  param.flags = NOTE_OPEN_DROP_OWN_ID;
  // Splitting an empty text would give one empty recipient, so an empty list is left unset.
  if (!ids.isEmpty()) param.recipientIds = ids.split(QLatin1Char(','));
  if (!names.isEmpty()) param.recipientNames = names.split(QLatin1Char(','));
  OpenNoteWindow(param);
}

// 1 stands for exactly one selected room; 2 is added when a selected room has the own id among its
// members, otherwise 4. One room with the user in it gives 3, two rooms without the user give 4,
// and an empty selection gives 0.
int CRoomList::GetSelectionFlags() {
  const std::vector<int>& selected = GetSelectedRows();
  if (selected.empty()) return 0;
  int flags = selected.size() == 1 ? 1 : 0;
  bool own = false;
  for (int row : selected) {
    if (row >= 0 && row < GetRowCount() &&
        ListContainsEntry(GetItemText(row, kRoomCellMemberIds), GetMyUserId(), QLatin1Char(','), QLatin1Char('\\')))
      own = true;
  }
  return flags + (own ? 2 : 4);
}

// ---- dragging a room out ----

CString CRoomList::MakeRoomShortcut(int row) {
  if (row < 0 || row >= GetRowCount()) return CString();
  CString ids = GetItemText(row, kRoomCellMemberIds);
  CString names = GetItemText(row, kRoomCellMemberNames);
  // The own entry is removed so that the shortcut is given the names of the other members. The
  // room itself is identified by the id in the "type=talk&roomId=" argument.
  RemoveIdFromPairedLists(ids, names, GetMyUserId());
  const CString target = GetProgramFolder() + "/QuorvexTalk";
  return CreateShortcut(target, names, "type=talk&roomId=" + GetItemText(row, kRoomCellId),
                        QStringLiteral("QuorvexDesk shortcut"));
}

// The caller owns the returned data until StartDrag hands it to the drag.
QMimeData* CRoomList::MakeRoomDragData(const CString& shortcutPath) {
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(shortcutPath)});
  data->setData(QStringLiteral("QuorvexLine"), QByteArray(1, '\0'));
  return data;
}

void CRoomList::StartDrag(QMimeData* data) {
  auto* drag = new QDrag(GetScrollView()->GetWidget());
  // The drag takes ownership of the data, so it must not be deleted here. exec() returns when the
  // drag has ended, and Qt disposes of the drag object.
  drag->setMimeData(data);
  drag->exec(Qt::MoveAction);
}

LRESULT CRoomList::OnDragOutRow(WPARAM wParam, LPARAM) {
  const int row = static_cast<int>(wParam);
  // A negative row answers 1; a row past the end, a failed shortcut and a finished drag answer 0.
  if (row < 0) return 1;
  if (row >= GetRowCount()) return 0;
  const CString path = MakeRoomShortcut(row);
  if (path.isEmpty()) return 0;
  StartDrag(MakeRoomDragData(path));
  return 0;
}

// ---- dropping files on a room ----

bool CRoomList::AcceptsDroppedFiles() { return IsAddFileSwitchOn(); }

LRESULT CRoomList::OnDragQuery(WPARAM, LPARAM) {
  // 2 is answered for files while the add-file switch is on; other content, or files while it is
  // off, gives 1.
  if (GetScrollView()->GetDropTarget()->GetDropKind() != CUOleDropTarget::kFilesOrMixed) return 1;
  return AcceptsDroppedFiles() ? 2 : 1;
}

int CRoomList::DropTargetRow(int y) {
  // The mouse position is relative to the view, so the scroll offset is added. With rows 50 high,
  // an offset of 30 and y 80, the position is 110, which lies in row 2 (100 to 149).
  const int content = y + GetScrollOffset();
  std::lock_guard<std::recursive_mutex> measuring(measureLock_);
  int top = 0;
  for (int row = 0; row < GetRowCount(); ++row) {
    const int height = GetRowHeight(nullptr, row);
    // Filtered rows have height 0 and cannot be hit.
    if (height > 0 && content >= top && content < top + height) return row;
    top += height;
  }
  return -1;
}

void CRoomList::DropFilesOnRow(int row, const CStringArray& files) {
  if (row < 0 || row >= GetRowCount() || files.isEmpty() || !AcceptsDroppedFiles()) return;
  // The files are queued under the room's id before the window is opened, so they are already
  // waiting when it comes up.
  QueueTalkFiles(GetItemText(row, kRoomCellId), files);
  OpenRoomAt(row);
}

LRESULT CRoomList::OnDropFilesMessage(WPARAM, LPARAM lParam) {
  CUOleDropTarget* target = GetScrollView()->GetDropTarget();
  if (target->GetDropKind() != CUOleDropTarget::kFilesOrMixed) return 0;
  CStringArray files;
  for (int i = 0; i < target->GetDropFileCount(); ++i) files << target->GetDropFileName(i);
  // A drop below the last row names no room: the files go nowhere.
  const int row = DropTargetRow(static_cast<short>(HIWORD(lParam)));
  if (row < 0) return 0;
  DropFilesOnRow(row, files);
  return 1;
}

// ---- bells ----

std::vector<CRoomList::RoomAlarm> CRoomList::Bells() const {
  RowLock lock(*this);
  return bells_;
}

void CRoomList::BellHover(CPoint point) {
  bool changed = false;
  {
    RowLock lock(*this);
    for (size_t i = 0; i < bells_.size(); ++i) {
      RoomAlarm& bell = bells_[i];
      const bool inside = bell.rect.PtInRect(point) != FALSE;
      // bellState_ is 1 when idle, 2 while a bell is hovered and 4 while the button is down. In
      // state 4 neither branch applies, so hovering changes nothing until BellRelease sets it back
      // to 1.
      if (inside && bellState_ == 1) {
        bell.state = 1;
        hoveredBell_ = static_cast<int>(i);
        bellState_ = 2;
        changed = true;
      } else if (!inside && hoveredBell_ == static_cast<int>(i) && bellState_ == 2) {
        hoveredBell_ = -1;
        bellState_ = 1;
        bell.state = 0;
        changed = true;
      }
    }
  }
  // Mouse moves that change no bell do not cause a redraw.
  if (changed) RequestRedraw(FALSE);
}

void CRoomList::BellPress(CPoint point) {
  {
    RowLock lock(*this);
    // The state changes even when the press hits no bell; pressedBell_ is set only for a hit.
    bellState_ = 4;
    for (size_t i = 0; i < bells_.size(); ++i) {
      if (bells_[i].rect.PtInRect(point)) {
        pressedBell_ = static_cast<int>(i);
        bells_[i].state = 3;
        break;
      }
    }
  }
  RequestRedraw(FALSE);
}

void CRoomList::BellRelease(CPoint point) {
  CString roomId;
  CString notify;
  {
    RowLock lock(*this);
    if (pressedBell_ >= 0 && pressedBell_ < static_cast<int>(bells_.size())) {
      RoomAlarm& bell = bells_[static_cast<size_t>(pressedBell_)];
      // The bell is switched only if the button is released over the bell that was pressed;
      // letting go elsewhere cancels the click. A bell that was on becomes 0 and "N" is stored,
      // one that was off becomes 1 with "Y".
      if (bell.rect.PtInRect(point)) {
        notify = bell.notify != 0 ? QStringLiteral("N") : QStringLiteral("Y");
        bell.notify = bell.notify != 0 ? 0 : 1;
        // A bell's position is also its row's index, so the room id is read from that row.
        if (pressedBell_ < GetRowCount()) roomId = GetItemText(pressedBell_, kRoomCellId);
      }
      bell.state = 0;
    }
    pressedBell_ = -1;
    bellState_ = 1;
  }
  // The store is written after the lock is released. The id is still empty when nothing was
  // switched, and then nothing is written.
  if (!roomId.isEmpty()) CDBEmulator::GetInstance().UpdateChatRoomInfo(roomId, QStringLiteral("cNotify"), notify);
  RequestRedraw(FALSE);
}

LRESULT CRoomList::OnBellHoverMessage(WPARAM wParam, LPARAM lParam) {
  // Bells exist in the SITE11 edition alone. The base class gets the message in each case, so its
  // own buttons keep working.
  if (IsSite11Edition()) BellHover(PointOf(wParam, lParam));
  return CUListCtrl::OnButtonTest(wParam, lParam);
}

LRESULT CRoomList::OnBellPressMessage(WPARAM wParam, LPARAM lParam) {
  if (IsSite11Edition()) BellPress(PointOf(wParam, lParam));
  return CUListCtrl::OnButtonPress(wParam, lParam);
}

LRESULT CRoomList::OnBellReleaseMessage(WPARAM wParam, LPARAM lParam) {
  if (IsSite11Edition()) BellRelease(PointOf(wParam, lParam));
  return CUListCtrl::OnButtonHover(wParam, lParam);
}

// The animation is a window of its own: it shows only while the user is in the main
// window, so that a rebuild never takes another window's place in front.
LRESULT CRoomList::OnLoadingMessage(WPARAM wParam, LPARAM) {
  // Showing needs the main window in front, but hiding does not, so an animation started earlier
  // still ends after the user has gone to another window.
  CWnd* top = GetTopLevelParent();
  if (wParam != 0 && top != nullptr && ::GetForegroundWindow() == top->GetSafeHwnd()) ShowLoading();
  else if (wParam == 0) HideLoading();
  return 0;
}

LRESULT CRoomList::OnResetSelection(WPARAM, LPARAM) {
  // Runs on the window's own thread, where RemoveRoomRow sends this work when another thread
  // removes row 0.
  ClearSelectionAndAnchor();
  return 0;
}
