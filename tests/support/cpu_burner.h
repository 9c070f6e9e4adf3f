#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace quelmar {

/**
 * @brief Threads that spin beside the test while it lives, one for each core the process may run
 * on (its CPU affinity; at least two), so that the UI thread is preempted and falls behind as on
 * a loaded machine: timers fire late and keys are handled in heaps.
 */
class CpuBurner
{
public:
    CpuBurner();
    ~CpuBurner();
    CpuBurner(const CpuBurner &) = delete;
    CpuBurner &operator=(const CpuBurner &) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

} // namespace quelmar
