#pragma once
// Old history goes on the administrator's terms: after sign-in and after the
// server-database sync, chat lines, notes and alarms older than their configured
// number of days leave the store. An interval that is empty, "0" or not a whole
// number keeps everything.
class CDBEmulator;

void PurgeExpiredHistory(CDBEmulator& store);
