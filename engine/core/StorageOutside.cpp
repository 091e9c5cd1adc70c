#include "engine/core/StorageOutside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string ErrnoText() { return std::strerror(errno); }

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
