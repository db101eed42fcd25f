// The session's pictures: the contact sheet's layout and contents, its text, and the names of
// the picture files.

#include "contact_sheet.h"
#include "text.h"
#include "viewport_images.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ocelon::offscreen::Image;
using namespace ocelon::session;

// Checks the pictures of a session without drawing a scene: sheets are built from flat-coloured
// images and compared pixel by pixel with the positions that sheet_layout gives for the same grid.
// The tests rely on contact_sheet and sheet_layout agreeing, so the layout is worked out again
// from rows, columns and cell size. solid makes the input pictures, while differing and
// same_region examine the result. Text drawing, text fitting and the naming of picture files are
// checked on their own with small literal inputs.
Image solid(int width, int height, const Rgba& colour) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.set_pixel(x, y, colour);
        }
    }
    return image;
}

// Pixels in [x, x + w) x [y, y + h) that differ from `colour`.
int differing(const Image& image, int x, int y, int w, int h, const Rgba& colour) {
    // The rectangle is not clipped, so callers pass areas inside the image. Zero means the whole
    // area has `colour`, and w * h means the colour occurs nowhere in it; the tests use both ends.
    int n = 0;
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            n += image.pixel(px, py) != colour ? 1 : 0;
        }
    }
    return n;
}

// Looks only at the picture's own area, so the rest of a larger cell needs a check of its own.
// Callers first assert that the sheet has the layout's size, as nothing here bounds the reads.
bool same_region(const Image& sheet, SheetPoint at, const Image& picture) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (sheet.pixel(at.x + x, at.y + y) != picture.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// Captions, labels and cells keep apart and inside the sheet.
TEST(ContactSheet, LayoutKeepsTextAndCellsApart) {
    const struct {
        int rows, columns, cell_width, cell_height;
    } cases[] = {{1, 1, 256, 256}, {2, 2, 256, 256}, {3, 2, 64, 32}, {1, 3, 16, 200}};
    for (const auto& c : cases) {
        const SheetLayout l = sheet_layout(c.rows, c.columns, c.cell_width, c.cell_height);
        const int text = text_height(l.text_scale());
        SCOPED_TRACE(::testing::Message() << c.rows << "x" << c.columns << " of " << c.cell_width
                                          << "x" << c.cell_height);
        EXPECT_GE(l.width, c.columns * c.cell_width);
        // One line of text per row for its label and one more for the captions: 3 rows of 32
        // pixels need at least 96 + 4 * text.
        EXPECT_GE(l.height, c.rows * (c.cell_height + text) + text);
        for (int col = 0; col < c.columns; ++col) {
            EXPECT_LE(l.caption(col).y + text, l.label(0).y);
            EXPECT_EQ(l.caption(col).x, l.cell(0, col).x);
        }
        for (int r = 0; r < c.rows; ++r) {
            EXPECT_LE(l.label(r).y + text, l.cell(r, 0).y);
            for (int col = 0; col < c.columns; ++col) {
                const SheetPoint cell = l.cell(r, col);
                EXPECT_GE(cell.x, 0);
                // Except in the last column, at least one pixel must separate a cell from its
                // right neighbour: a 64-pixel cell at x = 8 needs the next one at 73 or later.
                EXPECT_LE(cell.x + c.cell_width,
                          col + 1 < c.columns ? l.cell(r, col + 1).x - 1 : l.width);
                // Rows are measured against the next row's label, not its cell, because the label
                // lies between the two.
                EXPECT_LE(cell.y + c.cell_height, r + 1 < c.rows ? l.label(r + 1).y - 1 : l.height);
            }
        }
    }
}

// Every picture lands in its cell, a missing one leaves a note; captions and labels are written
// where the layout puts them, a smaller picture sits in the corner of a cell sized by the largest.
TEST(ContactSheet, PutsPicturesInTheirCellsUnderTheirText) {
    const Image a = solid(40, 30, {200, 0, 0, 255});
    const Image b = solid(40, 30, {0, 200, 0, 255});
    const Image small = solid(20, 10, {0, 0, 200, 255});
    const std::vector<SheetRow> rows = {
        {"leftEyeShader", {{&a, {}}, {&b, {}}}},
        {"creature:rightEyeShader", {{&small, {}}, {nullptr, "no material"}}},
    };
    const Image sheet = contact_sheet({"viewport", "USD (Storm)"}, rows);
    const SheetLayout l = sheet_layout(2, 2, 40, 30);
    // These stop the test on a mismatch, since the positions read below come from this layout and
    // could lie outside a sheet of another size.
    ASSERT_EQ(sheet.width, l.width);
    ASSERT_EQ(sheet.height, l.height);

    EXPECT_TRUE(same_region(sheet, l.cell(0, 0), a));
    EXPECT_TRUE(same_region(sheet, l.cell(0, 1), b));
    EXPECT_TRUE(same_region(sheet, l.cell(1, 0), small));
    const Rgba background = sheet.pixel(0, 0);
    // Covers x from 20 to 39 of the cell, to the right of the small picture, where the background
    // must show.
    EXPECT_EQ(differing(sheet, l.cell(1, 0).x + small.width, l.cell(1, 0).y,
                        l.cell_width - small.width, l.cell_height, background),
              0);

    const int text = text_height(l.text_scale());
    for (int c = 0; c < 2; ++c) {
        EXPECT_GT(differing(sheet, l.caption(c).x, l.caption(c).y, l.cell_width, text, background),
                  0)
            << "caption " << c;
    }
    for (int r = 0; r < 2; ++r) {
        EXPECT_GT(
            differing(sheet, l.label(r).x, l.label(r).y, l.width - l.label(r).x, text, background),
            0)
            << "label " << r;
    }
    // The empty cell is filled and carries its note: more than one colour, none of a picture.
    const SheetPoint empty = l.cell(1, 1);
    const Rgba fill = sheet.pixel(empty.x, empty.y);
    EXPECT_NE(fill, background);
    EXPECT_GT(differing(sheet, empty.x, empty.y, l.cell_width, l.cell_height, fill), 0);
    // A count equal to the cell's area, 40 * 30 = 1200, means that no pixel has the picture's
    // colour.
    for (const Image* picture : {&a, &b, &small}) {
        EXPECT_EQ(
            differing(sheet, empty.x, empty.y, l.cell_width, l.cell_height, picture->pixel(0, 0)),
            l.cell_width * l.cell_height);
    }
}

// Rows without any picture still get square cells, and their labels.
TEST(ContactSheet, WithoutPicturesStillShowsItsRows) {
    const Image sheet = contact_sheet({"viewport"}, {{"eye", {{nullptr, "none"}}}, {"other", {}}});
    ASSERT_GT(sheet.width, 0);
    ASSERT_GT(sheet.height, 0);
    // No picture gives the cell size here, so the test searches for the square side whose layout
    // is as wide as the sheet, then lets the height confirm it. The bound on side ends the search
    // when none fits.
    int side = 1;
    while (side < sheet.width && sheet_layout(2, 1, side, side).width != sheet.width) {
        ++side;
    }
    const SheetLayout l = sheet_layout(2, 1, side, side);
    ASSERT_EQ(l.height, sheet.height);
    EXPECT_GT(differing(sheet, l.label(1).x, l.label(1).y, 20, text_height(l.text_scale()),
                        sheet.pixel(0, 0)),
              0);
}

// Many rows go several to a line and on several sheets, none longer than the limit on either
// side, every row's picture in its place and in order; few rows stay one to a line.
TEST(ContactSheet, ManyRowsStayWithinTheSideLimit) {
    const int max_side = 700;
    const SheetLayout one = sheet_layout(1, 2, 32, 32);
    EXPECT_EQ(plan_sheets(2, 2, 32, 32, max_side).across, 1);
    std::vector<Image> pictures;
    for (int i = 0; i < 300; ++i) {
        pictures.push_back(solid(
            32, 32,
            {static_cast<std::uint8_t>(i % 251), 100, static_cast<std::uint8_t>(i / 251), 255}));
    }
    for (const int count : {9, 20, 60, 300}) {
        SCOPED_TRACE(count);
        std::vector<SheetRow> rows;
        for (int i = 0; i < count; ++i) {
            rows.push_back({"eye" + std::to_string(i), {{&pictures[i], {}}, {nullptr, "none"}}});
        }
        const SheetPlan plan = plan_sheets(count, 2, 32, 32, max_side);
        const std::vector<Image> sheets = contact_sheets({"viewport", "USD"}, rows, max_side);
        ASSERT_EQ(static_cast<int>(sheets.size()), (count + plan.per_sheet - 1) / plan.per_sheet);
        EXPECT_EQ(sheets.size() > 1, count > plan.per_sheet);
        EXPECT_EQ(plan.across > 1, sheet_layout(count, 2, 32, 32).height > max_side);
        int row = 0;
        for (const Image& sheet : sheets) {
            EXPECT_LE(sheet.width, max_side);
            EXPECT_LE(sheet.height, max_side);
            const int here = std::min(plan.per_sheet, count - row);
            const SheetLayout l = sheet_layout(here, 2, 32, 32, plan.across);
            ASSERT_EQ(sheet.width, l.width);
            ASSERT_EQ(sheet.height, l.height);
            for (int r = 0; r < here; ++r, ++row) {
                EXPECT_TRUE(same_region(sheet, l.cell(r, 0), pictures[row])) << "row " << row;
            }
        }
        EXPECT_EQ(row, count);
    }
    EXPECT_LT(one.height, max_side);
}

TEST(Text, DrawsInsideTheImageAndFitsWidths) {
    // Characters the font has no glyph for are drawn as '?', never read past its tables.
    Image question = solid(40, 30, {0, 0, 0, 255});
    Image odd = question;
    draw_text(question, 2, 2, "a??", 2, {255, 255, 255, 255});
    // The two bytes after the a are one accented letter in UTF-8. Each byte is drawn as a
    // character of its own, hence two question marks in the expected text.
    draw_text(odd, 2, 2, "a\xc3\xa9", 2, {255, 255, 255, 255});
    EXPECT_EQ(question.rgba, odd.rgba);
    EXPECT_EQ(text_width("a\n\t", 1), text_width("a??", 1));

    // Text running over the edges is clipped.
    Image edges = solid(10, 10, {0, 0, 0, 255});
    // Starting at -5 crosses the left and top edges, starting at 8 in a 10-pixel image the right
    // and bottom ones.
    draw_text(edges, -5, -5, "WWWW", 3, {255, 255, 255, 255});
    draw_text(edges, 8, 8, "WWWW", 3, {255, 255, 255, 255});
    EXPECT_GT(differing(edges, 0, 0, 10, 10, {0, 0, 0, 255}), 0);

    EXPECT_EQ(text_width("", 2), 0);
    EXPECT_EQ(text_width("eye", 2), 2 * text_width("eye", 1));
    EXPECT_EQ(fit_text("eye", text_width("eye", 2), 2), "eye");
    const std::string name = "creature:rightEyeShader";
    // Half the width forces a cut. The limit includes the dots, and what stands before them must
    // be the start of the name: rfind from position 0 can match only there.
    const std::string fitted = fit_text(name, text_width(name, 2) / 2, 2);
    EXPECT_LE(text_width(fitted, 2), text_width(name, 2) / 2);
    EXPECT_THAT(fitted, ::testing::EndsWith("..."));
    EXPECT_EQ(name.rfind(fitted.substr(0, fitted.size() - 3), 0), 0u);
    // One pixel has no room even for the dots, and the result is then empty.
    EXPECT_EQ(fit_text(name, 1, 2), "");
}

// Replacing ':' and '|' by '_' can make two names equal, and the later node then gets a number. In
// the second case rig:eye takes rig_eye, rig_eye becomes rig_eye_2, and the node already called
// rig_eye_2 moves on to rig_eye_2_2. The order of the nodes therefore decides the names.
TEST(PictureStems, AreIdentifiersAndNeverShared) {
    const struct {
        std::vector<std::string> nodes;
        std::vector<std::string> stems;
    } cases[] = {
        {{"leftEyeShader", "creature:rightEyeShader"},
         {"leftEyeShader", "creature_rightEyeShader"}},
        {{"rig:eye", "rig_eye", "rig_eye_2"}, {"rig_eye", "rig_eye_2", "rig_eye_2_2"}},
        {{"a|b", "a:b"}, {"a_b", "a_b_2"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(picture_stems(c.nodes), c.stems);
    }
}

}  // namespace
