/*
 * Paints a chat room's participants from the list's cells, a photo map keyed by user id and the
 * user records. Painting a row queues its photo once; the file that arrives later is made upright,
 * small and round, replaces the placeholder and brings a redraw. Presence is not kept here, since
 * a paint looks the user up again. The style is read at the initial update, before the icons load,
 * and settles the icon set, row height and layout. joinerLock_ guards the photo map and the
 * adding, renaming and removing of rows.
 */
#include "chat/transcript/talk_joiner_list.h"

#include "chat/transcript/talk_user_list.h"
#include "chat/window/talk_window_messages.h"
#include "common/broadcaster.h"
#include "common/picture_processing.h"
#include "common/server_addresses.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "net/http_messages.h"
#include "net/photo_download_queue.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "platform/draw/image.h"

namespace {

// AddJoiner fills the cells in this order, so a new column must be added there too.
constexpr int kColumnId = 0;
constexpr int kColumnDisplay = 1;
constexpr int kColumnTooltip = 2;
constexpr int kPhotoSize = 40;
constexpr int kPhotoRadius = 20;
constexpr int kDefaultFilePort = 18001;
// COLORREF keeps blue in the high byte: this is red 0x3A, green 0x76, blue 0xB3.
constexpr COLORREF kNameColour = 0xB3763A;
constexpr COLORREF kSecondLineColour = 0x6B6B6B;
constexpr UINT kOneLineCentred = DT_SINGLELINE | DT_VCENTER;

// Indexed by CodeIndex, so both tables need an entry for each code from 0 to 5, in code order.
const char* const kPhotoStatusIcons[] = {"icon_status_offline.png", "icon_status_online.png",
                                         "icon_status_away.png",    "icon_status_other.png",
                                         "icon_status_phone.png",   "icon_status_meeting.png"};
const char* const kCompactStatusIcons[] = {"nophoto_icon_status_offline.png", "nophoto_icon_status_online.png",
                                           "nophoto_icon_status_away.png",    "nophoto_icon_status_other.png",
                                           "nophoto_icon_status_phone.png",   "nophoto_icon_status_meeting.png"};

// "3" gives 3, while "7", "12" and an empty code give -1, which keeps the callers inside the
// six-entry tables.
int CodeIndex(const CString& code) {
  if (code.size() != 1) return -1;
  const int index = code[0].unicode() - '0';
  return index >= 0 && index <= 5 ? index : -1;
}

// Text that is no number counts as 0, which JoinerIconCode treats as no status.
int NumberOf(const CString& text) { return text.trimmed().toInt(); }

void DrawImage(CDC* dc, const QImage& image, int x, int y) {
  if (image.isNull()) return;
  dc->DrawQImage(CRect(x, y, x + image.width(), y + image.height()), image, image.rect());
}

}  // namespace

int JoinerListStyle::RowHeight() const {
  // Two-line text needs the taller row only in compact style; switchC alone gives 30, and with
  // photos the row stays 50.
  if (Compact()) return twoLine || switchB ? 60 : 30;
  return 50;
}

JoinerListStyle CurrentJoinerListStyle() {
  const SiteMemberListValues site = qv::SiteValues().Get().memberLists;
  JoinerListStyle style;
  style.hidePhotoSetting = ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y");
  style.switchA = site.hidePhotoSwitch;
  style.switchB = site.compactRowsB;
  style.switchC = site.compactRowsC;
  style.twoLine = site.twoLineRows;
  // Tests one bit: options 6 (binary 110) turn it on, options 3 (binary 011) do not.
  style.secondStatus = (site.statusOptions & 4) != 0;
  return style;
}

// "A#B#C" gives "A B". The empty result for a text without "#" tells the callers to use their own
// fallback.
CString JoinerDisplayFromDetail(const CString& detail) {
  const CStringArray pieces = detail.split(QLatin1Char('#'));
  if (pieces.size() < 2) return CString();
  return pieces[0] + " " + pieces[1];
}

CString JoinerIconCode(const User& user, bool secondStatus) {
  if (!secondStatus) return user.status;
  // With second status " 2" and presence "1" the result is "2"; with "0" and "1" it is "1". The
  // trim matters because the icon maps are searched by the exact one-digit key.
  if (NumberOf(user.mobileStatus) > 0) return user.mobileStatus.trimmed();
  if (NumberOf(user.status) > 0) return user.status;
  return QStringLiteral("0");
}

CString JoinerStatusIconName(const CString& code, bool compact) {
  const int index = CodeIndex(code);
  if (index < 0) return CString();
  return QLatin1String(compact ? kCompactStatusIcons[index] : kPhotoStatusIcons[index]);
}

int JoinerScrollBarWidth(int clientHeight, int rowCount, bool wide) {
  if (clientHeight >= 50 * rowCount) return 0;
  return wide ? 18 : 14;
}

BEGIN_MESSAGE_MAP(CUTalkJoinerList, CUListCtrl)
  ON_WM_DESTROY()
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CUTalkJoinerList::OnPhotoReady)
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CUTalkJoinerList::OnPresence)
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CUTalkJoinerList::OnRowDoubleClick)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CUTalkJoinerList::OnContextMenu)
END_MESSAGE_MAP()

CUTalkJoinerList::CUTalkJoinerList() = default;
CUTalkJoinerList::~CUTalkJoinerList() = default;

BOOL CUTalkJoinerList::CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                                  const CString& scrollBarImage, BOOL) {
  defaultPhoto_ = qv::ReadImageFile(GetSkinFilePath("img_profile40.png"));
  // One shared copy serves as the placeholder of every id whose photo has not arrived.
  defaultShared_ = std::make_shared<QImage>(defaultPhoto_);
  boldFont_ = GETSINGLE(CGdiMgr).GetFont(15, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 0x20, CString());
  return Create(QStringLiteral(u"참여자 목록"), rect, parent, id, backColour, scrollBarImage, TRUE, FALSE, FALSE,
                FALSE, 16);
}

void CUTalkJoinerList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  SetTooltipColumn(kColumnTooltip);
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  EnableMouseMoveNotify(TRUE);
  style_ = CurrentJoinerListStyle();
  // The photo icons load in every style. With HIDE_USER_PHOTO on and no switch set, ShowsPhotos()
  // is false but Compact() is false as well, so those rows are still painted in the photo layout.
  LoadIcons(false);
  if (!style_.ShowsPhotos()) {
    photos_ = FALSE;
    LoadIcons(true);
  }
}

void CUTalkJoinerList::LoadIcons(bool compact) {
  std::map<CString, QImage>& icons = compact ? compactIcons_ : photoIcons_;
  for (int i = 0; i <= 5; ++i) {
    const CString code = CString::number(i);
    // An image that comes back null is stored all the same; GetStatusIcon filters it out.
    icons[code] = qv::ReadImageFile(GetSkinFilePath(JoinerStatusIconName(code, compact)));
  }
}

void CUTalkJoinerList::OnDestroy() {
  CUListCtrl::OnDestroy();
  std::lock_guard<std::recursive_mutex> hold(joinerLock_);
  photoIcons_.clear();
  compactIcons_.clear();
  photoCache_.clear();
}

// ---- the rows --------------------------------------------------------------------------------

void CUTalkJoinerList::AddJoiner(const CString& id, const CString& name, const CString&) {
  // Held over both the search and the insertion, so that two adds of one id cannot both find it
  // absent.
  std::lock_guard<std::recursive_mutex> hold(joinerLock_);
  for (int row = 0; row < GetRowCount(); ++row)
    if (GetItemText(row, kColumnId) == id) return;
  CString display = name;
  if (const User* user = CDBEmulator::GetInstance().FindUser(id)) {
    // The user's record outranks the name passed in, provided it has at least two pieces.
    const CString fromRecord = JoinerDisplayFromDetail(user->info);
    if (!fromRecord.isEmpty()) display = fromRecord;
  }
  AddRowCells(-1, CStringArray{id, display, display});
  RequestRedraw(FALSE);
}

void CUTalkJoinerList::UpdateJoinerName(const User& user) {
  std::lock_guard<std::recursive_mutex> hold(joinerLock_);
  for (int row = GetRowCount() - 1; row >= 0; --row) {
    if (GetItemText(row, kColumnId) != user.id) continue;
    CString display = JoinerDisplayFromDetail(user.info);
    // A detail text without "#" is shown whole, where AddJoiner would keep the name it was given.
    if (display.isEmpty()) display = user.info;
    SetItemText(row, kColumnDisplay, display);
    SetItemText(row, kColumnTooltip, display);
    return;
  }
}

void CUTalkJoinerList::RemoveJoiner(const CString& id) {
  std::lock_guard<std::recursive_mutex> hold(joinerLock_);
  // Goes from the bottom up because a removal shifts the rows below it: after row 2 goes, old row
  // 3 is row 2, already checked. The photo stays cached, so a participant who returns queues no
  // second download.
  for (int row = GetRowCount() - 1; row >= 0; --row)
    if (GetItemText(row, kColumnId) == id) removeItem(row);
  RequestRedraw(FALSE);
}

void CUTalkJoinerList::ClearJoiners() { ClearAllItems(TRUE); }

void CUTalkJoinerList::RequestRowUserDetail(int row) {
  // The row number comes with a message and may no longer exist when it is handled.
  if (row < 0 || row >= GetRowCount()) return;
  CWnd* parent = GetParent();
  CWnd* frame = parent != nullptr ? parent->GetParent() : nullptr;
  // A panel docked outside its frame is a pop-up the frame owns rather than a child.
  if (frame == nullptr && parent != nullptr) frame = parent->GetOwner();
  if (frame == nullptr) return;
  qv::SendOwned(frame->GetSafeHwnd(), UM_SHOW_MEMBER_DETAIL, std::make_unique<CString>(GetItemText(row, kColumnId)));
}

LRESULT CUTalkJoinerList::OnRowDoubleClick(WPARAM row, LPARAM) {
  RequestRowUserDetail(static_cast<int>(row));
  return 0;
}

LRESULT CUTalkJoinerList::OnPresence(WPARAM, LPARAM) {
  // A redraw is enough, as DrawRow fetches the user's record and picks the icon anew.
  RequestRedraw(FALSE);
  return 0;
}

const QImage* CUTalkJoinerList::GetStatusIcon(const CString& code) const {
  // The compact set is used only when both conditions hold, since photos_ can be false in a row
  // that still has the photo layout. The result points into the map, so it is good only until the
  // icons are reloaded or cleared.
  const std::map<CString, QImage>& icons = style_.Compact() && !photos_ ? compactIcons_ : photoIcons_;
  const auto found = icons.find(code);
  if (found == icons.end() || found->second.isNull()) return nullptr;
  return &found->second;
}

const QImage* CUTalkJoinerList::CachedPhoto(const CString& id) const {
  std::lock_guard<std::recursive_mutex> hold(joinerLock_);
  const auto found = photoCache_.find(id);
  return found != photoCache_.end() ? found->second.get() : nullptr;
}

// ---- photos ------------------------------------------------------------------------------------

void CUTalkJoinerList::QueuePhotoOnce(const CString& id) {
  std::lock_guard<std::recursive_mutex> hold(joinerLock_);
  if (photoCache_.count(id) != 0) return;
  // The placeholder goes in before the download is queued and doubles as the mark that it was
  // asked for. Without it every repaint would queue the photo again. A download that fails is
  // therefore not retried while the entry lasts.
  photoCache_[id] = defaultShared_;
  const ServerAddresses servers = qv::GetServerAddresses();
  // A proxy port of 0 or below counts as not set.
  const int port = servers.proxyPort > 0 ? servers.proxyPort : kDefaultFilePort;
  const CString address = QStringLiteral("http://%1:%2/%3.jpg").arg(servers.proxyHost).arg(port).arg(id);
  QueueUserPhotoDownload(address, id, GetSafeHwnd(), false, false);
}

void CUTalkJoinerList::TakePhoto(const CString& id, const CString& path) {
  std::lock_guard<std::recursive_mutex> hold(joinerLock_);
  bool listed = false;
  for (int row = 0; row < GetRowCount() && !listed; ++row) listed = GetItemText(row, kColumnId) == id;
  // A photo that arrives after its participant has left is dropped.
  if (!listed) return;
  QImage picture = LoadPictureFile(path);
  // A photo that does not load leaves the default picture in place.
  if (picture.isNull()) return;
  // Orientation comes before scaling because it can swap width and height. Rounding comes last:
  // radius 20 is half of the 40-pixel side, which makes the square a circle.
  ApplyExifOrientation(picture);
  const bool site11 = IsSite11Edition();
  picture = ScaleImage(picture, kPhotoSize, kPhotoSize, site11);
  picture = MakeRoundedImage(picture, kPhotoRadius, qRgb(255, 255, 255));
  if (picture.isNull()) return;
  // Puts a new picture in the entry instead of writing into the old one, which may be the
  // placeholder shared by other ids.
  photoCache_[id] = std::make_shared<QImage>(picture);
  RequestRedraw(FALSE);
}

LRESULT CUTalkJoinerList::OnPhotoReady(WPARAM id, LPARAM path) {
  // Both parameters point to zero-terminated UTF-16 text, which is copied into strings here, so
  // nothing keeps the pointers after the return.
  const auto* key = reinterpret_cast<const char16_t*>(id);
  const auto* file = reinterpret_cast<const char16_t*>(path);
  if (key == nullptr || file == nullptr) return 0;
  TakePhoto(QString::fromUtf16(key), QString::fromUtf16(file));
  return 0;
}

// ---- painting ------------------------------------------------------------------------------------

int CUTalkJoinerList::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom, BOOL,
                              BOOL, BOOL) {
  const CString id = GetItemText(row, kColumnId);
  const CString display = GetItemText(row, kColumnDisplay);
  const int right = left + width;
  // Runs on every paint and in compact style too; after the first call for an id it returns at
  // once.
  QueuePhotoOnce(id);
  // Null for an id the store does not know: a photo row then has no status icon, a compact row
  // shows the offline one, and the second line is left out.
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  const bool compact = style_.Compact();
  const QImage* icon = user != nullptr ? GetStatusIcon(JoinerIconCode(*user, style_.secondStatus)) : nullptr;
  // The compact icons are not loaded in photo style, and at() throws on a missing key, so the
  // count is checked first and 10 stands in.
  const int compactIconHeight = compactIcons_.count("0") ? compactIcons_.at("0").height() : 10;
  if (!compact) {
    std::shared_ptr<QImage> photo;
    {
      std::lock_guard<std::recursive_mutex> hold(joinerLock_);
      // Copying the shared pointer under the lock keeps the picture alive while it is drawn, even
      // if TakePhoto replaces the entry meanwhile.
      photo = photoCache_[id];
    }
    const QImage& shown = photo ? *photo : defaultPhoto_;
    DrawImage(dc, shown, left + 5, top + 5);
    // The icon sits in the photo's lower right corner: for a 40-pixel photo and a 12-pixel icon, x
    // is left + 5 + 40 - 12 = left + 33.
    if (icon != nullptr)
      DrawImage(dc, *icon, left + 5 + shown.width() - icon->width(), top + 5 + shown.height() - icon->height());
  } else if (user != nullptr) {
    if (icon != nullptr) {
      // Rows with a second line pin the icon to the top to leave room below. Otherwise it is
      // centred: a 10-pixel icon in a 30-pixel row starts at top + 10.
      const int iconTop = style_.twoLine || style_.switchB ? top + 5 : top + (bottom - icon->height() - top) / 2;
      DrawImage(dc, *icon, left + 5, iconTop);
    }
  } else if (const QImage* offline = GetStatusIcon("0")) {
    DrawImage(dc, *offline, left + 5, top + 5);
  }

  int nameTop = top + 5;
  int nameBottom = bottom;
  // Gives the name the icon's height, so that the two line up and the second line starts below.
  // With a 10-pixel icon the name takes top + 5 to top + 15.
  if ((style_.twoLine && !photos_ && style_.switchA) || style_.switchB) {
    nameBottom = top + 5 + compactIconHeight;
  } else if (compact && (style_.switchA || style_.switchC)) {
    // A one-line name gets the full row height, so its vertical centring matches the icon's.
    nameTop = top;
  }
  // With photos the text starts at 50, 5 pixels past the photo, which ends at 5 + 40 = 45.
  DrawName(dc, display, left + (compact ? 30 : 50), nameTop, right - 5, nameBottom);
  if ((style_.twoLine || style_.switchB) && user != nullptr)
    DrawSecondLine(dc, *user, left + 5, nameBottom, right - 5, compact ? nameBottom + compactIconHeight : bottom);
  return GetRowHeight(dc, row);
}

void CUTalkJoinerList::DrawName(CDC* dc, const CString& display, int left, int top, int right, int bottom) {
  // Only the part before the first space is drawn, so "A B" shows "A"; the tooltip cell keeps the
  // whole text.
  const int space = display.indexOf(QLatin1Char(' '));
  const CString name = space >= 0 ? display.left(space) : display;
  CFont* previous = dc->SelectObject(boldFont_);
  dc->SetTextColor(kNameColour);
  dc->SetBkMode(TRANSPARENT);
  CRect box(left, top, right, bottom);
  dc->DrawText(name, &box, kOneLineCentred);
  // The earlier font is put back because the device context belongs to the caller.
  dc->SelectObject(previous);
}

void CUTalkJoinerList::DrawSecondLine(CDC* dc, const User& user, int left, int top, int right, int bottom) {
  const CStringArray pieces = user.info.split(QLatin1Char('#'));
  CString text;
  // For "A#B#C#D" switchB shows "D" and the other styles "C". With too few pieces the text stays
  // empty and the device context is left untouched.
  if (style_.switchB) {
    if (pieces.size() > 3) text = pieces[3];
  } else if (pieces.size() > 2) {
    text = pieces[2];
  }
  if (text.isEmpty()) return;
  CFont* previous = dc->SelectObject(boldFont_);
  dc->SetTextColor(kSecondLineColour);
  CRect box(left, top, right, bottom);
  dc->DrawText(text, &box, kOneLineCentred);
  dc->SelectObject(previous);
}

int CUTalkJoinerList::GetRowHeight(CDC*, int) { return style_.RowHeight(); }

int CUTalkJoinerList::GetScrollBarWidth() const {
  CRect client;
  GetClientRect(&client);
  const bool wide = ReadIniCached("TREE", "SCROLLBAR_WIDE", "Client.ini", "N") == QLatin1String("Y");
  return JoinerScrollBarWidth(client.Height(), GetRowCount(), wide);
}

void CUTalkJoinerList::OnTooltipRow(int row) { FillUserRowTooltip(this, row); }
