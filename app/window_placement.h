#pragma once
// Where the first (login) window opens: at the remembered right and top edges when
// LASTPOS holds them, else in the work-area corner the user chose.
#include "platform/geometry.h"
#include "platform/win_types.h"

struct LoginPlacementInput {
  CString lastPos;       // tblConfig LASTPOS: "left,top,right,bottom"
  CString basePosition;  // BASE/POSITION: NW, SW, SE, anything else top right
  int width = 350;
  int height = 600;
  RECT workArea{};       // only its right and bottom edges count
  RECT virtualScreen{};
  bool site11 = false;
};

RECT PlaceLoginWindow(const LoginPlacementInput& input);

// The primary screen's work area and the union of all screens.
RECT PrimaryWorkArea();
RECT VirtualScreenRect();
