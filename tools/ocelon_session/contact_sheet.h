#pragma once
// A contact sheet: one row per eye, its pictures side by side under a caption per column, each
// row under the eye's name.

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

// Where everything goes on a sheet of `rows` rows and `columns` columns of cells of
// `cell_width` x `cell_height` pixels.
struct SheetLayout {
    int rows = 0;
    int columns = 0;
    int cell_width = 0;
    int cell_height = 0;
    int width = 0;
    int height = 0;

    SheetPoint caption(int column) const;  // top-left of a column's caption
    SheetPoint label(int row) const;       // top-left of a row's label
    SheetPoint cell(int row, int column) const;
    int text_scale() const;  // of captions, labels and notes
};

SheetLayout sheet_layout(int rows, int columns, int cell_width, int cell_height);

// The sheet of `rows` under `captions` (one per column). Cells are as large as the largest
// picture; a smaller picture sits at its cell's top-left corner, a label too long for the row is
// shortened.
offscreen::Image contact_sheet(const std::vector<std::string>& captions,
                               const std::vector<SheetRow>& rows);

}  // namespace ocelon::session
