#include "webview/browser_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/time_key.h"
#include "common/url_template.h"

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

CString BrowserFrameEncData() { return SeedUrlEncoded(GetMyUserId() + "#" + MakeTimeKey(14)); }

void CBrowserFrame::OpenPage(const CString& address, int width, int height, int kind) {
  CString page = address.isEmpty() ? ReadSetting("CONFERENCE", "CONFERENCE_REGISTER", "Client.ini", "") : address;
  if (kind == 1) ReplacePlaceholder(page, "[ENCDATA]", BrowserFrameEncData());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  setGeometry(work.left() + (work.width() - width) / 2, work.top() + (work.height() - height) / 2, width, height);
  Navigate(page, false, QByteArray());
}

CString ApprovalPageAddress() {
  return "http://" + ReadSetting("CLIENT", "APPROVAL_HOST", "Client.ini", "localhost") +
         ":8080/confres/page2.jsp?userId=[ENCDATA]";
}

void OpenApprovalPage() {
  CBrowserFrame* frame = nullptr;
  if (Frames().empty()) {
    frame = new CBrowserFrame();
    frame->OpenPage(ApprovalPageAddress(), 1027, 577, 1);
    frame->show();
    frame->repaint();
  } else {
    frame = Frames().front();
    frame->showNormal();
  }
  frame->raise();
  frame->activateWindow();
}
