#pragma once
// The least of the tab configuration that start-up needs before the main view reads
// the whole of it: whether the alarms have a tab of their own (Tab.ini [TAB]
// TAB_ORDER), and the rule that the note box then does not open on its alarm folder.
void ApplyTabConfiguration();
void KeepNoteBoxOffAlarmFolder();
