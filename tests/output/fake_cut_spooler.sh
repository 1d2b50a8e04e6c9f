#!/bin/sh
# Stands in for the cut spooler program: records the arguments it was
# started with, one a line, beside the first spool file it was given.
set -e
folder=$(dirname "$1")
printf '%s\n' "$@" > "$folder/spooler-args.tmp"
mv "$folder/spooler-args.tmp" "$folder/spooler-args.txt"
