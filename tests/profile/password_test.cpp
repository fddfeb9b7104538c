/*
 * Checks how passwords are turned into stored text under a key and opened again. The current
 * stored form is a mark, the key's id, a colon and a base64 box; an older form has its own mark
 * and no id. Opening has three outcomes that callers must tell apart: the password, an unmarked
 * value handed back unchanged, or nullopt for a marked value that does not open. No state passes
 * between the tests, so they can run in any order.
 */
#include "profile/password.h"

#include "support/legacy_password.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

using namespace serevane::profile;

TEST(Password, RoundTripsAndIsNotStoredInTheClear) {
    const Key key = makeKey();
    // The explicit length 9 keeps the zero byte and "null" after it; without it the string would
    // end at "with". Lengths from 1 to 1000 bytes show that protecting a password does not itself
    // enforce the read limit.
    const std::string passwords[] = {"a",
                                     "secret pass",
                                     "ünïcödé",
                                     std::string(100, 'p'),
                                     std::string("with\0null", 9),
                                     std::string(1000, 'q')};
    for (const auto& password : passwords) {
        const std::string stored = protectPassword(password, key);
        EXPECT_TRUE(isProtected(stored));
        if (password.size() >= 8) { // a short one can turn up in base64 by chance
            EXPECT_EQ(stored.find(password), std::string::npos);
        }
        EXPECT_EQ(unprotectPassword(stored, key), password);
    }
}

// Equal passwords under one key must not give equal stored text, so stored values cannot be
// compared to find out whether a password changed.
TEST(Password, EachProtectionUsesAFreshNonce) {
    const Key key = makeKey();
    EXPECT_NE(protectPassword("same", key), protectPassword("same", key));
    EXPECT_NE(encodeKey(makeKey()), encodeKey(makeKey()));
}

// An empty password stays empty instead of becoming a marked box, and text without a mark is taken
// as a password stored in plain form.
TEST(Password, EmptyAndPlainValuesPassThrough) {
    const Key key = makeKey();
    EXPECT_EQ(protectPassword("", key), "");
    EXPECT_EQ(unprotectPassword("", key), "");
    EXPECT_EQ(unprotectPassword("plain old password", key), "plain old password");
    EXPECT_FALSE(isProtected("plain old password"));
}

TEST(Password, WrongKeyOrDamagedValueDoesNotDecrypt) {
    const Key key = makeKey();
    const std::string stored = protectPassword("secret", key);
    // A wrong key gives nullopt, not an empty string, which would look like a password that was
    // never set.
    EXPECT_EQ(unprotectPassword(stored, makeKey()), std::nullopt);

    std::string flipped = stored;
    // Writing 'A', or 'B' where an 'A' already stands, guarantees that the character really
    // changes.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    const std::string damaged[] = {
        flipped,
        stored.substr(0, stored.size() - 1),
        std::string(protectedMark),
        std::string(protectedMark) + "short",
        std::string(protectedMark) + "not base64 at all!",
        stored + "=",
    };
    for (const auto& value : damaged)
        EXPECT_EQ(unprotectPassword(value, key), std::nullopt) << value;
}

// Pins the constant from both sides: a password of that many bytes still fits in 254, and one byte
// more does not. A longer mark, id or box would make the constant wrong and fail here.
TEST(Password, ProtectedFormFitsTheReadLimitUpToTheDocumentedLength) {
    const Key key = makeKey();
    EXPECT_LE(protectPassword(std::string(100, 'x'), key).size(), 254u);
    EXPECT_LE(protectPassword(std::string(maxPasswordBytesForReadLimit, 'x'), key).size(), 254u);
    EXPECT_GT(protectPassword(std::string(maxPasswordBytesForReadLimit + 1, 'x'), key).size(),
              254u);
}

TEST(Password, KeyEncodingRoundTripsAndRejectsOtherText) {
    const Key key = makeKey();
    EXPECT_EQ(decodeKey(encodeKey(key)), key);
    EXPECT_EQ(decodeKey(""), std::nullopt);
    EXPECT_EQ(decodeKey("abc"), std::nullopt);
    // Extra characters after a complete key are refused, not ignored, and so is a text that is one
    // character short.
    EXPECT_EQ(decodeKey(encodeKey(key) + "AA"), std::nullopt);
    EXPECT_EQ(decodeKey(encodeKey(key).substr(1)), std::nullopt);
}

TEST(Password, TheStoredFormNamesItsKeyById) {
    const Key key = makeKey();
    const std::string id = keyId(key);
    EXPECT_EQ(id.size(), keyIdLength);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    // The id depends on the key alone, so it comes out the same on every call and can be matched
    // against a stored value later.
    EXPECT_EQ(keyId(key), id);
    EXPECT_NE(keyId(makeKey()), id);

    const std::string stored = protectPassword("secret", key);
    EXPECT_TRUE(stored.starts_with(std::string(protectedMark) + id + ":")) << stored;
    EXPECT_EQ(storedKeyId(stored), id);
    EXPECT_EQ(storedKeyId("plain"), std::nullopt);
    EXPECT_EQ(storedKeyId(""), std::nullopt);
}

TEST(Password, AValueStoredBeforeKeysHadIdsStillOpens) {
    const std::string& stored = legacy_password::kStored;
    EXPECT_TRUE(isProtected(stored));
    // The older form counts as protected yet names no key, so a missing id must not be read as
    // "not protected".
    EXPECT_EQ(storedKeyId(stored), std::nullopt);
    EXPECT_EQ(unprotectPassword(stored, legacy_password::Key()), legacy_password::kPassword);
    EXPECT_EQ(unprotectPassword(stored, makeKey()), std::nullopt);
}

TEST(Password, AStoredFormWithADamagedIdDoesNotOpen) {
    // A fixed key gives the same id on every run. A random key could have an id made of digits
    // alone, and the upper case example would then change nothing.
    Key key{};
    key[0] = 1;
    const std::string stored = protectPassword("secret", key);
    // The untouched value must open first, or the refusals below would prove nothing about the
    // damaged id.
    ASSERT_EQ(unprotectPassword(stored, key), "secret");
    const std::string id = keyId(key);
    // Skips the mark, the id and the colon, leaving the box to be put back behind altered
    // prefixes.
    const std::string box = stored.substr(protectedMark.size() + keyIdLength + 1);
    std::string upper = id;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_NE(upper, id) << "this key's id has no letter to change the case of";
    const std::pair<const char*, std::string> cases[] = {
        {"no id", std::string(protectedMark) + box},
        {"no colon", std::string(protectedMark) + id + box},
        {"short id", std::string(protectedMark) + id.substr(1) + ":" + box},
        {"not hex", std::string(protectedMark) + "zz" + id.substr(2) + ":" + box},
        {"upper case", std::string(protectedMark) + upper + ":" + box},
        {"id alone", std::string(protectedMark) + id + ":"},
    };
    for (const auto& [what, value] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(unprotectPassword(value, key), std::nullopt) << value;
    }
}

// A box must hold the nonce and the tag; one that holds the nonce and less than the tag is no
// box, under either mark.
TEST(Password, AValueShorterThanNonceAndTagDoesNotOpen) {
    const Key key = makeKey();
    // The second prefix carries the id of the very key used to open it, so the id is correct and
    // the box is what falls short.
    const std::string marks[] = {std::string(legacyMark),
                                 std::string(protectedMark) + keyId(key) + ":"};
    for (const std::string& mark : marks) {
        // With a 24-byte nonce and a 16-byte tag the sizes are 1, 23, 24, 25 and 39, the last
        // being one byte less than the box of an empty message.
        for (std::size_t size :
             {std::size_t{1}, std::size_t{crypto_secretbox_NONCEBYTES - 1},
              std::size_t{crypto_secretbox_NONCEBYTES},
              std::size_t{crypto_secretbox_NONCEBYTES + 1},
              std::size_t{crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES - 1}}) {
            SCOPED_TRACE(mark + " " + std::to_string(size));
            const std::vector<unsigned char> bytes(size, 0x5a);
            std::string text(
                sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
            sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(),
                              sodium_base64_VARIANT_URLSAFE_NO_PADDING);
            // The encoded length macro counts the terminating zero, which must not become part of
            // the value. One byte, for example, needs 3 places for 2 characters.
            text.resize(text.size() - 1);
            EXPECT_EQ(unprotectPassword(mark + text, key), std::nullopt);
        }
    }
}
