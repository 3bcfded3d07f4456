#include "local_storage_settings_store.hpp"

#include "browser.hpp"

#include <nlohmann/json.hpp>

#include <limits>
#include <variant>

namespace pediachir {

namespace {

constexpr const char* storage_name = "stockage local « pediachir.settings »";

// The integers of a stored text, or why it cannot be used.
std::variant<std::map<std::string, std::int32_t>, std::string> parse_settings(const std::string& text) {
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return std::string("texte JSON illisible");
    if (!doc.is_object()) return std::string("objet JSON attendu");
    std::map<std::string, std::int32_t> values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_number_integer()) return "clé « " + key + " » : entier attendu";
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            return "clé « " + key + " » : entier hors des 32 bits";
        values[key] = static_cast<std::int32_t>(n);
    }
    return values;
}

} // namespace

std::unique_ptr<SettingsStore> LocalStorageSettingsStore::open(Log& log) {
    if (browser::storage_state() == browser::Storage::Refused) {
        log.write("Réglages : le navigateur refuse le " + std::string(storage_name) +
                  " ; scores et volume ne seront gardés que jusqu'à la fermeture de la page");
        return std::make_unique<MemorySettingsStore>();
    }
    std::unique_ptr<LocalStorageSettingsStore> store(new LocalStorageSettingsStore(log));
    store->load();
    return store;
}

void LocalStorageSettingsStore::load() {
    const auto text = browser::storage_read();
    if (!text) return;
    existed_at_open_ = true;
    auto parsed = parse_settings(*text);
    if (auto* values = std::get_if<std::map<std::string, std::int32_t>>(&parsed)) {
        values_ = std::move(*values);
        return;
    }
    const bool kept = browser::storage_keep_aside(*text);
    log_.write("Réglages : " + std::string(storage_name) + " inutilisable (" + std::get<std::string>(parsed) + ")" +
               (kept ? ", mis de côté sous « pediachir.settings.corrupt »" : "") + " ; réglages repartis de zéro");
}

void LocalStorageSettingsStore::reload() {
    const auto text = browser::storage_read();
    if (!text) return;
    auto parsed = parse_settings(*text);
    if (auto* values = std::get_if<std::map<std::string, std::int32_t>>(&parsed)) values_ = std::move(*values);
}

void LocalStorageSettingsStore::saved(bool kept) {
    if (kept || write_failure_logged_) return;
    write_failure_logged_ = true;
    log_.write("Réglages : écriture refusée dans le " + std::string(storage_name) +
               " ; les changements restent en mémoire, la page réessaie");
}

void LocalStorageSettingsStore::set(const std::string& key, std::int32_t value) {
    MemorySettingsStore::set(key, value);
    saved(browser::storage_set(key, value));
}

void LocalStorageSettingsStore::delete_all() {
    MemorySettingsStore::delete_all();
    saved(browser::storage_delete_all());
}

} // namespace pediachir
