#!/usr/bin/env bash
# Installs the package as on a Debian 12 machine that has never built the project: in a folder
# bootstrapped from Debian's archive, with apt-get install ./tarvelus_*.deb. Then starts the
# program there as an ordinary user, by the command of its menu entry, on an X server of its
# own, and removes the package again, listing what is left of it.
#   scripts/check-install.sh DEB [FOLDER]
# FOLDER (default /var/tmp/tarvelus-install) keeps a bootstrapped copy for the next run.
# Needs root, debootstrap, Xvfb and xwininfo.
set -euo pipefail
# The system's folders are mounted into the bootstrapped one in a mount namespace of the
# check's own: nothing shows on the machine's own folders, and the mounts end with the check
# even when it is killed, so the next run's rm -rf cannot reach through them.
if [[ -z ${TARVELUS_CHECK_NAMESPACE:-} ]]; then
    exec env TARVELUS_CHECK_NAMESPACE=1 unshare --mount --propagation private "$0" "$@"
fi
here=$(dirname "$(realpath "$0")")
source "$here/xvfb.sh"

deb=$(realpath "$1")
folder=${2:-/var/tmp/tarvelus-install}
base=$folder/base
root=$folder/root
mkdir -p "$folder"

if [[ ! -f $base/etc/debian_version ]]; then
    echo "== Bootstrapping Debian 12 (minbase) into $base"
    debootstrap --variant=minbase bookworm "$base" http://deb.debian.org/debian >"$folder/debootstrap.log"
fi
echo "== A fresh copy of $base"
rm -rf "$root"
cp -a "$base" "$root"

trap '[[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
# The mounts go with the check's namespace.
bind() {
    mkdir -p "$root$2"
    mount "${@:3}" "$1" "$root$2"
}
bind proc /proc -t proc
bind /sys /sys --bind
bind /dev /dev --bind
bind /dev/pts /dev/pts --bind
bind tmpfs /dev/shm -t tmpfs -o mode=1777
bind /tmp/.X11-unix /tmp/.X11-unix --bind
in_root() { chroot "$root" "$@"; }

# The files of the system, to compare with after removal; what changes by itself is left out.
snapshot() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp \
        -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/cache -o -path ./var/log \
        -o -path ./home -o -path ./root -o -path ./run \) -prune -o -print | sort)
}
in_root useradd --create-home pupil
snapshot >"$folder/before.txt"

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
DEBIAN_FRONTEND=noninteractive in_root apt-get install -y --no-install-recommends \
    "./tmp/$(basename "$deb")" >"$folder/install.log"
grep "newly installed" "$folder/install.log"
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' tarvelus
in_root dpkg -L tarvelus >"$folder/files.txt"

entry=$(grep -l '^Exec=tarvelus' "$root"/usr/share/applications/*.desktop)
command=$(sed -n 's/^Exec=//p' "$entry")
as_pupil() {
    chroot --userspec=pupil:pupil "$root" env -i HOME=/home/pupil PATH=/usr/bin:/bin \
        LANG=C.UTF-8 "$@"
}
echo "== Starting '$command' from $(basename "$entry") as an ordinary user"
start_xvfb "$folder"
display=$xvfb_display
as_pupil DISPLAY="$display" sh -c "exec $command" >"$folder/program.log" 2>&1 &
program=$!
shown=
for ((n = 0; n < 600; ++n)); do
    if DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q '"Tarveluste küsimustik"'; then
        shown=yes
        break
    fi
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
if [[ $shown != yes ]]; then
    echo "FAIL: no window \"Tarveluste küsimustik\" appeared; $folder/program.log:" >&2
    cat "$folder/program.log" >&2
    exit 1
fi
sleep 3 # the splash's second, then the main window
window=$(DISPLAY=$display xwininfo -root -tree | grep '"Tarveluste küsimustik"' || true)
echo "$window"
# The desktop matches the window to its menu entry and icon by the window's class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
grep -qF "(\"$wm_class\" \"$wm_class\")" <<<"$window" || {
    echo "FAIL: the window's class is not StartupWMClass=$wm_class" >&2
    exit 1
}
if command -v xwd >/dev/null && command -v convert >/dev/null; then
    DISPLAY=$display xwd -root -silent | convert xwd:- "$folder/screen.png" &&
        echo "screen: $folder/screen.png"
fi
alive=no
kill -0 "$program" 2>/dev/null && alive=yes
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
pkill -u "$(in_root id -u pupil)" 2>/dev/null || true
[[ $alive == yes ]] || {
    echo "FAIL: the program's window did not stay on screen; $folder/program.log:" >&2
    cat "$folder/program.log" >&2
    exit 1
}
echo "The window was shown and the program ran until stopped."

echo "== The report command with PDFs, as the counsellor runs it"
in_root install -d -o pupil -g pupil /home/pupil/9b
for name in mari jaan; do
    in_root install -o pupil -g pupil /dev/stdin "/home/pupil/9b/$name.txt" \
        <"$here/../tests/packaging/mari.txt"
done
as_pupil tarvelus-report --csv - --out /home/pupil/9b-tulemused --pdf /home/pupil/9b
(cd "$root/home/pupil/9b-tulemused" && ls -d kokkuvote.html ./*/*.pdf) || {
    echo "FAIL: the report command did not write its pages and PDFs" >&2
    exit 1
}

echo "== apt-get purge tarvelus, then autoremove --purge"
DEBIAN_FRONTEND=noninteractive in_root apt-get purge -y tarvelus >"$folder/purge.log"
DEBIAN_FRONTEND=noninteractive in_root apt-get autoremove --purge -y >>"$folder/purge.log"
grep -E '^(Removing|Purging) tarvelus' "$folder/purge.log" || true
if in_root dpkg -s tarvelus >/dev/null 2>&1; then
    echo "FAIL: tarvelus is still installed" >&2
    exit 1
fi
left=$(while read -r f; do
    if [[ -f $root$f ]]; then echo "$f"; fi
done <"$folder/files.txt")
snapshot >"$folder/after.txt"
new=$(comm -13 "$folder/before.txt" "$folder/after.txt")
echo "Files of the system that were not there before (the dependencies' leftovers, if any):"
echo "${new:-  none}"
if [[ -n $left ]] || grep -qi tarvelus <<<"$new"; then
    echo "FAIL: files of the package are left:" >&2
    echo "$left" >&2
    exit 1
fi
echo "Nothing of the package is left."
