// Qt's own texts come in Korean once the client installed Qt's translation at its start:
// the update question's standard buttons read 예(Y)/아니요(N), a file dialog's Korean.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include "app/qt_translation.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"

namespace {

// The texts of the question's buttons, read while it is open, then answered No.
std::pair<QString, QString> QuestionButtons() {
  std::pair<QString, QString> texts;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    texts = {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(MessageBox(0, QStringLiteral(u"새 버전이 있습니다. 지금 업데이트하시겠습니까?"), QStringLiteral(u"업데이트"),
                       MB_YESNO | MB_ICONQUESTION),
            IDNO);
  return texts;
}

TEST(QtTranslation, TheQuestionsStandardButtonsAndTheFileDialogReadKorean) {
  ASSERT_TRUE(InstallQtTranslation(*QCoreApplication::instance()))
      << "Qt's Korean translation (qtbase_ko.qm, Debian's qt6-translations-l10n) is not installed";
  const auto [yes, no] = QuestionButtons();
  EXPECT_EQ(yes, QStringLiteral(u"예(&Y)"));
  EXPECT_EQ(no, QStringLiteral(u"아니요(&N)"));
  // The dialog's own captions come from the same translation.
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral(u"취소"));
  EXPECT_EQ(dialog.labelText(QFileDialog::FileType), QStringLiteral(u"파일 형식:"));
}

}  // namespace
