#pragma once
// Small fixtures of the skinned control tests: strips of solid frames written into
// the test's own Skins/Custom/, a parent window that paints one colour and records
// what its children send, and the picture of a control.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <mutex>
#include <vector>

#include "common/user_folders.h"
#include "platform/draw/window_dc.h"
#include "platform/window/wnd.h"
#include "support/kept_payloads.h"

namespace skintest {

// A strip of solid frames, one colour each, saved under the name in Skins/Custom/;
// returns the full path as GetSkinImagePath resolves it.
inline CString WriteStrip(const QString& customDir, const QString& name, const std::vector<QColor>& frames,
                          int frameWidth, int height) {
  QImage image(frameWidth * static_cast<int>(frames.size()), height, QImage::Format_ARGB32);
  for (size_t k = 0; k < frames.size(); ++k)
    for (int x = 0; x < frameWidth; ++x)
      for (int y = 0; y < height; ++y) image.setPixelColor(static_cast<int>(k) * frameWidth + x, y, frames[k]);
  image.save(customDir + name);
  return GetSkinImagePath(name);
}

struct Sent {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A top-level window filled with one colour that keeps the commands and user
// messages its children send or post.
class ColourParent : public CWnd {
 public:
  QColor fill = QColor(0, 128, 0);
  BOOL Make(int width = 300, int height = 200) {
    const BOOL made = CreateEx(0, QStringLiteral("QvSkinTestParent"), QStringLiteral("parent"), WS_POPUP | WS_VISIBLE,
                               CRect(20, 20, 20 + width, 20 + height), nullptr, 0);
    ShowWindow(SW_SHOW);
    return made;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) {
      CPaintDC dc(this);
      CRect client;
      GetClientRect(&client);
      dc.FillSolidRect(&client, RGB(fill.red(), fill.green(), fill.blue()));
      return 0;
    }
    if (message == WM_COMMAND || message >= WM_USER) {
      std::lock_guard<std::mutex> hold(lock_);
      sent_.push_back({message, wParam, lParam});
      qvtest::KeepRecordedPayloads(wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<Sent> Of(UINT message) const {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<Sent> out;
    for (const Sent& s : sent_)
      if (s.message == message) out.push_back(s);
    return out;
  }

 private:
  mutable std::mutex lock_;
  std::vector<Sent> sent_;
};

inline QImage Picture(CWnd& control) { return control.GetWidget()->grab().toImage(); }

inline QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// The pixel of the image farthest from the colour (the caption's strongest pixel).
inline QColor FarthestFrom(const QImage& image, QColor from) {
  QColor best = from;
  int bestDistance = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const int d = std::abs(c.red() - from.red()) + std::abs(c.green() - from.green()) +
                    std::abs(c.blue() - from.blue());
      if (d > bestDistance) {
        bestDistance = d;
        best = c;
      }
    }
  return best;
}

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace skintest
