#include "app/startup.h"

#include "app/form4.h"
#include "app/splashscreen.h"
#include "qtedge/answerfilereader.h"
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

namespace {

constexpr qint64 splashMilliseconds = 1000;
// A window manager that does not map the window at all must not stop the start.
constexpr qint64 maxExposeWaitMs = 3000;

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
    const AnswerFileReader reader(language);
    const AnswerFileReader::Result read = reader.read(path);
    switch (read.fault) {
    case AnswerFileReader::Fault::None:
        m_form1->showAnswers(read.answers.pairs, language);
        break;
    case AnswerFileReader::Fault::CannotRead:
        refuse(FailureText::reason(read.errorCode, language));
        break;
    case AnswerFileReader::Fault::NotRegularFile:
        refuse(FailureText::reason(FailureText::notRegularFile, language));
        break;
    case AnswerFileReader::Fault::IsFolder:
        refuse(FailureText::reason(EISDIR, language));
        break;
    case AnswerFileReader::Fault::TooLarge:
        refuse(et ? QStringLiteral("See ei ole vastuste fail: liiga suur.")
                  : QStringLiteral("Это не файл ответов: слишком большой."));
        break;
    case AnswerFileReader::Fault::NotAnswerFile:
        refuse((et ? QStringLiteral("See ei ole vastuste fail: rida %1: %2")
                   : QStringLiteral("Это не файл ответов: строка %1: %2"))
                   .arg(read.answers.errorLine)
                   .arg(reader.reason(read.answers)));
        break;
    }
}
