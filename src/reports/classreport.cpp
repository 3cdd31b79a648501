/*
 * Judges, scores, sorts and words the answer files of a class. read handles one file and returns
 * an entry without changing the report; add then puts the entry among the respondents or the items
 * set aside, and setApart takes an item directly. finish comes after the last add, because it
 * compares the names of the whole class to fill apart and then replaces the respondent list with a
 * sorted one. An empty error text, which is what ok() tests, decides how counts, notes and
 * markedCode treat a respondent.
 */
#include "reports/classreport.h"

#include "questionnaire/interesttypes.h"
#include "reference/professions.h"
#include "reports/answerfile.h"
#include "reports/classtexts.h"
#include "reports/estonianorder.h"

#include <algorithm>
#include <map>

namespace {

// An answer file holds digits, commas and line ends: a control byte means some other file.
bool looksBinary(std::string_view data)
{
    // Bytes from 0x80 up pass, so UTF-8 text does not count as binary. The cast matters where char
    // is signed: without it those bytes would be negative and fall below 0x20.
    return std::any_of(data.begin(), data.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0x7F || (byte < 0x20 && c != '\n' && c != '\r' && c != '\t');
    });
}

bool blank(std::string_view data)
{
    // Data of no bytes at all gives npos too, so a zero-length file counts as blank.
    return data.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// Codes in the order of the types, P I S K E A, rather than of the alphabet.
std::vector<int> typeOrder(const std::string &letters)
{
    // Comparing these vectors puts a code that starts with P before one that starts with I. Empty
    // letters give an empty vector, by which finish recognises a refused file.
    std::vector<int> order;
    for (const char letter : letters)
        order.push_back(typeOfLetter(letter));
    return order;
}

} // namespace

std::string ClassRespondent::shownName() const
{
    // apart stays empty until finish has run, so before that two people of one name look the same
    // here.
    return apart.empty() ? name : name + " (" + apart + ')';
}

std::string ClassRespondent::markedCode() const
{
    // One star stands for a tie at any letter; notes tells which letter it was.
    return interpretation.firstTiedLetter != 0 && ok() ? letters + '*' : letters;
}

ClassReport::ClassReport(Language language) : m_language(language)
{
    buildVariant(m_bank, language, Sex::Man);
    ProfessionList professions;
    loadprofessions(professions);
    // A set, because several professions may share a code and read asks no more than whether the
    // exact code occurs.
    for (const amet &profession : professions)
        m_codesWithProfessions.insert(profession.code);
}

ClassEntry ClassReport::read(const ClassFile &file) const
{
    ClassEntry entry;
    // The false is the skipped flag, so counts() puts these items under ignored. The entry leaves
    // without a respondent, which is how add tells the two kinds apart.
    const auto setAside = [&](std::string reason) {
        entry.setAside = {file.path, std::move(reason), false};
        return entry;
    };
    ClassRespondent respondent;
    respondent.path = file.path;
    respondent.name = file.naming.name;
    respondent.folderName = file.naming.folderName;
    respondent.pageFolder = file.naming.pageFolder;
    respondent.sharedName = file.naming.sharedName;
    respondent.modified = file.modified;
    // The reason must not be empty: ok() would otherwise take the refused file for a scored one.
    const auto refuse = [&](std::string reason) {
        respondent.error = std::move(reason);
        // A refused file has no pages, and an empty folder says so.
        respondent.pageFolder.clear();
        entry.respondent = std::move(respondent);
        return entry;
    };
    // Judged by the name alone, before the content. A file the counsellor named skips this test,
    // so it is read whatever it is called.
    if (!file.named) {
        if (std::string reason = junkNameReason(lastPart(file.path), m_language); !reason.empty())
            return setAside(std::move(reason));
    }
    // Refused even when it was merely found in a folder, since it may hold answers; the unfit case
    // below depends on named.
    if (!file.unreadable.empty())
        return refuse(file.unreadable);
    if (!file.unfit.empty())
        return file.named ? refuse(file.unfit) : setAside(file.unfit);
    // Comes before parsing, so that an oversized text is not parsed. A file of exactly the maximum
    // size still passes.
    if (std::int64_t(file.bytes.size()) > maxAnswerFileSize) {
        std::string reason(classText(ClassText::TooLarge, m_language));
        return file.named ? refuse(std::move(reason)) : setAside(std::move(reason));
    }
    const AnswerFile answers = parseAnswers(file.bytes, m_bank);
    if (!answers.ok()) {
        // Found in a folder, what is plainly no answer file is set aside; named, it is refused.
        if (!file.named && blank(file.bytes))
            return setAside(std::string(classText(ClassText::Empty, m_language)));
        // Must follow the blank test: form feeds and vertical tabs are blank there but control
        // bytes here, so a file of nothing else is reported as empty, not as binary.
        if (!file.named && looksBinary(file.bytes))
            return setAside(std::string(classText(ClassText::NotText, m_language)));
        return refuse(
            filled(classText(ClassText::Line, m_language),
                   {std::to_string(answers.errorLine), answerFaultText(answers, m_language)}));
    }
    // The steps build on one another: the points feed interpret, the typecode gives the letters,
    // and the letters are looked up among the codes with professions.
    score(answers.pairs, respondent.rawpoints, respondent.stdpoints, respondent.typecode);
    respondent.interpretation =
        interpret(answers.pairs, respondent.rawpoints, respondent.stdpoints);
    respondent.letters = typeletters(respondent.typecode);
    respondent.ownProfessions = m_codesWithProfessions.contains(respondent.letters);
    entry.respondent = std::move(respondent);
    return entry;
}

void ClassReport::add(ClassEntry entry)
{
    if (entry.respondent)
        m_respondents.push_back(std::move(*entry.respondent));
    else
        m_setAside.push_back(std::move(entry.setAside));
}

void ClassReport::setApart(SetAsideItem item)
{
    m_setAside.push_back(std::move(item));
}

void ClassReport::finish(SortOrder order)
{
    // Same names told apart by their folders, and where the folder does not, by the time saved.
    std::map<std::string, std::vector<ClassRespondent *>> byName;
    for (ClassRespondent &respondent : m_respondents) {
        // Cleared first, so that a second finish after more files does not keep a stale mark. The
        // pointers collected here hold because m_respondents is not resized until the end.
        respondent.apart.clear();
        byName[respondent.name].push_back(&respondent);
    }
    for (auto &[name, group] : byName) {
        if (group.size() < 2)
            continue;
        std::map<std::string, int> folders;
        for (const ClassRespondent *respondent : group)
            ++folders[respondent->folderName];
        for (ClassRespondent *respondent : group) {
            // Two files of one name in folders 9a and 9b become "9a" and "9b". Were both in 9a,
            // they would become "9a, 04.01.2027 10:15" and the like; without a folder the time
            // stands alone, and without a known time the folder does.
            std::string apart = respondent->folderName;
            if (folders[respondent->folderName] > 1 && respondent->modified != unknownTime)
                apart += (apart.empty() ? "" : ", ") + localTimeText(respondent->modified);
            respondent->apart = std::move(apart);
        }
    }

    std::stable_sort(m_setAside.begin(), m_setAside.end(),
                     [](const SetAsideItem &a, const SetAsideItem &b) { return a.path < b.path; });
    // Each name's sort key made once, not at every comparison.
    struct Sorted {
        std::vector<int> code;
        std::string name;
        std::string apart;
        ClassRespondent *respondent;
    };
    // The small key records are sorted in place of the respondents themselves, each pointing back
    // to its own.
    std::vector<Sorted> sorted;
    sorted.reserve(m_respondents.size());
    for (ClassRespondent &respondent : m_respondents)
        sorted.push_back({typeOrder(respondent.letters), estonianSortKey(respondent.name),
                          estonianSortKey(respondent.apart), &respondent});
    std::stable_sort(sorted.begin(), sorted.end(), [order](const Sorted &a, const Sorted &b) {
        // In name order this block is skipped, so refused files stand among the others by name.
        if (order == SortOrder::Code) {
            // An empty code (a refused file) sorts after every code.
            if (a.code.empty() != b.code.empty())
                return b.code.empty();
            if (a.code != b.code)
                return a.code < b.code;
        }
        if (a.name != b.name)
            return a.name < b.name;
        if (a.apart != b.apart)
            return a.apart < b.apart;
        return a.respondent->path < b.respondent->path;
    });
    // The respondents are moved out after the sort, because the comparison still reads their
    // paths. References taken from respondents() before this point no longer hold.
    std::vector<ClassRespondent> inOrder;
    inOrder.reserve(m_respondents.size());
    for (const Sorted &item : sorted)
        inOrder.push_back(std::move(*item.respondent));
    m_respondents = std::move(inOrder);
}

ClassCounts ClassReport::counts() const
{
    ClassCounts counts;
    for (const ClassRespondent &respondent : m_respondents)
        ++(respondent.ok() ? counts.respondents : counts.broken);
    for (const SetAsideItem &item : m_setAside)
        ++(item.skipped ? counts.skipped : counts.ignored);
    return counts;
}

std::string ClassReport::sheetLabel(const ClassRespondent &respondent) const
{
    std::string label = respondent.name;
    // Known from the paths alone, so that a PDF printed before the class is whole carries it.
    if (!respondent.folderName.empty() && respondent.sharedName)
        label += " (" + respondent.folderName + ')';
    // The whole label uses the respondent's own fields and not apart, so it does not depend on
    // finish.
    if (respondent.modified != unknownTime)
        label += " · " + filled(classText(ClassText::SavedOn, m_language),
                                {localTimeText(respondent.modified)});
    // A refused file has no letters, so its label ends before the code.
    if (!respondent.letters.empty())
        label += " · " + respondent.markedCode();
    return label;
}

std::vector<std::string> ClassReport::notes(const ClassRespondent &respondent) const
{
    std::vector<std::string> notes;
    // The interpretation of a refused file was not computed, so its flags mean nothing.
    if (!respondent.ok())
        return notes;
    const Interpretation &found = respondent.interpretation;
    const auto say = [&](ClassText text) { notes.emplace_back(classText(text, m_language)); };
    switch (found.pattern) {
    case AnswerPattern::AllLeft:
        say(ClassText::AllLeftNote);
        break;
    case AnswerPattern::AllRight:
        say(ClassText::AllRightNote);
        break;
    case AnswerPattern::Alternating:
        say(ClassText::AlternatingNote);
        break;
    case AnswerPattern::LongRun:
        notes.push_back(filled(classText(ClassText::LongRunNote, m_language),
                               {std::to_string(found.longestRun)}));
        break;
    case AnswerPattern::None:
        break;
    }
    if (found.flat)
        notes.push_back(filled(classText(ClassText::FlatNote, m_language),
                               {std::to_string(found.differentiation)}));
    // Zero means no tie and adds no note.
    if (found.firstTiedLetter == 1)
        say(ClassText::TieFirstNote);
    else if (found.firstTiedLetter == 2)
        say(ClassText::TieSecondNote);
    else if (found.firstTiedLetter == 3)
        say(ClassText::TieNote);
    if (found.consistency == Consistency::Low)
        say(ClassText::LowConsistencyNote);
    if (!respondent.ownProfessions)
        say(ClassText::NoOwnProfessions);
    return notes;
}
