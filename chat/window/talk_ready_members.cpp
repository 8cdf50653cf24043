/*
 * Collects the names of present members in the given order and adds up the size of their strip.
 */
#include "chat/window/talk_ready_members.h"

namespace {

constexpr int kNameGap = 10;

}  // namespace

void TalkReadyMembers::Rebuild(const CStringArray& otherIds,
                               const std::function<SIZE(const CString& text)>& extentOf) {
  names.clear();
  stripWidth = 0;
  stripHeight = 0;
  for (const CString& id : otherIds) {
    const auto entry = present.find(id);
    if (entry == present.end() || entry->second.isEmpty()) continue;
    names << entry->second;
    const SIZE extent = extentOf(entry->second);
    stripWidth += extent.cx + kNameGap;
    stripHeight += extent.cy + kNameGap;
  }
  // Takes off the gap after the last name: widths 40 and 60 give 50 + 70 - 10 = 110.
  if (!names.isEmpty()) {
    stripWidth -= kNameGap;
    stripHeight -= kNameGap;
  }
}
