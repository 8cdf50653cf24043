#include "chat/transcript/absent_list.h"

#include "chat/transcript/talk_user_list.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"

namespace {
constexpr COLORREF kAbsentTextColour = 0xDDDDDD;
}  // namespace

BOOL CAbsentList::CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                             const CString& scrollBarImage, BOOL) {
  font_ = GETSINGLE(CGdiMgr).GetFont(14, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20, CString());
  return Create(QStringLiteral(u"부재 메시지"), rect, parent, id, backColour, scrollBarImage, TRUE, FALSE, FALSE,
                FALSE, 16);
}

void CAbsentList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  SetTooltipColumn(2);
  SetRowSelectMode(TRUE);
}

// Column 2 starts as the message so that a member's tooltip may replace it.
void CAbsentList::AddEntry(const CString& id, const CString& text, const CString& extra) {
  AddRowCells(-1, CStringArray{id, text, text, extra});
  RequestRedraw(FALSE);
}

int CAbsentList::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom, BOOL, BOOL,
                         BOOL) {
  const CString id = GetItemText(row, 0);
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  const CString name = user != nullptr ? user->info.section(QLatin1Char('#'), 0, 0) : id;
  CFont* previous = dc->SelectObject(font_);
  dc->SetTextColor(kAbsentTextColour);
  dc->SetBkMode(TRANSPARENT);
  CRect box(left + 20, top, left + width - 10, bottom);
  dc->DrawText(name + ": " + GetItemText(row, 1), &box, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  dc->SelectObject(previous);
  return kAbsentRowHeight;
}

void CAbsentList::OnTooltipRow(int row) { FillUserRowTooltip(this, row); }
