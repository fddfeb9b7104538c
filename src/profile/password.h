#pragma once

// Protection of the settings profile's passwords: authenticated encryption (XSalsa20-Poly1305,
// libsodium's secretbox) under a 256-bit key kept for the user, stored as protectedMark, the id of
// the key, a colon and base64 (URL-safe, no padding) of nonce, tag and ciphertext. The id tells
// which key to ask for, so that a key need never be replaced to save under another.
//
// Values stored before keys had ids carry legacyMark and the base64 alone; they still open.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace serevane::profile {

using Key = std::array<unsigned char, 32>;

inline constexpr std::string_view protectedMark = "enc2:";
inline constexpr std::string_view legacyMark = "enc1:";
// The id of a key, in lower-case hex digits.
inline constexpr std::size_t keyIdLength = 16;

// The longest password, in bytes of UTF-8, whose protected form still fits the 254 characters
// that INIRead gives back. Longer passwords are protected all the same; their stored form must
// then be read with INIReadLines, which has no limit.
inline constexpr std::size_t maxPasswordBytesForReadLimit = 134;

Key makeKey();

// A short name of the key, derived from it by a one-way hash: it says which key protects a value
// without telling anything of the key.
std::string keyId(const Key& key);

// "" stays "". Every call uses a fresh random nonce, so equal passwords store differently.
std::string protectPassword(const std::string& password, const Key& key);

// "" gives ""; a value without a mark is a plain password and comes back as it is; a marked value
// that does not decrypt under `key` (other key, damaged) gives nullopt.
std::optional<std::string> unprotectPassword(const std::string& stored, const Key& key);

// Either mark.
bool isProtected(const std::string& stored);

// The id of the key the stored value names; nullopt for a plain or a legacy value, or a damaged
// one.
std::optional<std::string> storedKeyId(const std::string& stored);

std::string encodeKey(const Key& key);
std::optional<Key> decodeKey(const std::string& text);

} // namespace serevane::profile
