/*
 * Lays the class report out as a table of typed cells with widths, heights and print settings, and
 * writes such a table as CSV. classTable sets up the columns, then fills the rows while noting the
 * longest text of each column, and sizes things last, since wrapping and row heights depend on the
 * final widths. csvText uses the headers and the cells' text alone. The rows follow the report's
 * order, so the report must be finished before it is passed in.
 */
#include "reports/classtable.h"

#include "questionnaire/interesttypes.h"
#include "reports/classtexts.h"

#include <algorithm>
#include <cmath>

namespace {

// A column's width counts characters of the default font; bold headers and wide letters take a
// little more.
constexpr double widthPerCharacter = 1.15;
constexpr double pointsPerLine = 15;
// Pixels of a character of the default font (Calibri 11) and of a point, as spreadsheets draw.
constexpr double pixelsPerCharacter = 7;
constexpr double pointsPerPixel = 0.75;
constexpr double narrowColumn = 5;
constexpr double noteWidth = 34;
// A longer name wraps in its column and makes the row taller.
constexpr double nameMost = 30;

// UTF-8 characters, not bytes.
std::size_t characters(std::string_view text)
{
    // Continuation bytes have the form 10xxxxxx and are left out, so the two bytes of "ü" count as
    // one character.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::size_t longestWord(std::string_view text)
{
    std::size_t longest = 0;
    std::size_t start = 0;
    // The end of the text counts as the end of a word; start then becomes size + 1 and ends the
    // loop. Empty text takes one pass and gives 0.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        longest = std::max(longest, characters(text.substr(start, end - start)));
        start = end + 1;
    }
    return longest;
}

// The lines a text takes when the spreadsheet wraps it at spaces in a column this wide.
int wrappedLines(std::string_view text, double width)
{
    // Starts at 1, so an empty cell still takes a line.
    int lines = 1;
    double used = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        const double need = double(characters(text.substr(start, end - start))) * widthPerCharacter;
        // In a column 10 wide, two words of four letters need 4.6 + 1.15 + 4.6 = 10.35, so the
        // second goes to a new line. The test of used keeps a first word wider than the column
        // from adding an empty line above itself.
        if (used > 0 && used + widthPerCharacter + need > width) {
            ++lines;
            used = need;
        } else {
            used += (used > 0 ? widthPerCharacter : 0) + need;
        }
        start = end + 1;
    }
    return lines;
}

// Days since 30 December 1899 in local time, as spreadsheets keep times.
double serialDay(std::int64_t modified)
{
    const LocalTime when = localTime(modified);
    // Days from the civil date (Howard Hinnant's algorithm), then from 1899-12-30.
    const int y = when.year - (when.month <= 2 ? 1 : 0);
    // An era is 400 years, or 146097 days. Division in C++ rounds towards zero, so negative years
    // are shifted by 399 to round down.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Years start in March here, which puts the leap day last; January and February are months 10
    // and 11 of the year before. For 4 January this gives (153 * 10 + 2) / 5 + 4 - 1 = 309.
    const int dayOfYear = (153 * (when.month + (when.month > 2 ? -3 : 9)) + 2) / 5 + when.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const long days = long(era) * 146097 + dayOfEra - 719468; // since 1970-01-01
    // 25569 is the number of days from 1899-12-30 to 1970-01-01. For 4 January 2027 at 10:15, days
    // is 20822, so the result is 46391 plus 36900 / 86400, about 46391.427.
    return double(days + 25569) + (when.hour * 3600.0 + when.minute * 60.0 + when.second) / 86400.0;
}

TableCell textCell(std::string text)
{
    return {CellKind::Text, std::move(text), 0};
}

TableCell numberCell(int value)
{
    // Holds the value twice: the digits serve the CSV and the width count, the double serves a
    // workbook.
    return {CellKind::Number, std::to_string(value), double(value)};
}

// A header or footer treats '&' as a code.
std::string headerText(std::string_view text)
{
    std::string escaped;
    for (const char c : text)
        escaped += c == '&' ? std::string("&&") : std::string(1, c);
    return escaped;
}

} // namespace

ClassTable classTable(const ClassReport &report, const std::string &title)
{
    const Language language = report.language();
    const auto say = [language](ClassText text) { return std::string(classText(text, language)); };
    ClassTable table;
    table.sheetName = language == Language::Estonian ? "Tulemused" : "Результаты";
    std::vector<TableColumn> &columns = table.columns;
    // Sized at once, so that the columns can be set by index in any order.
    columns.resize(tablecolumn::count);
    const auto makeColumn = [](std::string header, double width, CellKind kind) {
        TableColumn made;
        made.header = std::move(header);
        made.width = width;
        made.kind = kind;
        return made;
    };
    // A width of 0 is a mark, not a size: the loop after the rows replaces it with one worked out
    // from the content.
    columns[tablecolumn::name] = makeColumn(say(ClassText::Name), 0, CellKind::Text);
    columns[tablecolumn::name].wrap = true;
    // The time format has 16 characters.
    columns[tablecolumn::saved] = makeColumn(say(ClassText::Saved), 16, CellKind::Time);
    columns[tablecolumn::saved].numberFormat = "dd.mm.yyyy hh:mm";
    for (int t = 1; t <= typeCount; ++t) {
        const std::string name =
            std::string(typeName(t, language)) + " (" + interestTypes[std::size_t(t)].letter + ')';
        // One object serves two columns: a copy goes to the standard points, then the header is
        // replaced and the same narrow, rotated column goes to the raw points. Types count from 1,
        // hence the - 1 in the index.
        TableColumn points = makeColumn(name, narrowColumn, CellKind::Number);
        points.rotatedHeader = true;
        columns[std::size_t(tablecolumn::firstStandard + t - 1)] = points;
        // Short, so that the header row stays low: the standard points above carry the names.
        points.header =
            std::string(1, interestTypes[std::size_t(t)].letter) + ", " + say(ClassText::RawPoints);
        columns[std::size_t(tablecolumn::firstRaw + t - 1)] = points;
    }
    columns[tablecolumn::code] = makeColumn(say(ClassText::Code), 0, CellKind::Text);
    columns[tablecolumn::code].bold = true;
    columns[tablecolumn::code].centered = true;
    columns[tablecolumn::differentiation] =
        makeColumn(say(ClassText::Differentiation), narrowColumn, CellKind::Number);
    columns[tablecolumn::differentiation].rotatedHeader = true;
    columns[tablecolumn::consistency] = makeColumn(say(ClassText::Consistency), 0, CellKind::Text);
    columns[tablecolumn::note] = makeColumn(say(ClassText::Note), noteWidth, CellKind::Text);
    columns[tablecolumn::note].wrap = true;
    columns[tablecolumn::file] = makeColumn(say(ClassText::File), 0, CellKind::Text);

    std::vector<std::size_t> longest(columns.size(), 0);
    for (const ClassRespondent &respondent : report.respondents()) {
        // Cells start as Empty, so an unknown time or the scores of a refused file stay blank
        // while the row keeps its full length. The height loop and the CSV rely on that length.
        std::vector<TableCell> row(columns.size());
        row[tablecolumn::name] = textCell(validUtf8(respondent.shownName()));
        if (respondent.modified != unknownTime)
            row[tablecolumn::saved] = {CellKind::Time, localTimeText(respondent.modified),
                                       serialDay(respondent.modified)};
        if (respondent.ok()) {
            for (int t = 1; t <= typeCount; ++t) {
                row[std::size_t(tablecolumn::firstStandard + t - 1)] =
                    numberCell(respondent.stdpoints[std::size_t(t)]);
                row[std::size_t(tablecolumn::firstRaw + t - 1)] =
                    numberCell(respondent.rawpoints[std::size_t(t)]);
            }
            const Interpretation &found = respondent.interpretation;
            row[tablecolumn::code] = textCell(respondent.markedCode());
            row[tablecolumn::differentiation] = numberCell(found.differentiation);
            row[tablecolumn::consistency] =
                textCell(say(found.consistency == Consistency::High     ? ClassText::High
                             : found.consistency == Consistency::Middle ? ClassText::Middle
                                                                        : ClassText::Low));
            std::string notes;
            for (const std::string &note : report.notes(respondent))
                notes += (notes.empty() ? "" : "; ") + note;
            if (!notes.empty())
                row[tablecolumn::note] = textCell(std::move(notes));
        } else {
            // The reason of a refusal takes the place of the notes, which are empty for such a
            // file.
            row[tablecolumn::note] = textCell(respondent.error);
        }
        row[tablecolumn::file] = textCell(validUtf8(respondent.path));
        // Runs when the row is complete, since a cell filled later would not count towards its
        // column's width.
        for (std::size_t index = 0; index < row.size(); ++index)
            longest[index] = std::max(longest[index], characters(row[index].text));
        table.rows.push_back(std::move(row));
    }

    // Every header word whole on one line, and names, codes and files uncut (up to a limit);
    // the note wraps in its column, so that the printed columns fit A4 landscape at full size.
    double headerHeight = pointsPerLine;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        TableColumn &sized = columns[column];
        if (sized.width == 0) {
            const double most = int(column) == tablecolumn::name ? nameMost : 60;
            // The header counts by its longest word and the cells by their whole text. "Tüübikood"
            // above codes such as "ISK*" gives max(9 * 1.15, 4) + 2 = 12.35, which lies within the
            // limits of 8 and 60.
            sized.width = std::clamp(std::max(double(longestWord(sized.header)) * widthPerCharacter,
                                              double(longest[column])) +
                                         2,
                                     8.0, most);
        }
        // Must follow the width, which wrappedLines needs. A rotated header turns its length into
        // height: "Eristus" takes 7 * 1.15 * 7 * 0.75 + 6, about 48.3 points. The tallest header
        // decides.
        headerHeight = std::max(
            headerHeight,
            sized.rotatedHeader
                ? (double(characters(sized.header)) * widthPerCharacter * pixelsPerCharacter) *
                          pointsPerPixel +
                      6
                : wrappedLines(sized.header, sized.width) * pointsPerLine + 3);
    }
    for (const std::vector<TableCell> &row : table.rows) {
        int lines = 1;
        // Columns that do not wrap count as one line, so the name and the note alone can raise a
        // row; three lines make 45 points.
        for (std::size_t column = 0; column < columns.size(); ++column)
            if (columns[column].wrap)
                lines = std::max(lines, wrappedLines(row[column].text, columns[column].width));
        table.rowHeights.push_back(lines * pointsPerLine);
    }
    table.print.headerHeight = std::ceil(headerHeight);
    // The index of the last printed column plus one is a count: with six types the note is column
    // 11, so 12 columns print and the raw points and the file stay out.
    table.print.printedColumns = tablecolumn::note + 1;
    // The title alone is escaped; the codes around it must keep their single '&' to put it at the
    // left and the page numbers at the right.
    table.print.pageHeader = "&L" + headerText(title) + "&R&P / &N";
    return table;
}

std::string csvRow(const std::vector<std::string> &fields)
{
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += ',';
        const std::string &field = fields[i];
        // A semicolon too: spreadsheets set up for Estonian or Russian split on it.
        if (field.find_first_of(",;\"\n\r") == std::string::npos) {
            row += field;
            continue;
        }
        row += '"';
        for (const char c : field)
            row += c == '"' ? std::string("\"\"") : std::string(1, c);
        row += '"';
    }
    // The last row ends with a line break as well, so rows can simply be joined.
    return row + "\r\n";
}

std::string csvText(const ClassTable &table, bool byteOrderMark)
{
    // The mark has to come before the first header, hence at the start of the text and not in
    // csvRow.
    std::string text = byteOrderMark ? "\xEF\xBB\xBF" : "";
    std::vector<std::string> fields;
    for (const TableColumn &column : table.columns)
        fields.push_back(column.header);
    text += csvRow(fields);
    for (const std::vector<TableCell> &row : table.rows) {
        // The vector is reused, so without this each row would repeat the fields before it.
        fields.clear();
        for (const TableCell &cell : row)
            fields.push_back(cell.text);
        // Times go out as their readable text; the serial number in the cell is not written.
        text += csvRow(fields);
    }
    return text;
}
