#pragma once
// The cloud items whose drag-out download is under way: the cloud tab adds an entry as
// a drag starts, the download worker takes it out at its end. One lock for both.
#include "platform/win_types.h"

void AddCloudDragDownload(const CString& item);
// Takes out the first entry equal to item; false when there is none.
bool RemoveCloudDragDownload(const CString& item);
bool IsCloudDragDownload(const CString& item);
