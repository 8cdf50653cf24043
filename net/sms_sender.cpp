#include "net/sms_sender.h"

#include "common/link_notices.h"
#include "common/outside_program_windows.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/web_link_values.h"
#include "net/link_user_records.h"
#include "platform/window/window_api.h"

namespace {

// The "#"-separated details of a cached user; empty when it is not cached.
CStringArray UserDetails(const CString& userId) {
  const LinkUserRecord record = FindLinkUserRecord(userId);
  CStringArray parts;
  if (record.found && record.info.contains('#')) SplitByChar(record.info, parts, '#');
  return parts;
}

CString SenderNumber(const CStringArray& own) {
  const CString prefix = ReadSetting("SMS", "SMS_DEFAULT_NUMBER", "Client.ini", CString());
  return prefix.isEmpty() ? own[5] : prefix + own[3];
}

}  // namespace

SmsRecipients CollectSmsRecipients(const CString& ids) {
  SmsRecipients recipients;
  if (!ids.contains(':')) {
    const CStringArray details = UserDetails(ids);
    if (details.size() > 5) recipients = {details[0], details[5]};
    return recipients;
  }
  CStringArray each;
  SplitByChar(ids, each, ':');
  for (const CString& id : each) {
    const CStringArray details = UserDetails(id);
    if (details.size() <= 5) continue;
    recipients.names += details[0] + ":";
    recipients.phones += details[5] + ":";
  }
  return recipients;
}

void OpenSmsSender(const CString& ids) {
  const SmsRecipients recipients = CollectSmsRecipients(ids);
  if (recipients.phones.isEmpty()) {
    ShowLinkInfoBox(QStringLiteral(u"해당 사용자는 핸드폰 번호가 없습니다."), GetApplicationName());
    return;
  }
  const CStringArray own = UserDetails(GetMyUserId());
  if (own.size() < 6) return;
  if (const HWND agent = outside::FindProgramWindow(outside::kSmsAgentClass)) {
    ::SetWindowPos(agent, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return;
  }
  const QStringList arguments = {GetMyUserId(),        ReadConfigTable("SMS_IP"), ReadConfigTable("SMS_PORT"),
                                 SenderNumber(own),    recipients.names,          recipients.phones};
  outside::StartOutsideProgram(outside::ProgramFile(outside::kSmsAgentFile), arguments, GetProgramFolder() + "SMS");
}
