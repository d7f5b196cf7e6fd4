#include "platform/DebugOutput.h"

#include <unistd.h>

void WriteDebugOutput(const std::string& text)
{
    // One write call per line so that lines from different threads never interleave.
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written <= 0)
            return;
        data += written;
        left -= static_cast<size_t>(written);
    }
}
