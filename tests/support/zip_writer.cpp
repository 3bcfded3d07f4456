/*
 * Builds ZIP archives in memory, byte by byte, so that a test can make headers that disagree with
 * the content. Each item is written as a local header, name and body, while its directory entry
 * gathers in a second string that is appended at the end. PackFolder then puts such bytes on disk
 * for readers that need a path.
 */
#include "zip_writer.hpp"

#include <zlib.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace pediachir::testing {

namespace {

// ZIP numbers are little-endian: 0x04034b50 comes out as the bytes 50 4B 03 04, the "PK" mark of a
// local header.
void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

std::string deflated(const std::string& data) {
    z_stream stream{};
    // Negative window bits give a raw deflate stream without the zlib header and checksum, which
    // is the form ZIP stores.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound is an upper limit for the result, so one call with Z_FINISH is enough; the
    // string is then cut to the bytes written.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string make_zip(const std::vector<ZipItem>& items, const std::string& comment) {
    std::string zip, directory;
    for (const ZipItem& item : items) {
        const bool deflate = item.method == ZipItem::Method::Deflate;
        // Ready-made deflated bytes win over the method, and then `data` only feeds the checksum
        // and the size. The claimed values below change what the headers say, never the body.
        const std::string body = item.raw_deflated ? *item.raw_deflated : deflate ? deflated(item.data) : item.data;
        const std::uint32_t crc = item.claimed_crc ? *item.claimed_crc : static_cast<std::uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(item.data.data()), static_cast<uInt>(item.data.size())));
        const std::uint32_t size = item.claimed_size ? *item.claimed_size : static_cast<std::uint32_t>(item.data.size());
        // Taken before the local header is appended, because the directory entry must point at
        // that header's first byte.
        const std::uint32_t offset = static_cast<std::uint32_t>(zip.size());
        auto common = [&](std::string& out, bool local) {
            // With a data descriptor the local header holds zeros and the real figures follow the
            // body. The directory entry carries them in either case.
            const bool later = local && item.data_descriptor;
            put16(out, 0x0800 | item.flags | (item.data_descriptor ? 0x0008 : 0));  // the name in UTF-8
            put16(out, item.claimed_method ? *item.claimed_method : deflate ? 8 : 0);
            put16(out, 0);       // time
            put16(out, 0x5c21);  // date: 2026-01-01
            put32(out, later ? 0 : crc);
            put32(out, later ? 0 : static_cast<std::uint32_t>(body.size()));
            put32(out, later ? 0 : size);
            put16(out, static_cast<std::uint32_t>(item.name.size()));
            put16(out, 0);  // no extra field
        };
        put32(zip, 0x04034b50);
        // 20 means that version 2.0 of the format is needed to extract the item.
        put16(zip, 20);
        common(zip, true);
        zip += item.name;
        zip += body;
        if (item.data_descriptor) {
            put32(zip, 0x08074b50);
            put32(zip, crc);
            put32(zip, static_cast<std::uint32_t>(body.size()));
            put32(zip, size);
        }

        put32(directory, 0x02014b50);
        // The high byte 3 tells readers to take the upper half of the external attributes as a
        // Unix mode.
        put16(directory, 3 << 8 | 20);  // made on Unix
        put16(directory, 20);
        common(directory, false);
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        // A regular file with mode 0100644 is 0x81A4, stored here as 0x81A40000.
        put32(directory, item.unix_mode << 16);
        put32(directory, offset);
        directory += item.name;
    }
    const std::uint32_t directory_offset = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    // The count appears twice, for this disk and for the whole archive, which are the same with a
    // single disk.
    put16(zip, static_cast<std::uint32_t>(items.size()));
    put16(zip, static_cast<std::uint32_t>(items.size()));
    put32(zip, static_cast<std::uint32_t>(directory.size()));
    // Readers start from this end record, and this offset leads them back to the first directory
    // entry.
    put32(zip, directory_offset);
    put16(zip, static_cast<std::uint32_t>(comment.size()));
    zip += comment;
    return zip;
}

// Clears what an earlier folder of the same name left. The name depends only on the process, so
// one PackFolder at a time may live in it.
PackFolder::PackFolder()
    : root_(std::filesystem::temp_directory_path() / ("pediachir-pack-files-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
}

PackFolder::~PackFolder() { std::filesystem::remove_all(root_); }

std::string PackFolder::write(const std::string& name, const std::string& bytes) const {
    const auto file = root_ / name;
    // `name` may contain subfolders, which are created first because opening a stream does not
    // make them.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

} // namespace pediachir::testing
