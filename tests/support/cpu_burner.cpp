#include "cpu_burner.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace quelmar {

namespace {

// The cores this process may run on: a CPU affinity (taskset, a container's CPU set) leaves
// fewer than the machine has, and a thread beyond them only waits its turn.
unsigned usableCores()
{
#ifdef __linux__
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0 && CPU_COUNT(&cores) > 0)
        return unsigned(CPU_COUNT(&cores));
#endif
    return std::thread::hardware_concurrency();
}

} // namespace

CpuBurner::CpuBurner()
{
    const unsigned cores = std::max(2u, usableCores());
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
