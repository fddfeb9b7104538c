#pragma once

// The file system pushing back, for the tests of saves: a file-size limit that makes any write run
// out of room, another user acting, access lists and extended attributes, and files that are not
// regular files.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace file_system {

inline constexpr uid_t kNobody = 65534;

// Runs `act` in a child process after `prepare` and hands back the text `act` returns, or a note
// on how the child ended when it did not end normally. The child only calls `act`: its own test
// assertions would not reach the parent.
inline std::string InChild(const std::function<bool()>& prepare,
                           const std::function<std::string()>& act) {
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return "no child";
    if (child == 0) {
        ::close(channel[0]);
        if (!prepare())
            ::_exit(2);
        const std::string said = act();
        std::size_t done = 0;
        while (done < said.size()) {
            const ssize_t n = ::write(channel[1], said.data() + done, said.size() - done);
            if (n <= 0)
                ::_exit(3);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string heard;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        heard.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return "lost the child";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child ended with status " + std::to_string(status);
    return heard;
}

// In the child no file may grow beyond `limit` bytes. SIGXFSZ is ignored, so a write past the
// limit fails with EFBIG, as a write fails on a full disk, instead of ending the child.
inline std::string WithFileSizeLimit(rlim_t limit, const std::function<std::string()>& act) {
    return InChild(
        [limit] {
            struct rlimit size {};
            if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::getrlimit(RLIMIT_FSIZE, &size) != 0)
                return false;
            size.rlim_cur = limit;
            return ::setrlimit(RLIMIT_FSIZE, &size) == 0;
        },
        act);
}

// In the child the superuser becomes the ordinary user "nobody".
inline std::string AsNobody(const std::function<std::string()>& act) {
    return InChild(
        [] {
            return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        },
        act);
}

// A POSIX access list as the kernel stores it in the attribute system.posix_acl_access (or
// system.posix_acl_default): version 2, then (tag, permissions, id) entries in tag order.
enum AclTag : std::uint16_t {
    kUserObj = 0x01,
    kUser = 0x02,
    kGroupObj = 0x04,
    kGroup = 0x08,
    kMask = 0x10,
    kOther = 0x20,
};
struct AclEntry {
    AclTag tag;
    std::uint16_t permissions; // 4 read, 2 write, 1 execute
    std::uint32_t id = 0xFFFFFFFF;
};
inline std::string AccessList(const std::vector<AclEntry>& entries) {
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const AclEntry& e : entries) {
        put(e.tag, 2);
        put(e.permissions, 2);
        put(e.id, 4);
    }
    return bytes;
}

inline constexpr const char* kAccessList = "system.posix_acl_access";
inline constexpr const char* kDefaultList = "system.posix_acl_default";

inline bool SetAttribute(const std::string& path, const char* name, const std::string& value) {
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// The attribute's value, or "(none)" when the file has no such attribute.
inline std::string Attribute(const std::string& path, const char* name) {
    const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
    if (size < 0)
        return "(none)";
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
    value.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return value;
}

inline struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

inline mode_t ModeOf(const std::string& path) {
    return StatOf(path).st_mode & 07777;
}

// Files that are not regular files, as a save may meet them under a file's name.
enum class Special { Pipe, Socket, Device, Folder };

inline const char* NameOf(Special kind) {
    switch (kind) {
    case Special::Pipe:
        return "a named pipe";
    case Special::Socket:
        return "a socket";
    case Special::Device:
        return "a copy of /dev/null";
    case Special::Folder:
        return "a folder";
    }
    return "?";
}

// False when this user may not make one (a device needs the superuser). A socket stays bound
// while `socketHandle` is open.
inline bool MakeSpecial(Special kind, const std::string& path, int& socketHandle) {
    switch (kind) {
    case Special::Pipe:
        return ::mkfifo(path.c_str(), 0666) == 0;
    case Special::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        socketHandle = ::socket(AF_UNIX, SOCK_STREAM, 0);
        return socketHandle >= 0 &&
               ::bind(socketHandle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    case Special::Device:
        return ::geteuid() == 0 && ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    case Special::Folder:
        return ::mkdir(path.c_str(), 0755) == 0;
    }
    return false;
}

inline mode_t TypeOf(Special kind) {
    switch (kind) {
    case Special::Pipe:
        return S_IFIFO;
    case Special::Socket:
        return S_IFSOCK;
    case Special::Device:
        return S_IFCHR;
    case Special::Folder:
        return S_IFDIR;
    }
    return 0;
}

// Watches a named pipe while it lives: when something still waits to read it after a few
// seconds, opens and closes its writing end, which ends the wait with an empty read. A test of a
// read that must not wait then fails instead of hanging.
class PipeWatch {
  public:
    explicit PipeWatch(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
    ~PipeWatch() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    // True when a reader had to be let go.
    bool Released() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return released_;
    }

  private:
    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        std::chrono::milliseconds wait = std::chrono::seconds(5);
        while (!changed_.wait_for(lock, wait, [this] { return done_; })) {
            // Opening the writing end succeeds only while a reader has the pipe open.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                released_ = true;
                ::close(fd);
            }
            wait = std::chrono::milliseconds(50);
        }
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    bool released_ = false;
    std::thread thread_;
};

} // namespace file_system
