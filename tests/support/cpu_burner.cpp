#include "cpu_burner.h"

namespace quelmar {

CpuBurner::CpuBurner()
{
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i) {
        m_threads.emplace_back([this] {
            volatile unsigned long spin = 0;
            while (!m_stop.load(std::memory_order_relaxed))
                spin = spin + 1;
        });
    }
}

CpuBurner::~CpuBurner()
{
    m_stop = true;
    for (std::thread &t : m_threads)
        t.join();
}

} // namespace quelmar
