/*
 * Shows the hot-key sections and their actions in a list and applies the edits that come from the
 * capture window. The frame receives the UM_HOTKEY_* messages and hands them to the list, which
 * changes a row, writes HotKey.ini and then notifies the observers. In the list, rows_, states_
 * and the control's own rows share one index and have to grow and be cleared together. DrawRow
 * records the button rectangles in states_, and the hover and click handlers test the pointer
 * against them. A single capture window serves the list: it is retargeted while open and forgotten
 * once it reports its end.
 */
#include "settings/hot_key_setting_window.h"

#include <QFile>

#include "common/broadcaster.h"
#include "common/main_window_messages.h"
#include "common/open_window_list.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "org/tree_hot_keys.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/graphics.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"
#include "settings/hot_key_input_window.h"
#include "settings/hot_key_setting_messages.h"
#include "ui/list/list_messages.h"
#include "ui/skin/gdi_mgr.h"

namespace {

CUFont* Font(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// A null image counts as width 0, which DrawRow takes as nothing to draw.
int ImageWidth(Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetWidth()) : 0; }
int ImageHeight(Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetHeight()) : 0; }

CRect CentredOn(CWnd* window, int width, int height) {
  CRect around;
  if (window != nullptr) window->GetWindowRect(&around);
  // Half of the spare width goes to the left: a window at 100 with width 500 puts a 300 wide one
  // at 100 + 200 / 2 = 200.
  const int left = around.left + (around.Width() - width) / 2;
  const int top = around.top + (around.Height() - height) / 2;
  return CRect(left, top, left + width, top + height);
}

}  // namespace

// ---- the list ----

BEGIN_MESSAGE_MAP(CHotKeySettingList, CUListCtrl)
  ON_WM_DESTROY()
  ON_WM_SETCURSOR()
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CHotKeySettingList::OnHoverTest)
  ON_MESSAGE(UM_LIST_BUTTON_PRESS, &CHotKeySettingList::OnButtonClick)
END_MESSAGE_MAP()

BOOL CHotKeySettingList::CreateList(CWnd* parent) {
  return Create(QStringLiteral(u"단축키 설정"), CRect(), parent, ID_HOTKEY_LIST, RGB(255, 255, 255),
                "scrollbar_alpha.png", TRUE, FALSE, FALSE, FALSE, 16);
}

void CHotKeySettingList::OnInitialUpdate() {
  states_.clear();
  rows_.clear();
  // -1 stands for no edited row; OpenHotKeyInput sets the index.
  editedRow_ = -1;
  CUListCtrl::OnInitialUpdate();
  headingFont_ = Font(18, 700);
  rowFont_ = Font(16, 400);
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  keyImage_ = std::make_unique<Gdiplus::Image>(GetSkinFilePath("pop_btn_gray.png"));
  nextImage_ = std::make_unique<Gdiplus::Image>(GetSkinFilePath("hotkey_next.png"));
}

void CHotKeySettingList::OnDestroy() {
  keyImage_.reset();
  nextImage_.reset();
  CUListCtrl::OnDestroy();
}

void CHotKeySettingList::Fill(int tabFlags, bool telephony) {
  // Rows are appended to what is already there, so a second fill needs the list emptied first, as
  // OnReset does through ClearAndNotifyAll.
  for (const HotKeyRow& row : BuildHotKeyRows(tabFlags, telephony)) AddHotKeyRow(row);
  ScrollToTop();
  RequestRedraw(TRUE);
}

void CHotKeySettingList::AddHotKeyRow(const HotKeyRow& row) {
  // The three additions belong together: the handlers use an index found in states_ directly on
  // rows_ and on the cells of the control.
  rows_.push_back(row);
  states_.push_back(RowState{});
  AddRowCells(-1, {row.label, row.header ? "Y" : "N", row.keys, row.section, row.action});
}

void CHotKeySettingList::ShowSelectedKey(int row) {
  // Cell 2 gets the whole key list, not just the visible key. DrawRow picks the visible one from
  // the row's selected index, so the redraw is needed even when only that index has changed.
  SetItemText(row, 2, rows_[static_cast<size_t>(row)].keys);
  RequestRedraw(FALSE);
}

int CHotKeySettingList::GetRowHeight(CDC*, int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
  return rows_[static_cast<size_t>(row)].header ? 35 : 25;
}

int CHotKeySettingList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width,
                                int bottom, BOOL selected, BOOL hover, BOOL) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
  const HotKeyRow& data = rows_[static_cast<size_t>(row)];
  RowState& state = states_[static_cast<size_t>(row)];
  // The width is used as the right edge: the key column starts at its half and the button
  // positions are counted back from it.
  const int r = width;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  // A heading has no buttons and returns before a rectangle is recorded.
  if (data.header) {
    dc->SelectObject(headingFont_);
    CRect label(left + 15, top, r / 2, bottom);
    dc->DrawText(data.label, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return GetRowHeight(dc, row);
  }
  const COLORREF fill = selected ? RGB(226, 235, 242) : hover ? RGB(242, 242, 242) : GetBackColour();
  dc->FillSolidRect(left, top, r - left, bottom - top, fill);
  dc->SelectObject(rowFont_);
  CRect label(left + 25, top, r / 2, bottom);
  dc->DrawText(data.label, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  CRect key(r / 2, top, r, bottom);
  dc->DrawText(ShownHotKey(data), &key, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  dc->SyncPainter();
  if (ImageWidth(keyImage_.get()) > 0) {
    // For a row from 100 to 125 with r = 400, m is 102 and the button covers 350 to 390 across and
    // 103 to 123 down.
    const int m = (top + bottom - 20) / 2;
    state.keyButton = CRect(r - 50, m + 1, r - 10, m + 21);
    // The frames lie side by side in the image, 40 wide each, so frame 3, the hover frame, is read
    // from x = 120.
    graphics->DrawImage(keyImage_.get(), Gdiplus::Rect(r - 50, m + 1, 40, 20), state.keyFrame * 40, 0, 40, 20,
                        Gdiplus::UnitPixel);
    dc->SetTextColor(RGB(255, 255, 255));
    CRect caption = state.keyButton;
    caption.OffsetRect(0, 1);
    dc->DrawText(QStringLiteral(u"변경"), &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // This image holds four frames side by side, hence the division.
  const int w = ImageWidth(nextImage_.get()) / 4, h = ImageHeight(nextImage_.get());
  if (SplitHotKeys(data.keys).size() > 1 && w > 0) {
    const int y = (top + bottom - h) / 2 + 1;
    // The button sits just left of the key column: with r = 400 and w = 10 it runs from 185 to
    // 195.
    state.nextButton = CRect(r / 2 - w - 5, y, r / 2 - 5, y + h);
    graphics->DrawImage(nextImage_.get(), Gdiplus::Rect(state.nextButton.left, y, w, h), state.nextFrame * w, 0, w, h,
                        Gdiplus::UnitPixel);
  } else {
    // The handlers look only at the rectangle, so it has to be emptied when the row is down to one
    // key; otherwise the old place would still react.
    state.nextButton = CRect();
  }
  return GetRowHeight(dc, row);
}

BOOL CHotKeySettingList::OnSetCursor(CWnd*, UINT, UINT) {
  // The shape follows the last hover test, which sets the flag.
  SetCursor(LoadCursor(nullptr, handCursor_ ? IDC_HAND : IDC_ARROW));
  return TRUE;
}

LRESULT CHotKeySettingList::OnHoverTest(WPARAM wParam, LPARAM lParam) {
  const CPoint p(static_cast<int>(wParam), static_cast<int>(lParam));
  // Rows are visited in order and the first button hit ends the search. On the way, buttons that
  // are not under the pointer go back to frame 0.
  for (size_t k = 0; k < states_.size(); ++k) {
    RowState& state = states_[k];
    if (state.keyButton.PtInRect(p)) {
      handCursor_ = true;
      // Pointer moves within the same button find frame 3 already set and cause no further redraw.
      if (state.keyFrame != 3) {
        state.keyFrame = 3;
        RequestRedraw(FALSE);
      }
      return 0;
    }
    if (state.keyFrame != 0) {
      state.keyFrame = 0;
      RequestRedraw(FALSE);
    }
    if (state.nextButton.PtInRect(p)) {
      handCursor_ = true;
      state.nextFrame = 3;
      tooltipText_ = QStringLiteral(u"다른 단축키 보기(%1개)").arg(SplitHotKeys(rows_[k].keys).size());
      ShowTooltip(tooltipText_, p.x, p.y, 0);
      tooltipShown_ = true;
      RequestRedraw(FALSE);
      return 0;
    }
    if (state.nextFrame != 0) {
      state.nextFrame = 0;
      RequestRedraw(FALSE);
    }
  }
  // Reached only when no button is under the pointer, because both hits return from the loop.
  handCursor_ = false;
  if (tooltipShown_) {
    HideTooltip();
    tooltipShown_ = false;
  }
  return 0;
}

LRESULT CHotKeySettingList::OnButtonClick(WPARAM wParam, LPARAM lParam) {
  const CPoint p(static_cast<int>(wParam), static_cast<int>(lParam));
  for (size_t k = 0; k < states_.size(); ++k) {
    RowState& state = states_[k];
    const int row = static_cast<int>(k);
    if (state.keyButton.PtInRect(p)) {
      state.keyFrame = 0;
      OpenHotKeyInput(row);
      return 0;
    }
    if (state.nextButton.PtInRect(p)) {
      HotKeyRow& data = rows_[k];
      const int count = static_cast<int>(SplitHotKeys(data.keys).size());
      // Steps round the keys: with three of them the index goes 0, 1, 2, 0. The count test keeps
      // the remainder from dividing by zero. Only the visible key changes; the key list and
      // HotKey.ini stay as they are.
      if (count > 0) data.selected = (data.selected + 1) % count;
      ShowSelectedKey(row);
      return 0;
    }
  }
  return 0;
}

void CHotKeySettingList::OpenHotKeyInput(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  // The parent of the list is the view and the parent of the view is the frame, which is the
  // window that handles the UM_HOTKEY_* messages.
  CWnd* settings = GetParent() != nullptr ? GetParent()->GetParent() : nullptr;
  const HotKeyRow& data = rows_[static_cast<size_t>(row)];
  HotKeyTarget target{ShownHotKey(data), data.section, data.action, {}, {}};
  // Actions and key lists are collected in step, because HotKeyHolder pairs them by index. The
  // edited row is included so that a key it already has can be recognised. The heading of the
  // section comes along with an empty action and no keys, which a captured key cannot match.
  for (const HotKeyRow& other : rows_) {
    if (other.section != data.section) continue;
    target.actions.append(other.action);
    target.keyLists.append(other.keys);
  }
  if (capture_ != nullptr) {
    capture_->Retarget(target);
  } else {
    auto* window = new CHotKeyInputWindow();
    if (!window->Open(settings, target)) {
      delete window;
      return;
    }
    // Set only after Open has succeeded, so a failed creation leaves the pointer null and the next
    // click tries again.
    capture_ = window;
  }
  const CRect rect = CentredOn(settings, 300, 150);
  capture_->MoveWindowSnappedRect(&rect);
  capture_->ShowWindow(SW_SHOW);
  capture_->KeepInWorkArea();
  capture_->SetForegroundWindow();
  capture_->SetFocus();
  // The change and add messages name no row, so this index decides which one they edit. It must
  // follow each new target, also when the open window is reused.
  editedRow_ = row;
}

void CHotKeySettingList::ForgetCaptureWindow(CWnd* window) {
  // The pointer is compared but not followed, so a window that is being destroyed can be passed
  // in, and a report from a different window leaves capture_ alone.
  if (window != nullptr && window == capture_) capture_ = nullptr;
}

void CHotKeySettingList::SaveAndNotify(const HotKeyRow& row) {
  // The write comes before the notification, so an observer that reads the keys in response can
  // find the new ones.
  WriteUserIni(row.section, row.action, StoredHotKeys(row.keys), "HotKey.ini");
  CBroadCaster::GetInstance().NotifyHotKeyObserversByName(row.section);
}

void CHotKeySettingList::OnChangeKey(const HOT_KEY_EDIT& edit) {
  // The second text is the captured code. It is empty when no key was pressed since the capture
  // window was created, and the edit is then dropped.
  if (!EditedRowValid() || edit.second.isEmpty()) return;
  HotKeyRow& row = rows_[static_cast<size_t>(editedRow_)];
  const bool removing = edit.first.isEmpty() || edit.first == QLatin1String("NULL");
  // Removing the shown key of an action that has none changes and writes nothing.
  if (removing && SplitHotKeys(row.keys).isEmpty()) return;
  ChangeShownHotKey(row, edit.first);
  ShowSelectedKey(editedRow_);
  SaveAndNotify(row);
}

void CHotKeySettingList::OnAddKey(const HOT_KEY_EDIT& edit) {
  if (!EditedRowValid() || edit.second.isEmpty()) return;
  HotKeyRow& row = rows_[static_cast<size_t>(editedRow_)];
  // The new key becomes the selected one, so the row shows it at once.
  AddHotKey(row, edit.first);
  ShowSelectedKey(editedRow_);
  SaveAndNotify(row);
}

void CHotKeySettingList::OnRemoveKeyByName(const HOT_KEY_EDIT& edit) {
  const CStringArray parts = edit.first.split('/');
  // The name must have both parts: "TREE/Message" gives the section TREE and the action Message.
  if (parts.size() < 2) return;
  for (size_t k = 0; k < rows_.size(); ++k) {
    HotKeyRow& row = rows_[k];
    // Headings are passed over. Section and action together occur once in the table, so at most
    // one row loses the key, though the loop runs to the end.
    if (row.header || row.section != parts[0] || row.action != parts[1]) continue;
    RemoveHotKey(row, edit.second);
    ShowSelectedKey(static_cast<int>(k));
    // The action that loses its key is saved here by itself; the edited action is saved by the
    // change or add message that follows.
    SaveAndNotify(row);
  }
}

void CHotKeySettingList::ClearAndNotifyAll() {
  states_.clear();
  rows_.clear();
  ClearAllItems(FALSE);
  // The old index would point at a row that no longer exists.
  editedRow_ = -1;
  // A reset can touch the keys of several sections, so the general notification is used in place
  // of the one by section name.
  CBroadCaster::GetInstance().NotifyHotKeyObservers();
}

// ---- the view ----

BEGIN_MESSAGE_MAP(CHotKeySettingView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(ID_HOTKEY_CLOSE, &CHotKeySettingView::OnClose)
  ON_COMMAND(ID_HOTKEY_RESET, &CHotKeySettingView::OnReset)
END_MESSAGE_MAP()

int CHotKeySettingView::OnCreate(LPCREATESTRUCT cs) {
  SetTitleText(QStringLiteral(u"단축키 설정"));
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_CLOSE);
  SetTitleButtonImages(CString(), CString(), CString(), "pop_btn_top_close.png");
  SetTitleTextColour(RGB(255, 255, 255));
  SetTitleBackColour(RGB(39, 73, 140));
  SetTitleFont(Font(16, 700));
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  // The tab order is read once, when the view is created; a later refill works with the same
  // flags.
  tabFlags_ = HotKeyTabFlags(ReadSetting("TAB", "TAB_ORDER", "Tab.ini", CString()));
  list_.CreateList(this);
  // This clears the rows, so it has to run before FillHotKeyTable adds them.
  list_.OnInitialUpdate();
  list_.ShowWindow(SW_SHOW);
  closeButton_.Create(QStringLiteral(u"닫기"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 28), this, ID_HOTKEY_CLOSE);
  closeButton_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, TRUE);
  resetButton_.Create(GETSINGLE(CResourceMgr).GetString("ST_FACTORY", QStringLiteral(u"초기화")),
                      WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 28), this, ID_HOTKEY_RESET);
  resetButton_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), RGB(255, 255, 255), RGB(255, 255, 255), 16, TRUE);
  FillHotKeyTable();
  return 0;
}

// The telephony state is asked for again on each fill, unlike the tab flags.
void CHotKeySettingView::FillHotKeyTable() { list_.Fill(tabFlags_, TreeCallKeyEnabled()); }

void CHotKeySettingView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // The reset button is created last, so its handle tells that the list and the close button exist
  // too.
  if (resetButton_.GetSafeHwnd() == 0) return;
  const int t = GetTitleHeight();
  // The bottom 60 pixels are kept for the buttons. With cy = 600 and a title height of 34, the
  // list runs from 34 to 540 and the buttons start at 550.
  list_.MoveWindow(0, t, cx, cy - t - 60, TRUE);
  resetButton_.MoveWindow(10, cy - 50, resetButton_.GetImageWidth(), resetButton_.GetImageHeight(), TRUE);
  closeButton_.MoveWindow(cx - closeButton_.GetImageWidth() - 10, cy - 50, closeButton_.GetImageWidth(),
                          closeButton_.GetImageHeight(), TRUE);
}

void CHotKeySettingView::OnClose() {
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

void CHotKeySettingView::OnReset() {
  const CString path = GetUserDataFilePath("HotKey.ini");
  // Without a file of the user's own there is nothing to reset, and the list stays as it is.
  if (!QFile::exists(path)) return;
  QFile::remove(path);
  // The cache must be emptied after the file is removed and before the observers and the refill
  // read the keys, or ReadIniCached could still hand out the removed values.
  ClearIniValueCache();
  list_.ClearAndNotifyAll();
  FillHotKeyTable();
}

// ---- the frame ----

BOOL CHotKeySettingWindow::Open(const CRect& rect, CWnd* opener) {
  // Kept as a handle, so IsWindow can tell on WM_DESTROY whether the opener still exists.
  opener_ = opener != nullptr ? opener->GetSafeHwnd() : 0;
  return CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, nullptr);
}

LRESULT CHotKeySettingWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Many messages carry something else in lParam, so the pointer is followed only in the
  // UM_HOTKEY_* cases.
  const auto* edit = reinterpret_cast<const HOT_KEY_EDIT*>(lParam);
  switch (message) {
    case WM_CREATE: {
      if (CUSkinFrameWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      SetCaptionHeight(34);
      SetWindowKind(4);
      UpdateFrameKeys(this);
      SetWindowText(QStringLiteral(u"단축키 설정"));
      // Returning -1 from WM_CREATE makes the creation of the frame fail, so no frame stays open
      // without its view.
      if (!view_.CreateView(CRect(), this, RGB(255, 255, 255), 0, 1)) return -1;
      view_.ShowWindow(SW_SHOW);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
      const int cx = LOWORD(lParam), cy = HIWORD(lParam);
      if ((cx != 0 || cy != 0) && view_.GetSafeHwnd() != 0) view_.MoveWindow(1, 1, cx - 2, cy - 2, TRUE);
      return result;
    }
    case WM_SETFOCUS:
      if (view_.GetSafeHwnd() != 0) view_.SetFocus();
      return 0;
    case WM_DESTROY: {
      const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
      if (IsWindow(opener_)) ::SendMessage(opener_, UM_CHILD_CLOSED, reinterpret_cast<WPARAM>(this), 0);
      return result;
    }
    case UM_HOTKEY_CHANGE:
      if (edit != nullptr) view_.List().OnChangeKey(*edit);
      return 0;
    case UM_HOTKEY_REMOVE:
      if (edit != nullptr) view_.List().OnRemoveKeyByName(*edit);
      return 0;
    case UM_HOTKEY_ADD:
      if (edit != nullptr) view_.List().OnAddKey(*edit);
      return 0;
    case UM_CHILD_CLOSED:
      // The capture window reports here because OpenHotKeyInput gave it this frame as its settings
      // window.
      view_.List().ForgetCaptureWindow(reinterpret_cast<CWnd*>(wParam));
      return 0;
    default:
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
}
