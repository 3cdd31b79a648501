/*
 * Tests the report on a whole class, from the paths and bytes of the files to the overview page,
 * the table and its CSV text. Tests that need a finished class go through Fixture, which names all
 * files together, reads and adds each one, and then finishes the report in the chosen order.
 * Others call one step directly, such as naming, setting files aside, comparing names or
 * interpreting points, with short inputs from patternPairs and points. Two tests first set the
 * time zone of the process, because the saved times they expect depend on it.
 */
#include "reports/classreport.h"

#include "coretest.h"
#include "reports/answerfile.h"
#include "reports/classtable.h"
#include "reports/classtexts.h"
#include "reports/estonianorder.h"
#include "reports/overviewpage.h"

#include <QCollator>
#include <QRegularExpression>
#include <QTest>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Answers by pattern: '0' left, '1' right, repeated over the 42 pairs.
PairList patternPairs(const QByteArray &pattern)
{
    // The pattern starts again when it runs out: "01" gives 0 to the first pair, 1 to the second,
    // 0 to the third. It must not be empty, since its length is the divisor, and may hold only '0'
    // and '1', since the digit itself becomes the choice.
    PairList pairs;
    buildVariant(pairs, Language::Estonian, Sex::Man);
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i].choice = pattern[qsizetype(i) % pattern.size()] - '0';
    return pairs;
}

// The same answers as the text of a file, ready to be read back as one.
std::string answers(const QByteArray &pattern)
{
    return answerLines(patternPairs(pattern));
}

// A class read as both editions read it: the names from the paths, each file read, finished.
struct Fixture {
    struct File {
        std::string path;
        std::string bytes;
        // A file given without a time has an empty cell for the time saved, as
        // csvSharesTheTableColumns checks.
        std::int64_t modified = unknownTime;
    };

    explicit Fixture(const std::vector<File> &files, Language language = Language::Estonian,
                     SortOrder order = SortOrder::Name)
        : report(language)
    {
        std::vector<std::string> paths;
        paths.reserve(files.size());
        for (const File &file : files)
            paths.push_back(file.path);
        // All paths go in at once, because a name can depend on the other files: whether one is
        // alone in its folder, and which page folders are taken. The results are in the order of
        // the paths, so names[i] belongs to files[i].
        const std::vector<FileNaming> names = nameFiles(paths, {});
        for (std::size_t i = 0; i < files.size(); ++i) {
            ClassFile file;
            file.path = files[i].path;
            file.bytes = files[i].bytes;
            file.modified = files[i].modified;
            file.naming = names[i];
            // read only returns what it found, and the report grows with add. The file's named
            // flag keeps its default, so the files are treated as found in a folder.
            report.add(report.read(file));
        }
        // The order can be settled only when the whole class is there, so finish comes after the
        // last add.
        report.finish(order);
    }

    const ClassRespondent &named(const std::string &path) const
    {
        // The search goes by the full path, case included, because two respondents may share a
        // name and even a folder.
        for (const ClassRespondent &respondent : report.respondents())
            if (respondent.path == path)
                return respondent;
        // Static because a reference is returned, and a plain local would be gone by then. An
        // unknown path gives this empty respondent, so the caller's comparison with an expected
        // text fails.
        static const ClassRespondent none;
        return none;
    }

    ClassReport report;
};

Points points(std::initializer_list<int> values)
{
    // Points are indexed by type from 1, so the first value goes to place 1 and place 0 stays 0.
    Points result{};
    int t = 1;
    for (const int value : values)
        result[std::size_t(t++)] = value;
    return result;
}

} // namespace

// QFETCH gets its values through QVariant, which must know these types. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(AnswerPattern)
Q_DECLARE_METATYPE(Consistency)
Q_DECLARE_METATYPE(Points)

class tst_classreport : public QObject {
    Q_OBJECT

private slots:
    void naming_data();
    void naming();
    void junkNames_data();
    void junkNames();
    void plainlyNoAnswers_data();
    void plainlyNoAnswers();
    void sameNamesToldApart();
    void estonianOrder_data();
    void estonianOrder();
    void estonianOrderAsIcu();
    void classOrder_data();
    void classOrder();
    void counts_data();
    void counts();
    void patterns_data();
    void patterns();
    void consistency_data();
    void consistency();
    void differentiationAndTies_data();
    void differentiationAndTies();
    void notesInOverviewAndTable();
    void printableTable();
    void csvSharesTheTableColumns();
    void notUtf8();
};

void tst_classreport::naming_data()
{
    QTest::addColumn<std::vector<std::string>>("paths");
    QTest::addColumn<std::vector<std::string>>("names");
    QTest::addColumn<std::vector<std::string>>("pageFolders");
    using list = std::vector<std::string>;
    // The name drops the ending, but the page folder keeps the whole file name.
    QTest::newRow("less .txt") << list{"klass/Mari Tamm.txt"} << list{"Mari Tamm"}
                               << list{"Mari Tamm.txt"};
    // Only the ending .txt is cut, in capitals or not. The ".a" and ".b" before it belong to the
    // name, and mari.text has another ending, so it stays whole.
    QTest::newRow("other dots stay")
        << list{"Jaan Tamm 9.a.txt", "Jaan Tamm 9.b.TXT", "Mari.Tamm", "mari.text"}
        << list{"Jaan Tamm 9.a", "Jaan Tamm 9.b", "Mari.Tamm", "mari.text"}
        << list{"Jaan Tamm 9.a.txt", "Jaan Tamm 9.b.TXT", "Mari.Tamm", "mari.text"};
    // A file alone in its folder under the default name takes the folder's name, for the page
    // folder too. A browser's copy number, as in (3), and capital letters make no difference.
    QTest::newRow("default name in a folder of its own")
        << list{"klass/Mari Tamm/vastused.txt", "klass/Jaan/vastused (3).txt",
                "klass/Juku/Vastused.TXT"}
        << list{"Mari Tamm", "Jaan", "Juku"} << list{"Mari Tamm", "Jaan", "Juku"};
    // Three files share klass, so its name would not tell them apart; each keeps its own.
    QTest::newRow("default name beside others")
        << list{"klass/vastused.txt", "klass/vastused (2).txt", "klass/Jaan.txt"}
        << list{"vastused", "vastused (2)", "Jaan"}
        << list{"vastused.txt", "vastused (2).txt", "Jaan.txt"};
    QTest::newRow("default name in no folder")
        << list{"vastused.txt"} << list{"vastused"} << list{"vastused.txt"};
    // A copy number is a blank and then a number in brackets. With a letter in the brackets, or
    // without the blank, the file keeps its own name even when it is alone in its folder.
    QTest::newRow("not a browser's copy")
        << list{"Mari/vastused (a).txt", "Jaan/vastused(2).txt"}
        << list{"vastused (a)", "vastused(2)"} << list{"vastused (a).txt", "vastused(2).txt"};
    // Page folders are given out in the order of the paths: the first mari.txt keeps its name and
    // the second gets (2). kokkuvote.html is reserved, so even its first user gets (2). A folder
    // called ".." would lead out to the parent, so it gets a number as well.
    QTest::newRow("page folders apart")
        << list{"9a/mari.txt", "9b/mari.txt",       "kokkuvote.html",
                "x/..",        "Mari/vastused.txt", "y/Mari/vastused.txt"}
        << list{"mari", "mari", "kokkuvote.html", "..", "Mari", "Mari"}
        << list{"mari.txt", "mari.txt (2)", "kokkuvote.html (2)", ".. (2)", "Mari", "Mari (2)"};
}

// A name is the file's name less ".txt" in any case, or the folder's for the web edition's
// default name alone in a folder; the pages' folders never repeat nor take a reserved name.
void tst_classreport::naming()
{
    QFETCH(std::vector<std::string>, paths);
    QFETCH(std::vector<std::string>, names);
    QFETCH(std::vector<std::string>, pageFolders);
    // These two names count as taken before the first path is looked at.
    const std::vector<FileNaming> found = nameFiles(paths, {"kokkuvote.html", "klass.pdf"});
    QCOMPARE(found.size(), paths.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        QCOMPARE(found[i].name, names[i]);
        QCOMPARE(found[i].pageFolder, pageFolders[i]);
    }
}

void tst_classreport::junkNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    const QString hidden = u"peidetud fail"_s;
    const QString junk = u"ei ole vastuste fail"_s;
    QTest::newRow("Thumbs.db") << u"Thumbs.db"_s << junk;
    QTest::newRow("THUMBS.DB") << u"THUMBS.DB"_s << junk;
    QTest::newRow("thumbs.db") << u"thumbs.db"_s << junk;
    QTest::newRow("ehthumbs.db") << u"ehthumbs.db"_s << junk;
    QTest::newRow("Desktop.ini") << u"Desktop.ini"_s << junk;
    QTest::newRow("DESKTOP.INI") << u"DESKTOP.INI"_s << junk;
    QTest::newRow("office lock") << u"~$vastused.docx"_s << junk;
    QTest::newRow(".DS_Store") << u".DS_Store"_s << hidden;
    // The leading dot decides, even when the name ends in .txt as answers do.
    QTest::newRow("macOS fork") << u"._Mari Tamm.txt"_s << hidden;
    QTest::newRow("answers") << u"Mari Tamm.txt"_s << QString();
    // The whole name has to fit, so Thumbs.db followed by .txt is an ordinary name.
    QTest::newRow("thumbs in a name") << u"Thumbs.db.txt"_s << QString();
}

// Found in a folder, what a system or an office program leaves is set aside by its name, in
// any case; named by the counsellor, it is read.
void tst_classreport::junkNames()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QCOMPARE(qt(junkNameReason(core(name), Language::Estonian)), reason);
    const ClassReport report(Language::Estonian);
    ClassFile file;
    file.path = "klass/" + core(name);
    // The content is a good set of answers, so only the name can be the reason for setting the
    // file aside.
    file.bytes = answers("0");
    const ClassEntry found = report.read(file);
    QCOMPARE(found.respondent.has_value(), reason.isEmpty());
    QCOMPARE(qt(found.setAside.reason), reason);
    // Set aside and skipped are different states; ClassCounts keeps them apart too, as ignored and
    // skipped.
    QVERIFY(!found.setAside.skipped);
    file.named = true;
    QVERIFY(report.read(file).respondent.has_value());
}

void tst_classreport::plainlyNoAnswers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // This column and the next hold only the beginning of the message, first for a file found in a
    // folder, then for the same file named.
    QTest::addColumn<QString>("inFolder");
    QTest::addColumn<QString>("named");
    QTest::newRow("empty") << QByteArray() << u"tühi fail"_s << u"rida 1: "_s;
    QTest::newRow("blank") << QByteArray(" \r\n\r\n") << u"tühi fail"_s << u"rida 1: "_s;
    // The length is given because the data has a zero byte, at which a plain string would end
    // after four bytes.
    QTest::newRow("binary") << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF", 10)
                            << u"ei ole tekstifail"_s << u"rida 1: "_s;
    // The words are the same both ways, but only the named file becomes a respondent with an
    // error; the other is set aside.
    QTest::newRow("too large") << QByteArray(70000, '1') << u"liiga suur vastuste failiks"_s
                               << u"liiga suur vastuste failiks"_s;
    QTest::newRow("broken answers") << QByteArray("1,1,\r\n") << u"rida 2: "_s << u"rida 2: "_s;
}

// In a folder, what plainly holds no answers is set aside; a file that looks like answers but
// is wrong is refused and counted as broken; named, every wrong file is refused.
void tst_classreport::plainlyNoAnswers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, inFolder);
    QFETCH(QString, named);
    const ClassReport report(Language::Estonian);
    for (const bool isNamed : {false, true}) {
        ClassFile file;
        file.path = "klass/x.txt";
        file.bytes = bytes.toStdString();
        file.named = isNamed;
        const ClassEntry found = report.read(file);
        const QString expected = isNamed ? named : inFolder;
        // The message is in one of two places: the error of a refused respondent, or the reason
        // for setting the file aside.
        const QString said =
            found.respondent ? qt(found.respondent->error) : qt(found.setAside.reason);
        QVERIFY2(said.startsWith(expected), qPrintable(said));
        // A message that begins with a line number comes from reading the answers, and then there
        // is a respondent to carry it, named or not.
        QCOMPARE(found.respondent.has_value(), expected.startsWith(u"rida"_s) || isNamed);
    }
}

// Two of one name show their folders; in one folder, the time saved; the sheet label carries
// the folder too, and the code with its tie mark.
void tst_classreport::sameNamesToldApart()
{
    // The expected times are in UTC. The setting holds for the whole process, so it comes before
    // the report is made.
    qputenv("TZ", "UTC");
    const std::int64_t morning = 1799056800000; // 2027-01-04 10:00 UTC
    // The files in 9b differ only in the case of .txt, so both give the name Mari Tamm. The folder
    // is enough to tell 9a apart, while the two in 9b also need their times, one hour (3600000 ms)
    // apart.
    const Fixture fixture({{"klass/9a/Mari Tamm.txt", answers("0"), morning},
                           {"klass/9b/Mari Tamm.txt", answers("1"), morning},
                           {"klass/9b/Mari Tamm.TXT", answers("0011"), morning + 3600000},
                           {"klass/9b/Jaan.txt", answers("01"), morning}});
    QCOMPARE(fixture.named("klass/9a/Mari Tamm.txt").shownName(), "Mari Tamm (9a)"s);
    QCOMPARE(fixture.named("klass/9b/Mari Tamm.txt").shownName(),
             "Mari Tamm (9b, 04.01.2027 10:00)"s);
    QCOMPARE(fixture.named("klass/9b/Mari Tamm.TXT").shownName(),
             "Mari Tamm (9b, 04.01.2027 11:00)"s);
    // A name that nobody shares stays bare, although its sheet label below does carry the time.
    QCOMPARE(fixture.named("klass/9b/Jaan.txt").shownName(), "Jaan"s);
    const ClassRespondent &left = fixture.named("klass/9a/Mari Tamm.txt");
    QCOMPARE(fixture.report.sheetLabel(left),
             "Mari Tamm (9a) · salvestatud 04.01.2027 10:00 · PIS*"s);
    QCOMPARE(fixture.report.sheetLabel(fixture.named("klass/9b/Jaan.txt")),
             "Jaan · salvestatud 04.01.2027 10:00 · KSA*"s);
    // In name order, then by what tells them apart.
    std::vector<std::string> order;
    for (const ClassRespondent &respondent : fixture.report.respondents())
        order.push_back(respondent.shownName());
    QCOMPARE(order,
             (std::vector<std::string>{"Jaan", "Mari Tamm (9a)", "Mari Tamm (9b, 04.01.2027 10:00)",
                                       "Mari Tamm (9b, 04.01.2027 11:00)"}));
    const std::string page = OverviewPage(fixture.report, "9b", "2027-01-04").page();
    QVERIFY(page.find(">Mari Tamm (9a)</a>") != std::string::npos);
    const ClassTable table = classTable(fixture.report, "9b");
    // Row 0 is Jaan, so row 1 is the first Mari Tamm; the table must show the longer name, as the
    // page does.
    QCOMPARE(table.rows[1][tablecolumn::name].text, "Mari Tamm (9a)"s);
}

void tst_classreport::estonianOrder_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("sign");
    // The Estonian alphabet runs S, Š, Z, Ž, T, and Õ, Ä, Ö, Ü stand after W and before X. Each
    // row down to Yasmin tests one step of it.
    QTest::newRow("Š after S") << u"Sander"_s << u"Šahno"_s << -1;
    QTest::newRow("Z after Š") << u"Šahno"_s << u"Zoja"_s << -1;
    QTest::newRow("Ž after Z") << u"Zoja"_s << u"Žanna"_s << -1;
    QTest::newRow("T after Ž") << u"Žanna"_s << u"Tõnu"_s << -1;
    QTest::newRow("Õ after W") << u"Wiik"_s << u"Õun"_s << -1;
    QTest::newRow("Ä after Õ") << u"Õun"_s << u"Ärm"_s << -1;
    QTest::newRow("Ö after Ä") << u"Ärm"_s << u"Öödla"_s << -1;
    QTest::newRow("Ü after Ö") << u"Öödla"_s << u"Ülle"_s << -1;
    QTest::newRow("X after Ü") << u"Ülle"_s << u"Xena"_s << -1;
    QTest::newRow("Y after X") << u"Xena"_s << u"Yasmin"_s << -1;
    QTest::newRow("numbers by value") << u"Juku 9"_s << u"Juku 10"_s << -1;
    // 009 has the value 9, so it comes before 10 although it has more digits.
    QTest::newRow("leading zero") << u"Juku 009"_s << u"Juku 10"_s << -1;
    QTest::newRow("case ignored") << u"juku"_s << u"JUKU"_s << 0;
    QTest::newRow("capital Š") << u"šahno"_s << u"ŠAHNO"_s << 0;
    // Decided at the fifth character, where a blank meets an a.
    QTest::newRow("space first") << u"Mari Tamm"_s << u"Maria"_s << -1;
    QTest::newRow("shorter first") << u"Mari"_s << u"Mari Tamm"_s << -1;
    // The accent does not count at first: Émile is compared as Emile, which puts it after Ema and
    // before Emma, since i comes before m. Only when the letters agree does the accent decide, as
    // in Rene and René below.
    QTest::newRow("accent beside its letter") << u"Ema"_s << u"Émile"_s << -1;
    QTest::newRow("accent before the next letter") << u"Émile"_s << u"Emma"_s << -1;
    QTest::newRow("plain before accent") << u"Rene"_s << u"René"_s << -1;
    QTest::newRow("Cyrillic after Latin") << u"Yasmin"_s << u"Олег"_s << -1;
    QTest::newRow("Russian order") << u"Олег"_s << u"Пётр"_s << -1;
    QTest::newRow("Ё beside Е") << u"Ежов"_s << u"Ёлкин"_s << -1;
    QTest::newRow("Ё before Ж") << u"Ёлкин"_s << u"Жанна"_s << -1;
    QTest::newRow("not UTF-8 last") << u"Zoja"_s << QString() << -1;
}

void tst_classreport::estonianOrder()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, sign);
    // An empty second stands for a name that is not UTF-8.
    const std::string b = second.isEmpty() ? std::string("\xF5pilane") : core(second);
    const auto signOf = [](int value) { return (value > 0) - (value < 0); };
    QCOMPARE(signOf(compareEstonian(core(first), b)), sign);
    // The same pair the other way round must give the opposite sign, or sorting could not rely on
    // the comparison.
    QCOMPARE(signOf(compareEstonian(b, core(first))), -sign);
}

// The order agrees with ICU's Estonian collation, numbers by value and case ignored, as the
// report command sorted before its class logic moved into the core: every pair of names that
// a class list may hold.
void tst_classreport::estonianOrderAsIcu()
{
    QCollator icu(QLocale(QLocale::Estonian, QLocale::Estonia));
    icu.setNumericMode(true);
    icu.setCaseSensitivity(Qt::CaseInsensitive);
    const QStringList names = {
        u"Mari Tamm"_s,   u"Mari-Liis"_s,    u"Maria"_s,    u"mari"_s,   u"MARI"_s,
        u"Mari Tamm 2"_s, u"Mari Tamm 10"_s, u"Õun"_s,      u"Oun"_s,    u"Ölle"_s,
        u"Ülle"_s,        u"Yasmin"_s,       u"Xena"_s,     u"Wiik"_s,   u"Viik"_s,
        u"Šahno"_s,       u"Sahno"_s,        u"Zoja"_s,     u"Žanna"_s,  u"Tõnu"_s,
        u"Émile"_s,       u"Ema"_s,          u"René"_s,     u"Rene"_s,   u"Олег"_s,
        u"Пётр"_s,        u"Петр"_s,         u"Ёлкин"_s,    u"Елена"_s,  u"Жанна"_s,
        u"Anna-Maria"_s,  u"Anna Maria"_s,   u"O'Brien"_s,  u"Obrien"_s, u"Ärm"_s,
        u"Aadu"_s,        u"Æsa"_s,          u"Øystein"_s,  u"Łukasz"_s, u"Čaks"_s,
        u"9a Mari"_s,     u"10a Mari"_s,     u"Mari (1)"_s, u"Mari_1"_s, u"Mari.Tamm"_s,
        u"ÕIE"_s,         u"õie"_s,          u"abc01"_s,    u"abc1"_s,   u"Straße"_s,
        u"Strasse"_s,
    };
    // Every name meets every name, itself included, so 51 names give 2601 comparisons, and each
    // pair is tried both ways round.
    for (const QString &a : names)
        for (const QString &b : names) {
            const int expected = icu.compare(a, b);
            const int found = compareEstonian(core(a), core(b));
            // The minus binds before ==, so the sign of ICU's answer is compared with the result
            // as it stands. compareEstonian must therefore return exactly -1, 0 or 1 here.
            QVERIFY2((expected > 0) - (expected < 0) == found, qPrintable(a + u" | "_s + b));
        }
}

void tst_classreport::classOrder_data()
{
    QTest::addColumn<SortOrder>("order");
    QTest::addColumn<std::vector<std::string>>("names");
    using list = std::vector<std::string>;
    // PIS, AEK, KSA* and a broken file
    QTest::newRow("by name") << SortOrder::Name << list{"katki", "Šahno", "Zoja", "Ärm"};
    // In the order P, I, S, K, E, A the codes run PIS, KSA*, AEK. The broken file has no code and
    // goes last; by name it takes its place among the others, katki before Šahno.
    QTest::newRow("by code") << SortOrder::Code << list{"Šahno", "Zoja", "Ärm", "katki"};
}

// By name in Estonian order, or by code in the order of the types P I S K E A, broken files
// last.
void tst_classreport::classOrder()
{
    QFETCH(SortOrder, order);
    QFETCH(std::vector<std::string>, names);
    // The files are given in an order that fits neither expected list, so a class left unsorted
    // cannot pass.
    const Fixture fixture({{"k/Zoja.txt", answers("01")},
                           {"k/katki.txt", "1,1,\r\n"},
                           {"k/Ärm.txt", answers("1")},
                           {"k/Šahno.txt", answers("0")}},
                          Language::Estonian, order);
    std::vector<std::string> found;
    for (const ClassRespondent &respondent : fixture.report.respondents())
        found.push_back(respondent.name);
    QCOMPARE(found, names);
}

void tst_classreport::counts_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("valid");
    QTest::addColumn<int>("broken");
    QTest::addColumn<QString>("line");
    QTest::newRow("et, one") << Language::Estonian << 1 << 0 << u"1 vastaja."_s;
    QTest::newRow("et, 32 and 1") << Language::Estonian << 32 << 1
                                  << u"32 vastajat, 1 vigane fail."_s;
    QTest::newRow("et, 2 broken") << Language::Estonian << 3 << 2
                                  << u"3 vastajat, 2 vigast faili."_s;
    // Russian has three forms: one after 1 and 21, another after 2 to 4, and a third after 5, and
    // also after 11 and 12 although they end in 1 and 2. With no broken files, that part of the
    // line is left out.
    QTest::newRow("ru, 21 and 2") << Language::Russian << 21 << 2
                                  << u"21 респондент, 2 ошибочных файла."_s;
    QTest::newRow("ru, 3 and 1") << Language::Russian << 3 << 1
                                 << u"3 респондента, 1 ошибочный файл."_s;
    QTest::newRow("ru, 11 and 5") << Language::Russian << 11 << 5
                                  << u"11 респондентов, 5 ошибочных файлов."_s;
    QTest::newRow("ru, 12 and 0") << Language::Russian << 12 << 0 << u"12 респондентов."_s;
}

// Broken files are counted apart from respondents, and what is set aside apart from both.
void tst_classreport::counts()
{
    QFETCH(Language, language);
    QFETCH(int, valid);
    QFETCH(int, broken);
    QFETCH(QString, line);
    std::vector<Fixture::File> files;
    // Two more than asked for, to hold the files set aside below.
    files.reserve(std::size_t(valid) + std::size_t(broken) + 2);
    for (int i = 0; i < valid; ++i)
        files.push_back({"k/v" + std::to_string(i) + ".txt", answers("0110")});
    for (int i = 0; i < broken; ++i)
        files.push_back({"k/b" + std::to_string(i) + ".txt", "1,1,\r\n"});
    // One file goes by its name and one for being empty. Neither may change the number of
    // respondents or of broken files.
    files.push_back({"k/Thumbs.db", "x"});
    files.push_back({"k/tühi.txt", ""});
    const Fixture fixture(files, language);
    const ClassCounts counts = fixture.report.counts();
    QCOMPARE(counts.respondents, std::size_t(valid));
    QCOMPARE(counts.broken, std::size_t(broken));
    QCOMPARE(counts.ignored, std::size_t(2));
    QCOMPARE(counts.skipped, std::size_t(0));
    const QString page = qt(OverviewPage(fixture.report, "9b", "2027-01-04").page());
    // The date goes in as 2027-01-04 and comes out as 04.01.2027, just before the counts.
    QVERIFY2(page.contains(u"04.01.2027. "_s + line + u"</p>"_s), qPrintable(page.left(1500)));
}

void tst_classreport::patterns_data()
{
    QTest::addColumn<QByteArray>("choices");
    QTest::addColumn<AnswerPattern>("pattern");
    QTest::addColumn<int>("longestRun");
    QTest::newRow("all left") << QByteArray("0") << AnswerPattern::AllLeft << 42;
    QTest::newRow("all right") << QByteArray("1") << AnswerPattern::AllRight << 42;
    QTest::newRow("alternating") << QByteArray("01") << AnswerPattern::Alternating << 1;
    QTest::newRow("alternating, right first")
        << QByteArray("10") << AnswerPattern::Alternating << 1;
    // Twelve 0s, then fifteen 1s with each "11" turned into "10", which gives 101010101010101.
    // These 27 characters repeat over the 42 pairs. They end in 1, so the second round of 0s is
    // again a run of 12 and not a longer one.
    QTest::newRow("run of 12") << QByteArray(12, '0') + QByteArray(15, '1').replace("11", "10")
                               << AnswerPattern::LongRun << 12;
    // One short of a long run. The pattern has 11 + 1 + 32 = 44 characters, so its last two are
    // cut.
    QTest::newRow("run of 11") << QByteArray(11, '1') + "0" + QByteArray("0110").repeated(8)
                               << AnswerPattern::None << 11;
    // The run of 3 is the 111 at the end of the pattern; the 0 at its start breaks the run when
    // the pattern repeats.
    QTest::newRow("mixed") << QByteArray("0110100111") << AnswerPattern::None << 3;
}

// Answers that follow a side rather than the professions: all left, all right, strict
// alternation, a run of 12 or more.
void tst_classreport::patterns()
{
    QFETCH(QByteArray, choices);
    QFETCH(AnswerPattern, pattern);
    QFETCH(int, longestRun);
    // Patterns longer than 42 are cut, shorter ones repeat.
    const PairList pairs = patternPairs(choices.size() >= 42 ? choices.left(42) : choices);
    Points rawpoints{};
    Points stdpoints{};
    std::string typecode;
    // score fills the points that interpret takes, so it has to run first.
    score(pairs, rawpoints, stdpoints, typecode);
    const Interpretation found = interpret(pairs, rawpoints, stdpoints);
    QCOMPARE(found.longestRun, longestRun);
    QCOMPARE(found.pattern, pattern);
}

void tst_classreport::consistency_data()
{
    // On the ring P, I, A, S, E, K neighbours are high, letters with one between them middle, and
    // opposite letters low. That is 6 + 6 + 3 = 15 rows, all the pairs of six letters.
    QTest::addColumn<QString>("letters");
    QTest::addColumn<Consistency>("consistency");
    // P is R and K is C on the hexagon R I A S E C.
    const QList<std::pair<QString, Consistency>> rows = {
        {u"PI"_s, Consistency::High},   {u"IA"_s, Consistency::High},
        {u"AS"_s, Consistency::High},   {u"SE"_s, Consistency::High},
        {u"EK"_s, Consistency::High},   {u"KP"_s, Consistency::High},
        {u"PA"_s, Consistency::Middle}, {u"IS"_s, Consistency::Middle},
        {u"AE"_s, Consistency::Middle}, {u"SK"_s, Consistency::Middle},
        {u"EP"_s, Consistency::Middle}, {u"KI"_s, Consistency::Middle},
        {u"PS"_s, Consistency::Low},    {u"IE"_s, Consistency::Low},
        {u"AK"_s, Consistency::Low},
    };
    for (const auto &[letters, consistency] : rows)
        QTest::newRow(qPrintable(letters)) << letters << consistency;
}

void tst_classreport::consistency()
{
    QFETCH(QString, letters);
    QFETCH(Consistency, consistency);
    const int first = typeOfLetter(char(letters[0].unicode()));
    const int second = typeOfLetter(char(letters[1].unicode()));
    QCOMPARE(hexagonConsistency(first, second), consistency);
    // The measure is a distance on the ring, so the order of the two letters must not matter.
    QCOMPARE(hexagonConsistency(second, first), consistency);
    // As a code's first two letters.
    Points stdpoints = points({1, 1, 1, 1, 1, 1});
    // 9 and 7 above four 1s make these two the first letters of the code, with no tie between
    // them. The third letter is tied, but it has no part in the consistency.
    stdpoints[std::size_t(first)] = 9;
    stdpoints[std::size_t(second)] = 7;
    QCOMPARE(interpret(patternPairs("0110"), stdpoints, stdpoints).consistency, consistency);
}

void tst_classreport::differentiationAndTies_data()
{
    QTest::addColumn<Points>("stdpoints");
    QTest::addColumn<int>("differentiation");
    QTest::addColumn<bool>("flat");
    // Counted from 1; 0 means that no tie touched the code. tiedThird tells whether the types tied
    // at the third place were too many to fit, so that one was left out.
    QTest::addColumn<int>("firstTiedLetter");
    QTest::addColumn<bool>("tiedThird");
    QTest::newRow("flat") << points({5, 5, 5, 5, 5, 5}) << 0 << true << 1 << true;
    // 6 - 3 = 3 is the highest value that is still flat. After the single 6, three types with 5
    // share two places, so the tie starts at letter 2 and leaves one of them out.
    QTest::newRow("just flat") << points({6, 5, 4, 5, 5, 3}) << 3 << true << 2 << true;
    QTest::newRow("just not flat") << points({7, 5, 4, 6, 5, 3}) << 4 << false << 3 << true;
    // Four types with 8 compete for three letters, so the tie decided even the first letter, and
    // one type is left out.
    QTest::newRow("four tie for the top") << points({8, 8, 8, 8, 2, 1}) << 7 << false << 1 << true;
    // The two types with 7 fill letters 2 and 3. Only their order is open and both are in the
    // code, so tiedThird is false.
    QTest::newRow("second letter") << points({9, 7, 7, 3, 2, 1}) << 8 << false << 2 << false;
    QTest::newRow("third letter") << points({9, 7, 5, 5, 1, 1}) << 8 << false << 3 << true;
    QTest::newRow("no tie") << points({9, 7, 5, 4, 1, 1}) << 8 << false << 0 << false;
    // The three 4s come after the third letter, which has 5, so they decide nothing in the code.
    QTest::newRow("tie below the code") << points({9, 7, 5, 4, 4, 4}) << 5 << false << 0 << false;
}

// Differentiation is the highest standard points less the lowest, 3 or less a flat profile;
// a tie marks the first letter of the code it decided.
void tst_classreport::differentiationAndTies()
{
    QFETCH(Points, stdpoints);
    QFETCH(int, differentiation);
    QFETCH(bool, flat);
    QFETCH(int, firstTiedLetter);
    QFETCH(bool, tiedThird);
    // The same values go in as raw and as standard points, so the raw points hold nothing more
    // that could separate tied types.
    const Interpretation found = interpret(patternPairs("0110"), stdpoints, stdpoints);
    QCOMPARE(found.differentiation, differentiation);
    QCOMPARE(found.flat, flat);
    QCOMPARE(found.firstTiedLetter, firstTiedLetter);
    QCOMPARE(found.tiedThird, tiedThird);
}

// A doubtful result says why in the overview's and the table's note, both languages; the
// legend states each threshold and its source.
void tst_classreport::notesInOverviewAndTable()
{
    for (const Language language : {Language::Estonian, Language::Russian}) {
        // Twelve 0s and fifteen times "10" make exactly 42 answers, with the long run at the
        // start.
        const QByteArray run = QByteArray(12, '0') + QByteArray("10").repeated(15);
        const Fixture fixture({{"k/vasak.txt", answers("0")},
                               {"k/vahelduv.txt", answers("01")},
                               {"k/jada.txt", answers(run)}},
                              language);
        const ClassTable table = classTable(fixture.report, "9b");
        const std::string page = OverviewPage(fixture.report, "9b", "2027-01-04").page();
        // An unknown name gives an empty text, in which no note can be found, so the check fails.
        const auto noteOf = [&](const std::string &name) {
            for (const std::vector<TableCell> &row : table.rows)
                if (row[tablecolumn::name].text == name)
                    return row[tablecolumn::note].text;
            return std::string();
        };
        const auto say = [language](ClassText text) {
            return std::string(classText(text, language));
        };
        const std::string left = noteOf("vasak");
        QVERIFY2(left.find(say(ClassText::AllLeftNote)) != std::string::npos, left.c_str());
        QVERIFY2(left.find(say(ClassText::TieFirstNote)) != std::string::npos, left.c_str());
        const std::string alternating = noteOf("vahelduv");
        QVERIFY(alternating.find(say(ClassText::AlternatingNote)) != std::string::npos);
        // The expected text is built from the report's own words with the threshold filled in. A
        // new wording therefore does not break the test, but a new threshold does.
        QVERIFY(alternating.find(filled(say(ClassText::FlatNote), {"3"})) != std::string::npos);
        const std::string longRun = noteOf("jada");
        QVERIFY2(longRun.find(filled(say(ClassText::LongRunNote), {"12"})) != std::string::npos,
                 longRun.c_str());
        // The page holds the notes as HTML, so they are escaped before the search.
        for (const std::string &note : {left, alternating, longRun})
            QVERIFY(page.find(htmlEscaped(note)) != std::string::npos);
        for (const std::string &source :
             {"Self-Directed Search"s, "Making Vocational Choices"s, "Meade"s, "R–I–A–S–E–C"s})
            QVERIFY2(page.find(source) != std::string::npos, source.c_str());
        QVERIFY(page.find(filled(say(ClassText::PatternMark), {"12"})) != std::string::npos);
        QVERIFY(page.find(htmlEscaped(filled(say(ClassText::FlatMark), {"3"}))) !=
                std::string::npos);
        // PIS* with 1. letter tied: the code cell carries the mark.
        QCOMPARE(table.rows[2][tablecolumn::name].text, "vasak"s);
        // In name order the files are jada, vahelduv, vasak, so row 2 is the one with all answers
        // left.
        QCOMPARE(table.rows[2][tablecolumn::code].text, "PIS*"s);
    }
}

// Printed on A4 landscape, fitted to the width, the printed columns keep 11 pt above 8 pt:
// the note wraps in a narrow column, the raw points and the file stay on screen.
void tst_classreport::printableTable()
{
    const Fixture fixture({{"klass/a very long name of some student indeed.txt", answers("0")},
                           {"klass/b.txt", answers("01")},
                           {"klass/c.txt", "1,1,\r\n"}});
    const ClassTable table = classTable(fixture.report, "9b & co");
    QCOMPARE(int(table.columns.size()), tablecolumn::count);
    // The printed part runs from the first column up to the note, so a column added before the
    // note is printed and has to fit the width below.
    QCOMPARE(table.print.printedColumns, tablecolumn::note + 1);
    double pixels = 0;
    // A width in characters becomes pixels at 7 each plus 5, so a width of 40 takes 285. Going
    // from 11 pt to 8 pt shrinks the table to 8/11, so the sum may reach 988 * 11 / 8 = 1358.5 and
    // no more.
    for (int c = 0; c < table.print.printedColumns; ++c)
        pixels += table.columns[std::size_t(c)].width * 7 + 5;
    QVERIFY2(pixels * 8 / 11 <= 988, qPrintable(QString::number(pixels)));
    QVERIFY(table.columns[tablecolumn::note].wrap);
    QVERIFY(table.columns[tablecolumn::note].width <= 40);
    QVERIFY(table.print.landscape);
    QCOMPARE(table.print.paper, 9);
    QCOMPARE(table.print.fitWidth, 1);
    // In a page header & starts a code, so the one in the class's name is doubled. The name stands
    // at the left, the page and the number of pages at the right.
    QCOMPARE(table.print.pageHeader, "&L9b && co&R&P / &N"s);
    // The long notes take more lines than one.
    QCOMPARE(table.rowHeights.size(), table.rows.size());
    // The row heights were just found to be as many as the rows, so the range is not empty and its
    // largest element can be read.
    const auto tallest = *std::max_element(table.rowHeights.begin(), table.rowHeights.end());
    QVERIFY(tallest >= 30);
    // A rotated header is as high as its text.
    QVERIFY(table.print.headerHeight >=
            6.0 * double(QString::fromStdString(table.columns[5].header).size()));
    // The refused file: no points, its reason as the note.
    const std::vector<TableCell> &refused = table.rows[2];
    // Empty is not the same as 0: a refused file has no points, and a 0 would read as a result.
    QCOMPARE(refused[tablecolumn::firstStandard].kind, CellKind::Empty);
    QVERIFY(refused[tablecolumn::note].text.starts_with("rida 2: "));
}

// The CSV has the table's columns and cells: what the workbook shows, the spreadsheet's list
// separators quoted.
void tst_classreport::csvSharesTheTableColumns()
{
    // Set here as well, so that the test gives the same result when it is run alone.
    qputenv("TZ", "UTC");
    const Fixture fixture(
        {{"klass/Mari, Tamm.txt", answers("0"), 1799056800000}, {"klass/b.txt", answers("01")}});
    const ClassTable table = classTable(fixture.report, "9b");
    const std::string csv = csvText(table, true);
    QVERIFY(csv.starts_with("\xEF\xBB\xBF"));
    QVERIFY(!csvText(table, false).starts_with("\xEF\xBB\xBF"));
    std::vector<std::string> header;
    for (const TableColumn &column : table.columns)
        header.push_back(column.header);
    // The three bytes that mark UTF-8 come first, so the header row has to be found at place 3
    // exactly.
    QVERIFY(csv.find(csvRow(header)) == 3);
    for (const std::vector<TableCell> &row : table.rows) {
        std::vector<std::string> fields;
        fields.reserve(row.size());
        for (const TableCell &cell : row)
            fields.push_back(cell.text);
        QVERIFY(csv.find(csvRow(fields)) != std::string::npos);
    }
    // The comma in the name is the reason for its quotes. Two types share the highest value, 10,
    // so the tie reaches the first letter and the code has its star. The 8 after the code is the
    // differentiation, 10 - 2.
    QVERIFY(csv.find("\"Mari, Tamm\",04.01.2027 10:00,10,10,6,5,2,2,PIS*,8,") != std::string::npos);
    // The time as a spreadsheet's serial day: 4 January 2027 is day 46391.
    QCOMPARE(table.rows[1][tablecolumn::name].text, "Mari, Tamm"s);
    QCOMPARE(table.rows[1][tablecolumn::saved].kind, CellKind::Time);
    // The time is 20822 whole days after 1 January 1970, which is serial day 25569, and together
    // they make 46391. Ten o'clock adds 10/24 of a day.
    QCOMPARE(table.rows[1][tablecolumn::saved].number, 46391 + 10.0 / 24);
    // b comes before Mari, so row 0 is the file without a time; its cell is empty and does not
    // show day 0.
    QCOMPARE(table.rows[0][tablecolumn::saved].kind, CellKind::Empty);
}

// A name that is not UTF-8 shows with U+FFFD, and its page folder links by its bytes.
void tst_classreport::notUtf8()
{
    const Fixture fixture({{"k/\xF5pilane.txt", answers("0")}});
    const std::string page = OverviewPage(fixture.report, "k", "2027-01-04").page();
    // The byte F5 goes into the link as %F5, so the link still leads to the folder by its real
    // name. Only the text shown is repaired.
    QVERIFY(page.find("<a href=\"%F5pilane.txt/tulemused.html\">\xEF\xBF\xBDpilane</a>") !=
            std::string::npos);
    // C3 A4 is a whole ä and stays; the C3 at the end lacks its second byte and becomes one
    // U+FFFD.
    QCOMPARE(validUtf8("a\xC3\xA4\xC3"), "aä\xEF\xBF\xBD"s);
    // These three bytes would spell half of a surrogate pair, which UTF-8 does not allow. Each
    // byte is replaced on its own, which gives three marks and not one.
    QCOMPARE(validUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"s);
}

QTEST_GUILESS_MAIN(tst_classreport)
#include "tst_classreport.moc"
