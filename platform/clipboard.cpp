/*
 * Maps the Windows clipboard calls onto Qt's clipboard and MIME data. Writes gather their formats
 * in a ClipboardContents, which FillMime turns into one QMimeData object; reads go the other way
 * through GetClipboardContents, and the single-format helpers are thin wrappers over these two
 * paths. Registered format numbers come from a table shared by the whole process. The last two
 * functions work on byte arrays alone and do not touch the clipboard.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <map>

namespace {

// RTF is written under both names, since programs differ in which one they look for. When reading,
// the first one that yields data wins.
const char* const kRtfTypes[] = {"text/rtf", "application/rtf"};
constexpr UINT kFirstRegistered = 0xC000;

// Allocated once and not freed, so it can still be used while other static objects are being
// destroyed.
std::map<QString, UINT>& Registered() {
  static auto* formats = new std::map<QString, UINT>;
  return *formats;
}

// Null before the application object exists or after it is gone; callers test for that before
// using the clipboard.
QClipboard* Board() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }

UINT RtfFormat() { return RegisterClipboardFormat(QStringLiteral("Rich Text Format")); }
UINT HtmlFormat() { return RegisterClipboardFormat(QStringLiteral("HTML Format")); }

}  // namespace

UINT RegisterClipboardFormat(const CString& name) {
  if (name.isEmpty()) return 0;
  const QString key = name.toLower();
  auto& formats = Registered();
  auto it = formats.find(key);
  if (it != formats.end()) return it->second;
  // Numbers follow from the table's size: the first name gets 0xC000, the second 0xC001. They stay
  // unique because entries are not removed.
  const UINT number = kFirstRegistered + static_cast<UINT>(formats.size());
  formats[key] = number;
  return number;
}

// Finds the name by searching the numbers. The result is the lower-case key, and a standard format
// such as CF_TEXT gives an empty string because it is not in the table.
CString GetClipboardFormatName(UINT format) {
  for (const auto& [name, number] : Registered()) {
    if (number == format) return name;
  }
  return CString();
}

BOOL IsClipboardFormatAvailable(UINT format) {
  QClipboard* board = Board();
  const QMimeData* mime = board ? board->mimeData() : nullptr;
  if (!mime) return FALSE;
  if (format == CF_TEXT || format == CF_UNICODETEXT) return mime->hasText();
  if (format == CF_BITMAP || format == CF_DIB) return mime->hasImage();
  if (format == CF_HDROP) return mime->hasUrls();
  if (format == RtfFormat()) {
    for (const char* type : kRtfTypes) {
      if (mime->hasFormat(QString::fromLatin1(type))) return TRUE;
    }
    return FALSE;
  }
  if (format == HtmlFormat()) return mime->hasHtml();
  return FALSE;
}

namespace qv {

namespace {

// Empty members are skipped and leave that format in the target alone. AddToClipboard relies on
// this to keep what it has copied.
void FillMime(QMimeData* mime, const ClipboardContents& c) {
  if (!c.text.isEmpty()) mime->setText(c.text);
  for (const char* type : kRtfTypes) {
    if (!c.rtf.isEmpty()) mime->setData(QString::fromLatin1(type), c.rtf);
  }
  if (!c.html.isEmpty()) mime->setHtml(c.html);
  if (!c.image.isNull()) mime->setImageData(c.image);
  if (!c.files.isEmpty()) {
    QList<QUrl> urls;
    for (const QString& f : c.files) urls << QUrl::fromLocalFile(f);
    mime->setUrls(urls);
  }
}

}  // namespace

bool SetClipboardContents(const ClipboardContents& c) {
  QClipboard* board = Board();
  if (!board) return false;
  auto* mime = new QMimeData;
  FillMime(mime, c);
  board->setMimeData(mime);  // the clipboard owns it
  return true;
}

bool AddToClipboard(const ClipboardContents& extra) {
  QClipboard* board = Board();
  if (!board) return false;
  auto* mime = new QMimeData;
  if (const QMimeData* current = board->mimeData()) {
    // Setting new data replaces the clipboard's old object, so its formats are first copied into
    // the new one. The picture is copied separately because Qt holds it as an image object, not as
    // plain bytes.
    for (const QString& format : current->formats()) mime->setData(format, current->data(format));
    if (current->hasImage()) mime->setImageData(current->imageData());
  }
  // Comes after the copy so that the extra formats win over the existing ones.
  FillMime(mime, extra);
  board->setMimeData(mime);
  return true;
}

ClipboardContents GetClipboardContents() {
  ClipboardContents c;
  QClipboard* board = Board();
  const QMimeData* mime = board ? board->mimeData() : nullptr;
  if (!mime) return c;
  if (mime->hasText()) c.text = mime->text();
  for (const char* type : kRtfTypes) {
    if (c.rtf.isEmpty() && mime->hasFormat(QString::fromLatin1(type))) c.rtf = mime->data(QString::fromLatin1(type));
  }
  if (mime->hasHtml()) c.html = mime->html();
  if (mime->hasImage()) c.image = qvariant_cast<QImage>(mime->imageData());
  for (const QUrl& url : mime->urls()) {
    // Links to remote addresses are left out; only local paths belong in this list.
    if (url.isLocalFile()) c.files << url.toLocalFile();
  }
  return c;
}

bool SetClipboardText(const QString& text) {
  ClipboardContents c;
  c.text = text;
  return SetClipboardContents(c);
}

QString GetClipboardText() { return GetClipboardContents().text; }

bool SetClipboardRtf(const QByteArray& rtf, const QString& plainText) {
  ClipboardContents c;
  c.rtf = rtf;
  c.text = plainText;
  return SetClipboardContents(c);
}

QByteArray GetClipboardRtf() { return GetClipboardContents().rtf; }

bool SetClipboardHtml(const QString& html, const QString& plainText) {
  ClipboardContents c;
  c.html = html;
  c.text = plainText;
  return SetClipboardContents(c);
}

QString GetClipboardHtml() { return GetClipboardContents().html; }

bool SetClipboardImage(const QImage& image) {
  // A null image is refused here; otherwise the write would replace the present contents with
  // nothing.
  if (image.isNull()) return false;
  ClipboardContents c;
  c.image = image;
  return SetClipboardContents(c);
}

QImage GetClipboardImage() { return GetClipboardContents().image; }

void EmptyClipboard() {
  if (QClipboard* board = Board()) board->clear();
}

QByteArray MakeCfHtml(const QString& fragment) {
  // Offsets are byte counts in the UTF-8 text, written with a fixed width so that
  // the header's own length does not depend on them.
  const QByteArray head =
      "Version:0.9\r\nStartHTML:%1\r\nEndHTML:%2\r\nStartFragment:%3\r\nEndFragment:%4\r\n";
  const QByteArray before = "<html><body>\r\n<!--StartFragment-->";
  const QByteArray after = "<!--EndFragment-->\r\n</body></html>";
  const QByteArray body = fragment.toUtf8();
  auto number = [](qsizetype n) { return QByteArray::number(n).rightJustified(10, '0'); };
  // Measured with zeros in place of the offsets, which works because each number takes ten digits.
  // The header is 105 bytes, so with the 34 bytes of "before" the fragment starts at 139;
  // "<b>x</b>" then ends at 147 and the whole text at 181.
  const qsizetype headerLength = QByteArray(head).replace("%1", number(0)).replace("%2", number(0))
                                     .replace("%3", number(0)).replace("%4", number(0)).size();
  const qsizetype startHtml = headerLength;
  const qsizetype startFragment = startHtml + before.size();
  const qsizetype endFragment = startFragment + body.size();
  const qsizetype endHtml = endFragment + after.size();
  QByteArray out = head;
  // Only the header goes through the replacement. The body is appended afterwards, so a "%1"
  // inside the fragment stays as it is.
  out.replace("%1", number(startHtml)).replace("%2", number(endHtml)).replace("%3", number(startFragment))
      .replace("%4", number(endFragment));
  return out + before + body + after;
}

QString HtmlFromCfHtml(const QByteArray& raw) {
  const QByteArray data = raw.endsWith('\0') ? raw.left(raw.size() - 1) : raw;
  if (!data.startsWith("Version:")) return QString::fromUtf8(data);
  // Reads the number after a key up to the end of its line. A missing key or a value that is no
  // number gives -1, which the range checks below reject.
  auto offset = [&data](const char* key) -> qsizetype {
    const qsizetype at = data.indexOf(key);
    if (at < 0) return -1;
    const qsizetype start = at + static_cast<qsizetype>(qstrlen(key));
    const qsizetype end = data.indexOf('\n', start);
    bool ok = false;
    const qsizetype value = data.mid(start, end < 0 ? -1 : end - start).trimmed().toLongLong(&ok);
    return ok ? value : -1;
  };
  qsizetype start = offset("StartFragment:");
  qsizetype end = offset("EndFragment:");
  // The fragment is preferred, then the whole HTML part. An end of -1 is caught too, as it lies
  // below any valid start.
  if (start < 0 || end < start || end > data.size()) {
    start = offset("StartHTML:");
    end = offset("EndHTML:");
  }
  // Offsets outside the data are not trusted: then the whole text after the header.
  if (start < 0 || end < start || end > data.size()) {
    const qsizetype html = data.indexOf('<');
    return html < 0 ? QString() : QString::fromUtf8(data.mid(html));
  }
  return QString::fromUtf8(data.mid(start, end - start));
}

}  // namespace qv
