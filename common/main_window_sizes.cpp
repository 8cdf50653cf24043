#include "common/main_window_sizes.h"

#include <mutex>

#include "common/settings_reader.h"

namespace {

std::mutex g_sizesLock;
MainWindowSizes g_sizes;

void ReadSize(const char* key, int* size) {
  const CString value = ReadSetting("MAINVIEW", key, "Client.ini", CString());
  if (!value.isEmpty()) *size = value.toInt();
}

}  // namespace

namespace qv {

MainWindowSizes GetMainWindowSizes() {
  std::lock_guard<std::mutex> hold(g_sizesLock);
  return g_sizes;
}

void LoadMainWindowSizes() {
  MainWindowSizes sizes;
  ReadSize("MINWIDTH", &sizes.minWidth);
  ReadSize("MINHEIGHT", &sizes.minHeight);
  ReadSize("WIDTH", &sizes.width);
  ReadSize("HEIGHT", &sizes.height);
  if (ReadSetting("CLIENT", "USE_SET_COUNT", "Client.ini", "N") == QLatin1String("Y")) sizes.minWidth = 401;
  std::lock_guard<std::mutex> hold(g_sizesLock);
  g_sizes = sizes;
}

}  // namespace qv
