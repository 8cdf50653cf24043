/*
 * Provides what the call questions need: the state of a user's line, the switch that turns the
 * questions off, and two functions that fill placeholders in the question texts.
 */
#include "org/call_question_texts.h"

#include "common/settings_reader.h"
#include "common/text_resources.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

CString LineStatusOf(const CString& userId, int line) {
  CDBEmulator& store = ServerDatabaseStore();
  const User* user = store.FindUser(userId);
  if (user == nullptr) return CString();
  auto read = store.Directory().ReadLock();
  // Any line number other than 1 or 2 means the office line. The text is copied into the return
  // value before the lock is released.
  return line == 1 ? user->phoneStatus2 : line == 2 ? user->phoneStatus3 : user->phoneStatus;
}

bool CallQuestionOff() {
  // Only an exact "N" turns the questions off; "n" or any other value leaves them on.
  return ReadIniCached("CLIENT", "CALL_QUESTION", "Client.ini", "Y") == QLatin1String("N");
}

CString FillCallNumbers(CString text, const CString& ownExtension, const CString& targetExtension) {
  text.replace(QStringLiteral("<CALLING_USER>"), ownExtension);
  text.replace(QStringLiteral("<CALLED_USER>"), targetExtension);
  text.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
  return text;
}

CString Site11CallQuestion(const CString& directoryText) {
  const CStringArray parts = directoryText.split(QLatin1Char('#'));
  CString question = GETSINGLE(CResourceMgr).GetString(
      "ST_MAKE_CALL_MESSAGE2", QStringLiteral(u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n전화를 거시겠습니까?"));
  question.replace(QStringLiteral("[USERNAME]"), parts.value(0));
  // Without a position the placeholder goes together with its outer brackets. Otherwise only the
  // inner part is replaced, so "Manager" appears as "[Manager]". value() gives an empty text for a
  // missing part, so a directory text without "#" works too.
  if (parts.value(1).isEmpty()) {
    question.remove(QStringLiteral("[[USERPOSITION]]"));
  } else {
    question.replace(QStringLiteral("[USERPOSITION]"), parts.value(1));
  }
  return question;
}

