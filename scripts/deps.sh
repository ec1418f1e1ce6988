# Sourced by play.sh and test.sh: makes sure the Debian packages the build needs are there.
QUABRIX_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev
  libsimpleini-dev nlohmann-json3-dev fonts-dejavu-core libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev xvfb xauth
)

quabrix_ensure_packages() {
  local missing=() p
  for p in "${QUABRIX_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Quabrix needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}
