#include "showcase/ShortestFloat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The digits of `value` to `count` significant digits, correctly rounded,
// and its decimal exponent: value ~ 0.d1d2...dn * 10^(exponent + 1).
struct Digits {
    char text[12];
    int count;
    int exponent;
};

Digits Rounded(float value, int count) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, static_cast<double>(value));
    Digits d{};
    d.count = 0;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.text[d.count++] = *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

float ReadBack(const Digits& d) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*se%d", d.count, d.text, d.exponent - d.count + 1);
    return std::strtof(buffer, nullptr);
}

// The next digit string of the same length upwards or downwards (at a
// power of two the float's neighbours are not equally far, so the nearest
// string of n digits may miss while the one past it does not).
bool Step(Digits& d, int direction) {
    int i = d.count - 1;
    if (direction > 0) {
        while (i >= 0 && d.text[i] == '9') d.text[i--] = '0';
        if (i < 0) return false;
        ++d.text[i];
    } else {
        while (i >= 0 && d.text[i] == '0') d.text[i--] = '9';
        if (i < 0) return false;
        --d.text[i];
        if (d.text[0] == '0') return false;  // one digit fewer: another exponent
    }
    return true;
}

// The shortest digits that read back as `value`, nearest to it among those.
Digits Shortest(float value) {
    for (int count = 1; count < 9; ++count) {
        Digits best = Rounded(value, count);
        if (ReadBack(best) == value) return best;
        Digits candidates[2] = {best, best};
        bool found = false;
        double bestDistance = 0;
        for (int k = 0; k < 2; ++k) {
            if (!Step(candidates[k], k == 0 ? 1 : -1) || ReadBack(candidates[k]) != value) continue;
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.*se%d", candidates[k].count, candidates[k].text,
                          candidates[k].exponent - candidates[k].count + 1);
            double distance = std::fabs(std::strtod(buffer, nullptr) - static_cast<double>(value));
            if (!found || distance < bestDistance) {
                best = candidates[k];
                bestDistance = distance;
                found = true;
            }
        }
        if (found) return best;
    }
    return Rounded(value, 9);  // nine significant digits always read back
}

}  // namespace

char* WriteShortestFloat(char* at, float value) {
    if (std::signbit(value)) *at++ = '-';
    value = std::fabs(value);
    if (value == 0.0f) {
        *at++ = '0';
        return at;
    }
    Digits d = Shortest(value);
    // Trailing zeros of the digits say nothing.
    while (d.count > 1 && d.text[d.count - 1] == '0') --d.count;
    const int n = d.count, e = d.exponent;
    char exponent[8];
    const int exponentLength = std::snprintf(exponent, sizeof exponent, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    const int scientific = n + (n > 1 ? 1 : 0) + exponentLength;
    const int plain = e < 0 ? 2 + (-e - 1) + n : (e >= n - 1 ? e + 1 : n + 1);
    if (plain <= scientific) {
        if (e < 0) {
            *at++ = '0';
            *at++ = '.';
            for (int i = 0; i < -e - 1; ++i) *at++ = '0';
            std::memcpy(at, d.text, static_cast<std::size_t>(n));
            return at + n;
        }
        if (e >= n - 1) {
            // A whole number is written as its exact value, not as the
            // shortest digits padded with zeros (the same length).
            char whole[48];
            const int length = std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
            std::memcpy(at, whole, static_cast<std::size_t>(length));
            return at + length;
        }
        for (int i = 0; i < n; ++i) {
            if (i == e + 1) *at++ = '.';
            *at++ = i < n ? d.text[i] : '0';
        }
        return at;
    }
    *at++ = d.text[0];
    if (n > 1) {
        *at++ = '.';
        std::memcpy(at, d.text + 1, static_cast<std::size_t>(n - 1));
        at += n - 1;
    }
    std::memcpy(at, exponent, static_cast<std::size_t>(exponentLength));
    return at + exponentLength;
}
