/*
 * Lays out and paints labelled grids of pictures, and splits long lists of rows over several
 * sheets. SheetLayout is the one source of positions: sheet_layout derives the sheet's size from
 * the same formulas that contact_sheet later uses to place captions, labels and cells.
 * contact_sheets measures the cells first, lets plan_sheets decide how many rows fit, then hands
 * each slice of rows to contact_sheet. Pictures are borrowed through pointers, so they must
 * outlive the call; the returned images hold their own pixels.
 */
#include "contact_sheet.h"

#include "text.h"

#include <algorithm>

namespace ocelon::session {
namespace {

constexpr int kMargin = 12;    // around the sheet and between columns
constexpr int kTextGap = 6;    // between a caption or label and what it names
constexpr int kHeaderGap = 6;  // more between the captions and the first row
constexpr int kTextScale = 2;
constexpr int kCellFallback = 128;  // cell side when no row has a picture

const Rgba kBackground{48, 48, 48, 255};
const Rgba kEmptyCell{32, 32, 32, 255};
const Rgba kCaption{170, 170, 170, 255};
const Rgba kLabel{235, 235, 235, 255};

int text_line() {
    return text_height(kTextScale) + kTextGap;
}

void fill(offscreen::Image& image, SheetPoint at, int width, int height, const Rgba& colour) {
    for (int y = std::max(0, at.y); y < std::min(image.height, at.y + height); ++y) {
        for (int x = std::max(0, at.x); x < std::min(image.width, at.x + width); ++x) {
            image.set_pixel(x, y, colour);
        }
    }
}

// Copies the picture unscaled and clips it only at the right and bottom edges, so `at` must not be
// negative. Pixels of the cell that a smaller picture does not cover keep the sheet's background.
void paste(offscreen::Image& image, SheetPoint at, const offscreen::Image& picture) {
    for (int y = 0; y < picture.height && at.y + y < image.height; ++y) {
        for (int x = 0; x < picture.width && at.x + x < image.width; ++x) {
            image.set_pixel(at.x + x, at.y + y, picture.pixel(x, y));
        }
    }
}

}  // namespace

// `slot` counts the rows standing side by side on a line; the captions are repeated above each
// slot.
SheetPoint SheetLayout::caption(int column, int slot) const {
    return {kMargin + slot * row_width() + column * (cell_width + kMargin), kMargin};
}

// Includes the margin after the last column, so rows placed side by side need no extra gap: 2
// columns of 128 give 2 * (128 + 12) = 280.
int SheetLayout::row_width() const {
    return columns * (cell_width + kMargin);
}

// Also valid for a row past the last one; sheet_layout and plan_sheets use that to measure
// heights.
SheetPoint SheetLayout::label(int row) const {
    const int line = row / across;
    return {kMargin + (row % across) * row_width(),
            kMargin + text_line() + kHeaderGap + line * (text_line() + cell_height + kMargin)};
}

SheetPoint SheetLayout::cell(int row, int column) const {
    return {label(row).x + column * (cell_width + kMargin), label(row).y + text_line()};
}

int SheetLayout::text_scale() const {
    return kTextScale;
}

SheetLayout sheet_layout(int rows, int columns, int cell_width, int cell_height, int across) {
    SheetLayout layout;
    layout.rows = rows;
    layout.columns = columns;
    layout.cell_width = cell_width;
    layout.cell_height = cell_height;
    // At least 1 even without rows, because label() divides by it. It has to be set before
    // row_width() and label() are used for the size below.
    layout.across = std::max(1, std::min(across, rows));
    layout.width = kMargin + layout.across * layout.row_width();
    layout.height = layout.label(((rows + layout.across - 1) / layout.across) * layout.across).y;
    return layout;
}

SheetPlan plan_sheets(int rows, int columns, int cell_width, int cell_height, int max_side) {
    const SheetLayout one = sheet_layout(1, columns, cell_width, cell_height);
    // label(0).y is the height taken by the captions, and the difference between two labels is the
    // height of one line of rows.
    const int lines = std::max(1, (max_side - one.label(0).y) / (one.label(1).y - one.label(0).y));
    const int across = std::max(1, (max_side - kMargin) / one.row_width());
    SheetPlan plan;
    // Rows go side by side only once they outgrow one stack, and then no wider than needed. If 10
    // lines and 4 across fit, 25 rows give (25 + 9) / 10 = 3 across and 30 per sheet; 45 rows are
    // held to 4 across, 40 per sheet, and need a second sheet.
    plan.across = rows <= lines ? 1 : std::min(across, (rows + lines - 1) / lines);
    plan.per_sheet = plan.across * lines;
    return plan;
}

// Width and height are maxima taken separately, perhaps from different pictures: 200x50 and 100x80
// give cells of 200x80. If either stays 0, both become the fallback.
void cell_size(const std::vector<SheetRow>& rows, int* width, int* height) {
    *width = 0;
    *height = 0;
    for (const SheetRow& row : rows) {
        for (const SheetCell& cell : row.cells) {
            if (cell.image != nullptr) {
                *width = std::max(*width, cell.image->width);
                *height = std::max(*height, cell.image->height);
            }
        }
    }
    if (*width == 0 || *height == 0) {
        *width = *height = kCellFallback;
    }
}

offscreen::Image contact_sheet(const std::vector<std::string>& captions,
                               const std::vector<SheetRow>& rows, int across) {
    int cell_width = 0;
    int cell_height = 0;
    cell_size(rows, &cell_width, &cell_height);
    const int columns = static_cast<int>(captions.size());
    const SheetLayout layout =
        sheet_layout(static_cast<int>(rows.size()), columns, cell_width, cell_height, across);
    offscreen::Image sheet(layout.width, layout.height);
    // Must come first, since it paints over the whole sheet.
    fill(sheet, {0, 0}, sheet.width, sheet.height, kBackground);

    for (int slot = 0; slot < layout.across; ++slot) {
        for (int c = 0; c < columns; ++c) {
            const SheetPoint at = layout.caption(c, slot);
            draw_text(sheet, at.x, at.y, fit_text(captions[c], cell_width, kTextScale), kTextScale,
                      kCaption);
        }
    }
    // Leaves out the trailing margin that row_width() includes, so a label ends with its row's
    // last cell.
    const int label_width = layout.row_width() - kMargin;
    for (int r = 0; r < layout.rows; ++r) {
        const SheetRow& row = rows[r];
        const SheetPoint label = layout.label(r);
        draw_text(sheet, label.x, label.y, fit_text(row.label, label_width, kTextScale), kTextScale,
                  kLabel);
        for (int c = 0; c < columns; ++c) {
            const SheetPoint at = layout.cell(r, c);
            const SheetCell empty;
            // A row with too few cells is filled up with empty ones; cells beyond the captions are
            // not drawn.
            const SheetCell& cell = c < static_cast<int>(row.cells.size()) ? row.cells[c] : empty;
            if (cell.image != nullptr) {
                paste(sheet, at, *cell.image);
                continue;
            }
            fill(sheet, at, cell_width, cell_height, kEmptyCell);
            // The note keeps kTextGap free on both sides: a cell of 128 leaves 128 - 12 = 116 for
            // the text.
            const std::string note = fit_text(cell.note, cell_width - 2 * kTextGap, kTextScale);
            draw_text(sheet, at.x + kTextGap, at.y + (cell_height - text_height(kTextScale)) / 2,
                      note, kTextScale, kCaption);
        }
    }
    return sheet;
}

std::vector<offscreen::Image> contact_sheets(const std::vector<std::string>& captions,
                                             const std::vector<SheetRow>& rows, int max_side) {
    int cell_width = 0;
    int cell_height = 0;
    cell_size(rows, &cell_width, &cell_height);
    const SheetPlan plan =
        plan_sheets(static_cast<int>(rows.size()), static_cast<int>(captions.size()), cell_width,
                    cell_height, max_side);
    std::vector<offscreen::Image> sheets;
    // Without rows the loop still runs once, giving one sheet with just the captions. It relies on
    // per_sheet being at least 1 to advance.
    for (std::size_t first = 0; first < rows.size() || sheets.empty();
         first += static_cast<std::size_t>(plan.per_sheet)) {
        const std::size_t last =
            std::min(rows.size(), first + static_cast<std::size_t>(plan.per_sheet));
        const std::vector<SheetRow> part(rows.begin() + static_cast<long>(first),
                                         rows.begin() + static_cast<long>(last));
        // contact_sheet measures the cells again from this part alone, so sheets of one set can
        // differ in cell size. A short last part may also get fewer rows across than planned.
        sheets.push_back(contact_sheet(captions, part, plan.across));
    }
    return sheets;
}

}  // namespace ocelon::session
