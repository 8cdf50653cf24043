#include "ui/web/web_view_library.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::shared_ptr<IWebViewLibrary> g_library;

}  // namespace

void SetWebViewLibrary(std::shared_ptr<IWebViewLibrary> library) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_library = std::move(library);
}

std::shared_ptr<IWebViewLibrary> WebViewLibrary() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_library;
}
