// The skin look-ups of one synchronous step: within a batch a name is resolved and a
// file looked at once; after it, a picture added to the custom skin is found again.
#include "common/skin_lookup_batch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "common/user_folders.h"
#include "ui/skinned_test.h"

namespace {

class SkinLookupBatchTest : public qvtest::SkinnedUiTest {};

TEST_F(SkinLookupBatchTest, ANameIsResolvedOnceWithinABatchAndAfreshAfterIt) {
  const QString custom = folders_.CustomSkinDir() + "form_btn_blue.png";
  QFile::remove(custom);
  const CString base = GetSkinImagePath("form_btn_blue.png");
  ASSERT_EQ(base, folders_.SkinDir() + "form_btn_blue.png");
  {
    const qv::SkinLookupBatch outer;
    EXPECT_EQ(GetSkinImagePath("form_btn_blue.png"), base);
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(0xFF00FF00u);
    ASSERT_TRUE(picture.save(custom, "PNG"));
    {
      const qv::SkinLookupBatch inner;  // nested: still the outer batch's memo
      EXPECT_EQ(GetSkinImagePath("form_btn_blue.png"), base);
    }
    EXPECT_EQ(GetSkinImagePath("form_btn_blue.png"), base);
    EXPECT_NE(qv::CurrentSkinLookupBatch(), 0u);
  }
  EXPECT_EQ(qv::CurrentSkinLookupBatch(), 0u);
  EXPECT_EQ(GetSkinImagePath("form_btn_blue.png"), custom);
  EXPECT_EQ(qv::LoadSkinPixels(custom).pixel(0, 0), 0xFF00FF00u);
  ASSERT_TRUE(QFile::remove(custom));
}

// The Custom folder is looked at once a batch: absent when the batch began, a folder
// made meanwhile shows after the batch; present, its pictures are found within one.
TEST_F(SkinLookupBatchTest, TheCustomFolderIsLookedAtOnceWithinABatch) {
  const QString customDir = folders_.CustomSkinDir();
  ASSERT_TRUE(QDir(customDir).removeRecursively());
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(0xFF0000FFu);
  const CString white = folders_.SkinDir() + "form_btn_white.png";
  const CString blue = folders_.SkinDir() + "form_btn_blue.png";
  {
    const qv::SkinLookupBatch batch;
    EXPECT_EQ(GetSkinImagePath("form_btn_white.png"), white);
    ASSERT_TRUE(QDir().mkpath(customDir));
    ASSERT_TRUE(picture.save(customDir + "form_btn_blue.png", "PNG"));
    EXPECT_EQ(GetSkinImagePath("form_btn_blue.png"), blue);
  }
  EXPECT_EQ(GetSkinImagePath("form_btn_blue.png"), customDir + "form_btn_blue.png");
  {
    const qv::SkinLookupBatch batch;
    EXPECT_EQ(GetSkinImagePath("form_btn_blue.png"), customDir + "form_btn_blue.png");
    EXPECT_EQ(GetSkinImagePath("form_btn_white.png"), white);
  }
  ASSERT_TRUE(QFile::remove(customDir + "form_btn_blue.png"));
}

}  // namespace
