// The pictures inside the rich edit's text (emoticons, pictures, file and cloud
// objects), the tokens they become in plain text, RTF in and out, copy and paste.
#include <algorithm>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <optional>

#include "common/alert_box.h"
#include "common/emoticon_table.h"
#include "common/json_helpers.h"
#include "common/paste_refused.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/date_display.h"
#include "common/message_markup.h"
#include "common/text_escapes.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/clipboard.h"
#include "platform/text_codec.h"
#include "storage/note_store_values.h"
#include "ui/list/rich_edit_ctrl.h"

namespace {

const QString kPictureName = QStringLiteral(u"그림");

// Either kind of separator ends the folder; one copy is made, of the name itself
// (every emoticon placed asks this).
CString BaseNameOf(const CString& path) {
  const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  const QStringView name = QStringView(path).mid(slash + 1);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return (dot > 0 ? name.left(dot) : name).toString();
}

QImage OverBlack(const QImage& canvas) {
  QImage out(canvas.size(), QImage::Format_RGB32);
  out.fill(Qt::black);
  QPainter p(&out);
  p.drawImage(0, 0, canvas);
  return out;
}

bool RtfHoldsPictures(const QByteArray& rtf) { return rtf.contains("\\pict"); }

}  // namespace

// The white card a picture is drawn on: the image inset by one pixel, with white
// lines along its top and left edges.
QImage CURichEditCtrl::PictureCanvas(const QImage& image, QSize target, QSize canvasSize) {
  QImage canvas(canvasSize, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter p(&canvas);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRect(QPoint(0, 0), target), Qt::white);
  p.drawImage(QRect(1, 1, target.width() - 1, target.height() - 1), image);
  p.setPen(Qt::white);
  p.drawLine(0, 0, target.width() - 1, 0);
  p.drawLine(0, 0, 0, target.height() - 1);
  return canvas;
}

BOOL CURichEditCtrl::InsertOleObject(const QImage& bitmap, const CString& nameOrLink, BOOL emoticon) {
  if (bitmap.isNull()) return FALSE;
  const DWORD number = emoticon ? EmoticonNumber(bitmap, nameOrLink) : 0;
  return RecordObject(InsertObject(bitmap, QSize(), number), bitmap, nameOrLink, emoticon);
}

// Every object of one emoticon card shares one number: an emoticon is told apart
// only by its name, and the document then keeps one format for all of them instead
// of one for each ever placed. Other objects each have their own (a file object's
// link changes on its own).
DWORD CURichEditCtrl::EmoticonNumber(const QImage& card, const CString& name) {
  auto [found, added] = emoticonNumbers_.try_emplace({card.cacheKey(), name}, 0);
  if (added) found->second = NewObjectNumber();
  return found->second;
}

BOOL CURichEditCtrl::RecordObject(DWORD id, const QImage& bitmap, const CString& nameOrLink, BOOL emoticon) {
  if (id == 0) return FALSE;
  if (emoticon) {
    emoticonNames_[id] = nameOrLink;
  } else {
    objectBitmaps_.emplace(id, bitmap);
    objectLinks_[id] = nameOrLink;
  }
  return TRUE;
}

// An emoticon looks the same every time it is used: its card is drawn once.
const QImage& CURichEditCtrl::EmoticonCard(const CString& path) {
  const int s = qv::SiteValues().Get(&SiteEditionValues::emoticonPictureSize);
  // Every placed emoticon looks its card up: the key is written into one buffer that
  // keeps its room, and copied only for a card not made yet.
  thread_local CString key;
  key.resize(0);
  key += path;
  key += QLatin1Char('|');
  key += QString::number(s);
  auto found = emoticonCards_.find(key);
  if (found != emoticonCards_.end() && !found->second.isNull()) return found->second;
  QImage& card = found != emoticonCards_.end() ? found->second : emoticonCards_[key];
  if (card.isNull()) {
    const QImage image(path);
    if (image.isNull()) return card;
    const double ratio = static_cast<double>(image.width()) / image.height();
    const QSize target = image.width() > image.height() ? QSize(s, static_cast<int>(s / ratio))
                                                        : QSize(static_cast<int>(ratio * s), s);
    card = OverBlack(PictureCanvas(image, target, QSize(s, s)));
  }
  return card;
}

void CURichEditCtrl::InsertPictureFile(const CString& path) {
  ResetInputFont();
  const QImage& card = EmoticonCard(path);
  if (card.isNull()) return;
  InsertOleObject(card, BaseNameOf(path), TRUE);
  SetSel(GetTextLength(), GetTextLength());
}

// While the box shows its hint or nothing, an insertion first resets the input font
// (which may empty the box), so it goes the way of the selection.
bool CURichEditCtrl::PlacedAtSelectionWhileHinted(QTextCursor& cursor, void (CURichEditCtrl::*insert)(const CString&),
                                                  const CString& path) {
  if (!IsHintOrEmpty()) return false;
  SetSel(cursor.anchor(), cursor.position());
  (this->*insert)(path);
  cursor = TextEdit()->textCursor();
  return true;
}

void CURichEditCtrl::PlaceEmoticon(QTextCursor& cursor, const CString& path) {
  if (PlacedAtSelectionWhileHinted(cursor, &CURichEditCtrl::InsertPictureFile, path)) return;
  const QImage& card = EmoticonCard(path);
  if (card.isNull()) return;
  const CString name = BaseNameOf(path);
  RecordObject(InsertObjectAt(cursor, card, QSize(), EmoticonNumber(card, name)), card, name, TRUE);
}

void CURichEditCtrl::PlacePictureAsIs(QTextCursor& cursor, const CString& path) {
  if (PlacedAtSelectionWhileHinted(cursor, &CURichEditCtrl::InsertPictureAsIs, path)) return;
  const QImage image(path);
  if (image.isNull()) return;
  const QImage bitmap = OverBlack(image);
  RecordObject(InsertObjectAt(cursor, bitmap), bitmap, BaseNameOf(path), FALSE);
}

void CURichEditCtrl::InsertPicture(const QImage& canvas, const CString& link) {
  InsertOleObject(OverBlack(canvas), link, FALSE);
  SetSel(GetTextLength(), GetTextLength());
}

void CURichEditCtrl::InsertScaledPicture(const CString& path) {
  const QImage image(path);
  if (image.isNull()) return;
  const double ratio = static_cast<double>(image.width()) / image.height();
  const int limit = std::min(image.width(), 400);
  // Pictures that are not wider than high are always made 400 pixels high.
  const QSize target = image.width() > image.height() ? QSize(limit, static_cast<int>(limit / ratio))
                                                      : QSize(static_cast<int>(ratio * 400), 400);
  ++pictureCounter_;
  InsertPicture(PictureCanvas(image, target, target), QStringLiteral("(%1%2)").arg(kPictureName).arg(pictureCounter_));
}

void CURichEditCtrl::InsertPictureAsIs(const CString& path) {
  ResetInputFont();
  const QImage image(path);
  if (image.isNull()) return;
  InsertPicture(image, BaseNameOf(path));
}

void CURichEditCtrl::InsertNotePicture(const CString& path, BOOL screenCapture) {
  if (GetMessageVersion() == 1) {
    // Without the document-protection module nothing is reported as encrypted, so a
    // picture that cannot be decoded just inserts nothing.
    InsertScaledPicture(path);
    return;
  }
  const CString name = screenCapture ? QStringLiteral("ScreenCapture(%1)").arg(++captureCounter_)
                                     : QStringLiteral("%1(%2)").arg(kPictureName).arg(++pictureCounter_);
  CString source = path;
  source.replace(QLatin1Char('\\'), QLatin1Char('/'));
  CString target = source;
  target.replace(QLatin1String("tempFile"), name);
  if (target != source) {
    // Our own temporary capture moves into place; a file of the user's is copied.
    QFile::remove(target);
    const bool ownTemp = QFileInfo(source).fileName().contains(QLatin1String("tempFile"));
    if (ownTemp) QFile::rename(source, target);
    else QFile::copy(source, target);
  }
  InsertLink(name, QStringLiteral("FILE://") + target, RGB(200, 200, 200));
}

void CURichEditCtrl::InsertFileObject(const CString& source, BOOL ownLine, BOOL atSavedPosition, const CString& id,
                                      const CString& sizeText) {
  CString escaped = source;
  escaped.replace(QLatin1Char('%'), QLatin1String("%25"));
  escaped.replace(QLatin1Char('+'), QLatin1String("%2B"));
  escaped.replace(QLatin1Char('&'), QLatin1String("%26"));
  const CString g = UrlDecodeAnsiText(escaped);
  const CStringArray pieces = g.split(QLatin1Char('|'));
  const CString path = pieces.value(0);
  const CString displayName = pieces.size() >= 3 ? pieces.value(1) : CString();
  CString name = path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
  CString size = sizeText;
  if (name.startsWith(QLatin1String("[CLOUDFILE]")) || name.startsWith(QLatin1String("[CLOUDFOLDER]"))) {
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  } else if (name.startsWith(QLatin1String("[VAZAZODFILE]"))) {
    const CString json = name.mid(13, name.lastIndexOf(QLatin1Char('/')) - 13);
    size = QString::number(GetJsonInt(json, QStringLiteral("fileLength")));
    name = GetJsonString(json, QStringLiteral("filename"));
  }
  if (!displayName.isEmpty()) name = displayName;
  const bool plain = qv::SiteValues().Get(&SiteEditionValues::plainFileObject);
  CString label = name;
  if (!plain && !name.isEmpty() && !size.isEmpty() && size != QLatin1String("0")) {
    label = name + QStringLiteral(" (") + FormatFileSize(size) + QLatin1Char(')');
  }

  const QFont font = labelFont_ ? labelFont_->ToQFont() : QFont();
  const QFontMetrics metrics(font);
  const int w = metrics.horizontalAdvance(label);
  const int h = metrics.height();
  CRect client;
  GetClientRect(&client);
  int objectWidth = w + h + 6;
  if (client.Width() > 0) objectWidth = std::min(objectWidth, client.Width() - 30);
  QImage canvas(objectWidth + 4, h + 8, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(-1, -1, objectWidth + 6, h + 10), QColor(GetRValue(objectBackground_), GetGValue(objectBackground_),
                                                             GetBValue(objectBackground_)));
    const QFileIconProvider icons;
    const QIcon icon = g.startsWith(QLatin1String("[CLOUDFOLDER]")) ? icons.icon(QFileInfo(GetMessageDownloadFolder()))
                                                                     : icons.icon(QFileInfo(label));
    if (!icon.isNull()) p.drawPixmap(4, 4, icon.pixmap(h, h));
    p.setFont(font);
    p.setPen(Qt::black);
    const QRect textRect(h + 6, 0, objectWidth + 4 - (h + 6), h + 8);
    p.drawText(textRect, Qt::AlignCenter, metrics.elidedText(label, Qt::ElideRight, textRect.width()));
    if (plain) {
      QPen dotted(Qt::black, 1.2, Qt::DotLine);
      p.setPen(dotted);
      p.drawRect(QRectF(0, 0, objectWidth + 4 - 1.2, h + 8 - 1.2));
    }
  }

  LONG position = 0, unused = 0;
  if (atSavedPosition) position = std::min<LONG>(savedStart_, GetTextLength());
  else GetSel(position, unused);
  SetSel(position, position);
  if (ownLine) {
    ReplaceSel(QStringLiteral("\r\n"));
    SetSel(position + 1, position + 1);
  }
  const bool cloud = g.contains(QLatin1String("[CLOUDFILE]")) || g.contains(QLatin1String("[CLOUDFOLDER]")) ||
                     g.contains(QLatin1String("[VAZAZODFILE]"));
  const CString link = cloud ? QStringLiteral("FILE:") + UrlEncodeAnsi(g)
                             : QStringLiteral("FILE:%1:%2")
                                   .arg(id.isEmpty() ? QStringLiteral("[CURRENT_MESSAGE_ID]") : id, UrlEncodeAnsi(g));
  InsertOleObject(OverBlack(canvas), link, FALSE);
  if (ownLine) {
    SetSel(position + 2, position + 2);
    ReplaceSel(QStringLiteral("\r\n"));
    SetSel(position + 1, position + 2);
  } else {
    SetSel(position, position + 1);
  }
  CHARFORMAT2 linked;
  linked.dwMask = CFM_LINK;
  linked.dwEffects = CFE_LINK;
  SetSelectionCharFormat(linked);
  const LONG caret = ownLine ? position + 3 : position + 2;
  SetSel(std::min(caret, GetTextLength()), std::min(caret, GetTextLength()));
  PARAFORMAT2 para;
  para.dwMask = PFM_ALIGNMENT;
  para.wAlignment = PFA_LEFT;
  SetParaFormat(para);
}

void CURichEditCtrl::InsertFileToken(const CString& fileItem, const CString& key) {
  InsertFileObject(fileItem, FALSE, FALSE, key, CString());
}

// ---- tokens ----

// The emoticon of each token name, looked up once in a pass over a text: its file,
// and once it is placed, its card and its name.
class CURichEditCtrl::EmoticonFiles {
 public:
  struct Emoticon {
    CString path;
    const QImage* card = nullptr;
    CString name;
  };

  explicit EmoticonFiles(bool indexedOnly) : indexedOnly_(indexedOnly) {}

  Emoticon& Find(const CString& token) {
    auto [found, added] = emoticons_.try_emplace(token);
    if (added && !token.isEmpty() && (!indexedOnly_ || HasCachedImage(token))) {
      found->second.path = FindImageFileIfExists(token);
    }
    return found->second;
  }
  const CString& Of(const CString& token) { return Find(token).path; }

 private:
  bool indexedOnly_;
  std::map<CString, Emoticon> emoticons_;
};

// The pictures of a pass's tokens that wait to be put in together, and what each
// object is recorded as.
struct CURichEditCtrl::PendingPictures {
  std::vector<PictureInPlace> places;
  std::vector<std::pair<CString, BOOL>> names;  // emoticon name or link, and whether an emoticon
  void Add(LONG from, LONG to, const QImage& picture, const CString& name, BOOL emoticon, DWORD id) {
    places.push_back({from, to, picture, id});
    names.emplace_back(name, emoticon);
  }
};

void CURichEditCtrl::ConvertTokensToObjects() {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return;
  // One edit step: the text is laid out once at the end, and one undo takes it back.
  QTextCursor batch(edit->document());
  batch.beginEditBlock();
  const DWORD events = GetEventMask();
  SetEventMask(events & ~ENM_PROTECTED);
  // The text is read once. A replacement changes only its token's place and puts no
  // "/" there, so the search goes on in the text as read, its positions moved by
  // what the replacements before took away. The emoticons and pictures wait to go in
  // together (see ReplaceRangesWithPictures); a file token, which lays out a card of
  // its own at the selection, goes in on its own after those before it. While the
  // box shows its hint, each insertion first resets the input font, so then every
  // token goes in on its own.
  const CString text = GetText(false);
  const bool oneByOne = IsHintOrEmpty();
  EmoticonFiles files(true);
  PendingPictures pending;
  LONG shift = 0;
  qsizetype from = 0;
  while (true) {
    const qsizetype f = text.indexOf(QLatin1Char('/'), from);
    if (f < 0) break;
    const qsizetype e = text.indexOf(QLatin1Char('/'), f + 1);
    if (e < 0) break;
    const CString token = text.mid(f + 1, e - f - 1);
    bool replaced = false;
    if (!oneByOne && !token.startsWith(QLatin1String("FILE:"))) {
      replaced = QueueTokenPicture(token, static_cast<LONG>(f) + shift, static_cast<LONG>(e + 1) + shift, files,
                                   pending);
    } else {
      shift += PlacePendingPictures(pending);
      const LONG lengthBefore = GetTextLength();
      replaced = ReplaceToken(token, static_cast<LONG>(f) + shift, static_cast<LONG>(e + 1) + shift, files);
      shift += GetTextLength() - lengthBefore;
    }
    // The closing "/" of a text that names nothing may open the next token.
    from = replaced ? e + 1 : e;
  }
  PlacePendingPictures(pending);
  SetSel(GetTextLength(), GetTextLength());
  SetEventMask(events);
  batch.endEditBlock();
}

// The picture of an emoticon or picture token, queued for its characters from..to;
// false when the token names neither.
bool CURichEditCtrl::QueueTokenPicture(const CString& token, LONG from, LONG to, EmoticonFiles& files,
                                       PendingPictures& pending) {
  if (EmoticonFiles::Emoticon& emoticon = files.Find(token); !emoticon.path.isEmpty()) {
    if (emoticon.card == nullptr) {
      emoticon.card = &EmoticonCard(emoticon.path);
      emoticon.name = BaseNameOf(emoticon.path);
    }
    if (!emoticon.card->isNull())
      pending.Add(from, to, *emoticon.card, emoticon.name, TRUE, EmoticonNumber(*emoticon.card, emoticon.name));
    return true;
  }
  auto found = pictureTokens_.find(token);
  if (found == pictureTokens_.end()) return false;
  const QImage image(found->second);
  if (!image.isNull()) pending.Add(from, to, OverBlack(image), BaseNameOf(found->second), FALSE, 0);
  return true;
}

// Puts the queued pictures in and records their objects; the change of the text's
// length.
LONG CURichEditCtrl::PlacePendingPictures(PendingPictures& pending) {
  if (pending.places.empty()) return 0;
  const LONG lengthBefore = GetTextLength();
  const std::vector<DWORD> ids = ReplaceRangesWithPictures(pending.places);
  for (size_t i = 0; i < ids.size(); ++i)
    RecordObject(ids[i], pending.places[i].picture, pending.names[i].first, pending.names[i].second);
  pending = PendingPictures();
  return GetTextLength() - lengthBefore;
}

// Puts the object of one token in place of the characters from..to; false when the
// token names nothing.
bool CURichEditCtrl::ReplaceToken(const CString& token, LONG from, LONG to, EmoticonFiles& files) {
  if (token.startsWith(QLatin1String("FILE:"))) {
    const CString x = token.mid(5);
    const qsizetype colon = x.indexOf(QLatin1Char(':'));
    const CString kind = colon < 0 ? x : x.left(colon);
    const CString path = colon < 0 ? CString() : UrlDecodeAnsiText(x.mid(colon + 1));
    SetSel(from, to);
    Clear();
    InsertFileToken(path, kind);
    return true;
  }
  QTextCursor at(TextEdit()->document());
  at.setPosition(from);
  at.setPosition(to, QTextCursor::KeepAnchor);
  if (const CString& emoticon = files.Of(token); !emoticon.isEmpty()) {
    PlaceEmoticon(at, emoticon);
    return true;
  }
  if (auto found = pictureTokens_.find(token); found != pictureTokens_.end()) {
    PlacePictureAsIs(at, found->second);
    return true;
  }
  return false;
}

void CURichEditCtrl::ReplaceObjectsWithTokens() {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return;
  const std::vector<REOBJECT> objects = GetObjects();
  // One edit step at a cursor of its own, laid out once; the selection ends where
  // replacing them one by one at the selection would leave it.
  QTextCursor batch(edit->document());
  batch.beginEditBlock();
  std::optional<CHARRANGE> last;
  // From the last object back, so the earlier positions stay where they are.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    CString token;
    if (auto name = emoticonNames_.find(it->id); name != emoticonNames_.end()) token = name->second;
    else if (auto link = objectLinks_.find(it->id); link != objectLinks_.end()) token = link->second;
    else continue;
    QTextCursor at(edit->document());
    at.setPosition(it->cp);
    at.setPosition(it->cp + 1, QTextCursor::KeepAnchor);
    if (ReplaceTextAt(at, QLatin1Char('/') + token + QLatin1Char('/'))) last = CHARRANGE{at.position(), at.position()};
    else last = CHARRANGE{it->cp, it->cp + 1};
  }
  batch.endEditBlock();
  if (last) SetSel(*last);
}

CString CURichEditCtrl::GetTextWithObjectTokens() const {
  const std::vector<REOBJECT> objects = GetObjects();
  CString result;
  if (objects.empty()) {
    result = GetText(true);
  } else {
    const CString text = GetText(false);
    result.reserve(text.size() + static_cast<qsizetype>(objects.size()) * 8);
    LONG previousEnd = 0;
    for (const REOBJECT& object : objects) {
      if (object.cp != previousEnd) result += text.mid(previousEnd, object.cp - previousEnd);
      previousEnd = object.cp + 1;
      if (auto name = emoticonNames_.find(object.id); name != emoticonNames_.end()) {
        result += QLatin1Char('/');
        result += name->second;
        result += QLatin1Char('/');
        continue;
      }
      auto found = objectLinks_.find(object.id);
      if (found == objectLinks_.end()) continue;
      const CString& l = found->second;
      if (!l.startsWith(QLatin1String("FILE:"))) {
        result += QLatin1Char('/') + l + QLatin1Char('/');
        continue;
      }
      const CString r = l.mid(5);
      const qsizetype c = r.indexOf(QLatin1Char(':'));
      if (c >= 1) {
        const CString id = r.left(c);
        const CString path = UrlDecodeAnsiText(r.mid(c + 1));
        // Only the file's name goes out: a local folder is nobody else's business, and
        // a "/" of a path would end the token early.
        const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
        const CString name = slash > 0 ? path.mid(slash + 1) : path;
        result += QStringLiteral("/FILE:%1:%2/").arg(id, name);
      } else if (r.startsWith(QLatin1String("%5BCLOUD"))) {
        CString d = UrlDecodeAnsiText(r);
        const qsizetype slash = d.lastIndexOf(QLatin1Char('/'));
        if (slash > 0) d = d.mid(slash + 1);
        result += QStringLiteral("/FILE:%1:%2/").arg(d.left(d.indexOf(QLatin1Char(']')) + 1), d);
      } else {
        result += r;
      }
    }
    result += text.mid(previousEnd);
  }
  return result == hintText_ ? CString() : result;
}

CString CURichEditCtrl::GetRtfText() {
  ReplaceObjectsWithTokens();
  const QByteArray rtf = StreamOutRtf(false);
  SetSel(GetTextLength(), GetTextLength());
  ConvertTokensToObjects();
  return QString::fromLatin1(rtf);
}

BOOL CURichEditCtrl::AppendRtfOrText(const CString& text) {
  if (IsHintOrEmpty()) ResetInputFont();
  SetSel(GetTextLength(), GetTextLength());
  if (!text.contains(QLatin1String("\\rtf"))) ReplaceSel(text);
  else if (!StreamInRtf(qv::ToAnsi(text), true)) return FALSE;
  ConvertTokensToObjects();
  const LONG length = GetTextLength();
  if (length > 0 && GetTextRange(length - 1, length) == QLatin1String("\r")) {
    SetSel(length - 1, length);
    const DWORD events = GetEventMask();
    SetEventMask(events & ~ENM_PROTECTED);
    Clear();
    SetEventMask(events);
  }
  return TRUE;
}

void CURichEditCtrl::AppendTextWithEmoticons(const CString& text) {
  if (IsHintOrEmpty()) ResetInputFont();
  SetSel(GetTextLength(), GetTextLength());
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return;
  // Built at a copy of the caret as one edit step, laid out once at the end.
  QTextCursor batch(edit->document());
  batch.beginEditBlock();
  QTextCursor cursor = edit->textCursor();
  EmoticonFiles files(false);
  qsizetype from = 0;
  while (true) {
    const qsizetype a = text.indexOf(QLatin1Char('/'), from);
    if (a < 0) break;
    const qsizetype b = text.indexOf(QLatin1Char('/'), a + 1);
    if (b < 0) break;
    if (a > from) InsertTextAt(cursor, text.mid(from, a - from));
    const CString token = text.mid(a + 1, b - a - 1);
    if (const CString& path = files.Of(token); !path.isEmpty()) PlaceEmoticon(cursor, path);
    else InsertTextAt(cursor, QLatin1Char('/') + token + QLatin1Char('/'));
    from = b + 1;
  }
  InsertTextAt(cursor, text.mid(from));
  batch.endEditBlock();
  SetSel(cursor.position(), cursor.position());
}

void CURichEditCtrl::SetTextWithEmoticons(const CString& text) {
  SetWindowText(CString());
  AppendTextWithEmoticons(text);
}

void CURichEditCtrl::AddPictureToken(const CString& token, const CString& path) {
  pictureTokens_[token] = path;
  ConvertTokensToObjects();
}

CString CURichEditCtrl::GetObjectLinkAt(LONG position) const { return GetObjectLink(GetObjectAt(position)); }

CString CURichEditCtrl::GetObjectName(DWORD id) const {
  auto found = emoticonNames_.find(id);
  return found == emoticonNames_.end() ? CString() : found->second;
}

CString CURichEditCtrl::GetObjectLink(DWORD id) const {
  auto found = objectLinks_.find(id);
  return found == objectLinks_.end() ? CString() : found->second;
}

int CURichEditCtrl::GetObjectFiles(std::vector<QImage>& bitmaps, CStringArray& links) const {
  int count = 0;
  for (const REOBJECT& object : GetObjects()) {
    auto link = objectLinks_.find(object.id);
    if (link == objectLinks_.end()) continue;
    auto bitmap = objectBitmaps_.find(object.id);
    bitmaps.push_back(bitmap == objectBitmaps_.end() ? QImage() : bitmap->second);
    links << link->second;
    ++count;
  }
  return count;
}

// ---- copy and paste ----

void CURichEditCtrl::OnEditCopy() {
  Copy();
  LONG start = 0, end = 0;
  GetSel(start, end);
  if (end - start != 1) return;
  const CString link = GetObjectLinkAt(start);
  if (link.isEmpty()) return;
  auto html = objectHtml_.find(link);
  if (html == objectHtml_.end() || html->second.isEmpty()) return;
  qv::ClipboardContents extra;
  extra.html = qv::FromAnsi(html->second);
  qv::AddToClipboard(extra);
}

// The information barrier: with CHINESS_WALL on, the parent is asked before any
// picture goes in, and sets the refusal flag to stop it.
bool CURichEditCtrl::PictureRefused() {
  qv::PasteRefused() = false;
  if (ReadConfigTable(QStringLiteral("CHINESS_WALL")) != QLatin1String("Y")) return false;
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_RICHEDIT_ASK_PASTE_IMAGE, 0, 0);
  return qv::PasteRefused().load();
}

BOOL CURichEditCtrl::Paste() {
  if (messageKind != 2 && GetMessageVersion() == 1) return FALSE;
  qv::PasteRefused() = false;
  const qv::ClipboardContents clip = qv::GetClipboardContents();
  if (!richPaste_) {
    if (clip.text.isEmpty()) return FALSE;
    ReplaceSel(clip.text, TRUE);
    return TRUE;
  }
  if (rtfPaste_ && !clip.rtf.isEmpty()) {
    if (RtfHoldsPictures(clip.rtf) && PictureRefused()) return TRUE;
    StreamInRtf(clip.rtf, true);
    return TRUE;
  }
  if (!clip.image.isNull()) {
    if (!PictureRefused()) PasteClipboardBitmap();
    return TRUE;
  }
  if (!clip.text.isEmpty()) ReplaceSel(clip.text, TRUE);
  return TRUE;
}

BOOL CURichEditCtrl::PasteClipboardBitmap() {
  const QImage image = qv::GetClipboardImage();
  if (image.isNull()) return FALSE;
  ++pictureCounter_;
  InsertOleObject(image, QStringLiteral("(%1%2)").arg(kPictureName).arg(pictureCounter_), FALSE);
  SetFocus();
  return TRUE;
}

// The control's own paste (right Ctrl+V, Shift+Insert, the fall-through of left
// Ctrl+V) and dropped content pass the same barrier as Paste.
void CURichEditCtrl::InsertFromMimeData(const QMimeData* data) {
  if (data == nullptr) return;
  const bool picture = data->hasImage() || RtfHoldsPictures(data->data(QStringLiteral("text/rtf"))) ||
                       RtfHoldsPictures(data->data(QStringLiteral("application/rtf")));
  if (picture && PictureRefused()) return;
  CRichEditCtrl::InsertFromMimeData(data);
}
