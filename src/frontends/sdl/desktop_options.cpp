/*
 * Turns the command line into a CommandLine: an action, the options gathered so far and, for
 * Reject, one line of error. The arguments are read once from left to right, and the first faulty
 * one ends the reading. Conflicts between options are judged after the loop, when their order no
 * longer matters. Nothing here touches the disk, so a missing file or folder is found later, by
 * the code that uses it.
 */
#include "desktop_options.hpp"

namespace pediachir {

// Adjacent literals join into one string, and the preprocessor picks which --voice lines go in.
// The parser accepts --voice in both builds.
const char* const desktop_usage =
    "usage : pediachir [--scene NOM] [--settings FICHIER] [--windowed | --fullscreen] [--script FICHIER]\n"
    "                  [--screenshot FICHIER.png] [--assets DOSSIER] [--pack FICHIER]... [--renderer NOM] [--voice]\n"
    "                  [--reduced-motion] [--debug] [--version] [--help]\n"
    "  --scene NOM         ouvre cette scène (par défaut « Accueil », « 0Initialise » au premier lancement)\n"
    "  --settings FICHIER  réglages et scores dans ce fichier (par défaut\n"
    "                      $XDG_STATE_HOME/pediachir/settings.json, ~/.local/state/pediachir/settings.json\n"
    "                      sans XDG_STATE_HOME ; un fichier de ~/.local/share/Salvoria/PediaChir/ y est déplacé)\n"
    "  --windowed          démarre dans une fenêtre (par défaut)\n"
    "  --fullscreen        démarre en plein écran\n"
    "  --script FICHIER    rejoue un script de jeu (wait, press, press-object, press-tag, key, dump)\n"
    "  --screenshot F.png  enregistre l'image après le script (ou après quelques images) puis quitte\n"
    "  --assets DOSSIER    dossier des ressources du jeu\n"
    "  --pack FICHIER      un paquet de contenu (zip) posé sur les données du jeu, après ceux du dossier des paquets\n"
    "                      ($XDG_DATA_HOME/pediachir/packs/, ~/.local/share/pediachir/packs/ sans XDG_DATA_HOME) ;\n"
    "                      un paquet en faute est refusé entier, une ligne par faute, et le jeu ne démarre pas\n"
#ifdef PEDIACHIR_SPEECHD
    "  --voice             lit à voix haute, par speech-dispatcher, ce qu'un lecteur d'écran dirait\n"
#else
    "  --voice             lecture à voix haute : indisponible, ce programme a été construit sans\n"
    "                      speech-dispatcher (libspeechd-dev)\n"
#endif
    "  --reduced-motion    moins de mouvement : le bouton de la question suivante reste surligné au lieu de clignoter\n"
    "  --renderer NOM      le rendu : opengl, opengles2 ou software ; par défaut OpenGL sur une carte\n"
    "                      graphique, le rendu logiciel de SDL (software) là où OpenGL dessine sur le\n"
    "                      processeur (llvmpipe, softpipe : machines virtuelles, clients légers) ou manque\n"
    "  --debug             écrit aussi sur la sortie d'erreur les lignes qui suivent le jeu (appuis, verdicts)\n";

CommandLine parse_command_line(std::span<const std::string_view> args) {
    CommandLine result;
    // Works on the outer result and returns a copy of it, so a rejected line still carries the
    // options read before the fault.
    auto reject = [&](std::string why) {
        result.action = CommandLine::Action::Reject;
        result.error = std::move(why);
        return result;
    };
    // The display mode alone cannot reveal a conflict: it keeps the last wish, and Windowed is
    // also its default.
    bool windowed_asked = false, fullscreen_asked = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Keep this list in step with the chain below: a name added here alone would fall to its
        // last branch and set the assets folder.
        const bool takes_value = arg == "--scene" || arg == "--settings" || arg == "--script" ||
                                 arg == "--screenshot" || arg == "--assets" || arg == "--pack" ||
                                 arg == "--renderer";
        if (takes_value) {
            // With "--scene" as the last argument, i + 1 equals the size and the line is rejected.
            // A value that looks like an option is accepted: "--scene --debug" asks for a scene
            // named "--debug".
            if (i + 1 >= args.size() || args[i + 1].empty())
                return reject("l'option " + std::string(arg) + " demande une valeur");
            // Moving i forward keeps the loop from reading the value as an option of its own. When
            // an option is repeated the last value wins, except for --pack, which adds to the list
            // in order.
            const std::string value(args[++i]);
            if (arg == "--scene") result.options.scene = value;
            else if (arg == "--settings") result.options.settings_file = value;
            else if (arg == "--script") result.options.script = value;
            else if (arg == "--screenshot") result.options.screenshot = value;
            else if (arg == "--pack") result.options.packs.emplace_back(value);
            else if (arg == "--renderer") result.options.renderer = value;
            else result.options.assets = value;
        } else if (arg == "--windowed") {
            windowed_asked = true;
            result.options.display_mode = DisplayMode::Windowed;
        } else if (arg == "--fullscreen") {
            fullscreen_asked = true;
            result.options.display_mode = DisplayMode::Fullscreen;
        } else if (arg == "--debug") {
            result.options.debug = true;
        } else if (arg == "--voice") {
            result.options.read_aloud = ReadAloudMode::On;
        } else if (arg == "--reduced-motion") {
            result.options.motion = MotionWish::Reduced;
        } else if (arg == "--help" || arg == "-h") {
            result.action = CommandLine::Action::ShowHelp;
        } else if (arg == "--version") {
            // Help wins over version in either order: --help overwrites the action, while
            // --version changes it only if it is still Run.
            if (result.action == CommandLine::Action::Run) result.action = CommandLine::Action::ShowVersion;
        } else {
            // Rejects even after --help, so "--help --foo" prints the error and not the usage.
            return reject("option inconnue « " + std::string(arg) + " » (voir --help)");
        }
    }
    if (windowed_asked && fullscreen_asked) return reject("--windowed et --fullscreen s'excluent");
    return result;
}

} // namespace pediachir
