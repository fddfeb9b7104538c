#pragma once

// Tests whose outcome depends on file rights must run as an ordinary user: the
// superuser is never refused a file. Under the superuser such a test runs itself
// again in a child process as the unprivileged user "nobody" and takes the
// child's verdict; run as an ordinary user it simply goes on.
//
//   TEST(Rights, SomethingRefused) {
//       RUN_AS_ORDINARY_USER();
//       ...
//   }

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ordinary_user {

inline constexpr const char* kOrdinaryUserMark = "SEREVANE_TEST_AS_ORDINARY_USER";
inline constexpr const char* kOrdinaryUid = "65534"; // nobody
inline constexpr const char* kOrdinaryGid = "65534"; // nogroup

// Runs the current test in a child as an ordinary user; returns the child's exit
// status, or -1 when the child could not be started.
inline int rerunCurrentTestAsOrdinaryUser() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    std::vector<char> self(4096);
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0)
        return -1;
    self[static_cast<size_t>(length)] = '\0';

    // Everything the child needs is made before the fork: a window test has
    // threads, so the child only calls execve.
    std::vector<std::string> environment;
    const std::vector<std::string> dropped = {"HOME=",
                                              "TMPDIR=",
                                              "XDG_RUNTIME_DIR=",
                                              "XDG_DATA_HOME=",
                                              "XDG_CONFIG_HOME=",
                                              "XDG_CACHE_HOME=",
                                              "DBUS_SESSION_BUS_ADDRESS=",
                                              "SEREVANE_REQUIRE_KEYRING="};
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool drop = false;
        for (const std::string& prefix : dropped)
            drop = drop || text.rfind(prefix, 0) == 0;
        if (!drop)
            environment.push_back(text);
    }
    // The superuser's own folders are not the ordinary user's.
    environment.push_back("HOME=/tmp");
    environment.push_back("TMPDIR=/tmp");
    environment.push_back(std::string(kOrdinaryUserMark) + "=1");
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(text.data());
    envp.push_back(nullptr);

    std::string setpriv = "/usr/bin/setpriv";
    if (::access(setpriv.c_str(), X_OK) != 0)
        setpriv = "/bin/setpriv";
    std::string uid = std::string("--reuid=") + kOrdinaryUid;
    std::string gid = std::string("--regid=") + kOrdinaryGid;
    std::string clearGroups = "--clear-groups";
    std::string endOfOptions = "--";
    std::string filterArgument = filter;
    char* argv[] = {setpriv.data(),
                    uid.data(),
                    gid.data(),
                    clearGroups.data(),
                    endOfOptions.data(),
                    self.data(),
                    filterArgument.data(),
                    nullptr};

    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::execve(setpriv.c_str(), argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool runningAsSuperuser() {
    return ::geteuid() == 0;
}

} // namespace ordinary_user

// Under the superuser: run this test again as "nobody", report its verdict, and
// end the superuser's run of it.
#define RUN_AS_ORDINARY_USER()                                                                     \
    do {                                                                                           \
        if (::ordinary_user::runningAsSuperuser()) {                                               \
            const int childStatus = ::ordinary_user::rerunCurrentTestAsOrdinaryUser();             \
            ASSERT_EQ(childStatus, 0) << "the test failed when run as an ordinary user";           \
            return;                                                                                \
        }                                                                                          \
    } while (false)
