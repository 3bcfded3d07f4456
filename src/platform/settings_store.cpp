#include "platform/settings_store.hpp"

#include <fcntl.h>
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

// Reads the whole file; nullopt (with `problem` set) when it cannot be read.
std::optional<std::string> read_text(const fs::path& file, std::string& problem) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = "lecture impossible : " + errno_message(errno);
        return std::nullopt;
    }
    std::string text;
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
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

// Writes `text` into `file` and forces it to the disk. Empty result on success,
// otherwise the reason.
std::string write_durably(const fs::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "ouverture de " + file.string() + " impossible : " + errno_message(errno);
    }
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
    if (::close(fd) != 0 && problem.empty()) {
        problem = "fermeture impossible : " + errno_message(errno);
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
    const fs::path temporary = with_suffix(file, ".tmp");
    std::error_code error;
    if (!folder.empty()) {
        fs::create_directories(folder, error);
        if (error) {
            return "création du dossier " + folder.string() + " impossible : " + error.message();
        }
    }
    std::string problem = write_durably(temporary, text);
    if (problem.empty()) {
        fs::rename(temporary, file, error);
        if (!error) {
            sync_folder(folder);
            return {};
        }
        problem = "remplacement du fichier impossible : " + error.message();
    }
    fs::remove(temporary, error);
    return problem;
}

void tell(const FileSettingsStore::Report& report, const std::string& line) {
    if (report) {
        report(line);
    }
}

} // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path file, Report report)
    : file_(std::move(file)), report_(std::move(report)) {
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
    // A missing file is a first launch. Should the check itself fail, the read
    // below says why.
    std::error_code error;
    if (!fs::exists(file_, error) && !error) {
        return;
    }

    std::string problem;
    if (const auto text = read_text(file_, problem)) {
        SettingsReader reader;
        if (nlohmann::json::sax_parse(*text, &reader)) {
            values_ = std::move(reader.values);
            existed_at_open_ = true;
            return;
        }
        problem = std::move(reader.problem);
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

void FileSettingsStore::save() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        document[key] = value;
    }
    // The keys are the game's own names; should one ever be broken UTF-8,
    // replacing the bad bytes beats throwing in the middle of a save.
    const std::string text =
        document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    const std::string problem = replace_file(file_, text);
    if (!problem.empty()) {
        tell(report_, "settings: impossible d'enregistrer les réglages dans " + file_.string() +
                          " (" + problem + ") ; ils restent valables jusqu'à la fermeture du jeu");
    }
}

} // namespace pediachir
