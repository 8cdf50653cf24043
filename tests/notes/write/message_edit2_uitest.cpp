// The note body's acceptance of files over the real store: the name length, empty
// files, blocked extensions collected from a drop, the total-size setting in its
// forms, and a pasted picture that cannot be saved. SITE11 shows every refusal as a
// skinned alert over the body, which the tests find by its text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/open_window_list.h"
#include "common/window_factory.h"
#include "notes/note_fixture.h"
#include "notes/write/message_edit2.h"
#include "platform/clipboard.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "support/temp_dir.h"

namespace notetest {
namespace {

class MessageEdit2Test : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    qv::SiteProfile().With([](SiteProfileValues& p) { p.isSite11 = 1; });
    CUWindowFactory::GetInstance().SetAlertWindowCreator(&CreatePlainAlertWindow);
    for (const char* key : {"MAX_FILE_MSG", "BLOCK_EXT_MSG", "BLOCK_EXT"}) store_->SetConfigValue(key, "");
    ASSERT_TRUE(edit_.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 600, 300), &parent_, 1022));
  }
  void TearDown() override {
    for (IOpenFrame* frame : OpenFrameWindows()) ::SendMessage(frame->GetFrameHwnd(), WM_CLOSE, 0, 0);
    edit_.DestroyWindow();
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    NoteUiTest::TearDown();
  }
  CString File(const QString& name, qint64 size) {
    const QString path = QDir(temp_.Path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'a'));
    return path;
  }
  bool Alerted(const CString& text) { return FindAlertBox(text, edit_.GetSafeHwnd()) != nullptr; }

  qvtest::TempDir temp_;
  CMessageEdit2 edit_;
};

TEST_F(MessageEdit2Test, NamesUpTo100CharactersAndNonEmptyFilesPass) {
  const CString longName = QStringLiteral(u"파일명은 100자를 넘길 수 없습니다(확장자 포함).");
  EXPECT_TRUE(edit_.AcceptFile(File(QString(96, 'n') + ".txt", 3), nullptr));
  EXPECT_FALSE(Alerted(longName));
  EXPECT_FALSE(edit_.AcceptFile(File(QString(97, 'n') + ".txt", 3), nullptr));
  EXPECT_TRUE(Alerted(longName));
  EXPECT_FALSE(edit_.AcceptFile(File("empty.txt", 0), nullptr));
  EXPECT_TRUE(Alerted(QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다.")));
}

TEST_F(MessageEdit2Test, TheTotalSizeSettingInItsForms) {
  const CString one = File("one.bin", 1 << 20);
  edit_.InsertFileObject(one, TRUE, FALSE, CString(), CString());
  ASSERT_EQ(edit_.GetLocalAttachmentsSize(), 1 << 20);
  const CString next = File("next.bin", 1 << 20);
  struct Case {
    const char* setting;
    bool accepted;
  } cases[] = {{"", true}, {"0", true}, {"-1", true}, {"x", true}, {"2", true}, {"1", false}};
  for (const Case& c : cases) {
    store_->SetConfigValue("MAX_FILE_MSG", c.setting);
    EXPECT_EQ(edit_.AcceptFile(next, nullptr), c.accepted) << c.setting;
  }
  EXPECT_TRUE(Alerted(QStringLiteral(u"전체 첨부파일의 크기가 1 MByte를 초과하므로 전송하실 수 없습니다.")));
}

TEST_F(MessageEdit2Test, ADropOfThreeFilesInsertsTheAcceptedOnesAndNamesTheBlockedOne) {
  store_->SetConfigValue("BLOCK_EXT_MSG", "exe");
  edit_.AddDroppedFiles({File("a.txt", 1), File("b.exe", 1), File("c.txt", 1)});
  const CStringArray attached = edit_.GetLocalAttachments();
  ASSERT_EQ(attached.size(), 2);
  EXPECT_TRUE(attached[0].endsWith("a.txt"));
  EXPECT_TRUE(attached[1].endsWith("c.txt"));
  EXPECT_TRUE(Alerted(QStringLiteral(u"전송할 수 없는 확장자가 포함되어 있습니다.\nb.exe")));
  edit_.dropsDisabled = 1;
  edit_.AddDroppedFiles({File("d.txt", 1)});
  EXPECT_EQ(edit_.GetLocalAttachments().size(), 2);
}

TEST_F(MessageEdit2Test, APastedPictureThatCannotBeSavedInsertsNothing) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(qv::SetClipboardImage(picture));
  // A file where the folder should be: nothing can be written under it.
  const CString blocked = File("not_a_folder", 1);
  edit_.SetPasteFolder(blocked);
  EXPECT_FALSE(edit_.PasteClipboardBitmap());
  EXPECT_EQ(edit_.GetObjectCount(), 0);
  EXPECT_TRUE(Alerted(QStringLiteral(u"그림을 저장하지 못했습니다.")));
  edit_.SetPasteFolder(temp_.Path());
  EXPECT_TRUE(edit_.PasteClipboardBitmap());
  const CStringArray attached = edit_.GetLocalAttachments();
  ASSERT_EQ(attached.size(), 1);
  EXPECT_TRUE(QImage(attached[0]).size() == picture.size());
}

}  // namespace
}  // namespace notetest
