#pragma once
// The live-window registry: handle numbers, the window behind each, its thread and
// class name. Handles are never reused during a run, because they travel to the
// server as numbers and come back.
#include <QString>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win_types.h"

class CWnd;

namespace qv {

class MessageSink;

struct WindowRecord {
  CWnd* wnd = nullptr;          // null for a window of another process
  MessageSink* sink = nullptr;  // receives posted messages on the window's thread
  std::thread::id thread;
  QString className;
  QString title;
  bool remote = false;          // stands for a listener of another process
};

class WindowRegistry {
 public:
  static WindowRegistry& Instance();

  HWND Add(CWnd* wnd, MessageSink* sink, const QString& className, const QString& title);
  // The one handle that stands for another process's window of this class.
  HWND AddRemote(const QString& className);
  void Remove(HWND hwnd);
  void SetTitle(HWND hwnd, const QString& title);

  bool Contains(HWND hwnd) const;
  // Runs `use` with the record under the registry's lock; false when unknown. The
  // lock keeps the window from being unregistered while `use` runs.
  bool With(HWND hwnd, const std::function<void(const WindowRecord&)>& use) const;
  // The window if it lives on the calling thread.
  CWnd* LocalWindow(HWND hwnd) const;
  // The first local window of the class (any class when empty) and title (any title
  // when empty), in creation order.
  HWND FindLocal(const QString& className, const QString& title) const;
  std::vector<HWND> LocalHandles() const;
  // The windows living on the calling thread, with their handles, in creation order,
  // taken under one lock: a window looking for its children or dependents reads them
  // from here instead of looking every handle up again.
  std::vector<std::pair<HWND, CWnd*>> LocalWindows() const;

 private:
  WindowRegistry() = default;
  // The record of `hwnd`, or null; the lock is held.
  const WindowRecord* Find(HWND hwnd) const;

  mutable std::mutex mutex_;
  // Creation order, which is also handle order (handles only grow), so a handle is
  // found by a binary search: every message, paint and window ending asks.
  std::vector<std::pair<HWND, WindowRecord>> records_;
  HWND next_ = 0x00010000;
};

}  // namespace qv
