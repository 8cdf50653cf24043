#pragma once
// The replies that keep presence, telephone states, nicknames, user information,
// availability and the signed-in user's own record up to date, and the answers of
// the information-barrier checks.
class CProcessor;
void RegisterPresenceReplies(CProcessor& processor);

// The information-barrier answer as the asking code reads it: -1 while none has
// arrived, 0 refused, 2 allowed. The asker sets it back to -1 once it has read it.
int GetInfoBarrierAnswer();
void ResetInfoBarrierAnswer();
