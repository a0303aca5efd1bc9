// Colours as the eye sees them: CIELAB, DIN99o (a space where a straight
// distance stands for a seen difference, which the reducer measures
// with), the CIEDE2000 difference, and the measure of a reduced picture
// against its source. No toolkit and no global state.
#ifndef ART_PERCEPTUAL_H
#define ART_PERCEPTUAL_H

#include <cstdint>
#include <vector>

// A colour in CIELAB (D65), or a point of DIN99o.
struct colour3 {
  float x = 0, y = 0, z = 0;
};

// CIELAB of an 8-bit sRGB display colour.
colour3 lab_of_rgb(float red, float green, float blue);
// DIN99o of a CIELAB colour.
colour3 din99o_of_lab(colour3 lab);
// DIN99o of an 8-bit sRGB display colour.
inline colour3 din99o_of_rgb(float red, float green, float blue) {
  return din99o_of_lab(lab_of_rgb(red, green, blue));
}
// The CIEDE2000 difference of two CIELAB colours.
double ciede2000(colour3 lab1, colour3 lab2);

// The measure of a reduced picture: the mean CIEDE2000 difference over
// the source's opaque pixels (`opaque`, one flag a pixel) between the
// source and the result, both RGB, 3 bytes a pixel, width by height. With
// `blurred`, both are first blurred along each row with weights 1, 2, 1
// (over the opaque pixels of the row only), a stand-in for the composite
// video the console was drawn for, since any per-pixel measure punishes
// dithering. 0 for a picture without an opaque pixel.
double picture_error(const std::vector<uint8_t> &source,
                     const std::vector<uint8_t> &result,
                     const std::vector<uint8_t> &opaque, int width, int height,
                     bool blurred);

#endif
