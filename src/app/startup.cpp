#include "app/startup.h"

#include "app/form4.h"
#include "app/splashscreen.h"
#include "qtedge/corestrings.h"
#include "reports/answerfile.h"
#include "ui/dialogs.h"
#include "ui/form1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace {

constexpr qint64 splashMilliseconds = 1000;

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
    // Let the window system map and draw the splash before the pause blocks everything.
    QCoreApplication::processEvents();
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

void Startup::openAnswers(const QString &path, Language language)
{
    const bool et = language == Language::Estonian;
    const auto refuse = [this, &path, et](const QString &why) {
        m_form1->dialogs().showError(m_form1.get(),
                                     (et ? QStringLiteral("Faili ei saa avada:\n%1\n\n%2")
                                         : QStringLiteral("Невозможно открыть файл:\n%1\n\n%2"))
                                         .arg(QDir::toNativeSeparators(path), why));
    };
    // Only a regular file: opening a FIFO would wait for a writer.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        refuse(et ? QStringLiteral("See ei ole fail.") : QStringLiteral("Это не файл."));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(file.errorString());
        return;
    }
    const QByteArray data = file.read(maxAnswerFileSize + 1);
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
                   .arg(qt(answers.error)));
        return;
    }
    m_form1->showAnswers(answers.pairs, language);
}
