// CIELAB, DIN99o and CIEDE2000, by their published formulas, and the
// measure of a reduced picture.
#include "perceptual.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr double pi = 3.14159265358979323846;

// The linear light of an 8-bit sRGB value, 0 to 1.
double linear_of(double v) {
  v /= 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The linear light of every 8-bit value and every quarter between them
// (what a blur with weights 1, 2, 1 gives), for the common cases.
struct linear_table {
  float value[1021];
  linear_table() {
    for (int i = 0; i < 1021; i++)
      value[i] = static_cast<float>(linear_of(i / 4.0));
  }
};
const linear_table &linear_values() {
  static const linear_table table;
  return table;
}

// CIELAB's companding of a ratio to the white point.
double lab_f(double t) {
  constexpr double d = 6.0 / 29.0;
  return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

// v to the 7th.
double power7(double v) {
  const double v2 = v * v;
  return v2 * v2 * v2 * v;
}

double degrees(double radians) {
  return radians * 180.0 / pi;
}
double radians(double degrees) {
  return degrees * pi / 180.0;
}

} // namespace

colour3 lab_of_rgb(float red, float green, float blue) {
  // Quarters through the table, other values through the formula.
  auto linear = [](float v) {
    int i = static_cast<int>(v * 4);
    return i == v * 4 && i >= 0 && i < 1021 ? linear_values().value[i]
                                            : linear_of(v);
  };
  const double r = linear(red), g = linear(green), b = linear(blue);
  // sRGB's primaries to XYZ, over the D65 white.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = lab_f(x), fy = lab_f(y), fz = lab_f(z);
  colour3 lab;
  lab.x = static_cast<float>(116 * fy - 16);
  lab.y = static_cast<float>(500 * (fx - fy));
  lab.z = static_cast<float>(200 * (fy - fz));
  return lab;
}

colour3 din99o_of_lab(colour3 lab) {
  // DIN 6176: lightness compressed, the a-b plane turned by 26 degrees,
  // its second axis scaled, and chroma compressed.
  const double c26 = std::cos(radians(26)), s26 = std::sin(radians(26));
  const double e = lab.y * c26 + lab.z * s26;
  const double f = 0.83 * (-lab.y * s26 + lab.z * c26);
  const double g = std::sqrt(e * e + f * f);
  colour3 p;
  p.x = static_cast<float>(303.67 * std::log1p(0.0039 * lab.x));
  if (g > 0) {
    // The hue is the (e, f) angle turned back by 26 degrees.
    const double scale = std::log1p(0.075 * g) / 0.0435 / g;
    p.y = static_cast<float>(scale * (e * c26 - f * s26));
    p.z = static_cast<float>(scale * (e * s26 + f * c26));
  }
  return p;
}

double ciede2000(colour3 lab1, colour3 lab2) {
  // Sharma, Wu and Dalal's statement of the formula, with kL = kC = kH = 1;
  // the hue terms from the colours' hue directions as vectors, which
  // needs one arc tangent and one sine in place of eight calls.
  const double l1 = lab1.x, a1 = lab1.y, b1 = lab1.z;
  const double l2 = lab2.x, a2 = lab2.y, b2 = lab2.z;
  const double c_mean =
      (std::sqrt(a1 * a1 + b1 * b1) + std::sqrt(a2 * a2 + b2 * b2)) / 2;
  const double c7 = power7(c_mean);
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + 6103515625.0))); // 25^7
  const double ap1 = (1 + g) * a1, ap2 = (1 + g) * a2;
  const double cp1 = std::sqrt(ap1 * ap1 + b1 * b1);
  const double cp2 = std::sqrt(ap2 * ap2 + b2 * b2);
  const double dl = l2 - l1, dc = cp2 - cp1;
  // The hue difference 2 sqrt(C1 C2) sin(dh / 2): its size from the a-b
  // distance less the chroma difference, its sign the turn from 1 to 2.
  double dhh = 0;
  const double lp = (l1 + l2) / 2, cp = (cp1 + cp2) / 2;
  double t = 1, d_theta = 0;
  if (cp1 * cp2 != 0) {
    const double da = ap2 - ap1, db = b2 - b1;
    const double size2 = da * da + db * db - dc * dc;
    dhh = size2 > 0 ? std::sqrt(size2) : 0;
    if (ap1 * b2 - b1 * ap2 < 0)
      dhh = -dhh;
    // The mean hue: the direction halfway along the shorter arc between
    // the two (the sum of their unit vectors).
    double x = ap1 / cp1 + ap2 / cp2, y = b1 / cp1 + b2 / cp2;
    double length = std::sqrt(x * x + y * y);
    double ch, sh;
    if (length > 1e-12) {
      ch = x / length;
      sh = y / length;
    } else { // opposite hues: the mean of the two angles, 0 to 360
      double h1 = std::atan2(b1, ap1), h2 = std::atan2(b2, ap2);
      h1 += h1 < 0 ? 2 * pi : 0;
      h2 += h2 < 0 ? 2 * pi : 0;
      double h = (h1 + h2) / 2;
      ch = std::cos(h);
      sh = std::sin(h);
    }
    const double c2 = ch * ch - sh * sh, s2 = 2 * sh * ch;
    const double c3 = ch * (4 * ch * ch - 3), s3 = sh * (3 - 4 * sh * sh);
    const double c4 = c2 * c2 - s2 * s2, s4 = 2 * s2 * c2;
    const double cos30 = std::sqrt(3.0) / 2, sin30 = 0.5;
    const double cos6 = std::cos(radians(6)), sin6 = std::sin(radians(6));
    const double cos63 = std::cos(radians(63)), sin63 = std::sin(radians(63));
    t = 1 - 0.17 * (ch * cos30 + sh * sin30) + 0.24 * c2 +
        0.32 * (c3 * cos6 - s3 * sin6) - 0.20 * (c4 * cos63 + s4 * sin63);
    double hp = degrees(std::atan2(sh, ch));
    if (hp < 0)
      hp += 360;
    d_theta = 30 * std::exp(-((hp - 275) / 25) * ((hp - 275) / 25));
  }
  const double cp7 = power7(cp);
  const double rc = 2 * std::sqrt(cp7 / (cp7 + 6103515625.0));
  const double l50 = (lp - 50) * (lp - 50);
  const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sc = 1 + 0.045 * cp;
  const double sh = 1 + 0.015 * cp * t;
  const double rt = -std::sin(radians(2 * d_theta)) * rc;
  const double ql = dl / sl, qc = dc / sc, qh = dhh / sh;
  return std::sqrt(ql * ql + qc * qc + qh * qh + rt * qc * qh);
}

namespace {

// Pixel x of a row of RGB, blurred with weights 1, 2, 1 over its opaque
// neighbours.
colour3 blurred_at(const uint8_t *row, const uint8_t *opaque, int x,
                   int width) {
  float sum[3] = {0, 0, 0}, weight = 0;
  for (int dx = -1; dx <= 1; dx++) {
    int at = x + dx;
    if (at < 0 || at >= width || !opaque[at])
      continue;
    float w = dx == 0 ? 2.0f : 1.0f;
    for (int c = 0; c < 3; c++)
      sum[c] += w * row[3 * at + c];
    weight += w;
  }
  colour3 c;
  c.x = sum[0] / weight;
  c.y = sum[1] / weight;
  c.z = sum[2] / weight;
  return c;
}

// Pixel x of a row of RGB.
colour3 colour_at(const uint8_t *row, int x) {
  colour3 c;
  c.x = row[3 * x];
  c.y = row[3 * x + 1];
  c.z = row[3 * x + 2];
  return c;
}

} // namespace

double picture_error(const std::vector<uint8_t> &source,
                     const std::vector<uint8_t> &result,
                     const std::vector<uint8_t> &opaque, int width, int height,
                     bool blurred) {
  const size_t pixels =
      static_cast<size_t>(width) * static_cast<size_t>(height);
  if (width <= 0 || height <= 0 || source.size() < 3 * pixels ||
      result.size() < 3 * pixels || opaque.size() < pixels)
    return 0;
  double sum = 0;
  size_t counted = 0;
  for (int y = 0; y < height; y++) {
    const size_t first = static_cast<size_t>(y) * static_cast<size_t>(width);
    const uint8_t *s = &source[3 * first], *r = &result[3 * first];
    const uint8_t *o = &opaque[first];
    for (int x = 0; x < width; x++) {
      if (!o[x])
        continue;
      colour3 a, b;
      if (blurred) {
        a = blurred_at(s, o, x, width);
        b = blurred_at(r, o, x, width);
      } else {
        a = colour_at(s, x);
        b = colour_at(r, x);
      }
      sum += ciede2000(lab_of_rgb(a.x, a.y, a.z), lab_of_rgb(b.x, b.y, b.z));
      counted++;
    }
  }
  return counted ? sum / static_cast<double>(counted) : 0;
}
