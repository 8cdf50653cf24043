#pragma once
// The user's database files hold chats and notes: no other local user may read them.
// Every file the client's database layer opens is made (or narrowed to) mode 0600
// before SQLite opens it; SQLite gives its journal files the mode of the main file, and
// journals left by an earlier run are narrowed too.
#include <string>

// path is the UTF-8 path SQLite opens; ":memory:" and empty paths are left alone.
void PrepareOwnerOnlyDatabaseFile(const std::string& utf8Path);
