#pragma once
// What the users tab paints beside its windows: the result page's caption with the
// number of users found ("검색결과 (N명)" in the first generation, "검색 결과" with a
// blue count in the second), the selected-user column's frame lines with its count
// of picked users, and the grey strip of the web banner. Drawn into the page's
// device context from the page's state; no windows.
#include <QImage>

#include "platform/draw/dc.h"

class CUFont;
struct drawStyleSearch;

struct UsersTabPaintState {
  int width = 0;
  int height = 0;
  int page = 0;
  int resultCount = 0;
  int pickedCount = 0;   // rows of the selected-user list
  bool columnShown = false;
  int bannerHeight = -1;  // the banner strip's height; negative: no strip
};

struct UsersTabFonts {
  CUFont* result = nullptr;  // the SEARCH style's caption font
  CUFont* small = nullptr;   // 14, normal weight
  CUFont* normal = nullptr;  // 16, normal weight
  CUFont* bold = nullptr;    // 16, bold
};

// The first generation's caption text: "검색결과", and " (N명)" after it for N above 0.
CString UsersResultCountText(int count);

// The first generation below the band: the banner strip, the selected column's lines,
// count and caption, or the caption across the page on the result page.
void DrawFirstGenerationResultArea(CDC& dc, const UsersTabPaintState& state, const drawStyleSearch& look,
                                   const UsersTabFonts& fonts, const QImage& countImage);
// The second generation's caption on the result page while it holds users.
void DrawSecondGenerationCaption(CDC& dc, const UsersTabPaintState& state, const UsersTabFonts& fonts);
