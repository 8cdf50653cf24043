/*
 * Makes and keeps the small pictures shown in quotes. Thumbnail loads, scales and stores one on
 * the first request and answers from the map afterwards; CachedThumbnail only looks in that map.
 */
#include "chat/transcript/talk_quote_state.h"

#include <QPainter>

#include "common/file_types.h"
#include "common/user_folders.h"
#include "platform/draw/image.h"
#include "platform/path_util.h"

bool TalkQuoteState::Thumbnail(const CString& name, QImage* thumbnail) {
  if (!qv::IsPlainFileName(name)) return false;
  // Only the last extension is cut: "a.b.png" is kept under "a.b".
  const CString key = name.contains(QLatin1Char('.')) ? name.left(name.lastIndexOf(QLatin1Char('.'))) : name;
  const auto cached = thumbnails.find(key);
  if (cached != thumbnails.end()) {
    *thumbnail = cached->second;
    return true;
  }
  const QImage picture(qv::NativePath(GetTalkTempFolder() + "/" + name));
  // A failed load stores nothing, so a later call tries the file again.
  if (picture.isNull()) return false;
  QImage boxed(kThumbnailWidth, kThumbnailHeight, QImage::Format_ARGB32);
  boxed.fill(Qt::white);
  const QImage scaled = qv::ScaleImageToFit(picture, kThumbnailWidth, kThumbnailHeight);
  QPainter painter(&boxed);
  // Centred on white: a picture scaled to 40 by 20 lands at (0, 5).
  painter.drawImage((kThumbnailWidth - scaled.width()) / 2, (kThumbnailHeight - scaled.height()) / 2, scaled);
  painter.end();
  thumbnails[key] = boxed;
  *thumbnail = boxed;
  return true;
}

const QImage* TalkQuoteState::CachedThumbnail(const CString& key) const {
  const auto cached = thumbnails.find(key);
  return cached == thumbnails.end() ? nullptr : &cached->second;
}
