// How CURoundIconList lays its capsules out and paints them. Each entry is a row of
// the base list; an entry that continues a line reports a height of 0, so the base's
// scroll range and row tops follow the flow without a separate layout pass. Only the
// entries in view are drawn; when the content height moved, the end of a paint posts
// a follow-up that brings the scroll range to the flow (the picture is already the
// settled one). An entry is worked out (its look, buttons, tooltip and photo area)
// on every paint, but its pixels are copied from the picture kept when it last
// looked the same over the same surroundings (round_icon_entry_pictures.h); only a
// changed entry is drawn. Timer 2001 asks once for every photo the last quiet
// paint lacked.
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "common/attachment_names.h"
#include "common/default_photo_address.h"
#include "common/file_types.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "net/photo_download_queue.h"
#include "net/session_config_values.h"
#include "notes/lists/round_icon_entry_pictures.h"
#include "notes/lists/round_icon_list.h"
#include "platform/draw/image.h"
#include "platform/draw/memory_dc.h"
#include "platform/path_util.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr COLORREF kLabelColour = RGB(0x33, 0x33, 0x33);
constexpr COLORREF kSizeColour = RGB(0x99, 0x99, 0x99);
const CString kMasked = QStringLiteral("****");

bool PhotoSwitchEdition() { return qv::SiteProfile().Get(&SiteProfileValues::roundListPhotoSwitch) != 0; }
bool DownloadFilePathOn() { return SessionConfig().downloadFilePath.load() != 0; }

QImage Load(const char* name) { return qv::ReadImageFile(GetSkinImagePath(QLatin1String(name))); }

// The first of a strip of four equal frames.
QImage FirstFrame(const QImage& strip) {
  if (strip.isNull()) return strip;
  // A strip 96 pixels wide gives its left 24 pixels; the other frames are not used by this list.
  return strip.copy(0, 0, strip.width() / 4, strip.height());
}

}  // namespace

// The sizes of the capsule_ pieces also drive the layout: footprints, middle widths and the
// highlighted capsule are computed from them, so replacing these pictures shifts every entry.
void CURoundIconList::LoadResources() {
  font_ = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x20,
                                         qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  capsule_[0] = Load("img_profile24_bg_left.png");
  capsule_[1] = Load("img_profile24_bg_middle.png");
  capsule_[2] = Load("img_profile24_bg_right.png");
  highlight_[0] = Load("img_addfile_progress_left.png");
  highlight_[1] = Load("img_addfile_progress_middle.png");
  highlight_[2] = Load("img_addfile_progress_right.png");
  defaultPhoto_ = Load("img_profile24.png");
  downloadButton_ = FirstFrame(Load("btn_circle_download.png"));
  deleteButton_ = FirstFrame(Load("btn_circle_del.png"));
}

// Units are decimal and the result is cut off, not rounded: 999999 gives "999 KB" and 1234567
// gives "1.2 MB". Text that is not a number counts as 0 and gives "0 Byte".
CString CURoundIconList::FormatFileSize(const CString& bytes) {
  const unsigned long long n = bytes.toULongLong();
  if (n < 1000ULL) return QStringLiteral("%1 Byte").arg(n);
  if (n < 1000000ULL) return QStringLiteral("%1 KB").arg(n / 1000ULL);
  if (n < 1000000000ULL) return QStringLiteral("%1.%2 MB").arg(n / 1000000ULL).arg((n / 100000ULL) % 10);
  return QStringLiteral("%1.%2 GB").arg(n / 1000000000ULL).arg((n / 100000000ULL) % 10);
}

// Every paint asks this of every row, twice: the row's cells are read directly.
int CURoundIconList::GetRowHeight(CDC*, int row) {
  const ULRow* cells = GetRow(row);
  const ULItem* kind = cells != nullptr && !cells->empty() ? cells->front() : GetCell(row, 0);
  // DrawRow leaves 0 in value1 of an entry that starts a line and the left edge in one that
  // continues it. A row with no cell takes no height.
  return kind != nullptr && kind->value1 == 0 ? kLineHeight : 0;
}

// With the list's font selected; the drawing layer keeps the measured advances.
int CURoundIconList::MeasuredWidth(CDC* dc, const QString& text) const { return dc->GetTextExtent(text).cx; }

// Puts the previous font back, so it can be called in the middle of other drawing.
int CURoundIconList::TextWidth(CDC* dc, const CString& text) const {
  CFont* previous = dc->SelectObject(font_);
  const int width = MeasuredWidth(dc, text);
  dc->SelectObject(previous);
  return width;
}

// Both text modes draw through the same painter; the GDI one keeps its own rectangle.
void CURoundIconList::DrawLabel(CDC* dc, const CString& text, const CRect& box, COLORREF colour, UINT align) {
  CFont* previous = dc->SelectObject(font_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(colour);
  // The height of "Ag" stands for any label's, so labels line up whatever letters they contain.
  // The footprints use the same LabelClip, which keeps the drawn text inside the kept picture.
  CRect rect = gdiText_ ? LabelClip(box, dc->GetTextExtent(QStringLiteral("Ag")).cy) : box;
  dc->DrawText(text, &rect, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(previous);
}

// A user whose information is not public is shown masked, built from the parts of info split at
// '#'. "A#b#c" gives "A ****(****)", "A##c" gives "A (****)" and "A#" gives just "A". An unknown
// user, or info without '#', keeps the plain label.
CString CURoundIconList::UserLabel(int row) const {
  ULItem* cell = GetCell(row, 2);
  CString label = cell != nullptr && !cell->displayText.isEmpty() ? cell->displayText : Cell(row, 2);
  label.remove(QStringLiteral("()"));
  const CString id = Cell(row, 1);
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (store.GetUserInfoPublic(id) != 0) return label;
  const User* user = store.FindUser(id);
  if (user == nullptr) return label;
  const QStringList pieces = user->info.split(QLatin1Char('#'));
  if (pieces.size() < 2) return label;
  label = pieces[0];
  const bool second = !pieces[1].isEmpty();
  if (second) label += " " + kMasked;
  if (pieces.size() > 2 && !pieces[2].isEmpty()) label += (second ? "(" : " (") + kMasked + ")";
  return label;
}

CString CURoundIconList::PaintedLabel(int row, const CString& kind) const {
  if (kind == QLatin1String("USER")) return UserLabel(row);
  ULItem* cell = GetCell(row, 2);
  return cell != nullptr && !cell->displayText.isEmpty() ? cell->displayText : Cell(row, 2);
}

int CURoundIconList::EntryWidth(CDC* dc, int row, int clientWidth) {
  const CString kind = Cell(row, 0);
  return EntryWidthOf(dc, row, kind, PaintedLabel(row, kind), clientWidth);
}

// Text width plus fixed room for the icon, buttons and margins, capped at 10 pixels less than the
// client. A file with a label of 80 and a size text of 40 takes 220, or 190 in a client 200 wide.
// The size text is handed back so that the caller need not format it again.
int CURoundIconList::EntryWidthOf(CDC* dc, int row, const CString& kind, const CString& label, int clientWidth,
                                  CString* sizeText) {
  int extra = 0;
  if (kind == QLatin1String("FILE")) {
    const CString size = FormatFileSize(Cell(row, 3));
    extra = TextWidth(dc, size) + 100;
    if (sizeText != nullptr) *sizeText = size;
  } else if (kind == QLatin1String("USER")) {
    // Without photos the entry is 30 pixels narrower; PersonLabelBox moves the label left to
    // match.
    extra = photosHidden_ && PhotoSwitchEdition() ? 70 : 100;
  } else if (kind == QLatin1String("GROUP")) {
    extra = 85;
  }
  return std::min(TextWidth(dc, label) + extra, clientWidth - 10);
}

void CURoundIconList::BeginRedraw() {
  // The first DrawRow of the paint sees this and sets up the kept pictures, as the drawing context
  // is not available here.
  picturesPaintPending_ = true;
  // The -1 rectangles mark rows this paint has not placed. DrawRow starts a new line after such a
  // row, and hit tests against them find nothing.
  viewRects_.assign(std::max<size_t>(viewRects_.size(), static_cast<size_t>(GetRowCount())), CRect(-1, -1, -1, -1));
  // Only resized, not reset: rows scrolled out of view keep the content position of their last
  // paint.
  contentRects_.resize(viewRects_.size(), CRect(-1, -1, -1, -1));
  if (GetScrollView()->GetContentHeight() == 0) return;
  buttons_.clear();
  {
    std::lock_guard<std::mutex> hold(photoAreaLock_);
    photoAreas_.clear();
  }
  // A brush holds the highlighted capsule at the entry's position in the view, so after scrolling
  // or reflow an old one would be misaligned.
  progressBrushes_.clear();
  tooltips_.clear();
}

const UINT CURoundIconList::kSettleFlowMessage = RegisterWindowMessage(QStringLiteral("QuorvexRoundListSettle"));

// The walk of a paint already places every drawn entry after the heights its line
// starts gave, and a new content height leaves the scroll offset where it is: a
// repaint would draw the same picture, so only the range follows.
void CURoundIconList::EndRedraw() {
  pictures_.EndPaint();
  const int height = GetScrollView()->GetContentHeight();
  // While the height still moves, the photo timer is not started here; OnSettleFlow or the next
  // paint's end starts it once things are quiet.
  if (height != lastContentHeight_) {
    lastContentHeight_ = height;
    if (GetLayoutFlag()) {
      RequestRedraw(FALSE);
    } else {
      PostMessage(kSettleFlowMessage, 0, 0);
    }
    return;
  }
  SetTimer(kPhotoTimer, kPhotoDelayMs, nullptr);
}

// Ignored during a paint or without a window. The height is recorded again after settling, so the
// next EndRedraw sees a change only if the content really moved.
LRESULT CURoundIconList::OnSettleFlow(WPARAM, LPARAM) {
  if (IsPaintingNow() || GetSafeHwnd() == 0) return 0;
  SettleContentHeight();
  lastContentHeight_ = GetScrollView()->GetContentHeight();
  SetTimer(kPhotoTimer, kPhotoDelayMs, nullptr);
  return 0;
}

// Points are in content coordinates; redraw subtracts the scroll offset. Nothing is drawn until
// the next redraw.
void CURoundIconList::SetRubberBand(BOOL active, CPoint start, CPoint current) {
  rubberActive_ = active;
  rubberStart_ = start;
  rubberCurrent_ = current;
}

int CURoundIconList::redraw() {
  // The base paint runs first because everything below depends on it: it fills the back buffer the
  // frame goes onto and viewRects_, which the selection is tested against.
  const int total = CUListCtrl::redraw();
  if (!rubberActive_) return total;
  CRect client;
  GetScrollView()->GetClientRect(&client);
  const int offset = GetScrollOffset();
  const int right = std::max(client.Width() - GetScrollBarWidth() - 1, 0);
  const int bottom = std::max(client.Height() - 1, 0);
  const auto toView = [&](CPoint p) {
    // With a scroll offset of 100 a content y of 130 lies at 30 in the view. Points dragged
    // outside are held at the edge, clear of the scroll bar.
    return CPoint(std::clamp(p.x, 0, right), std::clamp(p.y - offset, 0, bottom));
  };
  const CPoint a = toView(rubberStart_);
  const CPoint b = toView(rubberCurrent_);
  CRect frame(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  const QImage& picture = GetScrollView()->BackBuffer();
  if (!picture.isNull()) {
    // Shares its pixels with the back buffer until the painter writes, so the buffer changes only
    // when the framed image is set. The inner block ends the painter before the image is handed
    // over.
    QImage framed = picture;
    {
      QPainter painter(&framed);
      painter.setPen(QPen(QColor(255, 0, 0), 2, Qt::DotLine));
      painter.drawRect(QRect(frame.left, frame.top, frame.Width(), frame.Height()));
    }
    GetScrollView()->SetBackBuffer(framed);
  }
  // A non-negative key state means the key is up: without the left Ctrl key the frame replaces the
  // selection, with it the frame adds to it.
  if (GetKeyState(VK_LCONTROL) >= 0) ClearSelection();
  rubberChanged_ = TRUE;
  // The edges count: a frame that only touches an entry selects it.
  const CRect touch(frame.left, frame.top, frame.right + 1, frame.bottom + 1);
  for (size_t i = 0; i < viewRects_.size() && static_cast<int>(i) < GetRowCount(); ++i) {
    CRect overlap;
    if (overlap.IntersectRect(&viewRects_[i], &touch) && !IsRowSelected(static_cast<int>(i)))
      AddToSelection(static_cast<int>(i));
  }
  return total;
}

// Sizes come from the normal pieces even when highlighted, so the highlighted capsule covers the
// normal one exactly. With a middle width of zero or less the middle piece is left out.
void CURoundIconList::DrawCapsule(CDC* dc, const CRect& rect, int middleWidth, bool highlight) {
  const QImage* pieces = highlight ? highlight_ : capsule_;
  const int height = capsule_[0].height();
  const int x = rect.left + 5;
  const int y = rect.top + 5;
  const int leftWidth = capsule_[0].width();
  const int rightWidth = capsule_[2].width();
  if (!pieces[0].isNull()) dc->DrawQImage(CRect(x, y, x + leftWidth, y + height), pieces[0], pieces[0].rect());
  const int middleX = x + leftWidth;
  // The middle piece is stretched from its inside, leaving 2 pixels off each side of the source.
  if (!pieces[1].isNull() && middleWidth > 0)
    dc->DrawQImage(CRect(middleX, y, middleX + middleWidth, y + height), pieces[1],
                   QRect(2, 0, std::max(pieces[1].width() - 4, 1), pieces[1].height()));
  // The right piece overlaps the middle by one pixel, so that no gap shows between them.
  const int rightX = middleX + middleWidth - 1;
  if (!pieces[2].isNull()) dc->DrawQImage(CRect(rightX, y, rightX + rightWidth, y + height), pieces[2], pieces[2].rect());
}

// Places an entry behind the previous one or on a new line, then draws it or copies its kept
// picture. Rows must be drawn in ascending order, as each position comes from the rectangle stored
// for the row before. The return value is the height added to the flow: a full line for a line
// start, else 0.
int CURoundIconList::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom, BOOL,
                             BOOL, BOOL noBackgroundPicture) {
  if (row < 0 || row >= GetRowCount()) return 0;
  // Done before any pointer into viewRects_ is taken, since growing the vector may move its
  // contents.
  if (static_cast<size_t>(row) >= viewRects_.size()) {
    viewRects_.resize(static_cast<size_t>(row) + 1, CRect(-1, -1, -1, -1));
    contentRects_.resize(viewRects_.size(), CRect(-1, -1, -1, -1));
  }
  clientWidth_ = width;
  if (picturesPaintPending_) StartEntryPictures(dc, noBackgroundPicture);
  const CString kind = Cell(row, 0);
  const CString label = PaintedLabel(row, kind);
  CString sizeText;
  const int entryWidth = EntryWidthOf(dc, row, kind, label, width, &sizeText);
  CRect rect;
  const CRect* previous = row > 0 ? &viewRects_[static_cast<size_t>(row) - 1] : nullptr;
  // An entry that would reach the client width starts a new line. In a width of 200 with the
  // previous right edge at 150, an entry of 40 ends at 190 and stays, while one of 60 would end at
  // 210 and wraps.
  const bool startsLine = previous == nullptr || previous->left < 0 || previous->right < 0 ||
                          previous->right + entryWidth >= width;
  if (startsLine) {
    rect = CRect(left, top, left + entryWidth, bottom);
  } else {
    rect = CRect(previous->right, previous->top, previous->right + entryWidth, previous->top + kLineHeight);
  }
  viewRects_[static_cast<size_t>(row)] = rect;
  // GetRowHeight reads value1 for this row, so the base list's row heights follow the decision
  // made here.
  if (ULItem* kind = GetCell(row, 0)) {
    kind->value1 = startsLine ? 0 : rect.left;
    kind->value2 = rect.Height();
  }
  if (kind == QLatin1String("FILE")) {
    CRect tip = rect;
    tip.right -= 20;
    tooltips_.push_back({tip, QString::number(row), 0});
    // The entry's width is the capsule's when the label shown is the cell's.
    const FileFace face =
        DescribeFile(dc, row, ShownPercent(row), label == Cell(row, 2) ? entryWidth : -1, &sizeText);
    const CRect footprint = FileFootprint(rect, face);
    // The painting lambda is for an entry whose look has no kept picture. Anything that must
    // happen on every paint, such as noting buttons, therefore stays outside it.
    pictures_.DrawEntry(dc, footprint, FileLook(rect, footprint, face), [&] { PaintFile(dc, row, rect, face); });
    NoteFileButton(row, rect, face);
    // The capsule ends 20 pixels before the entry's right edge, so the next entry starts right
    // behind it. OnTransferProgress adds the 20 back before it redraws the entry.
    viewRects_[static_cast<size_t>(row)].right -= 20;
  } else if (kind == QLatin1String("USER") || kind == QLatin1String("GROUP")) {
    const PersonFace face = DescribePerson(row, rect, label);
    const CRect footprint = PersonFootprint(rect, face);
    pictures_.DrawEntry(dc, footprint, PersonLook(rect, footprint, face), [&] { PaintPerson(dc, rect, face); });
    NotePersonButton(row, rect, face);
  }
  const int offset = GetScrollOffset();
  const CRect& placed = viewRects_[static_cast<size_t>(row)];
  // View position plus scroll offset gives a content position, which stays valid when the list is
  // scrolled.
  contentRects_[static_cast<size_t>(row)] = CRect(placed.left, placed.top + offset, placed.right, placed.bottom + offset);
  return startsLine ? kLineHeight : 0;
}

// ---- kept entry pictures ----

namespace {

// Adds a part an entry draws to its footprint; a part given corner to corner the
// wrong way round still paints between its corners.
void Reach(CRect* footprint, CRect part) {
  part.NormalizeRect();
  *footprint |= part;
}

// A picture drawn into a rectangle, scaled or not, with a pixel to spare at each side.
CRect ImagePart(const CRect& place) {
  CRect part = place;
  part.NormalizeRect();
  part.InflateRect(1, 1);
  return part;
}

}  // namespace

void CURoundIconList::SetEntryPicturesKept(BOOL kept) {
  pictures_.SetEnabled(kept != FALSE);
  RequestRedraw(FALSE);
}

// What every entry picture of this paint shares. The painter of the paint's image
// must be as plain as a fresh one (no transform, no clip narrower than the image)
// for a copied block to land exactly where the entry would have drawn; a
// background picture under the entries keeps nothing, as it differs under each.
void CURoundIconList::StartEntryPictures(CDC* dc, BOOL noBackgroundPicture) {
  // Cleared at once so that this runs for the first drawn row only; the other rows of the paint
  // share its result.
  picturesPaintPending_ = false;
  QPainter* painter = dc != nullptr ? dc->Painter() : nullptr;
  QImage* surface = dc != nullptr ? dc->Surface() : nullptr;
  bool usable = noBackgroundPicture && painter != nullptr && surface != nullptr &&
                surface->format() == QImage::Format_ARGB32_Premultiplied && surface->devicePixelRatio() == 1.0 &&
                painter->transform().isIdentity() &&
                painter->compositionMode() == QPainter::CompositionMode_SourceOver;
  if (usable && painter->hasClipping()) usable = painter->clipRegion().contains(surface->rect());
  RoundIconEntryPictures::Key key;
  if (usable) {
    CFont* previous = dc->SelectObject(font_);
    const QFont font = dc->EffectiveFont();
    // Measured once per paint with the label font; the footprints of all entries use it.
    labelTextHeight_ = dc->GetTextExtent(QStringLiteral("Ag")).cy;
    dc->SelectObject(previous);
    CRect client;
    GetScrollView()->GetClientRect(&client);
    // The key collects what can change the pixels of every entry at once: font, text mode,
    // background, drawing modes, client size and skin pictures. A new setting that affects all
    // entries belongs here, or stale pictures would be copied.
    key.Text(font.key()).Int(labelTextHeight_).Int(gdiText_).Int(GetBackColour());
    key.Int(static_cast<int>(painter->renderHints())).Int(dc->GetStretchBltMode()).Int(dc->GetTextCharacterExtra());
    key.Int(client.Width()).Int(client.Height());
    // QImage gives a new cache key when its pixels are altered, so a reloaded skin picture is
    // noticed without comparing contents.
    for (const QImage* image : {&capsule_[0], &capsule_[1], &capsule_[2], &highlight_[0], &highlight_[1],
                                &highlight_[2], &defaultPhoto_, &downloadButton_, &deleteButton_})
      key.Int(image->cacheKey());
  }
  pictures_.BeginPaint(key.Bytes(), usable);
}

// The label's clipping rectangle: the GDI mode moves its top to centre the text.
CRect CURoundIconList::LabelClip(const CRect& box, int textHeight) const {
  CRect rect = box;
  // In a box 14 high, text of height 11 moves the top down by (14 - 11 + 1) / 2 = 2; text of
  // height 18 gives -1 and the top moves up beyond the box.
  if (gdiText_) rect.top = box.top + (box.Height() - textHeight + 1) / 2;
  return rect;
}

// Repeats DrawCapsule's arithmetic for the area it paints. The two must change together, as pixels
// outside the footprint are not part of the kept picture.
CRect CURoundIconList::CapsuleFootprint(const CRect& rect, int middleWidth) const {
  const int height = capsule_[0].height();
  const int x = rect.left + 5;
  const int y = rect.top + 5;
  const int middleX = x + capsule_[0].width();
  const int rightX = middleX + middleWidth - 1;
  CRect footprint;
  Reach(&footprint, ImagePart(CRect(x, y, middleX, y + height)));
  if (middleWidth > 0) Reach(&footprint, ImagePart(CRect(middleX, y, middleX + middleWidth, y + height)));
  Reach(&footprint, ImagePart(CRect(rightX, y, rightX + capsule_[2].width(), y + height)));
  return footprint;
}

// Joins every part PaintPerson may draw; a part added there needs its place added here too.
CRect CURoundIconList::PersonFootprint(const CRect& rect, const PersonFace& face) const {
  CRect footprint = CapsuleFootprint(rect, face.middle);
  Reach(&footprint, LabelClip(PersonLabelBox(rect, face), labelTextHeight_));
  if (face.photo != nullptr) Reach(&footprint, ImagePart(PhotoPlace(rect, *face.photo)));
  if (face.removable) Reach(&footprint, ImagePart(DeleteButtonPlace(rect)));
  return footprint;
}

// The counterpart of PaintFile, with the same conditions for the frame, the fill and the button.
// The fill reaches 5 pixels below the entry in both places.
CRect CURoundIconList::FileFootprint(const CRect& rect, const FileFace& face) const {
  CRect footprint = CapsuleFootprint(rect, face.full - capsule_[2].width() - capsule_[0].width() - 24);
  if (face.framed) {
    CRect frame = FileFrame(rect);
    frame.NormalizeRect();
    frame.InflateRect(2, 2);  // the pen's width, smoothed or not
    Reach(&footprint, frame);
  }
  if (face.filled) Reach(&footprint, CRect(rect.left, rect.top, rect.left + face.fill, rect.top + rect.Height() + 5));
  Reach(&footprint, LabelClip(FileLabelBox(rect), labelTextHeight_));
  Reach(&footprint, LabelClip(FileSizeBox(rect), labelTextHeight_));
  Reach(&footprint, ImagePart(FileIconPlace(rect)));
  if (face.button != 0) Reach(&footprint, ImagePart(FileButtonPlace(rect)));
  return footprint;
}

// Describes all that decides the entry's pixels, with positions relative to the footprint, so that
// an entry that merely moved still matches its picture. The leading 'P' keeps it apart from a
// file's look.
QByteArray CURoundIconList::PersonLook(const CRect& rect, const CRect& footprint, const PersonFace& face) const {
  RoundIconEntryPictures::Key key;
  // A size hint in bytes: each label character takes two in UTF-16.
  key.Reserve(96 + 2 * face.label.size());
  key.Int('P').Int(rect.left - footprint.left).Int(rect.top - footprint.top).Int(rect.Width()).Int(rect.Height());
  key.Int(face.middle).Int(face.highlight).Int(face.hidden).Int(face.removable).Text(face.label);
  key.Int(face.photo != nullptr ? face.photo->cacheKey() : 0);
  return key.Bytes();
}

// The leading 'F' and both texts identify the file entry. A change of progress, selection frame,
// button or icon changes the key, so the entry is painted anew.
QByteArray CURoundIconList::FileLook(const CRect& rect, const CRect& footprint, const FileFace& face) const {
  RoundIconEntryPictures::Key key;
  key.Reserve(128 + 2 * (face.label.size() + face.sizeText.size()));
  key.Int('F').Int(rect.left - footprint.left).Int(rect.top - footprint.top).Int(rect.Width()).Int(rect.Height());
  key.Int(face.full).Int(face.framed).Int(face.progress).Int(face.fill).Int(face.button);
  key.Int(face.icon != nullptr ? face.icon->cacheKey() : 0).Text(face.label).Text(face.sizeText);
  return key.Bytes();
}

// ---- users and groups ----

CRect CURoundIconList::PersonLabelBox(const CRect& rect, const PersonFace& face) {
  // The label leaves 35 pixels at each side for the photo and the delete button; when photos are
  // hidden it starts 20 pixels further left.
  CRect box(rect.left + 35, rect.top + 13, rect.right - 35, rect.top + 27);
  if (face.hidden) box.left -= 20;
  return box;
}

CRect CURoundIconList::PhotoPlace(const CRect& rect, const QImage& photo) {
  return CRect(CPoint(rect.left + 10, rect.top + 8), CSize(photo.width(), photo.height()));
}

CRect CURoundIconList::DeleteButtonPlace(const CRect& rect) const {
  return CRect(CPoint(rect.right - 32, rect.top + 10), CSize(deleteButton_.width(), deleteButton_.height()));
}

// Everything but the pixels: the user's tooltip and, for a photo never asked for,
// its place for the photo timer.
CURoundIconList::PersonFace CURoundIconList::DescribePerson(int row, const CRect& rect, const CString& label) {
  PersonFace face;
  face.label = label;
  const bool user = IsKind(row, "USER");
  face.hidden = photosHidden_ && PhotoSwitchEdition();
  // With the 5 pixels DrawCapsule leaves on the left and its one pixel of overlap, the 24 makes
  // the capsule end 20 pixels before the entry's right edge.
  face.middle = rect.Width() - capsule_[2].width() - capsule_[0].width() - 24;
  face.highlight = Cell(row, 5) == QLatin1String("Y");
  face.removable = Cell(row, 4) == QLatin1String("Y");
  const CString id = user ? Cell(row, 1) : CString();
  if (user) tooltips_.push_back({rect, id, 1});
  if (!face.hidden) {
    // Three cases: a photo is used, a null image means it was already asked for, and no entry
    // means it never was. The last two show the default picture, but only the last is listed for
    // the timer.
    const auto photo = user ? photos_.find(id) : photos_.end();
    if (photo != photos_.end() && !photo->second.isNull()) {
      face.photo = &photo->second;
    } else if (!defaultPhoto_.isNull()) {
      face.photo = &defaultPhoto_;
      if (user && photo == photos_.end()) {
        std::lock_guard<std::mutex> hold(photoAreaLock_);
        photoAreas_.push_back({id, PhotoPlace(rect, defaultPhoto_)});
      }
    }
  }
  return face;
}

// Order matters: the capsule is the ground, and the label, photo and button go on top of it.
void CURoundIconList::PaintPerson(CDC* dc, const CRect& rect, const PersonFace& face) {
  DrawCapsule(dc, rect, face.middle, face.highlight);
  DrawLabel(dc, face.label, PersonLabelBox(rect, face), kLabelColour, DT_LEFT);
  if (face.photo != nullptr) dc->DrawQImage(PhotoPlace(rect, *face.photo), *face.photo, face.photo->rect());
  if (face.removable && !deleteButton_.isNull())
    dc->DrawQImage(DeleteButtonPlace(rect), deleteButton_, deleteButton_.rect());
}

void CURoundIconList::NotePersonButton(int row, const CRect& rect, const PersonFace& face) {
  // Runs on every paint, copied picture or not, since the button list is emptied at the start.
  // Code 2 is the delete button, as it is for files.
  if (face.removable) buttons_.push_back({2, DeleteButtonPlace(rect), Cell(row, 1), row, Cell(row, 0)});
}

// The same three steps as in DrawRow, but drawn directly without the kept pictures.
void CURoundIconList::DrawUserOrGroup(CDC* dc, int row, const CRect& rect, const CString& label) {
  const PersonFace face = DescribePerson(row, rect, label);
  PaintPerson(dc, rect, face);
  NotePersonButton(row, rect, face);
}

// Cell 1 may hold a cloud reference instead of a path, so text with "[CLOUD" in it never counts as
// a local file. With both settings off the disk is not looked at.
bool CURoundIconList::IsOnDisk(int row) const {
  if (!DownloadFilePathOn() && !PhotoSwitchEdition()) return false;
  const CString path = Cell(row, 1);
  return !path.isEmpty() && !path.contains(QLatin1String("[CLOUD")) && QFileInfo(qv::NativePath(path)).isFile();
}

// Looks in the note's own download folder for a file of the right name and exact size: cell 3 must
// read "2048" for a file of 2048 bytes. A partly written file is thus not taken for a finished
// one. The name is checked before it becomes part of a path.
bool CURoundIconList::IsDownloaded(int row) const {
  const CString folder = NoteDownloadFolder(Cell(row, 4));
  if (!DownloadFilePathOn() || folder.isEmpty() || !IsPlainAttachmentName(Cell(row, 2))) return false;
  const QFileInfo file(qv::JoinPath(folder, Cell(row, 2)));
  return file.isFile() && QString::number(file.size()) == Cell(row, 3).trimmed();
}

const QBrush& CURoundIconList::ProgressBrush(const CString& transferKey, const CRect& rect) {
  const auto cached = progressBrushes_.find(transferKey);
  if (cached != progressBrushes_.end()) return cached->second;
  CRect client;
  GetScrollView()->GetClientRect(&client);
  // The canvas uses the view's coordinates, with the highlighted capsule at the entry's own place.
  // A texture brush is aligned to the painter's origin, so filling part of the entry uncovers the
  // matching part of the capsule. The extra 5 rows at the bottom match the height of the fill.
  CImageDC canvas(std::max(client.Width(), 1), std::max(client.Height(), rect.bottom + 5), RGB(255, 255, 255));
  const int middle = rect.Width() - capsule_[0].width() - capsule_[2].width() - 24;
  DrawCapsule(&canvas, rect, middle, true);
  return progressBrushes_[transferKey] = QBrush(QPixmap::fromImage(canvas.Image()));
}

// ---- files ----

int CURoundIconList::ShownPercent(int row) const {
  // With no transfer running, the lookup key need not be built for each row.
  if (transfers_.empty()) return 0;
  const Transfer* transfer = FindTransfer(TransferKeyOf(Cell(row, 4), row));
  return transfer != nullptr ? transfer->percent : 0;
}

CRect CURoundIconList::FileFrame(const CRect& rect) {
  return CRect(rect.left + 5, rect.top + 5, rect.right - 22, rect.bottom);
}
// In an entry from 0 to 220 the icon takes 10 to 34, the label 35 to 140, the size 120 to 180 and
// the button starts at 188. The size text is aligned right, so it usually stays clear of the
// label's end.
CRect CURoundIconList::FileLabelBox(const CRect& rect) {
  return CRect(rect.left + 35, rect.top + 13, rect.right - 80, rect.top + 27);
}
CRect CURoundIconList::FileSizeBox(const CRect& rect) {
  return CRect(rect.right - 100, rect.top + 13, rect.right - 40, rect.top + 27);
}
CRect CURoundIconList::FileIconPlace(const CRect& rect) {
  return CRect(rect.left + 10, rect.top + 8, rect.left + 34, rect.top + 32);
}
CRect CURoundIconList::FileButtonPlace(const CRect& rect) const {
  return CRect(CPoint(rect.right - 32, rect.top + 10), CSize(downloadButton_.width(), downloadButton_.height()));
}

// Everything but the pixels: the entry's transfer mark (cell 5) and its state; a
// file on disk or already downloaded is shown full.
CURoundIconList::FileFace CURoundIconList::DescribeFile(CDC* dc, int row, int progress, int measuredFull,
                                                       const CString* sizeText) {
  FileFace face;
  face.label = Cell(row, 2);
  face.sizeText = sizeText != nullptr ? *sizeText : FormatFileSize(Cell(row, 3));
  face.fileKey = Cell(row, 4);
  // Cell 5 is written afresh each time the entry is described, so a mark set elsewhere lasts until
  // the next paint; a file found on disk sets it to "Y" again below.
  SetItemText(row, 5, progress >= 1 ? QStringLiteral("Y") : QStringLiteral("N"));
  // A negative measuredFull asks for the width to be measured here, with the same sum and cap as
  // EntryWidthOf uses for a file.
  face.full = measuredFull >= 0 ? measuredFull
                                : std::min(TextWidth(dc, face.label) + TextWidth(dc, face.sizeText) + 100, clientWidth_ - 10);
  // Without a painter the state is still worked out, but the frame and the fill, which draw
  // through it directly, are left out.
  const bool painting = dc->Painter() != nullptr;
  face.framed = IsRowSelected(row) && painting;
  const bool onDisk = IsOnDisk(row);
  // The second disk check is skipped when the first has already found the file.
  const bool downloaded = !onDisk && IsDownloaded(row);
  if (onDisk || downloaded) {
    SetItemText(row, 5, QStringLiteral("Y"));
    progress = 100;
  }
  face.progress = progress;
  // At 50 percent a full width of 202 gives a fill of (202 - 2) * 50 / 100 = 100 pixels.
  if (progress > 0 && painting) face.fill = (face.full - 2) * progress / 100;
  face.filled = progress > 0 && painting;
  const CString path = Cell(row, 1);
  face.icon = &GetFileTypeIcon(path.startsWith(QLatin1String("[CLOUDFOLDER]")) ? QStringLiteral("folder") : face.label);
  // Button codes: 0 is none, 1 download and 2 delete. An entry without a file key gets delete; one
  // with a key gets download until the file is on disk or already downloaded.
  if (onDisk) face.button = face.fileKey.isEmpty() ? 2 : 0;
  else if (!face.fileKey.isEmpty()) face.button = downloaded ? 0 : 1;
  else face.button = 2;
  return face;
}

// Painted from back to front: the selection frame, the normal capsule, the highlighted part up to
// the progress, then texts, icon and button. Filling after the texts would hide them.
void CURoundIconList::PaintFile(CDC* dc, int row, const CRect& rect, const FileFace& face) {
  if (face.framed) {
    const CRect frame = FileFrame(rect);
    QPen pen(QColor(255, 0, 0), 1, Qt::DashDotDotLine);
    // The pen and brush belong to the context's shared painter, so they are put back for whatever
    // draws next.
    dc->Painter()->save();
    dc->Painter()->setPen(pen);
    dc->Painter()->setBrush(Qt::NoBrush);
    dc->Painter()->drawRect(frame.left, frame.top, frame.Width(), frame.Height());
    dc->Painter()->restore();
  }
  DrawCapsule(dc, rect, face.full - capsule_[2].width() - capsule_[0].width() - 24, false);
  if (face.filled) {
    const QBrush& brush = ProgressBrush(TransferKeyOf(face.fileKey, row), rect);
    dc->Painter()->fillRect(QRect(rect.left, rect.top, face.fill, rect.Height() + 5), brush);
  }
  DrawLabel(dc, face.label, FileLabelBox(rect), kLabelColour, DT_LEFT);
  DrawLabel(dc, face.sizeText, FileSizeBox(rect), kSizeColour, DT_RIGHT);
  if (!face.icon->isNull()) dc->DrawQImage(FileIconPlace(rect), *face.icon, face.icon->rect());
  if (face.button == 0) return;
  const QImage& image = face.button == 1 ? downloadButton_ : deleteButton_;
  if (!image.isNull()) dc->DrawQImage(FileButtonPlace(rect), image, image.rect());
}

void CURoundIconList::NoteFileButton(int row, const CRect& rect, const FileFace& face) {
  if (face.button != 0) buttons_.push_back({face.button, FileButtonPlace(rect), face.fileKey, row, QStringLiteral("FILE")});
}

// Draws one entry straight onto the given context, as OnTransferProgress needs. It also adds the
// button to the list, which a caller redrawing a listed entry has to undo.
void CURoundIconList::DrawFileItem(CDC* dc, int row, const CRect& rect, int progress) {
  const FileFace face = DescribeFile(dc, row, progress);
  PaintFile(dc, row, rect, face);
  NoteFileButton(row, rect, face);
}

// Returns a copy taken under the lock, so the caller can walk it while a paint rebuilds the list.
std::vector<CURoundIconList::PhotoArea> CURoundIconList::PhotoAreas() const {
  std::lock_guard<std::mutex> hold(photoAreaLock_);
  return photoAreas_;
}

void CURoundIconList::SetUserPhoto(const CString& userId, const QImage& photo) {
  // The new image has another cache key, so the redraw paints this user's entries anew instead of
  // copying their old pictures.
  photos_[userId] = photo;
  RequestRedraw(FALSE);
}

// Each missing photo is asked for once: a null image under the id marks it asked.
void CURoundIconList::QueueMissingPhotos() {
  std::vector<CString> asked;
  {
    std::lock_guard<std::mutex> hold(photoAreaLock_);
    for (const PhotoArea& area : photoAreas_) {
      if (photos_.count(area.userId) != 0) continue;
      // Entered while the loop still runs, so a user who appears in two entries is asked for once.
      photos_[area.userId] = QImage();
      asked.push_back(area.userId);
    }
  }
  // The requests are made after the lock is released, so the photo areas are not held while they
  // are queued.
  for (const CString& id : asked) QueueUserPhotoDownload(DefaultPhotoAddress(id), id, GetSafeHwnd(), false, false);
}

void CURoundIconList::OnTimer(UINT_PTR id) {
  if (id == kPhotoTimer) {
    // Stopping the timer first makes it fire once per start; each quiet paint or started download
    // sets it again.
    KillTimer(kPhotoTimer);
    QueueMissingPhotos();
  }
  CUListCtrl::OnTimer(id);
}
