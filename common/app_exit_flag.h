#pragma once
// Whether the program is exiting: raised by the main window's exit before it closes the
// windows, so that a window closing because of it can tell the user's close from the
// program's end. Any thread may read it.
namespace qv {
void SetAppExiting(bool exiting);
bool IsAppExiting();
}  // namespace qv
