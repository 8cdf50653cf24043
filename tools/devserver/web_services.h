#pragma once
// The web services the client's HTTP workers call, as the development server plays
// them (paths under one HTTP and one HTTPS listener; see README.md for the table):
// token services, the co-editing document service, a form POST, the web call, the
// quick-menu items, phone-book files and profile pictures. Tokens it hands out are
// remembered, so that later requests must carry one of them as Bearer token.
#include <json/json.h>

#include <QString>
#include <map>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "tools/devserver/http_wire.h"
#include "tools/devserver/user_directory.h"

namespace devserver {

class CWebServices {
 public:
  CWebServices(const QString& dataDir, const CUserDirectory& directory);
  // Reads DIR/web.json and DIR/quickmenu.json when present.
  bool Load(std::string* error);
  HttpResponse Handle(const HttpRequest& request);
  // A further set of routes, asked before the page-not-found answer.
  using ExtraRoutes = std::function<std::optional<HttpResponse>(const HttpRequest&)>;
  void SetExtraRoutes(ExtraRoutes routes);

 private:
  HttpResponse IssueToken(const HttpRequest& request);
  HttpResponse IssuePlainToken();
  HttpResponse IssueCoEditToken(const HttpRequest& request);
  HttpResponse UploadCoEditDocument(const HttpRequest& request);
  HttpResponse OpenCoEditDocument(const HttpRequest& request);
  HttpResponse CheckAccount(const HttpRequest& request);
  HttpResponse PlaceCall(const HttpRequest& request);
  HttpResponse PlaceUcCall(const HttpRequest& request);
  HttpResponse QuickMenuItem(const std::string& name);
  HttpResponse PhoneBookFile(const std::string& name);
  HttpResponse Picture(const HttpRequest& request, const std::string& key);

  std::string NewToken(const char* prefix);
  bool IsWebToken(const std::string& token);
  bool IsCoEditToken(const std::string& token);

  QString dataDir_;
  const CUserDirectory& directory_;
  std::string tokenMessage_;
  std::string coEditServiceToken_ = "veldane-service-token";
  Json::Value quickMenu_{Json::objectValue};
  std::set<std::string> ucDevices_;  // web.json "uc_devices"; else the users' employee numbers

  std::mutex lock_;
  ExtraRoutes extraRoutes_;
  std::set<std::string> webTokens_;
  std::set<std::string> coEditTokens_;
  std::map<std::string, std::string> documents_;  // fileId -> file name
  int nextDocument_ = 1;
};

// A JSON answer (UTF-8, compact).
HttpResponse JsonResponse(int status, const Json::Value& value);
// The page an application server shows for an unknown address.
HttpResponse NotFoundPage();

}  // namespace devserver
