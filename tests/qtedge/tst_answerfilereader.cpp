#include "qtedge/answerfilereader.h"

#include "coretest.h"
#include "watchdog.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Fault = AnswerFileReader::Fault;

// Answers of the Estonian list, one side per pair from a repeated pattern of '0' and '1'.
PairList answered(const QByteArray &pattern)
{
    PairList pairs;
    buildVariant(pairs, Language::Estonian, Sex::Man);
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i].choice = pattern[qsizetype(i) % pattern.size()] - '0';
    return pairs;
}

// By the path's bytes: Qt's file names would not keep one that is not UTF-8.
bool writeBytes(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

} // namespace

class tst_answerfilereader : public QObject {
    Q_OBJECT

private slots:
    void readsAnswers_data();
    void readsAnswers();
    void refuses_data();
    void refuses();
    void reasonInTheReadersLanguage();
};

void tst_answerfilereader::readsAnswers_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("linkTo"); // empty: name is the file itself
    QTest::addColumn<QByteArray>("extra");  // after the answers
    QTest::newRow("plain file") << QByteArray("mari.txt") << QByteArray() << QByteArray();
    QTest::newRow("symbolic link to a file")
        << QByteArray("link.txt") << QByteArray("mari.txt") << QByteArray();
    // Latin-1, as an old USB stick or a Windows share may name it.
    QTest::newRow("name not UTF-8") << QByteArray("J\xfcri.txt") << QByteArray() << QByteArray();
    QTest::newRow("blank lines an editor added")
        << QByteArray("mari.txt") << QByteArray() << QByteArray("\r\n\r\n");
}

// The answers, and when the file was saved.
void tst_answerfilereader::readsAnswers()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, linkTo);
    QFETCH(QByteArray, extra);
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    const PairList pairs = answered("011");
    const QByteArray file = folder + (linkTo.isEmpty() ? name : linkTo);
    // QTemporaryDir cannot remove a name that is not UTF-8.
    const auto remove = qScopeGuard([&] {
        ::unlink((folder + name).constData());
        ::unlink(file.constData());
    });
    QVERIFY(writeBytes(file, qtBytes(answerLines(pairs)) + extra));
    const timespec times[2] = {{1'700'000'000, 250'000'000}, {1'700'000'000, 250'000'000}};
    QCOMPARE(::utimensat(AT_FDCWD, file.constData(), times, 0), 0);
    if (!linkTo.isEmpty())
        QCOMPARE(::symlink(linkTo.constData(), (folder + name).constData()), 0);

    const AnswerFileReader::Result read = AnswerFileReader(Language::Estonian).read(folder + name);
    QCOMPARE(int(read.fault), int(Fault::None));
    QVERIFY(read.ok());
    QCOMPARE(read.answers.pairs.size(), pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i)
        QCOMPARE(read.answers.pairs[i].choice, pairs[i].choice);
    QCOMPARE(read.modified.toMSecsSinceEpoch(), 1'700'000'000'250LL);
}

void tst_answerfilereader::refuses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<int>("errorLine");
    QTest::newRow("missing") << u"missing"_s << Fault::CannotRead << ENOENT << 0;
    QTest::newRow("broken link") << u"broken link"_s << Fault::CannotRead << ENOENT << 0;
    // Nothing writes to it: opening it must not wait for a writer.
    QTest::newRow("FIFO") << u"fifo"_s << Fault::NotRegularFile << 0 << 0;
    QTest::newRow("device node") << u"device"_s << Fault::NotRegularFile << 0 << 0;
    QTest::newRow("folder") << u"folder"_s << Fault::IsFolder << 0 << 0;
    QTest::newRow("link to a folder") << u"folder link"_s << Fault::IsFolder << 0 << 0;
    QTest::newRow("one byte too large") << u"too large"_s << Fault::TooLarge << 0 << 0;
    // At the limit it is read whole, and its lines say what is wrong.
    QTest::newRow("at the limit") << u"at the limit"_s << Fault::NotAnswerFile << 0 << 1;
    QTest::newRow("41 lines") << u"41 lines"_s << Fault::NotAnswerFile << 0 << 42;
}

void tst_answerfilereader::refuses()
{
    QFETCH(QString, kind);
    QFETCH(Fault, fault);
    QFETCH(int, errorCode);
    QFETCH(int, errorLine);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(u"vastused.txt"_s));
    const QByteArray good = qtBytes(answerLines(answered("0")));
    if (kind == u"broken link") {
        QCOMPARE(::symlink("nowhere.txt", path.constData()), 0);
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else if (kind == u"device") {
        // The same device as /dev/zero, which never ends.
        if (::mknod(path.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
            QSKIP(qPrintable(u"mknod needs root: "_s + QString::fromLocal8Bit(strerror(errno))));
    } else if (kind == u"folder") {
        QCOMPARE(::mkdir(path.constData(), 0700), 0);
    } else if (kind == u"folder link") {
        QCOMPARE(::symlink(QFile::encodeName(dir.path()).constData(), path.constData()), 0);
    } else if (kind == u"too large") {
        QVERIFY(writeBytes(path, QByteArray(maxAnswerFileSize + 1, '1')));
    } else if (kind == u"at the limit") {
        QVERIFY(writeBytes(path, QByteArray(maxAnswerFileSize, '1')));
    } else if (kind == u"41 lines") {
        QVERIFY(writeBytes(path, good.left(good.lastIndexOf("42,"))));
    }

    const AnswerFileReader reader(Language::Estonian);
    AnswerFileReader::Result read;
    {
        const Watchdog watchdog(5000, "reading an answer file blocked");
        read = reader.read(path);
    }
    QCOMPARE(int(read.fault), int(fault));
    QCOMPARE(read.errorCode, errorCode);
    QCOMPARE(read.answers.errorLine, errorLine);
    QVERIFY(read.answers.pairs.empty());
    QVERIFY(!read.ok());
    if (fault != Fault::NotAnswerFile)
        QVERIFY(read.data.isEmpty());
}

void tst_answerfilereader::reasonInTheReadersLanguage()
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(u"vastused.txt"_s));
    QVERIFY(writeBytes(path, "1,1,\r\n2;1;\r\n"));
    const AnswerFileReader estonian(Language::Estonian);
    const AnswerFileReader russian(Language::Russian);
    const AnswerFileReader::Result et = estonian.read(path);
    const AnswerFileReader::Result ru = russian.read(path);
    QCOMPARE(et.answers.errorLine, 2);
    QCOMPARE(ru.answers.errorLine, 2);
    QCOMPARE(estonian.reason(et.answers), u"ei ole kujul number,tüüp,tüüp"_s);
    QCOMPARE(russian.reason(ru.answers), u"не в формате номер,тип,тип"_s);
}

QTEST_APPLESS_MAIN(tst_answerfilereader)
#include "tst_answerfilereader.moc"
