#include "common/meetcast_program.h"

#include "common/debug_log.h"
#include "common/outside_program_windows.h"
#include "common/user_folders.h"

namespace meetcast {

namespace {

struct Kind {
  const char* type;
  const char* word;
};
constexpr Kind kKinds[] = {
    {"1", "unicast"}, {"2", "multicast2"}, {"4", "multicast4"}, {"6", "multicast6"}, {"30", "talkingclub"}};

bool NeedsEncoding(QChar c) {
  static const QString marks = QStringLiteral("%&=?#+");
  return marks.contains(c) || c.category() == QChar::Other_Control;
}

CString Head(const RoomArgument& room) {
  return QStringLiteral("mcu://%1?roomCode=%2&roomName=%3&userId=%4&userName=%5&record=%6")
      .arg(KindWordOfType(room.typeCode), EncodeValue(room.roomCode), EncodeValue(room.roomName),
           EncodeValue(room.userId), EncodeValue(room.userName), EncodeValue(room.record));
}

}  // namespace

CString KindWordOfType(const CString& typeCode) {
  for (const Kind& kind : kKinds)
    if (typeCode == QLatin1String(kind.type)) return QString::fromLatin1(kind.word);
  return CString();
}

CString TypeOfKindWord(const CString& kindWord) {
  for (const Kind& kind : kKinds)
    if (kindWord == QLatin1String(kind.word)) return QString::fromLatin1(kind.type);
  return CString();
}

CString EncodeValue(const CString& value) {
  CString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value.at(i);
    if (!NeedsEncoding(c)) {
      out += c;
      continue;
    }
    for (const char byte : CString(c).toUtf8())
      out += QLatin1Char('%') + QStringLiteral("%1").arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0')).toUpper();
  }
  return out;
}

CString DecodeValue(const CString& value) {
  return QString::fromUtf8(QByteArray::fromPercentEncoding(value.toUtf8()));
}

CString EnterRoomArgument(const RoomArgument& room) { return Head(room) + QStringLiteral("&presenter=N"); }

CString CreateRoomArgument(const RoomArgument& room, bool isPublic) {
  CString argument = Head(room) + QStringLiteral("&public=") + (isPublic ? "Y" : "N");
  if (room.typeCode == QLatin1String("1")) argument += QStringLiteral("&presenter=Y");
  return argument;
}

bool ParseRoomArgument(const CString& argument, RoomArgument& room) {
  const QLatin1String scheme("mcu://");
  if (!argument.startsWith(scheme)) return false;
  const qsizetype mark = argument.indexOf(QLatin1Char('?'));
  if (mark < 0) return false;
  room = RoomArgument();
  room.typeCode = TypeOfKindWord(argument.mid(scheme.size(), mark - scheme.size()));
  for (const CString& pair : argument.mid(mark + 1).split(QLatin1Char('&'))) {
    const qsizetype equals = pair.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    const CString key = pair.left(equals);
    const CString value = DecodeValue(pair.mid(equals + 1));
    if (key == QLatin1String("roomCode")) room.roomCode = value;
    else if (key == QLatin1String("roomName")) room.roomName = value;
    else if (key == QLatin1String("userId")) room.userId = value;
    else if (key == QLatin1String("userName")) room.userName = value;
    else if (key == QLatin1String("record")) room.record = value;
  }
  return true;
}

CString InvitationPayload(const RoomArgument& room, const CStringArray& invitees) {
  CStringArray fields{room.roomCode, room.roomName, room.typeCode, room.record};
  fields << invitees;
  return fields.join(QLatin1Char('\t'));
}

CString ProgramPath() { return GetProgramFolder() + QString::fromLatin1(kProgramFile); }
CString WorkingFolder() { return GetProgramFolder() + QString::fromLatin1(kProgramFolder); }

bool StartMeetcast(const CString& argument) {
  WriteDebugLog(argument);
  if (outside::StartOutsideProgram(ProgramPath(), {argument}, WorkingFolder())) return true;
  WriteDebugLog(QStringLiteral("video program not started: ") + ProgramPath());
  return false;
}

}  // namespace meetcast
