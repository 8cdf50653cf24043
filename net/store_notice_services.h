#pragma once
// Lends the local store's room deletes what they need of the connection: the
// processor's close and leave notices, its badge count with the badge option, and the
// signed-in flag. Called once at start-up.
void InstallStoreNoticeServices();
