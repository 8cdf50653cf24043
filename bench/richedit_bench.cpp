// The rich edit's RTF and token work beside the bare Qt document doing the least of
// the same job: a 1.4 MB RTF note with 100 pictures read and written back, beside a
// QTextDocument taking and giving its plain text and the pictures decoded and encoded; a text of 2,000 emoticon tokens
// turned into pictures and back into tokens, beside inserting that text plainly.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include "common/emoticon_table.h"
#include "platform/profile_file.h"
#include "platform/rich/rtf_content.h"
#include "ui/list/rich_edit_ctrl.h"

namespace {

QTemporaryDir* g_folder = nullptr;

QByteArray NoisePng(int side, quint32 seed) {
  QImage image(side, side, QImage::Format_RGB32);
  QRandomGenerator random(seed);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) image.setPixel(x, y, random.generate() | 0xFF000000u);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// The note's pictures as the PNG files its hex spells.
const std::vector<QByteArray>& NotePngs() {
  static const std::vector<QByteArray> pngs = [] {
    std::vector<QByteArray> out;
    for (int i = 0; i < 100; ++i) out.push_back(NoisePng(45, static_cast<quint32>(i)));
    return out;
  }();
  return pngs;
}

// About 1.4 MB: 100 pictures of some 12 KB of hex each and text runs between them.
const QByteArray& NoteRtf() {
  static const QByteArray rtf = [] {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg949{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\fs18 ";
    for (int i = 0; i < 100; ++i) {
      for (int line = 0; line < 20; ++line) {
        out += "{\\b Line} " + QByteArray::number(line) + " of a long note with {\\cf1 coloured words} in it\\par\r\n";
      }
      out += "{\\pict\\pngblip\\picw45\\pich45 " + NotePngs()[static_cast<size_t>(i)].toHex() + "}\\par\r\n";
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

// The least of the same work: the note's text in and out of a document, and its
// pictures decoded into it and encoded out of it again as PNG.
void BM_BareDocumentTakesThePlainText(benchmark::State& state) {
  QTextDocument document;
  const std::vector<QByteArray>& pngs = NotePngs();
  std::vector<QUrl> names;
  for (size_t i = 0; i < pngs.size(); ++i) names.emplace_back(QStringLiteral("bench:%1").arg(i));
  for (auto _ : state) {
    document.setPlainText(NotePlainText());
    for (size_t i = 0; i < pngs.size(); ++i) {
      document.addResource(QTextDocument::ImageResource, names[i], QImage::fromData(pngs[i], "PNG"));
    }
    benchmark::DoNotOptimize(document.toPlainText());
    for (const QUrl& name : names) {
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      document.resource(QTextDocument::ImageResource, name).value<QImage>().save(&buffer, "PNG");
      benchmark::DoNotOptimize(png);
    }
  }
}
BENCHMARK(BM_BareDocumentTakesThePlainText)->Unit(benchmark::kMillisecond);

CString Repeated(const QString& piece, int times) {
  CString text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

CString TokenText() { return Repeated(QStringLiteral("ok /smile/ "), 2000); }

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

// The least Qt itself does for the same result: the token text split at its "/"
// pairs, its runs and one picture per token put in at one cursor as one edit step,
// and the text read back with the tokens by walking the fragments.
void BM_SameTextInsertedPlainly(benchmark::State& state) {
  Window w;
  QTextDocument* document = w.edit.TextEdit()->document();
  QImage card(32, 32, QImage::Format_RGB32);
  card.fill(Qt::yellow);
  const QString name = QStringLiteral("bench:smile");
  document->addResource(QTextDocument::ImageResource, QUrl(name), card);
  const CString text = TokenText();
  for (auto _ : state) {
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    qsizetype from = 0;
    for (qsizetype a = text.indexOf(QLatin1Char('/')); a >= 0; a = text.indexOf(QLatin1Char('/'), from)) {
      const qsizetype b = text.indexOf(QLatin1Char('/'), a + 1);
      if (b < 0) break;
      cursor.insertText(text.mid(from, a - from));
      cursor.insertImage(name);
      from = b + 1;
    }
    cursor.insertText(text.mid(from));
    cursor.endEditBlock();
    QString back;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.charFormat().isImageFormat()) back += fragment.text();
        else for (int i = 0; i < fragment.length(); ++i) back += QStringLiteral("/smile/");
      }
    }
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_SameTextInsertedPlainly)->Unit(benchmark::kMillisecond);

// The note's text with its 2,000 emoticons as RTF with tokens (objects to tokens,
// written, and tokens to objects again), as a note with pictures is sent.
void BM_RtfTextOfTheTokens(benchmark::State& state) {
  Window w;
  w.edit.SetWindowText(TokenText());
  w.edit.ConvertTokensToObjects();
  for (auto _ : state) benchmark::DoNotOptimize(w.edit.GetRtfText());
}
BENCHMARK(BM_RtfTextOfTheTokens)->Unit(benchmark::kMillisecond);

// A frame's budget: a line of 200 emoticons appended, copied and pasted, and a key
// typed after it.
CString LineOf200Emoticons() { return Repeated(QStringLiteral("/smile/ "), 200); }

void BM_LineOf200EmoticonsAppended(benchmark::State& state) {
  Window w;
  const CString line = LineOf200Emoticons();
  for (auto _ : state) {
    w.edit.SetWindowText(CString());
    w.edit.AppendTextWithEmoticons(line);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_LineOf200EmoticonsAppended)->Unit(benchmark::kMillisecond);

void BM_LineOf200EmoticonsCopiedAndPasted(benchmark::State& state) {
  Window from;
  from.edit.AppendTextWithEmoticons(LineOf200Emoticons());
  Window to;
  for (auto _ : state) {
    from.edit.SetSel(0, -1);
    const QByteArray rtf = from.edit.StreamOutRtf(true);
    to.edit.SetWindowText(CString());
    to.edit.StreamInRtf(rtf, true);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_LineOf200EmoticonsCopiedAndPasted)->Unit(benchmark::kMillisecond);

void BM_KeyTypedAfter200Emoticons(benchmark::State& state) {
  Window w;
  w.parent.ShowWindow(SW_SHOW);
  w.edit.AppendTextWithEmoticons(LineOf200Emoticons());
  QApplication::processEvents();
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(w.edit.TextEdit(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(w.edit.TextEdit(), &release);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_KeyTypedAfter200Emoticons)->Unit(benchmark::kMillisecond);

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
