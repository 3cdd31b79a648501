#include "reports/codepage.h"
#include "reports/professionspage.h"

#include "coretest.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString tableOpen = u"<table cellspacing=0 cellpadding=0 border=1 width=100%>"_s;

const QString preamble =
    u"</table><br><br>Järgnevalt näete loetelu elukutsetest, mis võiksid Teile sobida.<br>"
    u"Endale sobivaima elukutse leidmisel arvestage ka oma<br>"
    u"- võimeid, isiksuseomadusi ja huvisid antud erialal töötamiseks<br>"
    u"- eelnevat haridust ja erialast ettevalmistust<br>"
    u"- eelnevat töökogemust.<br><br>"_s;

struct Sections {
    QString typeRows; // between "<table>" and the preamble
    QString exact;    // the first table's inner text
    QString related;  // everything after the heading's empty table
};

Sections split(const QString &page)
{
    const QString head = u"<html><style>p,td,body {font-family: verdana, helvetica, sans-serif;"
                         u"font-size: 11px;}</style>Teie tarvelustüüp on<br><br><table>"_s;
    const QString heading = u"</table><br><b>Sobiksid veel</b><br><br>"_s + tableOpen;
    Sections s;
    if (!page.startsWith(head) || !page.endsWith(u"</table>"_s))
        return s;
    const qsizetype pre = page.indexOf(preamble);
    const qsizetype first = pre + preamble.size() + tableOpen.size();
    const qsizetype second = page.indexOf(heading);
    s.typeRows = page.mid(head.size(), pre - head.size());
    s.exact = page.mid(first, second - first);
    s.related = page.mid(second + heading.size());
    s.related.chop(8); // the closing "</table>"
    return s;
}

// What the row rule gives for a list of names.
QString cells(const QStringList &names)
{
    QString text;
    for (qsizetype i = 0; i < names.size(); ++i) {
        text += (i % 3 == 0 ? u"<tr><td>"_s : u"<td>"_s) + names[i] + u"</td>"_s;
        if (i % 3 == 2)
            text += u"</tr>"_s;
    }
    return text;
}

// The page as text, with the code turned into letters, in Qt's types.
QString pageText(QString &typecode, const ProfessionList &professions,
                 const RelationList &relations)
{
    std::string code = core(typecode);
    const std::string page = buildProfessionsPage(code, professions, relations);
    typecode = qt(code);
    return qt(fromPageBytes(page, CodePage::Windows1257));
}

QStringList namesOf(const ProfessionList &professions, const QString &code)
{
    QStringList names;
    for (const amet &row : professions)
        if (qt(row.code) == code)
            names << qt(row.name);
    return names;
}

QStringList groupHeadings(const QString &related)
{
    QStringList codes;
    static const QRegularExpression heading(u"</table><b>([A-Z]{3})</b>"_s);
    for (const auto &m : heading.globalMatch(related))
        codes << m.captured(1);
    return codes;
}

} // namespace

class tst_professionspage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wholePageOnFixture();
    void typeRowsAndLetters_data();
    void typeRowsAndLetters();
    void exactTable_data();
    void exactTable();
    void relatedGroups_data();
    void relatedGroups();
    void relatedGroupsHoldTheirRows();

private:
    ProfessionList m_professions;
    RelationList m_relations;
};

void tst_professionspage::initTestCase()
{
    loadprofessions(m_professions);
    loadrelations(m_relations);
}

void tst_professionspage::wholePageOnFixture()
{
    ProfessionList professions;
    ap(professions, "AEI", "a1");
    for (const char *name : {"k1", "k2", "k3", "k4"})
        ap(professions, "KPI", name);
    ap(professions, "KPS", "s1");
    ap(professions, "PKI", "p1");
    ap(professions, "PKI", "p2 (õ)");
    RelationList relations;
    addrel(relations, "KPI", "SEK");
    addrel(relations, "KPI", "PKI,KPS"); // the later entry wins

    std::string typecode = "412";
    const QByteArray page = qtBytes(buildProfessionsPage(typecode, professions, relations));
    QCOMPARE(typecode, "KPI");
    const QString expected =
        u"<html><style>p,td,body {font-family: verdana, helvetica, sans-serif;font-size: 11px;}"
        u"</style>Teie tarvelustüüp on<br><br><table>"
        u"<tr><td>K</td><td>Konventsionaal</td></tr><tr><td>P</td><td>Praktik</td></tr>"
        u"<tr><td>I</td><td>Intellektuaal</td></tr>"_s +
        preamble + tableOpen +
        u"<tr><td>k1</td><td>k2</td><td>k3</td></tr><tr><td>k4</td></table>"
        u"<br><b>Sobiksid veel</b><br><br>"_s +
        tableOpen + u"</table><b>KPS</b>"_s + tableOpen + u"<tr><td>s1</td></table><b>PKI</b>"_s +
        tableOpen + u"<tr><td>p1</td><td>p2 (õ)</td></table>"_s;
    QCOMPARE(page, qtBytes(toPageBytes(core(expected), CodePage::Windows1257)));
    QVERIFY(page.contains("J\xE4rgnevalt n\xE4\x65te") && page.contains("tarvelust\xFC\xFCp"));
}

void tst_professionspage::typeRowsAndLetters_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("rows");
    QTest::newRow("412") << u"412"_s << u"KPI"_s
                         << u"<tr><td>K</td><td>Konventsionaal</td></tr><tr><td>P</td><td>Praktik"
                            u"</td></tr><tr><td>I</td><td>Intellektuaal</td></tr>"_s;
    QTest::newRow("653") << u"653"_s << u"AES"_s
                         << u"<tr><td>A</td><td>Artistlik</td></tr><tr><td>E</td><td>Ettevõtlik"
                            u"</td></tr><tr><td>S</td><td>Sotsiaal</td></tr>"_s;
    QTest::newRow("not digits") << u"7x1"_s << u"P"_s << u"<tr><td>P</td><td>Praktik</td></tr>"_s;
}

void tst_professionspage::typeRowsAndLetters()
{
    QFETCH(QString, digits);
    QFETCH(QString, letters);
    QFETCH(QString, rows);
    const QString page = pageText(digits, m_professions, m_relations);
    QCOMPARE(digits, letters);
    QCOMPARE(split(page).typeRows, rows);
}

void tst_professionspage::exactTable_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("rows"); // rows the catalogue holds for the code
    QTest::newRow("KPI, one full row") << u"412"_s << u"KPI"_s << 3;
    QTest::newRow("IPE, 18 rows and two cells") << u"215"_s << u"IPE"_s << 56;
    QTest::newRow("KIE, a single cell") << u"425"_s << u"KIE"_s << 1;
    QTest::newRow("APK, none") << u"614"_s << u"APK"_s << 0;
    QTest::newRow("PEI, no related entry") << u"152"_s << u"PEI"_s << 34;
    QTest::newRow("KSI, lists itself") << u"432"_s << u"KSI"_s << 5;
}

void tst_professionspage::exactTable()
{
    QFETCH(QString, digits);
    QFETCH(QString, code);
    QFETCH(int, rows);
    const QStringList names = namesOf(m_professions, code);
    QCOMPARE(names.size(), rows);
    const QString page = pageText(digits, m_professions, m_relations);
    const QString exact = split(page).exact;
    QCOMPARE(exact, cells(names));
    QCOMPARE(exact.count(u"<tr>"_s), (rows + 2) / 3);
    QCOMPARE(exact.count(u"</tr>"_s), rows / 3);
    QCOMPARE(exact.endsWith(u"</tr>"_s), rows % 3 == 0 && rows > 0);
}

void tst_professionspage::relatedGroups_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("KPI: catalogue order, not list order")
        << u"412"_s << QStringList{u"KPS"_s, u"PKI"_s};
    QTest::newRow("APK") << u"614"_s << QStringList{u"AIE"_s, u"AIS"_s, u"API"_s, u"IPA"_s};
    QTest::newRow("KAE: every K code")
        << u"465"_s << QStringList{u"KEI"_s, u"KEP"_s, u"KES"_s, u"KIE"_s, u"KPA"_s, u"KPE"_s,
                                   u"KPI"_s, u"KPS"_s, u"KSE"_s, u"KSI"_s, u"KSP"_s};
    QTest::newRow("KPA lists itself through K")
        << u"416"_s << QStringList{u"KEI"_s, u"KEP"_s, u"KES"_s, u"KIE"_s, u"KPA"_s, u"KPE"_s,
                                   u"KPI"_s, u"KPS"_s, u"KSE"_s, u"KSI"_s, u"KSP"_s};
    QTest::newRow("KSI lists itself") << u"432"_s << QStringList{u"KSE"_s, u"KSI"_s};
    QTest::newRow("KAS: SKA has no rows") << u"463"_s << QStringList{u"AKS"_s, u"ASK"_s, u"SAK"_s};
    QTest::newRow("PEI: no entry") << u"152"_s << QStringList{};
    QTest::newRow("AES: no entry") << u"653"_s << QStringList{};
}

void tst_professionspage::relatedGroups()
{
    QFETCH(QString, digits);
    QFETCH(QStringList, groups);
    const QString page = pageText(digits, m_professions, m_relations);
    const QString related = split(page).related;
    QCOMPARE(groupHeadings(related), groups);
    QCOMPARE(related.isEmpty(), groups.isEmpty());
}

// Under each heading stand all rows of its code, in catalogue order, three to a row.
void tst_professionspage::relatedGroupsHoldTheirRows()
{
    for (QString digits : {u"412"_s, u"465"_s, u"614"_s, u"432"_s}) {
        const QString page = pageText(digits, m_professions, m_relations);
        QString expected;
        for (const QString &code : groupHeadings(split(page).related))
            expected += u"</table><b>"_s + code + u"</b>"_s + tableOpen +
                        cells(namesOf(m_professions, code));
        QCOMPARE(split(page).related, expected);
    }
}

QTEST_APPLESS_MAIN(tst_professionspage)
#include "tst_professionspage.moc"
