/*
 * Shows the user's links as a two-column list and keeps three things in step: the rows, the
 * in-memory store and the file behind it. OnInitDialog strips the frame, centres the window, fills
 * the list from the store and lays the controls out; later size messages go through Layout again.
 * Button commands arrive in OnButton, which hands them to the add, delete and modify methods. Rows
 * carry no link back to the store, so a row's title text is what finds its entry there. With no
 * system frame, hit testing on mouse messages supplies moving and resizing.
 */
#include "mainview/favorite_editor_dialog.h"

#include <QFileInfo>
#include <QIcon>
#include <QWidget>
#include <algorithm>

#include "common/alert_box.h"
#include "common/user_folders.h"
#include "mainview/favorite_add_dialog.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/system_metrics.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/frame_hit_code.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 6;

// The static local runs the lambda once, on the first call, so further editors reuse the same
// registered template.
void RegisterEditorTemplate() {
  static const bool registered = [] {
    DialogTemplate t;
    t.title = QStringLiteral(u"즐겨찾기 구성");
    t.style = WS_POPUP;
    t.size = CSize(kFavoriteEditorMinWidth, kFavoriteEditorMinHeight);
    RegisterDialogTemplate(IDD_FAVORITE_EDITOR, t);
    return true;
  }();
  (void)registered;
}

}  // namespace

int FavoriteEditorHitTest(const CSize& client, const CPoint& point, bool maximised) {
  const int hit = FrameHitCode(CRect(0, 0, client.cx, client.cy), point, kFavoriteEditorResizeBand,
                               kFavoriteEditorTitleHeight, maximised);
  // Points that belong to no frame part come back as HTNOWHERE; they are turned into HTCLIENT so
  // that callers need one comparison only.
  return hit == HTNOWHERE ? HTCLIENT : hit;
}

BEGIN_MESSAGE_MAP(CFavoriteEditorDlg, CDialog)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_GETMINMAXINFO()
  ON_COMMAND_RANGE(IDC_FAVORITE_CLOSE_MARK, IDC_FAVORITE_MODIFY, &CFavoriteEditorDlg::OnButton)
END_MESSAGE_MAP()

CFavoriteEditorDlg::CFavoriteEditorDlg(CWnd* parent) : CFavoriteEditorDlg(parent, FavoriteFilePath()) {}

// The comma expression registers the template before its id reaches the CDialog base, which is
// built ahead of all members.
CFavoriteEditorDlg::CFavoriteEditorDlg(CWnd* parent, const CString& path)
    : CDialog((RegisterEditorTemplate(), IDD_FAVORITE_EDITOR), parent), agent_(path), parent_(parent) {}

CFavoriteEditorDlg::~CFavoriteEditorDlg() = default;

BOOL CFavoriteEditorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The frame styles go because the title band, border lines and close mark are drawn or created
  // by this class.
  ModifyStyle(WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZE | WS_MAXIMIZE, 0);
  ModifyStyleEx(WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME,
                WS_EX_APPWINDOW | WS_EX_TOPMOST);
  const CString icon = GetSkinImagePath(QStringLiteral("main.ico"));
  if (QFileInfo::exists(icon) && GetWidget() != nullptr) GetWidget()->setWindowIcon(QIcon(icon));
  CRect area;
  // A missing or windowless parent leaves the whole screen as the area to centre in.
  if (parent_ != nullptr && parent_->GetSafeHwnd() != 0) {
    parent_->GetWindowRect(&area);
  } else {
    area = CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  }
  // With a parent at left 100 and 1000 wide, the left edge becomes 100 + (1000 - 399) / 2 = 400.
  MoveWindow(area.left + (area.Width() - kFavoriteEditorMinWidth) / 2,
             area.top + (area.Height() - kFavoriteEditorMinHeight) / 2, kFavoriteEditorMinWidth,
             kFavoriteEditorMinHeight, TRUE);
  SetWindowText(QStringLiteral(u"즐겨찾기 구성"));
  titleFont_ = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, 1, 0, 0, 0, 32, CString());
  CreateControls();
  CRect client;
  GetClientRect(&client);
  // A size message that comes before CreateControls is ignored by Layout, so the first real
  // placement has to be made here.
  Layout(client.Width(), client.Height());
  return TRUE;
}

void CFavoriteEditorDlg::CreateControls() {
  // The 10 by 10 rectangle is only a start value; Layout sets the real one.
  list_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 10, 10), this,
               IDC_FAVORITE_LIST);
  list_.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  list_.InsertColumn(0, QStringLiteral(u"즐겨찾기 제목"), LVCFMT_LEFT, 150);
  list_.InsertColumn(1, QStringLiteral(u"즐겨찾기 주소"), LVCFMT_LEFT, 200);
  std::vector<FavoriteEntry> entries;
  agent_.CopyEntries(entries);
  for (const FavoriteEntry& entry : entries) AppendRow(entry);
  if (closeMark_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), this, IDC_FAVORITE_CLOSE_MARK)) {
    closeMark_.SetSkin(GetSkinImagePath(QStringLiteral("top_btn_close_userSearch.png")), RGB(255, 255, 255), 0, 16,
                       TRUE);
  }
  // Shared set-up of the four text buttons. One whose window cannot be created is left without a
  // handle, and Layout passes over it.
  const auto button = [this](CUSkinButton& control, UINT id, const CString& text) {
    if (!control.Create(text, WS_CHILD | WS_VISIBLE, CRect(0, 0, kButtonWidth, kButtonHeight), this, id)) return;
    control.SetText(text);
    control.SetSkin(GetSkinImagePath(QStringLiteral("btn_fontsetting_4letter.png")), RGB(255, 255, 255), RGB(0, 0, 0),
                    16, TRUE);
  };
  button(closeButton_, IDC_FAVORITE_CLOSE, QStringLiteral(u"닫기"));
  button(deleteButton_, IDC_FAVORITE_DELETE, QStringLiteral(u"즐겨찾기 삭제"));
  button(modifyButton_, IDC_FAVORITE_MODIFY, QStringLiteral(u"즐겨찾기 수정"));
  button(addButton_, IDC_FAVORITE_ADD, QStringLiteral(u"즐겨찾기 추가"));
}

// Inserting at the current item count puts the row last, so rows keep the order of the store. The
// address goes into column 1 of the index that InsertItem returned.
void CFavoriteEditorDlg::AppendRow(const FavoriteEntry& entry) {
  const int row = list_.InsertItem(list_.GetItemCount(), entry.title);
  list_.SetItemText(row, 1, entry.address);
}

void CFavoriteEditorDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  Layout(cx, cy);
}

// Places everything from the client size. At 399 by 279 the list gets 379 by 180 at (10, 39),
// ending at 219, above the line OnPaint draws at 229 and the buttons at 243.
void CFavoriteEditorDlg::Layout(int cx, int cy) {
  // Size messages can come before the controls exist; the list is created first, so its handle is
  // the test.
  if (list_.GetSafeHwnd() == 0) return;
  list_.MoveWindow(10, kFavoriteEditorTitleHeight + 10, std::max(0, cx - 20),
                   std::max(0, cy - kFavoriteEditorTitleHeight - 10 - 60), TRUE);
  if (closeMark_.GetSafeHwnd() != 0) {
    // An image size of 0 is raised to 1 so the mark's window never gets an empty size.
    const int w = std::max(closeMark_.GetImageWidth(), 1), h = std::max(closeMark_.GetImageHeight(), 1);
    closeMark_.MoveWindow(cx - w - 8, (kFavoriteEditorTitleHeight - h) / 2, w, h, TRUE);
  }
  int right = cx - 18;
  // Buttons are placed from right to left. At width 399 their left edges are 291, 195, 99 and 3,
  // so the minimum width just holds all four. A button without a window takes no slot, and the
  // next one moves into its place.
  for (CUSkinButton* control : {&closeButton_, &deleteButton_, &modifyButton_, &addButton_}) {
    if (control->GetSafeHwnd() == 0) continue;
    control->MoveWindow(right - kButtonWidth, cy - 36, kButtonWidth, kButtonHeight, TRUE);
    right -= kButtonWidth + kButtonGap;
  }
  // No erase is asked for, since OnPaint fills the whole client area itself.
  Invalidate(FALSE);
}

// OnEraseBkgnd does nothing, so the white fill must come first and cover the full client area. The
// two grey lines set off the title band and the button row; the lower one is measured from the
// bottom and follows a resize.
void CFavoriteEditorDlg::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(255, 255, 255));
  CFont* old = titleFont_ != nullptr ? dc.SelectObject(reinterpret_cast<CFont*>(titleFont_)) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  // The right end stops 40 pixels short to keep the text clear of the close mark; longer text ends
  // in an ellipsis.
  CRect band(10, -2, client.right - 40, 32);
  dc.DrawText(QStringLiteral(u"즐겨찾기 구성"), &band, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  // The earlier font is put back before the paint DC goes away.
  if (old != nullptr) dc.SelectObject(old);
  dc.FillSolidRect(0, kFavoriteEditorTitleHeight, client.Width(), 1, RGB(219, 219, 219));
  dc.FillSolidRect(0, client.bottom - 50, client.Width(), 1, RGB(219, 219, 219));
}

void CFavoriteEditorDlg::OnLButtonDown(UINT, CPoint point) {
  CRect client;
  GetClientRect(&client);
  const int hit = FavoriteEditorHitTest(client.Size(), point, IsZoomed() != FALSE);
  // Passing the press on as a non-client one lets the system's own move or resize handling take
  // over; plain client presses need nothing.
  if (hit != HTCLIENT) SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), 0);
}

void CFavoriteEditorDlg::OnMouseMove(UINT, CPoint point) {
  CRect client;
  GetClientRect(&client);
  SetCursor(CursorOfFrameHit(FavoriteEditorHitTest(client.Size(), point, IsZoomed() != FALSE)));
}

void CFavoriteEditorDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
  info->ptMinTrackSize.x = kFavoriteEditorMinWidth;
  info->ptMinTrackSize.y = kFavoriteEditorMinHeight;
}

// Ctrl+A is caught before the focused child sees it, and TRUE ends its handling. A negative
// GetKeyState means the key is down.
BOOL CFavoriteEditorDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == 'A' && GetKeyState(VK_CONTROL) < 0) {
    SelectAllRows();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void CFavoriteEditorDlg::SelectAllRows() {
  for (int row = 0; row < list_.GetItemCount(); ++row) list_.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

// Starting from -1 includes row 0, and the indexes come out ascending. DeleteSelected and
// ModifySelected both count on that order.
std::vector<int> CFavoriteEditorDlg::SelectedRows() const {
  std::vector<int> rows;
  for (int row = list_.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list_.GetNextItem(row, LVNI_SELECTED))
    rows.push_back(row);
  return rows;
}

void CFavoriteEditorDlg::OnButton(UINT id) {
  switch (id) {
    case IDC_FAVORITE_CLOSE_MARK:
    case IDC_FAVORITE_CLOSE: EndDialog(IDCANCEL); return;
    case IDC_FAVORITE_ADD: AddEntry(); return;
    case IDC_FAVORITE_DELETE: DeleteSelected(); return;
    case IDC_FAVORITE_MODIFY: ModifySelected(); return;
    default: return;
  }
}

void CFavoriteEditorDlg::TellSaveFailed() { ShowAlertBox(QStringLiteral(u"즐겨찾기를 저장하지 못했습니다."), m_hWnd); }

// An empty result means nothing was added, so list and selection stay as they were. Otherwise the
// new row is scrolled into view and becomes the only selected one.
void CFavoriteEditorDlg::AddEntry() {
  const std::optional<FavoriteEntry> added = RunFavoriteAdd(this, agent_);
  if (!added) return;
  AppendRow(*added);
  const int row = list_.GetItemCount() - 1;
  for (int other = 0; other < row; ++other) list_.SetItemState(other, 0, LVIS_SELECTED);
  list_.EnsureVisible(row, FALSE);
  list_.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void CFavoriteEditorDlg::DeleteSelected() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) {
    MessageBox(m_hWnd, QStringLiteral(u"삭제하려는 즐겨찾기 항목을 선택하여 주세요."), FavoriteBoxCaption(),
               MB_OK | MB_ICONWARNING);
    return;
  }
  if (MessageBox(m_hWnd, QStringLiteral(u"선택된 즐겨찾기를 삭제하시겠습니까?"), FavoriteBoxCaption(),
                 MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Titles are read while all rows are still in place, because removing a row shifts the indexes
  // after it.
  for (int row : rows) agent_.RemoveByTitle(list_.GetItemText(row, 0));
  // Going from the last row to the first keeps the remaining indexes valid: with rows 1 and 3
  // chosen, removing 3 leaves 1 where it was.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) list_.DeleteItem(*row);
  if (!agent_.Save()) TellSaveFailed();
}

void CFavoriteEditorDlg::ModifySelected() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) {
    MessageBox(m_hWnd, QStringLiteral(u"수정하려는 즐겨찾기 항목을 선택하여 주세요."), FavoriteBoxCaption(),
               MB_OK | MB_ICONWARNING);
    return;
  }
  // Only the topmost selected row is edited when several are selected.
  const int row = rows.front();
  const CString oldTitle = list_.GetItemText(row, 0);
  CFavoriteAddDlg dialog(this, QStringLiteral(u"즐겨찾기 수정"));
  // The dialog works with this editor's own store, which outlives it, so both see the same
  // entries.
  dialog.SetAgent(&agent_);
  dialog.SetEditEntry(oldTitle, list_.GetItemText(row, 1));
  if (dialog.DoModal() != IDOK) return;
  // Save runs only when Update found the old title and took the new values. The row's text changes
  // only after both have succeeded.
  if (!agent_.Update(oldTitle, dialog.AcceptedTitle(), dialog.AcceptedAddress()) || !agent_.Save()) {
    TellSaveFailed();
    return;
  }
  list_.SetItemText(row, 0, dialog.AcceptedTitle());
  list_.SetItemText(row, 1, dialog.AcceptedAddress());
}
