#pragma once
// The tab and quick-menu configuration at start-up: the records and the main-function
// bits from Tab.ini and QuickMenu.ini (or the server's values), the quick-menu
// entries of switched-off features pruned, and the rule that the note box does not
// open on its alarm folder when the alarms have a tab of their own.
void LoadTabAndMenuConfiguration();
void KeepNoteBoxOffAlarmFolder();
