/*
 * Measures a note and words the refusal when it is too long. The caller passes the computed length
 * on to the check, which reads the limit afresh on each call.
 */
#include "notes/write/note_content_limit.h"

#include "common/date_display.h"
#include "common/text_resources.h"
#include "storage/db_emulator.h"

qsizetype NoteContentLength(const CString& tokens, const CString& rtf) { return tokens.size() + 5 + rtf.size(); }

CString NoteContentLimitRefusal(qsizetype length) {
  CString limitText = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("SEND_MESSAGE_LIMIT_CONTENT"));
  if (limitText.isEmpty()) limitText = QStringLiteral("30000");
  // The limit itself is still allowed: with 30000 set, a length of 30000 passes and 30001 is
  // refused.
  if (length <= limitText.toLongLong()) return CString();
  CString text = CResourceMgr::GetInstance().GetString(
      QStringLiteral("ST_MESSAGE_SEND_EDIT_LIMIT_SIZE"),
      QStringLiteral(u"서식 포함 문자 수가 최대 문자 수 [LIMIT_LENGTH]자를 초과하여 전송하실 수 없습니다.\r\n(현재 입력 "
                     u"문자 수 : [TOTAL_LENGTH]자)"));
  text.replace("[LIMIT_LENGTH]", FormatNumberWithCommas(QString::number(limitText.toLongLong())));
  text.replace("[TOTAL_LENGTH]", FormatNumberWithCommas(QString::number(length)));
  return text;
}
