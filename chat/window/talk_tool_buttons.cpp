/*
 * Looks up the header's buttons and settles which of them show. A button counts as made once its
 * m_hWnd is set, so the separator count and the hiding belong after creation.
 */
#include "chat/window/talk_tool_buttons.h"

#include "common/settings_reader.h"
#include "storage/db_emulator.h"

CUSkinButton* TalkToolButtons::Find(UINT id) {
  for (CUSkinButton* button :
       {&folder, &search, &font, &print, &exportText, &addMember, &searchGo, &searchClose, &searchUp, &searchDown}) {
    if (button->m_hWnd != 0 && static_cast<UINT>(button->GetDlgCtrlID()) == id) return button;
  }
  return nullptr;
}

int TalkToolButtons::SeparatorCount(bool conferenceVariant3, bool mayInvite, bool roomWithOneself,
                                    bool readOnly) const {
  // With the folder wanted, inviting allowed and others in the room, this gives 2 + 1 + 1 = 4; a
  // folder button that was not made takes one off again.
  int k = conferenceVariant3 ? 1 : 2;
  if (!mayInvite) --k;
  if (TalkFolderButtonWanted()) ++k;
  if (!roomWithOneself) ++k;
  if (readOnly) --k;
  for (const CUSkinButton* button : {&folder, &print, &exportText})
    if (button->m_hWnd == 0) --k;
  return k;
}

void TalkToolButtons::HideWhatTheSettingsLeaveOut(bool conferenceVariant3) {
  if (!TalkFolderButtonWanted() && folder.m_hWnd != 0) folder.ShowWindow(SW_HIDE);
  if (conferenceVariant3 && search.m_hWnd != 0) search.ShowWindow(SW_HIDE);
}

bool TalkFolderButtonWanted() {
  // The settings table wins; with neither source set, "Y" shows the button.
  CString value = CDBEmulator::GetInstance().GetConfigValue("USE_ADD_FILE");
  if (value.isEmpty()) value = ReadSetting("CLIENT", "USE_ADD_FILE", "Client.ini", "Y");
  return value != QLatin1String("N");
}
