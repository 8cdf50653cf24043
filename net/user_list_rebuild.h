#pragma once
// Whether the processor is rebuilding the user list from a whole-organisation load;
// features that read the list all at once refuse while it is. Any thread. Nothing
// reports a rebuild yet, so the answer is always false and nothing refuses.
inline constexpr const char* kUserListRebuildingText = "사용자 갱신 중입니다. \n잠시 후 다시 시도해주세요.";

bool IsUserListRebuilding();
void SetUserListRebuilding(bool rebuilding);
