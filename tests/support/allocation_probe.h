#pragma once
// Watches the global operator new (replaced in tests/framework/allocation_probe.cpp)
// so that a test can show that a length read from a file was never allocated.
#include <cstddef>

class AllocationProbe {
public:
    AllocationProbe();              // starts watching from zero
    std::size_t Largest() const;    // the largest single request since then
};
