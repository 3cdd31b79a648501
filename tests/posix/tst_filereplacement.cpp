#include "posix/filereplacement.h"

#include "filesizelimit.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(FileReplacement::Permissions)

namespace {

mode_t modeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777
                                                                     : mode_t(-1);
}

ino_t inodeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

mode_t umaskNow()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Everything in a folder, hidden names too.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

} // namespace

class tst_filereplacement : public QObject {
    Q_OBJECT

private slots:
    void commitReplaces_data();
    void commitReplaces();
    void failureLeavesNothingAside_data();
    void failureLeavesNothingAside();
    void setAllOrNone_data();
    void setAllOrNone();
};

void tst_filereplacement::commitReplaces_data()
{
    QTest::addColumn<FileReplacement::Permissions>("permissions");
    QTest::addColumn<int>("earlierMode");  // -1: no earlier file
    QTest::addColumn<int>("expectedMode"); // -1: a new file's under the umask

    using P = FileReplacement::Permissions;
    QTest::newRow("new name") << P::New << -1 << -1;
    QTest::newRow("new name, earlier's wanted") << P::Earlier << -1 << -1;
    QTest::newRow("earlier's mode not kept") << P::New << 0600 << -1;
    QTest::newRow("earlier's mode kept") << P::Earlier << 0640 << 0640;
    QTest::newRow("earlier's odd mode kept") << P::Earlier << 0604 << 0604;
}

// The bytes in place, the permissions asked for, and nothing else in the folder; while it is
// written, the file aside lies hidden in the same folder, so that the rename cannot cross file
// systems.
void tst_filereplacement::commitReplaces()
{
    QFETCH(FileReplacement::Permissions, permissions);
    QFETCH(int, earlierMode);
    QFETCH(int, expectedMode);
    const mode_t newMode = 0666 & ~umaskNow();
    if (newMode == 0600)
        QSKIP("under this umask a new file's mode is mkstemp's own");
    QTemporaryDir dir;
    const QString path = dir.filePath(u"vastused.txt"_s);
    if (earlierMode >= 0) {
        QVERIFY(writeFile(path, QByteArray(3000, 'x')));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(earlierMode)) == 0);
    }

    FileReplacement file(QFile::encodeName(path).toStdString(), permissions);
    QCOMPARE(file.open(), 0);
    const QFileInfo aside(QString::fromStdString(file.asidePath()));
    QCOMPARE(aside.absolutePath(), QFileInfo(path).absolutePath());
    QVERIFY(aside.fileName().startsWith(u'.'));
    QVERIFY(aside.exists());
    QCOMPARE(file.write("first part, "), 0);
    QCOMPARE(file.write("second part"), 0);
    if (earlierMode >= 0)
        QCOMPARE(readFile(path), QByteArray(3000, 'x'));
    QCOMPARE(file.commit(), 0);

    QCOMPARE(readFile(path), QByteArray("first part, second part"));
    QCOMPARE(modeOf(path), expectedMode < 0 ? newMode : mode_t(expectedMode));
    QCOMPARE(entries(dir.path()), QStringList{u"vastused.txt"_s});
}

void tst_filereplacement::failureLeavesNothingAside_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("error");
    QTest::newRow("no such folder") << u"open"_s << ENOENT;
    QTest::newRow("disk full") << u"write"_s << EFBIG;
    QTest::newRow("rename onto a folder") << u"commit"_s << EISDIR;
    QTest::newRow("given up before commit") << u"drop"_s << 0;
    QTest::newRow("placed, then given up") << u"place"_s << 0;
}

// Whatever way it ends short of being committed, the earlier file stays whole and nothing is
// left beside it.
void tst_filereplacement::failureLeavesNothingAside()
{
    QFETCH(QString, how);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString earlier = dir.filePath(u"vastused.txt"_s);
    QVERIFY(writeFile(earlier, "earlier answers"));
    QString path = earlier;
    if (how == u"open"_s)
        path = dir.filePath(u"puudub/vastused.txt"_s);
    if (how == u"commit"_s) {
        path = dir.filePath(u"kaust"_s);
        QVERIFY(QDir(dir.path()).mkpath(u"kaust/sees"_s));
    }
    const QStringList before = entries(dir.path());

    {
        FileReplacement file(QFile::encodeName(path).toStdString());
        const int opened = file.open();
        if (how == u"open"_s) {
            QCOMPARE(opened, error);
        } else {
            QCOMPARE(opened, 0);
            QCOMPARE(entries(dir.path()).size(), before.size() + 1);
            if (how == u"write"_s) {
                const FileSizeLimit limit(64, SIG_IGN);
                QVERIFY(limit.ok());
                QCOMPARE(file.write(view(QByteArray(1000, 'y'))), error);
            } else {
                QCOMPARE(file.write(view(QByteArray(1000, 'y'))), 0);
            }
            if (how == u"commit"_s)
                QCOMPARE(file.commit(), error);
            if (how == u"place"_s) {
                QCOMPARE(file.place(), 0);
                QCOMPARE(readFile(path), QByteArray(1000, 'y'));
            }
        }
    }

    QCOMPARE(entries(dir.path()), before);
    QCOMPARE(readFile(earlier), QByteArray("earlier answers"));
    if (how == u"commit"_s)
        QCOMPARE(entries(path), QStringList{u"sees"_s});
}

void tst_filereplacement::setAllOrNone_data()
{
    QTest::addColumn<bool>("kept");
    QTest::newRow("all kept") << true;
    QTest::newRow("all put back") << false;
}

// A set of files placed one by one: kept, every file has its new bytes; put back, the earlier
// file has its own again and the new name is gone. Either way nothing is left aside. Run again
// where no two names can be exchanged, the same.
void tst_filereplacement::setAllOrNone()
{
    QFETCH(bool, kept);
    QTemporaryDir dir;
    const QString earlier = dir.filePath(u"tulemused.html"_s);
    const QString added = dir.filePath(u"ametid.html"_s);
    QVERIFY(writeFile(earlier, "earlier results"));
    QVERIFY(::chmod(QFile::encodeName(earlier).constData(), 0600) == 0);
    const ino_t earlierFile = inodeOf(earlier);

    {
        FileReplacement first(QFile::encodeName(earlier).toStdString());
        FileReplacement second(QFile::encodeName(added).toStdString());
        for (FileReplacement *file : {&first, &second}) {
            QCOMPARE(file->open(), 0);
            QCOMPARE(file->write(file == &first ? "new results" : "new professions"), 0);
            QCOMPARE(file->close(), 0);
        }
        QCOMPARE(first.place(), 0);
        QCOMPARE(second.place(), 0);
        QCOMPARE(readFile(earlier), QByteArray("new results"));
        QCOMPARE(readFile(added), QByteArray("new professions"));
        if (kept) {
            first.keep();
            second.keep();
        } else {
            first.putBack();
        }
        // The second is put back as it goes.
    }

    if (kept) {
        QCOMPARE(entries(dir.path()), QStringList({u"ametid.html"_s, u"tulemused.html"_s}));
        QCOMPARE(readFile(earlier), QByteArray("new results"));
        QCOMPARE(readFile(added), QByteArray("new professions"));
        return;
    }
    QCOMPARE(entries(dir.path()), QStringList{u"tulemused.html"_s});
    QCOMPARE(readFile(earlier), QByteArray("earlier results"));
    // The very file, not a copy: its permissions and links are as they were.
    QCOMPARE(inodeOf(earlier), earlierFile);
    QCOMPARE(modeOf(earlier), mode_t(0600));
}

QTEST_APPLESS_MAIN(tst_filereplacement)
#include "tst_filereplacement.moc"
