#include "home_layout.hpp"

#include <algorithm>
#include <cmath>

namespace pediachir {

namespace {

// The layout with rows `step` apart, and how wide its columns stand with
// what they have beside their buttons.
struct Laid {
    HomeLayout layout;
    float width{0};
};

Laid lay_out_rows(const HomeLayoutParts& p, const std::vector<bool>& with_variant, float step) {
    HomeLayout out;
    const std::size_t count = with_variant.size();
    out.row_pitch = step;
    const auto fitting = static_cast<std::size_t>(std::max(1.0f, std::floor((p.area.size.h + p.row_gap) / step)));
    out.columns = (count + fitting - 1) / fitting;
    out.rows = (count + out.columns - 1) / out.columns;

    // Each column's reach either side of its buttons' centre: the button, what
    // it has beside it, and a variant's control where one of its buttons has one.
    float left_of_all = p.button.w / 2, right_of_all = p.button.w / 2;
    for (const Box& b : p.beside) {
        left_of_all = std::max(left_of_all, -b.left());
        right_of_all = std::max(right_of_all, b.right());
    }
    std::vector<float> reach_left(out.columns, left_of_all), reach_right(out.columns, right_of_all);
    for (std::size_t i = 0; i < count; ++i)
        if (with_variant[i]) reach_left[i / out.rows] = std::max(reach_left[i / out.rows], -p.variant.left());

    // Button centres one after the other, spaced so that neighbours never
    // meet, then the whole shifted so the centres sit either side of the area's middle.
    std::vector<float> x(out.columns, 0);
    for (std::size_t c = 1; c < out.columns; ++c) x[c] = x[c - 1] + reach_right[c - 1] + p.column_gap + reach_left[c];
    const float shift = p.area.centre.x - (x.front() + x.back()) / 2;
    for (float& v : x) v += shift;

    const float top = p.area.top();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t column = i / out.rows, row = i % out.rows;
        out.buttons.push_back({x[column], top - step / 2 - static_cast<float>(row) * step, 0});
    }
    out.hint = {p.area.centre.x, top + p.row_gap + p.hint.h / 2, 0};

    const float width = x.back() + reach_right.back() - (x.front() - reach_left.front());
    float left = p.panel_at_least.left(), right = p.panel_at_least.right();
    float bottom = p.panel_at_least.bottom();
    const float highest = p.panel_at_least.top();
    for (std::size_t c = 0; c < out.columns; ++c) {
        left = std::min(left, x[c] - reach_left[c] - p.panel_margin);
        right = std::max(right, x[c] + reach_right[c] + p.panel_margin);
    }
    bottom = std::min(bottom, top - static_cast<float>(out.rows) * step + p.row_gap - p.panel_margin);
    // Even about the screen's middle, as the title is.
    const float reach = std::max(std::abs(left), std::abs(right));
    out.panel = {{0, (highest + bottom) / 2, 0}, {2 * reach, highest - bottom}};
    return {out, width};
}

} // namespace

HomeLayout lay_out_home(const HomeLayoutParts& p, const std::vector<bool>& with_variant) {
    if (with_variant.empty()) return {};
    // Rows a finger apart while the columns that asks for fit the area's
    // width; more buttons than that stand at their own pitch.
    const float own = p.button.h + p.row_gap;
    if (p.row_pitch_at_least > own) {
        Laid finger = lay_out_rows(p, with_variant, p.row_pitch_at_least);
        if (finger.width <= p.area.size.w) return finger.layout;
    }
    return lay_out_rows(p, with_variant, own).layout;
}

} // namespace pediachir
