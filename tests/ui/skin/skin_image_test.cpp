// Skin pictures decoded once per file version: every load still sees the file as it
// is, and no control's copy reaches another's.
#include "ui/skin/skin_image.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>

#include "common/skin_lookup_batch.h"
#include "support/temp_dir.h"

namespace {

QImage Filled(QRgb colour, int width = 4) {
  QImage image(width, 3, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// Written, then dated an hour back (its change time stays now, so this process keeps
// no decoding of it: what each load shows is the file's present content).
void WriteSettled(const QString& path, const QImage& image) {
  ASSERT_TRUE(image.save(path, "PNG"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

QRgb FirstPixel(const std::unique_ptr<Gdiplus::Image>& image) { return image->Pixels()->pixel(0, 0); }

TEST(SkinImageFile, EachLoadSeesTheFileAsItIsNow) {
  qvtest::TempDir dir;
  const QString path = dir.File("badge.png");
  WriteSettled(path, Filled(0xFFFF0000u));
  EXPECT_EQ(FirstPixel(qv::LoadSkinImageFile(path)), 0xFFFF0000u);
  EXPECT_EQ(FirstPixel(qv::LoadSkinImageFile(path)), 0xFFFF0000u);

  // Replaced by another file of the same size and date (a skin update).
  const QString replacement = dir.File("replacement.png");
  WriteSettled(replacement, Filled(0xFF0000FFu));
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::rename(replacement, path));
  EXPECT_EQ(FirstPixel(qv::LoadSkinImageFile(path)), 0xFF0000FFu);

  // Rewritten in place with the old date put back.
  WriteSettled(path, Filled(0xFF00FF00u));
  EXPECT_EQ(FirstPixel(qv::LoadSkinImageFile(path)), 0xFF00FF00u);

  // Gone: an empty picture, as before it was ever read.
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_EQ(qv::LoadSkinImageFile(path)->GetWidth(), 0u);
}

// A window's batch looks at the program's skin files relative to its Skins folder:
// each new batch must still see what is there now, the folder itself replaced too.
TEST(SkinImageFile, EachBatchSeesTheSkinsFolderAsItIsNow) {
  qvtest::TempDir dir;
  const QByteArray before = qgetenv("QV_PROGRAM_DIR");
  qputenv("QV_PROGRAM_DIR", dir.Path().toUtf8());
  ASSERT_TRUE(QDir(dir.Path()).mkdir(QStringLiteral("Skins")));
  const QString path = dir.File(QStringLiteral("Skins/badge.png"));
  const auto loadInBatch = [&] {
    qv::SkinLookupBatch batch;
    return FirstPixel(qv::LoadSkinImageFile(path));
  };
  WriteSettled(path, Filled(0xFFFF0000u));
  EXPECT_EQ(loadInBatch(), 0xFFFF0000u);

  WriteSettled(path, Filled(0xFF00FF00u));  // rewritten in place, the old date put back
  EXPECT_EQ(loadInBatch(), 0xFF00FF00u);

  // A new Skins folder put in the old one's place (a skin update unpacked beside it).
  ASSERT_TRUE(QDir(dir.Path()).mkdir(QStringLiteral("Skins.new")));
  WriteSettled(dir.File(QStringLiteral("Skins.new/badge.png")), Filled(0xFF0000FFu));
  ASSERT_TRUE(QDir(dir.File(QStringLiteral("Skins"))).removeRecursively());
  ASSERT_TRUE(QDir(dir.Path()).rename(QStringLiteral("Skins.new"), QStringLiteral("Skins")));
  EXPECT_EQ(loadInBatch(), 0xFF0000FFu);

  ASSERT_TRUE(QDir(dir.File(QStringLiteral("Skins"))).removeRecursively());
  {
    qv::SkinLookupBatch batch;
    EXPECT_EQ(qv::LoadSkinImageFile(path)->GetWidth(), 0u);
  }
  if (before.isEmpty()) qunsetenv("QV_PROGRAM_DIR");
  else qputenv("QV_PROGRAM_DIR", before);
}

// What one batch found under the Skins folder serves the next ones only while nothing
// there changed: a picture a batch found missing is there for the next batch once it
// is put there, in its folder or in a new program folder put in the old one's place.
TEST(SkinImageFile, APictureABatchMissedIsFoundOnceItIsThere) {
  struct Case {
    const char* what;
    bool replaceTheProgramFolder;
  };
  const QByteArray before = qgetenv("QV_PROGRAM_DIR");
  for (const Case& c : {Case{"put in its folder", false}, Case{"in a new program folder", true}}) {
    SCOPED_TRACE(c.what);
    qvtest::TempDir dir;
    const QString root = dir.File("program");
    qputenv("QV_PROGRAM_DIR", root.toUtf8());
    ASSERT_TRUE(QDir().mkpath(root + "/Skins"));
    WriteSettled(root + "/Skins/other.png", Filled(0xFFFF0000u));
    const QString path = root + "/Skins/late.png";
    const auto pixelsInBatch = [&] {
      qv::SkinLookupBatch batch;
      EXPECT_EQ(qv::LoadSkinPixels(root + "/Skins/other.png").pixel(0, 0), 0xFFFF0000u);
      return qv::LoadSkinPixels(path);
    };
    EXPECT_TRUE(pixelsInBatch().isNull());
    EXPECT_TRUE(pixelsInBatch().isNull());
    if (c.replaceTheProgramFolder) {
      ASSERT_TRUE(QDir().rename(root, root + ".old"));
      ASSERT_TRUE(QDir().mkpath(root + "/Skins"));
      WriteSettled(root + "/Skins/other.png", Filled(0xFFFF0000u));
    }
    WriteSettled(path, Filled(0xFF00FF00u));
    const QImage found = pixelsInBatch();
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.pixel(0, 0), 0xFF00FF00u);
  }
  if (before.isEmpty()) qunsetenv("QV_PROGRAM_DIR");
  else qputenv("QV_PROGRAM_DIR", before);
}

// An installed skin file has long settled, so its second load is the kept decoding.
TEST(SkinImageFile, AControlsCopyIsItsOwn) {
  const QString path = QStringLiteral(QV_PROGRAM_BIN_DIR "/Skins/icon_count_list.png");
  const QImage asInstalled = qv::LoadSkinImageFile(path)->Pixels()->copy();
  ASSERT_FALSE(asInstalled.isNull());
  const std::unique_ptr<Gdiplus::Image> first = qv::LoadSkinImageFile(path);
  first->Pixels()->fill(0xFF000000u);
  ASSERT_EQ(first->RotateFlip(Gdiplus::Rotate90FlipNone), Gdiplus::Ok);
  const std::unique_ptr<Gdiplus::Image> second = qv::LoadSkinImageFile(path);
  EXPECT_EQ(*second->Pixels(), asInstalled);
  EXPECT_EQ(second->GetActiveFrame(), 0u);
}

}  // namespace
