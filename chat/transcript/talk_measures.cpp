#include "chat/transcript/talk_measures.h"

#include <QImage>

#include "ui/skin/skin_image.h"

// The skin's loader decodes the file once for every transcript opened.
int TalkMeasures::PictureWidth(const CString& path) {
  const QImage image = qv::LoadSkinPixels(path);
  return image.isNull() ? 0 : image.width();
}
