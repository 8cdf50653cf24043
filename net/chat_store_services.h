#pragma once
// The processor's services that the chat store provides: "SUCCESS" marks a sent line,
// "RoomInfo" and "ReadComplete" become store jobs, and the sign-in reply rebuilds the
// room list. Installed by the program's start-up; a test may name its own store.
class CDBEmulator;

void InstallChatStoreServices(CDBEmulator* store = nullptr);
