/*
 * Runs the chat input's test loads on detached threads. Each lambda copies its arguments, because
 * the caller returns while the worker still runs. Repeated lines go to the chat view by its
 * handle, nickname and icon changes straight to CProcessor.
 */
#include "chat/window/talk_test_prefixes.h"

#include <chrono>
#include <thread>

#include "chat/window/talk_input_messages.h"
#include "common/text_convert.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

// A negative interval counts as 0.
void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, ms))); }

}  // namespace

int LeadingNumber(const CString& text) {
  const std::string bytes = text.toStdString();
  return std::atoi(bytes.c_str());
}

void StartRepeatedLineWorker(HWND chatView, int count, int intervalMs, const CString& body) {
  std::thread([chatView, count, intervalMs, body] {
    for (int n = 1; n <= count; ++n) {
      Wait(intervalMs);
      // Asked again after each wait, so the worker ends once the view is gone.
      if (!IsWindow(chatView)) return;
      const CString line = QStringLiteral("(%1/%2)").arg(n).arg(count) + body;
      qv::SendOwned(chatView, UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{line, std::nullopt}));
    }
  }).detach();
}

void StartNicknameTestWorker(int count) {
  std::thread([count] {
    for (int n = 0; n < count; ++n) {
      Wait(100);
      CProcessor::GetInstance().SendString(QStringLiteral(u"Nick\t테스트 닉 변경%1").arg(n));
    }
  }).detach();
}

void StartIconTestWorker(int count, const CString& ownId) {
  std::thread([count, ownId] {
    for (int n = 0; n < count; ++n) {
      Wait(100);
      // The icon number cycles from 0 to 5: n = 7 sends 1.
      CProcessor::GetInstance().SendString(QStringLiteral("ICN\t%1\t%2").arg(ownId).arg(n % 6));
    }
  }).detach();
}
