#pragma once
// A contact sheet: one row per eye, its pictures side by side under a caption per column, each
// row under the eye's name. Many eyes go in several columns of rows, and on several sheets, so
// that no side of a sheet is longer than viewers accept.

#include "ocelon/offscreen.h"

#include <string>
#include <vector>

namespace ocelon::session {

struct SheetCell {
    const offscreen::Image* image = nullptr;  // null: the cell shows `note`
    std::string note;
};

struct SheetRow {
    std::string label;
    std::vector<SheetCell> cells;  // one per column; missing ones are empty cells
};

struct SheetPoint {
    int x = 0;
    int y = 0;
};

// The longest side of a sheet: many viewers refuse larger pictures.
constexpr int kMaxSheetSide = 8192;

// Where everything goes on a sheet of `rows` rows and `columns` columns of cells of
// `cell_width` x `cell_height` pixels, the rows placed `across` to a line of the sheet, left to
// right, then top to bottom.
struct SheetLayout {
    int rows = 0;
    int columns = 0;
    int cell_width = 0;
    int cell_height = 0;
    int across = 1;
    int width = 0;
    int height = 0;

    SheetPoint caption(int column, int slot = 0) const;  // top-left of a column's caption
    SheetPoint label(int row) const;                     // top-left of a row's label
    SheetPoint cell(int row, int column) const;
    int row_width() const;   // of a row's cells
    int text_scale() const;  // of captions, labels and notes
};

SheetLayout sheet_layout(int rows, int columns, int cell_width, int cell_height, int across = 1);

// How `rows` rows of `columns` cells are split into sheets of at most `max_side` pixels a side:
// rows to a line of a sheet, and rows per sheet. One line of rows while it fits.
struct SheetPlan {
    int across = 1;
    int per_sheet = 1;
};
SheetPlan plan_sheets(int rows, int columns, int cell_width, int cell_height,
                      int max_side = kMaxSheetSide);

// The size of the cells of `rows`: the largest picture's.
void cell_size(const std::vector<SheetRow>& rows, int* width, int* height);

// The sheet of `rows` under `captions` (one per column), `across` rows to a line. Cells are
// `cell_size`; a smaller picture sits at its cell's top-left corner, a label too long for the
// row is shortened.
offscreen::Image contact_sheet(const std::vector<std::string>& captions,
                               const std::vector<SheetRow>& rows, int across = 1);

// The sheets of `rows` as `plan_sheets` splits them, in order.
std::vector<offscreen::Image> contact_sheets(const std::vector<std::string>& captions,
                                             const std::vector<SheetRow>& rows,
                                             int max_side = kMaxSheetSide);

}  // namespace ocelon::session
