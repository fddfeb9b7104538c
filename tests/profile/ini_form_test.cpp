// The initialization-file form in memory: how files written by other programs read, and how a
// write edits the text.

#include "profile/ini_text.h"
#include "profile/ini_value.h"
#include "support/ini_edit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace serevane::profile;

namespace {

// An absent key gives nullopt and a key with nothing after its equals sign gives an empty string.
// The tables below rely on the two being told apart.
std::optional<std::string> read(const std::string& text, const std::string& section,
                                const std::string& key) {
    return readValue(text, section, key);
}

} // namespace

TEST(IniForm, ReadsFilesInTheWindowsFormWrittenByOtherPrograms) {
    struct Case {
        const char* what;
        std::string text;
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    };
    // A value that is not valid UTF-8 is read as code page 1252, byte by byte. For F4 90 80 80
    // this gives U+00F4, U+0090 and two euro signs, since 0x80 is the euro there and 0x90, which
    // has no character, passes through as the code point of the same number. The row on repeated
    // sections shows that a second section of the same name is not searched, even when the first
    // lacks the key.
    const Case cases[] = {
        {"plain", "[General]\r\nServer Name=Alpha\r\n", "General", "Server Name", "Alpha"},
        {"section case", "[GENERAL]\nServer Name=Alpha\n", "general", "Server Name", "Alpha"},
        {"key case", "[General]\nSERVER NAME=Alpha\n", "General", "server name", "Alpha"},
        {"blanks around names and value", "  [ General ]  \n\t Server Name \t=  Alpha Beta \t\n",
         "General", "Server Name", "Alpha Beta"},
        {"LF line ends", "[A]\nk=1\n[B]\nk=2\n", "B", "k", "2"},
        {"CR LF line ends", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n", "B", "k", "2"},
        {"stray CR before the line end", "[A]\r\nk=v\r\r\n", "A", "k", "v"},
        {"no line end at the end", "[A]\nk=last", "A", "k", "last"},
        {"byte-order mark", "\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k", "v"},
        {"comment lines skipped", "[A]\n;k=comment\n  ; k=also\nk=real\n", "A", "k", "real"},
        {"lines without = skipped", "[A]\nsome stray words\nk=v\n", "A", "k", "v"},
        {"first key wins", "[A]\nk=first\nk=second\n", "A", "k", "first"},
        {"first section wins", "[A]\nx=1\n[A]\nk=later\n", "A", "k", std::nullopt},
        {"key in another section", "[A]\nk=1\n[B]\nj=2\n", "B", "k", std::nullopt},
        {"keys before any section belong to none", "k=0\n[A]\nj=1\n", "A", "k", std::nullopt},
        {"empty value", "[A]\nk=\n", "A", "k", ""},
        {"= inside the value", "[A]\nk=a=b\n", "A", "k", "a=b"},
        {"one pair of quotes removed", "[A]\nk=\"\"x\"\"\n", "A", "k", "\"x\""},
        {"one pair of single quotes removed", "[A]\nk=''x''\n", "A", "k", "'x'"},
        {"single quotes", "[A]\r\nk='Elite'\r\n", "A", "k", "Elite"},
        {"quotes that do not pair stay", "[A]\nk='x\"\n", "A", "k", "'x\""},
        {"CR-only line ends", "[A]\rk=1\r[B]\rk=2\r", "B", "k", "2"},
        {"a stray CR ends its line", "[A]\r\nk=v\rj=w\r\n", "A", "j", "w"},
        {"the value before a stray CR", "[A]\r\nk=v\rj=w\r\n", "A", "k", "v"},
        {"code page 1252", "[A]\r\nk=Caf\xE9\r\n", "A", "k", "Caf\xC3\xA9"},
        {"code page 1252 beyond Latin-1", "[A]\r\nk=\x93x\x94 \x80\x81\r\n", "A", "k",
         "\xE2\x80\x9Cx\xE2\x80\x9D \xE2\x82\xAC\xC2\x81"},
        {"an overlong form is not UTF-8", "[A]\nk=\xC0\xAF\n", "A", "k", "\xC3\x80\xC2\xAF"},
        {"beyond U+10FFFF is not UTF-8", "[A]\nk=\xF4\x90\x80\x80\n", "A", "k",
         "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        {"a cut sequence is not UTF-8", "[A]\nk=Caf\xC3\n", "A", "k", "Caf\xC3\x83"},
        {"a surrogate is not UTF-8", "[A]\nk=\xED\xA0\x80\n", "A", "k",
         "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"multi-line form under any key", "[A]\nk=\\lines:Alpha\\r\\nBeta\n", "A", "k",
         "Alpha\r\nBeta"},
        {"missing section", "[A]\nk=1\n", "B", "k", std::nullopt},
        {"empty file", "", "A", "k", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.text, c.section, c.key), c.expected) << c.what;
}

TEST(IniForm, EveryOneLineValueReadsBackExactlyAsWritten) {
    // Stored as they are, many of these would come back changed: the reader trims outer blanks,
    // removes one pair of quotes and decodes the \lines: form. A bare " x " would read as "x", so
    // the writer has to protect such values.
    const std::string values[] = {
        "",
        "x",
        "\"x\"",
        " x ",
        "\"",
        "\"\"",
        "\"\"\"",
        " ",
        "\t",
        "a b",
        "\"x",
        "x\"",
        " \"x\" ",
        ";x",
        "[x]",
        "=",
        "a=b=c",
        "\\lines:x",
        "\\n",
        "C:\\a b\\c.bmp",
        "ünïcödé",
        "\"\t\"",
        "x ",
        "\tx",
        "\\lines:",
        std::string(254, 'a'),
        "'x'",
        "''",
        "'",
        " 'x' ",
        "'x\"",
        "\"x'",
        "Caf\xC3\xA9",
    };
    for (const auto& value : values) {
        // The three texts take the three ways of writing: a new section in an empty file, a
        // replaced value, and a key added to an existing section.
        for (const std::string base : {"", "[A]\r\nk=old\r\n", "[A]\nother=1\n"}) {
            const std::string text = written(base, "A", "k", value);
            EXPECT_EQ(read(text, "A", "k"), value) << "[" << value << "] into [" << base << "]";
            // Checks the second way of reading, from the stored form. The lookup can be
            // dereferenced because the key was written just above.
            EXPECT_EQ(decodeLines(*findStoredValue(text, "A", "k")), value) << "[" << value << "]";
        }
    }
}

TEST(IniForm, ReplacingAValueKeepsEveryOtherByte) {
    const std::string before = "\xEF\xBB\xBF; my servers\r\n"
                               "[General]\r\n"
                               "Server Name = Old Name  \r\n"
                               "Rcon=\n" // a line end that differs from the rest stays as it is
                               "[TK Settings]\r\n"
                               "Grace=3\r\n"
                               "stray text without equals";
    // The names are given in another case than the file's, and the file keeps its own spelling and
    // the blanks around the equals sign. The two blanks after the old value go with it.
    const std::string after = written(before, "general", "SERVER NAME", "New");
    EXPECT_EQ(after, "\xEF\xBB\xBF; my servers\r\n"
                     "[General]\r\n"
                     "Server Name = New\r\n"
                     "Rcon=\n"
                     "[TK Settings]\r\n"
                     "Grace=3\r\n"
                     "stray text without equals");
}

TEST(IniForm, NewKeyGoesAfterTheLastKeyLineOfItsSection) {
    const std::string before = "[A]\r\nx=1\r\n; note\r\ny=2\r\n\r\n; about B\r\n[B]\r\nz=3\r\n";
    // The new line goes after y=2 and before the empty line, so the comment about B stays next to
    // its section.
    EXPECT_EQ(written(before, "A", "k", "v"),
              "[A]\r\nx=1\r\n; note\r\ny=2\r\nk=v\r\n\r\n; about B\r\n[B]\r\nz=3\r\n");
    // A section without keys takes the new line directly under its header.
    EXPECT_EQ(written("[A]\n\n[B]\n", "A", "k", "v"), "[A]\nk=v\n\n[B]\n");
    // The last line has no line end, so one is put in before the new key, and the text still ends
    // without one.
    EXPECT_EQ(written("[A]\nx=1", "A", "k", "v"), "[A]\nx=1\nk=v");
    EXPECT_EQ(written("[A]\rx=1\r[B]\r", "A", "k", "v"), "[A]\rx=1\rk=v\r[B]\r");
    // A CR before the LF of an empty line would join it into one CR LF line end.
    EXPECT_EQ(written("[A]\rx=1\n\n", "A", "k", "v"), "[A]\rx=1\nk=v\r\n\n");
}

TEST(IniForm, ReplacingAValueInACrOnlyFileKeepsEveryOtherByte) {
    // With no LF in the file, a reader that split only at LF would take everything as one line and
    // replace too much.
    EXPECT_EQ(written("[General]\rServer Name=Old\rGrace=3\r", "General", "Server Name", "New"),
              "[General]\rServer Name=New\rGrace=3\r");
    // The text after a stray CR is a line of its own, not part of the value it follows.
    EXPECT_EQ(written("[A]\r\nk=old\rj=w\r\n", "A", "k", "new"), "[A]\r\nk=new\rj=w\r\n");
}

TEST(IniForm, NewSectionGoesAtTheEndInTheFilesLineEndStyle) {
    struct Case {
        std::string before;
        std::string after;
    };
    // A new section takes the line ends the file already uses, and CR LF when there are none to go
    // by, as with an empty text or a bare byte-order mark. An unfinished last line is ended first.
    // Unlike a key added to the last section, the new section always ends with a line end here.
    const Case cases[] = {
        {"", "[S]\r\nk=v\r\n"},
        {"[A]\nx=1\n", "[A]\nx=1\n[S]\nk=v\n"},
        {"[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n[S]\r\nk=v\r\n"},
        {"[A]\nx=1", "[A]\nx=1\n[S]\nk=v\n"},
        {"\xEF\xBB\xBF", "\xEF\xBB\xBF[S]\r\nk=v\r\n"},
        {"[A]\rx=1\r", "[A]\rx=1\r[S]\rk=v\r"},
        {"[A]\rx=1", "[A]\rx=1\r[S]\rk=v\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.before, "S", "k", "v"), c.after) << c.before;
}

TEST(IniForm, ValueWithLineBreaksStaysOnOneLineAndReadsBackExactly) {
    // Mixes CR LF with LF CR, a tab and a blank at the end, and a backslash followed by the letter
    // n. That last pair must come back as two characters and not as a line break, so backslashes
    // need escaping too.
    const std::string value = "\r\nsv_mapcycle_add bloodgulch \"slayer\"\r\nsv_mapcycle_add "
                              "C:\\maps\\x \"ctf\"\n\rlast \\n line \t ";
    const std::string text = written("[Map Setup]\r\nOther=1\r\n", "Map Setup", "Maps", value);
    std::size_t lineEnds = 0;
    for (char c : text)
        lineEnds += c == '\n';
    // One for the header, one for Other and one for Maps. A break written raw would raise the
    // count.
    EXPECT_EQ(lineEnds, 3u);
    EXPECT_EQ(decodeLines(*findStoredValue(text, "Map Setup", "Maps")), value);
    EXPECT_EQ(read(text, "Map Setup", "Other"), "1");
}

TEST(IniForm, NamesThatWouldBreakTheLineStructureAreRefused) {
    // The result is true when the names are refused, so a false one means they may be written. An
    // empty section name is accepted, an empty key is not.
    EXPECT_FALSE(checkNames("General", "Server Name"));
    EXPECT_FALSE(checkNames("", "k"));
    // Written out, these would read as something else: k=v as key k, [k as a header, ;k as a
    // comment. A key of blanks is trimmed to nothing.
    for (const auto& [section, key] :
         std::initializer_list<std::pair<const char*, const char*>>{{"A]", "k"},
                                                                    {"A\nB", "k"},
                                                                    {"A", ""},
                                                                    {"A", "  "},
                                                                    {"A", "k=v"},
                                                                    {"A", "k\rx"},
                                                                    {"A", "[k"},
                                                                    {"A", ";k"}})
        EXPECT_TRUE(checkNames(section, key)) << section << "/" << key;
}

TEST(IniForm, ReadLimitCountsCharactersAndNeverCutsASequence) {
    EXPECT_EQ(cutToCharacters(std::string(300, 'a'), 254), std::string(254, 'a'));
    EXPECT_EQ(cutToCharacters(std::string(254, 'a'), 254), std::string(254, 'a'));
    std::string umlauts;
    for (int i = 0; i < 300; ++i)
        umlauts += "\xC3\xA4";
    // Each character takes two bytes, so 254 characters are 508 bytes.
    EXPECT_EQ(cutToCharacters(umlauts, 254), umlauts.substr(0, 508));
    // The emoji is the third character, so all four of its bytes stay and the result is 6 bytes
    // long. The literal is split because c and d are hexadecimal digits and would otherwise become
    // part of the \x80 escape.
    EXPECT_EQ(cutToCharacters("ab\xF0\x9F\x98\x80"
                              "cd",
                              3),
              "ab\xF0\x9F\x98\x80");
    // Stray bytes count one each, so junk cannot make a cut value grow.
    EXPECT_EQ(cutToCharacters(std::string(300, '\x80'), 254), std::string(254, '\x80'));
    // An unfinished sequence is counted byte by byte, so a limit of one keeps only its first byte.
    EXPECT_EQ(cutToCharacters("\xE2\x82", 1), "\xE2");
}

TEST(IniForm, LineAddedAfterALastLineEndingInCrLeavesItsValue) {
    const std::string before = "[A]\nx=1\r";
    // The CR already ends the last line, so the key follows it directly and closes with the LF
    // that the header uses.
    const std::string after = written(before, "A", "k", "v");
    EXPECT_EQ(after, "[A]\nx=1\rk=v\n");
    EXPECT_EQ(read(before, "A", "x"), "1");
    // The old value must read the same before and after, which shows that the added line did not
    // become part of it.
    EXPECT_EQ(read(after, "A", "x"), "1");
}
