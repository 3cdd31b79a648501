#pragma once

#include "questionnaire/itembank.h"
#include "questionnaire/scoring.h"
#include "reports/classfiles.h"
#include "reports/interpretation.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

inline constexpr std::int64_t unknownTime = std::numeric_limits<std::int64_t>::min();

// One file of a class as the counsellor's folder or .zip holds it.
struct ClassFile {
    std::string path; // '/' separated
    std::string bytes;
    std::int64_t modified = unknownTime; // ms since the epoch
    bool named = false; // named by the counsellor: what is no answer file is refused, not set aside
    FileNaming naming;  // from nameFiles over the class's files
    // Set by a reader that could not give the bytes: why, in the report's language.
    std::string unreadable; // a file that may hold answers: refused
    std::string unfit;      // plainly none (not a regular file, too large): set aside
};

// A file set apart from the respondents, and why. A skipped item may hold answers that the
// report could not read: the counsellor must see it.
struct SetAsideItem {
    std::string path;
    std::string reason;
    bool skipped = false;
};

struct ClassRespondent {
    std::string path;
    std::string name;
    std::string folderName;  // what tells it apart from others of its name, first
    std::string apart;       // set where another has the same name: the folder, then the time
    std::string pageFolder;  // its pages' folder beside the overview; empty when none
    bool sharedName = false; // another file of the class takes the same name
    std::int64_t modified = unknownTime;
    std::string error; // why the file was refused, in the report's language
    Points rawpoints{};
    Points stdpoints{};
    std::string typecode; // digits
    std::string letters;
    Interpretation interpretation;
    bool ownProfessions = true; // the exact code names professions of its own

    bool ok() const { return error.empty(); }
    // "Mari Tamm (9a)" where another has the name, else the name.
    std::string shownName() const;
    // The code with the tie mark: "ISK*".
    std::string markedCode() const;
};

// One file read: a respondent, or an item set aside.
struct ClassEntry {
    std::optional<ClassRespondent> respondent;
    SetAsideItem setAside;
};

enum class SortOrder { Name, Code };

struct ClassCounts {
    std::size_t respondents = 0; // files read as answers
    std::size_t broken = 0;      // files refused
    std::size_t ignored = 0;     // plainly no answer files
    std::size_t skipped = 0;     // items that may hold answers, not read
};

// A class's answer files read, set apart and ordered as both the report command and the
// browser's class page show them.
class ClassReport {
public:
    explicit ClassReport(Language language);

    Language language() const { return m_language; }

    // Reads one file; any thread may call it.
    ClassEntry read(const ClassFile &file) const;

    // In the order of the files.
    void add(ClassEntry entry);
    void setApart(SetAsideItem item);

    // Tells same names apart and puts the respondents in order: by name in Estonian order, or
    // by code in the order of the types, then name; refused files last in code order; equal
    // names in the order of their paths' bytes; the items set aside in their paths' order.
    void finish(SortOrder order);

    const std::vector<ClassRespondent> &respondents() const { return m_respondents; }
    std::vector<ClassRespondent> &respondents() { return m_respondents; }
    const std::vector<SetAsideItem> &setAside() const { return m_setAside; }
    ClassCounts counts() const;

    // "Mari Tamm (9a) · salvestatud 04.01.2027 10:15 · ISK*", for every sheet of its PDFs.
    std::string sheetLabel(const ClassRespondent &respondent) const;
    // The notes of a row: the interpretation's flags, the ties, a code without professions.
    std::vector<std::string> notes(const ClassRespondent &respondent) const;

private:
    Language m_language;
    PairList m_bank;
    std::set<std::string> m_codesWithProfessions;
    std::vector<ClassRespondent> m_respondents;
    std::vector<SetAsideItem> m_setAside;
};
