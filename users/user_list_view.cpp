// CUUserListView's rows and records: the row height, the notices that keep the rows
// current, the photo cache with its downloads, the tree's user copies behind the rows
// and the list's life (created, hidden, destroyed).
#include "users/user_list_view.h"

#include "common/critical_section.h"
#include "common/list_windows.h"
#include "common/picture_processing.h"
#include "common/server_addresses.h"
#include "common/site_code.h"
#include "net/photo_download_queue.h"
#include "net/server_database_commands.h"
#include "org/tree_messages.h"
#include "platform/draw/image.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "ui/list/list_messages.h"
#include "ui/skin/draw_styles.h"
#include "users/users_page_list_messages.h"

// The message names don't tell what happens: UM_LIST_BUTTON_HOVER runs OnRowClick, and
// UM_LIST_BUTTON_TEST runs OnPointerMove. Go by the handler when tracing an input.
BEGIN_MESSAGE_MAP(CUUserListView, CUListCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CUUserListView::OnPresence)
  ON_MESSAGE(UM_NICKNAME_CHANGED, &CUUserListView::OnNickname)
  ON_MESSAGE(UM_MOBILE_PRESENCE, &CUUserListView::OnMobile)
  ON_MESSAGE(UM_USER_PUBLIC_INFO, &CUUserListView::OnPublicInfo)
  ON_MESSAGE(UM_USER_CHANGED, &CUUserListView::OnUserChanged)
  ON_MESSAGE(UM_PHOTO_READY, &CUUserListView::OnPhotoDownloaded)
  ON_MESSAGE(UM_PHOTO_CHANGED, &CUUserListView::OnPhotoChanged)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CUUserListView::OnPointerMove)
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CUUserListView::OnRowClick)
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CUUserListView::OnRowDoubleClick)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CUUserListView::OnRClickItem)
  ON_MESSAGE(UM_LIST_BUTTON_PRESS, &CUUserListView::OnRowButtonDown)
  ON_MESSAGE(UM_LIST_ROW_DRAG, &CUUserListView::OnDragOut)
  ON_MESSAGE(UM_LIST_BELOW_RCLICK, &CUUserListView::OnRClickSpace)
END_MESSAGE_MAP()

namespace {

constexpr int kPhotoSize = 40;
constexpr int kTallRow = 50;
constexpr int kCompactRow = 30;

// A null pointer gives an empty string. The characters are copied, and the sender's buffer isn't
// freed here.
CString Text(WPARAM value) {
  auto* text = reinterpret_cast<const char16_t*>(value);
  return text != nullptr ? QString::fromUtf16(text) : CString();
}

}  // namespace

// The window is destroyed while this object is still complete, so OnDestroy runs in this class.
// Once the base destructor starts, this class's members and handlers are gone.
CUUserListView::~CUUserListView() { DestroyWindow(); }

// If the base fails, nothing below has happened and the window isn't registered. The registered_
// flag lets OnDestroy undo exactly what was done here.
int CUUserListView::OnCreate(LPCREATESTRUCT cs) {
  if (CUListCtrl::OnCreate(cs) == -1) return -1;
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  SetTooltipColumn(kCellTooltip);
  LoadPictures();
  RegisterListWindow(GetSafeHwnd());
  registered_ = true;
  return 0;
}

void CUUserListView::LoadPictures() {
  const auto load = [this](const QString& name) { return qv::ReadImageFile(GetSkinFilePath(name)); };
  // Indexed by presence code; written out whole so that the skin's check finds each name.
  static const char* const kPresence[] = {"icon_status_offline.png", "icon_status_online.png",
                                          "icon_status_away.png",    "icon_status_other.png",
                                          "icon_status_phone.png",   "icon_status_meeting.png"};
  // The digits 0 to 5 serve as map keys because the row cells hold presence codes as text, which
  // GetPresenceImage can then look up directly. The compact set uses the same file names with a
  // prefix.
  for (int code = 0; code < 6; ++code) {
    const QString key = QString::number(code);
    const QString name = QLatin1String(kPresence[code]);
    presence_[key] = load(name);
    compactPresence_[key] = load(QStringLiteral("nophoto_") + name);
  }
  static const char* const kMobile[] = {"icon_presence_mobile_offline.png", "icon_presence_mobile_online.png",
                                        "icon_presence_mobile_away.png",    "icon_presence_mobile_other.png",
                                        "icon_presence_mobile_phone.png",   "icon_presence_mobile_meet.png"};
  for (int code = 0; code < 6; ++code) mobile_[QString::number(code)] = load(QLatin1String(kMobile[code]));
  phoneStates_[QStringLiteral("possible")] = load(QStringLiteral("icon_presence_uc_possible.png"));
  phoneStates_[QStringLiteral("impossible")] = load(QStringLiteral("icon_presence_uc_impossible.png"));
  phoneStates_[QStringLiteral("offline")] = load(QStringLiteral("icon_presence_uc_offline.png"));
  phoneStates_[QStringLiteral("move")] = load(QStringLiteral("icon_presence_uc_move.png"));
  secondLine_ = load(QStringLiteral("icon_presence_uc2_possible.png"));
  editProfile_ = load(QStringLiteral("icon_edit_profile.png"));
  radio_ = load(QStringLiteral("form_radiobtn.png"));
  // One shared object stands for the default photo of each user without a picture.
  // HoldsDefaultPhoto recognises it by its pointer, so a copy wouldn't be taken for the default.
  defaultPhoto_ = std::make_shared<QImage>(load(QStringLiteral("img_profile40.png")));
}

void CUUserListView::OnDestroy() {
  // Unregistered before the base handler runs, while the window handle can still be read.
  if (registered_) UnregisterListWindow(GetSafeHwnd());
  registered_ = false;
  CUListCtrl::OnDestroy();
  BeginRedraw();
  photos_.clear();
  defaultPhoto_.reset();
}

// Hiding the list lets go of its picks and tells the page, picks or not.
void CUUserListView::OnShowWindow(BOOL show, UINT status) {
  CUListCtrl::OnShowWindow(show, status);
  if (show || owner_ == nullptr) return;
  // This override also clears the tree's picks, so a list shown again doesn't start with users
  // chosen earlier.
  ClearSelection();
  PostToParent(UM_SELECTED_USERS_CLEARED, 0, static_cast<LPARAM>(GetSafeHwnd()));
}

HWND CUUserListView::ParentWindow() const {
  CWnd* parent = GetParent();
  return parent != nullptr ? parent->GetSafeHwnd() : 0;
}

void CUUserListView::PostToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->PostMessage(message, wParam, lParam);
}

// Without a tree to ask about the layout, the tall height is used.
int CUUserListView::GetRowHeight(CDC*, int) { return ShowsPhotos() || owner_ == nullptr ? kTallRow : kCompactRow; }

int CUUserListView::ClearAllItems(BOOL redrawNow) {
  const int result = CUListCtrl::ClearAllItems(redrawNow);
  // The old index would point at some other user once the list is filled again. With -1,
  // OnListKeyDown ignores keys that need a current row.
  currentRow_ = -1;
  RequestRedraw(FALSE);
  return result;
}

// SITE11 knows three presence pictures; every other code shows "other" there.
const QImage* CUUserListView::GetPresenceImage(const CString& code) const {
  CString key = code;
  if (IsSite11Edition() && code != QLatin1String("0") && code != QLatin1String("1") && code != QLatin1String("2")) {
    key = QStringLiteral("3");
  }
  // The layout decides between the two picture sets. A picture that failed to load is returned as
  // null just like an unknown code, so callers need only test the pointer.
  const auto& pictures = ShowsPhotos() ? presence_ : compactPresence_;
  const auto found = pictures.find(key);
  return found != pictures.end() && !found->second.isNull() ? &found->second : nullptr;
}

// Works in two ways. Without a vector it returns the first copy of the user. With one it appends
// each copy found and returns null, so the caller must look in the vector. The pointers belong to
// the tree's array.
User* CUUserListView::FindTreeUser(const CString& id, std::vector<User*>* all) const {
  if (owner_ == nullptr) return nullptr;
  for (const auto& user : owner_->GetUserArray()) {
    if (user->id != id) continue;
    if (all == nullptr) return user.get();
    all->push_back(user.get());
  }
  return nullptr;
}

// The check mark lives in the tree's copy of the user, not in the row, so refilling the rows
// doesn't lose it. The copy is looked up by id and parent group. A row without one counts as
// unchecked.
int CUUserListView::GetRowChecked(int row) const {
  if (owner_ == nullptr || row < 0 || row >= GetRowCount()) return 0;
  User* user = owner_->FindUsers(GetItemText(row, kCellId), nullptr, GetItemText(row, kCellParent));
  return user != nullptr ? UserMarked(*user) : 0;
}

void CUUserListView::SetRowChecked(int row, int value) {
  if (owner_ == nullptr || row < 0 || row >= GetRowCount()) return;
  User* user = owner_->FindUsers(GetItemText(row, kCellId), nullptr, GetItemText(row, kCellParent));
  if (user == nullptr) return;
  // UserMarked gives access to the stored value itself, so this assignment changes what
  // GetRowChecked reads at the next paint.
  UserMarked(*user) = value;
  RequestRedraw(FALSE);
}

// ---- the notices ----

// Every row of the user follows: a user listed twice would otherwise show two states.
bool CUUserListView::SetUserCells(const CString& id, int cell, const CString& text) {
  bool matched = false;
  for (int row = 0; row < GetRowCount(); ++row) {
    if (GetItemText(row, kCellId) != id) continue;
    SetItemText(row, cell, text);
    matched = true;
  }
  return matched;
}

LRESULT CUUserListView::OnPresence(WPARAM wParam, LPARAM) {
  // Taken before the test of owner_, so that the early return doesn't leave the posted value
  // behind.
  const UserChange change = qv::TakePostedValue<UserChange>(wParam);
  if (owner_ == nullptr) return 0;
  bool changed = false;
  {
    GlobalLockScope global("CUUserListView::OnUserIcon", 0);
    changed = SetUserCells(change.id, kCellKind, change.text);
  }
  // Asked for after the lock's scope has closed, so the global lock isn't held during the request.
  if (changed) RequestRedraw(FALSE);
  return 0;
}

LRESULT CUUserListView::OnNickname(WPARAM wParam, LPARAM) {
  const UserChange change = qv::TakePostedValue<UserChange>(wParam);
  if (owner_ == nullptr) return 0;
  bool changed = false;
  {
    GlobalLockScope global("CUUserListView::OnUserNick", 0);
    changed = SetUserCells(change.id, kCellText, change.text);
  }
  if (changed) RequestRedraw(FALSE);
  return 0;
}

LRESULT CUUserListView::OnMobile(WPARAM wParam, LPARAM) {
  const UserChange change = qv::TakePostedValue<UserChange>(wParam);
  if (owner_ == nullptr) return 0;
  bool changed = false;
  {
    GlobalLockScope global("CUUserListView::OnUserMobileIcon", 0);
    changed = SetUserCells(change.id, kCellMobile, change.text);
  }
  if (changed) RequestRedraw(FALSE);
  return 0;
}

// The tooltip cell takes the user's public information as the store holds it.
LRESULT CUUserListView::OnPublicInfo(WPARAM wParam, LPARAM) {
  const CString id = qv::TakePostedValue<UserChange>(wParam).id;
  if (owner_ == nullptr) return 0;
  CString tooltip;
  bool known = false;
  if (const User* user = ServerDatabaseStore().FindUser(id)) {
    // Held just long enough to copy the tooltip and released before the global lock is taken
    // below, so this method doesn't hold the two together.
    auto read = ServerDatabaseStore().Directory().ReadLock();
    tooltip = user->tooltip;
    known = true;
  }
  if (!known) return 0;
  bool changed = false;
  {
    GlobalLockScope global("CUUserListView::OnUserPublic", 0);
    changed = SetUserCells(id, kCellTooltip, tooltip);
  }
  if (changed) RequestRedraw(FALSE);
  return 0;
}

LRESULT CUUserListView::OnUserChanged(WPARAM wParam, LPARAM) {
  // Unlike the other notices, this one carries a plain pointer to a user and takes over no
  // ownership.
  const User* changed = reinterpret_cast<const User*>(wParam);
  if (changed == nullptr || owner_ == nullptr) return 0;
  User values;
  {
    auto read = ServerDatabaseStore().Directory().ReadLock();
    // The whole user is copied under one read lock, so the cells written below come from a single
    // state of the record, and the global lock is taken only after this one is released.
    values = *changed;
  }
  // SITE11 packs three line states into the one cell, for example "1,0,2"; DrawPhoneMarks splits
  // it at the commas and picks by line index. Changing the order here would show states on the
  // wrong numbers.
  const CString phone = IsSite11Edition() ? values.phoneStatus + QLatin1Char(',') + values.phoneStatus2 +
                                                QLatin1Char(',') + values.phoneStatus3
                                          : values.phoneStatus;
  {
    GlobalLockScope global("CUUserListView::OnChangeUser", 0);
    for (int row = 0; row < GetRowCount(); ++row) {
      if (GetItemText(row, kCellId) != values.id) continue;
      SetItemText(row, kCellMobile, values.mobileStatus);
      SetItemText(row, kCellExtra, phone);
      SetItemText(row, kCellText, values.nickname);
      SetItemText(row, kCellKind, values.status);
      SetItemText(row, kCellName, values.info);
    }
  }
  RequestRedraw(FALSE);
  return 0;
}

// ---- photos ----

const QImage* CUUserListView::CachedPhoto(const CString& id) const {
  const auto found = photos_.find(id);
  return found != photos_.end() ? found->second.get() : nullptr;
}

bool CUUserListView::HoldsDefaultPhoto(const CString& id) const {
  const auto found = photos_.find(id);
  return found != photos_.end() && found->second == defaultPhoto_;
}

void CUUserListView::DropCachedPhoto(const CString& id) { photos_.erase(id); }

// Replaces the user's cache entry with a new image object. The default photo may be shared by
// other users at that moment and is left untouched.
void CUUserListView::StorePhoto(const CString& id, const CString& path, bool oriented) {
  DropCachedPhoto(id);
  QImage picture = LoadPictureFile(path);
  // Comes before the scaling, because turning the picture can swap its width and height.
  if (oriented) ApplyExifOrientation(picture);
  picture = ScaleImage(picture, kPhotoSize, kPhotoSize, IsSite11Edition());
  // A radius of 20 on a 40 pixel photo makes a circle; 10 gives a square with rounded corners. The
  // smaller one applies to SITE11's downloaded photos, not to those stored by OnPhotoChanged.
  const int radius = oriented && IsSite11Edition() ? 10 : 20;
  picture = MakeRoundedImage(picture, radius, qRgb(255, 255, 255));
  photos_[id] = std::make_shared<QImage>(picture);
}

// The first paint of a user while the list shows caches the default photo, so that
// the download is asked for once.
const QImage* CUUserListView::PhotoForPaint(const CString& id) {
  if (const QImage* cached = CachedPhoto(id)) return cached;
  // A hidden list stores nothing and queues nothing, so the download is still asked for when the
  // user is first painted in a visible one.
  if (!IsWindowVisible()) return nullptr;
  // The entry must exist before the download is queued: further paints then find it above and
  // return early. This call itself still returns null, so the default photo appears from the next
  // paint on.
  photos_[id] = defaultPhoto_;
  const ServerAddresses addresses = qv::GetServerAddresses();
  const CString address = QStringLiteral("http://%1:%2/%3.jpg").arg(addresses.proxyHost).arg(addresses.proxyPort).arg(id);
  // Only N turns this off; an empty or other value counts as editable.
  const bool editable = ServerDatabaseStore().GetConfigValue("USE_EDIT_PICTURE") != QLatin1String("N");
  QueueUserPhotoDownload(address, id, GetSafeHwnd(), false, editable);
  return nullptr;
}

LRESULT CUUserListView::OnPhotoDownloaded(WPARAM wParam, LPARAM lParam) {
  if (owner_ == nullptr) return 0;
  const CString id = Text(wParam);
  const CString path = Text(static_cast<WPARAM>(lParam));
  for (int row = 0; row < GetRowCount(); ++row) {
    // The photo is stored only if the user still has a row of a kind other than 6. An answer for a
    // user no longer listed leaves the cache alone.
    if (GetItemText(row, kCellId) != id || GetItemText(row, kCellKind) == QLatin1String("6")) continue;
    StorePhoto(id, path, true);
  }
  RequestRedraw(FALSE);
  return 0;
}

LRESULT CUUserListView::OnPhotoChanged(WPARAM wParam, LPARAM lParam) {
  // Stores without looking for a row of the user. The false leaves out the EXIF turn and gives the
  // round shape on each site.
  StorePhoto(Text(wParam), Text(static_cast<WPARAM>(lParam)), false);
  RequestRedraw(FALSE);
  return 0;
}
