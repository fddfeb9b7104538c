// INIRead, INIWrite and INIReadLines on real files in a temporary folder.

#include "profile/ini_module.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace serevane::profile;
namespace fs = std::filesystem;

class IniModule : public ::testing::Test {
  protected:
    // One test binds the addresses of its own local strings. They are gone once its body ends, so
    // the binding is cleared before another test uses the module.
    void TearDown() override { bindProfilePaths(nullptr, nullptr); }
    TempFolder folder;
    // Only a path: the file does not exist until a test writes it. The folder must be declared
    // first, since this initializer uses it.
    std::string ini = folder.file("settings.ini");
};

TEST_F(IniModule, ReadGivesAtMost254Characters) {
    writeBytes(ini, "[G]\r\nlong=" + std::string(300, 'a') + "\r\nexact=" + std::string(254, 'b') +
                        "\r\n");
    EXPECT_EQ(INIRead(ini, "G", "long", "d"), std::string(254, 'a'));
    EXPECT_EQ(INIRead(ini, "G", "exact", "d"), std::string(254, 'b'));
    // The limit holds for the default as well: 300 characters passed in come back as 254.
    EXPECT_EQ(INIRead(ini, "G", "missing", std::string(300, 'c')), std::string(254, 'c'));
}

TEST_F(IniModule, DefaultOnlyWhenNothingIsStored) {
    writeBytes(ini, "[G]\r\nempty=\r\nset=v\r\n");
    // A key with nothing after its equals sign counts as stored, so its empty value wins over the
    // default.
    EXPECT_EQ(INIRead(ini, "G", "empty", "default"), "");
    EXPECT_EQ(INIRead(ini, "G", "set", "default"), "v");
    EXPECT_EQ(INIRead(ini, "G", "missing", "default"), "default");
    EXPECT_EQ(INIRead(ini, "Other", "set", "default"), "default");
}

TEST_F(IniModule, ReadOfAMissingFileGivesTheDefaultAndCreatesNothing) {
    EXPECT_EQ(INIRead(ini, "G", "k", "default"), "default");
    EXPECT_EQ(INIReadLines(ini, "G", "k", "default"), "default");
    // Neither of the reads may create the file, even empty, when it falls back to the default.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(IniModule, WriteCreatesAMissingFileWithItsOneSectionAndKey) {
    ASSERT_TRUE(INIWrite(ini, "Background", "BackgroundIMG", "/pics/a.png"));
    EXPECT_EQ(readBytes(ini), "[Background]\r\nBackgroundIMG=/pics/a.png\r\n");
}

TEST_F(IniModule, WriteChangesOnlyItsOwnLine) {
    // LF and CR LF are mixed on purpose. A write that made the line ends uniform would change
    // lines it was not asked to touch.
    const std::string before = "[General]\nServer Name=Old\n; kept\n[TK Settings]\r\nGrace=3\r\n";
    writeBytes(ini, before);
    ASSERT_TRUE(INIWrite(ini, "General", "Server Name", "New"));
    EXPECT_EQ(readBytes(ini), "[General]\nServer Name=New\n; kept\n[TK Settings]\r\nGrace=3\r\n");
    // Writing an empty value keeps the line and its key. Were the line removed, the next read
    // would give the default instead of an empty string.
    ASSERT_TRUE(INIWrite(ini, "General", "Server Name", ""));
    EXPECT_EQ(INIRead(ini, "General", "Server Name", "default"), "");
    EXPECT_EQ(readBytes(ini), "[General]\nServer Name=\n; kept\n[TK Settings]\r\nGrace=3\r\n");
}

TEST_F(IniModule, WriteKeepsTheFilePermissionsAndLeavesNoTemporaryFile) {
    writeBytes(ini, "[A]\nk=1\n");
    ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
    ASSERT_TRUE(INIWrite(ini, "A", "k", "2"));
    struct stat st {};
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The single entry is the file itself. A temporary file left by the save would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST_F(IniModule, WriteThroughASymbolicLinkReplacesItsTarget) {
    writeBytes(ini, "[A]\nk=1\n");
    const std::string link = folder.file("link.ini");
    fs::create_symlink(ini, link);
    ASSERT_TRUE(INIWrite(link, "A", "k", "2"));
    // The save must reach the target without replacing the link by a regular file.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(ini), "[A]\nk=2\n");
}

TEST_F(IniModule, FailedWriteReportsAReasonAndLeavesNoFile) {
    writeBytes(folder.file("plain"), "not a folder");
    // Three ways to fail: folders that do not exist, a plain file used as a folder, and a path
    // that is itself a folder.
    const std::string paths[] = {folder.file("no/such/folder/x.ini"), folder.file("plain/x.ini"),
                                 folder.path().string()};
    for (const auto& path : paths) {
        std::string error;
        EXPECT_FALSE(INIWrite(path, "A", "k", "v", &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        // The error text is optional, so a failing write has to work without a place to put it.
        EXPECT_FALSE(INIWrite(path, "A", "k", "v")) << "without an error text";
    }
    // The one entry is the plain file made above, so the failed writes created neither files nor
    // folders.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST_F(IniModule, AFileTheUserMayNotWriteIsRefusedAndKept) {
    RUN_AS_ORDINARY_USER();
    writeBytes(ini, "[A]\nk=1\n");
    // The folder stays writable, so by its rights alone the file could be replaced by a new one.
    // The file's own read-only mode has to be respected all the same.
    ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(INIWrite(ini, "A", "k", "2", &error));
    EXPECT_NE(error.find(ini), std::string::npos) << error;
    EXPECT_EQ(readBytes(ini), "[A]\nk=1\n");
}

TEST_F(IniModule, WriteWithABadKeyNameFailsAndLeavesTheFile) {
    writeBytes(ini, "[A]\nk=1\n");
    std::string error;
    // Written as a line, this would be k=x=v and would read back as key k with the value x=v.
    EXPECT_FALSE(INIWrite(ini, "A", "k=x", "v", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readBytes(ini), "[A]\nk=1\n");
}

TEST_F(IniModule, LongMultiLineValueReadsBackExactly) {
    std::string maps;
    for (int i = 0; i < 60; ++i)
        maps += "\r\nsv_mapcycle_add map" + std::to_string(i) + " \"slayer\"";
    // Makes sure that the value is well past the limit of the plain read, or the last check would
    // show nothing.
    ASSERT_GT(maps.size(), 1000u);
    ASSERT_TRUE(INIWrite(ini, "Map Setup", "Maps", maps));
    EXPECT_EQ(INIReadLines(ini, "Map Setup", "Maps", "default"), maps);
    const std::string onDisk = readBytes(ini);
    // The first CR LF after Maps= is the last two bytes of the file, so the whole value stands on
    // one line.
    EXPECT_EQ(onDisk.find("\r\n", onDisk.find("Maps=")), onDisk.size() - 2);
    // The plain read gives what stands on the line, cut as every plain read is.
    EXPECT_EQ(INIRead(ini, "Map Setup", "Maps", "").size(), 254u);
}

TEST_F(IniModule, ReadLinesTakesAPlainValueAsItIs) {
    writeBytes(ini, "[Map Setup]\r\nMaps=" + std::string(400, 'm') + "\r\nQuoted=\" x \"\r\n");
    // This read has no limit: all 400 characters come back, where the plain read would stop at
    // 254.
    EXPECT_EQ(INIReadLines(ini, "Map Setup", "Maps", ""), std::string(400, 'm'));
    EXPECT_EQ(INIReadLines(ini, "Map Setup", "Quoted", ""), " x ");
}

TEST_F(IniModule, OldProfileWithRawLineBreaksInMapsLoads) {
    // The map lines stand raw below an empty Maps key. They hold no equals sign, so they are
    // skipped as stray text and the value reads as empty, not as the default.
    const std::string old = "[General]\r\nServer Name=HaloCE Server\r\n"
                            "[Map Setup]\r\nMaps=\r\n"
                            "sv_mapcycle_add bloodgulch \"slayer\"\r\n"
                            "sv_mapcycle_add dangercanyon \"ctf\"\r\n";
    writeBytes(ini, old);
    EXPECT_EQ(INIReadLines(ini, "Map Setup", "Maps", "default"), "");
    EXPECT_EQ(INIRead(ini, "Map Setup", "Maps", "default"), "");
    EXPECT_EQ(INIRead(ini, "General", "Server Name", ""), "HaloCE Server");
    // The same key can still be written in the one-line form, and that form is what the next read
    // finds.
    ASSERT_TRUE(INIWrite(ini, "Map Setup", "Maps", "\r\nsv_mapcycle_add x \"y\""));
    EXPECT_EQ(INIReadLines(ini, "Map Setup", "Maps", ""), "\r\nsv_mapcycle_add x \"y\"");
}

TEST_F(IniModule, InifileFollowsLoadiniOnReadAndSaveOnWrite) {
    const std::string loadFile = folder.file("load.ini");
    const std::string saveFile = folder.file("save.ini");
    writeBytes(loadFile, "[A]\nk=from load\n");
    std::string loadini = loadFile;
    std::string save = saveFile;
    // The module is given the addresses of the strings, which must therefore stay alive while
    // reads and writes follow.
    bindProfilePaths(&loadini, &save);

    // This path is never opened: passing inifile to a read first sets it to the load path, and to
    // a write the save path.
    inifile = "/somewhere/else.ini";
    EXPECT_EQ(INIRead(inifile, "A", "k", "default"), "from load");
    EXPECT_EQ(inifile, loadFile);

    inifile = "/somewhere/else.ini";
    ASSERT_TRUE(INIWrite(inifile, "A", "k", "saved"));
    EXPECT_EQ(inifile, saveFile);
    // The save file did not exist, so it starts with the written key alone and the CR LF of a new
    // file. Nothing is copied from the load file.
    EXPECT_EQ(readBytes(saveFile), "[A]\r\nk=saved\r\n");
    EXPECT_EQ(readBytes(loadFile), "[A]\nk=from load\n");

    // A caller with a path of its own is not affected by the update.
    const std::string own = folder.file("own.ini");
    ASSERT_TRUE(INIWrite(own, "A", "k", "own"));
    EXPECT_EQ(INIRead(own, "A", "k", ""), "own");
    // The write before this set inifile to the save path and the read then set it to the load
    // path. Both happened although the calls used a path of their own.
    EXPECT_EQ(inifile, loadFile);
    EXPECT_EQ(INIReadLines(inifile, "A", "k", ""), "from load");
}

namespace {

// A file's text as a Windows editor saves it as "Unicode": UTF-16 with a byte-order mark.
std::string utf16(const std::u16string& text, bool bigEndian = false) {
    std::string bytes;
    // The byte-order mark goes through the same loop as the text, so it comes out as FF FE or FE
    // FF to match. A character beyond U+FFFF arrives here as two units, each split on its own.
    for (const char16_t unit : u"\uFEFF" + text) {
        // For U+00E9 the high byte is 00 and the low byte E9, so little-endian writes E9 00 and
        // big-endian 00 E9.
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Compares owner, group and mode in one check, so a failing test covers all three together.
struct FileMode {
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool operator==(const FileMode&) const = default;
};

// Keeps only the permission bits and the special bits such as sticky, without the file type. If
// the file cannot be examined the result is all zeros, which matches none of the modes expected
// below.
FileMode modeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {st.st_uid, st.st_gid, st.st_mode & 07777};
}

std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

TEST_F(IniModule, ProfilesFromWindowsReadAsWindowsReadsThem) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* key;
        std::string expected;
    };
    const std::string e = "\xC3\xA9"; // é in UTF-8
    // The two rows that mix encodings show that each value is decoded by itself: one that is valid
    // UTF-8 is taken as such, while its neighbour falls back to code page 1252. A decision for the
    // whole file would spoil one of them.
    const Case cases[] = {
        {"code page 1252", "[General]\r\nServer Name=Caf\xE9\r\n", "Server Name", "Caf" + e},
        {"plain password of an old profile", "[General]\r\nPassword=p\xE4ss\r\n", "Password",
         "p\xC3\xA4ss"},
        {"code page 1252 quotes and euro", "[General]\r\nServer Name=\x93Top\x94 \x80 5\r\n",
         "Server Name", "\xE2\x80\x9CTop\xE2\x80\x9D \xE2\x82\xAC 5"},
        {"UTF-8 beside code page 1252", "[General]\r\nServer Name=Caf\xC3\xA9\r\nRcon=\xE9\r\n",
         "Server Name", "Caf" + e},
        {"code page 1252 beside UTF-8", "[General]\r\nServer Name=Caf\xC3\xA9\r\nRcon=\xE9\r\n",
         "Rcon", e},
        {"CR-only line ends", "[General]\rServer Name=Alpha\rMax Players=15\r", "Max Players",
         "15"},
        {"a stray CR ends the value", "[General]\r\nServer Name=Alpha\rMax Players=15\r\n",
         "Server Name", "Alpha"},
        {"the line after a stray CR", "[General]\r\nServer Name=Alpha\rMax Players=15\r\n",
         "Max Players", "15"},
        {"single quotes", "[General]\r\nServer Name='Elite'\r\n", "Server Name", "Elite"},
        {"line break in the server name", "[General]\r\nServer Name=\\lines:Alpha\\nBeta\r\n",
         "Server Name", "Alpha\nBeta"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[General]\r\nServer Name=Caf\xC3\xA9\r\n",
         "Server Name", "Caf" + e},
        {"UTF-16LE", utf16(u"[General]\r\nServer Name=Caf\u00E9 \U0001F600\r\nRcon=x\r\n"),
         "Server Name", "Caf" + e + " \xF0\x9F\x98\x80"},
        {"UTF-16BE", utf16(u"[General]\r\nRcon=x\r\nServer Name=Caf\u00E9\r\n", true),
         "Server Name", "Caf" + e},
        {"the limit counts characters of code page 1252",
         "[General]\r\nServer Name=" + std::string(300, '\xE9') + "\r\n", "Server Name",
         [&] {
             // Builds 254 characters of two bytes each, 508 bytes, from a file where each was a
             // single byte. The limit thus applies to characters after decoding.
             std::string cut;
             for (int i = 0; i < 254; ++i)
                 cut += e;
             return cut;
         }()},
    };
    for (const auto& c : cases) {
        writeBytes(ini, c.bytes);
        EXPECT_EQ(INIRead(ini, "General", c.key, "default"), c.expected) << c.what;
        // Leaves out the row on the limit, since the line-reading call does not cut and would give
        // all 300 characters.
        if (c.expected.size() < 254) {
            EXPECT_EQ(INIReadLines(ini, "General", c.key, "default"), c.expected) << c.what;
        }
    }
}

TEST_F(IniModule, AWriteToACodePage1252FileStoresUtf8AndKeepsTheOtherValues) {
    writeBytes(ini, "[General]\r\nServer Name=Caf\xE9\r\nRcon=p\xE4ss\r\n");
    ASSERT_TRUE(INIWrite(ini, "General", "Server Name", "Caf\xC3\xA9 2"));
    // The new value is stored as UTF-8, while the password keeps its single byte E4. The file now
    // holds both encodings and each value still reads correctly.
    EXPECT_EQ(readBytes(ini), "[General]\r\nServer Name=Caf\xC3\xA9 2\r\nRcon=p\xE4ss\r\n");
    EXPECT_EQ(INIRead(ini, "General", "Server Name", ""), "Caf\xC3\xA9 2");
    EXPECT_EQ(INIRead(ini, "General", "Rcon", ""), "p\xC3\xA4ss");
}

TEST_F(IniModule, AValueWithLineBreaksReadsBackExactlyUnderAnyKey) {
    // The path holds backslashes before s and a, so they must survive the decoding that turns
    // escaped line breaks back into real ones.
    const std::string values[] = {"Alpha\nBeta", "Alpha\r\nBeta", "C:\\servers\\a\r\n",
                                  "\r\nsv_mapcycle_add bloodgulch \"slayer\""};
    for (const auto& value : values) {
        ASSERT_TRUE(INIWrite(ini, "General", "Server Name", value));
        EXPECT_EQ(INIRead(ini, "General", "Server Name", ""), value);
        EXPECT_EQ(INIReadLines(ini, "General", "Server Name", ""), value);
    }
    // The plain read cuts the text as it reads back, not its stored form.
    const std::string longer = std::string(253, 'a') + "\r\nb";
    ASSERT_TRUE(INIWrite(ini, "Server", "Server Path", longer));
    EXPECT_EQ(INIReadLines(ini, "Server", "Server Path", ""), longer);
    // The value is 256 characters long. The cut at 254 falls between CR and LF and leaves the CR.
    // Counting the stored form instead would spend 7 characters on the \lines: mark and keep only
    // 247 letters.
    EXPECT_EQ(INIRead(ini, "Server", "Server Path", ""), std::string(253, 'a') + "\r");
}

TEST_F(IniModule, AWriteKeepsAUtf16FileInUtf16) {
    for (const bool bigEndian : {false, true}) {
        writeBytes(ini, utf16(u"; \u00DCbersicht\r\n[General]\r\nServer Name=Caf\u00E9\r\n"
                              u"[TK Settings]\r\nGrace=3\r\n",
                              bigEndian));
        // The new name holds one character of a single UTF-16 unit and one that needs two, so both
        // conversions are tried.
        ASSERT_TRUE(INIWrite(ini, "General", "Server Name", "N\xC3\xA4me \xF0\x9F\x98\x80"));
        ASSERT_TRUE(INIWrite(ini, "General", "Rcon", ""));
        ASSERT_TRUE(INIWrite(ini, "Map Setup", "Maps", "\r\nsv_mapcycle_add x \"y\""));
        // The whole file is compared, byte-order mark included, so the comment and the untouched
        // section must also come back in the same byte order. The new key goes to the end of its
        // section and the new section to the end of the file.
        EXPECT_EQ(readBytes(ini),
                  utf16(u"; \u00DCbersicht\r\n[General]\r\nServer Name=N\u00E4me \U0001F600\r\n"
                        u"Rcon=\r\n[TK Settings]\r\nGrace=3\r\n"
                        u"[Map Setup]\r\nMaps=\\lines:\\r\\nsv_mapcycle_add x \"y\"\r\n",
                        bigEndian))
            << (bigEndian ? "big-endian" : "little-endian");
        EXPECT_EQ(INIRead(ini, "General", "Server Name", ""), "N\xC3\xA4me \xF0\x9F\x98\x80");
    }
}

TEST_F(IniModule, AUtf16FileThatWouldNotWriteBackExactlyIsRefusedAndKept) {
    const std::string damaged[] = {
        utf16(u"[General]\r\nServer Name=x\r\n") + "\x41",        // odd length
        utf16(u"[General]\r\nRcon=\xD800!\r\nServer Name=x\r\n"), // unpaired surrogate
    };
    for (const auto& bytes : damaged) {
        writeBytes(ini, bytes);
        // Reading is more lenient than writing: the damage lies outside this value, which can
        // still be read.
        EXPECT_EQ(INIRead(ini, "General", "Server Name", ""), "x");
        std::string error;
        // A write converts the whole text and back. A single last byte forms no unit and a lone
        // surrogate has no valid UTF-8 form, so neither would come back as the same bytes, and the
        // write has to refuse.
        EXPECT_FALSE(INIWrite(ini, "General", "Server Name", "y", &error));
        EXPECT_NE(error.find(ini), std::string::npos) << error;
        EXPECT_NE(error.find("UTF-16"), std::string::npos) << error;
        EXPECT_EQ(readBytes(ini), bytes);
    }
    // Nor is a value that is not text put into a UTF-16 file.
    const std::string whole = utf16(u"[General]\r\nServer Name=x\r\n");
    writeBytes(ini, whole);
    // The lone byte E9 is not valid UTF-8, so it has no certain form in UTF-16. The same kind of
    // byte in a file of single bytes is accepted on reading.
    EXPECT_FALSE(INIWrite(ini, "General", "Server Name", "\xE9"));
    EXPECT_EQ(readBytes(ini), whole);
}

TEST_F(IniModule, AWriteToACrOnlyFileKeepsItsLineEnds) {
    writeBytes(ini, "[General]\rServer Name=Old\rMax Players=15\r[TK Settings]\rGrace=3\r");
    ASSERT_TRUE(INIWrite(ini, "General", "Server Name", "New"));
    ASSERT_TRUE(INIWrite(ini, "General", "Rcon", "x"));
    // The added key goes after the last key of its section and ends in CR like its neighbours,
    // without an LF anywhere in the file.
    EXPECT_EQ(readBytes(ini),
              "[General]\rServer Name=New\rMax Players=15\rRcon=x\r[TK Settings]\rGrace=3\r");
    EXPECT_EQ(INIRead(ini, "TK Settings", "Grace", ""), "3");
}

TEST_F(IniModule, AFileTheUserMayWriteInAFolderTheUserMayNotIsSaved) {
    RUN_AS_ORDINARY_USER();
    writeBytes(ini, "[General]\r\nServer Name=Old\r\nGrace=3\r\n");
    ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
    // No new file can be made here, so the save has to write into the existing one.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    // The results are kept and checked only after the folder is writable again, so that a failed
    // check cannot leave it closed. The short name comes last, to show that the file shrinks and
    // keeps no tail of the longer text.
    const bool longer = INIWrite(ini, "General", "Server Name", "A much longer name");
    const bool added = INIWrite(ini, "General", "Rcon", "r");
    const bool shorter = INIWrite(ini, "General", "Server Name", "N");
    // Counted while the folder is still closed, right after the writes.
    const std::size_t count = entries(folder.path());
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    EXPECT_TRUE(longer && added && shorter);
    EXPECT_EQ(readBytes(ini), "[General]\r\nServer Name=N\r\nGrace=3\r\nRcon=r\r\n");
    EXPECT_EQ(modeOf(ini).mode, 0640u);
    EXPECT_EQ(count, 1u);
}

TEST_F(IniModule, InAFolderTheUserMayNotWriteANewOrReadOnlyFileIsRefused) {
    RUN_AS_ORDINARY_USER();
    writeBytes(ini, "[A]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    const std::string fresh = folder.file("new.ini");
    std::string readOnlyError, freshError;
    // Both writes run before the folder is opened again. The first is stopped by the file's own
    // mode, the second because the folder takes no new name.
    const bool readOnly = INIWrite(ini, "A", "k", "2", &readOnlyError);
    const bool created = INIWrite(fresh, "A", "k", "2", &freshError);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    EXPECT_FALSE(readOnly);
    EXPECT_NE(readOnlyError.find(ini), std::string::npos) << readOnlyError;
    EXPECT_NE(readOnlyError.find("Permission denied"), std::string::npos) << readOnlyError;
    EXPECT_EQ(readBytes(ini), "[A]\r\nk=1\r\n");
    EXPECT_FALSE(created);
    EXPECT_NE(freshError.find("Permission denied"), std::string::npos) << freshError;
    // Checked with the folder open again, so a file that had been created would be seen.
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(IniModule, SavingAnotherUsersFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user";
    writeBytes(ini, "[A]\r\nk=1\r\n");
    ASSERT_EQ(::chown(ini.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
    ASSERT_TRUE(INIWrite(ini, "A", "k", "2"));
    // The parentheses are needed: without them the macro would take the commas inside the braces
    // as separators between its arguments.
    EXPECT_EQ(modeOf(ini), (FileMode{65534, 65534, 0640}));
    EXPECT_EQ(readBytes(ini), "[A]\r\nk=2\r\n");
}

TEST_F(IniModule, SavingThroughGroupRightsLeavesTheFileItsOwners) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can set up a file of another user";
    // The group member "nobody" saves a file of root's group 65534 in a folder it may write.
    TempFolder shared("/tmp");
    // All may write and there is no sticky bit, so the child may create and rename files here. The
    // save is therefore not forced in place by the folder.
    ASSERT_EQ(::chmod(shared.path().c_str(), 0777), 0);
    const std::string path = shared.file("shared.ini");
    writeBytes(path, "[A]\r\nk=1\r\n");
    ASSERT_EQ(::chown(path.c_str(), 0, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    // Giving up the superuser's rights cannot be undone, so a child process does it and the test
    // itself keeps the rights it needs for the checks.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters: once the user id has changed, the process may no longer change its
        // groups. The groups go first and the user id last.
        const bool dropped =
            ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && INIWrite(path, "A", "k", "2") ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child reports only through its exit status, which is 0 when the rights were dropped and
    // the write succeeded.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readBytes(path), "[A]\r\nk=2\r\n");
    // User 65534 cannot give a file to user 0, so a new file put in place of the old one would
    // show 65534 as its owner. The old owner shows that the file itself was written.
    EXPECT_EQ(modeOf(path), (FileMode{0, 65534, 0660}));
    EXPECT_EQ(entries(shared.path()), 1u);
}

TEST_F(IniModule, AFileThatIsNotTextTakesNoKeyAndStaysByteForByte) {
    struct Case {
        const char* what;
        std::string bytes;
        bool text;
    };
    // The length is given because the literal contains NUL bytes and would otherwise end at the
    // first: 4 letters, the byte 06 and three NULs make 8.
    std::string map = std::string("head\x06\0\0\0", 8) + std::string(2000, '\x7f');
    map[1000] = '\0';
    // In the second row the NUL comes after more than 5000 bytes of ordinary text, so looking only
    // at the start of the file would miss it. UTF-16 text is full of NUL bytes and must still
    // count as text.
    const Case cases[] = {
        {"a map file", map, false},
        {"a text with one NUL byte deep inside",
         "[General]\r\nServer Name=x\r\n" + std::string(5000, ';') + std::string(1, '\0'), false},
        {"UTF-16 text, whose NUL bytes are half its characters",
         utf16(u"[General]\r\nServer Name=x\r\n"), true},
        {"code page 1252 text", "[General]\r\nServer Name=Caf\xE9\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(ini, c.bytes);
        std::string error;
        // The flag is also the expected result: a write succeeds exactly for the rows that are
        // text.
        EXPECT_EQ(INIWrite(ini, "General", "Server Name", "y", &error), c.text) << error;
        if (c.text) {
            EXPECT_EQ(INIRead(ini, "General", "Server Name", ""), "y");
        } else {
            EXPECT_NE(error.find("\"" + ini + "\""), std::string::npos) << error;
            EXPECT_NE(error.find("not a text file"), std::string::npos) << error;
            // A refused write must leave each byte, NULs included, so the comparison is with the
            // full original content.
            EXPECT_EQ(readBytes(ini), c.bytes);
        }
    }
}
