# Shared by scripts/demo and scripts/test: the Debian packages the build needs.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs the missing packages when run as root; otherwise names the one
# command that installs them and stops.
need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installation de : ${missing[*]}" >&2
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq >&2
        apt-get install -y -qq "${missing[@]}" >&2
    else
        echo "Il manque des paquets. Installez-les avec :" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

# libhunspell and the French dictionary: the forms of a word (~aimer), and
# their tables beside the built-in Bibles.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libncurses-dev libexpat1-dev libhunspell-dev hunspell-fr)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev tmux dpkg-dev man-db locales libc-l10n lintian)
# lumavers-import-sword: the SWORD library, and its tools that make the test modules.
IMPORT_PACKAGES=(libsword-dev libsword-utils)

# Configures and builds one preset; further arguments are the targets to build
# (all of them by default).
build_preset() {
    local preset=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --preset "$preset" -S "$ROOT" >/dev/null &&
        cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
}
