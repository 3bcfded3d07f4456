// libFuzzer target: a fuzzed scene loaded, then played. One input is up to
// three files cut by a line "---", as for the scene loader's target
// (scenes/Fuzz.json, scenes/fuzz/A.json, scenes/fuzz/B.json), then after one
// more "---" the bytes that play it (see fuzz_play.hpp); without them, a
// press on every part of a coarse grid of the screen, then keyboard play.
#include "fuzz_play.hpp"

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

const std::string& default_play() {
    static const std::string bytes = [] {
        std::string out;
        for (int x = 16; x < 256; x += 32)
            for (int y = 16; y < 256; y += 32) out += {'\0', static_cast<char>(x), static_cast<char>(y), '\2', '\10', '\0'};
        for (int key = 0; key < 11; ++key) out += {'\1', static_cast<char>(key), '\0', '\2', '\4', '\0'};
        return out;
    }();
    return bytes;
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
    if (sim.start("Fuzz")) return 0;
    pediachir::fuzz::play_bytes(sim, input.empty() ? default_play() : input);
    return 0;
}
