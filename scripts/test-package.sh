#!/bin/sh
# Builds the Debian package with CPack, installs it with apt-get as a player would,
# plays a short headless script with the installed game, then removes the package.
# Needs root (CI runs as root) or sudo; every library the package depends on is one
# the build itself needed, so apt-get has nothing to fetch.
# Usage: scripts/test-package.sh [BUILD_DIR]   (default: build-package)
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build-package}"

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

# The package holds the program only: installing must not wait for the tests to build.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$BUILD_DIR" -j4 --target brewhaven icons
rm -f "$BUILD_DIR"/brewhaven_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
deb=$(ls "$BUILD_DIR"/brewhaven_*.deb)
echo "package: $deb"
dpkg-deb --info "$deb" | sed -n 's/^ *\(Depends\|Version\|Installed-Size\):/  \1:/p'

work=$(mktemp -d)
installed=""
cleanup() {
    [ -n "$installed" ] && $APT remove brewhaven >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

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

for f in /usr/bin/brewhaven /usr/share/brewhaven/DefaultMenuFont.ttf \
    /usr/share/brewhaven/medium/Coffee.plist /usr/share/applications/brewhaven.desktop \
    /usr/share/icons/hicolor/48x48/apps/brewhaven.png /usr/share/icons/hicolor/256x256/apps/brewhaven.png; do
    [ -f "$f" ] || fail "the package did not install $f"
done
[ ! -e /usr/share/brewhaven/contact_sheet.png ] || fail "the review sheet was installed"

# The installed game, from outside the source tree, finds its own assets.
printf 'set bool app_installed true\nstart\nwait 8\ntap 240 239\nwait 1\n' >"$work/script.txt"
(cd "$work" && env -i PATH=/usr/bin:/bin HOME="$work" brewhaven --headless \
    --script script.txt --trace trace.jsonl) >"$work/run.txt" 2>&1 ||
    { cat "$work/run.txt"; fail "the installed game did not run its script"; }
for scene in SplashScreen MainMenuScreen DifficultySelect; do
    grep -q "\"ev\":\"scene\",\"name\":\"$scene\"" "$work/trace.jsonl" ||
        fail "the installed game never showed $scene"
done
! grep -q "missing" "$work/trace.jsonl" || { grep "missing" "$work/trace.jsonl"; fail "the installed game misses assets"; }

$APT remove brewhaven >"$work/apt.txt" 2>&1 || { cat "$work/apt.txt"; fail "apt-get could not remove the package"; }
installed=""
[ ! -e /usr/bin/brewhaven ] || fail "removing the package left /usr/bin/brewhaven"
[ ! -e /usr/share/brewhaven ] || fail "removing the package left /usr/share/brewhaven"
echo "PASS: $(basename "$deb") installs, plays a script and removes cleanly"
