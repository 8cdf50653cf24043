/*
 * Carries out one update run: it fetches and verifies the list, drops the steps already installed
 * and works through the rest in order, reporting to the window by messages. RunUpdate builds a
 * CUpdateRun, whose Run calls FetchList and then RunStep; a step returns an empty text on success
 * or the error text to show. Downloads pass through FetchChecked, which needs the list_ that
 * FetchList filled. A single file then goes through Place, an archive through the staging folder
 * and a CStagedPlacement. Run records a finished step before it calls EndPlacement, and it ends at
 * the first failure.
 */
#include "companions/startagent/update_procedure.h"

#include <unzip.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/update_list_signature.h"
#include "companions/frame/companion_frame.h"
#include "companions/startagent/launcher_window_messages.h"
#include "companions/startagent/placement_record.h"
#include "companions/startagent/staged_placement.h"
#include "companions/startagent/update_steps.h"
#include "net/http_exchange.h"
#include "platform/profile_file.h"
#include "platform/window/window_api.h"

namespace {

const CString kNoConnection = QStringLiteral(u"다운로드 서버에 연결할 수 없습니다.");
const CString kIncomplete = QStringLiteral(u"다운로드를 완료하지 못했습니다.");
const CString kCannotOpen = QStringLiteral(u"파일을 열 수 없습니다.");
const CString kWriteFailed = QStringLiteral(u"파일에 쓰는 중 오류가 발생하였습니다.");
const CString kDamaged = QStringLiteral(u"파일이 손상되었습니다.");
const CString kNoDigest = QStringLiteral(u"업데이트 파일 정보가 올바르지 않습니다.");
const CString kBadPath = QStringLiteral(u"업데이트 경로가 올바르지 않습니다.");
const CString kUncheckedList = QStringLiteral(u"업데이트 목록을 확인할 수 없습니다.");
const CString kUnzipFailed = QStringLiteral(u"압축 해제중 오류가 발생하였습니다.");
const CString kRestored = QStringLiteral(u"바뀐 파일을 이전 파일로 되돌렸습니다.");
// An error text that reports nothing: the window went, nobody reads it.
const CString kStopped = QStringLiteral("\x01stopped");

constexpr qint64 kReadPiece = 64 * 1024;

// An archive item checked and unpacked: its path below the step's folder, and whether
// it is a folder.
struct StagedItem {
  QString path;
  bool folder = false;
};

// One object serves one run: list_, steps_ and the progress values build up as Run proceeds and
// are not reset, so a second Run needs a new object.
class CUpdateRun {
 public:
  explicit CUpdateRun(const UpdateJob& job) : job_(job) {}
  void Run();

 private:
  // A job without a stop flag cannot be stopped; its run goes on until it finishes or fails.
  bool Stopped() const { return job_.stop != nullptr && job_.stop->load(); }
  void Status(const CString& text) const { SendText(UM_UPDATE_STATUS, text); }
  void Error(const CString& text) const {
    if (text != kStopped) SendText(UM_UPDATE_ERROR, text);
  }
  // The message carries a pointer to the caller's string, often a temporary. It has to be sent and
  // not posted, since SendMessage returns only after the window has handled it, while the string
  // still lives.
  void SendText(UINT message, const CString& text) const {
    if (!Stopped()) SendMessage(job_.window, message, reinterpret_cast<WPARAM>(&text), 0);
  }
  void Progress(int value);
  bool FetchList(CheckedUpdateList& list);
  CString RunStep(const UpdateStep& step);
  CString DownloadUpdateFile(const UpdateStep& step);
  CString DownloadAndExtractZip(const UpdateStep& step);
  CString ApplyIniUpdate(const UpdateStep& step);
  // Fetches the address into the file, checking its digest; deletes the file on any
  // failure.
  CString FetchChecked(const CString& url, const QString& path);
  CString Place(const QString& temporary, const QString& target, const QString& deferredTarget);
  CString ExtractArchive(const QString& archive, const UpdateStep& step);
  CString UnpackToStaging(const QString& archive, const QString& staging, std::vector<StagedItem>& items);
  CString PlaceStaged(const std::vector<StagedItem>& items, const UpdateStep& step);
  QString Path(const CString& relative) const { return QDir::cleanPath(job_.programFolder + "/" + relative); }
  QString Relative(const QString& path) const { return QDir(job_.programFolder).relativeFilePath(path); }

  // Held by reference, so the job has to outlive the run.
  const UpdateJob& job_;
  CheckedUpdateList list_;
  // Divisor of the progress shares, so it must not be 0; Run sets it only after an empty list of
  // steps has returned.
  int steps_ = 1;
  int progressBase_ = 0;
  // Below any value reported, so that a first progress of 0 still goes out.
  int lastProgress_ = -1;
};

CString Slashed(CString text) { return text.replace(QLatin1Char('\\'), QLatin1Char('/')); }

// Kept in the target's own folder because rename() cannot cross file systems. The process id keeps
// two running processes from writing to the same temporary file.
QString TemporaryBeside(const QString& target) {
  return target + QStringLiteral(".download-") + QString::number(::getpid());
}

// An archive item's stored name below its base folder: separators made '/', a
// drive, empty, "." and ".." segments dropped.
QString ConfinedItemPath(const QString& stored) {
  QStringList kept;
  const QStringList segments = QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
  for (int i = 0; i < segments.size(); ++i) {
    const QString& segment = segments[i];
    if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) continue;
    // Only the first segment can be a drive. A ".." is dropped, not resolved against the segment
    // before it: "C:\data\..\x.dll" becomes "data/x.dll", not "x.dll". A name made up of nothing
    // but dropped segments gives an empty path, which UnpackToStaging skips.
    if (i == 0 && segment.size() == 2 && segment[1] == QLatin1Char(':')) continue;
    kept << segment;
  }
  return kept.join(QLatin1Char('/'));
}

bool IsLinkItem(const unz_file_info64& info) {
  constexpr unsigned long kTypeMask = 0170000;
  constexpr unsigned long kLink = 0120000;
  // Archives made on Unix keep the file mode in the upper 16 bits of the external attributes. A
  // link's mode 0120777 masked with 0170000 gives 0120000; a regular file's 0100644 gives 0100000
  // and does not match.
  return ((info.external_fa >> 16) & kTypeMask) == kLink;
}

}  // namespace

CString UpdateExchangeUrl(const CString& address) {
  CString rest = address;
  const qsizetype slashes = address.indexOf(QLatin1String("//"), 1);
  if (slashes > 0) rest = address.mid(slashes + 2);
  const qsizetype pathAt = rest.indexOf(QLatin1Char('/'), 1);
  const CString hostPort = pathAt > 0 ? rest.left(pathAt) : rest;
  const CString path = pathAt > 0 ? rest.mid(pathAt) : CString("/");
  const qsizetype colon = hostPort.indexOf(QLatin1Char(':'), 1);
  const CString host = colon > 0 ? hostPort.left(colon) : hostPort;
  const CString port = colon > 0 ? hostPort.mid(colon + 1) : CString("80");
  return "http://" + host + ":" + port + path;
}

void CUpdateRun::Progress(int value) {
  if (value == lastProgress_) return;
  lastProgress_ = value;
  // A plain number: posted, so that the transfer never waits for a repaint.
  if (!Stopped()) PostMessage(job_.window, UM_UPDATE_PROGRESS, static_cast<WPARAM>(value), 0);
}

bool CUpdateRun::FetchList(CheckedUpdateList& list) {
  qv::net::HttpRequestSpec request;
  request.url = UpdateExchangeUrl(job_.listUrl).toStdString();
  request.stop = job_.stop;
  request.stallTimeoutMs = job_.stallTimeoutMs;
  request.headers.AddIfAbsent("Connection", "close");
  std::string body;
  const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(request, body);
  if (Stopped()) return false;
  if (!outcome.answered) {
    Error(kNoConnection);
    return false;
  }
  if (!outcome.Completed() || outcome.head.status != 200) {
    Error(kIncomplete);
    return false;
  }
  // The whole body is judged before Run reads a step from it. The digests that FetchChecked
  // compares with come from this same list, so an unaccepted list must not get further.
  if (CheckUpdateList(QByteArray::fromStdString(body), ReadUpdatePublicKey(), list) != UpdateListVerdict::kAccepted) {
    Error(kUncheckedList);
    return false;
  }
  return true;
}

void CUpdateRun::Run() {
  Status(QStringLiteral(u"업데이트를 확인 중입니다."));
  if (!FetchList(list_)) return;
  std::vector<UpdateStep> steps = ReadUpdateSteps(QString::fromUtf8(list_.text));
  const CString versionFile = Path("FileVersionInfo.txt");
  CStringArray installed = ReadFileVersionInfo(versionFile);
  DropInstalledSteps(steps, installed);
  if (steps.empty()) {
    Status(QStringLiteral(u"최신 버전 입니다."));
    PostMessage(job_.window, UM_UPDATE_FINISHED, 0, 0);
    return;
  }
  steps_ = static_cast<int>(steps.size());
  for (int j = 0; j < steps_; ++j) {
    // asprintf reads a %s argument as UTF-8, hence the conversion. The second of three steps ends
    // in "(2/3)".
    Status(QString::asprintf("%s(%d/%d)", QStringLiteral(u"업데이트 중입니다.").toUtf8().constData(), j + 1, steps_));
    // Later steps are not tried after a failure, and no UM_UPDATE_FINISHED is posted then. The
    // steps before it stay recorded, since each was saved as it finished.
    const CString error = RunStep(steps[static_cast<size_t>(j)]);
    if (!error.isEmpty()) {
      Error(error);
      return;
    }
    SaveFileVersionInfo(installed, steps[static_cast<size_t>(j)], versionFile);
    // An archive's placement ends once its step is recorded: until then a start
    // after a kill finishes it and records the step itself.
    EndPlacement(job_.programFolder);
  }
  Progress(1000);
  Status(QStringLiteral(u"업데이트가 완료되었습니다."));
  PostMessage(job_.window, UM_UPDATE_FINISHED, 0, 0);
}

CString CUpdateRun::RunStep(const UpdateStep& step) {
  // Checked before any handler builds a path from the step's folder or file name.
  if (!IsStepPathSafe(step)) return kBadPath;
  switch (step.kind) {
    case UpdateStepKind::kDownload:
      return DownloadUpdateFile(step);
    case UpdateStepKind::kExtractZip:
      return DownloadAndExtractZip(step);
    case UpdateStepKind::kUpdateIni:
      return ApplyIniUpdate(step);
  }
  return kBadPath;
}

CString CUpdateRun::FetchChecked(const CString& url, const QString& path) {
  QByteArray expected;
  // Looked up before the file is opened or the server asked, so an address without a digest in the
  // list costs no transfer and leaves no file.
  if (!ListedDigestOf(list_, url, expected)) return kNoDigest;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return kCannotOpen;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  long long length = -1;
  long long written = 0;
  long status = 0;
  bool writeFailed = false;
  qv::net::HttpRequestSpec request;
  request.url = UpdateExchangeUrl(url).toStdString();
  request.stop = job_.stop;
  request.stallTimeoutMs = job_.stallTimeoutMs;
  request.headers.AddIfAbsent("Connection", "close");
  const qv::net::HttpOutcome outcome = qv::net::PerformHttp(
      request,
      [&](const qv::net::HttpReplyHead& head) {
        status = head.status;
        length = head.ContentLength();
        Status(QStringLiteral(u"다운로드 중입니다."));
        // Any other status refuses the body, so an error page is not written into the file.
        return status == 200;
      },
      [&](const char* data, std::size_t size) {
        if (file.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
          writeFailed = true;
          return false;
        }
        hash.addData(QByteArrayView(data, static_cast<qsizetype>(size)));
        written += static_cast<long long>(size);
        // Without a known length the bar stays where it is. In the second of two downloads, with
        // 512 of 1024 bytes written, the value is 500 + 0.5 * 1000 / 2 = 750.
        if (length > 0) {
          Progress(progressBase_ + static_cast<int>(static_cast<double>(written) / static_cast<double>(length) *
                                                    1000.0 / steps_));
        }
        return true;
      });
  file.close();
  CString error;
  // The order matters: a stop and a failed write both cut the transfer short, and tested later
  // they would be reported as a connection or download error. The digest comes last, as it means
  // something only for a complete file. A length below 0 is unknown and is not compared.
  if (Stopped()) {
    error = kStopped;
  } else if (writeFailed) {
    error = kWriteFailed;
  } else if (!outcome.answered) {
    error = kNoConnection;
  } else if (status != 200 || !outcome.error.empty() || (length >= 0 && written != length)) {
    error = kIncomplete;
  } else if (hash.result() != expected) {
    error = kDamaged;
  }
  if (!error.isEmpty()) {
    QFile::remove(path);
    return error;
  }
  // A whole-number share: three downloads add 333 each and reach 999, so Run sends the closing
  // 1000 itself.
  progressBase_ += 1000 / steps_;
  Status(QStringLiteral(u"다운로드를 완료하였습니다."));
  return CString();
}

CString CUpdateRun::Place(const QString& temporary, const QString& target, const QString& deferredTarget) {
  // The new bytes are on the disk before their name replaces the old file's.
  SyncFileSystemOf(job_.programFolder);
  const PlaceResult placed = PlaceNewFile(temporary, target, deferredTarget);
  // Neither rename worked, so the new bytes still lie under the temporary name and the old target
  // is untouched.
  if (placed == PlaceResult::kFailed) {
    QFile::remove(temporary);
    return kCannotOpen;
  }
  if (placed == PlaceResult::kDeferred && job_.outcome != nullptr) job_.outcome->deferred = true;
  return CString();
}

// The download goes to a temporary name, and the target changes only by the rename in Place. A
// failed or stopped transfer therefore leaves the old file as it was, and FetchChecked has already
// removed the temporary one.
CString CUpdateRun::DownloadUpdateFile(const UpdateStep& step) {
  const CString folder = Slashed(step.Folder());
  const QString target = Path(folder + "/" + StepFileName(step));
  if (!QDir().mkpath(QFileInfo(target).path())) return kCannotOpen;
  const QString temporary = TemporaryBeside(target);
  const CString error = FetchChecked(step.Url(), temporary);
  if (!error.isEmpty()) return error;
  return Place(temporary, target, Path("willUpdate/" + folder + "/" + StepFileName(step)));
}

// On success the placement record is left standing on purpose: Run ends the placement after it has
// saved the step. Only the failure path ends it here.
CString CUpdateRun::DownloadAndExtractZip(const UpdateStep& step) {
  const QString downloads = Path("update");
  QDir().mkpath(downloads);
  const QString archive = downloads + "/" + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
  CString error = FetchChecked(step.Url(), archive);
  if (error.isEmpty()) {
    Status(QStringLiteral(u"압축을 해제하고 있습니다."));
    error = ExtractArchive(archive, step);
  }
  // No longer needed either way: a later recovery works from the staging folder and the record,
  // not from the archive.
  QFile::remove(archive);
  if (!error.isEmpty()) {
    // Nothing of the step is in place (or it was put back).
    EndPlacement(job_.programFolder);
    return error;
  }
  Status(CString());
  return CString();
}

// All or nothing: every item is checked and unpacked into the staging folder first,
// and only when all of them are whole do they move into place.
CString CUpdateRun::ExtractArchive(const QString& archive, const UpdateStep& step) {
  std::vector<StagedItem> items;
  // CStagedPlacement looks for new files in this same "new" folder under the staging folder, so
  // the two paths have to agree.
  CString error = UnpackToStaging(archive, PlacementStagingFolder(job_.programFolder) + "/new", items);
  if (error.isEmpty()) error = PlaceStaged(items, step);
  if (error.isEmpty()) progressBase_ += 1000 / steps_;
  return error;
}

CString CUpdateRun::UnpackToStaging(const QString& archive, const QString& staging, std::vector<StagedItem>& items) {
  unzFile zip = unzOpen64(QFile::encodeName(archive).constData());
  if (zip == nullptr) return kUnzipFailed;
  CString error;
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK && error.isEmpty(); at = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    char name[1024] = {};
    // One byte less than the buffer is offered, because a name that fills the space comes back
    // without a terminator; the zeroed last byte then ends it.
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
      error = kUnzipFailed;
      break;
    }
    const QString stored = QString::fromUtf8(name);
    const QString item = ConfinedItemPath(stored);
    // A skipped item is not an error: the rest of the archive is still unpacked.
    if (item.isEmpty() || IsLinkItem(info)) continue;
    if (stored.endsWith(QLatin1Char('/')) || stored.endsWith(QLatin1Char('\\'))) {
      items.push_back({item, true});
      continue;
    }
    const QString staged = staging + "/" + item;
    if (!QDir().mkpath(QFileInfo(staged).path()) || unzOpenCurrentFile(zip) != UNZ_OK) {
      error = kUnzipFailed;
      break;
    }
    QFile out(staged);
    bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    std::vector<char> piece(kReadPiece);
    // A read of 0 is the end of the item, so an empty file passes with written still true. A
    // negative result is a read error and clears written, which ends the loop.
    for (int got = 0; written && (got = unzReadCurrentFile(zip, piece.data(), static_cast<unsigned>(piece.size()))) != 0;) {
      written = got > 0 && out.write(piece.data(), got) == got;
    }
    out.close();
    // The close checks the item's CRC.
    const bool whole = unzCloseCurrentFile(zip) == UNZ_OK && written;
    // The stop flag is looked at once per item, after its file is closed. A stop takes precedence
    // over damage, so that nothing is reported for it.
    if (!whole || Stopped()) {
      error = Stopped() ? kStopped : kUnzipFailed;
      break;
    }
    // A later item of the same name replaces an earlier one, as unpacking in order would.
    std::erase_if(items, [&](const StagedItem& earlier) { return !earlier.folder && earlier.path == item; });
    items.push_back({item, false});
  }
  unzClose(zip);
  return error;
}

// The staged files move into place under a placement record (staged_placement.h):
// over their targets, or to willUpdate while their programs run. When one can go to
// neither, the files already placed are put back.
CString CUpdateRun::PlaceStaged(const std::vector<StagedItem>& items, const UpdateStep& step) {
  const CString folder = Slashed(step.Folder());
  PlacementRecord record;
  record.stepLine = step.line;
  for (const StagedItem& item : items) {
    const QString target = Relative(Path(folder + "/" + item.path));
    if (item.folder) {
      record.folders << target;
      continue;
    }
    const QString deferred = Relative(Path("willUpdate/" + folder + "/" + item.path));
    // For folder "data" and item "a/b.txt" the target is "data/a/b.txt" and the deferred path
    // "willUpdate/data/a/b.txt". The last value must be taken before anything moves: it decides
    // whether turning back restores an old copy or deletes the target.
    record.files.push_back({item.path, target, deferred, QFileInfo(Path(target)).isFile()});
  }
  // Has to come after the loop, as it reads the record's files and folders, and before Finish,
  // since it lists only folders that do not exist yet. PutBack removes just these.
  record.madeFolders = FoldersToMake(job_.programFolder, record);
  CStagedPlacement placement(job_.programFolder, record);
  if (!placement.Begin()) return kCannotOpen;
  const PlacementOutcome outcome = placement.Finish();
  if (!outcome.placed) return kCannotOpen + " " + kRestored;
  if (outcome.deferred && job_.outcome != nullptr) job_.outcome->deferred = true;
  return CString();
}

CString CUpdateRun::ApplyIniUpdate(const UpdateStep& step) {
  const CString name = StepFileName(step);
  // The step must carry at least four fields; section, key and value are taken from the second to
  // the fourth.
  const CString& section = step.fields[1];
  const CString& key = step.fields[2];
  const CString& value = step.fields[3];
  const CString userCopy = companion::ProductDataFolder() + "/" + name;
  CString current;
  // The copy in the product data folder changes only when it exists and already has a non-empty,
  // different value for the key, so a key it lacks is not added. The program folder's file below
  // is written in every case.
  if (QFileInfo::exists(userCopy) && GetPrivateProfileString(section, key, CString(), current, 2048, userCopy) > 0 &&
      current != value) {
    WritePrivateProfileString(section, key, value, userCopy);
  }
  WritePrivateProfileString(section, key, value, Path(name));
  progressBase_ += 1000 / steps_;
  Progress(progressBase_);
  Status(QStringLiteral(u"데이터를 업데이트 하였습니다"));
  return CString();
}

// Runs on the calling thread and returns only when the update has finished, failed or been
// stopped.
void RunUpdate(const UpdateJob& job) {
  CUpdateRun run(job);
  run.Run();
}
