#include "coretest.h"
#include "reference/professions.h"
#include "reference/relations.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Rows per code, in catalogue order.
const std::pair<const char *, int> groupSizes[] = {
    {"AEI", 10}, {"AEK", 2},  {"AEP", 9},  {"AES", 45}, {"AIE", 3},  {"AIP", 2},  {"AIS", 1},
    {"AKS", 1},  {"APE", 4},  {"API", 1},  {"APS", 2},  {"ASE", 20}, {"ASI", 7},  {"ASK", 2},
    {"ASP", 5},  {"EAI", 3},  {"EAK", 1},  {"EAP", 2},  {"EAS", 12}, {"EIA", 2},  {"EIK", 3},
    {"EIP", 9},  {"EIS", 8},  {"EKI", 4},  {"EKP", 7},  {"EKS", 15}, {"EPA", 4},  {"EPI", 10},
    {"EPK", 4},  {"EPS", 22}, {"ESA", 29}, {"ESI", 20}, {"ESK", 31}, {"ESP", 53}, {"IAS", 2},
    {"IEA", 5},  {"IEK", 4},  {"IEP", 16}, {"IES", 10}, {"IKP", 6},  {"IPA", 2},  {"IPE", 56},
    {"IPK", 9},  {"IPS", 29}, {"ISA", 5},  {"ISE", 13}, {"ISK", 6},  {"ISP", 22}, {"KEI", 3},
    {"KEP", 7},  {"KES", 17}, {"KIE", 1},  {"KPA", 1},  {"KPE", 14}, {"KPI", 3},  {"KPS", 15},
    {"KSE", 27}, {"KSI", 5},  {"KSP", 14}, {"PAE", 7},  {"PAI", 1},  {"PAS", 2},  {"PEA", 7},
    {"PEI", 34}, {"PEK", 21}, {"PES", 39}, {"PIA", 2},  {"PIE", 44}, {"PIK", 9},  {"PIS", 27},
    {"PKE", 21}, {"PKI", 20}, {"PKS", 20}, {"PSE", 29}, {"PSI", 11}, {"PSK", 14}, {"SAE", 5},
    {"SAI", 6},  {"SAK", 2},  {"SEA", 15}, {"SEI", 16}, {"SEK", 27}, {"SEP", 30}, {"SIA", 4},
    {"SIE", 11}, {"SIK", 2},  {"SIP", 9},  {"SKE", 10}, {"SKI", 2},  {"SKP", 7},  {"SPE", 12},
    {"SPI", 4},  {"SPK", 9},
};

QStringList allCodes()
{
    const QString letters = u"AEIKPS"_s;
    QStringList codes;
    for (QChar a : letters)
        for (QChar b : letters)
            for (QChar c : letters)
                if (a != b && b != c && a != c)
                    codes << QString(a) + b + c;
    return codes;
}

// The catalogue in Qt's strings, for the checks that take it apart.
struct Row {
    QString code;
    QString name;
};

QList<Row> qtRows(const ProfessionList &professions)
{
    QList<Row> rows;
    for (const amet &row : professions)
        rows.append({qt(row.code), qt(row.name)});
    return rows;
}

QStringList namesOf(const QList<Row> &professions, const QString &code)
{
    QStringList names;
    for (const Row &row : professions)
        if (row.code == code)
            names << row.name;
    return names;
}

// Words the dictionary does not know but the catalogue must carry as they stand.
const QSet<QString> knownUnknowns = {u"TV"_s, u"PR"_s, u"DJ"_s, u"diskor"_s};

// The reviewed list: current titles newer than the dictionary, each with its public source.
QMap<QString, QString> reviewedWords()
{
    QMap<QString, QString> words;
    QFile file(QStringLiteral(REVIEWED_WORDS));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return words;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        words.insert(QString::fromUtf8(line.left(tab)),
                     tab < 0 ? QString() : QString::fromUtf8(line.mid(tab + 1)).trimmed());
    }
    return words;
}

QStringList unknownWords(const QString &hunspell, const QStringList &words)
{
    QProcess process;
    process.start(hunspell, {u"-d"_s, u"et_EE"_s, u"-l"_s});
    process.write((words.join(u'\n') + u'\n').toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return {u"<hunspell did not finish>"_s};
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class tst_professions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        loadprofessions(m_professions);
        m_rows = qtRows(m_professions);
    }
    void groups();
    void quotedRows_data();
    void quotedRows();
    void repeatedNames();
    void nameForm();
    void spelling();
    void everyCodeFindsProfessions();
    void loadAppends();

private:
    ProfessionList m_professions;
    QList<Row> m_rows;
};

void tst_professions::groups()
{
    QCOMPARE(m_professions.size(), 1124u);
    QList<std::pair<QString, int>> found;
    for (const Row &row : m_rows) {
        if (found.isEmpty() || found.last().first != row.code)
            found.append({row.code, 0});
        ++found.last().second;
    }
    QList<std::pair<QString, int>> expected;
    for (const auto &[code, size] : groupSizes)
        expected.append({QString::fromLatin1(code), size});
    QCOMPARE(found, expected); // also proves every code forms one group, in order
}

void tst_professions::quotedRows_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("names"); // the whole group, in order, where given so
    QTest::addColumn<bool>("wholeGroup");
    QTest::newRow("AEI")
        << u"AEI"_s
        << QStringList{u"orkestreerija"_s,     u"arranzheerija"_s, u"infouuringute spetsialist"_s,
                       u"patendiametnik"_s,    u"stsenarist"_s,    u"kommertsdisainer"_s,
                       u"moekunstnik"_s,       u"miim"_s,          u"pakendidisainer"_s,
                       u"nukuteatrinäitleja"_s}
        << true;
    QTest::newRow("AEK") << u"AEK"_s << QStringList{u"fotoreporter"_s, u"tätoveerija"_s} << true;
    QTest::newRow("AIS") << u"AIS"_s << QStringList{u"restauraator (paber, trükised)"_s} << true;
    QTest::newRow("AKS") << u"AKS"_s << QStringList{u"karusnahast toodete kujundaja"_s} << true;
    QTest::newRow("API") << u"API"_s << QStringList{u"modelleerija (erinevad tööstusharud)"_s}
                         << true;
    QTest::newRow("EAK") << u"EAK"_s << QStringList{u"kaevandusinspektor"_s} << true;
    QTest::newRow("KIE") << u"KIE"_s << QStringList{u"ehitusinspektor"_s} << true;
    QTest::newRow("KPA") << u"KPA"_s << QStringList{u"fototöökoja töötaja (ilmutamine jms)"_s}
                         << true;
    QTest::newRow("PAI") << u"PAI"_s << QStringList{u"betoneerija"_s} << true;
    QTest::newRow("ASI") << u"ASI"_s << QStringList{u"TV tehniline töötaja"_s} << false;
    QTest::newRow("EAS") << u"EAS"_s
                         << QStringList{u"PR töötaja, suhtekorraldaja"_s, u"DJ, diskor"_s} << false;
    QTest::newRow("ESA") << u"ESA"_s
                         << QStringList{u"müüja: üld-, spordi-, meestekaubad, olmetehnika, "
                                        u"muusikariistad, vaibad, tapeedid, kosmeetika, "
                                        u"juveelitooted"_s}
                         << false;
}

void tst_professions::quotedRows()
{
    QFETCH(QString, code);
    QFETCH(QStringList, names);
    QFETCH(bool, wholeGroup);
    const QStringList group = namesOf(m_rows, code);
    if (wholeGroup) {
        QCOMPARE(group, names);
    } else {
        for (const QString &name : names)
            QVERIFY2(group.contains(name), qPrintable(name));
    }
}

void tst_professions::repeatedNames()
{
    QCOMPARE(m_professions.front().code, "AEI");
    QCOMPARE(m_professions.front().name, "orkestreerija");
    QCOMPARE(m_professions.back().code, "SPK");
    QCOMPARE(m_professions.back().name, "hooldusõde");

    QStringList bookkeeping;
    for (const Row &row : m_rows)
        if (row.name == u"raamatupidaja"_s)
            bookkeeping << row.code;
    QCOMPARE(bookkeeping,
             QStringList({u"EKS"_s, u"ESP"_s, u"KEP"_s, u"KES"_s, u"KPE"_s, u"KPS"_s, u"KSE"_s}));

    // The only names that stand twice within one code.
    QMap<std::pair<QString, QString>, int> counts;
    for (const Row &row : m_rows)
        ++counts[{row.code, row.name}];
    QMap<std::pair<QString, QString>, int> repeats;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > 1)
            repeats.insert(it.key(), it.value());
    const QMap<std::pair<QString, QString>, int> expected = {
        {{u"IPE"_s, u"elektriinsener"_s}, 2},
        {{u"PEI"_s, u"torulukksepp"_s}, 2},
        {{u"PIE"_s, u"laboritehnik"_s}, 2},
    };
    QCOMPARE(repeats, expected);
    QCOMPARE(namesOf(m_rows, u"PIS"_s).count(u"laboritehnik"_s), 1);

    // Every other name stands under one code: one kind of work, one place.
    QMap<QString, QSet<QString>> codesOf;
    for (const Row &row : m_rows)
        codesOf[row.name].insert(row.code);
    QStringList underSeveral;
    for (auto it = codesOf.cbegin(); it != codesOf.cend(); ++it)
        if (it.value().size() > 1)
            underSeveral << it.key();
    QCOMPARE(underSeveral, QStringList({u"laboritehnik"_s, u"raamatupidaja"_s}));
}

void tst_professions::nameForm()
{
    const QRegularExpression allowed(u"^[a-zäõöü ()\\,\\-./:]+$"_s);
    const QRegularExpression abbreviation(u"\\b(TV|PR|DJ)\\b"_s);
    const QRegularExpression blanks(u"^ | $|  "_s);
    qsizetype longest = 0;
    for (const Row &row : m_rows) {
        const QString &name = row.name;
        QVERIFY2(name.size() >= 4 && name.size() <= 108, qPrintable(name));
        QVERIFY2(allowed.match(QString(name).replace(abbreviation, u"x"_s)).hasMatch(),
                 qPrintable(name));
        QVERIFY2(!blanks.match(name).hasMatch(), qPrintable(name));
        longest = std::max(longest, name.size());
    }
    QCOMPARE(longest, 108);
}

void tst_professions::spelling()
{
    const QString hunspell = QStringLiteral(HUNSPELL_EXECUTABLE);
    QVERIFY2(QFileInfo::exists(u"/usr/share/hunspell/et_EE.dic"_s),
             "the Estonian dictionary is missing (Debian: myspell-et)");

    const QRegularExpression word(u"[A-Za-zäõöüÄÕÖÜ]+"_s);
    QSet<QString> words;
    for (const Row &row : m_rows)
        for (const QRegularExpressionMatch &m : word.globalMatch(row.name))
            words.insert(m.captured());
    QStringList unknown = unknownWords(hunspell, words.values());

    // sh and zh stand for š and ž; such a word passes when its š/ž spelling does.
    QStringList respelled;
    for (const QString &w : std::as_const(unknown))
        if (w.contains(u"sh"_s) || w.contains(u"zh"_s))
            respelled << QString(w).replace(u"sh"_s, u"š"_s).replace(u"zh"_s, u"ž"_s);
    const QStringList stillUnknown = unknownWords(hunspell, respelled);

    const QMap<QString, QString> reviewed = reviewedWords();
    QVERIFY2(reviewed.size() > 0, REVIEWED_WORDS);
    QStringList misspelled;
    for (const QString &w : std::as_const(unknown)) {
        const QString alt = QString(w).replace(u"sh"_s, u"š"_s).replace(u"zh"_s, u"ž"_s);
        if (!knownUnknowns.contains(w) && !reviewed.contains(w) &&
            (alt == w || stillUnknown.contains(alt)))
            misspelled << w;
    }
    QVERIFY2(misspelled.isEmpty(), qPrintable(misspelled.join(u", "_s)));

    // The list only vouches for words the catalogue uses and the dictionary lacks, and
    // names where each is used.
    for (auto it = reviewed.cbegin(); it != reviewed.cend(); ++it) {
        QVERIFY2(words.contains(it.key()), qPrintable(it.key() + u": not in the catalogue"_s));
        QVERIFY2(unknown.contains(it.key()),
                 qPrintable(it.key() + u": the dictionary knows it; drop it from the list"_s));
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key() + u": no source given"_s));
    }
}

void tst_professions::everyCodeFindsProfessions()
{
    RelationList relations;
    loadrelations(relations);
    const QStringList codes = allCodes();
    QCOMPARE(codes.size(), 120);
    for (const QString &code : codes) {
        const std::string related = relatedCodes(relations, core(code));
        int found = 0;
        for (const amet &row : m_professions)
            found += (row.code == core(code)) + listsCode(related, row.code);
        QVERIFY2(found >= 5, qPrintable(u"%1 finds %2"_s.arg(code).arg(found)));
        if (code == u"KAS"_s)
            QCOMPARE(found, 5);
    }
}

void tst_professions::loadAppends()
{
    ProfessionList twice = m_professions;
    loadprofessions(twice);
    QCOMPARE(twice.size(), 2248u);
    QCOMPARE(twice[1124].name, "orkestreerija");
    ap(twice, "x", "y");
    QCOMPARE(twice.size(), 2249u);
    QCOMPARE(twice.back().code, "x");
}

QTEST_GUILESS_MAIN(tst_professions)
#include "tst_professions.moc"
