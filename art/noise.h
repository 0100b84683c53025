// Randomness for the pictures: a seeded generator for layouts and hash-based lattice noise for
// textures. Both come from fixed seeds, so every run draws the same pictures.

#pragma once

#include <cstdint>
#include <random>

namespace art {

// The generator's raw output is fixed by the standard; the conversion to reals is ours, so the
// pictures do not depend on a library's distribution code.
struct Rng {
    std::mt19937 gen;
    explicit Rng(uint32_t seed) : gen(seed) {}
    double uni() { return gen() / 4294967296.0; }
    double uni(double a, double b) { return a + (b - a) * uni(); }
    int below(int n) { return int(uni() * n); }
    bool chance(double p) { return uni() < p; }
};

// Hash-based lattice noise, evaluated in logical pixels so both scales see the same pattern.
uint32_t hash3(int32_t x, int32_t y, uint32_t seed);
// hash3 as a value in [0, 1).
double hash01(int32_t x, int32_t y, uint32_t seed);
// Smoothly interpolated noise in [0, 1] with one lattice cell per unit.
double valueNoise(double x, double y, uint32_t seed);
// Fractal noise in [0, 1].
double fbm(double x, double y, uint32_t seed, int octaves = 5);

} // namespace art
