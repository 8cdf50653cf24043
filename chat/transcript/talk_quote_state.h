#pragma once
// The quoted replies of the transcript: the quote of the row being measured or drawn
// (its key, header, shown text and emoticon), the thumbnails of quoted pictures, the
// rows of the quoted lines, the row chosen for a reply and the rows kept under the
// keys of replies that went out.
#include <QHash>
#include <QImage>
#include <map>

#include "platform/win_types.h"

struct TalkQuoteState {
  static constexpr int kThumbnailWidth = 40;
  static constexpr int kThumbnailHeight = 30;
  // The thumbnail of a quoted picture (the name after the quote's "[THUMBNAIL]" mark),
  // scaled once and kept by key; the name must be a plain file name inside the chat
  // temp folder.
  bool Thumbnail(const CString& name, QImage* thumbnail);
  // The kept thumbnail of a quote key, or null.
  const QImage* CachedThumbnail(const CString& key) const;
  // A reply goes out: the row last chosen for a reply is kept under the key (the
  // quoted line's id) and no row is pending any more.
  void TakePendingRow(const CString& key) {
    keyRows.insert(key, repliedRow);
    repliedRow = -1;
  }

  CString key;
  CString header;
  CString text;
  CString emoticon;  // the emoticon name of an emoticon quote
  // The drawing raises this while it lays out a row with a reply block.
  bool drawingReplyRow = false;
  COLORREF bubbleColour = RGB(255, 255, 255);  // the bubble behind an emoticon quote's texts
  std::map<QString, QImage> thumbnails;
  // The quoted line ids of the reply rows, -1 until the drawing looked them up.
  QHash<QString, int> quotedRows;
  int repliedRow = -1;
  QHash<QString, int> keyRows;
};
