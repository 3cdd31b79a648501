#include "questionnaire/scoring.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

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
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typecode");
    QTest::addColumn<QString>("letters");
    const QString left =
        u"Toorpunktid = 14, 11, 8, 5, 3, 1, Standardpunktid = 10, 10, 6, 5, 2, 2"_s;
    const QString right =
        u"Toorpunktid = 0, 3, 6, 9, 11, 13, Standardpunktid = 0, 3, 5, 8, 8, 10"_s;
    const std::pair<const char *, Builder> builders[] = {{"eestimees", eestimees},
                                                         {"eestinaine", eestinaine},
                                                         {"venemees", venemees},
                                                         {"venenaine", venenaine}};
    for (const auto &[name, builder] : builders) {
        QTest::addRow("%s all left", name) << builder << 0 << left << u"123"_s << u"PIS"_s;
        QTest::addRow("%s all right", name) << builder << 1 << right << u"654"_s << u"AEK"_s;
    }
}

void tst_scoring::uniformAnswers()
{
    QFETCH(Builder, builder);
    QFETCH(int, choice);
    QFETCH(QString, caption);
    QFETCH(QString, typecode);
    QFETCH(QString, letters);

    Points raw{}, standard{};
    QString code = u"stale"_s;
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
    QCOMPARE(::ranking(raw, standard), u"412653"_s);
    QCOMPARE(pointsCaption(raw, standard),
             u"Toorpunktid = 9, 7, 5, 8, 6, 7, Standardpunktid = 6, 6, 4, 7, 4, 6"_s);
    QCOMPARE(typeletters(u"412"_s), u"KPI"_s);
}

void tst_scoring::rankingOrder_data()
{
    QTest::addColumn<Points>("raw");
    QTest::addColumn<Points>("standard");
    QTest::addColumn<QString>("order");
    QTest::newRow("raw points break a tie, not type order")
        << points({5, 9, 0, 0, 0, 0}) << points({7, 7, 0, 1, 2, 3}) << u"216543"_s;
    QTest::newRow("equal in both: type number")
        << points({7, 7, 7, 7, 7, 7}) << points({5, 5, 5, 5, 5, 5}) << u"123456"_s;
    QTest::newRow("standard before raw")
        << points({14, 0, 0, 0, 0, 0}) << points({4, 5, 0, 0, 0, 0}) << u"213456"_s;
    QTest::newRow("eleven points rank first")
        << points({0, 14, 0, 13, 0, 0}) << points({0, 11, 0, 11, 0, 0}) << u"241356"_s;
    QTest::newRow("zero points everywhere")
        << points({0, 0, 0, 0, 0, 0}) << points({0, 0, 0, 0, 0, 0}) << u"123456"_s;
}

void tst_scoring::rankingOrder()
{
    QFETCH(Points, raw);
    QFETCH(Points, standard);
    QFETCH(QString, order);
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
                     qPrintable(u"type %1 raw %2"_s.arg(t).arg(r)));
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
    QString code;
    score(pairs, raw, standard, code);
    QCOMPARE(raw[6], 1); // pair 42 answered A: artistic
    pairs.last().choice = 1;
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
        QString code;
        score(pairs, raw, standard, code);
        int sum = 0;
        for (int t = 1; t <= 6; ++t) {
            sum += raw[t];
            QVERIFY(raw[t] >= 0 && raw[t] <= 14);
            QVERIFY(standard[t] >= 0 && standard[t] <= 11);
        }
        QCOMPARE(sum, 42);
        const QString order = ::ranking(raw, standard);
        QCOMPARE(order.size(), 6);
        for (QChar digit : u"123456"_s)
            QCOMPARE(order.count(digit), 1);
        QCOMPARE(code, order.left(3));
        // The code's types are never beaten by a type outside it.
        for (QChar in : code)
            for (int t = 1; t <= 6; ++t)
                if (!code.contains(QChar(u'0' + t)))
                    QVERIFY(standard[in.unicode() - u'0'] >= standard[t]);
    }
}

void tst_scoring::secondRunOverwritesStandardPoints()
{
    Points raw{}, standard{};
    QString code;
    score(answered(venenaine, 1), raw, standard, code);
    QCOMPARE(standard, points({0, 3, 5, 8, 8, 10}));
    score(answered(eestinaine, 0), raw, standard, code);
    QCOMPARE(standard, points({10, 10, 6, 5, 2, 2}));
    QCOMPARE(code, u"123"_s);
}

void tst_scoring::typeLetters_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("letters");
    QTest::newRow("all six") << u"123456"_s << u"PISKEA"_s;
    QTest::newRow("code") << u"654"_s << u"AEK"_s;
    QTest::newRow("no digits") << u"0x7"_s << QString();
    QTest::newRow("mixed") << u"1a6"_s << u"PA"_s;
    QTest::newRow("empty") << QString() << QString();
}

void tst_scoring::typeLetters()
{
    QFETCH(QString, digits);
    QFETCH(QString, letters);
    QCOMPARE(typeletters(digits), letters);
}

QTEST_APPLESS_MAIN(tst_scoring)
#include "tst_scoring.moc"
