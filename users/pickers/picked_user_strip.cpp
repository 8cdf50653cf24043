// CPickedUserStrip: the rows, photos and remove buttons both strip generations share.
#include "users/pickers/picked_user_strip.h"

#include <QWidget>
#include <algorithm>

#include "common/picture_processing.h"
#include "common/server_addresses.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "common/user_folders.h"
#include "net/photo_download_queue.h"
#include "org/tree_messages.h"
#include "platform/draw/dc.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/list_messages.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

BEGIN_MESSAGE_MAP(CPickedUserStrip, CUListCtrl)
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CPickedUserStrip::OnPointerMove)
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CPickedUserStrip::OnButtonUp)
  ON_MESSAGE(UM_PHOTO_READY, &CPickedUserStrip::OnPhotoReady)
END_MESSAGE_MAP()

namespace {

CString TooltipOf(const CString& id) {
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  return user != nullptr ? user->tooltip : CString("0");
}

CUFont* StripFont(int weight) {
  return GETSINGLE(CGdiMgr).GetFont(16, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0x20,
                                    qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

}  // namespace

CPickedUserStrip::CPickedUserStrip() = default;
CPickedUserStrip::~CPickedUserStrip() = default;

// ---- rows ----

int CPickedUserStrip::FindUserRow(const CString& id) const {
  for (int row = 0; row < GetRowCount(); ++row)
    if (GetItemText(row, kCellId) == id) return row;
  return -1;
}

void CPickedUserStrip::AppendRow(const CString& id, const CString& name, const CString& state) {
  AddRowCells(-1, CStringArray{id, name, state, TooltipOf(id)});
}

void CPickedUserStrip::AddUser(const CString& id, const CString& name, BOOL redraw) {
  if (FindUserRow(id) >= 0) return;
  AppendRow(id, name, "1");
  if (redraw) RequestRedraw(FALSE);
}

void CPickedUserStrip::AddPresetUser(const CString& id, const CString& name) {
  if (FindUserRow(id) >= 0) return;
  AppendRow(id, name, "0");
  RequestRedraw(FALSE);
}

void CPickedUserStrip::RemoveUserRow(const CString& id, BOOL redraw) {
  const int row = FindUserRow(id);
  if (row < 0) return;
  removeItem(row);
  if (redraw) RequestRedraw(FALSE);
}

void CPickedUserStrip::GetUserIdsAndNames(CStringArray& ids, CStringArray& names) const {
  ids.clear();
  names.clear();
  for (int row = 0; row < GetRowCount(); ++row) {
    ids.push_back(GetItemText(row, kCellId));
    names.push_back(GetItemText(row, kCellName));
  }
}

// ---- set-up and redraw hooks ----

void CPickedUserStrip::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  photosHidden_ = ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y") ? TRUE : FALSE;
  SetTooltipColumn(kCellTooltip);
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  boldFont_ = StripFont(700);
  regularFont_ = StripFont(400);
  picturesRead_ = false;
  RequestRedraw(FALSE);
}

// A strip no one is picked into (a picker closed unused) draws no chip: its pictures
// are read when the first row is drawn.
void CPickedUserStrip::ReadPictures() const {
  if (picturesRead_) return;
  picturesRead_ = true;
  defaultPhoto_ = qv::LoadSkinPixels(GetSkinImagePath("img_profile24.png"));
  LoadOwnImages();
}

void CPickedUserStrip::BeginRedraw() {
  removeRects_.clear();
  pendingPhotos_.clear();
}

void CPickedUserStrip::EndRedraw() {
  KillTimer(kPhotoTimer);
  SetTimer(kPhotoTimer, kPhotoDelayMs);
}

void CPickedUserStrip::OnDestroy() {
  CUListCtrl::OnDestroy();
  removeRects_.clear();
  photos_.clear();
  ownPhoto_.clear();
  defaultPhoto_ = QImage();
  picturesRead_ = false;
}

// ---- photos ----

const QImage* CPickedUserStrip::StoredPhoto(const CString& id) const {
  const auto found = photos_.find(id);
  return found != photos_.end() ? &found->second : nullptr;
}

bool CPickedUserStrip::HasOwnPhoto(const CString& id) const {
  const auto found = ownPhoto_.find(id);
  return found != ownPhoto_.end() && found->second;
}

const QImage& CPickedUserStrip::PhotoFor(const CString& id) {
  ReadPictures();
  const auto found = photos_.find(id);
  if (found != photos_.end()) return found->second;
  pendingPhotos_.push_back(id);
  return defaultPhoto_;
}

void CPickedUserStrip::DrawPhoto(CDC* dc, const CString& id, int left, int top) {
  if (photosHidden_) return;
  DrawImage(dc, PhotoFor(id), CRect(left, top, left + kPhotoSize, top + kPhotoSize));
}

void CPickedUserStrip::FetchPendingPhotos() {
  const ServerAddresses addresses = qv::GetServerAddresses();
  const CString base = "http://" + addresses.proxyHost + ":" + QString::number(addresses.proxyPort) + "/";
  ReadPictures();
  for (const CString& id : pendingPhotos_) {
    if (photos_.count(id) != 0) continue;
    // The default photo stands in from now on, so an id is asked for only once.
    photos_[id] = defaultPhoto_;
    QueueUserPhotoDownload(base + id + ".jpg", id, GetSafeHwnd(), false, false);
  }
}

void CPickedUserStrip::OnTimer(UINT_PTR id) {
  if (id == kPhotoTimer) {
    KillTimer(kPhotoTimer);
    if (!photosHidden_) FetchPendingPhotos();
  }
  CUListCtrl::OnTimer(id);
}

LRESULT CPickedUserStrip::OnPhotoReady(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0 || lParam == 0) return 0;
  const CString id = QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam));
  const CString path = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
  QImage picture = LoadPictureFile(path);
  if (picture.isNull()) return 0;
  ApplyExifOrientation(picture);
  // Letter-boxed: a picture that is not square keeps its proportions.
  picture = ScaleImage(PaddedSquare(picture), kPhotoSize, kPhotoSize, false);
  photos_[id] = MakeRoundedImage(picture, 12 / 2, qRgb(255, 255, 255));  // diameter 12
  ownPhoto_[id] = true;
  redraw();
  return 0;
}

// ---- remove buttons ----

void CPickedUserStrip::AddRemoveRect(const CString& id, const CRect& rect) { removeRects_.push_back({id, rect}); }

LRESULT CPickedUserStrip::OnPointerMove(WPARAM x, LPARAM y) {
  const CPoint point(static_cast<int>(x), static_cast<int>(y));
  const bool over = std::any_of(removeRects_.begin(), removeRects_.end(),
                                [&](const SELECTED_USER_DEL_RECT& r) { return r.rect.PtInRect(point) != FALSE; });
  if (over || handCursor_) {
    ::SetCursor(LoadCursor(nullptr, over ? IDC_HAND : IDC_ARROW));
    if (QWidget* canvas = GetScrollView()->GetWidget()) {
      if (over) {
        canvas->setCursor(Qt::PointingHandCursor);
      } else {
        canvas->unsetCursor();
      }
    }
    handCursor_ = over;
  }
  return CUListCtrl::OnButtonTest(x, y);
}

LRESULT CPickedUserStrip::OnButtonUp(WPARAM x, LPARAM y) {
  const CPoint point(static_cast<int>(x), static_cast<int>(y));
  for (const SELECTED_USER_DEL_RECT& r : removeRects_) {
    if (!r.rect.PtInRect(point)) continue;
    const CString id = r.id;
    RemoveUserRow(id, TRUE);
    if (GetParent() != nullptr) {
      qv::PostOwned(GetParent()->GetSafeHwnd(), UM_SELECTED_USER_REMOVED, std::make_unique<CString>(id),
                    reinterpret_cast<LPARAM>(this));
    }
    return 0;
  }
  return 0;
}

void CPickedUserStrip::DrawImage(CDC* dc, const QImage& image, const CRect& box) {
  if (image.isNull()) return;
  dc->DrawQImage(box, image, image.rect());
}
