// The old-note import of a received archive of 50,000 notes (about 20 MiB in the
// ANSI code page): strict decoding, the reader, the plain-text-to-RTF conversion and
// the one atomic store step, beside a floor doing the same in plain code: the file
// read whole, decoded strictly with iconv, cut into records at their headers and into
// lines and fields, each body's text taken from its lines, written as the stored form
// (the text, "{RTF}" and an RTF document of its lines, from a writer of its own) and
// every note inserted in one transaction through the store. The peak resident size of
// the process after the import is reported as a counter beside the archive's size.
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
#include <iconv.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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

// ---- the floor ----

// The archive's bytes in the ANSI code page as UTF-16, or nothing for bytes that are
// not text of it.
std::optional<QString> DecodeStrictly(const QByteArray& bytes) {
  iconv_t converter = iconv_open("UTF-16LE", qv::AnsiCodePage().toLatin1().constData());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  QString text(bytes.size() + 4, Qt::Uninitialized);
  char* in = const_cast<char*>(bytes.constData());
  size_t inLeft = static_cast<size_t>(bytes.size());
  char* out = reinterpret_cast<char*>(text.data());
  size_t outLeft = static_cast<size_t>(text.size()) * 2;
  const bool decoded = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
  iconv_close(converter);
  if (!decoded) return std::nullopt;
  text.truncate((out - reinterpret_cast<char*>(text.data())) / 2);
  return text;
}

// The RTF document of plain lines: one group a non-empty line, a break between lines.
QByteArray PlainRtf(QStringView lines, const QByteArray& head) {
  QByteArray rtf = head;
  rtf.reserve(head.size() + lines.size() * 8);
  for (qsizetype at = 0; at <= lines.size();) {
    qsizetype feed = lines.indexOf(u'\n', at);
    const qsizetype end = feed < 0 ? lines.size() : feed;
    if (end > at) {
      rtf += '{';
      for (const QChar ch : lines.sliced(at, end - at)) {
        const char16_t c = ch.unicode();
        if (c == '\\' || c == '{' || c == '}') {
          rtf += '\\';
          rtf += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
          rtf += static_cast<char>(c);
        } else if (c == '\t') {
          rtf += "\\tab ";
        } else {
          char digits[8];
          rtf += "\\u";
          rtf.append(digits, std::to_chars(digits, digits + 8, static_cast<short>(c)).ptr - digits);
          rtf += '?';
        }
      }
      rtf += '}';
    }
    if (feed < 0 || feed + 1 == lines.size()) {
      if (feed >= 0) rtf += "\\par\r\n";
      break;
    }
    rtf += "\\par\r\n";
    at = feed + 1;
  }
  rtf += "}\r\n";
  return rtf;
}

QByteArray PlainRtfHead() {
  QString digits;
  for (const QChar ch : qv::AnsiCodePage())
    if (ch.isDigit()) digits += ch;
  return "{\\rtf1\\ansi\\ansicpg" + digits.toLatin1() +
         "\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 ;}}{\\colortbl ;}\r\n\\pard\\plain ";
}

// A note's stored form: its text, "{RTF}" and the RTF of its lines.
QString StoredForm(const QString& text, const QByteArray& head) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(u'\r', u'\n');
  return text + QStringLiteral("{RTF}") + QString::fromLatin1(PlainRtf(lines, head));
}

struct PlainNote {
  QString date;
  QString sender;
  QString name;  // "name#position"
  QString receivers;
  QString text;
};

// One record: "[date]", "kind|mark|sender", the tab-separated data line, then body lines
// "b=..." up to the next header; the text is what follows each "=", the record's last
// line feed left out.
PlainNote ParsePlainRecord(const QList<QStringView>& lines) {
  PlainNote note;
  note.date = lines[0].sliced(1, lines[0].size() - 2).toString();
  note.sender = lines[1].split(u'|').value(2).toString();
  const QList<QStringView> data = lines[2].split(u'\t');
  const QStringView who = data.value(5);
  const qsizetype open = who.indexOf(u'[');
  note.name = who.left(open).toString() + u'#' + who.sliced(open + 1, who.size() - open - 2).toString();
  const QStringView to = data.value(11);
  const qsizetype paren = to.indexOf(u'(');
  note.receivers = to.sliced(paren + 1, to.size() - paren - 2).toString() + u'\\' + to.left(paren).toString();
  for (qsizetype l = 3; l < lines.size(); ++l) {
    const qsizetype equals = lines[l].indexOf(u'=');
    if (equals >= 1) note.text += lines[l].sliced(equals + 1);
    if (l + 1 < lines.size()) note.text += u'\n';
  }
  return note;
}

// Every record of the text: lines split at the line feeds (a line's carriage return
// kept with it, as the body keeps it), a record starting at each header line.
std::vector<PlainNote> ParsePlainArchive(const QString& text) {
  std::vector<PlainNote> notes;
  QList<QStringView> lines;
  auto close = [&] {
    if (lines.size() >= 3) notes.push_back(ParsePlainRecord(lines));
    lines.clear();
  };
  const QStringView all(text);
  for (qsizetype at = 0; at < all.size();) {
    qsizetype feed = all.indexOf(u'\n', at);
    if (feed < 0) feed = all.size();
    QStringView line = all.sliced(at, feed - at);
    if (line.startsWith(u'[')) close();
    if (lines.size() < 3 && line.endsWith(u'\r')) line.chop(1);  // header, kind and data lines
    lines.push_back(line);
    at = feed + 1;
  }
  close();
  return notes;
}

void BM_BareImportOfTheSameArchive(benchmark::State& state) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const QByteArray head = PlainRtfHead();
  for (auto _ : state) {
    state.PauseTiming();
    ForgetImport();
    state.ResumeTiming();
    QFile file(ArchivePath());
    file.open(QIODevice::ReadOnly);
    const std::optional<QString> text = DecodeStrictly(file.readAll());
    if (!text) {
      state.SkipWithError("the archive did not decode");
      return;
    }
    const std::vector<PlainNote> notes = ParsePlainArchive(*text);
    store.Database().BeginTransaction();
    for (const PlainNote& note : notes) {
      store.InsertMessage(note.sender + "_" + note.date, note.sender, note.name, "", note.date, 0, "", "OldMsg",
                          StoredForm(note.text, head), "", note.receivers, "", "", 0, 0, 0, 1, 0);
    }
    store.Database().EndTransaction();
    if (notes.size() != static_cast<size_t>(kNotes)) state.SkipWithError("not every note was read");
  }
}

// The floor reads and writes what the import does: the first note's stored form from
// both, and its sender, name and receivers as the archive holds them.
bool FloorReadsAsTheImport() {
  QFile file(ArchivePath());
  file.open(QIODevice::ReadOnly);
  const std::optional<QString> text = DecodeStrictly(file.read(4096));
  if (!text) return false;
  const std::vector<PlainNote> notes = ParsePlainArchive(text->left(text->indexOf(QStringLiteral("\n[")) + 1));
  if (notes.empty()) return false;
  OldNoteContentConverter converter;
  const PlainNote& first = notes.front();
  return first.text == NoteText(0) && StoredForm(first.text, PlainRtfHead()) == converter.StoredContent(NoteText(0)) &&
         first.sender == QString::number(100000) && first.name == QStringLiteral(u"이서연#대리") &&
         first.receivers == QStringLiteral(u"kim\\김철수") && first.date == QString::number(20120000000000LL);
}

BENCHMARK(BM_ImportOfAReceivedArchive)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareImportOfTheSameArchive)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::OfflineBenchmarkRun run(argc, argv);
  SetMyName("김철수");
  UpgradeSchema(DatabaseInterface::GetInstance());
  InstallConfigTableAccess(CDBEmulator::GetInstance());
  qv::WriteRegistryString(HKEY_CURRENT_USER, "SOFTWARE\\Oldquill\\Pendrel3", "CURRENTUSER", "benchfolder");
  WriteArchive();
  if (!FloorReadsAsTheImport()) {
    std::fprintf(stderr, "the floor reads the archive otherwise than the import\n");
    return 1;
  }
  return run.Run();
}
