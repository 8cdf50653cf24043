#include "common/user_folders.h"

#include "common/upward_hooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <sys/stat.h>

#include "common/guarded_value.h"
#include "common/settings_reader.h"
#include "common/skin_lookup_batch.h"
#include "common/site_code.h"
#include "platform/known_folders.h"
#include "platform/path_util.h"

namespace {

const CString kProgramFolderMark = QStringLiteral("[PP]");

// Folders of the user's data are the user's alone.
void MakeFolder(const CString& path) { MakeUserDataFolder(path); }


// The download folders differ only in these values.
struct DownloadKind {
  const char* configKey;      // bare tblConfig key of the configured folder
  const char* section;        // Client.ini section of the switch and folder key
  const char* switchKey;      // "Y" lets Client.ini name the folder
  const char* folderKey;
  const char* defaultSubfolder;
  CString (*siteSubfolder)(const SiteDownloadNames&);
};

const DownloadKind kMessageDownloads{"MESSAGE_DOWNLOAD_FOLDER", "MESSAGE", "USE_MESSAGE_DOWNLOAD_FOLDER",
                                     "MESSAGE_DOWNLOAD_FOLDER", "Message 받은 파일",
                                     [](const SiteDownloadNames& n) { return n.messageSubfolder; }};
const DownloadKind kTalkDownloads{"TALK_DOWNLOAD_FOLDER", "TALK", "USE_TALK_DOWNLOAD_FOLDER",
                                  "TALK_DOWNLOAD_FOLDER", "Talk 받은 파일",
                                  [](const SiteDownloadNames& n) { return n.talkSubfolder; }};
const DownloadKind kTeamTalkDownloads{"TEAMTALK_DOWNLOAD_FOLDER", "TALK", "USE_TALK_DOWNLOAD_FOLDER",
                                      "TALK_DOWNLOAD_FOLDER", "TeamTalk 대화 받은 파일",
                                      [](const SiteDownloadNames& n) { return n.talkSubfolder; }};

CString DownloadBaseFolder(const SiteDownloadNames& site) {
  CString base = ReadInstalledClientIni("CLIENT", "APP_NAME", IsSite11Edition() ? "Zelmora" : "Quorvex7");
  if (!site.baseName.isEmpty()) base = site.baseName;
  return qv::WithTrailingSeparator(qv::DocumentsFolder()) + base;
}

CString StandardDownloadFolder(const DownloadKind& kind, const SiteDownloadNames& site, bool create) {
  CString folder = DownloadBaseFolder(site);
  if (create) MakeFolder(folder);
  if (site.dropSubfolder) return folder;
  const CString siteName = kind.siteSubfolder(site);
  folder += QLatin1Char('/') + (siteName.isEmpty() ? QString::fromUtf8(kind.defaultSubfolder) : siteName);
  if (create) MakeFolder(folder);
  return folder;
}

CString DefaultDownloadFolder(const DownloadKind& kind) {
  const SiteDownloadNames site = GetSiteDownloadNames();
  if (ReadSetting(kind.section, kind.switchKey, "Client.ini", "N") != QLatin1String("Y"))
    return StandardDownloadFolder(kind, site, true);
  const CString standard = StandardDownloadFolder(kind, site, false);
  const CString configured =
      qv::NativePath(ExpandProgramFolder(ReadSetting(kind.section, kind.folderKey, "Client.ini", standard)));
  CreateFolderPath(configured);
  return configured;
}

CString ConfiguredDownloadFolder(const DownloadKind& kind, bool createIt) {
  const CString configured = qv::NativePath(ExpandProgramFolder(ReadConfigTable(kind.configKey, CString())));
  if (configured.isEmpty()) return DefaultDownloadFolder(kind);
  if (createIt) MakeFolder(configured);
  return configured;
}

CString SubfolderOf(const CString& folder, const CString& name) {
  const CString path = qv::JoinPath(folder, name);
  MakeFolder(path);
  return path;
}

// The named folder in the user's data folder, made when missing.
CString MadeUserDataFolder(const CString& name) {
  const CString folder = GetUserDataFilePath(name);
  MakeFolder(folder);
  return folder;
}

CString RunInfoPath() { return GetProductDataFolder() + "/runInfo.dat"; }

qv::CGuardedValue<DrmDocumentModule>& Drm() {
  static qv::CGuardedValue<DrmDocumentModule> module;
  return module;
}

// The value the document component expects as its open option.
constexpr int kDrmOpenOption = 34955;

// Photo files are named after user ids that come from the server; a name must
// stay inside its folder, so separators and the dot names cannot lead out of it.
CString PlainFileName(const CString& name) {
  CString plain = name;
  plain.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
  if (plain == QLatin1String(".") || plain == QLatin1String("..")) plain.fill(QLatin1Char('_'));
  return plain;
}

}  // namespace

CString MakeUserDataFolder(const CString& path) {
  // Asked for at nearly every read of a settings copy: a folder that is already there
  // with the user's permissions alone is not made or written again.
  struct stat status{};
  if (::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
      (status.st_mode & 07777) == S_IRWXU)
    return path;
  QDir().mkpath(path);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return path;
}

CString GetLocalAppDataPath() { return qv::GetEnvironmentVariable(QStringLiteral("LOCALAPPDATA")); }

CString GetProductFolderName() {
  if (ReadSetting("CLIENT", "USE_APP_DATA_QRVX", "Client.ini", "TRUE") != QLatin1String("FALSE"))
    return QStringLiteral("Quorvex");
  return IsSite11Edition() ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7");
}

CString GetProductDataFolder() { return qv::JoinPath(GetLocalAppDataPath(), GetProductFolderName()); }

namespace {

CString ResolveUserDataFolder() {
  // A fresh account may lack the local data folder itself; the database and the
  // settings copies must still find a home.
  return MakeUserDataFolder(qv::JoinPath(GetLocalAppDataPath(), GetProductFolderName())) + QLatin1Char('/');
}

}  // namespace

// Every read of a settings copy asks for the folder (a window made in one go reads
// dozens): within a look-up batch it is worked out, and made, once.
CString GetUserDataFolder() {
  thread_local qv::BatchMemo<CString> folder;
  return folder.Get(ResolveUserDataFolder);
}

CString GetUserDataFilePath(const CString& name) { return GetUserDataFolder() + qv::NativePath(name); }

// Every installed INI file and skin path starts with the program folder: a look-up
// batch reads it once.
CString GetProgramFolder() {
  thread_local qv::BatchMemo<CString> folder;
  return folder.Get(qv::ProgramFolder);
}

CString GetProgramFileName() {
  const CString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                    : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  return QFileInfo(path).fileName();
}

void SplitProgramPath(CString& folder, CString& name) {
  folder += GetProgramFolder();
  name += GetProgramFileName();
}

CString ExpandProgramFolder(const CString& path) {
  CString result = path;
  return result.replace(kProgramFolderMark, GetProgramFolder());
}

namespace {

// A skin without a Custom folder has no custom picture of any name: within a look-up
// batch the folder is looked at once instead of every name being looked for in it.
bool CustomSkinFolderMayHold() {
  std::optional<bool>* known = qv::BatchedCustomSkinFolder();
  if (known == nullptr) return true;
  if (!known->has_value()) {
    struct stat st {};
    const QByteArray custom = QFile::encodeName(GetProgramFolder() + QStringLiteral("Skins/Custom"));
    *known = ::stat(custom.constData(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return **known;
}

}  // namespace

CString GetSkinImagePath(const CString& imageName) {
  std::map<CString, CString>* batched = qv::BatchedSkinPaths();
  if (batched != nullptr) {
    const auto found = batched->find(imageName);
    if (found != batched->end()) return found->second;
  }
  const CString name = qv::NativePath(imageName);
  const CString folder = GetProgramFolder();
  CString path;
  if (CustomSkinFolderMayHold()) {
    const CString custom = folder + QStringLiteral("Skins/Custom/") + name;
    if (QFileInfo::exists(custom)) path = custom;
  }
  if (path.isEmpty()) path = folder + QStringLiteral("Skins/") + name;
  if (batched != nullptr) batched->emplace(imageName, path);
  return path;
}

CString GetSoundsFolder() { return GetProgramFolder() + QStringLiteral("Sounds"); }
CString GetEmoticonFolder() { return GetProgramFolder() + QStringLiteral("emoticon"); }

CString FindImageFile(const CString& baseName) {
  const CString folder = GetEmoticonFolder();
  CString file = baseName + QStringLiteral(".*");
  const QStringList matches = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& entry : matches) {
    if (entry.startsWith(baseName + QLatin1Char('.'))) {
      file = entry;
      break;
    }
  }
  const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
  const CString ext = dot > 0 ? file.mid(dot) : CString();
  return file == baseName + ext ? folder + QLatin1Char('/') + file : CString();
}

CString FindImageFileIfExists(const CString& baseName) {
  const CString path = FindImageFile(baseName);
  return !path.isEmpty() && QFileInfo::exists(path) ? path : CString();
}

CString GetLogFolder() { return MadeUserDataFolder("Log"); }

CString GetPhotoTempFilePath(const CString& fileName) {
  MakeFolder(GetLocalAppDataPath());
  return MadeUserDataFolder("PhotoTemp") + QLatin1Char('/') + PlainFileName(fileName);
}

CString GetRecentEmoticonsFolder() { return MadeUserDataFolder("RecentEmoticons"); }

CString GetDefaultMessageDownloadFolder() { return DefaultDownloadFolder(kMessageDownloads); }
CString GetDefaultTalkDownloadFolder() { return DefaultDownloadFolder(kTalkDownloads); }
CString GetDefaultTeamTalkDownloadFolder() { return DefaultDownloadFolder(kTeamTalkDownloads); }
CString GetMessageDownloadFolder() { return ConfiguredDownloadFolder(kMessageDownloads, true); }
CString GetTalkDownloadFolder() { return ConfiguredDownloadFolder(kTalkDownloads, false); }
CString GetTeamTalkDownloadFolder() { return ConfiguredDownloadFolder(kTeamTalkDownloads, false); }
CString GetTalkTempFolder() { return SubfolderOf(GetTalkDownloadFolder(), "temp"); }
CString GetTeamTalkTempFolder() { return SubfolderOf(GetTeamTalkDownloadFolder(), "temp"); }
CString GetShortcutFolder() { return SubfolderOf(GetTalkDownloadFolder(), "shortcut"); }
CString GetDrmTempFolder() { return SubfolderOf(SubfolderOf(GetTalkDownloadFolder(), "temp"), "Wrapsody"); }

void CreateFolderPath(const CString& path) {
  const CString native = qv::NativePath(path);
  if (!native.contains(QLatin1Char('/'))) return;
  QDir().mkpath(native);
}

bool RunInfoExists() { return QFileInfo::exists(RunInfoPath()); }
void DeleteRunInfo() { QFile::remove(RunInfoPath()); }

CString GetVolumeName(const CString& path) {
  const QStorageInfo storage(qv::NativePath(path));
  return storage.isValid() ? storage.name().left(261) : CString();
}

void SetDrmDocumentModule(DrmDocumentModule module) { Drm().Set(std::move(module)); }

bool HasDrmDocumentModule() {
  const DrmDocumentModule module = Drm().Get();
  return module.absent || (module.open && module.decrypt && module.close);
}

int DecryptDrmDocument(const CString& documentPath, CString& out) {
  out = documentPath;
  const DrmDocumentModule module = Drm().Get();
  // Without the document component there is nothing to decrypt with.
  if (module.absent || !module.open || !module.decrypt || !module.close) return 0;
  const CString source = qv::NativePath(documentPath);
  const CString copy = GetDrmTempFolder() + QLatin1Char('/') + QFileInfo(source).fileName();
  QFile::remove(copy);
  QFile::copy(source, copy);
  void* handle = nullptr;
  int result = module.open(copy, &handle, kDrmOpenOption);
  if (result != 1) return result;
  result = module.decrypt(handle);
  if (result == 1) out = copy;
  module.close(handle);
  return result;
}

QV_UPWARD_HOOK("DrmDocumentModule", HasDrmDocumentModule);
