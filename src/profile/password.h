#pragma once

// Protection of the settings profile's passwords: authenticated encryption (XSalsa20-Poly1305,
// libsodium's secretbox) under a 256-bit key kept in the user's key ring, stored as
// protectedMark followed by base64 (URL-safe, no padding) of nonce, tag and ciphertext.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace serevane::profile {

using Key = std::array<unsigned char, 32>;

inline constexpr std::string_view protectedMark = "enc1:";

// The longest password, in bytes of UTF-8, whose protected form still fits the 254 characters
// that INIRead gives back. Longer passwords are protected all the same; their stored form must
// then be read with INIReadLines, which has no limit.
inline constexpr std::size_t maxPasswordBytesForReadLimit = 146;

Key makeKey();

// "" stays "". Every call uses a fresh random nonce, so equal passwords store differently.
std::string protectPassword(const std::string& password, const Key& key);

// "" gives ""; a value without the mark is a plain password and comes back as it is; a marked
// value that does not decrypt under `key` (other key, damaged) gives nullopt.
std::optional<std::string> unprotectPassword(const std::string& stored, const Key& key);

bool isProtected(const std::string& stored);

std::string encodeKey(const Key& key);
std::optional<Key> decodeKey(const std::string& text);

} // namespace serevane::profile
