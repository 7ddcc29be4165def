#!/bin/sh
# Builds the Debian package as the README says (the "package" preset: Release, under
# /usr) and checks it as Debian would: lintian, desktop-file-validate and appstreamcli
# on what it ships; then installs it with apt-get as a player would, starts
# `brewhaven --version` and a headless script from PATH, checks that the game reads
# its assets from the installed folder, removes the package and checks that nothing
# is left. Needs root (CI runs as root) or password-less sudo; every library the
# package depends on is one the build itself needed, so apt-get has nothing to fetch.
# Builds in build-package/, the preset's folder.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=build-package

# Warnings lintian may give, each with the reason it is no fault of the package:
# - opentype-font-wrong-filename: the game looks its two fonts up by the names its
#   design gives them (MarkerFelt.ttf, DefaultMenuFont.ttf); both hold Comic Neue's
#   OpenType outlines, which FreeType reads whatever the extension.
# - maintscript-calls-ldconfig: CPack adds an ldconfig call for any shared object under
#   /usr/lib, and the game's two modules in /usr/lib/brewhaven are such objects; they
#   are opened by path, never through the linker's cache, so the call is only idle.
ALLOWED_WARNINGS="opentype-font-wrong-filename maintscript-calls-ldconfig"

fail() {
    echo "FAIL: $*"
    exit 1
}
for tool in lintian desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/setup.sh installs it)"
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    # Never wait on a password prompt nobody will answer.
    if ! command -v sudo >/dev/null 2>&1 || ! sudo -n true 2>/dev/null; then
        echo "SKIP: installing the package needs root or password-less sudo"
        exit 0
    fi
    SUDO="sudo -n"
fi
# A package held by another apt or dpkg run waits for the lock instead of failing.
APT="$SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q"

# The package holds the program only: the preset builds what is installed, and
# installing does not wait for the tests to build.
cmake --preset package >/dev/null
cmake --build --preset package -j4
rm -f "$BUILD_DIR"/brewhaven_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
deb=$(ls "$BUILD_DIR"/brewhaven_*.deb)
echo "package: $deb"
dpkg-deb --info "$deb" | sed -n 's/^ *\(Depends\|Version\|Installed-Size\|Section\):/  \1:/p'

work=$(mktemp -d)
installed=""
assets=/usr/share/games/brewhaven
cleanup() {
    # An interrupted check must not leave the installed assets moved away.
    [ -d "$work/assets-aside" ] && $SUDO mv "$work/assets-aside" "$assets"
    [ -n "$installed" ] && $APT remove brewhaven >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

# The project's version, everywhere the package states it.
v=$(dpkg-deb -f "$deb" Version)
head -1 packaging/changelog | grep -q "^brewhaven ($v)" || fail "packaging/changelog's last entry is not $v"
grep -q "<release version=\"$v\"" packaging/*.metainfo.xml || fail "the AppStream metadata has no release $v"
grep -q "^\.TH BREWHAVEN 6 .*\"brewhaven $v\"" packaging/brewhaven.6 || fail "the manual page is not of brewhaven $v"

# --- what Debian's checkers say of it ----------------------------------------------
lintian "$deb" >"$work/lintian.txt" 2>"$work/lintian-errors.txt" ||
    [ -s "$work/lintian.txt" ] || { cat "$work/lintian-errors.txt"; fail "lintian did not run"; }
bad=""
while read -r level _ tag rest; do
    case "$level" in
    E:) bad="$bad\n  $level $tag $rest" ;;
    W:) case " $ALLOWED_WARNINGS " in *" $tag "*) ;; *) bad="$bad\n  $level $tag $rest" ;; esac ;;
    esac
done <"$work/lintian.txt"
[ -z "$bad" ] || fail "lintian:$(printf "$bad")"
echo "lintian: no errors, and no warnings but the allowed ones"
desktop-file-validate packaging/brewhaven.desktop || fail "desktop-file-validate refuses the desktop entry"
appstreamcli validate --no-net packaging/*.metainfo.xml >"$work/appstream.txt" 2>&1 ||
    { cat "$work/appstream.txt"; fail "appstreamcli refuses the AppStream metadata"; }
echo "desktop entry and AppStream metadata: valid"

# --- installed as a player installs it ------------------------------------------------
# A copy left by an earlier, interrupted run would make this one test nothing.
if dpkg-query -W -f='${Status}' brewhaven 2>/dev/null | grep -q "install ok installed"; then
    $APT remove brewhaven >/dev/null
fi
cp "$deb" "$work/"
chmod 755 "$work"
chmod 644 "$work"/*.deb
# apt-get takes ./NAME.deb as a package file; what it depends on is what the build
# already needed, so nothing is fetched.
(cd "$work" && $APT install ./"$(basename "$deb")") >"$work/apt.txt" 2>&1 ||
    { cat "$work/apt.txt"; fail "apt-get could not install the package"; }
installed=yes
dpkg -L brewhaven >"$work/files.txt"

for f in /usr/games/brewhaven /usr/lib/brewhaven/brewhaven-desktop.so \
    /usr/lib/brewhaven/brewhaven-audio.so "$assets/DefaultMenuFont.ttf" "$assets/medium/Coffee.plist" \
    /usr/share/applications/brewhaven.desktop /usr/share/icons/hicolor/48x48/apps/brewhaven.png \
    /usr/share/icons/hicolor/256x256/apps/brewhaven.png /usr/share/man/man6/brewhaven.6.gz \
    /usr/share/metainfo/example.brewhaven.Brewhaven.metainfo.xml \
    /usr/share/doc/brewhaven/copyright /usr/share/doc/brewhaven/changelog.gz; do
    [ -f "$f" ] || fail "the package did not install $f"
done
! grep -q '^/usr/bin' "$work/files.txt" || fail "the package puts files in /usr/bin: $(grep '^/usr/bin' "$work/files.txt")"
! grep -q 'contact_sheet.png' "$work/files.txt" || fail "the review sheet was installed"
[ "$(grep -c '/DefaultMenuFont.ttf$' "$work/files.txt")" = 1 ] || fail "the assets are installed more than once"
desktop-file-validate /usr/share/applications/brewhaven.desktop || fail "the installed desktop entry is refused"

# --- started from PATH, outside the source tree ------------------------------------
# The PATH a Debian login has: /usr/games is on it.
play() {
    (cd "$work" && env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME="$work" brewhaven "$@")
}
version=$(play --version) || fail "brewhaven --version failed"
[ "$version" = "brewhaven $(dpkg-query -W -f='${Version}' brewhaven)" ] ||
    fail "brewhaven --version says \"$version\""
echo "from PATH: $version"

printf 'set bool app_installed true\nstart\nwait 8\ntap 240 239\nwait 1\n' >"$work/script.txt"
play --headless --script script.txt --trace trace.jsonl >"$work/run.txt" 2>&1 ||
    { cat "$work/run.txt"; fail "the installed game did not run its script"; }
for scene in SplashScreen MainMenuScreen DifficultySelect; do
    grep -q "\"ev\":\"scene\",\"name\":\"$scene\"" "$work/trace.jsonl" ||
        fail "the installed game never showed $scene"
done
! grep -q "missing" "$work/trace.jsonl" || { grep "missing" "$work/trace.jsonl"; fail "the installed game misses assets"; }

# The installed folder is where the assets come from: without it the game finds none
# (and no copy elsewhere, as in the build folder it was made in).
$SUDO mv "$assets" "$work/assets-aside"
if play --headless --script script.txt >"$work/run.txt" 2>&1; then
    fail "the game played with its installed assets moved away"
fi
grep -q "no asset folder in /usr/games/assets nor in /usr/games/../share/games/brewhaven" "$work/run.txt" ||
    { cat "$work/run.txt"; fail "the game did not say where it looked for its assets"; }
$SUDO mv "$work/assets-aside" "$assets"
echo "assets: read from $assets"

# --- removed, nothing left ----------------------------------------------------------
$APT remove brewhaven >"$work/apt.txt" 2>&1 || { cat "$work/apt.txt"; fail "apt-get could not remove the package"; }
installed=""
while read -r path; do
    # Folders the package shares with others (/usr/share/icons, ...) stay.
    [ -d "$path" ] && [ ! -L "$path" ] && continue
    [ ! -e "$path" ] || fail "removing the package left $path"
done <"$work/files.txt"
for dir in "$assets" /usr/lib/brewhaven /usr/share/doc/brewhaven; do
    [ ! -e "$dir" ] || fail "removing the package left $dir"
done
echo "PASS: $(basename "$deb") passes lintian, installs, plays from PATH and removes cleanly"
