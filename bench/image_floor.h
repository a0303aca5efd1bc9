// What the art and screen rows measure against: a bare FLTK window that
// puts one image of its size on the screen a step (the least any view of
// pixels can do), and the editor's step they time with it, one level of
// the red slider.
#ifndef BENCH_IMAGE_FLOOR_H
#define BENCH_IMAGE_FLOOR_H

#include "app/editor.h"
#include "palette/palette.h"
#include "timing.h"
#include "view/controls.h"

#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cstdint>
#include <vector>

// A window of one image, width by height pixels.
struct image_floor {
  struct box : Fl_Widget {
    std::vector<uint8_t> rgb;
    box(int w, int h)
        : Fl_Widget(0, 0, w, h), rgb(static_cast<size_t>(w) * h * 3) {}
    void draw() override { fl_draw_image(rgb.data(), x(), y(), w(), h(), 3); }
  };
  Fl_Double_Window window;
  box *image;
  image_floor(int w, int h) : window(w, h, "bare image") {
    image = new box(w, h);
    window.end();
  }
  // Step i: the whole image changed and drawn again.
  void step(int i) {
    std::fill(image->rgb.begin(), image->rgb.end(), static_cast<uint8_t>(i));
    image->redraw();
  }
  // Microseconds a step, over a batch of n with the window shown alone
  // (the caller hides the others), which is hidden again after.
  double time_steps(int n) {
    wait_shown(&window);
    double t = time_batch(n, [this](int i) { step(i); });
    window.hide();
    return t;
  }
};

// Step i of the editor: the red slider moved to another level.
inline void editor_slider_step(int i) {
  Fl_Hor_Value_Slider *slider = main_window->red_slider;
  slider->value(2 * (i % 8));
  color_slider_cb(slider, channel_red);
}

#endif
