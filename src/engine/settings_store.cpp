#include "engine/settings_store.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

namespace pediachir {

// ---- MemorySettingsStore -------------------------------------------------

bool MemorySettingsStore::has(const std::string& key) const {
    return values_.contains(key);
}

std::int32_t MemorySettingsStore::get(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void MemorySettingsStore::set(const std::string& key, std::int32_t value) {
    values_[key] = value;
}

void MemorySettingsStore::delete_all() {
    values_.clear();
}

std::map<std::string, std::int32_t> MemorySettingsStore::all() const {
    return values_;
}

// ---- FileSettingsStore ---------------------------------------------------

namespace {

namespace fs = std::filesystem;

std::string errno_message(int error) {
    return std::generic_category().message(error);
}

fs::path with_suffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Reads a settings file in one pass and stops at the first thing that is not
// an int32 under a key of the top-level object. Going through SAX rather than
// json::parse keeps exceptions out of the way: the web build has them off.
class SettingsReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::map<std::string, std::int32_t> values;
    std::string problem; // why the text was refused; empty when it was read

    bool null() override { return not_an_integer(); }
    bool boolean(bool) override { return not_an_integer(); }
    bool number_float(number_float_t, const string_t&) override { return not_an_integer(); }
    bool string(string_t&) override { return not_an_integer(); }
    bool binary(binary_t&) override { return not_an_integer(); }

    bool number_integer(number_integer_t value) override {
        if (!inside_object()) {
            return not_an_object("une valeur isolée");
        }
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return out_of_range();
        }
        values[key_] = static_cast<std::int32_t>(value);
        return true;
    }

    bool number_unsigned(number_unsigned_t value) override {
        if (!inside_object()) {
            return not_an_object("une valeur isolée");
        }
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max())) {
            return out_of_range();
        }
        values[key_] = static_cast<std::int32_t>(value);
        return true;
    }

    bool start_object(std::size_t) override {
        if (depth_ == 0) {
            depth_ = 1;
            return true;
        }
        return not_an_integer();
    }

    bool key(string_t& key) override {
        key_ = std::move(key);
        return true;
    }

    bool end_object() override {
        depth_ = 0;
        return true;
    }

    bool start_array(std::size_t) override {
        return depth_ == 0 ? not_an_object("un tableau") : not_an_integer();
    }

    // Never reached: every value inside the object is refused before its end.
    bool end_array() override { return false; }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        problem = "JSON invalide vers l'octet " + std::to_string(position);
        return false;
    }

private:
    bool inside_object() const { return depth_ == 1; }

    bool not_an_integer() {
        if (!inside_object()) {
            return not_an_object("une valeur isolée");
        }
        problem = "la valeur de « " + key_ + " » n'est pas un nombre entier";
        return false;
    }

    bool out_of_range() {
        problem = "la valeur de « " + key_ + " » dépasse les entiers 32 bits";
        return false;
    }

    bool not_an_object(const std::string& what) {
        problem = "un objet JSON est attendu, pas " + what;
        return false;
    }

    int depth_{0};
    std::string key_;
};

std::string kind_of(mode_t mode) {
    if (S_ISFIFO(mode)) return "un tube nommé";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "un périphérique";
    if (S_ISDIR(mode)) return "un dossier";
    if (S_ISSOCK(mode)) return "une prise réseau locale";
    return "un fichier spécial";
}

enum class Read { Text, Missing, NotRegular, Failed };

// Reads the whole file, or says why not. Opening without blocking and
// checking what was opened keeps a named pipe from stalling the start.
Read read_text(const fs::path& file, std::string& text, std::string& problem) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Read::Missing;
        problem = "lecture impossible : " + errno_message(errno);
        return Read::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = kind_of(info.st_mode);
        ::close(fd);
        return Read::NotRegular;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            problem = "lecture impossible : " + errno_message(errno);
            ::close(fd);
            return Read::Failed;
        }
    }
    ::close(fd);
    return Read::Text;
}

// The temporary files of one settings file: "<name>.tmp-<pid>-<n>".
std::string temporary_prefix(const fs::path& file) {
    return file.filename().string() + ".tmp-";
}

// A temporary file of this save alone, created beside `file` and locked for
// as long as it is open, so that a later start can tell the file of a killed
// writer (unlocked) from one being written (locked). Sets `fd`; empty result
// on success, otherwise the reason.
std::string create_temporary(const fs::path& file, fs::path& temporary, int& fd) {
    static std::uint64_t counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = file;
        temporary.replace_filename(temporary_prefix(file) + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return "ouverture de " + temporary.string() + " impossible : " + errno_message(errno);
        }
        ::flock(fd, LOCK_EX);
        // A start that cleared it between its creation and the lock: take another.
        struct stat by_path {}, by_fd {};
        if (::stat(temporary.c_str(), &by_path) == 0 && ::fstat(fd, &by_fd) == 0 && by_path.st_ino == by_fd.st_ino &&
            by_path.st_dev == by_fd.st_dev)
            return {};
        ::close(fd);
    }
    return "aucun nom de fichier temporaire libre à côté de " + file.string();
}

// Writes `text` into the open file and forces it to the disk, then closes it.
// Empty result on success, otherwise the reason.
std::string write_durably(int fd, const std::string& text) {
    std::string problem;
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0 && problem.empty()) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno != EINTR) {
                problem = "écriture impossible : " + errno_message(errno);
            }
        } else {
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    if (problem.empty() && ::fsync(fd) != 0) {
        problem = "synchronisation sur le disque impossible : " + errno_message(errno);
    }
    return problem;
}

// After the rename, the folder entry itself must reach the disk for the new
// file to survive a power cut. Some file systems refuse to sync a folder; the
// data is already safe in the file then, so a refusal is not worth a report.
void sync_folder([[maybe_unused]] const fs::path& folder) {
#ifndef __EMSCRIPTEN__
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

// Puts `text` in place of `file` so that a crash at any moment leaves either
// the old file or the new one. Empty result on success, otherwise the reason.
std::string replace_file(const fs::path& file, const std::string& text) {
    const fs::path folder = file.parent_path();
    std::error_code error;
    if (!folder.empty()) {
        fs::create_directories(folder, error);
        if (error) {
            return "création du dossier " + folder.string() + " impossible : " + error.message();
        }
    }
    if (auto why = not_a_settings_file(file)) {
        return *why;
    }
    fs::path temporary;
    int fd = -1;
    std::string problem = create_temporary(file, temporary, fd);
    if (!problem.empty()) {
        return problem;
    }
    problem = write_durably(fd, text);
    if (problem.empty()) {
        // Renamed while still locked, so no start ever takes it for a leftover.
        fs::rename(temporary, file, error);
        if (!error) {
            ::close(fd);
            sync_folder(folder);
            // The one fixed temporary name of earlier versions of the game.
            fs::path legacy = file;
            legacy += ".tmp";
            fs::remove(legacy, error);
            return {};
        }
        problem = "remplacement du fichier impossible : " + error.message();
    }
    ::close(fd);
    fs::remove(temporary, error);
    return problem;
}

// Removes the temporary files that killed writers left beside `file`: those
// no live writer holds locked.
void remove_leftovers(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string prefix = temporary_prefix(file);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0) continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
        ::close(fd);
    }
}

void tell(const FileSettingsStore::Report& report, const std::string& line) {
    if (report) {
        report(line);
    }
}

} // namespace

ParsedSettings parse_settings(std::string_view text) {
    ParsedSettings parsed;
    // The JSON parser would stop at the first NUL byte.
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) {
        if (text.find_first_not_of('\0', nul) != std::string_view::npos) {
            parsed.problem = "octet nul à l'octet " + std::to_string(nul + 1) + ", suivi d'autre chose";
            return parsed;
        }
        parsed.trailing_nuls = text.size() - nul;
        text = text.substr(0, nul);
    }
    SettingsReader reader;
    if (nlohmann::json::sax_parse(text, &reader)) {
        parsed.values = std::move(reader.values);
    } else {
        parsed.problem = std::move(reader.problem);
    }
    return parsed;
}

std::string settings_text(const std::map<std::string, std::int32_t>& values) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        document[key] = value;
    }
    // The keys are the game's own names; should one ever be broken UTF-8,
    // replacing the bad bytes beats throwing in the middle of a save.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<std::string> not_a_settings_file(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return file.string() + " n'est pas un fichier ordinaire mais " + kind_of(info.st_mode);
}

FileSettingsStore::FileSettingsStore(std::filesystem::path file, Report report, std::vector<SettingRange> ranges)
    : file_(std::move(file)), report_(std::move(report)), ranges_(std::move(ranges)) {
    load();
}

void FileSettingsStore::set(const std::string& key, std::int32_t value) {
    MemorySettingsStore::set(key, value);
    save();
}

void FileSettingsStore::delete_all() {
    MemorySettingsStore::delete_all();
    save();
}

void FileSettingsStore::load() {
    std::string text, problem;
    switch (read_text(file_, text, problem)) {
    case Read::Missing:
        // A first launch, or the file of a writer killed before its first rename.
        remove_leftovers(file_);
        return;
    case Read::NotRegular:
        refused_ = true;
        tell(report_, "settings: " + file_.string() + " n'est pas un fichier ordinaire mais " + problem +
                          " ; il n'est ni lu ni remplacé, les réglages restent en mémoire jusqu'à la fermeture du jeu");
        return;
    case Read::Text: {
        remove_leftovers(file_);
        ParsedSettings parsed = parse_settings(text);
        if (parsed.problem.empty()) {
            values_ = std::move(parsed.values);
            existed_at_open_ = true;
            if (parsed.trailing_nuls > 0) {
                tell(report_, "settings: " + file_.string() + " se termine par " + std::to_string(parsed.trailing_nuls) +
                                  " octets nuls, ignorés ; les réglages qui les précèdent sont lus");
            }
            check_ranges();
            return;
        }
        problem = std::move(parsed.problem);
        break;
    }
    case Read::Failed:
        break;
    }

    // Keep the unreadable file for whoever wants to look at it, under the
    // first free name, so that the next save does not overwrite it.
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = with_suffix(file_, ".corrupt-" + std::to_string(n));
        std::error_code exists_error;
        if (!fs::exists(fs::symlink_status(aside, exists_error))) {
            break;
        }
    }
    std::error_code rename_error;
    fs::rename(file_, aside, rename_error);
    if (rename_error) {
        tell(report_, "settings: fichier de réglages illisible " + file_.string() + " (" +
                          problem + "), impossible de le mettre de côté sous " + aside.string() +
                          " (" + rename_error.message() + ") ; le jeu repart avec des réglages vides");
    } else {
        tell(report_, "settings: fichier de réglages illisible " + file_.string() + " (" +
                          problem + "), mis de côté sous " + aside.string() +
                          " ; le jeu repart avec des réglages vides");
    }
}

// The game keeps such values as they are (a score out of range gets no
// post-it); the line tells whoever edited the file.
void FileSettingsStore::check_ranges() const {
    for (const SettingRange& range : ranges_) {
        const auto it = values_.find(range.key);
        if (it != values_.end() && (it->second < range.lowest || it->second > range.highest)) {
            tell(report_, "settings: " + file_.string() + " : « " + range.key + " » vaut " + std::to_string(it->second) +
                              ", hors de " + std::to_string(range.lowest) + " à " + std::to_string(range.highest) +
                              " ; valeur gardée telle quelle");
        }
    }
}

void FileSettingsStore::save() {
    if (refused_) {
        return;
    }
    const std::string problem = replace_file(file_, settings_text(values_));
    if (!problem.empty()) {
        tell(report_, "settings: impossible d'enregistrer les réglages dans " + file_.string() +
                          " (" + problem + ") ; ils restent valables jusqu'à la fermeture du jeu");
    }
}

} // namespace pediachir
