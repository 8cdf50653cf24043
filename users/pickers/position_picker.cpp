/*
 * Lets the user tick positions and opens a note window for the ticked ones. The frame makes the
 * view during its own creation; the view builds a box for each position and measures the captions,
 * and the resulting grid gives the frame its size. ShowAt places the picker with every box ticked,
 * and FitToScreen then turns on the hiding at loss of focus. Closing hides the frame instead of
 * destroying it, so the view and its positions remain for the next showing.
 */
#include "users/pickers/position_picker.h"

#include <algorithm>

#include "common/chosen_positions.h"
#include "common/main_window_messages.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "common/window_placements.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "users/pickers/popup_title_band.h"

namespace {

constexpr int kMinimumWidth = 275;
constexpr int kMinimumHeight = 323;
constexpr int kMinimumColumnWidth = 55;
constexpr COLORREF kWhite = RGB(255, 255, 255);
const char kCheckBoxImage[] = "form_checkbox15.png";

void MakeBox(CUSkinCheckBox& box, CWnd* parent, UINT id, const CString& caption) {
  box.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 0, 0), parent, id);
  box.SetSkin(GetSkinImagePath(kCheckBoxImage), caption, static_cast<int>(id), kWhite, 12, RGB(0, 0, 0));
}

}  // namespace

CSize PositionPickerSize(const PositionPickerGrid& grid) {
  const int width = grid.columns * grid.columnWidth + 2 * CSelectPositionView::kMargin + 10;
  // The 15-pixel term shrinks as columns are added: two columns add 30 pixels in all, three add
  // none.
  const int height = CSelectPositionView::kTitleHeight + grid.rows * CSelectPositionView::kRowHeight +
                     2 * (CSelectPositionView::kMargin + 15 * (3 - grid.columns)) + 35;
  return CSize(width, height);
}

CSize PositionPickerShownSize(const PositionPickerGrid& grid) {
  // The minimum applies only to the shown size; the frame is created at the bare grid size.
  const CSize size = PositionPickerSize(grid);
  return CSize(std::max<int>(size.cx, kMinimumWidth), std::max<int>(size.cy, kMinimumHeight));
}

PositionPickerGrid PositionGridFor(size_t count, int columnWidth) {
  PositionPickerGrid grid;
  grid.columns = 2;
  // Rounds up, so five positions take three rows. No positions give no rows, on which OnSize
  // closes the picker.
  grid.rows = static_cast<int>((count + 1) / 2);
  grid.columnWidth = columnWidth;
  return grid;
}

bool HasSamePositions(const std::vector<POSITION_INFO>& a, const std::vector<POSITION_INFO>& b) {
  // The sizes are compared first because std::equal runs over the whole of a and would read past a
  // shorter b. Only codes count: a changed name or check state still means the same positions.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](const POSITION_INFO& x, const POSITION_INFO& y) {
           return x.code == y.code;
         });
}

// ---- the view ----

BEGIN_MESSAGE_MAP(CSelectPositionView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_COMMAND_RANGE(CSelectPositionView::kAllBox, CSelectPositionView::kCancel, &CSelectPositionView::OnCommandId)
END_MESSAGE_MAP()

CSelectPositionView::~CSelectPositionView() { DeletePositionBoxes(); }

BOOL CSelectPositionView::CreateView(CWnd* frame, const std::vector<POSITION_INFO>& positions) {
  // Stored before the window is made, since OnCreate builds the boxes from them.
  positions_ = positions;
  // A provisional grid at the minimum column width; MakePositionBoxes replaces it once the
  // captions can be measured.
  grid_ = PositionGridFor(positions_.size(), kMinimumColumnWidth);
  return CreatePopupPickerView(*this, frame, QStringLiteral(u"직위 선택"));
}

int CSelectPositionView::OnCreate(LPCREATESTRUCT cs) {
  titleFont_ = PopupPickerFont(16, FW_BOLD);
  SetTitleFont(titleFont_);
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  MakeBox(all_, this, kAllBox, QStringLiteral(u"전체"));
  MakePositionBoxes();
  CreatePopupPickerButtons(this, write_, QStringLiteral(u"쪽지쓰기"), kWriteNote, cancel_, QStringLiteral(u"취소"),
                           kCancel, 12);
  return 0;
}

int CSelectPositionView::MeasureColumnWidth() {
  // The widest caption in the font its box draws it with, after the box's mark and
  // gap (15 + 5 px with the skin's check box).
  int widest = 0;
  for (const auto& box : boxes_) widest = std::max(widest, box->GetFitWidth());
  // Captions needing 48 and 71 pixels give 71; if none needs more than 40, the column stays at 55.
  return std::max(widest, kMinimumColumnWidth);
}

void CSelectPositionView::MakePositionBoxes() {
  // The old boxes go first because the new ones use the same ids again, counted from
  // kFirstPositionBox.
  DeletePositionBoxes();
  for (size_t i = 0; i < positions_.size(); ++i) {
    auto box = std::make_unique<CUSkinCheckBox>();
    // The id is the first box's id plus the index; OnCommandId recognises the boxes by this
    // unbroken range.
    MakeBox(*box, this, kFirstPositionBox + static_cast<UINT>(i), positions_[i].name);
    box->SetCheck(positions_[i].checkState != 0 ? BST_CHECKED : BST_UNCHECKED);
    boxes_.push_back(std::move(box));
  }
  grid_ = PositionGridFor(positions_.size(), MeasureColumnWidth());
  FollowPositionBoxes();
}

void CSelectPositionView::DeletePositionBoxes() {
  for (auto& box : boxes_) {
    // Runs from the rebuild, OnDestroy and the destructor, so it has to bear repeating: a box
    // without a window is just released.
    if (box->GetSafeHwnd() != 0) box->DestroyWindow();
  }
  boxes_.clear();
}

void CSelectPositionView::SetPositions(const std::vector<POSITION_INFO>& positions) {
  positions_ = positions;
  // Before the window exists the positions are only kept, and OnCreate makes the boxes. Rebuilt
  // boxes have empty rectangles until the next WM_SIZE.
  if (GetSafeHwnd() != 0) MakePositionBoxes();
}

void CSelectPositionView::SetTarget(const CString& id, const CString& name, int groupFlag) {
  targetId_ = id;
  targetName_ = name;
  groupFlag_ = groupFlag;
}

void CSelectPositionView::CheckAll() {
  for (auto& box : boxes_) box->SetCheck(BST_CHECKED);
  FollowPositionBoxes();
}

bool CSelectPositionView::AllPositionsChecked() const {
  // True for an empty list as well, so without positions "전체" shows as ticked.
  return std::all_of(boxes_.begin(), boxes_.end(), [](const auto& box) { return box->GetCheck() == BST_CHECKED; });
}

// "전체" shows whether every position is ticked.
void CSelectPositionView::FollowPositionBoxes() {
  allState_ = AllPositionsChecked() ? BST_CHECKED : BST_UNCHECKED;
  if (all_.GetSafeHwnd() != 0) all_.SetCheck(allState_);
}

void CSelectPositionView::ToggleAll() {
  // Read once before the loop, as the loop changes what it reports. A partly ticked list becomes
  // fully ticked; only a full one is cleared.
  const bool wasAll = AllPositionsChecked();
  for (auto& box : boxes_) box->SetCheck(wasAll ? BST_UNCHECKED : BST_CHECKED);
  FollowPositionBoxes();
}

void CSelectPositionView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // A WM_SIZE can come while the view is still being created; write_ is made after the boxes, so
  // its window shows that they are there.
  if (write_.GetSafeHwnd() == 0) return;
  if (grid_.columns < 1 || grid_.rows < 1 || positions_.empty()) {
    CloseFrame();
    return;
  }
  const int top = kTitleHeight + kMargin;
  all_.MoveWindow(20, top, cx, kRowHeight);
  for (size_t i = 0; i < boxes_.size(); ++i) {
    // Index 3 falls in row 1, column 1: its x is half the view's width and its y two row heights
    // below top, the first row being taken by "전체".
    const int row = static_cast<int>(i) / grid_.columns;
    const int column = static_cast<int>(i) % grid_.columns;
    const int x = column == 0 ? 20 : cx / 2;
    boxes_[i]->MoveWindow(x, top + kRowHeight * row + kRowHeight, grid_.columnWidth, kRowHeight);
  }
  if (grid_.columns == 1) {
    write_.MoveWindow(0, grid_.rows * kRowHeight + 25, cx, 22);
    cancel_.MoveWindow(0, grid_.rows * kRowHeight + 47, cx, 22);
    return;
  }
  PlacePopupPickerButtons(write_, cancel_, cx, cy, kMargin);
}

void CSelectPositionView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  DrawPopupTitleBand(dc, client.Width(), GetTitleText(), titleFont_);
}

void CSelectPositionView::WriteNote() {
  std::vector<ChosenPosition> chosen;
  // Both bounds are needed because OnDestroy clears the boxes while the positions stay.
  for (size_t i = 0; i < positions_.size() && i < boxes_.size(); ++i) {
    positions_[i].checkState = boxes_[i]->GetCheck() == BST_CHECKED ? 1 : 0;
    if (positions_[i].checkState != 0) chosen.push_back({positions_[i].code, positions_[i].name, 1});
  }
  // Stored before the note window opens, so that the choice is in place by then. With nothing
  // ticked the empty list is stored too, and the note goes without the per-position flag.
  SetChosenPositions(chosen);
  OPEN_MESSAGE_PARAM note = OPEN_MESSAGE_PARAM::Write();
  note.groupKey = targetId_;
  note.groupName = targetName_;
  note.isMyGroup = groupFlag_;
  if (!chosen.empty()) note.flags |= NOTE_OPEN_PER_POSITION;
  OpenNoteWindow(note);
}

void CSelectPositionView::CloseFrame() { ClosePopupPickerFrame(*this); }

void CSelectPositionView::RunCommand(UINT id) { OnCommandId(id); }

void CSelectPositionView::OnCommandId(UINT id) {
  if (id == kAllBox) {
    ToggleAll();
  } else if (id >= kFirstPositionBox && id < kFirstPositionBox + boxes_.size()) {
    // Only "전체" is updated here; the clicked box's own state is read, not set.
    FollowPositionBoxes();
  } else if (id == kWriteNote) {
    WriteNote();
    CloseFrame();
  } else if (id == kCancel) {
    CloseFrame();
  }
}

void CSelectPositionView::OnDestroy() {
  // WM_DESTROY reaches a parent before its children are destroyed, so the boxes' windows can still
  // be taken down here, ahead of the base class.
  DeletePositionBoxes();
  CUSkinView::OnDestroy();
}

// ---- the frame ----

BEGIN_MESSAGE_MAP(CSelectPositionWnd, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CSelectPositionWnd::~CSelectPositionWnd() {
  // Done in the destructor's body, while view_ and this class's handlers still exist to take the
  // closing messages.
  if (GetSafeHwnd() != 0) DestroyWindow();
}

BOOL CSelectPositionWnd::Create(const RECT& rect, HWND owner, const std::vector<POSITION_INFO>& positions) {
  owner_ = owner;
  // Kept for OnCreate, which runs inside CreateFrame and hands them to the view.
  initial_ = positions;
  const CSize size = PositionPickerSize(PositionGridFor(positions.size(), kMinimumColumnWidth));
  const CRect placed(rect.left, rect.top, rect.left + size.cx, rect.top + size.cy);
  return CreateFrame(&placed, FALSE, TRUE, FRAME_NORMAL, nullptr);
}

int CSelectPositionWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  if (!view_.CreateView(this, initial_)) return -1;
  view_.ShowWindow(SW_SHOW);
  CRect w;
  GetWindowRect(&w);
  // The view has measured its captions by now, so its grid replaces the minimum column width
  // assumed in Create.
  const CSize size = PositionPickerSize(view_.Grid());
  MoveWindow(w.left, w.top, size.cx, size.cy);
  return 0;
}

void CSelectPositionWnd::UpdatePositions(const std::vector<POSITION_INFO>& positions) {
  // An unchanged list leaves the boxes and their ticks alone.
  if (!HasSamePositions(positions, view_.Positions())) view_.SetPositions(positions);
}

void CSelectPositionWnd::ShowAt(int x, int y) {
  const CSize size = PositionPickerShownSize(view_.Grid());
  MoveWindow(x, y, size.cx, size.cy);
  // Moving to an unchanged size brings no WM_SIZE, so one is posted to lay out boxes rebuilt since
  // the last showing. The 2 is the frame's border on both sides.
  view_.PostMessage(WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(size.cx - 2), static_cast<WORD>(size.cy - 2)));
  view_.CheckAll();
  ShowWindow(SW_SHOW);
  SetForegroundWindow();
}

void CSelectPositionWnd::FitToScreen() {
  // OnActivate ignores a loss of focus until this is set, and ShowAt does not set it, so this call
  // belongs after ShowAt.
  shown_ = true;
  const CSize size = PositionPickerShownSize(view_.Grid());
  CRect w;
  GetWindowRect(&w);
  const CRect placed = KeptOnScreen(CRect(w.left, w.top, w.left + size.cx, w.top + size.cy));
  MoveWindow(placed.left, placed.top, size.cx, size.cy);
}

void CSelectPositionWnd::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  // A minimised frame reports 0 by 0, which would give the view a negative size.
  if (view_.GetSafeHwnd() != 0 && cx > 2 && cy > 2) view_.MoveWindow(1, 1, cx - 2, cy - 2);
}

void CSelectPositionWnd::OnClose() {
  // Cleared before hiding, because hiding the active window brings OnActivate, which would
  // otherwise report to the owner.
  shown_ = false;
  ShowWindow(SW_HIDE);
}

// Another window taking the focus puts the picker away and tells the users tab.
void CSelectPositionWnd::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CUSkinFrameWnd::OnActivate(state, other, minimized);
  if (LOWORD(state) != WA_INACTIVE || !shown_) return;
  shown_ = false;
  ShowWindow(SW_HIDE);
  // The owner may be gone by the time the focus moves, hence the check. The message carries the
  // group flag last given to SetTarget.
  if (::IsWindow(owner_)) ::PostMessage(owner_, UM_FORWARD_USERS_1650, static_cast<WPARAM>(view_.GroupFlag()), 0);
}
