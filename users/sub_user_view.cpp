#include "platform/window/owned_post.h"
#include "users/sub_user_view.h"

#include <algorithm>
#include <memory>

#include "common/debug_log.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/once_per_login.h"
#include "common/part_list_flag.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/search_selection.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "net/directory_messages.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "mainview/main_view_top_bar.h"
#include "org/tree_action_messages.h"
#include "org/tree_messages.h"
#include "platform/window/window_api.h"
#include "storage/store_messages.h"
#include "storage/db_emulator.h"
#include "users/tab/account_check.h"
#include "users/tab/group_actions.h"
#include "users/tab/own_buddy_groups.h"
#include "users/tab/row_open.h"
#include "users/tab/tree_layout.h"
#include "common/alert_box.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "net/session_config_values.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/style_mgr.h"
#include "ui/skin/draw_styles.h"
#include "mainview/quick_menu_actions.h"
#include "users/tab/users_tab_messages.h"
#include "users/users_page_list_messages.h"
#include "ui/list/list_messages.h"
#include "ui/skin/skin_edit_messages.h"
#include "platform/draw/image.h"

BEGIN_MESSAGE_MAP(CSubUserView, CNaviTabView)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(UM_SWITCH_USERS_VIEW, &CSubUserView::OnShowTreePage)
  ON_MESSAGE(UM_SPLITTER_MOVED, &CSubUserView::OnSplitterMoved)
  ON_MESSAGE(UM_TOGGLE_USER_SIDE_PANEL, &CSubUserView::OnToggleSelectedColumn)
  ON_MESSAGE(UM_SEARCH_END, &CSubUserView::OnSearchEnd)
  // Also the lists' UM_SEARCH_USER_OPEN, the same number with the same record.
  ON_MESSAGE(UM_TREE_ROW_OPEN, &CSubUserView::OnRowOpen)
  ON_WM_TIMER()
  ON_COMMAND(CUsersSearchRow::kSearchButtonId, &CSubUserView::OnSearchButton)
  ON_COMMAND(CUsersSearchRow::kPressedSearchButtonId, &CSubUserView::OnSearchButton)
  ON_COMMAND(CUsersSearchRow::kRefineButtonId, &CSubUserView::OnRefine)
  ON_COMMAND(CUsersSearchRow::kSortButtonId, &CSubUserView::OnSortButton)
  ON_MESSAGE(UM_SEARCH_TEXT, &CSubUserView::OnSearchText)
  ON_MESSAGE(UM_SEARCH_REQUEST, &CSubUserView::OnSearchInputEnter)
  ON_MESSAGE(UM_COMBO_SELECTED, &CSubUserView::OnSearchTypeChosen)
  ON_MESSAGE(UM_SEARCH_MAX_COUNT, &CSubUserView::OnSearchMaxCount)
  ON_COMMAND(CUsersSearchRow::kDeleteAllButtonId, &CSubUserView::OnDeleteAllPicked)
  ON_COMMAND(CUsersSearchRow::kSelectedColumnButtonId, &CSubUserView::OnSelectedColumnButton)
  ON_COMMAND(CUsersSearchRow::kChartButtonId, &CSubUserView::OnChartButton)
  ON_COMMAND(CUsersSearchRow::kMyListButtonId, &CSubUserView::OnMyListButton)
  ON_MESSAGE(UM_TAB_USERS_AFTER_LOGIN, &CSubUserView::OnAfterLoginMessage)
  ON_MESSAGE(UM_LOAD_SUB_ORGANIZATION, &CSubUserView::OnLoadSubOrganization)
  ON_MESSAGE(UM_LOAD_COMMON_GROUP, &CSubUserView::OnLoadCommonGroup)
  ON_MESSAGE(UM_LOAD_AGENCY_GROUP, &CSubUserView::OnLoadAgencyGroup)
  ON_MESSAGE(UM_AGENCY_GROUP, &CSubUserView::OnAgencyGroup)
  ON_MESSAGE(UM_AGENCY_MEMBER, &CSubUserView::OnAgencyMember)
  ON_MESSAGE(UM_ORG_PART, &CSubUserView::OnOrganizationPart)
  ON_MESSAGE(UM_ORG_USER, &CSubUserView::OnOrganizationUser)
  ON_MESSAGE(UM_FOLDER, &CSubUserView::OnFolder)
  ON_MESSAGE(UM_FOLDER_USER, &CSubUserView::OnFolderUser)
  ON_MESSAGE(UM_FOLDERS_END, &CSubUserView::OnFoldersEnd)
  ON_MESSAGE(UM_ORG_END, &CSubUserView::OnOrganizationEnd)
  ON_MESSAGE(UM_PART_NAME, &CSubUserView::OnDepartmentPath)
  ON_MESSAGE(UM_BUILD_SPECIAL_GROUPS, &CSubUserView::OnBuildSpecialGroups)
  ON_MESSAGE(UM_PAGE_RESET, &CSubUserView::OnPageReset)
  ON_MESSAGE(UM_FOLDERS_RESET, &CSubUserView::OnFoldersReset)
  ON_MESSAGE(UM_USER_FILTER_STATE, &CSubUserView::OnUserFilterState)
  ON_MESSAGE(UM_USERS_BANNER_URL, &CSubUserView::OnBannerUrl)
  ON_MESSAGE(UM_NOTE_TO_SELECTION, &CSubUserView::OnSelectionAction)
  ON_MESSAGE(UM_CHAT_WITH_SELECTION, &CSubUserView::OnSelectionAction)
  ON_MESSAGE(UM_USER_CHANGED, &CSubUserView::OnUserChanged)
  ON_MESSAGE(UM_CLEAR_TREE_SELECTION, &CSubUserView::OnClearSelection)
  ON_MESSAGE(UM_TREE_GROUP_PICKED, &CSubUserView::OnPickUser)
  ON_MESSAGE(UM_UNSELECT_USER, &CSubUserView::OnUnpickUser)
  ON_MESSAGE(UM_TREE_GROUP_CLICKED, &CSubUserView::OnSelectSingleUser)
  ON_MESSAGE(UM_TREE_SHOW_TYPE_CHANGED, &CSubUserView::OnShowTypeChanged)
  ON_MESSAGE(UM_GET_CHECKED_ITEMS, &CSubUserView::OnGetCheckedItems)
  ON_MESSAGE(UM_TREE_ADD_USERS, &CSubUserView::OnTreeAddUsers)
  ON_MESSAGE(UM_GROUP_MEMBERS_CHAT, &CSubUserView::OnGroupAction)
  ON_MESSAGE(UM_AGENCY_GROUP_ACTION, &CSubUserView::OnGroupTextAction)
  ON_MESSAGE(UM_COMMON_GROUP_ACTION, &CSubUserView::OnGroupTextAction)
  ON_MESSAGE(UM_INVITE_SHORTCUT_MEMBERS, &CSubUserView::OnInviteShortcutMembers)
  ON_MESSAGE(UM_PEER_ANSWER, &CSubUserView::OnConfirmAnswer)
  ON_MESSAGE(UM_ROOM_LIST_CHANGED, &CSubUserView::OnRoomListChanged)
  ON_MESSAGE(UM_PART_POSITIONS, &CSubUserView::OnPartPositions)
  ON_MESSAGE(UM_USER_SEARCH_CLOSED, &CSubUserView::OnUserSearchClosed)
  ON_MESSAGE(UM_FORWARD_USERS_1650, &CSubUserView::OnPositionPickerHidden)
  ON_MESSAGE(UM_PART_SEARCH_RESULT, &CSubUserView::OnPartSearchResult)
  ON_MESSAGE(UM_PART_SEARCH_MANY, &CSubUserView::OnPartSearchMany)
  ON_MESSAGE(UM_LIST_SELECT, &CSubUserView::OnListRowSelected)
  ON_COMMAND(CUsersSearchRow::kAndButtonId, &CSubUserView::OnAndButton)
  ON_COMMAND(CUsersSearchRow::kOrButtonId, &CSubUserView::OnOrButton)
  ON_MESSAGE(UM_SEARCH_CLEARED, &CSubUserView::OnSearchInputDelete)
  ON_MESSAGE(UM_LIST_FOCUS, &CSubUserView::OnListFocus)
  ON_MESSAGE(UM_EDIT_FOCUS, &CSubUserView::OnEditFocus)
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

namespace {

constexpr UINT kPartTreeId = 1000;
constexpr UINT kGroupTreeId = 1005;
constexpr UINT kBuddyUserListId = 1014;
constexpr UINT kOrgUserListId = 1015;
constexpr UINT kResultListId = 1007;
constexpr UINT kSelectedListId = 1005;
constexpr int kResultListTop = 88;
constexpr int kSecondResultListTop = 90;
// The selected-user column: 130 pixels wide, its list below the count row; the trees
// and lists start 2 pixels (a split tree: none) right of its line.
constexpr int kColumnWidth = 130;
constexpr int kColumnListTop = 76;
constexpr int kBesideColumn = 132;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBandGrey = RGB(242, 242, 242);
constexpr COLORREF kSplitBarGrey = RGB(242, 242, 242);
const char kScrollBarImage[] = "scrollbar_white.png";

// Exactly "Y" in the installed Client.ini [TREE] splits that tree.
bool SplitSwitchOn(const char* key) {
  return ReadSetting(QStringLiteral("TREE"), QString::fromLatin1(key), QStringLiteral("Client.ini"),
                     QStringLiteral("N")) == QLatin1String("Y");
}

const drawStyleSearch& SearchLook() {
  static const drawStyleSearch fallback;
  const drawStyleSearch* style = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleSearch>(QStringLiteral("SEARCH"));
  return style != nullptr ? *style : fallback;
}

COLORREF HeaderLineColour() { return SearchLook().headerLineColour; }

CUFont* FaceFont(int size, int weight) {
  return GETSINGLE(CGdiMgr).GetFont(size, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0x20,
                                    qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// The first generation sorts the found users by the column the sort kind names.
int FirstGenerationSortColumn(int sortKind) {
  switch (sortKind) {
    case 5: return CSearchResult::kPart;
    case 6: return CSearchResult::kSortKey;
    case 7: return CSearchResult::kPhone;
    case 8: return CSearchResult::kDuty;
    default: return CSearchResult::kName;
  }
}

void ShowIfMade(CWnd& window, bool show) {
  if (window.GetSafeHwnd() != 0) window.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// A copy of a cache record, read under the cache's lock.
template <typename Record>
Record CopyRecord(LPARAM wParam) {
  auto read = ServerDatabaseStore().Directory().ReadLock();
  return *reinterpret_cast<const Record*>(wParam);
}

Part* AddPartTo(CUTreeView& tree, const Part& part, int loaded) {
  return tree.AddGroup(part.id, part.parentId.isEmpty() ? QStringLiteral("0") : part.parentId, part.name, part.order,
                       part.code, 0, loaded, FALSE);
}

// The department's tail texts travel with the tree's own copy of it.
void CopyPartTails(Part& node, const Part& part) {
  node.lineText5 = part.lineText5;
  node.lineText6 = part.lineText6;
  node.lineText7 = part.lineText7;
  node.lineText8 = part.lineText8;
}

// Client.ini [CLIENT] OPEN_TREE "Y": the user's own department opens by itself.
bool OpensOwnDepartment() {
  return ReadIniCached(QStringLiteral("CLIENT"), QStringLiteral("OPEN_TREE"), QStringLiteral("Client.ini"), CString()) ==
         QLatin1String("Y");
}

// The JSON mirror mode asks the server database once per login, at the first
// organisation load end.
bool ServerDatabaseRequestDue() {
  const int word = Switches().useServerDatabase.load();
  return word > 0 && (word & SDB_JSON) != 0 && !OncePerLogin().serverDatabaseAsked;
}

// The buddy-list editor's rectangle from the main window's: 490 x 500 just left of it
// in the first generation; in the second, the 400 x 547 editor's corner centred on it.
CRect BuddyEditorRect(const CRect& main, bool secondGeneration) {
  if (!secondGeneration) return CRect(main.left - 490, main.top, main.left, main.top + 500);
  return CRect(main.left + (main.Width() - 400) / 2, main.top + (main.Height() - 547) / 2, main.left, main.top + 500);
}

void AddUserTo(CUTreeView& tree, const User& u) {
  tree.AddUser(u.id, u.partId, u.info, u.order, u.nickname, u.status, u.tooltip, u.mobileStatus, u.phoneStatus,
               u.extra, CString(), CString());
}

}  // namespace

CSubUserView::CSubUserView()
    : partTree_(std::make_unique<CUTreeView>()),
      groupTree_(std::make_unique<CUTreeView>()) {
  sort_.kind = ReadIniCached(QStringLiteral("SEARCH"), QStringLiteral("SEARCH_SORT"), QStringLiteral("Client.ini"),
                             QStringLiteral("6"))
                   .toInt();
}

CSubUserView::~CSubUserView() { DestroyWindow(); }

BOOL CSubUserView::CreateTree(std::unique_ptr<CUTreeView>& tree, SplitPane& split, const char* splitKey, UINT id,
                              const CString& kind, const CString& listTitle, UINT listId) {
  if (!SplitSwitchOn(splitKey)) {
    return tree->CreateTree(CRect(), this, id, kWhite, CString(), FALSE, kind, CString(), kind);
  }
  auto list = std::make_unique<CUUserListView>();
  auto splitter = std::make_unique<CUSplitter>();
  auto groups = std::make_unique<CUOnlyGroupTreeView>();
  if (!list->Create(listTitle, CRect(), this, listId, kWhite, QString::fromLatin1(kScrollBarImage), FALSE, FALSE, FALSE,
                    FALSE, 16) ||
      !splitter->Create(this, TRUE) ||
      !groups->CreateWithUserList(CRect(), this, id, kWhite, CString(), FALSE, kind, CString(), kind, list.get())) {
    return FALSE;
  }
  split.list = std::move(list);
  split.splitter = std::move(splitter);
  tree = std::move(groups);
  return TRUE;
}

BOOL CSubUserView::CreatePage(CWnd* parent, const RECT& rect, UINT id) {
  if (!CreateView(rect, parent, kWhite, 1, FALSE)) return FALSE;
  if (id != 0) SetDlgCtrlID(id);
  SetWindowText(QStringLiteral("사용자"));
  if (!CreateTree(partTree_, orgSplit_, "SPLIT_ORG_USER_LIST_VIEW", kPartTreeId, QStringLiteral("part"),
                  QStringLiteral("조직도 사용자"), kOrgUserListId) ||
      !CreateTree(groupTree_, buddySplit_, "SPLIT_BUDDY_USER_LIST_VIEW", kGroupTreeId, QStringLiteral("group"),
                  QStringLiteral("내목록 사용자"), kBuddyUserListId)) {
    return FALSE;
  }
  partTree_->OnInitialUpdate();
  groupTree_->OnInitialUpdate();
  ShowTree(*partTree_, orgSplit_, false);
  ShowTree(*groupTree_, buddySplit_, false);
  RegisterWindowHandle(RegisteredWindow::kBuddyTree, groupTree_->GetSafeHwnd());
  RegisterWindowHandle(RegisteredWindow::kOrganizationTree, partTree_->GetSafeHwnd());
  secondGeneration_ = qv::SiteProfile().Get(&SiteProfileValues::secondGenerationLayout) != 0;
  if (!searchRow_.Create(this, secondGeneration_)) return FALSE;
  CreateSelectedColumn();
  const BOOL phonePresence = (qv::SiteProfile().Get(&SiteProfileValues::usersResultListOption) & 1) != 0;
  if (!results_.CreateResultList(CRect(), this, kResultListId, phonePresence) ||
      !results2_.CreateResultList(CRect(), this, kResultListId, TRUE)) {
    return FALSE;
  }
  for (CCheckedSearchList* list : {static_cast<CCheckedSearchList*>(&results_), static_cast<CCheckedSearchList*>(&results2_)}) {
    list->OnInitialUpdate();
    list->SetOwner(this);
    list->ShowWindow(SW_HIDE);
  }
  // The protocol's answers for the users tab come here.
  SetUsersTabWindow(GetSafeHwnd());
  if (banner_.Create(this, UM_USERS_BANNER_URL)) banner_.SetUrl(CString());
  SetTimer(kSearchPanePollTimer, 100, nullptr);
  RelayoutNow();
  return TRUE;
}

// The column's list and its fonts and count image; the list stays hidden until the
// column shows.
void CSubUserView::CreateSelectedColumn() {
  selectedList_.Create(QStringLiteral(u"선택된 사용자 목록"), CRect(), this, kSelectedListId, kWhite,
                       QString::fromLatin1(kScrollBarImage), FALSE, FALSE, FALSE, FALSE, 16);
  selectedList_.OnInitialUpdate();
  fonts_.result = GETSINGLE(CGdiMgr).GetDefaultFont(SearchLook().countFont.ToFontData());
  fonts_.small = FaceFont(14, 400);
  fonts_.normal = FaceFont(16, 400);
  fonts_.bold = FaceFont(16, 700);
  userCountImage_ = qv::ReadImageFile(GetSkinImagePath("Img_tree_user_count.png"));
}

void CSubUserView::ShowTree(CUTreeView& tree, const SplitPane& split, bool show) {
  tree.ShowWindow(show ? SW_SHOW : SW_HIDE);
  if (split.list) split.list->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

CCheckedSearchList& CSubUserView::VisibleResultList() {
  return secondGeneration_ ? static_cast<CCheckedSearchList&>(results2_) : static_cast<CCheckedSearchList&>(results_);
}

// Only the layout's list shows; the other one stays hidden always.
void CSubUserView::ShowResultList(bool show) {
  CCheckedSearchList& list = VisibleResultList();
  if (list.GetSafeHwnd() != 0) list.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Pages 1 to 5 show their tree or the results and hide the rest, and lay the page
// out; any value is recorded, one outside them changes nothing else.
void CSubUserView::ShowPage(int page, bool takeFocus) {
  const bool known = page >= kChartPage && page <= kAgencyGroupsPage;
  if (known) {
    ShowTree(*partTree_, orgSplit_, page == kChartPage);
    ShowTree(*groupTree_, buddySplit_, page == kMyListPage);
    ShowResultList(page == kResultsPage);
    if (page == kResultsPage && secondGeneration_) {
      ShowIfMade(searchRow_.SelectedColumnButton(), CUsersSearchRow::SelectedColumnEnabled());
    } else {
      searchRow_.ShowResultButtons(page == kResultsPage);
    }
  }
  page_ = page;
  if (known) RelayoutNow();
  if (takeFocus) FocusTree(page);
  if (qv::SiteProfile().Get(&SiteProfileValues::usersSearchFocus) != 0) {
    CWnd& box = searchRow_.SecondSearchBox().GetSafeHwnd() != 0 ? static_cast<CWnd&>(searchRow_.SecondSearchBox())
                                                                 : static_cast<CWnd&>(searchRow_.SearchBox());
    if (box.GetSafeHwnd() != 0) box.SetFocus();
  }
  Invalidate();
}

// 1 the chart, 2 the my list, 3 the result list of the layout; the page holds no
// common- or agency-group tree (4, 5), and other kinds do nothing.
void CSubUserView::FocusTree(int kind) {
  CWnd* target = kind == kChartPage    ? static_cast<CWnd*>(partTree_.get())
                 : kind == kMyListPage  ? static_cast<CWnd*>(groupTree_.get())
                 : kind == kResultsPage ? static_cast<CWnd*>(&VisibleResultList())
                                        : nullptr;
  if (target != nullptr) target->SetFocus();
}

void CSubUserView::RequestInitialTree() {
  if (OpensOwnDepartment() && qv::SiteProfile().Get(&SiteProfileValues::openTreeByMyPart) != 0) {
    CProcessor::GetInstance().Send("MyPartRequest");
  } else {
    CProcessor::GetInstance().RequestMyFolder(GetSafeHwnd());
  }
}

void CSubUserView::StartAfterLogin() {
  partTree_->ClearTree();
  groupTree_->ClearTree();
  RequestInitialTree();
}

void CSubUserView::SwitchSubView(int subView, bool takeFocus) { ShowPage(subView, takeFocus); }

void CSubUserView::ClearSearchText() {
  if (searchRow_.SecondSearchBox().GetSafeHwnd() != 0) {
    searchRow_.SecondSearchBox().SetText(CString());
  } else if (searchRow_.SearchBox().GetSafeHwnd() != 0) {
    searchRow_.SearchBox().SetText(CString());
  } else if (searchRow_.ThirdBox().GetSafeHwnd() != 0) {
    searchRow_.ThirdBox().SetText(CString());
  }
}

void CSubUserView::ClearSearchResult() {
  resultCount_ = 0;
  if (secondGeneration_) ShowIfMade(searchRow_.SortButton(), false);
  CCheckedSearchList& list = VisibleResultList();
  if (list.GetSafeHwnd() == 0) return;
  list.ClearRows();
  list.RequestRedraw(FALSE);
}

LRESULT CSubUserView::OnAfterLoginMessage(WPARAM, LPARAM) {
  StartAfterLogin();
  return 0;
}

// Beside the selected column a plain tree starts 2 pixels right of its line, a split
// one right at it.
void CSubUserView::PlaceTree(CUTreeView& tree, SplitPane& split, CRect area) {
  if (tree.GetSafeHwnd() == 0) return;
  if (columnShown_) area.left = split.list ? kColumnWidth : kBesideColumn;
  if (!split.list) {
    split.bar.SetRectEmpty();
    tree.MoveWindow(&area);
    return;
  }
  const UsersSplitPlacement placed = PlaceUsersSplit(area, split.offset);
  tree.MoveWindow(&placed.tree);
  split.list->MoveWindow(&placed.list);
  split.bar = placed.bar;
  split.splitter->MoveBar(placed.bar.top + kUsersSplitBar / 2);
  split.splitter->SetRange(placed.rangeMinimum, placed.rangeMaximum);
}

void CSubUserView::LayoutTrees() {
  CRect client;
  GetClientRect(&client);
  banner_.Place(client.Width(), client.Height());
  const CRect area = UsersTreeArea(client.Width(), client.Height(), banner_.ReservedHeight());
  PlaceTree(*partTree_, orgSplit_, area);
  PlaceTree(*groupTree_, buddySplit_, area);
}

void CSubUserView::RelayoutNow() {
  CRect client;
  GetClientRect(&client);
  SendTabMessage(WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));
}

// The layout's result list under the second row, right of the selected column while
// it shows, down to the banner.
void CSubUserView::PlaceResultLists(int width, int height, int reserve) {
  CCheckedSearchList& list = VisibleResultList();
  if (list.GetSafeHwnd() == 0) return;
  const int top = secondGeneration_ ? kSecondResultListTop : kResultListTop;
  const int left = columnShown_ ? kBesideColumn : 0;
  list.MoveWindow(left, top, width - left, std::max(0, height - reserve - top), TRUE);
}

void CSubUserView::PlaceSelectedList(int height) {
  if (selectedList_.GetSafeHwnd() == 0) return;
  if (columnShown_) {
    selectedList_.MoveWindow(0, kColumnListTop, kColumnWidth, std::max(0, height - kColumnListTop), TRUE);
  } else {
    selectedList_.MoveWindow(0, 0, 0, 0, TRUE);
  }
  selectedList_.ShowWindow(columnShown_ ? SW_SHOW : SW_HIDE);
}

void CSubUserView::OnSize(UINT type, int cx, int cy) {
  CNaviTabView::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  LayoutTrees();
  PlaceResultLists(cx, cy, banner_.ReservedHeight());
  PlaceSelectedList(cy);
  searchRow_.Layout(cx, page_);
  PlaceSearchPane(cx);
}

void CSubUserView::ShowSelectedColumn(bool show) {
  columnShown_ = show;
  RelayoutNow();
  ShowIfMade(searchRow_.DeleteAllButton(), show);
  Invalidate();
}

LRESULT CSubUserView::OnToggleSelectedColumn(WPARAM, LPARAM) {
  ShowSelectedColumn(!columnShown_);
  return 0;
}

void CSubUserView::OnSelectedColumnButton() { PostMessage(UM_TOGGLE_USER_SIDE_PANEL, 0, 0); }
void CSubUserView::OnChartButton() { PostMessage(UM_SWITCH_USERS_VIEW, 0, 1); }
void CSubUserView::OnMyListButton() { PostMessage(UM_SWITCH_USERS_VIEW, 1, 1); }

// The column empties at once; the trees and the result list drop their picks when
// the posted clear comes back.
void CSubUserView::OnDeleteAllPicked() {
  selectedList_.ClearAllItems(TRUE);
  PostMessage(UM_CLEAR_TREE_SELECTION, 0, reinterpret_cast<LPARAM>(&selectedList_));
  Invalidate();
}

CSubUserView::SplitPane* CSubUserView::CurrentSplit() {
  SplitPane* split = page_ == kChartPage ? &orgSplit_ : page_ == kMyListPage ? &buddySplit_ : nullptr;
  return split != nullptr && split->list ? split : nullptr;
}

const CSubUserView::SplitPane* CSubUserView::CurrentSplit() const {
  return const_cast<CSubUserView*>(this)->CurrentSplit();
}

CRect CSubUserView::CurrentSplitBar() const {
  const SplitPane* split = CurrentSplit();
  return split != nullptr ? split->bar : CRect();
}

void CSubUserView::OnMouseMove(UINT, CPoint point) {
  Default();
  if (CurrentSplitBar().PtInRect(point)) ::SetCursor(LoadCursor(nullptr, IDC_SIZENS));
}

// Only a press on the bar starts the drag, not one on the band above the trees.
void CSubUserView::OnLButtonDown(UINT flags, CPoint point) {
  CNaviTabView::OnLButtonDown(flags, point);
  SplitPane* split = CurrentSplit();
  if (split == nullptr || !split->bar.PtInRect(point)) return;
  ::SetCursor(LoadCursor(nullptr, IDC_SIZENS));
  split->splitter->MoveBar(split->bar.top + kUsersSplitBar / 2);
  split->splitter->BeginDrag();
}

LRESULT CSubUserView::OnSplitterMoved(WPARAM wParam, LPARAM) {
  SplitPane* split = CurrentSplit();
  if (split == nullptr) return 0;
  split->offset += static_cast<int>(static_cast<qintptr>(wParam));
  RelayoutNow();
  Invalidate();
  return 0;
}

// The chosen tree and its list show, the other main tree and its list hide; nothing
// is laid out or repainted again.
LRESULT CSubUserView::OnShowTreePage(WPARAM wParam, LPARAM lParam) {
  int page = kMyListPage;
  if (wParam == 1 && lParam == 1) {
    page = kMyListPage;
  } else if (wParam == 0 && lParam == 1) {
    page = kChartPage;
  } else if (page_ == kMyListPage) {
    page = kChartPage;
  } else if (page_ == kCommonGroupsPage) {
    page = kCommonGroupsPage;
  }
  ShowTree(*partTree_, orgSplit_, page == kChartPage);
  ShowTree(*groupTree_, buddySplit_, page == kMyListPage);
  ShowResultList(false);
  searchRow_.HideTreeButtons();
  page_ = page;
  return 0;
}

// The first generation: the grey band with its line, the banner strip, the selected
// column and the result caption; the second generation: its caption alone. Then the
// bar of the split tree on show.
void CSubUserView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  if (dc == nullptr) return;
  CRect client;
  GetClientRect(&client);
  UsersTabPaintState state;
  state.width = client.Width();
  state.height = client.Height();
  state.page = page_;
  state.resultCount = resultCount_;
  state.pickedCount = selectedList_.GetSafeHwnd() != 0 ? selectedList_.GetRowCount() : 0;
  state.columnShown = columnShown_;
  if (secondGeneration_) {
    DrawSecondGenerationCaption(*dc, state, fonts_);
  } else {
    dc->FillSolidRect(CRect(0, 0, client.Width(), kUsersHeaderBand - 1), kBandGrey);
    dc->FillSolidRect(CRect(0, kUsersHeaderBand - 1, client.Width(), kUsersHeaderBand), HeaderLineColour());
    if (qv::SiteProfile().Get(&SiteProfileValues::useBanner) != 0) {
      state.bannerHeight = qv::SiteProfile().Get(&SiteProfileValues::usersWebBannerHeight);
    }
    DrawFirstGenerationResultArea(*dc, state, SearchLook(), fonts_, userCountImage_);
  }
  if (const SplitPane* split = CurrentSplit()) dc->FillSolidRect(&split->bar, kSplitBarGrey);
}

// The trees, their user lists and the result lists leave a double-click to the page.
LRESULT CSubUserView::OnRowOpen(WPARAM wParam, LPARAM) {
  const OpenedRow row = qv::TakePostedValue<OpenedRow>(wParam);
  if (!row.id.isEmpty()) OpenUsersTabRow(row.id, row.text);
  return 0;
}

// ---- the end of a search ----

LRESULT CSubUserView::OnSearchEnd(WPARAM wParam, LPARAM lParam) {
  qv::TakePosted<CString>(lParam);
  const bool departmentSearch = wParam == kDepartmentSearchEnd;
  KillTimer(kSearchTimeoutTimer);
  if (secondGeneration_) {
    FinishSecondGenerationSearch(departmentSearch);
    if (departmentSearch) return 0;
  } else {
    FinishFirstGenerationSearch();
  }
  Invalidate();
  CUSearchTextInput& third = searchRow_.ThirdBox();
  if (third.GetSafeHwnd() != 0) {
    third.SetText(CString());
    if (resultCount_ > 1) third.SetFocus();
  }
  return 0;
}

void CSubUserView::FinishFirstGenerationSearch() {
  searchRow_.EnableSearchButtons(true);
  results_.HideLoading();
  if (results_.GetRowCount() == 0) {
    ShowAlertBox(QStringLiteral(u"검색 결과가 없습니다."), GetSafeHwnd());
    resultCount_ = 0;
  }
  results_.Sort(FirstGenerationSortColumn(sort_.kind), FALSE);
  resultCount_ = results_.GetRowCount();
  results_.RequestRedraw(FALSE);
  results_.MeasureRowTexts();
  results_.ScrollToTop();
}

// A department search's departments went to the department list: it ends quietly.
void CSubUserView::FinishSecondGenerationSearch(bool departmentSearch) {
  results2_.HideLoading();
  if (departmentSearch) return;
  if (results2_.GetRowCount() == 0) {
    const bool departments = searchRow_.CurrentSearchTypeCode() == QLatin1String("1");
    ShowAlertBox(departments ? QStringLiteral(u"부서 검색 결과가 없습니다.") : QStringLiteral(u"검색 결과가 없습니다."),
                 GetSafeHwnd());
    resultCount_ = 0;
  }
  results2_.Sort(0, FALSE);
  resultCount_ = results2_.GetRowCount();
  results2_.RequestRedraw(FALSE);
  if (searchRow_.SecondSearchBox().GetSafeHwnd() != 0) searchRow_.SecondSearchBox().SetText(CString());
  results2_.SetFocus();
  ShowIfMade(searchRow_.SortButton(), true);
  ShowIfMade(searchRow_.RefineButton(), true);
}

void CSubUserView::OnDestroy() {
  if (GetUsersTabWindow() == GetSafeHwnd()) SetUsersTabWindow(0);
  if (RegisteredWindowHandle(RegisteredWindow::kBuddyTree) == groupTree_->GetSafeHwnd()) {
    RegisterWindowHandle(RegisteredWindow::kBuddyTree, 0);
  }
  if (RegisteredWindowHandle(RegisteredWindow::kOrganizationTree) == partTree_->GetSafeHwnd()) {
    RegisterWindowHandle(RegisteredWindow::kOrganizationTree, 0);
  }
  positionPicker_.reset();
  departmentPicker_.reset();
  KillTimer(kSearchTimeoutTimer);
  KillTimer(kSearchPanePollTimer);
  pane_.DestroyWindow();
  banner_.Destroy();
  userSearch_.CloseDialog();
  searchRow_.Destroy();
  results_.DestroyWindow();
  results2_.DestroyWindow();
  selectedList_.DestroyWindow();
  partTree_->DestroyWindow();
  groupTree_->DestroyWindow();
  for (SplitPane* split : {&orgSplit_, &buddySplit_}) {
    if (split->list) split->list->DestroyWindow();
    if (split->splitter) split->splitter->DestroyWindow();
  }
  CNaviTabView::OnDestroy();
}

// ---- the trees' load requests, answered to this page ----

LRESULT CSubUserView::OnLoadSubOrganization(WPARAM wParam, LPARAM) {
  CProcessor::GetInstance().RequestSubOrganization(qv::TakePostedValue<CString>(wParam), GetSafeHwnd());
  return 0;
}

LRESULT CSubUserView::OnLoadCommonGroup(WPARAM wParam, LPARAM) {
  CProcessor::GetInstance().RequestCommonGroup(qv::TakePostedValue<CString>(wParam), GetSafeHwnd(), CString());
  return 0;
}

LRESULT CSubUserView::OnLoadAgencyGroup(WPARAM wParam, LPARAM) {
  CProcessor::GetInstance().RequestAgencyGroup(qv::TakePostedValue<CString>(wParam), GetSafeHwnd(), CString());
  return 0;
}

// ---- the records that come back ----

LRESULT CSubUserView::OnOrganizationPart(WPARAM wParam, LPARAM) {
  if (wParam == 0) return 0;
  const Part part = CopyRecord<Part>(static_cast<LPARAM>(wParam));
  Part* node = AddPartTo(*partTree_, part, part.childrenLoaded);
  if (node == nullptr) return 0;
  CopyPartTails(*node, part);
  if (OpensTopDepartments() && node->parentId == QLatin1String("0")) {
    const int row = partTree_->FindGroupRowById(node->id);
    if (row >= 0) partTree_->ExpandGroup(row, node->id);
  }
  return 0;
}

// OPEN_TREE "Y" opens the top departments as they come, in the first generation only
// and only where the tree does not open at the user's own department.
bool CSubUserView::OpensTopDepartments() const {
  return !secondGeneration_ && OpensOwnDepartment() && qv::SiteProfile().Get(&SiteProfileValues::openTreeByMyPart) == 0;
}

// The same number carries a search's result with the keyword it answers: such a user
// is a result row, never a row of the chart.
LRESULT CSubUserView::OnOrganizationUser(WPARAM wParam, LPARAM lParam) {
  if (lParam != 0) {
    const CString keyword = qv::TakePostedValue<CString>(lParam);
    if (wParam != 0) AddSearchRow(CopyRecord<User>(static_cast<LPARAM>(wParam)), keyword);
    return 0;
  }
  if (wParam != 0) AddUserTo(*partTree_, CopyRecord<User>(static_cast<LPARAM>(wParam)));
  return 0;
}

// A folder's members arrive with the folders: opening one asks nothing more.
LRESULT CSubUserView::OnFolder(WPARAM wParam, LPARAM) {
  if (wParam != 0) AddPartTo(*groupTree_, CopyRecord<Part>(static_cast<LPARAM>(wParam)), 1);
  return 0;
}

LRESULT CSubUserView::OnFolderUser(WPARAM wParam, LPARAM) {
  if (wParam != 0) AddUserTo(*groupTree_, CopyRecord<User>(static_cast<LPARAM>(wParam)));
  return 0;
}

LRESULT CSubUserView::OnFoldersEnd(WPARAM, LPARAM) {
  groupTree_->LoadFavoriteRooms();
  groupTree_->RequestShowTypeReload(TRUE);
  DebugLog("OnMyFolderEnd : RequestOrganization 0\n");
  // Posted, not called: the request goes out once this handler is done.
  // The page may go before it handles it (a logout right after the folders came).
  qv::PostOwned(GetSafeHwnd(), UM_LOAD_SUB_ORGANIZATION, std::make_unique<CString>(QStringLiteral("0")));
  SendMessage(UM_BUILD_SPECIAL_GROUPS, 0, 0);
  groupTree_->RequestRedraw(FALSE);
  return 0;
}

LRESULT CSubUserView::OnOrganizationEnd(WPARAM, LPARAM) {
  if (ServerDatabaseRequestDue()) {
    OncePerLogin().serverDatabaseAsked = true;
    CProcessor::GetInstance().RequestServerDatabase();
  }
  partTree_->RequestShowTypeReload(FALSE);
  partTree_->RequestRedraw(path_.IsEmpty() ? FALSE : TRUE);
  PostAccountCheckOnce(GETSINGLE(CMessengerMgr).GetMainWnd());
  PromptInitialPasswordChange(CWnd::FromHandle(GETSINGLE(CMessengerMgr).GetMainWnd()));
  path_.OpenFirstLoaded(*partTree_);
  return 0;
}

// lParam 0: the path to the user's own department, asked for right after sign-in; the
// folders come next. Otherwise a department to show: every level is asked for in order.
LRESULT CSubUserView::OnDepartmentPath(WPARAM wParam, LPARAM lParam) {
  const CString pathText = qv::TakePostedValue<CString>(wParam);
  if (lParam == 1 && qv::PartListFlag() != 0) {
    partListPath_ = pathText;  // a result row's department link asked for it
    qv::SetPartListFlag(0);
  }
  path_.Assign(pathText);
  partTree_->SetPathOpening(true);
  if (lParam == 0) {
    if (!path_.IsEmpty()) ownDepartment_ = path_.Last();
    CProcessor::GetInstance().RequestMyFolder(GetSafeHwnd());
    return 0;
  }
  if (path_.IsEmpty()) return 0;
  partTree_->SetPathTarget(path_.Last());
  for (const CString& id : path_.Entries()) CProcessor::GetInstance().RequestSubOrganization(id, GetSafeHwnd());
  return 0;
}

LRESULT CSubUserView::OnBuildSpecialGroups(WPARAM, LPARAM) {
  BuildSpecialGroups(*groupTree_);
  return 0;
}

// Logout: the trees are emptied; the path itself stays until the next one arrives.
LRESULT CSubUserView::OnPageReset(WPARAM, LPARAM) {
  partTree_->ClearTree();
  groupTree_->ClearTree();
  if (!OpensOwnDepartment()) partTree_->SetPathOpening(false);
  Invalidate();
  return 0;
}

LRESULT CSubUserView::OnFoldersReset(WPARAM wParam, LPARAM lParam) {
  if (groupTree_->GetSafeHwnd() != 0) groupTree_->PostMessage(UM_RECOUNT_GROUPS, wParam, lParam);
  return 0;
}

// ---- relayed to the trees ----

LRESULT CSubUserView::OnUserChanged(WPARAM wParam, LPARAM lParam) {
  partTree_->PostMessage(UM_USER_CHANGED, wParam, lParam);
  groupTree_->PostMessage(UM_USER_CHANGED, wParam, lParam);
  CCheckedSearchList& list = VisibleResultList();
  if (list.GetSafeHwnd() != 0) list.PostMessage(UM_USER_CHANGED, wParam, lParam);
  return 0;
}


// The buddy-list editor opens with the users of the selected-user strip, or the
// posted users when the strip has none, beside the main window (first generation) or
// over it (second generation).
LRESULT CSubUserView::OnTreeAddUsers(WPARAM wParam, LPARAM) {
  const UserIdsAndNames posted = qv::TakePostedValue<UserIdsAndNames>(wParam);
  CStringArray ids, names;
  if (selectedList_.GetSafeHwnd() != 0) selectedList_.GetUserIdsAndNames(ids, names);
  if (ids.isEmpty() && !posted.ids.isEmpty()) {
    // An empty post (the buddy tree's key with nothing selected) opens an empty editor.
    const bool several = posted.ids.contains(QLatin1Char(','));
    ids = several ? posted.ids.split(QLatin1Char(',')) : CStringArray{posted.ids};
    names = several ? posted.names.split(QLatin1Char(',')) : CStringArray{posted.names};
  }
  const HWND main = GETSINGLE(CMessengerMgr).GetMainWnd();
  CRect frame;
  if (main != 0) ::GetWindowRect(main, &frame);
  CreateEditBuddyWindow(BuddyEditorRect(frame, secondGeneration_), main, ids, names);
  return 0;
}

LRESULT CSubUserView::OnShowTypeChanged(WPARAM wParam, LPARAM) {
  const CUTreeView* sender = reinterpret_cast<const CUTreeView*>(wParam);
  CUTreeView* other = sender == partTree_.get() ? groupTree_.get() : sender == groupTree_.get() ? partTree_.get() : nullptr;
  if (other != nullptr) other->ApplyUserShowType(sender->GetUserShowType());
  return 0;
}

// The checked entries of the tree on show (none while neither tree shows).
LRESULT CSubUserView::OnGetCheckedItems(WPARAM wParam, LPARAM lParam) {
  auto* departments = reinterpret_cast<CheckedEntries*>(wParam);
  auto* users = reinterpret_cast<CheckedEntries*>(lParam);
  if (departments == nullptr || users == nullptr) return 0;
  departments->clear();
  users->clear();
  CUTreeView* tree = page_ == kChartPage ? partTree_.get() : page_ == kMyListPage ? groupTree_.get() : nullptr;
  if (tree == nullptr || tree->m_hWnd == 0) return 0;
  std::vector<Part*> groups;
  std::vector<User*> checkedUsers;
  tree->GetCheckedItems(groups, checkedUsers);
  for (const Part* group : groups) departments->push_back({group->id, group->name});
  for (const User* user : checkedUsers) users->push_back({user->id, user->info});
  return 0;
}

// A department or buddy group chosen in a tree (also the end of the load its members
// needed first): a chat with its members, or their invitation into the waiting room.
LRESULT CSubUserView::OnGroupAction(WPARAM wParam, LPARAM lParam) {
  const CString ids = qv::TakePostedValue<CString>(wParam);
  partTree_->RequestShowTypeReload(FALSE);
  return RunDepartmentAction(GroupTrees(), ids, static_cast<int>(lParam), NoticeOwner()) ? TRUE : FALSE;
}

// The page holds the chart and the my-list tree; no common- or agency-group tree.
UsersGroupTrees CSubUserView::GroupTrees() const {
  UsersGroupTrees trees;
  trees.org = partTree_.get();
  trees.myList = groupTree_.get();
  return trees;
}

// A department or group shortcut dropped on a chat window: its members join the room.
LRESULT CSubUserView::OnInviteShortcutMembers(WPARAM wParam, LPARAM) {
  const DepartmentInvite invite = qv::TakePostedValue<DepartmentInvite>(wParam);
  InviteShortcutMembers(invite, GroupTrees(), GetSafeHwnd());
  return 0;
}

// The chat window's answer whether the sub-departments join too.
LRESULT CSubUserView::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  const std::unique_ptr<CStringArray> context = qv::TakePosted<CStringArray>(lParam);
  if (context) ApplyInvitationAnswer(*context, wParam, GroupTrees());
  return 0;
}

// The common- and agency-group trees' actions gather from those trees, which this
// page does not hold yet: their members come to none.
LRESULT CSubUserView::OnGroupTextAction(WPARAM wParam, LPARAM lParam) {
  const CString text = qv::TakePostedValue<CString>(wParam);
  return RunGroupTextAction(nullptr, text, static_cast<int>(lParam), NoticeOwner()) ? TRUE : FALSE;
}

HWND CSubUserView::NoticeOwner() const { return GetParent() != nullptr ? GetParent()->GetSafeHwnd() : 0; }

// Only the kind matters here; a room id posted along is dropped. Kinds 6 to 10 change
// what a favourite room's row shows; new lines and pins do not.
LRESULT CSubUserView::OnRoomListChanged(WPARAM wParam, LPARAM lParam) {
  qv::TakePosted<CString>(wParam);
  const bool showsOnRow = lParam >= kRoomColumnChanged && lParam <= kRoomListEmptied;
  if (showsOnRow && groupTree_->GetSafeHwnd() != 0) groupTree_->LoadFavoriteRooms();
  return 0;
}

// The top bar's online-first switch: the my-list tree follows and reports its new
// display type, which the page passes on to the chart.
LRESULT CSubUserView::OnUserFilterState(WPARAM wParam, LPARAM) {
  if (groupTree_->GetSafeHwnd() != 0) groupTree_->PostMessage(UM_SET_ONLINE_FIRST, wParam, 0);
  return 0;
}

LRESULT CSubUserView::OnBannerUrl(WPARAM wParam, LPARAM) {
  banner_.SetUrl(qv::TakePostedValue<CString>(wParam));
  return 0;
}

// A note or a chat to the selection of the tree on show (the chart unless the
// buddy list shows).
LRESULT CSubUserView::OnSelectionAction(WPARAM, LPARAM) {
  CUTreeView& tree = page_ == kMyListPage ? *groupTree_ : *partTree_;
  if (tree.GetSafeHwnd() != 0) tree.PostMessage(static_cast<UINT>(GetCurrentMessage()->message), 0, 0);
  return 0;
}

CSubUserView* CreateUsersPage(CWnd* parent, const RECT& rect, UINT id) {
  auto page = std::make_unique<CSubUserView>();
  if (!page->CreatePage(parent, rect, id)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
