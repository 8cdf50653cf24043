#pragma once
// The start-up values read from the installed files: the server addresses of
// Server.ini and the login window's size.
#include "common/server_addresses.h"
#include "platform/win_types.h"

// SITE11 reads no Server.ini and asks before sign-in on port 18006. Every other site
// takes each key as it stands: a missing port is 0, not the built-in port.
ServerAddresses ReadServerAddresses(bool site11);

struct LoginWindowSize {
  int width = 350;
  int height = 600;
};
// Client.ini [LOGINVIEW] WIDTH and HEIGHT when they are not empty.
LoginWindowSize ReadLoginWindowSize();

// The single-instance lock name of the installation's database name.
CString InstanceLockName();
