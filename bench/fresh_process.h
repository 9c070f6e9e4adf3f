#pragma once
// Each case of a benchmark in a process of its own, so that no case's figures carry what another
// left in the process (memory the allocator keeps, caches, a stalled collector).

#include <cstdio>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace quelmar::bench {

/** Runs `run(case, 1, argv)` for every case, or for the one named by the first argument, each in
 *  a child process, one after the other. */
template<class Case, std::size_t count, class Run>
int eachInFreshProcess(int argc, char **argv, const Case (&cases)[count], Run run)
{
    const char *only = argc > 1 ? argv[1] : nullptr;
    std::fflush(stdout); // a child would print what is buffered again
    for (const Case &c : cases) {
        if (only && std::strcmp(only, c.name) != 0)
            continue;
        const pid_t child = fork();
        if (child == 0) {
            run(c, 1, argv);
            _exit(0);
        }
        waitpid(child, nullptr, 0);
    }
    return 0;
}

} // namespace quelmar::bench
