// CSelectableRoomList: the snapshot, the ticks, the pictures and the row painter of
// the share pickers' room list.
#include "chat/rooms/selectable_room_list.h"

#include "common/id_list.h"
#include "common/picture_processing.h"
#include "common/server_addresses.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "net/http_messages.h"
#include "net/photo_download_queue.h"
#include "platform/draw/dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/room_info.h"
#include "ui/list/list_messages.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

// Rows are filled once from the room manager, and each row's cells then answer whether the room
// can be picked, is ticked or has a picture. A tick is held by room id, and a click replaces or
// clears it, so at most one room is ticked. Painting a row whose picture is not in memory notes
// its key; a timer restarted after a redraw queues the downloads, and the ready message stores the
// picture and redraws. The parent window learns of selections and double clicks through posted
// messages.
BEGIN_MESSAGE_MAP(CSelectableRoomList, CUListCtrl)
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CSelectableRoomList::OnDoubleClickRow)
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CSelectableRoomList::OnPictureReady)
  ON_MESSAGE(UM_UNTICK_ALL_ROOMS, &CSelectableRoomList::OnUntickAll)
END_MESSAGE_MAP()

namespace {

// The same grey as kHoverBack, so outside SITE11 it is the grey title text that tells an
// unavailable row from a hovered one.
constexpr COLORREF kUnavailableBack = RGB(0xF2, 0xF2, 0xF2);
constexpr COLORREF kTickedBack = RGB(0xFF, 0xEF, 0xA5);
constexpr COLORREF kSite11TickedBack = RGB(0xE2, 0xEB, 0xF2);
constexpr COLORREF kHoverBack = RGB(0xF2, 0xF2, 0xF2);
constexpr COLORREF kSite11HoverBack = RGB(0xF4, 0xF4, 0xF4);
constexpr COLORREF kSeparator = RGB(0xE6, 0xE6, 0xE6);
constexpr COLORREF kGreyText = RGB(0x99, 0x99, 0x99);


CUFont* RoomFont(int weight) {
  return GETSINGLE(CGdiMgr).GetFont(16, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0x20,
                                    qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// Reads a message parameter as null-terminated UTF-16 and copies it, so the result does not depend
// on the sender's buffer. A null parameter gives an empty text.
CString TextOf(WPARAM value) {
  const auto* text = reinterpret_cast<const char16_t*>(value);
  return text != nullptr ? QString::fromUtf16(text) : CString();
}

// The values must stand in the order of the kCell indexes, since the rest of the class reads them
// by position. The picture key is the other members' ids joined by "&": others "a,b" give "a&b".
// When no other member is left, all ids are used. An unnamed room takes the other members' names
// as its title, then all names.
CStringArray CellsOfRoom(const CRoomInfo& room) {
  const CString allIds = room.GetUserIds();
  const CString allNames = room.GetUserNames();
  CString otherIds = allIds;
  CString otherNames = allNames;
  RemoveOwnIdsFromPairedLists(otherIds, otherNames);
  const CString key = ReplaceSeparator(otherIds.isEmpty() ? allIds : otherIds, ",", "&");
  CString title = room.GetRoomName();
  if (title.isEmpty()) title = otherNames;
  if (title.isEmpty()) title = allNames;
  if (IsSite11Edition()) title.replace(QLatin1Char('#'), QLatin1Char(' '));
  return CStringArray{key,    title,         room.GetLastTalkContent(), room.GetRoomId(), allIds,
                      allNames, room.GetPicturePath(), room.IsDeleted() ? CString("Y") : CString("N")};
}

}  // namespace

CSelectableRoomList::CSelectableRoomList() = default;
CSelectableRoomList::~CSelectableRoomList() = default;

// ---- the snapshot ----

std::vector<CStringArray> CSelectableRoomList::SnapshotRoomRows() {
  std::vector<CRoomInfo*> rooms;
  CRoomInfoMgr::GetInstance().CopyTo(rooms);
  std::vector<CStringArray> rows;
  for (const CRoomInfo* room : rooms) {
    if (room == nullptr) continue;
    // A room without any talk is left out, unless it is a large group room, which is listed even
    // before its first message.
    if (room->GetLastTalkDate().isEmpty() && !IsLargeGroupRoomId(room->GetRoomId())) continue;
    rows.push_back(CellsOfRoom(*room));
  }
  return rows;
}

void CSelectableRoomList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  // A second call must stop here, or every room would be added to the list again.
  if (filled_) return;
  filled_ = true;
  titleFont_ = RoomFont(700);
  textFont_ = RoomFont(400);
  SetEmoticonSize(16);
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  defaultPicture_ = qv::LoadSkinPixels(GetSkinFilePath("img_profile50.png"));
  for (const CStringArray& cells : SnapshotRoomRows()) AddRoomRow(-1, cells);
}

void CSelectableRoomList::AddRoomRow(int index, const CStringArray& cells) {
  // Short rows are padded with empty texts up to kCellCount, so every cell index can be read
  // later. An empty deleted cell counts as not deleted.
  CStringArray row = cells;
  while (row.size() < kCellCount) row.push_back(CString());
  if (!row[kCellPicturePath].isEmpty()) StorePicture(row[kCellPictureKey], row[kCellPicturePath]);
  AddRowCells(index, row);
}

int CSelectableRoomList::FindRoomRow(const CString& roomId) const {
  for (int row = 0; row < GetRowCount(); ++row)
    if (GetItemText(row, kCellRoomId) == roomId) return row;
  return -1;
}

// The one test that clicking, double clicking, sharing and painting all go by. An index out of
// range is unavailable, so the -1 of FindRoomRow can be passed straight in.
bool CSelectableRoomList::IsRowAvailable(int row) const {
  if (row < 0 || row >= GetRowCount()) return false;
  if (GetItemText(row, kCellDeleted) == QLatin1String("Y")) return false;
  const bool shortGroupSwitch = qv::SiteProfile().Get(&SiteProfileValues::shortGroupRoomsUnavailable) != 0;
  return !(shortGroupSwitch && IsShortGroupRoomId(GetItemText(row, kCellRoomId)));
}

// ---- ticks ----

bool CSelectableRoomList::IsTicked(const CString& roomId) const { return ticked_.contains(roomId); }

BOOL CSelectableRoomList::IsRowSelected(int row) const {
  if (row < 0 || row >= GetRowCount()) return FALSE;
  return IsTicked(GetItemText(row, kCellRoomId)) ? TRUE : FALSE;
}

// The ticked room rather than the row last clicked: a second click that unticks a
// room leaves the click's row behind, and sharing must not go into it.
CString CSelectableRoomList::GetSelectedRoomId() const {
  if (ticked_.isEmpty()) return CString();
  // The room is looked up again on each call: if its row has gone or become unavailable since the
  // tick, the result is empty.
  const int row = FindRoomRow(ticked_.first());
  return IsRowAvailable(row) ? ticked_.first() : CString();
}

BOOL CSelectableRoomList::OnSelecting(int row, LPARAM second) {
  // Only a selection that begins and ends on the same row is accepted; a range over several rows
  // is refused.
  if (row != static_cast<int>(second)) return FALSE;
  if (!IsRowAvailable(row)) return FALSE;
  // Posted, not sent, so the parent handles it later, once the tick below has changed.
  if (GetParent() != nullptr) GetParent()->PostMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
  const CString roomId = GetItemText(row, kCellRoomId);
  // Read before the list is cleared, since it decides between ticking and unticking. Clicking A
  // gives {A}, then B gives {B}, and B again gives an empty list.
  const bool wasTicked = IsTicked(roomId);
  ticked_.clear();
  if (!wasTicked) ticked_.push_back(roomId);
  return TRUE;
}

LRESULT CSelectableRoomList::OnUntickAll(WPARAM, LPARAM) {
  ticked_.clear();
  ResetSelectionRange();
  redraw();
  return 0;
}

LRESULT CSelectableRoomList::OnDoubleClickRow(WPARAM row, LPARAM) {
  const int index = static_cast<int>(row);
  if (!IsRowAvailable(index) || GetParent() == nullptr) return 0;
  // The id comes from the double-clicked row, not from the ticks, because the clicks of a double
  // click may already have unticked the room. The message takes over ownership of the string.
  qv::PostOwned(GetParent()->GetSafeHwnd(), UM_SHARE_ROOM_CHOSEN, std::make_unique<CString>(GetItemText(index, kCellRoomId)));
  return 0;
}

// ---- pictures ----

void CSelectableRoomList::StorePicture(const CString& key, const CString& path) {
  // Runs on the calling thread. A file that cannot be loaded or scaled leaves the map as it was,
  // so the row keeps its earlier picture or the default one. The EXIF turn comes before scaling,
  // so the upright image is what gets fitted to the square.
  QImage picture = LoadPictureFile(path);
  if (picture.isNull()) return;
  ApplyExifOrientation(picture);
  picture = ScaleImage(picture, kPictureSize, kPictureSize, IsSite11Edition());
  if (picture.isNull()) return;
  pictures_[key] = MakeRoundedImage(picture, 25 / 2, qRgb(255, 255, 255));
}

void CSelectableRoomList::EndRedraw() {
  if (GetSafeHwnd() == 0) return;
  // Restarting the timer on each redraw puts the fetch off until redraws pause for
  // kPictureDelayMs, so quick scrolling does not start a fetch at every step.
  KillTimer(kPictureTimer);
  SetTimer(kPictureTimer, kPictureDelayMs);
}

void CSelectableRoomList::FetchPendingPictures() {
  const ServerAddresses addresses = qv::GetServerAddresses();
  const CString base = "http://" + addresses.proxyHost + ":" + QString::number(addresses.proxyPort) + "/";
  for (const CString& key : pending_) {
    // A picture may have arrived since its key was noted, and such keys are passed over. For the
    // others the key names the file: "a&b" asks for "a&b.jpg".
    if (HasPicture(key)) continue;
    QueueUserPhotoDownload(base + key + ".jpg", key, GetSafeHwnd(), false, false);
  }
}

void CSelectableRoomList::OnTimer(UINT_PTR id) {
  if (id == kPictureTimer) {
    // Windows timers repeat, so it is stopped first to make this a single fetch per redraw pause.
    KillTimer(kPictureTimer);
    FetchPendingPictures();
    return;
  }
  CUListCtrl::OnTimer(id);
}

LRESULT CSelectableRoomList::OnPictureReady(WPARAM wParam, LPARAM lParam) {
  const CString key = TextOf(wParam);
  const CString path = TextOf(static_cast<WPARAM>(lParam));
  bool shown = false;
  // The search stops at the first row with this key. A picture that no row uses any more is
  // dropped before its file is read.
  for (int row = 0; row < GetRowCount() && !shown; ++row) shown = GetItemText(row, kCellPictureKey) == key;
  if (!shown) return 0;
  StorePicture(key, path);
  redraw();
  return 0;
}

void CSelectableRoomList::OnDestroy() {
  CUListCtrl::OnDestroy();
  pictures_.clear();
  defaultPicture_ = QImage();
  ticked_.clear();
}

// ---- drawing ----

CString CSelectableRoomList::ContentLineOf(const CString& content) {
  if (!content.startsWith(QLatin1String("ATTACH://"))) return content;
  const CString rest = content.mid(9);
  const int slash = static_cast<int>(rest.indexOf(QLatin1Char('/')));
  const CString before = slash >= 0 ? rest.left(slash) : rest;
  if (before.contains(QLatin1Char(':'))) return QStringLiteral(u"사진");
  CString name = slash >= 0 ? rest.mid(slash + 1) : CString();
  const int backslash = static_cast<int>(name.lastIndexOf(QLatin1Char('\\')));
  if (backslash >= 0) name = name.mid(backslash + 1);
  return name;
}

int CSelectableRoomList::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                                 BOOL, BOOL hover, BOOL) {
  if (row < 0 || row >= GetRowCount()) return kRowHeight;
  const bool site11 = IsSite11Edition();
  const bool available = IsRowAvailable(row);
  const CRect rect(left, top, left + width, bottom);
  COLORREF back = RGB(0xFF, 0xFF, 0xFF);
  // The order sets the priority: unavailable wins over ticked, and ticked over hover.
  if (!available) {
    back = kUnavailableBack;
  } else if (IsRowSelected(row)) {
    back = site11 ? kSite11TickedBack : kTickedBack;
  } else if (hover) {
    back = site11 ? kSite11HoverBack : kHoverBack;
  }
  dc->FillSolidRect(&rect, back);
  dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, kSeparator);

  const CString key = GetItemText(row, kCellPictureKey);
  const auto found = pictures_.find(key);
  const QImage& picture = found != pictures_.end() ? found->second : defaultPicture_;
  // Painting only notes the key and draws the default picture meanwhile; the download waits for
  // the timer, so drawing is not held up by it.
  if (found == pictures_.end()) pending_.push_back(key);
  if (!picture.isNull())
    dc->DrawQImage(CRect(left + 15, top + 10, left + 15 + kPictureSize, top + 10 + kPictureSize), picture,
                   picture.rect());

  dc->SetBkMode(TRANSPARENT);
  CFont* previous = dc->SelectObject(titleFont_);
  dc->SetTextColor(available ? RGB(0, 0, 0) : kGreyText);
  CRect titleBox(left + 75, top + 10, rect.right - 10, top + 25);
  // DT_NOPREFIX draws an "&" in a room name as it is instead of underlining the next letter.
  dc->DrawText(GetItemText(row, kCellTitle), &titleBox, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(textFont_);
  dc->SetTextColor(kGreyText);
  // The content box is narrower than the title's: at width 300 it ends at left + 245, the title at
  // left + 290. The clamp keeps a row under 130 wide from giving a negative width.
  CRect textBox(left + 75, top + 28, left + 75 + std::max(0, width - 130), top + 48);
  dc->DrawText(ContentLineOf(GetItemText(row, kCellContent)), &textBox,
               DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The caller's font goes back into the device context, so later drawing there does not inherit
  // the row's font.
  dc->SelectObject(previous);
  return kRowHeight;
}
