// Generates data/samples/sign_photo.png, the small picture to place as an
// image object: a sunset sky over a dark hill line, with a transparent
// rounded corner so that it also exercises the image's mask.
//
//   cmake --build build --target gen_sample_image
//   build/tools/gen_sample_image data/samples/sign_photo.png
#include <QImage>
#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_sample_image <file.png>\n");
    return 2;
  }
  constexpr int kWidth = 96, kHeight = 64, kCorner = 12;
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double t = double(y) / (kHeight - 1);
      // Sky from deep blue through orange; the hill is a slow sine.
      int r = int(40 + 215 * t), g = int(60 + 110 * t * (1 - t) * 4 * 0.5), b = int(140 * (1 - t) + 40);
      const double hill = kHeight * (0.7 + 0.12 * std::sin(x * 0.09) + 0.05 * std::sin(x * 0.31));
      if (y > hill) r = 30, g = 45, b = 35;
      int alpha = 255;
      // The top-left corner is cut round and fully transparent.
      const int dx = kCorner - x, dy = kCorner - y;
      if (dx > 0 && dy > 0 && dx * dx + dy * dy > kCorner * kCorner) alpha = 0;
      image.setPixel(x, y, qRgba(r, g, b, alpha));
    }
  }
  if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
