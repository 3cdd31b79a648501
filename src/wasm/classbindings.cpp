// The class report for JavaScript, over the same core as the report command, so that the
// browser's class page shows the command's bytes for the same files:
//
//   core.classReport({lang: 'et'|'ru', title, date: 'YYYY-MM-DD', sort: 'name'|'code',
//                     files: [{path: 'klass/Mari Tamm.txt', bytes: Uint8Array, modified: ms}],
//                     skipped: [{path, why: 'damaged'|'encrypted'|'tooLarge'|'tooDeep'|'link'
//                                |'unreadable', detail?: string}]})
//   -> {overview: Uint8Array, csv: Uint8Array (with the byte-order mark, as the command's file),
//       respondents: [{index, name, shownName, label, path, pageFolder, href, letters,
//                      markedCode, typecode (digits), stdpoints[6], rawpoints[6], error, notes[],
//                      differentiation, flat, consistency: 'high'|'middle'|'low',
//                      pattern: ''|'allLeft'|'allRight'|'alternating'|'longRun',
//                      firstTiedLetter}],
//       setAside: [{path, reason, skipped}],
//       workbook: {sheetName, columns: [{header, width, type: 'text'|'number'|'time', wrap, bold,
//                                        centered, rotatedHeader, numberFormat}],
//                  rows: [[cell, ...]], rowHeights: [points],
//                  print: {landscape, paper, fitWidth, fitHeight, repeatRows, freezeRows,
//                          freezeColumns, printedColumns, headerHeight, pageHeader}},
//       counts: {respondents, broken, ignored, skipped, setAside (ignored and skipped)}}
//
// Paths are '/' separated as the folder or .zip holds them; a .zip's entries as
// "klass.zip/entry", as the command names them. Files are taken in the order of their paths'
// bytes, as the command takes a folder's; a file more than four folders below the first part of
// its path is skipped, as the command skips it. A zip entry's time is its DOS time taken as
// local time, and a name not flagged as UTF-8 is valid UTF-8 kept or else CP437, as libzip
// takes them; '\' in a name is '/', a leading '/' dropped, folder entries left out. An entry
// larger than an answer file may come cut to its first 65,537 bytes: it is set aside as too
// large, as the command sets it aside. `skipped` names what the page could not read and
// may hold answers (a damaged .zip, an encrypted entry): it is listed with its reason in the
// report's language. A cell is null (empty), a string, a number, or {time: serial day in local
// time, text: 'dd.mm.yyyy hh:mm'}. The overview's row links are "<href>/tulemused.html" and
// "<href>/ametid.html": a respondent's pages are core.resultsPage(lang, typecode, stdpoints)
// and core.professionsPage(typecode).

#include "reports/classreport.h"
#include "reports/classtable.h"
#include "reports/classtexts.h"
#include "reports/overviewpage.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

using emscripten::val;

namespace {

constexpr int folderDepth = 4;

val bytesOf(std::string_view data)
{
    // A copy: a view into the module's memory would go stale when the memory grows.
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(data.size(),
                                            reinterpret_cast<const unsigned char *>(data.data())));
}

std::string bytesFrom(const val &array)
{
    if (array.isUndefined() || array.isNull())
        return {};
    std::string data(array["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(data.size(), reinterpret_cast<unsigned char *>(data.data())))
        .call<void>("set", array);
    return data;
}

std::string stringOr(const val &object, const char *key, const std::string &otherwise)
{
    const val value = object[key];
    return value.isString() ? value.as<std::string>() : otherwise;
}

val pointsArray(const Points &points)
{
    val array = val::array();
    for (int t = 1; t <= typeCount; ++t)
        array.call<void>("push", points[std::size_t(t)]);
    return array;
}

std::string skippedReason(const std::string &why, const std::string &detail, Language language)
{
    const auto text = [language](ClassText kind) { return std::string(classText(kind, language)); };
    if (why == "damaged")
        return filled(text(ClassText::DamagedZip), {detail});
    if (why == "encrypted")
        return text(ClassText::EncryptedEntry);
    if (why == "tooLarge")
        return text(ClassText::ZipTooLarge);
    if (why == "tooDeep")
        return text(ClassText::TooDeep);
    if (why == "link")
        return text(ClassText::LinkedFolder);
    return filled(text(ClassText::CannotRead), {detail});
}

const char *patternName(AnswerPattern pattern)
{
    switch (pattern) {
    case AnswerPattern::AllLeft:
        return "allLeft";
    case AnswerPattern::AllRight:
        return "allRight";
    case AnswerPattern::Alternating:
        return "alternating";
    case AnswerPattern::LongRun:
        return "longRun";
    case AnswerPattern::None:
        break;
    }
    return "";
}

val respondentObject(const ClassReport &report, const ClassRespondent &respondent,
                     std::size_t index)
{
    val item = val::object();
    item.set("index", index);
    item.set("name", validUtf8(respondent.name));
    item.set("shownName", validUtf8(respondent.shownName()));
    item.set("label", validUtf8(report.sheetLabel(respondent)));
    item.set("path", validUtf8(respondent.path));
    item.set("pageFolder", validUtf8(respondent.pageFolder));
    item.set("href", respondent.pageFolder.empty()
                         ? std::string()
                         : OverviewPage::folderLink(respondent.pageFolder));
    item.set("letters", respondent.letters);
    item.set("markedCode", respondent.markedCode());
    item.set("typecode", respondent.typecode);
    item.set("stdpoints", pointsArray(respondent.stdpoints));
    item.set("rawpoints", pointsArray(respondent.rawpoints));
    item.set("error", respondent.error);
    val notes = val::array();
    for (const std::string &note : report.notes(respondent))
        notes.call<void>("push", note);
    item.set("notes", notes);
    const Interpretation &found = respondent.interpretation;
    item.set("differentiation", found.differentiation);
    item.set("flat", found.flat);
    item.set("consistency", found.consistency == Consistency::High     ? "high"
                            : found.consistency == Consistency::Middle ? "middle"
                                                                       : "low");
    item.set("pattern", patternName(found.pattern));
    item.set("firstTiedLetter", found.firstTiedLetter);
    return item;
}

val workbookObject(const ClassTable &table)
{
    val columns = val::array();
    for (const TableColumn &spec : table.columns) {
        val column = val::object();
        column.set("header", spec.header);
        column.set("width", spec.width);
        column.set("type", spec.kind == CellKind::Number ? "number"
                           : spec.kind == CellKind::Time ? "time"
                                                         : "text");
        column.set("wrap", spec.wrap);
        column.set("bold", spec.bold);
        column.set("centered", spec.centered);
        column.set("rotatedHeader", spec.rotatedHeader);
        column.set("numberFormat", spec.numberFormat);
        columns.call<void>("push", column);
    }
    val rows = val::array();
    for (const std::vector<TableCell> &cells : table.rows) {
        val row = val::array();
        for (const TableCell &cell : cells) {
            switch (cell.kind) {
            case CellKind::Empty:
                row.call<void>("push", val::null());
                break;
            case CellKind::Text:
                row.call<void>("push", cell.text);
                break;
            case CellKind::Number:
                row.call<void>("push", cell.number);
                break;
            case CellKind::Time: {
                val time = val::object();
                time.set("time", cell.number);
                time.set("text", cell.text);
                row.call<void>("push", time);
                break;
            }
            }
        }
        rows.call<void>("push", row);
    }
    val heights = val::array();
    for (const double height : table.rowHeights)
        heights.call<void>("push", height);
    const PrintSetup &setup = table.print;
    val print = val::object();
    print.set("landscape", setup.landscape);
    print.set("paper", setup.paper);
    print.set("fitWidth", setup.fitWidth);
    print.set("fitHeight", setup.fitHeight);
    print.set("repeatRows", setup.repeatRows);
    print.set("freezeRows", setup.freezeRows);
    print.set("freezeColumns", setup.freezeColumns);
    print.set("printedColumns", setup.printedColumns);
    print.set("headerHeight", setup.headerHeight);
    print.set("pageHeader", setup.pageHeader);
    val workbook = val::object();
    workbook.set("sheetName", table.sheetName);
    workbook.set("columns", columns);
    workbook.set("rows", rows);
    workbook.set("rowHeights", heights);
    workbook.set("print", print);
    return workbook;
}

val classReport(const val &options)
{
    const Language language =
        stringOr(options, "lang", "et") == "ru" ? Language::Russian : Language::Estonian;
    const std::string title = stringOr(options, "title", "");
    const std::string date = stringOr(options, "date", "");
    const SortOrder order =
        stringOr(options, "sort", "name") == "code" ? SortOrder::Code : SortOrder::Name;

    ClassReport report(language);
    const val skipped = options["skipped"];
    if (skipped.isArray())
        for (std::size_t i = 0, n = skipped["length"].as<std::size_t>(); i < n; ++i) {
            const val item = skipped[i];
            report.setApart(
                {stringOr(item, "path", ""),
                 skippedReason(stringOr(item, "why", ""), stringOr(item, "detail", ""), language),
                 true});
        }

    std::vector<ClassFile> files;
    const val given = options["files"];
    const std::size_t count = given.isArray() ? given["length"].as<std::size_t>() : 0;
    files.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const val item = given[i];
        ClassFile file;
        file.path = stringOr(item, "path", "");
        file.bytes = bytesFrom(item["bytes"]);
        const val modified = item["modified"];
        if (modified.isNumber() && std::isfinite(modified.as<double>()))
            file.modified = std::int64_t(std::floor(modified.as<double>()));
        files.push_back(std::move(file));
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const ClassFile &a, const ClassFile &b) { return a.path < b.path; });

    // What is plainly junk by its name takes no name and no page folder.
    std::vector<ClassFile> kept;
    std::vector<std::string> paths;
    for (ClassFile &file : files) {
        if (std::string reason = junkNameReason(lastPart(file.path), language); !reason.empty()) {
            report.setApart({file.path, std::move(reason), false});
            continue;
        }
        // As deep as the command reads: four folders below the one picked or the zip.
        if (std::count(file.path.begin(), file.path.end(), '/') > 1 + folderDepth) {
            report.setApart(
                {file.path, std::string(classText(ClassText::TooDeep, language)), true});
            continue;
        }
        paths.push_back(file.path);
        kept.push_back(std::move(file));
    }
    const std::vector<FileNaming> names =
        nameFiles(paths, {"kokkuvote.html", "kokkuvote.pdf", "klass.pdf"});
    for (std::size_t i = 0; i < kept.size(); ++i) {
        kept[i].naming = names[i];
        report.add(report.read(kept[i]));
    }
    report.finish(order);

    const ClassTable table = classTable(report, title);
    val result = val::object();
    result.set("overview", bytesOf(OverviewPage(report, title, date).page()));
    result.set("csv", bytesOf(csvText(table, true)));
    val respondents = val::array();
    for (std::size_t i = 0; i < report.respondents().size(); ++i)
        respondents.call<void>("push", respondentObject(report, report.respondents()[i], i));
    result.set("respondents", respondents);
    val setAside = val::array();
    for (const SetAsideItem &item : report.setAside()) {
        val entry = val::object();
        entry.set("path", validUtf8(item.path));
        entry.set("reason", item.reason);
        entry.set("skipped", item.skipped);
        setAside.call<void>("push", entry);
    }
    result.set("setAside", setAside);
    result.set("workbook", workbookObject(table));
    const ClassCounts counts = report.counts();
    val countsObject = val::object();
    countsObject.set("respondents", counts.respondents);
    countsObject.set("broken", counts.broken);
    countsObject.set("ignored", counts.ignored);
    countsObject.set("skipped", counts.skipped);
    countsObject.set("setAside", counts.ignored + counts.skipped);
    result.set("counts", countsObject);
    return result;
}

} // namespace

EMSCRIPTEN_BINDINGS(tarvelus_class)
{
    emscripten::function("classReport", &classReport);
}
