#include "local_storage_settings_store.hpp"

#include "browser.hpp"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

namespace pediachir {

namespace {

constexpr const char* storage_name = "stockage local « pediachir.settings »";

// A stored text read: the integers it holds and, in French, what did not
// read (a key that holds no 32-bit integer is skipped, the rest still counts).
struct StoredText {
    std::map<std::string, std::int32_t> values;
    std::vector<std::string> problems;
    bool is_object{false};
};

StoredText read_stored_text(const std::string& text) {
    StoredText read;
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        read.problems.emplace_back("texte JSON illisible");
        return read;
    }
    if (!doc.is_object()) {
        read.problems.emplace_back("objet JSON attendu");
        return read;
    }
    read.is_object = true;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_number_integer()) {
            read.problems.push_back("clé « " + key + " » : entier attendu");
            continue;
        }
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
            read.problems.push_back("clé « " + key + " » : entier hors des 32 bits");
            continue;
        }
        read.values[key] = static_cast<std::int32_t>(n);
    }
    return read;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : " ; ") + part;
    return out;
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

// What reads is taken, and the game opens as usual: an unreadable text is
// never answered by the reset scene. The page merges each change into the
// stored object, so that the keys that did not read stay there as they are;
// a copy of the whole text is kept aside all the same.
void LocalStorageSettingsStore::load() {
    const auto text = browser::storage_read();
    if (!text) return;
    existed_at_open_ = true;
    if (text->size() > settings_file_limit) {
        const bool kept = browser::storage_keep_aside(*text);
        log_.write("Réglages : " + std::string(storage_name) + " trop grand (" + std::to_string(text->size()) + " octets)" +
                   (kept ? ", copié sous « pediachir.settings.corrupt »" : "") + " ; il n'est pas lu");
        return;
    }
    StoredText read = read_stored_text(*text);
    values_ = std::move(read.values);
    if (read.problems.empty()) return;
    const bool kept = browser::storage_keep_aside(*text);
    log_.write("Réglages : " + std::string(storage_name) + (read.is_object ? " en partie illisible (" : " illisible (") +
               joined(read.problems) + ")" +
               (kept ? ", copié sous « pediachir.settings.corrupt »" : "") +
               (read.is_object ? " ; le reste est lu, l'illisible reste tel quel" : " ; réglages repartis de zéro"));
}

void LocalStorageSettingsStore::reload() {
    const auto text = browser::storage_read();
    if (!text) return;
    if (StoredText read = read_stored_text(*text); read.is_object) values_ = std::move(read.values);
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
