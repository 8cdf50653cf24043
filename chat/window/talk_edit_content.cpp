/*
 * Takes a chat line's content apart with plain string functions that keep no state between calls.
 * Callers classify the content first; text then goes through the font tag functions and the
 * emoticon splitter, while an attachment is split into size part and path. Malformed input raises
 * no error but falls back to text, defaults or empty parts.
 */
#include "chat/window/talk_edit_content.h"

#include "common/text_helpers.h"

namespace {

const QString kAttach = QStringLiteral("ATTACH://");
const QString kCloudAttach = QStringLiteral("C_ATTACH://");
const QString kSharedAttach = QStringLiteral("P_ATTACH://");
const QString kFontTag = QStringLiteral("<FONT ");

// The length of the attachment prefix in front, 0 when there is none.
int AttachmentPrefixLength(const CString& content) {
  if (content.startsWith(kAttach)) return static_cast<int>(kAttach.size());
  // Both prefixes are 11 characters long, so one size serves for either.
  if (content.startsWith(kCloudAttach) || content.startsWith(kSharedAttach)) return static_cast<int>(kCloudAttach.size());
  return 0;
}

// Text that is not a number converts to 0 and so counts as off.
bool FlagField(const CString& field) { return field.trimmed().toInt() != 0; }

}  // namespace

int ClassifyTalkEditContent(const CString& content) {
  const int prefix = AttachmentPrefixLength(content);
  if (prefix == 0) return kTalkEditText;
  const CString rest = content.mid(prefix);
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  const CString sizePart = slash < 0 ? rest : rest.left(slash);
  // Only the part before the first slash is searched, so the drive colon in "1234/C:/a.txt" does
  // not make a picture of it, while "100:200/C:/a.png" is one.
  return sizePart.indexOf(QLatin1Char(':'), 1) > 0 ? kTalkEditPicture : kTalkEditFile;
}

TalkEditAttachment SplitTalkEditAttachment(const CString& content) {
  const CString rest = content.mid(AttachmentPrefixLength(content));
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  // Without a slash all of the rest is the size part and the path stays empty.
  if (slash < 0) return TalkEditAttachment{rest, CString()};
  return TalkEditAttachment{rest.left(slash), rest.mid(slash + 1)};
}

CString TalkEditFileName(const CString& path) {
  // With neither separator the cut is -1 and the whole text is the name; a path that ends in a
  // separator gives an empty name.
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

TalkEditFont ParseTalkEditFontTag(const CString& content) {
  TalkEditFont font;
  if (!content.startsWith(kFontTag)) return font;
  const qsizetype end = content.indexOf(QLatin1Char('>'));
  if (end < 0) return font;
  const QStringList fields = content.mid(kFontTag.size(), end - kFontTag.size()).split(QLatin1Char('&'));
  // "<FONT 1&255&0&1&0&Arial>" gives size 1, red, bold and Arial. A face that itself contains "&"
  // makes a seventh field, so the whole tag is ignored.
  if (fields.size() != 6) return font;
  font.size = fields[0].toDouble();
  font.colour = static_cast<COLORREF>(fields[1].toULong());
  font.italic = FlagField(fields[2]);
  font.bold = FlagField(fields[3]);
  font.underline = FlagField(fields[4]);
  font.face = fields[5];
  return font;
}

CString StripTalkEditFontTag(const CString& content) {
  if (!content.startsWith(kFontTag)) return content;
  const qsizetype end = content.indexOf(QLatin1Char('>'));
  // The fields are not checked here: a tag with a wrong field count is still removed, though its
  // format is not used. One without ">" stays visible.
  return end < 0 ? content : content.mid(end + 1);
}

CString TalkEditFileIconName(const CString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Only the last extension counts: "a.tar.GZ" yields "gz", which is in no family and gets the
  // general icon.
  const CString ext = dot < 0 ? CString() : name.mid(dot + 1).toLower();
  struct Family {
    std::initializer_list<const char*> extensions;
    const char* image;
  };
  static const Family kFamilies[] = {
      {{"xlsx", "xls"}, "chat_icon_addfile16_excel.png"},
      {{"hwp", "x-hwp", "hwpx", "odt"}, "chat_icon_addfile16_han.png"},
      {{"mov", "mp4", "mpeg", "mpg", "avi"}, "chat_icon_addfile16_movie.png"},
      {{"doc", "docx"}, "chat_icon_addfile16_word.png"},
      {{"ppt", "pptx"}, "chat_icon_addfile16_ppt.png"},
      {{"pdf"}, "chat_icon_addfile16_pdf.png"},
      {{"txt"}, "chat_icon_addfile16_text.png"},
      {{"bmp", "jpg", "jpeg", "gif", "png"}, "chat_icon_addfile16_img.png"},
      {{"zip", "rar", "7z"}, "chat_icon_addfile16_zip.png"},
  };
  if (dot >= 0) {
    for (const Family& family : kFamilies) {
      for (const char* extension : family.extensions) {
        if (ext == QLatin1String(extension)) return QString::fromLatin1(family.image);
      }
    }
  }
  return QStringLiteral("chat_icon_addfile16_file.png");
}

std::vector<TalkEditPiece> SplitTalkEditEmoticons(const CString& text,
                                                  const std::function<CString(const CString&)>& lookup) {
  // With an image for "smile", "hi /smile/ a/b" gives the text "hi ", the image and the text "
  // a/b". The last slash has no partner, so the loop ends and the tail is added as it stands.
  std::vector<TalkEditPiece> pieces;
  CString pending;
  qsizetype i = 0;
  for (;;) {
    const qsizetype open = text.indexOf(QLatin1Char('/'), i);
    if (open < 0) break;
    const qsizetype close = text.indexOf(QLatin1Char('/'), open + 1);
    if (close < 0) break;
    pending += text.mid(i, open - i);
    const CString token = text.mid(open + 1, close - open - 1);
    const CString image = token.isEmpty() ? CString() : lookup(token);
    if (image.isEmpty()) {
      // Both slashes are used up by the failed token: in "/a/smile/" the search goes on after the
      // second one, so "smile/" stays text even if it has an image.
      pending += QLatin1Char('/') + token + QLatin1Char('/');
    } else {
      // Text gathered so far goes out before the image to keep the order; failed tokens join it,
      // so neighbouring text stays one piece.
      if (!pending.isEmpty()) pieces.push_back(TalkEditPiece{pending, CString()});
      pending.clear();
      pieces.push_back(TalkEditPiece{CString(), image});
    }
    i = close + 1;
  }
  pending += text.mid(i);
  if (!pending.isEmpty()) pieces.push_back(TalkEditPiece{pending, CString()});
  return pieces;
}
