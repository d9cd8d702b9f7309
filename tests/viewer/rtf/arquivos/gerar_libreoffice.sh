#!/usr/bin/env bash
# Makes relatorio_libreoffice.rtf again from relatorio_libreoffice.html with
# LibreOffice Writer (Debian package libreoffice-writer-nogui, too heavy to
# install for every test run; the file is kept in the tree). logo.png goes
# into the page as a data URI where the page says LOGO.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed "s#LOGO#$(base64 -w0 logo.png)#" relatorio_libreoffice.html > "$work/relatorio_libreoffice.html"
HOME="$work" soffice --headless --infilter="HTML (StarWriter)" --convert-to rtf \
  --outdir "$work" "$work/relatorio_libreoffice.html"
cp "$work/relatorio_libreoffice.rtf" .
