#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pediachir {

// Persistent 32-bit integers by key: the scores and the volume live here.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    [[nodiscard]] virtual bool has(const std::string& key) const = 0;
    // An absent key reads as 0.
    [[nodiscard]] virtual std::int32_t get(const std::string& key) const = 0;
    virtual void set(const std::string& key, std::int32_t value) = 0;
    virtual void delete_all() = 0;

    [[nodiscard]] virtual std::map<std::string, std::int32_t> all() const = 0;
};

// Keeps everything in memory; the simulator and the tests use it, and the web
// game falls back on it where the browser refuses local storage.
class MemorySettingsStore : public SettingsStore {
public:
    bool has(const std::string& key) const override;
    std::int32_t get(const std::string& key) const override;
    void set(const std::string& key, std::int32_t value) override;
    void delete_all() override;
    std::map<std::string, std::int32_t> all() const override;

protected:
    std::map<std::string, std::int32_t> values_;
};

// A key of a settings file whose value the game cannot use (a fraction, a
// text, a nested object, an integer beyond 32 bits), with the line it is on.
struct RejectedSetting {
    std::string key;
    std::size_t line{0};
    std::string reason;
};

// A settings file's text read: its values, or why it was refused as a whole.
// A key with an unusable value is set aside alone, so that one hand-edited
// volume does not take every score with it. A file system that lost the end
// of a write can leave NUL bytes after the text: those are counted and skipped.
struct ParsedSettings {
    std::map<std::string, std::int32_t> values;
    std::vector<RejectedSetting> rejected;
    std::string problem;  // empty when the text was read
    std::size_t trailing_nuls{0};
};

// Far beyond any real settings file (a few hundred bytes; a hundred thousand
// keys make two megabytes); a bigger one is not read, so that a runaway or
// hostile file cannot fill the memory.
inline constexpr std::size_t settings_file_limit = 16 * 1024 * 1024;
ParsedSettings parse_settings(std::string_view text);
// The text a settings file holds for these values.
std::string settings_text(const std::map<std::string, std::int32_t>& values);

// The values a key is meant to hold; a file with another value loads as it
// is, with a line about it.
struct SettingRange {
    std::string key;
    std::int32_t lowest;
    std::int32_t highest;
};

// Why `file` cannot serve as a settings file (it exists and is a named pipe,
// a device, a folder…), in words; nothing when it is a regular file or absent.
std::optional<std::string> not_a_settings_file(const std::filesystem::path& file);

// A JSON object of integers in one file, rewritten atomically on every change
// (a temporary file of its own beside it, flush, rename), so that a crash
// never loses a score and two games saving at once never mix their files.
// Each save holds a lock on the file's folder, reads what is stored now and
// writes it back with only this game's changes applied: two copies of the
// game on one file keep each other's scores.
// A file that cannot be read or parsed is moved aside under a new name, the
// `report` callback gets a clear line about it, and the store starts empty;
// a key with an unusable value is reported with its line, the file is copied
// aside and the other keys are read. A symbolic link is written through to
// the file it points to.
// Anything but a regular file is never read, replaced or moved aside: the
// store then keeps its values in memory only.
class FileSettingsStore final : public MemorySettingsStore {
public:
    using Report = std::function<void(const std::string&)>;

    FileSettingsStore(std::filesystem::path file, Report report, std::vector<SettingRange> ranges = {});

    void set(const std::string& key, std::int32_t value) override;
    void delete_all() override;

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    // True when the file existed (and was readable) when the store was opened.
    [[nodiscard]] bool existed_at_open() const { return existed_at_open_; }

private:
    void load();
    void save();

    // The file the link points to, when the settings file is a symbolic link.
    [[nodiscard]] std::filesystem::path target() const;
    // What the file holds now, with what cannot be used set aside and reported.
    struct Stored {
        std::map<std::string, std::int32_t> values;
        bool usable{false};       // a regular file was read and kept something
        bool rewrite{false};      // keys were set aside: the file still holds them
    };
    Stored read_stored(const std::filesystem::path& target);
    void set_aside(const std::filesystem::path& target, const std::string& problem);
    void check_ranges() const;

    std::filesystem::path file_;
    Report report_;
    std::vector<SettingRange> ranges_;
    // This game's changes that have not reached the disk yet.
    std::map<std::string, std::int32_t> unsaved_;
    bool cleared_{false};  // delete_all() waits to reach the disk
    bool existed_at_open_{false};
    bool refused_{false};  // not a regular file: never written
};

} // namespace pediachir
