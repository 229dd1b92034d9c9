/*
 * Scales an integer by a fraction, working on magnitudes so that adding half the denominator
 * rounds both signs alike.
 */
#include "platform/base/types.h"

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    long long product = static_cast<long long>(number) * numerator;
    long long half = (denominator < 0 ? -static_cast<long long>(denominator) : denominator) / 2;
    bool negative = (product < 0) != (denominator < 0);
    long long absProduct = product < 0 ? -product : product;
    // Widened before negating, because the lowest int has no positive counterpart.
    long long absDen = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
    // For -7 * 1 / 2 this is (7 + 1) / 2 = 4, negated below to -4.
    long long q = (absProduct + half) / absDen;
    if (negative)
        q = -q;
    if (q > 0x7FFFFFFFLL || q < -0x80000000LL)
        return -1;
    return static_cast<int>(q);
}
