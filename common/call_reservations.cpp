#include "common/call_reservations.h"

#include <map>
#include <mutex>

namespace {

std::mutex& ReservationLock() {
  static std::mutex lock;
  return lock;
}

std::map<CString, CString>& Reservations() {
  static std::map<CString, CString> reservations;
  return reservations;
}

}  // namespace

void SetCallReservation(const CString& userId, const CString& value) {
  std::lock_guard<std::mutex> hold(ReservationLock());
  Reservations()[userId] = value;
}

CString GetCallReservation(const CString& userId) {
  std::lock_guard<std::mutex> hold(ReservationLock());
  auto found = Reservations().find(userId);
  return found == Reservations().end() ? CString() : found->second;
}

void RemoveCallReservation(const CString& userId) {
  std::lock_guard<std::mutex> hold(ReservationLock());
  Reservations().erase(userId);
}

void ClearCallReservations() {
  std::lock_guard<std::mutex> hold(ReservationLock());
  Reservations().clear();
}
