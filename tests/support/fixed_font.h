#pragma once
// The fixed-metrics test font (tests/data/fonts/QvFixedTest.ttf): every Latin
// character is 0.5 em wide, every Hangul syllable 1 em; ascent 1 em, descent
// 0.25 em. So at an em of 16 pixels, "abc" is 24 pixels wide and lines are 20 high.
#include <QString>

namespace qvtest {

inline constexpr const char* kFixedFace = "QvFixedTest";

// Loads the font into the application once; returns false when the file is missing.
bool LoadFixedFont();

}  // namespace qvtest
