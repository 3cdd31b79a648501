#include "cli/commandtexts.h"
#include "cli/reportcommand.h"

#include <QCoreApplication>

#include <csignal>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Address space the libraries' own start needs beyond what is mapped once they are loaded:
// GLib's start allocates and, when that fails, waits for good on its own lock.
constexpr unsigned long long startRoom = 512 << 10;

// What is mapped, from /proc, without allocating; 0 when unknown.
unsigned long long mappedBytes()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[32] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    unsigned long long pages = 0;
    for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + static_cast<unsigned>(text[i] - '0');
    return pages * static_cast<unsigned long long>(::getpagesize());
}

// That memory ran out, in the language of --lang, said without allocating.
void sayOutOfMemory(int argc, char **argv)
{
    Language language = Language::Estonian;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--lang") == 0)
            language = std::strcmp(argv[i + 1], "ru") == 0 ? Language::Russian : Language::Estonian;
    char message[512] = "tarvelus-report: ";
    std::size_t size = std::strlen(message);
    const std::string_view text = classText(ClassText::OutOfMemory, language);
    for (std::size_t i = 0; i < text.size() && size + 2 < sizeof message; ++i)
        message[size++] = text[i];
    message[size++] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, size);
}

// Runs before any library's constructor, as the executable's pre-initialisers do: with too
// little address space left the command ends with its message rather than hang in GLib's.
void refuseWithoutRoom(int argc, char **argv, char ** /*environment*/)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= mappedBytes() + startRoom)
        return;
    sayOutOfMemory(argc, argv);
    ::_exit(ReportCommand::WriteFailed);
}

} // namespace

__attribute__((section(".preinit_array"),
               used)) static void (*const earlyCheck)(int, char **, char **) = refuseWithoutRoom;

int main(int argc, char *argv[])
{
    // Past a file size limit a write fails with an error, which is reported, instead of the
    // signal ending the command half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // The arguments' own bytes: a file name need not be valid UTF-8.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    ReportCommand command(out, err);
    try {
        return command.run(arguments, QCoreApplication::applicationFilePath());
    } catch (const std::exception &) {
        // Memory ran out (an address-space limit, say). What was written aside went on the way
        // out, and the threads have finished what they were writing.
        const QByteArray &message = command.outOfMemoryMessage();
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, message.constData(), size_t(message.size()));
        return ReportCommand::WriteFailed;
    }
}
