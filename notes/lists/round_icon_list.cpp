// CURoundIconList's entries, what it reports about them, selection by click and key,
// and its life cycle. Drawing is round_icon_list_drawing.cpp, downloads
// round_icon_list_downloads.cpp, the attachment actions round_icon_list_actions.cpp.
#include "notes/lists/round_icon_list.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "common/alert_box.h"
#include "common/chosen_positions.h"
#include "common/message_markup.h"
#include "common/screen_reader.h"
#include "common/settings_reader.h"
#include "common/user_display_names.h"
#include "net/window_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"

// Keeps recipients and attachments as rows of the base list and works out selection from where
// their capsules were painted. Adding goes through a lookup by kind and id, so a repeated entry is
// dropped; a new one gets its cells, a placeholder rectangle in both rectangle lists and usually a
// count message to the parent. Clicks are matched against the view rectangles and then follow the
// Shift and Ctrl rules, while the arrow keys move a separate cursor row. Clearing the list or
// destroying the window also empties the hit areas, tooltips and brushes that go with the rows.
BEGIN_MESSAGE_MAP(CURoundIconList, CUListCtrl)
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(UM_DOWNLOAD_CREATED, &CURoundIconList::OnDownloadCreated)
  ON_MESSAGE(UM_DOWNLOAD_PROGRESS, &CURoundIconList::OnTransferProgress)
  ON_MESSAGE(UM_DOWNLOAD_DONE, &CURoundIconList::OnTransferFinished)
  ON_MESSAGE(UM_PEER_ANSWER, &CURoundIconList::OnConfirmAnswer)
  ON_MESSAGE(UM_LIST_BUTTON_PRESS, &CURoundIconList::OnButtonDown)
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CURoundIconList::OnButtonUp)
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CURoundIconList::OnRowDoubleClicked)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CURoundIconList::OnPointerMove)
  ON_MESSAGE(UM_LIST_MOUSE_MOVE, &CURoundIconList::OnMouseMoveNotify)
  ON_MESSAGE(UM_LIST_MOUSE_LEFT, &CURoundIconList::OnMouseLeave)
  ON_MESSAGE(UM_LIST_ROW_DRAG, &CURoundIconList::OnBeginDrag)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CURoundIconList::OnContextMenu)
  ON_MESSAGE(UM_LIST_BELOW_RCLICK, &CURoundIconList::OnContextMenu)
  ON_MESSAGE(UM_ROUND_PHOTO_READY, &CURoundIconList::OnPhotoReady)
  ON_MESSAGE(UM_ROUND_ADD_FILE, &CURoundIconList::OnAddFileRequest)
  ON_REGISTERED_MESSAGE(CURoundIconList::kSettleFlowMessage, &CURoundIconList::OnSettleFlow)
END_MESSAGE_MAP()

namespace {

// Encoding (last argument true) and decoding (false) must name the same set, or a label would be
// shown with some of its characters still escaped.
constexpr int kAllEscapes = ESCAPE_SLASH | ESCAPE_COMMA | ESCAPE_BACKSLASH | ESCAPE_AMPERSAND;

const char kUser[] = "USER";
const char kGroup[] = "GROUP";
const char kFile[] = "FILE";

CString YesNo(BOOL on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

}  // namespace

CURoundIconList::CURoundIconList() {
  SetRClickMenuName(QStringLiteral("ROUND_FILE_MENU"));
  gdiText_ = ReadIniCached("CLIENT", "USE_DCDRAW", "Client.ini", "N") == QLatin1String("Y");
}

CURoundIconList::~CURoundIconList() = default;

// Only stores the flags; nothing already in the list is filtered by them.
void CURoundIconList::SetAcceptedDrops(BOOL users, BOOL departments, BOOL files) {
  acceptUsers_ = users;
  acceptDepartments_ = departments;
  acceptFiles_ = files;
}

void CURoundIconList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  LoadResources();
  // Entries below the view change nothing on screen: the flow lays them out when
  // they are scrolled to.
  SetDrawBelowView(0);
  EnableMouseMoveNotify(TRUE);
  photosHidden_ = ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y");
  RequestRedraw(FALSE);
}

// ---- entries ----

bool CURoundIconList::IsKind(int row, const char* kind) const { return Cell(row, 0) == QLatin1String(kind); }

// Counts afresh on each call, so there is no running total that adding or removing rows must keep
// in step.
int CURoundIconList::CountKind(const char* kind) const {
  int count = 0;
  for (int i = 0; i < GetRowCount(); ++i)
    if (IsKind(i, kind)) ++count;
  return count;
}

// Kind and id must both match, so a user and a group may share an id. Gives the first matching
// row, or -1, and is what the adding methods use to refuse duplicates.
int CURoundIconList::FindKindRow(const char* kind, const CString& id) const {
  for (int i = 0; i < GetRowCount(); ++i)
    if (IsKind(i, kind) && Cell(i, 1) == id) return i;
  return -1;
}

// Both lists are indexed by row, so each added row needs one call. The placeholder has no width or
// height and PtInRect never hits it, so a new entry cannot be clicked before it has a real
// rectangle.
void CURoundIconList::AppendRects() {
  viewRects_.emplace_back(-1, -1, -1, -1);
  contentRects_.emplace_back(-1, -1, -1, -1);
}

// Sends the total and not a change, counted at the moment of the call, so callers add their row
// first. Without a parent no text is made, as nobody would take ownership of it.
void CURoundIconList::PostCount(UINT message, const char* kind) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  PostOwnedText(parent->GetSafeHwnd(), message, QString::number(CountKind(kind)));
}

void CURoundIconList::AddEntry(const CString& id, const CString& label, BOOL removable, BOOL highlighted, int index,
                               BOOL notify) {
  // The first entry wins: a second call with the same id changes neither its label nor its flags.
  if (FindKindRow(kUser, id) >= 0) return;
  const CString cellText = FormatPositionField(EscapeReservedChars(label, kAllEscapes, true), QStringLiteral(" "));
  // A negative or too large index appends. With 3 rows, -1 and 5 both give position 3, while 1
  // inserts before the second row.
  const int position = index < 0 || index >= GetRowCount() ? GetRowCount() : index;
  AddRowCells(position, CStringArray{kUser, id, cellText, CString(), YesNo(removable), YesNo(highlighted)});
  // The cell keeps the encoded label and only the display text is decoded, so code reading cell 2
  // must expect escapes.
  SetItemDisplayText(position, 2, EscapeReservedChars(cellText, kAllEscapes, false));
  AppendRects();
  if (notify) PostCount(UM_ROUND_USER_COUNT, kUser);
}

void CURoundIconList::AddGroupEntry(const CString& id, const CString& name, BOOL removable, BOOL highlighted) {
  if (FindKindRow(kGroup, id) >= 0) return;
  AddRowCells(-1, CStringArray{kGroup, id, name, CString(), YesNo(removable), YesNo(highlighted)});
  // The row was appended with -1, so the last row is the new one.
  SetItemDisplayText(GetRowCount() - 1, 2, EscapeReservedChars(name, kAllEscapes, false));
  AppendRects();
  PostCount(UM_ROUND_GROUP_COUNT, kGroup);
}

void CURoundIconList::AddPositionGroupEntries(const CString& departmentId, const CString& departmentName,
                                              BOOL removable, BOOL highlighted) {
  std::vector<ChosenPosition> chosen;
  for (const ChosenPosition& position : GetChosenPositions())
    if (position.chosen != 0) chosen.push_back(position);
  // Walks backwards, so positions chosen as A, B, C are listed as C, B, A.
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
    // The position is part of the id: department "D10" with code "03" becomes "D10|03", so one
    // department can be listed once for each position.
    const CString id = departmentId + "|" + it->code;
    // A department already listed for this position is not listed twice.
    if (FindKindRow(kGroup, id) >= 0) continue;
    const CString label = departmentName + " - " + it->name;
    AddRowCells(-1, CStringArray{kGroup, id, label, CString(), YesNo(removable), YesNo(highlighted)});
    AppendRects();
    SetItemDisplayText(GetRowCount() - 1, 2, EscapeReservedChars(label, kAllEscapes, false));
  }
  // One message covers the whole batch, and it is posted even when no position was chosen or all
  // were listed already.
  PostCount(UM_ROUND_GROUP_COUNT, kGroup);
}

CString CURoundIconList::CutDisplayName(const CString& name) {
  CString cut = name;
  for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\')}) {
    const qsizetype at = cut.lastIndexOf(separator);
    // A separator at index 0 does not count. "a/b\c.txt" is cut to "b\c.txt" and then to "c.txt",
    // but "/c.txt" stays whole.
    if (at > 0) cut = cut.mid(at + 1);
  }
  return cut;
}

void CURoundIconList::AddFileEntry(const CString& path, const CString& name, const CString& sizeText,
                                   const CString& fileKey, BOOL transferShown, const CString& displayName,
                                   const CString& data6, const CString& data7) {
  // A folder never becomes a row itself: the user is asked first, and the question carries the
  // path, file key and transfer flag needed to go on from the answer.
  if (!path.isEmpty() && QFileInfo(path).isDir()) {
    CWnd* parent = GetParent();
    ShowConfirmBox(QStringLiteral(u"모든 하위 파일을 추가하시겠습니까?"), parent ? parent->GetSafeHwnd() : 0,
                   CStringArray{"AddFolder", path, fileKey, YesNo(transferShown)}, GetSafeHwnd(), CString(), CString());
    return;
  }
  // Only the path decides what a duplicate is; the same path with another file key or name is
  // ignored.
  if (FindKindRow(kFile, path) >= 0) return;
  const CString shown = CutDisplayName(displayName.isEmpty() ? name : displayName);
  AddRowCells(-1, CStringArray{kFile, path, shown, sizeText, fileKey, YesNo(transferShown), data6, data7});
  PostCount(UM_ROUND_FILE_COUNT, kFile);
  AppendRects();
}

void CURoundIconList::ReplaceUserEntry(const CString& id, const CString& label) {
  const int row = FindKindRow(kUser, id);
  if (row < 0) return;
  // The old row must go first, or the duplicate check in AddEntry would refuse the new one. The
  // row number stays usable: replacing row 4 of 5 leaves 4 rows, so index 4 appends at the same
  // place. The new entry is removable and not highlighted, whatever the old one was.
  removeItem(row);
  AddEntry(id, label, TRUE, FALSE, row, TRUE);
}

int CURoundIconList::GetUserIds(CStringArray& out) const {
  out.clear();
  for (int i = 0; i < GetRowCount(); ++i)
    if (IsKind(i, kUser)) out << Cell(i, 1);
  return static_cast<int>(out.size());
}

int CURoundIconList::GetGroupIds(CStringArray& out) const {
  out.clear();
  for (int i = 0; i < GetRowCount(); ++i)
    if (IsKind(i, kGroup)) out << Cell(i, 1);
  return static_cast<int>(out.size());
}

CString CURoundIconList::GetGroupName(const CString& id) const {
  const int row = FindKindRow(kGroup, id);
  return row >= 0 ? Cell(row, 2) : CString();
}

// Looks at ids of every kind, so a file path or a group id matches as well as a user id.
BOOL CURoundIconList::ContainsId(const CString& id) const {
  for (int i = 0; i < GetRowCount(); ++i)
    if (Cell(i, 1) == id) return TRUE;
  return FALSE;
}

// Sums the size text in cell 3; text that is not a number, or is empty, adds 0.
std::uint64_t CURoundIconList::GetTotalFileSize() const {
  std::uint64_t total = 0;
  for (int i = 0; i < GetRowCount(); ++i)
    if (IsKind(i, kFile)) total += Cell(i, 3).toULongLong();
  return total;
}

int CURoundIconList::GetFilePaths(CStringArray& out) const {
  out.clear();
  for (int i = 0; i < GetRowCount(); ++i)
    if (IsKind(i, kFile)) out << Cell(i, 1);
  return static_cast<int>(out.size());
}

void CURoundIconList::CollectFolderFiles(const CString& folder, CStringArray& paths, CStringArray& names,
                                         CStringArray& sizes) {
  // A link to a folder is not entered: a link back up the tree would never end.
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir()) {
      if (!entry.isSymLink()) CollectFolderFiles(entry.absoluteFilePath(), paths, names, sizes);
      continue;
    }
    if (!entry.isFile()) continue;
    // The three arrays grow together and are never cleared here, so one index describes one file
    // through the whole recursion. Callers should pass arrays of equal length.
    paths << entry.absoluteFilePath();
    names << entry.fileName();
    sizes << QString::number(static_cast<unsigned long long>(entry.size()));
  }
}

int CURoundIconList::ClearAllItems(BOOL) {
  buttons_.clear();
  {
    std::lock_guard<std::mutex> hold(photoAreaLock_);
    photoAreas_.clear();
  }
  progressBrushes_.clear();
  tooltips_.clear();
  return CUListCtrl::ClearAllItems(TRUE);
}

// ---- selection and keys ----

void CURoundIconList::SelectAll() {
  bool added = false;
  // AddToSelection stands before the "||" on purpose: the other way round, the first success would
  // stop the remaining files from being added.
  for (int i = 0; i < GetRowCount(); ++i)
    if (IsKind(i, kFile) && !IsRowSelected(i)) added = AddToSelection(i) || added;
  if (added) RequestRedraw(FALSE);
}

BOOL CURoundIconList::OnSelecting(int row, LPARAM second) {
  if (row != static_cast<int>(second)) return FALSE;
  // Several entries share a line, so the entry is found from the pointer and the painted
  // rectangles, not from the row passed in. The point is converted to the scroll view's
  // coordinates, which those rectangles use.
  POINT cursor{};
  GetCursorPos(&cursor);
  CPoint point(cursor);
  GetScrollView()->ScreenToClient(&point);
  int hit = -1;
  for (int i = 0; i < static_cast<int>(viewRects_.size()) && i < GetRowCount(); ++i) {
    if (viewRects_[static_cast<size_t>(i)].PtInRect(point)) {
      hit = i;
      break;
    }
  }
  // A miss passes -1, which ClickEntry ignores, so a click on empty space leaves the selection as
  // it was.
  ClickEntry(hit);
  return TRUE;
}

void CURoundIconList::ClickEntry(int row) {
  if (row < 0 || row >= GetRowCount() || !IsKind(row, kFile)) return;
  const int anchor = GetAnchorRow();
  // A negative key state means the key is down. Shift selects from the anchor to the row in either
  // direction: anchor 5 and row 2 give 2 to 5. The anchor stays, so another Shift click measures
  // from the same place. Without an anchor the click falls through to the Ctrl and plain rules.
  if (GetKeyState(VK_SHIFT) < 0 && anchor >= 0) {
    ClearSelection();
    for (int i = std::min(row, anchor); i <= std::max(row, anchor); ++i) AddToSelection(i);
    if (GetSelectedRows().empty()) AddToSelection(anchor);
  } else if (GetKeyState(VK_LCONTROL) < 0 && IsRowSelected(row)) {
    RemoveFromSelection(row);
    SetAnchorRow(row);
  } else if (GetKeyState(VK_LCONTROL) >= 0) {
    // Only this plain click tells the parent; Shift and Ctrl clicks change the selection without a
    // message.
    SelectSingleRow(row);
    SetAnchorRow(row);
    if (CWnd* parent = GetParent())
      parent->PostMessage(UM_ROUND_FILE_CLICKED, static_cast<WPARAM>(row), static_cast<LPARAM>(GetSafeHwnd()));
  } else {
    AddToSelection(row);
    SetAnchorRow(row);
  }
  RequestRedraw(FALSE);
}

BOOL CURoundIconList::OnListKeyDown(UINT key) {
  if (key < 37 || key > 40) return FALSE;
  const int count = GetRowCount();
  int moved = cursorRow_;
  // Up acts like left and down like right: the cursor moves by one entry, not by one line. From
  // the initial -1, right or down goes to row 0 if there is one.
  if ((key == 37 || key == 38) && cursorRow_ > 0) moved = cursorRow_ - 1;
  if ((key == 39 || key == 40) && cursorRow_ < count - 1) moved = cursorRow_ + 1;
  if (moved != cursorRow_) {
    cursorRow_ = moved;
    SelectSingleRow(cursorRow_);
    if (!EnsureRowVisible(cursorRow_, FALSE)) RequestRedraw(FALSE);
  }
  // At either end the label is spoken again though nothing moved. The range check covers an empty
  // list and a cursor past the last row.
  if (cursorRow_ >= 0 && cursorRow_ < count) SpeakItemLabel(cursorRow_);
  return TRUE;
}

BOOL CURoundIconList::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && msg->message == WM_KEYDOWN && (msg->wParam == 65 || msg->wParam == 97) &&
      GetKeyState(VK_LCONTROL) < 0 &&
      ReadIniCached("CLIENT", "CLICKED_FILE", "Client.ini", "EXECUTE") == QLatin1String("SELECT")) {
    // Selects files only, and the key message still goes on to the base class afterwards.
    SelectAll();
  }
  return CUListCtrl::PreTranslateMessage(msg);
}

void CURoundIconList::SpeakItemLabel(int row) { qv::SpeakText(Cell(row, 2)); }

// ---- life cycle ----

void CURoundIconList::OnShowWindow(BOOL show, UINT status) {
  CUListCtrl::OnShowWindow(show, status);
  RequestRedraw(FALSE);
}

void CURoundIconList::OnDestroy() {
  // Stopped before anything is released, while the window that owns the timer still exists.
  KillTimer(kPhotoTimer);
  CUListCtrl::OnDestroy();
  buttons_.clear();
  {
    std::lock_guard<std::mutex> hold(photoAreaLock_);
    photoAreas_.clear();
  }
  photos_.clear();
  progressBrushes_.clear();
  tooltips_.clear();
  // The jobs still running carry ids of records that go now: their messages to this
  // window are dropped, and nothing they point at is freed twice.
  transfers_.clear();
}
