#pragma once
// What the web worker tests share: the development server with its web services
// and one-shot channel, the client's program folders trusting the server's CA, the
// requests the server logged (DIR/http.log), a window that records the workers'
// messages as their real receivers would take them, and a catcher of the links the
// client hands to the desktop (kLinkSchemes; each test file that looks at links
// defines its own catcher, a QObject that its moc step sees).
#include <gtest/gtest.h>
#include <json/json.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "net/http_messages.h"
#include <QStringList>

#include "net/net_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "support/devserver_process.h"
#include "support/program_folders.h"
#include "support/event_pump.h"

namespace webtest {

inline const QStringList kLinkSchemes = {"http", "https", "vd-coedit", "file"};

struct LoggedRequest {
  std::string method;
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;
  QByteArray body;

  std::string Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
      if (QString::fromStdString(key).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) return value;
    }
    return std::string();
  }
  std::vector<std::string> HeaderNames() const {
    std::vector<std::string> names;
    for (const auto& header : headers) names.push_back(header.first);
    return names;
  }
  // The names the client's code gave, in its order: without those the network
  // toolkit adds after them (from "Connection" on, with the Accept-Encoding of the
  // codings it decodes).
  std::vector<std::string> GivenHeaderNames() const {
    std::vector<std::string> names = HeaderNames();
    names.erase(std::find(names.begin(), names.end(), "Connection"), names.end());
    return names;
  }
  // Whether the request asked for gzip and deflate replies (the toolkit names more).
  bool AsksForGzipAndDeflate() const { return Header("Accept-Encoding").find("gzip, deflate") != std::string::npos; }
};

struct Message {
  UINT message = 0;
  WPARAM wParam = 0;
  QString text;    // the heap text or buffer the message carries
  QString second;  // a second text (lParam)
};

// Takes the workers' messages as the chat transcript, the main window, the phone
// dialog, the download dialog and a picture's window would: heap texts are freed,
// buffers copied, WM_CLOSE is recorded (the window stays).
class CWebRecordingWindow : public CWnd {
 public:
  explicit CWebRecordingWindow(bool topLevel = false) {
    if (topLevel) {
      CreateEx(0, "QvWebRecording", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, 0, 0);
    } else {
      CreateEx(0, "QvWebRecording", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
    }
  }
  ~CWebRecordingWindow() override { DestroyWindow(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    Message m{message, wParam, {}, {}};
    switch (message) {
      case UM_TRANSFER_STARTED:
      case UM_TRANSFER_PROGRESS:
        m.text = qv::TakePostedValue<CString>(lParam);
        break;
      case UM_TRANSFER_DONE: {
        const TransferEnd end = qv::TakePostedValue<TransferEnd>(wParam);
        m.text = end.result;
        m.second = end.key;
        break;
      }
      case UM_COEDIT_FAILED:
        m.text = qv::TakePostedValue<CString>(wParam);
        break;
      case UM_NOTICE_TEXT:
        m.text = qv::TakePostedValue<CString>(wParam);
        break;
      case UM_PROFILE_IMAGE_READY:
        m.text = QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam));
        m.second = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
        break;
      case WM_CLOSE:
      case UM_DOWNLOAD_PROGRESS:
      case UM_DOWNLOAD_FINISHED:
        break;
      default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
    messages.push_back(m);
    return 0;
  }

  std::vector<Message> Of(UINT message) const {
    std::vector<Message> found;
    for (const Message& m : messages) {
      if (m.message == message) found.push_back(m);
    }
    return found;
  }

  std::vector<Message> messages;

};

// Pumps the event loop until `done` holds; false when the time ran out.
using qvtest::PumpUntil;

// Lets queued events (a link handed to the desktop, a raised window) happen.
using qvtest::PumpFor;

class WebServerTest : public ::testing::Test {
 protected:
  // Starts the server on a data folder that `prepare` may fill first.
  void StartServer(const std::function<void(const QString& dataDir)>& prepare = {}, const QStringList& args = {}) {
    dataDir_ = folders_.Path("data");
    qvtest::DevServerProcess::WriteSampleData(dataDir_);
    if (prepare) prepare(dataDir_);
    ASSERT_TRUE(server_.Start(dataDir_, args)) << server_.Error().toStdString();
    httpPort_ = server_.ServicePort("http");
    httpsPort_ = server_.ServicePort("https");
    oneShotPort_ = server_.ServicePort("oneshot");
    ASSERT_GT(httpPort_, 0);
    ASSERT_GT(httpsPort_, 0);
    ASSERT_GT(oneShotPort_, 0);
    folders_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
  }

  QString Http() const { return "http://127.0.0.1:" + QString::number(httpPort_); }
  QString Https() const { return "https://127.0.0.1:" + QString::number(httpsPort_); }
  QString DataFile(const QString& name) const { return QDir(dataDir_).filePath(name); }

  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
  }

  std::vector<LoggedRequest> LoggedRequests() const {
    std::vector<LoggedRequest> requests;
    QFile file(DataFile("http.log"));
    if (!file.open(QIODevice::ReadOnly)) return requests;
    for (const QByteArray& line : file.readAll().split('\n')) {
      if (line.isEmpty()) continue;
      Json::Value entry;
      Json::CharReaderBuilder builder;
      std::string error;
      std::istringstream in(line.toStdString());
      if (!Json::parseFromStream(builder, in, &entry, &error)) continue;
      LoggedRequest r;
      r.method = entry["method"].asString();
      r.target = entry["target"].asString();
      for (const Json::Value& pair : entry["headers"]) r.headers.emplace_back(pair[0].asString(), pair[1].asString());
      r.body = entry.isMember("body_base64") ? QByteArray::fromBase64(QByteArray::fromStdString(entry["body_base64"].asString()))
                                             : QByteArray::fromStdString(entry["body"].asString());
      requests.push_back(std::move(r));
    }
    return requests;
  }

  // Waits for the server to have logged `count` requests and returns the last.
  LoggedRequest WaitForRequest(std::size_t count = 1) const {
    std::vector<LoggedRequest> requests;
    PumpUntil([&] {
      requests = LoggedRequests();
      return requests.size() >= count;
    });
    return requests.size() >= count ? requests[count - 1] : LoggedRequest{};
  }

  qvtest::ProgramFolders folders_;
  qvtest::DevServerProcess server_;
  QString dataDir_;
  int httpPort_ = 0;
  int httpsPort_ = 0;
  int oneShotPort_ = 0;
};

}  // namespace webtest
