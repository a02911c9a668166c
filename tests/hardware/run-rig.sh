#!/usr/bin/env bash
# The rig of real drives: installs what it needs that is missing (Debian packages; the kernel
# and tgt's source are fetched into BUILD/hardware-rig by the rig itself), then boots the guest
# and runs the cases. Usage: tests/hardware/run-rig.sh BUILD_DIR [unittest arguments]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: run-rig.sh BUILD_DIR}" && pwd)"
shift
missing=()
for p in $(python3 -c "import sys; sys.path.insert(0, '$here'); import rig; print(' '.join(rig.PACKAGES))"); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  echo "rig: installing ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
exec python3 "$here/test_drives.py" --build "$build" "$@"
