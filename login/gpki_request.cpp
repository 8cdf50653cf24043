#include "login/gpki_request.h"

#include <QFile>
#include <QUrl>
#include <cstdlib>
#include <thread>

#include "common/base64.h"
#include "common/debug_log.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "login/change_password_dialog.h"
#include "login/login_module.h"
#include "net/http_exchange.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

GpkiModuleEntries FindGpkiModuleEntries() {
  LoginModule& module = LoginModule::Instance();
  if (!module.IsLoaded()) module.Load(ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", CString()));
  GpkiModuleEntries entries;
  entries.GetGpkiList = module.FindAs<qv::login_module::GetGpkiListFn>("GetGpkiList");
  entries.GetGpkiCertPath = module.FindAs<qv::login_module::GetGpkiPathFn>("GetGpkiCertPath");
  entries.GetGpkiKeyPath = module.FindAs<qv::login_module::GetGpkiPathFn>("GetGpkiKeyPath");
  return entries;
}

void* AllocateGpkiMemory(std::size_t bytes) { return std::calloc(1, bytes); }

void FreeGpkiData(GPKIData* record) {
  if (record == nullptr) return;
  std::free(record->displayText);
  std::free(record);
}

std::string EncodeInSixteenByteBlocks(const QByteArray& bytes) {
  std::string text;
  text.reserve((bytes.size() / 16 + 1) * 24);
  for (qsizetype at = 0; at < bytes.size(); at += 16) {
    const qsizetype piece = std::min<qsizetype>(16, bytes.size() - at);
    CBase64::EncodeAppend(bytes.constData() + at, static_cast<std::size_t>(piece), text);
  }
  return text;
}

std::string EncodeFileInBlocks(const CString& path) {
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::string();
  return EncodeInSixteenByteBlocks(file.readAll());
}

std::string GpkiRegistrationBody(const std::string& keyText, const std::string& certificateText,
                                 const CString& password, const CString& userId) {
  const auto encoded = [](const QByteArray& utf8) { return UrlEncodeMultiByte(utf8).toStdString(); };
  return "b64Key=" + encoded(QByteArray::fromStdString(keyText)) +
         "&b64Cert=" + encoded(QByteArray::fromStdString(certificateText)) + "&password=" + encoded(password.toUtf8()) +
         "&userId=" + encoded(userId.toUtf8());
}

bool IsAcceptedGpkiAddress(const CString& address) {
  const QUrl url(address, QUrl::StrictMode);
  return url.isValid() && url.scheme().compare("https", Qt::CaseInsensitive) == 0 && !url.host().isEmpty();
}

namespace {

void PostAnswer(HWND window, WPARAM answered, const CString& text) {
  qv::PostOwnedInLParam(window, UM_HTTP_RESULT, answered, std::make_unique<CString>(text));
}

void RunGpkiRegistration(const GpkiRequest& request) {
  if (!IsAcceptedGpkiAddress(request.address)) {
    DebugLog("certificate registration: the service address is not https; nothing sent\n");
    PostAnswer(request.window, 0, QStringLiteral("refused"));
    return;
  }
  const std::string address = request.address.toStdString();
  const std::string body = GpkiRegistrationBody(request.key, request.certificate, request.password, request.userId);
  qv::net::HttpRequestSpec spec =
      qv::net::MakeLegacyPost(address, body, QUrl(request.address).host().toStdString());
  spec.headers.AddIfAbsent("Content-Type", "application/x-www-form-urlencoded");
  spec.totalTimeoutMs = 30000;
  std::string reply;
  const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(spec, reply);
  if (!outcome.Completed()) {
    PostAnswer(request.window, 0, QString::fromStdString(outcome.error));
    return;
  }
  PostAnswer(request.window, 1, QString::fromUtf8(reply.data(), static_cast<qsizetype>(reply.size())));
}

}  // namespace

void StartGpkiRegistration(GpkiRequest request) {
  std::thread([request = std::move(request)] { RunGpkiRegistration(request); }).detach();
}
