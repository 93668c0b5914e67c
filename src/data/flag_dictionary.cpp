/*
 * Works out bucket counts for the dictionary: a size is answered from an ascending prime table,
 * and only sizes beyond its last entry are searched for by trial division. Growth doubles the old
 * size in 64 bits, then takes the same path.
 */
#include "data/flag_dictionary.h"

#include <array>

namespace kuroha::HashHelpers {
namespace {

// .NET's table of bucket-count primes, each about 1.2 times the one before.
constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,
    89,      107,     131,     163,     197,     239,     293,     353,     431,     521,
    631,     761,     919,     1103,    1327,    1597,    1931,    2333,    2801,    3371,
    4049,    4861,    5839,    7013,    8419,    10103,   12143,   14591,   17519,   21023,
    25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,   108631,  130363,
    156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559,
    5999471, 7199369};

constexpr int32_t kHashPrime = 101;
constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;

// Callers pass only odd numbers above the table's last prime, so small values never get here.
bool IsPrime(int64_t candidate) {
    if ((candidate & 1) == 0) {
        return candidate == 2;
    }
    for (int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
        if (candidate % divisor == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

int32_t GetPrime(int32_t minSize) {
    // The first hit is the smallest fit: 0 gives 3 and 8 gives 11.
    for (int32_t prime : kPrimes) {
        if (prime >= minSize) {
            return prime;
        }
    }
    // Setting the low bit starts on an odd number, so steps of 2 skip the even ones; the 64-bit
    // counter cannot overflow near INT32_MAX.
    for (int64_t candidate = minSize | 1; candidate < INT32_MAX; candidate += 2) {
        if (IsPrime(candidate) && (candidate - 1) % kHashPrime != 0) {
            return static_cast<int32_t>(candidate);
        }
    }
    return minSize;
}

int32_t ExpandPrime(int32_t oldSize) {
    // With 3 slots full this is 6, which GetPrime turns into 7.
    const int64_t newSize = 2 * static_cast<int64_t>(oldSize);
    if (newSize > kMaxPrimeArrayLength && kMaxPrimeArrayLength > oldSize) {
        return kMaxPrimeArrayLength;
    }
    return GetPrime(static_cast<int32_t>(newSize));
}

}  // namespace kuroha::HashHelpers
