#include "tools/devserver/update_service.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <json/json.h>
#include <memory>

#include "tools/devserver/json_file.h"

namespace devserver {

namespace {

const char kPrefix[] = "/update/";
const QString kPrivateKeyName = QStringLiteral("update_key.pem");
const QString kPublicKeyName = QStringLiteral("update_key.pub.pem");
const QByteArray kDemoNotes = QStringLiteral(u"QuorvexDesk 업데이트 1.0.0\n개발 서버가 보낸 첫 업데이트입니다.\n").toUtf8();

using KeyPointer = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using BioPointer = std::unique_ptr<BIO, decltype(&BIO_free)>;

QByteArray BioBytes(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return QByteArray(data, static_cast<qsizetype>(size));
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) return false;
  return QFile::setPermissions(path, permissions);
}

bool MakeKeyPair(const QDir& dir) {
  KeyPointer key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free);
  BioPointer privateBio(BIO_new(BIO_s_mem()), &BIO_free);
  BioPointer publicBio(BIO_new(BIO_s_mem()), &BIO_free);
  if (!key || !privateBio || !publicBio ||
      PEM_write_bio_PrivateKey(privateBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
      PEM_write_bio_PUBKEY(publicBio.get(), key.get()) != 1) {
    return false;
  }
  return WriteFileBytes(dir.filePath(kPrivateKeyName), BioBytes(privateBio.get()),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
         WriteFileBytes(dir.filePath(kPublicKeyName), BioBytes(publicBio.get()),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
}

void SeedDemoUpdate(const QDir& dir) {
  if (!dir.mkpath(QStringLiteral("update/files"))) return;
  WriteFileBytes(dir.filePath(QStringLiteral("update/files/UpdateNotes.txt")), kDemoNotes,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QByteArray url = "$HTTP/update/files/UpdateNotes.txt";
  const QByteArray digest = QCryptographicHash::hash(kDemoNotes, QCryptographicHash::Sha256).toHex();
  const QByteArray list = "# The demo's update: release notes beside the programs.\n"
                          "download:" + url + "\t.\t1.0.0\n"
                          "#sha256:" + digest + "\t" + url + "\n";
  WriteFileBytes(dir.filePath(QStringLiteral("update/list.txt")), list, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray Sign(const QDir& dir, const QByteArray& bytes) {
  QFile file(dir.filePath(kPrivateKeyName));
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  const QByteArray pem = file.readAll();
  BioPointer bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())), &BIO_free);
  KeyPointer key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return QByteArray();
  size_t size = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  if (EVP_DigestSign(context.get(), nullptr, &size, data, static_cast<size_t>(bytes.size())) != 1) return QByteArray();
  QByteArray signature(static_cast<qsizetype>(size), '\0');
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, data,
                     static_cast<size_t>(bytes.size())) != 1) {
    return QByteArray();
  }
  return signature.left(static_cast<qsizetype>(size));
}

bool IsServablePath(const QString& relative) {
  if (relative.isEmpty() || relative.contains(QLatin1Char('\\'))) return false;
  for (const QString& segment : relative.split(QLatin1Char('/'))) {
    if (segment.isEmpty() || segment.startsWith(QLatin1Char('.'))) return false;
  }
  return true;
}

std::string UpdateMode(const QDir& dir) {
  const QString path = dir.filePath(QStringLiteral("settings.json"));
  Json::Value root;
  if (!QFile::exists(path) || !ReadJsonFile(path, root, nullptr) || !root.isObject()) return std::string();
  const Json::Value& mode = root["update_mode"];
  return mode.isString() ? mode.asString() : std::string();
}

HttpResponse NotFound() {
  HttpResponse response;
  response.status = 404;
  response.body = "not found";
  return response;
}

HttpResponse SignedList(const QDir& dir, const QString& path, const HttpRequest& request) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return NotFound();
  QByteArray list = file.readAll();
  list.replace("$HTTP", "http://" + QByteArray::fromStdString(request.Header("Host")));
  if (!list.isEmpty() && !list.endsWith('\n')) list += '\n';
  const QByteArray signature = Sign(dir, list);
  HttpResponse response;
  if (signature.isEmpty()) {
    response.status = 500;
    response.body = "the list cannot be signed";
    return response;
  }
  response.body = (list + "#signature:" + signature.toBase64() + "\n").toStdString();
  return response;
}

HttpResponse SpoiledFile(const std::string& mode, const QString& path) {
  HttpResponse response;
  response.contentType = "application/octet-stream";
  if (mode == "404") return NotFound();
  if (mode == "no_length") {
    response.bodyFile = path;
    response.noLength = true;
    return response;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return NotFound();
  const QByteArray bytes = file.readAll();
  response.body = bytes.left(bytes.size() / 2).toStdString();
  response.noLength = true;
  response.headers.emplace_back("Content-Length", std::to_string(bytes.size()));
  response.holdOpen = mode == "hold";
  return response;
}

}  // namespace

bool PrepareUpdateFolder(const QString& dataDir, std::string* error) {
  const QDir dir(dataDir);
  if (!QFile::exists(dir.filePath(kPrivateKeyName)) && !MakeKeyPair(dir)) {
    if (error != nullptr) *error = "cannot make the update signing key";
    return false;
  }
  if (!dir.exists(QStringLiteral("update"))) SeedDemoUpdate(dir);
  return true;
}

std::optional<HttpResponse> ServeUpdateRequest(const HttpRequest& request, const QString& dataDir) {
  if (request.path.rfind(kPrefix, 0) != 0) return std::nullopt;
  const QString relative = QString::fromStdString(request.path.substr(sizeof(kPrefix) - 1));
  const QDir dir(dataDir);
  const QString path = dir.filePath(QStringLiteral("update/") + relative);
  if (request.method != "GET" || !IsServablePath(relative) || !QFileInfo(path).isFile()) return NotFound();
  if (relative == QLatin1String("list.txt")) return SignedList(dir, path, request);
  const std::string mode = UpdateMode(dir);
  if (!mode.empty()) return SpoiledFile(mode, path);
  HttpResponse response;
  response.contentType = "application/octet-stream";
  response.bodyFile = path;
  return response;
}

}  // namespace devserver
