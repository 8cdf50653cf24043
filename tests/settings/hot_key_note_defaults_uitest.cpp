// Every built-in key the hot-key settings list for the note lists and note windows of
// both generations is the key their observers bind when HotKey.ini is silent.
#include "settings/hot_key_defaults_check.h"

#include "notes/lists/message_list.h"
#include "notes/lists/message_list2.h"
#include "notes/write/message_view1.h"
#include "notes/write/message_view2.h"

namespace hotkeydefaults {
namespace {

TEST_F(HotKeyDefaultsTest, EveryListedNoteDefaultIsWhatItsObserverBinds) {
  CheckLoaders({
      {"MESSAGE_LIST", [] { return std::make_unique<CUMessageList>(); }},
      {"MESSAGE_LIST", [] { return std::make_unique<CUMessageList2>(); }},
      {"MESSAGE", [] { return std::make_unique<CMessageView>(); }},
      {"MESSAGE", [] { return std::make_unique<CMessageView2>(); }},
  });
}

}  // namespace
}  // namespace hotkeydefaults
