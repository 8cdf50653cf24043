#pragma once
// What the site edition changes in the user search dialog: the buttons at the bottom
// and the presence line of a result row's tip.

// Bit 1 shows the send-note button, bit 2 the chat button (SITE32 both, others none).
int UserSearchButtonBits();
// Whether a result row's tip ends with the user's presence text (SITE32, SITE38).
bool UserSearchTipShowsPresence();
