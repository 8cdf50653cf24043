#pragma once
// Icons by handle: loaded from .ico (or any image) files, drawn on a DC, and
// turned into a QIcon for windows. Handles are never reused during a run, and a
// shared icon (LR_SHARED) lives until the program ends, as on Windows.
// User-interface thread only.
#include <QIcon>
#include <QString>

#include "platform/win_types.h"

class CDC;

struct QvIconHandle_;
using HICON = QvIconHandle_*;

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_SHARED = 0x8000;
constexpr UINT DI_NORMAL = 0x0003;

constexpr int kDefaultIconSize = 32;

// Loads an icon file (the module argument is unused: resources live in files).
// cx/cy 0 with LR_DEFAULTSIZE: the default size. Null when the file is missing or
// unreadable. The same file loaded shared twice gives the same handle.
HICON LoadImage(std::nullptr_t module, const CString& path, UINT type, int cx, int cy, UINT flags);
BOOL DestroyIcon(HICON icon);
BOOL DrawIconEx(CDC* dc, int x, int y, HICON icon, int cx, int cy, UINT step = 0, void* brush = nullptr,
                UINT flags = DI_NORMAL);

namespace qv {
// The QIcon of a handle (a null icon for a dead handle), for window icons.
QIcon IconOf(HICON icon);
// The icon's picture at a size (its nearest), for drawing.
QImage IconImage(HICON icon, int cx, int cy);
}  // namespace qv
