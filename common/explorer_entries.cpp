#include "common/explorer_entries.h"

#include <QFile>

#include "common/add_file_switch.h"
#include "common/messenger_mgr.h"
#include "common/site_profile_values.h"
#include "common/user_folders.h"
#include "common/web_link_values.h"
#include "platform/path_util.h"
#include "platform/window/shell.h"

namespace {

constexpr int kChatBit = 1;
constexpr int kNoteBit = 2;

void WriteEntry(const CString& path, const CString& label, const CString& icon, const CString& prefix) {
  qv::DesktopEntry entry;
  entry.name = label.arg(GetApplicationName());
  entry.program = qv::NativePath(GetProgramFolder() + "QuorvexDesk");
  entry.icon = GetProgramFolder() + "Skins\\" + icon;
  entry.takesFile = true;
  entry.fileArgumentPrefix = prefix;
  entry.mimeTypes = QStringList{QStringLiteral("application/octet-stream"), QStringLiteral("all/allfiles")};
  entry.noDisplay = true;
  qv::CreateDesktopShortcut(path, entry);
}

}  // namespace

CString TalkEntryPath() { return qv::UserApplicationsFolder() + "/quorvexdesk-talk.desktop"; }
CString MessageEntryPath() { return qv::UserApplicationsFolder() + "/quorvexdesk-message.desktop"; }

bool ExplorerEntriesWanted() {
  return IsAddFileSwitchOn() && qv::SiteProfile().Get(&SiteProfileValues::noExplorerEntries) == 0;
}

void RegisterExplorerMenuEntries() {
  const int allowed = CMessengerMgr::GetInstance().GetMainFunctionBits() &
                      qv::SiteProfile().Get(&SiteProfileValues::siteServices);
  if ((allowed & kNoteBit) != 0)
    WriteEntry(MessageEntryPath(), QStringLiteral(u"%1 쪽지로 파일 전송"), "exp_popup_message.ico", "MESSAGE:");
  if ((allowed & kChatBit) != 0)
    WriteEntry(TalkEntryPath(), QStringLiteral(u"%1 대화로 파일 전송"), "exp_popup_talk.ico", "TALK:");
}

void RemoveExplorerMenuEntries() {
  QFile::remove(TalkEntryPath());
  QFile::remove(MessageEntryPath());
}
