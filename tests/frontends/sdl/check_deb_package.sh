#!/bin/sh
# The Debian package of the desktop game: builds it with cpack from the build
# folder, checks its name, its fields and that this machine's packages satisfy
# its dependencies, unpacks it into a folder of its own (nothing is installed
# on the machine), checks the program's hardening and starts the unpacked
# program under a virtual display, where its screenshot must show the home
# screen; lintian finds nothing wrong with it, and a broken sheet makes no package.
# A content pack given to cpack is inside the package; a bad one makes none.
#   check_deb_package.sh CPACK BUILD_DIR VERSION CHECK_SCREENSHOT SETTLE_SCRIPT WORK_DIR
set -eu
cpack=$1 build=$2 version=$3 check_screenshot=$4 settle=$5 work=$6

rm -rf "$work"
mkdir -p "$work/home"
fail() { echo "check_deb_package: $*"; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.txt" 2>&1 || {
    cat "$work/cpack.txt"; fail "cpack failed"; }
deb="$work/packages/pediachir_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/packages"; fail "no $deb"; }

[ "$(dpkg-deb -f "$deb" Package)" = pediachir ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version: $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "Architecture: $(dpkg-deb -f "$deb" Architecture)"

# Each dependency, "name (op version)" with alternatives after "|", must be
# met by a package of this machine, and the SDL2 runtime libraries must be among them.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0; do
    echo "$depends" | grep -Eq "(^|, )$lib( |,|$)" || fail "Depends lacks $lib: $depends"
done
echo "$depends" | tr ',' '\n' | while read -r group; do
    [ -n "$group" ] || continue
    met=no
    for alternative in $(echo "$group" | tr -d ' ' | tr '|' ' '); do
        name=${alternative%%(*}
        installed=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null || true)
        [ -n "$installed" ] || continue
        case "$alternative" in
            *\(*) constraint=${alternative#*(}; constraint=${constraint%)}
                  op=$(echo "$constraint" | sed 's/^\([<>=]*\).*/\1/'); wanted=${constraint#"$op"}
                  case "$op" in '>=') op=ge ;; '<=') op=le ;; '>>') op=gt ;; '<<') op=lt ;; '=') op=eq ;; esac
                  dpkg --compare-versions "$installed" "$op" "$wanted" && met=yes ;;
            *) met=yes ;;
        esac
    done
    [ "$met" = yes ] || fail "dependency « $group » not met on this machine"
done

# What an administrator's checker says of the package: no error, no warning.
command -v lintian >/dev/null 2>&1 || fail "lintian not found (tools/install-deps.sh tests)"
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || { cat "$work/lintian.txt"; fail "lintian complains"; }

dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/pediachir usr/share/applications/pediachir.desktop \
            usr/share/icons/hicolor/scalable/apps/pediachir.svg usr/share/pediachir/assets/scenes/Accueil.json \
            usr/share/pediachir/assets/sounds/Bravo.wav usr/share/man/man1/pediachir.1.gz \
            usr/share/doc/pediachir/copyright usr/share/doc/pediachir/changelog.gz; do
    [ -s "$work/root/$file" ] || fail "the package lacks /$file"
done
# Built as Debian builds its packages: stack protector, _FORTIFY_SOURCE,
# read-only relocations bound at start, position-independent.
command -v hardening-check >/dev/null || fail "hardening-check missing (Debian package devscripts: tools/install-deps.sh tests)"
# Control-flow protection is left out: it needs every object of the program
# marked, the C runtime's start files too, and Debian 12's are not (its
# dpkg-buildflags does not ask for it either).
hardening-check --nocfprotection "$work/root/usr/bin/pediachir" >"$work/hardening.txt" 2>&1 || {
    cat "$work/hardening.txt"; fail "the program is not hardened"; }
# Andika is Debian's, linked to, not copied; the copyright names it and its licence.
echo "$depends" | grep -Eq "(^|, )fonts-sil-andika( |,|$)" || fail "Depends lacks fonts-sil-andika: $depends"
for font in Andika-Regular.ttf Andika-Bold.ttf; do
    link="$work/root/usr/share/pediachir/assets/fonts/$font"
    [ -L "$link" ] || fail "/usr/share/pediachir/assets/fonts/$font is not a link to fonts-sil-andika's"
    [ "$(realpath -m "/usr/share/pediachir/assets/fonts/$(readlink "$link")")" = "/usr/share/fonts/truetype/andika/$font" ] ||
        fail "/usr/share/pediachir/assets/fonts/$font points at $(readlink "$link")"
done
grep -q '^License: OFL-1.1' "$work/root/usr/share/doc/pediachir/copyright" || fail "the copyright does not give Andika's licence"
[ "$(gzip -dc "$work/root/usr/share/doc/pediachir/changelog.gz" | head -1 | cut -d' ' -f2)" = "($version)" ] ||
    fail "the changelog's first entry is not version $version"
# Unpacked, the fonts' links reach the folder that fonts-sil-andika installs, as on an installed machine.
mkdir -p "$work/root/usr/share/fonts/truetype"
ln -s /usr/share/fonts/truetype/andika "$work/root/usr/share/fonts/truetype/andika"
grep -qx 'Exec=pediachir' "$work/root/usr/share/applications/pediachir.desktop" || fail "the desktop entry does not start pediachir"
grep -qx 'Icon=pediachir' "$work/root/usr/share/applications/pediachir.desktop" || fail "the desktop entry has not the game's icon"

# The home screen's subtitle: world centre (0, 228), 760 × 34.
HOME="$work/home" "$check_screenshot" "$work/root/usr/bin/pediachir" Accueil "$settle" "$work/screenshot" 303 139 760 34

# A broken sheet makes no package: cpack stops with the content check's own line.
cp -R "$build/assets" "$work/broken"
sed -i '0,/"coché"/s//"coche"/' "$work/broken/pathologies/Appendicectomie.json"
line=$("$build/src/pediachir-sim" --check-content --assets "$work/broken" | grep -m1 'Appendicectomie.json' || true)
[ -n "$line" ] || fail "the content check does not see the broken sheet"
if "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/refused" -D CPACK_PEDIACHIR_CONTENT="$work/broken" \
        >"$work/refused.txt" 2>&1; then
    fail "cpack made a package of a broken sheet"
fi
grep -qF "$line" "$work/refused.txt" || { cat "$work/refused.txt"; fail "cpack's refusal does not show « $line »"; }
! ls "$work/refused/"*.deb >/dev/null 2>&1 || fail "a package was left from the broken sheet"

# A pack that adds a condition (the fixture's, under another name): its files
# are installed with the game's assets. A pack with a script makes no package.
fixture=$(dirname "$0")/../../fixtures/condition/assets
python3 "$(dirname "$0")/make_sample_packs.py" "$fixture" "$work/ajout.zip" "$work/mauvais.zip"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/with-pack" -D "CPACK_PEDIACHIR_PACKS=$work/ajout.zip" \
    >"$work/with-pack.txt" 2>&1 || { cat "$work/with-pack.txt"; fail "cpack failed with a good pack"; }
packed=$(dpkg-deb -c "$work/with-pack/pediachir_${version}_amd64.deb")
for file in pathologies/TorsionOvaire.json scenes/TorsionOvaireAccueil.json texts/TorsionOvaire.json \
            sprites/Résumer/TorsionOvaire-Résumer.svg; do
    echo "$packed" | grep -q " \./usr/share/pediachir/assets/$file\$" || fail "the package with the pack lacks assets/$file"
done
! echo "$packed" | grep -q 'pack\.json' || fail "the pack's manifest was installed"
if "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/bad-pack" -D "CPACK_PEDIACHIR_PACKS=$work/mauvais.zip" \
        >"$work/bad-pack.txt" 2>&1; then
    fail "cpack made a package with a bad pack"
fi
grep -qF "$work/mauvais.zip : assets/scenes/jeu.js : fichier « .js » refusé" "$work/bad-pack.txt" || {
    cat "$work/bad-pack.txt"; fail "cpack's refusal does not name the bad pack's entry"; }
! ls "$work/bad-pack/"*.deb >/dev/null 2>&1 || fail "a package was left from the bad pack"

echo "$deb: $(dpkg-deb -f "$deb" Installed-Size) KiB installed; Depends: $depends"
