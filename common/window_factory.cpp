#include "common/window_factory.h"

#include "common/messenger_mgr.h"
#include "common/screen_geometry.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/upward_hooks.h"
#include "common/window_placements.h"
#include "platform/window/system_metrics.h"
#include "platform/window/window_api.h"

namespace {

int Slot(WindowKind kind) { return static_cast<int>(kind); }
int Slot(TabPageKind kind) { return static_cast<int>(kind); }

// The numbers each edition sets to the second generation.
struct EditionRow {
  const char* code;
  std::initializer_list<int> secondGeneration;
};
const EditionRow kEditionRows[] = {
    {"SITE11", {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 18}},
    {"SITE35", {2, 5, 8, 13, 18, 19}},
};

// The page kinds that come in generations, by their number.
int VariantSlotOf(TabPageKind kind) {
  switch (kind) {
    case TabPageKind::Note: return Slot(WindowKind::NotePage);
    case TabPageKind::Conference: return Slot(WindowKind::ConferencePage);
    case TabPageKind::More: return Slot(WindowKind::MorePage);
    case TabPageKind::Lock: return Slot(WindowKind::LockPage);
    default: return -1;
  }
}

CRect PrimaryScreen() { return CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

CRect MainWindowRect() {
  CRect rect;
  const HWND main = GETSINGLE(CMessengerMgr).GetMainWnd();
  if (main != 0) GetWindowRect(main, &rect);
  return rect;
}

}  // namespace

CUWindowFactory::CUWindowFactory() {
  const std::array<int, kWindowKindSlots> initial = InitialVariants();
  for (int i = 0; i < kWindowKindSlots; ++i) variants_[i].store(initial[i]);
}

std::array<int, kWindowKindSlots> CUWindowFactory::InitialVariants() {
  std::array<int, kWindowKindSlots> numbers;
  numbers.fill(1);
  numbers[Slot(WindowKind::ConferencePage)] = 0;
  numbers[Slot(WindowKind::MorePage)] = 0;
  numbers[Slot(WindowKind::LockPage)] = 0;
  numbers[20] = 2;
  return numbers;
}

int CUWindowFactory::GetVariant(WindowKind kind) const { return variants_[Slot(kind)].load(); }
void CUWindowFactory::SetVariant(WindowKind kind, int variant) { variants_[Slot(kind)].store(variant); }

void CUWindowFactory::ApplySiteEdition(const CString& siteCode, int messageVersion) {
  const std::array<int, kWindowKindSlots> initial = InitialVariants();
  for (int i = 0; i < kWindowKindSlots; ++i) variants_[i].store(initial[i]);
  for (const EditionRow& row : kEditionRows) {
    if (siteCode != QLatin1String(row.code)) continue;
    for (int number : row.secondGeneration) variants_[number].store(2);
  }
  SetVariant(WindowKind::NotePage, messageVersion == 2 ? 2 : 1);
}

int CUWindowFactory::GetNoticeVariant() const {
  return IsSite11Edition() ? 2 : GetVariant(WindowKind::NoticePopup);
}

IOpenFrame* CUWindowFactory::CreateAlertWindow(const ALERT_WINDOW_PARAM& param) {
  return alertCreator_ ? alertCreator_(param) : nullptr;
}

void CUWindowFactory::SetWindowCreator(WindowKind kind, WindowCreator creator) {
  std::lock_guard<std::mutex> hold(creatorLock_);
  windowCreators_[Slot(kind)] = std::move(creator);
}

bool CUWindowFactory::HasWindowCreator(WindowKind kind) const { return static_cast<bool>(CreatorOf(kind)); }

CUWindowFactory::WindowCreator CUWindowFactory::CreatorOf(WindowKind kind) const {
  std::lock_guard<std::mutex> hold(creatorLock_);
  return windowCreators_[Slot(kind)];
}

CWnd* CUWindowFactory::CreateWindowOfKind(WindowKind kind, const CRect& rect, std::any args) {
  const WindowCreator creator = CreatorOf(kind);
  if (!creator) return nullptr;
  return creator(WindowRequest{GetVariant(kind), rect, std::move(args)});
}

CWnd* CUWindowFactory::CreateTalkWindowSettingWindow(CWnd* owner, const CString& roomId, const CString& memberIds) {
  return CreateWindowOfKind(WindowKind::ChatWindowSettings, CRect(), TALK_SETTINGS_OPEN{owner, roomId, memberIds});
}

CWnd* CUWindowFactory::CreateConferenceWindow(CWnd* owner) {
  return CreateWindowOfKind(WindowKind::CreateConference, CRect(), CONFERENCE_WINDOW_OPEN{owner, CString()});
}

CWnd* CUWindowFactory::CreateConferenceEditWindow(CWnd* owner, const CString& roomId) {
  return CreateWindowOfKind(WindowKind::CreateConference, CRect(), CONFERENCE_WINDOW_OPEN{owner, roomId});
}

CWnd* CUWindowFactory::CreateSelectUserWindow(const CRect& treeWindow, std::any args) {
  const CRect rect = PlaceSelectUserWindow(treeWindow, GetVariant(WindowKind::UserPicker));
  return CreateWindowOfKind(WindowKind::UserPicker, rect, std::move(args));
}

CWnd* CUWindowFactory::CreateSelectTalkUserWindow(std::any args) {
  const CRect rect = PlaceSelectTalkUserWindow(PrimaryScreen(), GetVariant(WindowKind::ChatPartnerPicker));
  return CreateWindowOfKind(WindowKind::ChatPartnerPicker, rect, std::move(args));
}

CWnd* CUWindowFactory::CreateFontSelectWindow(const CRect& callerRect, std::any args) {
  const CRect rect = PlaceFontSelectWindow(callerRect, GetVariant(WindowKind::FontSelection));
  return CreateWindowOfKind(WindowKind::FontSelection, rect, std::move(args));
}

CWnd* CUWindowFactory::CreateSumViewWindow(std::any args) {
  const CRect screen = PrimaryScreen();
  const CRect rect = PlaceSumViewWindow(screen.Size(), GetVariant(WindowKind::RoomCollection));
  return CreateWindowOfKind(WindowKind::RoomCollection, rect, std::move(args));
}

CWnd* CUWindowFactory::CreateUserDetailWindow(const CRect& requested, std::any args) {
  return CreateWindowOfKind(WindowKind::UserDetails, PlaceUserDetailWindow(requested, MainWindowRect()), std::move(args));
}

CWnd* CUWindowFactory::CreateMessageWindow(const NoteWindowAsk& ask, std::any args) {
  NotePlacementInput input;
  input.lastPosition = ReadConfigTable("MSG_LASTPOS");
  input.mainWindow = MainWindowRect();
  const HWND main = GETSINGLE(CMessengerMgr).GetMainWnd();
  input.mainWindowShown = main != 0 && IsWindowVisible(main) && !IsIconic(main);
  input.virtualScreen = GetVirtualScreenRect();
  GetTaskbarAwareScreenRect(&input.primaryWorkArea, false);
  GetTaskbarAwareScreenRect(&input.virtualWorkArea, true);
  input.reuseOpenWindow = ask.reuseOpenWindow;
  input.site11 = IsSite11Edition();
  input.noteSizeSwitch = input.site11;
  input.sizeText = ask.sizeText;
  const CRect rect = PlaceNoteWindow(input);
  const WindowCreator creator = CreatorOf(WindowKind::NoteWindow);
  if (!creator) return nullptr;
  return creator(WindowRequest{GetNoteGeneration(), rect, std::move(args)});
}

void CUWindowFactory::SetPageCreator(TabPageKind kind, PageCreator creator) {
  std::lock_guard<std::mutex> hold(creatorLock_);
  pageCreators_[Slot(kind)] = std::move(creator);
}

bool CUWindowFactory::HasPageCreator(TabPageKind kind) const {
  std::lock_guard<std::mutex> hold(creatorLock_);
  return static_cast<bool>(pageCreators_[Slot(kind)]);
}

CNaviTab* CUWindowFactory::CreatePage(TabPageKind kind, CWnd* parent, CWnd* mainView) {
  PageCreator creator;
  {
    std::lock_guard<std::mutex> hold(creatorLock_);
    creator = pageCreators_[Slot(kind)];
  }
  if (!creator) return nullptr;
  const int slot = VariantSlotOf(kind);
  return creator(slot < 0 ? 1 : variants_[slot].load(), parent, mainView);
}

QV_UPWARD_HOOK("CUWindowFactory.CreateAlertWindow", [] { return GETSINGLE(CUWindowFactory).HasAlertWindowCreator(); });
