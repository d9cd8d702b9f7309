#!/usr/bin/env bash
# FTP upload benchmark. In one run, alternated, against the same local
# pyftpdlib server (tests/ftp/servidor_ftp.py):
#   1. store a 500 MiB file: our FTP client (bench_ftp put) vs curl -T;
#   2. the whole program (relatorios FTP, which also hashes the file first)
#      vs the same job done by md5sum followed by curl -T, with peak memory;
#   3. calcularMd5 on a 1 GiB file vs md5sum.
# Usage: bench/ftp/bench_ftp.sh [BUILD_DIR] [ROUNDS]
#   BUILD_DIR defaults to build-bench-ftp (a Release build, made if missing).
set -euo pipefail

src="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$src/build-bench-ftp}"
rounds="${2:-3}"
upload_mib=500
md5_mib=1024

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRELATORIOS_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target relatorios bench_ftp >/dev/null
build="$(cd "$build" && pwd)"
bench_ftp="$(find "$build" -name bench_ftp -type f -perm -u+x | head -1)"

work="$(mktemp -d /tmp/bench-ftp.XXXXXX)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/root/www/ftpclientes" "$work/job"
echo "generating ${upload_mib} MiB and ${md5_mib} MiB files..."
head -c $((upload_mib * 1024 * 1024)) /dev/urandom >"$work/job/upload.rar"
head -c $((md5_mib * 1024 * 1024)) /dev/urandom >"$work/big.bin"

/usr/bin/python3 "$src/tests/ftp/servidor_ftp.py" "$work/root" bench benchpw \
  >"$work/port.txt" 2>/dev/null &
server_pid=$!
for _ in $(seq 50); do grep -q PORT "$work/port.txt" 2>/dev/null && break; sleep 0.1; done
port="$(awk '/PORT/ {print $2}' "$work/port.txt")"
url="ftp://127.0.0.1:$port"

now() { date +%s.%N; }
elapsed() { echo "$2 - $1" | bc -l; }
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
fmt() { printf '%.3f' "$1"; }

ours_put=(); curl_put=(); ours_job=(); peer_job=(); rss=(); ours_md5=(); md5sum_t=()
export RELATORIOS_UNATTENDED=1 QT_QPA_PLATFORM=offscreen
export RELATORIOS_FTP_HOST=127.0.0.1 RELATORIOS_FTP_PORT="$port"
export RELATORIOS_FTP_USER=bench RELATORIOS_FTP_PASSWORD=benchpw

for i in $(seq "$rounds"); do
  # 1. store only
  t0=$(now); curl -sS -u bench:benchpw -T "$work/job/upload.rar" "$url/curl.bin"; t1=$(now)
  curl_put+=("$(elapsed "$t0" "$t1")")
  ours_put+=("$("$bench_ftp" put "$work/job/upload.rar" 127.0.0.1 "$port" \
    bench benchpw /ours.bin)")

  # 2. the whole job
  rm -f "$work/job/RET.TXT"
  t0=$(now)
  (cd "$work/job" && /usr/bin/time -f %M -o "$work/rss.txt" "$build/relatorios" FTP upload.rar \
    FILE 12345678000190 bench 2>/dev/null)
  t1=$(now)
  ours_job+=("$(elapsed "$t0" "$t1")"); rss+=("$(cat "$work/rss.txt")")
  [ "$(tr -d '\r\n' <"$work/job/RET.TXT")" = OK ] || { echo "relatorios failed: $(cat "$work/job/RET.TXT")"; exit 1; }
  t0=$(now)
  md5sum "$work/job/upload.rar" >"$work/peer.md5"
  curl -sS -u bench:benchpw -T "$work/peer.md5" "$url/peer.md5"
  curl -sS -u bench:benchpw -T "$work/job/upload.rar" "$url/peer.rar"
  t1=$(now)
  peer_job+=("$(elapsed "$t0" "$t1")")

  # 3. MD5 of 1 GiB
  t0=$(now); md5sum "$work/big.bin" >/dev/null; t1=$(now)
  md5sum_t+=("$(elapsed "$t0" "$t1")")
  ours_md5+=("$("$bench_ftp" md5 "$work/big.bin" | awk '{print $2}')")
done

m() { printf '%s\n' "$@" | median; }
up_o=$(m "${ours_put[@]}"); up_c=$(m "${curl_put[@]}")
job_o=$(m "${ours_job[@]}"); job_p=$(m "${peer_job[@]}")
md5_o=$(m "${ours_md5[@]}"); md5_s=$(m "${md5sum_t[@]}")
rss_max=$(printf '%s\n' "${rss[@]}" | sort -g | tail -1)

echo "rounds: $rounds (medians, wall seconds)"
echo "store ${upload_mib} MiB:   ours $(fmt "$up_o") s   curl -T $(fmt "$up_c") s   ratio $(fmt "$(echo "$up_o / $up_c" | bc -l)") (target <= 1.10)"
echo "whole FTP job:    relatorios $(fmt "$job_o") s   md5sum+curl -T $(fmt "$job_p") s   ratio $(fmt "$(echo "$job_o / $job_p" | bc -l)")"
echo "peak memory:      relatorios FTP $((rss_max / 1024)) MiB (target < 60 MB)"
echo "MD5 ${md5_mib} MiB:     calcularMd5 $(fmt "$md5_o") s ($(fmt "$(echo "$md5_mib * 1.048576 / $md5_o" | bc -l)") MB/s)   md5sum $(fmt "$md5_s") s ($(fmt "$(echo "$md5_mib * 1.048576 / $md5_s" | bc -l)") MB/s)   throughput ratio $(fmt "$(echo "$md5_s / $md5_o" | bc -l)") (target >= 1.0)"
