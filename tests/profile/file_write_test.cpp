// The one file writer on real files in a temporary folder, with the file system pushing back.

#include "profile/file_write.h"
#include "support/file_system.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

using namespace serevane::profile;
using namespace file_system;
namespace fs = std::filesystem;

namespace {

// Directory iteration comes in no set order, so the names are sorted. A test can then compare the
// whole folder with a literal list, and a temporary file left behind shows up as an extra name.
std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

// Folds the result and the reason into one string, so that a single comparison checks both. A
// failing save gives its reason in the test output instead of a bare false.
std::string saved(const std::string& path, const std::string& contents) {
    std::string reason;
    return saveWholeFile(path, contents, &reason) ? "saved" : reason;
}

// A folder that takes no new file while it lives.
class ClosedFolder {
  public:
    // Mode 0555 takes away the right to add or remove names. Files already in the folder can still
    // be opened for writing, since that depends on their own mode. The superuser is not held by
    // these bits.
    explicit ClosedFolder(fs::path path) : path_(std::move(path)) {
        EXPECT_EQ(::chmod(path_.c_str(), 0555), 0);
    }
    // Gives the write right back, without which an ordinary user could not remove the folder's
    // files afterwards. The guard must therefore end before the folder it closes is cleaned up.
    ~ClosedFolder() { ::chmod(path_.c_str(), 0755); }
    // With a copy, the first of the two destructors to run would open the folder while the other
    // object still counted on it being closed.
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;

  private:
    fs::path path_;
};

// A save that runs out of room at 1 KiB, into a folder that takes a new file or one that does
// not (where the file is written in place): it fails with the system's reason, the old file stays
// whole and nothing else is left in the folder.
void expectRunningOutOfRoomKeepsTheFile(bool folderTakesNewFiles) {
    SCOPED_TRACE(folderTakesNewFiles ? "replaced by a new file" : "written in place");
    TempFolder folder;
    const std::string path = folder.file("init.txt");
    const std::string old = "sv_name \"old\"\r\nsv_mapcycle_begin\r\n";
    writeBytes(path, old);
    // Declared after the folder, so it is destroyed first even when the function ends early. Being
    // optional, it can close the folder for one variant only, and be closed and opened twice.
    std::optional<ClosedFolder> closed;
    if (!folderTakesNewFiles)
        closed.emplace(folder.path());
    // The 4096 bytes cannot fit under a limit of 1024, so the save has to fail after the checks on
    // path and rights have passed.
    const std::string said =
        WithFileSizeLimit(1024, [&] { return saved(path, std::string(4096, 'x')); });
    // Opens the folder again before the results are looked at, so that the checks run under the
    // same conditions in both variants.
    closed.reset();
    // The comparison is exact: the reason is the system's text alone, without a path or a prefix.
    EXPECT_EQ(said, std::strerror(EFBIG));
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(names(folder.path()), std::vector<std::string>{"init.txt"});

    // Room enough: the same limit takes a file that fits.
    if (!folderTakesNewFiles)
        closed.emplace(folder.path());
    // 1024 bytes is exactly the limit, which still counts as fitting. The save also shows that the
    // failure before it left nothing that blocks the next one.
    EXPECT_EQ(WithFileSizeLimit(1024, [&] { return saved(path, std::string(1024, 'y')); }),
              "saved");
    closed.reset();
    EXPECT_EQ(readBytes(path), std::string(1024, 'y'));
}

} // namespace

TEST(FileWrite, RunningOutOfRoomSaysWhyAndLeavesTheOldFileWhole) {
    // Only the replacing variant runs here, because this test may run as the superuser, who can
    // create files in a 0555 folder and so would not be forced to write in place.
    expectRunningOutOfRoomKeepsTheFile(true);
}

TEST(FileWrite, RunningOutOfRoomAsAnOrdinaryUserKeepsTheFileOnBothPaths) {
    RUN_AS_ORDINARY_USER();
    expectRunningOutOfRoomKeepsTheFile(true);
    expectRunningOutOfRoomKeepsTheFile(false);
}

TEST(FileWrite, OnlyARegularFileIsWrittenAndTheOthersStayAsTheyWere) {
    for (const Special kind : {Special::Pipe, Special::Socket, Special::Device, Special::Folder}) {
        SCOPED_TRACE(NameOf(kind));
        TempFolder folder;
        const std::string path = folder.file("background.ini");
        // Stays -1 unless a socket is made, so the close at the end of the loop runs only when
        // there is a descriptor to give back.
        int socket = -1;
        if (!MakeSpecial(kind, path, socket))
            continue; // a device needs the superuser
        std::string reason;
        EXPECT_FALSE(saveWholeFile(path, "[Background]\r\n", &reason));
        EXPECT_EQ(reason, "not a regular file");
        // S_IFMT leaves only the type bits. Had the save put a new file under this name, the type
        // would now be that of a regular file and the comparison would fail.
        EXPECT_EQ(StatOf(path).st_mode & S_IFMT, TypeOf(kind));
        EXPECT_EQ(names(folder.path()), std::vector<std::string>{"background.ini"});
        if (socket >= 0)
            ::close(socket);
    }
}

// A replacing file starts with neither the access list nor the attribute of the old one, so both
// survive only if the save carries them over or writes into the old file.
TEST(FileWrite, AccessListAndAttributesAreKept) {
    RUN_AS_ORDINARY_USER();
    TempFolder folder;
    const std::string path = folder.file("init.txt");
    writeBytes(path, "sv_rcon_password secret\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // Readable by one more user, not by the file's group; the mode shows the mask as 0660.
    const std::string list =
        AccessList({{kUserObj, 6}, {kUser, 6, 1234}, {kGroupObj, 0}, {kMask, 6}, {kOther, 0}});
    ASSERT_TRUE(SetAttribute(path, kAccessList, list)) << std::strerror(errno);
    ASSERT_TRUE(SetAttribute(path, "user.origin", "typed by hand"));
    // Taken after the list is set, because the list's mask changes the group bits. A value taken
    // earlier would be 0600 and would not match the mode checked after the save.
    const mode_t mode = ModeOf(path);

    EXPECT_EQ(saved(path, "sv_rcon_password changed\r\n"), "saved");
    EXPECT_EQ(readBytes(path), "sv_rcon_password changed\r\n");
    EXPECT_EQ(Attribute(path, kAccessList), list);
    EXPECT_EQ(Attribute(path, "user.origin"), "typed by hand");
    EXPECT_EQ(ModeOf(path), mode);
    EXPECT_EQ(names(folder.path()), std::vector<std::string>{"init.txt"});
}

// User 1234 has entry 6 in the folder's default list. Under a mask of 4, the group bits of 0640,
// that entry still leaves 4, the right to read. The save must therefore drop an inherited list,
// not just set the mode.
TEST(FileWrite, AFolderDefaultListDoesNotWidenAFileThatHadNone) {
    RUN_AS_ORDINARY_USER();
    TempFolder folder;
    const std::string path = folder.file("settings.ini");
    writeBytes(path, "[General]\r\nRcon=x\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // New files in the folder would be readable by user 1234 too: with the group's read right
    // as the list's mask, a new file given this file's mode would let 1234 read it.
    ASSERT_TRUE(SetAttribute(
        folder.path().string(), kDefaultList,
        AccessList({{kUserObj, 7}, {kUser, 6, 1234}, {kGroupObj, 5}, {kMask, 7}, {kOther, 5}})))
        << std::strerror(errno);

    EXPECT_EQ(saved(path, "[General]\r\nRcon=y\r\n"), "saved");
    EXPECT_EQ(Attribute(path, kAccessList), "(none)");
    // The mode alone would not prove the point, since 0640 can also be shown by a file with a list
    // and mask 4. It counts together with the check that there is no list.
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(readBytes(path), "[General]\r\nRcon=y\r\n");

    // A file that is new takes the folder's default as any new file does.
    const std::string fresh = folder.file("new.ini");
    EXPECT_EQ(saved(fresh, "[A]\r\n"), "saved");
    // Checks only that a list was inherited, not its content, which also depends on the mode the
    // file is created with.
    EXPECT_NE(Attribute(fresh, kAccessList), "(none)");
}

TEST(FileWrite, AnAttributeThatCannotBeCopiedMakesTheSaveWriteInPlace) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser may set an attribute that the operator cannot";
    TempFolder folder;
    // The folder is given to the user who saves, so creating a file there is allowed. Otherwise
    // the save could write in place because of the folder, and the attribute would prove nothing.
    ASSERT_EQ(::chown(folder.path().c_str(), kNobody, kNobody), 0);
    const std::string path = folder.file("init.txt");
    // Longer than the text saved later, 38 bytes against 5, so an in-place write that did not
    // shorten the file would leave a tail and fail the comparison.
    writeBytes(path, "a longer text that stood here before\r\n");
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    // Support for such attributes depends on the file system under the temporary folder, so a
    // refusal here skips the test instead of failing it.
    if (!SetAttribute(path, "security.serevane-test", "label"))
        GTEST_SKIP() << "no security attributes here: " << std::strerror(errno);
    // A replacement file exists beside the old one before it takes the name, so it must have
    // another inode number. The same number after the save proves that the old file itself was
    // written.
    const ino_t inode = StatOf(path).st_ino;

    EXPECT_EQ(AsNobody([&] { return saved(path, "new\r\n"); }), "saved");
    EXPECT_EQ(readBytes(path), "new\r\n");
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(Attribute(path, "security.serevane-test"), "label");
    EXPECT_EQ(names(folder.path()), std::vector<std::string>{"init.txt"});
}

namespace {

// Links and files as another user may plant them: a sticky folder that everybody may write, like
// /tmp, owned by kFolderOwner, and the operator's file elsewhere that a followed link would reach.
constexpr uid_t kFolderOwner = 4321;
// Differs from the folder's owner and from the operator, who has user id 0 in these tests because
// the fixture skips them for anyone else.
constexpr uid_t kOtherUser = 1234;

class SharedFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only the superuser can make links of other users";
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), kFolderOwner, kFolderOwner), 0);
        // Set with chmod because the mode given at creation is reduced by the umask. The leading
        // 01000 is the sticky bit.
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        fs::create_directory(home);
        writeBytes(victim, "operator's own file\n");
    }

    // A link at `at` to `to`, owned by `owner`.
    static void Link(const fs::path& at, const fs::path& to, uid_t owner) {
        // The owner is set with lchown, since chown would follow the link and change the target,
        // or fail where the target is missing. A failed ASSERT leaves only this helper, not the
        // test that called it.
        fs::create_symlink(to, at);
        ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0);
    }

    // The members below are initialized from this one, and the victim's path from the home folder,
    // so their order of declaration must stay.
    TempFolder root;
    fs::path shared = root.path() / "shared";
    fs::path home = root.path() / "home";
    std::string victim = (home / ".bashrc").string();
};

} // namespace

// The rows follow the rule of the Linux protected_symlinks setting: in a sticky folder that all
// may write, a link is followed only if it belongs to the user following it or to the folder's
// owner. The last two rows each take away one half of that condition, so another user's link is
// followed there.
TEST_F(SharedFolder, InASharedFolderOnlyTheOperatorsAndTheFolderOwnersLinksAreFollowed) {
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a sticky folder all may write", 01777, kOtherUser, false},
        {"the operator's own link there", 01777, ::geteuid(), true},
        {"the folder owner's link there", 01777, kFolderOwner, true},
        {"another user's link in a folder all may write, not sticky", 0777, kOtherUser, true},
        {"another user's link in a sticky folder others may not write", 01770, kOtherUser, true},
    };
    for (const Case& c : cases) {
        // Through a dangling link a followed save has to create the target, while a refused one
        // must not.
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (dangling ? ", dangling" : ""));
            ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
            const fs::path link = shared / "init.txt";
            const std::string target = dangling ? (home / "absent.txt").string() : victim;
            Link(link, target, c.linkOwner);

            const std::string said = saved(link.string(), "sv_name \"x\"\r\n");
            // Holds for both results: a followed link leads to its target being written, and the
            // link itself is never replaced by a file.
            EXPECT_TRUE(fs::is_symlink(link));
            EXPECT_EQ(fs::read_symlink(link), target);
            if (c.followed) {
                EXPECT_EQ(said, "saved");
                EXPECT_EQ(readBytes(target), "sv_name \"x\"\r\n");
            } else {
                EXPECT_NE(said.find("symbolic link"), std::string::npos) << said;
                // Both checks run for each refused row. The victim's text matters when the link
                // points to it, the missing file when the link dangles.
                EXPECT_EQ(readBytes(victim), "operator's own file\n");
                EXPECT_FALSE(fs::exists(home / "absent.txt"));
            }
            EXPECT_EQ(names(shared), std::vector<std::string>{"init.txt"});
            // Removes the link and not what it points to. Removing a file that does not exist is
            // no error, so the same cleanup serves all rows.
            fs::remove(link);
            fs::remove(home / "absent.txt");
            writeBytes(victim, "operator's own file\n");
        }
    }
}

TEST_F(SharedFolder, EachLinkOfAPathIsJudgedInTheFolderItStandsIn) {
    const fs::path mine = root.path() / "mine";
    fs::create_directory(mine);
    // The planting is a function, run when the row's turn comes, because several rows use the same
    // names and their links cannot exist together. The field named saved is the path handed to the
    // function of that name.
    struct Case {
        const char* what;
        std::function<void()> plant;
        fs::path saved;
        bool followed;
    };
    // In the last row the target is resolved from the shared folder: up to the root, into home, up
    // again and into home. It ends at the victim, as the direct path would.
    const Case cases[] = {
        {"the operator's link to another user's link in the shared folder",
         [&] {
             Link(shared / "planted", victim, kOtherUser);
             Link(mine / "init.txt", shared / "planted", ::geteuid());
         },
         mine / "init.txt", false},
        {"the operator's link in the shared folder to another user's link there",
         [&] {
             // The inner link belongs to the other user and the outer one to the operator, so
             // judging only the first link of the chain would let this save through.
             Link(shared / "planted", victim, kOtherUser);
             Link(shared / "init.txt", "planted", ::geteuid());
         },
         shared / "init.txt", false},
        {"another user's link to a folder, in the shared folder",
         [&] { Link(shared / "folder", home, kOtherUser); }, shared / "folder" / ".bashrc", false},
        {"another user's link in the operator's own folder, to the operator's link there",
         [&] {
             // This folder is not sticky, so the owner of a link in it does not matter and the
             // whole chain is followed.
             Link(mine / "own", victim, ::geteuid());
             Link(mine / "init.txt", "own", kOtherUser);
         },
         mine / "init.txt", true},
        {"the folder owner's link to a folder, through '..'",
         [&] { Link(shared / "folder", "../home/../home", kFolderOwner); },
         shared / "folder" / ".bashrc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        const std::string said = saved(c.saved.string(), "new\n");
        if (c.followed) {
            EXPECT_EQ(said, "saved");
            EXPECT_EQ(readBytes(victim), "new\n");
        } else {
            EXPECT_NE(said.find("symbolic link"), std::string::npos) << said;
            EXPECT_EQ(readBytes(victim), "operator's own file\n");
        }
        // Only the links go. A link to the home folder is removed as a link, so the folder and the
        // victim in it survive for the next row.
        for (const fs::path& folder : {shared, mine})
            for (const auto& entry : fs::directory_iterator(folder))
                fs::remove(entry.path());
        writeBytes(victim, "operator's own file\n");
    }
}

TEST_F(SharedFolder, ALoopOfLinksFailsWithTheSystemsReason) {
    // Both links belong to the operator, so the rule on owners lets them pass and the loop itself
    // is what ends the save.
    Link(shared / "a", "b", ::geteuid());
    Link(shared / "b", "a", ::geteuid());
    EXPECT_EQ(saved((shared / "a").string(), "x"), std::strerror(ELOOP));
}

TEST_F(SharedFolder, AFileThereIsWrittenOnlyWhenItIsTheOperatorsOrTheFolderOwners) {
    // Another user's file that all may write would be written in place, and its owner could read
    // the passwords saved into it.
    struct Case {
        const char* what;
        uid_t owner;
        bool written;
    };
    const Case cases[] = {
        {"another user's", kOtherUser, false},
        {"the operator's", ::geteuid(), true},
        {"the folder owner's", kFolderOwner, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (shared / "init.txt").string();
        writeBytes(path, "planted\n");
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.owner), 0);
        // With write rights for all on every row, the owner is the only thing that differs between
        // them.
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        const std::string said = saved(path, "sv_rcon_password secret\r\n");
        if (c.written) {
            EXPECT_EQ(said, "saved");
            EXPECT_EQ(readBytes(path), "sv_rcon_password secret\r\n");
        } else {
            EXPECT_NE(said.find("another user's file"), std::string::npos) << said;
            EXPECT_EQ(readBytes(path), "planted\n");
        }
        // The owner stays the same after a successful save too: the folder owner's file is not
        // turned into the operator's.
        EXPECT_EQ(StatOf(path).st_uid, c.owner);
        EXPECT_EQ(names(shared), std::vector<std::string>{"init.txt"});
        fs::remove(path);
    }
}
