#include "chat/transcript/talk_drawing_images.h"

#include <QPainter>
#include <cmath>

#include "common/emoticon_table.h"
#include "net/session_config_values.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/skin_image.h"

namespace talkdraw {

// Every transcript opened draws the same skin pictures: the skin's loader decodes each
// file once and hands out copies.
std::unique_ptr<Gdiplus::Image> LoadImage(const CString& path) {
  std::unique_ptr<Gdiplus::Image> image = qv::LoadSkinImageFile(path);
  return image->GetWidth() == 0 ? nullptr : std::move(image);
}

bool RepliesOn() {
  return SessionConfig().useReplyTalk.load() != 0 || qv::SiteValues().Get(&SiteEditionValues::talk).useReplyTalk;
}

}  // namespace talkdraw

using talkdraw::LoadImage;
using talkdraw::RepliesOn;

void TalkDrawingImages::LoadRowImages(const CUListCtrl& list) {
  if (loaded) return;
  loaded = true;
  ownBubble = LoadImage(list.GetSkinFilePath("chat_balloon_yellow.png"));
  otherBubble = LoadImage(list.GetSkinFilePath("chat_balloon_white.png"));
  defaultPhoto = LoadImage(list.GetSkinFilePath("img_profile50.png"));
  missingPicture = LoadImage(GetSkinImagePath("album_img_noImg_center.png"));
  deleteIcon = LoadImage(GetSkinImagePath("talk_delete_icon.png"));
  cloudIcon = LoadImage(GetSkinImagePath("chat_icon_addfile_cloud.png"));
  if (RepliesOn()) {
    replyButton = LoadImage(GetSkinImagePath("chat_btn_reply.png"));
    replyIcon = LoadImage(GetSkinImagePath("chat_icon_reply.png"));
  }
}

void TalkDrawingImages::LoadFileLineImages() {
  if (!progressEmpty) progressEmpty = LoadImage(GetSkinImagePath("chat_addfile_progress_empty.png"));
  if (!progressFull) progressFull = LoadImage(GetSkinImagePath("chat_addfile_progress_full.png"));
  if (!closeButton) closeButton = LoadImage(GetSkinImagePath("chat_btn_close.png"));
}

Gdiplus::Image* TalkDrawingImages::Emoticon(const CString& name) {
  const auto cached = emoticonImages.find(name);
  if (cached != emoticonImages.end()) return cached->second.get();
  CString path = EmoticonIndexPath(name);
  if (path.isEmpty()) path = FindImageFileIfExists(name);
  auto& slot = emoticonImages[name];
  if (!path.isEmpty()) slot = LoadImage(path);
  return slot.get();
}

// A lone emoticon is twice its picture's size: its frame is scaled into a picture of
// the box once, and each pass blends that picture as it is. Stretched on every pass,
// a picture this tall was shared out to the painter's worker threads, and the pass
// waited for them whenever the machine was busy. Scaled with the pass's own hints
// into a clear picture and blended unscaled, it paints the same pixels.
void TalkDrawingImages::DrawFrameInBox(Gdiplus::Graphics* graphics, Gdiplus::Image* image, int frame, const CRect& box,
                                       const CString& emoticon) {
  QPainter* painter = graphics->Painter();
  const bool wholePixels = painter != nullptr && painter->transform().type() <= QTransform::TxTranslate &&
                           painter->transform().dx() == std::floor(painter->transform().dx()) &&
                           painter->transform().dy() == std::floor(painter->transform().dy());
  Gdiplus::Image* scaled =
      emoticon.isEmpty() || !wholePixels ? nullptr : ScaledEmoticon(image, emoticon, frame, box, painter->renderHints());
  if (scaled == nullptr) {
    graphics->DrawImage(image, box.left, box.top, box.Width(), box.Height());
    return;
  }
  // Unscaled, the picture needs no smoothing: the painter blends it on this thread.
  const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  graphics->DrawImage(scaled, box.left, box.top);
  painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

// The image's active frame is the one named.
Gdiplus::Image* TalkDrawingImages::ScaledEmoticon(Gdiplus::Image* image, const CString& name, int frame, const CRect& box,
                                                  QPainter::RenderHints hints) {
  if (box.Width() <= 0 || box.Height() <= 0) return nullptr;
  const CString key = QStringLiteral("%1|%2|%3x%4|%5")
                          .arg(name)
                          .arg(frame)
                          .arg(box.Width())
                          .arg(box.Height())
                          .arg(static_cast<int>(hints.toInt()));
  const auto known = scaledEmoticons.find(key);
  if (known != scaledEmoticons.end()) return known->second.get();
  QImage clear(box.Width(), box.Height(), QImage::Format_ARGB32_Premultiplied);
  clear.fill(Qt::transparent);
  auto scaled = std::make_unique<Gdiplus::Image>(clear);
  {
    Gdiplus::Graphics onto(scaled.get());
    QPainter* painter = onto.Painter();
    if (painter == nullptr) return nullptr;
    painter->setRenderHints(painter->renderHints(), false);
    painter->setRenderHints(hints, true);
    onto.DrawImage(image, 0, 0, box.Width(), box.Height());
  }
  return scaledEmoticons.emplace(key, std::move(scaled)).first->second.get();
}
