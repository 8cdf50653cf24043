#include "common/retention_limits.h"

#include <QDate>
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>

#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/site_limits.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "platform/window/modal.h"

namespace {

constexpr std::int64_t kMegabyte = 1048576;
constexpr std::int64_t kSecondsPerDay = 86400;

int Digits(const CString& key, int from, int count) { return key.mid(from, count).toInt(); }

std::int64_t NowSeconds() { return QDateTime::currentSecsSinceEpoch(); }

CString ApplicationName() {
  return ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
}

bool ReadLimitMegabytes(const CString& key, std::int64_t& megabytes) {
  bool number = false;
  megabytes = ReadConfigTable(key).toLongLong(&number);
  return number && megabytes > 0;
}

std::int64_t SumFolder(const CString& folder, CStringArray* paths, bool checkLimit, std::int64_t limitBytes,
                       std::int64_t total, bool& stopped) {
  if (paths != nullptr) *paths << folder;
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir() && !entry.isSymLink()) {
      total = SumFolder(entry.filePath(), paths, checkLimit, limitBytes, total, stopped);
    } else {
      if (!entry.isSymLink()) total += entry.size();
      if (paths != nullptr) *paths << entry.filePath();
    }
    if (stopped || (checkLimit && limitBytes > 0 && total > limitBytes)) {
      stopped = true;
      break;
    }
  }
  return total;
}

}  // namespace

std::int64_t TimeKeyToCTime(const CString& key) {
  if (key.size() < 14) return 0;
  const QDateTime time(QDate(Digits(key, 0, 4), Digits(key, 4, 2), Digits(key, 6, 2)),
                       QTime(Digits(key, 8, 2), Digits(key, 10, 2), Digits(key, 12, 2)), Qt::LocalTime);
  return time.isValid() ? time.toSecsSinceEpoch() : 0;
}

CString FormatFileValidity(const CString& key) {
  const CString keep = ReadConfigTable(QStringLiteral("FILE_KEEPING_DAY"));
  if (keep.isEmpty() || key.size() < 14) return CString();
  const std::int64_t expiry = TimeKeyToCTime(key) + keep.toLongLong() * kSecondsPerDay;
  if (expiry <= NowSeconds()) return QStringLiteral(u"유효기간 만료");
  const QDate day = QDateTime::fromSecsSinceEpoch(expiry).date();
  return QString::asprintf("%02d-%02d", day.month(), day.day()).prepend(QStringLiteral(u"유효기간 ~"));
}

bool ParseDayCount(const CString& text, int& days) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  bool number = false;
  days = text.toInt(&number);
  return number;
}

std::int64_t FileSizeLimitBytes(CString& limitText) {
  if (limitText.isEmpty()) {
    if (qv::SiteLimits().Get(&SiteLimitRules::noDefaultFileSizeLimit)) return -1;
    limitText = QStringLiteral("1024");
  }
  const std::int64_t megabytes = limitText.toLongLong();
  if (megabytes <= 0) return -1;
  return megabytes << 20;
}

std::int64_t AttachmentSizeLimitBytes(CString* limitText) {
  CString limit = ReadConfigTable(QStringLiteral("MAX_FILE_CHAT"));
  if (limit.isEmpty()) limit = ReadConfigTable(QStringLiteral("MAX_FILE"));
  const std::int64_t bytes = FileSizeLimitBytes(limit);
  if (limitText != nullptr) *limitText = limit;
  return bytes;
}

CString AttachmentTooLargeText(const CString& fileName, const CString& limitText) {
  CString text = QStringLiteral(u"[FILENAME] 파일은 크기가 [FILE_LENGTH] MByte를 초과하므로 전송하실 수 없습니다.");
  text.replace(QStringLiteral("[FILENAME]"), fileName);
  text.replace(QStringLiteral("[FILE_LENGTH]"), limitText);
  return text;
}

bool CheckAttachmentSize(const CString& path) {
  const QFileInfo file(path);
  const std::int64_t size = file.exists() ? file.size() : 0;
  CString limitText;
  const std::int64_t limit = AttachmentSizeLimitBytes(&limitText);
  if (limit < 0 || size <= limit) return true;
  MessageBox(CMessengerMgr::GetInstance().GetMainWnd(), AttachmentTooLargeText(file.fileName(), limitText),
             ApplicationName(), MB_OK | MB_ICONERROR);
  return false;
}

std::int64_t SumFolderSize(const CString& folder, CStringArray* paths, bool checkLimit) {
  std::int64_t megabytes = 0;
  const std::int64_t limitBytes = ReadLimitMegabytes(QStringLiteral("MAX_FILE_CLOUD"), megabytes) ? megabytes * kMegabyte : 0;
  bool stopped = false;
  return SumFolder(folder, paths, checkLimit, limitBytes, 0, stopped);
}

bool IsBlockedExtension(const CString& name, const CString& kind, CString* extension) {
  CString list = ReadConfigTable(QStringLiteral("BLOCK_EXT_") + kind);
  if (list.isEmpty()) list = ReadConfigTable(QStringLiteral("BLOCK_EXT"));
  if (list.isEmpty()) return false;
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const CString ext = (dot < 0 ? name : name.mid(dot + 1)).toLower();
  CStringArray blocked;
  SplitString(list.toLower(), blocked, QStringLiteral(","));
  for (const CString& entry : blocked) {
    if (entry != ext) continue;
    if (extension != nullptr) *extension += ext;
    return true;
  }
  return false;
}

int IsSiteListedDept(const CString& code) {
  for (const CString& entry : qv::SiteLimits().Get(&SiteLimitRules::departments))
    if (entry == QLatin1String("ALL_PART") || entry == code) return 1;
  return 0;
}

void ConfirmRestartAfterOffline(const CString& oldStatus, const CString& newStatus) {
  if (oldStatus != QLatin1String("0") || newStatus == QLatin1String("0")) return;
  if (ReadConfigTable(QStringLiteral("USE_OFFLINE_TO_ONLINE_RESTART")) != QLatin1String("Y")) return;
  const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
  ShowConfirmBox(QStringLiteral(u"오프라인시 수신한 대화/쪽지를 받아오기 위한 재시작이 필요합니다.\r\n(확인 버튼 클릭시 재시작)"),
                 main, {QStringLiteral("RESTART"), QStringLiteral("SUBMIT")}, main, CString(), CString(), CString(),
                 RGB(255, 255, 255), 1, RGB(255, 255, 255), 1, 1, 1);
}
