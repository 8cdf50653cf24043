// The one-line text dialog of nicknames and room passwords: typing stops at ten
// characters, OK takes the text even when empty, cancel keeps the value given, and
// password use masks what is typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>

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

// The dialog's own look: its 15-pixel font, the field's place and limit, the caret
// after the initial text and the hint's two colours.
TEST_F(CustomNickDialogTest, OpensAtItsSizeWithTheFieldsLook) {
  CCustomNickDialog dialog(nullptr, QStringLiteral(u"별칭설정"), QStringLiteral(u"별칭"), QStringLiteral(u"힌트"));
  QTimer::singleShot(0, [&] {
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(400, 163));
    LOGFONT font{};
    ASSERT_NE(dialog.GetFont(), nullptr);
    dialog.GetFont()->GetLogFont(&font);
    EXPECT_EQ(std::abs(font.lfHeight), 15);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    CRect field;
    dialog.TextEdit().GetWindowRect(&field);
    dialog.ScreenToClient(&field);
    EXPECT_EQ(field, CRect(20, 52, 380, 82));
    EXPECT_EQ(dialog.TextEdit().m_borderSides, 15);
    ASSERT_NE(Field(dialog), nullptr);
    EXPECT_EQ(Field(dialog)->maxLength(), 10);
    EXPECT_EQ(Field(dialog)->cursorPosition(), 2);
    EXPECT_EQ(dialog.TextEdit().InnerEdit().m_hintColour, 0xFF7F7F7Fu);
    EXPECT_EQ(dialog.TextEdit().InnerEdit().m_secondHintColour, 0xFFDEDEDEu);
    dialog.OnCancel();
  });
  dialog.DoModal();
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

// A password is as long as a conference room's may be: 16 characters, not 10.
TEST_F(CustomNickDialogTest, PasswordUseMasksTheTextAndTakesSixteenCharacters) {
  CCustomNickDialog dialog(nullptr, QStringLiteral(u"비밀번호 입력"), CString(), QStringLiteral(u"비밀번호 입력"));
  dialog.masked = 1;
  QLineEdit::EchoMode mode = QLineEdit::Normal;
  QTimer::singleShot(0, [&] {
    QLineEdit* field = Field(dialog);
    if (field != nullptr) {
      mode = field->echoMode();
      Type(field, QStringLiteral("abcdefghijklmnopqr"));
    }
    dialog.OnOK();
  });
  dialog.DoModal();
  EXPECT_EQ(mode, QLineEdit::Password);
  EXPECT_EQ(dialog.GetValue(), QStringLiteral("abcdefghijklmnop"));
}

}  // namespace
