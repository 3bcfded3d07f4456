#pragma once

#include "engine/log.hpp"
#include "engine/settings_store.hpp"

#include <memory>

namespace pediachir {

// The settings as one JSON object of integers that the page keeps (local
// storage "pediachir.settings", or a learning platform): each change goes to
// the page as it is made, and the page merges it into what is stored now.
class LocalStorageSettingsStore final : public MemorySettingsStore {
public:
    // Where the browser refuses local storage (private modes, blocked
    // cookies), an in-memory store instead, with one line in the log.
    static std::unique_ptr<SettingsStore> open(Log& log);

    void set(const std::string& key, std::int32_t value) override;
    void delete_all() override;

    // True when settings were already stored when the game started, even
    // unreadable ones: those are kept aside, and the reset scene is never
    // the answer to them.
    [[nodiscard]] bool existed_at_open() const { return existed_at_open_; }
    // Takes the page's settings again, as another tab changed them.
    void reload();

private:
    explicit LocalStorageSettingsStore(Log& log) : log_(log) {}
    void load();
    void saved(bool kept);

    Log& log_;
    bool existed_at_open_{false};
    bool write_failure_logged_{false};
};

} // namespace pediachir
