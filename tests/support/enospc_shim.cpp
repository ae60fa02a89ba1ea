// A stand-in for a full disk where no tmpfs can be mounted, and for the failures a tmpfs never gives (a sync
// or a close that fails): preloaded into a test program, it fails write, pwrite, fsync and close with ENOSPC
// for files in the folder $VANTREL_ENOSPC_DIR while the marker file ".disk-full" exists in it.
// Everything else passes through.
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

// $VANTREL_ENOSPC_CALLS, when set, names the calls that fail ("fsync,close"); otherwise all of them do.
bool callFails(const char *call)
{
    const char *calls = std::getenv("VANTREL_ENOSPC_CALLS");
    if (!calls || !*calls)
        return true;
    const size_t len = std::strlen(call);
    for (const char *p = std::strstr(calls, call); p; p = std::strstr(p + 1, call))
        if ((p == calls || p[-1] == ',') && (p[len] == ',' || p[len] == '\0'))
            return true;
    return false;
}

bool inFullFolder(int fd, const char *call)
{
    if (!callFails(call))
        return false;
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
    if (inFullFolder(fd, "write")) {
        errno = ENOSPC;
        return -1;
    }
    return real<ssize_t (*)(int, const void *, size_t)>("write")(fd, buf, count);
}

ssize_t pwrite(int fd, const void *buf, size_t count, off_t offset)
{
    if (inFullFolder(fd, "write")) {
        errno = ENOSPC;
        return -1;
    }
    return real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite")(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void *buf, size_t count, off_t offset)
{
    if (inFullFolder(fd, "write")) {
        errno = ENOSPC;
        return -1;
    }
    return real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite64")(fd, buf, count, offset);
}

int fsync(int fd)
{
    if (inFullFolder(fd, "fsync")) {
        errno = ENOSPC;
        return -1;
    }
    return real<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd)
{
    if (inFullFolder(fd, "fsync")) {
        errno = ENOSPC;
        return -1;
    }
    return real<int (*)(int)>("fdatasync")(fd);
}

int close(int fd)
{
    const bool full = inFullFolder(fd, "close");
    const int rc = real<int (*)(int)>("close")(fd);
    if (full && rc == 0) { // as a network file system reports a lost write: the descriptor is gone all the same
        errno = ENOSPC;
        return -1;
    }
    return rc;
}

} // extern "C"
