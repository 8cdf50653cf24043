#include "chat/window/talk_tool_buttons.h"

CUSkinButton* TalkToolButtons::Find(UINT id) {
  for (CUSkinButton* button :
       {&folder, &search, &font, &print, &exportText, &addMember, &searchGo, &searchClose, &searchUp, &searchDown}) {
    if (button->m_hWnd != 0 && static_cast<UINT>(button->GetDlgCtrlID()) == id) return button;
  }
  return nullptr;
}
