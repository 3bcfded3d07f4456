#pragma once

#include "engine/log.hpp"
#include "engine/settings_store.hpp"

#include <memory>

namespace pediachir {

// The settings as one JSON object of integers under the page's local-storage
// key "pediachir.settings", rewritten on every change.
class LocalStorageSettingsStore final : public MemorySettingsStore {
public:
    // Where the browser refuses local storage (private modes, blocked
    // cookies), an in-memory store instead, with one line in the log.
    static std::unique_ptr<SettingsStore> open(Log& log);

    void set(const std::string& key, std::int32_t value) override;
    void delete_all() override;

    // True when usable settings were already stored when the game started.
    [[nodiscard]] bool existed_at_open() const { return existed_at_open_; }

private:
    explicit LocalStorageSettingsStore(Log& log) : log_(log) {}
    void load();
    void save();

    Log& log_;
    bool existed_at_open_{false};
    bool write_failure_logged_{false};
};

} // namespace pediachir
