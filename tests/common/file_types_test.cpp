// Attachments classed by extension, their skin icons, and the recent-emoticon folder.
#include "common/file_types.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "common/document_kind.h"
#include "common/recent_emoticons.h"
#include "common/settings_sandbox.h"
#include "common/text_helpers.h"
#include "common/user_folders.h"

namespace {

TEST(FileTypesTest, CategoriesAndDocumentKindsGoByTheLastExtensionInAnyCase) {
  struct Case {
    const char* name;
    int category;
    int kind;
  } cases[] = {
      {"budget.XLSX", 1, DOCUMENT_XLSX}, {"old.xls", 1, DOCUMENT_OTHER}, {"report.hwp", 2, DOCUMENT_HWP},
      {"clip.MPEG", 3, DOCUMENT_OTHER},  {"letter.doc", 4, DOCUMENT_OTHER}, {"letter.docx", 4, DOCUMENT_DOCX},
      {"deck.pptx", 5, DOCUMENT_PPTX},   {"scan.pdf", 6, DOCUMENT_OTHER}, {"a.b.txt", 7, DOCUMENT_OTHER},
      {"photo.Jpeg", 8, DOCUMENT_OTHER}, {"archive.zip", 9, DOCUMENT_OTHER}, {"README", 9, DOCUMENT_OTHER},
      {"docx", 4, DOCUMENT_DOCX},        {"x-hwp", 2, DOCUMENT_OTHER},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetFileCategory(c.name), c.category) << c.name;
    EXPECT_EQ(GetDocumentKind(c.name), c.kind) << c.name;
  }
}

class FileTypeIconsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(box_.ProgramDir() + "Skins");
    Write("chat_icon_addfile_folder.png", 16, Qt::yellow);
    Write("chat_icon_addfile_ppt.png", 17, Qt::red);
    Write("chat_icon_addfile_file.png", 18, Qt::gray);
    LoadFileTypeIcons();
  }
  void TearDown() override { ReleaseFileTypeIcons(); }
  void Write(const char* name, int side, QColor colour) {
    QImage icon(side, side, QImage::Format_ARGB32);
    icon.fill(colour);
    ASSERT_TRUE(icon.save(box_.ProgramDir() + "Skins/" + name));
  }
  qvtest::SettingsSandbox box_;
};

TEST_F(FileTypeIconsTest, EachCategoryHasItsIconAndTheFolderWordItsOwn) {
  EXPECT_EQ(GetFileTypeIcon("folder").width(), 16);
  EXPECT_EQ(GetFileTypeIcon("slides.PPTX").width(), 17);
  EXPECT_EQ(GetFileTypeIcon("setup.bin").width(), 18);
  EXPECT_TRUE(GetFileTypeIcon("sheet.xlsx").isNull());  // no skin file: an icon that draws nothing
  ReleaseFileTypeIcons();
  EXPECT_TRUE(GetFileTypeIcon("folder").isNull());
}

class RecentEmoticonsTest : public ::testing::Test {
 protected:
  QString Source(int i) {
    const QString path = box_.Path(QString("emoticon/e%1.png").arg(i));
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(i));
    return path;
  }
  qvtest::SettingsSandbox box_;
};

TEST_F(RecentEmoticonsTest, TwentySentLeaveEighteenAndASecondSendReplacesItsCopy) {
  for (int i = 0; i < 20; ++i) AddRecentEmoticon(Source(i));
  CStringArray recent;
  EXPECT_EQ(ListRecentEmoticonFiles(recent), kMaxRecentEmoticons);
  EXPECT_TRUE(QFile::exists(GetRecentEmoticonsFolder() + "/e19.png"));

  QStringList before = QDir(GetRecentEmoticonsFolder()).entryList(QDir::Files);
  AddRecentEmoticon(Source(19));
  EXPECT_EQ(QDir(GetRecentEmoticonsFolder()).entryList(QDir::Files), before);
}

}  // namespace
