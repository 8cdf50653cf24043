/*
 * Brings the received and then the sent archive into the note store. For each one it compares the
 * file's stamp and the saved settings to decide whether to read it, then loads the bytes, decodes
 * them strictly, spools the prepared notes and stores the spool in one step. Nothing reaches the
 * note table until the whole archive has been parsed, so a refusal or a stop before that leaves
 * the stored notes as they were. The setting goes to "N" before the work and to "Y" only after it,
 * which makes an interrupted archive be read again at the next import.
 */
#include "notes/lists/old_note_import.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QDir>
#include <optional>

#include "common/attachment_names.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shell_folders.h"
#include "common/string_table.h"
#include "common/user_folders.h"
#include "notes/lists/old_note_archive.h"
#include "notes/lists/old_note_content.h"
#include "notes/lists/old_note_spool.h"
#include "platform/known_folders.h"
#include "platform/path_util.h"
#include "platform/registry.h"
#include "platform/strict_ansi.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/note_notice_batch.h"

namespace {

constexpr qint64 kMaxArchiveBytes = 64LL * 1024 * 1024;
const CString kYes = QStringLiteral("Y");
const CString kNo = QStringLiteral("N");
const CString kAgainKey = QStringLiteral("OLDMSGAGAIN");
// StoreNotes writes this marker and OldNotesStored searches by it; with another value, notes
// already stored would no longer be found.
const CString kOldNoteMarker = QStringLiteral("OldMsg");

struct ArchiveSpec {
  const char* fileName;
  const char16_t* settingKey;
  const char16_t* status;
  const char16_t* refusal;
};

// Indexed by kind, so the order must match OldNoteArchiveKind: 0 received, 1 sent.
constexpr ArchiveSpec kSpecs[2] = {
    {"RecvMsg.oqd", u"OldRecv", u"받은 쪽지 분석중", u"받은 쪽지 파일이 손상되어 가져오지 못했습니다."},
    {"SendMsg.oqd", u"OldSend", u"보낸 쪽지 분석중", u"보낸 쪽지 파일이 손상되어 가져오지 못했습니다."},
};

CString SettingKey(int kind) { return QString::fromUtf16(kSpecs[kind].settingKey); }
// The archive's last-write second and size when it was last stored, "seconds/size".
CString StampKey(int kind) { return SettingKey(kind) + QStringLiteral("Stamp"); }

bool IsOldNoteFolderName(const CString& folder) {
  static const QRegularExpression groups(QStringLiteral("^(?:[0-9]{3}){6}(?:[0-9]{6})?$"));
  if (!groups.match(folder).hasMatch()) return false;
  // The pattern lets any three digits through, so each group is checked here: "010020030040050255"
  // passes and "010020030040050256" does not.
  for (qsizetype i = 0; i < folder.size(); i += 3) {
    if (QStringView(folder).mid(i, 3).toInt() > 255) return false;
  }
  return true;
}

// The last-write time to the second and the size; both 0 for a file that does not open.
struct FileStamp {
  bool opens = false;
  qint64 seconds = 0;
  qint64 size = 0;
};

// A file of 2048 bytes written at second 1700000000 gives "1700000000/2048". The text is compared
// whole, so a change of either number counts as a changed archive.
CString StampText(qint64 seconds, qint64 size) { return QString::number(seconds) + u'/' + QString::number(size); }

FileStamp StampOf(const CString& path) {
  FileStamp stamp;
  QFile file(qv::NativePath(path));
  if (!file.open(QIODevice::ReadOnly)) return stamp;
  const QFileInfo info(file);
  stamp.opens = true;
  stamp.seconds = info.lastModified().toSecsSinceEpoch();
  stamp.size = info.size();
  return stamp;
}

// A missing archive is imported as an empty one; a refused one ends with the refusal text and
// keeps its setting at "N".
enum class ArchiveRead { kMissing, kRefused, kRead };

struct ArchiveBytes {
  QByteArray bytes;
  QDateTime lastWrite;
};

// The archive whole, at most 64 MiB of it: a larger file, or one that is no regular
// file, is refused without reading further.
ArchiveRead ReadArchiveBytes(const CString& path, ArchiveBytes* out) {
  const QString native = qv::NativePath(path);
  const QFileInfo info(native);
  // exists() follows a link and is false when its target is gone; the second test sends such a
  // link on to the refusal instead of counting it as missing.
  if (!info.exists() && !info.isSymLink()) return ArchiveRead::kMissing;
  if (info.isSymLink() || !info.isFile()) return ArchiveRead::kRefused;
  QFile file(native);
  if (!file.open(QIODevice::ReadOnly)) return ArchiveRead::kMissing;
  // Taken before the bytes are read, so a write in a later second while reading goes on leaves the
  // file with another stamp than the one stored, and the next import reads it again.
  out->lastWrite = QFileInfo(file).lastModified();
  // The one extra byte tells a file of exactly 67108864 bytes, which is accepted, from a longer
  // one, which is refused.
  out->bytes = file.read(kMaxArchiveBytes + 1);
  if (out->bytes.size() > kMaxArchiveBytes) return ArchiveRead::kRefused;
  return ArchiveRead::kRead;
}

struct MyIdentity {
  CString id;
  CString position;
  CString department;
};

PreparedNote PrepareNote(const OldNoteRecord& record, int kind, const MyIdentity& me,
                         OldNoteContentConverter& converter) {
  PreparedNote note;
  const bool sent = kind == kSentArchive;
  note.senderId = sent ? me.id : record.attributeField;
  // The id is built from the archive's data alone, not from a counter, so reading the same archive
  // again gives the same ids and StoreNotes can recognise its notes. A sent note takes the user's
  // own id as its first part.
  note.id = note.senderId + u'_' + record.date;
  const CString position = sent ? me.position : record.senderPosition;
  note.department = sent ? me.department : record.senderDepartment;
  // The name comes from the record in both archives, but the position after "#" is the user's own
  // for a sent note.
  note.senderName = record.senderName + u'#' + position;
  note.date = record.date;
  note.receivers = record.receivers;
  note.kept = record.kept;
  note.sent = sent;
  note.content = converter.StoredContent(record.text);
  return note;
}

enum class Prepared { kReady, kRefused, kStopped };

// The percentage of the text read, shown whenever it changes.
class PercentReporter {
 public:
  explicit PercentReporter(OldNoteImportObserver& observer) : observer_(observer) {}
  void Reset() { Show(0); }
  // The index is that of a record's last line feed, so it stays below the length: 199 of 200 gives
  // 99, and Finish supplies the 100.
  void At(qsizetype index, qsizetype length) { Show(length > 0 ? static_cast<int>(index * 100 / length) : 100); }
  void Finish() { Show(100); }

 private:
  void Show(int percent) {
    if (percent == percent_) return;
    percent_ = percent;
    observer_.ShowPercent(percent);
  }
  OldNoteImportObserver& observer_;
  // No real percentage equals -1, so the first Reset shows its 0.
  int percent_ = -1;
};

// Takes the bytes so that they go as soon as they are decoded.
Prepared PrepareNotes(QByteArray bytes, int kind, OldNoteImportObserver& observer, PercentReporter& percent,
                      PreparedNoteSpool* notes) {
  const std::optional<QString> text = qv::FromAnsiStrict(bytes);
  bytes = QByteArray();
  // One undecodable sequence refuses the whole archive, before any record is cut from it.
  if (!text) return Prepared::kRefused;
  const MyIdentity me{GetMyUserId(), GetMyPosition(), GetMyDeptName()};
  OldNoteContentConverter converter;
  const OldNoteArchiveResult result = ReadOldNoteArchive(
      *text, kind == kSentArchive, [&](const OldNoteRecord* record, qsizetype position, qsizetype length) {
        if (observer.StopRequested()) return false;
        // A record dropped for too few fields arrives as null; it is passed over, but still moves
        // the percentage on.
        if (record != nullptr) notes->Append(PrepareNote(*record, kind, me, converter));
        percent.At(position, length);
        return true;
      });
  switch (result) {
    case OldNoteArchiveResult::kRead:
      return Prepared::kReady;
    case OldNoteArchiveResult::kStopped:
      return Prepared::kStopped;
    // A limit was passed. Notes spooled before that point are not stored, since ImportArchive
    // returns before StoreNotes.
    default:
      return Prepared::kRefused;
  }
}

bool IsStored(CDBEmulator& store, const CString& id) {
  CStringTable rows;
  // A failed lookup counts as not stored, which leaves the outcome to the insert.
  return store.GetMessage(id, rows) && rows.GetSize() > 0;
}

// Every note of the archive in one atomic step; the notices wait for its commit.
bool StoreNotes(const PreparedNoteSpool& notes) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  NoteNoticeBatch batch;
  const bool stored = store.Database().RunAtomically([&] {
    return notes.ForEach([&](const PreparedNote& note) {
      // Done before the stored check so that a note from an earlier import also gets its bookmark.
      // A note not kept in the archive leaves an existing bookmark alone.
      if (note.kept) store.SetMessageBookmark(note.id, 1);
      // True lets the walk go on: an archive that has grown is read whole, and only its new notes
      // are inserted.
      if (IsStored(store, note.id)) return true;
      return store.InsertMessage(note.id, note.senderId, note.senderName, note.department, note.date,
                                 note.sent ? 1 : 0, CString(), kOldNoteMarker, note.content, CString(), note.receivers,
                                 CString(), CString(), note.kept ? 1 : 0, 0, 0, 1, 0);
    });
  });
  if (stored) batch.Release();
  return stored;
}

// Earlier versions kept a plain copy of each archive beside the program as the change
// check's reference; the stored stamp replaced it, and a copy left behind goes.
void RemoveKeptCopies(const OldNoteImportPaths& paths) {
  for (const CString& copy : paths.copies) QFile::remove(qv::NativePath(copy));
  QDir().rmdir(qv::NativePath(paths.copyFolder));  // only when nothing else is in it
}

bool OldNotesStored() {
  CStringTable rows;
  // A failed query counts as no old notes, which makes ArchiveNeedsReading ask for both archives
  // again.
  return CDBEmulator::GetInstance().SelectBoxMessages(rows, 20, kOldNoteMarker, CString(), CString(), 0, 0, CString(),
                                                      0, 0, 0, CString(), CString()) &&
         rows.GetSize() > 0;
}

}  // namespace

CString OldNoteDataRoot() {
  const CString fallback = qv::LocalAppDataFolder() + QStringLiteral(u"/고르반증권/Zelmora/data");
  const CString root = ReadInstalledClientIni(QStringLiteral("MESSAGE"), QStringLiteral("OLD_NOTE_DATA_FOLDER"), fallback);
  // Covers an entry that is present but empty.
  return root.isEmpty() ? fallback : root;
}

CString LookupOldNoteFolder(const CString& userId) {
  QFile table(qv::NativePath(GetProgramFolder() + QStringLiteral("OldNoteFolders.txt")));
  if (userId.isEmpty() || !table.open(QIODevice::ReadOnly)) return CString();
  while (!table.atEnd()) {
    const QString line = QString::fromUtf8(table.readLine(4096)).trimmed();
    const qsizetype tab = line.indexOf(u'\t');
    if (tab <= 0 || line.left(tab) != userId) continue;
    const CString folder = line.mid(tab + 1).trimmed();
    // A line with the right id but an unusable folder does not end the search; a later line for
    // the same id can still answer.
    if (IsOldNoteFolderName(folder)) return folder;
  }
  return CString();
}

CString ReadOldMessengerCurrentUser() {
  const QString key = QStringLiteral("SOFTWARE\\Oldquill\\Pendrel3");
  if (!qv::RegistryKeyExists(HKEY_CURRENT_USER, key)) {
    qv::CreateRegistryKey(HKEY_CURRENT_USER, key);
    return CString();
  }
  return qv::ReadRegistryString(HKEY_CURRENT_USER, key, QStringLiteral("CURRENTUSER")).value_or(CString());
}

OldNoteImportPaths FindOldNoteImportPaths(const CString& userId) {
  CString folder = LookupOldNoteFolder(userId);
  if (folder.isEmpty()) folder = ReadOldMessengerCurrentUser();
  if (!folder.isEmpty() && !IsPlainAttachmentName(folder)) folder.clear();
  CString dataFolder = OldNoteDataRoot();
  // Without a folder name the archives are looked for directly in the data root.
  if (!folder.isEmpty()) dataFolder += u'/' + folder;
  const CString registered = GetRegisteredProgramFolder();
  OldNoteImportPaths paths;
  // Only the registered folder gets a slash here, so the code relies on GetUserDataFolder ending
  // in one.
  paths.copyFolder = registered.isEmpty() ? GetUserDataFolder() + QStringLiteral("OldMsg")
                                          : registered + QStringLiteral("/OldMsg");
  for (int kind = 0; kind < 2; ++kind) {
    const CString name = QString::fromLatin1(kSpecs[kind].fileName);
    paths.archives[kind] = dataFolder + u'/' + name;
    paths.copies[kind] = paths.copyFolder + u'/' + name;
  }
  return paths;
}

CString OldNoteRefusalText(OldNoteArchiveKind kind) { return QString::fromUtf16(kSpecs[kind].refusal); }

namespace {

enum class ArchiveEnd { kImported, kRefused, kStopped };

ArchiveEnd ImportArchive(int kind, const OldNoteImportPaths& paths, OldNoteImportObserver& observer,
                         PercentReporter& percent) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  // Cleared before anything is read, so a stop, a refusal or a crash from here on leaves "N".
  store.SetConfigValue(SettingKey(kind), kNo);
  percent.Reset();
  observer.ShowStatus(QString::fromUtf16(kSpecs[kind].status));
  ArchiveBytes archive;
  const ArchiveRead read = ReadArchiveBytes(paths.archives[kind], &archive);
  if (read == ArchiveRead::kRefused) return ArchiveEnd::kRefused;
  PreparedNoteSpool notes;
  CString stamp;
  if (read == ArchiveRead::kRead) {
    // The size must be taken before the next line moves the bytes away.
    stamp = StampText(archive.lastWrite.toSecsSinceEpoch(), archive.bytes.size());
    const Prepared prepared = PrepareNotes(std::move(archive.bytes), kind, observer, percent, &notes);
    if (prepared != Prepared::kReady) return prepared == Prepared::kStopped ? ArchiveEnd::kStopped : ArchiveEnd::kRefused;
  }
  // The last chance to stop: StoreNotes does not ask the observer.
  if (observer.StopRequested()) return ArchiveEnd::kStopped;
  if (!notes.IsEmpty() && !StoreNotes(notes)) return ArchiveEnd::kRefused;
  percent.Finish();
  // Written only after the notes are stored. If the import ends between this and the stamp, the
  // old stamp no longer matches a changed file, and the next import reads it again and skips the
  // notes it finds stored.
  store.SetConfigValue(SettingKey(kind), kYes);
  if (!stamp.isEmpty()) store.SetConfigValue(StampKey(kind), stamp);
  return ArchiveEnd::kImported;
}

bool ArchiveNeedsReading(int kind, const OldNoteImportPaths& paths, bool again, bool oldNotesStored) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const bool imported = store.GetConfigValue(SettingKey(kind)) == kYes;
  const FileStamp archive = StampOf(paths.archives[kind]);
  bool changed = true;
  if (archive.opens && StampText(archive.seconds, archive.size) == store.GetConfigValue(StampKey(kind)))
    changed = !imported;
  // Skipping needs every sign of a finished import: setting "Y", an earlier full run and at least
  // one old note in the store. An archive that does not open is then left alone, as its notes are
  // already in; without those signs it goes to ImportArchive like the others.
  const bool skip = (!archive.opens || !changed) && imported && again && oldNotesStored;
  return !skip;
}

}  // namespace

bool ImportOldNotes(OldNoteImportObserver& observer) {
  const OldNoteImportPaths paths = FindOldNoteImportPaths(GetMyUserId());
  RemoveKeptCopies(paths);
  CDBEmulator& store = CDBEmulator::GetInstance();
  const bool again = store.GetConfigValue(kAgainKey) == kYes;
  // Asked once before the loop, so notes stored from the received archive do not count when the
  // sent one is judged.
  const bool oldNotesStored = OldNotesStored();
  PercentReporter percent(observer);
  for (int kind = 0; kind < 2; ++kind) {
    if (!ArchiveNeedsReading(kind, paths, again, oldNotesStored)) continue;
    const ArchiveEnd end = ImportArchive(kind, paths, observer, percent);
    // A stop leaves the other archive untried and OLDMSGAGAIN unwritten, while a refusal only
    // shows its text and lets the loop go on.
    if (end == ArchiveEnd::kStopped) return false;
    if (end == ArchiveEnd::kRefused) observer.ShowRefusal(OldNoteRefusalText(static_cast<OldNoteArchiveKind>(kind)));
  }
  // Reached after a refusal too; the refused archive's own "N" is enough to have it read next
  // time.
  store.SetConfigValue(kAgainKey, kYes);
  return true;
}
