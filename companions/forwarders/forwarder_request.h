#pragma once
// The request a desktop shortcut's forwarder hands the running client. Its command
// line is key=value pairs joined by "&" (at least one "&", not the first character):
// a piece without "=", or beginning with it, is skipped; the first "=" splits key and
// value, both trimmed; keys and types compare case-sensitively; a later pair wins;
// nothing is decoded. Each program builds its one text from its own keys, and the
// type alone picks the code:
//   QuorvexUser, QuorvexPart  id TAB name
//   QuorvexCloud              its working folder TAB path TAB fileType
//   QuorvexTalk               roomId
// user 1159, part 1160, group 1161, talk 1168, and cloud 1288 in QuorvexCloud only.
#include "platform/win_types.h"

enum class ForwarderKind { kUser, kPart, kCloud, kTalk };

struct ForwarderRequest {
  bool send = false;
  UINT_PTR code = 0;
  CString text;
};

ForwarderRequest ParseForwarderRequest(ForwarderKind kind, const CString& commandLine, const CString& folder);
