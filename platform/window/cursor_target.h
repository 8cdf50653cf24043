#pragma once
// The widget whose pointer shape SetCursor changes: the window holding the mouse
// capture, else the window of the mouse message being handled.
class QWidget;

namespace qv {
QWidget* CursorTargetWidget();
void SetMouseMessageWidget(QWidget* widget);  // null when the message is done
}  // namespace qv
