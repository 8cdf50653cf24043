/*
 * Adds the second and third generations of the conference list on top of CConferenceList, with one
 * class serving both through generation_. Rows gain a password cell, and in the third generation a
 * period cell, while room lookup, removal and member updates stay with the base class.
 * Double-click, hot key and the open command meet in EnterRooms, which handles several rows in one
 * go. MenuItemsFor decides what the menu shows and is asked again before a choice is run. DrawRow
 * paints the background and leaves the layout to DrawTexts, where the width kept free on the right
 * for the times limits the title, the names and the badge.
 */
#include "conference/rooms/conference_list3.h"

#include <QDateTime>

#include "common/date_display.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "conference/rooms/conference_entering.h"
#include "conference/rooms/conference_site_switches.h"
#include "conference/rooms/conference_window_open.h"
#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_menu.h"

namespace {

constexpr COLORREF kSelectedBack = RGB(0xE2, 0xEB, 0xF2);
constexpr COLORREF kHoverBack = RGB(0xF2, 0xF2, 0xF2);
constexpr COLORREF kRowLine = RGB(0xE6, 0xE6, 0xE6);
constexpr COLORREF kNameText = RGB(0x55, 0x55, 0x55);
constexpr COLORREF kTimeText = RGB(0x88, 0x88, 0x88);
constexpr COLORREF kCountText = RGB(0x00, 0x75, 0xCB);
// Width in pixels of the slice taken from the left and right ends of the badge picture.
constexpr int kBadgeCap = 6;
// Overlong texts are shortened while being drawn, unlike the base list, which cuts them beforehand
// with FitConferenceRowText.
constexpr UINT kEllipsis = DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS;

// A missing picture counts as 0 wide, so the layout closes up around it.
int ImageWidth(const std::unique_ptr<Gdiplus::Image>& image) {
  return image ? static_cast<int>(image->GetWidth()) : 0;
}
int ImageHeight(const std::unique_ptr<Gdiplus::Image>& image) {
  return image ? static_cast<int>(image->GetHeight()) : 0;
}

CStringArray EntriesWithoutEmpty(const CString& text) {
  CStringArray entries;
  TokenizeString(text, QStringLiteral(","), entries);
  return entries;
}

}  // namespace

CConferenceList3::CConferenceList3() : CConferenceList3(3) {}
// generation_ has to be set before OnInitialUpdate runs, which picks keys and pictures by it.
CConferenceList3::CConferenceList3(int generation) : generation_(generation) {}
CConferenceList3::~CConferenceList3() = default;
// The second generation is the same list with generation 2; the differences lie in the tests of
// generation_.
CConferenceList2::CConferenceList2() : CConferenceList3(2) {}

void CConferenceList3::OnInitialUpdate() {
  // The base goes first: it sets the same four font members, and would overwrite the ones chosen
  // below if it ran last. It also calls this class's LoadHotKeys.
  CConferenceList::OnInitialUpdate();
  titleFont_ = RoomListFont(15, 700);
  namesFont_ = RoomListFont(15, 400);
  countFont_ = RoomListFont(15, 400);
  smallFont_ = RoomListFont(14, 400);
  LoadLaterImages();
}

void CConferenceList3::LoadLaterImages() {
  secretImage_ = LoadSkinPicture(generation_ == 2 ? "chat_icon_lock.png" : "icon_lock.png");
  separatorImage_ = LoadSkinPicture("profile_vertical_line.png");
  badgeImage_ = LoadSkinPicture("icon_multiuser_count.png");
  badgeMiddleImage_ = LoadSkinPicture("icon_multiuser_count_mid.png");
}

// HotKey.ini [CONFERENCE_LIST] Open. The third generation keeps a present value even
// when empty (no key then) and skips "NULL" keys; the second reads empty as Enter.
void CConferenceList3::LoadHotKeys() {
  SetObserverName(QStringLiteral("CONFERENCE_LIST"));
  // Reads the current row at the moment of the key press; EnterRooms skips it when it is -1.
  const auto enter = [this] { EnterRooms({CurrentRow()}); };
  if (generation_ == 2) {
    LoadHotKeyAction(QStringLiteral("Open"), QStringLiteral("Enter"), enter);
    return;
  }
  int found = 0;
  const CString value = ReadIniCachedEx(QStringLiteral("CONFERENCE_LIST"), QStringLiteral("Open"),
                                        QStringLiteral("HotKey.ini"), found, QStringLiteral("Enter"), false, false);
  CStringArray keys;
  // One setting may bind several keys: "F5 | F6" binds both, and "F5 | NULL" binds F5 alone.
  SplitString(value, keys, QStringLiteral(" | "));
  for (const CString& key : keys)
    if (!key.isEmpty() && key != QLatin1String("NULL")) BindHotKeyTexts(key, enter);
}

// ---- rows ----

void CConferenceList3::AddRoom(int index, const CString& subject, const CString& creatorName,
                               const CString& memberNames, const CString& createTimeKey, const CString& secret,
                               const CString& visited, const CString& roomId, const CString& memberIds,
                               const CString& content, const CString& creatorId, int memberLimit,
                               const CString& password, const CString& period) {
  // The same index rule as in the base list: outside 0 to the row count becomes -1.
  if (index < 0 || index > GetRowCount()) index = -1;
  // The first eleven cells keep the base order, so the base code can read these rows too. The
  // password follows as the twelfth, where EntryOf looks for it.
  CStringArray cells{subject,  creatorName, memberNames, ServerTimeKeyToLocal(createTimeKey), secret, visited,
                     roomId,   memberIds,   content,     creatorId, QString::number(memberLimit), password};
  // Second-generation rows stop at the password, so code reading the period has to allow for a row
  // without it.
  if (generation_ == 3) cells << period;
  AddRowCells(index, cells);
}

void CConferenceList3::UpdateRoomSettings(const CString& roomId, const CString& title, int memberLimit,
                                          int periodDays) {
  const int row = FindRoomRow(roomId);
  if (row < 0) return;
  SetItemText(row, kCellTitle, title);
  SetItemText(row, kCellLimit, QString::number(memberLimit));
  // Writes the period only if the row has such a cell; title and limit are changed in both
  // generations.
  if (static_cast<int>(GetRow(row)->size()) > kCellPeriod) SetItemText(row, kCellPeriod, QString::number(periodDays));
  RequestRedraw(FALSE);
}

// ---- entering ----

void CConferenceList3::EnterRooms(const std::vector<int>& rows) {
  // Chosen once, so one call enters its rooms in the same form.
  const ConferenceEnterForm form =
      ConferencePasswordEnabled() ? ConferenceEnterForm::kPasswordRooms : ConferenceEnterForm::kClosedSecretRooms;
  for (int row : rows) {
    // Tested anew for each row, as the list may have become shorter while an earlier room was
    // being entered.
    if (row < 0 || row >= GetRowCount()) continue;
    // The cells are read before any prompt: the rows may change while it is open.
    const ConferenceEntry entry = EntryOf(row);
    if (GetServerMode() == 0) {
      OpenStoredConferenceRoom(entry);
      continue;
    }
    // A false result ends the whole run, so the remaining rows are not tried. Local rooms are
    // opened one after another without such a stop.
    if (!EnterConferenceRoom(entry, form, GetSafeHwnd())) return;
  }
}

void CConferenceList3::EnterRow(int row) { EnterRooms({row}); }

// ---- menu ----

std::vector<CConferenceList3::MenuItem> CConferenceList3::MenuItemsFor(int row) const {
  const bool server = GetServerMode() != 0;
  // Only the third generation compares the creator with the user; in the second this is false and
  // the settings item stays grey. The range test comes before the cell is read, so a click outside
  // the rows is fine.
  const bool creator = generation_ == 3 && row >= 0 && row < GetRowCount() &&
                       GetItemText(row, kCellCreatorId) == GetMyUserId();
  std::vector<MenuItem> items;
  // In server mode the open item needs exactly one selected row; in local mode it is there for any
  // selection.
  if (!server || GetSelectedRows().size() == 1)
    items.push_back({kConferenceOpenRoomCommand, QStringLiteral(u"대화방 열기"), true});
  items.push_back({kConferenceSettingsCommand, QStringLiteral(u"대화방 설정"), creator});
  items.push_back({kConferenceCreateRoomCommand, QStringLiteral(u"대화방 개설"), true});
  if (GETSINGLE(CMessengerMgr).UsesMainFunction(MAIN_FUNCTION_MESSAGE))
    items.push_back({kConferenceNoteAllCommand, QStringLiteral(u"전체 쪽지쓰기"), true});
  if (server) {
    // Listed but disabled, so RunLaterMenuCommand passes it over as well.
    items.push_back({kConferenceNotifyCommand, QStringLiteral(u"알림"), false});
    items.push_back({kConferenceLeaveCommand, QStringLiteral(u"대화방 나가기"), true});
  } else {
    items.push_back({kConferenceDeleteRoomCommand, QStringLiteral(u"대화방 삭제"), true});
  }
  items.push_back({kConferenceAddToGroupCommand, QStringLiteral(u"그룹에 추가"), true});
  return items;
}

void CConferenceList3::RunLaterMenuCommand(UINT id, int row) {
  // The items are built again for the same row, and a command runs only if it is listed and
  // enabled now. This keeps one set of conditions for showing and running.
  for (const MenuItem& item : MenuItemsFor(row)) {
    if (item.id != id || !item.enabled) continue;
    switch (id) {
      // Opening, leaving and deleting work on the whole selection, while settings, note and group
      // use the clicked row.
      case kConferenceOpenRoomCommand: EnterRooms(GetSelectedRows()); break;
      case kConferenceSettingsCommand: OpenSettings(row); break;
      case kConferenceCreateRoomCommand:
        // Sent, not posted: the parent has finished handling it when this returns.
        if (CWnd* parent = GetParent()) parent->SendMessage(UM_CONFERENCE_CREATE_FROM_LIST, 0, 0);
        break;
      case kConferenceNoteAllCommand: WriteNoteToAll(row); break;
      case kConferenceLeaveCommand: LeaveSelectedRooms(); break;
      case kConferenceDeleteRoomCommand: DeleteSelectedRooms(); break;
      case kConferenceAddToGroupCommand: AddToGroup(row); break;
      default: break;
    }
    return;
  }
}

void CConferenceList3::OpenSettings(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  // The window is given the room id rather than the row number, which may change while it is open.
  GETSINGLE(CUWindowFactory).CreateConferenceEditWindow(this, GetItemText(row, kCellRoomId));
}

void CConferenceList3::WriteNoteToAll(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  OpenNoteWindow(OPEN_MESSAGE_PARAM::Write(EntriesWithoutEmpty(GetItemText(row, kCellMemberIds)),
                                           EntriesWithoutEmpty(GetItemText(row, kCellMemberNames))));
}

// Closing a room's window leaves the room; rows without one are skipped.
void CConferenceList3::LeaveSelectedRooms() {
  for (int row : GetSelectedRows()) {
    if (row < 0 || row >= GetRowCount()) continue;
    // SendMessage waits until the window has handled the close before the next row is looked at.
    if (IOpenFrame* open = FindConferenceTalkWindow(GetItemText(row, kCellRoomId)))
      ::SendMessage(open->GetFrameHwnd(), WM_CLOSE, 0, 0);
  }
}

void CConferenceList3::DeleteSelectedRooms() {
  std::vector<int> rows = GetSelectedRows();
  // Goes from the last row to the first, because deleting a row moves up those below it. With rows
  // 1 and 3 selected, 3 goes first and 1 still means the same room; this relies on GetSelectedRows
  // giving ascending numbers.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (*it >= 0 && *it < GetRowCount()) DeleteRoom(GetItemText(*it, kCellRoomId));
  ClearSelection();
}

void CConferenceList3::AddToGroup(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  CStringArray ids = EntriesWithoutEmpty(GetItemText(row, kCellMemberIds));
  CStringArray names = EntriesWithoutEmpty(GetItemText(row, kCellMemberNames));
  // Removes the user's own entry, with the name at the same position. Walking backwards keeps the
  // positions still to be visited unchanged, and the size test covers a names cell with fewer
  // entries than ids.
  for (qsizetype i = ids.size() - 1; i >= 0; --i) {
    if (!IsSameUserId(ids[i])) continue;
    ids.removeAt(i);
    if (i < names.size()) names.removeAt(i);
  }
  CRect holder;
  if (CWnd* tab = GetParent()) {
    if (CWnd* top = tab->GetTopLevelParent()) top->GetWindowRect(&holder);
  }
  const HWND parent = GetParent() != nullptr ? GetParent()->GetSafeHwnd() : 0;
  // Places the editor against the left edge of the top-level window, 490 wide and 500 high: with
  // that window at (1000, 200) it covers 510 to 1000 across and 200 to 700 down.
  if (const HWND editor =
          CreateEditBuddyWindow(CRect(holder.left - 490, holder.top, holder.left, holder.top + 500), parent, ids, names)) {
    if (CWnd* window = CWnd::FromHandle(editor)) {
      window->UpdateWindow();
      window->ShowWindow(SW_SHOW);
    }
  }
}

void CConferenceList3::ShowContextMenu(int row) {
  SetCurrentRow(row);
  // Keeps a selection of several rows, so that open, leave and delete can act on all of it;
  // otherwise the clicked row becomes the selection. This must come before MenuItemsFor, which
  // looks at the selection size.
  if (GetSelectedRows().size() <= 1 && row >= 0) {
    SelectSingleRow(row);
    RequestRedraw(FALSE);
  }
  CMenu menu;
  menu.CreatePopupMenu();
  for (const MenuItem& item : MenuItemsFor(row))
    menu.AppendMenu(MF_STRING | (item.enabled ? 0u : MF_GRAYED), item.id, item.text);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, 0, 0, -1, CString(), CString(), 0, 0);
  if (chosen != 0) RunLaterMenuCommand(chosen, row);
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), 0);
}

LRESULT CConferenceList3::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    // The base class frees its own pictures, which are private to it; those of this class follow.
    // DrawTexts tests its pictures before drawing them.
    const LRESULT result = CConferenceList::WindowProc(message, wParam, lParam);
    secretImage_.reset();
    separatorImage_.reset();
    badgeImage_.reset();
    badgeMiddleImage_.reset();
    return result;
  }
  return CConferenceList::WindowProc(message, wParam, lParam);
}

// ---- drawing ----

CString CConferenceList3::WithoutNameMark(const CString& name) {
  const qsizetype mark = name.indexOf(QLatin1Char('#'));
  // "abc#12" becomes "abc". A name that starts with the mark is kept whole, so the result is not
  // empty unless the name was.
  return mark > 0 ? name.left(mark) : name;
}

CString CConferenceList3::MemberNamesText(const CString& memberNames, const CString& creatorName) {
  CStringArray names;
  // The marks are taken off before the creator is looked for, because creatorName arrives without
  // its mark and would not match "abc#12".
  for (const CString& name : memberNames.split(QLatin1Char(','))) names << WithoutNameMark(name);
  CString joined = RemoveEntryFromList(names.join(QLatin1Char(',')), creatorName);
  // The spaces are added last, as the entries have to be separated by bare commas while the
  // creator is removed.
  return joined.replace(QLatin1String(","), QLatin1String(", "));
}

CString CConferenceList3::EndDateText(const CString& localTimeKey, const CString& periodDays) {
  // Needs the full date and time, 14 digits; a shorter key or an impossible date gives an empty
  // text, and nothing is drawn.
  if (localTimeKey.size() < 14) return CString();
  const QDateTime start = QDateTime::fromString(localTimeKey.left(14), QStringLiteral("yyyyMMddHHmmss"));
  if (!start.isValid()) return CString();
  // A start on 30 January with a period of 3 days gives "~02.02". A period that is not a number
  // counts as 0 and gives the start day itself.
  const QDate end = start.date().addDays(periodDays.toInt());
  return QStringLiteral("~%1.%2").arg(end.month(), 2, 10, QLatin1Char('0')).arg(end.day(), 2, 10, QLatin1Char('0'));
}

int CConferenceList3::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
                              BOOL selected, BOOL hover, BOOL) {
  const COLORREF back = selected ? kSelectedBack : hover ? kHoverBack : RGB(255, 255, 255);
  dc->FillSolidRect(left, top, width, bottom - top, back);
  // Drawn after the fill, which would otherwise cover it.
  dc->FillSolidRect(left, bottom - 1, width, 1, kRowLine);
  // Lets the texts keep the row's colour behind them.
  dc->SetBkMode(TRANSPARENT);
  CFont* previous = dc->SelectObject(titleFont_);
  DrawTexts(dc, graphics, row, left, top, left + width);
  // DrawTexts leaves its last font selected, so the context's own font is put back here.
  dc->SelectObject(previous);
  return kLaterConferenceRowHeight;
}

// The second generation keeps the time on the second line and the lock at the right
// end; the third has the time and the end date on the right and the lock after the
// title.
int CConferenceList3::DrawTexts(CDC* dc, Gdiplus::Graphics* graphics, int row, int x, int y, int right) {
  const bool third = generation_ == 3;
  const int lineTop = third ? y + 30 : y + 28;
  const bool secret = GetItemText(row, kCellSecret) == QLatin1String("Y");

  // Creator, then the separator.
  const CString creator = WithoutNameMark(GetItemText(row, kCellCreatorName));
  dc->SelectObject(titleFont_);
  const int creatorWidth = dc->GetTextExtent(creator).cx;
  dc->SetTextColor(kNameText);
  CRect creatorBox(x + 15, lineTop, x + 15 + creatorWidth, lineTop + 20);
  dc->DrawText(creator, &creatorBox, DT_SINGLELINE | DT_NOPREFIX);
  if (graphics != nullptr && separatorImage_) graphics->DrawImage(separatorImage_.get(), x + 15 + creatorWidth, lineTop);

  // Time, and in the third generation the end date below it.
  dc->SelectObject(smallFont_);
  dc->SetTextColor(kTimeText);
  const MessageTimeTemplates times = qv::SiteValues().Get(&SiteEditionValues::roomListTimes);
  const CString time = FormatMessageTimeText(GetItemText(row, kCellCreateTime), times.defaultTemplate,
                                             times.thisYear, times.today, times.yesterday, 3, 1);
  CRect timeBox(x, third ? y + 9 : y + 28, right - 10, third ? y + 24 : y + 43);
  dc->DrawText(time, &timeBox, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  // Measured while the small font is selected. The wider of the time and the end date sets how
  // much room is kept on the right.
  int reserveText = dc->GetTextExtent(time).cx;
  if (third) {
    const CString end = EndDateText(GetItemText(row, kCellCreateTime), CellOrEmpty(row, kCellPeriod));
    CRect endBox(x, y + 31, right - 10, y + 46);
    dc->DrawText(end, &endBox, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    reserveText = std::max(reserveText, static_cast<int>(dc->GetTextExtent(end).cx));
  }
  // With a time 60 wide, an end date 45 wide and a lock 12 wide, a secret third-generation room
  // reserves 60 + 10 + 12 + 20 = 102 pixels. In the second generation the lock is not counted.
  int reserve = reserveText + 10;
  if (third && secret) reserve += ImageWidth(secretImage_) + 20;

  // Title, and the lock.
  const CString title = GetItemText(row, kCellTitle);
  dc->SelectObject(titleFont_);
  dc->SetTextColor(RGB(0, 0, 0));
  CRect titleBox(x + 15, y + 7, right - reserve - 10, y + 27);
  dc->DrawText(title, &titleBox, DT_SINGLELINE | DT_NOPREFIX | kEllipsis);
  if (secret && graphics != nullptr && secretImage_) {
    // In the third generation the lock follows the title by 10 pixels but stops at the right edge
    // of the title box. With x 0, right 400 and 102 reserved, a title 100 wide puts it at 125, and
    // one 500 wide at 288.
    const int lockX = third ? std::min(x + 15 + static_cast<int>(dc->GetTextExtent(title).cx) + 10, right - reserve - 10)
                            : right - ImageWidth(secretImage_) - 10;
    graphics->DrawImage(secretImage_.get(), lockX, y + 7);
  }

  // Member names and their count badge.
  const CString memberCell = GetItemText(row, kCellMemberNames);
  // Counted from the raw cell, so a creator listed there is included although the names text
  // leaves the creator out.
  const int count = static_cast<int>(memberCell.split(QLatin1Char(',')).size());
  // Width of the badge's middle for one, two, or three and more digits.
  const int digits = count < 10 ? 5 : count < 100 ? 11 : 17;
  const CString names = MemberNamesText(memberCell, creator);
  dc->SelectObject(namesFont_);
  dc->SetTextColor(kNameText);
  const int namesLeft = x + 15 + creatorWidth + ImageWidth(separatorImage_);
  // The names end 10 pixels after their text, or earlier to leave room for the badge. With right
  // 400, 102 reserved and two digits the limit is 400 - 11 - 102 - 22 = 265; the badge is 6 + 11 +
  // 6 wide and so ends at 288, level with the title box.
  const int namesRight = std::min(right - digits - reserve - 22, namesLeft + static_cast<int>(dc->GetTextExtent(names).cx) + 10);
  CRect namesBox(namesLeft, lineTop, namesRight, lineTop + 20);
  dc->DrawText(names, &namesBox, DT_SINGLELINE | DT_NOPREFIX | kEllipsis);
  // The badge is put together from three pieces: the left end of the picture, a middle cut to the
  // width of the digits, and the right end. Without both pictures it is left out, and the number
  // is still drawn.
  if (graphics != nullptr && badgeImage_ && badgeMiddleImage_) {
    const int capHeight = ImageHeight(badgeImage_);
    const int badgeWidth = ImageWidth(badgeImage_);
    graphics->DrawImage(badgeImage_.get(), Gdiplus::Rect(namesRight, lineTop, kBadgeCap, capHeight), 0, 0, kBadgeCap,
                        capHeight, Gdiplus::UnitPixel);
    graphics->DrawImage(badgeMiddleImage_.get(),
                        Gdiplus::Rect(namesRight + kBadgeCap, lineTop, digits, ImageHeight(badgeMiddleImage_)), 0, 0,
                        digits, ImageHeight(badgeMiddleImage_), Gdiplus::UnitPixel);
    graphics->DrawImage(badgeImage_.get(), Gdiplus::Rect(namesRight + kBadgeCap + digits, lineTop, kBadgeCap, capHeight),
                        badgeWidth - kBadgeCap, 0, kBadgeCap, capHeight, Gdiplus::UnitPixel);
  }
  dc->SelectObject(smallFont_);
  dc->SetTextColor(kCountText);
  // Starts after the left end piece, and is drawn after the badge so that the number lies on top
  // of it.
  CRect countBox(namesRight + kBadgeCap, lineTop - 5, namesRight + kBadgeCap + ImageWidth(badgeImage_), y + 50);
  dc->DrawText(QString::number(count), &countBox, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  return kLaterConferenceRowHeight;
}
