// Unsigned integers of any size, with the few operations that turning binary reals into decimal
// text and back needs exactly: a real's exact decimal value runs to 767 significant digits, and
// deciding which real a long decimal number is nearest to compares numbers of that size.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvolin {

class BigNumber {
  public:
    explicit BigNumber(std::uint64_t value = 0);

    bool IsZero() const { return limbs_.empty(); }
    // The number of bits up to the highest one set (0 for zero).
    int BitLength() const;
    // The low 64 bits.
    std::uint64_t Low64() const;

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
    void MultiplyByPowerOf5(int exponent);
    void MultiplyByPowerOf10(int exponent);
    void ShiftLeft(int bits);
    // Subtracts a number no larger than this one.
    void Subtract(const BigNumber& other);

    // The decimal digits, with no leading zeros ("0" for zero).
    std::string Decimal() const;

    friend std::strong_ordering operator<=>(const BigNumber& a, const BigNumber& b);
    friend bool operator==(const BigNumber& a, const BigNumber& b) = default;

  private:
    void Trim();

    std::vector<std::uint32_t> limbs_; // the lowest first, no zero at the top
};

} // namespace tarvolin
