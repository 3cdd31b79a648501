#include "questionnaire/run.h"

#include "coretest.h"
#include "questionnaire/scoring.h"

#include <QTest>

namespace {

// -1: not chosen; otherwise the enum's value.
std::optional<Language> languageOf(int code)
{
    if (code < 0)
        return std::nullopt;
    return code == 0 ? Language::Estonian : Language::Russian;
}

std::optional<Sex> sexOf(int code)
{
    if (code < 0)
        return std::nullopt;
    return code == 0 ? Sex::Man : Sex::Woman;
}

constexpr std::int64_t guard = 400;

// Answers pair after pair, each well after the last; 'A' left, 'B' right, repeated.
void answerAll(Run &run, const std::string &pattern, std::int64_t &now, int count = 42)
{
    for (int i = 0; i < count; ++i) {
        now += 1000;
        QVERIFY(run.answer(pattern.at(i % pattern.size()) == 'A' ? 0 : 1, now, guard));
    }
}

} // namespace

class tst_run : public QObject {
    Q_OBJECT

private slots:
    void startRefused_data();
    void startRefused();
    void firstPair_data();
    void firstPair();
    void answersRecordedUntilScored_data();
    void answersRecordedUntilScored();
    void wrongAnswersMoveNothing();
    void guardInterval_data();
    void guardInterval();
    void restart();
    void takeAnswers();
    void captions_data();
    void captions();
    void savedAndRestored_data();
    void savedAndRestored();
    void badSavedTextRefused_data();
    void badSavedTextRefused();
};

void tst_run::startRefused_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("sex");
    QTest::addColumn<unsigned>("missing");
    QTest::addColumn<std::string>("message");

    QTest::newRow("nothing")
        << -1 << -1 << unsigned(Run::missingSex | Run::missingLanguage)
        << "Valige enne alustamist keel (eesti või vene) ja sugu (mees või naine)."s;
    QTest::newRow("sex only") << -1 << 1 << unsigned(Run::missingLanguage)
                              << "Valige enne alustamist keel: eesti või vene."s;
    QTest::newRow("Estonian only")
        << 0 << -1 << unsigned(Run::missingSex) << "Valige enne alustamist sugu: mees või naine."s;
    QTest::newRow("Russian only") << 1 << -1 << unsigned(Run::missingSex)
                                  << "Перед началом выберите пол: мужчина или женщина."s;
}

// A refused start resets the code and raw points of the last run, starts nothing, and its
// message names every missing choice in the welcome screen's language.
void tst_run::startRefused()
{
    QFETCH(int, language);
    QFETCH(int, sex);
    QFETCH(unsigned, missing);
    QFETCH(std::string, message);

    Run run;
    std::int64_t now = 0;
    QCOMPARE(run.start(Language::Estonian, Sex::Woman, now), unsigned(Run::missingNothing));
    answerAll(run, "B", now);
    QVERIFY(run.finished());
    const Points stdpoints = run.state().stdpoints;
    run.restart();

    QCOMPARE(run.start(languageOf(language), sexOf(sex), now), missing);
    QVERIFY(!run.onPair());
    QVERIFY(!run.finished());
    QVERIFY(run.state().pairs.empty());
    QVERIFY(run.state().typecode.empty());
    QCOMPARE(run.state().rawpoints, Points{});
    QCOMPARE(run.state().stdpoints, stdpoints);
    QVERIFY(!run.answer(0, now + 5000, guard));
    QCOMPARE(Run::refusal(missing, languageOf(language)), message);
    QCOMPARE(Run::refusal(Run::missingNothing, languageOf(language)), std::string());
}

void tst_run::firstPair_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("sex");
    QTest::addColumn<std::string>("namea");
    QTest::addColumn<std::string>("nameb");
    QTest::addColumn<std::string>("caption");

    QTest::newRow("Estonian man") << 0 << 0 << "ehitusinsener"s
                                  << "konstruktor"s
                                  << "Paar 1 / 42"s;
    QTest::newRow("Estonian woman") << 0 << 1 << "ehitusinsener"s
                                    << "konstruktor"s
                                    << "Paar 1 / 42"s;
    QTest::newRow("Russian man") << 1 << 0 << "строительный инженер"s
                                 << "конструктор"s
                                 << "Пара 1 / 42"s;
    QTest::newRow("Russian woman") << 1 << 1 << "инженер-строитель"s
                                   << "конструктор"s
                                   << "Пара 1 / 42"s;
}

void tst_run::firstPair()
{
    QFETCH(int, language);
    QFETCH(int, sex);
    QFETCH(std::string, namea);
    QFETCH(std::string, nameb);
    QFETCH(std::string, caption);

    Run run;
    QCOMPARE(run.start(languageOf(language), sexOf(sex), 0), unsigned(Run::missingNothing));
    QVERIFY(run.onPair());
    QCOMPARE(run.language(), *languageOf(language));
    QCOMPARE(run.sex(), *sexOf(sex));
    QCOMPARE(run.pairCount(), 42);
    QCOMPARE(run.pairNumber(), 1);
    QCOMPARE(run.state().pairpos, 0);
    QCOMPARE(run.pair().namea, namea);
    QCOMPARE(run.pair().nameb, nameb);
    QCOMPARE(run.pairCaption(), caption);
    QCOMPARE(run.pairSpoken(),
             caption + ": " + namea + (language == 0 ? " või " : " или ") + nameb);
}

void tst_run::answersRecordedUntilScored_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("sex");
    QTest::addColumn<std::string>("pattern");

    QTest::newRow("Estonian man, left") << 0 << 0 << "A"s;
    QTest::newRow("Estonian woman, right") << 0 << 1 << "B"s;
    QTest::newRow("Russian man, mixed") << 1 << 0 << "ABBAB"s;
    QTest::newRow("Russian woman, mixed") << 1 << 1 << "BBA"s;
}

// Each answer lands on the pair that was on show; the 42nd ends the run with its points.
void tst_run::answersRecordedUntilScored()
{
    QFETCH(int, language);
    QFETCH(int, sex);
    QFETCH(std::string, pattern);

    Run run;
    std::int64_t now = 100;
    run.start(languageOf(language), sexOf(sex), now);
    PairList expected = run.state().pairs;
    for (int i = 0; i < 42; ++i) {
        QVERIFY(run.onPair());
        QCOMPARE(run.pairNumber(), i + 1);
        QCOMPARE(run.pair().namea, expected.at(i).namea);
        const int choice = pattern.at(i % pattern.size()) == 'A' ? 0 : 1;
        expected.at(i).choice = choice;
        now += 1000;
        QVERIFY(run.answer(choice, now, guard));
        QCOMPARE(run.state().pairs.at(i).choice, choice);
        QCOMPARE(run.finished(), i == 41);
    }
    QVERIFY(!run.onPair());
    QCOMPARE(run.state().pairpos, 42);

    Points rawpoints{};
    Points stdpoints{};
    std::string typecode;
    score(expected, rawpoints, stdpoints, typecode);
    QCOMPARE(run.state().rawpoints, rawpoints);
    QCOMPARE(run.state().stdpoints, stdpoints);
    QCOMPARE(run.state().typecode, typecode);
    QCOMPARE(run.state().typecode.size(), 3u);

    // Nothing is answered past the end.
    QVERIFY(!run.answer(0, now + 5000, guard));
    QCOMPARE(run.state().pairpos, 42);
    QCOMPARE(run.state().typecode, typecode);
}

void tst_run::wrongAnswersMoveNothing()
{
    Run run;
    QVERIFY(!run.answer(0, 5000, 0)); // no run yet
    run.start(Language::Estonian, Sex::Man, 0);
    for (int choice : {-1, 2, 7}) {
        QVERIFY(!run.answer(choice, 5000, 0));
        QCOMPARE(run.pairNumber(), 1);
        QCOMPARE(run.state().pairs.at(0).choice, 0);
    }
    QVERIFY(run.answer(1, 5000, 0));
    QCOMPARE(run.state().pairs.at(0).choice, 1);
}

void tst_run::guardInterval_data()
{
    QTest::addColumn<std::int64_t>("shownAt");
    QTest::addColumn<QList<qint64>>("presses"); // times of presses on the left choice
    QTest::addColumn<std::int64_t>("guardMs");
    QTest::addColumn<int>("answered");

    QTest::newRow("the action that started")
        << std::int64_t(1000) << QList<qint64>{1000} << guard << 0;
    QTest::newRow("just inside") << std::int64_t(1000) << QList<qint64>{1399} << guard << 0;
    QTest::newRow("just outside") << std::int64_t(1000) << QList<qint64>{1400} << guard << 1;
    QTest::newRow("double click on a pair")
        << std::int64_t(0) << QList<qint64>{2000, 2150} << guard << 1;
    QTest::newRow("two taps 90 ms apart")
        << std::int64_t(0) << QList<qint64>{2000, 2090} << std::int64_t(500) << 1;
    QTest::newRow("refused press does not move the guard")
        << std::int64_t(0) << QList<qint64>{2000, 2300, 2400, 2401} << guard << 2;
    QTest::newRow("deliberate presses")
        << std::int64_t(0) << QList<qint64>{1000, 1600, 2200, 2800} << guard << 4;
    QTest::newRow("keys, no guard")
        << std::int64_t(1000) << QList<qint64>{1000, 1001, 1002} << std::int64_t(0) << 3;
    QTest::newRow("time not known") << std::int64_t(1000) << QList<qint64>{-1, -1} << guard << 2;
    QTest::newRow("shown at a time not known")
        << std::int64_t(-1) << QList<qint64>{5, 500} << guard << 2;
    QTest::newRow("a clock behind the showing")
        << std::int64_t(5000) << QList<qint64>{10} << guard << 1;
}

// A new pair is never answered by the action that showed it: a press within the guard after
// the pair came up answers nothing, and the pair stays.
void tst_run::guardInterval()
{
    QFETCH(std::int64_t, shownAt);
    QFETCH(QList<qint64>, presses);
    QFETCH(std::int64_t, guardMs);
    QFETCH(int, answered);

    Run run;
    run.start(Language::Estonian, Sex::Man, shownAt);
    int taken = 0;
    for (qint64 at : presses)
        taken += run.answer(1, at, guardMs) ? 1 : 0;
    QCOMPARE(taken, answered);
    QCOMPARE(run.pairNumber(), answered + 1);
    for (int i = 0; i < 42; ++i)
        QCOMPARE(run.state().pairs.at(i).choice, i < answered ? 1 : 0);
}

void tst_run::restart()
{
    Run run;
    std::int64_t now = 0;
    run.start(Language::Russian, Sex::Man, now);
    answerAll(run, "AB", now);
    const RunState before = run.state();
    run.restart();
    QVERIFY(!run.onPair());
    QVERIFY(!run.finished());
    QVERIFY(run.state().pairs.empty());
    QCOMPARE(run.saved(), std::string());
    // Points and code stay until the next start.
    QCOMPARE(run.state().typecode, before.typecode);
    QCOMPARE(run.state().stdpoints, before.stdpoints);
    QCOMPARE(run.state().pairpos, 42);

    run.start(Language::Estonian, Sex::Woman, now);
    QCOMPARE(run.pairCount(), 42);
    QCOMPARE(run.pairNumber(), 1);
    QCOMPARE(run.pairCaption(), "Paar 1 / 42"s);
    QCOMPARE(run.pair().namea, "ehitusinsener"s);
    for (const valik &pair : run.state().pairs)
        QCOMPARE(pair.choice, 0);
}

void tst_run::takeAnswers()
{
    PairList answers;
    buildVariant(answers, Language::Russian, Sex::Woman);
    for (std::size_t i = 0; i < answers.size(); ++i)
        answers[i].choice = i % 3 == 0 ? 1 : 0;
    Points rawpoints{};
    Points stdpoints{};
    std::string typecode;
    score(answers, rawpoints, stdpoints, typecode);

    Run run;
    run.takeAnswers(Language::Russian, Sex::Woman, answers);
    QVERIFY(run.finished());
    QVERIFY(!run.onPair());
    QCOMPARE(run.language(), Language::Russian);
    QCOMPARE(run.state().rawpoints, rawpoints);
    QCOMPARE(run.state().typecode, typecode);
    QVERIFY(!run.answer(0, 100000, 0));
}

void tst_run::captions_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("Estonian") << 0
                              << QStringList{"Kellena tahaksite töötada?",
                                             "Täname täitmise eest",
                                             "Tulemused",
                                             "Kas soovite täita testi",
                                             "mees",
                                             "naine",
                                             "Alusta",
                                             "vene keeles",
                                             "Vastused on salvestamata. Kas lõpetada ikkagi?"};
    QTest::newRow("Russian") << 1
                             << QStringList{"Кем-бы Вы хотели работать?",
                                            "Спасибо за работу!",
                                            "Результаты",
                                            "буду заполнять",
                                            "мужчина",
                                            "женщина",
                                            "Начало",
                                            "на русском языке",
                                            "Ответы не сохранены. Всё равно завершить?"};
}

void tst_run::captions()
{
    QFETCH(int, language);
    QFETCH(QStringList, expected);

    const Language lang = *languageOf(language);
    const WelcomeCaptions welcome = Run::welcome(lang);
    const QStringList shown{
        qt(Run::question(lang)), qt(Run::thanks(lang)), qt(Run::resultsCaption(lang)),
        qt(welcome.Label1),      qt(welcome.Label9),    qt(welcome.Label8),
        qt(welcome.Panel8),      qt(welcome.Label10),   qt(Run::unsavedQuestion(lang))};
    QCOMPARE(shown, expected);

    // The pair's number as the run moves on.
    Run run;
    std::int64_t now = 0;
    run.start(lang, Sex::Man, now);
    answerAll(run, "A", now, 6);
    QCOMPARE(qt(run.pairCaption()),
             language == 0 ? QStringLiteral("Paar 7 / 42") : QStringLiteral("Пара 7 / 42"));
}

void tst_run::savedAndRestored_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("sex");
    QTest::addColumn<int>("answers");
    QTest::addColumn<std::string>("text");

    QTest::newRow("just started") << 0 << 0 << 0 << "tarvelus-run;1;et;man;"s;
    QTest::newRow("at pair 8") << 1 << 1 << 7 << "tarvelus-run;1;ru;woman;1101110"s;
    QTest::newRow("at pair 42") << 0 << 1 << 41
                                << "tarvelus-run;1;et;woman;"
                                   "11011101110111011101110111011101110111011"s;
    QTest::newRow("finished") << 1 << 0 << 42
                              << "tarvelus-run;1;ru;man;"
                                 "110111011101110111011101110111011101110111"s;
}

// A run taken back from its text is at the same pair with the same answers, and a finished
// one has the same points.
void tst_run::savedAndRestored()
{
    QFETCH(int, language);
    QFETCH(int, sex);
    QFETCH(int, answers);
    QFETCH(std::string, text);

    Run run;
    std::int64_t now = 0;
    run.start(languageOf(language), sexOf(sex), now);
    answerAll(run, "BBAB", now, answers);
    QCOMPARE(run.saved(), text);

    Run back;
    QVERIFY(back.restore(text));
    QCOMPARE(back.saved(), text);
    QCOMPARE(back.language(), run.language());
    QCOMPARE(back.sex(), run.sex());
    QCOMPARE(back.onPair(), run.onPair());
    QCOMPARE(back.finished(), run.finished());
    QCOMPARE(back.state().pairpos, answers);
    QCOMPARE(back.pairCount(), 42);
    for (int i = 0; i < 42; ++i) {
        QCOMPARE(back.state().pairs.at(i).namea, run.state().pairs.at(i).namea);
        QCOMPARE(back.state().pairs.at(i).choice, run.state().pairs.at(i).choice);
    }
    if (back.onPair()) {
        QCOMPARE(back.pairCaption(), run.pairCaption());
        // No time is known for the resumed pair: the first press answers.
        QVERIFY(back.answer(0, 0, guard));
    } else {
        QCOMPARE(back.state().typecode, run.state().typecode);
        QCOMPARE(back.state().rawpoints, run.state().rawpoints);
        QCOMPARE(back.state().stdpoints, run.state().stdpoints);
    }
}

void tst_run::badSavedTextRefused_data()
{
    QTest::addColumn<std::string>("text");

    const std::string answers42(42, '1');
    QTest::newRow("empty") << std::string();
    QTest::newRow("four fields") << "tarvelus-run;1;et;man"s;
    QTest::newRow("six fields") << "tarvelus-run;1;et;man;01;"s;
    QTest::newRow("another mark") << "tarvelus-ran;1;et;man;01"s;
    QTest::newRow("another version") << "tarvelus-run;2;et;man;01"s;
    QTest::newRow("another language") << "tarvelus-run;1;fi;man;01"s;
    QTest::newRow("language in capitals") << "tarvelus-run;1;ET;man;01"s;
    QTest::newRow("another sex") << "tarvelus-run;1;et;boy;01"s;
    QTest::newRow("answer 2") << "tarvelus-run;1;et;man;0121"s;
    QTest::newRow("blank in the answers") << "tarvelus-run;1;et;man;01 1"s;
    QTest::newRow("43 answers") << "tarvelus-run;1;et;man;" + answers42 + "0";
    QTest::newRow("line end") << "tarvelus-run;1;et;man;01\n"s;
    QTest::newRow("leading blank") << " tarvelus-run;1;et;man;01"s;
    QTest::newRow("NUL inside") << "tarvelus-run;1;et;man;0"s + '\0' + "1";
    QTest::newRow("JSON of something else") << R"({"run":[0,1]})"s;
}

// A bad or foreign text is refused whole: the run in progress stays exactly as it was.
void tst_run::badSavedTextRefused()
{
    QFETCH(std::string, text);

    Run run;
    std::int64_t now = 0;
    run.start(Language::Russian, Sex::Woman, now);
    answerAll(run, "AB", now, 5);
    const std::string before = run.saved();
    QVERIFY(!run.restore(text));
    QCOMPARE(run.saved(), before);
    QCOMPARE(run.pairNumber(), 6);
    QCOMPARE(run.language(), Language::Russian);

    Run fresh;
    QVERIFY(!fresh.restore(text));
    QVERIFY(!fresh.onPair());
    QVERIFY(!fresh.finished());
    QVERIFY(fresh.state().pairs.empty());
}

QTEST_APPLESS_MAIN(tst_run)
#include "tst_run.moc"
