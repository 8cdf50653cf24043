#include "storage/store_neighbours.h"

#include <atomic>
#include <mutex>

#include "common/text_convert.h"
#include "platform/window/window_api.h"

namespace {
std::mutex g_lock;
StoreNeighbours g_neighbours;
std::atomic<bool> g_reservedSync{false};
}  // namespace

void SetStoreNeighbours(StoreNeighbours neighbours) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_neighbours = std::move(neighbours);
}

StoreNeighbours GetStoreNeighbours() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_neighbours;
}

HWND StoreMainWindow() {
  const auto get = GetStoreNeighbours().mainWindow;
  return get ? get() : 0;
}

bool StoreConnected() {
  const auto get = GetStoreNeighbours().connected;
  return get ? get() : false;
}

TalkWindowState StoreFindTalkWindow(const CString& roomId) {
  const auto find = GetStoreNeighbours().findTalkWindow;
  return find ? find(roomId) : TalkWindowState{};
}

void SetReservedSyncActive(bool on) { g_reservedSync = on; }
bool IsReservedSyncActive() { return g_reservedSync.load(); }

void PostStoreText(HWND window, UINT message, const CString& text, LPARAM lParam) {
  if (window == 0) return;
  char16_t* heap = NewHeapStringCopy(text);
  PostMessageOwned(window, message, reinterpret_cast<WPARAM>(heap), lParam, [heap] { delete[] heap; });
}

void PostStoreTextPair(HWND window, UINT message, const CString& first, const CString& second) {
  if (window == 0) return;
  char16_t* a = NewHeapStringCopy(first);
  char16_t* b = NewHeapStringCopy(second);
  PostMessageOwned(window, message, reinterpret_cast<WPARAM>(a), reinterpret_cast<LPARAM>(b), [a, b] {
    delete[] a;
    delete[] b;
  });
}
