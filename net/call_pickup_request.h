#pragma once
// The call pick-up list: the server setting <name>_URL (DIVERTCALL_URL) with
// <DivertDevice> empty and <RequestDevice> the own extension, fetched by a worker
// (https with the certificate checked). A 200 with two or more entries goes to the
// main window as UM_DIVERTCALL_LIST with an owned CallPickupList; fewer entries or
// another status only bring the main window to the front; a body holding "Error
// 404--Not Found" or a failed exchange ends silently.
#include "common/call_pickup_list.h"
#include "platform/win_types.h"

// Nothing when the setting is empty.
void RequestCallPickupList(const CString& name);

// The entries of a reply body ("list" of {"name", "phone", "callid"}); false when the
// body is not such an object.
bool ReadCallPickupList(const CString& body, CallPickupList& list);
