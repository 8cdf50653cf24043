/*
 * Keeps three process-wide options in separate atomics, so a read on one thread while another sets
 * the option gets a whole value; setting one leaves the other two as they were.
 */
#include "storage/delete_switches.h"

#include <atomic>

namespace {
std::atomic<bool> g_searchFieldSwitch{false};
std::atomic<int> g_reservedKeyLength{12};
std::atomic<bool> g_skipDeletedRoomOut{true};
}  // namespace

void SetNoteSearchFieldSwitch(bool on) { g_searchFieldSwitch = on; }
bool IsNoteSearchFieldSwitch() { return g_searchFieldSwitch; }
void SetReservedDateKeyLength(int length) { g_reservedKeyLength = length; }
int GetReservedDateKeyLength() { return g_reservedKeyLength; }
void SetSkipDeletedRoomOut(bool on) { g_skipDeletedRoomOut = on; }
bool IsSkipDeletedRoomOut() { return g_skipDeletedRoomOut; }
