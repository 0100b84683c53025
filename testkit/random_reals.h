// Random reals for the sweeps of the tests of the decimal conversions: random bit patterns, so
// that every exponent is equally likely, each finite value of the type kept.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

namespace tarvolin::testing {

template <typename Real>
std::vector<Real> RandomReals(int count, std::uint64_t seed) {
    using Bits = std::conditional_t<sizeof(Real) == 4, std::uint32_t, std::uint64_t>;
    std::mt19937_64 random(seed);
    std::vector<Real> v;
    while (static_cast<int>(v.size()) < count) {
        const Real r = std::bit_cast<Real>(static_cast<Bits>(random()));
        if (std::isfinite(r)) v.push_back(r);
    }
    return v;
}

} // namespace tarvolin::testing
