#include "reports/professionspage.h"

#include "questionnaire/scoring.h"
#include "reports/codepage.h"

#include <string_view>

namespace {

constexpr std::string_view tableOpen = "<table cellspacing=0 cellpadding=0 border=1 width=100%>";

// Three cells to a table row; a short last row stays open, as the next fragment closes the table.
class CellWriter {
public:
    explicit CellWriter(std::string &page) : m_page(page) {}

    void restart() { m_cell = 0; }

    void add(std::string_view name)
    {
        if (m_cell == 0)
            m_page += "<tr>";
        m_page += "<td>";
        m_page += name;
        m_page += "</td>";
        if (++m_cell == 3) {
            m_page += "</tr>";
            m_cell = 0;
        }
    }

private:
    std::string &m_page;
    int m_cell = 0;
};

} // namespace

std::string buildProfessionsPage(std::string &typecode, const ProfessionList &professions,
                                 const RelationList &relations)
{
    std::string page =
        "<html>"
        "<style>p,td,body {font-family: verdana, helvetica, sans-serif;font-size: 11px;}</style>"
        "Teie tarvelustüüp on<br><br>"
        "<table>";
    for (char digit : typecode) {
        const int type = digit - '0';
        if (type >= 1 && type <= typeCount) {
            page += "<tr><td>";
            page += interestTypes[type].letter;
            page += "</td><td>";
            page += interestTypes[type].estonian;
            page += "</td></tr>";
        }
    }
    typecode = typeletters(typecode);

    page += "</table><br><br>"
            "Järgnevalt näete loetelu elukutsetest, mis võiksid Teile sobida.<br>"
            "Endale sobivaima elukutse leidmisel arvestage ka oma<br>"
            "- võimeid, isiksuseomadusi ja huvisid antud erialal töötamiseks<br>"
            "- eelnevat haridust ja erialast ettevalmistust<br>"
            "- eelnevat töökogemust.<br><br>";
    page += tableOpen;

    CellWriter cells(page);
    for (const amet &row : professions)
        if (row.code == typecode)
            cells.add(row.name);
    page += "</table>";

    const std::string related = relatedCodes(relations, typecode);
    page += "<br><b>Sobiksid veel</b><br><br>";
    page += tableOpen;
    std::string_view group;
    for (const amet &row : professions) {
        if (!listsCode(related, row.code))
            continue;
        if (row.code != group) {
            page += "</table><b>";
            page += row.code;
            page += "</b>";
            page += tableOpen;
            group = row.code;
            cells.restart();
        }
        cells.add(row.name);
    }
    page += "</table>";

    return toPageBytes(page, CodePage::Windows1257);
}
