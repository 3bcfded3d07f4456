#include "asset_overlay.hpp"

#include <stdlib.h>

#include <fstream>
#include <map>
#include <set>
#include <system_error>

namespace pediachir {

namespace fs = std::filesystem;

namespace {

// Every folder on the way to a pack's file, "" (the root) included, and the
// pack's files by their relative path (a later pack's bytes win).
struct Layout {
    std::set<std::string> folders{""};
    std::map<std::string, const std::string*> files;
};

Layout layout_of(const std::vector<const ContentPack*>& packs) {
    Layout layout;
    for (const ContentPack* pack : packs)
        for (const PackFile& file : pack->files) {
            layout.files[file.relative] = &file.bytes;
            for (std::size_t slash = file.relative.find('/'); slash != std::string::npos; slash = file.relative.find('/', slash + 1))
                layout.folders.insert(file.relative.substr(0, slash));
        }
    return layout;
}

std::string joined(const std::string& folder, const std::string& name) { return folder.empty() ? name : folder + "/" + name; }

// Fills `into/relative` from the game's folder of that name: a link for each
// entry no pack reaches into, a real folder for those a pack does.
std::optional<std::string> mirror(const fs::path& game, const fs::path& into, const std::string& relative, const Layout& layout) {
    std::error_code ec;
    const fs::path source = relative.empty() ? game : game / relative;
    if (!fs::is_directory(source, ec)) return std::nullopt;  // a folder only the packs have
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string path = joined(relative, name);
        if (layout.files.count(path)) continue;
        if (layout.folders.count(path)) {
            fs::create_directory(into / path, ec);
            if (ec) return "dossier " + path + " : " + ec.message();
            if (auto why = mirror(game, into, path, layout)) return why;
            continue;
        }
        fs::create_symlink(fs::absolute(it->path()), into / path, ec);
        if (ec) return "lien vers " + it->path().string() + " : " + ec.message();
    }
    if (ec) return "lecture de " + source.string() + " : " + ec.message();
    return std::nullopt;
}

std::optional<std::string> write_files(const Layout& layout, const fs::path& into) {
    std::error_code ec;
    for (const std::string& folder : layout.folders) {
        if (folder.empty()) continue;
        fs::create_directories(into / folder, ec);
        if (ec) return "dossier " + folder + " impossible à créer dans " + into.string() + " : " + ec.message();
    }
    for (const auto& [relative, bytes] : layout.files) {
        // A link of that name is replaced, never written through.
        fs::remove(into / relative, ec);
        std::ofstream out(into / relative, std::ios::binary);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        out.close();
        if (!out) return "fichier " + relative + " impossible à écrire dans " + into.string();
        // Data every user of the machine reads, whatever the umask of the one who packages it.
        fs::permissions(into / relative, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, ec);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> write_pack_files(const std::vector<const ContentPack*>& packs, const fs::path& into) {
    return write_files(layout_of(packs), into);
}

std::optional<std::string> AssetOverlay::make(const fs::path& game, const std::vector<const ContentPack*>& packs,
                                              std::optional<AssetOverlay>& into) {
    into.reset();
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "pediachir-packs-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) return "dossier temporaire impossible à créer (" + pattern + ")";
    AssetOverlay overlay{fs::path(pattern)};
    const Layout layout = layout_of(packs);
    for (const std::string& folder : layout.folders) {
        if (folder.empty()) continue;
        fs::create_directories(overlay.folder_ / folder, ec);
        if (ec) return "dossier " + folder + " impossible à créer : " + ec.message();
    }
    if (auto why = mirror(game, overlay.folder_, "", layout)) return why;
    if (auto why = write_files(layout, overlay.folder_)) return why;
    into = std::move(overlay);
    return std::nullopt;
}

AssetOverlay::AssetOverlay(AssetOverlay&& other) noexcept : folder_(std::move(other.folder_)) { other.folder_.clear(); }

AssetOverlay& AssetOverlay::operator=(AssetOverlay&& other) noexcept {
    if (this != &other) {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
        folder_ = std::move(other.folder_);
        other.folder_.clear();
    }
    return *this;
}

// remove_all never follows a link: the game's own files stay where they are.
AssetOverlay::~AssetOverlay() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

} // namespace pediachir
