#pragma once
// The services that common/ takes from the local store: the settings table and the
// organisation cache's information texts and users. The program's start-up installs them.

// Lends tblConfig and the cached users' information texts of the client's store.
void InstallStoreServices();
