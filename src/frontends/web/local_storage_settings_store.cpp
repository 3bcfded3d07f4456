#include "local_storage_settings_store.hpp"

#include "browser.hpp"

#include <nlohmann/json.hpp>


namespace pediachir {

namespace {

constexpr const char* storage_name = "stockage local « pediachir.settings »";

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

// The same reader as the desktop's file: one wrongly typed value costs its
// own key only, and the stored text is kept aside before it is rewritten.
void LocalStorageSettingsStore::load() {
    const auto text = browser::storage_read();
    if (!text) return;
    if (text->size() > settings_file_limit) {
        const bool kept = browser::storage_keep_aside(*text);
        log_.write("Réglages : " + std::string(storage_name) + " trop grand (" + std::to_string(text->size()) +
                   " octets)" + (kept ? ", mis de côté sous « pediachir.settings.corrupt »" : "") +
                   " ; réglages repartis de zéro");
        return;
    }
    ParsedSettings parsed = parse_settings(*text);
    if (!parsed.problem.empty()) {
        const bool kept = browser::storage_keep_aside(*text);
        log_.write("Réglages : " + std::string(storage_name) + " inutilisable (" + parsed.problem + ")" +
                   (kept ? ", mis de côté sous « pediachir.settings.corrupt »" : "") + " ; réglages repartis de zéro");
        return;
    }
    values_ = std::move(parsed.values);
    // A text whose every key was set aside starts the game as a first visit.
    existed_at_open_ = parsed.rejected.empty() || !values_.empty();
    if (parsed.rejected.empty()) return;
    const bool kept = browser::storage_keep_aside(*text);
    for (const RejectedSetting& rejected : parsed.rejected) {
        log_.write("Réglages : " + std::string(storage_name) + " ligne " + std::to_string(rejected.line) + " : " +
                   rejected.reason + " ; cette clé seule est mise de côté" +
                   (kept ? " (le texte d'origine est gardé sous « pediachir.settings.corrupt »)" : "") +
                   ", les autres réglages sont lus");
    }
    if (kept) save();
}

void LocalStorageSettingsStore::save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    if (browser::storage_write(doc.dump()) || write_failure_logged_) return;
    write_failure_logged_ = true;
    log_.write("Réglages : écriture refusée dans le " + std::string(storage_name) +
               " ; les changements restent en mémoire");
}

void LocalStorageSettingsStore::set(const std::string& key, std::int32_t value) {
    MemorySettingsStore::set(key, value);
    save();
}

void LocalStorageSettingsStore::delete_all() {
    MemorySettingsStore::delete_all();
    save();
}

} // namespace pediachir
