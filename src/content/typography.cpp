/*
 * Checks and mends French spacing on code points rather than bytes, so that a no-break space or an
 * accented letter is one element to look at. Both public functions decode the UTF-8 text, walk it
 * once with a look at the neighbours of the current character, and share the character tests and
 * the unit table. One describes what it finds in French phrases and leaves the text alone; the
 * other builds a new text and encodes it again. A spacing rule changed in one walk has to be
 * changed in the other too, or the check would report what the mending leaves.
 */
#include "typography.hpp"

#include "utf8.hpp"

#include <array>

namespace pediachir {

namespace {

constexpr char32_t narrow_nbsp = U'\u202F';
constexpr char32_t nbsp = U'\u00A0';

bool is_space(char32_t c) { return c == U' ' || c == nbsp || c == narrow_nbsp || c == U'\n' || c == U'\t'; }
bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Beyond ASCII, U+00C0 to U+024F count as letters, which takes in é and œ; the signs × (U+00D7)
// and ÷ (U+00F7) sit inside that range and are left out.
bool is_letter(char32_t c) {
    if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// Anything but the three spaces reads as no space, the U'\0' that callers pass at an end of the
// text included.
std::string name_of(char32_t c) {
    if (c == U' ') return "une espace ordinaire";
    if (c == nbsp) return "une espace insécable";
    if (c == narrow_nbsp) return "une espace fine insécable";
    return "aucune espace";
}

// A few words around position i, to find the place in the text.
std::string around(const std::u32string& s, std::size_t i) {
    // At most 24 code points, from 12 before i: i = 20 gives 8 to 31. The test keeps the unsigned
    // subtraction from wrapping near the start, and substr shortens the piece at the end.
    const std::size_t from = i > 12 ? i - 12 : 0;
    return "« " + encode_utf8(s.substr(from, 24)) + " »";
}

// Units written after a number; a longer unit is listed before its prefix.
constexpr std::array<std::u32string_view, 16> units{U"°C", U"mmol/l", U"mg/kg", U"kg", U"mg", U"ml", U"cm", U"mm", U"%",
                                                     U"semaines", U"semaine", U"mois", U"jours", U"heures", U"ans", U"h"};

// i may equal s.size(), where compare sees an empty rest, but not exceed it, or compare throws.
// The letter test at the end keeps "h" from matching in "5 hernies".
bool word_at(const std::u32string& s, std::size_t i, std::u32string_view w) {
    if (s.compare(i, w.size(), w) != 0) return false;
    const std::size_t end = i + w.size();
    return end == s.size() || !is_letter(s[end]);
}

// Spellings looked for as written, lower case; the replacement said in the fault.
struct Spelling {
    // Compared with the folded text, so it has to be in lower case with a straight apostrophe, or
    // it would match nothing.
    std::u32string_view wrong;
    const char* right;
};
constexpr std::array<Spelling, 7> spellings{{{U"au dessus", "au-dessus"},
                                             {U"caecum", "cæcum"},
                                             {U"caecal", "cæcal"},
                                             {U"l'hernie", "la hernie"},
                                             {U"d'hernie", "de hernie"},
                                             {U"cliquer", "appuyer"},
                                             {U"cliquez", "appuyez"}}};

// One code point for one, ASCII only: the folded text keeps the length of the original.
char32_t lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

} // namespace

std::vector<std::string> typography_faults(std::string_view text) {
    const std::u32string s = decode_utf8(text);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        const char32_t before = i > 0 ? s[i - 1] : U'\0';
        const char32_t after = i + 1 < s.size() ? s[i + 1] : U'\0';
        // A sign that opens the text needs no space, and in a run such as "?!" only the first sign
        // does.
        if ((c == U'?' || c == U'!' || c == U';') && i > 0 && before != narrow_nbsp && before != U'?' && before != U'!' &&
            before != U'…')
            faults.push_back("espace fine insécable attendue avant « " + encode_utf8(std::u32string(1, c)) +
                             " », trouvé " + name_of(before) + " : " + around(s, i));
        // Only a colon followed by a space or the end of the text is punctuation here; the one in
        // "10:30" is left alone.
        if (c == U':' && before != nbsp && (is_space(after) || after == U'\0') && i > 0)
            faults.push_back("espace insécable attendue avant « : », trouvé " + name_of(before) + " : " + around(s, i));
        if (c == U'«' && after != narrow_nbsp)
            faults.push_back("espace fine insécable attendue après « « », trouvé " + name_of(after) + " : " + around(s, i));
        if (c == U'»' && before != narrow_nbsp)
            faults.push_back("espace fine insécable attendue avant « » », trouvé " + name_of(before) + " : " + around(s, i));
        // Steps over the other two dots, so that three dots make one fault.
        if (c == U'.' && after == U'.' && i + 2 < s.size() && s[i + 2] == U'.') {
            faults.push_back("« … » attendu au lieu de trois points : " + around(s, i));
            i += 2;
            continue;
        }
        // Only the last digit of a number goes on: in "2,5 mg" the 2 is passed over for its comma
        // and the 5 is tested.
        if (is_digit(c) && !is_digit(after) && after != U',' && after != U'.') {
            const std::size_t gap = i + 1;
            const bool spaced = gap < s.size() && is_space(s[gap]);
            // One space at most is stepped over: the unit is looked for at 2 in "5 mg" and at 1 in
            // "5mg". A space at gap means gap + 1 is at most s.size(), as word_at requires.
            const std::size_t unit_at = spaced ? gap + 1 : gap;
            for (const auto unit : units) {
                if (!word_at(s, unit_at, unit)) continue;
                // Either no-break space is accepted between a number and its unit.
                if (!spaced || (s[gap] != nbsp && s[gap] != narrow_nbsp))
                    faults.push_back("espace insécable attendue entre le nombre et « " + encode_utf8(unit) + " », trouvé " +
                                     name_of(spaced ? s[gap] : U'\0') + " : " + around(s, i));
                // The first unit that matches settles it: "mg/kg" stands before "mg" in the table,
                // which would match the same text because a slash is no letter.
                break;
            }
        }
    }
    // Folded one code point for one, so a position found here is also the position in s that
    // around() quotes. Curly apostrophes become straight to match the table.
    std::u32string folded;
    for (const char32_t c : s) folded += lower(c == U'’' ? U'\'' : c);
    for (const auto& [wrong, right] : spellings) {
        for (std::size_t at = folded.find(wrong); at != std::u32string::npos; at = folded.find(wrong, at + 1)) {
            // Only the start of the word is checked, so longer forms are caught too: "caecale" is
            // reported through "caecal".
            if (at > 0 && is_letter(folded[at - 1])) continue;
            faults.push_back("« " + std::string(right) + " » attendu : " + around(s, at));
        }
    }
    return faults;
}

namespace {

// The unit written at i after a number's end, if any.
bool unit_at(const std::u32string& s, std::size_t i) {
    for (const auto unit : units)
        if (word_at(s, i, unit)) return true;
    return false;
}

// The space before a sign: the one that stands there becomes `wanted`, or
// `wanted` goes in when none does.
void space_before(std::u32string& out, char32_t wanted) {
    // A line break is not replaced: it stays and the wanted space goes after it. Only the last
    // space of several is changed.
    if (!out.empty() && (out.back() == U' ' || out.back() == nbsp || out.back() == narrow_nbsp || out.back() == U'\t')) out.back() = wanted;
    else out.push_back(wanted);
}

} // namespace

std::string mend_typography(std::string_view text) {
    const std::u32string s = decode_utf8(text);
    std::u32string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        const char32_t after = i + 1 < s.size() ? s[i + 1] : U'\0';
        // Read from the output, not the input, so that a space just put in counts. In "« ?" the
        // space after « has already become U+202F, and the question mark adds no second one; three
        // dots already turned into « … » count as that sign.
        const char32_t before = out.empty() ? U'\0' : out.back();
        if ((c == U'?' || c == U'!' || c == U';') && !out.empty() && before != narrow_nbsp && before != U'?' && before != U'!' &&
            before != U'…')
            space_before(out, narrow_nbsp);
        else if (c == U':' && !out.empty() && before != nbsp && (is_space(after) || after == U'\0'))
            space_before(out, nbsp);
        else if (c == U'»' && before != narrow_nbsp)
            space_before(out, narrow_nbsp);
        if (c == U'.' && after == U'.' && i + 2 < s.size() && s[i + 2] == U'.') {
            out.push_back(U'…');
            i += 2;
            continue;
        }
        out.push_back(c);
        if (c == U'«' && after != narrow_nbsp) {
            // The next character is skipped only when it is a space that the new one replaces; a
            // tab or a line break stays, after the new space.
            if (after == U' ' || after == nbsp) ++i;
            out.push_back(narrow_nbsp);
        }
        if (is_digit(c) && !is_digit(after) && after != U',' && after != U'.') {
            const bool spaced = i + 1 < s.size() && is_space(s[i + 1]);
            // The same number and unit tests as in the check. "5mg" gains a U+00A0, "5 mg" has its
            // space exchanged for one, and a narrow no-break space already there is kept.
            if (unit_at(s, spaced ? i + 2 : i + 1) && (!spaced || (s[i + 1] != nbsp && s[i + 1] != narrow_nbsp))) {
                out.push_back(nbsp);
                if (spaced) ++i;
            }
        }
    }
    return encode_utf8(out);
}

} // namespace pediachir
