// CSelectTalkUserView: creation, the trees' copies, the tabs and their band, drawing,
// layout and its own messages (the lists' reports are CPickerViewBase's).
#include "chat/rooms/share_picker_view.h"

#include <algorithm>

#include "common/alert_box.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/skin_lookup_batch.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_helpers.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "net/directory_messages.h"
#include "org/picker_tree_messages.h"
#include "org/tree_messages.h"
#include "platform/draw/dc.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_edit_messages.h"
#include "users/pickers/picker_band.h"
#include "users/pickers/picker_search.h"
#include "users/pickers/search_type_rules.h"

BEGIN_MESSAGE_MAP(CSelectTalkUserView, CPickerViewBase)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  QV_ID_ENTRY(WM_COMMAND, 0, CSelectTalkUserView::kClose, CSelectTalkUserView::kPartInput,
              return self->OnCommandMessage(wParam, lParam);)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_VIEW_CLOSE, ID_VIEW_CLOSE, return self->OnCommandMessage(wParam, lParam);)
  ON_MESSAGE(UM_SEARCH_USER, &CSelectTalkUserView::OnSearchUser)
  ON_MESSAGE(UM_SEARCH_MAX_COUNT, &CSelectTalkUserView::OnSearchMaxCount)
  // Return in the search boxes is not taken here: the frame runs the search for a Return
  // anywhere in the picker, and a second search from the box would go out twice. The
  // lists' reports, the search's end and the type picked: CPickerViewBase.
  ON_MESSAGE(UM_SHARE_ROOM_CHOSEN, &CSelectTalkUserView::OnRoomChosen)
  ON_MESSAGE(UM_ADD_SHARE_FILE, &CSelectTalkUserView::OnAddShareFile)
  ON_MESSAGE(UM_TREE_ADD_USERS, &CSelectTalkUserView::OnAddToMyList)
END_MESSAGE_MAP()

namespace {

CString TabLabel(short tab) {
  switch (tab) {
    case kTabRooms: return QStringLiteral(u"대화");
    case kTabBuddies: return QStringLiteral(u"내목록");
    case kTabOrganization: return QStringLiteral(u"조직도");
    case kTabSearch: return QStringLiteral(u"검색");
    case kTabAgency: return QStringLiteral(u"부서그룹");
    default: return CString();
  }
}

CUFont* FaceFont(int size, int weight) {
  return GETSINGLE(CGdiMgr).GetFont(size, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0x20,
                                    qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

}  // namespace

bool InformationBarrierOn() { return CDBEmulator::GetInstance().GetConfigValue("CHINESS_WALL") == QLatin1String("Y"); }

CSelectTalkUserView::CSelectTalkUserView() {
  if (InformationBarrierOn()) currentTab_ = kTabBuddies;
}
CSelectTalkUserView::~CSelectTalkUserView() = default;

BOOL CSelectTalkUserView::CreatePickerView(const RECT& rect, const CString& item, const CString& sourceKey,
                                           CWnd* parent, CWnd* owner, COLORREF background, const CString& title,
                                           int mode) {
  owner_ = owner;
  frame_ = parent;
  title_ = title;
  mode_ = mode;
  shareItems_.push_back(item);
  sourceKey_ = sourceKey;
  return CreateView(rect, parent, background, 1, 1);
}

CUSkinButton& CSelectTalkUserView::Button(UINT id) {
  switch (id) {
    case kClose: return close_;
    case kOneToOne: return oneToOne_;
    case kGroup: return group_;
    case kCancel: return cancel_;
    case kDeleteAll: return deleteAll_;
    case kSearch: return search_;
    case kSecondSearch: EnsureSecondSearch(); return secondSearch_;
    case kOk: EnsureRoomTab(); return ok_;
    case kRoomCancel: EnsureRoomTab(); return roomCancel_;
    default: return note_;
  }
}

// ---- creation ----

int CSelectTalkUserView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  agencyFlag_ = ReadSetting("TREE", "USE_AGENCY_GROUP_LIST_VIEW", "Client.ini", "N") == QLatin1String("Y");
  titleFont_ = FaceFont(18, 400);
  CreateControls();
  CreateLists();
  treeSources_.CopyFromUsersTab(buddyParts_, buddyUsers_);
  currentTab_ = -1;
  SelectTab(FirstTab());
  if (currentTab_ == kTabSearch) searchEdit_.SetFocus();
  RegisterWindowHandle(RegisteredWindow::kSharePicker, GetSafeHwnd());
  SetImeNativeMode(&searchEdit_);
  return 0;
}

void CSelectTalkUserView::CreateSearchInputs(DWORD shown, const CRect& none, COLORREF back) {
  searchEdit_.Create(shown, none, this, kSearchEdit);
  searchEdit_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                         GetSkinImagePath("form_input_disable.png"), back, RGB(0, 0, 0), 16, 0, FALSE,
                         QStringLiteral(u"검색어 입력"), RGB(0x99, 0x99, 0x99), 255, 1, FALSE, back, FALSE);
  partInputBack_ = back;
  if (Switches().multiSearch.load() != 0) EnsurePartInput();
}

// The department input shows only in the multi-field search: without it the input is
// made when the switch first asks for it.
void CSelectTalkUserView::EnsurePartInput() {
  if (partInput_.GetSafeHwnd() != 0 || GetSafeHwnd() == 0) return;
  const COLORREF back = partInputBack_;
  partInput_.Create(WS_CHILD, CRect(0, 0, 0, 0), this, kPartInput);
  partInput_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                        GetSkinImagePath("form_input_disable.png"), back, RGB(0, 0, 0), 16, 0, FALSE, CString(),
                        RGB(0x99, 0x99, 0x99), 255, 1, FALSE, back, FALSE);
  CRect client;
  GetClientRect(&client);
  if (group_.GetSafeHwnd() != 0) LayoutControls(client.Width(), client.Height());
}

// The second search button never shows on its own: it is made when asked for, in the
// enabled state the searches gave it meanwhile.
void CSelectTalkUserView::EnsureSecondSearch() {
  if (secondSearch_.GetSafeHwnd() != 0 || GetSafeHwnd() == 0) return;
  const DWORD disabled = secondSearch_.IsWindowEnabled() ? 0 : WS_DISABLED;
  secondSearch_.Create(QStringLiteral(u"검색"), WS_CHILD | disabled, CRect(0, 0, 0, 0), this, kSecondSearch);
  secondSearch_.SetSkin(GetSkinImagePath("form_btn_search_active.png"), RGB(255, 255, 255), RGB(255, 255, 255), 16,
                        TRUE);
}

void CSelectTalkUserView::CreateControls() {
  const DWORD shown = WS_CHILD | WS_VISIBLE;
  const CRect none(0, 0, 0, 0);
  const COLORREF white = RGB(255, 255, 255);
  // The blue (and the second generation's grey) buttons write in the skin's button text colour.
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  close_.Create(CString(), shown, none, this, kClose);
  close_.SetSkin(GetSkinImagePath("chat_btn_close.png"), white, RGB(0, 0, 0), 16, TRUE);
  SetToolTipText(&close_, Text("ST_TOOLTIP_CLOSE", u"닫기"));
  oneToOne_.Create(Text("ST_INDIVIDUAL_TALK_TITLE", u"개별대화"), shown, none, this, kOneToOne);
  oneToOne_.SetSkin(GetSkinImagePath("form_btn_blue.png"), white, buttonText, 16, TRUE);
  group_.Create(Text("ST_GROUP_TALK_TITLE", u"단체대화"), shown, none, this, kGroup);
  group_.SetSkin(GetSkinImagePath("form_btn_blue.png"), white, buttonText, 16, TRUE);
  cancel_.Create(QStringLiteral(u"취소"), shown, none, this, kCancel);
  cancel_.SetSkin(GetSkinImagePath("form_btn_white.png"), white, RGB(0x33, 0x33, 0x33), 16, TRUE);
  deleteAll_.Create(CString(), shown, none, this, kDeleteAll);
  deleteAll_.SetSkin(GetSkinImagePath("btn_circle_del_all.png"), white, RGB(0, 0, 0), 16, TRUE);
  SetToolTipText(&deleteAll_, QStringLiteral(u"전체 삭제"));
  CreateSearchInputs(shown, none, white);
  search_.Create(QStringLiteral(u"검색"), shown, none, this, kSearch);
  search_.SetSkin(GetSkinImagePath("form_btn_search_normal.png"), white, RGB(0x66, 0x66, 0x66), 16, TRUE);
  typeBox_.Create(shown, none, this, kSearchType);
  typeBox_.CreateCombo(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                       GetSkinImagePath("form_select_box_disable.png"), white, RGB(0x33, 0x33, 0x33), 15, 0,
                       CString(), RGB(0x99, 0x99, 0x99), 100, 1, white);
  typeBox_.SetEditable(FALSE);

  // The search types: ADD_SEARCH_TYPE "label|value#..." or the built-in table.
  const SEARCH_TYPES types = ReadSearchTypes();
  typeNames_ = types.names;
  typeValues_ = types.values;
  typeBox_.SetItems(typeNames_);
  typeBox_.SetText(typeNames_.value(DefaultSearchTypePosition(static_cast<int>(typeNames_.size()))));
}

void CSelectTalkUserView::CreateLists() {
  const CRect none(0, 0, 0, 0);
  const BOOL groupTick = ReadIniCached("CLIENT", "USE_GROUP_SELECTABLE", "Client.ini", "Y") == QLatin1String("Y");
  auto results = std::make_unique<CSearchResultCheckBox>();
  results->Create(QStringLiteral(u"검색 결과 리스트"), none, this, kResults, RGB(255, 255, 255),
                  CString("scrollbar_white.png"), TRUE, FALSE, FALSE, TRUE, 16);
  results->OnInitialUpdate();
  results_ = std::move(results);
  auto picked = std::make_unique<CSelectedUserList>();
  picked->Create(QStringLiteral(u"선택된 사용자 리스트"), none, this, kPicked, RGB(255, 255, 255),
                 CString("scrollbar_white.png"), TRUE, FALSE, FALSE, FALSE, 16);
  picked->OnInitialUpdate();
  picked_ = std::move(picked);
  CCheckedSearchList& shared = *results_;
  const auto makeTree = [&](CUTreeCtrl& tree, UINT id, const CString& kind, BOOL ticks) {
    tree.CreateTree(none, this, id, RGB(255, 255, 255), CString("scrollbar_white.png"), FALSE, 0, kind,
                    ticks);
    tree.SetOwnerLists(&shared.CheckedIds(), &shared.CheckedNames(), &shared.CheckedFlags());
    tree.OnInitialUpdate();
  };
  makeTree(orgTree_, kOrgTree, "part", groupTick);
  if (agencyFlag_) makeTree(agencyTree_, kOrgTree, "agency_group", TRUE);
}

// The room tab's list and buttons are made when the tab is first shown (or asked
// for): the list takes its snapshot of the rooms then.
void CSelectTalkUserView::CreateRoomTab() {
  const CRect none(0, 0, 0, 0);
  const COLORREF white = RGB(255, 255, 255);
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  ok_.Create(Text("ST_OK", u"확인"), WS_CHILD, none, this, kOk);
  ok_.SetSkin(GetSkinImagePath("form_btn_blue.png"), white, buttonText, 16, TRUE);
  roomCancel_.Create(QStringLiteral(u"취소"), WS_CHILD, none, this, kRoomCancel);
  roomCancel_.SetSkin(GetSkinImagePath("form_btn_white.png"), white, RGB(0x33, 0x33, 0x33), 16, TRUE);
  rooms_.Create(QStringLiteral(u"방 목록"), none, this, kRooms, white, CString("scrollbar_white.png"), FALSE, FALSE,
                FALSE, FALSE, 16);
  rooms_.OnInitialUpdate();
}

void CSelectTalkUserView::CreateBuddyTree() {
  const BOOL groupTick = ReadIniCached("CLIENT", "USE_GROUP_SELECTABLE", "Client.ini", "Y") == QLatin1String("Y");
  buddyTree_.CreateTree(CRect(0, 0, 0, 0), this, kBuddyTree, RGB(255, 255, 255), CString("scrollbar_white.png"),
                        FALSE, 0, "group", groupTick);
  buddyTree_.SetOwnerLists(&results_->CheckedIds(), &results_->CheckedNames(), &results_->CheckedFlags());
  buddyTree_.OnInitialUpdate();
}

void CSelectTalkUserView::EnsureBuddyTree() {
  if (buddyTreeMade_ || GetSafeHwnd() == 0) return;
  buddyTreeMade_ = true;
  const qv::SkinLookupBatch batch;
  CreateBuddyTree();
  buddyTree_.GetPartArray() = std::move(buddyParts_);
  buddyTree_.GetUserArray() = std::move(buddyUsers_);
  CRect client;
  GetClientRect(&client);
  if (group_.GetSafeHwnd() != 0) LayoutControls(client.Width(), client.Height());
}

void CSelectTalkUserView::EnsureRoomTab() {
  if (roomTabMade_ || GetSafeHwnd() == 0) return;
  roomTabMade_ = true;
  const qv::SkinLookupBatch batch;
  CreateRoomTab();
  CRect client;
  GetClientRect(&client);
  if (group_.GetSafeHwnd() != 0) LayoutControls(client.Width(), client.Height());
}

CSelectableRoomList& CSelectTalkUserView::RoomList() {
  EnsureRoomTab();
  return rooms_;
}

// ---- the trees: copies of the users tab's ----

void CSelectTalkUserView::ShowTreeRows(CUTreeCtrl* tree) {
  if (tree != nullptr) treeSources_.ShowRows(tree);
}

void CSelectTalkUserView::OnDestroy() {
  treeSources_.Unlink();
  // A desktop file arriving from now on opens a new picker instead of going here.
  if (RegisteredWindowHandle(RegisteredWindow::kSharePicker) == GetSafeHwnd())
    RegisterWindowHandle(RegisteredWindow::kSharePicker, 0);
  CUSkinView::OnDestroy();
  KillTimer(kSearchTimer);
}

// ---- tabs ----

std::vector<CWnd*> CSelectTalkUserView::AllControls() {
  std::vector<CWnd*> all{&oneToOne_, &group_, &cancel_, &deleteAll_, &searchEdit_, &partInput_, &search_,
                         &typeBox_, &ok_, &roomCancel_, &note_, results_.get(), picked_.get(), &rooms_,
                         &buddyTree_, &orgTree_};
  if (agencyTree_.GetSafeHwnd() != 0) all.push_back(&agencyTree_);
  return all;
}

std::vector<CWnd*> CSelectTalkUserView::TabControls(short tab) {
  const std::vector<CWnd*> userButtons{picked_.get(), &oneToOne_, &group_, &cancel_, &deleteAll_};
  std::vector<CWnd*> shown;
  switch (tab) {
    case kTabRooms: return {&rooms_, &ok_, &roomCancel_};
    case kTabBuddies: shown = {&buddyTree_}; break;
    case kTabOrganization: shown = {&orgTree_}; break;
    case kTabAgency: shown = {&agencyTree_}; break;
    case kTabSearch:
      shown = {&searchEdit_, &search_, &typeBox_, results_.get()};
      if (Switches().multiSearch.load() != 0) {
        EnsurePartInput();
        shown.push_back(&partInput_);
      }
      break;
    default: break;
  }
  shown.insert(shown.end(), userButtons.begin(), userButtons.end());
  return shown;
}

short CSelectTalkUserView::FirstTab() const {
  const CString value = ReadIniCached("CLIENT", "SELECT_TALK_USER_VIEW_FIRST_TAB", "Client.ini", CString());
  short tab = 0;
  if (value == QLatin1String("0")) tab = kTabRooms;
  if (value == QLatin1String("1")) tab = kTabBuddies;
  if (value == QLatin1String("2")) tab = agencyFlag_ ? kTabAgency : kTabOrganization;
  if (value == QLatin1String("3") && agencyFlag_) tab = kTabOrganization;
  if (tab == 0) tab = IsMyUserClassFcOrFm() != 0 ? kTabBuddies : kTabSearch;
  if (tab == kTabRooms && InformationBarrierOn()) tab = kTabBuddies;
  return tab;
}

void CSelectTalkUserView::SelectTab(short tab) {
  if ((tab == kTabOrganization || tab == kTabSearch) && IsMyUserClassFcOrFm() != 0) {
    ShowAlertBox(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."), GetSafeHwnd());
    return;
  }
  if (tab == kTabRooms && InformationBarrierOn()) return;
  if (tab == kTabAgency && !agencyFlag_) return;
  currentTab_ = tab;
  if (tab == kTabRooms) EnsureRoomTab();
  if (tab == kTabBuddies) EnsureBuddyTree();
  const std::vector<CWnd*> shown = TabControls(tab);
  ShowTreeRows(TabTree(tab));
  for (CWnd* control : AllControls()) {
    if (control == nullptr || control->GetSafeHwnd() == 0) continue;
    const bool visible = std::find(shown.begin(), shown.end(), control) != shown.end();
    control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
  }
  CWnd* focus = tab == kTabRooms ? static_cast<CWnd*>(&rooms_)
                : tab == kTabBuddies ? static_cast<CWnd*>(&buddyTree_)
                : tab == kTabOrganization ? static_cast<CWnd*>(&orgTree_)
                : tab == kTabAgency ? static_cast<CWnd*>(&agencyTree_)
                : static_cast<CWnd*>(results_.get());
  if (focus != nullptr && focus->GetSafeHwnd() != 0) focus->SetFocus();
  Invalidate(FALSE);
}

CUTreeCtrl* CSelectTalkUserView::TabTree(short tab) {
  switch (tab) {
    case kTabBuddies: return &buddyTree_;
    case kTabOrganization: return &orgTree_;
    case kTabAgency: return &agencyTree_;
    default: return nullptr;
  }
}

std::vector<short> CSelectTalkUserView::BandTabs() const {
  std::vector<short> tabs;
  if (!InformationBarrierOn()) tabs.push_back(kTabRooms);
  tabs.push_back(kTabBuddies);
  if (agencyFlag_) tabs.push_back(kTabAgency);
  tabs.push_back(kTabOrganization);
  tabs.push_back(kTabSearch);
  return tabs;
}

// The band's tabs share the client width; the last one reaches the right edge.
CRect CSelectTalkUserView::TabRect(int index) const {
  CRect client;
  GetClientRect(&client);
  const std::vector<short> tabs = BandTabs();
  const int count = static_cast<int>(tabs.size());
  const int width = client.Width() / std::max(1, count);
  const int right = index == count - 1 ? client.Width() : (index + 1) * width;
  return CRect(index * width, BandTop(), right, 72);
}

short CSelectTalkUserView::TabAt(int x) const {
  const std::vector<short> tabs = BandTabs();
  const int count = static_cast<int>(tabs.size());
  const int slot = PickerBandSlotAt(x, TabRect(0).Width(), count, TabRect(count - 1).right);
  return slot >= 0 ? tabs[static_cast<size_t>(slot)] : short(-1);
}

void CSelectTalkUserView::OnLButtonDown(UINT flags, CPoint point) {
  if (point.y >= 34 && point.y <= 72) {
    ::SetCursor(LoadCursor(nullptr, IDC_HAND));
    pressedTab_ = TabAt(point.x);
    return;
  }
  pressedTab_ = -1;
  CUSkinView::OnLButtonDown(flags, point);
}

void CSelectTalkUserView::OnLButtonUp(UINT, CPoint point) {
  if (point.y >= 34 && point.y <= 72 && pressedTab_ > 0 && TabAt(point.x) == pressedTab_) SelectTab(pressedTab_);
  pressedTab_ = -1;
}

void CSelectTalkUserView::OnMouseMove(UINT, CPoint point) {
  if (point.y >= 34 && point.y <= 72) ::SetCursor(LoadCursor(nullptr, IDC_HAND));
}

// ---- drawing ----

void CSelectTalkUserView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  const int W = client.Width(), H = client.Height();
  dc->SetBkMode(TRANSPARENT);
  CFont* previous = dc->SelectObject(titleFont_);
  dc->SetTextColor(RGB(0x33, 0x33, 0x33));
  CRect titleBox(0, 0, W, 34);
  dc->DrawText(title_.isEmpty() ? QStringLiteral(u"사용자 추가") : title_, &titleBox,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->FillSolidRect(0, 34, W, 1, kPickerLine);
  dc->FillSolidRect(0, 35, W, 37, kPickerBand);
  const std::vector<short> tabs = BandTabs();
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    const short tab = tabs[static_cast<size_t>(i)];
    CRect rect = TabRect(i);
    if (tab == currentTab_) {
      dc->FillSolidRect(rect.left, 35, rect.Width() + 1, 38, RGB(255, 255, 255));
      dc->FillSolidRect(rect.left, 35, 1, 37, kPickerLine);
      dc->FillSolidRect(rect.right, 35, 1, 37, kPickerLine);
    } else {
      dc->FillSolidRect(rect.left, 72, rect.Width(), 1, kPickerLine);
    }
    dc->SetTextColor(tab == currentTab_ ? kPickerCurrentLabel : kPickerOtherLabel);
    CRect label(rect.left, 35, rect.right, 72);
    dc->DrawText(TabLabel(tab), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  dc->SelectObject(previous);
  if (currentTab_ != kTabRooms) {
    if (currentTab_ == kTabSearch) {
      dc->FillSolidRect(0, 112, W, 1, kPickerLine);
    } else {
      dc->FillSolidRect(W - 160, 112, 160, 1, kPickerLine);
    }
    dc->FillSolidRect(W - 160, 78, 1, std::max(0, H - 51 - 78), kPickerLine);
  }
  dc->FillSolidRect(0, 77, W, 1, kPickerLine);
  dc->FillSolidRect(0, H - 51, W, 1, kPickerLine);
}

// ---- layout ----

void CSelectTalkUserView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (close_.GetSafeHwnd() != 0) LayoutControls(cx, cy);
}

void CSelectTalkUserView::LayoutControls(int W, int H) {
  close_.MoveWindow(W - 27, 7, 20, 20, TRUE);
  const bool multi = Switches().multiSearch.load() != 0;
  const bool total = Switches().useTotalSearch.load() != 0;
  int offset = 0;
  if (multi) {
    partInput_.MoveWindow(10, 82, 70, 26, TRUE);
    offset = 75;
  }
  int next = 80;
  if (total) {
    typeBox_.MoveWindow(offset + 10, 82, 70, 26, TRUE);
    next = offset + 80;
  } else if (multi) {
    typeBox_.MoveWindow(85, 82, 90, 26, TRUE);
    next = 175;
  } else {
    typeBox_.MoveWindow(10, 82, 70, 26, TRUE);
  }
  search_.MoveWindow(W - 211, 82, search_.GetImageWidth(), search_.GetImageHeight(), TRUE);
  searchEdit_.MoveWindow(next + 5, 82, std::max(0, W - 216 - next), 26, TRUE);
  deleteAll_.MoveWindow(W - 27, 86, 18, 18, TRUE);
  results_->MoveWindow(0, 113, W - 160, H - 164, TRUE);
  picked_->MoveWindow(W - 159, 113, 159, H - 164, TRUE);
  for (CUTreeCtrl* tree : {&buddyTree_, &orgTree_, &agencyTree_})
    if (tree->GetSafeHwnd() != 0) tree->MoveWindow(0, 78, W - 160, H - 129, TRUE);
  rooms_.MoveWindow(0, 74, W, H - 125, TRUE);
  oneToOne_.MoveWindow(W / 2 - 100, H - 40, 60, 30, TRUE);
  group_.MoveWindow(W / 2 - 30, H - 40, 60, 30, TRUE);
  cancel_.MoveWindow(W / 2 + 40, H - 40, 60, 30, TRUE);
  ok_.MoveWindow(W / 2 - 65, H - 40, 60, 30, TRUE);
  roomCancel_.MoveWindow(W / 2 + 5, H - 40, 60, 30, TRUE);
}

// ---- what the lists report ----

LRESULT CSelectTalkUserView::OnRoomChosen(WPARAM wParam, LPARAM) {
  EndWithRoom(qv::TakePostedValue<CString>(wParam), true);
  return 0;
}

LRESULT CSelectTalkUserView::OnAddShareFile(WPARAM wParam, LPARAM lParam) {
  const CString path = qv::TakePostedValue<CString>(lParam);
  if (wParam == 1) shareItems_.push_back(path);
  return 0;
}

// "내목록 추가" of a results row: the buddy list is the users tab's, which the main view
// passes it on to; the users' record goes with the message, or is freed here.
LRESULT CSelectTalkUserView::OnAddToMyList(WPARAM wParam, LPARAM) {
  qv::PostOwned(GetMainViewWindow(), UM_TREE_ADD_USERS, qv::TakePosted<UserIdsAndNames>(wParam));
  return 0;
}

// ---- keys ----

BOOL CSelectTalkUserView::PreTranslateMessage(MSG* msg) { return CUSkinView::PreTranslateMessage(msg); }
