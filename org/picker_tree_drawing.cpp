// CUTreeCtrl: the initial update, the row painter, tick boxes and their hit areas,
// photos and the display names of user rows.
#include "common/broadcaster.h"
#include "common/picture_processing.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "net/photo_download_queue.h"
#include "ui/skin/skin_image.h"
#include "org/picker_name_format.h"
#include "org/picker_tree.h"
#include "org/tree_records.h"
#include "platform/draw/dc.h"
#include "ui/skin/draw_styles.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/style_mgr.h"

namespace {

// The presence code and the index of its picture among the style's six (offline,
// online, away, phone, meeting, other); the six without photo follow them.
struct PresenceImage {
  const char* code;
  int styleImage;
};
// Codes and pictures run in different orders: "3" takes picture 5, "4" picture 3 and "5" picture
// 4. With photos hidden kNoPhotoImages is added, so "3" becomes 5 + 6 = 11, the last one before
// the tick box at 12.
constexpr PresenceImage kPresenceImages[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 5}, {"4", 3}, {"5", 4}};
constexpr int kNoPhotoImages = 6;
constexpr int kTickBoxImage = 12;

const char* const kGroupPictures[] = {"icon_tree_company_opened.png", "icon_tree_company_closed.png",
                                      "icon_tree_group_minus.png",    "icon_tree_group_plus.png",
                                      "icon_link_opened.png",         "icon_link_closed.png"};

constexpr int kIndentPerDepth = 10;
// The tick sprite is one row of eight equal frames. In a sprite 128 wide each frame is 16 wide,
// and the ticked frame 4 starts at x = 64; frame 0 is the unticked box.
constexpr int kTickFrames = 8;
constexpr int kTickedFrame = 4;


// The static lives until the program ends, so style_ can keep pointing at it.
const drawStyleTreeCtrl& BuiltInStyle() {
  static const drawStyleTreeCtrl style;
  return style;
}

// Draws at the picture's own size, without scaling; a null picture draws nothing.
void DrawPicture(CDC* dc, const QImage& picture, int x, int y) {
  if (picture.isNull()) return;
  dc->DrawQImage(CRect(x, y, x + picture.width(), y + picture.height()), picture, picture.rect());
}

}  // namespace

// ---- the initial update ----

void CUTreeCtrl::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  // Records added before this call are dropped here, so the tree has to be filled after it.
  parts_.clear();
  users_.clear();
  // The setting has no effect in the Site11 edition. The result decides the user row height, which
  // presence set is loaded and whether photos are downloaded.
  photosHidden_ = ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y") && !IsSite11Edition();
  style_ = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleTreeCtrl>(QStringLiteral("TREECTRL"));
  // LoadFontsAndBrushes below dereferences style_ without a test, so the fallback has to be in
  // place first.
  if (style_ == nullptr) style_ = &BuiltInStyle();
  SetTooltipColumn(kCellTooltip);
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  // The pictures are read with the first paint: a picker tree on a tab not shown yet
  // never needs them.
  picturesLoaded_ = false;
  LoadFontsAndBrushes();
  GETSINGLE(CBroadCaster).RegisterWindow(this);
  registered_ = TRUE;
}

// Empties the recorded tick box areas so that painting records them again at their present places;
// otherwise boxes that have scrolled away would still take clicks.
void CUTreeCtrl::BeginRedraw() {
  ResetHitAreas();
  if (!picturesLoaded_ && style_ != nullptr) LoadPictures();
}

void CUTreeCtrl::LoadPictures() {
  // Set before the files are read, so a picture that fails to load is not tried again at every
  // paint.
  picturesLoaded_ = true;
  // Every picker tree draws the same pictures: each file is decoded once a run.
  defaultPhoto_ = std::make_shared<QImage>(qv::LoadSkinPixels(GetSkinFilePath(QStringLiteral("img_profile40.png"))));
  tickSprite_ = qv::LoadSkinPixels(GetSkinFilePath(style_->images[kTickBoxImage]));
  for (const PresenceImage& p : kPresenceImages) {
    // With photos hidden, code "4" loads image 3 + 6 = 9 instead of 3. The map key stays the code,
    // so the painter need not know which set was loaded.
    const int image = p.styleImage + (photosHidden_ ? kNoPhotoImages : 0);
    presencePictures_[p.code] = qv::LoadSkinPixels(GetSkinFilePath(style_->images[static_cast<size_t>(image)]));
  }
  for (const char* name : kGroupPictures)
    groupPictures_[name] = qv::LoadSkinPixels(GetSkinFilePath(QString::fromLatin1(name)));
}

void CUTreeCtrl::LoadFontsAndBrushes() {
  CGdiMgr& gdi = GETSINGLE(CGdiMgr);
  // The style's groupFont draws the user names and its myGroupFont the group rows; DrawUserRow and
  // DrawGroupRow take their text colours from the same two entries.
  nameFont_ = gdi.GetDefaultFont(style_->groupFont.ToFontData());
  groupFont_ = gdi.GetDefaultFont(style_->myGroupFont.ToFontData());
  secondFont_ = gdi.GetDefaultFont(style_->infoFont.ToFontData());
  // DrawRow picks by position: 0 selected, 1 under the pointer, 2 plain. Keep this order.
  brushes_ = {gdi.GetBrush(1, style_->selectedColour), gdi.GetBrush(1, style_->hoverColour),
              gdi.GetBrush(1, style_->backColour)};
}

// ---- heights and hit areas ----

int CUTreeCtrl::GetRowHeight(CDC*, int row) {
  // The height can be computed while style_ is still null, so the built-in style stands in. Entry
  // 2 is a group row, 0 a user row without photo and 1 a user row with photo.
  const drawStyleTreeCtrl& style = style_ != nullptr ? *style_ : BuiltInStyle();
  if (IsGroupRow(row)) return style.indentMetrics[2];
  return photosHidden_ ? style.indentMetrics[0] : style.indentMetrics[1];
}

// Only the count goes back; the HitArea objects stay allocated for the next paint.
void CUTreeCtrl::ResetHitAreas() { hitAreaCount_ = 0; }

// hitAreaCount_ counts the areas in use, the vector's size those allocated. If one paint used 5
// and the next needs 7, five are reused and two created. A reused area still holds its old values,
// so the caller must set each field.
CUTreeCtrl::HitArea* CUTreeCtrl::AcquireHitArea() {
  if (hitAreaCount_ == hitAreas_.size()) hitAreas_.push_back(std::make_unique<HitArea>());
  return hitAreas_[hitAreaCount_++].get();
}

// Returns copies, so a later repaint does not alter what the caller holds.
std::vector<CUTreeCtrl::HitArea> CUTreeCtrl::GetHitAreas() const {
  std::vector<HitArea> areas;
  for (size_t i = 0; i < hitAreaCount_; ++i) areas.push_back(*hitAreas_[i]);
  return areas;
}

// ---- the row painter ----

int CUTreeCtrl::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
                        BOOL selected, BOOL hover, BOOL) {
  // A row outside the list draws nothing and reports the height it was given.
  if (row < 0 || row >= GetRowCount() || style_ == nullptr) return bottom - top;
  const CRect rowRect(left, top, left + width, bottom);
  // Selection wins over hover when both apply.
  CBrush* brush = brushes_[selected ? 0 : hover ? 1 : 2];
  if (brush != nullptr) dc->FillRect(&rowRect, brush);
  if (graphics != nullptr) graphics->SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
  // Depth 3 indents by 30 pixels. Text that is not a number reads as 0, and a negative depth is
  // raised to 0.
  const int x0 = left + kIndentPerDepth * std::max(0, GetItemText(row, kCellDepth).toInt());
  dc->SetBkMode(TRANSPARENT);
  // The row functions select further fonts and do not restore them, so the font found here is put
  // back after they return.
  CFont* previous = dc->SelectObject(nameFont_);
  if (IsGroupRow(row)) {
    DrawGroupRow(dc, row, x0, top, left + width, bottom);
  } else {
    DrawUserRow(dc, row, x0, top, left + width, bottom);
  }
  dc->SelectObject(previous);
  return GetRowHeight(dc, row);
}

// Link groups (kind "7", "8") show the link pictures; a top-level group the
// company pictures; a group below another the minus and plus marks.
const QImage* CUTreeCtrl::GroupPicture(int row) const {
  const CString kind = GetItemText(row, kCellKind);
  const bool open = IsRowOpen(row);
  const char* name = nullptr;
  if (kind == QLatin1String("7") || kind == QLatin1String("8")) {
    name = open ? "icon_link_opened.png" : "icon_link_closed.png";
  } else if (GetItemText(row, kCellParent) == QLatin1String("0")) {
    name = open ? "icon_tree_company_opened.png" : "icon_tree_company_closed.png";
  } else {
    name = open ? "icon_tree_group_minus.png" : "icon_tree_group_plus.png";
  }
  const auto found = groupPictures_.find(QString::fromLatin1(name));
  // Null if the picture was never entered, which DrawGroupRow tests for.
  return found == groupPictures_.end() ? nullptr : &found->second;
}

void CUTreeCtrl::DrawGroupRow(CDC* dc, int row, int x0, int top, int right, int bottom) {
  const int height = bottom - top;
  if (const QImage* picture = GroupPicture(row); picture != nullptr && !picture->isNull()) {
    if (IsSite11Edition()) {
      DrawPicture(dc, *picture, x0 + 8, top + 8);
    } else {
      // Centred on x0 + 15: a picture 20 wide starts at x0 + 5, leaving 5 pixels before the name
      // at x0 + 30.
      DrawPicture(dc, *picture, x0 + 15 - picture->width() / 2, top + (height - picture->height()) / 2);
    }
  }
  const CString name = GetItemText(row, kCellName);
  dc->SelectObject(groupFont_);
  dc->SetTextColor(style_->myGroupFont.colour);
  const CSize extent = dc->GetTextExtent(name);
  // The name takes its measured width but stops 10 pixels short of the right edge.
  CRect nameRect(x0 + 30, top, std::min(x0 + 30 + static_cast<int>(extent.cx), right - 10),
                 IsSite11Edition() ? bottom - 5 : bottom);
  dc->DrawText(name, &nameRect,
               DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | (IsSite11Edition() ? DT_BOTTOM : DT_VCENTER));
  const CString id = GetItemText(row, kCellId);
  Part* part = FindPart(id);
  // All these conditions must hold for a box to appear. Without a box no hit area is recorded
  // either, and a press or click on the row then does not count as one on a tick box.
  if (ready_ && groupTick_ && !tickSprite_.isNull() && part != nullptr && GroupLoaded(*part) != 0) {
    DrawTickBox(dc, id, true, row, height, right - 10, top);
  }
}

const QImage* CUTreeCtrl::PresencePicture(int row) const {
  auto pictureOf = [this](const CString& code) -> const QImage* {
    const auto found = presencePictures_.find(code);
    return found == presencePictures_.end() ? nullptr : &found->second;
  };
  CString code = GetItemText(row, kCellKind);
  if (qv::SiteProfile().Get(&SiteProfileValues::treeMobilePresence) != 0) {
    const CString mobile = GetItemText(row, kCellMobile);
    // A mobile code above 0 wins, then the row's own code if above 0, then "0". Mobile "0" with
    // own code "2" gives "2".
    code = mobile.toInt() > 0 ? mobile : code.toInt() > 0 ? code : QStringLiteral("0");
  }
  const QImage* picture = pictureOf(code);
  // An unknown code falls back to the offline picture; the result is still null when that one is
  // not in the map.
  return picture != nullptr ? picture : pictureOf(QStringLiteral("0"));
}

CString CUTreeCtrl::DrawnDirectoryText(int row) const {
  const CString text = GetItemText(row, kCellName);
  const bool own = GetItemText(row, kCellId) == GetMyUserId();
  // The mark goes in front of the whole directory text, so when the text is later split at '#' it
  // stays with the first field.
  return own && qv::SiteProfile().Get(&SiteProfileValues::showMe) != 0 ? QStringLiteral("[Me]") + text : text;
}

void CUTreeCtrl::DrawUserRow(CDC* dc, int row, int x0, int top, int right, int bottom) {
  const int height = bottom - top;
  const CString id = GetItemText(row, kCellId);
  const CString text = DrawnDirectoryText(row);
  // With photos hidden this merely enters the default photo for the id and asks for no download.
  const std::shared_ptr<QImage> photo = PhotoForRow(id);
  const QImage* presence = PresencePicture(row);
  int textLeft = x0 + 10;
  if (photosHidden_) {
    if (presence != nullptr && !presence->isNull()) {
      DrawPicture(dc, *presence, x0 + 8, top + (height - presence->height()) / 2);
      textLeft = x0 + 8 + presence->width() + 10;
    }
  } else {
    // The photo slot is rowMetrics[0] wide and rowMetrics[1] high, centred in the row: a 40 high
    // slot in a 60 high row starts 10 below its top.
    const int photoTop = top + (height - style_->rowMetrics[1]) / 2;
    if (photo != nullptr && !photo->isNull()) {
      DrawPicture(dc, *photo, x0 + 7, top + (height - photo->height()) / 2);
    }
    if (presence != nullptr && !presence->isNull()) {
      // The presence picture sits in the bottom right corner of the slot, not of the photo, so it
      // keeps its place when a photo is smaller or absent.
      const int photoRight = x0 + 7 + style_->rowMetrics[0];
      const int photoBottom = photoTop + style_->rowMetrics[1];
      DrawPicture(dc, *presence, photoRight - presence->width(), photoBottom - presence->height());
    }
    textLeft = x0 + style_->rowMetrics[0] + 15;
  }
  int textRight = right - 10;
  // DrawTickBox returns the box width plus a gap of 10, so the text ends before the box. No hit
  // area is recorded for a user, since OnClick accepts the whole row.
  if (ready_) textRight = right - 10 - DrawTickBox(dc, id, false, row, height, right - 10, top);
  CString nameLine;
  CString second = GetItemText(row, kCellText);
  if (IsSite11Edition()) {
    // "A#B#C" gives the name line "A B" and the second line "C". With fewer than two fields the
    // name line is empty.
    const CStringArray parts = text.split(QLatin1Char('#'));
    nameLine = parts.size() >= 2 ? parts[0] + QLatin1Char(' ') + parts[1] : CString();
    second = parts.size() >= 3 ? parts[2] : CString();
  } else {
    // The call may change second, so the two-line test below must come after it.
    nameLine = FormatUserName(id, text, second);
  }
  const bool twoLines = qv::SiteProfile().Get(&SiteProfileValues::treeTwoLineNames) != 0 && !second.isEmpty();
  const int middle = top + height / 2;
  dc->SelectObject(nameFont_);
  dc->SetTextColor(style_->groupFont.colour);
  const UINT flags = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  if (twoLines) {
    // The two lines meet around the middle with 6 pixels between them: the name rests on the upper
    // edge of that gap, the second text hangs from the lower one.
    CRect nameRect(textLeft, top, textRight, middle - 3);
    dc->DrawText(nameLine, &nameRect, flags | DT_BOTTOM);
    CRect secondRect(textLeft, middle + 3, textRight, bottom);
    dc->SelectObject(secondFont_);
    dc->SetTextColor(style_->infoFont.colour);
    dc->DrawText(second, &secondRect, flags | DT_TOP);
  } else {
    CRect nameRect(textLeft, top, textRight, bottom);
    dc->DrawText(nameLine, &nameRect, flags | DT_VCENTER);
  }
}

int CUTreeCtrl::DrawTickBox(CDC* dc, const CString& id, bool recordArea, int row, int rowHeight, int right, int top) {
  // Without a sprite nothing is drawn or recorded, and just the gap is reported as used.
  if (tickSprite_.isNull()) return 10;
  const int w = tickSprite_.width() / kTickFrames;
  const int h = tickSprite_.height();
  // For a square frame the box ends exactly at right. With w = h = 16, right 200, top 100 and a
  // row height of 40 it covers x 184 to 200 and y 112 to 128.
  const CRect box(right - h, top + (rowHeight - h) / 2, right - h + w, top + (rowHeight - h) / 2 + h);
  bool ticked = false;
  if (recordArea) {
    HitArea* area = AcquireHitArea();
    area->id = id;
    area->row = row;
    area->kind = 1;
    area->rect = box;
    // A group box shows ticked only when each of its members is; a partly ticked group looks
    // unticked.
    ticked = AreAllMembersTicked(id);
  } else {
    ticked = IsTicked(id);
  }
  dc->DrawQImage(box, tickSprite_, QRect(ticked ? kTickedFrame * w : 0, 0, w, h));
  return w + 10;
}

// ---- photos ----

std::shared_ptr<QImage> CUTreeCtrl::GetPhoto(const CString& userId) const {
  std::lock_guard<std::mutex> hold(photoLock_);
  const auto found = photos_.find(userId);
  return found == photos_.end() ? nullptr : found->second;
}

// The first sight of an id enters the default photo and asks for the id's own.
std::shared_ptr<QImage> CUTreeCtrl::PhotoForRow(const CString& userId) {
  {
    std::lock_guard<std::mutex> hold(photoLock_);
    const auto found = photos_.find(userId);
    if (found != photos_.end()) return found->second;
    // Entered before the download is queued, so later paints find the id and do not ask again.
    photos_[userId] = defaultPhoto_;
  }
  // The lock is already released here, so queuing the download does not hold up other users of
  // photos_.
  if (!photosHidden_) {
    const ServerAddresses addresses = qv::GetServerAddresses();
    const CString address =
        QStringLiteral("http://%1:%2/%3.jpg").arg(addresses.proxyHost).arg(addresses.proxyPort).arg(userId);
    QueueUserPhotoDownload(address, userId, GetSafeHwnd(), false, false);
  }
  return defaultPhoto_;
}

LRESULT CUTreeCtrl::OnPhotoReady(WPARAM wParam, LPARAM lParam) {
  const CString userId = QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam));
  const CString path = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
  bool shown = false;
  // Looks for a user row with this id; without one the file is not decoded and photos_ keeps what
  // it had.
  for (int row = 0; row < GetRowCount() && !shown; ++row) {
    shown = !IsGroupRow(row) && GetItemText(row, kCellId) == userId;
  }
  if (shown && style_ != nullptr) {
    QImage picture = LoadPictureFile(path);
    // Orientation comes before scaling because a quarter turn swaps width and height, and the
    // scaled size has to fit the turned picture.
    ApplyExifOrientation(picture);
    picture = ScaleImage(picture, style_->rowMetrics[0], style_->rowMetrics[1], style_->rowMetrics[3] == 0);
    if (!picture.isNull()) picture = MakeRoundedImage(picture, style_->rowMetrics[2], qRgb(255, 255, 255));
    // Locked only for the store; decoding and scaling are done by then, so painting does not wait
    // for them.
    std::lock_guard<std::mutex> hold(photoLock_);
    photos_[userId] = std::make_shared<QImage>(picture);
  }
  redraw();
  return 0;
}

// ---- display names ----

bool CUTreeCtrl::UseWorkStatus() const {
  if (ReadIniCached("TREE", "USE_WORK_STATUS", "Client.ini", "N") != QLatin1String("Y")) return false;
  const int mask = qv::SiteProfile().Get(&SiteProfileValues::workStatusKindMask);
  // The setting must be "Y" and the mask must hold the bit for this tree's kind. A mask of 5 (1 +
  // 4) turns it on for "group" and "common_group" but not for "part" or "agency_group".
  return (kind_ == QLatin1String("group") && (mask & 1)) || (kind_ == QLatin1String("part") && (mask & 2)) ||
         (kind_ == QLatin1String("common_group") && (mask & 4)) ||
         (kind_ == QLatin1String("agency_group") && (mask & 8));
}

// second is passed on by reference, so the formatter can alter the second line as well as return
// the name.
CString CUTreeCtrl::FormatUserName(const CString&, const CString& text, CString& second) const {
  PickerNameOptions options;
  options.workStatus = UseWorkStatus();
  options.separator = ReadInstalledClientIni("TREE", "USER_SHOW_SPLIT", "/");
  options.showDuties = ReadIniCached("TREE", "USE_DISP_WORK", "Client.ini", "N") == QLatin1String("Y");
  options.extraPartIndex = qv::SiteProfile().Get(&SiteProfileValues::extraPartIndex);
  return FormatPickerUserName(showType_, text, second, options);
}
