// The core's API for JavaScript. Text crosses as JavaScript strings (UTF-8 on this side),
// pages and answer files as Uint8Array, so that their bytes stay exactly the core's.

#include "questionnaire/itembank.h"
#include "questionnaire/run.h"
#include "questionnaire/scoring.h"
#include "reference/professions.h"
#include "reference/relations.h"
#include "reports/answerfile.h"
#include "reports/professionspage.h"
#include "reports/resultspage.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <string_view>

using emscripten::val;

namespace {

Language language(const std::string &code)
{
    return code == "ru" ? Language::Russian : Language::Estonian;
}

std::string languageCode(Language lang)
{
    return lang == Language::Russian ? "ru" : "et";
}

PairList variant(const std::string &languageCode, const std::string &sex)
{
    PairList pairs;
    buildVariant(pairs, language(languageCode), sex == "woman" ? Sex::Woman : Sex::Man);
    return pairs;
}

val bytes(std::string_view data)
{
    // A copy: a view into the module's memory would go stale when the memory grows.
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(data.size(),
                                            reinterpret_cast<const unsigned char *>(data.data())));
}

std::string fromBytes(const val &array)
{
    const auto data = emscripten::convertJSArrayToNumberVector<unsigned char>(array);
    return {data.begin(), data.end()};
}

val pointsArray(const Points &points)
{
    val array = val::array();
    for (int t = 1; t <= typeCount; ++t)
        array.call<void>("push", points[t]);
    return array;
}

Points pointsFrom(const val &array)
{
    Points points{};
    for (int t = 1; t <= typeCount; ++t)
        points[t] = array[t - 1].as<std::int32_t>();
    return points;
}

// The variant's pairs with the given choices (0: A, 1: B); missing choices stay 0.
PairList answered(const std::string &languageCode, const std::string &sex, const val &choices)
{
    PairList pairs = variant(languageCode, sex);
    const auto count = choices["length"].as<std::size_t>();
    for (std::size_t i = 0; i < pairs.size() && i < count; ++i)
        pairs[i].choice = choices[i].as<std::int32_t>() != 0 ? 1 : 0;
    return pairs;
}

// [{typea, namea, typeb, nameb}, ...] of a variant: language "et" or "ru", sex "man" or "woman".
val pairsOf(const std::string &languageCode, const std::string &sex)
{
    val list = val::array();
    for (const valik &pair : variant(languageCode, sex)) {
        val item = val::object();
        item.set("typea", pair.typea);
        item.set("namea", pair.namea);
        item.set("typeb", pair.typeb);
        item.set("nameb", pair.nameb);
        list.call<void>("push", item);
    }
    return list;
}

val scoredObject(const Points &rawpoints, const Points &stdpoints, const std::string &typecode)
{
    val result = val::object();
    result.set("rawpoints", pointsArray(rawpoints));
    result.set("stdpoints", pointsArray(stdpoints));
    result.set("typecode", typecode);
    result.set("letters", typeletters(typecode));
    result.set("caption", pointsCaption(rawpoints, stdpoints));
    return result;
}

// {rawpoints, stdpoints (six each, by type), typecode (digits), letters, caption}
val scoreAnswers(const std::string &languageCode, const std::string &sex, const val &choices)
{
    Points rawpoints{};
    Points stdpoints{};
    std::string typecode;
    score(answered(languageCode, sex, choices), rawpoints, stdpoints, typecode);
    return scoredObject(rawpoints, stdpoints, typecode);
}

// The results page in the language's code page, with the bar images inline.
val resultsPageBytes(const std::string &languageCode, const std::string &typecode,
                     const val &stdpoints)
{
    const Language lang = language(languageCode);
    return bytes(buildResultsPage(resultsTemplate(lang), typecode, pointsFrom(stdpoints),
                                  inlineBarImages()));
}

// The suitable-professions page of a digit type code, in Windows-1257.
val professionsPageBytes(const std::string &typecode)
{
    static const ProfessionList professions = [] {
        ProfessionList list;
        loadprofessions(list);
        return list;
    }();
    static const RelationList relations = [] {
        RelationList list;
        loadrelations(list);
        return list;
    }();
    std::string code = typecode;
    return bytes(buildProfessionsPage(code, professions, relations));
}

val answerFileBytes(const std::string &languageCode, const std::string &sex, const val &choices)
{
    return bytes(answerLines(answered(languageCode, sex, choices)));
}

// {ok, errorLine, error, choices}: an answer file read against a language's item list; error
// says why it is none, in that language.
val readAnswerFile(const std::string &languageCode, const val &data)
{
    const AnswerFile file = parseAnswers(fromBytes(data), variant(languageCode, "man"));
    val result = val::object();
    result.set("ok", file.ok());
    result.set("errorLine", file.errorLine);
    result.set("error", answerFaultText(file, language(languageCode)));
    val choices = val::array();
    for (const valik &pair : file.pairs)
        choices.call<void>("push", pair.choice);
    result.set("choices", choices);
    return result;
}

// The run's functions for JavaScript. Language "et" or "ru", sex "man" or "woman"; a choice
// not made is null or undefined. Times are the events' timeStamp in ms.

// {missing: ["language", "sex"] (those not chosen), message}; an empty list: started.
val runStart(Run &run, const val &languageChoice, const val &sexChoice, double nowMs)
{
    std::optional<Language> lang;
    if (languageChoice.isString())
        lang = language(languageChoice.as<std::string>());
    std::optional<Sex> sex;
    if (sexChoice.isString())
        sex = sexChoice.as<std::string>() == "woman" ? Sex::Woman : Sex::Man;
    const unsigned missing = run.start(lang, sex, static_cast<std::int64_t>(nowMs));
    val result = val::object();
    val names = val::array();
    if ((missing & Run::missingLanguage) != 0)
        names.call<void>("push", std::string("language"));
    if ((missing & Run::missingSex) != 0)
        names.call<void>("push", std::string("sex"));
    result.set("missing", names);
    result.set("message", Run::refusal(missing, lang));
    return result;
}

// As start() refuses, without a run: {missing, message}.
val startRefusal(const val &languageChoice, const val &sexChoice)
{
    Run run;
    return runStart(run, languageChoice, sexChoice, -1);
}

bool runAnswer(Run &run, int choice, double nowMs, double guardMs)
{
    return run.answer(choice, static_cast<std::int64_t>(nowMs), static_cast<std::int64_t>(guardMs));
}

// {namea, nameb} of the pair on show; null with none.
val runPair(const Run &run)
{
    if (!run.onPair())
        return val::null();
    val pair = val::object();
    pair.set("namea", run.pair().namea);
    pair.set("nameb", run.pair().nameb);
    return pair;
}

// The answers given so far, 0 or 1 each.
val runChoices(const Run &run)
{
    val choices = val::array();
    for (int i = 0; i < run.state().pairpos && i < run.pairCount(); ++i)
        choices.call<void>("push", run.state().pairs.at(static_cast<std::size_t>(i)).choice);
    return choices;
}

// As score() gives it; null before the run has finished.
val runScored(const Run &run)
{
    if (!run.finished())
        return val::null();
    const RunState &state = run.state();
    return scoredObject(state.rawpoints, state.stdpoints, state.typecode);
}

void runTakeAnswers(Run &run, const std::string &languageCode, const std::string &sex,
                    const val &choices)
{
    run.takeAnswers(language(languageCode), sex == "woman" ? Sex::Woman : Sex::Man,
                    answered(languageCode, sex, choices));
}

// The captions of the run's screens in a language.
val runCaptions(const std::string &languageCode)
{
    const Language lang = language(languageCode);
    const WelcomeCaptions welcome = Run::welcome(lang);
    val captions = val::object();
    captions.set("Label1", std::string(welcome.Label1));
    captions.set("Label9", std::string(welcome.Label9));
    captions.set("Label8", std::string(welcome.Label8));
    captions.set("Panel8", std::string(welcome.Panel8));
    captions.set("Label10", std::string(welcome.Label10));
    captions.set("Label3", std::string(Run::question(lang)));
    captions.set("thanks", std::string(Run::thanks(lang)));
    captions.set("Panel9", std::string(Run::resultsCaption(lang)));
    captions.set("unsaved", std::string(Run::unsavedQuestion(lang)));
    return captions;
}

} // namespace

EMSCRIPTEN_BINDINGS(tarvelus_core)
{
    emscripten::function("pairs", &pairsOf);
    emscripten::function("score", &scoreAnswers);
    emscripten::function("resultsPage", &resultsPageBytes);
    emscripten::function("professionsPage", &professionsPageBytes);
    emscripten::function("answerFile", &answerFileBytes);
    emscripten::function("readAnswerFile", &readAnswerFile);
    emscripten::function("captions", &runCaptions);
    emscripten::function("refusal", &startRefusal);

    using emscripten::optional_override;
    emscripten::class_<Run>("Run")
        .constructor<>()
        .function("start", &runStart)
        .function("answer", &runAnswer)
        .function("restart", &Run::restart)
        .function("onPair", &Run::onPair)
        .function("finished", &Run::finished)
        .function("pairNumber", &Run::pairNumber)
        .function("pairCount", &Run::pairCount)
        .function("pair", &runPair)
        .function("choices", &runChoices)
        .function("scored", &runScored)
        .function("takeAnswers", &runTakeAnswers)
        .function("language",
                  optional_override([](const Run &run) { return languageCode(run.language()); }))
        .function("sex", optional_override([](const Run &run) {
                      return std::string(run.sex() == Sex::Woman ? "woman" : "man");
                  }))
        .function("saved", &Run::saved)
        .function("restore", optional_override([](Run &run, const std::string &text) {
                      return run.restore(text);
                  }))
        .function("pairCaption", &Run::pairCaption)
        .function("pairSpoken", &Run::pairSpoken);
}
