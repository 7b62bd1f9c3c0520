// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace corvanta::fuzz {

// One property that must hold for every input, whatever its bytes. The fuzz
// targets run it under libFuzzer; tst_fuzzreplay runs it on every input kept
// under tests/fuzz, so that an input that once failed keeps being tried.
struct FuzzCheck
{
    // Also the folder of the inputs that once failed: regressions/<name>.
    const char* name;
    // The folder of hand-written seed inputs, corpus/<corpus>; checks that
    // read the same kind of input share one.
    const char* corpus;
    // "" when the property holds for the input, else what went wrong.
    QString (*run)(const QByteArray& input);
};

const std::vector<FuzzCheck>& fuzzChecks();

// The check called name, or nullptr.
const FuzzCheck* findFuzzCheck(const QString& name);

} // namespace corvanta::fuzz
