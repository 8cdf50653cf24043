// CSelectUserView: creation, the presets, the trees' copies, the tabs and their band,
// the function keys, painting, layout, its own rules for ticks (a proxy receiver, the
// count) and delete all; the lists' other reports are CPickerViewBase's.
#include "users/pickers/user_picker_view.h"

#include <algorithm>

#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_helpers.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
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
#include "ui/skin/skin_image.h"
#include "ui/skin/skin_edit_messages.h"
#include "users/pickers/picker_band.h"

// Builds the picker's window, switches its tabs, paints the parts around the lists and lays
// everything out. Creation reads the stored request, makes the controls and lists, enters the
// presets and only then opens a tab. Band clicks, function keys and the opening tab all go through
// SelectTab, which may refuse and otherwise decides what shows. Checks live in arrays the result
// list shares with the trees, picks in the strip, so a change to one has to be matched in the
// other. Painting, hit tests and layout each work from the same fixed offsets.
BEGIN_MESSAGE_MAP(CSelectUserView, CPickerViewBase)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  QV_ID_ENTRY(WM_COMMAND, 0, CSelectUserView::kClose, CSelectUserView::kSecondSearch,
              return self->OnCommandMessage(wParam, lParam);)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_VIEW_CLOSE, ID_VIEW_CLOSE, return self->OnCommandMessage(wParam, lParam);)
  ON_MESSAGE(UM_SEARCH_USER, &CSelectUserView::OnSearchUser)
  ON_MESSAGE(UM_SEARCH_MAX_COUNT, &CSelectUserView::OnSearchMaxCount)
  ON_MESSAGE(UM_EDIT_ENTER, &CSelectUserView::OnEditEnter)
  // The lists' reports, the search's end and the type picked: CPickerViewBase.
END_MESSAGE_MAP()

namespace {

// Painting and the mouse handlers share these client rows. LayoutControls writes its own numbers:
// the trees start at 73, just below the line painted at kBandBottom, so moving the band means
// changing both places.
constexpr int kBandTop = 35, kBandBottom = 72;

CString TabLabel(short tab) {
  switch (tab) {
    case kPickBuddies: return QStringLiteral(u"내목록");
    case kPickOrganization: return QStringLiteral(u"조직도");
    case kPickSearch: return QStringLiteral(u"검색");
    case kPickAgency: return QStringLiteral(u"부서그룹");
    default: return CString();
  }
}

// Unlike TabLabel, which returns an empty text for an unknown tab, this falls back to the agency
// group's sentence, so a new tab needs its own case here.
const char* SpokenTabText(short tab) {
  switch (tab) {
    case kPickBuddies: return "내목록 탭이 선택됨";
    case kPickOrganization: return "조직도 탭이 선택됨";
    case kPickSearch: return "검색 탭이 선택됨";
    default: return "부서그룹 탭이 선택됨";
  }
}

CUFont* FaceFont(int size, int weight) {
  return GETSINGLE(CGdiMgr).GetFont(size, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0x20,
                                    qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// Split at "," keeping the pieces between separators even when empty; an empty text
// gives no piece.
CStringArray PresetPieces(const CString& text) {
  // Splitting an empty text would give one empty piece, and EnterPresets would then add a user
  // without an id. Empty pieces inside a text do stay, because ids and names are matched by index:
  // "Kim,,Lee" has to remain three pieces.
  if (text.isEmpty()) return {};
  return text.split(QLatin1Char(','));
}

// The name is the part of the cached details before the first "#": "Kim#Sales" gives "Kim". An id
// the cache does not know, or details with an empty first part, give the id itself, so the strip
// has something to show.
CString CachedNameOr(const CString& id) {
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  if (user == nullptr) return id;
  const CString name = user->info.section(QLatin1Char('#'), 0, 0);
  return name.isEmpty() ? id : name;
}

}  // namespace

CSelectUserView::CSelectUserView() = default;
CSelectUserView::~CSelectUserView() = default;

BOOL CSelectUserView::SetRequest(const RECT& rect, CWnd* frame, const SELECT_USER_REQUEST& request) {
  // The request and the frame are stored before CreateView, because OnCreate runs while the window
  // is being made and already needs the presets, the rules and the owner for alerts.
  request_ = request;
  frame_ = frame;
  return CreateView(rect, frame, RGB(255, 255, 255), 1, 1);
}

// An id without its own case, kSearch included, gives the search button, so the reference is valid
// for any id. A new button has to get a case, or its callers would work on the search button.
CUSkinButton& CSelectUserView::Button(UINT id) {
  switch (id) {
    case kClose: return close_;
    case kOk: return ok_;
    case kCancel: return cancel_;
    case kDeleteAll: return deleteAll_;
    case kSecondSearch: return secondSearch_;
    default: return search_;
  }
}

// ---- creation ----

int CSelectUserView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  // Settled before CreateLists, which makes the agency tree only when this is on, and before
  // FirstTab and BandTabs, which count tabs by it.
  agencyTabOn_ = !IsSecondGeneration() &&
                 ReadSetting("TREE", "USE_AGENCY_GROUP_LIST_VIEW", "Client.ini", "N") == QLatin1String("Y");
  titleFont_ = FaceFont(18, 400);
  tabFont_ = FaceFont(15, 400);
  countFont_ = FaceFont(15, 700);
  CreateControls();
  CreateLists();
  // The sources have to be filled before the first SelectTab, which asks them to show a tree's
  // rows.
  treeSources_.CopyFromUsersTab(buddyTree_.GetPartArray(), buddyTree_.GetUserArray());
  EnterPresets();
  // Taken after EnterPresets, so the first number painted already includes the presets.
  if (CountShown()) countText_ = QString::number(picked_->GetRowCount());
  // -1 means no tab yet. SelectTab leaves it alone when it refuses, which is how the check below
  // learns that another tab has to be opened.
  currentTab_ = -1;
  const short first = FirstTab();
  SelectTab(first);
  // A refused first tab (a class without the chart or the search) leaves my list.
  if (currentTab_ == -1) SelectTab(kPickBuddies);
  if (currentTab_ == kPickSearch) searchEdit_.SetFocus();
  SetImeNativeMode(&searchEdit_);
  SetTimer(kHintTimer, kHintDelayMs);
  return 0;
}

void CSelectUserView::CreateControls() {
  const DWORD shown = WS_CHILD | WS_VISIBLE;
  // Controls start with an empty rectangle and get their places from LayoutControls. Those of the
  // search tab are also made without WS_VISIBLE, so that they stay hidden until SelectTab shows
  // them.
  const CRect none(0, 0, 0, 0);
  const COLORREF white = RGB(255, 255, 255);
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  close_.Create(CString(), shown, none, this, kClose);
  close_.SetSkin(GetSkinImagePath("chat_btn_close.png"), white, RGB(0, 0, 0), 16, TRUE);
  SetToolTipText(&close_, Text("ST_TOOLTIP_CLOSE", u"닫기"));
  ok_.Create(Text("ST_OK", u"확인"), shown, none, this, kOk);
  ok_.SetSkin(GetSkinImagePath("form_btn_blue.png"), white, buttonText, 16, TRUE);
  cancel_.Create(QStringLiteral(u"취소"), shown, none, this, kCancel);
  cancel_.SetSkin(GetSkinImagePath("form_btn_white.png"), white, RGB(0x33, 0x33, 0x33), 16, TRUE);
  deleteAll_.Create(CString(), shown, none, this, kDeleteAll);
  deleteAll_.SetSkin(GetSkinImagePath("btn_circle_del_all.png"), RGB(0xF2, 0xF2, 0xF2), RGB(0, 0, 0), 16, TRUE);
  SetToolTipText(&deleteAll_, QStringLiteral(u"전체 삭제"));
  searchEdit_.Create(WS_CHILD, none, this, kSearchEdit);
  searchEdit_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                         GetSkinImagePath("form_input_disable.png"), white, RGB(0, 0, 0), 16, 0, FALSE,
                         QStringLiteral(u"검색어 입력"), RGB(0x99, 0x99, 0x99), 255, 1, FALSE, white, FALSE);
  partInput_.Create(WS_CHILD, none, this, kPartInput);
  partInput_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                        GetSkinImagePath("form_input_disable.png"), white, RGB(0, 0, 0), 16, 0, FALSE,
                        GetPartSearchHint(),
                        RGB(0x99, 0x99, 0x99), 255, 1, FALSE, white, FALSE);
  search_.Create(QStringLiteral(u"검색"), WS_CHILD, none, this, kSearch);
  search_.SetSkin(GetSkinImagePath("form_btn_search_normal.png"), white, RGB(0x66, 0x66, 0x66), 16, TRUE);
  secondSearch_.Create(QStringLiteral(u"검색"), WS_CHILD, none, this, kSecondSearch);
  secondSearch_.SetSkin(GetSkinImagePath("form_btn_search_active.png"), RGB(255, 255, 255), RGB(255, 255, 255), 16,
                        TRUE);
  typeBox_.Create(WS_CHILD, none, this, kSearchType);
  typeBox_.CreateCombo(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                       GetSkinImagePath("form_select_box_disable.png"), white, RGB(0x33, 0x33, 0x33), 15, 0,
                       CString(), RGB(0x99, 0x99, 0x99), 100, 1, white);
  // OnSearch finds the search type by looking the box's text up in typeNames_, so typed text would
  // match no entry.
  typeBox_.SetEditable(FALSE);
  FillSearchTypes();
}

void CSelectUserView::MakeTree(CUTreeCtrl& tree, UINT id, const CString& kind, BOOL groupTick,
                               const CString& scrollBar) {
  tree.CreateTree(CRect(0, 0, 0, 0), this, id, RGB(255, 255, 255), scrollBar, FALSE, 0, kind, groupTick);
  // The tree works on the result list's own checked arrays, so a check made on one tab is known on
  // the others. The result list therefore has to exist before any tree is made, and must not be
  // replaced while the trees live.
  tree.SetOwnerLists(&results_->CheckedIds(), &results_->CheckedNames(), &results_->CheckedFlags());
  tree.SetProtectSelf(request_.groupRoomRule != 0);
  tree.OnInitialUpdate();
}

void CSelectUserView::CreateLists() {
  const CRect none(0, 0, 0, 0);
  // Groups can be ticked only if the setting allows it (the default), no proxy receiver is being
  // chosen and the opener gave no answer key. Confirm refuses more than one proxy receiver, which
  // a whole group would easily exceed.
  const BOOL groupTick = ReadIniCached("CLIENT", "USE_GROUP_SELECTABLE", "Client.ini", "Y") == QLatin1String("Y") &&
                         request_.proxyReceiver == 0 && request_.answerKey.isEmpty();
  auto results = std::make_unique<CSearchResultCheckBox>();
  // The rules go in before Create and OnInitialUpdate, so they already hold when the list sets
  // itself up. The strip below follows the same order.
  results->protectOwnEntry = request_.groupRoomRule;
  results->Create(QStringLiteral(u"검색 결과 리스트"), none, this, kResults, RGB(255, 255, 255),
                  CString("scrollbar_white.png"), TRUE, FALSE, FALSE, TRUE, 16);
  results->OnInitialUpdate();
  results_ = std::move(results);
  auto picked = std::make_unique<CSelectedUserList>();
  picked->othersRule = request_.groupRoomRule;
  picked->ruleBits = request_.stripRuleBits;
  picked->allRemovable = request_.stripAllRemovable;
  picked->Create(QStringLiteral(u"선택된 사용자 리스트"), none, this, kPicked, RGB(255, 255, 255),
                 CString("scrollbar_white.png"), TRUE, FALSE, FALSE, FALSE, 16);
  picked->OnInitialUpdate();
  picked_ = std::move(picked);
  const CString scrollBar("scrollbar_white.png");
  MakeTree(buddyTree_, kBuddyTree, "group", groupTick, scrollBar);
  MakeTree(orgTree_, kOrgTree, "part", groupTick, scrollBar);
  // This tree has the same control id as the organization chart, so the id alone does not tell the
  // two apart. With the tab off it never gets a window, hence the handle checks wherever the trees
  // are looped over.
  if (agencyTabOn_) MakeTree(agencyTree_, kOrgTree, "agency_group", groupTick, scrollBar);
  countLeft_ = qv::LoadSkinPixels(GetSkinImagePath("img_user_count_l.png"));
  countMiddle_ = qv::LoadSkinPixels(GetSkinImagePath("img_user_count_m.png"));
  countRight_ = qv::LoadSkinPixels(GetSkinImagePath("img_user_count_r.png"));
}

void CSelectUserView::OnDestroy() {
  // The sources are unlinked and the timers stopped first, while the window handle and the trees
  // still exist; the base class finishes the teardown.
  treeSources_.Unlink();
  KillTimer(kSearchTimer);
  KillTimer(kHintTimer);
  CUSkinView::OnDestroy();
}

// Presets go into the strip and the checked-user arrays; fixed ones cannot be
// unchecked. A preset without a name takes the cached one, else its id.
void CSelectUserView::EnterPresets() {
  const CStringArray ids = PresetPieces(request_.presetIds);
  const CStringArray names = PresetPieces(request_.presetNames);
  const bool removable = request_.presetsRemovable != 0;
  for (int i = 0; i < ids.size(); ++i) {
    const CString& id = ids[i];
    // With ids "a,b,c" and names "Kim," user a is shown as Kim, b has an empty name and c none at
    // all, so both b and c go to CachedNameOr.
    const CString name = i < names.size() && !names[i].isEmpty() ? names[i] : CachedNameOr(id);
    if (removable) {
      picked_->AddUser(id, name, TRUE);
    } else {
      picked_->AddPresetUser(id, name);
    }
    // The last argument is the reverse of removable: TRUE marks a fixed preset. It has to agree
    // with the branch above, or the strip and the check boxes would treat the same user
    // differently.
    results_->AddPresetChecked(id, name, removable ? FALSE : TRUE);
  }
}

// ---- tabs ----

short CSelectUserView::FirstTab() const {
  // The value is a position in the band, not a tab code: "2" is the agency group when that tab is
  // on and the organization chart when it is off. An empty or unlisted value opens the search, as
  // does "3" without the agency tab, where search is the third one.
  const CString value = ReadIniCached("CLIENT", "SELECT_USER_VIEW_FIRST_TAB", "Client.ini", CString());
  if (value == QLatin1String("1")) return kPickBuddies;
  if (agencyTabOn_) {
    if (value == QLatin1String("2")) return kPickAgency;
    if (value == QLatin1String("3")) return kPickOrganization;
  } else if (value == QLatin1String("2")) {
    return kPickOrganization;
  }
  return kPickSearch;
}

// The order here is the order on screen. DrawContent, OnLButtonUp and OnViewKeyDown all index this
// list, so a tab added or moved here changes its place, its click area and its function key
// together.
std::vector<short> CSelectUserView::BandTabs() const {
  if (agencyTabOn_) return {kPickBuddies, kPickAgency, kPickOrganization, kPickSearch};
  return {kPickBuddies, kPickOrganization, kPickSearch};
}

// SelectTab shows or hides just the controls in this list. One that is named in TabControls but
// missing here would never be switched.
std::vector<CWnd*> CSelectUserView::AllControls() {
  return {&searchEdit_, &partInput_, &search_, &typeBox_, results_.get(), &buddyTree_, &orgTree_, &agencyTree_};
}

std::vector<CWnd*> CSelectUserView::TabControls(short tab) {
  switch (tab) {
    case kPickBuddies: return {&buddyTree_};
    case kPickOrganization: return {&orgTree_};
    case kPickAgency: return {&agencyTree_};
    case kPickSearch: {
      std::vector<CWnd*> shown{&searchEdit_, results_.get()};
      // The second generation gets neither the search button nor the type box on this tab; Enter
      // in an edit still starts a search through OnEditEnter.
      if (!IsSecondGeneration()) {
        shown.push_back(&search_);
        shown.push_back(&typeBox_);
      }
      if (Switches().multiSearch.load() != 0) shown.push_back(&partInput_);
      return shown;
    }
    default: return {};
  }
}

CUTreeCtrl* CSelectUserView::TabTree(short tab) {
  switch (tab) {
    case kPickBuddies: return &buddyTree_;
    case kPickOrganization: return &orgTree_;
    case kPickAgency: return &agencyTree_;
    default: return nullptr;
  }
}

void CSelectUserView::SelectTab(short tab) {
  // The refusal comes before anything changes, so the tab shown until now stays current and
  // visible. My list and the agency group are not subject to this check.
  if (!IsSecondGeneration() && (tab == kPickOrganization || tab == kPickSearch) && IsMyUserClassFcOrFm() != 0) {
    ShowAlertBox(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."), AlertOwner());
    return;
  }
  if (tab == kPickAgency && !agencyTabOn_) return;
  currentTab_ = tab;
  // The search tab has no tree and gives null here, so there are no rows to fill.
  if (CUTreeCtrl* tree = TabTree(tab)) treeSources_.ShowRows(tree);
  const std::vector<CWnd*> shown = TabControls(tab);
  for (CWnd* control : AllControls()) {
    // The agency tree is in the list even when its tab is off and has no window then, so it has to
    // be skipped.
    if (control == nullptr || control->GetSafeHwnd() == 0) continue;
    const bool visible = std::find(shown.begin(), shown.end(), control) != shown.end();
    control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
  }
  qv::SpeakFormat("%s", SpokenTabText(tab));
  if (IsSecondGeneration()) {
    CRect client;
    GetClientRect(&client);
    LayoutControls(client.Width(), client.Height());
  }
  Invalidate(FALSE);
}

int CSelectUserView::BandRight() const {
  CRect client;
  GetClientRect(&client);
  // The 160 pixels on the right belong to the strip of picks. A 600-pixel window leaves 440 for
  // the tabs.
  return client.Width() - 160;
}

int CSelectUserView::SlotAt(int x) const {
  const int slotCount = static_cast<int>(BandTabs().size());
  // DrawContent divides the same way, and the two must agree. With 440 pixels and three tabs a
  // slot is 146 wide and the slots end at 438; the 2 pixels left over are outside the total passed
  // on.
  const int width = BandRight() / slotCount;
  return PickerBandSlotAt(x, width, slotCount, slotCount * width);
}

// A press in the band only notes the slot and does not reach the base class; the tab changes on
// release, and only over the same slot. Pressing one tab and letting go over another does nothing.
void CSelectUserView::OnLButtonDown(UINT flags, CPoint point) {
  if (point.y >= kBandTop && point.y <= kBandBottom && point.x <= BandRight()) {
    const int slot = SlotAt(point.x);
    if (slot >= 0) pressedSlot_ = slot;
    return;
  }
  CUSkinView::OnLButtonDown(flags, point);
}

void CSelectUserView::OnLButtonUp(UINT, CPoint point) {
  if (point.y >= kBandTop && point.y <= kBandBottom && point.x <= BandRight() && pressedSlot_ >= 0 &&
      SlotAt(point.x) == pressedSlot_)
    SelectTab(BandTabs()[static_cast<size_t>(pressedSlot_)]);
  // Cleared wherever the button came up, so an old press cannot pair with a later release.
  pressedSlot_ = -1;
}

void CSelectUserView::OnMouseMove(UINT, CPoint point) {
  if (point.y >= kBandTop && point.y <= kBandBottom && point.x <= BandRight())
    ::SetCursor(LoadCursor(nullptr, IDC_HAND));
}

BOOL CSelectUserView::OnViewKeyDown(UINT key) {
  // The lower bound also keeps the unsigned subtraction below from wrapping round. F4 counts as
  // handled even with three tabs, where it selects nothing.
  if (key < VK_F1 || key > VK_F(4)) return FALSE;
  const std::vector<short> tabs = BandTabs();
  const size_t index = key - VK_F1;
  if (index < tabs.size()) SelectTab(tabs[index]);
  return TRUE;
}

void CSelectUserView::OnTimer(UINT_PTR id) {
  if (id == kHintTimer) {
    // Window timers repeat until killed, and the hint is to be spoken once.
    KillTimer(kHintTimer);
    qv::SpeakFormat("%s", "내목록 검색은 F1, 조직도 검색은 F2, 사용자 검색은 F3을 선택하세요");
    return;
  }
  if (id == kSearchTimer) {
    // The time-out ends the search unsorted. FinishSearch stops the timer itself, and an end that
    // arrives later finds searching_ already false.
    FinishSearch(false);
    return;
  }
  CUSkinView::OnTimer(id);
}

// ---- painting ----

void CSelectUserView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  const int cx = client.Width(), cy = client.Height();
  const int W = BandRight();
  dc->SetBkMode(TRANSPARENT);
  CFont* previous = dc->SelectObject(titleFont_);
  dc->SetTextColor(IsSite11Edition() ? RGB(255, 255, 255) : RGB(0, 0, 0));
  CRect titleBox(0, 0, cx, 34);
  // An empty title does more than bring up the default caption: RefusedByBarrierOrBlock takes it
  // as the sign to check message rather than talk availability.
  dc->DrawText(request_.title.isEmpty() ? QStringLiteral(u"사용자 추가") : request_.title, &titleBox,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->FillSolidRect(0, 34, cx, 1, kPickerLine);
  dc->FillSolidRect(0, kBandTop, cx, kBandBottom - kBandTop, kPickerBand);
  dc->FillSolidRect(0, kBandBottom, cx, 1, kPickerLine);
  dc->SelectObject(tabFont_);
  const std::vector<short> tabs = BandTabs();
  const int slot = W / static_cast<int>(tabs.size());
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    const short tab = tabs[static_cast<size_t>(i)];
    const CRect rect(i * slot, kBandTop, (i + 1) * slot, kBandBottom);
    if (tab == currentTab_) {
      // The band is 37 pixels high, from 35 to 72. Filling 38 also covers the line at 72, so the
      // current tab opens into the page below; this fill therefore has to come after that line is
      // drawn.
      dc->FillSolidRect(rect.left, kBandTop, rect.Width(), 38, RGB(255, 255, 255));
      dc->FillSolidRect(rect.left, kBandTop, 1, 38, kPickerLine);
      dc->FillSolidRect(rect.right, kBandTop, 1, 38, kPickerLine);
    }
    dc->SetTextColor(tab == currentTab_ ? kPickerCurrentLabel : kPickerOtherLabel);
    CRect label = rect;
    dc->DrawText(TabLabel(tab), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (currentTab_ == kPickSearch) dc->FillSolidRect(0, 113, W, 1, kPickerLine);
  // In a very low window the height would turn negative: with cy = 80 it is 80 - 51 - 35 = -6,
  // drawn as 0.
  dc->FillSolidRect(W, kBandTop, 1, std::max(0, cy - 51 - kBandTop), kPickerLine);
  dc->FillSolidRect(0, cy - 51, cx, 1, kPickerLine);
  if (CountShown() && !countLeft_.isNull()) {
    const int left = cx - 150, top = 10;
    // The middle picture is stretched to the number's width plus 5, so the badge grows with the
    // digits: a 20-pixel text gives 25. The right end is placed after it.
    const int middle = dc->GetTextExtent(countText_).cx + 5;
    const int mid = left + countLeft_.width();
    dc->DrawQImage(CRect(left, top, mid, top + countLeft_.height()), countLeft_, countLeft_.rect());
    dc->DrawQImage(CRect(mid, top, mid + middle, top + countMiddle_.height()), countMiddle_, countMiddle_.rect());
    dc->DrawQImage(CRect(mid + middle, top, mid + middle + countRight_.width(), top + countRight_.height()),
                   countRight_, countRight_.rect());
    dc->SelectObject(countFont_);
    dc->SetTextColor(RGB(0x88, 0x88, 0x88));
    CRect countBox(left + countLeft_.width(), top, left + countLeft_.width() + middle, top + countMiddle_.height());
    dc->DrawText(countText_, &countBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SelectObject(previous);
}

// ---- layout ----

void CSelectUserView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // The close button is the first control made and stands for all of them here: a size message
  // that comes before CreateControls finds no window and moves nothing.
  if (close_.GetSafeHwnd() != 0) LayoutControls(cx, cy);
}

void CSelectUserView::LayoutControls(int cx, int cy) {
  close_.MoveWindow(cx - 27, 7, 20, 20, TRUE);
  const bool multi = Switches().multiSearch.load() != 0;
  const bool total = Switches().useTotalSearch.load() != 0;
  // The part input takes 10 to 80, so the type box moves 75 to the right. It then spans 85 to 155
  // with total search or 85 to 175 without; with both switches off it spans 10 to 110.
  const int b = multi ? 75 : 0;
  if (multi) partInput_.MoveWindow(10, 80, 70, 26, TRUE);
  CRect combo(10, 80, 110, 106);
  if (total) {
    combo = CRect(b + 10, 80, b + 80, 106);
  } else if (multi) {
    combo = CRect(b + 10, 80, b + 100, 106);
  }
  typeBox_.MoveWindow(combo.left, 80, combo.Width(), 26, TRUE);
  search_.MoveWindow(cx - 211, 80, 41, 26, TRUE);
  secondSearch_.MoveWindow(cx - 211, 80, 41, 26, TRUE);
  // The edit fills what is left between the type box and the search button, with 5 pixels free on
  // each side. For cx = 600 and a box ending at 110 it runs from 115 to 384, and the button starts
  // at 389.
  searchEdit_.MoveWindow(combo.right + 5, 80, std::max(0, cx - 216 - (combo.right + 5)), 26, TRUE);
  ok_.MoveWindow(cx / 2 - 65, cy - 40, 60, 30, TRUE);
  cancel_.MoveWindow(cx / 2 + 5, cy - 40, 60, 30, TRUE);
  deleteAll_.MoveWindow(cx - 27, 46, 18, 18, TRUE);
  // Top and height add up to cy - 51 here as well as for the trees (73 + cy - 124) and the strip
  // (76 + cy - 127), which is where DrawContent puts the line above the buttons. The width leaves
  // the upright line at cx - 160 free. A changed top needs its height changed too.
  results_->MoveWindow(0, 114, cx - 161, cy - 165, TRUE);
  for (CUTreeCtrl* tree : {&buddyTree_, &orgTree_, &agencyTree_})
    if (tree->GetSafeHwnd() != 0) tree->MoveWindow(0, 73, cx - 161, cy - 124, TRUE);
  picked_->MoveWindow(cx - 159, 76, 159, cy - 127, TRUE);
}

// ---- checks and the strip ----

bool CSelectUserView::CountShown() const {
  // OnCreate, UpdateCount and DrawContent all ask this, so the number is counted and painted under
  // the same conditions.
  return !IsSecondGeneration() && IsSite("SITE31") && request_.proxyReceiver == 0;
}

void CSelectUserView::UpdateCount() {
  if (!CountShown()) return;
  const CString count = QString::number(picked_->GetRowCount());
  // An unchanged number needs no repaint of the whole view.
  if (count == countText_) return;
  countText_ = count;
  Invalidate(FALSE);
}

// One user checked or unchecked; a proxy receiver replaces the earlier pick.
void CSelectUserView::TickUser(const CString& id, const CString& name, bool checked, bool redraw) {
  if (!checked) {
    picked_->RemoveUserRow(id, redraw ? TRUE : FALSE);
    return;
  }
  // The earlier pick has to leave both the checked arrays and the strip, or its box would stay
  // ticked. Ticking A and then B leaves only B; ticking A again removes nothing first. Presets are
  // not noted in lastProxyPick_, so the strip can still hold two entries, which Confirm then
  // refuses.
  if (request_.proxyReceiver != 0 && !lastProxyPick_.isEmpty() && lastProxyPick_ != id) {
    results_->RemoveChecked(lastProxyPick_, FALSE);
    picked_->RemoveUserRow(lastProxyPick_, TRUE);
  }
  picked_->AddUser(id, name, redraw ? TRUE : FALSE);
  if (request_.proxyReceiver != 0) lastProxyPick_ = id;
}

// Delete all keeps fixed presets and the signed-in user's own entry; every check goes.
void CSelectUserView::DeleteAll() {
  const CString me = GetMyUserId();
  // Going from the last row up, a removal shifts only rows already visited, so no entry is
  // skipped.
  for (int row = picked_->GetRowCount() - 1; row >= 0; --row) {
    const CString id = picked_->GetItemText(row, CPickedUserStrip::kCellId);
    if (picked_->GetItemText(row, CPickedUserStrip::kCellState) == QLatin1String("1") && !IsSameUserId(id, me))
      picked_->RemoveUserRow(id, FALSE);
  }
  results_->ClearSelection();
  results_->ClearChecked();
  results_->RequestRedraw(FALSE);
  RepaintListsAfterDelete();
  UpdateCount();
}

// The trees draw their ticks from the checked arrays that DeleteAll has just emptied, so they need
// a redraw along with the strip. The agency tree may have no window.
void CSelectUserView::RepaintListsAfterDelete() {
  picked_->RequestRedraw(FALSE);
  for (CUTreeCtrl* tree : {&buddyTree_, &orgTree_, &agencyTree_})
    if (tree->GetSafeHwnd() != 0) tree->RequestRedraw(FALSE);
}

LRESULT CSelectUserView::OnEditEnter(WPARAM wParam, LPARAM) {
  // The message carries the address of the edit that sent it; Enter in any other edit does not
  // start a search.
  if (wParam == reinterpret_cast<WPARAM>(&searchEdit_) || wParam == reinterpret_cast<WPARAM>(&partInput_))
    OnSearch();
  return 0;
}

// ---- commands ----

LRESULT CSelectUserView::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kClose:
    case kCancel:
    case ID_VIEW_CLOSE:
      PostCloseToFrame();
      return 0;
    case kOk:
      Confirm();
      return 0;
    case kDeleteAll:
      // The search-type box shares the id; only the button deletes.
      if (lParam != 0 && static_cast<HWND>(lParam) != deleteAll_.GetSafeHwnd()) return 0;
      DeleteAll();
      return 0;
    case kSearch:
    case kSecondSearch:
      OnSearch();
      return 0;
    default:
      return 0;
  }
}

// Alerts belong to the frame when there is one, otherwise to the view itself.
HWND CSelectUserView::AlertOwner() const { return frame_ != nullptr ? frame_->GetSafeHwnd() : GetSafeHwnd(); }

void CSelectUserView::PostCloseToFrame() {
  // The close is posted, not sent, so the command handler that asked for it, such as Confirm,
  // returns before the frame starts closing. Without a frame nothing happens.
  if (frame_ != nullptr) frame_->PostMessage(WM_CLOSE, 0, 0);
}
