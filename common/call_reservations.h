#pragma once
// Users the signed-in user wants to be told about when their telephone is free: the
// user lists fill it from their menus, the telephone-state reply reads and removes
// entries. Any thread.
#include "platform/win_types.h"

void SetCallReservation(const CString& userId, const CString& value);
// Empty when the user has no entry.
CString GetCallReservation(const CString& userId);
void RemoveCallReservation(const CString& userId);
void ClearCallReservations();
