#include "home_conditions.hpp"

#include "pathology/condition_catalogue.hpp"
#include "pathology/pathology_sheet.hpp"

namespace pediachir {

std::vector<HomeCondition> read_home_conditions(const std::filesystem::path& assets) {
    std::vector<HomeCondition> conditions;
    for (const CatalogueEntry& entry : condition_catalogue) {
        const auto sheet = load_pathology_sheet(assets, std::string(entry.pathologie));
        conditions.push_back({sheet->pathologie, sheet->score_key(), sheet->home.anchor_button, std::string(entry.home_loader),
                              sheet->scene, sheet->home.summary_picture, sheet->home.title, sheet->home.beacon});
    }
    return conditions;
}

std::vector<std::string> read_variant_scenes(const std::filesystem::path& assets) {
    std::vector<std::string> scenes;
    for (const CatalogueEntry& entry : variant_scenes) scenes.push_back(load_pathology_sheet(assets, std::string(entry.pathologie))->scene);
    return scenes;
}

} // namespace pediachir
