#!/usr/bin/env bash
# Lays out an Orvex data folder: <folder>/Orvex/ with EPGFormats/, Language/, the help in Language/English/ and
# Language/German/, and the other shipped files.
# Usage: orvex-setup-datafolder <folder> [<shipped-files-folder>]
# The shipped files default to the installed <prefix>/share/orvex, or data/ of a source checkout.
# Existing files are kept, so running it again never overwrites a user's edits.
set -euo pipefail

if [[ $# -lt 1 || $1 == -h || $1 == --help ]]; then
  echo "Usage: $(basename "$0") <folder> [<shipped-files-folder>]" >&2
  echo "Creates <folder>/Orvex/{EPGFormats,Language/English}/ and copies the shipped files into it." >&2
  exit 2
fi

target="${1%/}/Orvex"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_dir="${2:-}"
if [[ -z $source_dir ]]; then
  for candidate in "$here/../share/orvex" "$here/../data"; do
    if [[ -d $candidate/Language ]]; then
      source_dir="$candidate"
      break
    fi
  done
fi
if [[ -z $source_dir || ! -d $source_dir ]]; then
  echo "Shipped files not found; give their folder as the second argument." >&2
  exit 1
fi

mkdir -p "$target/EPGFormats" "$target/Language/English"
cp -rn "$source_dir"/. "$target"/
echo "Data folder ready: $target/"
