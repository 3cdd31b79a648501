#include "reports/answerfile.h"

#include "coretest.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray linesOf(const PairList &pairs)
{
    return qtBytes(answerLines(pairs));
}

PairList bank()
{
    PairList pairs;
    eestimees(pairs);
    return pairs;
}

// Answers from a string of 42 'A'/'B'.
PairList answered(const QByteArray &sides)
{
    PairList pairs = bank();
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i].choice = sides.at(qsizetype(i)) == 'B' ? 1 : 0;
    return pairs;
}

QByteArray alternating()
{
    QByteArray sides;
    for (int i = 0; i < 42; ++i)
        sides += (i % 3 == 1) ? 'B' : 'A';
    return sides;
}

// A valid file with one line replaced (1-based); an empty replacement drops the line.
QByteArray withLine(int number, const QByteArray &line)
{
    QList<QByteArray> lines = linesOf(answered(alternating())).split('\n');
    lines.removeLast();
    if (line.isNull())
        lines.removeAt(number - 1);
    else
        lines[number - 1] = line + '\r';
    return lines.join('\n') + '\n';
}

} // namespace

class tst_answerfile : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void wholeFile();
    void readsBack_data();
    void readsBack();
    void rejects_data();
    void rejects();
    void russianTexts_data();
    void russianTexts();
};

void tst_answerfile::lines_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<char>("side");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("pair 1, A") << 1 << 'A' << QByteArray("1,1,\r\n");
    QTest::newRow("pair 2, B") << 2 << 'B' << QByteArray("2,,3\r\n");
    QTest::newRow("pair 42, B") << 42 << 'B' << QByteArray("42,,3\r\n");
    QTest::newRow("pair 42, A") << 42 << 'A' << QByteArray("42,6,\r\n");
}

void tst_answerfile::lines()
{
    QFETCH(int, pair);
    QFETCH(char, side);
    QFETCH(QByteArray, line);
    QByteArray sides(42, 'A');
    sides[pair - 1] = side;
    const QList<QByteArray> all = linesOf(answered(sides)).split('\n');
    QCOMPARE(all.at(pair - 1) + '\n', line);
}

void tst_answerfile::wholeFile()
{
    for (const auto &builder : {eestimees, eestinaine, venemees, venenaine}) {
        PairList pairs;
        builder(pairs);
        for (std::size_t i = 0; i < pairs.size(); ++i)
            pairs[i].choice = int(i % 2);
        const QByteArray file = linesOf(pairs);
        QCOMPARE(file.count("\r\n"), 42);
        QCOMPARE(file.count('\n'), 42);
        QVERIFY(file.endsWith("\r\n"));
        for (const QByteArray &line : file.split('\n').mid(0, 42)) {
            QCOMPARE(line.count(','), 2);
            for (char c : line)
                QVERIFY(std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == '\r');
        }
        // Every variant numbers its types alike, so the same answers make the same lines.
        QVERIFY(file.startsWith("1,1,\r\n2,,3\r\n"));
        QVERIFY(file.endsWith("\r\n42,,3\r\n"));
    }
}

void tst_answerfile::readsBack_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray crlf = linesOf(answered(alternating()));
    QTest::newRow("as written") << crlf;
    QTest::newRow("LF only") << QByteArray(crlf).replace("\r\n", "\n");
    QTest::newRow("no final line end") << crlf.chopped(2);
    // An editor may add blank lines at the end.
    QTest::newRow("blank line at end") << crlf + "\r\n";
    QTest::newRow("several blank lines") << crlf + "\r\n\r\n\r\n";
    QTest::newRow("LF only, blank lines") << QByteArray(crlf).replace("\r\n", "\n") + "\n\n";
    QTest::newRow("blanks and tabs") << crlf + " \t\r\n\t\n  ";
    QTest::newRow("no final line end, blank line") << crlf.chopped(2) + "\n\n";
}

void tst_answerfile::readsBack()
{
    QFETCH(QByteArray, data);
    const AnswerFile file = parseAnswers(coreBytes(data), bank());
    QVERIFY2(file.ok(), answerFaultText(file, Language::Estonian).c_str());
    QCOMPARE(file.errorLine, 0);
    const PairList expected = answered(alternating());
    QCOMPARE(file.pairs.size(), 42u);
    for (qsizetype i = 0; i < 42; ++i) {
        QCOMPARE(file.pairs[i].choice, expected[i].choice);
        QCOMPARE(file.pairs[i].namea, expected[i].namea);
    }
}

void tst_answerfile::rejects_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("line");
    QTest::addColumn<AnswerFault>("fault");
    QTest::addColumn<QString>("estonian");
    const QByteArray good = linesOf(answered(alternating()));
    const auto notALine = u"ei ole kujul number,tüüp,tüüp"_s;
    QTest::newRow("empty") << QByteArray() << 1 << AnswerFault::TooFewLines << u"fail on tühi"_s;
    QTest::newRow("41 lines") << withLine(42, QByteArray()) << 42 << AnswerFault::TooFewLines
                              << u"fail lõpeb 41 rea järel, vaja on 42"_s;
    QTest::newRow("43 lines") << good + "43,1,\r\n"
                              << 43 << AnswerFault::TooManyLines << u"rohkem kui 42 rida"_s;
    QTest::newRow("blank line, then an answer")
        << good + "\r\n43,1,\r\n"
        << 43 << AnswerFault::TooManyLines << u"rohkem kui 42 rida"_s;
    QTest::newRow("41 lines and a blank line")
        << withLine(42, QByteArray()) + "\r\n"
        << 42 << AnswerFault::TooFewLines << u"fail lõpeb 41 rea järel, vaja on 42"_s;
    QTest::newRow("blank at the end of the last answer") << good.chopped(2) + " \r\n"
                                                         << 42 << AnswerFault::NotALine << notALine;
    QTest::newRow("blank lines only")
        << QByteArray("\r\n \r\n") << 1 << AnswerFault::TooFewLines << u"fail on tühi"_s;
    QTest::newRow("blank line inside") << withLine(5, "") << 5 << AnswerFault::NotALine << notALine;
    QTest::newRow("one comma") << withLine(3, "3,1") << 3 << AnswerFault::NotALine << notALine;
    QTest::newRow("three commas") << withLine(3, "3,1,,") << 3 << AnswerFault::NotALine << notALine;
    QTest::newRow("letter") << withLine(7, "7,x,") << 7 << AnswerFault::NotALine << notALine;
    QTest::newRow("blank in field")
        << withLine(7, "7, 2,") << 7 << AnswerFault::NotALine << notALine;
    QTest::newRow("sign") << withLine(7, "+7,2,") << 7 << AnswerFault::NotALine << notALine;
    QTest::newRow("leading zero") << withLine(7, "07,2,") << 7 << AnswerFault::NotALine << notALine;
    QTest::newRow("out of order") << withLine(9, "10,3,") << 9 << AnswerFault::WrongNumber
                                  << u"paari number on 10, aga siin peab olema 9"_s;
    QTest::newRow("both set") << withLine(4, "4,1,5") << 4 << AnswerFault::BothTypes
                              << u"märgitud on mõlemad tüübid, paari kohta käib üks vastus"_s;
    QTest::newRow("neither set") << withLine(4, "4,,") << 4 << AnswerFault::NoType
                                 << u"tüüp on märkimata, igal paaril peab olema vastus"_s;
    QTest::newRow("wrong type A") << withLine(6, "6,3,") << 6 << AnswerFault::WrongTypeA
                                  << u"tüüp 3 ei ole paari 6 tüüp A (2)"_s;
    QTest::newRow("A type in B column") << withLine(6, "6,,2") << 6 << AnswerFault::WrongTypeB
                                        << u"tüüp 2 ei ole paari 6 tüüp B (3)"_s;
    QTest::newRow("wrong type B") << withLine(42, "42,,6") << 42 << AnswerFault::WrongTypeB
                                  << u"tüüp 6 ei ole paari 42 tüüp B (3)"_s;
    QTest::newRow("type 9") << withLine(1, "1,9,") << 1 << AnswerFault::WrongTypeA
                            << u"tüüp 9 ei ole paari 1 tüüp A (1)"_s;
    QTest::newRow("lone CR ends nothing")
        << QByteArray(good).replace("\r\n", "\r") << 1 << AnswerFault::NotALine << notALine;
}

void tst_answerfile::rejects()
{
    QFETCH(QByteArray, data);
    QFETCH(int, line);
    QFETCH(AnswerFault, fault);
    QFETCH(QString, estonian);
    const AnswerFile file = parseAnswers(coreBytes(data), bank());
    QVERIFY(!file.ok());
    QCOMPARE(int(file.fault), int(fault));
    QCOMPARE(file.errorLine, line);
    QCOMPARE(qt(answerFaultText(file, Language::Estonian)), estonian);
    QVERIFY(file.pairs.empty());
}

void tst_answerfile::russianTexts_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("russian");
    const QByteArray good = linesOf(answered(alternating()));
    const auto first = [&good](int lines) {
        qsizetype end = 0;
        for (int i = 0; i < lines; ++i)
            end = good.indexOf('\n', end) + 1;
        return good.left(end);
    };
    QTest::newRow("empty") << QByteArray() << u"файл пуст"_s;
    // The genitive after a number: one for 1, 21, 31, 41, the plural otherwise, 11 too.
    QTest::newRow("1 line") << first(1) << u"файл заканчивается после 1 строки, а нужно 42"_s;
    QTest::newRow("11 lines") << first(11) << u"файл заканчивается после 11 строк, а нужно 42"_s;
    QTest::newRow("40 lines") << first(40) << u"файл заканчивается после 40 строк, а нужно 42"_s;
    QTest::newRow("41 lines") << first(41) << u"файл заканчивается после 41 строки, а нужно 42"_s;
    QTest::newRow("43 lines") << good + "43,1,\r\n" << u"больше 42 строк"_s;
    QTest::newRow("not a line") << withLine(3, "3;1;") << u"не в формате номер,тип,тип"_s;
    QTest::newRow("out of order") << withLine(9, "10,3,")
                                  << u"номер пары 10, а здесь должен быть 9"_s;
    QTest::newRow("both set") << withLine(4, "4,1,5")
                              << u"указаны оба типа, а на пару нужен один ответ"_s;
    QTest::newRow("neither set") << withLine(4, "4,,")
                                 << u"тип не указан, а на каждую пару нужен ответ"_s;
    QTest::newRow("wrong type A") << withLine(6, "6,3,")
                                  << u"тип 3 не совпадает с типом A пары 6 (2)"_s;
    QTest::newRow("wrong type B") << withLine(6, "6,,2")
                                  << u"тип 2 не совпадает с типом B пары 6 (3)"_s;
}

void tst_answerfile::russianTexts()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, russian);
    const AnswerFile file = parseAnswers(coreBytes(data), bank());
    QVERIFY(!file.ok());
    QCOMPARE(qt(answerFaultText(file, Language::Russian)), russian);
}

QTEST_APPLESS_MAIN(tst_answerfile)
#include "tst_answerfile.moc"
