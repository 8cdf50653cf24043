#pragma once
// Web-page tests against the development server: the web engine runs without its
// sandbox, the organisation's page secret is installed, one server serves the suite
// with its certificate trusted, and its log of web requests is read back.
#include <json/json.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <sstream>
#include <string>
#include <vector>

#include "common/settings_reader.h"
#include "support/devserver_process.h"
#include "support/skin_store_suite.h"

namespace qvtest {

class WebPageServerSuite : public SkinStoreSuite {
 protected:
  static void SetUpTestSuite() {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    SkinStoreSuite::SetUpTestSuite();
    folders_->Installed("Client.ini", "SETTING", "WEB_PAGE_SECRET", "bkosmx&$13?");
    server_ = new DevServerProcess();
    dataDir_ = folders_->Path("data");
    DevServerProcess::WriteSampleData(dataDir_);
    ASSERT_TRUE(server_->Start(dataDir_)) << server_->Error().toStdString();
    folders_->Installed("Client.ini", "SETTING", "CA_FILE", server_->CaFile());
    ClearIniValueCache();
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    SkinStoreSuite::TearDownTestSuite();
  }
  // The Authorization header of each logged request to the path, "-" when it had none.
  static std::vector<std::string> Authorizations(const std::string& path) {
    std::vector<std::string> found;
    QFile file(QDir(dataDir_).filePath("http.log"));
    if (!file.open(QIODevice::ReadOnly)) return found;
    for (const QByteArray& line : file.readAll().split('\n')) {
      Json::Value entry;
      std::istringstream in(line.toStdString());
      if (line.isEmpty() || !Json::parseFromStream(Json::CharReaderBuilder(), in, &entry, nullptr)) continue;
      if (entry["target"].asString().rfind(path, 0) != 0) continue;
      std::string authorization = "-";
      for (const Json::Value& pair : entry["headers"])
        if (QString::fromStdString(pair[0].asString()).compare("Authorization", Qt::CaseInsensitive) == 0)
          authorization = pair[1].asString();
      found.push_back(authorization);
    }
    return found;
  }
  static QString Address(const char* scheme, const char* path) {
    return QString("%1://127.0.0.1:%2%3").arg(scheme).arg(server_->ServicePort(scheme)).arg(path);
  }

  static inline DevServerProcess* server_ = nullptr;
  static inline QString dataDir_;
};

}  // namespace qvtest
