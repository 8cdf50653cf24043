#include "users/pickers/department_picker.h"

#include <algorithm>

#include "common/alert_box.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "net/processor.h"
#include "platform/window/window_api.h"
#include "users/pickers/popup_title_band.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// Ids below the buttons' ids, then the ones past them.
constexpr size_t kRadiosBelowButtons = CPartListView::kOk - CPartListView::kFirstRadio;
constexpr UINT kRadiosPastButtons = CPartListView::kCancel + 1;
constexpr UINT kLastRadioId = 0xFFF0;

}  // namespace

UINT CPartListView::RadioId(size_t index) {
  if (index < kRadiosBelowButtons) return kFirstRadio + static_cast<UINT>(index);
  return kRadiosPastButtons + static_cast<UINT>(index - kRadiosBelowButtons);
}

int CPartListView::RadioIndex(UINT id) {
  if (id >= kFirstRadio && id < kOk) return static_cast<int>(id - kFirstRadio);
  if (id >= kRadiosPastButtons) return static_cast<int>(kRadiosBelowButtons + (id - kRadiosPastButtons));
  return -1;
}

BEGIN_MESSAGE_MAP(CPartListView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_COMMAND_RANGE(CPartListView::kFirstRadio, kLastRadioId, &CPartListView::OnCommandId)
END_MESSAGE_MAP()

CPartListView::~CPartListView() { Empty(); }

BOOL CPartListView::CreateView(CWnd* frame) { return CreatePopupPickerView(*this, frame, QStringLiteral(u"부서 선택")); }

int CPartListView::OnCreate(LPCREATESTRUCT cs) {
  titleFont_ = PopupPickerFont(16, FW_BOLD);
  captionFont_ = PopupPickerFont(16, FW_NORMAL);
  SetTitleFont(titleFont_);
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  CreatePopupPickerButtons(this, ok_, QStringLiteral(u"확인"), kOk, cancel_, QStringLiteral(u"취소"), kCancel, 16);
  return 0;
}

void CPartListView::AddDepartment(const CString& id, const CString& name) {
  ids_.push_back(id);
  auto radio = std::make_unique<CUSkinCheckBox>();
  const UINT radioId = RadioId(radios_.size());
  radio->Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 0, 0), this, radioId);
  radio->SetSkin(GetSkinImagePath("form_radiobtn15.png"), name, static_cast<int>(radioId), kWhite, 16, RGB(0, 0, 0));
  widest_ = std::max(widest_, radio->GetFitWidth());
  radios_.push_back(std::move(radio));
}

void CPartListView::Empty() {
  widest_ = 0;
  chosen_ = -1;
  ids_.clear();
  for (auto& radio : radios_) {
    if (radio->GetSafeHwnd() != 0) radio->DestroyWindow();
  }
  radios_.clear();
}

int CPartListView::MinimumWidth() const {
  return ok_.GetImageWidth() + cancel_.GetImageWidth() + 25;
}

CSize CPartListView::PickerSize() {
  const int width = std::max(widest_ + 20, MinimumWidth());
  const int buttonHeight = ok_.GetSafeHwnd() != 0 ? ok_.GetImageHeight() : 30;
  return CSize(width, kTitleHeight + 30 + static_cast<int>(radios_.size()) * kRowHeight + buttonHeight);
}

void CPartListView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (ok_.GetSafeHwnd() == 0) return;
  PlacePopupPickerButtons(ok_, cancel_, cx, cy, 10);
  for (size_t i = 0; i < radios_.size(); ++i) {
    radios_[i]->MoveWindow(10, kTitleHeight + 10 + kRowHeight * static_cast<int>(i), cx - 10, kRowHeight);
  }
}

void CPartListView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  DrawPopupTitleBand(dc, client.Width(), GetTitleText(), titleFont_);
}

void CPartListView::Choose(int index) {
  for (auto& radio : radios_) radio->SetCheck(BST_UNCHECKED);
  chosen_ = index;
  radios_[static_cast<size_t>(index)]->SetCheck(BST_CHECKED);
}

void CPartListView::Confirm() {
  if (chosen_ < 0 || chosen_ >= static_cast<int>(ids_.size())) {
    ShowAlertBox(QStringLiteral(u"부서를 선택하세요"), GetSafeHwnd());
    return;
  }
  CProcessor::GetInstance().Send("PartListRequest\t%s", ids_[chosen_]);
  Empty();
  CloseFrame();
}

void CPartListView::CloseFrame() { ClosePopupPickerFrame(*this); }

void CPartListView::RunCommand(UINT id) { OnCommandId(id); }

void CPartListView::OnCommandId(UINT id) {
  if (id == kOk) {
    Confirm();
  } else if (id == kCancel) {
    CloseFrame();
  } else {
    const int index = RadioIndex(id);
    if (index >= 0 && index < static_cast<int>(radios_.size())) Choose(index);
  }
}

void CPartListView::OnDestroy() {
  Empty();
  CUSkinView::OnDestroy();
}

BEGIN_MESSAGE_MAP(CPartListWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CPartListWindow::~CPartListWindow() {
  if (GetSafeHwnd() != 0) DestroyWindow();
}

BOOL CPartListWindow::Create() {
  const CRect rect(0, 0, 200, 150);
  return CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, nullptr);
}

int CPartListWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  if (!view_.CreateView(this)) return -1;
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CPartListWindow::ShowCentered(int left, int top, int right, int bottom) {
  const CSize size = view_.PickerSize();
  const int x = left + (right - left - size.cx) / 2;
  const int y = top + (bottom - top - size.cy) / 2;
  MoveWindow(x, y, size.cx, size.cy);
  view_.PostMessage(WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(size.cx - 2), static_cast<WORD>(size.cy - 2)));
  ShowWindow(SW_SHOW);
  SetForegroundWindow();
}

void CPartListWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (view_.GetSafeHwnd() != 0 && cx > 2 && cy > 2) view_.MoveWindow(1, 1, cx - 2, cy - 2);
}

void CPartListWindow::OnClose() {
  view_.Empty();
  ShowWindow(SW_HIDE);
}
