/*
 * Turns the conditions found into home screen rows, variant controls and the hosting page's JSON,
 * keeping their order; a variant never becomes a row.
 */
#include "home_conditions.hpp"

#include <nlohmann/json.hpp>

namespace pediachir {

std::vector<HomeCondition> home_conditions(const FoundConditions& found) {
    std::vector<HomeCondition> rows;
    for (const FoundCondition& c : found.all) {
        const HomeEntry& h = c.home;
        // A broken sheet keeps its row, so its error can be shown; a readable one may ask to stay
        // off the home screen.
        if (h.variant_of || (c.playable() && !c.sheet->on_home_screen())) continue;
        HomeCondition row{c.pathologie, c.pathologie + "Score", h.anchor_button, h.label, h.icon, h.loader,
                          c.scene, h.summary_picture, h.title, h.beacon, std::nullopt};
        // The key derived from the pathologie stands in until a readable sheet gives its own.
        if (c.playable()) row.score_key = c.sheet->score_key();
        else row.broken = c.error;
        // A sheet broken before its button's name can be read still gets a button of its own.
        if (row.anchor_button.empty()) row.anchor_button = "Bouton" + c.pathologie;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<HomeVariant> home_variants(const FoundConditions& found) {
    std::vector<HomeVariant> variants;
    for (const FoundCondition& c : found.all) {
        // With no button name to fall back on, such a variant is dropped, even if its sheet is
        // broken.
        if (!c.home.variant_of || c.home.anchor_button.empty()) continue;
        HomeVariant v{*c.home.variant_of, c.home.anchor_button, c.home.label, c.home.loader, c.scene, std::nullopt};
        if (!c.playable()) v.broken = c.error;
        variants.push_back(std::move(v));
    }
    return variants;
}

std::string conditions_for_page(const FoundConditions& found) {
    nlohmann::json list = nlohmann::json::array();
    // The page's "title" is the button's label, not the summary title.
    for (const HomeCondition& c : home_conditions(found)) list.push_back({{"key", c.score_key}, {"title", c.label}});
    return list.dump();
}

std::vector<HomeCondition> read_home_conditions(const std::filesystem::path& assets) {
    return home_conditions(*find_conditions(assets));
}

} // namespace pediachir
