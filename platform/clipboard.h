#pragma once
// The clipboard with the formats the client exchanges: plain text, "Rich Text
// Format" (text/rtf), "HTML Format" (text/html) and pictures. One write replaces
// every format at once, as EmptyClipboard followed by SetClipboardData does.
// User-interface thread only (the Qt clipboard is).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/win_types.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_HDROP = 15;

// Registered formats get numbers from 0xC000 up, the same number for the same
// name (compared without case) for the whole run.
UINT RegisterClipboardFormat(const CString& name);
CString GetClipboardFormatName(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

namespace qv {

struct ClipboardContents {
  QString text;      // empty: no text
  QByteArray rtf;    // an RTF document
  QString html;      // an HTML document or fragment (no CF_HTML header)
  QImage image;      // null: no picture
  QStringList files; // local paths
};

bool SetClipboardContents(const ClipboardContents& contents);
// Adds formats to what the clipboard holds (another program's copy, or the text a
// control has just copied); a format given here replaces the same one there.
bool AddToClipboard(const ClipboardContents& extra);
ClipboardContents GetClipboardContents();

bool SetClipboardText(const QString& text);
QString GetClipboardText();
bool SetClipboardRtf(const QByteArray& rtf, const QString& plainText = QString());
QByteArray GetClipboardRtf();
bool SetClipboardHtml(const QString& html, const QString& plainText = QString());
QString GetClipboardHtml();
bool SetClipboardImage(const QImage& image);
QImage GetClipboardImage();
void EmptyClipboard();

// Windows programs put "HTML Format" on the clipboard with a header of byte
// offsets; these wrap a fragment in that header and take the HTML back out of it
// (a text without the header is returned as it is; a terminating zero is dropped).
QByteArray MakeCfHtml(const QString& fragment);
QString HtmlFromCfHtml(const QByteArray& data);

}  // namespace qv
