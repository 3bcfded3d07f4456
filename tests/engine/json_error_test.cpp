// A JSON text that does not parse is said in French at the line the author
// must mend: small broken texts, each with the line, the column where one is
// given, and the wording expected.
#include "engine/json_error.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pediachir {
namespace {

// One broken text and the fault expected from it. `message` leaves out the place, which the test
// checks through `line`, `column` and where().
struct Broken {
    // Becomes the end of the generated test's name, so it must be unique in the table and hold
    // only ASCII letters, digits or underscores.
    const char* name;
    const char* text;
    int line;
    int column;  // 0: not given
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Broken's namespace.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Broken& b, std::ostream* out) { *out << b.name; }

class JsonError : public ::testing::TestWithParam<Broken> {};

// The parser's own exception is the input here: each text must make parse() throw, and
// json_syntax_fault() then works out the place and wording from that exception together with the
// same text.
TEST_P(JsonError, SaysWhatToMendAndWhere) {
    const Broken& b = GetParam();
    try {
        const auto parsed = nlohmann::json::parse(b.text);
        // Reached only if the text parses after all; the dump shows what the parser made of it.
        FAIL() << "parsed: " << parsed.dump();
    } catch (const nlohmann::json::parse_error& e) {
        const JsonSyntaxFault fault = json_syntax_fault(e, b.text);
        // The full description is printed on a mismatch, so a wrong number can be read beside the
        // sentence it belongs to.
        EXPECT_EQ(fault.line, b.line) << fault.describe();
        EXPECT_EQ(fault.column, b.column) << fault.describe();
        EXPECT_EQ(fault.message, b.message);
        // Ties the three parts together: describe() must be the place, then " : ", then the
        // message, with nothing added.
        EXPECT_EQ(fault.describe(), fault.where() + " : " + b.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonError,
    ::testing::Values(
        Broken{"CommaMissingBetweenMembers", "{\n  \"a\": 1\n  \"b\": 2\n}", 3, 0,
               "virgule manquante après la valeur de la ligne 2"},
        Broken{"CommaMissingAfterANestedObject", "{\"a\": {\n  \"x\": [1,\n 2]\n }\n \"b\": 2}", 5, 0,
               "virgule manquante après la valeur de la ligne 4"},
        Broken{"CommaMissingOnOneLine", "[\"été\" \"x\"]", 1, 8, "virgule manquante avant « \"x\" »"},
        Broken{"CommaLeftAfterTheLastMember", "{\n  \"a\": 1,\n}", 2, 0,
               "virgule en trop après la dernière valeur, avant « } » de la ligne 3"},
        Broken{"CommaLeftAfterTheLastElement", "[\n 1,\n 2,\n]", 3, 0,
               "virgule en trop après la dernière valeur, avant « ] » de la ligne 4"},
        Broken{"CommaTwice", "[1,, 2]", 1, 4, "virgule en trop : une valeur attendue à sa place"},
        Broken{"StringNotClosed", "{\n  \"a\": \"texte,\n  \"b\": 2\n}", 2, 8,
               "guillemet fermant « \" » manquant : le texte ouvert ici continue à la ligne suivante"},
        Broken{"StringNotClosedAtTheEnd", "[\"texte", 1, 2,
               "guillemet fermant « \" » manquant : le texte ouvert ici va jusqu'à la fin du fichier"},
        Broken{"BraceNotClosed", "{\n  \"a\": [1, 2]\n\n", 2, 0,
               "accolade « } » manquante en fin de fichier : l'objet ouvert ligne 1 n'est pas fermé"},
        Broken{"BracketNotClosed", "{\"a\": [1,\n 2", 2, 0,
               "crochet « ] » manquant en fin de fichier : la liste ouverte ligne 1 n'est pas fermée"},
        Broken{"WrongBracketClosing", "{\"a\": [1,\n 2}", 2, 0, "« } » trouvé, mais la liste ouverte ligne 1 attend son « ] »"},
        Broken{"ClosedTwice", "{\"a\": 1}\n}", 2, 0, "« } » en trop : tout est déjà fermé avant lui"},
        Broken{"ColonMissing", "{\n  \"a\" 1\n}", 2, 0, "deux-points « : » manquant après la clé « a »"},
        Broken{"ValueMissing", "{\"a\": , \"b\": 1}", 1, 7, "valeur manquante après « \"a\" : »"},
        Broken{"WordWithoutQuotes", "[\n  \"non coché\",\n  coché\n]", 3, 3, "mot « coché » sans guillemets : écrire \"coché\""},
        Broken{"KeyWithoutQuotes", "{ clé: 1 }", 1, 3, "clé « clé » sans guillemets : écrire \"clé\""},
        Broken{"WordProcessorQuotes", "{\"a\": “oui”}", 1, 7, "guillemet « “ » : entourer les textes de guillemets droits \"…\""},
        Broken{"DecimalComma", "{\"durée\": 0,5}", 1, 13,
               "clé attendue après la virgule ; un nombre s'écrit avec un point (0.5, pas 0,5)"},
        Broken{"NumberMisWritten", "[01]", 1, 2, "nombre « 01 » mal écrit (par exemple 12, -3 ou 0.5)"},
        Broken{"EmptyFile", "  \n", 1, 0, "fichier vide : un objet { … } attendu"},
        Broken{"BadEscapeAtTheParsersPlace", "[\n \"a\\q\"]", 2, 5, "écriture JSON non reconnue à cet endroit"},
        Broken{"NotUtf8", "[\"\xff\"]", 1, 3, "caractère mal codé : enregistrer le fichier en UTF-8"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace pediachir
