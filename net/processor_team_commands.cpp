// The team-channel commands: join and leave a channel, send a line, fetch the lines
// after a known server index.
#include "common/session_state.h"
#include "net/command_text.h"
#include "net/processor.h"

void CProcessor::RequestTeamJoin(const CString& channelKey, const CString& partKind, const CString& userId,
                                 const CString& userName) {
  SendString("TTJoin\t" + channelKey + "\t" + partKind + "\t" + userId + "\t" + userName);
}

void CProcessor::RequestTeamOut(const CString& first, const CString& second) {
  SendString("TTOut\t" + first + "\t" + second);
}

void CProcessor::SendTeamTalk(const CString& lineKey, const CString& channelKey, const CString& senderName,
                              const CString& content, const CString& last) {
  SendString("TTTalk\t" + lineKey + "\t" + channelKey + "\t" + CutAtDeviceMarker(GetMyUserId()) + "\t" + senderName +
             "\t" + TabsToBlanksNoFormFeeds(content) + "\t" + last);
}

void CProcessor::RequestTeamTalk(const CString& channelKey, const CString& partKind, const CString& third,
                                 const CString& serverIndex) {
  CString command = "TTRequest\t" + channelKey + "\t" + partKind + "\t" + third;
  if (!serverIndex.isEmpty()) command += "\t" + serverIndex;
  SendString(command);
}
