#pragma once
// How the chat-text edit reads a line's content: its kind (text, file or picture
// attachment), the size part and path of an attachment, the channel sender's font
// tag, the file-type icon of a name, and the "/name/" emoticon tokens of a text.
#include <functional>
#include <vector>

#include "platform/win_types.h"

enum TalkEditContentKind { kTalkEditText = 1, kTalkEditFile = 2, kTalkEditPicture = 3 };

// "ATTACH://", "C_ATTACH://" or "P_ATTACH://" in front: an attachment, a picture when
// the part up to the next "/" has a ":" after its first character; anything else text.
int ClassifyTalkEditContent(const CString& content);

// An attachment's two halves: the size part ("width:height" of a picture, the byte
// count of a file) and the path after the first "/".
struct TalkEditAttachment {
  CString sizePart;
  CString path;
};
TalkEditAttachment SplitTalkEditAttachment(const CString& content);

// The file name of a path: after its last "/" or "\" (local paths here use "/", those
// written elsewhere "\").
CString TalkEditFileName(const CString& path);

// The six-field tag "<FONT size&colour&italic&bold&underline&face>" a channel sender
// writes. Any other field count leaves the defaults.
struct TalkEditFont {
  double size = 1.0;
  COLORREF colour = 0;
  bool italic = false;
  bool bold = false;
  bool underline = false;
  CString face;  // empty: the program's default face
};
TalkEditFont ParseTalkEditFontTag(const CString& content);

// The content without a leading "<FONT " tag (up to and including its first ">").
CString StripTalkEditFontTag(const CString& content);

// The skin image of a file's type, by the lower-cased text after the name's last ".".
CString TalkEditFileIconName(const CString& name);

// One piece of a text shown with emoticons: plain text, or the image file of a token.
struct TalkEditPiece {
  CString text;
  CString emoticonPath;  // empty for text
};
// Splits at "/token/" pairs whose token names an image (lookup gives its file, or ""
// when there is none); a token without an image stays as text with both "/", and a
// "/" without a closing one stays as it is.
std::vector<TalkEditPiece> SplitTalkEditEmoticons(const CString& text,
                                                  const std::function<CString(const CString&)>& lookup);
