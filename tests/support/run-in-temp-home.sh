#!/bin/sh
# Runs one test program in a fresh, empty HOME that is removed afterwards.
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/tarnovix-test-home.XXXXXX") || exit 1
trap 'chmod -R u+w "$home" 2>/dev/null; rm -rf "$home"' EXIT INT TERM
HOME=$home
export HOME
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_DOCUMENTS_DIR TARNOVIX_VIRTUAL_DRIVES
"$@"
