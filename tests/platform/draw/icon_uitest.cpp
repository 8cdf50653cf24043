/*
 * Checks icon handles over their whole life: a real icon file is written to a temporary folder,
 * loaded through LoadImage, drawn into an image DC and destroyed. Shared handles are expected to
 * be reused, while unshared ones belong to the caller and go dead after DestroyIcon. Files that
 * are absent or hold no icon must give a null handle.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "platform/draw/icon.h"
#include "platform/draw/memory_dc.h"
#include "support/temp_dir.h"

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value.
QString WriteIcon(const qvtest::TempDir& dir, QRgb colour) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(colour);
  const QString path = dir.File("main.ico");
  EXPECT_TRUE(image.save(path, "ICO"));
  return path;
}

TEST(Icons, LoadSharedDrawAndDestroy) {
  qvtest::TempDir dir;
  const QString path = WriteIcon(dir, qRgb(0, 128, 0));
  HICON shared = LoadImage(nullptr, path, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_SHARED | LR_DEFAULTSIZE);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(LoadImage(nullptr, path, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_SHARED | LR_DEFAULTSIZE), shared)
      << "a shared icon is loaded once";
  EXPECT_FALSE(qv::IconOf(shared).isNull());

  CImageDC dc(40, 40, RGB(255, 255, 255));
  ASSERT_TRUE(DrawIconEx(&dc, 4, 4, shared, 16, 16));
  EXPECT_EQ(dc.GetPixel(10, 10), RGB(0, 128, 0));
  EXPECT_EQ(dc.GetPixel(20, 20), RGB(255, 255, 255));
  EXPECT_TRUE(DrawIconEx(&dc, 0, 0, shared, 0, 0)) << "its own (default) size";
  // The stored picture is 16 x 16, so green at (30, 30) shows that the zero size was replaced by a
  // larger default.
  EXPECT_EQ(dc.GetPixel(30, 30), RGB(0, 128, 0));

  // Without LR_SHARED the same file gives a separate handle, which the caller may destroy.
  HICON own = LoadImage(nullptr, path, IMAGE_ICON, 16, 16, LR_LOADFROMFILE);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_TRUE(DestroyIcon(own));
  EXPECT_FALSE(DestroyIcon(own)) << "a destroyed handle is dead";
  EXPECT_FALSE(DrawIconEx(&dc, 0, 0, own, 16, 16));
  EXPECT_TRUE(qv::IconOf(own).isNull());
}

TEST(Icons, MissingOrUnreadableFilesGiveNull) {
  qvtest::TempDir dir;
  EXPECT_EQ(LoadImage(nullptr, dir.File("none.ico"), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
  QFile bad(dir.File("bad.ico"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not an icon");
  bad.close();
  EXPECT_EQ(LoadImage(nullptr, dir.File("bad.ico"), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
}

}  // namespace
