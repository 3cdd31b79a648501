#include "reports/resultspage.h"

#include "coretest.h"
#include "reports/codepage.h"
#include "reports/embeddedfiles.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

Points points(std::initializer_list<int> values)
{
    Points p{};
    int t = 1;
    for (int v : values)
        p[t++] = v;
    return p;
}

// The core's page functions in Qt's types, in which the tests take the pages apart.
QByteArray templateOf(Language language)
{
    return qtBytes(resultsTemplate(language));
}

QByteArray filledPage(const QByteArray &page, const QString &typecode, const Points &stdpoints,
                      const BarImages &images)
{
    return qtBytes(
        buildResultsPage(std::string(coreBytes(page)), core(typecode), stdpoints, images));
}

QByteArray filledPage(const QByteArray &page, const QString &typecode, const Points &stdpoints,
                      const QString &executable, CodePage codePage)
{
    return qtBytes(buildResultsPage(std::string(coreBytes(page)), core(typecode), stdpoints,
                                    core(executable), codePage));
}

QByteArray imageTag(const QString &executable, bool filled, CodePage codePage)
{
    return qtBytes(barImageTag(core(executable), filled, codePage));
}

BarImages programImages(const QString &executable, CodePage codePage)
{
    return executableBarImages(core(executable), codePage);
}

QByteArray placeholder(const char *stem, int t, int n = 0)
{
    return stem + QByteArray::number(t) + (n ? QByteArray::number(n) : QByteArray());
}

// The text of row t of a filled page: from its "<tr" to its "</tr>".
QByteArray row(const QByteArray &page, int t)
{
    qsizetype start = 0;
    for (int i = 0; i <= t; ++i) // row 0 is the header
        start = page.indexOf("<tr", start + 1);
    return page.mid(start, page.indexOf("</tr>", start) - start);
}

QList<QByteArray> barSources(const QByteArray &row)
{
    QList<QByteArray> sources;
    static const QRegularExpression tag(u"<img height=10 width=20 src=\"([^\"]*)\">"_s);
    for (const auto &m : tag.globalMatch(QString::fromLatin1(row)))
        sources << m.captured(1).toLatin1();
    return sources;
}

const QString path = u"/opt/tarvelus/bin/tarvelus"_s;

// The fill as a chain of first-occurrence replacements, one search of the page per placeholder:
// the bytes that the one-pass fill must give.
QByteArray replacedInTurn(QByteArray page, const QString &typecode, const Points &stdpoints,
                          const BarImages &images)
{
    const auto replaceFirst = [&page](const QByteArray &placeholder, const QByteArray &value) {
        const qsizetype at = page.indexOf(placeholder);
        if (at >= 0)
            page.replace(at, placeholder.size(), value);
    };
    for (int t = 1; t <= 6; ++t)
        if (typecode.contains(QChar(u'0' + t)))
            replaceFirst(placeholder("vrida", t), "bgcolor=FFD157");
    // Stand-ins, so that no image address is searched for placeholders.
    for (int n = 1; n <= 10; ++n) {
        for (int t = 1; t <= 6; ++t) {
            replaceFirst(placeholder("punkt", t), QByteArray::number(stdpoints[t]));
            replaceFirst(placeholder("p", t, n), n > stdpoints[t] ? "\x02" : "\x01");
        }
    }
    page.replace("\x01", "<img height=10 width=20 src=\"" + qtBytes(images.filled) + "\">");
    return page.replace("\x02", "<img height=10 width=20 src=\"" + qtBytes(images.empty) + "\">");
}

} // namespace

class tst_resultspage : public QObject {
    Q_OBJECT

private slots:
    void templates_data();
    void templates();
    void mendedWords_data();
    void mendedWords();
    void fills_data();
    void fills();
    void outsidePlaceholdersNothingChanges_data();
    void outsidePlaceholdersNothingChanges();
    void paths_data();
    void paths();
    void firstOccurrenceOnly();
    void sameAsReplacingInTurn_data();
    void sameAsReplacingInTurn();
    void inlineImages();
    void gifs_data();
    void gifs();
};

void tst_resultspage::templates_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lines");
    QTest::newRow("tulemused") << Language::Estonian << 5416 << 0;
    QTest::newRow("tulemusedru") << Language::Russian << 5640 << 22;
}

// The templates are byte-exact resources: size, line ends and every placeholder in its place.
void tst_resultspage::templates()
{
    QFETCH(Language, language);
    QFETCH(int, size);
    QFETCH(int, lines);
    const QByteArray page = templateOf(language);
    QCOMPARE(page.size(), size);
    QCOMPARE(page.count("\r\n"), lines);
    QCOMPARE(page.count('\n'), lines);
    QCOMPARE(page.count('\r'), lines);
    QVERIFY(!page.endsWith('\n'));
    QVERIFY(page.endsWith(language == Language::Estonian ? "</body></html>" : "</html></HTML>"));

    qsizetype previousRow = 0;
    for (int t = 1; t <= 6; ++t) {
        const QByteArray vrida = placeholder("vrida", t);
        QCOMPARE(page.count(vrida), 1);
        const qsizetype rowAt = page.indexOf("<tr " + vrida + "><td valign=top><b>");
        QVERIFY(rowAt > previousRow);
        previousRow = rowAt;
        const QByteArray points =
            "<td valign=middle align=center>" + placeholder("punkt", t) + "<br></td>";
        QCOMPARE(page.count(placeholder("punkt", t)), 1);
        qsizetype cellAt = page.indexOf(points);
        QVERIFY(cellAt > rowAt);
        for (int n = 1; n <= 10; ++n) {
            const QByteArray bar = placeholder("p", t, n);
            const QByteArray cell = "<td valign=middle align=center>" + bar + "<br></td>";
            QCOMPARE(page.count(cell), 1);
            QCOMPARE(page.count(bar), n == 1 ? 2 : 1); // "p11" stands inside "p110" too
            const qsizetype at = page.indexOf(cell);
            QVERIFY(at > cellAt);
            cellAt = at;
        }
        const qsizetype rowEnd = page.indexOf("</tr>", cellAt);
        const qsizetype nextRow = page.indexOf("<tr", cellAt);
        QVERIFY(rowEnd > cellAt && (nextRow < 0 || rowEnd < nextRow));
    }
    QCOMPARE(page.count("<td valign=top><b>"), 2 + 10 + 6);
}

void tst_resultspage::mendedWords_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("broken");
    QTest::addColumn<QStringList>("mended");
    QTest::addColumn<int>("sizeBefore");
    QTest::addColumn<QByteArray>("sha256Before");
    QTest::newRow("tulemused")
        << Language::Estonian << QStringList{u"selgelt määratl etud"_s, u"Hea kujutlusvõi mega"_s}
        << QStringList{u"selgelt määratletud"_s, u"Hea kujutlusvõimega"_s} << 5418
        << QByteArray("8fac8c9431d9085d9454f7b3d86549786c51c10a437661384b872c37c72b4af8");
    QTest::newRow("tulemusedru")
        << Language::Russian << QStringList{u"умственным      . трудом"_s}
        << QStringList{u"умственным трудом"_s} << 5647
        << QByteArray("ed629abc5ef75f8797026a4ea9c17cc5e39e1e15c99f6835e398556953f2dcdc");
}

// The descriptions' broken words are whole again, and that is all that differs: putting the
// broken words back gives the template as it first was, byte for byte.
void tst_resultspage::mendedWords()
{
    QFETCH(Language, language);
    QFETCH(QStringList, broken);
    QFETCH(QStringList, mended);
    QFETCH(int, sizeBefore);
    QFETCH(QByteArray, sha256Before);
    const CodePage codePage = resultsCodePage(language);
    const auto bytes = [codePage](const QString &text) {
        return qtBytes(toPageBytes(core(text), codePage));
    };
    QByteArray page = templateOf(language);
    for (qsizetype i = 0; i < broken.size(); ++i) {
        QCOMPARE(page.count(bytes(mended[i])), 1);
        QCOMPARE(page.count(bytes(broken[i])), 0);
        page.replace(bytes(mended[i]), bytes(broken[i]));
    }
    QCOMPARE(page.size(), sizeBefore);
    QCOMPARE(QCryptographicHash::hash(page, QCryptographicHash::Sha256).toHex(), sha256Before);
}

void tst_resultspage::fills_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("typecode");
    QTest::addColumn<Points>("standard");
    for (Language language : {Language::Estonian, Language::Russian}) {
        const char *l = language == Language::Estonian ? "et" : "ru";
        QTest::addRow("%s 416", l) << language << u"416"_s << points({7, 5, 3, 10, 0, 6});
        QTest::addRow("%s 615", l) << language << u"615"_s << points({1, 2, 3, 4, 5, 6});
        QTest::addRow("%s eleven", l) << language << u"241"_s << points({9, 11, 0, 11, 1, 10});
        QTest::addRow("%s all empty", l) << language << u"123"_s << points({0, 0, 0, 0, 0, 0});
    }
}

// Highlights by the code's digits at any position; points and bars of every type, including
// the tenth cell that shares its start with the first.
void tst_resultspage::fills()
{
    QFETCH(Language, language);
    QFETCH(QString, typecode);
    QFETCH(Points, standard);
    const QByteArray page =
        filledPage(templateOf(language), typecode, standard, path, resultsCodePage(language));
    const QByteArray sinine = "res://" + path.toLatin1() + "/gif/sinine";
    const QByteArray punane = "res://" + path.toLatin1() + "/gif/punane";
    QCOMPARE(page.count("bgcolor=FFD157"), 3);
    for (int t = 1; t <= 6; ++t) {
        const QByteArray r = row(page, t);
        const bool highlighted = typecode.contains(QChar(u'0' + t));
        QCOMPARE(r.startsWith("<tr bgcolor=FFD157>"), highlighted);
        QCOMPARE(r.startsWith("<tr " + placeholder("vrida", t) + ">"), !highlighted);
        QVERIFY2(r.contains("<td valign=middle align=center>" + QByteArray::number(standard[t]) +
                            "<br></td>"),
                 r.constData());
        QList<QByteArray> expected;
        for (int n = 1; n <= 10; ++n)
            expected << (n <= standard[t] ? sinine : punane);
        QCOMPARE(barSources(r), expected);
    }
    static const QRegularExpression left(u"punkt\\d|p\\d\\d"_s);
    QVERIFY(!left.match(QString::fromLatin1(page)).hasMatch());
}

void tst_resultspage::outsidePlaceholdersNothingChanges_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("et") << Language::Estonian;
    QTest::newRow("ru") << Language::Russian;
}

// Undoing every substitution gives the template back, byte for byte: no line break added,
// every CR LF kept.
void tst_resultspage::outsidePlaceholdersNothingChanges()
{
    QFETCH(Language, language);
    const QByteArray original = templateOf(language);
    const Points standard = points({7, 5, 3, 10, 0, 6});
    QByteArray page = filledPage(original, u"416"_s, standard, path, resultsCodePage(language));
    const QByteArray filled = imageTag(path, true, resultsCodePage(language));
    const QByteArray empty = imageTag(path, false, resultsCodePage(language));
    for (int t = 1; t <= 6; ++t) {
        if (QByteArray("416").contains('0' + t))
            page.replace(page.indexOf("bgcolor=FFD157"), 14, placeholder("vrida", t));
        const QByteArray cell = "center>" + QByteArray::number(standard[t]) + "<br>";
        page.replace(page.indexOf(cell), cell.size(), "center>" + placeholder("punkt", t) + "<br>");
        for (int n = 1; n <= 10; ++n) {
            const qsizetype f = page.indexOf(filled), e = page.indexOf(empty);
            const bool isFilled = f >= 0 && (e < 0 || f < e);
            page.replace(isFilled ? f : e, (isFilled ? filled : empty).size(),
                         placeholder("p", t, n));
        }
    }
    QCOMPARE(page, original);
}

void tst_resultspage::paths_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("inTag");
    QTest::newRow("blanks and estonian letters")
        << Language::Estonian << u"/home/mari/Töölaud/tarve küsimustik/tarvelus"_s
        << QByteArray("/home/mari/T\xF6\xF6laud/tarve k\xFCsimustik/tarvelus");
    QTest::newRow("cyrillic in russian page") << Language::Russian << u"/home/пётр/tarvelus"_s
                                              << QByteArray("/home/\xEF\xB8\xF2\xF0/tarvelus");
    QTest::newRow("cyrillic in estonian page")
        << Language::Estonian << u"/home/пётр/tarvelus"_s
        << QByteArray("/home/&#1087;&#1105;&#1090;&#1088;/tarvelus");
    QTest::newRow("markup characters")
        << Language::Estonian << u"/tmp/a\"><script>x&y</script>/tarvelus"_s
        << QByteArray("/tmp/a&quot;&gt;&lt;script&gt;x&amp;y&lt;/script&gt;/tarvelus");
    QTest::newRow("address delimiters")
        << Language::Estonian << u"/srv/kool #3/klass?a/100%/tarvelus"_s
        << QByteArray("/srv/kool %233/klass%3Fa/100%25/tarvelus");
    QTest::newRow("escape in the path") << Language::Russian << u"/srv/a%23b&c/tarvelus"_s
                                        << QByteArray("/srv/a%2523b&amp;c/tarvelus");
    QTest::newRow("placeholders in the path")
        << Language::Russian << u"/home/app12/punkt3/p110/vrida4"_s
        << QByteArray("/home/app12/punkt3/p110/vrida4");
}

// Every one of the 60 tags carries the path; nothing in it can change the markup or be taken
// for a placeholder.
void tst_resultspage::paths()
{
    QFETCH(Language, language);
    QFETCH(QString, path);
    QFETCH(QByteArray, inTag);
    const Points standard = points({7, 5, 3, 10, 0, 6});
    const QByteArray page =
        filledPage(templateOf(language), u"416"_s, standard, path, resultsCodePage(language));
    QCOMPARE(page.count("src=\"res://" + inTag + "/gif/sinine\">"), 7 + 5 + 3 + 10 + 0 + 6);
    QCOMPARE(page.count("src=\"res://" + inTag + "/gif/punane\">"), 60 - 31);
    QCOMPARE(page.count("<img "), 60);
    QCOMPARE(page.count("bgcolor=FFD157"), 3);
    for (int t = 1; t <= 6; ++t)
        QVERIFY(row(page, t).contains(">" + QByteArray::number(standard[t]) + "<br></td>"));
}

void tst_resultspage::firstOccurrenceOnly()
{
    const QByteArray page =
        filledPage("vrida1 vrida1 punkt1 punkt1 p11 p110 p11 punkt7 vrida7", u"1"_s,
                   points({10, 0, 0, 0, 0, 0}), u"X"_s, CodePage::Windows1257);
    const QByteArray tag = imageTag(u"X"_s, true, CodePage::Windows1257);
    // The second "punkt1" falls to the pass of column 2; the last "p11" outlives column 1.
    QCOMPARE(page, "bgcolor=FFD157 vrida1 10 10 " + tag + " " + tag + " p11 punkt7 vrida7");
}

void tst_resultspage::sameAsReplacingInTurn_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("typecode");
    QTest::addColumn<Points>("standard");
    QTest::addColumn<bool>("inlineImages");
    for (Language language : {Language::Estonian, Language::Russian}) {
        const char *l = language == Language::Estonian ? "et" : "ru";
        const QByteArray page = templateOf(language);
        QTest::addRow("%s full", l) << page << u"124"_s << points({10, 10, 9, 10, 0, 1}) << false;
        QTest::addRow("%s empty", l) << page << u"356"_s << points({0, 0, 0, 0, 0, 0}) << true;
        QTest::addRow("%s beyond", l) << page << u"6"_s << points({11, -1, 5, 3, 7, 2}) << true;
    }
    QTest::newRow("repeated placeholders")
        << QByteArray("p11 vrida1 p11 punkt1p110 p11 punkt1 vrida1 p12p13") << u"11"_s
        << points({2, 0, 0, 0, 0, 0}) << false;
    QTest::newRow("no placeholders") << QByteArray("<html>p7 punkt vrida</html>") << u"123"_s
                                     << points({1, 2, 3, 4, 5, 6}) << true;
    QTest::newRow("empty page") << QByteArray() << u"123"_s << points({1, 2, 3, 4, 5, 6}) << true;
}

// Whatever the template, points and images, one pass gives the bytes of replacing in turn.
void tst_resultspage::sameAsReplacingInTurn()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, typecode);
    QFETCH(Points, standard);
    QFETCH(bool, inlineImages);
    const BarImages images =
        inlineImages ? inlineBarImages() : programImages(path, CodePage::Windows1257);
    QCOMPARE(filledPage(page, typecode, standard, images),
             replacedInTurn(page, typecode, standard, images));
}

// The command's pages carry the images themselves; nothing else differs from the program's.
void tst_resultspage::inlineImages()
{
    const BarImages images = inlineBarImages();
    const QByteArray filledAddress = qtBytes(images.filled);
    const QByteArray emptyAddress = qtBytes(images.empty);
    QCOMPARE(filledAddress, "data:image/gif;base64," + qtBytes(embedded::sinine()).toBase64());
    QCOMPARE(emptyAddress, "data:image/gif;base64," + qtBytes(embedded::punane()).toBase64());

    const Points standard = points({7, 5, 3, 10, 0, 6});
    QByteArray page = filledPage(templateOf(Language::Russian), u"416"_s, standard, images);
    QCOMPARE(page.count("src=\"" + filledAddress + "\">"), 31);
    QCOMPARE(page.count("src=\"" + emptyAddress + "\">"), 29);
    page.replace(filledAddress, qtBytes(programImages(path, CodePage::Windows1251).filled));
    page.replace(emptyAddress, qtBytes(programImages(path, CodePage::Windows1251).empty));
    QCOMPARE(page, filledPage(templateOf(Language::Russian), u"416"_s, standard, path,
                              CodePage::Windows1251));
}

void tst_resultspage::gifs_data()
{
    QTest::addColumn<QByteArray>("embedded");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("sinine") << qtBytes(embedded::sinine())
                            << QByteArray::fromHex("47494638396101000100800000005DEFFFFFFF21F904"
                                                   "01000001002C00000000010001000002024401003B");
    QTest::newRow("punane") << qtBytes(embedded::punane())
                            << QByteArray::fromHex("474946383961010001008000"
                                                   "00FFFFFF00000021F904010000"
                                                   "00002C00000000010001000002024401003B");
}

void tst_resultspage::gifs()
{
    QFETCH(QByteArray, embedded);
    QFETCH(QByteArray, bytes);
    QCOMPARE(embedded.size(), 43);
    QCOMPARE(embedded, bytes);
}

QTEST_APPLESS_MAIN(tst_resultspage)
#include "tst_resultspage.moc"
