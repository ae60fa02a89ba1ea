// A stand-in for a full disk where no tmpfs can be mounted: preloaded into a test program, it fails write,
// pwrite, fsync and close with ENOSPC for files in the folder $VANTREL_ENOSPC_DIR while the marker file
// ".disk-full" exists in it. Everything else passes through.
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool inFullFolder(int fd)
{
    const char *dir = std::getenv("VANTREL_ENOSPC_DIR");
    if (!dir || !*dir || fd < 0)
        return false;
    char marker[PATH_MAX];
    std::snprintf(marker, sizeof marker, "%s/.disk-full", dir);
    struct stat st {};
    if (::stat(marker, &st) != 0)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX] = {};
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    const size_t len = std::strlen(dir);
    return std::strncmp(target, dir, len) == 0 && target[len] == '/';
}

template <class F> F real(const char *name) { return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name)); }

} // namespace

extern "C" {

ssize_t write(int fd, const void *buf, size_t count)
{
    if (inFullFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real<ssize_t (*)(int, const void *, size_t)>("write")(fd, buf, count);
}

ssize_t pwrite(int fd, const void *buf, size_t count, off_t offset)
{
    if (inFullFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite")(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void *buf, size_t count, off_t offset)
{
    if (inFullFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite64")(fd, buf, count, offset);
}

int fsync(int fd)
{
    if (inFullFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd)
{
    if (inFullFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real<int (*)(int)>("fdatasync")(fd);
}

int close(int fd)
{
    const bool full = inFullFolder(fd);
    const int rc = real<int (*)(int)>("close")(fd);
    if (full && rc == 0) { // as a network file system reports a lost write: the descriptor is gone all the same
        errno = ENOSPC;
        return -1;
    }
    return rc;
}

} // extern "C"
