#pragma once
// Objects the program holds by handle (menus, icons, drops). A handle is a number
// from a counter that never repeats during a run, so a stale handle, or one
// destroyed twice, finds nothing rather than another object. Tables belong to the
// user-interface thread.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace qv {

template <class Handle, class Data>
class HandleTable {
 public:
  // Handles of this table start above first; give each kind of handle its own range.
  explicit HandleTable(std::uintptr_t first) : last_(first) {}

  Handle Add(Data data) {
    last_ += 4;
    entries_.emplace(last_, std::move(data));
    return reinterpret_cast<Handle>(last_);
  }

  Data* Find(Handle handle) {
    auto it = entries_.find(Number(handle));
    return it == entries_.end() ? nullptr : &it->second;
  }

  // Removes the entry and hands it back (none for an unknown handle).
  std::optional<Data> Take(Handle handle) {
    auto it = entries_.find(Number(handle));
    if (it == entries_.end()) return std::nullopt;
    std::optional<Data> data(std::move(it->second));
    entries_.erase(it);
    return data;
  }

  // The first live handle whose entry satisfies match, or null.
  template <class Match>
  Handle FindHandle(Match match) const {
    for (const auto& [number, data] : entries_) {
      if (match(data)) return reinterpret_cast<Handle>(number);
    }
    return nullptr;
  }

 private:
  static std::uintptr_t Number(Handle handle) { return reinterpret_cast<std::uintptr_t>(handle); }

  std::uintptr_t last_;
  std::map<std::uintptr_t, Data> entries_;
};

}  // namespace qv
