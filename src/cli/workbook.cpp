#include "cli/workbook.h"

#include "cli/commandtexts.h"
#include "cli/localfiles.h"
#include "cli/typenames.h"
#include "posix/filereplacement.h"

#include <xlsxwriter.h>

#include <QScopeGuard>

#include <algorithm>
#include <new>

using namespace Qt::StringLiterals;

namespace {

constexpr uint8_t paperA4 = 9;
// A column's width counts characters of the default font; bold headers and wide letters take a
// little more.
constexpr double widthPerCharacter = 1.15;
constexpr double pointsPerLine = 15;

// Columns: name, saved, six standard points, code, six raw points, note, file.
constexpr lxw_col_t savedColumn = 1;
constexpr lxw_col_t firstStandard = 2;
constexpr lxw_col_t codeColumn = firstStandard + typeCount;
constexpr lxw_col_t firstRaw = codeColumn + 1;
constexpr lxw_col_t noteColumn = firstRaw + typeCount;
constexpr lxw_col_t fileColumn = noteColumn + 1;

// A header or footer treats '&' as a code.
QByteArray headerText(const QString &text)
{
    return QString(text).replace(u'&', u"&&"_s).toUtf8();
}

QString note(const Respondent &respondent, Language language)
{
    if (!respondent.error.isEmpty())
        return respondent.error;
    QStringList notes;
    if (respondent.tiedThird)
        notes << commandText(Text::TieNote, language);
    if (!respondent.ownProfessions)
        notes << commandText(Text::NoOwnProfessions, language);
    return notes.join(u"; "_s);
}

int longestWord(const QString &text)
{
    qsizetype longest = 0;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
        longest = std::max(longest, word.size());
    return int(longest);
}

// The lines a header takes when the spreadsheet wraps it at spaces in a column this wide.
int wrappedLines(const QString &text, double width)
{
    int lines = 1;
    double used = 0;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const double need = double(word.size()) * widthPerCharacter;
        if (used > 0 && used + widthPerCharacter + need > width) {
            ++lines;
            used = need;
        } else {
            used += (used > 0 ? widthPerCharacter : 0) + need;
        }
    }
    return lines;
}

// libxlsxwriter tells of memory running out by a code or a null; the command's way is the
// exception, which stops the batch with its message.
void check(lxw_error result)
{
    if (result == LXW_ERROR_MEMORY_MALLOC_FAILED)
        throw std::bad_alloc();
}

template <typename T> T *made(T *object)
{
    if (!object)
        throw std::bad_alloc();
    return object;
}

// libxlsxwriter 1.1.5 does not always survive its memory running out (it goes on with the null
// it got): room for it, well beyond what it takes, is made sure of before it starts.
void makeSureOfRoom(qsizetype rows)
{
    const QByteArray room((qsizetype(2) << 20) + rows * (qsizetype(8) << 10), Qt::Uninitialized);
    Q_UNUSED(room);
}

} // namespace

bool writeWorkbook(const QByteArray &path, const QList<Respondent> &respondents, Language language,
                   const QString &title, QString &error)
{
    makeSureOfRoom(respondents.size());
    // libxlsxwriter writes the file aside by its name. Whatever way it fails, memory running
    // out included, nothing is left aside.
    FileReplacement file(path.toStdString());
    int failed = file.open();
    if (failed == 0)
        failed = file.close();
    if (failed != 0) {
        error = systemError(failed);
        return false;
    }
    const QByteArray aside = QByteArray::fromStdString(file.asidePath());
    lxw_workbook *book = nullptr;
    auto discard = qScopeGuard([&] {
        if (book)
            lxw_workbook_free(book);
    });
    const qsizetype slash = aside.lastIndexOf('/');
    QByteArray folder = slash < 0 ? QByteArray(".") : aside.left(slash + 1);
    lxw_workbook_options options{};
    options.tmpdir = folder.data();
    book = made(workbook_new_opt(aside.constData(), &options));
    const bool et = language == Language::Estonian;
    lxw_worksheet *sheet = made(workbook_add_worksheet(book, et ? "Tulemused" : "Результаты"));

    lxw_format *header = made(workbook_add_format(book));
    format_set_bold(header);
    format_set_text_wrap(header);
    format_set_align(header, LXW_ALIGN_VERTICAL_TOP);
    format_set_bottom(header, LXW_BORDER_THIN);
    lxw_format *date = made(workbook_add_format(book));
    format_set_num_format(date, "dd.mm.yyyy hh:mm");
    lxw_format *code = made(workbook_add_format(book));
    format_set_bold(code);
    format_set_align(code, LXW_ALIGN_CENTER);
    lxw_format *remark = made(workbook_add_format(book));
    format_set_indent(remark, 1);

    // Every header word whole on one line, and the names, notes and paths uncut (up to a
    // limit); the header row as high as its longest header wraps.
    QList<QString> headers(fileColumn + 1);
    QList<int> longestValue(fileColumn + 1, 0);

    const auto text = [&](lxw_row_t row, lxw_col_t column, const QString &value,
                          lxw_format *format = nullptr) {
        check(worksheet_write_string(sheet, row, column, value.toUtf8().constData(), format));
        if (row == 0)
            headers[column] = value;
        else
            longestValue[column] = std::max(longestValue[column], int(value.size()));
    };
    text(0, 0, commandText(Text::Name, language), header);
    text(0, savedColumn, commandText(Text::Saved, language), header);
    for (int t = 1; t <= typeCount; ++t) {
        const QString name = u"%1 (%2)"_s.arg(typeNameIn(t, language)).arg(typeLetter(t));
        text(0, firstStandard + t - 1, name, header);
        text(0, firstRaw + t - 1, u"%1, %2"_s.arg(name, commandText(Text::RawPoints, language)),
             header);
    }
    text(0, codeColumn, commandText(Text::Code, language), header);
    text(0, noteColumn, commandText(Text::Note, language), header);
    text(0, fileColumn, commandText(Text::File, language), header);

    lxw_row_t row = 1;
    for (const Respondent &respondent : respondents) {
        text(row, 0, respondent.name);
        if (respondent.saved.isValid()) {
            const QDateTime local = respondent.saved.toLocalTime();
            lxw_datetime when{local.date().year(),   local.date().month(),
                              local.date().day(),    local.time().hour(),
                              local.time().minute(), double(local.time().second())};
            check(worksheet_write_datetime(sheet, row, savedColumn, &when, date));
        }
        if (respondent.error.isEmpty()) {
            for (int t = 1; t <= typeCount; ++t) {
                check(worksheet_write_number(sheet, row, firstStandard + t - 1,
                                             respondent.stdpoints[t], nullptr));
                check(worksheet_write_number(sheet, row, firstRaw + t - 1, respondent.rawpoints[t],
                                             nullptr));
            }
            text(row, codeColumn, respondent.letters, code);
        }
        if (const QString words = note(respondent, language); !words.isEmpty())
            text(row, noteColumn, words, remark);
        text(row, fileColumn, displayPath(respondent.path));
        ++row;
    }

    int headerLines = 1;
    for (lxw_col_t column = 0; column <= fileColumn; ++column) {
        const double least = column == savedColumn ? 16 : 8;
        const double most = column == noteColumn || column == fileColumn ? 100 : 40;
        const double width = std::clamp(std::max(longestWord(headers[column]) * widthPerCharacter,
                                                 double(longestValue[column])) +
                                            2,
                                        least, most);
        check(worksheet_set_column(sheet, column, column, width, nullptr));
        headerLines = std::max(headerLines, wrappedLines(headers[column], width));
    }
    check(worksheet_set_row(sheet, 0, headerLines * pointsPerLine + 3, nullptr));
    worksheet_freeze_panes(sheet, 1, 1);
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, paperA4);
    check(worksheet_print_area(sheet, 0, 0, row > 1 ? row - 1 : 0, fileColumn));
    check(worksheet_repeat_rows(sheet, 0, 0));
    worksheet_fit_to_pages(sheet, 1, 0);
    const QByteArray pageHeader = "&L" + headerText(title) + "&R&P / &N";
    check(worksheet_set_header(sheet, pageHeader.constData()));

    // Closing frees the workbook, written or not.
    const lxw_error result = workbook_close(std::exchange(book, nullptr));
    check(result);
    if (result != LXW_NO_ERROR) {
        error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    discard.dismiss();
    if (failed = file.commit(); failed != 0) {
        error = systemError(failed);
        return false;
    }
    return true;
}
