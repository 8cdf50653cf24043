// Where file dialogs start: the first in the user's download folder, then each kind
// (open, save) in the folder its last accepted dialog ended in; a proposal with a folder
// of its own starts there, a bare name is proposed in the start folder, and a cancelled
// dialog moves nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "platform/file_dialogs.h"

namespace {

// What the open dialog showed when it came up.
struct Seen {
  QString folder;
  QString file;  // the proposed file's name, empty for none
};

// Runs the call while a timer answers its dialog: the file to choose (a full path),
// or an empty text to cancel.
Seen Answer(const std::function<void()>& call, const QString& choose) {
  Seen seen;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    poll.stop();
    seen.folder = dialog->directory().absolutePath();
    const QStringList selected = dialog->selectedFiles();
    if (!selected.isEmpty() && !QFileInfo(selected.first()).isDir()) seen.file = QFileInfo(selected.first()).fileName();
    if (choose.isEmpty()) {
      dialog->reject();
      return;
    }
    // The user types the file into the dialog's name box and presses its button.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit == nullptr) {
      ADD_FAILURE() << "the dialog has no name box";
      dialog->reject();
      return;
    }
    edit->setText(choose);
    static_cast<QDialog*>(dialog)->accept();
  });
  poll.start();
  call();
  return seen;
}

QStringList Open() {
  QStringList chosen;
  QFileDialog dialog(nullptr);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  if (qv::ExecFileDialog(dialog) == QDialog::Accepted) chosen = dialog.selectedFiles();
  return chosen;
}

QString Save(const QString& proposed) {
  QFileDialog dialog(nullptr);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  return qv::ExecFileDialog(dialog, proposed) == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

class FileDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    savedDownloads_ = qgetenv("XDG_DOWNLOAD_DIR");
    for (const char* name : {"다운로드", "문서", "사진", "보관"}) ASSERT_TRUE(QDir(home_.path()).mkpath(name));
    qputenv("XDG_DOWNLOAD_DIR", Folder("다운로드").toUtf8());
    QFile file(Folder("사진") + "/회의.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  void TearDown() override { qputenv("XDG_DOWNLOAD_DIR", savedDownloads_); }
  QString Folder(const char* name) const { return home_.path() + "/" + QString::fromUtf8(name); }

  QTemporaryDir home_;
  QByteArray savedDownloads_;
};

// One run of the program: the folders the dialogs keep last for the whole run.
TEST_F(FileDialogsTest, EachKindStartsWhereItsLastDialogEndedTheFirstInTheDownloadFolder) {
  Seen seen = Answer([] { Open(); }, QString());
  EXPECT_EQ(seen.folder, Folder("다운로드")) << "the first open dialog";
  seen = Answer([] { Save(QStringLiteral(u"대화.txt")); }, QString());
  EXPECT_EQ(seen.folder, Folder("다운로드")) << "the first save dialog";
  EXPECT_EQ(seen.file, QStringLiteral(u"대화.txt")) << "a bare name is proposed in the start folder";

  // A cancel moves nothing; a chosen file moves its kind's start to its folder.
  Answer([] { Open(); }, Folder("사진") + "/회의.png");
  seen = Answer([] { Save(QStringLiteral(u"대화.txt")); }, Folder("문서") + QStringLiteral(u"/대화.txt"));
  EXPECT_EQ(seen.folder, Folder("다운로드")) << "an open dialog's folder is not the save dialogs'";
  EXPECT_EQ(Answer([] { Open(); }, QString()).folder, Folder("사진"));
  EXPECT_EQ(Answer([] { Save(QString()); }, QString()).folder, Folder("문서"));

  // A proposal with a folder of its own starts there, and an accepted one is kept.
  const QString kept = Folder("보관") + QStringLiteral(u"/회의록.txt");
  seen = Answer([kept] { Save(kept); }, kept);
  EXPECT_EQ(seen.folder, Folder("보관"));
  EXPECT_EQ(seen.file, QStringLiteral(u"회의록.txt"));
  EXPECT_EQ(Answer([] { Save(QStringLiteral(u"b.txt")); }, QString()).folder, Folder("보관"));

  // A folder that went away is no start: the download folder again.
  ASSERT_TRUE(QDir(Folder("보관")).removeRecursively());
  EXPECT_EQ(Answer([] { Save(QStringLiteral(u"c.txt")); }, QString()).folder, Folder("다운로드"));
}

}  // namespace
