#pragma once
// The string cipher of every command line, saved login value and enciphered link
// value: the UTF-8 bytes of a text, SEED-enciphered in 16-byte blocks (the last one
// filled up with zero bytes), each block written as its own 24-character Base64
// group ("==" at its end). The peer reads any run of such groups, so cipher texts
// may be concatenated.
//
// The key is a setting (the client's and the development server's), defaulting to
// one built-in value; SetSeedKey changes it for the whole process.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/seed_cipher.h"
#include "platform/win_types.h"

namespace qv {

SeedKeyBytes DefaultSeedKey();
// The default key as 32 upper-case hexadecimal digits, the form the settings hold.
QString DefaultSeedKeyHex();
// 32 hexadecimal digits (either case, blanks around them ignored); no value otherwise.
std::optional<SeedKeyBytes> ParseSeedKeyHex(const QString& hex);

// Replaces the process-wide key. Calls already running finish with the old one.
void SetSeedKey(const SeedKeyBytes& key);
// False, keeping the current key, when the text is not 32 hexadecimal digits.
bool SetSeedKeyHex(const QString& hex);
SeedKeyBytes CurrentSeedKey();
std::shared_ptr<const SeedRoundKeys> CurrentSeedRoundKeys();

// The byte-level steps of the string functions below.
void SeedEncryptBytes(std::string_view plain, std::string& out, const SeedRoundKeys& keys);
void SeedDecryptBytes(std::string_view cipher, std::string& out, const SeedRoundKeys& keys);

}  // namespace qv

// Appends the cipher text of `text` (UTF-8, cut at its first NUL) to `out`. Always true.
bool SeedEncryptString(const CString& text, std::string& out);
bool SeedEncryptString(const CString& text, std::string& out, const qv::SeedRoundKeys& keys);

// Replaces `out` with the plain text of the groups of `cipher`. Reading stops at the
// first group that is not Base64; the groups before it are kept. Always true.
bool SeedDecryptString(std::string_view cipher, CString& out);
bool SeedDecryptString(std::string_view cipher, CString& out, const qv::SeedRoundKeys& keys);
