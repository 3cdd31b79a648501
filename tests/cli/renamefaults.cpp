// Loaded into the report command with LD_PRELOAD: stands in for a file system that cannot
// exchange two names (RENAME_EXCHANGE), and fails every rename onto a name that ends in
// $TARVELUS_FAIL_RENAME, as a rename can fail midway through a set of pages.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <dlfcn.h>
#include <fcntl.h>

namespace {

template <typename Function> Function *next(const char *name)
{
    return reinterpret_cast<Function *>(::dlsym(RTLD_NEXT, name));
}

bool failsOnto(const char *path)
{
    const char *suffix = std::getenv("TARVELUS_FAIL_RENAME");
    return suffix && *suffix && std::string_view(path).ends_with(suffix);
}

} // namespace

extern "C" int renameat2(int olddirfd, const char *oldpath, int newdirfd, const char *newpath,
                         unsigned int flags)
{
    if (flags & RENAME_EXCHANGE) {
        errno = EINVAL;
        return -1;
    }
    if (failsOnto(newpath)) {
        errno = EIO;
        return -1;
    }
    static auto *real = next<int(int, const char *, int, const char *, unsigned int)>("renameat2");
    return real(olddirfd, oldpath, newdirfd, newpath, flags);
}

extern "C" int rename(const char *oldpath, const char *newpath)
{
    if (failsOnto(newpath)) {
        errno = EIO;
        return -1;
    }
    static auto *real = next<int(const char *, const char *)>("rename");
    return real(oldpath, newpath);
}
