#include "questionnaire/itembank.h"

#include "coretest.h"

#include <QTest>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

using Builder = void (*)(PairList &);
Q_DECLARE_METATYPE(Builder)

class tst_itembank : public QObject {
    Q_OBJECT

private slots:
    void variants_data();
    void variants();
    void typesAgreeAcrossVariants();
    void namesKeepTheirBlanks_data();
    void namesKeepTheirBlanks();
    void builderAppends();
    void buildVariantPicksTheBuilder_data();
    void buildVariantPicksTheBuilder();
};

void tst_itembank::variants_data()
{
    QTest::addColumn<Builder>("builder");
    QTest::addColumn<QString>("firstA");
    QTest::addColumn<QString>("firstB");
    QTest::addColumn<QString>("lastA");
    QTest::newRow("eestimees") << Builder(eestimees) << u"ehitusinsener"_s << u"konstruktor"_s
                               << u"luuletaja"_s;
    QTest::newRow("eestinaine") << Builder(eestinaine) << u"ehitusinsener"_s << u"konstruktor"_s
                                << u"luuletaja"_s;
    QTest::newRow("venemees") << Builder(venemees) << u"строительный инженер"_s << u"конструктор"_s
                              << u"поэт"_s;
    QTest::newRow("venenaine") << Builder(venenaine) << u"инженер-строитель"_s << u"конструктор"_s
                               << u"поэтесса"_s;
}

// The invariants scoring relies on: 42 unanswered pairs, every type 14 times, no pair joins a
// type with itself, each combination two or three times, A below B but in the last pair.
void tst_itembank::variants()
{
    QFETCH(Builder, builder);
    QFETCH(QString, firstA);
    QFETCH(QString, firstB);
    QFETCH(QString, lastA);

    PairList pairs;
    builder(pairs);
    QCOMPARE(pairs.size(), 42);
    QCOMPARE(qt(pairs.front().namea), firstA);
    QCOMPARE(qt(pairs.front().nameb), firstB);
    QCOMPARE(qt(pairs.back().namea), lastA);

    int perType[7] = {};
    std::map<std::pair<int, int>, int> combinations;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const valik &pair = pairs[i];
        QCOMPARE(pair.choice, 0);
        QVERIFY(pair.typea >= 1 && pair.typea <= 6);
        QVERIFY(pair.typeb >= 1 && pair.typeb <= 6);
        QVERIFY(pair.typea != pair.typeb);
        QCOMPARE(pair.typea < pair.typeb, i != 41);
        QVERIFY(!pair.namea.empty() && !pair.nameb.empty());
        ++perType[pair.typea];
        ++perType[pair.typeb];
        ++combinations[std::minmax(pair.typea, pair.typeb)];
    }
    for (int t = 1; t <= 6; ++t)
        QCOMPARE(perType[t], 14);
    QCOMPARE(combinations.size(), size_t(15));
    const std::set<std::pair<int, int>> twice = {{1, 3}, {2, 5}, {4, 6}};
    for (const auto &[types, count] : combinations)
        QCOMPARE(count, twice.count(types) ? 2 : 3);
}

void tst_itembank::typesAgreeAcrossVariants()
{
    PairList reference;
    eestimees(reference);
    for (Builder builder : {eestinaine, venemees, venenaine}) {
        PairList pairs;
        builder(pairs);
        QCOMPARE(pairs.size(), reference.size());
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            QCOMPARE(pairs[i].typea, reference[i].typea);
            QCOMPARE(pairs[i].typeb, reference[i].typeb);
        }
    }
    QCOMPARE(reference[41].typea, 6);
    QCOMPARE(reference[41].typeb, 3);
}

void tst_itembank::namesKeepTheirBlanks_data()
{
    QTest::addColumn<Builder>("builder");
    QTest::addColumn<int>("pair");
    QTest::addColumn<bool>("sideB");
    QTest::addColumn<QString>("name");
    QTest::newRow("trailing blank, man") << Builder(venemees) << 17 << true << u"оффициант "_s;
    QTest::newRow("trailing blank, purchase")
        << Builder(venemees) << 13 << true << u"заведующий по закупкам "_s;
    QTest::newRow("no blank, woman")
        << Builder(venenaine) << 13 << true << u"заведующая по закупкам"_s;
    QTest::newRow("stylist, man") << Builder(venemees) << 35 << true << u"стилист "_s;
    QTest::newRow("stylist, woman") << Builder(venenaine) << 35 << true << u"стилист "_s;
    QTest::newRow("double blank") << Builder(venenaine) << 14 << false
                                  << u"оператор вычисл.  машин"_s;
    QTest::newRow("no blank after dot")
        << Builder(venemees) << 14 << false << u"оператор вычисл.машин"_s;
    QTest::newRow("capital abbreviation") << Builder(venemees) << 40 << false << u"репортер ТВ"_s;
    QTest::newRow("estonian tv") << Builder(eestinaine) << 40 << false << u"tv reporter"_s;
    QTest::newRow("estonian letters") << Builder(eestimees) << 29 << false << u"finantsanalüütik"_s;
}

void tst_itembank::namesKeepTheirBlanks()
{
    QFETCH(Builder, builder);
    QFETCH(int, pair);
    QFETCH(bool, sideB);
    QFETCH(QString, name);
    PairList pairs;
    builder(pairs);
    const valik &record = pairs.at(pair - 1);
    QCOMPARE(qt(sideB ? record.nameb : record.namea), name);
}

void tst_itembank::builderAppends()
{
    PairList pairs;
    eestimees(pairs);
    eestimees(pairs);
    QCOMPARE(pairs.size(), 84);
    // "spordiarst" stands in pairs 2 and 12 and stays two records.
    QCOMPARE(pairs[1].nameb, "spordiarst");
    QCOMPARE(pairs[11].namea, "spordiarst");
    QCOMPARE(pairs[1].typeb, 3);
    QCOMPARE(pairs[11].typea, 3);
    QCOMPARE(pairs[42].namea, "ehitusinsener");

    addpair(pairs, 9, "x", -1, "");
    QCOMPARE(pairs.size(), 85);
    QCOMPARE(pairs.back().typea, 9);
    QCOMPARE(pairs.back().typeb, -1);
    QCOMPARE(pairs.back().choice, 0);
}

void tst_itembank::buildVariantPicksTheBuilder_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<Sex>("sex");
    QTest::addColumn<QString>("pair2a");
    QTest::newRow("et man") << Language::Estonian << Sex::Man << u"elektrotehnik"_s;
    QTest::newRow("et woman") << Language::Estonian << Sex::Woman << u"kuduja"_s;
    QTest::newRow("ru man") << Language::Russian << Sex::Man << u"электротехник"_s;
    QTest::newRow("ru woman") << Language::Russian << Sex::Woman << u"ткачиха-вязальщица"_s;
}

void tst_itembank::buildVariantPicksTheBuilder()
{
    QFETCH(Language, language);
    QFETCH(Sex, sex);
    QFETCH(QString, pair2a);
    PairList pairs;
    buildVariant(pairs, language, sex);
    QCOMPARE(pairs.size(), 42);
    QCOMPARE(qt(pairs[1].namea), pair2a);
}

QTEST_APPLESS_MAIN(tst_itembank)
#include "tst_itembank.moc"
