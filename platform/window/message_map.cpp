/*
 * Searches chained message maps linearly for a handler entry, so listing order decides when two
 * entries of one map match.
 */
#include "platform/window/message_map.h"

namespace qv {
namespace {

bool Matches(const MessageMapEntry& e, UINT message, UINT code, UINT id) {
  const UINT number = e.registered != nullptr ? *e.registered : e.message;
  // A registered number that is still 0 matches nothing, not even message 0.
  if (number != message || (e.registered != nullptr && number == 0)) return false;
  // Taking the offset off makes reflected WM_COMMAND and WM_NOTIFY go through the code test below
  // too.
  const UINT base = message >= kReflectBase ? message - kReflectBase : message;
  if (base != WM_COMMAND && base != WM_NOTIFY) return true;
  if (e.code != code) return false;
  return e.anyId || (id >= e.idFirst && id <= e.idLast);
}

}  // namespace

const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, UINT code, UINT id) {
  for (; map != nullptr; map = map->base) {
    for (const MessageMapEntry& e : map->entries) {
      if (Matches(e, message, code, id)) return &e;
    }
  }
  return nullptr;
}

}  // namespace qv
