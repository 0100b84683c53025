// Randomness for the pictures: a seeded generator for layouts and hash-based lattice noise for
// textures. Both come from fixed seeds, so every run draws the same pictures.

#pragma once

#include <cstdint>
#include <random>

namespace tarvolin::art {

// The generator's raw output is fixed by the standard; the conversion to reals is ours, so the
// pictures do not depend on a library's distribution code.
struct Rng {
    std::mt19937 gen;
    explicit Rng(uint32_t seed) : gen(seed) {}
    double Uni() { return gen() / 4294967296.0; }
    double Uni(double a, double b) { return a + (b - a) * Uni(); }
    int Below(int n) { return int(Uni() * n); }
    bool Chance(double p) { return Uni() < p; }
};

// Hash-based lattice noise, evaluated in logical pixels so both scales see the same pattern.
uint32_t Hash3(int32_t x, int32_t y, uint32_t seed);
// Hash3 as a value in [0, 1).
double Hash01(int32_t x, int32_t y, uint32_t seed);
// Smoothly interpolated noise in [0, 1] with one lattice cell per unit.
double ValueNoise(double x, double y, uint32_t seed);
// Fractal noise in [0, 1].
double Fbm(double x, double y, uint32_t seed, int octaves = 5);

} // namespace tarvolin::art
