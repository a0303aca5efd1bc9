// The reducer. Every colour is measured in DIN99o, where a straight
// distance stands for a seen difference, and the sum of the distances of
// the picture's pixels to the colours that show them is what each step
// lowers:
//
// 1. the tiles are grouped by their mean colour into the chosen lines;
// 2. each chosen line's colours are chosen for its tiles' pixels (in
//    cells of 5 bits a channel): k-means for a start, then moved on the
//    lattice of the console's 512 colours, as seen at the chosen levels,
//    to the point of least summed distance of their pixels;
// 3. each tile goes to the line (chosen or kept) that shows it best;
// 4. steps 2 and 3 again until no tile moves;
// 5. each pixel takes its tile's line's nearest colour, or with
//    dithering a pair of them in a pattern.
#include "quantise.h"

#include "perceptual.h"

#include "palette/colour_words.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int lines = 4;
constexpr int line_entries = 16;
constexpr int tile_pixels = tile_side * tile_side;
constexpr int lattice_size = 512;
constexpr float far_away = 1e9f;

// A deterministic sequence of numbers, so that a picture always reduces
// the same way.
struct sequence {
  uint32_t state = 0x9E3779B9u;
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // A number at least 0 and below 1.
  double unit() { return (next() >> 8) / 16777216.0; }
};

// The console's 512 colours as seen at a level table: lattice point i
// has red level i % 8, green (i / 8) % 8, blue i / 64.
struct lattice {
  colour3 point[lattice_size];
  uint8_t rgb[lattice_size][3];
  explicit lattice(level_table table) {
    for (int i = 0; i < lattice_size; i++) {
      for (int c = 0; c < 3; c++)
        rgb[i][c] = level_value(static_cast<uint8_t>(2 * ((i >> (3 * c)) & 7)),
                                shade_normal, table);
      point[i] = din99o_of_rgb(rgb[i][0], rgb[i][1], rgb[i][2]);
    }
  }
};

// The colour word of lattice point i.
uint16_t word_of_lattice(int i) {
  return static_cast<uint16_t>((2 * (i >> 6 & 7)) << 8 |
                               (2 * (i >> 3 & 7)) << 4 | 2 * (i & 7));
}

float distance2(colour3 a, colour3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// The picture's pixels, tile after tile, each tile row by row: their
// DIN99o points, whether they count, and their cell of 5 bits a channel.
struct tile_pixels_of {
  int across = 0, down = 0;
  size_t tiles = 0;
  std::vector<float> x, y, z, weight;
  std::vector<uint16_t> cell;
  std::vector<uint32_t> opaque_count; // a tile's opaque pixels
};

// Where pixel (px, py) of a picture `across` tiles wide is in tile order.
size_t tile_order(int px, int py, int across) {
  return (static_cast<size_t>(py / tile_side) * static_cast<size_t>(across) +
          static_cast<size_t>(px / tile_side)) *
             tile_pixels +
         static_cast<size_t>((py % tile_side) * tile_side + px % tile_side);
}

// A line's colours as the reducer measures with them: 16 DIN99o points,
// those a tile may not use far away.
struct line_points {
  float x[line_entries], y[line_entries], z[line_entries];
  line_points() {
    for (int j = 0; j < line_entries; j++)
      x[j] = y[j] = z[j] = far_away;
  }
  void set(int j, colour3 p) {
    x[j] = p.x;
    y[j] = p.y;
    z[j] = p.z;
  }
};

// The summed distance of a tile's pixels to their nearest colours of a
// line.
float tile_error(const tile_pixels_of &px, size_t tile, const line_points &c) {
  const size_t first = tile * tile_pixels;
  const float *x = &px.x[first], *y = &px.y[first], *z = &px.z[first];
  const float *w = &px.weight[first];
  float best[tile_pixels];
  for (int i = 0; i < tile_pixels; i++)
    best[i] = far_away * far_away;
  for (int j = 0; j < line_entries; j++) {
    if (c.x[j] >= far_away)
      continue;
    const float cx = c.x[j], cy = c.y[j], cz = c.z[j];
    for (int i = 0; i < tile_pixels; i++) {
      const float dx = x[i] - cx, dy = y[i] - cy, dz = z[i] - cz;
      const float d = dx * dx + dy * dy + dz * dz;
      best[i] = d < best[i] ? d : best[i];
    }
  }
  float sum = 0;
  for (int i = 0; i < tile_pixels; i++)
    sum += w[i] * std::sqrt(best[i]);
  return sum;
}

// Weighted points: the pixels of a line gathered by cell, each cell at
// the mean of its pixels.
struct weighted_points {
  std::vector<colour3> point;
  std::vector<float> weight;
  std::vector<uint16_t> cell; // the cell of 5 bits a channel, if any
};

// Gathers pixels by cell, reusing its tables between lines.
class cell_gatherer {
public:
  cell_gatherer() : sums_(32768 * 4, 0.0f), seen_(32768, 0) {}
  void add(const tile_pixels_of &px, size_t tile) {
    for (size_t i = tile * tile_pixels; i < (tile + 1) * tile_pixels; i++) {
      if (px.weight[i] == 0)
        continue;
      const uint16_t c = px.cell[i];
      if (!seen_[c]) {
        seen_[c] = 1;
        touched_.push_back(c);
      }
      float *s = &sums_[4 * static_cast<size_t>(c)];
      s[0] += px.x[i];
      s[1] += px.y[i];
      s[2] += px.z[i];
      s[3] += 1;
    }
  }
  // The points gathered since the last take; the tables are left clear.
  void take(weighted_points &out) {
    out.point.clear();
    out.weight.clear();
    out.cell.clear();
    std::sort(touched_.begin(), touched_.end()); // the same order always
    for (uint16_t c : touched_) {
      float *s = &sums_[4 * static_cast<size_t>(c)];
      colour3 p;
      p.x = s[0] / s[3];
      p.y = s[1] / s[3];
      p.z = s[2] / s[3];
      out.point.push_back(p);
      out.weight.push_back(s[3]);
      out.cell.push_back(c);
      s[0] = s[1] = s[2] = s[3] = 0;
      seen_[c] = 0;
    }
    touched_.clear();
  }

private:
  std::vector<float> sums_;
  std::vector<uint8_t> seen_;
  std::vector<uint16_t> touched_;
};

// The nearest lattice point to p.
int nearest_lattice(const lattice &l, colour3 p) {
  int best = 0;
  float best_d = distance2(p, l.point[0]);
  for (int i = 1; i < lattice_size; i++) {
    float d = distance2(p, l.point[i]);
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

// The nearest of `count` centres to each point, and its squared distance.
void assign_points(const weighted_points &pts, const std::vector<colour3> &c,
                   std::vector<int> &owner, std::vector<float> &d2) {
  const size_t n = pts.point.size();
  owner.assign(n, 0);
  d2.assign(n, far_away * far_away);
  for (size_t j = 0; j < c.size(); j++)
    for (size_t i = 0; i < n; i++) {
      float d = distance2(pts.point[i], c[j]);
      if (d < d2[i]) {
        d2[i] = d;
        owner[i] = static_cast<int>(j);
      }
    }
}

// k-means++ centres for the points, then a few rounds of k-means.
std::vector<colour3> kmeans_centres(const weighted_points &pts, int k,
                                    sequence &seq) {
  const size_t n = pts.point.size();
  std::vector<colour3> c;
  std::vector<float> d2(n, far_away * far_away);
  // The first centre: the heaviest point.
  size_t first = static_cast<size_t>(
      std::max_element(pts.weight.begin(), pts.weight.end()) -
      pts.weight.begin());
  c.push_back(pts.point[first]);
  while (static_cast<int>(c.size()) < k) {
    double total = 0;
    for (size_t i = 0; i < n; i++) {
      d2[i] = std::min(d2[i], distance2(pts.point[i], c.back()));
      total += static_cast<double>(d2[i]) * pts.weight[i];
    }
    if (total <= 0)
      break;
    double at = seq.unit() * total;
    size_t pick = n - 1;
    for (size_t i = 0; i < n; i++) {
      at -= static_cast<double>(d2[i]) * pts.weight[i];
      if (at < 0) {
        pick = i;
        break;
      }
    }
    c.push_back(pts.point[pick]);
  }
  std::vector<int> owner;
  std::vector<double> sums;
  for (int round = 0; round < 6; round++) {
    assign_points(pts, c, owner, d2);
    sums.assign(4 * c.size(), 0);
    for (size_t i = 0; i < n; i++) {
      double *s = &sums[4 * static_cast<size_t>(owner[i])];
      s[0] += static_cast<double>(pts.point[i].x) * pts.weight[i];
      s[1] += static_cast<double>(pts.point[i].y) * pts.weight[i];
      s[2] += static_cast<double>(pts.point[i].z) * pts.weight[i];
      s[3] += pts.weight[i];
    }
    for (size_t j = 0; j < c.size(); j++) {
      const double *s = &sums[4 * j];
      if (s[3] > 0)
        c[j] = {static_cast<float>(s[0] / s[3]),
                static_cast<float>(s[1] / s[3]),
                static_cast<float>(s[2] / s[3])};
    }
  }
  return c;
}

// The lattice points within one level of point i on each channel.
int lattice_neighbours(int i, int out[27]) {
  int n = 0;
  const int r = i & 7, g = i >> 3 & 7, b = i >> 6;
  for (int db = -1; db <= 1; db++)
    for (int dg = -1; dg <= 1; dg++)
      for (int dr = -1; dr <= 1; dr++) {
        int nr = r + dr, ng = g + dg, nb = b + db;
        if (nr < 0 || nr > 7 || ng < 0 || ng > 7 || nb < 0 || nb > 7)
          continue;
        out[n++] = nr | ng << 3 | nb << 6;
      }
  return n;
}

// Up to k lattice points for weighted points: the points' own nearest
// lattice points when there are no more than k of them, else k-means
// snapped to the lattice (or the line's colours before, in `start`),
// then moved on the lattice, each colour to the neighbour of least summed
// distance to its pixels, until none moves.
std::vector<int> choose_colours(const weighted_points &pts, int k,
                                const lattice &l, const std::vector<int> &start,
                                sequence &seq) {
  std::vector<int> chosen;
  auto add = [&](int i) {
    if (std::find(chosen.begin(), chosen.end(), i) == chosen.end())
      chosen.push_back(i);
  };
  const size_t n = pts.point.size();
  if (n == 0)
    return chosen;
  for (size_t i = 0; i < n && static_cast<int>(chosen.size()) <= k; i++)
    add(nearest_lattice(l, pts.point[i]));
  if (static_cast<int>(chosen.size()) <= k)
    return chosen;
  chosen.clear();
  if (start.empty()) {
    for (colour3 c : kmeans_centres(pts, k, seq))
      add(nearest_lattice(l, c));
  } else {
    chosen = start;
  }
  std::vector<colour3> centres;
  std::vector<int> owner;
  std::vector<float> d2;
  for (int round = 0; round < 12; round++) {
    // A colour lost to a duplicate goes where the pixels are worst served.
    while (static_cast<int>(chosen.size()) < k) {
      centres.clear();
      for (int i : chosen)
        centres.push_back(l.point[i]);
      assign_points(pts, centres, owner, d2);
      size_t worst = 0;
      float worst_cost = -1;
      for (size_t i = 0; i < n; i++)
        if (pts.weight[i] * d2[i] > worst_cost) {
          worst_cost = pts.weight[i] * d2[i];
          worst = i;
        }
      int at = nearest_lattice(l, pts.point[worst]);
      if (std::find(chosen.begin(), chosen.end(), at) != chosen.end())
        break; // every point is on a chosen colour
      chosen.push_back(at);
    }
    centres.clear();
    for (int i : chosen)
      centres.push_back(l.point[i]);
    assign_points(pts, centres, owner, d2);
    bool moved = false;
    int around[27];
    std::vector<float> cost;
    for (size_t j = 0; j < chosen.size(); j++) {
      int count = lattice_neighbours(chosen[j], around);
      cost.assign(static_cast<size_t>(count), 0);
      for (size_t i = 0; i < n; i++) {
        if (owner[i] != static_cast<int>(j))
          continue;
        for (int c = 0; c < count; c++)
          cost[static_cast<size_t>(c)] +=
              pts.weight[i] *
              std::sqrt(distance2(pts.point[i], l.point[around[c]]));
      }
      int best = chosen[j];
      float best_cost = far_away * far_away;
      for (int c = 0; c < count; c++) {
        if (around[c] == chosen[j] &&
            cost[static_cast<size_t>(c)] <= best_cost) {
          best_cost = cost[static_cast<size_t>(c)];
          best = around[c];
        }
      }
      for (int c = 0; c < count; c++) {
        bool taken =
            std::find(chosen.begin(), chosen.end(), around[c]) != chosen.end();
        if (!taken && cost[static_cast<size_t>(c)] < best_cost) {
          best_cost = cost[static_cast<size_t>(c)];
          best = around[c];
        }
      }
      if (best != chosen[j]) {
        chosen[j] = best;
        moved = true;
      }
    }
    if (!moved)
      break;
  }
  return chosen;
}

// The midpoint of two lattice points, for the mix dithering lays of them.
colour3 midpoint(const lattice &l, int a, int b) {
  return {(l.point[a].x + l.point[b].x) / 2, (l.point[a].y + l.point[b].y) / 2,
          (l.point[a].z + l.point[b].z) / 2};
}

// With dithering, a line's colours left over go where a mix serves the
// pixels best: each pixel votes for the lattice point across from its
// nearest colour (whose mix with it is the pixel), by what the mix would
// save it; the point with most votes joins, until the line is full or
// nothing would be saved.
void add_dither_partners(const weighted_points &pts, std::vector<int> &chosen,
                         int k, const lattice &l, level_table table) {
  const size_t n = pts.point.size();
  std::vector<float> votes(lattice_size);
  while (static_cast<int>(chosen.size()) < k && !chosen.empty()) {
    std::fill(votes.begin(), votes.end(), 0.0f);
    for (size_t i = 0; i < n; i++) {
      const colour3 p = pts.point[i];
      size_t nearest = 0;
      float best = far_away, nearest_d = far_away;
      for (size_t a = 0; a < chosen.size(); a++) {
        float d = distance2(p, l.point[chosen[a]]);
        if (d < nearest_d) {
          nearest_d = d;
          nearest = a;
        }
        best = std::min(best, d);
        for (size_t b = a + 1; b < chosen.size(); b++)
          best =
              std::min(best, distance2(p, midpoint(l, chosen[a], chosen[b])));
      }
      // The point across: twice the pixel less its nearest colour, on
      // each channel at its nearest level.
      const uint16_t cell = pts.cell[i];
      const int c = chosen[nearest];
      int across = 0;
      for (int ch = 0; ch < 3; ch++) {
        const int v = (cell >> (10 - 5 * ch) & 31) * 8 + 4;
        const int other = std::min(255, std::max(0, 2 * v - l.rgb[c][ch]));
        across |= nearest_level(static_cast<uint8_t>(other), table) / 2
                  << (3 * ch);
      }
      if (std::find(chosen.begin(), chosen.end(), across) != chosen.end())
        continue;
      const float saved =
          std::sqrt(best) - std::sqrt(distance2(p, midpoint(l, c, across)));
      if (saved > 0)
        votes[static_cast<size_t>(across)] += pts.weight[i] * saved;
    }
    const size_t most = static_cast<size_t>(
        std::max_element(votes.begin(), votes.end()) - votes.begin());
    if (votes[most] <= 0)
      break;
    chosen.push_back(static_cast<int>(most));
  }
}

// The reducer's state: the pixels, the lines' colours and the tiles' lines.
struct reduction {
  const quantise_settings &settings;
  lattice lat;
  tile_pixels_of px;
  std::vector<int> usable;         // the lines tiles may use
  std::vector<int> chosen_lines;   // of them, those chosen anew
  std::vector<int> colours[lines]; // a chosen line's lattice points
  line_points points[lines];
  std::vector<int> tile_line;
  sequence seq;

  reduction(const quantise_settings &s) : settings(s), lat(s.table) {}

  // The first index a tile may draw with: 1, or 0 when nothing is
  // transparent.
  int first_index() const {
    return settings.transparent == transparency::none ? 0 : 1;
  }

  // The points a line's colours are measured at.
  void update_points(int line) {
    line_points p;
    if (settings.roles[line] == line_role::chosen) {
      for (size_t j = 0; j < colours[line].size(); j++)
        p.set(first_index() + static_cast<int>(j), lat.point[colours[line][j]]);
    } else {
      for (int j = first_index(); j < line_entries; j++) {
        rgb c =
            word_rgb(settings.words[line * line_entries + j], settings.table);
        p.set(j, din99o_of_rgb(c.red, c.green, c.blue));
      }
    }
    points[line] = p;
  }
};

// Reads the picture into tile order, padded with transparent pixels.
void gather_pixels(const rgba_picture &picture, const quantise_settings &s,
                   int width, int height, tile_pixels_of &px) {
  px.across = width / tile_side;
  px.down = height / tile_side;
  px.tiles = static_cast<size_t>(px.across) * static_cast<size_t>(px.down);
  const size_t n = px.tiles * tile_pixels;
  px.x.assign(n, 0);
  px.y.assign(n, 0);
  px.z.assign(n, 0);
  px.weight.assign(n, 0);
  px.cell.assign(n, 0);
  px.opaque_count.assign(px.tiles, 0);
  std::vector<uint8_t> opaque = opaque_pixels(picture, s, width, height);
  // Colours repeat: the last one's point is kept.
  uint32_t last = 0xFFFFFFFFu;
  colour3 last_point;
  for (int py = 0; py < picture.height; py++)
    for (int x = 0; x < picture.width; x++) {
      if (!opaque[static_cast<size_t>(py) * width + x])
        continue;
      const uint8_t *c =
          &picture.rgba[4 * (static_cast<size_t>(py) * picture.width + x)];
      const uint32_t key = static_cast<uint32_t>(c[0]) << 16 |
                           static_cast<uint32_t>(c[1]) << 8 | c[2];
      if (key != last) {
        last = key;
        last_point = din99o_of_rgb(c[0], c[1], c[2]);
      }
      const size_t at = tile_order(x, py, px.across);
      px.x[at] = last_point.x;
      px.y[at] = last_point.y;
      px.z[at] = last_point.z;
      px.weight[at] = 1;
      px.cell[at] = static_cast<uint16_t>((c[0] >> 3) << 10 | (c[1] >> 3) << 5 |
                                          c[2] >> 3);
      px.opaque_count[at / tile_pixels]++;
    }
}

// The mean point of a tile's opaque pixels.
colour3 tile_mean(const tile_pixels_of &px, size_t t) {
  double s[3] = {0, 0, 0};
  for (size_t i = t * tile_pixels; i < (t + 1) * tile_pixels; i++) {
    s[0] += px.weight[i] * px.x[i];
    s[1] += px.weight[i] * px.y[i];
    s[2] += px.weight[i] * px.z[i];
  }
  const double n = px.opaque_count[t] ? px.opaque_count[t] : 1;
  return {static_cast<float>(s[0] / n), static_cast<float>(s[1] / n),
          static_cast<float>(s[2] / n)};
}

// The first grouping of the tiles into the chosen lines: k-means of their
// mean colours.
void group_tiles(reduction &r) {
  const size_t tiles = r.px.tiles;
  weighted_points means;
  std::vector<size_t> which;
  for (size_t t = 0; t < tiles; t++) {
    if (!r.px.opaque_count[t])
      continue;
    means.point.push_back(tile_mean(r.px, t));
    means.weight.push_back(static_cast<float>(r.px.opaque_count[t]));
    which.push_back(t);
  }
  r.tile_line.assign(tiles, r.chosen_lines[0]);
  const int groups = static_cast<int>(r.chosen_lines.size());
  if (means.point.empty() || groups == 1)
    return;
  std::vector<colour3> centres = kmeans_centres(means, groups, r.seq);
  std::vector<int> owner;
  std::vector<float> d2;
  assign_points(means, centres, owner, d2);
  for (size_t i = 0; i < which.size(); i++)
    r.tile_line[which[i]] = r.chosen_lines[static_cast<size_t>(owner[i])];
}

// Tiles that a kept line shows well already (within about one seen
// difference a pixel) start on it; the chosen lines are for the rest.
void start_on_kept_lines(reduction &r) {
  for (size_t t = 0; t < r.px.tiles; t++) {
    if (!r.px.opaque_count[t])
      continue;
    float best = static_cast<float>(r.px.opaque_count[t]);
    for (int line : r.usable)
      if (r.settings.roles[line] == line_role::kept) {
        float e = tile_error(r.px, t, r.points[line]);
        if (e < best) {
          best = e;
          r.tile_line[t] = line;
        }
      }
  }
}

// Chooses every chosen line's colours for the tiles it has.
void choose_line_colours(reduction &r, cell_gatherer &cells, bool warm) {
  weighted_points pts;
  const int k = r.settings.colours;
  for (int line : r.chosen_lines) {
    for (size_t t = 0; t < r.px.tiles; t++)
      if (r.tile_line[t] == line && r.px.opaque_count[t])
        cells.add(r.px, t);
    cells.take(pts);
    std::vector<int> start;
    if (warm)
      start = r.colours[line];
    r.colours[line] = choose_colours(pts, k, r.lat, start, r.seq);
    if (r.settings.dither != dither_kind::none)
      add_dither_partners(pts, r.colours[line], k, r.lat, r.settings.table);
    r.update_points(line);
  }
}

// Puts each tile on the line that shows it best (on a tie, a kept line,
// which leaves the chosen ones for other tiles); the number that moved.
size_t assign_tiles(reduction &r, std::vector<float> &errors) {
  size_t moved = 0;
  errors.assign(r.px.tiles, 0);
  auto kept = [&](int line) {
    return r.settings.roles[line] == line_role::kept;
  };
  for (size_t t = 0; t < r.px.tiles; t++) {
    if (!r.px.opaque_count[t])
      continue;
    int best = r.tile_line[t];
    float best_error = tile_error(r.px, t, r.points[best]);
    for (int line : r.usable) {
      if (line == r.tile_line[t])
        continue;
      float e = tile_error(r.px, t, r.points[line]);
      if (e < best_error || (e == best_error && kept(line) && !kept(best))) {
        best_error = e;
        best = line;
      }
    }
    if (best != r.tile_line[t]) {
      r.tile_line[t] = best;
      moved++;
    }
    errors[t] = best_error;
  }
  return moved;
}

// A chosen line left without tiles takes the worst-shown tile of a line
// that has others.
bool fill_empty_lines(reduction &r, const std::vector<float> &errors) {
  bool filled = false;
  for (int line : r.chosen_lines) {
    std::vector<size_t> count(lines, 0);
    for (size_t t = 0; t < r.px.tiles; t++)
      if (r.px.opaque_count[t])
        count[static_cast<size_t>(r.tile_line[t])]++;
    if (count[static_cast<size_t>(line)])
      continue;
    size_t worst = r.px.tiles;
    float worst_error = 0;
    for (size_t t = 0; t < r.px.tiles; t++)
      if (r.px.opaque_count[t] &&
          count[static_cast<size_t>(r.tile_line[t])] > 1 &&
          errors[t] > worst_error) {
        worst_error = errors[t];
        worst = t;
      }
    if (worst == r.px.tiles)
      continue; // no tile is shown with any error
    r.tile_line[worst] = line;
    r.colours[line].clear(); // chosen afresh for its new tile
    filled = true;
  }
  return filled;
}

// Bayer's 4 by 4 threshold matrix.
constexpr uint8_t bayer4[4][4] = {
    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The mixes of two of a line's colours as seen, in steps of 1/16 of the
// second (DIN99o of the mixed display colours).
struct line_mixes {
  colour3 mix[line_entries][line_entries][16];
};

// The mixes of every pair of a line's colours that dithering may lay.
void mix_line(const quantised_picture &q, int line, const quantise_settings &s,
              int steps, line_mixes &m) {
  float seen[line_entries][3];
  for (int j = 0; j < line_entries; j++) {
    rgb c = word_rgb(q.words[line * line_entries + j], s.table);
    seen[j][0] = c.red;
    seen[j][1] = c.green;
    seen[j][2] = c.blue;
  }
  const int stride = 16 / steps;
  for (int a = 0; a < line_entries; a++)
    for (int b = a + 1; b < line_entries; b++)
      for (int step = stride; step < 16; step += stride) {
        const float f = static_cast<float>(step) / 16;
        m.mix[a][b][step] =
            din99o_of_rgb(seen[a][0] + f * (seen[b][0] - seen[a][0]),
                          seen[a][1] + f * (seen[b][1] - seen[a][1]),
                          seen[a][2] + f * (seen[b][2] - seen[a][2]));
      }
}

// The entries of each pixel: its tile's line's nearest colour, or with
// dithering the best mix of two of its four nearest colours, laid half
// and half in a checkerboard or in sixteenths by Bayer's matrix.
void map_pixels(const reduction &r, quantised_picture &q) {
  const tile_pixels_of &px = r.px;
  const quantise_settings &s = r.settings;
  const int first = r.first_index();
  const bool dither = s.dither != dither_kind::none;
  const int steps = s.dither == dither_kind::checker ? 2 : 16;
  const int stride = 16 / steps;
  std::vector<line_mixes> mixes(dither ? lines : 0);
  if (dither)
    for (int line : r.usable)
      mix_line(q, line, s, steps, mixes[static_cast<size_t>(line)]);
  for (size_t t = 0; t < px.tiles; t++) {
    const int line = q.tile_lines[t];
    const line_points &c = r.points[line];
    const int tx = static_cast<int>(t % static_cast<size_t>(px.across));
    const int ty = static_cast<int>(t / static_cast<size_t>(px.across));
    for (int i = 0; i < tile_pixels; i++) {
      const int x = tx * tile_side + i % tile_side;
      const int y = ty * tile_side + i / tile_side;
      uint8_t &out = q.entries[static_cast<size_t>(y) * q.width + x];
      const size_t at = t * tile_pixels + static_cast<size_t>(i);
      out = static_cast<uint8_t>(line * line_entries);
      if (px.weight[at] == 0)
        continue;
      const colour3 p = {px.x[at], px.y[at], px.z[at]};
      // The four nearest colours, nearest first.
      int near[4] = {-1, -1, -1, -1};
      float near_d[4] = {far_away * far_away, far_away * far_away,
                         far_away * far_away, far_away * far_away};
      for (int j = first; j < line_entries; j++) {
        if (c.x[j] >= far_away)
          continue;
        float d = distance2(p, {c.x[j], c.y[j], c.z[j]});
        for (int k = 0; k < 4; k++)
          if (d < near_d[k]) {
            for (int m = 3; m > k; m--) {
              near_d[m] = near_d[m - 1];
              near[m] = near[m - 1];
            }
            near_d[k] = d;
            near[k] = j;
            break;
          }
      }
      if (near[0] < 0)
        continue;
      out = static_cast<uint8_t>(line * line_entries + near[0]);
      if (!dither)
        continue;
      const line_mixes &m = mixes[static_cast<size_t>(line)];
      float best = near_d[0];
      int best_a = near[0], best_b = near[0], best_step = 0;
      for (int a = 0; a < 4; a++)
        for (int b = 0; b < 4; b++) {
          const int ea = near[a], eb = near[b];
          if (ea < 0 || eb < 0 || ea >= eb)
            continue;
          for (int step = stride; step < 16; step += stride) {
            float d = distance2(p, m.mix[ea][eb][step]);
            if (d < best) {
              best = d;
              best_a = ea;
              best_b = eb;
              best_step = step;
            }
          }
        }
      if (best_step == 0)
        continue;
      const bool second = s.dither == dither_kind::checker
                              ? ((x + y) & 1) != 0
                              : bayer4[y & 3][x & 3] < best_step;
      out = static_cast<uint8_t>(line * line_entries +
                                 (second ? best_b : best_a));
    }
  }
}

} // namespace

std::vector<uint8_t> opaque_pixels(const rgba_picture &picture,
                                   const quantise_settings &s, int width,
                                   int height) {
  std::vector<uint8_t> opaque(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < picture.height && y < height; y++)
    for (int x = 0; x < picture.width && x < width; x++) {
      const uint8_t *c =
          &picture.rgba[4 * (static_cast<size_t>(y) * picture.width + x)];
      bool shown = true;
      if (s.transparent == transparency::alpha)
        shown = c[3] >= 128;
      else if (s.transparent == transparency::key)
        shown = c[0] != s.key[0] || c[1] != s.key[1] || c[2] != s.key[2];
      opaque[static_cast<size_t>(y) * width + x] = shown;
    }
  return opaque;
}

std::string quantise_problem(const quantise_settings &s) {
  const int most = s.transparent == transparency::none ? 16 : 15;
  if (s.colours < 1 || s.colours > most)
    return "a line holds 1 to " + std::to_string(most) + " colours";
  for (line_role role : s.roles)
    if (role == line_role::chosen)
      return "";
  return "no line is left to choose: the kept palette fills every chosen line";
}

bool quantise_picture(const rgba_picture &picture, const quantise_settings &s,
                      quantised_picture &q, std::string &error) {
  error = quantise_problem(s);
  if (!error.empty())
    return false;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() <
          4 * static_cast<size_t>(picture.width) * picture.height) {
    error = "the picture is empty";
    return false;
  }
  q = quantised_picture();
  q.source_width = picture.width;
  q.source_height = picture.height;
  q.width = (picture.width + tile_side - 1) / tile_side * tile_side;
  q.height = (picture.height + tile_side - 1) / tile_side * tile_side;
  reduction r(s);
  for (int line = 0; line < lines; line++) {
    if (s.roles[line] != line_role::unused)
      r.usable.push_back(line);
    if (s.roles[line] == line_role::chosen)
      r.chosen_lines.push_back(line);
    else
      for (int j = 0; j < line_entries; j++)
        q.words[line * line_entries + j] = s.words[line * line_entries + j];
    r.update_points(line);
  }
  gather_pixels(picture, s, q.width, q.height, r.px);

  cell_gatherer cells;
  std::vector<float> errors;
  group_tiles(r);
  start_on_kept_lines(r);
  for (int round = 0; round < 16; round++) {
    choose_line_colours(r, cells, round > 0);
    size_t moved = assign_tiles(r, errors);
    bool filled = fill_empty_lines(r, errors);
    if (!moved && !filled)
      break;
  }

  for (int line : r.chosen_lines) {
    std::vector<int> &c = r.colours[line];
    // Darkest first.
    std::sort(c.begin(), c.end(), [&](int a, int b) {
      return r.lat.point[a].x != r.lat.point[b].x
                 ? r.lat.point[a].x < r.lat.point[b].x
                 : a < b;
    });
    r.update_points(line);
    for (size_t j = 0; j < c.size(); j++)
      q.words[line * line_entries + r.first_index() + static_cast<int>(j)] =
          word_of_lattice(c[j]);
  }
  q.tile_lines.assign(r.px.tiles, static_cast<uint8_t>(r.chosen_lines[0]));
  for (size_t t = 0; t < r.px.tiles; t++)
    if (r.px.opaque_count[t])
      q.tile_lines[t] = static_cast<uint8_t>(r.tile_line[t]);
  q.entries.assign(static_cast<size_t>(q.width) * q.height, 0);
  map_pixels(r, q);

  std::vector<uint8_t> source(static_cast<size_t>(q.width) * q.height * 3, 0);
  for (int y = 0; y < picture.height; y++)
    for (int x = 0; x < picture.width; x++)
      std::memcpy(
          &source[3 * (static_cast<size_t>(y) * q.width + x)],
          &picture.rgba[4 * (static_cast<size_t>(y) * picture.width + x)], 3);
  q.error = picture_error(source, quantised_rgb(q, s.table),
                          opaque_pixels(picture, s, q.width, q.height), q.width,
                          q.height, s.dither != dither_kind::none);
  return true;
}

std::vector<uint8_t> quantised_rgb(const quantised_picture &q,
                                   level_table table) {
  rgb colours[64];
  for (int e = 0; e < 64; e++)
    colours[e] = word_rgb(q.words[e], table);
  std::vector<uint8_t> out(q.entries.size() * 3);
  for (size_t i = 0; i < q.entries.size(); i++) {
    const rgb &c = colours[q.entries[i] & 63];
    out[3 * i] = c.red;
    out[3 * i + 1] = c.green;
    out[3 * i + 2] = c.blue;
  }
  return out;
}
