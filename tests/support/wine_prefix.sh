#!/usr/bin/env bash
# Wine prefixes of the tests, shared by ./xr and ctest.
#   wine_prefix.sh warm                  start the prefix's server and services outside any test
#   wine_prefix.sh register BIN_DIR      register the host library, the module and the definition
#                                        serializer of BIN_DIR
#   wine_prefix.sh own SHARED OWN BIN_DIR -- COMMAND...
#                                        run COMMAND in OWN, a fresh copy of SHARED with BIN_DIR's
#                                        libraries registered; OWN's server ends with COMMAND
# WINEPREFIX names the prefix of warm and register.
set -euo pipefail
wine=${XR_WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver
export WINEDEBUG=${WINEDEBUG:--all}

winpath() { local p=${1//\//\\}; echo "Z:$p"; }

# The first Wine process of a prefix starts Wine's services, which keep the standard handles
# they inherit open for as long as the server lives: none may be a test runner's pipe.
warm() {
    "$wineserver" -p </dev/null >/dev/null 2>&1 || true
    "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# The host library first: the module's type library refers to it.
register() {
    local bin=$1 dll
    for dll in XrAx.dll XrVodozEzi.dll XrDefSer.dll; do
        if ! "$wine" regsvr32 /s "$(winpath "$bin/$dll")" </dev/null >/dev/null 2>&1; then
            echo "wine_prefix: $dll does not register in $WINEPREFIX" >&2
            return 1
        fi
    done
}

# Program files are hard links (Wine only reads them); everything Wine or a test may write in
# place (registry, settings, user folders) is a copy. The copy's Temp starts empty, and the
# shared server's own marker stays behind. The shared server may be saving its registry (a
# temporary file renamed over the old one): a file that goes away while it is copied is skipped.
copy_prefix() {
    local from=$1 to=$2 file
    cp -al "$from" "$to" 2>/dev/null || true
    rm -f "$to/wineserver"
    while IFS= read -r -d '' file; do
        cp --remove-destination -p "$from/$file" "$to/$file" 2>/dev/null || rm -f "$to/$file"
    done < <(cd "$from" && find . -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.nls' -o -iname '*.sys' \
        -o -iname '*.drv' -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.tlb' \) ! -name wineserver -print0)
    find "$to/drive_c/users" -mindepth 3 -maxdepth 3 -path '*/Temp/*' -exec rm -rf {} +
    for file in system.reg user.reg userdef.reg; do
        [ -f "$to/$file" ] || { echo "wine_prefix: $from/$file could not be copied" >&2; return 1; }
    done
}

own() {
    local shared=$1 prefix=$2 bin=$3
    shift 3
    [ "${1:-}" = -- ] && shift
    if [ ! -f "$shared/system.reg" ]; then
        echo "wine_prefix: no shared prefix in $shared (./xr test makes it)" >&2
        return 1
    fi
    export WINEPREFIX=$prefix XR_OWN_PREFIX=1
    # What an interrupted run left behind.
    [ -d "$prefix" ] && { "$wineserver" -k >/dev/null 2>&1 || true; }
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    copy_prefix "$shared" "$prefix"
    trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
    warm
    register "$bin"
    local rc=0
    "$@" || rc=$?
    return $rc
}

cmd=${1:-}
shift || true
case "$cmd" in
warm) warm ;;
register) register "$@" ;;
own) own "$@" ;;
*)
    echo "usage: wine_prefix.sh warm | register BIN_DIR | own SHARED OWN BIN_DIR -- COMMAND..." >&2
    exit 2
    ;;
esac
