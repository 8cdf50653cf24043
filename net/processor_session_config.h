#pragma once
// The handlers of the session's configuration replies ("CONFIG", "CONFIG_END",
// "setConfig", "nowTime", "MyInfo", "UserAuthority", slogans, "MESSENGERSHUTDOWN",
// "EMERGENCY", the class timetables), part of the processor's built-in table.
class CProcessor;
void RegisterSessionConfigHandlers(CProcessor& processor);
