#!/usr/bin/env bash
# Makes the seed pictures of graflip-import's fuzzer: small pictures of the
# variants the test fixtures lack, so that even a minute of fuzzing starts
# inside stb's progressive JPEG, interlaced PNG, animated GIF, run-length
# and palette TGA and bitfield BMP code. Needs Pillow on /usr/bin/python3
# and ImageMagick (apt-get install -y python3-pil imagemagick); running it
# twice gives the same bytes. The fuzzer runs none of these tools.
set -euo pipefail
cd "$(dirname "$0")"
/usr/bin/python3 - <<'PY'
from PIL import Image
w, h = 19, 11
im = Image.new("RGB", (w, h))
for y in range(h):
    for x in range(w):
        im.putpixel((x, y), (x * 13 % 256, y * 23 % 256, (x * y * 7) % 256))
im.save("jpeg-progressive.jpg", progressive=True, quality=80)
im.save("jpeg-420.jpg", quality=70, subsampling=2)
im.save("jpeg-422-optimized.jpg", quality=70, subsampling=1, optimize=True)
im.convert("L").save("jpeg-grey-progressive.jpg", progressive=True)
im.convert("CMYK").save("jpeg-cmyk.jpg")
frames = [im.quantize(8), Image.new("RGB", (w, h)).quantize(2), im.rotate(180).quantize(32)]
frames[0].save("gif-animated.gif", save_all=True, append_images=frames[1:], duration=50, loop=0,
               transparency=0, disposal=2)
im.convert("RGBA").save("tga-rgba-rle.tga", compression="tga_rle")
im.convert("L").save("tga-grey-rle.tga", compression="tga_rle")
im.quantize(16).save("tga-palette.tga")
im.convert("1").save("bmp-1bit.bmp")
im.convert("RGBA").save("bmp-32bit.bmp")
im.convert("LA").save("png-grey-alpha.png")
im.convert("1").save("png-1bit.png")
im.save("source.ppm")
PY
strip=(-strip -define png:exclude-chunks=date,time)
convert source.ppm "${strip[@]}" -interlace PNG PNG24:png-rgb-interlaced.png
convert source.ppm "${strip[@]}" -interlace PNG PNG48:png-16bit-interlaced.png
convert source.ppm "${strip[@]}" -colors 16 -type Palette -depth 4 -interlace PNG png-4bit-palette-interlaced.png
convert source.ppm -define bmp:subtype=RGB565 bmp-565-bitfields.bmp
rm source.ppm
