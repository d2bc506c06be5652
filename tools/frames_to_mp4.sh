#!/bin/sh
# Turns the frames a capture run wrote (brimfold --video-record KIND --capture-frames DIR)
# into an H.264 MP4. Needs Debian's ffmpeg (apt-get install ffmpeg).
#   tools/frames_to_mp4.sh DIR OUT.mp4 [FPS]     FPS: the run's --capture-fps (default 30)
set -eu
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 FRAME_DIR OUT.mp4 [FPS]" >&2
  exit 2
fi
dir=$1
out=$2
case $out in -*) out=./$out ;; esac  # never read as an option
fps=${3:-30}
case $fps in
  '' | *[!0-9]*) echo "$0: FPS must be a whole number" >&2; exit 2 ;;
esac
if ! command -v ffmpeg >/dev/null 2>&1; then
  echo "$0: ffmpeg is not installed (apt-get install ffmpeg)" >&2
  exit 1
fi
if [ ! -f "$dir/frame_000000.png" ]; then
  echo "$0: no frame_000000.png in $dir" >&2
  exit 1
fi
# Even sizes for the encoder; yuv420p plays everywhere.
exec ffmpeg -hide_banner -loglevel error -y -framerate "$fps" -i "$dir/frame_%06d.png" \
  -vf "scale=trunc(iw/2)*2:trunc(ih/2)*2" -c:v libx264 -pix_fmt yuv420p "$out"
