#pragma once
// RTF in and out of a QTextDocument, for the subset of rtf_content.h.
#include <QByteArray>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <functional>
#include <optional>

#include "platform/rich/rtf_content.h"

class QTextDocument;

namespace qv {

// Puts a picture at the cursor; the rich edit makes each one an embedded object.
using RtfPictureInserter =
    std::function<void(QTextCursor& cursor, const QImage& picture, QSize displaySize, const QTextCharFormat& format)>;

// The border lines a paragraph carries (kept in its block format, written as
// \brdrt/\brdrb and read back).
RtfParagraphBorder BlockBorder(const QTextBlockFormat& format);
void SetBlockBorder(QTextBlockFormat& format, const RtfParagraphBorder& border);

// Inserts what was read at the cursor, replacing its selection, as one undo step.
// A HYPERLINK field becomes its hidden instruction text followed by its result,
// both carrying the address. Without an inserter, pictures go in as document images.
void InsertRtfContent(QTextCursor& cursor, const RtfContent& content, const RtfPictureInserter& inserter = {});

// The characters from..to (to -1: the end) as an RTF document in the ANSI code page
// with \u escapes, with font and colour tables, fields for links and PNG pictures.
QByteArray WriteRtf(const QTextDocument& document, int from = 0, int to = -1);

// What WriteRtf writes for a whole document made by setPlainText(text), written
// straight from the text without the document; nothing for a text holding a character
// the document would treat otherwise (a control character other than the tab and the
// line feed, a line or paragraph separator, an object replacement character).
std::optional<QByteArray> WritePlainTextRtf(const QString& text);

}  // namespace qv
