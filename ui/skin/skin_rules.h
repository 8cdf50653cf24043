#pragma once
// The rules every skinned control shares: paint states, four-state and eight-frame
// strips, three-slice stretching of a frame, the "_white" variant of a button
// image on a dark background, the caption mode switch and the font that fits.
#include <memory>

#include "common/site_values.h"
#include "common/ufont.h"
#include "platform/draw/dc.h"
#include "platform/draw/graphics.h"
#include "platform/win_types.h"

// Paint states of a skinned control (pressed is also shown while selected).
constexpr UINT PAINT_STATE_NORMAL = 1;
constexpr UINT PAINT_STATE_PRESSED = 2;
constexpr UINT PAINT_STATE_HOVER = 4;
constexpr UINT PAINT_STATE_DISABLED = 8;

// The frame of a four-state strip shown in a paint state: normal 0, hover 1,
// disabled 2, pressed 3 (anything else: normal).
int FourStateFrameIndex(UINT paintState);
// The frame of an eight-frame strip: the unchecked looks 0-3 and the checked
// looks 4-7, each in the order normal, hover, disabled, pressed.
int EightFrameIndex(bool checked, UINT paintState);
// Frame width of a strip of frameCount frames (integer division; 0 for no image).
int StripFrameWidth(const Gdiplus::Image* image, int frameCount);

// Draws frame k (frameWidth wide) of a strip into (0, 0, width, height): unsliced
// when the frame is exactly as wide as the control, else left cap, stretched
// middle and right cap (caps frameWidth / 3 wide).
void DrawThreeSliceFrame(Gdiplus::Graphics& graphics, Gdiplus::Image* image, int frameIndex, int frameWidth,
                         int width, int height);

// One channel against a threshold: mode 1 <, 2 >, 3 <=, 4 >=, any other never.
BOOL MatchesColorCondition(int value, int threshold, int mode);
// Whether a colour matches every channel of an entry.
bool MatchesWhiteButtonCondition(const WHITE_BTN_CONDITION& condition, COLORREF colour);
// The "_white.png" candidate of an image path (paths of four characters or fewer
// unchanged).
CString WhiteVariantPath(const CString& imagePath);

// The white-variant rule of one control, tried at most once in its life: when the
// first matching condition of the site's list holds for the colour and the
// candidate file exists, the image and its path are replaced.
class CWhiteVariantChooser {
 public:
  // True when the image was replaced.
  bool Choose(CString& imagePath, std::unique_ptr<Gdiplus::Image>& image, COLORREF colour);
  bool Tried() const { return tried_; }

 private:
  bool tried_ = false;
};

// A key of an INI file in the program folder, read without any cache (4,096
// characters); empty or missing gives the default.
CString ReadProgramIni(const CString& section, const CString& key, const CString& fileName,
                       const CString& defaultValue);
// The caption mode of skinned controls: Client.ini [CLIENT] USE_DCDRAW exactly "Y"
// selects GDI text output, anything else GDI+.
bool ReadDcDrawCaptionMode();

// Selects the font, then one unit lower at a time until the text measured on the
// DC is no taller than the rectangle, stopping at height 1; the font left
// selected is returned.
CUFont* SelectFittingFont(CUFont* font, CDC* dc, const CRect& rect, const CString& text);
