// The rich edit's RTF and token work beside the bare Qt document doing the least of
// the same job: a 1 MB RTF note with 100 pictures read and written back, beside a
// QTextDocument taking and giving its plain text; a text of 2,000 emoticon tokens
// turned into pictures and back into tokens, beside inserting that text plainly.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>

#include "common/emoticon_table.h"
#include "platform/profile_file.h"
#include "platform/rich/rtf_content.h"
#include "ui/list/rich_edit_ctrl.h"

namespace {

QTemporaryDir* g_folder = nullptr;

QByteArray NoisePngHex(int side, quint32 seed) {
  QImage image(side, side, QImage::Format_RGB32);
  QRandomGenerator random(seed);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) image.setPixel(x, y, random.generate() | 0xFF000000u);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png.toHex();
}

// About 1 MB: 100 pictures of some 8 KB of hex each and text runs between them.
const QByteArray& NoteRtf() {
  static const QByteArray rtf = [] {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg949{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\fs18 ";
    for (int i = 0; i < 100; ++i) {
      for (int line = 0; line < 20; ++line) {
        out += "{\\b Line} " + QByteArray::number(line) + " of a long note with {\\cf1 coloured words} in it\\par\r\n";
      }
      out += "{\\pict\\pngblip\\picw45\\pich45 " + NoisePngHex(45, static_cast<quint32>(i)) + "}\\par\r\n";
    }
    return out + "}";
  }();
  return rtf;
}

const QString& NotePlainText() {
  static const QString text = [] {
    qv::RtfContent content;
    QString error;
    qv::ParseRtf(NoteRtf(), &content, &error);
    return content.PlainText();
  }();
  return text;
}

struct Window {
  CWnd parent;
  CURichEditCtrl edit;
  Window() {
    parent.CreateEx(0, "QvBenchParent", "bench", WS_POPUP, CRect(0, 0, 500, 400), nullptr, 0);
    edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &parent, 1);
  }
};

void BM_RichEditReadsAndWritesTheNote(benchmark::State& state) {
  Window w;
  state.counters["rtf_bytes"] = static_cast<double>(NoteRtf().size());
  for (auto _ : state) {
    w.edit.StreamInRtf(NoteRtf(), false);
    benchmark::DoNotOptimize(w.edit.StreamOutRtf(false));
  }
}
BENCHMARK(BM_RichEditReadsAndWritesTheNote)->Unit(benchmark::kMillisecond);

void BM_BareDocumentTakesThePlainText(benchmark::State& state) {
  QTextDocument document;
  for (auto _ : state) {
    document.setPlainText(NotePlainText());
    benchmark::DoNotOptimize(document.toPlainText());
  }
}
BENCHMARK(BM_BareDocumentTakesThePlainText)->Unit(benchmark::kMillisecond);

CString TokenText() {
  CString text;
  for (int i = 0; i < 2000; ++i) text += QStringLiteral("ok /smile/ ");
  return text;
}

void BM_TokensToObjectsAndBack(benchmark::State& state) {
  Window w;
  const CString text = TokenText();
  for (auto _ : state) {
    w.edit.SetWindowText(text);
    w.edit.ConvertTokensToObjects();
    benchmark::DoNotOptimize(w.edit.GetTextWithObjectTokens());
  }
}
BENCHMARK(BM_TokensToObjectsAndBack)->Unit(benchmark::kMillisecond);

void BM_SameTextInsertedPlainly(benchmark::State& state) {
  Window w;
  const CString text = TokenText();
  for (auto _ : state) {
    w.edit.SetWindowText(text);
    benchmark::DoNotOptimize(w.edit.GetText(false));
  }
}
BENCHMARK(BM_SameTextInsertedPlainly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder;
  g_folder = &folder;
  // A program folder with one emoticon, so "smile" is a token.
  qputenv("QV_PROGRAM_DIR", (folder.path() + "/").toUtf8());
  QDir().mkpath(folder.path() + "/emoticon");
  QImage smile(40, 40, QImage::Format_RGB32);
  smile.fill(Qt::yellow);
  smile.save(folder.path() + "/emoticon/smile.png");
  WritePrivateProfileString("GROUP", "LIST", "basic", folder.path() + "/emoticon/emoticon.ini");
  WritePrivateProfileString("basic", "LIST", "smile", folder.path() + "/emoticon/emoticon.ini");
  LoadEmoticonIndex();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
