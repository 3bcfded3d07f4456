/*
 * Turns the sheets folder into a list of conditions ordered for the home screen. File names are
 * collected and sorted first, then each sheet is loaded, and a load that fails becomes an entry
 * with an error and salvaged identity. The finished list is handed out as shared and const.
 */
#include "found_conditions.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace pediachir {

namespace {

FoundCondition read_condition(const std::filesystem::path& assets, const std::string& pathologie) {
    FoundCondition found;
    found.pathologie = pathologie;
    try {
        found.sheet = load_pathology_sheet(assets, pathologie);
        found.scene = found.sheet->scene;
        found.controller_class = found.sheet->controller.class_name;
        found.home = found.sheet->home;
    } catch (const std::runtime_error& e) {
        found.error = e.what();
        SheetIdentity salvaged = salvage_sheet_identity(assets, pathologie);
        found.scene = std::move(salvaged.scene);
        found.controller_class = std::move(salvaged.controller_class);
        found.home = std::move(salvaged.home);
        // The label must be filled first, since the title falls back on it: with neither salvaged,
        // both read as the file's name.
        if (found.home.label.empty()) found.home.label = pathologie;
        if (found.home.title.empty()) found.home.title = found.home.label;
    }
    return found;
}

} // namespace

// The pointer refers into `all`, so it is valid only while this object lives.
const FoundCondition* FoundConditions::find(std::string_view pathologie) const {
    for (const FoundCondition& c : all)
        if (c.pathologie == pathologie) return &c;
    return nullptr;
}

std::shared_ptr<const FoundConditions> find_conditions(const std::filesystem::path& assets) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "pathologies", ec)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() == ".json" && entry.is_regular_file(ec)) names.push_back(file.stem().string());
    }
    // Directory order is unspecified; sorting here lets the stable sort below keep equal ranks in
    // name order.
    std::sort(names.begin(), names.end());

    auto found = std::make_shared<FoundConditions>();
    for (const std::string& name : names) found->all.push_back(read_condition(assets, name));
    // A sheet without a readable place comes after those that have one.
    std::stable_sort(found->all.begin(), found->all.end(), [](const FoundCondition& a, const FoundCondition& b) {
        // Ranks 2, 0, 1 come out as 1, 2, 0, because zero or less counts as the largest int.
        const auto key = [](const FoundCondition& c) { return c.home.rank > 0 ? c.home.rank : std::numeric_limits<int>::max(); };
        return key(a) < key(b);
    });
    return found;
}

} // namespace pediachir
