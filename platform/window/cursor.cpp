#include "platform/window/cursor.h"

#include <QCursor>
#include <QWidget>

#include "platform/window/cursor_target.h"

namespace {

struct CursorPair {
  LPCTSTR_CURSOR id;
  Qt::CursorShape shape;
};

constexpr CursorPair kCursors[] = {
    {IDC_ARROW, Qt::ArrowCursor},       {IDC_IBEAM, Qt::IBeamCursor},       {IDC_WAIT, Qt::WaitCursor},
    {IDC_CROSS, Qt::CrossCursor},       {IDC_SIZENWSE, Qt::SizeFDiagCursor}, {IDC_SIZENESW, Qt::SizeBDiagCursor},
    {IDC_SIZEWE, Qt::SizeHorCursor},    {IDC_SIZENS, Qt::SizeVerCursor},    {IDC_SIZEALL, Qt::SizeAllCursor},
    {IDC_NO, Qt::ForbiddenCursor},      {IDC_HAND, Qt::PointingHandCursor},
};

HCURSOR g_current = 0;

}  // namespace

HCURSOR LoadCursor(std::nullptr_t, LPCTSTR_CURSOR id) {
  for (const CursorPair& c : kCursors) {
    if (c.id == id) return static_cast<HCURSOR>(c.shape) + 1;
  }
  return 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = g_current;
  g_current = cursor;
  if (QWidget* target = qv::CursorTargetWidget()) {
    if (cursor == 0) target->setCursor(Qt::BlankCursor);
    else target->setCursor(static_cast<Qt::CursorShape>(qv::CursorShapeOf(cursor)));
  }
  return previous;
}

HCURSOR GetCursor() { return g_current; }

namespace qv {
int CursorShapeOf(HCURSOR cursor) {
  if (cursor == 0 || cursor > static_cast<HCURSOR>(Qt::LastCursor) + 1) return Qt::ArrowCursor;
  return static_cast<int>(cursor - 1);
}
}  // namespace qv
