// One whole run of the program on an X display, timed by what reaches the screen: start-up to
// the main window on screen, each choice click to the next pair on screen, the results click to
// the results page on screen and the program taking input again, and a click on the second tab
// to the professions page on screen. Memory is that of the program and the browser's helper
// processes, with shared pages split between them (PSS). Prints one JSON line.
//
// "On screen" is read back from the X server: a frame counts once the screen's pixels in the
// window show it. The server handles requests in order, so the read-back sees every frame the
// program has sent before it.
//
// BENCH_LAUNCH_NS: the launch time (nanoseconds since the epoch) taken by the script that
// started this process, so that start-up includes loading the program.

#include "app/startup.h"
#include "ui/form1.h"
#include "ui/programsetup.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

qint64 nowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000000;
}

// The screen's pixels under a widget.
QImage onScreen(QWidget *widget)
{
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return widget->screen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the widget would draw now.
QImage drawn(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool holdsColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xffffff) == (colour & 0xffffff))
                return true;
    }
    return false;
}

// Handles events until the screen shows what seen() wants; milliseconds since timer's start.
double waitForScreen(const QElapsedTimer &timer, const std::function<bool()> &seen)
{
    while (!seen()) {
        if (timer.elapsed() > 20000)
            qFatal("the screen did not change");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return timer.nsecsElapsed() / 1e6;
}

// Handles events and reads the screen under the widget back after each pass until it has held
// still for a while; then the milliseconds (since timer's start) of the first read-back that
// shows what the widget draws. Drawing the widget for the comparison happens afterwards, so
// that it does not delay what is measured.
double timeToScreen(const QElapsedTimer &timer, QWidget *widget)
{
    QList<std::pair<double, size_t>> seen; // time, hash of the pixels
    QElapsedTimer still;
    still.start();
    while (seen.isEmpty() || still.elapsed() < 150) {
        if (timer.elapsed() > 20000)
            qFatal("the screen did not settle");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const QImage image = onScreen(widget);
        const size_t hash = qHashBits(image.constBits(), size_t(image.sizeInBytes()));
        if (seen.isEmpty() || seen.last().second != hash)
            still.start();
        seen.append({timer.nsecsElapsed() / 1e6, hash});
    }
    const QImage expected = drawn(widget);
    const size_t hash = qHashBits(expected.constBits(), size_t(expected.sizeInBytes()));
    for (const auto &[ms, seenHash] : seen)
        if (seenHash == hash)
            return ms;
    qFatal("the screen does not show what the window draws");
}

// Memory of this process and all its descendants (the browser's helper processes), in KiB.
struct Memory {
    qint64 pssKib = 0;    // now, shared pages split between the processes
    qint64 uniqueKib = 0; // now, each physical page the processes map counted once
    qint64 peakKib = 0;   // the sum of each process's peak resident size
    int processes = 0;
};

// Adds the physical pages a process has resident to pages, by their frame numbers (readable as
// root): a library's pages count once however many processes map them, and what other
// programs share with the tree does not lower the figure as it lowers PSS.
void addResidentFrames(qint64 pid, std::unordered_set<quint64> &pages)
{
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    const int pagemap =
        ::open(QStringLiteral("/proc/%1/pagemap").arg(pid).toLatin1().constData(), O_RDONLY);
    if (pagemap < 0)
        return;
    if (!smaps.open(QIODevice::ReadOnly)) {
        ::close(pagemap);
        return;
    }
    const qint64 pageSize = 4096;
    quint64 from = 0;
    quint64 to = 0;
    // Read to the end by lines: a file of /proc reports no size, so atEnd() would hold at once.
    for (QByteArray line = smaps.readLine(); !line.isEmpty(); line = smaps.readLine()) {
        if (!line.isEmpty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.contains('-')) {
            const QList<QByteArray> range = line.left(line.indexOf(' ')).split('-');
            from = range.value(0).toULongLong(nullptr, 16);
            to = range.value(1).toULongLong(nullptr, 16);
            continue;
        }
        // Only ranges with resident pages are read: the engine reserves gigabytes it never
        // touches.
        if (!line.startsWith("Rss:") || line.mid(4).simplified().split(' ').value(0) == "0")
            continue;
        std::vector<quint64> entries((to - from) / pageSize);
        const ssize_t bytes =
            ::pread(pagemap, entries.data(), entries.size() * 8, off_t(from / pageSize * 8));
        for (ssize_t i = 0; i < bytes / 8; ++i)
            if (entries[size_t(i)] >> 63) // present
                pages.insert(entries[size_t(i)] & ((quint64(1) << 55) - 1));
    }
    ::close(pagemap);
}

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
    std::unordered_set<quint64> pages;
    for (auto it = statusOf.cbegin(); it != statusOf.cend(); ++it) {
        qint64 pid = it.key();
        while (pid > 1 && pid != self)
            pid = fieldOf(statusOf.value(pid), "PPid:");
        if (pid != self)
            continue;
        total.peakKib += fieldOf(it.value(), "VmHWM:");
        total.pssKib +=
            fieldOf(read(QStringLiteral("/proc/%1/smaps_rollup").arg(it.key())), "Pss:");
        addResidentFrames(it.key(), pages);
        ++total.processes;
    }
    total.uniqueKib = qint64(pages.size()) * 4;
    return total;
}

void click(QWidget *widget, QPoint at = {})
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, at.isNull() ? widget->rect().center() : at));
}

QString list(const QList<double> &values)
{
    QStringList text;
    for (double value : values)
        text << QString::number(value, 'f', 2);
    return text.join(QLatin1String(", "));
}

} // namespace

int main(int argc, char *argv[])
{
    const qint64 launched = qEnvironmentVariable("BENCH_LAUNCH_NS").toLongLong();
    prepareProgram();
    QApplication app(argc, argv);

    Startup startup;
    startup.run();
    TForm1 *form = startup.mainWindow();
    QElapsedTimer sinceShow;
    sinceShow.start();
    const qint64 shownNs = nowNs();
    // The whole window on screen as the program draws it.
    const double startupMs =
        launched > 0 ? (shownNs - launched) / 1e6 + timeToScreen(sinceShow, form) : -1;
    qint64 peakPss = 0;
    qint64 peakUnique = 0;
    const auto sample = [&peakPss, &peakUnique] {
        const Memory now = memory();
        peakPss = std::max(peakPss, now.pssKib);
        peakUnique = std::max(peakUnique, now.uniqueKib);
        return now;
    };
    sample();

    // A respondent reads the welcome screen before choosing.
    QTest::qWait(3000);
    const Memory idle = sample();

    const auto child = [form](const char *name) {
        auto *widget = form->findChild<QWidget *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    };
    click(child("RadioButton1"));
    click(child("RadioButton3"));
    click(child("Panel8"));
    QWidget *choices = child("Panel4");
    QElapsedTimer settle;
    settle.start();
    timeToScreen(settle, choices);

    // A pair is on screen when the screen under the choice panels shows its names. QTest keeps
    // its clicks apart in time, so none of them makes a double click.
    QList<double> pairMs;
    QWidget *left = child("Panel5");
    QWidget *right = child("Panel6");
    for (int i = 0; i < 41; ++i) {
        QElapsedTimer timer;
        timer.start();
        click(i % 3 == 1 ? right : left);
        pairMs << timeToScreen(timer, choices);
    }
    click(left);
    settle.start();
    timeToScreen(settle, choices);
    sample();

    // The results: the click returns once the program takes input again, both pages in place.
    QWidget *results = child("WebBrowser1");
    QElapsedTimer sinceResultsClick;
    double resultsPageMs = -1;
    QTimer poll;
    // Three narrow strips down the view: cheap to read back, and any highlighted row crosses
    // them.
    const auto resultsShown = [results] {
        for (int x : {results->width() / 4, results->width() / 2, results->width() * 3 / 4}) {
            const QPoint at = results->mapToGlobal(QPoint(x, 0));
            const QImage strip =
                results->screen()->grabWindow(0, at.x(), at.y(), 4, results->height()).toImage();
            if (holdsColour(strip.convertToFormat(QImage::Format_RGB32), qRgb(255, 209, 87)))
                return true;
        }
        return false;
    };
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (resultsPageMs < 0 && results->isVisible() && resultsShown())
            resultsPageMs = sinceResultsClick.nsecsElapsed() / 1e6;
    });
    poll.start(2);
    sinceResultsClick.start();
    click(child("Panel9"));
    const double inputAgainMs = sinceResultsClick.nsecsElapsed() / 1e6;
    if (resultsPageMs < 0)
        resultsPageMs = waitForScreen(sinceResultsClick, resultsShown);
    poll.stop();
    const Memory afterResults = sample();

    // The second tab: its page on screen, text drawn (not the blank page).
    auto *tabs = static_cast<QTabWidget *>(child("PageControl1"));
    QWidget *professions = child("EmbeddedWB1");
    QElapsedTimer sinceTabClick;
    sinceTabClick.start();
    click(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
    const double professionsMs = waitForScreen(sinceTabClick, [professions] {
        return professions->isVisible() && holdsColour(onScreen(professions), qRgb(0, 0, 0));
    });
    const Memory end = sample();

    std::sort(pairMs.begin(), pairMs.end());
    std::printf("{\"startup_ms\": %.1f, \"show_called_ms\": %.1f, \"pair_ms\": [%s], "
                "\"results_page_ms\": %.1f, "
                "\"input_again_ms\": %.1f, \"professions_ms\": %.1f, \"idle_pss_kib\": %lld, "
                "\"results_pss_kib\": %lld, \"peak_pss_kib\": %lld, \"peak_rss_sum_kib\": %lld, "
                "\"idle_unique_kib\": %lld, \"results_unique_kib\": %lld, "
                "\"peak_unique_kib\": %lld, \"processes\": %d}\n",
                startupMs, launched > 0 ? (shownNs - launched) / 1e6 : -1.0,
                qPrintable(list(pairMs)), resultsPageMs, inputAgainMs, professionsMs, idle.pssKib,
                afterResults.pssKib, peakPss, end.peakKib, idle.uniqueKib, afterResults.uniqueKib,
                peakUnique, end.processes);
    std::fflush(stdout);
    return 0;
}
