#include "app/startup.h"

#include "app/form4.h"
#include "app/splashscreen.h"
#include "qtedge/corestrings.h"
#include "reports/answerfile.h"
#include "ui/dialogs.h"
#include "ui/failuretext.h"
#include "ui/form1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 splashMilliseconds = 1000;
// A window manager that does not map the window at all must not stop the start.
constexpr qint64 maxExposeWaitMs = 3000;

// Reads at most limit bytes of a regular file, by the path's bytes (a name need not be UTF-8);
// 0 or an errno value. Without O_NONBLOCK, opening a FIFO would wait for a writer.
int readRegularFile(const QByteArray &path, qint64 limit, QByteArray &data)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat status {};
    int error = ::fstat(fd, &status) == 0 ? 0 : errno;
    if (error == 0 && S_ISDIR(status.st_mode))
        error = EISDIR;
    else if (error == 0 && !S_ISREG(status.st_mode))
        error = FailureText::notRegularFile;
    data.resize(error == 0 ? limit : 0);
    qsizetype size = 0;
    while (error == 0 && size < data.size()) {
        const ssize_t got = ::read(fd, data.data() + size, size_t(data.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        else if (got == 0)
            break;
        else
            size += got;
    }
    ::close(fd);
    data.truncate(size);
    return error;
}

} // namespace

Startup::Startup() = default;

// The finishing window goes first: it watches the main window.
Startup::~Startup()
{
    m_form4.reset();
    m_form1.reset();
}

void Startup::run()
{
    auto *splash = new TSplashscreen;
    splash->show();
    // The pause blocks every redraw, so the picture must be on screen before it starts. A window
    // manager that reparents maps the window only once it has framed it, and what was drawn
    // before is lost: wait until the window is exposed, then draw.
    QElapsedTimer waited;
    waited.start();
    QCoreApplication::processEvents();
    while (!splash->windowHandle()->isExposed() && waited.elapsed() < maxExposeWaitMs) {
        QThread::msleep(5);
        QCoreApplication::processEvents();
    }
    splash->repaint();
    QCoreApplication::processEvents();
    QElapsedTimer shown;
    shown.start();

    // The name, not the display name: Qt would append a display name to every window caption.
    QCoreApplication::setApplicationName(QStringLiteral("Tarveluste küsimustik"));
    // The hidden windows are built within the splash's second rather than after it: the
    // respondent sees the same splash for the same second, and the program is ready sooner.
    m_form1 = std::make_unique<TForm1>();
    m_form4 = std::make_unique<TForm4>(m_form1.get());
    QObject::connect(m_form1.get(), &TForm1::closed, qApp, &QCoreApplication::quit);
    QThread::msleep(std::max<qint64>(0, splashMilliseconds - shown.elapsed()));
    splash->hide();
    delete splash;

    m_form1->show();
    // The keyboard and a screen reader start in the window, also where no window manager
    // hands it the focus.
    m_form1->activateWindow();
}

void Startup::openAnswers(const QByteArray &path, Language language)
{
    const bool et = language == Language::Estonian;
    const auto refuse = [this, &path, et](const QString &why) {
        m_form1->dialogs().showError(
            m_form1.get(), (et ? QStringLiteral("Faili ei saa avada:\n%1\n\n%2")
                               : QStringLiteral("Невозможно открыть файл:\n%1\n\n%2"))
                               .arg(QDir::toNativeSeparators(QFile::decodeName(path)), why));
    };
    QByteArray data;
    if (const int error = readRegularFile(path, maxAnswerFileSize + 1, data)) {
        refuse(FailureText::reason(error, language));
        return;
    }
    if (data.size() > maxAnswerFileSize) {
        refuse(et ? QStringLiteral("See ei ole vastuste fail: liiga suur.")
                  : QStringLiteral("Это не файл ответов: слишком большой."));
        return;
    }
    PairList bank;
    buildVariant(bank, language, Sex::Man);
    const AnswerFile answers = parseAnswers(coreBytes(data), bank);
    if (!answers.ok()) {
        refuse((et ? QStringLiteral("See ei ole vastuste fail: rida %1: %2")
                   : QStringLiteral("Это не файл ответов: строка %1: %2"))
                   .arg(answers.errorLine)
                   .arg(qt(answerFaultText(answers, language))));
        return;
    }
    m_form1->showAnswers(answers.pairs, language);
}
