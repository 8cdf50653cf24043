// The room background: the room's own choice (sSkinPath), else the user's setting
// ([MESSAGE] TALK_BACKGROUND), else the first colour row; a pattern, a colour row or
// an image file that is tiled, stretched or fitted.
#include <QFileInfo>
#include <array>

#include "chat/window/talk_view.h"
#include "common/user_folders.h"

namespace {

// Turns a stored background text into colours and, for a pattern or picture, an image path with
// its draw mode. ResolveTalkBackground picks the text, expands the program folder, checks that a
// picture exists and only then branches on the prefix. Each text that names no usable picture or
// colour number ends at the first row of the table below.
struct ColourRow {
  COLORREF title, background, third;
};

// Rows are chosen by position, so "COLOR:3" means the fourth one; reordering them changes what
// stored choices show.
constexpr std::array<ColourRow, 15> kColourRows{{
    {RGB(0xFF, 0xE5, 0xE5), RGB(0xB0, 0xD8, 0xF3), RGB(0xA2, 0xC7, 0xE0)},
    {RGB(0xFF, 0xF4, 0xAD), RGB(0xAC, 0xDD, 0xEF), RGB(0x9F, 0xCC, 0xDC)},
    {RGB(0xFF, 0xF2, 0x9D), RGB(0xFF, 0xD4, 0xD9), RGB(0xEB, 0xC3, 0xC8)},
    {RGB(0xA4, 0xB8, 0xCD), RGB(0xD7, 0xD7, 0xD7), RGB(0xA5, 0xB0, 0xBB)},
    {RGB(0xE6, 0xE6, 0xE6), RGB(0xB5, 0xC2, 0x8A), RGB(0xAA, 0xB7, 0x82)},
    {RGB(0xE0, 0xDA, 0x8D), RGB(0xD8, 0xE2, 0xB3), RGB(0xB8, 0xBA, 0x80)},
    {RGB(0xA8, 0xE4, 0xD2), RGB(0xFF, 0xE6, 0x9A), RGB(0xB4, 0xCE, 0xC6)},
    {RGB(0xE3, 0xC7, 0xE1), RGB(0xD3, 0xD4, 0xE9), RGB(0xC8, 0xBA, 0xC7)},
    {RGB(0xAE, 0xE0, 0xEA), RGB(0xC6, 0xDC, 0xF6), RGB(0xA9, 0xC3, 0xC8)},
    {RGB(0xE5, 0xA1, 0x28), RGB(0x63, 0x5A, 0x53), RGB(0x50, 0x49, 0x43)},
    {RGB(0x75, 0xA3, 0x94), RGB(0x6D, 0x64, 0x64), RGB(0x58, 0x51, 0x51)},
    {RGB(0x33, 0x59, 0x59), RGB(0x6C, 0xB0, 0xA9), RGB(0x3D, 0x3B, 0x16)},
    {RGB(0xBB, 0x41, 0x91), RGB(0x33, 0x33, 0x33), RGB(0x33, 0x33, 0x33)},
    {RGB(0xEE, 0x4C, 0x7E), RGB(0x0D, 0x9F, 0x9A), RGB(0xAF, 0x4E, 0x6C)},
    {RGB(0x62, 0x78, 0x92), RGB(0x17, 0x40, 0x72), RGB(0x0F, 0x33, 0x5E)},
}};

const QString kPattern = QStringLiteral("PATTERN:");
const QString kColour = QStringLiteral("COLOR:");
const QString kStretch = QStringLiteral("[STRETCH]");
const QString kFit = QStringLiteral("[FIT]");

bool IsPatternOrColour(const CString& value) { return value.startsWith(kPattern) || value.startsWith(kColour); }

// The path without a leading draw-mode marker, and the mode it names.
CString WithoutMarker(const CString& value, int* mode = nullptr) {
  // Only a marker at the very start counts, and just one is removed.
  if (value.startsWith(kStretch)) {
    if (mode) *mode = TALK_DRAW_STRETCH;
    return value.mid(kStretch.size());
  }
  if (value.startsWith(kFit)) {
    if (mode) *mode = TALK_DRAW_FIT;
    return value.mid(kFit.size());
  }
  if (mode) *mode = TALK_DRAW_TILE;
  return value;
}

CString WithProgramFolder(const CString& value) {
  CString out = value;
  CString folder = GetProgramFolder();
  while (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  // With its trailing slashes gone, folder "C:/App/" turns "[INSTDIR]/a.png" into "C:/App/a.png",
  // without a doubled slash.
  out.replace(QStringLiteral("[INSTDIR]"), folder);
  return out;
}

bool ImageFileExists(const CString& value) {
  const CString path = WithProgramFolder(value);
  return QFileInfo(path).isFile() || QFileInfo(WithoutMarker(path)).isFile();
}

// Numbers count from 0 but file names from 1: n = 0 looks for chat_patternBg_01.png, then falls
// back to chat_setting_pattern01.png, whose existence is not tested.
CString PatternImage(int n) {
  CString path = GetSkinImagePath(QString::asprintf("chat_patternBg_%02d.png", n + 1));
  if (!QFileInfo(path).isFile()) path = GetSkinImagePath(QString::asprintf("chat_setting_pattern%02d.png", n + 1));
  return path;
}

}  // namespace

TalkRoomColours TalkColourRow(int index) {
  // An index of -1 or 15 lies outside the table and gives row 0.
  const ColourRow& row = kColourRows[index >= 0 && index < static_cast<int>(kColourRows.size()) ? index : 0];
  return {row.title, row.background, row.third};
}

TalkBackground ResolveTalkBackground(const CString& skinPath, const CString& settingValue) {
  // A stored "[INSTDIR]" path is tested where it points, so the room keeps its own
  // choice.
  CString value = skinPath;
  // Patterns and colours need no file, so only a picture path can lose the room's choice here. The
  // setting taken instead is tested further down.
  if (value.isEmpty() || (!IsPatternOrColour(value) && !ImageFileExists(value))) value = settingValue;
  if (value.isEmpty()) value = kColour + "0";
  // This has to precede the file test and the branches, since imagePath is cut from the expanded
  // text.
  value = WithProgramFolder(value);

  TalkBackground out;
  // Patterns and pictures keep these colours; only a colour choice replaces them.
  out.colours = TalkColourRow(0);
  if (!IsPatternOrColour(value) && !QFileInfo(WithoutMarker(value)).isFile()) value = kColour + "0";
  if (value.startsWith(kPattern) && value.size() > kPattern.size()) {
    out.imagePath = PatternImage(value.mid(kPattern.size()).toInt());
    out.drawMode = TALK_DRAW_TILE;
  } else if (value.startsWith(kColour) && value.size() > kColour.size()) {
    bool number = false;
    const int n = value.mid(kColour.size()).toInt(&number);
    // "COLOR:abc" fails to parse and gives row 0; "COLOR:20" parses, and TalkColourRow brings it
    // back to row 0.
    out.colours = TalkColourRow(number ? n : 0);
  } else {
    out.imagePath = WithoutMarker(value, &out.drawMode);
  }
  return out;
}
