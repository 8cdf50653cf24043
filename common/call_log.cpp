#include "common/call_log.h"

#include <QDateTime>
#include <QFile>
#include <mutex>

#include "common/user_folders.h"
#include "platform/text_codec.h"

CString CallingLogPath() { return GetUserDataFilePath("CallingLog.txt"); }

void WriteCallingLog(const CString& text) {
  // Call events arrive on the receive thread only, but the file is opened per
  // entry, so a lock keeps two writers from interleaving all the same.
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  QFile file(CallingLogPath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);  // callers' numbers
  const CString entry = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                        QLatin1Char('/') + text + QStringLiteral("\r\n");
  file.write(qv::ToUtf8(entry));
}
