#include "ui/skin/mem_dc.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The last few large pictures CUMemDCs were done with, kept while paints come for the
// next paints of their sizes. A view paints its whole client through one, and a
// fresh picture of a window's size is memory mapped alone, faulted in page by page
// and handed back when it is freed: for a chat window that was a quarter of its
// opening. Small pictures come from memory the allocator keeps anyway, larger ones
// than the largest kept are rare; all are let go once no paint kept one for a while,
// and only the paints of the application's thread keep them.
constexpr qsizetype kSmallestKeptPixels = 32 * 1024;
constexpr qsizetype kLargestKeptPixels = 1024 * 1024;
constexpr std::size_t kKeptPictures = 2;
constexpr int kKeepMs = 2000;

struct KeptPictures {
  std::vector<QImage> pictures;
  QPointer<QTimer> letGo;  // the application's child, gone with it
};

KeptPictures& Kept() {
  static KeptPictures kept;
  return kept;
}

bool OnTheApplicationsThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && app->thread() == QThread::currentThread();
}

qsizetype PixelsOf(const QImage& image) { return static_cast<qsizetype>(image.width()) * image.height(); }

void LetGoOfThePicturesAWhileAfter() {
  KeptPictures& kept = Kept();
  if (kept.letGo.isNull()) {
    kept.letGo = new QTimer(QCoreApplication::instance());
    kept.letGo->setSingleShot(true);
    QObject::connect(kept.letGo.data(), &QTimer::timeout, [] { Kept().pictures.clear(); });
  }
  kept.letGo->start(kKeepMs);
}

// A bitmap of the size, starting black as a new one does (a kept picture not when the
// caller fills it whole): a kept picture of the size with no other holder, else a new
// one.
void MakeBitmap(CBitmap& bitmap, int width, int height, bool mayReuse, bool filledWhole) {
  std::vector<QImage>& kept = Kept().pictures;
  const auto fits = [&](const QImage& picture) {
    return picture.width() == width && picture.height() == height && picture.isDetached();
  };
  const auto found = mayReuse && OnTheApplicationsThread() ? std::find_if(kept.begin(), kept.end(), fits) : kept.end();
  if (found == kept.end()) {
    bitmap.CreateCompatibleBitmap(nullptr, width, height);
    return;
  }
  QImage picture = std::move(*found);
  kept.erase(found);
  if (!filledWhole) picture.fill(0xFF000000u);
  bitmap.CreateFromImage(std::exchange(picture, QImage()));  // the bitmap is its only holder afterwards
}

// Keeps the bitmap's picture for a next paint once nothing else holds it, the most
// recent first.
void KeepPicture(CBitmap& bitmap) {
  std::shared_ptr<QImage> image = bitmap.SharedImage();
  if (!image || PixelsOf(*image) < kSmallestKeptPixels || PixelsOf(*image) > kLargestKeptPixels ||
      !OnTheApplicationsThread())
    return;
  QImage picture = *image;
  image.reset();
  bitmap.DeleteObject();
  if (!picture.isDetached()) return;
  std::vector<QImage>& kept = Kept().pictures;
  kept.insert(kept.begin(), std::move(picture));
  if (kept.size() > kKeptPictures) kept.pop_back();
  LetGoOfThePicturesAWhileAfter();
}

// Sets up the memory side shared by both kinds: a compatible DC holding a bitmap of
// the rectangle's size, the target's map mode and extents, origin at the corner.
CBitmap* PrepareMemory(CDC* self, CDC* target, CRect& rect, CBitmap& bitmap, bool mayReuse) {
  self->CreateCompatibleDC(target);
  target->LPtoDP(&rect);
  // In text mapping the rectangle's fill covers the picture to its last pixel.
  MakeBitmap(bitmap, rect.Width(), rect.Height(), mayReuse, target->GetMapMode() == MM_TEXT);
  CBitmap* previous = self->SelectObject(&bitmap);
  self->SetMapMode(target->GetMapMode());
  const CSize windowExt = target->GetWindowExt();
  const CSize viewportExt = target->GetViewportExt();
  self->SetWindowExt(windowExt.cx, windowExt.cy);
  self->SetViewportExt(viewportExt.cx, viewportExt.cy);
  target->DPtoLP(&rect);
  self->SetWindowOrg(rect.left, rect.top);
  return previous;
}

}  // namespace

CUMemDC::CUMemDC(CDC* target, const RECT* rect) : target_(target), memory_(target && !target->IsPrinting()) {
  Prepare(rect, false);
}

CUMemDC::CUMemDC(CDC* target, const RECT* rect, CallerFillsWhole)
    : target_(target), memory_(target && !target->IsPrinting()) {
  Prepare(rect, true);
}

void CUMemDC::Prepare(const RECT* rect, bool callerFillsWhole) {
  if (!target_) return;
  if (rect) {
    rect_ = *rect;
  } else {
    target_->GetClipBox(&rect_);
  }
  if (memory_) {
    previous_bitmap_ = PrepareMemory(this, target_, rect_, bitmap_, true);
  } else {
    Attach(target_);
  }
  // Only in text mapping does a fill of the rectangle cover the picture to its last pixel.
  if (!callerFillsWhole || target_->GetMapMode() != MM_TEXT) FillSolidRect(&rect_, target_->GetBkColor());
}

CUMemDC::~CUMemDC() {
  if (!memory_) Detach();  // the target's own handles stay with the target
  DeleteDC();
  if (memory_) KeepPicture(bitmap_);
}

void CUMemDC::CopyToTarget() {
  if (!memory_ || !target_) return;
  target_->BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), this, rect_.left, rect_.top, SRCCOPY);
  if (previous_bitmap_) SelectObject(previous_bitmap_);
  previous_bitmap_ = nullptr;
}

CSMemDC::CSMemDC(CDC* target, const CRect& rect, BOOL copyFirst)
    : target_(target), rect_(rect), memory_(target && !target->IsPrinting()) {
  if (!target_) return;
  if (!memory_) {
    Attach(target_);
    return;
  }
  if (rect_.IsRectNull()) target_->GetClipBox(&rect_);
  previous_bitmap_ = PrepareMemory(this, target_, rect_, bitmap_, false);
  if (copyFirst) BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), target_, rect_.left, rect_.top, SRCCOPY);
}

CSMemDC::~CSMemDC() {
  if (memory_ && target_) {
    target_->BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), this, rect_.left, rect_.top, SRCCOPY);
    if (previous_bitmap_) SelectObject(static_cast<CBitmap*>(previous_bitmap_));
  } else if (target_) {
    Detach();
  }
  DeleteDC();
}
