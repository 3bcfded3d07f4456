#pragma once

#include "engine/types.hpp"

#include <cstddef>
#include <vector>

namespace pediachir {

// A rectangle of the scene by its centre and size.
struct Box {
    Position centre;
    Size size;

    [[nodiscard]] float left() const { return centre.x - size.w / 2; }
    [[nodiscard]] float right() const { return centre.x + size.w / 2; }
    [[nodiscard]] float top() const { return centre.y + size.h / 2; }
    [[nodiscard]] float bottom() const { return centre.y - size.h / 2; }
    [[nodiscard]] bool overlaps(const Box& o) const {
        return left() < o.right() && o.left() < right() && bottom() < o.top() && o.bottom() < top();
    }
    [[nodiscard]] bool inside(const Box& o) const {
        return left() >= o.left() && right() <= o.right() && bottom() >= o.bottom() && top() <= o.top();
    }
};

// What the home screen's column is made of, as its scene gives it: the area
// the buttons may take, the button, what sits beside a button (the post-it
// on its right, a variant's control on its left), the gaps, the hint band
// above and the panel behind.
struct HomeLayoutParts {
    Box area;               // from its top-centre down: the column's place on the screen
    Size button;
    std::vector<Box> beside;  // what every button has beside it (its icon, its post-it), relative to its centre
    Box variant;              // likewise, for the buttons that have a variant's control
    float row_gap{2};
    // Rows stand this far apart, centre to centre, where the columns then fit
    // the area's width: each row's press areas take a finger on a small phone.
    float row_pitch_at_least{0};
    float column_gap{20};
    Size hint;
    Box panel_at_least;     // the panel behind covers this (the title) and the buttons with their neighbours
    float panel_margin{16};
};

struct HomeLayout {
    std::vector<Position> buttons;  // in reading order: columns from the left, each from the top
    std::size_t rows{0}, columns{0};
    float row_pitch{0};  // from one row's centre to the next
    Position hint;
    Box panel;
};

// Places `count` buttons, `with_variant[i]` telling whether button i has a
// control beside it: one column while they fit the area's height, else as
// few columns as fit, the rows shared out evenly and the columns centred;
// rows a finger apart (`row_pitch_at_least`) unless the columns that takes
// would not fit the area's width.
HomeLayout lay_out_home(const HomeLayoutParts& parts, const std::vector<bool>& with_variant);

} // namespace pediachir
