#pragma once
// Protected (DRM) documents: the organisation's document-protection component opens
// and decrypts them. This desktop has no such component of its own; until one is
// installed every document counts as unprotected (answer 0, the path unchanged).
#include <functional>

#include "platform/win_types.h"

// The component's answers that the note windows tell apart.
inline constexpr int kDrmDecrypted = 1;
inline constexpr int kDrmUnprotected = 0;
inline constexpr int kDrmUnreadable = -1;

// The component: (document path, out decrypted path) -> its answer.
using DrmDecryptor = std::function<int(const CString& path, CString* decrypted)>;
void InstallDrmDecryptor(DrmDecryptor decryptor);

// The component's answer for the document; `usedPath` is the decrypted copy when the
// answer is kDrmDecrypted, else the path given.
int DecryptDrmDocument(const CString& path, CString* usedPath);
