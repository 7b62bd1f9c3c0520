// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <thread>

namespace corvanta {

// Reads the desktop's font configuration on a thread of its own while the
// application connects to the display. The window's first text would
// otherwise wait for it: reading the configuration and the font caches is
// the largest single step before the window can first be painted.
//
// Made at the start of main(), before the QApplication; wait() is called
// once the QApplication exists and before any window is made, so that the
// configuration is never read twice at once.
class FontSetUp
{
public:
    FontSetUp();
    ~FontSetUp();
    FontSetUp(const FontSetUp&) = delete;
    FontSetUp& operator=(const FontSetUp&) = delete;

    void wait();

private:
    std::thread m_thread;
};

} // namespace corvanta
