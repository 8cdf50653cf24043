#pragma once
// The web services behind the client's links, as the development server plays them
// (one file each; the paths are in README.md): the single sign-on check and entry,
// the co-editing document service, the SITE73 token and SITE22 key services, the
// mail, SMS, portal and approval pages, and room pictures made of members' photos.
#include <QString>
#include <json/json.h>
#include <optional>
#include <string>

#include "tools/devserver/http_wire.h"
#include "tools/devserver/user_directory.h"

namespace devserver {

// The answer of one of these services, or nothing when the path is none of theirs.
std::optional<HttpResponse> HandleLinkServices(const HttpRequest& request, const QString& dataDir,
                                               const CUserDirectory& directory);

// {"status":"success","data":token} for a known "userId", else
// {"status":"failure","failureCause":...}.
HttpResponse AnswerSsoCheck(const HttpRequest& request, const CUserDirectory& directory);
// {"result":"success","downUrl","endDate","fileList"} from the posted file list, or
// an "errorCode".
HttpResponse AnswerCowrixRequest(const HttpRequest& request, const CUserDirectory& directory);
// {"token"} for a known "userId", else {"errorCode","errorMessage"}.
HttpResponse AnswerSite73Token(const HttpRequest& request, const CUserDirectory& directory);
// XML whose ndata/info holds the key in CDATA.
HttpResponse AnswerSite22Key(const HttpRequest& request, const CUserDirectory& directory);
// The video service's one-time key: {"generateKey"} for a known "identity" (Base64 of a
// user's employee number or id), an empty body otherwise.
HttpResponse AnswerVideoKey(const HttpRequest& request, const CUserDirectory& directory);
// A small HTML page that names the page and the request (method, target, body).
// A page whose script defines SetIdPw, SingleSignOn and Echo; each call is reported by
// a request to /web/called?name=NAME&count=N (never the values). "popup" also opens
// a window of /web/desk with window.open.
HttpResponse AnswerScriptedPage(const std::string& name, const HttpRequest& request);
HttpResponse AnswerNamedPage(const std::string& name, const HttpRequest& request);
HttpResponse AnswerApprovalPage(const HttpRequest& request);
HttpResponse AnswerVideoJoinPage(const HttpRequest& request);
// "/[w:h]a&b.jpg": a w x h JPEG of the members' photos (DIR/photos/<id>.jpg or .png,
// a grey tile for a member without one).
HttpResponse AnswerRoomPicture(const std::string& spec, const QString& dataDir);

// The organisation chart's group-link requests: {"RESULTMESSAGE"} (gzip when accepted).
HttpResponse AnswerUrlRequest(const HttpRequest& request, const QString& dataDir);

// The choice of system notifications: "/notify/list" and "/notify/submit" (gzip when
// accepted).
HttpResponse AnswerNotifyChoices(const HttpRequest& request, const QString& dataDir);

// Shared by the services above.
HttpResponse LinkJsonAnswer(int status, const Json::Value& value);
HttpResponse LinkTextAnswer(int status, const std::string& body, const std::string& type);
// The request's field from its query, else its form body.
std::string LinkField(const HttpRequest& request, const std::string& name);

}  // namespace devserver
