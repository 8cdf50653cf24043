// Every built-in key the hot-key settings list for the trees, the room list, the chat
// view, the checked search lists and the conference list is the key its observer
// binds when HotKey.ini is silent (the note loaders are checked beside this).
#include "settings/hot_key_defaults_check.h"

#include "chat/rooms/room_list.h"
#include "chat/window/talk_view.h"
#include "conference/rooms/conference_list.h"
#include "org/tree_view.h"
#include "platform/window/virtual_keys.h"
#include "users/pickers/search_result.h"
#include "users/pickers/search_result2.h"

namespace hotkeydefaults {
namespace {

// The search lists load their keys at the first key press.
template <class List>
std::unique_ptr<CHotKeyObserver> SearchListAfterAKey() {
  auto list = std::make_unique<List>();
  list->OnListKeyDown(VK_SHIFT);
  return list;
}

TEST_F(HotKeyDefaultsTest, EveryListedDefaultIsWhatItsObserverBinds) {
  CheckLoaders({
      {"TREE", [] { return std::make_unique<CUTreeView>(); }},
      {"TALK_LIST", [] { return std::make_unique<CRoomList>(); }},
      {"TALK", [] { return std::make_unique<CTalkView>(); }},
      {"SEARCH", &SearchListAfterAKey<CSearchResult>},
      {"SEARCH", &SearchListAfterAKey<CSearchResult2>},
      {"CONFERENCE_LIST", [] { return std::make_unique<CConferenceList>(); }},
  });
}

}  // namespace
}  // namespace hotkeydefaults
