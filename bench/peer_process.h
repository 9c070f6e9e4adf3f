#pragma once
// A fake peer in a child process of its own, so that its copy of the answer and its sending count
// neither in the reader's memory nor in its time; and the figures of the reading process.

#include "peak_memory.h"

#include <QCoreApplication>
#include <QString>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quelmar::bench {

class PeerProcess
{
public:
    /**
     * Forks before the reading process makes its QCoreApplication; the child makes its own, calls
     * `start` (which makes the peer and gives its base address and the answer's size) and serves.
     */
    PeerProcess(int argc, char **argv, const std::function<std::pair<QString, qint64>()> &start)
    {
        int channel[2];
        if (pipe(channel) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            // Gone with the reading process, also when that one crashed.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(channel[0]);
            QCoreApplication app(argc, argv);
            const auto [url, size] = start();
            const std::string line = url.toStdString() + ' ' + std::to_string(size) + '\n';
            (void)!write(channel[1], line.data(), line.size());
            close(channel[1]);
            app.exec();
            _exit(0);
        }
        close(channel[1]);
        std::string line;
        char c = 0;
        while (read(channel[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(channel[0]);
        std::istringstream in(line);
        std::string url;
        in >> url >> m_answerBytes;
        m_url = QString::fromStdString(url);
    }

    ~PeerProcess()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    const QString &url() const { return m_url; }
    qint64 answerBytes() const { return m_answerBytes; }

private:
    pid_t m_pid = -1;
    QString m_url;
    qint64 m_answerBytes = 0;
};

using quelmar::peakAddedBytes;
using quelmar::statusKb;

} // namespace quelmar::bench
