#include "app/resourcelimits.h"

#include <algorithm>

#include <sys/resource.h>

namespace {

// Whether the limit is at least need, after raising the soft limit towards it.
bool atLeast(int resource, rlim_t need)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= need)
        return true;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? need : std::min(need, limit.rlim_max);
    setrlimit(resource, &limit);
    return getrlimit(resource, &limit) == 0 &&
           (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= need);
}

} // namespace

QString ResourceLimits::shortfall()
{
    if (!atLeast(RLIMIT_NOFILE, minOpenFiles))
        return QStringLiteral("Programm vajab vähemalt %1 avatud faili, aga süsteem lubab vähem "
                              "(ulimit -n).\n"
                              "Программе нужно не менее %1 открытых файлов, а система "
                              "разрешает меньше (ulimit -n).\n")
            .arg(minOpenFiles);
    if (!atLeast(RLIMIT_AS, minAddressSpace))
        return QStringLiteral("Programm vajab vähemalt %1 GiB aadressiruumi, aga süsteem lubab "
                              "vähem (ulimit -v).\n"
                              "Программе нужно не менее %1 ГиБ адресного пространства, а "
                              "система разрешает меньше (ulimit -v).\n")
            .arg(minAddressSpace >> 30);
    return {};
}
