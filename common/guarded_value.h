#pragma once
// A process-wide value that several threads read and change: every access holds the
// value's own lock, and readers get a copy, so nobody keeps a reference past the lock.
//
//   qv::CGuardedValue<Options> g_options;
//   g_options.Set(&Options::verbose, true);
//   const bool verbose = g_options.Get(&Options::verbose);
//   g_options.With([](Options& o) { o.name.clear(); });   // several steps under one lock
#include <mutex>
#include <type_traits>
#include <utility>

namespace qv {

template <typename T>
class CGuardedValue {
 public:
  T Get() const {
    std::lock_guard<std::mutex> hold(lock_);
    return value_;
  }

  void Set(T value) {
    std::lock_guard<std::mutex> hold(lock_);
    value_ = std::move(value);
  }

  template <typename Field>
  Field Get(Field T::*field) const {
    std::lock_guard<std::mutex> hold(lock_);
    return value_.*field;
  }

  template <typename Field>
  void Set(Field T::*field, std::type_identity_t<Field> value) {
    std::lock_guard<std::mutex> hold(lock_);
    value_.*field = std::move(value);
  }

  // Runs change on the value under the lock and returns a copy of what it returns.
  template <typename Change>
  auto With(Change&& change) {
    std::lock_guard<std::mutex> hold(lock_);
    return std::forward<Change>(change)(value_);
  }

  template <typename Read>
  auto With(Read&& read) const {
    std::lock_guard<std::mutex> hold(lock_);
    return std::forward<Read>(read)(value_);
  }

 private:
  mutable std::mutex lock_;
  T value_{};
};

}  // namespace qv
