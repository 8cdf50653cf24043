/*
 * Shows the members of a talk as name badges that flow several to a line, on top of a list that
 * works in rows. DrawRow puts a badge beside the one before it while there is room, and a row that
 * continues a line counts as 0 pixels high. The positions it stores serve the row heights, the
 * scroll bar, the hit test of clicks and the tooltips, so rows have to be drawn in ascending
 * order, and the rectangles must follow the rows when members come and go. Members arrive through
 * AddMember, directly or from dropped shortcuts, which are also reported to the grandparent
 * window.
 */
#include "chat/transcript/talk_user_list.h"
#include "common/window_factory.h"

#include <QFile>
#include <algorithm>

#include "common/alert_box.h"
#include "common/broadcaster.h"
#include "common/message_markup.h"
#include "common/text_convert.h"
#include "platform/shortcut_target.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/list_drop_target.h"
#include "ui/skin/gdi_mgr.h"
#include "platform/draw/image.h"

namespace {

// The column order has to match the cells AppendMember hands to AddRowCells.
constexpr int kColumnId = 0;
constexpr int kColumnName = 1;
constexpr int kColumnTooltip = 2;
constexpr int kColumnKind = 3;
constexpr int kBadgeGap = 3;
// One line, vertically centred, no prefix, end and path ellipsis.
constexpr UINT kBadgeNameFlags = DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;

// Picture finds images by these names, so whatever BadgePictureName can return must be listed
// here, or the badge is drawn without its background.
const char* const kBadgePictures[] = {
    "chat_name_bg_nonoutline_offline.png", "chat_name_bg_nonoutline_online.png", "chat_name_bg_nonoutline_away.png",
    "chat_name_bg_nonoutline_other.png",   "chat_name_bg_outline_offline.png",   "chat_name_bg_outline_online.png",
    "chat_name_bg_outline_away.png",       "chat_name_bg_outline_other.png",     "chat_name_bg_nooutline.png",
    "chat_name_bg_outline.png"};

// Neither prefix is the beginning of the other, as they differ after GROUP, so the order in which
// KindOfId tests them does not matter.
const char kGroupMyPrefix[] = "{GROUP_MY}";
const char kGroupPrefix[] = "{GROUP}";

// The kind is read from the id alone: 2 for {GROUP_MY}, 1 for {GROUP}, and 0 for an id without a
// prefix, which is treated as a person.
CString KindOfId(const CString& id) {
  if (id.startsWith(QLatin1String(kGroupMyPrefix))) return QStringLiteral("2");
  if (id.startsWith(QLatin1String(kGroupPrefix))) return QStringLiteral("1");
  return QStringLiteral("0");
}

// The two request forwarders, whatever the program's file is called on this system.
bool IsForwarderTarget(const CString& target) {
  const CString forwarder = qv::ForwarderOfProgram(target);
  return forwarder == QLatin1String("QuorvexPart") || forwarder == QLatin1String("QuorvexUser");
}

// A desktop shortcut (a launcher entry here) that opens for reading.
bool IsReadableShortcut(const CString& path) {
  // Opened just to learn whether it can be read; nothing is read from it here.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  file.close();
  return path.size() > 4 && qv::IsShortcutPath(path);
}

}  // namespace

// How many badges fit on a line and how many lines that makes. With a width of 300 and badges of
// 97 the step is 100, so 7 members take 3 columns and 3 lines, and 2 members take 2 columns and 1
// line. No members give 0 columns and 1 line, so a caller must not divide by the columns.
BadgeGrid BadgeGridFor(int width, int badgeWidth, int memberCount) {
  BadgeGrid grid;
  const int step = badgeWidth + kBadgeGap;
  // At least one column, even when the width is less than one step.
  grid.columns = std::max(1, step > 0 ? width / step : 1);
  if (grid.columns > memberCount) {
    grid.columns = memberCount;
    grid.lines = 1;
  } else {
    // Rounds up: 7 members in 3 columns are (7 + 2) / 3 = 3 lines.
    grid.lines = (memberCount + grid.columns - 1) / grid.columns;
  }
  return grid;
}

// Without presence badges the selection alone decides. With them, a person without a record shows
// as offline and a group keeps the plain pair; a found record picks by its presence.
CString BadgePictureName(bool presenceBadges, bool recordFound, const CString& presence, const CString& kind,
                         bool selected) {
  if (!presenceBadges) return selected ? "chat_name_bg_outline.png" : "chat_name_bg_nooutline.png";
  if (!recordFound) {
    if (kind == QLatin1String("0")) return "chat_name_bg_nonoutline_offline.png";
    return selected ? "chat_name_bg_outline.png" : "chat_name_bg_nooutline.png";
  }
  // Offline, online, away, the other states; plain then outlined.
  static const char* const kByPresence[2][4] = {
      {"chat_name_bg_nonoutline_offline.png", "chat_name_bg_nonoutline_online.png",
       "chat_name_bg_nonoutline_away.png", "chat_name_bg_nonoutline_other.png"},
      {"chat_name_bg_outline_offline.png", "chat_name_bg_outline_online.png", "chat_name_bg_outline_away.png",
       "chat_name_bg_outline_other.png"}};
  // Presence 0 and values not named below stay at offline; 3, 4 and 5 share the last picture.
  int state = 0;
  if (presence == QLatin1String("1"))
    state = 1;
  else if (presence == QLatin1String("2"))
    state = 2;
  else if (presence == QLatin1String("3") || presence == QLatin1String("4") || presence == QLatin1String("5"))
    state = 3;
  return QLatin1String(kByPresence[selected ? 1 : 0][state]);
}

// Reads arguments of the form type=user&id=a1&name=Sales, in any order. The values are taken as
// they stand, without decoding, and a key given twice keeps its last value.
DroppedMember ParseMemberShortcutArguments(const CString& arguments) {
  DroppedMember member;
  CString type;
  for (const CString& piece : arguments.split(QLatin1Char('&'))) {
    // Cut at the first equals sign, so a value may contain further ones; a piece without any is
    // skipped.
    const int equals = piece.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    const CString key = piece.left(equals);
    const CString value = piece.mid(equals + 1);
    if (key == QLatin1String("type"))
      type = value;
    else if (key == QLatin1String("id"))
      member.id = value;
    else if (key == QLatin1String("name"))
      member.name = value;
  }
  // Decided after the loop because the type may come after the other keys. An unknown type leaves
  // the kind as it was constructed.
  if (type == QLatin1String("user") || type == QLatin1String("linkUser"))
    member.kind = kMemberDropUser;
  else if (type == QLatin1String("group"))
    member.kind = kMemberDropBuddyGroup;
  else if (type == QLatin1String("part"))
    member.kind = kMemberDropDepartment;
  return member;
}

// Fills a row's tooltip when it is first wanted, so adding members costs no lookup. An id without
// a record keeps its name as the tooltip.
void FillUserRowTooltip(CUListCtrl* list, int row) {
  if (list == nullptr || row < 0 || row >= list->GetRowCount()) return;
  // AppendMember puts the name in both cells, so a difference means the tooltip has been filled
  // already.
  if (list->GetItemText(row, kColumnTooltip) != list->GetItemText(row, kColumnName)) return;
  const CString id = list->GetItemText(row, kColumnId);
  CDBEmulator& store = CDBEmulator::GetInstance();
  // The map is asked first; the search by id is the fallback, and its first record counts.
  if (const User* user = store.FindUserInMap(id)) {
    list->SetItemText(row, kColumnTooltip, user->tooltip);
    return;
  }
  std::vector<User*> users;
  if (store.FindUsersById(id, users) > 0 && users.front() != nullptr)
    list->SetItemText(row, kColumnTooltip, users.front()->tooltip);
}

BEGIN_MESSAGE_MAP(CTalkUserList, CUListCtrl)
  ON_WM_DESTROY()
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CTalkUserList::OnPresence)
  ON_MESSAGE(UM_LIST_BUTTON_PRESS, &CTalkUserList::OnButtonDown)
  ON_MESSAGE(UM_LIST_MOUSE_MOVE, &CTalkUserList::OnMouseMoveNotice)
  ON_MESSAGE(UM_LIST_MOUSE_LEFT, &CTalkUserList::OnMouseLeft)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CTalkUserList::OnSwallowed)
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CTalkUserList::OnSwallowed)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CTalkUserList::OnContextMenu)
  ON_MESSAGE(UM_LIST_BELOW_RCLICK, &CTalkUserList::OnContextMenu)
  ON_MESSAGE(UM_PEER_ANSWER, &CTalkUserList::OnCallAnswer)
END_MESSAGE_MAP()

CTalkUserList::CTalkUserList() = default;
CTalkUserList::~CTalkUserList() = default;

// The font is fetched before the window is created, so it is there for the first paint.
BOOL CTalkUserList::CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                               const CString& scrollBarImage, BOOL) {
  font_ = GETSINGLE(CGdiMgr).GetFont(15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20, CString());
  // Rows of height 0 continue the line of the row before them.
  return Create(QStringLiteral(u"대화 참여자 목록"), rect, parent, id, backColour, scrollBarImage, TRUE, FALSE, TRUE,
                TRUE, 16);
}

void CTalkUserList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  LoadBadgeImages();
  // One picture sets the badge size for all of them, so the pictures must be loaded before this.
  // It also reads presenceBadges_, and a missing picture leaves the size as it was.
  const QImage& first = Picture(presenceBadges_ ? "chat_name_bg_nonoutline_offline.png" : "chat_name_bg_nooutline.png");
  if (!first.isNull()) {
    badgeWidth_ = first.width();
    badgeHeight_ = first.height();
  }
  EnableMouseMoveNotify(TRUE);
  RequestRedraw(FALSE);
}

void CTalkUserList::LoadBadgeImages() {
  // Emptied first, so that loading again does not leave two entries under one name.
  images_.clear();
  for (const char* name : kBadgePictures) images_.emplace_back(QLatin1String(name), qv::ReadImageFile(GetSkinFilePath(name)));
}

// Returns a reference into images_, or to a shared empty image for an unknown name. It must not be
// kept across LoadBadgeImages or OnDestroy, which clear the vector.
const QImage& CTalkUserList::Picture(const CString& name) const {
  static const QImage none;
  for (const auto& [key, image] : images_)
    if (key == name) return image;
  return none;
}

void CTalkUserList::OnDestroy() {
  CUListCtrl::OnDestroy();
  images_.clear();
  tooltips_.Clear();
}

void CTalkUserList::OnShowWindow(BOOL show, UINT status) {
  CUListCtrl::OnShowWindow(show, status);
  RequestRedraw(FALSE);
}

// ---- the members -----------------------------------------------------------------------

void CTalkUserList::AddMember(const CString& id, const CString& name, const CString&) {
  // A second add of the same id is ignored without a message, and the name shown before stays.
  if (ContainsMember(id)) return;
  // A limit of 0 means none. With a limit of 3 and the members a, b, c, adding d is refused with
  // an alert, or gives b, c, d when the first is dropped, or a, b, d when the last is.
  if (memberLimit_ > 0 && GetRowCount() >= memberLimit_) {
    if (limitPolicy_ == kMemberLimitRefuse) {
      ShowAlertBox(QString::fromUtf16(u"최대 유저 수(%1명)를 초과했습니다.").arg(memberLimit_), m_hWnd);
      return;
    }
    if (limitPolicy_ == kMemberLimitDropFirst) {
      RemoveMemberAt(0);
    } else if (limitPolicy_ == kMemberLimitDropLast) {
      RemoveMemberAt(GetRowCount() - 1);
    }
  }
  AppendMember(id, name);
}

// Adds without looking at duplicates or the limit; AddMember has done both by then.
void CTalkUserList::AppendMember(const CString& id, const CString& name) {
  const CString shown =
      EscapeReservedChars(name, ESCAPE_SLASH | ESCAPE_COMMA | ESCAPE_BACKSLASH | ESCAPE_AMPERSAND, false);
  const CString kind = KindOfId(id);
  // The name goes into the tooltip cell as well, which FillUserRowTooltip takes as the sign that
  // the tooltip is still to be looked up.
  AddRowCells(-1, CStringArray{id, shown, shown, kind});
  // Keeps one rectangle per row. The -1 values mean not placed yet: no click hits such a
  // rectangle, and DrawRow does not continue a line after it.
  badgeRects_.emplace_back(-1, -1, -1, -1);
  RequestRedraw(FALSE);
}

void CTalkUserList::RemoveMember(const CString& id) {
  // Goes backwards, so that a removal does not shift the rows still to be looked at.
  for (int row = GetRowCount() - 1; row >= 0; --row) {
    if (GetItemText(row, kColumnId) != id) continue;
    removeItem(row);
    // The selection and the rectangles are indexed by row, so both have to give up the row along
    // with the list.
    RemoveFromSelection(row);
    if (row < static_cast<int>(badgeRects_.size())) badgeRects_.erase(badgeRects_.begin() + row);
  }
  RequestRedraw(FALSE);
}

void CTalkUserList::RemoveMemberAt(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  removeItem(row);
  RemoveFromSelection(row);
  if (row < static_cast<int>(badgeRects_.size())) badgeRects_.erase(badgeRects_.begin() + row);
  RequestRedraw(FALSE);
}

void CTalkUserList::ClearMembers() {
  ClearAllItems(TRUE);
  // Selection, anchor and range refer to row numbers, which mean nothing once the rows are gone.
  ClearSelectionAndAnchor();
  ResetSelectionRange();
  badgeRects_.clear();
  tooltips_.Clear();
}

// Compares whole ids with their prefix, so a group and a person with the same number count as
// different members.
BOOL CTalkUserList::ContainsMember(const CString& id) const {
  for (int row = 0; row < GetRowCount(); ++row)
    if (GetItemText(row, kColumnId) == id) return TRUE;
  return FALSE;
}

// Counts persons with a record whose status is anything but 0, so someone away counts as online.
// Groups and unknown ids are left out.
int CTalkUserList::CountOnlineMembers() const {
  CDBEmulator& store = CDBEmulator::GetInstance();
  int online = 0;
  for (int row = 0; row < GetRowCount(); ++row) {
    if (GetItemText(row, kColumnKind) != QLatin1String("0")) continue;
    const User* user = store.FindUser(GetItemText(row, kColumnId));
    if (user != nullptr && user->status != QLatin1String("0")) ++online;
  }
  return online;
}

BadgeGrid CTalkUserList::ComputeBadgeGrid(int width) {
  grid_ = BadgeGridFor(width, badgeWidth_, GetRowCount());
  return grid_;
}

void CTalkUserList::GetMemberTexts(int row, CString* id, CString* name, CString* kind) const {
  // Cleared first, so a row out of range gives three empty strings. The pointers must not be null.
  id->clear();
  name->clear();
  kind->clear();
  if (row < 0 || row >= GetRowCount()) return;
  *id = GetItemText(row, kColumnId);
  *name = GetItemText(row, kColumnName);
  *kind = GetItemText(row, kColumnKind);
}

// Appends to the array without emptying it first.
void CTalkUserList::CollectIds(CStringArray* ids) const {
  for (int row = 0; row < GetRowCount(); ++row) ids->append(GetItemText(row, kColumnId));
}

// The two arrays grow together, so equal positions belong to the same member if they were equally
// long before. The names are the escaped ones AppendMember stored.
void CTalkUserList::CollectIdsAndNames(CStringArray* ids, CStringArray* names) const {
  for (int row = 0; row < GetRowCount(); ++row) {
    ids->append(GetItemText(row, kColumnId));
    names->append(GetItemText(row, kColumnName));
  }
}

// ---- layout and painting ------------------------------------------------------------------

void CTalkUserList::BeginRedraw() {
  // Forgets the places of the last paint, or DrawRow could continue a line from a badge that has
  // since moved.
  badgeRects_.assign(GetRowCount(), CRect(-1, -1, -1, -1));
  if (GetRowCount() > 0) tooltips_.Clear();
  lineStartsChanged_ = false;
}

int CTalkUserList::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int, int bottom, BOOL, BOOL,
                           BOOL) {
  if (row < 0 || row >= GetRowCount()) return 0;
  if (static_cast<int>(badgeRects_.size()) < GetRowCount()) badgeRects_.resize(GetRowCount(), CRect(-1, -1, -1, -1));
  CRect client;
  GetClientRect(&client);
  // The distance from one badge to the next. The gap is part of the badge's rectangle, so
  // neighbouring rectangles touch.
  const int step = badgeWidth_ + kBadgeGap;
  CRect badge(left + leftMargin_, top + 1 + topOffset_, left + step, bottom + 1);
  bool beginsLine = true;
  if (row > 0) {
    const CRect& previous = badgeRects_[row - 1];
    // Continues the line while another step fits. With a left margin of 5, a step of 100 and a
    // client of 320, the badges stand at 5, 105 and 205; a fourth would end at 405 and begins a
    // new line.
    if (previous.left >= 0 && previous.right >= 0 && previous.right + step < client.Width()) {
      badge = CRect(previous.right, previous.top, previous.right + step, previous.top + 25);
      beginsLine = false;
    }
  }
  // The right edge was set without the margin above; counted from the badge's own left edge, it is
  // a full step wide again.
  if (beginsLine) badge.right = badge.left + step;

  const CString id = GetItemText(row, kColumnId);
  const CString kind = GetItemText(row, kColumnKind);
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  const CString pictureName = BadgePictureName(presenceBadges_ != FALSE, user != nullptr,
                                               user != nullptr ? user->status : CString(), kind,
                                               IsRowSelected(row) != FALSE);
  const QImage& picture = Picture(pictureName);
  // Drawn at the picture's own size, not stretched to the rectangle.
  if (!picture.isNull())
    dc->DrawQImage(CRect(badge.left, badge.top, badge.left + picture.width(), badge.top + picture.height()), picture,
                   picture.rect());

  // The next row reads this rectangle to find its own place.
  badgeRects_[row] = badge;
  if (ULItem* cell = GetCell(row, kColumnId)) {
    // Has to come before value1 is overwritten, as it still holds the left edge of the last paint.
    // A left edge equal to the margin marks a line start, which takes rows drawn from 0.
    if ((cell->value1 == leftMargin_) != beginsLine) lineStartsChanged_ = true;
    cell->value1 = badge.left;
    cell->value2 = badge.bottom - badge.top;
  }

  const QImage& offline = Picture("chat_name_bg_nonoutline_offline.png");
  const int pictureHeight = offline.isNull() ? badgeHeight_ : offline.height();
  CRect textRect(badge.left + textInset_, badge.top + 2, badge.right - 10, badge.top - 1 + pictureHeight);
  const CString name = GetItemText(row, kColumnName);
  CFont* previous = dc->SelectObject(font_);
  dc->SetTextColor(textColour_);
  dc->SetBkMode(TRANSPARENT);
  // Measured while font_ is still selected, since the width decides below whether the name was cut
  // short.
  const int nameWidth = dc->GetTextExtent(name).cx;
  // A copy, because DrawText is handed a pointer to the rectangle and textRect is needed unchanged
  // for the tooltip.
  CRect drawn = textRect;
  dc->DrawText(name, &drawn, kBadgeNameFlags);
  dc->SelectObject(previous);

  tooltips_.Add({badge, id, GetItemText(row, kColumnTooltip), nameWidth > textRect.Width() ? TRUE : FALSE});
  // The first badge of a line carries the whole line's height and the others none, in step with
  // LineHeightOf.
  return beginsLine ? kBadgeLineHeight : 0;
}

void CTalkUserList::EndRedraw() {
  // A badge that moved to or from the start of a line changes the heights: once more.
  if (lineStartsChanged_ || GetHoverRow() != lastHover_) {
    // Updated before the new request, and DrawRow has stored the new edges by now, so the next
    // paint finds no difference and the repainting ends.
    lastHover_ = GetHoverRow();
    RequestRedraw(FALSE);
  }
}

int CTalkUserList::GetRowHeight(CDC*, int row) { return LineHeightOf(row); }

// Works from what DrawRow left in the id cell. Before its first paint, row 0 counts as a line and
// later rows as 0, so heights and scroll bar settle after a paint.
int CTalkUserList::LineHeightOf(int row) const {
  const ULItem* cell = GetCell(row, kColumnId);
  if (cell == nullptr) return 0;
  // A row not drawn yet begins a line until its first paint says otherwise.
  if (cell->value2 == 0) return row == 0 ? kBadgeLineHeight : 0;
  return cell->value1 == leftMargin_ ? kBadgeLineHeight : 0;
}

// Badges share lines, so the content is 28 pixels a line rather than a row.
int CTalkUserList::GetScrollBarWidth() const {
  CRect client;
  GetClientRect(&client);
  int content = 0;
  for (int row = 0; row < GetRowCount(); ++row)
    content += LineHeightOf(row);
  // Three lines make 84 pixels, so the bar shows in a client of 80 but not in one of 84.
  return client.Height() < content ? scrollBarWidth_ : 0;
}

void CTalkUserList::OnTooltipRow(int row) { FillUserRowTooltip(this, row); }

// ---- selection and tooltips ------------------------------------------------------------------

BOOL CTalkUserList::OnSelecting(int row, LPARAM second) {
  // Acts only when both numbers name the same row, and then goes by the cursor instead of the row:
  // badges share a line, so a row's vertical place does not tell which one was clicked.
  if (row != static_cast<int>(second)) return FALSE;
  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  SelectBadgeAt(CPoint(cursor.x, cursor.y));
  return TRUE;
}

// Takes a point in client coordinates. PtInRect leaves out the right edge, so a point where two
// badges touch belongs to the right one. A miss returns FALSE and leaves the selection as it is.
BOOL CTalkUserList::SelectBadgeAt(CPoint point) {
  int hit = -1;
  for (int i = 0; i < static_cast<int>(badgeRects_.size()); ++i) {
    if (badgeRects_[i].PtInRect(point)) {
      hit = i;
      break;
    }
  }
  if (hit < 0) return FALSE;
  const int anchor = GetAnchorRow();
  // Shift is tested first and selects from the anchor to the hit in either direction: anchor 5 and
  // hit 2 give rows 2 to 5. The anchor stays, so a further shift click starts from the same row.
  if (GetKeyState(VK_SHIFT) < 0 && anchor >= 0) {
    ClearSelection();
    for (int i = std::min(hit, anchor); i <= std::max(hit, anchor); ++i) AddToSelection(i);
  } else if (GetKeyState(VK_LCONTROL) < 0) {
    if (IsRowSelected(hit))
      RemoveFromSelection(hit);
    else
      AddToSelection(hit);
    SetAnchorRow(hit);
  } else {
    // A plain click alone tells the parent. The message is posted, so the parent handles it after
    // this method has returned.
    ClearSelection();
    AddToSelection(hit);
    SetAnchorRow(hit);
    if (CWnd* parent = GetParent())
      parent->PostMessage(UM_LIST_SELECT, static_cast<WPARAM>(hit), static_cast<LPARAM>(m_hWnd));
  }
  RequestRedraw(FALSE);
  return TRUE;
}

void CTalkUserList::TrackBadgeTooltip(CPoint point) { tooltips_.Track(*this, point); }

LRESULT CTalkUserList::OnMouseMoveNotice(WPARAM x, LPARAM y) {
  TrackBadgeTooltip(CPoint(static_cast<int>(x), static_cast<int>(y)));
  return 0;
}

LRESULT CTalkUserList::OnMouseLeft(WPARAM, LPARAM) {
  tooltips_.PointerLeft();
  return 0;
}

LRESULT CTalkUserList::OnPresence(WPARAM, LPARAM) {
  // The texts belong to the sender, which frees them; only the pictures change.
  RequestRedraw(FALSE);
  return 0;
}

LRESULT CTalkUserList::OnButtonDown(WPARAM, LPARAM) {
  redraw();
  return 0;
}

// ---- dropped shortcuts ------------------------------------------------------------------------

void CTalkUserList::OnDropFiles(CStringArray* paths) {
  // An empty kind mask turns dropping off altogether.
  if (dropKindMask_ == 0 || paths == nullptr) return;
  CStringArray added;
  for (const CString& path : *paths) {
    if (!IsReadableShortcut(path)) continue;
    CString target;
    CString arguments;
    // A shortcut that leads anywhere but to one of the two forwarders is skipped, and the
    // remaining paths are still tried.
    if (!ResolveShortcutTarget(path, &target, &arguments) || !IsForwarderTarget(target)) continue;
    DroppedMember member = ParseMemberShortcutArguments(arguments);
    // The kinds are bits, so the mask can admit several. Unknown types (kind 0) and empty ids are
    // passed over.
    if ((member.kind & dropKindMask_) == 0 || member.kind == 0 || member.id.isEmpty()) continue;
    if (member.kind == kMemberDropBuddyGroup) {
      // The prefix lets KindOfId recover the kind from the id, and the duplicate test needs the id
      // with it.
      const CString id = QLatin1String(kGroupMyPrefix) + member.id;
      if (!ContainsMember(id)) AddMember(id, member.name);
    } else if (member.kind == kMemberDropDepartment) {
      const CString id = QLatin1String(kGroupPrefix) + member.id;
      if (!ContainsMember(id)) AddMember(id, member.name);
    } else if (!ContainsMember(member.id)) {
      // Hash signs in the name stand for spaces: Sales#Team is shown as Sales Team.
      AddMember(member.id, member.name.replace(QLatin1Char('#'), QLatin1Char(' ')));
      // Persons alone are listed for the message; groups go into the list without being named in
      // it.
      added << member.id;
    }
  }
  CWnd* parent = GetParent();
  CWnd* grandparent = parent != nullptr ? parent->GetParent() : nullptr;
  // Sent even when no person was added, with an empty text then. The list's own handle goes along,
  // so the receiver can tell where the drop took place.
  if (grandparent != nullptr)
    qv::SendOwned(grandparent->GetSafeHwnd(), UM_MEMBERS_DROPPED, std::make_unique<CString>(added.join(',')),
                  static_cast<LPARAM>(m_hWnd));
}
