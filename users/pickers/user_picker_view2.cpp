// CSelectUserView2: the second generation's differences from the first: its own
// title bar, three tabs over the whole width, the second-generation lists, no proxy
// receiver or strip options, its layout, painting and delete-all rules, and the
// search rows naming a user whose details are not public by the name and "****".
#include <algorithm>

#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/draw/dc.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "users/pickers/picker_band.h"
#include "users/pickers/user_picker_view.h"

namespace {

constexpr COLORREF kBlue = RGB(0x00, 0x75, 0xCB);
constexpr COLORREF kGreyLabel = RGB(0x88, 0x88, 0x88);
constexpr COLORREF kFrameLine = RGB(0xE7, 0xEB, 0xEE);

}  // namespace

// The request's last three values (strip options and proxy receiver) do not apply.
BOOL CSelectUserView2::SetRequest(const RECT& rect, CWnd* frame, const SELECT_USER_REQUEST& request) {
  SELECT_USER_REQUEST kept = request;
  kept.stripRuleBits = 0;
  kept.stripAllRemovable = 0;
  kept.proxyReceiver = 0;
  SetTitleText(request.title.isEmpty() ? Text("ST_ADD_USER_TITLE", u"사용자 추가") : request.title);
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_CLOSE);
  SetTitleButtonImages(CString(), CString(), CString(), CString("pop_btn_top_close.png"));
  return CSelectUserView::SetRequest(rect, frame, kept);
}

int CSelectUserView2::BandRight() const {
  CRect client;
  GetClientRect(&client);
  return client.Width();
}

void CSelectUserView2::CreateLists() {
  const COLORREF white = RGB(255, 255, 255);
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  // The title bar's button closes; the buttons wear the pop-up pictures.
  close_.ShowWindow(SW_HIDE);
  ok_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), white, buttonText, 16, TRUE);
  cancel_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), white, buttonText, 16, TRUE);
  deleteAll_.SetSkin(GetSkinImagePath("pop_btn_delete_all.png"), white, RGB(0, 0, 0), 16, TRUE);
  const CRect none(0, 0, 0, 0);
  auto results = std::make_unique<CSearchResultCheckBox2>();
  results->protectOwnEntry = request_.groupRoomRule;
  results->Create(QStringLiteral(u"검색 결과 리스트"), none, this, kResults, white, CString("scrollbar_alpha.png"),
                  TRUE, FALSE, FALSE, TRUE, 16);
  results->OnInitialUpdate();
  results_ = std::move(results);
  auto picked = std::make_unique<CSelectedUserList2>();
  picked->Create(QStringLiteral(u"선택된 사용자 리스트"), none, this, kPicked, white, CString("scrollbar_alpha.png"),
                 TRUE, FALSE, FALSE, FALSE, 16);
  picked->OnInitialUpdate();
  picked_ = std::move(picked);
  const CString scrollBar("scrollbar_alpha.png");
  MakeTree(buddyTree_, kBuddyTree, "group", FALSE, scrollBar);
  MakeTree(orgTree_, kOrgTree, "part", FALSE, scrollBar);
}

void CSelectUserView2::LayoutControls(int cx, int cy) {
  const bool searchTab = currentTab_ == kPickSearch;
  partInput_.MoveWindow(10, 120, 70, 26, TRUE);
  searchEdit_.MoveWindow(20, 95, std::max(0, cx - 40), 30, TRUE);
  const int okWidth = ok_.GetImageWidth(), okHeight = ok_.GetImageHeight();
  ok_.MoveWindow(cx / 2 - 3 - okWidth, cy - 20 - okHeight, okWidth, okHeight, TRUE);
  cancel_.MoveWindow(cx / 2 + 2, cy - 20 - cancel_.GetImageHeight(), cancel_.GetImageWidth(),
                     cancel_.GetImageHeight(), TRUE);
  const int dw = deleteAll_.GetImageWidth(), dh = deleteAll_.GetImageHeight();
  deleteAll_.MoveWindow(cx - 30 - dw, searchTab ? 142 : 103, dw, dh, TRUE);
  results_->MoveWindow(21, 135, cx - 168, cy - 217, TRUE);
  for (CUTreeCtrl* tree : {&buddyTree_, &orgTree_}) tree->MoveWindow(21, 96, cx - 168, cy - 168, TRUE);
  if (searchTab) {
    picked_->MoveWindow(cx - 146, 165, 125, cy - 237, TRUE);
  } else {
    picked_->MoveWindow(cx - 146, 126, 125, cy - 198, TRUE);
  }
}

void CSelectUserView2::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  DrawTitleBar(dc, graphics);
  CRect client;
  GetClientRect(&client);
  const int cx = client.Width(), cy = client.Height();
  dc->FillSolidRect(0, 74, cx, 1, kPickerLine);
  dc->SetBkMode(TRANSPARENT);
  CFont* previous = dc->SelectObject(tabFont_);
  const std::vector<short> tabs = BandTabs();
  const int slot = cx / static_cast<int>(tabs.size());
  static const char16_t* const kLabels[] = {u"내목록", u"조직도", u"검색"};
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    const bool current = tabs[static_cast<size_t>(i)] == currentTab_;
    CRect label(i * slot, 35, (i + 1) * slot, 72);
    if (current) dc->FillSolidRect(label.left, 73, slot, 2, kBlue);
    dc->SetTextColor(current ? kBlue : kGreyLabel);
    dc->DrawText(QString::fromUtf16(kLabels[i]), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SelectObject(previous);
  const int top = currentTab_ == kPickSearch ? 134 : 95;
  CPen pen(PS_SOLID, 1, kFrameLine);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
  dc->RoundRect(20, top, cx - 20, cy - 70, 15, 15);
  dc->SelectObject(oldBrush);
  dc->FillSolidRect(cx - 147, top, 1, std::max(0, cy - 70 - top), kFrameLine);
  dc->SelectObject(oldPen);
}

// A user whose details are not public shows the name and "****" in place of the
// second part; the strip keeps the name the check carries.
void CSelectUserView2::AddSearchRow(const User& user) {
  const QStringList parts = user.info.split(QLatin1Char('#'));
  CString second = parts.value(1);
  if (CDBEmulator::GetInstance().GetUserInfoPublic(user.id) == 0 && !second.isEmpty()) second = "****";
  auto* results = static_cast<CSearchResultCheckBox2*>(results_.get());
  results->SetSearchKeyword(searchEdit_.GetText());
  results->AddUserRow(user.id, parts.value(0) + "#" + second, user.tooltip, user.mobileStatus, user.phoneStatus,
                   searchEdit_.GetText());
}

// Unsorted: the rows stay in the order they came.
void CSelectUserView2::FinishSearch(bool ended) {
  (void)ended;
  KillTimer(kSearchTimer);
  const bool wasSearching = searching_;
  searching_ = false;
  results_->HideLoading();
  results_->RequestRedraw(FALSE);
  if (wasSearching && results_->GetRowCount() == 0)
    ShowAlertBox(QStringLiteral(u"검색 결과가 없습니다."), AlertOwner());
}

// With the group-room rule every entry but the signed-in user's goes; without it the
// leading run of presets stays and everything after it goes. Each removed entry's
// check is dropped by its id.
void CSelectUserView2::DeleteAll() {
  const CString me = GetMyUserId();
  int keepUntil = 0;
  while (keepUntil < picked_->GetRowCount() &&
         picked_->GetItemText(keepUntil, CPickedUserStrip::kCellState) == QLatin1String("0"))
    ++keepUntil;
  for (int row = picked_->GetRowCount() - 1; row >= 0; --row) {
    const CString id = picked_->GetItemText(row, CPickedUserStrip::kCellId);
    const bool removed = request_.groupRoomRule != 0 ? !IsSameUserId(id, me) : row >= keepUntil;
    if (!removed) continue;
    picked_->RemoveUserRow(id, FALSE);
    results_->RemoveChecked(id, FALSE);
  }
  results_->RequestRedraw(FALSE);
  RepaintListsAfterDelete();
}
