#!/bin/sh
# Builds the Debian packages from debian/ (dpkg-buildpackage -us -uc -b, in a copy
# of the tree under a folder of its own) and checks them as Debian would:
# lintian on the .debs and the .changes, blhc on the build log, hardening-check on
# the program and its modules, desktop-file-validate and appstreamcli on what they
# ship; then installs them with apt-get as a player would, plays a headless script
# from PATH, checks that the game reads its assets from the installed folder and
# its fonts through links to fonts-comic-neue, removes and purges them and checks
# that nothing is left; last, builds again in another folder and compares the two
# builds' .debs byte for byte. Installs what it needs (scripts/setup.sh --package);
# needs root (CI runs as root) or password-less sudo.
# Usage: scripts/test-package.sh [WORKDIR]   (default: build-deb/, emptied first)
set -eu
cd "$(dirname "$0")/.."
src=$(pwd)
work="${1:-$src/build-deb}"

# Warnings lintian may give, each with the reason it is no fault of the package:
# - initial-upload-closes-no-bugs: the package is not uploaded to Debian, so there
#   is no bug asking for it (an ITP) for the first changelog entry to close.
ALLOWED_WARNINGS="initial-upload-closes-no-bugs"

fail() {
    echo "FAIL: $*"
    exit 1
}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    # Never wait on a password prompt nobody will answer.
    if ! command -v sudo >/dev/null 2>&1 || ! sudo -n true 2>/dev/null; then
        echo "SKIP: installing the packages needs root or password-less sudo"
        exit 0
    fi
    SUDO="sudo -n"
fi
scripts/setup.sh --package
# A package held by another apt or dpkg run waits for the lock instead of failing.
APT="$SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q"

# --- what a release states, the same everywhere ---------------------------------
version=$(sed -n 's/^project(Brewhaven VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
full=$(dpkg-parsechangelog -SVersion)
[ "${full%-*}" = "$version" ] || fail "debian/changelog's $full is not of version $version"
[ "$full" != "$version" ] || fail "debian/changelog's $full has no Debian revision"
grep -q "<release version=\"$version\"" packaging/metainfo.xml.in || fail "the AppStream metadata has no release $version"
cmake_default() { sed -n "s/^set($1 \"\([^\"]*\)\" CACHE.*/\1/p" CMakeLists.txt; }
homepage=$(cmake_default BREWHAVEN_HOMEPAGE)
bugs=$(cmake_default BREWHAVEN_BUG_TRACKER)
app_id=$(cmake_default BREWHAVEN_APP_ID)
grep -qx "Homepage: $homepage" debian/control || fail "debian/control's Homepage is not $homepage"
grep -qx "Bug-Database: $bugs" debian/upstream/metadata || fail "debian/upstream/metadata does not name $bugs"

# --- built as Debian builds it ------------------------------------------------------
# Each build in a copy of the tree as git knows it (what a source package holds), so
# nothing of a developer's build folders leaks in and the two builds' paths differ.
copy_tree() {
    mkdir -p "$1"
    (
        cd "$src"
        if git rev-parse --git-dir >/dev/null 2>&1; then
            git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$1"
        else
            tar --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$1"
        fi
    )
}
# The changelog's date, as dpkg-buildpackage would take it: the packages' file times.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -STimestamp)
export SOURCE_DATE_EPOCH
build() { # FOLDER: builds there, the packages landing beside the tree
    copy_tree "$1/brewhaven-$version"
    (cd "$1/brewhaven-$version" && dpkg-buildpackage -us -uc -b -Jauto) >"$1/build.log" 2>&1 ||
        { tail -40 "$1/build.log"; fail "dpkg-buildpackage failed (the whole log: $1/build.log)"; }
}
rm -rf "$work"
mkdir -p "$work"
build "$work/first"
cd "$work/first"
debs="brewhaven_${full}_$(dpkg --print-architecture).deb brewhaven-data_${full}_all.deb"
for deb in $debs; do
    [ -f "$deb" ] || fail "dpkg-buildpackage made no $deb"
    echo "package: $deb, $(stat -c %s "$deb") bytes, $(dpkg-deb -f "$deb" Installed-Size) KiB installed"
done
echo "  Depends: $(dpkg-deb -f "brewhaven_${full}_$(dpkg --print-architecture).deb" Depends)"

# --- what Debian's checkers say of it ----------------------------------------------
changes=$(ls ./*.changes)
lintian --pedantic --display-info $debs "$changes" >lintian.txt 2>lintian-errors.txt ||
    [ -s lintian.txt ] || [ ! -s lintian-errors.txt ] || { cat lintian-errors.txt; fail "lintian did not run"; }
bad=""
while read -r level _ tag rest; do
    case "$level" in
    E:) bad="$bad\n  $level $tag $rest" ;;
    W:) case " $ALLOWED_WARNINGS " in *" $tag "*) ;; *) bad="$bad\n  $level $tag $rest" ;; esac ;;
    esac
done <lintian.txt
[ -z "$bad" ] || fail "lintian:$(printf "$bad")"
echo "lintian: no errors, no warnings but the allowed ones; $(grep -c '^[IP]:' lintian.txt || true) notes"

# The source package too: the upstream tarball as scripts/orig-tarball.sh makes it
# (from HEAD here, a release makes it from its tag) with this debian/ beside it.
if git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
    mkdir -p source
    "$src/scripts/orig-tarball.sh" HEAD source >/dev/null
    (cd source && tar -xzf "brewhaven_$version.orig.tar.gz" && cp -r "$src/debian" "brewhaven-$version/" &&
        dpkg-source -b "brewhaven-$version") >source.txt 2>&1 || { cat source.txt; fail "dpkg-source could not build the source package"; }
    lintian --pedantic --display-info "source/brewhaven_$full.dsc" >>lintian.txt 2>&1 || true
    bad=$(grep -E '^(E|W): ' lintian.txt | grep -v -E "^W: [^ ]+: ($(echo $ALLOWED_WARNINGS | tr ' ' '|')) " || true)
    [ -z "$bad" ] || fail "lintian on the source package: $bad"
    echo "source package: brewhaven_$full.dsc, lintian: no errors nor warnings ($(grep -c '^I: brewhaven source' lintian.txt || true) notes)"
fi

# Every compile and link line has Debian's flags (none left out, no -O3). Debian 12's
# compiler makes PIE without being asked, so its flags are not looked for
# (hardening-check sees the PIE below).
blhc --all --ignore-flag -fPIE --ignore-flag -pie build.log >blhc.txt 2>&1 || { cat blhc.txt; fail "blhc: compile lines without Debian's flags"; }
! grep -q -- ' -O3 ' build.log || fail "the package build compiles with -O3"
echo "blhc: every compile and link line has Debian's build flags"

# hardening-check must say yes, save where the tool cannot see the protection:
# a module is not an executable, so PIE does not apply to it; stack clash probes sit
# only in functions with big or variable frames, so a module without one shows
# none; and control-flow protection needs a C library whose start files carry it,
# which Debian 12's do not. For those two, the debug package shows every compile
# unit had the flag.
rm -rf tree dbg
dpkg-deb -x "brewhaven_${full}_$(dpkg --print-architecture).deb" tree
dpkg-deb -x "brewhaven-dbgsym_${full}_$(dpkg --print-architecture).deb" dbg
# The compilers' own lines, one per set of flags (compressed, and shared by dwz).
producers=$(find dbg -name '*.debug' -exec readelf -z -p .debug_str {} + 2>/dev/null |
    grep -o 'GNU C.*' | sort -u)
[ -n "$producers" ] || fail "the debug package names no compile unit"
compiled_with() { ! printf '%s\n' "$producers" | grep -v -q -- "$1"; }
start_files_cet=no
readelf -n "$(gcc -print-file-name=Scrt1.o)" | grep -q 'x86 feature: IBT, SHSTK' && start_files_cet=yes
for elf in tree/usr/games/brewhaven tree/usr/lib/brewhaven/*.so; do
    hardening-check "$elf" >hardening.txt 2>&1 || true
    tail -n +2 hardening.txt | while IFS=: read -r what verdict; do
        verdict=${verdict# }
        case "$what:$verdict" in
        *:yes*) ;;
        *"Position Independent Executable":*"regular shared library (ignored)") ;;
        *"Stack clash protection":unknown*) compiled_with -fstack-clash-protection ||
            fail "$elf: stack clash protection: $verdict" ;;
        *"Control flow integrity":no*) [ "$start_files_cet" = no ] && compiled_with -fcf-protection ||
            fail "$elf: control flow integrity: $verdict" ;;
        *) fail "$elf:$what: $verdict" ;;
        esac
    done || exit 1
done
echo "hardening-check: the program and both modules pass"

apps=tree/usr/share/applications
desktop-file-validate "$apps/$app_id.desktop" || fail "desktop-file-validate refuses the desktop entry"
appstreamcli validate --pedantic --no-net "tree/usr/share/metainfo/$app_id.metainfo.xml" >appstream.txt 2>&1 ||
    { cat appstream.txt; fail "appstreamcli refuses the AppStream metadata"; }
echo "desktop entry and AppStream metadata: valid"

# --- installed as a player installs it ------------------------------------------------
assets=/usr/share/games/brewhaven
moved="$work/assets-aside"
cleanup() {
    # An interrupted check must not leave the installed assets moved away, nor the game.
    if [ -d "$moved" ]; then $SUDO mv "$moved" "$assets"; fi
    $SUDO dpkg --purge brewhaven brewhaven-data >/dev/null 2>&1 || true
}
trap cleanup EXIT
# A copy left by an earlier, interrupted run would make this one test nothing.
$SUDO dpkg --purge brewhaven brewhaven-data >/dev/null 2>&1 || true
chmod 755 "$work" "$work/first"
chmod 644 $debs
# apt-get takes ./NAME.deb as a package file; what it depends on is what the build
# already needed, and fonts-comic-neue, so nothing is fetched.
$APT install $(for d in $debs; do echo "./$d"; done) >apt.txt 2>&1 ||
    { cat apt.txt; fail "apt-get could not install the packages"; }
dpkg -L brewhaven brewhaven-data >files.txt

for f in /usr/games/brewhaven /usr/lib/brewhaven/brewhaven-desktop.so \
    /usr/lib/brewhaven/brewhaven-audio.so "$assets/medium/Coffee.plist" \
    "/usr/share/applications/$app_id.desktop" /usr/share/icons/hicolor/48x48/apps/brewhaven.png \
    /usr/share/icons/hicolor/256x256/apps/brewhaven.png /usr/share/man/man6/brewhaven.6.gz \
    "/usr/share/metainfo/$app_id.metainfo.xml" /usr/share/doc/brewhaven/copyright \
    /usr/share/doc/brewhaven-data/copyright; do
    [ -f "$f" ] || fail "the packages did not install $f"
done
for font in MarkerFelt.ttf DefaultMenuFont.ttf; do
    [ -L "$assets/$font" ] || fail "$assets/$font is not a link to the system's font"
    target=$(readlink -f "$assets/$font")
    dpkg -S "$target" 2>/dev/null | grep -q '^fonts-comic-neue:' || fail "$assets/$font leads to $target, not to fonts-comic-neue"
done
! grep -q '^/usr/bin' files.txt || fail "the packages put files in /usr/bin: $(grep '^/usr/bin' files.txt)"
! grep -q 'contact_sheet.png\|\.copyright$' files.txt || fail "the review sheet or a font's licence copy was installed"

# --- started from PATH, outside the source tree ------------------------------------
# The PATH a Debian login has: /usr/games is on it.
mkdir -p play
chmod 777 play
play() {
    (cd play && env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME="$work/first/play" "$@")
}
said=$(play brewhaven --version) || fail "brewhaven --version failed"
[ "$(printf '%s\n' "$said" | head -1)" = "brewhaven $version" ] || fail "brewhaven --version says \"$said\""
printf '%s\n' "$said" | sed -n 2p | grep -q "MIT" || fail "brewhaven --version names no licence: \"$said\""
echo "from PATH: $(printf '%s\n' "$said" | head -1)"
play sh "$src/debian/tests/play-script" brewhaven "$work/first/play/run" || fail "the installed game did not play its script"

# The installed folder is where the assets come from: without it the game finds none
# (and no copy elsewhere, as in the build folder it was made in).
$SUDO mv "$assets" "$moved"
printf 'start\nwait 1\n' >play/short.txt
if play brewhaven --headless --script short.txt >run.txt 2>&1; then
    fail "the game played with its installed assets moved away"
fi
grep -q "no asset folder in /usr/games/assets nor in /usr/games/../share/games/brewhaven" run.txt ||
    { cat run.txt; fail "the game did not say where it looked for its assets"; }
$SUDO mv "$moved" "$assets"
echo "assets: read from $assets"

# --- removed, then purged: nothing left ----------------------------------------------
$APT remove brewhaven brewhaven-data >apt.txt 2>&1 || { cat apt.txt; fail "apt-get could not remove the packages"; }
while read -r path; do
    # Folders the packages share with others (/usr/share/icons, ...) stay.
    [ -d "$path" ] && [ ! -L "$path" ] && continue
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "removing the packages left $path"
done <files.txt
for dir in "$assets" /usr/lib/brewhaven /usr/share/doc/brewhaven /usr/share/doc/brewhaven-data; do
    [ ! -e "$dir" ] || fail "removing the packages left $dir"
done
# Nothing of the packages is configuration, so a remove already leaves no "rc" state
# behind; the purge must still go through (apt-get knows the packages no longer, so
# dpkg is asked).
echo "after the remove, dpkg says: $(dpkg-query -W -f='${db:Status-Abbrev}' brewhaven brewhaven-data 2>/dev/null || echo nothing)"
$SUDO dpkg --purge brewhaven brewhaven-data >apt.txt 2>&1 || { cat apt.txt; fail "dpkg could not purge the packages"; }
if dpkg -l brewhaven brewhaven-data >dpkg.txt 2>&1; then
    cat dpkg.txt
    fail "dpkg still knows the packages after the purge"
fi
echo "removed and purged: dpkg -l finds neither package"
trap - EXIT

# --- reproducible: a second build, in another folder, gives the same bytes -----------
build "$work/second"
for deb in $debs "brewhaven-dbgsym_${full}_$(dpkg --print-architecture).deb"; do
    cmp -s "$work/first/$deb" "$work/second/$deb" ||
        fail "the two builds' $deb differ ($work/first and $work/second)"
done
echo "reproducible: both builds give the same .debs, byte for byte"
echo "PASS: the packages build hardened and lintian-clean, install, play from PATH, purge to nothing and build reproducibly"
