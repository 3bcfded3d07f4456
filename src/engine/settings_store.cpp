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

// Reads a settings file in one pass. Anything but one top-level object
// refuses the whole text; inside it, a value that is not an int32 sets its
// key aside (nested values and all) and the reading goes on. Going through
// SAX rather than json::parse keeps exceptions out of the way: the web build
// has them off.
class SettingsReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::map<std::string, std::int32_t> values;
    // Keys set aside, by their place among the top-level keys.
    std::vector<std::pair<std::size_t, RejectedSetting>> rejected;
    std::string problem; // why the text was refused; empty when it was read

    bool null() override { return not_an_integer(); }
    bool boolean(bool) override { return not_an_integer(); }
    bool number_float(number_float_t, const string_t&) override { return not_an_integer(); }
    bool string(string_t&) override { return not_an_integer(); }
    bool binary(binary_t&) override { return not_an_integer(); }

    bool number_integer(number_integer_t value) override {
        if (!inside_object()) {
            return at_top() ? not_an_object("une valeur isolée") : true;
        }
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return reject("la valeur de « " + key_ + " » dépasse les entiers 32 bits");
        }
        values[key_] = static_cast<std::int32_t>(value);
        return true;
    }

    bool number_unsigned(number_unsigned_t value) override {
        if (!inside_object()) {
            return at_top() ? not_an_object("une valeur isolée") : true;
        }
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max())) {
            return reject("la valeur de « " + key_ + " » dépasse les entiers 32 bits");
        }
        values[key_] = static_cast<std::int32_t>(value);
        return true;
    }

    bool start_object(std::size_t) override {
        if (at_top()) {
            depth_ = 1;
            return true;
        }
        return open_nested();
    }

    bool key(string_t& key) override {
        if (inside_object()) {
            key_ = std::move(key);
            ++keys_seen_;
        }
        return true;
    }

    bool end_object() override {
        --depth_;
        return true;
    }

    bool start_array(std::size_t) override {
        return at_top() ? not_an_object("un tableau") : open_nested();
    }

    bool end_array() override {
        --depth_;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        problem = "JSON invalide vers l'octet " + std::to_string(position);
        return false;
    }

private:
    bool at_top() const { return depth_ == 0; }
    bool inside_object() const { return depth_ == 1; }

    // An object or array as a value: its key is set aside, what it holds skipped.
    bool open_nested() {
        if (inside_object()) {
            reject("la valeur de « " + key_ + " » n'est pas un nombre entier");
        }
        ++depth_;
        return true;
    }

    bool not_an_integer() {
        if (at_top()) {
            return not_an_object("une valeur isolée");
        }
        return inside_object() ? reject("la valeur de « " + key_ + " » n'est pas un nombre entier") : true;
    }

    bool reject(std::string reason) {
        // A key written twice keeps its last value, as JSON readers do.
        values.erase(key_);
        rejected.push_back({keys_seen_ - 1, RejectedSetting{key_, 0, std::move(reason)}});
        return true;
    }

    bool not_an_object(const std::string& what) {
        problem = "un objet JSON est attendu, pas " + what;
        return false;
    }

    int depth_{0};
    std::size_t keys_seen_{0};
    std::string key_;
};

// The line of each key of the top-level object, in the order of the text.
// Run on text the parser accepted, so strings and nesting are well formed.
std::vector<std::size_t> top_level_key_lines(std::string_view text) {
    std::vector<std::size_t> lines;
    std::size_t line = 1;
    int depth = 0;
    bool expecting_key = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            if (depth == 1 && expecting_key) {
                lines.push_back(line);
                expecting_key = false;
            }
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
        } else if (c == '{' || c == '[') {
            ++depth;
            expecting_key = depth == 1 && c == '{';
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            expecting_key = true;
        }
    }
    return lines;
}

std::string kind_of(mode_t mode) {
    if (S_ISFIFO(mode)) return "un tube nommé";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "un périphérique";
    if (S_ISDIR(mode)) return "un dossier";
    if (S_ISSOCK(mode)) return "une prise réseau locale";
    return "un fichier spécial";
}

enum class Read { Text, Missing, NotRegular, TooLarge, Failed };

std::string too_large(std::uintmax_t size) {
    return std::to_string(size) + " octets, au-delà des " + std::to_string(settings_file_limit) +
           " qu'un fichier de réglages peut faire";
}

// Reads the whole file, or says why not. Opening without blocking and
// checking what was opened keeps a named pipe from stalling the start; the
// size limit keeps a huge file out of the memory.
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
    if (static_cast<std::uintmax_t>(info.st_size) > settings_file_limit) {
        problem = too_large(static_cast<std::uintmax_t>(info.st_size));
        ::close(fd);
        return Read::TooLarge;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
            // Still growing while being read.
            if (text.size() > settings_file_limit) {
                problem = too_large(text.size());
                ::close(fd);
                return Read::TooLarge;
            }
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

// Holds the settings folder locked from the read of the stored file to the
// rename of the new one, so that two games saving at once take turns and
// neither writes back values older than the other's. A folder that cannot be
// locked leaves the save unlocked: it still reaches the disk atomically.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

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

// The first ".corrupt-<n>" name beside `file` that nothing holds.
fs::path first_free_aside(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path aside = with_suffix(file, ".corrupt-" + std::to_string(n));
        std::error_code exists_error;
        if (!fs::exists(fs::symlink_status(aside, exists_error))) {
            return aside;
        }
    }
}

// A copy of the file's text kept aside, never over an existing file.
// Empty result on success, otherwise the reason.
std::string write_copy(const fs::path& copy, const std::string& text) {
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "ouverture de " + copy.string() + " impossible : " + errno_message(errno);
    }
    std::string problem = write_durably(fd, text);
    ::close(fd);
    if (!problem.empty()) {
        std::error_code ignored;
        fs::remove(copy, ignored);
    }
    return problem;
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
        const std::vector<std::size_t> lines = top_level_key_lines(text);
        for (auto& [index, rejected] : reader.rejected) {
            rejected.line = index < lines.size() ? lines[index] : 0;
            parsed.rejected.push_back(std::move(rejected));
        }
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
    unsaved_[key] = value;
    save();
}

void FileSettingsStore::delete_all() {
    MemorySettingsStore::delete_all();
    unsaved_.clear();
    cleared_ = true;
    save();
}

std::filesystem::path FileSettingsStore::target() const {
    fs::path path = file_;
    // A bounded walk: a loop of links ends as a path that cannot be opened.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) break;
        const fs::path link = fs::read_symlink(path, error);
        if (error) break;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

void FileSettingsStore::load() {
    const fs::path stored_at = target();
    FolderLock lock(stored_at.parent_path());
    Stored stored = read_stored(stored_at);
    values_ = std::move(stored.values);
    existed_at_open_ = stored.usable;
    if (stored.usable) {
        check_ranges();
    }
    if (stored.rewrite) {
        const std::string problem = replace_file(stored_at, settings_text(values_));
        if (!problem.empty()) {
            tell(report_, "settings: impossible de réécrire " + file_.string() + " sans ses clés mises de côté (" +
                              problem + ")");
        }
    }
}

FileSettingsStore::Stored FileSettingsStore::read_stored(const fs::path& stored_at) {
    Stored stored;
    std::string text, problem;
    switch (read_text(stored_at, text, problem)) {
    case Read::Missing:
        // A first launch, or the file of a writer killed before its first rename.
        remove_leftovers(stored_at);
        return stored;
    case Read::NotRegular:
        refused_ = true;
        tell(report_, "settings: " + file_.string() + " n'est pas un fichier ordinaire mais " + problem +
                          " ; il n'est ni lu ni remplacé, les réglages restent en mémoire jusqu'à la fermeture du jeu");
        return stored;
    case Read::Text: {
        remove_leftovers(stored_at);
        ParsedSettings parsed = parse_settings(text);
        if (!parsed.problem.empty()) {
            problem = std::move(parsed.problem);
            break;
        }
        stored.values = std::move(parsed.values);
        // A file whose every key was set aside starts the game as a first
        // launch would, with its defaults.
        stored.usable = parsed.rejected.empty() || !stored.values.empty();
        if (parsed.trailing_nuls > 0) {
            tell(report_, "settings: " + file_.string() + " se termine par " + std::to_string(parsed.trailing_nuls) +
                              " octets nuls, ignorés ; les réglages qui les précèdent sont lus");
        }
        if (!parsed.rejected.empty()) {
            const fs::path copy = first_free_aside(stored_at);
            const std::string copy_problem = write_copy(copy, text);
            const std::string kept = copy_problem.empty()
                                         ? "le fichier d'origine est copié sous " + copy.string()
                                         : "copie du fichier d'origine impossible (" + copy_problem + ")";
            for (const RejectedSetting& rejected : parsed.rejected) {
                tell(report_, "settings: " + file_.string() + " ligne " + std::to_string(rejected.line) + " : " +
                                  rejected.reason + " ; cette clé seule est mise de côté (" + kept +
                                  "), les autres réglages sont lus");
            }
            // Rewritten only once the bad entries are safe in the copy.
            stored.rewrite = copy_problem.empty();
        }
        return stored;
    }
    case Read::TooLarge:
    case Read::Failed:
        break;
    }
    set_aside(stored_at, problem);
    return stored;
}

// Keeps the unreadable file for whoever wants to look at it, under the first
// free name, so that the next save does not overwrite it.
void FileSettingsStore::set_aside(const fs::path& stored_at, const std::string& problem) {
    const fs::path aside = first_free_aside(stored_at);
    std::error_code rename_error;
    fs::rename(stored_at, aside, rename_error);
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

// Only this game's changes are written, over what the file holds at the
// moment of the save: another copy of the game may have saved its own since.
void FileSettingsStore::save() {
    if (refused_) {
        return;
    }
    const fs::path stored_at = target();
    std::error_code error;
    if (!stored_at.parent_path().empty()) {
        fs::create_directories(stored_at.parent_path(), error);
    }
    FolderLock lock(stored_at.parent_path());
    std::map<std::string, std::int32_t> merged;
    if (!cleared_) {
        merged = read_stored(stored_at).values;
        if (refused_) {
            return;
        }
    }
    for (const auto& [key, value] : unsaved_) {
        merged[key] = value;
    }
    const std::string problem = replace_file(stored_at, settings_text(merged));
    if (!problem.empty()) {
        tell(report_, "settings: impossible d'enregistrer les réglages dans " + file_.string() +
                          " (" + problem + ") ; ils restent valables jusqu'à la fermeture du jeu");
        return;
    }
    values_ = std::move(merged);
    unsaved_.clear();
    cleared_ = false;
}

} // namespace pediachir
