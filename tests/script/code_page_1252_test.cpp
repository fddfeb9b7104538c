/*
 * Checks the mapping between Windows-1252 bytes and Unicode characters in both directions. Reading
 * gives a character for all 256 bytes, while writing gives nullopt for a character the code page
 * does not assign.
 */
#include "script/code_page_1252.h"

#include <gtest/gtest.h>

using namespace serevane::script;

TEST(CodePage1252, EveryAssignedByteReadsAsItsCharacterAndIsWrittenBack) {
    const struct {
        unsigned char byte;
        char32_t character;
    } cases[] = {{'A', U'A'},       {0x7F, 0x7F},      {0x80, U'\u20AC'}, {0x8A, U'\u0160'},
                 {0x92, U'\u2019'}, {0x9F, U'\u0178'}, {0xA0, U'\u00A0'}, {0xE9, U'\u00E9'},
                 {0xFF, U'\u00FF'}, {0x81, U'\u0081'}, {0x9D, U'\u009D'}};
    for (const auto& c : cases) {
        EXPECT_EQ(cp1252Character(c.byte), c.character) << int(c.byte);
    }
    int assigned = 0;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const std::optional<char> back = cp1252Byte(cp1252Character(byte));
        // These five read as the control character of the same number, 0x81 as U+0081, but do not
        // survive the way back.
        const bool unassigned = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        if (unassigned) {
            EXPECT_EQ(back, std::nullopt) << "an unassigned byte is never written: " << b;
        } else {
            ASSERT_TRUE(back) << b;
            EXPECT_EQ(static_cast<unsigned char>(*back), byte);
            ++assigned;
        }
    }
    // 256 bytes less the 5 unassigned ones.
    EXPECT_EQ(assigned, 251);
}

TEST(CodePage1252, CharactersItLacksHaveNoByte) {
    // U+0080 has no byte because 0x80 stands for the euro sign. Cutting U+0142 to its low byte
    // would wrongly give 0x42, the letter B.
    for (const char32_t c : {U'\u0080', U'\u0142', U'\u2028', U'\u20AD', U'\U0001F600'})
        EXPECT_EQ(cp1252Byte(c), std::nullopt) << static_cast<unsigned>(c);
}
