#pragma once
// The process-wide part-list flag: 1 once a result list's department link asked the
// server for the path of a department ("PartListRequest"), so that the users tab
// opens the organisation chart along the path the answer brings. Any thread.
namespace qv {
void SetPartListFlag(int value);
int PartListFlag();
}  // namespace qv
