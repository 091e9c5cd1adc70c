#include "engine/core/StorageOutside.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/storage.h"

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

// How an output is written: replaced atomically (at `path`, which for a
// symlink is the file it leads to), written into as it stands, or not at all.
struct OutputTarget {
    enum class Way { Replace, IntoStream, IntoDescriptor, Refuse } way;
    std::string path;     // Replace, IntoStream: where to write
    int descriptor = -1;  // IntoDescriptor: one of this process's own
    std::string problem;  // Refuse: one line why

    static OutputTarget Replace(std::string path) { return {Way::Replace, std::move(path), -1, {}}; }
    static OutputTarget IntoStream(std::string path) { return {Way::IntoStream, std::move(path), -1, {}}; }
    static OutputTarget IntoDescriptor(int fd) { return {Way::IntoDescriptor, {}, fd, {}}; }
    static OutputTarget Refuse(std::string problem) { return {Way::Refuse, {}, -1, std::move(problem)}; }
};

// The process's descriptor that a name such as /dev/stdout, /dev/fd/3 or
// /proc/self/fd/1 stands for, following the links as far as they go; -1 for
// any other name. Writing onto the descriptor itself keeps the offset it
// shares with the shell, so "{ echo a; spindle --dump /dev/stdout; } >f"
// leaves both in f.
int NamedDescriptor(const std::string& path) {
    const std::string self = "/proc/" + std::to_string(::getpid()) + "/fd/";
    std::error_code ec;
    fs::path at = fs::absolute(path, ec).lexically_normal();
    for (int hop = 0; !ec && hop < 40; ++hop) {
        const std::string text = at.string();
        for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/", self.c_str()}) {
            if (text.rfind(prefix, 0) != 0) continue;
            const std::string number = text.substr(prefix.size());
            if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
                return -1;
            return std::stoi(number);
        }
        if (!fs::is_symlink(at, ec)) return -1;
        fs::path next = fs::read_symlink(at, ec);
        if (ec) return -1;
        at = (next.is_absolute() ? next : at.parent_path() / next).lexically_normal();
    }
    return -1;
}

OutputTarget TargetOf(const std::string& path) {
    using T = OutputTarget;
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) {
        // Nothing there yet (or a folder on the way that is missing or is a
        // file): the atomic write makes the folders or says why it cannot.
        if (errno == ENOENT || errno == ENOTDIR) return T::Replace(path);
        return T::Refuse("cannot look at " + path + ": " + ErrnoText());
    }
    struct stat led = own;
    if (S_ISLNK(own.st_mode) && ::stat(path.c_str(), &led) != 0)
        return T::Refuse(path + " is a symlink that leads to nothing (" + ErrnoText() + ")");
    if (S_ISLNK(own.st_mode))
        if (int fd = NamedDescriptor(path); fd >= 0) return T::IntoDescriptor(fd);
    if (S_ISREG(led.st_mode)) {
        if (!S_ISLNK(own.st_mode)) return T::Replace(path);
        std::error_code ec;
        fs::path file = fs::canonical(path, ec);
        if (ec) return T::Refuse("cannot follow the symlink " + path + ": " + ec.message());
        return T::Replace(file.string());
    }
    if (S_ISFIFO(led.st_mode) || S_ISCHR(led.st_mode)) return T::IntoStream(path);
    return T::Refuse(path + " is " + StorageOutside::KindOf(led.st_mode) + ", not a file to write");
}

// Writes everything to a descriptor. A reader that goes away is an error of
// this write, not a signal that ends the game.
Status WriteToDescriptor(int fd, const std::string& bytes, const std::string& path) {
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    Status result = Status::Ok();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = Status::Fail("cannot write into " + path + ": " +
                                  (errno == EPIPE ? std::string("its reader went away") : ErrnoText()));
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    return result;
}

// A FIFO or a character device, opened as it stands. A FIFO that nobody has
// open for reading fails at once rather than holding the run up.
Status WriteIntoStream(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO)
        return Status::Fail("nobody is reading the FIFO " + path + "; start its reader first");
    if (fd < 0) return Status::Fail("cannot open " + path + ": " + ErrnoText());
    // Opened without waiting; the writes themselves may wait for the reader.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    Status written = WriteToDescriptor(fd, bytes, path);
    if (::close(fd) != 0 && written) return Status::Fail("cannot finish writing " + path + ": " + ErrnoText());
    return written;
}

}  // namespace

namespace StorageOutside {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symlink";
    return "not a regular file";
}

Result<int> OpenRegularFile(const std::string& path) {
    using R = Result<int>;
    auto notRegular = [&](mode_t mode) { return R::Fail(path + " is " + KindOf(mode) + ", not a regular file"); };
    // Looked at before opening, so a FIFO or a device is never opened at all.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) return R::Fail("cannot open " + path + ": " + ErrnoText());
    if (!S_ISREG(before.st_mode)) return notRegular(before.st_mode);
    // O_NONBLOCK: should a FIFO have taken the name meanwhile, the open does
    // not wait for a writer; the descriptor is checked again below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return R::Fail("cannot open " + path + ": " + ErrnoText());
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        mode_t mode = opened.st_mode;
        ::close(fd);
        return notRegular(mode);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return R::Ok(fd);
}

}  // namespace StorageOutside

namespace Storage {

Status CheckOutput(const std::string& path) {
    OutputTarget target = TargetOf(path);
    return target.way == OutputTarget::Way::Refuse ? Status::Fail(target.problem) : Status::Ok();
}

Status WriteOutput(const std::string& path, const std::string& bytes) {
    OutputTarget target = TargetOf(path);
    switch (target.way) {
        case OutputTarget::Way::Replace:
            return WriteAllText(target.path, bytes);
        case OutputTarget::Way::IntoStream:
            return WriteIntoStream(target.path, bytes);
        case OutputTarget::Way::IntoDescriptor:
            // What the process printed there so far goes out first.
            std::fflush(nullptr);
            return WriteToDescriptor(target.descriptor, bytes, path);
        case OutputTarget::Way::Refuse:
            break;
    }
    return Status::Fail(target.problem);
}

}  // namespace Storage
