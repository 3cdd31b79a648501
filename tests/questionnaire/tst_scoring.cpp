#include "questionnaire/scoring.h"

#include "coretest.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

using Builder = void (*)(PairList &);

namespace {

Points points(std::initializer_list<int> values)
{
    Points p{};
    int t = 1;
    for (int v : values)
        p[t++] = v;
    return p;
}

PairList answered(Builder builder, int choice)
{
    PairList pairs;
    builder(pairs);
    for (valik &pair : pairs)
        pair.choice = choice;
    return pairs;
}

} // namespace

class tst_scoring : public QObject {
    Q_OBJECT

private slots:
    void uniformAnswers_data();
    void uniformAnswers();
    void thirdWorkedExample();
    void rankingOrder_data();
    void rankingOrder();
    void conversion_data();
    void conversion();
    void conversionRowsAreMonotone();
    void aspIgnoresUnknownTypes();
    void lastPairCountsForItsChosenSide();
    void randomRunsGiveValidCodes();
    void secondRunOverwritesStandardPoints();
    void typeLetters_data();
    void typeLetters();
};

void tst_scoring::uniformAnswers_data()
{
    QTest::addColumn<Builder>("builder");
    QTest::addColumn<int>("choice");
    QTest::addColumn<std::string>("caption");
    QTest::addColumn<std::string>("typecode");
    QTest::addColumn<std::string>("letters");
    const std::string left =
        "Toorpunktid = 14, 11, 8, 5, 3, 1, Standardpunktid = 10, 10, 6, 5, 2, 2"s;
    const std::string right =
        "Toorpunktid = 0, 3, 6, 9, 11, 13, Standardpunktid = 0, 3, 5, 8, 8, 10"s;
    const std::pair<const char *, Builder> builders[] = {{"eestimees", eestimees},
                                                         {"eestinaine", eestinaine},
                                                         {"venemees", venemees},
                                                         {"venenaine", venenaine}};
    for (const auto &[name, builder] : builders) {
        QTest::addRow("%s all left", name) << builder << 0 << left << "123"s
                                           << "PIS"s;
        QTest::addRow("%s all right", name) << builder << 1 << right << "654"s
                                            << "AEK"s;
    }
}

void tst_scoring::uniformAnswers()
{
    QFETCH(Builder, builder);
    QFETCH(int, choice);
    QFETCH(std::string, caption);
    QFETCH(std::string, typecode);
    QFETCH(std::string, letters);

    Points raw{}, standard{};
    std::string code = "stale"s;
    score(answered(builder, choice), raw, standard, code);
    QCOMPARE(pointsCaption(raw, standard), caption);
    QCOMPARE(code, typecode);
    QCOMPARE(typeletters(code), letters);
}

void tst_scoring::thirdWorkedExample()
{
    const Points raw = points({9, 7, 5, 8, 6, 7});
    Points standard{};
    for (int t = 1; t <= 6; ++t)
        asp(t, raw, standard);
    QCOMPARE(standard, points({6, 6, 4, 7, 4, 6}));
    QCOMPARE(::ranking(raw, standard), "412653"s);
    QCOMPARE(pointsCaption(raw, standard),
             "Toorpunktid = 9, 7, 5, 8, 6, 7, Standardpunktid = 6, 6, 4, 7, 4, 6"s);
    QCOMPARE(typeletters("412"s), "KPI"s);
}

void tst_scoring::rankingOrder_data()
{
    QTest::addColumn<Points>("raw");
    QTest::addColumn<Points>("standard");
    QTest::addColumn<std::string>("order");
    QTest::newRow("raw points break a tie, not type order")
        << points({5, 9, 0, 0, 0, 0}) << points({7, 7, 0, 1, 2, 3}) << "216543"s;
    QTest::newRow("equal in both: type number")
        << points({7, 7, 7, 7, 7, 7}) << points({5, 5, 5, 5, 5, 5}) << "123456"s;
    QTest::newRow("standard before raw")
        << points({14, 0, 0, 0, 0, 0}) << points({4, 5, 0, 0, 0, 0}) << "213456"s;
    QTest::newRow("eleven points rank first")
        << points({0, 14, 0, 13, 0, 0}) << points({0, 11, 0, 11, 0, 0}) << "241356"s;
    QTest::newRow("zero points everywhere")
        << points({0, 0, 0, 0, 0, 0}) << points({0, 0, 0, 0, 0, 0}) << "123456"s;
}

void tst_scoring::rankingOrder()
{
    QFETCH(Points, raw);
    QFETCH(Points, standard);
    QFETCH(std::string, order);
    QCOMPARE(::ranking(raw, standard), order);
}

void tst_scoring::conversion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("standard");
    // Zero raw points: nothing for P and E, one point for the others.
    for (int t = 1; t <= 6; ++t)
        QTest::addRow("type %d at 0", t) << t << 0 << (t == 1 || t == 5 ? 0 : 1);
    // P and E differ only at 13.
    QTest::newRow("P at 13") << 1 << 13 << 9;
    QTest::newRow("E at 13") << 5 << 13 << 10;
    // I and K reach 11, the others 10.
    QTest::newRow("I at 13") << 2 << 13 << 11;
    QTest::newRow("I at 14") << 2 << 14 << 11;
    QTest::newRow("K at 14") << 4 << 14 << 11;
    QTest::newRow("S at 14") << 3 << 14 << 10;
    QTest::newRow("A at 14") << 6 << 14 << 10;
    QTest::newRow("P at 14") << 1 << 14 << 10;

    // Every cell as the questionnaire's manual prints the table, typed here from the manual
    // rather than from the program; type I at raw 14 is not printed and is pinned at 11.
    constexpr int printed[6][15] = {
        {0, 0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9, 10},    // P
        {1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 11}, // I
        {1, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10},   // S
        {1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11},  // K
        {0, 0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10},   // E
        {1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10},   // A
    };
    for (int t = 1; t <= 6; ++t)
        for (int r = 0; r <= 14; ++r)
            QTest::addRow("table %c %d", "PISKEA"[t - 1], r) << t << r << printed[t - 1][r];
}

void tst_scoring::conversion()
{
    QFETCH(int, type);
    QFETCH(int, raw);
    QFETCH(int, standard);
    Points rawpoints{}, stdpoints{};
    stdpoints.fill(-7);
    rawpoints[type] = raw;
    asp(type, rawpoints, stdpoints);
    QCOMPARE(stdpoints[type], standard);
    for (int t = 0; t <= 6; ++t)
        if (t != type)
            QCOMPARE(stdpoints[t], -7);
}

void tst_scoring::conversionRowsAreMonotone()
{
    for (int t = 1; t <= 6; ++t) {
        int previous = 0;
        for (int r = 0; r <= 14; ++r) {
            Points raw{}, standard{};
            raw[t] = r;
            asp(t, raw, standard);
            QVERIFY2(standard[t] >= previous && standard[t] <= 11,
                     qPrintable(QStringLiteral("type %1 raw %2").arg(t).arg(r)));
            previous = standard[t];
        }
    }
}

void tst_scoring::aspIgnoresUnknownTypes()
{
    Points raw = points({3, 3, 3, 3, 3, 3});
    Points standard{};
    standard.fill(42);
    for (int type : {0, 7, -1, 100})
        asp(type, raw, standard);
    Points untouched{};
    untouched.fill(42);
    QCOMPARE(standard, untouched);
}

void tst_scoring::lastPairCountsForItsChosenSide()
{
    PairList pairs = answered(eestimees, 0);
    Points raw{}, standard{};
    std::string code;
    score(pairs, raw, standard, code);
    QCOMPARE(raw[6], 1); // pair 42 answered A: artistic
    pairs.back().choice = 1;
    score(pairs, raw, standard, code);
    QCOMPARE(raw[6], 0);
    QCOMPARE(raw[3], 9); // ... and now social
}

void tst_scoring::randomRunsGiveValidCodes()
{
    QRandomGenerator random(20261215);
    for (int run = 0; run < 500; ++run) {
        PairList pairs;
        eestimees(pairs);
        for (valik &pair : pairs)
            pair.choice = int(random.bounded(2));
        Points raw{}, standard{};
        std::string code;
        score(pairs, raw, standard, code);
        int sum = 0;
        for (int t = 1; t <= 6; ++t) {
            sum += raw[t];
            QVERIFY(raw[t] >= 0 && raw[t] <= 14);
            QVERIFY(standard[t] >= 0 && standard[t] <= 11);
        }
        QCOMPARE(sum, 42);
        const std::string order = ::ranking(raw, standard);
        QCOMPARE(order.size(), 6u);
        for (char digit : "123456"s)
            QCOMPARE(std::count(order.begin(), order.end(), digit), 1);
        QCOMPARE(code, order.substr(0, 3));
        // The code's types are never beaten by a type outside it.
        for (char in : code)
            for (int t = 1; t <= 6; ++t)
                if (code.find(char('0' + t)) == std::string::npos)
                    QVERIFY(standard[in - '0'] >= standard[t]);
    }
}

void tst_scoring::secondRunOverwritesStandardPoints()
{
    Points raw{}, standard{};
    std::string code;
    score(answered(venenaine, 1), raw, standard, code);
    QCOMPARE(standard, points({0, 3, 5, 8, 8, 10}));
    score(answered(eestinaine, 0), raw, standard, code);
    QCOMPARE(standard, points({10, 10, 6, 5, 2, 2}));
    QCOMPARE(code, "123"s);
}

void tst_scoring::typeLetters_data()
{
    QTest::addColumn<std::string>("digits");
    QTest::addColumn<std::string>("letters");
    QTest::newRow("all six") << "123456"s
                             << "PISKEA"s;
    QTest::newRow("code") << "654"s
                          << "AEK"s;
    QTest::newRow("no digits") << "0x7"s << std::string();
    QTest::newRow("mixed") << "1a6"s
                           << "PA"s;
    QTest::newRow("empty") << std::string() << std::string();
}

void tst_scoring::typeLetters()
{
    QFETCH(std::string, digits);
    QFETCH(std::string, letters);
    QCOMPARE(typeletters(digits), letters);
}

QTEST_APPLESS_MAIN(tst_scoring)
#include "tst_scoring.moc"
