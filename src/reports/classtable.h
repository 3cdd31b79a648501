#pragma once

#include "reports/classreport.h"

#include <string>
#include <vector>

// The class as one table, the same for the report command's workbook (libxlsxwriter), the
// browser's workbook (a JavaScript library) and both editions' CSV: columns with their header,
// width and kind, rows of typed cells, the print set-up. Columns: name, saved, six standard
// points, code, differentiation, consistency, note (what is printed), then six raw points and
// the file, on screen only.
enum class CellKind { Empty, Text, Number, Time };

struct TableCell {
    CellKind kind = CellKind::Empty;
    std::string text;  // the text, a number's digits, a time as "dd.mm.yyyy hh:mm"
    double number = 0; // a number, or a time as a spreadsheet's serial day in local time
};

struct TableColumn {
    std::string header;
    double width = 8; // in characters of the default font, as spreadsheets count them
    CellKind kind = CellKind::Text;
    bool wrap = false;          // long text wraps within the column
    bool bold = false;          // the code
    bool centered = false;      // the code
    bool rotatedHeader = false; // a narrow column of numbers: its header reads upwards
    std::string numberFormat;   // of a time: "dd.mm.yyyy hh:mm"
};

struct PrintSetup {
    bool landscape = true;
    int paper = 9; // A4, as spreadsheets number paper sizes
    int fitWidth = 1;
    int fitHeight = 0; // as many pages down as it takes
    int repeatRows = 1;
    int freezeRows = 1;
    int freezeColumns = 1;
    int printedColumns = 0;   // the print area's first columns
    double headerHeight = 15; // points
    std::string pageHeader;   // the title left, "page / pages" right, in the header's codes
};

struct ClassTable {
    std::string sheetName;
    std::vector<TableColumn> columns;
    std::vector<std::vector<TableCell>> rows;
    std::vector<double> rowHeights; // points, by row after the header
    PrintSetup print;
};

// Columns' indexes, for readers of the table.
namespace tablecolumn {
inline constexpr int name = 0;
inline constexpr int saved = 1;
inline constexpr int firstStandard = 2;
inline constexpr int code = firstStandard + typeCount;
inline constexpr int differentiation = code + 1;
inline constexpr int consistency = differentiation + 1;
inline constexpr int note = consistency + 1;
inline constexpr int firstRaw = note + 1;
inline constexpr int file = firstRaw + typeCount;
inline constexpr int count = file + 1;
} // namespace tablecolumn

ClassTable classTable(const ClassReport &report, const std::string &title);

// The table as RFC 4180 text: fields separated by commas, a field that holds a comma, a
// semicolon, a quote or a line break quoted with its quotes doubled, rows ended by CR LF; with
// a byte-order mark first where it goes to a file, so that Excel reads it as UTF-8.
std::string csvText(const ClassTable &table, bool byteOrderMark);
std::string csvRow(const std::vector<std::string> &fields);
