// CRoomListBase: the current row, menu and row messages of the room lists.
#include "conference/rooms/room_list_base.h"

#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "ui/list/list_messages.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_menu.h"

namespace {
constexpr int kSwissPitch = 0x20;
}

BOOL CRoomListBase::CreateRoomList(const CString& title, const RECT& rect, CWnd* parent, UINT id) {
  return Create(title, rect, parent, id, RGB(255, 255, 255), QStringLiteral("scrollbar_white.png"), TRUE, FALSE, FALSE,
                FALSE, 16);
}

std::unique_ptr<Gdiplus::Image> CRoomListBase::LoadSkinPicture(const char* name) const {
  return std::unique_ptr<Gdiplus::Image>(Gdiplus::Image::FromFile(GetSkinFilePath(QString::fromLatin1(name))));
}

CUFont* CRoomListBase::RoomListFont(int height, int weight) {
  return GETSINGLE(CGdiMgr).GetFont(height, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, kSwissPitch, CString());
}

COLORREF CRoomListBase::FillRoomRow(CDC* dc, int left, int top, int width, int bottom, COLORREF back, COLORREF line) {
  dc->FillSolidRect(left, top, width, bottom - top, back);
  // Drawn after the fill because it lies inside it: with top 0 and bottom 60 the fill covers
  // pixels 0 to 59 and the line then takes pixel 59.
  dc->FillSolidRect(left, bottom - 1, width, 1, line);
  dc->SetBkMode(TRANSPARENT);
  return back;
}

void CRoomListBase::MoveCurrentRow(int to, int nameColumn) {
  currentRow_ = to;
  SelectSingleRow(to);
  // A redraw is requested here just when EnsureRowVisible returns FALSE. The row number is not
  // range-checked, so callers must pass an existing row.
  if (!EnsureRowVisible(to, FALSE)) RequestRedraw(FALSE);
  GetScrollView()->SetWindowText(GetItemText(to, nameColumn));
}

UINT CRoomListBase::TrackRoomMenu(const std::vector<std::pair<UINT, CString>>& items) {
  CMenu menu;
  menu.CreatePopupMenu();
  for (const auto& [id, text] : items) menu.AppendMenu(MF_STRING, id, text);
  // The menu is a local that goes away on return, so the choice has to come back as the return
  // value and not as a later command.
  return TrackSkinnedPopupMenu(&menu, this, 0, 0, -1, CString(), CString(), 0, 0);
}

LRESULT CRoomListBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case UM_LIST_DOUBLE_CLICK:
      // Stored before the virtual call, so EnterClickedRow already finds this row in CurrentRow().
      // A right click leaves the current row as it was.
      currentRow_ = static_cast<int>(wParam);
      EnterClickedRow(currentRow_);
      return 0;
    case UM_LIST_ROW_RCLICK:
      ShowRowMenu(static_cast<int>(wParam));
      return 0;
    case UM_LIST_LAST_ROW_DRAWN:
      // Posted, not sent, so the parent handles it from its message loop after this handler has
      // returned.
      if (CWnd* parent = GetParent()) parent->PostMessage(message, wParam, lParam);
      return 0;
    default:
      return CUListCtrl::WindowProc(message, wParam, lParam);
  }
}
