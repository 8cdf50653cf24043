// The old-note import of a received archive of 50,000 notes (about 20 MiB in the
// ANSI code page): strict decoding, the reader, the plain-text-to-RTF conversion and
// the one atomic store step, beside bare inserts of the same rows in one transaction
// through the store. The peak resident size of the process after the import is
// reported as a counter beside the archive's size.
//
// Closing note (release build, three runs, medians, on the shared build machine while
// other builds and test suites ran, load about 20-27): before, the import of the
// 18.4 MiB archive took 5.0 s beside 2.5 s for the bare inserts (2.0 times) and the
// process peaked at 296 MiB, 16 times the archive: the archive's bytes, a second
// UTF-16 buffer of the strict decoding and every converted note (seven strings each)
// were held together until the one store step. The notes now wait packed in
// compressed blocks, the kept copy is written (uncommitted) as soon as the archive is
// read so its bytes go before the conversion, and the decoding writes straight into
// its string: 4.7 s beside 2.46 s (1.9 times), peak 135 MiB, 7.4 times the archive,
// of which the store's page cache of the one transaction and the process's own
// start-up are a fixed part.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "notes/lists/old_note_content.h"
#include "notes/lists/old_note_import.h"
#include "offline_bench_support.h"
#include "platform/known_folders.h"
#include "platform/registry.h"
#include "platform/text_codec.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"

namespace {

constexpr int kNotes = 50000;

QString ArchivePath() { return OldNoteDataRoot() + "/benchfolder/RecvMsg.oqd"; }

// About 400 bytes a note: a header, the two attribute lines and five body lines.
QString NoteText(int i) {
  QString text;
  for (int line = 0; line < 5; ++line)
    text += QStringLiteral(u"다음 주 회의 자료를 보내 드립니다. 확인 부탁드립니다 %1-%2\r\n").arg(i).arg(line);
  text.chop(1);  // the feed that closes the record
  return text;
}

QString NoteRecord(int i) {
  QStringList data;
  for (int f = 0; f < 12; ++f) data << QString();
  data[5] = QStringLiteral(u"이서연[대리]");
  data[11] = QStringLiteral(u"김철수(kim)");
  QString body;
  for (int line = 0; line < 5; ++line)
    body += QStringLiteral(u"b=다음 주 회의 자료를 보내 드립니다. 확인 부탁드립니다 %1-%2\r\n").arg(i).arg(line);
  return "[" + QString::number(20120000000000LL + i) + "]\r\n0|1|" + QString::number(100000 + i % 900000) + "\r\n" +
         data.join('\t') + "\r\n" + body;
}

void WriteArchive() {
  QDir().mkpath(OldNoteDataRoot() + "/benchfolder");
  QFile file(ArchivePath());
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  for (int i = 0; i < kNotes; ++i) file.write(qv::ToAnsi(NoteRecord(i)));
}

struct QuietObserver : OldNoteImportObserver {
  void ShowStatus(const CString&) override {}
  void ShowPercent(int) override {}
  void ShowRefusal(const CString&) override { refused = true; }
  bool StopRequested() const override { return false; }
  bool refused = false;
};

void ForgetImport() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.Database().ExecuteSql("DELETE FROM tblMessage");
  for (const char* key : {"OldRecv", "OldSend", "OLDMSGAGAIN"}) store.SetConfigValue(key, "N");
}

long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

void BM_ImportOfAReceivedArchive(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ForgetImport();
    state.ResumeTiming();
    QuietObserver observer;
    ImportOldNotes(observer);
    if (observer.refused) state.SkipWithError("the archive was refused");
  }
  state.counters["archive_MiB"] = static_cast<double>(QFile(ArchivePath()).size()) / (1024 * 1024);
  state.counters["peak_rss_MiB"] = static_cast<double>(PeakResidentKiB()) / 1024;
}

// The same rows, already converted, inserted through the store in one transaction.
void BM_BareInsertsOfTheSameRows(benchmark::State& state) {
  std::vector<CString> contents;
  {
    OldNoteContentConverter converter;
    for (int i = 0; i < kNotes; ++i) contents.push_back(converter.StoredContent(NoteText(i)));
  }
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (auto _ : state) {
    state.PauseTiming();
    ForgetImport();
    state.ResumeTiming();
    store.Database().BeginTransaction();
    for (int i = 0; i < kNotes; ++i) {
      store.InsertMessage(QString::number(100000 + i % 900000) + "_" + QString::number(20120000000000LL + i),
                          QString::number(100000 + i % 900000), QStringLiteral(u"이서연#대리"), "",
                          QString::number(20120000000000LL + i), 0, "", "OldMsg", contents[static_cast<size_t>(i)], "",
                          QStringLiteral(u"kim\\김철수"), "", "", 0, 0, 0, 1, 0);
    }
    store.Database().EndTransaction();
  }
}

BENCHMARK(BM_ImportOfAReceivedArchive)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareInsertsOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::OfflineBenchmarkRun run(argc, argv);
  SetMyName("김철수");
  UpgradeSchema(DatabaseInterface::GetInstance());
  InstallConfigTableAccess(CDBEmulator::GetInstance());
  qv::WriteRegistryString(HKEY_CURRENT_USER, "SOFTWARE\\Oldquill\\Pendrel3", "CURRENTUSER", "benchfolder");
  WriteArchive();
  return run.Run();
}
