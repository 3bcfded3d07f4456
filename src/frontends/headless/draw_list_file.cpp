#include "draw_list_file.hpp"

#include "frontends/web/draw_encoder.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>

namespace pediachir {

namespace {
// The encoder hands each new string to a plain function: ids come in order, 0, 1, 2…
std::vector<std::string>* strings_met = nullptr;
void keep_string(int id, const std::string& text) {
    if (strings_met->size() <= static_cast<std::size_t>(id)) strings_met->resize(static_cast<std::size_t>(id) + 1);
    (*strings_met)[static_cast<std::size_t>(id)] = text;
}
} // namespace

std::optional<std::string> write_draw_list(const std::vector<DrawCommand>& commands, const std::filesystem::path& file) {
    std::vector<std::string> strings;
    strings_met = &strings;
    DrawEncoder encoder(&keep_string);
    encoder.encode(commands);
    strings_met = nullptr;
    // Each float in its shortest form that reads back as the same float: the
    // page's Float32Array then holds exactly what the game's module would hand it.
    std::string floats;
    for (const float f : encoder.data()) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, f).ptr;
        if (!floats.empty()) floats += ',';
        floats.append(text, end);
    }
    std::ofstream out(file);
    out << R"({"strings":)" << nlohmann::json(strings).dump() << R"(,"commands":[)" << floats << "]}\n";
    out.close();
    if (!out) return "liste de dessin impossible à écrire : " + file.string();
    return std::nullopt;
}

} // namespace pediachir
