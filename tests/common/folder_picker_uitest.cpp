// The folder picker: its title, the folder it opens on (the download folder when it is
// given none), what a choice and a cancel give back and which folder it keeps as the
// last one chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "common/shell_folders.h"

namespace {

// What the open picker showed, and what the user does with it once it is up.
struct PickerSeen {
  QString title;
  QString folder;
  bool foldersOnly = false;
};

PickerSeen RunPicker(const QString& initial, const std::function<void(QFileDialog&)>& user, CString* chosen) {
  PickerSeen seen;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    poll.stop();
    seen.title = dialog->windowTitle();
    seen.folder = dialog->directory().absolutePath();
    seen.foldersOnly = dialog->fileMode() == QFileDialog::Directory;
    user(*dialog);
  });
  poll.start();
  *chosen = BrowseForFolder(initial);
  return seen;
}

TEST(FolderPickerTest, AChosenFolderIsGivenBackAndKeptACancelGivesNothing) {
  QTemporaryDir root;
  ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral(u"받은 파일")));
  const QString sub = root.path() + QStringLiteral(u"/받은 파일");

  CString chosen;
  // The user types the folder into the picker's edit box and presses OK.
  const PickerSeen seen = RunPicker(root.path(), [&](QFileDialog& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit == nullptr) {
      ADD_FAILURE() << "the picker has no edit box";
      dialog.reject();
      return;
    }
    edit->setText(sub);
    static_cast<QDialog&>(dialog).accept();
  }, &chosen);
  EXPECT_EQ(seen.title, QStringLiteral(u"폴더를 선택하세요"));
  EXPECT_EQ(seen.folder, root.path());
  EXPECT_TRUE(seen.foldersOnly);
  EXPECT_EQ(QDir(chosen).absolutePath(), sub);
  EXPECT_EQ(GetLastChosenFolder(), chosen);

  // A cancel gives "" and keeps the folder chosen before.
  RunPicker(sub, [](QFileDialog& dialog) { dialog.reject(); }, &chosen);
  EXPECT_EQ(chosen, "");
  EXPECT_EQ(QDir(GetLastChosenFolder()).absolutePath(), sub);
}

TEST(FolderPickerTest, AskedWithoutAFolderItOpensOnTheDownloadFolder) {
  QTemporaryDir downloads;
  const QByteArray saved = qgetenv("XDG_DOWNLOAD_DIR");
  qputenv("XDG_DOWNLOAD_DIR", downloads.path().toUtf8());
  CString chosen;
  const PickerSeen seen = RunPicker(QString(), [](QFileDialog& dialog) { dialog.reject(); }, &chosen);
  qputenv("XDG_DOWNLOAD_DIR", saved);
  EXPECT_EQ(seen.folder, downloads.path()) << "not the folder the program was started from";
}

}  // namespace
