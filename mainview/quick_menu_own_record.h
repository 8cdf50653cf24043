#pragma once
// What the quick-menu actions read of the signed-in user beyond the session values:
// a copy of the own organisation record (empty when the cache lacks it) and the
// primary screen's size, the default size of the pages they open.
#include <QSize>
#include <optional>

#include "storage/org_records.h"

std::optional<User> FindOwnRecord();
// The own record, or an empty one.
User OwnRecord();
QSize ScreenSize();
// Piece n (counting from 1) of a "#"-separated detail field; empty beyond its pieces.
CString DetailPiece(const CString& info, int n);
// Compact JSON without a line end, as a command field takes it.
namespace Json { class Value; }
CString CompactJsonText(const Json::Value& value);
