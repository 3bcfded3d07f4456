// The zip reader on archives as other writers make them (a browser's
// streaming writer puts the sizes after the data; a comment may end the
// file) and on a checksum that does not match.
#include "packs/zip_archive.hpp"
#include "support/zip_writer.hpp"

#include <gtest/gtest.h>

namespace pediachir::testing {
namespace {

TEST(ZipArchive, ReadsStoredAndDeflatedEntriesWithSizesAfterTheDataAndAComment) {
    const std::string text = "{\"Titre\": \"Torsion de l'ovaire\"}";
    const std::string picture(5000, 'x');
    ZipItem stored{"assets/texts/A.json", text, ZipItem::Method::Stored};
    stored.data_descriptor = true;
    ZipItem deflated_item{"assets/sprites/A.svg", picture};
    deflated_item.data_descriptor = true;
    const std::string archive = make_zip({stored, deflated_item}, "made by a browser, PK\x05\x06 inside the comment");
    const ZipListing listing = list_zip(archive);
    ASSERT_TRUE(listing.faults.empty()) << listing.faults[0].message;
    ASSERT_EQ(listing.entries.size(), 2u);
    std::string out;
    EXPECT_FALSE(read_zip_entry(archive, listing.entries[0], out));
    EXPECT_EQ(out, text);
    EXPECT_FALSE(read_zip_entry(archive, listing.entries[1], out));
    EXPECT_EQ(out, picture);
}

TEST(ZipArchive, AWrongChecksumOrAStreamShorterThanClaimedIsRefused) {
    ZipItem wrong_crc{"assets/texts/A.json", "{}"};
    wrong_crc.claimed_crc = 12345;
    ZipItem shorter{"assets/texts/B.json", "{}"};
    shorter.claimed_size = 40;
    const std::string archive = make_zip({wrong_crc, shorter});
    const ZipListing listing = list_zip(archive);
    ASSERT_EQ(listing.entries.size(), 2u);
    std::string out;
    const auto crc_fault = read_zip_entry(archive, listing.entries[0], out);
    ASSERT_TRUE(crc_fault);
    EXPECT_NE(crc_fault->find("CRC-32"), std::string::npos) << *crc_fault;
    EXPECT_TRUE(out.empty());
    const auto size_fault = read_zip_entry(archive, listing.entries[1], out);
    ASSERT_TRUE(size_fault);
    EXPECT_NE(size_fault->find("plus petit"), std::string::npos) << *size_fault;
}

} // namespace
} // namespace pediachir::testing
