/*
 * Runs the window that files chosen users into a buddy group, in two generations that differ in
 * look, in how a group name is entered and in which targets are refused. The frame stores the
 * users before it is created, hands them to its view during WM_CREATE, and the view fills the tree
 * and the user list from them. Confirming takes the tree's target group, checks it, and adds each
 * user to the tree, the store, the users tab's tree and the server before closing. New top-level
 * groups go to the same four places at once, so cancelling afterwards does not take them back.
 */
#include "users/buddies/edit_buddy_window.h"

#include <QPainter>

#include "common/alert_box.h"
#include "common/open_window_list.h"
#include "common/server_command.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/server_database_commands.h"
#include "org/buddy_group_ids.h"
#include "org/group_name_rules.h"
#include "org/tree_messages.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "users/pickers/selected_user_list.h"
#include "users/pickers/selected_user_list2.h"

namespace {

constexpr int kBuddyEditorKind = 16;
const QColor kLine(0xDB, 0xDB, 0xDB);

CUFont* FaceFont(int height) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// The same setting makes LoadItems show groups of kind "8", so the tree and the check of the
// target follow one switch.
bool SharedGroupEdition() { return qv::SiteProfile().Get(&SiteProfileValues::rootInPickers) != 0; }

}  // namespace

// Closing and cancelling share one handler that only closes the frame: users are filed by kOk
// alone.
BEGIN_MESSAGE_MAP(CEditBuddyView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(kClose, &CEditBuddyView::OnClose)
  ON_COMMAND(kCancel, &CEditBuddyView::OnClose)
  ON_COMMAND(kOk, &CEditBuddyView::OnAddUsers)
  ON_COMMAND(kAddTopGroup, &CEditBuddyView::OnAddTopGroup)
END_MESSAGE_MAP()

CEditBuddyView::CEditBuddyView(int generation) : generation_(generation) {
  // The generation is settled here for the view's whole life; the code that fills and reads the
  // list goes through list_ and need not know which class it got.
  if (generation_ == 2) list_ = std::make_unique<CSelectedUserList2>();
  else list_ = std::make_unique<CSelectedUserList>();
}
CEditBuddyView::~CEditBuddyView() = default;

// Call this before the view is created: OnCreate reads both arrays once, and a later call does not
// change the list.
void CEditBuddyView::SetUsers(const CStringArray& ids, const CStringArray& names) {
  ids_ = ids;
  names_ = names;
}

void CEditBuddyView::MakeButton(CUSkinButton& button, UINT id, const CString& caption, const CString& image,
                                COLORREF text) {
  // The rectangle is provisional; OnSize gives the button its place and size.
  button.Create(caption, WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this, id);
  button.SetSkin(GetSkinImagePath(image), RGB(255, 255, 255), text, 16, TRUE);
}

int CEditBuddyView::OnCreate(LPCREATESTRUCT cs) {
  // The second generation hands its title to the base class, so the settings must be in place
  // before the base OnCreate runs. The first generation paints its own title in DrawContent.
  if (generation_ == 2) {
    SetTitleText(Text("ST_BUDDY_ADD_TITLE", u"내목록 추가 - 위치 지정"));
    SetTitleButtonsWanted(TRUE);
    SetTitleButtonSet(TITLE_BUTTON_CLOSE);
    SetTitleButtonImages(CString(), CString(), CString(), "pop_btn_top_close.png");
    SetTitleTextColour(RGB(0, 0, 0));
    SetTitleBackColour(RGB(255, 255, 255));
    SetTitleFont(CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                                qv::SiteValues().Get(&SiteEditionValues::defaultFontFace)));
  }
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  titleFont_ = FaceFont(18);
  textFont_ = FaceFont(15);
  const CRect none(0, 0, 0, 0);
  const CString scrollBar(generation_ == 2 ? "scrollbar_alpha.png" : "scrollbar_white.png");
  // Tree and list are created with an empty rectangle and get their area from OnSize. The tree
  // must exist before LoadItems adds its rows.
  tree_.CreateTree(none, this, kTree, RGB(255, 255, 255), scrollBar, FALSE, "buddyselect", CString(), "buddyselect");
  tree_.OnInitialUpdate();
  tree_.LoadItems();
  list_->Create(QStringLiteral(u"사용자 목록"), none, this, kList, RGB(255, 255, 255), scrollBar, TRUE, FALSE, FALSE,
                FALSE, 16);
  list_->OnInitialUpdate();
  if (generation_ == 2) CreateControls2();
  else CreateControls();
  // An id given twice gets one row: "a", "b", "a" lists two users. When there are fewer names than
  // ids, value(k) gives an empty name where indexing would run past the end.
  for (qsizetype k = 0; k < ids_.size(); ++k)
    if (list_->FindUserRow(ids_[k]) < 0) list_->AddUser(ids_[k], names_.value(k), FALSE);
  list_->RequestRedraw(FALSE);
  return 0;
}

void CEditBuddyView::CreateControls() {
  MakeButton(closeButton_, kClose, CString(), "chat_btn_close.png", RGB(0, 0, 0));
  SetToolTipText(&closeButton_, Text("ST_TOOLTIP_CLOSE", u"닫기"));
  MakeButton(okButton_, kOk, Text("ST_OK", u"확인"), "form_btn_blue.png", RGB(255, 255, 255));
  MakeButton(cancelButton_, kCancel, QStringLiteral(u"취소"), "form_btn_white.png", RGB(0x33, 0x33, 0x33));
  MakeButton(addTopGroupButton_, kAddTopGroup, Text("ST_BUDDY_ADD_TOP_GROUP", u"최상위 그룹 추가"),
             "form_btn_white2.png", RGB(0, 0, 0));
}

// No close button is made here, because the title bar set up in OnCreate has one; Layout2
// accordingly leaves closeButton_ alone.
void CEditBuddyView::CreateControls2() {
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  MakeButton(okButton_, kOk, Text("ST_OK", u"확인"), "pop_btn_blue.png", buttonText);
  MakeButton(cancelButton_, kCancel, QStringLiteral(u"취소"), "pop_btn_gray.png", buttonText);
  // Created directly because MakeButton fixes the text height at 16, and this caption uses 14.
  addTopGroupButton_.Create(QStringLiteral(u"┼ 그룹추가"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 72, 30), this, kAddTopGroup);
  addTopGroupButton_.SetSkin(GetSkinImagePath("pop_btn_gray2.png"), RGB(255, 255, 255), buttonText, 14, TRUE);
  // This field exists only in the second generation, which is why OnAddTopGroup checks the
  // generation before it goes to the method that reads it.
  groupNameEdit_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 149, 30), this, kGroupName);
  groupNameEdit_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                            GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 15, 0, FALSE,
                            QStringLiteral(u"그룹이름 지정"), RGB(0x99, 0x99, 0x99), 255, 1, FALSE, RGB(255, 255, 255),
                            FALSE);
}

void CEditBuddyView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // A size message can arrive while the window is still being created, before there are controls
  // to place.
  if (okButton_.GetSafeHwnd() == 0) return;
  if (generation_ == 2) {
    Layout2(cx, cy);
    return;
  }
  // These numbers belong to the lines in DrawContent. With cy = 400 the tree is 236 high and ends
  // at 113 + 236 = 349, the line drawn at h - 51; the list ends at x = 160, left of the divider at
  // 165.
  tree_.MoveWindow(171, 113, cx - 181, cy - 164);
  list_->MoveWindow(5, 113, 155, cy - 164);
  closeButton_.MoveWindow(cx - 27, 7, 20, 20);
  okButton_.MoveWindow(cx / 2 - 65, cy - 40, 60, 30);
  cancelButton_.MoveWindow(cx / 2 + 5, cy - 40, 60, 30);
  // A wider skin image widens the button to the left, as its right edge stays 10 pixels from the
  // window's.
  const int w = std::max(addTopGroupButton_.GetImageWidth(), 140);
  addTopGroupButton_.MoveWindow(cx - w - 10, 43, w, 26);
}

void CEditBuddyView::Layout2(int cx, int cy) {
  // b is the OK button's height, at least 30, and everything above the buttons is measured from
  // it. With cy = 400 and b = 30 the tree covers 104 to 279, the name field 289 to 319, and the
  // button starts at 350.
  const int w = std::max(okButton_.GetImageWidth(), 60), b = std::max(okButton_.GetImageHeight(), 30);
  tree_.MoveWindow(121, 104, cx - 142, cy - b - 195);
  list_->MoveWindow(21, 112, 99, cy - b - 153);
  okButton_.MoveWindow(cx / 2 - w - 3, cy - b - 20, w, b);
  const int cw = std::max(cancelButton_.GetImageWidth(), 60), ch = std::max(cancelButton_.GetImageHeight(), 30);
  cancelButton_.MoveWindow(cx / 2 + 2, cy - ch - 20, cw, ch);
  groupNameEdit_.MoveWindow(133, cy - b - 81, 149, 30);
  addTopGroupButton_.MoveWindow(cx - 111, cy - b - 81, 72, 30);
}

void CEditBuddyView::Paint2(QPainter& painter, int w, int h) {
  // Must be the same height as b in Layout2, otherwise the painted frame and the controls inside
  // it drift apart.
  const int b = std::max(okButton_.GetImageHeight(), 30);
  if (textFont_ != nullptr) painter.setFont(textFont_->ToQFont());
  painter.setPen(Qt::black);
  painter.drawText(QRect(20, 51, w - 40, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral(u"추가할 사용자의 그룹을 선택해 주세요"));
  painter.setPen(QColor(0x62, 0x85, 0xA0));
  painter.drawText(QRect(20, 82, 130, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(u"사용자"));
  painter.drawText(QRect(146, 82, 130, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(u"그룹"));
  painter.fillRect(QRect(21, 104, 100, 31), QColor(0xE7, 0xEB, 0xEE));
  painter.setPen(kLine);
  // With h = 400 and b = 30 the frame is 227 high and reaches y = 330, just below the list's end
  // at 329 and the name field's at 319.
  painter.drawRect(QRect(20, 103, w - 40, h - b - 40 - 103));
  painter.drawLine(120, 103, 120, h - b - 41);
}

void CEditBuddyView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  QPainter* painter = dc != nullptr ? dc->Painter() : nullptr;
  if (painter == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  // The painter belongs to the caller's device context, so pen and font are put back on both ways
  // out of this method.
  painter->save();
  if (generation_ == 2) {
    Paint2(*painter, w, h);
    painter->restore();
    return;
  }
  painter->fillRect(QRect(0, 0, w, h), Qt::white);
  if (titleFont_ != nullptr) painter->setFont(titleFont_->ToQFont());
  painter->setPen(Qt::black);
  painter->drawText(QRect(0, 0, w, 34), Qt::AlignCenter, Text("ST_BUDDY_ADD_TITLE", u"내목록 추가 - 위치 지정"));
  painter->fillRect(QRect(0, 35, w, 42), QColor(0xF2, 0xF2, 0xF2));
  painter->setPen(kLine);
  // The first two lines enclose the grey band, which fills y = 35 to 76; the last one separates
  // the button row, whose top is at h - 40.
  for (int y : {34, 77, h - 51}) painter->drawLine(0, y, w, y);
  painter->drawLine(10, 112, 160, 112);
  painter->drawLine(170, 112, w - 10, 112);
  painter->drawLine(165, 112, 165, h - 51);
  if (textFont_ != nullptr) painter->setFont(textFont_->ToQFont());
  painter->setPen(QColor(0x66, 0x66, 0x66));
  painter->drawText(QRect(10, 35, w - 20, 42), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral(u"추가할 사용자의 그룹을 선택해 주세요"));
  painter->setPen(QColor(0x33, 0x33, 0x33));
  painter->drawText(QRect(10, 78, 160, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(u"사용자"));
  painter->drawText(QRect(170, 78, 100, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(u"그룹"));
  painter->restore();
}

void CEditBuddyView::OnClose() {
  // Posted and not sent, so the button's command handler returns before the frame begins to close
  // and takes the button with it.
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

// Group "1" never; outside the shared-group edition neither "9999" nor a group below
// either root.
bool CEditBuddyView::RefusedTarget(const CString& groupId) {
  const HWND over = GetParent() != nullptr ? GetParent()->GetSafeHwnd() : m_hWnd;
  // The id is empty when nothing is selected and also when the selected row is no target, since
  // SelectRow clears it for such rows.
  if (groupId.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"추가할 사용자의 그룹을 선택해 주세요"), over);
    return true;
  }
  if (groupId == QLatin1String("1")) {
    ShowAlertBox(QStringLiteral(u"내부서에는 추가할 수 없습니다."), over);
    return true;
  }
  // The second generation stops here too, so the root check below applies only to the first one
  // outside the shared-group edition.
  if (SharedGroupEdition() || generation_ == 2) return false;
  // "9999" is itself a root and is refused directly; for other groups the tree names the root. An
  // empty answer means the group is under neither root and may be used.
  const CString root = groupId == QLatin1String("9999") ? groupId : tree_.GetRootGroupId(groupId);
  if (root.isEmpty()) return false;
  const Part* rootGroup = ServerDatabaseStore().Directory().FindMyFolder(root);
  CString text = Text("ST_BUDDY_CANNOT_ADD_MYDEPT", u"[GROUP_NAME]에는 추가할 수 없습니다.");
  CString rootName;
  if (rootGroup != nullptr) {
    auto read = ServerDatabaseStore().Directory().ReadLock();
    rootName = rootGroup->name;
  }
  // The notice names the refused root as the store knows it, and falls back to the general
  // department text when the store has no such folder.
  text.replace(QStringLiteral("[GROUP_NAME]"), rootGroup != nullptr ? rootName : Text("ST_MY_DEPT", u"내소속"));
  ShowAlertBox(text, over);
  return true;
}

void CEditBuddyView::FileUser(const CString& userId, const CString& groupId) {
  CDBEmulator& store = ServerDatabaseStore();
  DirectoryCache& lists = store.Directory();
  // A user already in the group, or one the store does not know, is passed over without a notice,
  // so the rest of a selection is still filed.
  if (IsBuddyInGroup(userId, groupId, lists)) return;
  const User* known = store.FindUser(userId);
  if (known == nullptr) return;
  // The user's own record stays as it is: the buddy entry is a new one with fields copied under
  // the lock, and only its partId is set to the target group.
  User entry;
  {
    auto read = lists.ReadLock();
    entry.id = known->id;
    entry.status = known->status;
    entry.info = known->info;
    entry.order = known->order;
    entry.nickname = known->nickname;
    entry.mobileStatus = known->mobileStatus;
    entry.phoneStatus = known->phoneStatus;
    entry.tooltip = known->tooltip;
  }
  entry.partId = groupId;
  AddBuddyEntryRow(tree_, entry, groupId);
  // AddFolderUser returns the store's record, and that one is posted because the local entry ends
  // with this call.
  const User* added = lists.AddFolderUser(entry);
  TellBuddyTree(UM_TREE_USER_ADDED, added);
  // The shared group has a command of its own in the first generation. Other cases send UserAdd:
  // user "kim" into group "12" gives the own id, "kim", "12", the user's info and "0", separated
  // by tabs.
  if (groupId == QLatin1String("9999") && generation_ != 2) {
    SendServerCommand("AddCommonGroupMember\t" + CommonGroupMemberJson(groupId, userId));
  } else {
    SendServerCommand("UserAdd\t" + GetMyUserId() + "\t" + userId + "\t" + groupId + "\t" + entry.info + "\t0");
  }
  tree_.RequestRedraw(FALSE);
}

void CEditBuddyView::OnAddUsers() {
  CStringArray ids, names;
  // Taken from the list and not from ids_, so what is filed is what the list holds at the moment
  // of confirming.
  list_->GetUserIdsAndNames(ids, names);
  const CString groupId = tree_.GetSelectedGroupId();
  // Checked once before the first user is filed. On refusal nothing has changed and the window
  // stays open for another choice.
  if (RefusedTarget(groupId)) return;
  for (const CString& id : ids) FileUser(id, groupId);
  OnClose();
}

// A top group's order key is its name in every group-order mode.
void CEditBuddyView::OnAddTopGroup() {
  if (generation_ == 2) {
    OnAddGroupFromField();
    return;
  }
  CString name;
  // Only names directly under "0" count as taken here, so a top group may share its name with a
  // group further down.
  if (!AskUsableGroupName(m_hWnd, Text("ST_BUDDY_ADD_TOP_GROUP", u"최상위 그룹 추가"),
                          tree_.GroupNamesUnder("0"), CString(), name))
    return;
  AddTopGroup(name, name);
}

// The name is checked against every group of the tree, at every level.
void CEditBuddyView::OnAddGroupFromField() {
  // The checks run in the order empty, duplicate, control character, and the first that fails
  // shows its notice and leaves the typed text for correction.
  const CString name = groupNameEdit_.GetText();
  if (name.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"그룹이름을 지정해주세요."), m_hWnd);
    return;
  }
  for (const auto& group : tree_.GetGroupArray()) {
    if (group->name != name) continue;
    ShowAlertBox(QStringLiteral(u"동일한 이름이 존재합니다."), m_hWnd);
    return;
  }
  if (HasControlCharacter(name)) {
    ShowAlertBox(QString::fromUtf16(kGroupNameRefused), m_hWnd);
    return;
  }
  AddTopGroup(name, BuddyEditorOrderKey(name, ServerDatabaseStore().Directory()));
  // Cleared only after the group was added, ready for another name.
  groupNameEdit_.SetText(CString());
}

void CEditBuddyView::AddTopGroup(const CString& name, const CString& order) {
  DirectoryCache& lists = ServerDatabaseStore().Directory();
  // The id has to be fetched before the group enters the tree or the store, as both are consulted
  // for the next free one.
  const CString id = GetNextBuddyGroupId(tree_, lists);
  tree_.AddGroup(id, "0", name, name, "6", 1, 1, FALSE);
  Part group;
  group.id = id;
  group.parentId = "0";
  group.code = "6";
  group.name = name;
  group.order = order;
  group.childrenLoaded = 1;
  const Part* added = lists.AddFolder(group);
  TellBuddyTree(UM_GROUP_ADDED, added);
  SendServerCommand("GroupAdd\t" + GetMyUserId() + "\t" + id + "\t0\t" + name + "\t6");
  tree_.RequestRedraw(FALSE);
}

BOOL CEditBuddyWindow::Open(const CRect& rect, CWnd* parent, const CStringArray& ids, const CStringArray& names) {
  // Must be stored before CreateFrame, because WM_CREATE is handled inside that call and passes
  // them to the view.
  ids_ = ids;
  names_ = names;
  const int width = generation_ == 2 ? kWidth2 : kWidth, height = generation_ == 2 ? kHeight2 : kHeight;
  // Only the left and top of the given rectangle are used; the size is fixed by the generation.
  const CRect placed(rect.left, rect.top, rect.left + width, rect.top + height);
  if (!CreateFrame(&placed, TRUE, TRUE, FRAME_NORMAL, parent)) return FALSE;
  // The position comes from the caller and may put part of the window off the screen edge, so it
  // is corrected once the frame exists.
  KeepInWorkArea();
  return TRUE;
}

LRESULT CEditBuddyWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (CUSkinFrameWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      SetWindowKind(kBuddyEditorKind);
      UpdateFrameKeys(this);
      SetCaptionHeight(34);
      if (generation_ != 2) SetMinTrackSize(kWidth, kHeight);
      // Has to come before CreateView, whose OnCreate fills the list from these arrays.
      view_.SetUsers(ids_, names_);
      view_.CreateView(CRect(), this, RGB(255, 255, 255), 0, TRUE);
      view_.SetDragHeight(34);
      view_.ShowWindow(SW_SHOW);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
      const int cx = LOWORD(lParam), cy = HIWORD(lParam);
      // A size of 0 x 0 leaves the view as it is. Otherwise it is inset by one pixel on each side:
      // a client area of 400 x 300 gives a view of 398 x 298 at (1, 1).
      if ((cx != 0 || cy != 0) && view_.GetSafeHwnd() != 0) view_.MoveWindow(1, 1, cx - 2, cy - 2, TRUE);
      return result;
    }
    default:
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
}

// Run this before the first request for a buddy editor, since the factory can build one only after
// the creator is registered.
void InstallEditBuddyWindowCreator() {
  GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::BuddyEditor, [](const WindowRequest& request) -> CWnd* {
    // The pointer form of any_cast gives null and does not throw when the arguments are of another
    // type, so such a request simply gets no window.
    const auto* open = std::any_cast<BUDDY_EDITOR_OPEN>(&request.args);
    if (open == nullptr) return nullptr;
    // Variant 2 gives the second generation, any other value the first. The cast gives both
    // branches of the conditional one common pointer type.
    CEditBuddyWindowInterface* frame =
        request.variant == 2 ? static_cast<CEditBuddyWindowInterface*>(new CEditBuddyWindow2()) : new CEditBuddyWindow();
    // When Open fails the frame is deleted here and the requester gets null.
    if (!frame->Open(request.rect, CWnd::FromHandle(open->parent), open->ids, open->names)) {
      delete frame;
      return nullptr;
    }
    return frame;
  });
}
