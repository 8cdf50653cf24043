// The navigation bar: its buttons from the tab records, the counters, the
// selection by click and by the arrow keys, and the horizontal scrolling.
#include "mainview/navigation_bar.h"

#include <algorithm>
#include <map>
#include <utility>

#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "mainview/main_view.h"
#include "platform/draw/dc.h"
#include "platform/draw/window_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/style_mgr.h"

namespace {

// Turns the visible tab records into a strip of equally wide buttons and reports each choice to
// the main view by a posted message. The bar marks no tab by itself: the highlight comes back as a
// message and sets selectedId_, from which StepSelection and ScrollToSelected start. Wheel, drag,
// arrow buttons and button visibility all end in ScrollIfNeeded, which limits scrollX_, moves the
// buttons and renews their background offsets. Counters are kept in the buttons, and their sum is
// published after each change. The surrounding view places the arrows and the bar and turns keys
// and pointer messages into calls or posts to the bar.
drawStyleMainView* MainViewStyle() {
  static drawStyleMainView fallback;
  drawStyleMainView* style = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleMainView>("MAINVIEW");
  return style != nullptr ? style : &fallback;
}

// The tab a counter kind counts for.
int CommandOfCounterKind(int kind) {
  // The kinds are not consecutive, and a kind without a case gives 0, which OnTabCount takes as
  // "no button".
  switch (kind) {
    case TAB_COUNT_CHAT: return NAVI_CHAT;
    case TAB_COUNT_MESSAGE: return NAVI_MESSAGE;
    case TAB_COUNT_GROUPWARE: return NAVI_GROUPWARE;
    case TAB_COUNT_TEAMTALK: return NAVI_TEAMTALK;
    case TAB_COUNT_ALARM: return NAVI_ALARM;
    case TAB_COUNT_VIDEO: return NAVI_VIDEO;
    default: return 0;
  }
}

// Ties a configured start-tab key to the function bit that must be enabled for it and to the
// command its button sends.
struct StartTab {
  const char* key;
  int bit;
  int commandId;
};

// The first row doubles as the default of StartTabOf, so chat has to stay on top; the order of the
// other rows does not matter.
const StartTab kStartTabs[] = {
    {"TAB_CHAT", MAIN_FUNCTION_CHAT, NAVI_CHAT},
    {"TAB_MESSAGE", MAIN_FUNCTION_MESSAGE, NAVI_MESSAGE},
    {"TAB_CLOUD", MAIN_FUNCTION_CLOUD, NAVI_CLOUD},
    {"TAB_USER", MAIN_FUNCTION_USER, NAVI_USER},
    {"TAB_MORE", MAIN_FUNCTION_MORE, NAVI_MORE},
    {"TAB_GROUPWARE", MAIN_FUNCTION_GROUPWARE, NAVI_GROUPWARE},
    {"TAB_CONFERENCE", MAIN_FUNCTION_CONFERENCE, NAVI_CONFERENCE},
    {"TAB_ORGANIZATION", MAIN_FUNCTION_ORGANIZATION, NAVI_ORGANIZATION},
    {"TAB_SEARCH", MAIN_FUNCTION_SEARCH, NAVI_SEARCH},
    {"TAB_TEAMTALK", MAIN_FUNCTION_TEAMTALK, NAVI_TEAMTALK},
    {"TAB_COMMONGROUP", MAIN_FUNCTION_COMMONGROUP, NAVI_COMMONGROUP},
    {"TAB_AGENCYGROUP", MAIN_FUNCTION_AGENCYGROUP, NAVI_AGENCYGROUP},
    {"TAB_VIDEO", MAIN_FUNCTION_VIDEO, NAVI_VIDEO},
    {"TAB_ALARM", MAIN_FUNCTION_ALARM, NAVI_ALARM},
};

// An unknown or empty key gives the chat row, so callers need no check. The reference stays valid
// because the table is static.
const StartTab& StartTabOf(const CString& key) {
  for (const StartTab& tab : kStartTabs) {
    if (key == QLatin1String(tab.key)) return tab;
  }
  return kStartTabs[0];
}

// An empty image name is no image (and no miss of the skin).
CString SkinPath(const CString& name) { return name.isEmpty() ? CString() : GetSkinImagePath(name); }

// The message map passes the whole range 1010 to 1029; 1021 and 1027 are dropped here. The view's
// arrows use 1015 and 1016 as well, but they are children of the view, so their commands go there
// and not to the bar.
bool IsBarCommand(UINT id) {
  return (id >= 1010 && id <= 1020) || (id >= 1022 && id <= 1026) || id == 1028 || id == 1029;
}

}  // namespace

// ---- the bar ----

BEGIN_MESSAGE_MAP(CUNavigationButtonBar, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_COMMAND_RANGE(1010, 1029, &CUNavigationButtonBar::OnTabCommand)
  ON_MESSAGE(UM_TAB_COUNT, &CUNavigationButtonBar::OnTabCount)
  ON_MESSAGE(UM_TAB_HIGHLIGHT, &CUNavigationButtonBar::OnTabHighlight)
  ON_MESSAGE(UM_TAB_MARK_IMAGE, &CUNavigationButtonBar::OnTabMarkImage)
  ON_MESSAGE(UM_NAVI_SCROLL, &CUNavigationButtonBar::OnNaviScroll)
  ON_MESSAGE(UM_NAVI_STEP, &CUNavigationButtonBar::OnNaviStep)
  ON_MESSAGE(WM_MOUSEWHEEL, &CUNavigationButtonBar::OnWheel)
END_MESSAGE_MAP()

CUNavigationButtonBar::CUNavigationButtonBar() = default;

// The buttons go first, so the OnDestroy that DestroyWindow sets off finds an empty list.
CUNavigationButtonBar::~CUNavigationButtonBar() {
  DestroyButtons();
  if (m_hWnd != 0) DestroyWindow();
}

// Style, button width and brush are set before Create because creating the window can already
// bring size and paint messages, and OnSize reads style_.
BOOL CUNavigationButtonBar::CreateBar(CWnd* view, COLORREF backColour, bool sharedBackground) {
  backColour_ = backColour;
  sharedBackground_ = sharedBackground;
  style_ = MainViewStyle();
  buttonWidth_ = style_->buttonWidth;
  brush_ = GETSINGLE(CGdiMgr).GetBrush(1, backColour_);
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
  if (!Create(QStringLiteral("UNavigationButtonBarClass"), QStringLiteral("UNavigationButtonBar"), style, CRect(),
              view, 0)) {
    return FALSE;
  }
  // There are no old buttons yet. Rebuild also selects the initial tab, so a caller that wants to
  // take this first selection itself has to call HoldNextSelection before CreateBar.
  Rebuild(false);
  return TRUE;
}

// The image is borrowed: the bar stores the pointer for buttons built later and never deletes it,
// so it must outlive its use in painting.
void CUNavigationButtonBar::SetSharedImage(Gdiplus::Image* image) {
  sharedImage_ = image;
  for (CUNavigationButton* button : buttons_) button->SetSharedImage(image);
}

// The bar owns the raw pointers in buttons_. Each window is destroyed before its object is
// deleted, and clearing the list makes a second call harmless.
void CUNavigationButtonBar::DestroyButtons() {
  for (CUNavigationButton* button : buttons_) {
    if (button->m_hWnd != 0) button->DestroyWindow();
    delete button;
  }
  buttons_.clear();
}

// With destroyOld false the new buttons are appended to those present, so that form belongs to an
// empty list. Otherwise the counts are saved by caption before the buttons die; where two tabs
// share a caption, the last non-zero count goes to both.
void CUNavigationButtonBar::Rebuild(bool destroyOld) {
  std::map<CString, int> kept;
  if (destroyOld) {
    for (CUNavigationButton* button : buttons_) {
      if (button->GetCount() > 0) kept[button->GetCaption()] = button->GetCount();
    }
    DestroyButtons();
  }
  // The first slice name alone decides for the whole bar whether badges are put together from
  // three slices or drawn as one image.
  const bool slices = !style_->badgeSlices[0].isEmpty();
  for (const MENU_ITEM& record : CMessengerMgr::GetInstance().TabRecords()) {
    // Hidden records get no button, so an index into buttons_ is not an index into the records.
    if (record.visible == 0) continue;
    auto* button = new CUNavigationButton(record.caption, record.actionId, sharedBackground_);
    button->CreateButton(this);
    button->ApplyStyle(*style_);
    if (slices) {
      button->SetBadgeSlices(SkinPath(style_->badgeSlices[0]), SkinPath(style_->badgeSlices[1]),
                             SkinPath(style_->badgeSlices[2]), style_->badgeX, style_->badgeY,
                             style_->badgeRightAligned != 0);
    } else {
      button->SetBadgeImages(SkinPath(style_->badgeImages[0]), SkinPath(style_->badgeImages[1]),
                             style_->badgeX, style_->badgeY, style_->badgeRightAligned != 0);
    }
    button->SetImages(SkinPath(record.normalIcon), SkinPath(record.hoverIcon), SkinPath(record.pushedIcon),
                      SkinPath(record.selectedIcon), backColour_,
                      style_->handCursor != 0);
    const auto count = kept.find(record.caption);
    // A caption that is new, or whose count was zero and therefore not saved, starts at 0.
    button->SetCount(count == kept.end() ? 0 : count->second);
    button->SetSharedImage(sharedImage_);
    buttons_.push_back(button);
  }
  if (m_hWnd != 0) {
    CRect client;
    GetClientRect(&client);
    // The set of buttons may have shrunk, so the old scroll position is cut back to the new end.
    // Five tabs of 77 pixels (385) in a client of 300 allow at most 85.
    if (client.Width() < TotalWidth()) scrollX_ = std::min(scrollX_, TotalWidth() - client.Width());
    else scrollX_ = 0;
    LayoutButtons();
  }
  // The chat count is read afresh from the rooms and replaces the one kept above; this call also
  // publishes the total of the new buttons.
  RefreshChatCounter();
  // A rebuild returns to the configured first tab, not to the tab that was selected before. It
  // comes last because the choice may fall back to the first button.
  SelectInitialTab(CMessengerMgr::GetInstance().FirstTab());
}

// Calls the handler directly instead of posting, so the count and the total are up to date on
// return. The total is published even when there is no chat button.
void CUNavigationButtonBar::RefreshChatCounter() {
  OnTabCount(TAB_COUNT_CHAT, CRoomInfoMgr::GetInstance().GetTotalUnread());
  if (!GetMyUserId().isEmpty()) CDBEmulator::GetInstance().QueueResetUnreadMessageCount();
}

// The function bit decides, not the presence of a button. For a command without a button the
// selection is still posted, while EnsureButtonVisible returns without scrolling. Only a disabled
// function leads to the first button.
int CUNavigationButtonBar::InitialTabCommand(const CString& key) const {
  const StartTab& tab = StartTabOf(key);
  if (CMessengerMgr::GetInstance().UsesMainFunction(tab.bit)) return tab.commandId;
  return buttons_.empty() ? 0 : buttons_.front()->GetCommandId();
}

// Must choose like InitialTabCommand. It does, because Rebuild creates buttons from the visible
// records in the same order, so the first visible record is the later first button.
int CUNavigationButtonBar::InitialTabCommandOfRecords(const CString& key) {
  const StartTab& tab = StartTabOf(key);
  if (CMessengerMgr::GetInstance().UsesMainFunction(tab.bit)) return tab.commandId;
  for (const MENU_ITEM& record : CMessengerMgr::GetInstance().TabRecords()) {
    if (record.visible != 0) return record.actionId;
  }
  return 0;
}

// Goes through OnTabCommand so that the permission check and a held selection apply here as they
// do to a click.
void CUNavigationButtonBar::SelectInitialTab(const CString& key) {
  const int command = InitialTabCommand(key);
  if (command != 0) OnTabCommand(static_cast<UINT>(command));
}

CUNavigationButton* CUNavigationButtonBar::FindButton(int commandId) const {
  for (CUNavigationButton* button : buttons_) {
    if (button->GetCommandId() == commandId) return button;
  }
  return nullptr;
}

int CUNavigationButtonBar::IndexOf(int commandId) const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i]->GetCommandId() == commandId) return static_cast<int>(i);
  }
  return -1;
}

// ---- selection ----

void CUNavigationButtonBar::PostSelection(int commandId) {
  // A hold catches one selection: the id is stored, nothing is posted, and the next choice goes
  // the normal way again.
  if (holdSelection_) {
    holdSelection_ = false;
    heldSelection_ = commandId;
    keyboard_ = false;
    return;
  }
  // The bar's parent is the view and the view's parent is the main view. As the message is posted,
  // selectedId_ still names the old tab when this returns.
  CWnd* view = GetParent();
  CWnd* mainView = view != nullptr ? view->GetParent() : nullptr;
  if (mainView != nullptr) mainView->PostMessage(UM_SELECT_TAB, static_cast<WPARAM>(commandId), keyboard_ ? 1 : 0);
  keyboard_ = false;
}

// Taking the id also ends a hold that caught nothing, so a later click is not swallowed.
int CUNavigationButtonBar::TakeHeldSelection() {
  holdSelection_ = false;
  return std::exchange(heldSelection_, 0);
}

void CUNavigationButtonBar::OnTabCommand(UINT id) {
  if (!IsBarCommand(id)) return;
  // For a non-zero user class these two tabs show an alert and post nothing, so the highlight
  // stays where it was. The flag is cleared here because PostSelection, which normally does it, is
  // not reached, and the next click would pass for a keyboard choice.
  if ((id == NAVI_ORGANIZATION || id == NAVI_SEARCH) && IsMyUserClassFcOrFm() != 0) {
    keyboard_ = false;
    ShowAlertBox(CResourceMgr::GetInstance().GetString("ST_NO_PERMISSION", QStringLiteral(u"해당 권한이 없습니다.")),
                 CMessengerMgr::GetInstance().GetMainWnd());
    return;
  }
  PostSelection(static_cast<int>(id));
  // These two commands are posted like the others but neither scroll the strip nor change the
  // view's window text.
  if (id == NAVI_QUICK || id == NAVI_POPMENU) return;
  EnsureButtonVisible(static_cast<int>(id));
}

void CUNavigationButtonBar::StepSelection(bool next) {
  if (buttons_.empty()) return;
  const int count = static_cast<int>(buttons_.size());
  // IndexOf gives -1 when the highlighted id has no button. A step forward then lands on index 0;
  // a step back gives -2 and wraps to the last button.
  int index = IndexOf(selectedId_);
  index = next ? index + 1 : index - 1;
  if (index >= count) index = 0;
  if (index < 0) index = count - 1;
  const int id = buttons_[static_cast<size_t>(index)]->GetCommandId();
  PostSelection(id);
  EnsureButtonVisible(id);
}

// Unlike StepSelection this starts from the button marked as selected and does nothing when none
// is. Stepping wraps: with five tabs, back from index 0 gives -1 and so index 4.
LRESULT CUNavigationButtonBar::OnNaviStep(WPARAM wParam, LPARAM) {
  const auto selected = std::find_if(buttons_.begin(), buttons_.end(),
                                     [](const CUNavigationButton* button) { return button->IsSelected(); });
  if (selected == buttons_.end()) return 0;
  const int count = static_cast<int>(buttons_.size());
  int index = static_cast<int>(selected - buttons_.begin()) + (wParam == 1 ? -1 : 1);
  if (index >= count) index = 0;
  if (index < 0) index = count - 1;
  // Set before the send, because SendMessage runs OnTabCommand within this call, and PostSelection
  // there reads the flag for lParam and clears it.
  keyboard_ = true;
  SendMessage(WM_COMMAND, static_cast<WPARAM>(buttons_[static_cast<size_t>(index)]->GetCommandId()), 0);
  return 0;
}

// Takes the mark off every other button, so at most one id is marked. selectedId_ takes the id
// even when no button has it.
LRESULT CUNavigationButtonBar::OnTabHighlight(WPARAM wParam, LPARAM) {
  const int id = static_cast<int>(wParam);
  for (CUNavigationButton* button : buttons_) button->SetSelected(button->GetCommandId() == id);
  selectedId_ = id;
  return 0;
}

// ---- counters ----

LRESULT CUNavigationButtonBar::OnTabCount(WPARAM wParam, LPARAM lParam) {
  // The count replaces the old one and is not added to it. Without a matching button only the
  // total is published again.
  const int commandId = CommandOfCounterKind(static_cast<int>(wParam));
  if (CUNavigationButton* button = commandId != 0 ? FindButton(commandId) : nullptr)
    button->SetCount(static_cast<int>(lParam));
  PublishTotal();
  return 0;
}

// The total covers existing buttons only; a count that arrived for a tab without a button is not
// in it.
void CUNavigationButtonBar::PublishTotal() {
  int total = 0;
  for (const CUNavigationButton* button : buttons_) total += button->GetCount();
  SetTotalUnreadCount(total);
}

LRESULT CUNavigationButtonBar::OnTabMarkImage(WPARAM wParam, LPARAM lParam) {
  // The posted value is taken over before the kind is looked at, so it is claimed for kinds that
  // are ignored as well. An empty name later removes the mark.
  const CString name = qv::TakePostedValue<CString>(lParam);
  if (wParam == TAB_COUNT_TEAMTALK) {
    if (CUNavigationButton* button = FindButton(NAVI_TEAMTALK)) button->SetMarkImage(SkinPath(name));
  }
  return 0;
}

// ---- scrolling and layout ----

int CUNavigationButtonBar::ClientWidth() const {
  CRect client;
  GetClientRect(&client);
  return client.Width();
}

void CUNavigationButtonBar::ScrollIfNeeded(int x, int) {
  // The early return also guarantees std::clamp an upper limit above 0. With 385 pixels of buttons
  // in 300, a wish of 100 becomes 85 and one of -20 becomes 0.
  const int width = ClientWidth();
  if (width >= TotalWidth()) return;
  scrollX_ = std::clamp(x, 0, TotalWidth() - width);
  LayoutButtons();
  UpdateBackgroundOffsets();
}

void CUNavigationButtonBar::EnsureButtonVisible(int commandId) {
  const int index = IndexOf(commandId);
  if (index < 0) return;
  CUNavigationButton* button = buttons_[static_cast<size_t>(index)];
  // The view's window text follows the chosen tab even when no scrolling is needed.
  if (CWnd* view = GetParent()) view->SetWindowText(button->GetCaption());
  CRect rect;
  button->GetWindowRect(&rect);
  ScreenToClient(&rect);
  // A button of no width has not been laid out yet, so its place says nothing.
  if (rect.Width() == 0) return;
  // Adding the scroll position turns client coordinates into strip coordinates. The fifth button
  // of 77 pixels then spans 308 to 385; in a client of 300 at scroll 0 its right edge asks for 85.
  rect.OffsetRect(scrollX_, 0);
  const int width = ClientWidth();
  if (rect.right > scrollX_ + width && TotalWidth() > width) {
    ScrollIfNeeded(rect.right - width, 0);
    UpdateBackgroundOffsets();
  }
  // scrollX_ is read again after the step above. In a client narrower than a button the left edge
  // therefore wins.
  if (rect.left < scrollX_ && TotalWidth() > width) {
    ScrollIfNeeded(rect.left, 0);
    UpdateBackgroundOffsets();
  }
}

LRESULT CUNavigationButtonBar::OnNaviScroll(WPARAM wParam, LPARAM) {
  ScrollIfNeeded(wParam == 1 ? scrollX_ - buttonWidth_ : scrollX_ + buttonWidth_, 0);
  return 0;
}

// Screen coordinates are needed because the buttons move under the pointer while dragging, which
// would shift any position measured in a button.
void CUNavigationButtonBar::BeginDrag(CPoint screenPoint) {
  dragging_ = true;
  dragStart_ = screenPoint;
  dragStartScroll_ = scrollX_;
}

// The strip follows the pointer from where the drag began.
void CUNavigationButtonBar::DragTo(CPoint screenPoint) {
  if (!dragging_) return;
  // Reckoned from the start of the drag and not from the last move: start scroll 40 and a pointer
  // going from 500 to 470 give 70.
  ScrollIfNeeded(dragStartScroll_ + dragStart_.x - screenPoint.x, 0);
}

// Each wheel message moves a fixed 20 pixels whatever the size of delta; a positive delta goes
// towards the start.
void CUNavigationButtonBar::ScrollByWheel(short delta) {
  if (IsSite11Edition()) return;
  ScrollIfNeeded(delta > 0 ? scrollX_ - 20 : scrollX_ + 20, 0);
}

LRESULT CUNavigationButtonBar::OnWheel(WPARAM wParam, LPARAM) {
  // The high word is signed. Without the cast a turn of -120 would arrive as 65416 and scroll the
  // wrong way.
  ScrollByWheel(static_cast<short>(HIWORD(wParam)));
  return 0;
}

// A wider bar pulls the strip back so that no gap opens at its end: 385 pixels at scroll 85 in a
// bar widened to 350 go to 35.
void CUNavigationButtonBar::OnSize(UINT, int cx, int) {
  if (cx >= TotalWidth()) scrollX_ = 0;
  else scrollX_ = std::min(scrollX_, TotalWidth() - cx);
  LayoutButtons();
  UpdateBackgroundOffsets();
}

// Places each button at its index times the width, less the scroll position. The style's height is
// used only when it is positive and fits the client; otherwise the client's height applies.
void CUNavigationButtonBar::LayoutButtons() {
  if (m_hWnd == 0) return;
  CRect client;
  GetClientRect(&client);
  const int height = style_->buttonHeight <= 0 || client.Height() < style_->buttonHeight ? client.Height()
                                                                                          : style_->buttonHeight;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->MoveWindow(static_cast<int>(i) * buttonWidth_ - scrollX_, style_->buttonTop + 1, buttonWidth_,
                            height, TRUE);
  }
}

// Gives each button the point of the shared image that lies behind it. This has to follow every
// scroll, since a moved button would otherwise show the part belonging to its old place.
void CUNavigationButtonBar::UpdateBackgroundOffsets() {
  const int x0 = style_->sideMargin - scrollX_;
  const int y0 = style_->buttonTop + style_->navigationTop;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->SetSourcePoint(CPoint(x0 + static_cast<int>(i) * buttonWidth_, y0));
    if (buttons_[i]->m_hWnd != 0) buttons_[i]->Invalidate(FALSE);
  }
}

void CUNavigationButtonBar::OnPaint() {
  // Built even when nothing is drawn, because it validates the window; without it the paint
  // message would keep coming back.
  CPaintDC dc(this);
  if (sharedBackground_) return;
  CRect client;
  GetClientRect(&client);
  if (brush_ != nullptr) dc.FillRect(&client, brush_);
}

// The parent gets this message before its children are destroyed, so the buttons can still be
// taken down in order, window first and object after.
void CUNavigationButtonBar::OnDestroy() {
  DestroyButtons();
  CWnd::OnDestroy();
}

// ---- the view ----

BEGIN_MESSAGE_MAP(CUNavigationButtonView, CView)
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_COMMAND(CUNavigationButtonView::kLeftArrowId, &CUNavigationButtonView::OnLeftArrow)
  ON_COMMAND(CUNavigationButtonView::kRightArrowId, &CUNavigationButtonView::OnRightArrow)
END_MESSAGE_MAP()

CUNavigationButtonView::CUNavigationButtonView() = default;

// Destroying the window here, while the arrows and the bar are still whole members, takes their
// child windows along.
CUNavigationButtonView::~CUNavigationButtonView() {
  if (m_hWnd != 0) DestroyWindow();
}

// The shared-background flag must be set before this call, as it is handed to the bar, and from
// there to the buttons, at creation. style_ is set before Create because OnSize reads it.
BOOL CUNavigationButtonView::CreateNavigationView(CWnd* mainView, COLORREF backColour) {
  backColour_ = backColour;
  style_ = MainViewStyle();
  brush_ = GETSINGLE(CGdiMgr).GetBrush(1, backColour_);
  if (!Create(QStringLiteral("NavigationBar"), QStringLiteral("UNavigationButtonView"),
              WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(), mainView, 0)) {
    return FALSE;
  }
  if (!bar_.CreateBar(this, backColour_, sharedBackground_)) return FALSE;
  CreateArrows();
  return TRUE;
}

// Both images are needed; with one missing neither arrow is made, and OnSize gives the bar the
// whole width between the margins.
void CUNavigationButtonView::CreateArrows() {
  if (style_->arrowImages[0].isEmpty() || style_->arrowImages[1].isEmpty()) return;
  // The arrows stand on the strip: their clear pixels show the strip's colour, whatever
  // the edition's main colour.
  const COLORREF back = backColour_;
  CUSkinButton* arrows[] = {&leftArrow_, &rightArrow_};
  const UINT ids[] = {kLeftArrowId, kRightArrowId};
  for (int i = 0; i < 2; ++i) {
    arrows[i]->Create(CString(), WS_CHILD | WS_VISIBLE, CRect(), this, ids[i]);
    arrows[i]->SetSkin(GetSkinImagePath(style_->arrowImages[static_cast<size_t>(i)]), back, RGB(0, 0, 0), 16, TRUE);
  }
}

// The image is borrowed by the view and the bar alike. A null image leaves the plain brush colour.
void CUNavigationButtonView::SetSharedBackground(Gdiplus::Image* image) {
  sharedImage_ = image;
  bar_.SetSharedImage(image);
  if (m_hWnd != 0) Invalidate(FALSE);
}

void CUNavigationButtonView::OnTabConfigChanged() {
  bar_.Rebuild(true);
  Invalidate(FALSE);
}

void CUNavigationButtonView::ScrollToSelected() {
  if (IsSite11Edition()) {
    // From the start of the strip, unless that leaves the page shown without its tab.
    bar_.ScrollIfNeeded(0, 0);
    bar_.EnsureButtonVisible(bar_.SelectedId());
    return;
  }
  // Brings the selected tab to the left edge as far as the strip allows: the fourth tab of 77
  // pixels asks for 231, but 385 pixels in 300 stop at 85. Without a match the strip goes to its
  // start.
  int x = 0;
  const std::vector<CUNavigationButton*>& buttons = bar_.Buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]->GetCommandId() == bar_.SelectedId()) x = static_cast<int>(i) * bar_.ButtonWidth();
  }
  bar_.ScrollIfNeeded(x, 0);
}

// Posted, so the strip moves after the arrow's own click handling has finished.
void CUNavigationButtonView::OnLeftArrow() { bar_.PostMessage(UM_NAVI_SCROLL, 1, 0); }
void CUNavigationButtonView::OnRightArrow() { bar_.PostMessage(UM_NAVI_SCROLL, 0, 0); }

// The arrows keep their image size and are centred vertically; the bar gets what is left. A width
// of 400, margins of 10 and arrows of 20 leave it 30 to 370. A view too narrow for both gives the
// bar width 0, not a negative one.
void CUNavigationButtonView::OnSize(UINT, int cx, int cy) {
  const int margin = style_->sideMargin;
  int left = margin, right = cx - margin;
  if (leftArrow_.m_hWnd != 0 && rightArrow_.m_hWnd != 0) {
    const int w = leftArrow_.GetImageWidth(), h = leftArrow_.GetImageHeight();
    const int rw = rightArrow_.GetImageWidth(), rh = rightArrow_.GetImageHeight();
    leftArrow_.MoveWindow(margin, (cy - h) / 2, w, h);
    rightArrow_.MoveWindow(cx - margin - rw, (cy - rh) / 2, rw, rh);
    left += w;
    right -= rw;
  }
  if (bar_.m_hWnd != 0) bar_.MoveWindow(left, 0, std::max(0, right - left), cy);
}

void CUNavigationButtonView::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  if (brush_ != nullptr) dc->FillRect(&client, brush_);
  if (sharedImage_ == nullptr || sharedImage_->GetWidth() == 0) return;
  Gdiplus::Graphics graphics(dc);
  // Mode 0 stretches the whole image over the view. Other modes cut out, unscaled, the part that
  // lies at the view's position in its parent, so a view 10 pixels from the parent's left edge
  // reads from x 10.
  if (style_->backgroundMode == 0) {
    graphics.DrawImage(sharedImage_, 0, 0, client.Width(), client.Height());
    return;
  }
  CRect mine;
  GetWindowRect(&mine);
  CRect parent;
  if (CWnd* owner = GetParent()) owner->GetWindowRect(&parent);
  graphics.DrawImage(sharedImage_, Gdiplus::Rect(0, 0, client.Width(), client.Height()), mine.left - parent.left,
                     mine.top - parent.top - 1, client.Width(), client.Height(), Gdiplus::UnitPixel);
}

BOOL CUNavigationButtonView::PreTranslateMessage(MSG* msg) {
  if (msg == nullptr) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN:
      if (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT) {
        bar_.PostMessage(UM_NAVI_STEP, msg->wParam == VK_LEFT ? 1 : 2, 0);
        return TRUE;
      }
      break;
    case WM_MOUSEWHEEL:
      // Returning TRUE keeps the message from being dispatched, so the bar's own wheel handler
      // does not scroll a second time.
      bar_.ScrollByWheel(static_cast<short>(HIWORD(msg->wParam)));
      return TRUE;
    case WM_LBUTTONDOWN: {
      // The press is only noted and still goes on to the button, so a click works as well as a
      // drag. Its coordinates belong to the window that was hit and are turned into screen ones
      // first.
      if (IsSite11Edition() || bar_.m_hWnd == 0) break;
      CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
      if (CWnd* target = CWnd::FromHandle(msg->hwnd)) target->ClientToScreen(&point);
      CRect barRect;
      bar_.GetWindowRect(&barRect);
      if (barRect.PtInRect(point)) bar_.BeginDrag(point);
      break;
    }
    case WM_MOUSEMOVE:
      // A release outside the bar's windows never reached it: the drag is over.
      if (bar_.IsDragging() && (msg->wParam & MK_LBUTTON) == 0) bar_.EndDrag();
      if (bar_.IsDragging()) {
        CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
        if (CWnd* target = CWnd::FromHandle(msg->hwnd)) target->ClientToScreen(&point);
        bar_.DragTo(point);
      }
      break;
    case WM_LBUTTONUP:
      bar_.EndDrag();
      break;
    default:
      break;
  }
  return CView::PreTranslateMessage(msg);
}
