// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The libFuzzer entry point of one fuzz target; CORVANTA_FUZZ_CHECK names
// the check (see fuzzchecks.cpp) that this executable runs.
#include "fuzzchecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const corvanta::fuzz::FuzzCheck* const check =
        corvanta::fuzz::findFuzzCheck(QStringLiteral(CORVANTA_FUZZ_CHECK));
    if (!check) {
        std::fprintf(stderr, "no fuzz check called %s\n", CORVANTA_FUZZ_CHECK);
        std::abort();
    }
    // Not copied: a read past the end of the input hits ASan's redzone.
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString failure = check->run(input);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", CORVANTA_FUZZ_CHECK, qPrintable(failure));
        std::abort();
    }
    return 0;
}
