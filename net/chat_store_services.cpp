/*
 * Connects the processor's service callbacks to the chat store. The callbacks capture nothing and
 * look the store up at each call, so a later install redirects those already set.
 */
#include "net/chat_store_services.h"

#include <atomic>

#include "net/processor.h"
#include "net/store_notice_services.h"
#include "storage/db_emulator.h"

namespace {

std::atomic<CDBEmulator*> g_store{nullptr};

// The pointer is not owned: a named store must live as long as callbacks can run. Null selects the
// singleton.
CDBEmulator& Store() {
  CDBEmulator* store = g_store.load();
  return store != nullptr ? *store : CDBEmulator::GetInstance();
}

}  // namespace

void InstallChatStoreServices(CDBEmulator* store) {
  g_store.store(store);
  CProcessor& processor = CProcessor::GetInstance();
  // Works on a copy and sets it back whole, which keeps the services that others have filled in.
  ProcessorServices services = processor.Services();
  services.markChatSent = [](const CString& chatId) { Store().MarkChatSent(chatId); };
  services.storeJob = [](const CString& job, const CStringArray& args) {
    // Both jobs read args[0] to args[2], so shorter lists are dropped.
    if (args.size() < 3) return;
    if (job == QLatin1String("SetRoomInfo")) Store().QueueSetRoomInfo(args[0], args[1], args[2]);
    if (job == QLatin1String("ReadComplete")) Store().QueueReadCompleteChatUnderDate(args[0], args[1], args[2]);
  };
  services.resetRoomInfo = [](int askServer) { Store().ResetRoomInfo(askServer != 0); };
  processor.SetServices(services);
  // The store's room deletes tell the server through the processor.
  InstallStoreNoticeServices();
}
