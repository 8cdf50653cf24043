// The note tab's row-menu resource, built in code.
#include "notes/box/note_list_menu.h"

#include "notes/box/sub_message_view.h"
#include "ui/skin/skin_menu.h"

void LoadMessageListMenu(CMenu& menu) {
  menu.AppendMenu(MF_STRING, ID_NOTE_OPEN, QStringLiteral("열기"));
  menu.AppendMenu(MF_STRING, ID_NOTE_DELETE, QStringLiteral("삭제"));
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_NOTE_REPLY, QStringLiteral("회신"));
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_NOTE_MARK_READ, QStringLiteral("읽은 상태로 표시"));
  menu.AppendMenu(MF_STRING, ID_NOTE_MARK_UNREAD, QStringLiteral("읽지 않은 상태로 표시"));
}
