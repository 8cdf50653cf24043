#pragma once
// The notification sounds: the files the settings offer and playing one. Sounds
// play through the desktop's player program (paplay, else aplay), started with the
// file as its one argument, never through a shell; a new sound stops the one that
// is playing, and a file that is missing or unreadable gives the beep instead.
#include "platform/win_types.h"

// Appends the names of the Sounds folder's files, skipping folders and files whose
// extension is exactly "mp3".
void ListSoundFiles(CStringArray& names);
// Plays the file and returns at once. User-interface thread.
void PlaySoundFile(const CString& path);
// Stops the sound that is playing, if any (exit).
void StopSound();
