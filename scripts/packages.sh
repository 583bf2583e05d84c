# Debian packages, by what needs them. Sourced by the other scripts.
VORN_BUILD_PACKAGES="cmake ninja-build g++ pkg-config libexpat1-dev libcairo2-dev libfontconfig-dev libstb-dev libx11-dev fonts-liberation"
VORN_TEST_PACKAGES="libgtest-dev libbenchmark-dev clang lld xvfb xauth libxtst-dev x11-utils ardour"
VORN_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev"

vorn_apt_install()
{
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        $sudo apt-get update
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}
