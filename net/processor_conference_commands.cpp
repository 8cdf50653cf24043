// The conference commands the client sends (CFRCCHAT is beside the chat records).
// Every text field goes through one cleaning, so that a title or a password holding
// a tab or a form feed can neither add a field nor end the line; the line leaves only
// while the connection is there (SendString drops it otherwise); CFRCDISCONNECT
// also waits for the main window to report the connection up, so that a tab
// destroyed at exit sends nothing.
#include "common/session_state.h"
#include "common/site_code.h"
#include "net/command_text.h"
#include "net/processor.h"
#include "storage/store_neighbours.h"

namespace {

CString Field(const CString& text) { return QStringLiteral("\t") + TabsToBlanksNoFormFeeds(text); }

CString Number(int value) { return QStringLiteral("\t") + QString::number(value); }

CString SecretFlag(bool secret) { return secret ? QStringLiteral("\tY") : QStringLiteral("\tN"); }

// Title, content, limit and secret flag of every CFRCCREATE form.
CString CreateHead(const CString& roomId, const CString& title, const CString& content, int memberLimit, bool secret) {
  return QStringLiteral("CFRCCREATE") + Field(roomId) + Field(title) + Field(content) + Number(memberLimit) +
         SecretFlag(secret) + Field(GetMyUserId());
}

}  // namespace

BOOL CProcessor::SendCfrcConnect() { return SendString(QStringLiteral("CFRCCONNECT")); }

// SITE11 clients announce "name#position", which the names they receive carry.
BOOL CProcessor::SendCfrcMyInfo() {
  const CString label = IsSite11Edition() ? GetMyName() + QLatin1Char('#') + GetMyPosition()
                                          : GetMyName() + QLatin1Char(' ') + GetMyPosition();
  return SendString(QStringLiteral("CFRCMYINFO") + Field(GetMyUserId()) + Field(label));
}

void CProcessor::SendCfrcDisconnect() {
  if (IsMainWindowConnected()) SendString(QStringLiteral("CFRCDISCONNECT"));
}

void CProcessor::SendCfrcNoop() { SendString(QStringLiteral("CFRCNOOP")); }

void CProcessor::SendCfrcJoin(const CString& roomId) {
  SendCfrcMyInfo();
  SendString(QStringLiteral("CFRCJOIN") + Field(roomId));
}

void CProcessor::SendCfrcOut(const CString& roomId) { SendString(QStringLiteral("CFRCOUT") + Field(roomId)); }

void CProcessor::SendCfrcSearch(const CString& text) { SendString(QStringLiteral("CFRCSRCH") + Field(text)); }

void CProcessor::SendCfrcContent(const CString& roomId, const CString& ranges) {
  SendString(QStringLiteral("CFRCCONTENT") + Field(GetMyUserId()) + Field(roomId) + Field(ranges));
}

void CProcessor::SendCfrcContentJoin(const CString& roomId, const CString& lastIndex) {
  SendString(QStringLiteral("CFRCCONTENTJOIN") + Field(GetMyUserId()) + Field(roomId) + Field(lastIndex));
}

// SITE11 names carry no position here.
void CProcessor::SendCfrcCreate(const CString& roomId, const CString& title, const CString& content, int memberLimit,
                                bool secret) {
  const CString name = IsSite11Edition() ? GetMyName() : GetMyName() + QLatin1Char(' ') + GetMyPosition();
  SendString(CreateHead(roomId, title, content, memberLimit, secret) + Field(name));
}

void CProcessor::SendCfrcCreateWithPassword(const CString& roomId, const CString& title, const CString& content,
                                            int memberLimit, bool secret, const CString& password) {
  SendString(CreateHead(roomId, title, content, memberLimit, secret) + Field(GetMyName()) + Field(password));
}

void CProcessor::SendCfrcCreateWithPeriod(const CString& roomId, const CString& title, const CString& content,
                                          int memberLimit, bool secret, const CString& password,
                                          const CString& keepDays) {
  SendString(CreateHead(roomId, title, content, memberLimit, secret) + Field(GetMyName()) + Field(password) +
             Field(keepDays));
}

void CProcessor::SendCfrcMod(const CString& roomId, const CString& title, int memberLimit, const CString& keepDays) {
  SendString(QStringLiteral("CFRCMOD") + Field(roomId) + Field(title) + Number(memberLimit) + Field(keepDays));
}
