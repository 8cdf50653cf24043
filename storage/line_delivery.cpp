#include "storage/line_delivery.h"

#include <mutex>

#include "common/upward_hooks.h"

namespace {
std::mutex g_lock;
LineDeliveryService g_service;

LineDeliveryService CurrentService() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_service;
}
}  // namespace

QV_UPWARD_HOOK("LineDeliveryService.storeReceivedLine", [] { return bool(CurrentService().storeReceivedLine); });
QV_UPWARD_HOOK("LineDeliveryService.showStoredLine", [] { return bool(CurrentService().showStoredLine); });

void InstallLineDeliveryService(LineDeliveryService service) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_service = std::move(service);
}

bool DeliverReceivedLine(std::unique_ptr<TALK_RECORD> line, const CString& roomName) {
  const LineDeliveryService service = CurrentService();
  return service.storeReceivedLine ? service.storeReceivedLine(std::move(line), roomName) : false;
}

bool DeliverStoredLine(std::unique_ptr<TALK_RECORD> line, const CString& marker) {
  const LineDeliveryService service = CurrentService();
  return service.showStoredLine ? service.showStoredLine(std::move(line), marker) : false;
}
