// 1,000 photos cropped to 40 x 40 and rounded, as the lists do for profile pictures
// (ScaleImage with the crop, then MakeRoundedImage), beside bare QImage scaling of the
// centred square and painting it through a rounded clip, in the same run.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <vector>

#include "common/picture_processing.h"

namespace {

constexpr int kPhotos = 1000;
constexpr int kSide = 40;
constexpr int kRadius = 10;

const std::vector<QImage>& Photos() {
  static const std::vector<QImage> photos = [] {
    std::vector<QImage> made;
    made.reserve(kPhotos);
    for (int i = 0; i < kPhotos; ++i) {
      QImage photo(240 + i % 40, 320, QImage::Format_ARGB32);
      photo.fill(QColor::fromHsv(i % 360, 200, 200));
      made.push_back(photo);
    }
    return made;
  }();
  return photos;
}

void BM_ScaleAndRoundThroughTheHelpers(benchmark::State& state) {
  for (auto _ : state) {
    for (const QImage& photo : Photos()) {
      const QImage cell = ScaleImage(photo, kSide, kSide, true);
      benchmark::DoNotOptimize(MakeRoundedImage(cell, kRadius, 0x00FFFFFF));
    }
  }
}

void BM_BareScaleAndRoundedClip(benchmark::State& state) {
  for (auto _ : state) {
    for (const QImage& photo : Photos()) {
      const int side = std::min(photo.width(), photo.height());
      const QImage square = photo.copy((photo.width() - side) / 2, (photo.height() - side) / 2, side, side)
                                .scaled(kSide, kSide);
      QImage rounded(kSide, kSide, QImage::Format_ARGB32);
      rounded.fill(Qt::transparent);
      QPainter painter(&rounded);
      painter.setRenderHint(QPainter::Antialiasing, true);
      QPainterPath clip;
      clip.addRoundedRect(QRectF(0, 0, kSide, kSide), kRadius, kRadius);
      painter.setClipPath(clip);
      painter.drawImage(0, 0, square);
      painter.end();
      benchmark::DoNotOptimize(rounded);
    }
  }
}

BENCHMARK(BM_ScaleAndRoundThroughTheHelpers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareScaleAndRoundedClip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
