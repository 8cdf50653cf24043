#pragma once
// What an upload to the cloud box must pass before it starts: the size limit
// (MAX_FILE_CLOUD megabytes, when above 0), then the room left in the target box: a
// personal box ("USER_") with Client.ini [CLOUD] USE_FILE_LOCK ("Y" by default) against
// the user's quota, a department box ("DEPT_") with USE_FILE_LOCK_DEPT ("N" by default)
// against the department's last sizes. Sizes are 64-bit throughout.
#include <cstdint>

#include "net/cloud_protocol.h"
#include "platform/win_types.h"

// The notice that refuses the upload, or "" when it may go.
CString CloudUploadRefusal(const CString& targetFolder, std::uint64_t size, const CloudQuota& department);
