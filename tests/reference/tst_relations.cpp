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
    void everyEntry_data();
    void everyEntry();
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

// The published table, entry by entry in its order, written down apart from the program's.
const struct {
    const char *code;
    const char *related;
} publishedTable[] = {
    {"AEI", "AIE,EAI,EIA"},
    {"AEK", "AEP,AEI,AES"},
    {"AEP", "APE,EAP,EPA,AEI,AES,AEK"},
    {"AIE", "AEI,IEA"},
    {"AIK", "AIP,AIS,AIE"},
    {"AIP", "API,IPA,AIS,AIE"},
    {"AIS", "ASI,IAS,ISA"},
    {"AKE", "AEK,ASE,AES"},
    {"AKI", "ASE,AES"},
    {"AKP", "A"},
    {"AKS", "ASK,ASE,AES"},
    {"APE", "AEP,PAE,PEA"},
    {"API", "AIP,PAI,APS,APE"},
    {"APK", "API,IPA,AIS,AIE"},
    {"APS", "ASP,PAS"},
    {"ASE", "AES"},
    {"ASI", "AIS,SAI,SIA"},
    {"ASK", "AKS,SAK,SKA,ASP"},
    {"ASP", "APS,ASI,ASE,ASK"},
    {"EAI", "EIA,AEI"},
    {"EAK", "AEK,EAP,EAI,EAS"},
    {"EAP", "EPA,AEP,EAI,EAS"},
    {"EAS", "ESA"},
    {"EIA", "EAI,IEA,EIP,EIS,EIK"},
    {"EIK", "EKI,IEK,EIP,EIA,EIS"},
    {"EIP", "EPI"},
    {"EIS", "ESI"},
    {"EKA", "EKP,EKI,EKS"},
    {"EKI", "EIK,KEI,EKP,EKS"},
    {"EKP", "KEP,EKI,EKS"},
    {"EKS", "ESK"},
    {"EPA", "EAP,PEA,EPI,EPS"},
    {"EPI", "EIP"},
    {"EPK", "EKP,PEK,EPI,EPA,EPS"},
    {"EPS", "ESP"},
    {"ESA", "EAS"},
    {"ESI", "EIS"},
    {"ESK", "EKS"},
    {"ESP", "EPS"},
    {"IAE", "IEA,AIE,AEI"},
    {"IAK", "I"},
    {"IAP", "IPA,AIP,API,PAI,IAS"},
    {"IAS", "ISA,AIS,ASI"},
    {"IEA", "EIA,EAI"},
    {"IEK", "EIK,EKI"},
    {"IEP", "IPE"},
    {"IES", "ISE"},
    {"IKA", "IKP"},
    {"IKE", "IEK,KIE,KEI,IKP"},
    {"IKP", "IPK"},
    {"IKS", "ISK,KIS,KSI"},
    {"IPA", "IPS,IPE,IPK"},
    {"IPE", "IEP"},
    {"IPS", "ISP"},
    {"ISA", "IAS,SIA,SAI"},
    {"ISE", "IES"},
    {"ISK", "SIK,SKI"},
    {"ISP", "IPS"},
    {"KAE", "K"},
    {"KAI", "K"},
    {"KAP", "K"},
    {"KAS", "AKS,ASK,SKA,SAK"},
    {"KEA", "K"},
    {"KEI", "KIE,EKI,KEP,KES"},
    {"KEP", "KPE,EKP,KEI,KES"},
    {"KES", "KSE"},
    {"KIA", "K"},
    {"KIE", "KEI,IEK,EKI,EIK"},
    {"KIP", "KPI,IKP,IPK,PIK"},
    {"KIS", "KSI,ISK,SKI,SIK"},
    {"KPA", "K"},
    {"KPE", "KEP,PKE"},
    {"KPI", "PKI,KPS"},
    {"KPS", "KSP"},
    {"KSA", "SKA,KSP,KSI,KSE"},
    {"KSE", "KES"},
    {"KSI", "KIS,KSI,KSE"},
    {"KSP", "KPS"},
    {"PAE", "PEA,APE,AEP"},
    {"PAI", "API,AIP,PAS,PAE"},
    {"PAK", "P"},
    {"PAS", "APS,ASP,PAI,PAE"},
    {"PEA", "PAE,EPA"},
    {"PEK", "PSE"},
    {"PIA", "PAI,IPA,AIP"},
    {"PIK", "PKI,IPK"},
    {"PIS", "PSI"},
    {"PKA", "P"},
    {"PKE", "PEK"},
    {"PSA", "PAS,APS,ASP"},
    {"SAE", "SEA"},
    {"SAI", "SIA,ASI"},
    {"SAK", "SKA,ASK,SAI,SAE"},
    {"SAP", "ASP,APS,PAS,SAI,SAE,SAK"},
    {"SEA", "SAE"},
    {"SEI", "SIE"},
    {"SEK", "SKE"},
    {"SEP", "SPE"},
    {"SIA", "SAI,ISA"},
    {"SIE", "SEI"},
    {"SIK", "SKI,ISK"},
    {"SIP", "SPI,ISP"},
    {"SKA", "SAK,SKI,SKE"},
    {"SKE", "SEK"},
    {"SKI", "SIK,KSI,SKA,SKE"},
    {"SKP", "SPK,KSP"},
    {"SPA", "PAS,SPI,SPE,SPK"},
    {"SPE", "SEP"},
    {"SPI", "SIP,PSI"},
    {"SPK", "PSK"},
};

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

void tst_relations::everyEntry_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("related");
    int index = 0;
    for (const auto &entry : publishedTable) {
        QTest::newRow(entry.code) << index << QString::fromLatin1(entry.code)
                                  << QString::fromLatin1(entry.related);
        ++index;
    }
}

// Each list character for character: one wrong item adds or drops whole professions on the
// page, which no rule about the lists' form would notice.
void tst_relations::everyEntry()
{
    QFETCH(int, index);
    QFETCH(QString, code);
    QFETCH(QString, related);
    QCOMPARE(m_relations.size(), std::size(publishedTable));
    QCOMPARE(qt(m_relations[std::size_t(index)].code), code);
    QCOMPARE(qt(m_relations[std::size_t(index)].related), related);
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
