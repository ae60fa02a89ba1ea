#!/usr/bin/env bash
# Starts the CUPS scheduler when it is not running and adds the print queue "VantrelPDF", a cups-pdf printer
# whose files land in /var/spool/cups-pdf/vantrel. The printing tests print on this queue and read the PDF
# back; without it they are skipped. Needs root (or sudo); does nothing where cups-pdf is not installed.
set -euo pipefail

queue=VantrelPDF
instance=vantrel
outdir=/var/spool/cups-pdf/$instance

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ! -x /usr/lib/cups/backend/cups-pdf ] || ! command -v cupsd >/dev/null; then
  echo "cups-pdf-queue: CUPS or cups-pdf is not installed; the printing tests will be skipped." >&2
  exit 0
fi

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  $SUDO mkdir -p /run/cups
  $SUDO cupsd
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.1
  done
fi
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  echo "cups-pdf-queue: the CUPS scheduler did not start; the printing tests will be skipped." >&2
  exit 0
fi

# A cups-pdf instance of its own ("cups-pdf:/<instance>" reads cups-pdf-<instance>.conf), so the files of
# the tests go into one known folder whoever prints them.
$SUDO mkdir -p "$outdir"
$SUDO chmod 1777 "$outdir"
$SUDO tee /etc/cups/cups-pdf-$instance.conf >/dev/null <<CONF
Out $outdir
AnonDirName $outdir
Label 0
TitlePref 1
UserUMask 0000
CONF

if ! lpstat -p "$queue" >/dev/null 2>&1; then
  ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  [ -f "$ppd" ] || ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
  $SUDO lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd" -o printer-error-policy=abort-job
fi
$SUDO cupsenable "$queue" >/dev/null 2>&1 || true
$SUDO cupsaccept "$queue" >/dev/null 2>&1 || true
echo "cups-pdf-queue: $queue prints into $outdir"
