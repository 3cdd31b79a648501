"""Prints a workbook's first sheet as JSON, as a spreadsheet reads it: every cell's value with
its type and number format, the columns' widths, the frozen panes and the print set-up.
    python3 workbookcells.py FILE.xlsx
"""
import datetime
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def cell(c):
    value = c.value
    if value is None:
        return None
    if isinstance(value, datetime.datetime):
        return {"date": value.isoformat(), "format": c.number_format}
    if isinstance(value, (int, float)):
        return {"number": value}
    return {"text": str(value), "bold": bool(c.font.b)}


def main(path):
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    setup = sheet.page_setup
    print(json.dumps({
        "sheets": book.sheetnames,
        "rows": [[cell(c) for c in row] for row in sheet.iter_rows()],
        # One width per column, however the file groups equal ones.
        "widths": {get_column_letter(column): dim.width for dim in sheet.column_dimensions.values()
                   if dim.width for column in range(dim.min, dim.max + 1)},
        "frozen": sheet.freeze_panes,
        "orientation": setup.orientation,
        "paper": int(setup.paperSize) if setup.paperSize is not None else None,
        "fitToPage": bool(sheet.sheet_properties.pageSetUpPr and sheet.sheet_properties.pageSetUpPr.fitToPage),
        "fitToWidth": int(setup.fitToWidth) if setup.fitToWidth is not None else 1,
        "fitToHeight": int(setup.fitToHeight) if setup.fitToHeight is not None else 1,
        "titleRows": sheet.print_title_rows,
        "header": [sheet.oddHeader.left.text, sheet.oddHeader.center.text, sheet.oddHeader.right.text],
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
