/*
 * Converts points between world units and screen pixels. The screen size is the only state: scale
 * and margins are worked out from it at each call, so a resize needs nothing but set_screen.
 */
#pragma once

namespace pediachir {

struct WorldPoint {
    float x{}, y{};
};
struct ScreenPoint {
    float x{}, y{};
};

// The main camera: the landscape view x in [-683, 683], y in [-384, 384],
// letterboxed into a screen of any size (screen y grows downwards).
class Camera {
public:
    static constexpr float view_width = 1366;
    static constexpr float view_height = 768;

    void set_screen(float width, float height) {
        screen_w_ = width;
        screen_h_ = height;
    }
    [[nodiscard]] float screen_width() const { return screen_w_; }
    [[nodiscard]] float screen_height() const { return screen_h_; }

    // The smaller ratio, so that the whole view fits. A 1366 x 1000 screen gives min(1, 1.30) = 1,
    // which leaves bars of (1000 - 768) / 2 = 116 above and below.
    [[nodiscard]] float scale() const {
        const float sx = screen_w_ / view_width, sy = screen_h_ / view_height;
        return sx < sy ? sx : sy;
    }
    [[nodiscard]] float offset_x() const { return (screen_w_ - view_width * scale()) / 2; }
    [[nodiscard]] float offset_y() const { return (screen_h_ - view_height * scale()) / 2; }

    // Divides by the scale, so the screen must have a size. Points in the bars are not clamped:
    // they land outside the view's range.
    [[nodiscard]] WorldPoint screen_to_world(ScreenPoint s) const {
        const float k = scale();
        return {(s.x - offset_x()) / k - view_width / 2, view_height / 2 - (s.y - offset_y()) / k};
    }
    [[nodiscard]] ScreenPoint world_to_screen(WorldPoint w) const {
        const float k = scale();
        return {(w.x + view_width / 2) * k + offset_x(), (view_height / 2 - w.y) * k + offset_y()};
    }

private:
    float screen_w_{view_width};
    float screen_h_{view_height};
};

} // namespace pediachir
