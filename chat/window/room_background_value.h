#pragma once
// The room background as it is kept in a room's sSkinPath (and as the user's default
// in [MESSAGE] TALK_BACKGROUND): "COLOR:n", "PATTERN:n", a picture path optionally led
// by "[STRETCH]" (or, written by the second generation only, "[FIT]"), or "" for
// nothing chosen. The room settings read it once and write it back on OK.
#include "platform/win_types.h"

inline constexpr short kBackgroundColour = 1;
inline constexpr short kBackgroundPattern = 2;
inline constexpr short kBackgroundPicture = 3;

inline constexpr int kPictureTile = 0;
inline constexpr int kPictureStretch = 1;
inline constexpr int kPictureFit = 2;

struct RoomBackgroundChoice {
  short kind = kBackgroundColour;
  CString value;  // the index text (colour, pattern) or the picture path without its mode prefix
  int colorIndex = 0;
  int patternIndex = 0;
  int pictureMode = kPictureTile;
};

// generation 1 takes an empty value as userDefault, then "COLOR:0"; generation 2 as
// "COLOR:0" at once. Only generation 2 knows "[FIT]".
RoomBackgroundChoice ParseRoomBackground(const CString& stored, int generation, const CString& userDefault);

// The stored text of a picture background: "" for an empty path, else the path led by
// the prefix of its mode (fit only in generation 2).
CString PictureBackgroundValue(const CString& path, int pictureMode, int generation);

// The skin images of a swatch and a pattern of index 0-14.
CString ColourSwatchImageName(int index);
CString PatternSwatchImageName(int index);
