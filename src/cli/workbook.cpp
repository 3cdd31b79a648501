#include "cli/workbook.h"

#include "cli/localfiles.h"

#include <xlsxwriter.h>

#include <QScopeGuard>

#include <algorithm>
#include <cstdio>
#include <new>
#include <unistd.h>

namespace {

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

bool writeWorkbook(const QByteArray &path, const ClassTable &table, QString &error)
{
    makeSureOfRoom(qsizetype(table.rows.size()));
    QByteArray aside;
    const int fd = openAside(path, aside, error);
    if (fd < 0)
        return false;
    ::close(fd);
    lxw_workbook *book = nullptr;
    // Whatever way it fails, memory running out included, nothing is left aside.
    auto discard = qScopeGuard([&] {
        if (book)
            lxw_workbook_free(book);
        ::unlink(aside.constData());
    });
    const qsizetype slash = aside.lastIndexOf('/');
    QByteArray folder = slash < 0 ? QByteArray(".") : aside.left(slash + 1);
    lxw_workbook_options options{};
    options.tmpdir = folder.data();
    book = made(workbook_new_opt(aside.constData(), &options));
    lxw_worksheet *sheet = made(workbook_add_worksheet(book, table.sheetName.c_str()));

    lxw_format *header = made(workbook_add_format(book));
    format_set_bold(header);
    format_set_text_wrap(header);
    format_set_align(header, LXW_ALIGN_VERTICAL_BOTTOM);
    format_set_bottom(header, LXW_BORDER_THIN);
    lxw_format *rotated = made(workbook_add_format(book));
    format_set_bold(rotated);
    format_set_rotation(rotated, 90);
    format_set_align(rotated, LXW_ALIGN_CENTER);
    format_set_bottom(rotated, LXW_BORDER_THIN);
    // One format a column that needs one: the column's kind, wrapping and weight, cells at the
    // top beside a wrapped note. Plain numbers take none, as formats cost time a cell.
    std::vector<lxw_format *> formats;
    for (const TableColumn &column : table.columns) {
        if (column.numberFormat.empty() && !column.wrap && !column.bold && !column.centered) {
            formats.push_back(nullptr);
            continue;
        }
        lxw_format *format = made(workbook_add_format(book));
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
        if (!column.numberFormat.empty())
            format_set_num_format(format, column.numberFormat.c_str());
        if (column.wrap)
            format_set_text_wrap(format);
        if (column.bold)
            format_set_bold(format);
        if (column.centered)
            format_set_align(format, LXW_ALIGN_CENTER);
        formats.push_back(format);
    }

    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const TableColumn &column = table.columns[c];
        const auto col = lxw_col_t(c);
        check(worksheet_write_string(sheet, 0, col, column.header.c_str(),
                                     column.rotatedHeader ? rotated : header));
        check(worksheet_set_column(sheet, col, col, column.width, nullptr));
    }
    check(worksheet_set_row(sheet, 0, table.print.headerHeight, nullptr));
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto row = lxw_row_t(r + 1);
        const std::vector<TableCell> &cells = table.rows[r];
        check(worksheet_set_row(sheet, row, table.rowHeights[r], nullptr));
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const TableCell &cell = cells[c];
            const auto col = lxw_col_t(c);
            switch (cell.kind) {
            case CellKind::Empty:
                break;
            case CellKind::Text:
                check(worksheet_write_string(sheet, row, col, cell.text.c_str(), formats[c]));
                break;
            case CellKind::Number:
            case CellKind::Time:
                check(worksheet_write_number(sheet, row, col, cell.number, formats[c]));
                break;
            }
        }
    }

    const PrintSetup &print = table.print;
    worksheet_freeze_panes(sheet, lxw_row_t(print.freezeRows), lxw_col_t(print.freezeColumns));
    if (print.landscape)
        worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, uint8_t(print.paper));
    const auto lastRow = lxw_row_t(table.rows.size());
    check(worksheet_print_area(sheet, 0, 0, lastRow, lxw_col_t(print.printedColumns - 1)));
    check(worksheet_repeat_rows(sheet, 0, lxw_row_t(print.repeatRows - 1)));
    worksheet_fit_to_pages(sheet, uint16_t(print.fitWidth), uint16_t(print.fitHeight));
    check(worksheet_set_header(sheet, print.pageHeader.c_str()));

    // Closing frees the workbook, written or not.
    const lxw_error result = workbook_close(std::exchange(book, nullptr));
    check(result);
    if (result != LXW_NO_ERROR) {
        error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    if (::rename(aside.constData(), path.constData()) != 0) {
        error = systemError();
        return false;
    }
    discard.dismiss();
    return true;
}
