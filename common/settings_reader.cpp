#include "common/settings_reader.h"

#include "common/upward_hooks.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <algorithm>

#include "common/base64.h"
#include "common/database_files_aside.h"
#include "common/debug_log.h"
#include "common/guarded_value.h"
#include "common/site_code.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "platform/path_util.h"
#include "platform/profile_file.h"
#include "platform/text_codec.h"

namespace {

const CString kNullMark = QStringLiteral("[NULL]");
const CString kHiddenMark = QStringLiteral("[H]");
const CString kDisabledMark = QStringLiteral("[D]");
const CString kSettingIni = QStringLiteral("Setting.ini");

// Values resolved from the INI files, mark included, keyed by file/section/key as
// the caller spelled them. Several threads read settings, so the map is guarded;
// file reads happen outside the lock.
using IniValues = QHash<CString, CString>;

qv::CGuardedValue<IniValues>& Cache() {
  static qv::CGuardedValue<IniValues> cache;
  return cache;
}

bool CacheLookup(const CString& key, CString& value) {
  return Cache().With([&](const IniValues& values) {
    auto it = values.constFind(key);
    if (it == values.constEnd()) return false;
    value = it.value();
    return true;
  });
}

void CacheStore(const CString& key, const CString& value) {
  Cache().With([&](IniValues& values) { values.insert(key, value); });
}

qv::CGuardedValue<ConfigTableAccess>& ConfigHook() {
  static qv::CGuardedValue<ConfigTableAccess> access;
  return access;
}

ConfigTableAccess CurrentConfigAccess() { return ConfigHook().Get(); }

CString UserCopyPath(const CString& fileName) { return GetUserDataFilePath(fileName); }

// Whether the file ends, without a line end, in the line "VERSION=<value>": a write
// that stopped inside it.
bool EndsInsideVersionLine(const CString& path, const CString& value) {
  QFile file(qv::NativePath(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r')) return false;
  const qsizetype lineStart = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1;
  const QByteArray line = bytes.mid(lineStart);
  const qsizetype equals = line.indexOf('=');
  if (equals < 0 || line.left(equals).trimmed().compare("VERSION", Qt::CaseInsensitive) != 0) return false;
  return QString::fromUtf8(line.mid(equals + 1)).trimmed() == value;
}

bool IsUserValue(DWORD copied, const CString& text) { return copied > 0 && text != kNullMark; }

bool StartsWithMark(const CString& text) {
  return text.startsWith(kHiddenMark) || text.startsWith(kDisabledMark);
}

// Made in one allocation: the key is built for every cached read, and some are read
// once for each user of a loading organisation.
CString IniCacheKey(const CString& fileName, const CString& section, const CString& key) {
  CString cacheKey;
  cacheKey.reserve(fileName.size() + section.size() + key.size() + 2);
  cacheKey.append(fileName).append(QLatin1Char('/')).append(section).append(QLatin1Char('/')).append(key);
  return cacheKey;
}

// The resolution of one INI value over the user's copy and the installed file.
CString ResolveIniValue(const CString& section, const CString& key, const CString& fileName,
                        const CString& defaultValue, bool& fromFile) {
  CString userValue;
  const DWORD userCopied = ReadProfileText(UserCopyPath(fileName), section, key, kNullMark, userValue);
  CString installed;
  const DWORD installedCopied =
      ReadProfileText(GetInstalledFilePath(fileName), section, key, defaultValue, installed);
  if (IsUserValue(userCopied, userValue)) {
    fromFile = true;
    if (installedCopied > 0 && StartsWithMark(installed)) return installed;
    return userValue;
  }
  // Whether the installed file gave the value: read again with the sentinel, so that a
  // default (which the read above copies) never counts as found, nor a present empty
  // value, which is answered with the default as well.
  CString probe;
  ReadProfileText(GetInstalledFilePath(fileName), section, key, kNullMark, probe);
  fromFile = !probe.isEmpty() && probe != kNullMark;
  return installedCopied > 0 ? installed : defaultValue;
}

}  // namespace

DWORD ReadProfileText(const CString& filePath, const CString& section, const CString& key,
                      const CString& defaultValue, CString& out, DWORD bufferChars) {
  out.clear();
  return GetPrivateProfileString(section, key, defaultValue, out, bufferChars, filePath);
}

CString GetInstalledClientIniPath() { return GetProgramFolder() + QStringLiteral("Client.ini"); }

CString GetInstalledFilePath(const CString& fileName) { return GetProgramFolder() + qv::NativePath(fileName); }

CString ReadInstalledClientIni(const CString& section, const CString& key, const CString& defaultValue) {
  CString value;
  if (ReadProfileText(GetInstalledClientIniPath(), section, key, defaultValue, value) > 0) return value;
  return defaultValue;
}

CString ReadSetting(const CString& section, const CString& key, const CString& fileName,
                    const CString& defaultValue) {
  CString value;
  if (!fileName.isEmpty()) {
    ReadProfileText(GetInstalledFilePath(fileName), section, key, CString(), value);
    return value.isEmpty() ? defaultValue : value;
  }
  value = ReadConfigTable(section + QLatin1Char('/') + key, kNullMark);
  if (value != kNullMark && !value.isEmpty()) return value;
  if (IsUserValue(ReadProfileText(UserCopyPath(kSettingIni), section, key, kNullMark, value), value)) return value;
  if (ReadProfileText(GetInstalledFilePath(kSettingIni), section, key, defaultValue, value) > 0) return value;
  return defaultValue;
}

CString ReadIniCachedEx(const CString& section, const CString& key, const CString& fileName, int& found,
                        const CString& defaultValue, bool keepMarks, bool useCache) {
  const CString cacheKey = IniCacheKey(fileName, section, key);
  CString result;
  if (!(useCache && CacheLookup(cacheKey, result))) {
    bool fromFile = false;
    result = ResolveIniValue(section, key, fileName, defaultValue, fromFile);
    found = fromFile ? 1 : 0;
    if (useCache) CacheStore(cacheKey, result);
  }
  return keepMarks ? result : StripSettingMarks(result);
}

CString ReadIniCached(const CString& section, const CString& key, const CString& fileName,
                      const CString& defaultValue, bool keepMarks, bool useCache) {
  int found = 0;
  return ReadIniCachedEx(section, key, fileName, found, defaultValue, keepMarks, useCache);
}

CString ReadConfigThenIni(const CString& configKey, const CString& fileName, const CString& section,
                          const CString& key, const CString& defaultValue) {
  const CString value = ReadConfigTable(configKey, CString());
  if (!value.isEmpty()) return value;
  return ReadIniCached(section, key, fileName, defaultValue, false, true);
}

void WriteSetting(const CString& section, const CString& key, const CString& value) {
  if (section == QLatin1String("BASE") && (key == QLatin1String("FONT") || key == QLatin1String("FONT_SIZE"))) {
    WriteUserIni(section, key, value, kSettingIni);
    return;
  }
  WriteConfigTable(section + QLatin1Char('/') + key, value);
}

void WriteUserIni(const CString& section, const CString& key, const CString& value, const CString& fileName) {
  WritePrivateProfileString(section, key, value, UserCopyPath(fileName));
  CacheStore(IniCacheKey(fileName, section, key), value);
}

CString StripSettingMarks(const CString& value) {
  CString result = value;
  if (result.startsWith(kHiddenMark)) result.remove(0, 3);
  if (result.startsWith(kDisabledMark)) result.remove(0, 3);
  return result;
}

void ClearIniValueCache() { Cache().Set(IniValues()); }

void SetConfigTableAccess(ConfigTableAccess access) { ConfigHook().Set(std::move(access)); }

bool HasConfigTableAccess() {
  const ConfigTableAccess access = CurrentConfigAccess();
  return access.get && access.set;
}

CString ReadConfigTable(const CString& key, const CString& absentValue) {
  const ConfigTableAccess access = CurrentConfigAccess();
  return access.get ? access.get(key, absentValue) : absentValue;
}

int WriteConfigTable(const CString& key, const CString& value) {
  const ConfigTableAccess access = CurrentConfigAccess();
  return access.set ? access.set(key, value) : 0;
}

CString Base64EncodeText(const CString& text) {
  return QString::fromLatin1(Base64EncodeAnsi(qv::ToAnsi(text).toStdString()));
}

std::string Base64EncodeAnsi(const std::string& bytes) { return CBase64().Encode(bytes); }

CString Base64EncodeTwice(const CString& text) { return Base64EncodeText(Base64EncodeText(text)); }

CString DecodeStoredValue(const CString& stored) {
  const QByteArray ansi = qv::ToAnsi(stored);
  const std::optional<std::string> decoded = CBase64().Decode(std::string_view(ansi.constData(), ansi.size()));
  CString text = decoded ? qv::FromAnsi(*decoded) : CString();
  LoadSiteCode();
  const CString siteCode = GetSiteCode();
  if (!siteCode.isEmpty()) text.remove(siteCode);
  return text;
}

void MoveDatabaseOnVersionChange(const CString& databasePath) {
  CString installed, user;
  ReadProfileText(GetInstalledFilePath(kSettingIni), "DATABASE", "VERSION", "1.0", installed, 63);
  ReadProfileText(UserCopyPath(kSettingIni), "DATABASE", "VERSION", "1.0", user, 63);
  if (installed == user) return;
  // A write cut short by a crash or a full disk is no new version: the store stays.
  if (user.isEmpty() || EndsInsideVersionLine(UserCopyPath(kSettingIni), user)) {
    WriteDebugLog("per-user Setting.ini VERSION \"" + user + "\" is empty or cut; the store stays, the version is " +
                  installed);
    WriteUserIni("DATABASE", "VERSION", installed, kSettingIni);
    return;
  }
  const CString path = qv::NativePath(databasePath);
  MoveDatabaseFilesAside(path, path + QLatin1Char('.') + MakeTimeKey(18));
  WriteUserIni("DATABASE", "VERSION", installed, kSettingIni);
}

QV_UPWARD_HOOK("ConfigTableAccess", HasConfigTableAccess);
