// CCheckedSearchList: what the keys, the hot keys, double clicks, button releases,
// pointer moves and drags do in the check-box search result lists.
#include <algorithm>

#include "common/hot_key_text.h"
#include "common/screen_reader.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "platform/drag_drop.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/list_messages.h"
#include "users/pickers/checked_search_list.h"
#include "users/pickers/search_result_actions.h"

namespace {

// The Applications key opens the row menu whatever HotKey.ini says.
constexpr UINT kApplicationsKey = 93;

// The presence words the screen reader says after a user's name, by presence code.
CString PresenceWord(const CString& id) {
  static const char16_t* const kWords[] = {u"오프라인", u"온라인", u"자리비움", u"다른용무중", u"통화중", u"회의중"};
  const CStringArray custom =
      ReadIniCached("CLIENT", "CUSTOM_STATUS", "Client.ini", CString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  bool number = false;
  const int code = user != nullptr ? user->status.toInt(&number) : 0;
  if (user != nullptr && !number) return CString();
  if (!custom.isEmpty()) return code >= 0 && code < custom.size() ? custom[code] : CString();
  return code >= 0 && code < static_cast<int>(std::size(kWords)) ? QString::fromUtf16(kWords[code]) : CString();
}

}  // namespace

void CCheckedSearchList::AddSectionHeaderButton(const CString& imagePath, const CString& text, short layoutMode) {
  headerTexts_.push_back(text);
  AddOverlayButton(imagePath, text, layoutMode);
}

// ---- hot keys ----

void CCheckedSearchList::LoadHotKeys() {
  hotKeysLoaded_ = true;
  ClearHotKeys();
  SetObserverName(QStringLiteral("SEARCH"));
  BindHotKeyCode(FormatHotKeyCode(false, false, false, kApplicationsKey), [this] { OpenRowMenuForCurrentRow(); });
  LoadHotKeyAction("Talk", "C | T", [this] { TalkWithChecked(); });
  LoadHotKeyAction("Message", "M", [this] { WriteNoteToChecked(); });
  LoadHotKeyAction("RClick", "F10", [this] { OpenRowMenuForCurrentRow(); });
  LoadHotKeyAction("DblClick", "Enter", [] {});
  LoadHotKeyAction("Select", "Space", [this] { ToggleCurrentRow(); });
  BindGenerationHotKeys();
}

void CCheckedSearchList::TalkWithChecked() { TalkWithUsers(CheckedIds()); }

void CCheckedSearchList::WriteNoteToChecked() { WriteNoteToUsers(CheckedIds(), NoteOption()); }

void CCheckedSearchList::OpenRowMenuForCurrentRow() {
  if (currentRow_ < 0 || currentRow_ >= GetRowCount()) return;
  ShowRowMenu(currentRow_, CPoint(0, 0));
}

// ---- keys ----

BOOL CCheckedSearchList::OnListKeyDown(UINT key) {
  if (!hotKeysLoaded_) LoadHotKeys();
  if (DispatchHotKey(key)) return TRUE;
  const int count = GetRowCount();
  int row = currentRow_;
  switch (key) {
    case VK_END:
      if (count > 0) row = count - 1;
      break;
    case VK_HOME:
      if (count > 0) row = 0;
      break;
    case VK_UP:
      if (row > 0 && row < count) --row;
      break;
    case VK_DOWN:
      if (row < count - 1) ++row;
      break;
    default:
      return FALSE;
  }
  if (row != currentRow_ && row >= 0 && row < count) {
    MoveCurrentRowTo(row);
    AnnounceRow(row, key);
  }
  return TRUE;
}

void CCheckedSearchList::MoveCurrentRowTo(int row) {
  currentRow_ = row;
  const CString id = RowUserId(row);
  if (!IsUserChecked(id) && GetParent() != nullptr) {
    qv::SendOwned(GetParent()->GetSafeHwnd(), UM_SET_CURRENT_USER,
                  std::make_unique<CString>(id + "\t" + GetItemText(row, NameCell())), reinterpret_cast<LPARAM>(this));
  }
  if (!EnsureRowVisible(row, FALSE)) RequestRedraw(FALSE);
}

void CCheckedSearchList::AnnounceRow(int row, UINT key) {
  if (GetScrollView()->GetSafeHwnd() != 0) GetScrollView()->SetWindowText(GetItemText(row, TooltipCell()));
  if (key == VK_UP || key == VK_DOWN) SpeakRow(row);
}

CString CCheckedSearchList::PresenceWordOf(const CString& id) { return PresenceWord(id); }

void CCheckedSearchList::SpeakRow(int row) {
  const CString name = GetItemText(row, NameCell());
  const QByteArray presence = PresenceWord(RowUserId(row)).toUtf8();
  if (!name.contains(QLatin1Char('#'))) {
    qv::SpeakFormat("%s %s", name.toUtf8().constData(), presence.constData());
    return;
  }
  const QStringList pieces = name.split(QLatin1Char('#'));
  qv::SpeakFormat("%s %s %s", pieces.value(0).toUtf8().constData(), pieces.value(1).toUtf8().constData(),
                  presence.constData());
}

// ---- the pointer ----

LRESULT CCheckedSearchList::OnDoubleClickRow(WPARAM wParam, LPARAM) {
  const int row = static_cast<int>(wParam);
  if (row < 0 || row >= GetRowCount() || GetParent() == nullptr) return 0;
  currentRow_ = row;
  qv::PostOwned(GetParent()->GetSafeHwnd(), UM_SEARCH_USER_OPEN,
                std::make_unique<OpenedRow>(OpenedRow{RowUserId(row), GetItemText(row, NameCell())}));
  return 0;
}

// A release on a section-header button tells the parent which one; on a row it may
// have been a press on the list's own buttons.
LRESULT CCheckedSearchList::OnButtonUp(WPARAM x, LPARAM y) {
  const CPoint point(static_cast<int>(x), static_cast<int>(y));
  const std::vector<CRect>& buttons = GetOverlayButtonRects();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i].PtInRect(point)) continue;
    CUListCtrl::OnButtonTest(static_cast<WPARAM>(-1), static_cast<LPARAM>(-1));  // no button hovered
    redraw();
    if (GetParent() == nullptr) return 0;
    const CString text = headerTexts_.value(static_cast<int>(i));
    if (text == QStringLiteral(u"조직도")) {
      GetParent()->PostMessage(UM_SHOW_SOURCE_TAB, 0, 1);
    } else if (text == QStringLiteral(u"내목록")) {
      GetParent()->PostMessage(UM_SHOW_SOURCE_TAB, 1, 1);
    } else {
      GetParent()->PostMessage(UM_SECTION_HEADER_CLICKED, 0, 0);
    }
    return 0;
  }
  if (ReleaseOnOwnArea(point)) return 0;
  const int row = HitTestRow(point.x, point.y);
  if (row < 0 || row >= GetRowCount()) return 0;
  RequestRedraw(FALSE);
  return CUListCtrl::OnButtonHover(x, y);
}

LRESULT CCheckedSearchList::OnPointerMove(WPARAM x, LPARAM y) {
  const CPoint point(static_cast<int>(x), static_cast<int>(y));
  for (size_t i = 0; i < checkAreaCount_; ++i) {
    if (!checkAreas_[i]->rect.PtInRect(point)) continue;
    ::SetCursor(LoadCursor(nullptr, IDC_HAND));
    return 0;
  }
  if (PointerOverOwnArea(point)) return 0;
  return CUListCtrl::OnButtonTest(x, y);
}

// ---- dragging out ----

LRESULT CCheckedSearchList::OnDragOutRow(WPARAM wParam, LPARAM) {
  if (static_cast<int>(wParam) < 0) return 1;
  COleDataSource data;
  if (MakeUserShortcutDragData(CheckedIds(), data)) data.DoDragDrop(this, DROPEFFECT_COPY | DROPEFFECT_MOVE);
  return 0;
}
