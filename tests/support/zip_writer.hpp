#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pediachir::testing {

// One entry of a zip a test writes, honest by default; each field a hostile
// pack might lie with can be set.
struct ZipItem {
    std::string name{};
    std::string data{};
    enum class Method { Stored, Deflate } method{Method::Deflate};
    std::optional<std::uint32_t> claimed_size{};  // the size written in the headers, when not the data's
    std::uint32_t unix_mode{0100644};            // 0120777: a symbolic link
    // Deflated bytes given as they are (the data is then ignored): a stream
    // that holds other than the entry claims.
    std::optional<std::string> raw_deflated{};
    // Sizes and CRC-32 after the data, not in the local header, as streaming writers do.
    bool data_descriptor{false};
    std::optional<std::uint32_t> claimed_crc{};  // the CRC-32 written, when not the data's
    std::uint16_t flags{0};                      // general purpose flags beside UTF-8's: 0x0001, encrypted
    std::optional<std::uint16_t> claimed_method{};  // the method written, when not the one used: 12, bzip2
};

// A zip archive in memory, as Info-ZIP writes one made on Unix; `comment`
// ends it, after the directory's end record.
std::string make_zip(const std::vector<ZipItem>& items, const std::string& comment = "");

// Raw deflate of `data`, at the strongest level.
std::string deflated(const std::string& data);

// A temporary folder of the test's own for the packs it writes, removed with it.
class PackFolder {
public:
    PackFolder();
    ~PackFolder();
    PackFolder(const PackFolder&) = delete;
    PackFolder& operator=(const PackFolder&) = delete;
    // Writes `bytes` as the file `name` (a relative path: its folders are made); returns its path.
    [[nodiscard]] std::string write(const std::string& name, const std::string& bytes) const;
    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

} // namespace pediachir::testing
