#pragma once
// Per-user temporary files the start and the exit clear.
void ClearPhotoTempFolder();
