#pragma once
// The web services of signing in and of the account, as the development server plays
// them (paths in README.md): the second factor, the web sign-on, the password change,
// the acceptance of terms and the certificate registration. The registration also
// tells the user's sessions its outcome ("GPKIRegistComplete" / "GPKIRegistFail").
#include <QString>
#include <optional>

#include "tools/devserver/http_wire.h"
#include "tools/devserver/session_registry.h"
#include "tools/devserver/user_directory.h"

namespace devserver {

std::optional<HttpResponse> HandleAccountServices(const HttpRequest& request, const QString& dataDir,
                                                  CUserDirectory& directory, CSessionRegistry* registry);

}  // namespace devserver
