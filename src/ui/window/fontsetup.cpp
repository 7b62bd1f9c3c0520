// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "window/fontsetup.h"

#ifdef CORVANTA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace corvanta {

FontSetUp::FontSetUp()
{
#ifdef CORVANTA_HAVE_FONTCONFIG
    // FcInit is safe on any thread; Qt's own call finds the work done.
    m_thread = std::thread([] { FcInit(); });
#endif
}

FontSetUp::~FontSetUp()
{
    wait();
}

void FontSetUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace corvanta
