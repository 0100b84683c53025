/*
 * Hashes each integer lattice point and seed into a 32-bit value, scales it to a fraction, blends
 * the four corners of a unit cell with a smooth weight, and sums several such layers at rising
 * frequency into fractal noise. Nothing is stored between calls, so the same coordinates and seed
 * always give the same value.
 */
#include "art/noise.h"

#include <cmath>

#include "art/canvas.h"

namespace tarvolin::art {

uint32_t Hash3(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= uint32_t(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

double Hash01(int32_t x, int32_t y, uint32_t seed) {
    // Dividing by 2^32 maps every hash into [0, 1); 1 itself is never reached.
    return Hash3(x, y, seed) / 4294967296.0;
}

double ValueNoise(double x, double y, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = int32_t(fx), iy = int32_t(fy);
    double tx = x - fx, ty = y - fy;
    // The weight 3t² − 2t³ has zero slope at both cell edges, so cells join without creases; t =
    // 0.25 gives 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    const double c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

double Fbm(double x, double y, uint32_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave uses its own seed, and the coordinates below grow by 2.03 with an offset, so
        // the layers' lattices do not line up.
        sum += amp * ValueNoise(x, y, seed + uint32_t(i) * 101u);
        norm += amp;
        amp *= 0.5;
        x = x * 2.03 + 17.1;
        y = y * 2.03 - 9.7;
    }
    // Dividing by the summed weights (0.96875 for five octaves) keeps the result in [0, 1].
    return sum / norm;
}

} // namespace tarvolin::art
