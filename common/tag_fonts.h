#pragma once
// Drawing fonts for the font prefix of chat and team lines ("<FONT size&colour&
// italic&bold[&underline]&face>"). Fonts are made on first use and kept until the
// exit clean-up frees them; the cache is keyed by the attribute text and the scale,
// so that the functions that scale differently never hand out each other's font.
#include "common/ufont.h"

// Five fields, scale 16.
CUFont* GetFontFromTag(const CString& attributes, CUFont* defaultFont);
// Five fields, scale 16 for "맑은 고딕" and 13 for other faces.
CUFont* GetFontFromTag5(const CString& attributes, CUFont* defaultFont);
// Six fields with the underline flag, scale as GetFontFromTag5.
CUFont* GetFontFromTag6(const CString& attributes, CUFont* defaultFont);

void FreeTagFonts();
