#pragma once
// What a buddy-group name may hold. The server's commands are TAB-separated lines,
// so a TAB, CR, LF or any other control character in a name would shift or split
// their fields; such a name is refused wherever a group is named.
#include "platform/win_types.h"

inline const char16_t kGroupNameRefused[] = u"그룹명에 사용할 수 없는 문자가 포함되어 있습니다.";
inline const char16_t kTopGroupNameBlank[] = u"최상위 그룹의 첫 자에 공백이 들어갈 수 없습니다.";

bool HasControlCharacter(const CString& name);
// Not empty and not beginning with a space.
bool IsFilledGroupName(const CString& name);
