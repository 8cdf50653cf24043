// The co-editing request against a loopback port nobody listens on: the exchange fails
// before any answer, and the owner still hears the request's end once, in its mode's
// form, after the start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "common/text_convert.h"
#include "net/cowrix_thread.h"
#include "net/transfer_done_message.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "support/loopback_listener.h"

namespace {

struct Heard {
  UINT message = 0;
  CString wText;  // wParam's owned text, when there is one
  CString lText;  // lParam's owned text, or the result's text
  bool wZero = true;
  bool lZero = true;
  bool answered = false;  // UM_COWRIX_RESULT: the service took the request
  CString key;            // UM_COWRIX_RESULT: the request's key
};

class CowrixOwner : public CWnd {
 public:
  CowrixOwner() { CreateEx(0, "QvCowrixOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CowrixOwner() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != UM_UPLOAD_STARTED && message != UM_UPLOAD_PROGRESS && message != UM_TRANSFER_DONE &&
        message != UM_COWRIX_RESULT && message != UM_COWRIX_FILE_LIST) {
      return CWnd::WindowProc(message, wParam, lParam);
    }
    Heard h{message, {}, {}, wParam == 0, lParam == 0, false, {}};
    if (message == UM_COWRIX_RESULT) {
      const CowrixResult result = qv::TakePostedValue<CowrixResult>(wParam);
      h.answered = result.answered;
      h.key = result.key;
      h.lText = result.text;
    } else if (message == UM_COWRIX_FILE_LIST) {
      // Its lParam is the request's own list, not owned by the message.
      h.wText = qv::TakePostedValue<CString>(wParam);
    } else {
      h.lText = qv::TakePostedValue<CString>(lParam);
    }
    heard.push_back(h);
    return 0;
  }
  int Count(UINT message) const {
    int n = 0;
    for (const Heard& h : heard) n += h.message == message ? 1 : 0;
    return n;
  }
  std::vector<Heard> heard;
};

// A port that was just listened on and closed: a connection there is refused.
int ClosedPort() {
  const qvtest::LoopbackListener listener = qvtest::ListenOnLoopback(1);
  close(listener.fd);
  return listener.port;
}

TEST(CowrixThreadNetTest, AnExchangeThatFailsStillEndsTheRequestOnceInItsModesForm) {
  const int port = ClosedPort();
  ASSERT_GT(port, 0);
  for (const char* mode : {"CHAT", "MESSAGE"}) {
    CowrixOwner owner;
    CCowrixThread request;
    request.host = "127.0.0.1";
    request.port = port;
    request.path = "/cowrix/upload";
    request.body = "info=%7B%7D";
    request.mode = mode;
    request.key = "kim_20261228";
    request.owner = owner.GetSafeHwnd();
    request.Start();
    const UINT end = QLatin1String(mode) == QLatin1String("CHAT") ? UM_COWRIX_RESULT : UM_TRANSFER_DONE;
    ASSERT_TRUE(qvtest::PumpUntil([&] { return owner.Count(end) > 0; })) << mode;
    qvtest::PumpFor(100);
    ASSERT_EQ(owner.heard.size(), 2u) << mode << ": the start and one end, nothing more";
    EXPECT_EQ(owner.heard[0].message, UM_UPLOAD_STARTED);
    EXPECT_EQ(owner.heard[0].lText, "kim_20261228");
    const Heard& last = owner.heard[1];
    EXPECT_EQ(last.message, end) << mode;
    if (end == UM_COWRIX_RESULT) {
      EXPECT_FALSE(last.answered);
      EXPECT_EQ(last.key, "kim_20261228");
      EXPECT_TRUE(last.lText.isEmpty());
    } else {
      EXPECT_TRUE(last.wZero);
      EXPECT_TRUE(last.lZero);
    }
  }
}

}  // namespace
