#pragma once

#include "questionnaire/itembank.h"
#include "questionnaire/runstate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The welcome screen's captions in one language. The sex group's question and the Estonian
// button's label stay Estonian in both.
struct WelcomeCaptions {
    std::string_view Label1;  // the language group's question
    std::string_view Label9;  // man
    std::string_view Label8;  // woman
    std::string_view Panel8;  // the start
    std::string_view Label10; // the Russian button's label
};

// One questionnaire run, the same for the desktop and the web edition: the start from the
// welcome screen's choices, the pair on show, one answer per deliberate action, the end with
// its scoring, the restart, the captions of its screens, and a short text that keeps a run in
// progress and reads it back.
class Run {
public:
    // The choices a refused start misses, as bits.
    enum Missing : unsigned { missingNothing = 0, missingSex = 1, missingLanguage = 2 };

    // Resets the code and the raw points, then starts on the first pair of the chosen variant,
    // shown at nowMs. A missing choice refuses: nothing starts, the missing ones are returned.
    unsigned start(std::optional<Language> language, std::optional<Sex> sex, std::int64_t nowMs);

    bool onPair() const { return m_onPair; }
    // Every pair is answered and the points are counted.
    bool finished() const { return m_finished; }
    // The pair on show; only while onPair().
    const valik &pair() const { return m_state.pairs.at(m_state.pairpos); }
    int pairNumber() const { return m_state.pairpos + 1; }
    int pairCount() const { return static_cast<int>(m_state.pairs.size()); }
    Language language() const { return m_language; }
    Sex sex() const { return m_sex; }

    // Records 0 (the left profession) or 1 (the right) for the pair on show and moves on,
    // scoring after the last. Refused without a pair on show, for any other value, and within
    // guardMs after the pair was shown: the action that showed a pair never answers it.
    // A negative nowMs is a time not known, which no guard refuses.
    bool answer(int choice, std::int64_t nowMs, std::int64_t guardMs);

    // Back to no run with an empty item list; points and code stay until the next start.
    void restart();

    // A finished run from answers given elsewhere (a saved file): the answers are scored.
    void takeAnswers(Language language, Sex sex, const PairList &answers);

    const RunState &state() const { return m_state; }
    // The reference tables live here too; the owner loads them.
    RunState &state() { return m_state; }

    // "tarvelus-run;1;et;woman;0110": language, sex and the answers so far; empty with no run.
    std::string saved() const;
    // Takes a run back from saved(): as it was, on the pair after the last answer (or
    // finished). Anything else is refused whole and the run stays as it was.
    bool restore(std::string_view text);

    // "Paar 7 / 42", in the run's language.
    std::string pairCaption() const;
    // The caption with both professions, as a screen reader says the pair.
    std::string pairSpoken() const;
    // The two professions on show as said: "ehitusinsener või konstruktor".
    std::string pairChoices() const;

    static std::string_view question(Language language);
    static std::string_view thanks(Language language);
    static std::string_view resultsCaption(Language language); // the end screen's button
    static WelcomeCaptions welcome(Language language);
    // Names every missing choice, in the language chosen or else in Estonian.
    static std::string refusal(unsigned missing, std::optional<Language> language);
    // Asked before leaving a run whose answers are not saved.
    static std::string_view unsavedQuestion(Language language);

private:
    void finish();

    RunState m_state;
    Language m_language = Language::Estonian;
    Sex m_sex = Sex::Man;
    bool m_onPair = false;
    bool m_finished = false;
    std::optional<std::int64_t> m_shownAt;
};
