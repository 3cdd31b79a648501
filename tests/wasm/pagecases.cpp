// Writes, as JSON on standard output, cases of the core as built natively: pages of every type
// code in both languages, whole runs (scoring with ties, pages, the answer file) of every
// variant, and a run's flow (captions, refusals, the answer guard, the saved text). samepages.cjs
// asks the WebAssembly build the same and wants the same bytes.

#include "questionnaire/run.h"
#include "questionnaire/scoring.h"
#include "reference/professions.h"
#include "reference/relations.h"
#include "reports/answerfile.h"
#include "reports/professionspage.h"
#include "reports/resultspage.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string base64(std::string_view bytes)
{
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = (group << 8) |
                    (i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0U);
        for (std::size_t k = 0; k < 4; ++k)
            text += k <= (bytes.size() - i) ? digits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

// The strings quoted here need no escapes beyond these: codes, captions (ASCII) and the
// reader's reasons (UTF-8, which JSON carries as it is).
std::string quoted(std::string_view text)
{
    std::string json = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            json += '\\';
        json += c;
    }
    return json + '"';
}

std::string numbers(const Points &points)
{
    std::string json = "[";
    for (int t = 1; t <= typeCount; ++t)
        json += (t > 1 ? "," : "") + std::to_string(points[t]);
    return json + "]";
}

const char *languageCode(Language language)
{
    return language == Language::Estonian ? "et" : "ru";
}

struct Reference {
    ProfessionList professions;
    RelationList relations;
};

std::string professionsPage(const Reference &reference, std::string typecode)
{
    return buildProfessionsPage(typecode, reference.professions, reference.relations);
}

// Standard points that vary from code to code, so that every bar count appears.
Points somePoints(int index)
{
    Points points{};
    for (int t = 1; t <= typeCount; ++t)
        points[t] = (index * 5 + t * 7) % 12;
    return points;
}

bool hasTie(const Points &raw, const Points &standard)
{
    const std::string order = ranking(raw, standard);
    // Two of the first four types with the same standard points: the ranking decides.
    for (std::size_t i = 0; i + 1 < 4; ++i)
        if (standard[order[i] - '0'] == standard[order[i + 1] - '0'])
            return true;
    return false;
}

std::string strings(const std::vector<std::string> &texts)
{
    std::string json = "[";
    for (std::size_t i = 0; i < texts.size(); ++i)
        json += (i > 0 ? "," : "") + quoted(texts[i]);
    return json + "]";
}

// The run's flow as the native Run gives it: the captions of both languages, every refusal,
// each variant answered pair by pair with presses that the guard takes or refuses, and the
// saved text along the way.
std::string runFlow()
{
    std::string json = "\"captions\":{";
    for (Language language : {Language::Estonian, Language::Russian}) {
        const WelcomeCaptions welcome = Run::welcome(language);
        json += std::string(language == Language::Estonian ? "" : ",") +
                quoted(languageCode(language)) + ":{\"Label1\":" + quoted(welcome.Label1) +
                ",\"Label9\":" + quoted(welcome.Label9) + ",\"Label8\":" + quoted(welcome.Label8) +
                ",\"Panel8\":" + quoted(welcome.Panel8) +
                ",\"Label10\":" + quoted(welcome.Label10) +
                ",\"Label3\":" + quoted(Run::question(language)) +
                ",\"thanks\":" + quoted(Run::thanks(language)) +
                ",\"Panel9\":" + quoted(Run::resultsCaption(language)) +
                ",\"unsaved\":" + quoted(Run::unsavedQuestion(language)) + "}";
    }
    json += "},\n\"refusals\":[";
    bool first = true;
    for (int language = -1; language < 2; ++language)
        for (int sex = -1; sex < 2; ++sex) {
            std::optional<Language> lang;
            if (language >= 0)
                lang = language == 0 ? Language::Estonian : Language::Russian;
            std::optional<Sex> chosen;
            if (sex >= 0)
                chosen = sex == 0 ? Sex::Man : Sex::Woman;
            Run run;
            const unsigned missing = run.start(lang, chosen, 0);
            json += std::string(first ? "" : ",") +
                    "{\"language\":" + (lang ? quoted(languageCode(*lang)) : "null") + ",\"sex\":" +
                    (chosen ? quoted(*chosen == Sex::Man ? "man" : "woman") : "null") +
                    ",\"missing\":" + std::to_string(missing) +
                    ",\"message\":" + quoted(Run::refusal(missing, lang)) + "}";
            first = false;
        }
    json += "],\n\"flows\":[";
    first = true;
    std::mt19937 random(20270104);
    for (Language language : {Language::Estonian, Language::Russian})
        for (Sex sex : {Sex::Man, Sex::Woman}) {
            Run run;
            double now = 1000;
            run.start(language, sex, static_cast<std::int64_t>(now));
            std::string presses = "[";
            std::vector<std::string> captions;
            std::vector<std::string> spoken;
            std::vector<std::string> saved;
            for (int press = 0; run.onPair(); ++press) {
                captions.push_back(run.pairCaption());
                spoken.push_back(run.pairSpoken());
                saved.push_back(run.saved());
                // Now and then a second press soon after, which the guard refuses.
                const int after = press % 5 == 3 ? 90 : 600;
                const int choice = int(random() % 2);
                now += after;
                const bool taken = run.answer(choice, static_cast<std::int64_t>(now), 500);
                presses += std::string(press > 0 ? "," : "") + "[" + std::to_string(choice) + "," +
                           std::to_string(after) + "," + (taken ? "true" : "false") + "]";
            }
            const RunState &state = run.state();
            json += std::string(first ? "" : ",\n") +
                    "{\"language\":" + quoted(languageCode(language)) +
                    ",\"sex\":" + quoted(sex == Sex::Man ? "man" : "woman") +
                    ",\"presses\":" + presses + "],\"captions\":" + strings(captions) +
                    ",\"spoken\":" + strings(spoken) + ",\"saved\":" + strings(saved) +
                    ",\"end\":" + quoted(run.saved()) +
                    ",\"rawpoints\":" + numbers(state.rawpoints) +
                    ",\"stdpoints\":" + numbers(state.stdpoints) +
                    ",\"typecode\":" + quoted(state.typecode) +
                    ",\"caption\":" + quoted(pointsCaption(state.rawpoints, state.stdpoints)) + "}";
            first = false;
        }
    return json + "]";
}

} // namespace

int main()
{
    Reference reference;
    loadprofessions(reference.professions);
    loadrelations(reference.relations);

    std::string json = "{\"codes\":[\n";
    int index = 0;
    for (char a = '1'; a <= '6'; ++a)
        for (char b = '1'; b <= '6'; ++b)
            for (char c = '1'; c <= '6'; ++c) {
                if (a == b || b == c || a == c)
                    continue;
                const std::string typecode{a, b, c};
                for (Language language : {Language::Estonian, Language::Russian}) {
                    const Points points = somePoints(index);
                    json += index++ > 0 ? ",\n" : "";
                    json +=
                        "{\"language\":" + quoted(languageCode(language)) +
                        ",\"typecode\":" + quoted(typecode) + ",\"stdpoints\":" + numbers(points) +
                        ",\"results\":" +
                        quoted(base64(buildResultsPage(resultsTemplate(language), typecode, points,
                                                       inlineBarImages()))) +
                        ",\"professions\":" + quoted(base64(professionsPage(reference, typecode))) +
                        "}";
                }
            }

    // Whole runs: the fixed answers, then random ones, keeping those that tie.
    json += "\n],\"runs\":[\n";
    std::mt19937 random(20261216);
    int runs = 0;
    for (Language language : {Language::Estonian, Language::Russian})
        for (Sex sex : {Sex::Man, Sex::Woman}) {
            int kept = 0;
            for (int attempt = 0; kept < 30; ++attempt) {
                PairList pairs;
                buildVariant(pairs, language, sex);
                for (std::size_t i = 0; i < pairs.size(); ++i)
                    pairs[i].choice = attempt == 0   ? 0
                                      : attempt == 1 ? 1
                                      : attempt == 2 ? int(i % 2)
                                                     : int(random() % 2);
                Points raw{};
                Points standard{};
                std::string typecode;
                score(pairs, raw, standard, typecode);
                if (attempt > 2 && kept % 2 == 0 && !hasTie(raw, standard))
                    continue;
                ++kept;
                std::string choices = "[";
                for (std::size_t i = 0; i < pairs.size(); ++i)
                    choices += (i > 0 ? "," : "") + std::to_string(pairs[i].choice);
                json += runs++ > 0 ? ",\n" : "";
                json += "{\"language\":" + quoted(languageCode(language)) +
                        ",\"sex\":" + quoted(sex == Sex::Man ? "man" : "woman") +
                        ",\"choices\":" + choices + "],\"rawpoints\":" + numbers(raw) +
                        ",\"stdpoints\":" + numbers(standard) +
                        ",\"typecode\":" + quoted(typecode) +
                        ",\"letters\":" + quoted(typeletters(typecode)) +
                        ",\"caption\":" + quoted(pointsCaption(raw, standard)) +
                        ",\"tie\":" + (hasTie(raw, standard) ? "true" : "false") +
                        ",\"answerFile\":" + quoted(base64(answerLines(pairs))) + ",\"results\":" +
                        quoted(base64(buildResultsPage(resultsTemplate(language), typecode,
                                                       standard, inlineBarImages()))) +
                        ",\"professions\":" + quoted(base64(professionsPage(reference, typecode))) +
                        "}";
            }
        }

    // Files the reader refuses, with the line and reason the native reader gives, in both
    // languages.
    json += "\n],\"refused\":[\n";
    bool firstRefused = true;
    for (const Language language : {Language::Estonian, Language::Russian}) {
        PairList bank;
        buildVariant(bank, language, Sex::Man);
        std::string good = answerLines(bank);
        const std::vector<std::string> bad = {"",
                                              good.substr(0, good.size() / 2),
                                              good + "43,1,\r\n",
                                              "1,1,2\r\n",
                                              "x\n",
                                              std::string(good).replace(0, 4, "1,,3"),
                                              std::string(good).replace(0, 4, "2,1,")};
        for (const std::string &data : bad) {
            const AnswerFile file = parseAnswers(data, bank);
            json += (firstRefused ? "" : ",\n");
            firstRefused = false;
            json += "{\"language\":" + quoted(languageCode(language)) +
                    ",\"data\":" + quoted(base64(data)) +
                    ",\"errorLine\":" + std::to_string(file.errorLine) +
                    ",\"error\":" + quoted(answerFaultText(file, language)) + "}";
        }
    }
    json += "\n],\n" + runFlow() + "}\n";
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}
