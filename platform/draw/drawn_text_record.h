#pragma once
// What the text calls of the drawing layer (DrawText, TextOut, ExtTextOut and the GDI+
// DrawString) drew, for the checks that every text a window paints stands whole in its
// rectangle and clear of the others: each call with its rectangle, font and flags and
// its lines as they were placed. Until a recording is started nothing is kept and a
// text call pays one flag test.
#include <QFont>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace qv {

struct DrawnTextLine {
  QString text;  // as drawn: mnemonic marks gone, shortened or ended with an ellipsis
  int left = 0;  // where it starts and where its baseline lies, in surface coordinates
  int baseline = 0;
  int width = 0;  // its advance
};

struct DrawnTextCall {
  const char* call = "";  // "DrawText", "TextOut", "ExtTextOut", "DrawString"
  QString text;           // as the caller gave it
  // The rectangle the text was laid out in, in surface coordinates; null for a text
  // drawn at a point.
  QRect rect;
  unsigned flags = 0;  // DT_ format, ETO_ options, or the GDI+ format flags
  QFont font;
  bool ellipsis = false;  // the flags end a text too long for the rectangle with "..."
  // Whether what runs past the rectangle's sides, or below or above it, is lost
  // (clipped, cut at a character or a word, or lines left out).
  bool cutsWidth = false;
  bool cutsHeight = false;
  int neededWidth = 0;  // the widest line's advance before any shortening
  std::vector<DrawnTextLine> lines;
  int linesLeftOut = 0;  // laid-out lines that the rectangle's height did not take
  // One paint: the texts of one DC (or GDI+ surface) on the target it was given. A
  // number is never used twice.
  quint64 surface = 0;
};

// Whether a recording runs: the drawing layer asks before it builds a record.
bool RecordingDrawnTexts();
// Keeps the call when a recording runs (any thread may draw).
void RecordDrawnText(DrawnTextCall call);
// A surface number for a DC or a GDI+ surface, 0 while nothing is recorded.
quint64 NewDrawnTextSurface();

// Records every text drawn for as long as it lives; one at a time.
class DrawnTextRecording {
 public:
  DrawnTextRecording();
  ~DrawnTextRecording();
  DrawnTextRecording(const DrawnTextRecording&) = delete;
  DrawnTextRecording& operator=(const DrawnTextRecording&) = delete;
  // The calls recorded since the start or the last Take, in the order drawn.
  std::vector<DrawnTextCall> Take();
};

}  // namespace qv
