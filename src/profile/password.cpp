#include "profile/password.h"

#include <algorithm>
#include <sodium.h>
#include <stdexcept>
#include <vector>

namespace serevane::profile {

namespace {

constexpr int base64Variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("the cryptography library could not be initialised");
}

std::string toBase64(const unsigned char* data, std::size_t size) {
    std::string out(sodium_base64_ENCODED_LEN(size, base64Variant), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, base64Variant);
    out.resize(out.size() - 1); // the terminating null
    return out;
}

std::optional<std::vector<unsigned char>> fromBase64(std::string_view text) {
    std::vector<unsigned char> out(text.size() / 4 * 3 + 3);
    std::size_t size = 0;
    const char* end = nullptr;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &size, &end,
                          base64Variant) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(size);
    return out;
}

} // namespace

Key makeKey() {
    ensureSodium();
    Key key;
    randombytes_buf(key.data(), key.size());
    return key;
}

std::string keyId(const Key& key) {
    ensureSodium();
    unsigned char hash[crypto_generichash_BYTES_MIN];
    crypto_generichash(hash, sizeof hash, key.data(), key.size(), nullptr, 0);
    std::string hex(keyIdLength + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), hash, keyIdLength / 2);
    hex.resize(keyIdLength);
    return hex;
}

bool isProtected(const std::string& stored) {
    return stored.starts_with(protectedMark) || stored.starts_with(legacyMark);
}

std::optional<std::string> storedKeyId(const std::string& stored) {
    if (!stored.starts_with(protectedMark))
        return std::nullopt;
    const std::string_view rest = std::string_view(stored).substr(protectedMark.size());
    if (rest.size() <= keyIdLength || rest[keyIdLength] != ':')
        return std::nullopt;
    const std::string_view id = rest.substr(0, keyIdLength);
    if (!std::all_of(id.begin(), id.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        return std::nullopt;
    return std::string(id);
}

std::string protectPassword(const std::string& password, const Key& key) {
    if (password.empty())
        return {};
    ensureSodium();
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                   password.size());
    randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                          box.data(), key.data());
    return std::string(protectedMark) + keyId(key) + ':' + toBase64(box.data(), box.size());
}

std::optional<std::string> unprotectPassword(const std::string& stored, const Key& key) {
    if (!isProtected(stored))
        return stored;
    ensureSodium();
    // The id only says where the key is kept; the tag tells whether it is the right one.
    std::size_t start = legacyMark.size();
    if (stored.starts_with(protectedMark)) {
        if (!storedKeyId(stored))
            return std::nullopt;
        start = protectedMark.size() + keyIdLength + 1;
    }
    const auto box = fromBase64(std::string_view(stored).substr(start));
    if (!box || box->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    const std::size_t cipherSize = box->size() - crypto_secretbox_NONCEBYTES;
    std::string password(cipherSize - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(password.data()),
                                   box->data() + crypto_secretbox_NONCEBYTES, cipherSize,
                                   box->data(), key.data()) != 0)
        return std::nullopt;
    return password;
}

std::string encodeKey(const Key& key) {
    return toBase64(key.data(), key.size());
}

std::optional<Key> decodeKey(const std::string& text) {
    ensureSodium();
    auto bytes = fromBase64(text);
    if (!bytes || bytes->size() != Key{}.size())
        return std::nullopt;
    Key key;
    std::copy(bytes->begin(), bytes->end(), key.begin());
    sodium_memzero(bytes->data(), bytes->size());
    return key;
}

} // namespace serevane::profile
