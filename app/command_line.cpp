#include "app/command_line.h"

#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/string_cipher.h"
#include "common/text_convert.h"
#include "net/server_database_commands.h"
#include "platform/text_codec.h"

namespace {

bool BeginsWith(const CString& text, const char* keyword) { return text.indexOf(QLatin1String(keyword)) == 0; }

// "contains ... after its first character"
bool ContainsAfterFirst(const CString& text, const char* piece) { return text.indexOf(QLatin1String(piece), 1) >= 0; }

void FillPassportFields(const CString& commandLine, int oneFieldStart, StartKeywords& out) {
  out.hasPassportLogin = true;
  CStringArray fields;
  SplitByChar(commandLine, fields, QLatin1Char(':'));
  if (fields.size() >= 3) {
    out.passportLoginId = fields[1];
    out.passportLoginPassword = fields[2];
  } else if (fields.size() == 2) {
    out.passportLoginId = fields[1];
  } else {
    out.passportLoginId = commandLine.mid(oneFieldStart);
  }
}

void ReadSignOnLink(const CString& commandLine, StartKeywords& out) {
  const int question = commandLine.indexOf('?');
  CString name = question >= 0 ? commandLine.mid(question + 1) : CString();
  const int nameEnd = name.indexOf('=');
  if (nameEnd >= 0) name = name.left(nameEnd);
  // A token link is handed to the main window once it exists.
  if (name == QLatin1String("token")) return;
  CString value = commandLine.mid(commandLine.indexOf('=') + 1);
  const int ampersand = value.indexOf('&', 1);
  if (ampersand >= 0) value = value.left(ampersand);
  out.ssoLinkId = value;
}

// A leading signed decimal number, as the run-time library reads one; 0 otherwise.
std::int64_t LeadingNumber(const CString& text) {
  const CString trimmed = text.trimmed();
  int end = 0;
  if (end < trimmed.size() && (trimmed[end] == '-' || trimmed[end] == '+')) ++end;
  while (end < trimmed.size() && trimmed[end].isDigit()) ++end;
  bool ok = false;
  const std::int64_t value = trimmed.left(end).toLongLong(&ok);
  return ok ? value : 0;
}

CString SeedDecipher(const CString& text) {
  CString plain;
  SeedDecryptString(qv::ToAnsi(text).toStdString(), plain);
  return plain;
}

CString TrimRight(const CString& text) {
  int end = text.size();
  while (end > 0 && text[end - 1].isSpace()) --end;
  return text.left(end);
}

}  // namespace

StartKeywords ParseStartKeywords(const CString& commandLine) {
  StartKeywords out;
  if (!commandLine.isEmpty() && commandLine.contains(QLatin1String("mlp://")) && ContainsAfterFirst(commandLine, "=")) {
    if (commandLine.contains(QLatin1String("mlp://talk/?")) || commandLine.contains(QLatin1String("mlp://message/?"))) {
      out.chatOrNoteLink = true;
    } else if (ContainsAfterFirst(commandLine, "signon")) {
      ReadSignOnLink(commandLine, out);
    }
  } else if (BeginsWith(commandLine, "PASSPORT_AUTOLOGIN")) {
    FillPassportFields(commandLine, 19, out);
  } else if (BeginsWith(commandLine, "SDB_PASSPORT_AUTOLOGIN")) {
    out.sdbResetRequested = 1;
    out.sdbAutoLogin = 1;
    FillPassportFields(commandLine, 23, out);
  } else if (BeginsWith(commandLine, "SDB_RESET")) {
    out.sdbResetRequested = 1;
  }
  return out;
}

void ApplyStoreResetKeyword(const StartKeywords& keywords) {
  if (keywords.sdbResetRequested != 0) SetServerDatabaseFullReload(true);
}

LaunchPayload DecodeLaunchPayload(const CString& commandLine, const CString& marker, int flags, std::int64_t nowMs) {
  LaunchPayload out;
  CString payload = Utf8ToCString(UrlDecodeMultiByte(qv::ToAnsi(commandLine)));
  const int markerAt = marker.isEmpty() ? -1 : payload.indexOf(marker);
  if (markerAt >= 0) {
    payload = payload.mid(markerAt + marker.size());
    if (flags > LAUNCH_PAYLOAD_PLAIN) {
      if (flags & LAUNCH_PAYLOAD_SEED) payload = SeedDecipher(payload);
      if (payload.contains('|')) {
        out.markerLaunch = true;
        CStringArray fields;
        SplitByChar(payload, fields, QLatin1Char('|'));
        const std::int64_t age = nowMs - LeadingNumber(fields.value(1));
        if (age <= -kLaunchStampWindowMs || age >= kLaunchStampWindowMs) {
          out.expired = true;
          return out;
        }
        payload = fields[0];
      }
    }
    CString command = payload;
    CString argument = QString(QChar(kSignOnPasswordMarker));
    if (payload.contains(':')) {
      CStringArray fields;
      SplitByChar(payload, fields, QLatin1Char(':'));
      command = fields[0];
      argument = fields.value(1);
    }
    if (flags & LAUNCH_PAYLOAD_BASE64_ID) command = DecodeStoredValue(TrimRight(command));
    if (command.contains(QLatin1String("EXE_MESSENGER")) || command.contains(QLatin1String("EXIT_MESSENGER"))) {
      payload.clear();
    } else {
      payload = "/arg:" + command + "/arg:" + argument;
    }
  }
  CStringArray items;
  TokenizeString(payload, "/arg:", items, false);
  if (items.size() >= 2) {
    out.pairSet = true;
    out.loginId = items[0];
    out.loginKey = items[1] == QLatin1String(kNoKeyPlaceholder) ? QString(QChar(kSignOnPasswordMarker)) : items[1];
  }
  return out;
}

CString StripLaunchMarker(const CString& commandLine, const CString& marker) {
  if (!marker.isEmpty() && commandLine.startsWith(marker)) return commandLine.mid(marker.size());
  return commandLine;
}
