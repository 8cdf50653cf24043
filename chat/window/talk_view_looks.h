#pragma once
// How a chat view looks: the room's three colours and background picture, the chat
// font the user chose, the title font, the room picture and the skin's line images,
// and whether the room photo is hidden. The view loads them; its painting and layout
// read them.
#include <memory>

#include "chat/transcript/talk_font_setting.h"
#include "platform/win_types.h"

class CUFont;
namespace Gdiplus {
class Image;
}

// The three colours of a room background.
struct TalkRoomColours {
  COLORREF title = 0;
  COLORREF background = 0;
  COLORREF third = 0;
};

struct TalkViewLooks {
  TalkRoomColours colours;
  CString backgroundPath;
  int backgroundMode = 0;  // the base view's body-image mode
  TALK_FONT_DATA font;
  CUFont* titleFont = nullptr;  // not owned
  std::unique_ptr<Gdiplus::Image> roomPicture;
  std::unique_ptr<Gdiplus::Image> defaultPicture;
  std::unique_ptr<Gdiplus::Image> topLineImage;
  std::unique_ptr<Gdiplus::Image> sectionLineImage;
  std::unique_ptr<Gdiplus::Image> site11LogoImage;
  std::unique_ptr<Gdiplus::Image> site11TitleBackImage;
  std::unique_ptr<Gdiplus::Image> site11TitleLineImage;
  BOOL hidePhoto = FALSE;

  // How far a hidden photo moves the title and the tools left, where the edition does.
  int PhotoShift() const;
  // The chat font the user stored, else the edition's default (stored then).
  void LoadFont();
  void StoreFont() const;
  // The colours, picture and mode of the room's background: its own, else the user's
  // setting; the SITE11 look keeps its own title and third colours.
  void ResolveBackground(const CString& roomId);
};

// The edition's default font face.
CString TalkDefaultFontFace();
