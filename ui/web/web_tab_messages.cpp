#include "ui/web/web_tab_messages.h"

CString TakeBrowserHeapText(WPARAM heapText) {
  auto* text = reinterpret_cast<char16_t*>(heapText);
  if (text == nullptr) return CString();
  CString copy = QString::fromUtf16(text);
  delete[] text;
  return copy;
}
