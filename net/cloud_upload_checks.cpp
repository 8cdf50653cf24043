#include "net/cloud_upload_checks.h"

#include "common/date_display.h"
#include "common/settings_reader.h"

namespace {

constexpr std::uint64_t kMegabyte = 1048576;

CString TooLargeText(const CString& megabytes) {
  CString text = QStringLiteral("해당 파일은 크기가 [FILE_LENGTH] MByte를 초과하므로 업로드하실 수 없습니다.");
  return text.replace(QStringLiteral("[FILE_LENGTH]"), megabytes);
}

CString NoRoomText(const CloudQuota& box, std::uint64_t size) {
  const std::uint64_t remaining = box.used > box.total ? 0 : box.total - box.used;
  CString text = QStringLiteral(
      "허용된 공간이 부족합니다.\n● 전체 공간 : [TOTAL_LENGTH]\n● 남은 공간 : [REMAINING_SIZE]\n● 파일 크기 : "
      "[FILE_LENGTH]");
  text.replace(QStringLiteral("[TOTAL_LENGTH]"), FormatFileSize(QString::number(box.total)));
  text.replace(QStringLiteral("[REMAINING_SIZE]"), FormatFileSize(QString::number(remaining)));
  return text.replace(QStringLiteral("[FILE_LENGTH]"), FormatFileSize(QString::number(size)));
}

bool LockOn(const CString& key, const CString& fallback) {
  return ReadSetting(QStringLiteral("CLOUD"), key, QStringLiteral("Client.ini"), fallback) == QLatin1String("Y");
}

bool Overflows(const CloudQuota& box, std::uint64_t size) { return box.used + size > box.total; }

}  // namespace

CString CloudUploadRefusal(const CString& targetFolder, std::uint64_t size, const CloudQuota& department) {
  const CString limit = ReadConfigTable(QStringLiteral("MAX_FILE_CLOUD"));
  const std::uint64_t megabytes = limit.trimmed().toULongLong();
  if (megabytes > 0 && size > megabytes * kMegabyte) return TooLargeText(limit);
  if (targetFolder.contains(QStringLiteral("USER_"))) {
    const CloudQuota own = GetCloudQuota();
    if (LockOn(QStringLiteral("USE_FILE_LOCK"), QStringLiteral("Y")) && Overflows(own, size))
      return NoRoomText(own, size);
  } else if (targetFolder.contains(QStringLiteral("DEPT_"))) {
    if (LockOn(QStringLiteral("USE_FILE_LOCK_DEPT"), QStringLiteral("N")) && Overflows(department, size))
      return NoRoomText(department, size);
  }
  return CString();
}
