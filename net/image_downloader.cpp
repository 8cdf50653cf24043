#include "net/image_downloader.h"

#include <QFile>

#include <mutex>
#include <vector>

#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "net/http_exchange.h"
#include "net/http_messages.h"
#include "platform/threads.h"
#include "platform/window/window_api.h"

namespace {

constexpr std::size_t kChunkBytes = 2048;
// A picture server is someone else's: a reply without a length, or one that trickles,
// must neither fill the disk nor hold the picture lock that every other picture waits on.
constexpr qint64 kDefaultPictureMaxBytes = 10 * 1024 * 1024;
constexpr int kDefaultPictureTimeoutMs = 30000;

// Client.ini [SETTING] PROFILE_PICTURE_MAX_BYTES, else 10 MiB.
qint64 PictureMaxBytes() {
  bool ok = false;
  const qint64 value = ReadSetting("SETTING", "PROFILE_PICTURE_MAX_BYTES", "Client.ini", "").toLongLong(&ok);
  return ok && value > 0 ? value : kDefaultPictureMaxBytes;
}

// Client.ini [SETTING] PROFILE_PICTURE_TIMEOUT_MS, else 30 s, for the whole exchange.
int PictureTimeoutMs() {
  bool ok = false;
  const int value = ReadSetting("SETTING", "PROFILE_PICTURE_TIMEOUT_MS", "Client.ini", "").toInt(&ok);
  return ok && value > 0 ? value : kDefaultPictureTimeoutMs;
}

std::mutex& PictureDownloadLock() {
  static std::mutex lock;
  return lock;
}

bool HoldsErrorPage(const char* data, std::size_t size) {
  const std::string_view chunk(data, size);
  return chunk.find("Error 404--Not Found") != std::string_view::npos ||
         chunk.find("Error 500--Internal Server") != std::string_view::npos;
}

// A zero-terminated copy of the text in a buffer of `chars` characters (cut to fit).
std::vector<char16_t> FixedBuffer(const CString& text, int chars) {
  std::vector<char16_t> buffer(static_cast<std::size_t>(chars), u'\0');
  const qsizetype length = std::min<qsizetype>(text.size(), chars - 1);
  std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), length, buffer.begin());
  return buffer;
}

void TellWindow(HWND window, const CString& key, const CString& path) {
  if (window == 0 || !IsWindow(window)) return;
  std::vector<char16_t> keyBuffer = FixedBuffer(key, kPictureKeyBufferChars);
  std::vector<char16_t> pathBuffer = FixedBuffer(path, kPicturePathBufferChars);
  SendMessage(window, UM_PROFILE_IMAGE_READY, reinterpret_cast<WPARAM>(keyBuffer.data()),
              reinterpret_cast<LPARAM>(pathBuffer.data()));
}

}  // namespace

CString ShortenPictureKey(const CString& key) {
  if (key.indexOf(QLatin1Char('&'), 1) < 1) return key;
  CStringArray pieces;
  if (SplitByChar(key, pieces, QLatin1Char('&')) < 4) return key;
  return pieces.mid(0, 4).join(QLatin1Char('&'));
}

bool IsSafePictureKey(const CString& key) {
  return !key.isEmpty() && !key.contains(QLatin1Char('/')) && !key.contains(QLatin1Char('\\')) &&
         !key.contains(QLatin1Char(':')) && !key.contains(QLatin1String("..")) && key != QLatin1String(".");
}

CString DefaultProfilePicturePath() { return GetSkinImagePath(QStringLiteral("img_profile50.png")); }

void CUImageDownloader::Start() const {
  qv::StartWorker(QStringLiteral("ImageDownloader"), [fields = *this] { fields.OnRunDownload(); }).Detach();
}

void CUImageDownloader::OnRunDownload() const {
  const CString key = ShortenPictureKey(pictureKey);
  if (!IsSafePictureKey(key)) return TellWindow(window, key, DefaultProfilePicturePath());
  const CString localPath = GetPhotoTempFilePath(key);
  TellWindow(window, key, Download(url, localPath) ? localPath : DefaultProfilePicturePath());
}

bool CUImageDownloader::Download(const CString& pictureUrl, const CString& localPath) const {
  std::lock_guard<std::mutex> hold(PictureDownloadLock());
  qv::net::HttpRequestSpec request;
  request.method = "GET";
  request.url = CStringToUtf8(pictureUrl).toStdString();
  request.totalTimeoutMs = PictureTimeoutMs();
  const qint64 maxBytes = PictureMaxBytes();
  if (!userId.isEmpty()) {
    request.headers.AddIfAbsent("userId", userId.toStdString());
    request.headers.AddIfAbsent("width", "40");
    request.headers.AddIfAbsent("height", "40");
    request.headers.AddIfAbsent("clientType", "PC");
  }
  const QString temporaryPath = localPath + QStringLiteral(".tmp");
  QFile::remove(temporaryPath);
  QFile temporary(temporaryPath);
  bool failed = false;
  qint64 written = 0;
  qv::net::CFixedChunks chunks(kChunkBytes, [&](const char* data, std::size_t size) {
    const qint64 bytes = static_cast<qint64>(size);
    if (written + bytes > maxBytes || HoldsErrorPage(data, size) || temporary.write(data, bytes) != bytes) {
      failed = true;
      return false;
    }
    written += bytes;
    return true;
  });
  const qv::net::HttpOutcome outcome = qv::net::PerformHttp(
      request,
      [&](const qv::net::HttpReplyHead& head) {
        // A text reply is an error page, not a picture; so is any status but 200.
        const bool picture = head.status == 200 && head.headers.Find("Content-Type").find("text") == std::string::npos;
        const bool tooLarge = head.ContentLength() > maxBytes;
        if (!picture || tooLarge || !temporary.open(QIODevice::WriteOnly)) failed = true;
        return !failed;
      },
      [&chunks](const char* data, std::size_t size) { return chunks.Add(data, size); });
  const bool succeeded = outcome.Completed() && !failed && chunks.Finish() && !failed && written > 0;
  temporary.close();
  if (!succeeded) {
    QFile::remove(temporaryPath);
    return false;
  }
  QFile::remove(localPath);
  if (!QFile::rename(temporaryPath, localPath)) {
    QFile::remove(temporaryPath);
    return false;
  }
  return true;
}
