#include "chat/window/room_background_value.h"

namespace {

const QString kPatternPrefix = QStringLiteral("PATTERN:");
const QString kColourPrefix = QStringLiteral("COLOR:");
const QString kStretchPrefix = QStringLiteral("[STRETCH]");
const QString kFitPrefix = QStringLiteral("[FIT]");

// The decimal number at the start of text, 0 when there is none (as atoi reads it).
int LeadingNumber(const CString& text) {
  qsizetype end = 0;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  while (end < text.size() && text[end].isDigit()) ++end;
  bool ok = false;
  const int value = text.left(end).toInt(&ok);
  return ok ? value : 0;
}

}  // namespace

RoomBackgroundChoice ParseRoomBackground(const CString& stored, int generation, const CString& userDefault) {
  CString value = stored;
  if (value.isEmpty()) value = generation == 2 ? CString() : userDefault;
  if (value.isEmpty()) value = kColourPrefix + "0";
  RoomBackgroundChoice choice;
  if (value.size() >= 9 && value.startsWith(kPatternPrefix)) {
    choice.kind = kBackgroundPattern;
    choice.patternIndex = LeadingNumber(value.mid(kPatternPrefix.size()));
    choice.value = QString::number(choice.patternIndex);
  } else if (value.size() >= 7 && value.startsWith(kColourPrefix)) {
    choice.kind = kBackgroundColour;
    choice.colorIndex = LeadingNumber(value.mid(kColourPrefix.size()));
    choice.value = QString::number(choice.colorIndex);
  } else {
    choice.kind = kBackgroundPicture;
    choice.value = value;
    if (value.startsWith(kStretchPrefix)) {
      choice.value = value.mid(kStretchPrefix.size());
      choice.pictureMode = kPictureStretch;
    } else if (generation == 2 && value.startsWith(kFitPrefix)) {
      choice.value = value.mid(kFitPrefix.size());
      choice.pictureMode = kPictureFit;
    }
  }
  return choice;
}

CString PictureBackgroundValue(const CString& path, int pictureMode, int generation) {
  if (path.isEmpty()) return path;
  if (pictureMode == kPictureStretch) return kStretchPrefix + path;
  if (pictureMode == kPictureFit && generation == 2) return kFitPrefix + path;
  return path;
}

CString ColourSwatchImageName(int index) {
  return QString::asprintf("chat_setting_color%02d.png", index + 1);
}

CString PatternSwatchImageName(int index) {
  return QString::asprintf("chat_setting_pattern%02d.png", index + 1);
}
