#pragma once
// The pictures the transcript draws its rows with: the skin's bubbles, icons and
// progress bars (loaded at the first paint), the senders' photos, the pictures of
// picture lines and the emoticons with their frames scaled to a lone emoticon's box.
#include <map>
#include <memory>

#include "platform/draw/graphics.h"
#include "platform/win_types.h"

struct TalkDrawingImages {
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
