// libFuzzer target: scene files with their includes and texts, loaded into
// the game as the simulator loads them. One input is up to three files cut
// by a line "---": scenes/Fuzz.json, scenes/fuzz/A.json, scenes/fuzz/B.json
// (so a scene can include "fuzz/A.json"), beside the game's own assets.
#include "frontends/headless/simulator.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

fs::path root;

// The game's assets seen through links, with a scenes folder of our own.
void make_assets() {
    char name[] = "/tmp/pediachir-fuzz-XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    root = name;
    const fs::path assets = PEDIACHIR_ASSETS;
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_directories(root / "scenes" / "fuzz");
    for (const auto& entry : fs::directory_iterator(assets / "scenes"))
        fs::create_symlink(entry.path(), root / "scenes" / entry.path().filename());
}

void write(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

class Discard final : public std::streambuf {
protected:
    int overflow(int ch) override { return ch == traits_type::eof() ? 0 : ch; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    make_assets();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const fs::path files[] = {root / "scenes" / "Fuzz.json", root / "scenes" / "fuzz" / "A.json",
                              root / "scenes" / "fuzz" / "B.json"};
    for (const fs::path& f : files) {
        const auto cut = input.find("\n---\n");
        write(f, input.substr(0, cut));
        input = cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 5);
    }
    Discard discard;
    std::ostream trace(&discard);
    pediachir::Simulator::Options options;
    options.assets = root;
    pediachir::Simulator sim(options, trace);
    (void)sim.start("Fuzz");
    return 0;
}
