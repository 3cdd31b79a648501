#include "reports/codepage.h"

#include "coretest.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_codepage : public QObject {
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void encodeMalformed_data();
    void encodeMalformed();
    void roundTripsEveryDefinedByte_data();
    void roundTripsEveryDefinedByte();
};

void tst_codepage::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CodePage>("codePage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << u"<b>p11</b>"_s << CodePage::Windows1257 << QByteArray("<b>p11</b>");
    QTest::newRow("estonian letters") << u"äõöüÄÕÖÜšž"_s << CodePage::Windows1257
                                      << QByteArray("\xE4\xF5\xF6\xFC\xC4\xD5\xD6\xDC\xF0\xFE");
    QTest::newRow("russian letters")
        << u"АЯаяЁё"_s << CodePage::Windows1251 << QByteArray("\xC0\xDF\xE0\xFF\xA8\xB8");
    QTest::newRow("cyrillic in baltic page")
        << u"пу"_s << CodePage::Windows1257 << QByteArray("&#1087;&#1091;");
    QTest::newRow("estonian õ in cyrillic page")
        << u"õ"_s << CodePage::Windows1251 << QByteArray("&#245;");
    QTest::newRow("outside the basic plane")
        << u"a😀"_s << CodePage::Windows1257 << QByteArray("a&#128512;");
    QTest::newRow("empty") << QString() << CodePage::Windows1251 << QByteArray();
}

// Text that is not UTF-8 cannot come from the program's own tables, but a page must not carry
// it through: each faulty byte stands for U+FFFD.
void tst_codepage::encodeMalformed_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lone continuation") << QByteArray("a\x80"
                                                     "b")
                                       << QByteArray("a&#65533;b");
    QTest::newRow("cut off at the end") << QByteArray("a\xC3") << QByteArray("a&#65533;");
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("&#65533;&#65533;");
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80")
                               << QByteArray("&#65533;&#65533;&#65533;");
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("\xF4\x90\x80\x80x") << QByteArray("&#65533;&#65533;&#65533;&#65533;x");
    QTest::newRow("broken then whole")
        << QByteArray("\xC3(\xC3\xA4") << QByteArray("&#65533;(\xE4");
}

void tst_codepage::encodeMalformed()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(qtBytes(toPageBytes(coreBytes(text), CodePage::Windows1257)), bytes);
}

void tst_codepage::encode()
{
    QFETCH(QString, text);
    QFETCH(CodePage, codePage);
    QFETCH(QByteArray, bytes);
    QCOMPARE(qtBytes(toPageBytes(core(text), codePage)), bytes);
}

void tst_codepage::roundTripsEveryDefinedByte_data()
{
    QTest::addColumn<CodePage>("codePage");
    QTest::addColumn<int>("undefined");
    QTest::newRow("1257") << CodePage::Windows1257 << 12;
    QTest::newRow("1251") << CodePage::Windows1251 << 1;
}

void tst_codepage::roundTripsEveryDefinedByte()
{
    QFETCH(CodePage, codePage);
    QFETCH(int, undefined);
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = qt(fromPageBytes(coreBytes(all), codePage));
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.count(QChar::ReplacementCharacter), undefined);
    QByteArray defined;
    for (int b = 0; b < 256; ++b)
        if (text[b] != QChar::ReplacementCharacter)
            defined += char(b);
    QCOMPARE(qtBytes(toPageBytes(fromPageBytes(coreBytes(defined), codePage), codePage)), defined);
}

QTEST_APPLESS_MAIN(tst_codepage)
#include "tst_codepage.moc"
