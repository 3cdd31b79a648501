#include "reports/professionspage.h"

#include "questionnaire/scoring.h"
#include "reports/codepage.h"

using namespace Qt::StringLiterals;

namespace {

const QString tableOpen = u"<table cellspacing=0 cellpadding=0 border=1 width=100%>"_s;

const QString typeRows[typeCount + 1] = {
    {},
    u"<tr><td>P</td><td>Praktik</td></tr>"_s,
    u"<tr><td>I</td><td>Intellektuaal</td></tr>"_s,
    u"<tr><td>S</td><td>Sotsiaal</td></tr>"_s,
    u"<tr><td>K</td><td>Konventsionaal</td></tr>"_s,
    u"<tr><td>E</td><td>Ettevõtlik</td></tr>"_s,
    u"<tr><td>A</td><td>Artistlik</td></tr>"_s,
};

// Three cells to a table row; a short last row stays open, as the next fragment closes the table.
class CellWriter {
public:
    explicit CellWriter(QString &page) : m_page(page) {}

    void restart() { m_cell = 0; }

    void add(const QString &name)
    {
        if (m_cell == 0)
            m_page += u"<tr>"_s;
        m_page += u"<td>"_s + name + u"</td>"_s;
        if (++m_cell == 3) {
            m_page += u"</tr>"_s;
            m_cell = 0;
        }
    }

private:
    QString &m_page;
    int m_cell = 0;
};

} // namespace

QByteArray buildProfessionsPage(QString &typecode, const ProfessionList &professions,
                                const RelationList &relations)
{
    QString page =
        u"<html>"
        u"<style>p,td,body {font-family: verdana, helvetica, sans-serif;font-size: 11px;}</style>"
        u"Teie tarvelustüüp on<br><br>"
        u"<table>"_s;
    for (QChar digit : typecode) {
        const int type = digit.unicode() - u'0';
        if (type >= 1 && type <= typeCount)
            page += typeRows[type];
    }
    typecode = typeletters(typecode);

    page += u"</table><br><br>"
            u"Järgnevalt näete loetelu elukutsetest, mis võiksid Teile sobida.<br>"
            u"Endale sobivaima elukutse leidmisel arvestage ka oma<br>"
            u"- võimeid, isiksuseomadusi ja huvisid antud erialal töötamiseks<br>"
            u"- eelnevat haridust ja erialast ettevalmistust<br>"
            u"- eelnevat töökogemust.<br><br>"_s +
            tableOpen;

    CellWriter cells(page);
    for (const amet &row : professions)
        if (row.code == typecode)
            cells.add(row.name);
    page += u"</table>"_s;

    const QString related = relatedCodes(relations, typecode);
    page += u"<br><b>Sobiksid veel</b><br><br>"_s + tableOpen;
    QString group;
    for (const amet &row : professions) {
        if (!listsCode(related, row.code))
            continue;
        if (row.code != group) {
            page += u"</table><b>"_s + row.code + u"</b>"_s + tableOpen;
            group = row.code;
            cells.restart();
        }
        cells.add(row.name);
    }
    page += u"</table>"_s;

    return toPageBytes(page, CodePage::Windows1257);
}
