#!/usr/bin/env bash
# Makes sure the Debian packages a command needs are there before it starts.
#   scripts/ensure-packages.sh PACKAGE:PROBE ...
# PROBE is a command the package provides, or an absolute path it installs
# (a shell pattern is allowed). Whatever is missing is installed with apt-get
# when this runs as root and apt-get is there, unless TOOLKIT_NO_INSTALL=1;
# otherwise the one apt-get line to run goes to standard error, and the exit
# status is 1.
set -euo pipefail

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

if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1 && [ "${TOOLKIT_NO_INSTALL:-0}" != 1 ]; then
  echo "installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  if apt-get update -q >&2 && apt-get install -y -q "${missing[@]}" >&2; then
    exit 0
  fi
  echo "error: apt-get could not install ${missing[*]}" >&2
  exit 1
fi

sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo "
echo "error: missing ${missing[*]}; install with:" >&2
echo "  ${sudo}apt-get install ${missing[*]}" >&2
exit 1
