/*
 * Holds the rows of an owner-drawn list and the state that depends on them: row memory, kept
 * heights, keyword search and selection. The methods that add, insert, replace, remove or clear
 * rows work under measureLock_ and keep the array, the kept heights and the drawn-row count in
 * step. An append that finds that lock held may instead pass a gate guarded by the array's own
 * lock. The scroll view gets the same row array at creation, and its select, copy and menu
 * messages come back to handlers here. Where the global lock is needed too, it is taken before
 * measureLock_.
 */
#include "ui/list/list_ctrl.h"

#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdarg>
#include <new>

#include "common/critical_section.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

// ---- rows and cells ----

namespace {

// Rounds up to the next multiple: 13 bytes at alignment 8 become 20 / 8 * 8 = 16, while 16 stays
// 16.
constexpr size_t RoundedUpTo(size_t bytes, size_t alignment) { return (bytes + alignment - 1) / alignment * alignment; }

// Where a row's cell array and then its cells start in its allocation.
constexpr size_t kArrayOffset = RoundedUpTo(sizeof(ULRow), alignof(ULItem*));

// A row's allocation holds the ULRow, then the pointer array, then the cells. With the array at 48
// and three 8-byte pointers, the cells start at 72.
size_t CellsOffset(size_t cells) { return RoundedUpTo(kArrayOffset + cells * sizeof(ULItem*), alignof(ULItem)); }

}  // namespace

// Builds the row, its array and its cells inside one allocation. ownsArray_ stays false, so the
// row's destructor leaves the built-in array alone; a push_back beyond the room moves the pointers
// to an array of their own, for three cells one with room for six.
ULRow* NewListRow(size_t cells) {
  const size_t cellsOffset = CellsOffset(cells);
  void* memory = ::operator new(cellsOffset + cells * sizeof(ULItem));
  auto* row = new (memory) ULRow;
  char* bytes = static_cast<char*>(memory);
  row->cells_ = reinterpret_cast<ULItem**>(bytes + kArrayOffset);
  row->capacity_ = cells;
  // Set even for a row of no cells: DeleteListRow tells by this pointer that the memory came from
  // operator new and not from a plain new of ULRow.
  row->block = reinterpret_cast<ULItem*>(bytes + cellsOffset);
  for (size_t i = 0; i < cells; ++i) row->cells_[i] = new (&row->block[i]) ULItem;
  row->size_ = cells;
  row->blockSize = cells;
  return row;
}

void DeleteListRow(ULRow* row) {
  if (row == nullptr) return;
  // Cells added one by one have their own allocations and are deleted singly. This walk reads the
  // pointer array, so it has to come before the row's destructor.
  for (ULItem* cell : *row)
    if (!row->InBlock(cell)) delete cell;
  // A row without a block was made by a plain new, so a plain delete ends it.
  if (row->block == nullptr) {
    delete row;
    return;
  }
  // Goes by the block and not by the array, so a cell made with the row is destroyed even if its
  // pointer has since left the array. The memory itself is given back once, after the row's
  // destructor has freed any grown array.
  for (size_t i = 0; i < row->blockSize; ++i) row->block[i].~ULItem();
  row->~ULRow();
  ::operator delete(static_cast<void*>(row));
}

ULItem* CellOf(const ULRow* row, int column) {
  if (row == nullptr || column < 0 || column >= static_cast<int>(row->size())) throw CInvalidArgException();
  return (*row)[static_cast<size_t>(column)];
}

namespace {

// A leading font prefix and then a leading reply block removed, as find reads chat
// lines.
CString StripChatPrefixes(CString message, const char* fontPrefix) {
  // The font prefix goes first, because a reply block behind it is leading only afterwards. "<FONT
  // a>Hi" has its '>' at 7, so mid(8) leaves "Hi"; a prefix that is never closed stays in the
  // text.
  if (message.startsWith(QLatin1String(fontPrefix))) {
    const int close = message.indexOf(QLatin1Char('>'));
    if (close >= 0) message = message.mid(close + 1);
  }
  if (message.startsWith(QLatin1String("<REPLY"))) {
    const int close = message.indexOf(QLatin1String("!#%>"));
    // The end mark "!#%>" is four characters long, and the message starts right after it.
    if (close >= 0) message = message.mid(close + 4);
  }
  return message;
}

bool ContainsKeyword(const CString& text, const CString& keyword) {
  // An exact match is enough at every site; the comparison in capitals is tried only where the
  // site's setting allows it. An empty keyword is found in any text.
  if (text.contains(keyword, Qt::CaseSensitive)) return true;
  if (!qv::SiteValues().Get(&SiteEditionValues::caseInsensitiveFind)) return false;
  return text.toUpper().contains(keyword.toUpper(), Qt::CaseSensitive);
}

bool IsMarkerRow(const CString& first) {
  return first == QLatin1String("%system%") || first == QLatin1String("%date%");
}

}  // namespace

namespace qv {
// A repaint asked for by a worker thread, restarted on the list's own thread.
const UINT kListWorkerRedraw = RegisterWindowMessage(QStringLiteral("QuorvexListWorkerRedraw"));
}  // namespace qv

// ---- construction and creation ----

BEGIN_MESSAGE_MAP(CUListCtrl, CView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_MESSAGE(UM_LIST_SCROLL_CHANGED, &CUListCtrl::OnScrollChanged)
  ON_MESSAGE(UM_LIST_SELECT, &CUListCtrl::OnSelectMessage)
  ON_MESSAGE(UM_LIST_HOVER, &CUListCtrl::OnHoverMessage)
  ON_MESSAGE(UM_LIST_REDRAW, &CUListCtrl::OnDeferredRedraw)
  ON_MESSAGE(UM_LIST_SETTLED_REDRAW, &CUListCtrl::OnSettledRedraw)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CUListCtrl::OnButtonTest)
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CUListCtrl::OnButtonHover)
  ON_MESSAGE(UM_LIST_BUTTON_PRESS, &CUListCtrl::OnButtonPress)
  ON_MESSAGE(UM_LIST_CONTEXT_MENU, &CUListCtrl::OnContextMenuMessage)
  ON_MESSAGE(UM_LIST_COPY, &CUListCtrl::OnCopyMessage)
  ON_MESSAGE(UM_ENTER_MODAL_STATE, &CUListCtrl::OnEnterModal)
  ON_MESSAGE(UM_LEAVE_MODAL_STATE, &CUListCtrl::OnLeaveModal)
  ON_REGISTERED_MESSAGE(qv::kListWorkerRedraw, &CUListCtrl::OnWorkerRedrawRequest)
END_MESSAGE_MAP()

CUListCtrl::CUListCtrl() = default;

CUListCtrl::~CUListCtrl() {
  // Destroying the window comes first, while the members still exist, since OnDestroy clears the
  // rows. The loop below then frees the rows of a list that had no window.
  DestroyWindow();
  for (ULRow* row : rows_.Snapshot()) DeleteListRow(row);
  rows_.RemoveAll();
}

BOOL CUListCtrl::Create(const CString& viewName, const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                        const CString& scrollBarImage, BOOL visible, BOOL oleDropTarget, BOOL fileDrop,
                        BOOL layoutFlag, int fontSize) {
  // These members are stored before the window is made, because OnCreate runs inside CWnd::Create
  // and reads them.
  viewName_ = viewName;
  backColour_ = backColour;
  scrollImageName_ = scrollBarImage;
  oleDrop_ = oleDropTarget;
  fileDrop_ = fileDrop;
  layoutFlag_ = layoutFlag;
  fontSize_ = fontSize;
  backBrush_ = GETSINGLE(CGdiMgr).GetBrush(1, backColour);
  WNDCLASS wc;
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpszClassName = QStringLiteral("VornelListCtrl");
  RegisterWindowClass(wc);
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (visible) style |= WS_VISIBLE;
  return CWnd::Create(wc.lpszClassName, QStringLiteral("VornelList"), style, rect, parent, id);
}

int CUListCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  scrollBarWide_ = ReadIniCached(QStringLiteral("TREE"), QStringLiteral("SCROLLBAR_WIDE"), QStringLiteral("Client.ini"),
                                 QStringLiteral("N"));
  scrollView_.SetTooltipPlacement(tipDelay_, tipPlacement_);
  // The view gets the address of rows_, not a copy, so both work on the same array.
  scrollView_.Create(QStringLiteral("VornelListScrollView"), viewName_,
                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, CRect(), this, 0, &rows_,
                     this, oleDrop_, fileDrop_);
  TellRowsViewItsGround();
  scrollView_.SetContentHeight(0, FALSE);
  // A wide scroll bar uses its own picture, named with "big_" in front: "bar.png" becomes
  // "big_bar.png".
  const CString imageName = IsWideScrollBar() ? QStringLiteral("big_") + scrollImageName_ : scrollImageName_;
  if (!scrollImageName_.isEmpty()) scrollImage_ = qv::LoadSkinImageFile(GetSkinFilePath(imageName));
  if (scrollImage_) {
    scrollImageWidth_ = static_cast<int>(scrollImage_->GetWidth());
    // A third of the picture's height serves as the height of a scroll button on the narrow bar:
    // 42 pixels give 14.
    scrollImageThird_ = static_cast<int>(scrollImage_->GetHeight()) / 3;
  }
  // The bar is made after the view, because the two are then tied to each other.
  scrollBar_.CreateBar(this);
  scrollBar_.SetOwners(&scrollView_, this);
  scrollView_.SetScrollBar(&scrollBar_);
  ApplyDrawStyle();
  // The loading indicator is made the first time it is shown: most lists never show it.
  return 0;
}

void CUListCtrl::OnDestroy() {
  // No redraw is asked for, as the window is going away.
  ClearAllItems(FALSE);
  if (loading_.GetSafeHwnd() != 0) loading_.Hide();
  scrollImage_.reset();
  buttonImages_.clear();
  background_.reset();
  CWnd::OnDestroy();
}

void CUListCtrl::OnSetFocus(CWnd*) {
  if (scrollView_.GetSafeHwnd() != 0) scrollView_.SetFocus();
}

CString CUListCtrl::GetSkinFilePath(const CString& imageName) const { return GetSkinImagePath(imageName); }

void CUListCtrl::SetTooltipPlacement(int delayMs, int p1, int p2, int p3, int p4) {
  tipDelay_ = delayMs;
  tipPlacement_[0] = p1;
  tipPlacement_[1] = p2;
  tipPlacement_[2] = p3;
  tipPlacement_[3] = p4;
  scrollView_.SetTooltipPlacement(tipDelay_, tipPlacement_);
}

void CUListCtrl::SetRowSelectMode(BOOL rowSelect) {
  rowSelectMode_ = rowSelect;
  scrollView_.SetRowSelectMode(rowSelect);
}

void CUListCtrl::ShowLoading() {
  // The indicator is a child of the scroll view, so a call before the list's window exists does
  // nothing.
  if (loading_.GetSafeHwnd() == 0 && scrollView_.GetSafeHwnd() != 0) loading_.Create(&scrollView_);
  if (loading_.GetSafeHwnd() != 0) loading_.Show();
}

void CUListCtrl::HideLoading() {
  if (loading_.GetSafeHwnd() != 0) loading_.Hide();
}

int CUListCtrl::GetScrollBarWidth() const { return IsWideScrollBar() ? 18 : 14; }

int CUListCtrl::GetScrollButtonHeight() const { return IsWideScrollBar() ? 18 : scrollImageThird_; }

// A null list, or one without a widget, has no owning thread and counts as being on the caller's.
bool CUListCtrl::IsOnListThread(const CWnd* list) {
  const QWidget* widget = list != nullptr ? list->GetWidget() : nullptr;
  const QThread* owner = widget != nullptr ? widget->thread() : nullptr;
  return owner == nullptr || owner == QThread::currentThread();
}

// ---- rows and cells ----

ULRow* CUListCtrl::AddRow(int position, int count, ...) {
  // Rows have a handful of cells: their texts are gathered on the stack.
  constexpr int kStackTexts = 16;
  const char16_t* stackTexts[kStackTexts];
  std::vector<const char16_t*> moreTexts;
  int taken = 0;
  va_list args;
  va_start(args, count);
  // The first null ends the row early, so it may get fewer than count cells. The arguments are
  // read untyped: each has to be a const char16_t*, not a CString.
  for (int i = 0; i < count; ++i) {
    const char16_t* text = va_arg(args, const char16_t*);
    if (text == nullptr) break;
    if (taken < kStackTexts) {
      stackTexts[taken] = text;
    } else {
      // The 17th text moves the 16 gathered so far into the vector, which from then on holds them
      // all in order.
      if (moreTexts.empty()) moreTexts.assign(stackTexts, stackTexts + kStackTexts);
      moreTexts.push_back(text);
    }
    ++taken;
  }
  va_end(args);
  // Exactly 16 texts still fit on the stack; the vector is used from 17 on.
  if (taken <= kStackTexts) return AddRowOf(position, stackTexts, static_cast<size_t>(taken));
  return AddRowOf(position, moreTexts.data(), moreTexts.size());
}

ULRow* CUListCtrl::AddRowTexts(int position, const std::vector<const char16_t*>& texts) {
  // Texts behind the first null are ignored, as in AddRow: {a, b, null, c} makes two cells.
  size_t count = 0;
  while (count < texts.size() && texts[count] != nullptr) ++count;
  return AddRowOf(position, texts.data(), count);
}

ULRow* CUListCtrl::AddRowOf(int position, const char16_t* const* texts, size_t count) {
  ULRow* row = NewListRow(count);
  // The texts are copied, so the caller's buffers are needed only during the call. The cells are
  // filled before the row is placed, because other threads can see it from then on.
  for (size_t i = 0; i < count; ++i) (*row)[i]->text = QString::fromUtf16(texts[i]);
  PlaceNewRow(position, row);
  return row;
}

ULRow* CUListCtrl::AddRowCells(int position, const CStringArray& cells) {
  ULRow* row = NewListRow(static_cast<size_t>(cells.size()));
  for (size_t i = 0; i < row->size(); ++i) (*row)[i]->text = cells[static_cast<qsizetype>(i)];
  PlaceNewRow(position, row);
  return row;
}

// Answers false and leaves the row with the caller when the gate is closed or the position lies
// inside the rows. With 10 rows, positions -1, 10 and 12 append, while 4 is refused.
bool CUListCtrl::AppendThroughGate(int position, ULRow* row) {
  // The gate's state is kept under the row array's own lock, so that an append takes
  // that one lock only. A position inside the rows is an insert: it would move rows.
  if (!rows_.AddIf(row, [this, position](int count) { return appendGateOpen_ && (position < 0 || position >= count); }))
    return false;
  ForgetDrawnRowCount();
  return true;
}

void CUListCtrl::ForgetDrawnRowCount() {
  // Written only when it changes: the pass reads it beside the members it keeps writing.
  if (lastDrawnRowCount_.load(std::memory_order_relaxed) != 0) lastDrawnRowCount_ = 0;
}

void CUListCtrl::PlaceNewRow(int position, ULRow* row) {
  // Only tries the lock, so that a loader thread need not wait for a long pass. The mutex is
  // recursive: a thread that already holds it gets through here and never needs the gate.
  std::unique_lock<std::recursive_mutex> measuring(measureLock_, std::try_to_lock);
  if (!measuring.owns_lock()) {
    // Held: most often by a pass, whose open gate takes an append at once.
    if (AppendThroughGate(position, row)) return;
    // The gate refused the row, so it waits its turn like any other change.
    measuring.lock();
  }
  // Nothing else moves rows under the measuring lock: one access of the array places it.
  const int placed = rows_.Place(position, row);
  // Uses the index the row really got, since position may be -1 or past the end.
  if (keepHeights_) kept_.Insert(placed, 1);
  ForgetDrawnRowCount();
}

CUListCtrl::AppendGateScope::AppendGateScope(CUListCtrl& list) : list_(list) {
  // The gate's way in does not update kept_, so it stays shut while heights are kept; otherwise
  // the table would fall behind the rows.
  if (list_.keepHeights_) return;
  list_.rows_.UnderLock([this] { list_.appendGateOpen_ = true; });
}

CUListCtrl::AppendGateScope::~AppendGateScope() {
  // Closing under the array's lock means an append has either finished by now or is refused. It
  // does no harm when the gate was never opened.
  list_.rows_.UnderLock([this] { list_.appendGateOpen_ = false; });
}

void CUListCtrl::InsertRows(int position, const std::vector<ULRow*>& rows) {
  if (rows.empty()) return;
  std::lock_guard<std::recursive_mutex> measuring(measureLock_);
  const int count = rows_.GetSize();
  // Resolved here because the array and kept_ must use the same index: in a list of 10, both -1
  // and 20 become 10.
  if (position < 0 || position > count) position = count;
  rows_.InsertRangeAt(position, rows);
  if (keepHeights_) kept_.Insert(position, static_cast<int>(rows.size()));
  ForgetDrawnRowCount();
}

void CUListCtrl::ReplaceRows(int first, int count, const std::vector<ULRow*>& rows) {
  std::lock_guard<std::recursive_mutex> measuring(measureLock_);
  rows_.ReplaceRange(first, count, rows);
  if (keepHeights_) {
    // Replacing three rows at 5 by two takes the entries 5 to 7 out of kept_ and puts two new ones
    // in at 5, so its size still equals the row count.
    kept_.Remove(first, count);
    kept_.Insert(first, static_cast<int>(rows.size()));
  }
  ForgetDrawnRowCount();
}

// ---- kept row heights ----

void CUListCtrl::KeepRowHeights(BOOL keep) {
  std::lock_guard<std::recursive_mutex> measuring(measureLock_);
  keepHeights_ = keep;
  kept_.Reset(keep ? rows_.GetSize() : 0);
  // No client area has this width, so the next settling starts the table afresh.
  keptWidth_ = -1;
}

void CUListCtrl::ForgetKeptHeight(int row) {
  std::lock_guard<std::recursive_mutex> measuring(measureLock_);
  if (keepHeights_ && row < kept_.Size()) kept_.Forget(row);
}

void CUListCtrl::ForgetKeptHeights() {
  std::lock_guard<std::recursive_mutex> measuring(measureLock_);
  if (keepHeights_) kept_.ForgetAll();
}

int CUListCtrl::RowHeightOf(CDC* dc, int row) {
  std::lock_guard<std::recursive_mutex> measuring(measureLock_);
  // A kept height counts only while the table matches the row count, the row has been measured and
  // the width is the same, since a new width can wrap text differently. Otherwise the row is
  // measured again, and the result is not stored here.
  if (keepHeights_ && kept_.Size() == rows_.GetSize() && row >= 0 && row < kept_.Size() && kept_.IsKnown(row)) {
    CRect client;
    GetClientRect(&client);
    if (client.Width() == keptWidth_) return kept_.Height(row);
  }
  return GetRowHeight(dc, row);
}

// The callers hold measureLock_, so the rows cannot be changed through the list's methods between
// the count and the measuring.
void CUListCtrl::SettleKeptHeights(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  const int count = rows_.GetSize();
  // Rows changed behind the list's back, or a new width: every row is measured again.
  if (kept_.Size() != count || client.Width() != keptWidth_) kept_.Reset(count);
  keptWidth_ = client.Width();
  kept_.Settle([this, dc](int row) { return GetRowHeight(dc, row); });
}

int CUListCtrl::TopOfRowIndex(int row) {
  std::lock_guard<std::recursive_mutex> measuring(measureLock_);
  CDC* dc = MeasuringDC();
  const int count = rows_.GetSize();
  // The row count itself is allowed and gives the height of all rows: with heights 20, 30 and 25,
  // row 2 starts at 50 and row 3 answers 75.
  row = std::clamp(row, 0, count);
  if (keepHeights_) {
    SettleKeptHeights(dc);
    return kept_.Top(row);
  }
  int top = 0;
  for (int i = 0; i < row; ++i) top += GetRowHeight(dc, i);
  return top;
}

ULItem* CUListCtrl::GetCell(int row, int column) const { return CellOf(rows_.GetAt(row), column); }

CString CUListCtrl::GetItemText(int row, int column) const { return GetCell(row, column)->text; }

// Changes the plain value only; the markup the layer draws is set apart, by SetItemDisplayText.
void CUListCtrl::SetItemText(int row, int column, const CString& text) { GetCell(row, column)->text = text; }

void CUListCtrl::SetItemDisplayText(int row, int column, const CString& text) {
  const int count = rows_.GetSize();
  // Row -1 means the last row. In an empty list it stays -1 and the call does nothing; unlike
  // SetItemText, a wrong row or column is ignored here and raises nothing.
  if (row == -1) row = count - 1;
  if (row < 0 || row >= count) return;
  ULRow* cells = rows_.GetAt(row);
  if (column < 0 || column >= static_cast<int>(cells->size())) return;
  (*cells)[static_cast<size_t>(column)]->displayText = text;
}

void CUListCtrl::removeItem(int row) {
  if (row < 0) return;
  // The global lock comes before measureLock_, as in Sort and ClearAllItems; the opposite order in
  // one place could leave two threads waiting for each other.
  GlobalLockScope global("CUListCtrl::removeItem", 396);
  ULRow* removed = nullptr;
  {
    std::lock_guard<std::recursive_mutex> measuring(measureLock_);
    removed = rows_.GetAt(row);  // raises past the end, the locks released on the way out
    rows_.RemoveAt(row);
    if (keepHeights_) kept_.Remove(row, 1);
    ForgetDrawnRowCount();
  }
  global.Release();
  // The row has already left the array, so it can be freed without holding the locks.
  DeleteListRow(removed);
  // The remembered indexes are used on the list's own thread without a lock, so a removal by
  // another thread leaves them as they are.
  if (IsOnListThread(this)) ShiftIndexesAfterRemoval(row);
}

// The removed row's successors moved up one place: every remembered index at or
// after it moves with them, and one that named the removed row is dropped.
void CUListCtrl::ShiftIndexesAfterRemoval(int row) {
  auto shift = [row](int& index) {
    if (index == row) index = -1;
    else if (index > row) --index;
  };
  // Removing row 5 from the selection {2, 5, 7} leaves {2, 6}.
  std::vector<int> kept;
  for (int selected : selected_) {
    if (selected == row) continue;
    kept.push_back(selected > row ? selected - 1 : selected);
  }
  selected_ = std::move(kept);
  const int oldFirst = rangeFirst_;
  const int oldLast = rangeLast_;
  // A range of 3 to 7 that loses any of its rows becomes 3 to 6. A single-row range goes through
  // shift instead, and is dropped when its row was the one removed.
  if (oldFirst >= 0 && oldLast >= 0 && oldFirst <= row && row <= oldLast && oldFirst != oldLast) {
    rangeLast_ = oldLast - 1;  // the range only loses the row
  } else {
    shift(rangeFirst_);
    shift(rangeLast_);
    if (rangeFirst_ < 0 || rangeLast_ < 0) rangeFirst_ = rangeLast_ = -1;
  }
  shift(anchor_);
  shift(hoverRow_);
  shift(lastMatch_);
}

int CUListCtrl::ClearAllItems(BOOL redrawNow) {
  {
    // The paint lock is taken first, then the global lock, then the measuring lock. The array is
    // emptied before the rows are freed, so nobody can fetch a freed row from it.
    std::lock_guard<std::recursive_mutex> painting(paintLock_);
    GlobalLockScope global("CUListCtrl::ClearAllItems", 964);
    std::lock_guard<std::recursive_mutex> measuring(measureLock_);
    const std::vector<ULRow*> rows = rows_.Snapshot();
    rows_.RemoveAll();
    if (keepHeights_) kept_.Reset(0);
    ForgetDrawnRowCount();
    for (ULRow* row : rows) DeleteListRow(row);
  }
  // Redraws only after the locks have been released.
  if (redrawNow) return redraw();
  return 0;
}

void CUListCtrl::Sort(int columnAndFlags, BOOL descending) {
  // The low 16 bits hold the column as a signed number: 0x10002 sorts by column 2, while 0xFFFF
  // gives -1 and raises.
  const int key = static_cast<short>(columnAndFlags & 0xFFFF);
  {
    GlobalLockScope global("CUListCtrl::Sort", 2399);
    std::lock_guard<std::recursive_mutex> measuring(measureLock_);
    if (key < 0) throw CInvalidArgException();
    const std::vector<ULRow*> current = rows_.Snapshot();
    std::vector<ULRow*> sorted;
    sorted.reserve(current.size());
    for (ULRow* row : current) {
      if (sorted.empty()) {
        sorted.push_back(row);
        continue;
      }
      const CString& text = CellOf(row, key)->text;
      auto place = sorted.end();
      for (auto it = sorted.begin(); it != sorted.end(); ++it) {
        const CString& other = CellOf(*it, key)->text;
        const int order = descending ? QString::compare(other, text, Qt::CaseSensitive)
                                     : QString::compare(text, other, Qt::CaseSensitive);
        // A row goes in front of the first one that must follow it. The strict comparison keeps
        // rows with equal texts in their former order, both ways round. Values compare as text, so
        // "10" comes before "9".
        if (order < 0) {
          place = it;
          break;
        }
      }
      sorted.insert(place, row);
    }
    // The rows are put back only once the whole order is known, so a row too short for the column
    // raises above with the array unchanged.
    rows_.RemoveAll();
    for (ULRow* row : sorted) rows_.Add(row);
    if (keepHeights_) kept_.Reset(rows_.GetSize());
  }
  RequestRedraw(FALSE);
}

// A worker may fill or clear the rows meanwhile: the walk holds the row lock.
void CUListCtrl::SetHighlightKeyword(const CString& keyword, int column) {
  {
    RowLock lock(*this);
    keyword_ = keyword;
    // Forgotten so that the next search forward starts at the first row and the next one back at
    // the last.
    lastMatch_ = -1;
    const int count = rows_.GetSize();
    for (int i = 0; i < count; ++i) {
      ULItem* cell = GetCell(i, column);
      // A cell not drawn yet has no layer to tell; keyword_ keeps the word meanwhile.
      if (cell->layer) cell->layer->SetKeyword(keyword);
    }
  }
  RequestRedraw(FALSE);
}

// Counts matching rows of the given table, not of the list, and not occurrences: a message holding
// the keyword twice adds one. The comparison always minds case, whatever the site's setting.
int CUListCtrl::CountKeywordMatches(int mode, const CStringTable& table) const {
  if (table.GetSize() == 0 || mode != 2) return 0;
  int count = 0;
  for (int row = table.GetSize() - 1; row >= 0; --row) {
    if (IsMarkerRow(table.GetCell(row, 1))) continue;
    const CString message = table.GetCell(row, 5);
    // A message with an attachment mark is left out, unless it also has a reply block.
    if (message.contains(QLatin1String("ATTACH://")) && !message.contains(QLatin1String("<REPLY"))) continue;
    if (StripChatPrefixes(message, "<FONT").contains(keyword_, Qt::CaseSensitive)) ++count;
  }
  return count;
}

int CUListCtrl::FindNextMatch(int column) {
  const int count = rows_.GetSize();
  // A search with no remembered match starts at the first row.
  for (int row = lastMatch_ < 0 ? 0 : lastMatch_ + 1; row < count; ++row) {
    bool match = false;
    if (column == 2) {
      // In column 2, only rows whose column 5 is "0" are searched.
      if (GetItemText(row, 5) != QLatin1String("0")) continue;
      const CString message = StripChatPrefixes(GetItemText(row, 2), "<FONT ");
      match = ContainsKeyword(message, keyword_) && !IsMarkerRow(GetItemText(row, 0));
    } else {
      match = GetItemText(row, column).contains(keyword_, Qt::CaseSensitive);
    }
    if (match) return lastMatch_ = row;
  }
  // The last match is kept when nothing more is found, so the same search repeated does not wrap
  // round to the top.
  return -1;
}

int CUListCtrl::FindPrevMatch(int column) {
  // Starts just before the last match, 3 after a match in row 4, or at the last row when there is
  // none. After a match in row 0 the start is -1 and the loop does not run.
  const int start = (lastMatch_ < 0 ? rows_.GetSize() : lastMatch_) - 1;
  for (int row = start; row >= 0; --row) {
    bool match = false;
    if (column == 2) {
      if (GetItemText(row, 5) != QLatin1String("0")) continue;
      const CString message = StripChatPrefixes(GetItemText(row, 2), "<FONT");
      match = ContainsKeyword(message, keyword_) && !IsMarkerRow(GetItemText(row, 0));
    } else {
      match = GetItemText(row, column).contains(keyword_, Qt::CaseSensitive);
    }
    if (match) return lastMatch_ = row;
  }
  return -1;
}

// ---- selection ----

void CUListCtrl::SelectSingleRow(int row) {
  ClearSelection();
  rangeFirst_ = rangeLast_ = anchor_ = row;
  AddToSelection(row);
}

void CUListCtrl::ClearSelection() {
  // The anchor is left alone, so a Shift selection can still extend from it;
  // ClearSelectionAndAnchor drops that too.
  rangeFirst_ = rangeLast_ = -1;
  selected_.clear();
}

void CUListCtrl::ClearSelectionAndAnchor() {
  ClearSelection();
  anchor_ = -1;
}

BOOL CUListCtrl::IsRowSelected(int row) const {
  return std::find(selected_.begin(), selected_.end(), row) != selected_.end() ? TRUE : FALSE;
}

BOOL CUListCtrl::AddToSelection(int row) {
  // Keeps each row in the list once: RemoveFromSelection erases a single entry, and a duplicate
  // would leave the row selected.
  if (IsRowSelected(row)) return FALSE;
  selected_.push_back(row);
  return TRUE;
}

BOOL CUListCtrl::RemoveFromSelection(int row) {
  auto found = std::find(selected_.begin(), selected_.end(), row);
  if (found == selected_.end()) return FALSE;
  selected_.erase(found);
  return TRUE;
}

void CUListCtrl::SelectAll() {
  const int count = rows_.GetSize();
  rangeFirst_ = 0;
  rangeLast_ = count - 1;
  scrollView_.SelectAllTextRange();
  selected_.clear();
  for (int i = 0; i < count; ++i) selected_.push_back(i);
  RequestRedraw(FALSE);
}

BOOL CUListCtrl::OnSelecting(int row, LPARAM) {
  const bool selected = IsRowSelected(row) != FALSE;
  // A negative key state means the key is down. The anchor does not move, so Shift clicks keep
  // extending from the same row: with anchor 3, a click on 6 selects 3 to 6, and one on 1 then
  // selects 1 to 3.
  if (multiSelect_ && GetKeyState(VK_SHIFT) < 0 && anchor_ >= 0) {
    selected_.clear();
    for (int i = std::min(row, anchor_); i <= std::max(row, anchor_); ++i) selected_.push_back(i);
    return TRUE;
  }
  // Left Ctrl turns the one row on or off and makes it the new anchor.
  if (multiSelect_ && GetKeyState(VK_LCONTROL) < 0) {
    if (selected) {
      RemoveFromSelection(row);
    } else {
      selected_.push_back(row);
    }
    anchor_ = row;
    return TRUE;
  }
  selected_.clear();
  // A press in a cell's text (-1) leaves nothing selected rather than a row -1.
  if (row >= 0) selected_.push_back(row);
  anchor_ = row;
  // Only a plain selection reaches the parent; the Shift and Ctrl cases have returned before this.
  if (GetParent() != nullptr) GetParent()->PostMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(m_hWnd));
  return TRUE;
}

LRESULT CUListCtrl::OnSelectMessage(WPARAM wParam, LPARAM lParam) {
  const int first = static_cast<int>(wParam);
  const int last = static_cast<int>(lParam);
  if (!OnSelecting(first, lParam)) return 0;
  // In row mode it always redraws, because a second Ctrl click on a row changes selected_ but not
  // the range.
  if (rowSelectMode_ || first != rangeFirst_ || last != rangeLast_) {
    rangeFirst_ = first;
    rangeLast_ = last;
    redraw();
  }
  return 0;
}

int CUListCtrl::HitTestRow(int, int y) {
  // Window to content coordinates: y = 30 in a list scrolled by 100 is 130.
  const int content = y + GetScrollOffset();
  std::lock_guard<std::recursive_mutex> measuring(measureLock_);
  CDC* dc = MeasuringDC();
  const int count = rows_.GetSize();
  if (keepHeights_) {
    SettleKeptHeights(dc);
    if (content < 0) return -1;
    const int row = kept_.FirstRowReaching(content);
    return row < count ? row : -1;
  }
  int top = 0;
  for (int i = 0; i < count; ++i) {
    const int height = GetRowHeight(dc, i);
    // Both edges count, so a shared edge belongs to the upper row: with rows 20 high, 20 hits row
    // 0 and 21 hits row 1.
    if (top <= content && content <= top + height) return i;
    top += height;
  }
  return -1;
}

CDC* CUListCtrl::MeasuringDC() {
  // A one-pixel picture is enough to measure with, and it is kept for later calls. The callers
  // here hold measureLock_, so two threads do not make or use it at once.
  if (!measuringDc_) measuringDc_ = std::make_unique<CImageDC>(1, 1);
  return measuringDc_.get();
}

// ---- messages for derived lists ----

LRESULT CUListCtrl::OnContextMenuMessage(WPARAM wParam, LPARAM lParam) {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  // -1 in wParam says that lParam carries a posted text, which is taken over here and freed;
  // otherwise the two values are the first and last row. A sender of -1 must therefore always post
  // an owned CString.
  if (static_cast<int>(wParam) == -1) {
    OnTextContextMenu(cursor.x, cursor.y, qv::TakePostedValue<CString>(lParam));
  } else {
    OnRangeContextMenu(cursor.x, cursor.y, static_cast<int>(wParam), static_cast<int>(lParam));
  }
  return 0;
}

LRESULT CUListCtrl::OnCopyMessage(WPARAM wParam, LPARAM lParam) {
  // The same convention as for the context menu: -1 brings a text to take over, anything else a
  // range of rows.
  if (static_cast<int>(wParam) == -1) {
    CopyText(qv::TakePostedValue<CString>(lParam));
  } else {
    CopyRows(static_cast<int>(wParam), static_cast<int>(lParam));
  }
  return 0;
}

LRESULT CUListCtrl::OnEnterModal(WPARAM, LPARAM) {
  EnterModalState();
  return 0;
}

LRESULT CUListCtrl::OnLeaveModal(WPARAM, LPARAM) {
  LeaveModalState();
  return 0;
}
