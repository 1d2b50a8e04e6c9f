#!/usr/bin/env bash
# Converts a hyphenation pattern file of the hyphen library (Debian package
# hyphen-en-us: /usr/share/hyphen/hyph_en_US.dic) into data/System/
# Dictionarys/hyphen.txt, the program's pattern list: one Liang pattern a
# line, Windows-1252.
#
#   tools/convert_hyphen_patterns.sh /usr/share/hyphen/hyph_en_US.dic \
#       > data/System/Dictionarys/hyphen.txt
#
# Left out: the first line (the character set name), the keyword lines
# (LEFTHYPHENMIN, RIGHTHYPHENMIN, NEXTLEVEL ...) and patterns with characters
# the program's patterns cannot hold (ligature characters, non-standard
# "/" replacements). The English patterns are ASCII, so no conversion of the
# code page is needed for them.
set -euo pipefail
tail -n +2 "$1" | LC_ALL=C grep -E '^[a-z.0-9]+$'
