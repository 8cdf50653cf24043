#include "webview/browser_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

std::vector<CBrowserFrame*>& Frames() {
  static std::vector<CBrowserFrame*> frames;
  return frames;
}

}  // namespace

CBrowserFrame::CBrowserFrame() { Frames().push_back(this); }

CBrowserFrame::~CBrowserFrame() {
  auto& frames = Frames();
  frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
}

std::vector<CBrowserFrame*> CBrowserFrame::OpenFrames() { return Frames(); }

void CBrowserFrame::OpenPage(const CString& page, int width, int height) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  setGeometry(work.left() + (work.width() - width) / 2, work.top() + (work.height() - height) / 2, width, height);
  Navigate(page, false, QByteArray());
}

void OpenBrowserFrame(const CString& page, int width, int height) {
  CBrowserFrame* frame = nullptr;
  if (Frames().empty()) {
    frame = new CBrowserFrame();
    frame->OpenPage(page, width, height);
    frame->show();
    frame->repaint();
  } else {
    frame = Frames().front();
    frame->showNormal();
  }
  frame->raise();
  frame->activateWindow();
}
