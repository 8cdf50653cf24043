/*
 * Keeps and draws the room rows of a conference list and turns keys, clicks and menu choices into
 * entering or deleting a room. AddRoom stores a room as cells of text, and the drawing, entering
 * and updating code reads them back by ConferenceCell number, so the cell order is the contract
 * between them. Rooms are looked up by id through FindRoomRow, since row numbers shift when rows
 * go. serverMode_ picks between opening a stored room (0) and asking to enter a live one, and also
 * which menu entries exist. Pictures and fonts are loaded in OnInitialUpdate, which has to run
 * before the first DrawRow.
 */
#include "conference/rooms/conference_list.h"

#include <algorithm>

#include "common/date_display.h"
#include "common/time_key.h"
#include "conference/rooms/conference_entering.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

constexpr COLORREF kSelectedBack = RGB(0xFF, 0xEF, 0xA5);
constexpr COLORREF kHoverBack = RGB(0xF2, 0xF2, 0xF2);
constexpr COLORREF kRowLine = RGB(0xE6, 0xE6, 0xE6);
constexpr COLORREF kGreyText = RGB(0x99, 0x99, 0x99);
constexpr COLORREF kBlueText = RGB(0x74, 0xAF, 0xEA);

void DrawImageAt(Gdiplus::Graphics* graphics, Gdiplus::Image* image, int x, int y) {
  if (graphics != nullptr && image != nullptr) graphics->DrawImage(image, x, y);
}

// Texts of these characters measure no narrower with each character added: Latin,
// Greek and Cyrillic letters, CJK and Hangul syllables and their punctuation, without
// marks, joiners or controls. Others (half a surrogate pair, conjoining jamo, scripts
// whose letters change shape with their neighbours) may measure wider cut than whole.
bool WidensWithEachCharacter(const CString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // The ranges end just before Hebrew, then take CJK with its punctuation, precomposed Hangul
    // and the fullwidth forms.
    const bool plain = u < 0x0590 || (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7A3) ||
                       (u >= 0xFF01 && u <= 0xFF60);
    // The ranges alone are not enough: a combining accent such as U+0301 and the soft hyphen
    // U+00AD both lie below 0x0590, yet may add no width.
    if (!plain || c.isMark() || c.category() == QChar::Other_Format || c.category() == QChar::Other_Control)
      return false;
  }
  return true;
}

}  // namespace

// The longest beginning that fits: for a text that widens with each character it is
// found from the share of the width it may take, then a character at a time from
// there, two or three texts measured where cutting one character at a time measured
// one for each character cut (on a first look at the list each a text never measured
// before, shaped anew; a full room's names lose most of theirs). Other texts are cut
// a character at a time.
CString FitConferenceRowText(CDC* dc, const CString& text, int width) {
  if (text.isEmpty()) return text;
  const int full = dc->GetTextExtent(text).cx;
  // The dots are not part of the measured width, so a cut text can come out wider than the given
  // width by the dots.
  if (full <= width) return text;
  const auto fits = [&](qsizetype length) { return dc->GetTextExtent(text.left(length)).cx <= width; };
  const qsizetype size = text.size();
  qsizetype length = size - 1;
  if (WidensWithEachCharacter(text)) {
    // A text of 20 characters measuring 200 pixels, with 95 allowed, starts at 20 * 95 / 200 = 9
    // characters. A negative width counts as 0 here, and the test of full avoids a division by
    // zero.
    const qsizetype share = full > 0 ? size * std::max(width, 0) / full : 0;
    // The whole text is already known not to fit, so size - 1 is the longest beginning worth
    // trying.
    length = std::clamp<qsizetype>(share, 0, size - 1);
    // When the guess fits, the search only goes up; at 9 characters of 10 pixels each, 10 would
    // need 100 of the 95 pixels, so 9 stay. When it does not fit, the loop below goes down from
    // the guess instead of from the end.
    if (length == 0 || fits(length)) {
      while (length + 1 < size && fits(length + 1)) ++length;
      return text.left(length) + QStringLiteral("...");
    }
  }
  while (length > 0 && !fits(length)) --length;
  // Length 0 is accepted without measuring, so a width too small for one character gives just the
  // dots.
  return text.left(length) + QStringLiteral("...");
}

// One table serves both showing and running the menu, so a command cannot be listed in a mode
// where RunMenuCommand refuses it. The table is built on the first call and lives on, so the
// reference stays valid.
const std::vector<CConferenceList::MenuEntry>& CConferenceList::MenuTable() {
  static const std::vector<MenuEntry> table = {
      {kConferenceEnterCommand, u"들어가기", u"회의 기록 열기", &CConferenceList::EnterFromMenu},
      {kConferenceRemoveCommand, nullptr, u"회의 기록 제거", &CConferenceList::RemoveRecord},
  };
  return table;
}

CConferenceList::CConferenceList() = default;
CConferenceList::~CConferenceList() = default;

BOOL CConferenceList::CreateList(const RECT& rect, CWnd* parent, UINT id) {
  return CreateRoomList(QStringLiteral(u"회의실 목록"), rect, parent, id);
}

void CConferenceList::OnInitialUpdate() {
  // A virtual call: a derived list binds its own keys here.
  LoadHotKeys();
  SetMultiSelect(FALSE);
  CUListCtrl::OnInitialUpdate();
  titleFont_ = RoomListFont(16, 700);
  namesFont_ = RoomListFont(15, 400);
  countFont_ = RoomListFont(15, 400);
  smallFont_ = RoomListFont(15, 400);
  SetEmoticonSize(16);
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  LoadImages();
}

void CConferenceList::LoadImages() {
  lockImage_ = LoadSkinPicture("icon_lock.png");
  unlockImage_ = LoadSkinPicture("icon_unlock.png");
  visitedImage_ = LoadSkinPicture("icon_visited.png");
  notVisitedImage_ = LoadSkinPicture("icon_visitedYet.png");
  countImage_ = LoadSkinPicture("Img_tree_user_count.png");
  lineImage_ = LoadSkinPicture("img_top_line.png");
}

// HotKey.ini [CONFERENCE_LIST] Open; an empty value is Enter.
void CConferenceList::LoadHotKeys() {
  SetObserverName(QStringLiteral("CONFERENCE_LIST"));
  // The current row is read when the key is pressed, not when it is bound, and EnterRow is
  // virtual, so a derived list enters in its own way. With no current row, EnterRow returns at
  // once.
  LoadHotKeyAction(QStringLiteral("Open"), QStringLiteral("Enter"), [this] { EnterRow(CurrentRow()); });
}

// The old bindings are cleared first, so that no earlier key stays bound beside the newly read
// ones.
void CConferenceList::ReloadHotKeys() {
  ClearHotKeys();
  LoadHotKeys();
}

// ---- rows ----

void CConferenceList::AddRoom(int index, const CString& subject, const CString& creatorName,
                              const CString& memberNames, const CString& createTimeKey, const CString& secret,
                              const CString& visited, const CString& roomId, const CString& memberIds,
                              const CString& content, const CString& creatorId, int memberLimit) {
  // An index equal to the row count is still valid; anything outside that range is passed on as
  // -1.
  if (index < 0 || index > GetRowCount()) index = -1;
  // The order must match ConferenceCell, because the cells are read back by number. The creation
  // time is turned into local time here, once, so the drawing code can use the cell as it is.
  AddRowCells(index, CStringArray{subject, creatorName, memberNames, ServerTimeKeyToLocal(createTimeKey), secret,
                                  visited, roomId, memberIds, content, creatorId, QString::number(memberLimit)});
}

// Compares the ids exactly, from the top, and gives -1 when no row has the id.
int CConferenceList::FindRoomRow(const CString& roomId) const {
  for (int row = 0; row < GetRowCount(); ++row)
    if (GetItemText(row, kCellRoomId) == roomId) return row;
  return -1;
}

void CConferenceList::RemoveRoom(const CString& roomId) {
  const int row = FindRoomRow(roomId);
  if (row < 0) return;
  removeItem(row);
  // If the current row was the last of three (2) and one row goes, two are left and it becomes 1.
  // When the last remaining row goes it becomes -1, meaning none.
  if (CurrentRow() >= GetRowCount()) SetCurrentRow(GetRowCount() - 1);
  RequestRedraw(FALSE);
}

void CConferenceList::UpdateRoomMembers(const CString& roomId, const CString& creatorId, const CString& creatorName,
                                        const CString& memberIds, const CString& memberNames) {
  const int row = FindRoomRow(roomId);
  if (row < 0) return;
  // The creator's id and name change together or not at all, so the two cells cannot end up naming
  // different people. The member cells below are overwritten even with empty texts.
  if (!creatorId.isEmpty() && !creatorName.isEmpty()) {
    SetItemText(row, kCellCreatorId, creatorId);
    SetItemText(row, kCellCreatorName, creatorName);
  }
  SetItemText(row, kCellMemberIds, memberIds);
  SetItemText(row, kCellMemberNames, memberNames);
}

void CConferenceList::DeleteRoom(const CString& roomId) {
  CDBEmulator::GetInstance().DeleteConferenceRoom(roomId);
  RemoveRoom(roomId);
}

// ---- entering ----

CString CConferenceList::CellOrEmpty(int row, int column) const {
  // The column is checked against the cells this row really has: rows added by this class end at
  // kCellLimit, so asking for the cell after it gives an empty text.
  if (row < 0 || row >= GetRowCount() || column < 0 || column >= static_cast<int>(GetRow(row)->size())) return CString();
  return GetItemText(row, column);
}

ConferenceEntry CConferenceList::EntryOf(int row) const {
  ConferenceEntry entry;
  entry.title = CellOrEmpty(row, kCellTitle);
  entry.memberNames = CellOrEmpty(row, kCellMemberNames);
  entry.secret = CellOrEmpty(row, kCellSecret);
  entry.roomId = CellOrEmpty(row, kCellRoomId);
  entry.memberIds = CellOrEmpty(row, kCellMemberIds);
  entry.content = CellOrEmpty(row, kCellContent);
  entry.limit = CellOrEmpty(row, kCellLimit);
  // The password is the cell right after the limit. The later generations' AddRoom fills it; here
  // it stays empty.
  entry.password = CellOrEmpty(row, kCellLimit + 1);
  return entry;
}

void CConferenceList::EnterRow(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  const ConferenceEntry entry = EntryOf(row);
  if (serverMode_ == 0) {
    OpenStoredConferenceRoom(entry);
    return;
  }
  // EnterFromMenu differs from this method in the form it passes; local mode is the same in both.
  EnterConferenceRoom(entry, ConferenceEnterForm::kFirstGeneration, GetSafeHwnd());
}

void CConferenceList::EnterFromMenu(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  const ConferenceEntry entry = EntryOf(row);
  if (serverMode_ == 0) {
    OpenStoredConferenceRoom(entry);
    return;
  }
  EnterConferenceRoom(entry, ConferenceEnterForm::kFirstGenerationMenu, GetSafeHwnd());
}

void CConferenceList::RemoveRecord(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  // Taken out as a copy before the row is removed, since both deletions need it.
  const CString roomId = GetItemText(row, kCellRoomId);
  CDBEmulator::GetInstance().DeleteConferenceRoom(roomId);
  RemoveRoom(roomId);
}

// ---- menu ----

std::vector<std::pair<UINT, CString>> CConferenceList::MenuItems() const {
  std::vector<std::pair<UINT, CString>> items;
  for (const MenuEntry& entry : MenuTable()) {
    const char16_t* text = serverMode_ != 0 ? entry.serverText : entry.localText;
    if (text != nullptr) items.emplace_back(entry.id, QString::fromUtf16(text));
  }
  return items;
}

void CConferenceList::RunMenuCommand(UINT id, int row) {
  for (const MenuEntry& entry : MenuTable()) {
    const char16_t* text = serverMode_ != 0 ? entry.serverText : entry.localText;
    // The mode is tested again, so the remove command does nothing in server mode even if its id
    // arrives here.
    if (entry.id == id && text != nullptr) {
      (this->*entry.run)(row);
      return;
    }
  }
}

void CConferenceList::ShowContextMenu(int row) {
  SetCurrentRow(row);
  // A selection of several rows is kept; otherwise the clicked row becomes the selected one. A
  // negative row leaves the selection alone.
  if (GetSelectedRows().size() <= 1 && row >= 0) {
    SelectSingleRow(row);
    RequestRedraw(FALSE);
  }
  const UINT chosen = TrackRoomMenu(MenuItems());
  if (chosen != 0) RunMenuCommand(chosen, row);
  // Posted rather than sent, so the parent handles it after this method has returned. It goes out
  // whether or not a command was chosen.
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), 0);
}

// ---- input ----

BOOL CConferenceList::OnSelecting(int row, LPARAM second) {
  CUListCtrl::OnSelecting(row, second);
  if (row >= 0) SetCurrentRow(row);
  RequestRedraw(FALSE);
  return TRUE;
}

int CConferenceList::ClearAllItems(BOOL redrawNow) {
  // Reset before the rows go, so the current row does not point into an emptied list.
  SetCurrentRow(-1);
  return CUListCtrl::ClearAllItems(redrawNow);
}

BOOL CConferenceList::OnListKeyDown(UINT key) {
  // Bound keys come first, so Enter opens a room when it is bound; otherwise the switch below
  // takes it and does nothing.
  if (DispatchHotKey(key)) return TRUE;
  const int count = GetRowCount();
  const int current = CurrentRow();
  switch (key) {
    case VK_DOWN:
      // With no current row (-1), Down goes to row 0. On the last row the key is still taken but
      // nothing moves.
      if (current + 1 < count) MoveCurrentRow(current + 1, kCellTitle);
      return TRUE;
    case VK_UP:
      if (current > 0 && current <= count) MoveCurrentRow(current - 1, kCellTitle);
      return TRUE;
    case VK_RETURN:
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CConferenceList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: {
      const LRESULT result = CRoomListBase::WindowProc(message, wParam, lParam);
      // The pictures go with the window, not with the object. Drawing after this finds null
      // pointers, which DrawImageAt skips.
      lockImage_.reset();
      unlockImage_.reset();
      visitedImage_.reset();
      notVisitedImage_.reset();
      countImage_.reset();
      lineImage_.reset();
      return result;
    }
    default:
      return CRoomListBase::WindowProc(message, wParam, lParam);
  }
}

// ---- drawing ----

int CConferenceList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
                             BOOL selected, BOOL hover, BOOL) {
  const int right = left + width;
  // Selection wins over hover. The returned colour is handed on to the title's text layer.
  const COLORREF back = FillRoomRow(dc, left, top, width, bottom,
                                    selected ? kSelectedBack : hover ? kHoverBack : RGB(255, 255, 255), kRowLine);
  if (graphics != nullptr) graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);

  // Title, cut to leave 250 pixels, then the creator in brackets.
  CFont* previous = dc->SelectObject(titleFont_);
  const CString title = FitConferenceRowText(dc, GetItemText(row, kCellTitle), width - 250);
  // Measured with the title font still selected; the creator text starts 5 pixels after the
  // title's box, at left + 15 + titleWidth.
  const int titleWidth = dc->GetTextExtent(title).cx;
  DrawTextLayer(dc, title, CRect(left + 10, top + 15, left + 10 + titleWidth, top + 35), titleFont_, selected,
                RGB(0, 0, 0), back, GetEmoticonSize(), FALSE, DT_SINGLELINE | DT_NOPREFIX, FALSE);
  dc->SelectObject(namesFont_);
  const CString creator = QStringLiteral("(%1)").arg(GetItemText(row, kCellCreatorName));
  const int creatorWidth = dc->GetTextExtent(creator).cx;
  dc->SetTextColor(kGreyText);
  CRect creatorBox(left + 15 + titleWidth, top + 15, left + 15 + titleWidth + creatorWidth, top + 35);
  dc->DrawText(creator, &creatorBox, DT_SINGLELINE | DT_NOPREFIX);

  DrawImageAt(graphics, countImage_.get(), left + 10, top + 40);
  DrawImageAt(graphics, lineImage_.get(), left + 40, top + 37);

  // Members: the names cell, or the creator when it is empty.
  CString names = GetItemText(row, kCellMemberNames);
  if (names.isEmpty()) names = GetItemText(row, kCellCreatorName);
  dc->SelectObject(countFont_);
  dc->SetTextColor(kBlueText);
  CRect countBox(left + 20, top + 37, left + 45, top + 55);
  // Counts the parts between commas: "a,b,c" gives 3. The creator put in for an empty cell makes
  // it 1.
  dc->DrawText(QString::number(names.split(QLatin1Char(',')).size()), &countBox,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(namesFont_);
  dc->SetTextColor(kGreyText);
  CRect namesBox(left + 50, top + 37, left + 50 + width / 2, top + 55);
  dc->DrawText(FitConferenceRowText(dc, names, width / 2), &namesBox, DT_SINGLELINE | DT_NOPREFIX);

  dc->SelectObject(smallFont_);
  const CString time = FormatDisplayDateTime(GetItemText(row, kCellCreateTime), false, false);
  dc->SetTextColor(kBlueText);
  CRect timeBox(right - dc->GetTextExtent(time).cx - 15, top + 15, right - 10, top + 35);
  dc->DrawText(time, &timeBox, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // Puts back the font the context had on entry.
  dc->SelectObject(previous);

  // Exactly "Y" counts as yes, here and for the secret cell; an empty or other text gives the not
  // visited and unlocked pictures.
  const bool visited = GetItemText(row, kCellVisited) == QLatin1String("Y");
  const bool secret = GetItemText(row, kCellSecret) == QLatin1String("Y");
  DrawImageAt(graphics, visited ? visitedImage_.get() : notVisitedImage_.get(), right - 41, top + 40);
  DrawImageAt(graphics, secret ? lockImage_.get() : unlockImage_.get(), right - 21, top + 40);
  return kConferenceRowHeight;
}
