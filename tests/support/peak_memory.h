#pragma once
// The resident memory of this process, for tests and benchmarks that bound what work costs (Linux).

#include <fstream>
#include <functional>
#include <string>

namespace quelmar {

/** A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"). */
inline long statusKb(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

/**
 * The peak resident memory that `work` adds to the process, in bytes: the high-water mark is set
 * back to the present before it runs (Linux clear_refs 5).
 */
inline double peakAddedBytes(const std::function<void()> &work)
{
    const long before = statusKb("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5";
    work();
    return double(statusKb("VmHWM") - before) * 1024.0;
}

} // namespace quelmar
