// INIRead, INIWrite and INIReadLines on real files in a temporary folder.

#include "profile/ini_module.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace serevane::profile;
namespace fs = std::filesystem;

class IniModule : public ::testing::Test {
  protected:
    void TearDown() override { bindProfilePaths(nullptr, nullptr); }
    TempFolder folder;
    std::string ini = folder.file("settings.ini");
};

TEST_F(IniModule, ReadGivesAtMost254Characters) {
    writeBytes(ini, "[G]\r\nlong=" + std::string(300, 'a') + "\r\nexact=" + std::string(254, 'b') +
                        "\r\n");
    EXPECT_EQ(INIRead(ini, "G", "long", "d"), std::string(254, 'a'));
    EXPECT_EQ(INIRead(ini, "G", "exact", "d"), std::string(254, 'b'));
    EXPECT_EQ(INIRead(ini, "G", "missing", std::string(300, 'c')), std::string(254, 'c'));
}

TEST_F(IniModule, DefaultOnlyWhenNothingIsStored) {
    writeBytes(ini, "[G]\r\nempty=\r\nset=v\r\n");
    EXPECT_EQ(INIRead(ini, "G", "empty", "default"), "");
    EXPECT_EQ(INIRead(ini, "G", "set", "default"), "v");
    EXPECT_EQ(INIRead(ini, "G", "missing", "default"), "default");
    EXPECT_EQ(INIRead(ini, "Other", "set", "default"), "default");
}

TEST_F(IniModule, ReadOfAMissingFileGivesTheDefaultAndCreatesNothing) {
    EXPECT_EQ(INIRead(ini, "G", "k", "default"), "default");
    EXPECT_EQ(INIReadLines(ini, "G", "k", "default"), "default");
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(IniModule, WriteCreatesAMissingFileWithItsOneSectionAndKey) {
    ASSERT_TRUE(INIWrite(ini, "Background", "BackgroundIMG", "/pics/a.png"));
    EXPECT_EQ(readBytes(ini), "[Background]\r\nBackgroundIMG=/pics/a.png\r\n");
}

TEST_F(IniModule, WriteChangesOnlyItsOwnLine) {
    const std::string before = "[General]\nServer Name=Old\n; kept\n[TK Settings]\r\nGrace=3\r\n";
    writeBytes(ini, before);
    ASSERT_TRUE(INIWrite(ini, "General", "Server Name", "New"));
    EXPECT_EQ(readBytes(ini), "[General]\nServer Name=New\n; kept\n[TK Settings]\r\nGrace=3\r\n");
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
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST_F(IniModule, WriteThroughASymbolicLinkReplacesItsTarget) {
    writeBytes(ini, "[A]\nk=1\n");
    const std::string link = folder.file("link.ini");
    fs::create_symlink(ini, link);
    ASSERT_TRUE(INIWrite(link, "A", "k", "2"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(ini), "[A]\nk=2\n");
}

TEST_F(IniModule, FailedWriteReportsAReasonAndLeavesNoFile) {
    writeBytes(folder.file("plain"), "not a folder");
    const std::string paths[] = {folder.file("no/such/folder/x.ini"), folder.file("plain/x.ini"),
                                 folder.path().string()};
    for (const auto& path : paths) {
        std::string error;
        EXPECT_FALSE(INIWrite(path, "A", "k", "v", &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_FALSE(INIWrite(path, "A", "k", "v")) << "without an error text";
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST_F(IniModule, AFileTheUserMayNotWriteIsRefusedAndKept) {
    RUN_AS_ORDINARY_USER();
    writeBytes(ini, "[A]\nk=1\n");
    ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(INIWrite(ini, "A", "k", "2", &error));
    EXPECT_NE(error.find(ini), std::string::npos) << error;
    EXPECT_EQ(readBytes(ini), "[A]\nk=1\n");
}

TEST_F(IniModule, WriteWithABadKeyNameFailsAndLeavesTheFile) {
    writeBytes(ini, "[A]\nk=1\n");
    std::string error;
    EXPECT_FALSE(INIWrite(ini, "A", "k=x", "v", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readBytes(ini), "[A]\nk=1\n");
}

TEST_F(IniModule, LongMultiLineValueReadsBackExactly) {
    std::string maps;
    for (int i = 0; i < 60; ++i)
        maps += "\r\nsv_mapcycle_add map" + std::to_string(i) + " \"slayer\"";
    ASSERT_GT(maps.size(), 1000u);
    ASSERT_TRUE(INIWrite(ini, "Map Setup", "Maps", maps));
    EXPECT_EQ(INIReadLines(ini, "Map Setup", "Maps", "default"), maps);
    const std::string onDisk = readBytes(ini);
    EXPECT_EQ(onDisk.find("\r\n", onDisk.find("Maps=")), onDisk.size() - 2);
    // The plain read gives what stands on the line, cut as every plain read is.
    EXPECT_EQ(INIRead(ini, "Map Setup", "Maps", "").size(), 254u);
}

TEST_F(IniModule, ReadLinesTakesAPlainValueAsItIs) {
    writeBytes(ini, "[Map Setup]\r\nMaps=" + std::string(400, 'm') + "\r\nQuoted=\" x \"\r\n");
    EXPECT_EQ(INIReadLines(ini, "Map Setup", "Maps", ""), std::string(400, 'm'));
    EXPECT_EQ(INIReadLines(ini, "Map Setup", "Quoted", ""), " x ");
}

TEST_F(IniModule, OldProfileWithRawLineBreaksInMapsLoads) {
    const std::string old = "[General]\r\nServer Name=HaloCE Server\r\n"
                            "[Map Setup]\r\nMaps=\r\n"
                            "sv_mapcycle_add bloodgulch \"slayer\"\r\n"
                            "sv_mapcycle_add dangercanyon \"ctf\"\r\n";
    writeBytes(ini, old);
    EXPECT_EQ(INIReadLines(ini, "Map Setup", "Maps", "default"), "");
    EXPECT_EQ(INIRead(ini, "Map Setup", "Maps", "default"), "");
    EXPECT_EQ(INIRead(ini, "General", "Server Name", ""), "HaloCE Server");
    ASSERT_TRUE(INIWrite(ini, "Map Setup", "Maps", "\r\nsv_mapcycle_add x \"y\""));
    EXPECT_EQ(INIReadLines(ini, "Map Setup", "Maps", ""), "\r\nsv_mapcycle_add x \"y\"");
}

TEST_F(IniModule, InifileFollowsLoadiniOnReadAndSaveOnWrite) {
    const std::string loadFile = folder.file("load.ini");
    const std::string saveFile = folder.file("save.ini");
    writeBytes(loadFile, "[A]\nk=from load\n");
    std::string loadini = loadFile;
    std::string save = saveFile;
    bindProfilePaths(&loadini, &save);

    inifile = "/somewhere/else.ini";
    EXPECT_EQ(INIRead(inifile, "A", "k", "default"), "from load");
    EXPECT_EQ(inifile, loadFile);

    inifile = "/somewhere/else.ini";
    ASSERT_TRUE(INIWrite(inifile, "A", "k", "saved"));
    EXPECT_EQ(inifile, saveFile);
    EXPECT_EQ(readBytes(saveFile), "[A]\r\nk=saved\r\n");
    EXPECT_EQ(readBytes(loadFile), "[A]\nk=from load\n");

    // A caller with a path of its own is not affected by the update.
    const std::string own = folder.file("own.ini");
    ASSERT_TRUE(INIWrite(own, "A", "k", "own"));
    EXPECT_EQ(INIRead(own, "A", "k", ""), "own");
    EXPECT_EQ(inifile, loadFile);
    EXPECT_EQ(INIReadLines(inifile, "A", "k", ""), "from load");
}
