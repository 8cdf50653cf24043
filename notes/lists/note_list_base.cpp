// CUNoteListBase: the skin images, bookmark stars and keyed row walks of both note
// list generations.
#include "notes/lists/note_list_base.h"

#include "platform/draw/image.h"
#include "platform/window/cursor.h"
#include "ui/list/list_messages.h"

// Routes the list's row and button messages to virtual or star handlers, and keeps the stars that
// drawing recorded so that a pointer position can be turned back into a row. RecordStar fills the
// star list during painting; press, hover and release look it up under the row lock and then act
// with the lock released. The pressed and hovered rows are fed back into the next painting as
// frame numbers. The keyed walks at the end find rows by the id text in a column, since row
// indexes shift.
BEGIN_MESSAGE_MAP(CUNoteListBase, CUListCtrl)
  ON_MESSAGE(UM_LIST_BUTTON_PRESS, &CUNoteListBase::OnStarPressMessage)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CUNoteListBase::OnStarHoverMessage)
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CUNoteListBase::OnStarReleaseMessage)
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CUNoteListBase::OnRowDoubleClick)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CUNoteListBase::OnRowRightClick)
  ON_MESSAGE(UM_LIST_LAST_ROW_DRAWN, &CUNoteListBase::OnLastRowShown)
END_MESSAGE_MAP()

namespace {
CPoint PointOf(WPARAM x, LPARAM y) { return CPoint(static_cast<int>(x), static_cast<int>(y)); }
}  // namespace

CUNoteListBase::CUNoteListBase() : CHotKeyObserver(QStringLiteral("MESSAGE_LIST")) {}

CUNoteListBase::~CUNoteListBase() = default;

// ---- images ----

void CUNoteListBase::LoadSkinImages(const std::vector<const char*>& names) {
  // Clearing destroys the images that earlier Image calls returned by reference, so no such
  // reference may be kept across a reload.
  images_.clear();
  for (const char* name : names) images_[QLatin1String(name)] = qv::ReadImageFile(GetSkinFilePath(QLatin1String(name)));
}

// An unknown name yields a shared empty image, never a dangling reference; callers test isNull
// before drawing.
const QImage& CUNoteListBase::Image(const char* name) const {
  static const QImage empty;
  const auto found = images_.find(QLatin1String(name));
  return found != images_.end() ? found->second : empty;
}

// ---- stars ----

std::vector<StarArea> CUNoteListBase::StarAreas() const {
  RowLock lock(*this);
  // Only the first starCount_ entries are current; the vector may be longer, because RecordStar
  // reuses slots.
  return std::vector<StarArea>(stars_.begin(), stars_.begin() + static_cast<std::ptrdiff_t>(starCount_));
}

void CUNoteListBase::ClearStars() {
  stars_.clear();
  starCount_ = 0;
}

// Overwrites the next slot and grows the list only when all slots are taken. Returns the frame to
// draw, 0 unless the row is pressed or hovered. It takes no lock itself.
int CUNoteListBase::RecordStar(int row, const CRect& target, bool active) {
  if (starCount_ == stars_.size()) stars_.emplace_back();
  stars_[starCount_++] = StarArea{row, target, active};
  const int frame = StarFrameOverride(row);
  return frame >= 0 ? frame : 0;
}

// Returns an index into the star list, not a row. It holds only while the caller keeps the row
// lock.
int CUNoteListBase::StarAt(CPoint point) const {
  for (size_t i = 0; i < starCount_; ++i)
    if (stars_[i].rect.PtInRect(point)) return static_cast<int>(i);
  return -1;
}

// Pressed wins over hovered. The row >= 0 tests matter because -1 in either field means no row.
int CUNoteListBase::StarFrameOverride(int row) const {
  if (row == pressedRow_ && row >= 0) return 1;
  if (row == hoveredRow_ && row >= 0) return 3;
  return -1;
}

void CUNoteListBase::ShowHandCursor(bool hand) {
  handCursor_ = hand;
  ::SetCursor(::LoadCursor(nullptr, hand ? IDC_HAND : IDC_ARROW));
}

LRESULT CUNoteListBase::OnStarPressMessage(WPARAM wParam, LPARAM lParam) {
  PressStar(PointOf(wParam, lParam));
  return 0;
}

LRESULT CUNoteListBase::OnStarHoverMessage(WPARAM wParam, LPARAM lParam) {
  if (StarsFollowPointer()) HoverStar(PointOf(wParam, lParam));
  return 0;
}

LRESULT CUNoteListBase::OnStarReleaseMessage(WPARAM wParam, LPARAM lParam) {
  if (StarsFollowPointer()) ReleaseStar(PointOf(wParam, lParam));
  return 0;
}

void CUNoteListBase::PressStar(CPoint point) {
  StarArea hit;
  {
    RowLock lock(*this);
    const int star = StarAt(point);
    // The star is copied, so the repaint and the toggle below can run without the row lock.
    if (star >= 0) hit = stars_[static_cast<size_t>(star)];
  }
  // The row is checked again because the lock has been released and the star may come from an
  // earlier painting.
  if (hit.row >= 0 && hit.row < GetRowCount()) {
    // Qt draws only in paint passes: the pressed frame is a repaint now.
    pressedRow_ = hit.row;
    ShowHandCursor(true);
    redraw();
    ToggleStarBookmark(hit);
    pressedRow_ = -1;
  }
  // A press below the last row clears the selection, whether or not a star was hit.
  if (HitTestRow(point.x, point.y) < 0) {
    ClearSelection();
    RequestRedraw(FALSE);
  }
  ShowHandCursor(false);
}

void CUNoteListBase::HoverStar(CPoint point) {
  int row = -1;
  {
    RowLock lock(*this);
    const int star = StarAt(point);
    if (star >= 0) row = stars_[static_cast<size_t>(star)].row;
  }
  const bool changed = row != hoveredRow_;
  hoveredRow_ = row;
  ShowHandCursor(row >= 0);
  // Pointer moves within the same star, or outside all stars, cause no repaint.
  if (changed) redraw();
}

void CUNoteListBase::ReleaseStar(CPoint point) {
  bool over = false;
  {
    RowLock lock(*this);
    over = StarAt(point) >= 0;
  }
  ShowHandCursor(over);
}

// ---- rows keyed by id ----

void CUNoteListBase::CollectSelectedIds(int idColumn, CStringArray& out) const {
  for (const int row : GetSelectedRows()) {
    // The lock is taken per row, after the selection was fetched, so each index is checked against
    // the current row count.
    RowLock lock(*this);
    if (row >= 0 && row < GetRowCount()) out << GetItemText(row, idColumn);
  }
}

// The keys come by value because the walk uses them up and stops once none is left. It runs from
// the bottom and each match spends one key: with keys a, b and rows a, b, a, the last two rows
// change and the first stays. The painting lock is taken before the row lock.
void CUNoteListBase::SetColumnOfKeyedRows(CStringArray keys, int idColumn, int column, const CString& value) {
  std::lock_guard<std::recursive_mutex> painting(paintLock_);
  RowLock lock(*this);
  for (int row = GetRowCount() - 1; row >= 0 && !keys.isEmpty(); --row) {
    const qsizetype at = keys.indexOf(GetItemText(row, idColumn));
    if (at < 0) continue;
    SetItemText(row, column, value);
    keys.removeAt(at);
  }
}

// Searches from the top, so the first of several rows with the same key is found; -1 when there is
// none. The caller holds the row lock.
int CUNoteListBase::FindRowOfKeyLocked(int idColumn, const CString& key) const {
  for (int row = 0; row < GetRowCount(); ++row)
    if (GetItemText(row, idColumn) == key) return row;
  return -1;
}
