#pragma once
// The quoted original note of a reply or forward: four empty lines for the answer,
// then the bold header lines the user's ORIGINALMSG_OPTION asks for and the original
// RTF. In the second generation the quoted part is protected unless
// ORIGINAL_MESSAGE_PROTECTED is "N".
#include "platform/win_types.h"

class CURichEditCtrl;

// obeySetting: do nothing when Client.ini [MESSAGE] USE_ORIGINAL_MESSAGE is not "Y".
void InsertOriginalNote(const CString& originalRtf, const CString& sender, const CString& dateKey,
                        const CString& receivers, CURichEditCtrl& editor, int obeySetting);
