// A pack's manifest, each fault of its keys said once, in the pack's lines.
#include "packs/pack_manifest.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pediachir {
namespace {

struct Manifest {
    const char* what;
    const char* text;
    // In the order read_manifest returns them; an empty list means the manifest is accepted.
    std::vector<std::string> faults;
};

void PrintTo(const Manifest& m, std::ostream* os) { *os << m.what; }

class PackManifestReading : public ::testing::TestWithParam<Manifest> {};

// The whole list is compared, so the order and number of faults count as well as their words. The
// manifest that is filled in is not looked at.
TEST_P(PackManifestReading, SaysEachFaultOfItsKeys) {
    PackManifest manifest;
    EXPECT_EQ(read_manifest(GetParam().text, manifest), GetParam().faults);
}

// One slip can give two faults: "autor" leaves the required author missing and is itself an
// unknown key, in that order. The date 2026-13-01 has the right shape of digits and is still
// refused, so the shape alone is not enough. A text that is not an object gives one fault instead
// of one for each missing key.
INSTANTIATE_TEST_SUITE_P(
    Keys, PackManifestReading,
    ::testing::Values(
        Manifest{"the four keys", R"({"title": "Brûlures", "author": "IFSI", "date": "2026-03-14", "gameVersion": "0.1.0"})", {}},
        Manifest{"a description", R"({"title": "B", "author": "I", "date": "2026-03-14", "gameVersion": "0.1.0", "description": "d"})", {}},
        Manifest{"an empty title, a French date and a version of one number",
                 R"({"title": "", "author": "I", "date": "14/03/2026", "gameVersion": "1"})",
                 {"« title » : un titre attendu, trouvé \"\"", "« date » : une date AAAA-MM-JJ attendu, trouvé \"14/03/2026\"",
                  "« gameVersion » : la version du jeu, N.N.N attendu, trouvé \"1\""}},
        Manifest{"a thirteenth month", R"({"title": "B", "author": "I", "date": "2026-13-01", "gameVersion": "0.1.0"})",
                 {"« date » : une date AAAA-MM-JJ attendu, trouvé \"2026-13-01\""}},
        Manifest{"a misspelt key", R"({"title": "B", "autor": "I", "date": "2026-03-14", "gameVersion": "0.1.0"})",
                 {"« author » manquant : un nom d'auteur attendu",
                  "clé inconnue « autor » (title, author, date, gameVersion, description)"}},
        Manifest{"a description that is not a text",
                 R"({"title": "B", "author": "I", "date": "2026-03-14", "gameVersion": "0.1.0", "description": 3})",
                 {"« description » : un texte attendu, trouvé 3"}},
        Manifest{"not an object", "[1]", {"objet { \"title\": …, \"author\": …, \"date\": …, \"gameVersion\": … } attendu"}}));

TEST(PackManifestReading, NamesTheLineOfAManifestThatIsNotJson) {
    PackManifest manifest;
    const auto faults = read_manifest("{\n  \"title\": \"B\"\n  \"author\": \"I\"\n}", manifest);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults.front().find("ligne 3"), std::string::npos) << faults.front();
}

} // namespace
} // namespace pediachir
