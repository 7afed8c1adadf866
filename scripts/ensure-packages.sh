#!/usr/bin/env bash
# Makes sure the Debian packages a command needs are there before it starts.
#   scripts/ensure-packages.sh [--for SCRIPT] PACKAGE:PROBE ...
# PROBE is a command the package provides, or an absolute path it installs
# (a shell pattern is allowed). Whatever is missing is installed with apt-get
# when this runs as root and apt-get is there, unless TOOLKIT_NO_INSTALL=1;
# otherwise the one command line that installs it goes to standard error, and
# the exit status is 1. That line reads the package lists first (a new system
# or a container image may have none) and gets root through sudo, or through
# su where there is no sudo. SCRIPT is the script the user ran: the messages
# name it (default: this script).
set -euo pipefail

me="$(basename "$0")"
if [ "${1-}" = --for ]; then
  [ $# -ge 2 ] || { echo "$me: --for needs the name of a script" >&2; exit 2; }
  me="$2"
  shift 2
fi

missing=()
for need in "$@"; do
  package="${need%%:*}"
  probe="${need#*:}"
  case "$probe" in
    /*) compgen -G "$probe" >/dev/null && continue ;;
    *) command -v "$probe" >/dev/null 2>&1 && continue ;;
  esac
  case " ${missing[*]-} " in *" $package "*) ;; *) missing+=("$package") ;; esac
done
[ "${#missing[@]}" -eq 0 ] && exit 0

root=0
[ "$(id -u)" = 0 ] && root=1
if [ "$root" = 1 ] && command -v apt-get >/dev/null 2>&1 && [ "${TOOLKIT_NO_INSTALL:-0}" != 1 ]; then
  echo "$me: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  if apt-get update -q >&2 && apt-get install -y -q "${missing[@]}" >&2; then
    exit 0
  fi
  echo "$me: apt-get could not install ${missing[*]}" >&2
  exit 1
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "$me: missing ${missing[*]} (the names of Debian's packages); install them, then run $me again" >&2
  exit 1
fi
# Package names hold no quote and no blank, so the line needs no more quoting.
steps="apt-get update && apt-get install ${missing[*]}"
if [ "$root" = 1 ]; then
  line="$steps"
elif command -v sudo >/dev/null 2>&1; then
  line="sudo apt-get update && sudo apt-get install ${missing[*]}"
else
  line="su -c '$steps'"
fi
echo "$me: missing ${missing[*]}; install them with:" >&2
echo "  $line" >&2
echo "then run $me again." >&2
exit 1
