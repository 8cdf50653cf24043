#pragma once
// Time keys: texts of decimal digits that sort in time order. A key is the local
// time of the server clock as yyyymmddhhmmss followed, in the default mode, by a
// per-second sequence "00"-"99" and the local zone offset in whole hours ("%02d":
// "09" at UTC+9, "-5" at UTC-5), 18 characters in all; in the millisecond mode
// (one site's edition) by a three-digit sequence instead, 17 characters. Callers
// cut keys to 8, 12, 14, 16, 17 or 18 characters.
//
// Keys are made on every thread; the sequence is drawn under a lock, so two keys
// of the same second never share a sequence value (until it wraps).
#include <cstdint>

#include "platform/win_types.h"

// ---- process-wide clock state ----------------------------------------------------
// The server's current time (seconds since 1970): set from the server's time
// message and advanced by the main window's one-second timer. Until it is first
// set, the local clock stands in for it.
void SetCurrentServerTime(std::int64_t secondsSince1970);
std::int64_t GetCurrentServerTime();
// Local clock minus server clock, in seconds (the millisecond mode keeps it).
void SetServerClockOffset(double seconds);
double GetServerClockOffset();
// The millisecond mode; off unless the site customisation turns it on at start-up.
void SetMillisecondTimeKeyMode(bool on);
bool IsMillisecondTimeKeyMode();

// ---- keys ----------------------------------------------------------------------------
CString MakeTimeKey(int length = 18);
CString MakeTimeKeyWithOffset(std::int64_t offsetSeconds, int length = 18);
// A key of the given time whose suffix comes from the local clock's milliseconds
// (no sequence is drawn).
CString MakeTimeKeyFromTime(std::int64_t secondsSince1970, int length = 18);

// The sequence value for a key whose seconds field is `secondsField`: consecutive
// calls with the same seconds field count up, any other value restarts at 0.
int NextTimeKeySequence(int secondsField);

// Brings a key received from the server (or a record id "<user>_<key>") into the
// local form: in the default mode the sender's zone field is replaced by ours and
// the time shifted by the difference; in the millisecond mode a key that is not
// 17 characters long gets our clock's milliseconds after its seconds.
CString NormalizeTimeKey(const CString& key);
// Moves a key from the server clock to the local clock (millisecond mode only).
CString ServerTimeKeyToLocal(const CString& key);
// A local time of twelve digits (year to minute) on the server clock (millisecond mode
// only; other texts come back as they are): the reserved time of a note goes out so.
CString LocalMinuteTimeToServer(const CString& minuteTime);

// The local offset from UTC in whole hours, cut towards zero (UTC+5:30 gives 5).
// Computed once; ResetTimeZoneHoursCache makes the next call read the zone again.
int GetTimeZoneHours();
void ResetTimeZoneHoursCache();

// Fills the text up to `length` with "0", at the end when `append`, else in front.
CString PadTimeKey(const CString& text, int length, bool append);
