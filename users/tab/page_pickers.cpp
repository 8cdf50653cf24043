// The users page's two pickers: the positions of a department or buddy group that a
// note by position goes to, and the departments a department search found. The page
// makes each picker once, at its first use, and reuses it.
#include "common/alert_box.h"
#include "common/chosen_positions.h"
#include "common/position_table.h"
#include "common/text_convert.h"
#include "net/directory_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "users/sub_user_view.h"

LRESULT CSubUserView::OnPartPositions(WPARAM wParam, LPARAM) {
  const PartPositionsReady ready = qv::TakePostedValue<PartPositionsReady>(wParam);
  const CString& key = ready.key;
  const CString& kind = ready.kind;
  SetChosenPositions({});
  const std::vector<POSITION_INFO> positions = GetPartPositions(key);
  if (positions.empty()) {
    ShowAlertBox(QStringLiteral(u"쪽지를 전송할 사용자가 없습니다."), GetSafeHwnd());
    return 0;
  }
  const int bar = static_cast<int>(key.indexOf(QLatin1Char('|')));
  const CString id = bar < 0 ? key : key.left(bar);
  const CString name = bar < 0 ? CString() : key.mid(bar + 1);
  const int groupFlag = kind == QLatin1String("group") ? 1 : 0;
  CPoint cursor;
  GetCursorPos(&cursor);
  if (!positionPicker_) {
    auto picker = std::make_unique<CSelectPositionWnd>();
    if (!picker->Create(CRect(cursor, CSize(1, 1)), GetSafeHwnd(), positions)) return 0;
    positionPicker_ = std::move(picker);
  } else {
    positionPicker_->UpdatePositions(positions);
  }
  positionPicker_->SetTarget(id, name, groupFlag);
  positionPicker_->ShowAt(cursor.x, cursor.y);
  positionPicker_->FitToScreen();
  return 0;
}

// Nothing more follows from the picker going away.
LRESULT CSubUserView::OnPositionPickerHidden(WPARAM, LPARAM) { return 0; }

CPartListWindow& CSubUserView::DepartmentPickerMade() {
  if (!departmentPicker_) {
    auto picker = std::make_unique<CPartListWindow>();
    picker->Create();
    departmentPicker_ = std::move(picker);
  }
  return *departmentPicker_;
}

// The text is the department's name, "/" and its parent's id.
LRESULT CSubUserView::OnPartSearchResult(WPARAM wParam, LPARAM) {
  const FoundDepartment found = qv::TakePostedValue<FoundDepartment>(wParam);
  const CString& text = found.nameAndParent;
  const int slash = static_cast<int>(text.lastIndexOf(QLatin1Char('/')));
  DepartmentPickerMade().AddDepartment(found.id, slash < 0 ? text : text.left(slash));
  return 0;
}

LRESULT CSubUserView::OnPartSearchMany(WPARAM, LPARAM) {
  CRect over;
  GetWindowRect(&over);
  CPartListWindow& picker = DepartmentPickerMade();
  picker.ShowCentered(over.left, over.top, over.right, over.bottom);
  picker.KeepInWorkArea();
  return 0;
}
