#include "common/server_config_map.h"

#include <mutex>

namespace {

std::mutex& MapLock() {
  static std::mutex lock;
  return lock;
}

std::map<CString, CString>& Items() {
  static std::map<CString, CString> items;
  return items;
}

}  // namespace

void ServerConfigMap::Set(const CString& key, const CString& value) {
  std::lock_guard<std::mutex> hold(MapLock());
  Items()[key] = value;
}

CString ServerConfigMap::Get(const CString& key) {
  std::lock_guard<std::mutex> hold(MapLock());
  const auto found = Items().find(key);
  return found == Items().end() ? CString() : found->second;
}

bool ServerConfigMap::Contains(const CString& key) {
  std::lock_guard<std::mutex> hold(MapLock());
  return Items().count(key) != 0;
}

std::map<CString, CString> ServerConfigMap::Snapshot() {
  std::lock_guard<std::mutex> hold(MapLock());
  return Items();
}

void ServerConfigMap::Clear() {
  std::lock_guard<std::mutex> hold(MapLock());
  Items().clear();
}
