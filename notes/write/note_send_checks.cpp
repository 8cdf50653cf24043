/*
 * Runs the checks on a note about to be sent and returns the first refusal, so later checks are
 * not reached once one fails. The body is read once as text with object tokens, which serves both
 * the emptiness test and the length test. Site code and profile decide how strict the department
 * check is and whether length counts.
 */
#include "notes/write/note_send_checks.h"

#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "notes/write/note_content_limit.h"
#include "platform/window/modal.h"
#include "storage/db_emulator.h"
#include "storage/dept_send_rule.h"
#include "ui/list/rich_edit_ctrl.h"

namespace {

constexpr int kSendBlockedBit = 0x1;

// Two sites have a fixed level; elsewhere the profile gives it, and 0 or less switches the
// department check off.
int DepartmentSendLevel() {
  if (GetSiteCode() == QLatin1String("SITE23")) return 1;
  if (GetSiteCode() == QLatin1String("SITE31")) return 2;
  return qv::SiteProfile().Get(&SiteProfileValues::partMsgEnableDept);
}

}  // namespace

NoteSendRefusal CheckNoteBeforeSend(const RecipientEntries& recipients, CURichEditCtrl& body, bool reserved,
                                    const CString& reservedTime) {
  if (recipients.empty()) return {QStringLiteral(u"수신자를 선택하세요")};
  CURichEditCtrl& editor = body;
  const CString tokens = editor.GetTextWithObjectTokens();
  // The hint shown in an empty editor does not count as content, but an inserted object without
  // any text does.
  if (tokens.isEmpty() || (editor.IsHintOrEmpty() && editor.GetObjects().empty()))
    return {QStringLiteral(u"쪽지 내용을 입력하세요")};
  // The times are compared as text, which gives time order only while both keys have the same
  // layout, largest unit first.
  if (reserved && !reservedTime.isEmpty() && reservedTime < MakeTimeKey(12))
    return {QStringLiteral(u"예약 전송 시간이 현재 시간보다 이전입니다.")};
  if ((GetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE) & kSendBlockedBit) != 0)
    return {Text("ST_NO_PERMISSION", u"해당 권한이 없습니다.")};
  if (const int level = DepartmentSendLevel(); level > 0) {
    const DirectoryCache& cache = CDBEmulator::GetInstance().Directory();
    for (const auto& entry : recipients) {
      // Users and groups of another kind pass; one refused department stops the whole note.
      if (entry->isUser != 0 || entry->groupKind != 1 || !IsDeptSendRefused(cache, entry->key, level)) continue;
      CString text = Text("ST_ENABLE_DEPT_MESSAGE", u"수신처는 [DEPT]단계 이하만 가능합니다");
      // The text shows the level plus one, so level 1 reads as 2.
      text.replace("[DEPT]", QString::number(level + 1));
      return {text, MB_ICONINFORMATION};
    }
  }
  if (!IsSite11Edition()) {
    // The rich text is produced only here, after the other checks have passed.
    const CString refusal = NoteContentLimitRefusal(NoteContentLength(tokens, editor.GetRtfText()));
    if (!refusal.isEmpty()) return {refusal, MB_ICONERROR};
  }
  return {};
}
