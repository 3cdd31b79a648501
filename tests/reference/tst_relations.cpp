#include "reference/relations.h"

#include "coretest.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_relations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { loadrelations(m_relations); }
    void tableShape();
    void listForms();
    void lookup_data();
    void lookup();
    void lastEntryWins();
    void matching_data();
    void matching();

private:
    RelationList m_relations;
};

namespace {

int letterRank(QChar c)
{
    return int(QStringView(u"AEIKPS").indexOf(c));
}

bool codeBefore(const QString &a, const QString &b)
{
    for (int i = 0; i < 3; ++i)
        if (letterRank(a[i]) != letterRank(b[i]))
            return letterRank(a[i]) < letterRank(b[i]);
    return false;
}

} // namespace

void tst_relations::tableShape()
{
    QCOMPARE(m_relations.size(), 110u);
    const QRegularExpression code(u"^(?!.*(.).*\\1)[AEIKPS]{3}$"_s);
    for (std::size_t i = 0; i < m_relations.size(); ++i) {
        QVERIFY2(code.match(qt(m_relations[i].code)).hasMatch(),
                 qPrintable(qt(m_relations[i].code)));
        if (i > 0)
            QVERIFY2(codeBefore(qt(m_relations[i - 1].code), qt(m_relations[i].code)),
                     qPrintable(qt(m_relations[i].code)));
    }
    QCOMPARE(m_relations.front().code, "AEI");
    QCOMPARE(m_relations.back().code, "SPK");
}

void tst_relations::listForms()
{
    const QRegularExpression items(u"^[AEIKPS]{3}(,[AEIKPS]{3}){0,5}$"_s);
    QStringList oneLetter;
    QStringList namesItself;
    for (const relation &entry : m_relations) {
        if (qt(entry.related).size() == 1) {
            oneLetter << qt(entry.code);
            QVERIFY(qt(entry.code).contains(u'A') && qt(entry.code).contains(u'K'));
            continue;
        }
        QVERIFY2(items.match(qt(entry.related)).hasMatch(), qPrintable(qt(entry.related)));
        QVERIFY(qt(entry.related).size() <= 23);
        if (qt(entry.related).split(u',').contains(qt(entry.code)))
            namesItself << qt(entry.code);
    }
    QCOMPARE(oneLetter, QStringList({u"AKP"_s, u"IAK"_s, u"KAE"_s, u"KAI"_s, u"KAP"_s, u"KEA"_s,
                                     u"KIA"_s, u"KPA"_s, u"PAK"_s, u"PKA"_s}));
    QCOMPARE(namesItself, QStringList{u"KSI"_s});
}

void tst_relations::lookup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("related");
    QTest::newRow("first") << u"AEI"_s << u"AIE,EAI,EIA"_s;
    QTest::newRow("last") << u"SPK"_s << u"PSK"_s;
    QTest::newRow("six items") << u"SAP"_s << u"ASP,APS,PAS,SAI,SAE,SAK"_s;
    QTest::newRow("one letter") << u"IAK"_s << u"I"_s;
    QTest::newRow("names itself") << u"KSI"_s << u"KIS,KSI,KSE"_s;
    QTest::newRow("KPI") << u"KPI"_s << u"PKI,KPS"_s;
    for (const char *code : {"AES", "IPK", "PEI", "PES", "PIE", "PKI", "PKS", "PSE", "PSI", "PSK"})
        QTest::addRow("no entry %s", code) << QString::fromLatin1(code) << QString();
    QTest::newRow("letters in digit form") << u"412"_s << QString();
    QTest::newRow("lower case") << u"aei"_s << QString();
}

void tst_relations::lookup()
{
    QFETCH(QString, code);
    QFETCH(QString, related);
    QCOMPARE(qt(relatedCodes(m_relations, core(code))), related);
}

void tst_relations::lastEntryWins()
{
    RelationList twice = m_relations;
    loadrelations(twice);
    QCOMPARE(twice.size(), 220u);
    QCOMPARE(relatedCodes(twice, "AEI"), "AIE,EAI,EIA");

    RelationList changed = m_relations;
    addrel(changed, "AEI", "SPK");
    QCOMPARE(relatedCodes(changed, "AEI"), "SPK");
}

void tst_relations::matching_data()
{
    QTest::addColumn<QString>("related");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("listed");
    QTest::newRow("first item") << u"PKI,KPS"_s << u"PKI"_s << true;
    QTest::newRow("last item") << u"PKI,KPS"_s << u"KPS"_s << true;
    QTest::newRow("not listed") << u"PKI,KPS"_s << u"KPI"_s << false;
    QTest::newRow("one letter, same first") << u"K"_s << u"KPA"_s << true;
    QTest::newRow("one letter, K elsewhere") << u"K"_s << u"PKI"_s << false;
    QTest::newRow("empty list") << QString() << u"AEI"_s << false;
}

void tst_relations::matching()
{
    QFETCH(QString, related);
    QFETCH(QString, code);
    QFETCH(bool, listed);
    QCOMPARE(listsCode(core(related), core(code)), listed);
}

QTEST_APPLESS_MAIN(tst_relations)
#include "tst_relations.moc"
