#include "common/heap_text_pair.h"

#include "common/text_convert.h"
#include "platform/window/window_api.h"

void PostHeapTextPairOrFree(HWND target, UINT message, WPARAM first, LPARAM second) {
  PostMessageOwned(target, message, first, second, [first, second] {
    TakeHeapStringCopy(first);
    TakeHeapStringCopy(static_cast<quintptr>(second));
  });
}
