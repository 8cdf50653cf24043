#pragma once
// The server-database sync's part of a logout: the long-text requests queued or sent
// for the user who leaves are forgotten, so that none of them reaches the next
// account's session. The logout calls it once the connection is closed.
void DropServerDatabaseWorkForLogout();
