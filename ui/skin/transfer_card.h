#pragma once
// CTransferCard: the face of the small transfer pop-ups (the cloud's and the
// first-generation note view's): a rounded grey card 380 by 85 with the title
// "File Upload" or "File Download" and a bar of the skin's progress images. It owns
// the card's font and bar images; the pop-up owns its window, its transfer and its
// percent, and hands them to Paint.
#include <memory>

#include "common/ufont.h"
#include "platform/draw/graphics.h"
#include "platform/window/wnd.h"

class CTransferCard {
 public:
  static constexpr int kWidth = 380;
  static constexpr int kHeight = 85;

  // Where the bar lies in the card: what a percent change repaints.
  static CRect BarRect();

  // Rounds the window's corners and loads the font and the bar images.
  void Open(CWnd& window);
  void Close();
  // outerEdgeInset: pixels of the grey edge left undrawn at the right and bottom (the
  // cloud's card leaves one).
  void Paint(CDC& dc, const CRect& client, bool upload, int percent, int outerEdgeInset) const;

 private:
  CUFont* font_ = nullptr;
  std::unique_ptr<Gdiplus::Image> emptyBar_;
  std::unique_ptr<Gdiplus::Image> fullBar_;
};
