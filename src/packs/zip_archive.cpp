/*
 * Reads a zip held in memory in two steps. list_zip finds the end record from the back of the
 * file, follows it to the central directory and copies each record's claims into a ZipEntry.
 * read_zip_entry later goes to one entry's local header, compares it with those claims and
 * extracts the bytes. Offsets are held to the archive's bounds before they are read, since u16 and
 * u32 check nothing. The claimed sizes must be judged between the two steps, because inflating
 * allocates the claimed size at once.
 */
#include "zip_archive.hpp"

#include "zip_flaws.hpp"

#include <zlib.h>

namespace pediachir {

namespace {

constexpr std::uint32_t end_signature = 0x06054b50;
constexpr std::uint32_t central_signature = 0x02014b50;
constexpr std::uint32_t local_signature = 0x04034b50;
// Lengths of the records' fixed parts; names, extra fields and comments of varying length come
// after them.
constexpr std::size_t end_record = 22;
constexpr std::size_t central_record = 46;
constexpr std::size_t local_record = 30;
constexpr std::uint16_t unix_host = 3;

// Little-endian, as zip stores its numbers. Going through unsigned char keeps a byte of 0x80 or
// more from being sign-extended over the other one. The caller makes sure that both bytes are
// inside.
std::uint16_t u16(std::string_view s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}
std::uint32_t u32(std::string_view s, std::size_t at) {
    return static_cast<std::uint32_t>(u16(s, at)) | static_cast<std::uint32_t>(u16(s, at + 2)) << 16;
}

// The end record is the last one whose comment runs exactly to the end of the file.
std::optional<std::size_t> find_end_record(std::string_view archive) {
    if (archive.size() < end_record) return std::nullopt;
    // The comment's length has 16 bits, so the record starts at most 22 + 65535 bytes before the
    // end.
    const std::size_t lowest = archive.size() > end_record + 0xFFFF ? archive.size() - end_record - 0xFFFF : 0;
    // at-- steps down before the body runs, hence the + 1: in a 100-byte file the first place
    // tried is 78, right for a record without comment.
    for (std::size_t at = archive.size() - end_record + 1; at-- > lowest;)
        if (u32(archive, at) == end_signature && at + end_record + u16(archive, at + 20) == archive.size()) return at;
    return std::nullopt;
}

// Raw deflate into exactly `size` bytes: a stream that still gives bytes once
// they are filled holds more than its entry claims, and is stopped there.
std::optional<std::string> inflate_into(std::string_view input, std::uint64_t size, std::string& out) {
    out.assign(size, '\0');
    z_stream stream{};
    // Negative window bits ask for raw deflate: a zip entry has no zlib header or trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::string("décompression impossible");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int status = inflate(&stream, Z_FINISH);
    bool bigger = false;
    // A full output can leave the stream's end marker unread, so one spare byte is offered. With
    // 10 bytes claimed, a stream of exactly 10 reaches its end and leaves the spare unused; one of
    // 11 or more fills it.
    if (status != Z_STREAM_END && stream.avail_out == 0 && status != Z_DATA_ERROR && status != Z_MEM_ERROR) {
        unsigned char probe = 0;
        stream.next_out = &probe;
        stream.avail_out = 1;
        status = inflate(&stream, Z_FINISH);
        bigger = stream.avail_out == 0;
    }
    const uLong produced = stream.total_out;
    inflateEnd(&stream);
    std::optional<std::string> why;
    // Tested first, because a stream with just one byte too many ends normally on the probe.
    if (bigger) why = zip_flaw_message(ZipFlaw::bigger_than_claimed);
    else if (status != Z_STREAM_END) why = zip_flaw_message(ZipFlaw::unreadable_stream);
    else if (produced != size) why = zip_flaw_message(ZipFlaw::smaller_than_claimed);
    if (why) out.clear();
    return why;
}

} // namespace

ZipListing list_zip(std::string_view archive) {
    ZipListing listing;
    auto whole = [&](ZipFlaw flaw, std::uint32_t number = 0) {
        listing.entries.clear();
        listing.faults.push_back({"", zip_flaw_message(flaw, number)});
        return listing;
    };
    const auto end = find_end_record(archive);
    if (!end) return whole(ZipFlaw::not_a_zip);
    const std::size_t e = *end;
    const std::uint16_t disk = u16(archive, e + 4), directory_disk = u16(archive, e + 6);
    const std::uint16_t on_disk = u16(archive, e + 8), count = u16(archive, e + 10);
    const std::uint32_t directory_size = u32(archive, e + 12), directory_offset = u32(archive, e + 16);
    if (count == 0xFFFF || directory_size == 0xFFFFFFFF || directory_offset == 0xFFFFFFFF)
        return whole(ZipFlaw::zip64);
    if (disk != 0 || directory_disk != 0 || on_disk != count) return whole(ZipFlaw::split);
    // Added in 64 bits, so two 32-bit values cannot wrap to a small sum. The directory must end at
    // or before the end record.
    if (static_cast<std::uint64_t>(directory_offset) + directory_size > e)
        return whole(ZipFlaw::directory_outside);

    std::size_t at = directory_offset;
    const std::size_t stop = static_cast<std::size_t>(directory_offset) + directory_size;
    for (std::uint16_t i = 0; i < count; ++i) {
        // Room for the fixed part is checked before its fields are read. The entry's number in the
        // message counts from 1.
        if (at + central_record > stop || u32(archive, at) != central_signature)
            return whole(ZipFlaw::directory_unreadable, i + 1u);
        const std::size_t name_length = u16(archive, at + 28);
        const std::size_t next = at + central_record + name_length + u16(archive, at + 30) + u16(archive, at + 32);
        if (next > stop) return whole(ZipFlaw::directory_cut, i + 1u);
        ZipEntry entry;
        entry.name = std::string(archive.substr(at + central_record, name_length));
        entry.flags = u16(archive, at + 8);
        entry.method = u16(archive, at + 10);
        entry.crc32 = u32(archive, at + 16);
        entry.compressed_size = u32(archive, at + 20);
        entry.size = u32(archive, at + 24);
        entry.local_header = u32(archive, at + 42);
        // The high byte of this field names the system the entry was made on; for Unix, the high
        // 16 bits of the external attributes hold the file mode. Otherwise unix_mode stays 0, and
        // link() and special() answer no.
        if (u16(archive, at + 4) >> 8 == unix_host) entry.unix_mode = u32(archive, at + 38) >> 16;
        if (entry.compressed_size == 0xFFFFFFFF || entry.size == 0xFFFFFFFF || entry.local_header == 0xFFFFFFFF)
            return whole(ZipFlaw::zip64);
        listing.entries.push_back(std::move(entry));
        at = next;
    }
    return listing;
}

// `out` is left empty on each failure, so partial data never reaches the caller.
std::optional<std::string> read_zip_entry(std::string_view archive, const ZipEntry& entry, std::string& out) {
    out.clear();
    const std::uint64_t header = entry.local_header;
    if (header + local_record > archive.size() || u32(archive, header) != local_signature)
        return zip_flaw_message(ZipFlaw::local_header_missing);
    const std::size_t name_length = u16(archive, header + 26);
    // The local extra field may differ in length from the directory's, so the start of the data is
    // worked out from the local header: one at 0 with an 8-byte name and no extra field gives 38.
    const std::uint64_t data = header + local_record + name_length + u16(archive, header + 28);
    if (data > archive.size() || archive.substr(header + local_record, name_length) != entry.name ||
        u16(archive, header + 8) != entry.method)
        return zip_flaw_message(ZipFlaw::local_header_differs);
    // `data` is already known not to exceed the archive's size, so this subtraction cannot wrap.
    if (entry.compressed_size > archive.size() - data) return zip_flaw_message(ZipFlaw::data_cut);
    const std::string_view input = archive.substr(data, entry.compressed_size);

    if (entry.method == 0) {
        if (entry.compressed_size != entry.size) return zip_flaw_message(ZipFlaw::stored_size_differs);
        out.assign(input);
    } else {
        if (auto why = inflate_into(input, entry.size, out)) return why;
    }
    if (crc32(0L, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size())) != entry.crc32) {
        out.clear();
        return zip_flaw_message(ZipFlaw::wrong_crc);
    }
    return std::nullopt;
}

} // namespace pediachir
