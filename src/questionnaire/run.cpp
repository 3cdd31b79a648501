#include "questionnaire/run.h"

#include "questionnaire/scoring.h"

#include <cstddef>
#include <vector>

namespace {

constexpr std::string_view savedMark = "tarvelus-run";
constexpr std::string_view savedVersion = "1";

std::string_view languageCode(Language language)
{
    return language == Language::Estonian ? "et" : "ru";
}

std::string_view sexCode(Sex sex)
{
    return sex == Sex::Man ? "man" : "woman";
}

bool estonian(Language language)
{
    return language == Language::Estonian;
}

} // namespace

unsigned Run::start(std::optional<Language> language, std::optional<Sex> sex, std::int64_t nowMs)
{
    // Reset even when the start is refused.
    m_state.typecode.clear();
    m_state.rawpoints.fill(0);
    unsigned missing = missingNothing;
    if (!sex)
        missing |= missingSex;
    if (!language)
        missing |= missingLanguage;
    if (missing != missingNothing)
        return missing;

    m_language = *language;
    m_sex = *sex;
    m_state.pairs.clear();
    buildVariant(m_state.pairs, m_language, m_sex);
    m_state.pairpos = 0;
    m_onPair = !m_state.pairs.empty();
    m_finished = false;
    m_shownAt = nowMs >= 0 ? std::optional<std::int64_t>(nowMs) : std::nullopt;
    return missingNothing;
}

bool Run::answer(int choice, std::int64_t nowMs, std::int64_t guardMs)
{
    if (!m_onPair || (choice != 0 && choice != 1))
        return false;
    if (m_shownAt && nowMs >= 0 && nowMs >= *m_shownAt && nowMs - *m_shownAt < guardMs)
        return false;
    m_state.pairs.at(m_state.pairpos).choice = choice;
    ++m_state.pairpos;
    m_shownAt = nowMs >= 0 ? std::optional<std::int64_t>(nowMs) : std::nullopt;
    if (m_state.pairpos >= pairCount())
        finish();
    return true;
}

void Run::finish()
{
    m_onPair = false;
    m_finished = true;
    score(m_state.pairs, m_state.rawpoints, m_state.stdpoints, m_state.typecode);
}

void Run::restart()
{
    m_state.pairs.clear();
    m_onPair = false;
    m_finished = false;
    m_shownAt.reset();
}

void Run::takeAnswers(Language language, Sex sex, const PairList &answers)
{
    m_language = language;
    m_sex = sex;
    m_state.pairs = answers;
    m_state.pairpos = pairCount();
    m_state.typecode.clear();
    m_state.rawpoints.fill(0);
    m_shownAt.reset();
    finish();
}

std::string Run::saved() const
{
    if (!m_onPair && !m_finished)
        return {};
    std::string text;
    text.append(savedMark).append(";").append(savedVersion).append(";");
    text.append(languageCode(m_language)).append(";").append(sexCode(m_sex)).append(";");
    for (int i = 0; i < m_state.pairpos; ++i)
        text += m_state.pairs.at(static_cast<std::size_t>(i)).choice != 0 ? '1' : '0';
    return text;
}

bool Run::restore(std::string_view text)
{
    std::vector<std::string_view> fields;
    for (std::size_t from = 0; fields.size() <= 5;) {
        const std::size_t end = text.find(';', from);
        fields.push_back(text.substr(from, end == std::string_view::npos ? end : end - from));
        if (end == std::string_view::npos)
            break;
        from = end + 1;
    }
    if (fields.size() != 5 || fields[0] != savedMark || fields[1] != savedVersion)
        return false;

    Language language = Language::Estonian;
    if (fields[2] == languageCode(Language::Russian))
        language = Language::Russian;
    else if (fields[2] != languageCode(Language::Estonian))
        return false;
    Sex sex = Sex::Man;
    if (fields[3] == sexCode(Sex::Woman))
        sex = Sex::Woman;
    else if (fields[3] != sexCode(Sex::Man))
        return false;

    PairList pairs;
    buildVariant(pairs, language, sex);
    const std::string_view answers = fields[4];
    if (answers.size() > pairs.size())
        return false;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (answers[i] != '0' && answers[i] != '1')
            return false;
        pairs[i].choice = answers[i] - '0';
    }

    m_language = language;
    m_sex = sex;
    m_state.pairs = std::move(pairs);
    m_state.pairpos = static_cast<std::int32_t>(answers.size());
    m_state.typecode.clear();
    m_state.rawpoints.fill(0);
    m_shownAt.reset();
    m_onPair = m_state.pairpos < pairCount();
    m_finished = false;
    if (!m_onPair)
        finish();
    return true;
}

std::string Run::pairCaption() const
{
    return std::string(estonian(m_language) ? "Paar " : "Пара ") + std::to_string(pairNumber()) +
           " / " + std::to_string(pairCount());
}

std::string Run::pairSpoken() const
{
    return pairCaption() + ": " + pairChoices();
}

std::string Run::pairChoices() const
{
    const valik &shown = pair();
    return shown.namea + (estonian(m_language) ? " või " : " или ") + shown.nameb;
}

std::string_view Run::question(Language language)
{
    return estonian(language) ? "Kellena tahaksite töötada?" : "Кем-бы Вы хотели работать?";
}

std::string_view Run::thanks(Language language)
{
    return estonian(language) ? "Täname täitmise eest" : "Спасибо за работу!";
}

std::string_view Run::resultsCaption(Language language)
{
    return estonian(language) ? "Tulemused" : "Результаты";
}

WelcomeCaptions Run::welcome(Language language)
{
    if (estonian(language))
        return {"Kas soovite täita testi", "mees", "naine", "Alusta", "vene keeles"};
    return {"буду заполнять", "мужчина", "женщина", "Начало", "на русском языке"};
}

std::string Run::refusal(unsigned missing, std::optional<Language> language)
{
    const bool sex = (missing & missingSex) != 0;
    const bool lang = (missing & missingLanguage) != 0;
    if (!language || estonian(*language)) {
        if (lang && sex)
            return "Valige enne alustamist keel (eesti või vene) ja sugu (mees või naine).";
        if (lang)
            return "Valige enne alustamist keel: eesti või vene.";
        if (sex)
            return "Valige enne alustamist sugu: mees või naine.";
        return {};
    }
    if (lang && sex)
        return "Перед началом выберите язык (эстонский или русский) и пол (мужчина или женщина).";
    if (lang)
        return "Перед началом выберите язык: эстонский или русский.";
    if (sex)
        return "Перед началом выберите пол: мужчина или женщина.";
    return {};
}

std::string_view Run::unsavedQuestion(Language language)
{
    return estonian(language) ? "Vastused on salvestamata. Kas lõpetada ikkagi?"
                              : "Ответы не сохранены. Всё равно завершить?";
}
