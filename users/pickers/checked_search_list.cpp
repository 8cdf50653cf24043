// CCheckedSearchList: the checked-user arrays, the click rule and the notices of the
// check-box search result lists.
#include "users/pickers/checked_search_list.h"

#include <algorithm>

#include "common/picture_processing.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "net/photo_download_queue.h"
#include "org/tree_messages.h"
#include "platform/draw/dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/list_messages.h"
#include "ui/skin/skin_image.h"
#include "users/pickers/search_result_messages.h"

BEGIN_MESSAGE_MAP(CCheckedSearchList, CUListCtrl)
  ON_WM_DESTROY()
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CCheckedSearchList::OnButtonUp)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CCheckedSearchList::OnPointerMove)
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CCheckedSearchList::OnDoubleClickRow)
  ON_MESSAGE(UM_LIST_ROW_DRAG, &CCheckedSearchList::OnDragOutRow)
  ON_MESSAGE(UM_PHOTO_READY, &CCheckedSearchList::OnPhotoReady)
  ON_WM_TIMER()
  ON_MESSAGE(UM_ADD_CHECKED_USER, &CCheckedSearchList::OnAddChecked)
  ON_MESSAGE(UM_ADD_CHECKED_USER_TOO, &CCheckedSearchList::OnAddChecked)
  ON_MESSAGE(UM_REMOVE_CHECKED_USER, &CCheckedSearchList::OnRemoveChecked)
  ON_MESSAGE(UM_CLEAR_CHECKED_USERS, &CCheckedSearchList::OnClearChecked)
  ON_MESSAGE(UM_SET_CURRENT_USER, &CCheckedSearchList::OnSetCurrentUser)
  ON_MESSAGE(UM_NICKNAME_CHANGED, &CCheckedSearchList::OnUserNick)
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CCheckedSearchList::OnUserIcon)
  ON_MESSAGE(UM_MOBILE_PRESENCE, &CCheckedSearchList::OnUserIcon)
  ON_MESSAGE(UM_CHANGE_USER, &CCheckedSearchList::OnUserChanged)
  ON_MESSAGE(UM_USER_PUBLIC, &CCheckedSearchList::OnUserPublic)
END_MESSAGE_MAP()

CCheckedSearchList::CCheckedSearchList() = default;

const QImage& CCheckedSearchList::CheckImage() const {
  if (!checkImageRead_) {
    checkImageRead_ = true;
    checkImage_ = qv::LoadSkinPixels(GetSkinImagePath("form_radiobtn.png"));
  }
  return checkImage_;
}

void CCheckedSearchList::SetDefaultPhotoName(const CString& name) {
  defaultPhotoName_ = name;
  defaultPhoto_ = QImage();
  defaultPhotoRead_ = false;
}

const QImage& CCheckedSearchList::DefaultPhoto() {
  if (!defaultPhotoRead_) {
    defaultPhotoRead_ = true;
    if (!defaultPhotoName_.isEmpty()) defaultPhoto_ = qv::LoadSkinPixels(GetSkinImagePath(defaultPhotoName_));
  }
  return defaultPhoto_;
}
CCheckedSearchList::~CCheckedSearchList() = default;

void CCheckedSearchList::ShareCheckedLists(CStringArray* ids, CStringArray* names, CStringArray* flags) {
  if (ids == nullptr || names == nullptr || flags == nullptr) return;
  ids_ = ids;
  names_ = names;
  flags_ = flags;
}

// ---- rows ----

void CCheckedSearchList::AddListedRow(const CString& id, const CStringArray& cells) {
  rowIds_.insert(id);
  AddRowCells(-1, cells);
}

void CCheckedSearchList::removeItem(int row) {
  if (row >= 0 && row < GetRowCount()) rowIds_.remove(RowUserId(row));
  CUListCtrl::removeItem(row);
}

int CCheckedSearchList::ClearAllItems(BOOL redrawNow) {
  rowIds_.clear();
  return CUListCtrl::ClearAllItems(redrawNow);
}

// ---- the checked users ----

void CCheckedSearchList::AddPresetChecked(const CString& id, const CString& name, BOOL fixed) {
  ids_->push_back(id);
  names_->push_back(name);
  flags_->push_back(fixed ? CString("Y") : CString("N"));
  RequestRedraw(FALSE);
}

void CCheckedSearchList::ClearChecked() {
  ids_->clear();
  names_->clear();
  flags_->clear();
  RequestRedraw(FALSE);
}

void CCheckedSearchList::PostChecksChanged() {
  if (GetParent() == nullptr) return;
  GetParent()->PostMessage(UM_CHECKS_CHANGED, reinterpret_cast<WPARAM>(this), 0);
}

void CCheckedSearchList::PostCheckChanged(const CString& id, const CString& name, LPARAM checked) {
  if (GetParent() == nullptr) return;
  qv::PostOwned(GetParent()->GetSafeHwnd(), UM_USER_CHECK_CHANGED, std::make_unique<CString>(id + "\t" + name), checked);
}

void CCheckedSearchList::AddChecked(const CString& id, const CString& name) {
  if (!ids_->contains(id)) {
    ids_->push_back(id);
    names_->push_back(name);
    flags_->push_back("N");
    PostCheckChanged(id, name, 1);
  }
  PostChecksChanged();
}

void CCheckedSearchList::RemoveChecked(const CString& id, BOOL protect) {
  const int index = static_cast<int>(ids_->indexOf(id));
  if (index >= 0) {
    const bool kept = protect ? id == GetMyUserId() : flags_->value(index) == QLatin1String("Y");
    if (!kept) {
      PostCheckChanged(id, names_->value(index), 0);
      ids_->removeAt(index);
      if (index < names_->size()) names_->removeAt(index);
      if (index < flags_->size()) flags_->removeAt(index);
    }
  }
  PostChecksChanged();
}

CString CCheckedSearchList::CheckNameOf(int row) const {
  const CString name = CDBEmulator::GetInstance().GetUserName(RowUserId(row), " ");
  return name.isEmpty() ? CString(" ") : name;
}

// ---- check images ----

SEARCH_BUTTON_AREA* CCheckedSearchList::NextCheckHitRecord() {
  if (checkAreaCount_ == checkAreas_.size()) checkAreas_.push_back(std::make_unique<SEARCH_BUTTON_AREA>());
  return checkAreas_[checkAreaCount_++].get();
}

std::vector<SEARCH_BUTTON_AREA> CCheckedSearchList::CheckAreas() const {
  std::vector<SEARCH_BUTTON_AREA> out;
  for (size_t i = 0; i < checkAreaCount_; ++i) out.push_back(*checkAreas_[i]);
  return out;
}

CRect CCheckedSearchList::DrawCheck(CDC* dc, const CString& id, int right, int top, int bottom) {
  const QImage& checkImage = CheckImage();
  if (checkImage.isNull()) return CRect(right, top, right, top);
  const int frameWidth = checkImage.width() / kCheckFrames;
  const int height = checkImage.height();
  const int y = top + (bottom - top - height) / 2;
  const CRect rect(right - frameWidth, y, right, y + height);
  const int frame = IsUserChecked(id) ? kCheckedFrame : 0;
  dc->DrawQImage(rect, checkImage, QRect(frame * frameWidth, 0, frameWidth, height));
  return rect;
}

// ---- photos ----

const QImage& CCheckedSearchList::PhotoFor(const CString& id) {
  const auto found = photos_.find(id);
  if (found != photos_.end()) return found->second;
  photos_[id] = DefaultPhoto();
  const ServerAddresses addresses = qv::GetServerAddresses();
  QueueUserPhotoDownload("http://" + addresses.proxyHost + ":" + QString::number(addresses.proxyPort) + "/" + id +
                             ".jpg",
                         id, GetSafeHwnd(), false, false);
  return defaultPhoto_;
}

const QImage& CCheckedSearchList::PhotoOrPending(const CString& id) {
  const auto found = photos_.find(id);
  if (found != photos_.end()) return found->second;
  if (std::find(pendingPhotos_.begin(), pendingPhotos_.end(), id) == pendingPhotos_.end())
    pendingPhotos_.push_back(id);
  return DefaultPhoto();
}

void CCheckedSearchList::StartPhotoTimer() {
  if (!pendingPhotos_.empty() && GetSafeHwnd() != 0) SetTimer(kPhotoTimer, 1000);
}

void CCheckedSearchList::RequestPendingPhotos() {
  const std::vector<CString> pending = std::move(pendingPhotos_);
  pendingPhotos_.clear();
  for (const CString& id : pending)
    if (photos_.find(id) == photos_.end()) PhotoFor(id);
}

void CCheckedSearchList::OnTimer(UINT_PTR id) {
  if (id != kPhotoTimer) {
    CUListCtrl::OnTimer(id);
    return;
  }
  KillTimer(kPhotoTimer);
  RequestPendingPhotos();
}

void CCheckedSearchList::LoadPresenceBadges(std::initializer_list<const char*> names, int otherCode) {
  badgeNames_.assign(names.begin(), names.end());
  presenceBadges_.clear();
  badgesRead_ = false;
  otherPresence_ = otherCode;
}

const QImage* CCheckedSearchList::PresenceBadgeFor(const CString& id) const {
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  return user != nullptr ? PresenceBadgeOfCode(user->status) : nullptr;
}

const QImage* CCheckedSearchList::PresenceBadgeOfCode(const CString& presence) const {
  if (!badgesRead_) {
    badgesRead_ = true;
    for (const CString& name : badgeNames_) presenceBadges_.push_back(qv::LoadSkinPixels(GetSkinImagePath(name)));
  }
  if (presenceBadges_.empty()) return nullptr;
  bool number = false;
  const int code = presence.toInt(&number);
  const int count = static_cast<int>(presenceBadges_.size());
  const int index = number && code >= 0 && code < count ? code : std::clamp(otherPresence_, 0, count - 1);
  const QImage& badge = presenceBadges_[static_cast<size_t>(index)];
  return badge.isNull() ? nullptr : &badge;
}

LRESULT CCheckedSearchList::OnPhotoReady(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0 || lParam == 0) return 0;
  const CString id = QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam));
  QImage picture = LoadPictureFile(QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)));
  if (picture.isNull()) return 0;
  ApplyExifOrientation(picture);
  picture = ScaleImage(picture, photoSize_, photoSize_, false);
  photos_[id] = MakeRoundedImage(picture, photoSize_ / 2, qRgb(255, 255, 255));
  RequestRedraw(FALSE);
  return 0;
}

void CCheckedSearchList::OnDestroy() {
  CUListCtrl::OnDestroy();
  KillTimer(kPhotoTimer);
  photos_.clear();
  pendingPhotos_.clear();
  defaultPhoto_ = QImage();
  defaultPhotoRead_ = false;
  checkImage_ = QImage();
  checkImageRead_ = false;
  checkAreas_.clear();
  checkAreaCount_ = 0;
}
