// The organisation's web pages the client opens (mail, SMS, portal, approval, the
// sign-on entry): each a small HTML page naming itself and the request it got.
#include <QString>

#include "tools/devserver/link_services.h"

namespace devserver {

namespace {

std::string Escaped(const std::string& text) {
  return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

}  // namespace

HttpResponse AnswerNamedPage(const std::string& name, const HttpRequest& request) {
  const std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + Escaped(name) +
                           "</title></head><body><h1 id=\"page\">" + Escaped(name) + "</h1><p id=\"request\">" +
                           Escaped(request.method + " " + request.target) + "</p><pre id=\"body\">" +
                           Escaped(request.body) + "</pre></body></html>";
  return LinkTextAnswer(200, page, "text/html; charset=utf-8");
}

HttpResponse AnswerScriptedPage(const std::string& name, const HttpRequest& request) {
  const std::string script =
      "function report(name, count) {"
      " var r = new XMLHttpRequest(); r.open('GET', '/web/called?name=' + name + '&count=' + count); r.send(); }"
      "function SetIdPw(id, pw) { report('SetIdPw', arguments.length); return 'set'; }"
      "function SingleSignOn() { report('SingleSignOn', arguments.length); return 'signed'; }"
      "function Echo() { report('Echo', arguments.length); return Array.prototype.join.call(arguments, '|'); }"
      "function openPopup() { window.open('/web/desk?from=popup', '_blank'); }";
  const std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + Escaped(name) +
                           "</title><script>" + script + "</script></head><body><h1 id=\"page\">" + Escaped(name) +
                           "</h1><p id=\"request\">" + Escaped(request.method + " " + request.target) +
                           "</p></body></html>";
  return LinkTextAnswer(200, page, "text/html; charset=utf-8");
}

// The approval page: its sign-on and drop functions report each call with its one
// argument's text (ids, names and file paths, never a secret).
HttpResponse AnswerApprovalPage(const HttpRequest& request) {
  const std::string script =
      "function report(name, text) {"
      " var r = new XMLHttpRequest();"
      " r.open('GET', '/web/called?name=' + name + '&count=1&text=' + encodeURIComponent(text)); r.send(); }"
      "function SingleSignOn(id) { report('SingleSignOn', id); return 'signed'; }"
      "function UserDrop(lines) { report('UserDrop', lines); }"
      "function OrganizationDrop(lines) { report('OrganizationDrop', lines); }"
      "function FileDrop(lines) { report('FileDrop', lines); }";
  const std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>approval</title><script>" +
                           script + "</script></head><body style=\"font-family: sans-serif\"><h1 id=\"page\">"
                           "approval</h1><p id=\"request\">" + Escaped(request.method + " " + request.target) +
                           "</p><p>Drop users, groups or files here.</p></body></html>";
  return LinkTextAnswer(200, page, "text/html; charset=utf-8");
}

// The video-meeting page the chat input keeps hidden: OpenJoin(id, name, subject)
// answers "success", a TAB and the invitation line, or with "fail=1" in the query
// "fail", a TAB and the notice of a meeting service not ready.
HttpResponse AnswerVideoJoinPage(const HttpRequest& request) {
  const bool fails = request.QueryFields().count("fail") != 0 && request.QueryFields().at("fail") == "1";
  const std::string script =
      std::string("var failing = ") + (fails ? "true" : "false") + ";"
      "function OpenJoin(id, name, subject) {"
      " if (failing) return 'fail\t\uC900\uBE44\uC911\uC785\uB2C8\uB2E4.';"
      " var link = location.origin + '/pages/video_room?host=' + encodeURIComponent(id);"
      " var about = subject ? ' [' + subject + ']' : '';"
      " return 'success\t' + name + '\uB2D8\uC774 \uD654\uC0C1\uD68C\uC758\uC5D0 \uCD08\uB300\uD588\uC2B5\uB2C8\uB2E4.'"
      " + about + ' ' + link; }";
  const std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>video_join</title><script>" +
                           script + "</script></head><body><h1 id=\"page\">video_join</h1></body></html>";
  return LinkTextAnswer(200, page, "text/html; charset=utf-8");
}

}  // namespace devserver
