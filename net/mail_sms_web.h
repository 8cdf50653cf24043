#pragma once
// Web mail and SMS to users picked in the trees, search results and member lists:
// the organisation's mail or SMS page opens in a browser window with the
// recipients, the sender and a token filled into the page's template (settings
// MAIL_URL and SMS_URL). The recipient lists stay parallel: a recipient the cache
// does not hold keeps its place, empty, in every list.
#include "platform/win_types.h"

void OpenMailWeb(const CStringArray& recipientIds, const CString& separator);
void OpenSmsWeb(const CStringArray& recipientIds, const CString& separator, const CString& recipientType);
// What a user menu's SMS and mail items do for the chosen users: the outside SMS agent
// when SMS_TYPE is "CS", else the SMS page; the mail page (none for nobody).
void SendSmsToUsers(const CStringArray& userIds);
void SendMailToUsers(const CStringArray& userIds);

// The filled page addresses (the openers' work short of the checks and the window).
CString FillMailTemplate(const CString& templateText, const CString& parameter, const CStringArray& recipientIds,
                         const CString& separator);
CString FillSmsTemplate(const CString& templateText, const CStringArray& recipientIds, const CString& separator,
                        const CString& recipientType);
// The SMS page's token: compact JSON, SEED, Base64, URL-encoded twice.
CString SmsTokenJson(const CString& recipientType, const CString& idList);
CString BuildSmsToken(const CString& recipientType, const CString& idList);
