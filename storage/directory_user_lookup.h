#pragma once
// Lends the organisation cache's users (presence and information record) to the
// common helpers that name users and add delegates.
class CDBEmulator;

void InstallDirectoryUserLookup();  // through the program's store
void InstallDirectoryUserLookup(CDBEmulator& store);
