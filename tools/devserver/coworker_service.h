#pragma once
// The organisation's co-worker web service: the name and e-mail look-ups
// (/dodazo/name, /dodazo/email) over DIR/coworkers.json ({"coworkers": [...]}, each
// entry with name, company, phone, visiblephone, email, agreement and promise),
// answering {"result", "message", "list"} ("nothing" and a message when nobody
// matches), and the registration (/dodazo/submit), which appends the entry with the
// documents the file server holds under its attach key and answers "success", or
// "fail" with the reason (a known e-mail, a missing name or e-mail).
#include <QString>

#include "tools/devserver/http_wire.h"

namespace devserver {

// True when the request is one of these services; the answer is then in `response`.
bool AnswerCoworkerService(const HttpRequest& request, const QString& dataDir, HttpResponse& response);

}  // namespace devserver
