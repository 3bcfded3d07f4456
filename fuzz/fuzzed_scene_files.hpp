#pragma once
// What the fuzz targets that load fuzzed scenes share: the game's assets seen
// through links with a scenes folder of their own, an input cut into up to
// three scene files by a line "---" (scenes/Fuzz.json, scenes/fuzz/A.json,
// scenes/fuzz/B.json, so that a scene can include "fuzz/A.json"), and a trace
// that goes nowhere.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string_view>

#include <stdlib.h>

namespace pediachir::fuzz {

// Made once, in the fuzzer's initialisation; removed when the fuzzer exits.
inline std::filesystem::path& fuzz_assets() {
    static std::filesystem::path root;
    return root;
}

inline void make_fuzz_assets() {
    namespace fs = std::filesystem;
    char name[] = "/tmp/pediachir-fuzz-XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    fs::path& root = fuzz_assets();
    root = name;
    const fs::path assets = PEDIACHIR_ASSETS;
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_directories(root / "scenes" / "fuzz");
    for (const auto& entry : fs::directory_iterator(assets / "scenes"))
        fs::create_symlink(entry.path(), root / "scenes" / entry.path().filename());
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(fuzz_assets(), ignored);
    });
}

// Writes the scene files the input holds; returns what follows the third.
inline std::string_view write_scene_files(std::string_view input) {
    const std::filesystem::path& root = fuzz_assets();
    const std::filesystem::path files[] = {root / "scenes" / "Fuzz.json", root / "scenes" / "fuzz" / "A.json",
                                           root / "scenes" / "fuzz" / "B.json"};
    for (const auto& file : files) {
        const auto cut = input.find("\n---\n");
        const std::string_view text = input.substr(0, cut);
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
        input = cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 5);
    }
    return input;
}

class Discard final : public std::streambuf {
protected:
    int overflow(int ch) override { return ch == traits_type::eof() ? 0 : ch; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

} // namespace pediachir::fuzz
