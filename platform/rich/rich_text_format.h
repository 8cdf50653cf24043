#pragma once
// What the rich edit keeps in a QTextDocument's character formats beyond Qt's own
// properties: hidden and protected text, the parts of a HYPERLINK field, the link effect of an embedded object and the object's id.
#include <QTextCharFormat>

#include "platform/win_types.h"

namespace qv::richtext {

enum Property {
  kHidden = QTextFormat::UserProperty + 0x51,  // bool: \v text, laid out with no width
  kProtected,                                  // bool: changes raise EN_PROTECTED
  kFieldInstruction,                           // bool: the hidden HYPERLINK "..." text of a field
  kFieldNumber,                                // int: which field the text belongs to (0 none)
  kLinkEffect,                                 // bool: CFE_LINK without an address (linked objects)
  kObjectId,                                   // int (a DWORD's bits): the embedded object at this character
  kHiddenPointSize,                            // double: the size the hidden text would have
  kBorderSides,                                // int (block format): paragraph lines, 4 top, 8 bottom
  kBorderWidth,                                // int (block format): their width in twips
  kBorderSpace,                                // int (block format): their distance from the text in twips
};

// Hidden text stays in the document (its length and positions count) but takes no room.
void SetHidden(QTextCharFormat& format, bool hidden);
bool IsHidden(const QTextCharFormat& format);
// The point size the text has, hidden or not (0 when the format does not say).
double PointSizeOf(const QTextCharFormat& format);

bool IsLink(const QTextCharFormat& format);  // an address, a detected link or the link effect

// Removes every property that belongs to one run only (links, fields, protection,
// hidden, objects), keeping face, size, effects and colours.
QTextCharFormat PlainPart(const QTextCharFormat& format);

// A new number for a field inserted into any document.
int NextFieldNumber();

QColor ColorOf(COLORREF color);
COLORREF ColorRefOf(const QColor& color);

}  // namespace qv::richtext
