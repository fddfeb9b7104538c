#include "profile/password.h"

#include <gtest/gtest.h>

#include <string>

using namespace serevane::profile;

TEST(Password, RoundTripsAndIsNotStoredInTheClear) {
    const Key key = makeKey();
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

TEST(Password, EachProtectionUsesAFreshNonce) {
    const Key key = makeKey();
    EXPECT_NE(protectPassword("same", key), protectPassword("same", key));
    EXPECT_NE(encodeKey(makeKey()), encodeKey(makeKey()));
}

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
    EXPECT_EQ(unprotectPassword(stored, makeKey()), std::nullopt);

    std::string flipped = stored;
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
    EXPECT_EQ(decodeKey(encodeKey(key) + "AA"), std::nullopt);
    EXPECT_EQ(decodeKey(encodeKey(key).substr(1)), std::nullopt);
}
