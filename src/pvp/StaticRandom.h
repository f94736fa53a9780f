#pragma once
// Random numbers safe to draw from any thread: one generator per thread, each seeded from a
// shared start value advanced atomically, so no two threads share a seed and no lock is needed.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>

class StaticRandom {
public:
    // The next non-negative number of this thread's generator.
    static int Rand() { return static_cast<int>(Generator()() & 0x7fffffffu); }
    // From minValue up to but not including maxValue (minValue when maxValue <= minValue).
    static int Rand(int minValue, int maxValue) {
        if (maxValue <= minValue) return minValue;
        std::uniform_int_distribution<int> pick(minValue, maxValue - 1);
        return pick(Generator());
    }
    // The seed the calling thread's generator was made with.
    static uint32_t ThreadSeed() {
        Generator();
        return threadSeed_;
    }

private:
    static std::mt19937& Generator() {
        thread_local std::mt19937 generator = [] {
            threadSeed_ = static_cast<uint32_t>(seed_.fetch_add(1) + 1);
            return std::mt19937(threadSeed_);
        }();
        return generator;
    }
    static inline std::atomic<int64_t> seed_{
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count()};
    static inline thread_local uint32_t threadSeed_ = 0;
};
