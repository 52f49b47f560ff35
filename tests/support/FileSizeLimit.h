#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process may grow past the given size: a write beyond
// it fails with EFBIG (the signal it would raise is ignored), as a write to a full disk
// fails. available() is false where the limit cannot be set; the test then skips.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_set = ::getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        if (!m_set)
            return;
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_before;
        limited.rlim_cur = m_before.rlim_max == RLIM_INFINITY || bytes < m_before.rlim_max ? bytes : m_before.rlim_max;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_handler != SIG_ERR) {
            ::setrlimit(RLIMIT_FSIZE, &m_before);
            std::signal(SIGXFSZ, m_handler);
        }
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool available() const { return m_set; }

private:
    rlimit m_before{};
    void (*m_handler)(int) = SIG_ERR;
    bool m_set = false;
};
