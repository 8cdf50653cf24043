#pragma once
// USE_ADD_FILE, whether files may be handed to the client from outside its windows
// (pasted pictures, the desktop's "send with" entries): the server's per-user value,
// else Client.ini [CLIENT] USE_ADD_FILE; on unless it is "N".
bool IsAddFileSwitchOn();
