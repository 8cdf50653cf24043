#include "notes/lists/recipients_box.h"

#include <QApplication>
#include <algorithm>

#include "common/chosen_positions.h"
#include "common/debug_log.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/write/message_window2.h"
#include "platform/drag_drop.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/menu.h"
#include "platform/window/cursor.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/skin_menu.h"
#include "ui/skin/skin_rules.h"

namespace {

using namespace recipients;

constexpr COLORREF kSelectedColour = RGB(255, 236, 147);
constexpr COLORREF kMarkedColour = RGB(221, 235, 246);
constexpr COLORREF kExcludedColour = RGB(217, 229, 255);
constexpr COLORREF kHintColour = RGB(136, 136, 136);
const CString kHint = QStringLiteral(u"수신자를 추가하세요 (Drag & Drop 가능)");
const CString kGroupPrefixes[] = {QStringLiteral("{GROUP_EXCLUDE}"), QStringLiteral("{GROUP_MY}"),
                                  QStringLiteral("{GROUP}")};

CString WithoutGroupPrefixes(CString key) {
  for (const CString& prefix : kGroupPrefixes) key.remove(prefix);
  return key;
}

void FillRounded(CDC& dc, const CRect& rect, COLORREF colour) {
  CBrush brush;
  brush.CreateSolidBrush(colour);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, colour);
  CBrush* oldBrush = dc.SelectObject(&brush);
  CPen* oldPen = dc.SelectObject(&pen);
  dc.RoundRect(rect.left, rect.top, rect.right, rect.bottom, 2, 2);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

}  // namespace

std::unique_ptr<USERTYPEIDNAME> MakeRecipientEntry(const CString& key, const CString& name, int isUser,
                                                   bool cutAtHash) {
  auto entry = std::make_unique<USERTYPEIDNAME>();
  entry->isUser = isUser;
  entry->key = key;
  entry->name = name;
  entry->label = MakeLabel(name, cutAtHash);
  entry->groupKind = isUser != 0 ? 0 : GroupKindOf(key);
  return entry;
}

BEGIN_MESSAGE_MAP(CUserNameList, CView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
  ON_WM_TIMER()
  ON_MESSAGE(WM_DROPFILES, &CUserNameList::OnDropFiles)
END_MESSAGE_MAP()

CUserNameList::CUserNameList() = default;
CUserNameList::~CUserNameList() = default;

BOOL CUserNameList::Create(const RECT& rect, CWnd* parent, COLORREF background, RecipientEntries initial,
                           int chipStyle) {
  background_ = background;
  chipStyle_ = chipStyle != 0;
  entries_ = std::move(initial);
  for (auto& entry : entries_) entry->label = MakeLabel(entry->name, entry->isUser != 0);
  const CString windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW), nullptr);
  return CWnd::Create(windowClass, QStringLiteral("UserNameList"), WS_CHILD | WS_VISIBLE, rect, parent, 0);
}

int CUserNameList::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  DragAcceptFiles(this, TRUE);
  font_ = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x20,
                                         qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  moreIcon_ = qv::LoadSkinImageFile(GetSkinImagePath(QStringLiteral("msg_icon_user_more.png")));
  Measure(false);
  Repaint();
  return 0;
}

void CUserNameList::OnDestroy() {
  KillTimer(kCaretTimer);
  entries_.clear();
  moreIcon_.reset();
  CWnd::OnDestroy();
}

void CUserNameList::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  Measure(true);
  Repaint();
}

HWND CUserNameList::ParentHwnd() const {
  CWnd* parent = GetParent();
  return parent != nullptr ? parent->GetSafeHwnd() : 0;
}

void CUserNameList::PostCount() {
  ::PostMessage(ParentHwnd(), UM_RECIPIENT_COUNT, 0, static_cast<LPARAM>(entries_.size()));
}

void CUserNameList::Measure(bool resetAll) {
  if (resetAll) {
    for (auto& entry : entries_) entry->labelWidth = 0;
  }
  const bool needed = std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->labelWidth == 0; });
  if (needed && GetSafeHwnd() != 0 && font_ != nullptr) {
    CClientDC dc(this);
    for (auto& entry : entries_) {
      if (entry->labelWidth == 0) entry->labelWidth = font_->GetTextExtent(&dc, entry->label).cx;
    }
  }
  PostCount();
}

void CUserNameList::Repaint() {
  UpdateLayout();
  if (GetSafeHwnd() != 0) Invalidate(FALSE);
}

void CUserNameList::Relayout() {
  Measure(false);
  Repaint();
}

// ---- the entries ----

void CUserNameList::AppendEntry(std::unique_ptr<USERTYPEIDNAME> entry) { entries_.push_back(std::move(entry)); }

void CUserNameList::AddEntry(const CString& key, const CString& name, int isUser) {
  if (IsPresent(isUser, key)) return;
  AppendEntry(MakeRecipientEntry(key, name, isUser));
  Measure(false);
  Repaint();
}

void CUserNameList::AddDepartmentPositions(const CString& departmentKey, const CString& departmentName) {
  std::vector<ChosenPosition> positions = GetChosenPositions();
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
    const CString name = departmentName + " - " + it->name;
    const CString key = departmentKey + "|" + it->code;
    // Already listed: the same department and position (by key, or by its label).
    const bool present = std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
      return e->isUser == 0 && (e->key == key || e->label == MakeLabel(name, false));
    });
    if (present) continue;
    auto entry = MakeRecipientEntry(key, name, 0, false);
    entry->groupKind = 0;
    AppendEntry(std::move(entry));
  }
  Measure(false);
  Repaint();
}

BOOL CUserNameList::IsPresent(int isUser, const CString& key) const {
  for (const auto& e : entries_) {
    if ((e->isUser != 0) != (isUser != 0)) continue;
    if (e->key == key) return TRUE;
    if (isUser == 0 && WithoutGroupPrefixes(e->key) == key) return TRUE;
  }
  return FALSE;
}

void CUserNameList::RemoveEntry(const CString& key, const CString& name) {
  std::erase_if(entries_, [&](const auto& e) { return e->key == key && e->name == name; });
  Repaint();
}

void CUserNameList::RemoveAll() { entries_.clear(); }

int CUserNameList::GetRecipients(CStringArray& ids, CStringArray& names) const {
  for (const auto& e : entries_) {
    const bool plainDepartment = e->isUser == 0 && !e->key.contains(QLatin1String("{GROUP"));
    ids << (plainDepartment ? "{GROUP}" + e->key : e->key);
    names << e->name;
  }
  return static_cast<int>(ids.size());
}

int CUserNameList::GetMarkedKeys(CStringArray& keys) const {
  for (const auto& e : entries_) {
    if (e->marked != 0) keys << e->key;
  }
  return static_cast<int>(keys.size());
}

BOOL CUserNameList::HasGroupEntry() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->groupKind > 0; });
}

int CUserNameList::GetContentWidth() const {
  int width = 8;
  for (const auto& e : entries_) width += kGap + e->labelWidth + Margin();
  return width;
}

void CUserNameList::SetMarkAll(BOOL markAll) {
  markAll_ = markAll != FALSE;
  Repaint();
}

// ---- layout and caret ----

void CUserNameList::UpdateLayout() {
  if (GetSafeHwnd() == 0) return;
  CRect client;
  GetClientRect(&client);
  const int iconWidth = moreIcon_ ? static_cast<int>(moreIcon_->GetWidth()) : 0;
  layout_ = LayOut(entries_, client.Width(), Margin(), firstVisibleRow_, iconWidth);
  if (layout_.newFirstVisibleRow) {
    firstVisibleRow_ = *layout_.newFirstVisibleRow;
    layout_ = LayOut(entries_, client.Width(), Margin(), firstVisibleRow_, iconWidth);
  }
  moreIconRect_ = CRect();
  if (!entries_.empty() && layout_.firstHidden >= 0 && chipStyle_ && moreIcon_) {
    const std::vector<int>& row = layout_.rowB.empty() ? layout_.rowA : layout_.rowB;
    const int right = row.empty() ? 0 : entries_[static_cast<size_t>(row.back())]->rect.right;
    moreIconRect_ = CRect(CPoint(right + 4, kRowBTop),
                          CSize(static_cast<int>(moreIcon_->GetWidth()), static_cast<int>(moreIcon_->GetHeight())));
  }
  // An emptied box keeps its height until entries are laid out again.
  if (!entries_.empty()) {
    const bool two = !layout_.rowB.empty();
    if (two != twoRowsShown_) {
      twoRowsShown_ = two;
      ::PostMessage(ParentHwnd(), UM_RECIPIENT_BOX_RESIZE, 0, 0);
    }
  }
  if (caretAfterEntry_ >= 0 && caretAfterEntry_ < static_cast<int>(entries_.size())) {
    const CRect& r = entries_[static_cast<size_t>(caretAfterEntry_)]->rect;
    ShowCaretAt(CPoint(r.right + 2, r.top));
  }
  caretAfterEntry_ = -1;
  if (caretRefresh_) {
    caretRefresh_ = false;
    if (caret_) ShowCaretAt(CaretAt(*caret_));
  }
}

std::optional<CPoint> CUserNameList::CaretAt(CPoint point) const {
  return CaretFromPoint(entries_, layout_.firstHidden, point);
}

void CUserNameList::ShowCaretAt(std::optional<CPoint> point) {
  caret_ = point;
  caretShown_ = point.has_value();
  caretBlinkOn_ = true;
  if (GetSafeHwnd() == 0) return;
  if (caretShown_) {
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0) SetTimer(kCaretTimer, static_cast<UINT>(flash / 2));
  } else {
    KillTimer(kCaretTimer);
  }
  Invalidate(FALSE);
}

void CUserNameList::OnTimer(UINT_PTR id) {
  if (id != kCaretTimer) return;
  caretBlinkOn_ = !caretBlinkOn_;
  Invalidate(FALSE);
}

void CUserNameList::OnKillFocus(CWnd* next) {
  CWnd::OnKillFocus(next);
  if (!caretRefresh_) caret_.reset();
  caretShown_ = false;
  KillTimer(kCaretTimer);
  Invalidate(FALSE);
}

// ---- keys ----

void CUserNameList::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd::OnKeyDown(key, repeat, flags);
  switch (key) {
    case VK_UP:
      MoveRow(-1);
      break;
    case VK_DOWN:
      MoveRow(1);
      break;
    case VK_LEFT:
      MoveLeft();
      break;
    case VK_RIGHT:
      MoveRight();
      break;
    case VK_DELETE:
      DeleteKey(false);
      break;
    case VK_BACK:
      DeleteKey(true);
      break;
    default:
      break;
  }
}

void CUserNameList::MoveRow(int step) {
  const bool inSecondRow = caret_ && caret_->y >= 23;
  const bool inFirstRow = caret_ && caret_->y < 23;
  if (step < 0 && inSecondRow) {
    ShowCaretAt(CaretAt(CPoint(caret_->x, caret_->y - 26)));
  } else if (step > 0 && inFirstRow) {
    ShowCaretAt(CaretAt(CPoint(caret_->x, caret_->y + 26)));
  } else if (step < 0) {
    if (firstVisibleRow_ <= 0) return;
    --firstVisibleRow_;
    caretRefresh_ = true;
    Repaint();
  } else {
    ++firstVisibleRow_;
    caretRefresh_ = true;
    Repaint();
  }
}

void CUserNameList::MoveLeft() {
  if (AnySelected()) {
    if (anchor_ < 0 || anchor_ >= static_cast<int>(entries_.size())) return;
    const CRect r = entries_[static_cast<size_t>(anchor_)]->rect;
    ClearSelection();
    ShowCaretAt(CPoint(r.left - 2, r.top));
    Repaint();
    return;
  }
  if (!caret_) return;
  const int before = EntryBeforeCaret(entries_, layout_, *caret_);
  if (before < 0) return;
  const CRect r = entries_[static_cast<size_t>(before)]->rect;
  const CPoint moved(r.left - 2, r.top);
  if ((moved.x < 0 || moved.y < 0) && firstVisibleRow_ > 0) {
    --firstVisibleRow_;
    CRect client;
    GetClientRect(&client);
    caret_ = CPoint(client.right, kRowBTop);
    caretRefresh_ = true;
    Repaint();
    return;
  }
  ShowCaretAt(moved);
}

void CUserNameList::MoveRight() {
  if (AnySelected()) {
    if (anchor_ < 0 || anchor_ >= static_cast<int>(entries_.size())) return;
    const CRect r = entries_[static_cast<size_t>(anchor_)]->rect;
    ClearSelection();
    ShowCaretAt(CPoint(r.right + 2, r.top));
    Repaint();
    return;
  }
  if (!caret_) return;
  const int after = EntryAfterCaret(entries_, layout_, *caret_);
  if (after < 0) return;
  const CRect r = entries_[static_cast<size_t>(after)]->rect;
  const CPoint moved(r.right + 2, r.top);
  if (moved.x < 4 || moved.y < 0 || r.IsRectEmpty()) {
    ++firstVisibleRow_;
    caret_ = CPoint(4, 4);
    caretRefresh_ = true;
    Repaint();
    return;
  }
  ShowCaretAt(moved);
}

void CUserNameList::DeleteKey(bool backspace) {
  if (AnySelected()) {
    RemoveSelected();
  } else if (caret_) {
    const int at = backspace ? EntryBeforeCaret(entries_, layout_, *caret_) : EntryAfterCaret(entries_, layout_, *caret_);
    if (at < 0) return;
    if (backspace) {
      const CRect& before = entries_[static_cast<size_t>(std::max(at - 1, 0))]->rect;
      caret_ = at > 0 ? CPoint(before.right + 2, before.top) : CPoint(before.left - 2, before.top);
    }
    entries_.erase(entries_.begin() + at);
    caretAfterEntry_ = at - 1;
  } else {
    return;
  }
  if (entries_.empty()) caret_.reset();
  caretShown_ = caret_.has_value();
  PostCount();
  Repaint();
}

void CUserNameList::RemoveSelected() {
  for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
    const USERTYPEIDNAME& e = *entries_[static_cast<size_t>(i)];
    if (e.selected == 0) continue;
    caret_ = CPoint(e.rect.left - 2, e.rect.top);
    entries_.erase(entries_.begin() + i);
  }
  anchor_ = -1;
}

bool CUserNameList::AnySelected() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->selected != 0; });
}

void CUserNameList::ClearSelection() {
  for (auto& e : entries_) e->selected = 0;
}

// ---- mouse ----

// The note window that holds the box (its parent's parent) shows the full list; in
// the notes box's reading pane and the meeting-room list the press does nothing.
void CUserNameList::ShowFullRecipientList() {
  CWnd* view = GetParent();
  if (auto* frame = dynamic_cast<CMessageWindow2*>(view != nullptr ? view->GetParent() : nullptr))
    frame->ShowRecipientListWindow();
}

int CUserNameList::EntryAt(CPoint point) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const CRect& r = entries_[i]->rect;
    if (!r.IsRectEmpty() && r.PtInRect(point)) return static_cast<int>(i);
  }
  return -1;
}

void CUserNameList::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  ::SendMessage(ParentHwnd(), UM_RECIPIENT_BOX_CLICKED, 0, 0);
  SetFocus();
  if (!moreIconRect_.IsRectEmpty() && moreIconRect_.PtInRect(point)) ShowFullRecipientList();
  const int chip = EntryAt(point);
  if (chip >= 0) {
    if ((GetKeyState(VK_SHIFT) & 0x8000) != 0 && anchor_ >= 0) {
      ClearSelection();
      for (int i = std::min(anchor_, chip); i <= std::max(anchor_, chip); ++i) entries_[static_cast<size_t>(i)]->selected = 1;
    } else if ((GetKeyState(VK_LCONTROL) & 0x8000) != 0) {
      entries_[static_cast<size_t>(chip)]->selected ^= 1;
      anchor_ = chip;
    } else {
      ClearSelection();
      entries_[static_cast<size_t>(chip)]->selected = 1;
      anchor_ = chip;
    }
    caretShown_ = false;
    KillTimer(kCaretTimer);
  } else {
    ClearSelection();
    anchor_ = -1;
    ShowCaretAt(CaretAt(point));
  }
  Repaint();
}

void CUserNameList::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  if (!moreIconRect_.IsRectEmpty() && moreIconRect_.PtInRect(point)) SetCursor(LoadCursor(nullptr, IDC_HAND));
}

BOOL CUserNameList::OnMouseWheel(UINT, short delta, CPoint) {
  MoveRow(delta <= 0 ? 1 : -1);
  return TRUE;
}

void CUserNameList::OnRButtonUp(UINT flags, CPoint point) {
  CWnd::OnRButtonUp(flags, point);
  if (!menuAllowed_ || !chipStyle_) return;
  RunMenu(point);
}

void CUserNameList::RunMenu(CPoint point) {
  const int chip = EntryAt(point);
  if (chip >= 0 && entries_[static_cast<size_t>(chip)]->selected == 0) {
    ClearSelection();
    entries_[static_cast<size_t>(chip)]->selected = 1;
    Repaint();
  }
  if (!AnySelected()) return;
  bool allMarked = true;
  for (const auto& e : entries_) {
    if (e->selected != 0 && e->marked == 0) allMarked = false;
  }
  const bool anyUser = std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->isUser != 0; });
  CMenu menu;
  menu.CreatePopupMenu();
  if (anyUser) menu.AppendMenu(MF_STRING | (allMarked ? MF_CHECKED : 0), kMarkCommand, QStringLiteral(u"개별 수신확인"));
  menu.AppendMenu(MF_STRING, kDeleteCommand, QStringLiteral(u"삭제"));
  const UINT command = TrackSkinnedPopupMenu(&menu, this, -1, -1, -1, CString(), CString(), 15, 1);
  if (command == kMarkCommand) {
    for (auto& e : entries_) {
      if (e->selected != 0 && e->isUser != 0) e->marked = allMarked ? 0 : 1;
    }
  } else if (command == kDeleteCommand) {
    RemoveSelected();
  }
  Repaint();
}

// ---- painting ----

void CUserNameList::OnDraw(CDC* target) {
  UpdateLayout();
  CRect client;
  GetClientRect(&client);
  CUMemDC dc(target, &client);
  dc.FillSolidRect(&client, background_);
  CFont* previous = dc.SelectObject(font_);
  dc.SetBkMode(TRANSPARENT);
  {
    Gdiplus::Graphics graphics(&dc);
    if (entries_.empty()) PaintHint(dc, graphics, client);
    else PaintChips(dc, graphics, client);
  }
  if (caretShown_ && caretBlinkOn_ && caret_) dc.FillSolidRect(caret_->x, caret_->y, 1, kCaretHeight, RGB(0, 0, 0));
  dc.SelectObject(previous);
  dc.CopyToTarget();
}

void CUserNameList::PaintHint(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client) {
  moreIconRect_ = CRect();
  if (ReadDcDrawCaptionMode()) {
    dc.SetTextColor(kHintColour);
    CRect lowered = client;
    lowered.top += 10;
    dc.DrawText(kHint, &lowered, DT_NOPREFIX);
    return;
  }
  if (font_ == nullptr || font_->GetGdiPlusFont() == nullptr) return;
  Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(kHintColour), GetGValue(kHintColour), GetBValue(kHintColour)));
  graphics.DrawString(kHint, -1, font_->GetGdiPlusFont(), Gdiplus::PointF(0, 0), &brush);
}

void CUserNameList::PaintChips(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client) {
  (void)client;
  dc.SetTextColor(RGB(0, 0, 0));
  auto paintRow = [&](const std::vector<int>& row) {
    for (size_t n = 0; n < row.size(); ++n) {
      USERTYPEIDNAME& e = *entries_[static_cast<size_t>(row[n])];
      const bool markedLook = e.marked != 0 || markAll_;
      if (chipStyle_) {
        if (e.selected != 0) FillRounded(dc, e.rect, kSelectedColour);
        else if (markedLook) FillRounded(dc, e.rect, kMarkedColour);
        else dc.FillSolidRect(&e.rect, background_);
        if (e.groupKind == 3) FillRounded(dc, e.rect, kExcludedColour);
      } else if (markedLook) {
        FillRounded(dc, e.rect, kMarkedColour);
      }
      const bool lastOfRow = n + 1 == row.size();
      CString label = e.label;
      if (!chipStyle_ && !lastOfRow) label += ",";
      CRect text = e.rect;
      dc.DrawText(label, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  };
  paintRow(layout_.rowA);
  paintRow(layout_.rowB);
  if (layout_.firstHidden < 0) return;
  const std::vector<int>& row = layout_.rowB.empty() ? layout_.rowA : layout_.rowB;
  const int right = row.empty() ? 0 : entries_[static_cast<size_t>(row.back())]->rect.right;
  if (chipStyle_) {
    if (moreIcon_) graphics.DrawImage(moreIcon_.get(), right + 4, kRowBTop);
  } else {
    CRect cell(right, kRowBTop, right + 20, kRowBTop + kRowHeight);
    dc.DrawText(QStringLiteral(u"…"), &cell, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  }
}
