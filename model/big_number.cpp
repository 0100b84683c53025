/*
 * Stores unsigned big integers as 32-bit limbs, lowest first, kept with no zero limb on top so
 * that zero is empty and limb counts can be compared directly. MultiplyAdd does all multiplication
 * by one 32-bit factor; powers of ten come from a power of five followed by a left shift, as 10^n
 * = 5^n·2^n.
 */
#include "model/big_number.h"

#include <bit>

namespace tarvolin {

BigNumber::BigNumber(std::uint64_t value) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
}

int BigNumber::BitLength() const {
    if (limbs_.empty()) return 0;
    // Example: limbs {0, 5} give 32 + 3 = 35 bits.
    return 32 * static_cast<int>(limbs_.size() - 1) + std::bit_width(limbs_.back());
}

std::uint64_t BigNumber::Low64() const {
    std::uint64_t low = limbs_.empty() ? 0 : limbs_[0];
    if (limbs_.size() > 1) low |= std::uint64_t{limbs_[1]} << 32;
    return low;
}

void BigNumber::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
}

void BigNumber::MultiplyByPowerOf5(int exponent) {
    constexpr std::uint32_t kPow5_13 = 1220703125; // the largest power of 5 below 2^32
    // 5^13 = 1220703125 fits in 32 bits; e.g. exponent 15 multiplies by 5^13 and then by 25.
    for (; exponent >= 13; exponent -= 13) MultiplyAdd(kPow5_13, 0);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    MultiplyAdd(rest, 0);
}

void BigNumber::MultiplyByPowerOf10(int exponent) {
    MultiplyByPowerOf5(exponent);
    ShiftLeft(exponent);
}

void BigNumber::ShiftLeft(int bits) {
    if (limbs_.empty() || bits == 0) return;
    const int whole = bits / 32, part = bits % 32;
    if (part != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            // Part is nonzero here, so the shift by 32 - part stays under 32; the bits pushed out
            // of each limb carry into the next.
            const std::uint32_t next = limb >> (32 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    // Whole-limb shifts prepend zero limbs, e.g. 40 bits is one zero limb plus an 8-bit shift.
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0);
}

void BigNumber::Subtract(const BigNumber& other) {
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t take =
            std::uint64_t{i < other.limbs_.size() ? other.limbs_[i] : 0} + borrow;
        // A borrow arises when this limb is below the other limb plus the incoming borrow.
        borrow = limbs_[i] < take;
        limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - take);
    }
    Trim();
}

std::string BigNumber::Decimal() const {
    if (limbs_.empty()) return "0";
    // Nine digits at a time: divide a copy by 10^9 until nothing is left, lowest group first.
    std::vector<std::uint32_t> rest = limbs_;
    std::string reversed;
    while (!rest.empty()) {
        std::uint64_t remainder = 0;
        for (std::size_t i = rest.size(); i-- > 0;) {
            const std::uint64_t part = (remainder << 32) | rest[i];
            rest[i] = static_cast<std::uint32_t>(part / 1000000000);
            remainder = part % 1000000000;
        }
        while (!rest.empty() && rest.back() == 0) rest.pop_back();
        // Every group but the highest gets all nine digits, zero-padded; the highest stops at its
        // last nonzero digit, so no leading zeros appear.
        for (int d = 0; d < 9 && (remainder != 0 || !rest.empty()); ++d, remainder /= 10) {
            reversed += static_cast<char>('0' + remainder % 10);
        }
    }
    return {reversed.rbegin(), reversed.rend()};
}

std::strong_ordering operator<=>(const BigNumber& a, const BigNumber& b) {
    // With trimmed limbs, more limbs means a larger number, so the sizes decide first.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
}

void BigNumber::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

} // namespace tarvolin
