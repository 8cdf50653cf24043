#pragma once
// The chat window a drop opens, standing in for the real one: it keeps the files it is
// sent, which the real window hands its chat view during the send.
#include "common/chat_window_messages.h"
#include "platform/window/wnd.h"

namespace qvtest {

class FilesTakingChat : public CWnd {
 public:
  CStringArray files;

  bool Open() {
    return CreateEx(0, QStringLiteral("QvFilesTakingChat"), QStringLiteral("chat"), WS_POPUP, CRect(0, 0, 10, 10),
                    nullptr, 0) != FALSE;
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_TALK_SEND_FILES) files += *reinterpret_cast<const CStringArray*>(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

}  // namespace qvtest
