// One whole run of the program under a display, timed: start-up to the main window shown,
// each choice click to the next pair painted, the results click to both pages loaded, and the
// peak memory of the program and the browser's helper processes. Prints one JSON line.
//
// BENCH_LAUNCH_NS: the launch time (nanoseconds since the epoch) taken by the script that
// started this process, so that start-up includes loading the program.

#include "app/startup.h"
#include "ui/clickpanel.h"
#include "ui/form1.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>

namespace {

qint64 nowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000000;
}

// Sets a flag when the watched widget paints.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

struct Memory {
    qint64 peakKib = 0; // the sum of each process's peak resident size
    qint64 pssKib = 0;  // now, with shared pages split between the processes
    int processes = 0;
};

// Memory of this process and all its descendants (the browser's helper processes).
Memory memory()
{
    const auto fieldOf = [](const QByteArray &text, const QByteArray &name) {
        for (const QByteArray &line : text.split('\n'))
            if (line.startsWith(name))
                return line.mid(name.size()).simplified().split(' ').value(0).toLongLong();
        return 0LL;
    };
    const auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QMap<qint64, QByteArray> statusOf;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (isPid)
            statusOf[pid] = read(QStringLiteral("/proc/%1/status").arg(pid));
    }
    const qint64 self = QCoreApplication::applicationPid();
    Memory total;
    for (auto it = statusOf.cbegin(); it != statusOf.cend(); ++it) {
        qint64 pid = it.key();
        while (pid > 1 && pid != self)
            pid = fieldOf(statusOf.value(pid), "PPid:");
        if (pid != self)
            continue;
        total.peakKib += fieldOf(it.value(), "VmHWM:");
        total.pssKib +=
            fieldOf(read(QStringLiteral("/proc/%1/smaps_rollup").arg(it.key())), "Pss:");
        ++total.processes;
    }
    return total;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void screenshot(const QString &folder, QWidget *window, const char *name)
{
    if (folder.isEmpty())
        return;
    QTest::qWait(300);
    window->screen()->grabWindow(window->winId()).save(QDir(folder).filePath(name));
}

} // namespace

int main(int argc, char *argv[])
{
    const qint64 launched = qEnvironmentVariable("BENCH_LAUNCH_NS").toLongLong();
    Startup::prepare();
    QApplication app(argc, argv);
    const QString shots = app.arguments().value(1);

    Startup startup;
    startup.run();
    TForm1 *form = startup.mainWindow();
    if (!QTest::qWaitForWindowExposed(form, 10000))
        qFatal("the main window did not appear");
    const double startupMs = launched > 0 ? (nowNs() - launched) / 1e6 : -1;
    screenshot(shots, form, "welcome.png");
    // A respondent reads the welcome screen before choosing; the program uses that time.
    QTest::qWait(3000);

    const auto child = [form](const char *name) {
        auto *widget = form->findChild<QWidget *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    };
    click(child("RadioButton1"));
    click(child("RadioButton3"));
    click(child("Panel8"));
    screenshot(shots, form, "questionnaire.png");

    // A pair counts as shown when both choice panels have painted their new names.
    QList<double> pairMs;
    QWidget *left = child("Panel5");
    QWidget *right = child("Panel6");
    for (int i = 0; i < 41; ++i) {
        PaintWatch leftPaint, rightPaint;
        left->installEventFilter(&leftPaint);
        right->installEventFilter(&rightPaint);
        QElapsedTimer timer;
        timer.start();
        click(i % 3 == 1 ? right : left);
        while (!leftPaint.painted || !rightPaint.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            5);
        pairMs << timer.nsecsElapsed() / 1e6;
        left->removeEventFilter(&leftPaint);
        right->removeEventFilter(&rightPaint);
    }
    click(left);
    screenshot(shots, form, "end.png");

    QElapsedTimer results;
    results.start();
    click(child("Panel9")); // returns once both pages have loaded
    const double resultsMs = results.nsecsElapsed() / 1e6;
    screenshot(shots, form, "results.png");
    if (!shots.isEmpty()) {
        static_cast<QTabWidget *>(child("PageControl1"))->setCurrentIndex(1);
        screenshot(shots, form, "professions.png");
    }

    const Memory used = memory();
    std::sort(pairMs.begin(), pairMs.end());
    std::printf("{\"startup_ms\": %.1f, \"pair_ms_median\": %.2f, \"pair_ms_max\": %.2f, "
                "\"results_ms\": %.1f, \"peak_kib\": %lld, \"pss_kib\": %lld, \"processes\": %d}\n",
                startupMs, pairMs.at(pairMs.size() / 2), pairMs.last(), resultsMs, used.peakKib,
                used.pssKib, used.processes);
    return 0;
}
