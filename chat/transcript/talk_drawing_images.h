#pragma once
// The pictures the transcript draws its rows with: the skin's bubbles, icons and
// progress bars (loaded at the first paint), the senders' photos, the pictures of
// picture lines and the emoticons with their frames scaled to a lone emoticon's box.
#include <QPainter>
#include <map>
#include <memory>

#include "platform/draw/graphics.h"
#include "platform/geometry.h"
#include "platform/win_types.h"

class CUListCtrl;

namespace talkdraw {

// The image of a file, or null when it cannot be read.
std::unique_ptr<Gdiplus::Image> LoadImage(const CString& path);
// Replies are on by the server's configuration or the site.
bool RepliesOn();

}  // namespace talkdraw

struct TalkDrawingImages {
  // The bubbles and icons of the rows, once, from the list's skin.
  void LoadRowImages(const CUListCtrl& list);
  void LoadFileLineImages();
  // An emoticon's picture by name, loaded once; null when there is none.
  Gdiplus::Image* Emoticon(const CString& name);
  // A frame drawn into the box; an emoticon's (emoticon names it) through its picture
  // scaled once to the box, another picture scaled as it comes.
  void DrawFrameInBox(Gdiplus::Graphics* graphics, Gdiplus::Image* image, int frame, const CRect& box,
                      const CString& emoticon);
  // The image's active frame is the one named.
  Gdiplus::Image* ScaledEmoticon(Gdiplus::Image* image, const CString& name, int frame, const CRect& box,
                                 QPainter::RenderHints hints);

  bool loaded = false;
  std::unique_ptr<Gdiplus::Image> ownBubble;
  std::unique_ptr<Gdiplus::Image> otherBubble;
  std::shared_ptr<Gdiplus::Image> defaultPhoto;
  std::unique_ptr<Gdiplus::Image> missingPicture;
  std::unique_ptr<Gdiplus::Image> deleteIcon;
  std::unique_ptr<Gdiplus::Image> replyButton;
  std::unique_ptr<Gdiplus::Image> replyIcon;
  std::unique_ptr<Gdiplus::Image> cloudIcon;
  // file lines
  std::unique_ptr<Gdiplus::Image> progressEmpty;
  std::unique_ptr<Gdiplus::Image> progressFull;
  std::unique_ptr<Gdiplus::Image> closeButton;
  std::map<QString, std::shared_ptr<Gdiplus::Image>> photoCache;
  std::map<QString, std::unique_ptr<Gdiplus::Image>> pictureCache;
  std::map<QString, std::unique_ptr<Gdiplus::Image>> emoticonImages;
  // A lone emoticon's frame scaled to its box, by name, frame and size.
  std::map<QString, std::unique_ptr<Gdiplus::Image>> scaledEmoticons;
};
