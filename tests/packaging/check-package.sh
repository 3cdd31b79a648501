#!/usr/bin/env bash
# Checks the Debian package as a school's IT gets it.
#   check-package.sh CHECK PACKAGE_DIR VERSION APP_ID SOURCE_DIR
# CHECK: contents, desktop, metainfo, manpages or dependencies. PACKAGE_DIR holds the one
# tarvelus_VERSION-*.deb; APP_ID names the desktop entry, icon and AppStream component. The
# programs checked are the package's own, unpacked.
set -euo pipefail

check=$1 package_dir=$2 version=$3 app_id=$4 source_dir=$5
source "$source_dir/scripts/xvfb.sh"
programs=(usr/bin/tarvelus usr/bin/tarvelus-report usr/libexec/tarvelus/tarvelus-report-pdf)
icon_sizes=(16 24 32 48 64 128 256)

debs=("$package_dir"/tarvelus_"$version"-*_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
    echo "expected one package tarvelus_$version-*.deb in $package_dir" >&2
    exit 1
fi
deb=${debs[0]}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Every file with its mode, and no more: a file left out breaks the program on a classroom
# computer, one too many is left there.
check_contents() {
    local expected=(
        "-rw-r--r-- ./usr/share/applications/$app_id.desktop"
        "-rw-r--r-- ./usr/share/doc/tarvelus/changelog.Debian.gz"
        "-rw-r--r-- ./usr/share/doc/tarvelus/copyright"
        "-rw-r--r-- ./usr/share/man/man1/tarvelus-report.1.gz"
        "-rw-r--r-- ./usr/share/man/man1/tarvelus.1.gz"
        "-rw-r--r-- ./usr/share/man/et/man1/tarvelus-report.1.gz"
        "-rw-r--r-- ./usr/share/metainfo/$app_id.metainfo.xml"
    )
    local size program
    for size in "${icon_sizes[@]}"; do
        expected+=("-rw-r--r-- ./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
    done
    for program in "${programs[@]}"; do expected+=("-rwxr-xr-x ./$program"); done
    local listing
    listing=$(dpkg-deb -c "$deb")
    diff -u <(printf '%s\n' "${expected[@]}" | sort) \
        <(awk '$1 !~ /^d/ {print $1, $6}' <<<"$listing" | sort) ||
        fail "the package's files differ from the expected (- expected, + found)"
    awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" {print}' <<<"$listing" | grep . &&
        fail "folders other than drwxr-xr-x"
    awk '$2 != "root/root" {print}' <<<"$listing" | grep . && fail "files not owned by root"

    local field want got
    for field in "Package=tarvelus" "Version=$version-1" "Section=education" \
        "Architecture=$(dpkg --print-architecture)"; do
        want=${field#*=}
        got=$(dpkg-deb -f "$deb" "${field%%=*}")
        [[ $got == "$want" ]] || fail "${field%%=*} is '$got', not '$want'"
    done
    got=$(zcat "$root/usr/share/doc/tarvelus/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)
    [[ $got == "$version-1" ]] || fail "the changelog's newest entry is '$got', not $version-1"
    for program in "${programs[@]}"; do
        [[ -s $root/$program ]] && ! file "$root/$program" | grep -q "not stripped" ||
            fail "$program is not stripped"
    done
}

# Validates, names the program in both languages, and names a command and an icon the package
# carries.
check_desktop() {
    local entry=$root/usr/share/applications/$app_id.desktop
    local output
    output=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed"
    [[ -z $output ]] || fail "desktop-file-validate: $output"
    echo "desktop-file-validate: ${output:-no findings}"

    local key
    for key in "Name[et]" "Name[ru]" "Comment[et]" "Comment[ru]"; do
        awk -F= -v key="$key" '$1 == key && $2 != "" {found = 1} END {exit !found}' "$entry" ||
            fail "no $key"
    done
    grep -q '^Categories=\(.*;\)\?Education;' "$entry" || fail "not in the Education category"
    local exec icon size
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [[ -x $root/usr/bin/$exec ]] || fail "Exec=$exec is not a program of the package"
    # Qt names the window's class after the program file.
    grep -qx "StartupWMClass=$exec" "$entry" || fail "StartupWMClass is not $exec"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    for size in "${icon_sizes[@]}"; do
        [[ -f $root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png ]] ||
            fail "no ${size}x$size icon named $icon"
    done
}

# The metainfo validates within the installed tree (which finds its desktop entry), and says
# what the package is: its version, its programs, pictures that exist.
check_metainfo() {
    local output
    output=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "validate-tree failed"
    echo "$output"
    grep -E '^ *[EWI]: ' <<<"$output" && fail "appstreamcli has findings"

    local metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
    grep -q "<id>$app_id</id>" "$metainfo" || fail "the component is not $app_id"
    local newest
    newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
    [[ $newest == "$version" ]] || fail "the newest release is '$newest', not $version"
    local binary picture
    for binary in $(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo"); do
        [[ -x $root/usr/bin/$binary ]] || fail "provides $binary, which the package lacks"
    done
    for picture in $(sed -n 's|.*<image>.*/\([^/]*\)</image>.*|\1|p' "$metainfo"); do
        [[ -f $source_dir/packaging/screenshots/$picture ]] ||
            fail "screenshot $picture is not in packaging/screenshots"
    done
}

# Each page renders without a warning and lists exactly the options its program's --help does.
check_manpages() {
    local program page warnings text
    for program in tarvelus tarvelus-report; do
        page=$root/usr/share/man/man1/$program.1.gz
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        [[ -z $warnings ]] || fail "$program.1 renders with warnings: $warnings"
        text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
        local section
        for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES; do
            grep -qx "$section" <<<"$text" || fail "$program.1 has no $section"
        done
        local from_help from_page
        from_help=$("$root/usr/bin/$program" --help | grep -oE '(^|[ [|])--?[a-z][a-z-]*' |
            tr -d ' [|' | sort -u)
        # The terms of the OPTIONS list, indented less than their descriptions.
        from_page=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' <<<"$text" | grep -E '^ {7}-' |
            grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
        [[ -n $from_help ]] || fail "$program --help names no option"
        diff -u <(echo "$from_help") <(echo "$from_page") ||
            fail "$program.1 and $program --help name different options (- help, + page)"
    done
}

# Files the running process tree has mapped or open, sampled until it ends or, once the
# browser's helpers run, nothing new turns up for three seconds.
files_in_use() {
    local pid=$1 out=$2 quiet=0 helpers=0 count before i
    : >"$out"
    for ((i = 0; i < 300 && quiet < 15; ++i)); do
        kill -0 "$pid" 2>/dev/null || break
        before=$(wc -l <"$out")
        local pids=$pid level p
        for level in 1 2 3; do
            for p in $pids; do pids+=" $(ps -o pid= --ppid "$p" || true)"; done
        done
        for p in $(tr ' ' '\n' <<<"$pids" | sort -u); do
            awk '$6 ~ /^\// {print $6}' "/proc/$p/maps" 2>/dev/null || true
            readlink "/proc/$p/exe" "/proc/$p"/fd/* 2>/dev/null | grep '^/' || true
            grep -q QtWebEngineProcess "/proc/$p/cmdline" 2>/dev/null && helpers=1
        done >>"$out"
        sort -u -o "$out" "$out"
        count=$(wc -l <"$out")
        if ((helpers && count == before)); then quiet=$((quiet + 1)); else quiet=0; fi
        sleep 0.2
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# The packages owning the files listed on standard input; /usr/lib and /lib are one folder on
# Debian 12, but dpkg may know a library by either.
owners() {
    local paths=() f
    while read -r f; do
        paths+=("$f")
        [[ $f == /usr/* ]] && paths+=("${f#/usr}")
    done < <(grep '^/' | sed 's/ (deleted)$//' | sort -u)
    dpkg -S "${paths[@]}" 2>/dev/null | grep -E '^[^ ]+: /' | cut -d: -f1 |
        sed 's/,.*//' | sort -u || true
}

# What the program and the report command's PDF helper load at run time must come with the
# package's declared dependencies, followed through to the end, or be essential.
check_dependencies() {
    local work
    work=$(mktemp -d -p "$root")
    local answers=$source_dir/tests/packaging/mari.txt
    mkdir "$work/class"
    local n
    for n in 1 2 3 4 5 6 7 8; do cp "$answers" "$work/class/mari$n.txt"; done

    start_xvfb "$work"
    DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb \
        "$root/usr/bin/tarvelus" --lang ru "$answers" >/dev/null 2>&1 &
    files_in_use $! "$work/program.txt"
    kill "$xvfb_pid"
    [[ -s $work/program.txt ]] || fail "the program did not run"
    # A desktop without X, as a Wayland-only session or a kiosk has it: the program must find
    # its way there by itself, as its menu entry starts it.
    local runtime=$work/runtime socket=wayland-tarvelus n
    mkdir -m 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --shell=kiosk-shell.so \
        --socket=$socket --idle-time=0 >"$work/weston.log" 2>&1 &
    local weston_pid=$!
    for ((n = 0; n < 300; ++n)); do
        [[ -S $runtime/$socket ]] && break
        sleep 0.1
    done
    [[ -S $runtime/$socket ]] || fail "weston did not start: $(tail -3 "$work/weston.log")"
    env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket \
        XDG_SESSION_TYPE=wayland "$root/usr/bin/tarvelus" --lang ru "$answers" \
        >"$work/wayland.log" 2>&1 &
    files_in_use $! "$work/wayland.txt"
    kill "$weston_pid"
    grep -q 'platforms/libqwayland' "$work/wayland.txt" &&
        grep -q QtWebEngineProcess "$work/wayland.txt" ||
        fail "the program did not run under Wayland: $(tail -3 "$work/wayland.log")"
    QT_QPA_PLATFORM=offscreen "$root/usr/bin/tarvelus-report" --pdf --out "$work/out" \
        "$work/class" >/dev/null &
    files_in_use $! "$work/report.txt"
    [[ -f "$work/out/mari8.txt/mari8 - tulemused.pdf" ]] || fail "the report command wrote no PDF"
    grep -q QtWebEngineProcess "$work/program.txt" || fail "the program's browser never started"
    grep -q tarvelus-report-pdf "$work/report.txt" || fail "the PDF helper never ran"

    local depends closure loaded
    depends=$(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/[|,]/ /g')
    closure=$(apt-cache depends --recurse --installed --no-recommends --no-suggests \
        --no-conflicts --no-breaks --no-replaces --no-enhances $depends |
        grep -v '^ ' | tr -d '<>' | sed 's/:.*//' | sort -u)
    closure+=$'\n'$(dpkg-query -W -f='${Package} ${Essential}\n' | awk '$2 == "yes" {print $1}')
    loaded=$(cat "$work/program.txt" "$work/wayland.txt" "$work/report.txt" | owners)
    echo "packages in use: $(wc -w <<<"$loaded"); in the dependencies' closure: $(wc -l <<<"$closure")"
    local missing
    missing=$(comm -23 <(echo "$loaded") <(echo "$closure" | sort -u))
    [[ -z $missing ]] || fail "loaded at run time but not depended on: $(echo $missing)"
    local twice
    twice=$(sed 's/([^)]*)//g; s/,/\n/g; s/ //g' <<<"$(dpkg-deb -f "$deb" Depends)" | sort | uniq -d)
    [[ -z $twice ]] || fail "listed more than once in Depends: $(echo $twice)"
}

case $check in
contents | desktop | metainfo | manpages | dependencies) "check_$check" ;;
*)
    echo "unknown check: $check" >&2
    exit 2
    ;;
esac
((failures == 0)) || exit 1
echo "package $check: all good"
