#include "conference/video/video_invitation.h"

#include "net/outgoing_note.h"
#include "net/processor.h"

CString VideoInvitationBody(const CString& roomCode) {
  return roomCode + QLatin1Char('\n') + QStringLiteral(u"화상 회의실 초대");
}

void SendVideoRoomInvitation(const VideoRoomInvitation& invitation) {
  CStringArray pairs;
  for (qsizetype i = 0; i < std::min(invitation.ids.size(), invitation.names.size()); ++i)
    pairs << invitation.ids[i] + QLatin1Char('\\') + invitation.names[i];
  OutgoingNote note;
  note.deliveryIds = invitation.ids.join(QLatin1Char(','));
  note.subject = invitation.roomName;
  note.noteId = invitation.roomCode;
  note.pictureName = invitation.typeCode;
  note.attachments = invitation.record;
  note.receivers = pairs.join(QLatin1Char('/'));
  note.body = VideoInvitationBody(invitation.roomCode);
  CProcessor::GetInstance().SendMessageFromPc(note);
}
