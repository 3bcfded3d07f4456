#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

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

// A JSON object of integers in one file, rewritten atomically on every change
// (temporary file beside it, flush, rename), so that a crash never loses a score.
// A file that cannot be read or parsed is moved aside under a new name, the
// `report` callback gets a clear line about it, and the store starts empty.
class FileSettingsStore final : public MemorySettingsStore {
public:
    using Report = std::function<void(const std::string&)>;

    FileSettingsStore(std::filesystem::path file, Report report);

    void set(const std::string& key, std::int32_t value) override;
    void delete_all() override;

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    // True when the file existed (and was readable) when the store was opened.
    [[nodiscard]] bool existed_at_open() const { return existed_at_open_; }

private:
    void load();
    void save();

    std::filesystem::path file_;
    Report report_;
    bool existed_at_open_{false};
};

} // namespace pediachir
