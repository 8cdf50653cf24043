#pragma once
// The main window's sizes as the main view reads them from Client.ini [MAINVIEW] at
// its creation: the smallest and the default width and height.
struct MainWindowSizes {
  int minWidth = 320;
  int minHeight = 450;
  int width = 400;
  int height = 700;
};

namespace qv {
MainWindowSizes GetMainWindowSizes();
// MINWIDTH, MINHEIGHT, WIDTH and HEIGHT (an empty value keeps the built-in one); with
// [CLIENT] USE_SET_COUNT "Y" the counter buttons need a minimum width of 401.
void LoadMainWindowSizes();
}  // namespace qv
