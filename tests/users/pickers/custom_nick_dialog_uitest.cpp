// The one-line text dialog of nicknames and room passwords: typing stops at ten
// characters, OK takes the text even when empty, cancel keeps the value given, and
// password use masks what is typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "ui/skinned_test.h"
#include "users/pickers/custom_nick_dialog.h"

namespace {

using CustomNickDialogTest = qvtest::SkinnedUiTest;

QLineEdit* Field(CCustomNickDialog& dialog) { return dialog.TextEdit().InnerEdit().LineEdit(); }

void Type(QLineEdit* field, const QString& text) {
  for (const QChar letter : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
    QApplication::sendEvent(field, &press);
  }
}

TEST_F(CustomNickDialogTest, TypingStopsAtTenCharactersAndOkTakesTheText) {
  CCustomNickDialog dialog(nullptr, QStringLiteral(u"별칭설정"), CString(), QStringLiteral(u"공백 입력 시 별칭이 제거됩니다."));
  QTimer::singleShot(0, [&] {
    ASSERT_NE(Field(dialog), nullptr);
    Type(Field(dialog), QStringLiteral(u"가나다라마바사아자차카타"));
    dialog.OnOK();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetValue(), QStringLiteral(u"가나다라마바사아자차"));
}

TEST_F(CustomNickDialogTest, AnEmptyTextIsConfirmedAndCancelKeepsTheValue) {
  CCustomNickDialog emptied(nullptr, QStringLiteral(u"별칭설정"), QStringLiteral(u"예전 별칭"), CString());
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(emptied.TextEdit().GetText(), QStringLiteral(u"예전 별칭"));
    emptied.TextEdit().SetText(CString());
    emptied.OnOK();
  });
  EXPECT_EQ(emptied.DoModal(), IDOK);
  EXPECT_TRUE(emptied.GetValue().isEmpty());

  CCustomNickDialog cancelled(nullptr, QStringLiteral(u"별칭설정"), QStringLiteral(u"그대로"), CString());
  QTimer::singleShot(0, [&] {
    cancelled.TextEdit().SetText(QStringLiteral(u"바뀐 것"));
    cancelled.OnCancel();
  });
  EXPECT_NE(cancelled.DoModal(), IDOK);
  EXPECT_EQ(cancelled.GetValue(), QStringLiteral(u"그대로"));
}

TEST_F(CustomNickDialogTest, PasswordUseMasksTheText) {
  CCustomNickDialog dialog(nullptr, QStringLiteral(u"비밀번호 입력"), CString(), QStringLiteral(u"비밀번호 입력"));
  dialog.masked = 1;
  QLineEdit::EchoMode mode = QLineEdit::Normal;
  QTimer::singleShot(0, [&] {
    if (QLineEdit* field = Field(dialog)) mode = field->echoMode();
    dialog.OnCancel();
  });
  dialog.DoModal();
  EXPECT_EQ(mode, QLineEdit::Password);
}

}  // namespace
