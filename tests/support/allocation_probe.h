#pragma once
// Watches the global operator new (replaced in tests/support/allocation_probe.cpp)
// so that a test can show that a length read from a file was never allocated,
// or that objects made and given back leave no block behind.
#include <cstddef>

class AllocationProbe {
public:
    AllocationProbe();              // starts watching from zero
    std::size_t Largest() const;    // the largest single request since then
    long Live() const;              // blocks allocated since then less blocks freed

private:
    long m_liveAtStart;
};
