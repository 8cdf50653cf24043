#pragma once
// The RTF subset the rich edit exchanges, read into a flat list of pieces before
// anything touches a document, so that a document that fails to read changes
// nothing. Pieces are runs of text with their character format, paragraph breaks
// and pictures. Embedded objects are dropped; only PNG and DIB pictures are read.
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "platform/win_types.h"

namespace qv {

struct RtfRunFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool hidden = false;      // \v
  bool protect = false;     // \protect
  int halfPoints = 0;       // \fs; 0 when the document did not say
  QString face;             // from \f and the font table; empty when not said
  std::optional<COLORREF> color;  // \cf; none = automatic
  std::optional<COLORREF> back;   // \highlight or \cb
  QString link;             // the address of the HYPERLINK field holding the run
  int field = 0;            // the field's number in the document (1, 2, ...), 0 outside fields

  bool operator==(const RtfRunFormat&) const = default;
};

// The top and bottom lines of a paragraph (a quoted note): sides 4 top, 8 bottom,
// width and spacing in twips.
struct RtfParagraphBorder {
  int sides = 0;
  int width = 0;
  int space = 0;
  bool operator==(const RtfParagraphBorder&) const = default;
};

struct RtfPiece {
  enum class Kind { kText, kParagraph, kPicture };
  Kind kind = Kind::kText;
  QString text;
  RtfRunFormat format;
  QImage picture;
  QSize displaySize;  // pixels the picture is shown at (its own size unless the document scales it)
  // A paragraph break: the border of the paragraph it ends (\brdrt 4, \brdrb 8).
  RtfParagraphBorder border;
};

struct RtfContent {
  std::vector<RtfPiece> pieces;
  RtfParagraphBorder lastBorder;  // of the last paragraph, which no break ends
  QString PlainText() const;  // runs and "\n" for breaks; a picture is U+FFFC
};

// Bounds on what the reader accepts from outside (received notes, the clipboard).
struct RtfLimits {
  qsizetype maxInputBytes = 64 * 1024 * 1024;
  int maxDepth = 100;
  qsizetype maxPictureBytes = 16 * 1024 * 1024;
  qint64 maxPicturePixels = 40LL * 1000 * 1000;
  int maxPictures = 10000;
  // All the pictures of one document decoded: a small file can hold pictures that
  // take far more memory than the file.
  qint64 maxDecodedPictureBytes = 256LL * 1024 * 1024;
};

// Reads an RTF document. A document that is not RTF, is unbalanced, nests too deep,
// is too large or holds a picture over the limits (or pictures over them together) fails with a reason in *error and
// leaves *content empty. Pictures other than PNG and DIB, \object groups and
// unknown destinations are dropped; nothing in the document is run or instantiated.
bool ParseRtf(const QByteArray& rtf, RtfContent* content, QString* error, const RtfLimits& limits = RtfLimits());

}  // namespace qv
