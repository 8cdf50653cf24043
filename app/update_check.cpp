/*
 * Checks whether the server lists newer program files than the installed ones, and offers a
 * restart if so. A worker thread finds the list address, fetches the list, checks its signature,
 * turns its steps into entries and compares them with FileVersionInfo.txt. It posts
 * UM_UPDATE_RESULT to the main window, where HandleUpdateResult acts on it. The message carries
 * just two flags, so the list's digest travels through a mutex-guarded static. CUpdateChecks owns
 * the threads and the stop flag they share.
 */
#include "app/update_check.h"

#include <QFile>
#include <mutex>

#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/digest.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/update_list_signature.h"
#include "common/user_folders.h"
#include "net/http_exchange.h"
#include "net/window_post.h"
#include "platform/window/modal.h"

namespace {

constexpr int kVersionMajor = 0;
constexpr int kVersionMinor = 2;
constexpr int kBuildNumber = 107295;

std::mutex g_digestMutex;
CString& LastDigest() {
  // Never destroyed, so a thread still running while statics are torn down can use it.
  static auto* digest = new CString();
  return *digest;
}

CStringArray ReadLines(const CString& path) {
  CStringArray lines;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return lines;
  for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    // Without this, a file with CRLF line ends would leave a stray character at the end of each
    // version.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    lines.push_back(line);
  }
  return lines;
}

CString NameAfterLastSlash(const CString& text) { return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1); }
CString BackslashFolder(CString folder) { return folder.replace(QLatin1Char('/'), QLatin1Char('\\')); }

// Turns a list step into the form of an installed line: path, tab, version. A "download:" step
// with the fields "files/app.dll", "bin/x" and "3" gives "bin\x\app.dll", a tab and "3"; an
// "extract_zip:" step gets ".\extract_zip\" in front.
CString EntryOfLine(const CString& line) {
  struct Prefix {
    const char* text;
    int fields;
  };
  static const Prefix prefixes[] = {{"extract_zip:", 3}, {"download:", 3}, {"update_ini:", 5}};
  for (const Prefix& prefix : prefixes) {
    const CString start = QLatin1String(prefix.text);
    if (!line.startsWith(start)) continue;
    CStringArray fields;
    SplitByChar(line.mid(start.size()), fields, QLatin1Char('\t'));
    // A step with the wrong number of fields yields an empty entry, which BuildUpdateEntries
    // leaves out.
    if (static_cast<int>(fields.size()) != prefix.fields) return CString();
    if (prefix.fields == 5) {
      // The key is file, section-like second field and third field; the fourth field is not
      // compared, and the fifth is the version.
      return BackslashFolder(fields[0]) + "\\" + fields[1] + "\\" + fields[2] + "\\\t" + fields[4];
    }
    const CString path = BackslashFolder(fields[1]) + "\\" + NameAfterLastSlash(fields[0]);
    return (start == QLatin1String("extract_zip:") ? CString(".\\extract_zip\\") : CString()) + path + "\t" + fields[2];
  }
  return CString();
}

// Without a tab indexOf gives -1, and left(-1) returns the whole text, so such a line is its own
// key.
CString KeyOf(const CString& entry) { return entry.left(entry.indexOf(QLatin1Char('\t'))); }

// The list as the server signed it; empty (nothing listed) when the signature or a
// step's digest is missing or wrong, since the start-up companion would refuse it.
CString CheckedListText(const std::string& body) {
  CheckedUpdateList list;
  const UpdateListVerdict verdict = CheckUpdateList(QByteArray::fromStdString(body), ReadUpdatePublicKey(), list);
  if (verdict != UpdateListVerdict::kAccepted || !EveryStepHasDigest(list)) {
    DebugLog("update check: the list is not signed as it must be (%d)\n", static_cast<int>(verdict));
    return CString();
  }
  return QString::fromUtf8(list.text);
}

// Every failure ends in an empty text, which lists nothing and so counts as no update.
CString FetchListText(const CString& address, const std::atomic<bool>* stop) {
  if (address.isEmpty()) return CString();
  qv::net::HttpRequestSpec request;
  request.url = address.toStdString();
  request.stop = stop;
  request.headers.AddIfAbsent("Cache-Control", "no-cache");
  request.totalTimeoutMs = 30000;
  request.maxReplyBytes = qv::net::kCollectedReplyMaxBytes;
  std::string body;
  const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(request, body);
  if (!outcome.error.empty()) DebugLog("update check: the list could not be read whole: %s\n", CString::fromStdString(outcome.error));
  if (outcome.head.status != 200) return CString();  // an error page lists nothing
  return CheckedListText(body);
}

}  // namespace

// Takes the second quoted value of the url item: in name="url" value="X", splitting at the quotes
// puts X in piece 3. False means the item is there but too short; no item at all is true with an
// empty address.
bool FindUpdateListAddress(const CStringArray& launcherLines, CString& address) {
  address.clear();
  for (const CString& line : launcherLines) {
    if (!line.contains(QLatin1String("<item name=\"url\""))) continue;
    CStringArray pieces;
    SplitByChar(line, pieces, QLatin1Char('"'));
    if (pieces.size() < 4) return false;
    address = pieces[3];
    return true;
  }
  return true;
}

CString Site11UpdateListAddress() {
  const CString host = ReadInstalledClientIni("CLIENT", "SITE11_UPDATE_HOST", CString());
  if (host.isEmpty()) return CString();
  return "http://" + host + ":18001/downloadCenter/update/checkupdate.html";
}

CStringArray BuildUpdateEntries(const CString& listText) {
  CStringArray entries;
  for (QString line : listText.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const CString entry = EntryOfLine(line);
    if (!entry.isEmpty()) entries.push_back(entry);
  }
  return entries;
}

// An entry is satisfied by one installed line with the same key that is not older, even if other
// lines repeat the key. An empty list finds no update.
bool AutoCheckFindsUpdate(const CStringArray& entries, const CStringArray& installedLines) {
  for (const CString& entry : entries) {
    bool current = false;
    for (const CString& line : installedLines) {
      if (KeyOf(line) == KeyOf(entry) && !IsListedVersionNewer(line, entry)) {
        current = true;
        break;
      }
    }
    if (!current) return true;
  }
  return false;
}

// Stricter than the automatic check: an installed line must begin with the whole entry, version
// included. With 5 installed and 4 listed, this reports an update although the installed number is
// higher.
bool ManualCheckFindsUpdate(const CStringArray& entries, const CStringArray& installedLines) {
  for (const CString& entry : entries) {
    bool found = false;
    for (const CString& line : installedLines) found = found || line.startsWith(entry);
    if (!found) return true;
  }
  return false;
}

void RunUpdateCheck(HWND mainWindow, bool automatic, const std::atomic<bool>* stop) {
  const CString launcher = GetProgramFolder() + "Launcher.xml";
  if (!QFile::exists(launcher)) return;
  CString address;
  if (!FindUpdateListAddress(ReadLines(launcher), address)) return;
  // SITE11 replaces the address, but still needs a Launcher.xml that passed the steps above.
  if (IsSite11Edition()) address = Site11UpdateListAddress();
  const CString listText = FetchListText(address, stop);
  // A stopped check leaves the digest alone and posts nothing to a window that may be closing.
  if (stop != nullptr && stop->load()) return;
  const CStringArray entries = BuildUpdateEntries(listText);
  const CStringArray installed = ReadLines(GetProgramFolder() + "FileVersionInfo.txt");
  const bool update = automatic ? AutoCheckFindsUpdate(entries, installed) : ManualCheckFindsUpdate(entries, installed);
  {
    // Stored before the post, so the handler finds this list's digest, or that of a check that
    // finished later. The lock is released before posting.
    std::lock_guard<std::mutex> lock(g_digestMutex);
    LastDigest() = Sha256HexUpper(listText);
  }
  PostPlain(mainWindow, UM_UPDATE_RESULT, update ? 1 : 0, automatic ? 1 : 0);
}

std::thread StartAutoUpdateCheck(HWND mainWindow, const std::atomic<bool>* stop, std::atomic<bool>* ended) {
  // The thread keeps raw pointers, so stop and ended must outlive it. The ended flag is set last,
  // when the check has nothing more to do.
  return std::thread([mainWindow, stop, ended] {
    RunUpdateCheck(mainWindow, true, stop);
    if (ended != nullptr) ended->store(true);
  });
}
std::thread StartUpdateCheck(HWND mainWindow, const std::atomic<bool>* stop, std::atomic<bool>* ended) {
  return std::thread([mainWindow, stop, ended] {
    RunUpdateCheck(mainWindow, false, stop);
    if (ended != nullptr) ended->store(true);
  });
}

void CUpdateChecks::StartAutomatic(HWND mainWindow) { Start(mainWindow, true); }
void CUpdateChecks::StartManual(HWND mainWindow) { Start(mainWindow, false); }

void CUpdateChecks::Start(HWND mainWindow, bool automatic) {
  // Finished threads are collected at each new start, so the list does not grow with every check.
  JoinEnded();
  stop_ = false;
  // The flag lives on the heap because the thread holds its address: moving the Check into the
  // vector, or the vector growing, must not move it.
  Check check{std::thread(), std::make_unique<std::atomic<bool>>(false)};
  check.thread = automatic ? StartAutoUpdateCheck(mainWindow, &stop_, check.ended.get())
                           : StartUpdateCheck(mainWindow, &stop_, check.ended.get());
  checks_.push_back(std::move(check));
}

void CUpdateChecks::JoinEnded() {
  for (auto it = checks_.begin(); it != checks_.end();) {
    if (!it->ended->load()) {
      ++it;
      continue;
    }
    // The flag is already set, so the join waits at most for the thread's last instructions. It
    // must precede the erase, since destroying a joinable std::thread ends the program.
    it->thread.join();
    it = checks_.erase(it);
  }
}

void CUpdateChecks::StopAll() {
  // Set before the joins so that a running fetch can see it; this call still blocks until every
  // thread has returned.
  stop_ = true;
  for (Check& check : checks_) check.thread.join();
  checks_.clear();
}

CString LastUpdateListDigest() {
  std::lock_guard<std::mutex> lock(g_digestMutex);
  return LastDigest();
}

// Allows one restart per list: the same digest is refused the next time, a changed list is allowed
// again.
bool Site11MayRestartFor(const CString& listDigest) { return ReadConfigTable("UPDATE_RESTART_LIST") != listDigest; }
void NoteSite11RestartFor(const CString& listDigest) { WriteConfigTable("UPDATE_RESTART_LIST", listDigest); }

CString LatestVersionText() {
  CString text = CResourceMgr::GetInstance().GetString("ST_LATEST_VERSION_MESSAGE",
                                                       QStringLiteral(u"최신 버전 입니다.(7.[VERSION])\n새 업데이트가 없습니다."));
  // With the default text this reads 7.0.2.107295, the "7." coming from the text itself. The
  // closing bracket in the pattern keeps it from touching "[VERSION_EXTEND]".
  text.replace(QLatin1String("[VERSION]"), QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kBuildNumber));
  text.replace(QLatin1String("[VERSION_EXTEND]"), QString::number(kBuildNumber));
  return text;
}

void HandleUpdateResult(HWND mainWindow, WPARAM available, LPARAM automatic) {
  if (available != 0) {
    const CString digest = LastUpdateListDigest();
    if (IsSite11Edition() && Site11MayRestartFor(digest)) {
      // Noted before the restart: if the same list still shows an update afterwards, the user is
      // asked instead of the program restarting again and again.
      NoteSite11RestartFor(digest);
      RequestProgramRestart();
      return;
    }
    const CString question =
        automatic == 1
            ? QStringLiteral(u"새로운 업데이트 버전이 확인되었습니다.\r\n\r\n메신저 재실행 후 업데이트를 진행하시겠습니까?")
            : QStringLiteral(u"메신저를 업데이트 합니다. \r\n업데이트 위해서는 메신저를 종료해야합니다. \r\n\r\n메신저를 종료하시겠습니까?");
    const CString title = ReadInstalledClientIni("CLIENT", "APP_NAME", "Quorvex7");
    if (MessageBox(mainWindow, question, title, MB_YESNO | MB_ICONQUESTION) == IDYES) RequestProgramRestart();
    return;
  }
  // Only a check the user started reports that nothing is new; an automatic one stays silent.
  if (automatic == 0) ShowAlertBox(LatestVersionText(), mainWindow);
}
