#pragma once
// The group action that waits for a group's members: a tree that starts a chat or a
// note with groups it has not loaded yet asks the server for their members, and
// every further group action is refused until the reply has been worked off (the
// organisation replies end it with their completion post). A reply that never comes,
// or a connection that goes, ends it too: the wait lasts at most kLimitMs, so one
// lost reply does not refuse every group action until logout. Any thread.
#include <cstdint>
#include <functional>

#include "platform/win_types.h"

class PendingGroupAction {
 public:
  static constexpr std::int64_t kLimitMs = 10000;

  static PendingGroupAction& Instance();

  // The request text while an action waits; empty when none does (or it has waited
  // longer than the limit).
  CString RequestText() const;
  bool IsWaiting() const { return !RequestText().isEmpty(); }
  // A load has started for the request.
  void Begin(const CString& request);
  // The completion was posted, the connection went, or the process starts over.
  void End();
  // The text the action carries along (kept apart from the wait itself).
  void SetSecondText(const CString& text);
  CString SecondText() const;

  // Tests: the clock in milliseconds (the steady clock when empty).
  void SetClockForTests(std::function<std::int64_t()> clock);

 private:
  PendingGroupAction() = default;
  std::int64_t Now() const;
};
