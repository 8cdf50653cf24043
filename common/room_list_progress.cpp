#include "common/room_list_progress.h"

std::atomic<int> RoomListProgressStep{0};
